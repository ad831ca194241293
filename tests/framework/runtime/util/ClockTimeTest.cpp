// The trusted clock's counter, stepped one sleep at a time by a GateClock:
// each step of the counter thread ends in a sleep, so once the thread has
// begun its n-th sleep, exactly n steps have run.

#include "framework/runtime/util/ClockTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/Clock.h"
#include "framework/platform/OrvelPlugin.h"
#include "tests/support/TestClocks.h"

namespace {

using orvel::ClockTime;

constexpr int64_t kDevice = 1'700'000'000'000;
constexpr int64_t kTrusted = 1'800'000'000'000;
constexpr int64_t kHour = 3'600'000;

class ClockTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { ClockTime::ResetForTest(); }
  void TearDown() override {
    ClockTime::ResetForTest();
    clock_->Open();  // a stopped counter leaves its last sleep
  }
  // Lets the counter run one more step and waits until it has.
  void Step() {
    const int64_t entered = clock_->Entered();
    clock_->Step();
    ASSERT_TRUE(clock_->AwaitEntered(entered + 1));
  }

  std::shared_ptr<testsupport::GateClock> clock_ = std::make_shared<testsupport::GateClock>(kDevice);
  sys::ScopedClock scoped_{clock_};
};

TEST_F(ClockTimeTest, FollowsTheDeviceUntilATimeIsSet) {
  EXPECT_FALSE(ClockTime::IsSetTime());
  for (int64_t t : {kDevice, kDevice - kHour, kDevice + 5 * kHour}) {
    clock_->Set(t);
    EXPECT_EQ(ClockTime::GetTime(), t);
  }
}

TEST_F(ClockTimeTest, DeviceClockChangesMoveTheTrustedTimeAtMostOneSecond) {
  ClockTime::SetTime(kTrusted, 10);
  ASSERT_TRUE(clock_->AwaitEntered(1));  // the counter's first step is done
  EXPECT_EQ(ClockTime::GetTime(), kTrusted);

  struct Move {
    const char* what;
    int64_t deviceChange;
    int64_t trustedGain;
  };
  const Move moves[] = {
      {"back an hour", -kHour, 0},
      {"small step forward", 250, 250},
      {"forward an hour", kHour, 1000},
      {"exactly one second", 1000, 1000},
      {"no change", 0, 0},
      {"back a minute", -60'000, 0},
  };
  int64_t expected = kTrusted;
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    clock_->Set(clock_->NowMillis() + m.deviceChange);
    Step();
    expected += m.trustedGain;
    EXPECT_EQ(ClockTime::GetTime(), expected);
  }
}

TEST_F(ClockTimeTest, SettingAgainRestartsFromTheNewTime) {
  ClockTime::SetTime(kTrusted, 10);
  ASSERT_TRUE(clock_->AwaitEntered(1));
  clock_->Set(kDevice + 500);
  ClockTime::SetTime(kTrusted + kHour, 10);  // the step after counts from here
  clock_->Set(kDevice + 800);
  Step();
  EXPECT_EQ(ClockTime::GetTime(), kTrusted + kHour + 300);
}

TEST_F(ClockTimeTest, AfterDestroyThePlugInClockAnswers) {
  ClockTime::SetTime(kTrusted, 10);
  ASSERT_TRUE(clock_->AwaitEntered(1));
  ClockTime::Destroy();
  clock_->Open();
  EXPECT_TRUE(ClockTime::IsSetTime());
  // Off the device the plug-in keeps no clock: its clock is the device's.
  EXPECT_EQ(ClockTime::GetTime(), kDevice);
  EXPECT_EQ(orvel::OrvelPlugin::GetClockTime(), kDevice);
  EXPECT_FALSE(orvel::OrvelPlugin::SetClockTime(kTrusted, 10));
}

TEST_F(ClockTimeTest, ServerTimeNeedsASetTimeAndTheCounter) {
  // No time set: nothing starts.
  ClockTime::UpdateServerTime();
  EXPECT_FALSE(ClockTime::IsServerThreadRunning());
  // Set, then destroyed (as when the plug-in keeps the clock): nothing starts.
  ClockTime::SetTime(kTrusted, 10);
  ClockTime::Destroy();
  clock_->Open();
  ClockTime::UpdateServerTime();
  EXPECT_FALSE(ClockTime::IsServerThreadRunning());
}

}  // namespace
