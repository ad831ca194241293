/*
 * Checks IApplication::Wait, which asks a condition again and again until it answers true or the
 * time-out has passed. The fixture works on a virtual clock, so the time slept can be read back as
 * exact milliseconds. The tests cover the answer with its sleeps, a call handed to the UI thread
 * by a worker during the wait, and a condition that throws. After each wait the application must
 * no longer be marked as waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/sys/Clock.h"
#include "framework/app/IApplication.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

class ApplicationWaitTest : public ::testing::Test {
 protected:
  // Must stay above scoped_, which is built from it.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  testsupport::TestApplication app_;
};

TEST_F(ApplicationWaitTest, AnswersTheConditionOrGivesUpAfterTheTimeOut) {
  struct Case {
    const char* name;
    int trueAfter;  // the condition answers true from this call on (-1 never)
    int64_t interval;
    int64_t timeout;
    bool result;
    int64_t sleptMs;
  };
  const Case cases[] = {
      {.name = "at once", .trueAfter = 0, .interval = 5, .timeout = 100, .result = true, .sleptMs = 0},
      {.name = "third answer", .trueAfter = 2, .interval = 5, .timeout = 100, .result = true, .sleptMs = 10},
      {.name = "no limit", .trueAfter = 50, .interval = 10, .timeout = 0, .result = true, .sleptMs = 500},
      {.name = "time-out", .trueAfter = -1, .interval = 10, .timeout = 100, .result = false, .sleptMs = 110},
      {.name = "no sleep between answers", .trueAfter = 3, .interval = 0, .timeout = 0, .result = true, .sleptMs = 0},
  };
  for (const Case& c : cases) {
    const int64_t start = clock_->NowMillis();
    int calls = 0;
    // calls++ compares before it counts: with trueAfter = 2 the calls see 0, 1 and 2, so the third
    // is true after two sleeps of 5 ms. With sleeps of 10 and a time-out of 100, reaching exactly
    // 100 does not end the wait; the next sleep does, hence 110.
    const bool result = IApplication::Wait([&] { return c.trueAfter >= 0 && calls++ >= c.trueAfter; }, c.interval,
                                           c.timeout);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(clock_->NowMillis() - start, c.sleptMs) << c.name;
    EXPECT_FALSE(app_.IsWaiting()) << c.name;
  }
}

TEST_F(ApplicationWaitTest, OnTheUiThreadTheQueueIsServedWhileWaiting) {
  std::atomic<bool> ran{false};
  std::atomic<bool> sawWaiting{false};
  std::thread worker([&] {
    IApplication::RunOnUiThread([&] { sawWaiting = app_.IsWaiting(); }, true);
    ran = true;
  });
  // Time-out 0 sets no limit, so Wait can end here only through ran, which the worker sets after
  // RunOnUiThread has returned.
  EXPECT_TRUE(IApplication::Wait([&] { return ran.load(); }, 1, 0));
  worker.join();
  EXPECT_TRUE(sawWaiting.load());
  EXPECT_FALSE(app_.IsWaiting());
}

TEST_F(ApplicationWaitTest, AFailingConditionReachesTheCallerAndEndsTheWaitingMark) {
  int calls = 0;
  EXPECT_THROW(IApplication::Wait(
                   [&]() -> bool {
                     // The first answer is false, so the wait is under way when the second call
                     // throws.
                     if (++calls == 2) throw sys::InvalidOperationException(u"broken");
                     return false;
                   },
                   1, 0),
               sys::InvalidOperationException);
  EXPECT_FALSE(app_.IsWaiting());
}

}  // namespace
