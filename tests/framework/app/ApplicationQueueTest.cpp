/*
 * Checks when queued work runs: tasks given to RunOnUpdate, the slices of Sleep, and the timed
 * posts of Handler. Tests call OnFrameUpdate or ExecuteUIMethods themselves, so the test's thread
 * plays the UI thread while a Handler serves its delays on a thread of its own. Time comes from a
 * scoped clock, either a virtual one that sleeping moves forward or a held one that waits for
 * Advance. An application must exist before posts are pumped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "framework/app/Handler.h"
#include "framework/app/IApplication.h"
#include "framework/forms/DialogForm.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

// An application whose OnUpdate runs a test's step; a form keeps it alive.
class UpdateApp final : public IApplication {
 public:
  // The test's thread is recorded as the UI thread and the application marked as created, so
  // OnFrameUpdate can be called directly without the component start-up.
  UpdateApp() {
    JThread::ResetForTest();
    Init(this);
    RecordUiThread();
    MarkCreated();
    fm.Push(std::make_shared<FormBase>(1));
  }
  ~UpdateApp() override {
    Init(nullptr);
    JThread::ResetForTest();
  }
  void OnUpdate() override {
    if (step) step();
  }
  void OnDraw() override {}
  std::function<void()> step;
  FormManagerBase fm;
};

}  // namespace

TEST(RunOnUpdate, InsideTheGameStepAtOnceOtherwiseInTheNextFrame) {
  UpdateApp app;
  std::vector<int> ran;
  bool atOnce = false;
  // Called from within OnUpdate, so the task runs before RunOnUpdate returns true.
  app.step = [&] { atOnce = app.RunOnUpdate([&] { ran.push_back(1); }); };
  app.OnFrameUpdate();
  EXPECT_TRUE(atOnce);
  EXPECT_EQ(ran, (std::vector<int>{1}));

  app.step = nullptr;
  EXPECT_FALSE(app.RunOnUpdate([&] { ran.push_back(2); }));  // outside the update: queued
  EXPECT_EQ(ran.size(), 1u);
  app.OnFrameUpdate();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(RunOnUpdate, AFailingTaskStopsTheDrainAndTheRestRunsNextFrame) {
  const bool guiDialog = Config::GUI_DIALOG.load();
  // With this switch on, the failure shows up as a dialog form on the stack, which the test can
  // look for.
  Config::GUI_DIALOG = true;
  {
    UpdateApp app;
    std::vector<int> ran;
    // Both tasks are queued outside an update. The first frame takes the throwing one and stops;
    // the second task stays queued for the frame after.
    app.RunOnUpdate([] { throw sys::InvalidOperationException(u"task failed"); });
    app.RunOnUpdate([&] { ran.push_back(2); });
    int updates = 0;
    app.step = [&] { ++updates; };
    app.OnFrameUpdate();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(updates, 0);  // the failure skipped the rest of the game step
    EXPECT_EQ(app.fm.GetTopForm()->GetId(), DialogForm::FORMID_DIALOG);  // reported as an error
    app.OnFrameUpdate();
    EXPECT_EQ(ran, (std::vector<int>{2}));
    EXPECT_EQ(updates, 1);
  }
  Config::GUI_DIALOG = guiDialog;
}

TEST(ApplicationSleep, SleepsWholeSlicesOfFiftyMilliseconds) {
  // At least one slice is slept, and an exact multiple costs one more: 120 holds two whole slices
  // and sleeps three, 150 ms, while 50 holds one and sleeps two, 100 ms.
  for (const auto& [ms, want] : {std::pair{0, 50}, std::pair{120, 150}, std::pair{50, 100}}) {
    auto clock = std::make_shared<sys::VirtualClock>(1000);
    sys::ScopedClock scoped(clock);
    IApplication::Sleep(ms);
    EXPECT_EQ(clock->NowMillis() - 1000, want) << ms;
  }
}

TEST(ApplicationSleep, GoesOnAfterTermination) {
  testsupport::TestApplication app;
  auto clock = std::make_shared<sys::VirtualClock>(1000);
  sys::ScopedClock scoped(clock);
  // Termination does not cut the sleep short: 60 ms still takes two slices.
  app.Terminate();
  EXPECT_NO_THROW(IApplication::Sleep(60));
  EXPECT_EQ(clock->NowMillis() - 1000, 100);
}

TEST(HandlerTest, AZeroDelayIsServedInTheFirstScanAndTheThreadEnds) {
  testsupport::TestApplication app;
  auto clock = std::make_shared<testsupport::HeldClock>(5000);
  sys::ScopedClock scoped(clock);
  Handler handler;
  std::atomic<int> ran{0};
  handler.PostDelayed([&] { ++ran; }, 0);
  ASSERT_TRUE(testsupport::SpinUntil([&] { return ran.load() == 1; }, [&] { app.ExecuteUIMethods(); }));
  ASSERT_TRUE(testsupport::SpinUntil([&] { return !handler.IsRunning(); }));
  EXPECT_EQ(handler.PendingCount(), 0u);
}

TEST(HandlerTest, PostsWaitForTheirTimeAndGoInQueueOrder) {
  testsupport::TestApplication app;
  auto clock = std::make_shared<testsupport::HeldClock>(5000);
  sys::ScopedClock scoped(clock);
  Handler handler;
  std::vector<int> ran;
  handler.PostDelayed([&] { ran.push_back(1); }, 300);
  handler.PostAtTime([&] { ran.push_back(2); }, 5200);
  handler.PostDelayed([&] { ran.push_back(3); }, 300);
  for (int i = 0; i < 200; ++i) app.ExecuteUIMethods();  // time stands still: nothing is due
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(handler.PendingCount(), 3u);
  // The clock now reads 5250, past the fixed time 5200 but short of the 5300 at which the two
  // delayed posts fall due.
  clock->Advance(250);  // only the fixed-time post is due
  ASSERT_TRUE(testsupport::SpinUntil([&] { return ran.size() == 1; }, [&] { app.ExecuteUIMethods(); }));
  EXPECT_EQ(ran, (std::vector<int>{2}));
  // At 5350 both remaining posts are due together and run in the order they were posted, 1 before
  // 3.
  clock->Advance(100);
  ASSERT_TRUE(testsupport::SpinUntil([&] { return ran.size() == 3; }, [&] { app.ExecuteUIMethods(); }));
  EXPECT_EQ(ran, (std::vector<int>{2, 1, 3}));
  // The thread ends once its queue is empty, which sets up the restart below.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return !handler.IsRunning(); }));
  // A post into the idle handler starts it again.
  handler.Post([&] { ran.push_back(4); });  // on the UI thread: at once
  EXPECT_EQ(ran.back(), 4);
  handler.PostDelayed([&] { ran.push_back(5); }, 0);
  ASSERT_TRUE(testsupport::SpinUntil([&] { return ran.size() == 5; }, [&] { app.ExecuteUIMethods(); }));
}
