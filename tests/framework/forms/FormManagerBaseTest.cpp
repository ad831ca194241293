#include "framework/forms/FormManagerBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/RunMarks.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/forms/DialogForm.h"
#include "framework/service/OrvelBase.h"
#include "framework/io/store/SaveRecorderBase.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

// Virtual time never starts at 0: a waiting time of 0 means "did not wait".
constexpr int64_t kStart = 1'000'000;

class CountingForm : public FormBase {
 public:
  explicit CountingForm(int32_t id = 1) : FormBase(id) {}
  bool Init() override {
    ++inits;
    return true;
  }
  bool Update() override {
    ++updates;
    if (onUpdate) onUpdate();
    return true;
  }
  bool Finish() override {
    ++finishes;
    return true;
  }
  std::atomic<int> inits{0};
  std::atomic<int> updates{0};
  std::atomic<int> finishes{0};
  std::function<void()> onUpdate;
};

class FormManagerTest : public ::testing::Test {
 protected:
  FormManagerTest() : clock_(std::make_shared<sys::VirtualClock>(kStart)), scoped_(clock_) {}

  // One frame as the host runs it: the queue, the update, then the repaint
  // re-arms the drawn top form.
  void Frame() {
    app_.ExecuteUIMethods();
    fm_.Execute();
    if (auto top = fm_.GetTopForm(); top && top->GetProcessMode() == FormManagerBase::MODE_DRAW)
      top->SetProcessMode(FormManagerBase::MODE_PREUPDATE);
  }

  std::shared_ptr<CountingForm> PushReady() {
    auto form = std::make_shared<CountingForm>();
    fm_.Push(form);
    fm_.ExecuteInitAndFinish();
    return form;
  }

  std::shared_ptr<sys::VirtualClock> clock_;
  sys::ScopedClock scoped_;
  testsupport::TestApplication app_;
  FormManagerBase fm_;
};

TEST_F(FormManagerTest, WaitLateUpdateOnTheUiThreadAnswersAtOnce) {
  EXPECT_TRUE(fm_.WaitLateUpdate());
  EXPECT_EQ(clock_->NowMillis(), kStart) << "it must not sleep";
}

TEST_F(FormManagerTest, WaitLateUpdateOnAWorkerEndsWithTheNextFrameUpdate) {
  auto form = PushReady();
  std::atomic<int> result{-1};
  std::thread worker([&] { result = fm_.WaitLateUpdate() ? 1 : 0; });
  // The worker polls (each look sleeps 1 ms of virtual time) and does not
  // return while no frame update ends.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return clock_->NowMillis() >= kStart + 50; }));
  EXPECT_EQ(result.load(), -1);
  Frame();
  ASSERT_TRUE(testsupport::SpinUntil([&] { return result.load() != -1; }));
  worker.join();
  EXPECT_EQ(result.load(), 1);
  EXPECT_EQ(form->updates.load(), 1);
}

TEST_F(FormManagerTest, WaitLateUpdateGivesUpWhileTheUiThreadWaits) {
  PushReady();
  std::atomic<int> result{-1};
  std::thread worker([&] { result = fm_.WaitLateUpdate() ? 1 : 0; });
  // The UI thread waits for the worker without running frames.
  EXPECT_TRUE(IApplication::Wait([&] { return result.load() != -1; }, 1, 0));
  worker.join();
  EXPECT_EQ(result.load(), 0);
  EXPECT_FALSE(app_.IsWaiting());
}

TEST_F(FormManagerTest, UpdateWaitsForTheLockAndReportsHowLongFromItsFirstLook) {
  auto form = PushReady();
  std::atomic<bool> locked{false};
  std::atomic<int64_t> released{-1};
  std::atomic<int> updatesWhileHeld{-1};
  // The update pass first looks a second after the hold was taken: the
  // waiting time counts from that look.
  constexpr int64_t kFirstLook = kStart + 1000;
  std::thread worker([&] {
    fm_.LockUpdate();
    locked = true;
    // Only the waiting UI thread moves the virtual clock (1 ms per look).
    testsupport::SpinUntil([&] { return clock_->NowMillis() >= kFirstLook + 30; });
    updatesWhileHeld = form->updates.load();
    released = fm_.UnlockUpdate();
  });
  ASSERT_TRUE(testsupport::SpinUntil([&] { return locked.load(); }));
  clock_->Advance(1000);
  fm_.Execute();  // returns once the worker has released the loop
  worker.join();
  EXPECT_EQ(updatesWhileHeld.load(), 0);
  EXPECT_EQ(form->updates.load(), 1);
  EXPECT_GE(released.load(), 30);
  EXPECT_LE(released.load(), clock_->NowMillis() - kFirstLook);
  // A release without a hold reports no earlier waiting again.
  EXPECT_EQ(fm_.UnlockUpdate(), 0);
}

TEST_F(FormManagerTest, NestedHoldsNeedAsManyReleases) {
  auto form = PushReady();
  std::atomic<bool> locked{false};
  std::atomic<int64_t> first{-1}, second{-1};
  std::atomic<int> updatesAfterFirst{-1};
  std::thread worker([&] {
    fm_.LockUpdate();
    fm_.LockUpdate();
    locked = true;
    testsupport::SpinUntil([&] { return clock_->NowMillis() >= kStart + 10; });
    first = fm_.UnlockUpdate();
    // The update loop still waits: the clock goes on moving, no update runs.
    testsupport::SpinUntil([&] { return clock_->NowMillis() >= kStart + 20; });
    updatesAfterFirst = form->updates.load();
    second = fm_.UnlockUpdate();
  });
  ASSERT_TRUE(testsupport::SpinUntil([&] { return locked.load(); }));
  fm_.Execute();
  worker.join();
  EXPECT_EQ(first.load(), 0);
  EXPECT_EQ(updatesAfterFirst.load(), 0);
  EXPECT_GE(second.load(), 20);
  EXPECT_EQ(form->updates.load(), 1);
}

TEST_F(FormManagerTest, HoldsWithoutAWaitingUpdateReportZero) {
  struct Case {
    const char* name;
    int locks;
    int unlocks;
  };
  const Case cases[] = {{"one hold", 1, 1}, {"two holds", 2, 2}, {"release without hold", 0, 1},
                        {"extra release", 1, 3}};
  auto form = PushReady();
  for (const Case& c : cases) {
    for (int i = 0; i < c.locks; ++i) fm_.LockUpdate();
    int64_t last = -1;
    for (int i = 0; i < c.unlocks; ++i) last = fm_.UnlockUpdate();
    EXPECT_EQ(last, 0) << c.name;
    // The loop is free again: a frame updates the form at once.
    const int before = form->updates.load();
    Frame();
    EXPECT_EQ(form->updates.load(), before + 1) << c.name;
  }
}

TEST_F(FormManagerTest, UpdateStartTimeGrowsEvenWhenTheClockStandsOrGoesBack) {
  PushReady();
  int64_t previous = fm_.GetUpdateStartTime();
  for (int frame = 0; frame < 6; ++frame) {
    if (frame == 3) clock_->Set(kStart - 500);  // the clock goes back
    Frame();
    const int64_t now = fm_.GetUpdateStartTime();
    EXPECT_GT(now, previous) << "frame " << frame;
    previous = now;
  }
  clock_->Set(kStart + 10'000);
  Frame();
  // A moving clock is followed again (the frame's second pass adds 1).
  EXPECT_GE(fm_.GetUpdateStartTime(), kStart + 10'000);
  EXPECT_LE(fm_.GetUpdateStartTime(), kStart + 10'001);
}

// A save lock that records what the frame does with it.
class RecordingLock : public SaveRecorderBase {
 public:
  explicit RecordingLock(FormManagerBase& fm) : fm_(fm) {}
  void Lock() override {
    ++count;
    events.push_back("lock@" + std::to_string(fm_.GetUpdateStartTime()));
  }
  void Unlock(bool forced) override {
    count = forced ? 0 : count - 1;
    events.push_back(std::string(forced ? "unlock-forced" : "unlock") + (workerReleased && *workerReleased ? "+worker" : ""));
  }
  FormManagerBase& fm_;
  int count = 0;
  std::vector<std::string> events;
  const std::atomic<bool>* workerReleased = nullptr;
};

TEST_F(FormManagerTest, EveryUpdateHoldsTheSaveLockUntilTheFrameEnds) {
  RecordingLock lock(fm_);
  auto form = PushReady();
  int heldDuringUpdate = -1;
  form->onUpdate = [&] { heldDuringUpdate = lock.count; };

  std::atomic<bool> workerReleased{false};
  lock.workerReleased = &workerReleased;
  std::thread worker([&] {
    fm_.WaitLateUpdate();
    workerReleased = true;
  });
  ASSERT_TRUE(testsupport::SpinUntil([&] { return clock_->NowMillis() >= kStart + 5; }));

  const int64_t before = fm_.GetUpdateStartTime();
  fm_.Execute();
  ASSERT_TRUE(testsupport::SpinUntil([&] { return workerReleased.load(); }));
  worker.join();

  EXPECT_GE(heldDuringUpdate, 1);
  EXPECT_EQ(lock.count, 0);
  // Two passes (the update, then the pass that finds the form drawn), each
  // taking the lock after it set a new start time; one forced release at the
  // end, before the waiting worker is let go.
  ASSERT_EQ(lock.events.size(), 3u);
  const int64_t firstStart = std::stoll(lock.events[0].substr(5));
  const int64_t secondStart = std::stoll(lock.events[1].substr(5));
  EXPECT_GT(firstStart, before);
  EXPECT_GT(secondStart, firstStart);
  EXPECT_EQ(lock.events[2], "unlock-forced");
}

TEST_F(FormManagerTest, PushPlacesFormsByAnchorAndMode) {
  struct Case {
    const char* name;
    int32_t anchorMode;
    bool before;
    int32_t expectedIndex;  // in a stack [a, anchor, c] plus the new form
  };
  const Case cases[] = {
      {"above a live anchor", FormManagerBase::MODE_DRAW, false, 2},
      {"below a live anchor", FormManagerBase::MODE_DRAW, true, 1},
      {"initialising anchor goes on top", FormManagerBase::MODE_INIT, false, 3},
      {"finishing anchor goes on top", FormManagerBase::MODE_FINISH, false, 3},
      {"finishing anchor with before goes to the bottom", FormManagerBase::MODE_FINISH, true, 0},
  };
  for (const Case& c : cases) {
    FormManagerBase fm;
    auto a = std::make_shared<CountingForm>(1), anchor = std::make_shared<CountingForm>(2),
         top = std::make_shared<CountingForm>(3), added = std::make_shared<CountingForm>(4);
    fm.Push(a);
    fm.Push(anchor);
    fm.Push(top);
    anchor->SetProcessMode(c.anchorMode);
    fm.Push(anchor, added, c.before);
    EXPECT_EQ(fm.GetFormIndex(added), c.expectedIndex) << c.name;
    EXPECT_EQ(fm.GetFormsNum(), 4) << c.name;
    EXPECT_EQ(added->GetProcessMode(), FormManagerBase::MODE_INIT) << c.name;
    EXPECT_EQ(added->GetFormManager(), &fm) << c.name;
  }
}

TEST_F(FormManagerTest, PushingAFormOnTheStackMovesItWithoutANewInit) {
  auto lower = PushReady();
  auto upper = PushReady();
  Frame();
  ASSERT_EQ(upper->GetProcessMode(), FormManagerBase::MODE_PREUPDATE);
  fm_.Push(lower);
  EXPECT_EQ(fm_.GetTopForm(), lower);
  EXPECT_EQ(fm_.GetFormsNum(), 2);
  EXPECT_EQ(lower->GetProcessMode(), FormManagerBase::MODE_PREUPDATE);
  Frame();
  EXPECT_EQ(lower->inits.load(), 1);
  EXPECT_EQ(lower->updates.load(), 1);
  EXPECT_THROW(fm_.Push(nullptr), sys::ArgumentNullException);
}

TEST_F(FormManagerTest, PushFromAWorkerRunsOnTheUiThread) {
  auto form = std::make_shared<CountingForm>();
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    fm_.Push(form);
    returned = true;
  });
  ASSERT_TRUE(testsupport::SpinUntil([&] { return clock_->NowMillis() >= kStart + 5; }));
  EXPECT_FALSE(returned.load()) << "the worker waits for the UI thread";
  EXPECT_EQ(fm_.GetFormsNum(), 0);
  ASSERT_TRUE(testsupport::SpinUntil([&] { return returned.load(); }, [&] { app_.ExecuteUIMethods(); }));
  worker.join();
  EXPECT_EQ(fm_.GetTopForm(), form);
}

TEST_F(FormManagerTest, APoppedFormFinishesAndTheOneBelowUpdatesInTheSameFrame) {
  auto lower = PushReady();
  Frame();
  lower->SetProcessMode(FormManagerBase::MODE_DRAW);  // drawn, not re-armed
  auto upper = PushReady();
  upper->onUpdate = [this] { fm_.Pop(); };  // the form pops itself
  fm_.Execute();
  EXPECT_EQ(upper->finishes.load(), 1);
  EXPECT_EQ(fm_.GetFormsNum(), 1);
  EXPECT_EQ(fm_.GetTopForm(), lower);
  EXPECT_EQ(lower->updates.load(), 2) << "the pop re-arms the form below";
}

// Notes what the manager calls the current form while each step runs.
class WatchingForm : public FormBase {
 public:
  WatchingForm(FormManagerBase& fm, int32_t id) : FormBase(id), fm_(fm) {}
  bool Init() override {
    seenInInit = fm_.GetCurrentForm().get();
    if (failInit) throw sys::InvalidOperationException(u"init failed");
    return true;
  }
  bool Update() override {
    seenInUpdate = fm_.GetCurrentForm().get();
    return true;
  }
  bool Finish() override {
    seenInFinish = fm_.GetCurrentForm().get();
    return true;
  }
  FormManagerBase& fm_;
  bool failInit = false;
  // Plain pointers: a form holding itself would never be freed.
  const FormBase* seenInInit = nullptr;
  const FormBase* seenInUpdate = nullptr;
  const FormBase* seenInFinish = nullptr;
};

TEST_F(FormManagerTest, CurrentFormIsTheOneRunningElseTheTop) {
  EXPECT_EQ(fm_.GetCurrentForm(), nullptr);
  auto lower = std::make_shared<WatchingForm>(fm_, 1);
  auto upper = std::make_shared<WatchingForm>(fm_, 2);
  fm_.Push(lower);
  fm_.Push(upper);
  EXPECT_EQ(fm_.GetCurrentForm(), upper);  // nothing runs: the top form
  fm_.ExecuteInitAndFinish();
  EXPECT_EQ(lower->seenInInit, lower.get()) << "the lower form's Init runs below the top";
  EXPECT_EQ(upper->seenInInit, upper.get());
  fm_.Execute();
  EXPECT_EQ(upper->seenInUpdate, upper.get());
  fm_.Pop(upper);
  fm_.ExecuteInitAndFinish();
  EXPECT_EQ(upper->seenInFinish, upper.get());
  EXPECT_EQ(fm_.GetCurrentForm(), lower);
  fm_.Pop(lower);
  fm_.ExecuteInitAndFinish();
  EXPECT_EQ(fm_.GetCurrentForm(), nullptr);
}

TEST_F(FormManagerTest, AFailingStepLeavesNoStaleCurrentForm) {
  auto lower = std::make_shared<WatchingForm>(fm_, 1);
  auto upper = std::make_shared<WatchingForm>(fm_, 2);
  lower->failInit = true;
  fm_.Push(lower);
  fm_.Push(upper);
  EXPECT_THROW(fm_.ExecuteInitAndFinish(), sys::InvalidOperationException);
  EXPECT_EQ(lower->seenInInit, lower.get());
  EXPECT_EQ(fm_.GetCurrentForm(), upper);
}

TEST_F(FormManagerTest, PopOnAnEmptyStackChangesNothing) {
  EXPECT_TRUE(fm_.Pop());
  EXPECT_EQ(fm_.GetFormsNum(), 0);
  EXPECT_EQ(fm_.GetTopForm(), nullptr);
  EXPECT_THROW(fm_.GetForm(0), sys::ArgumentOutOfRangeException);
}


// A form with labels and a main-window answer of its own.
class LabelForm : public CountingForm {
 public:
  LabelForm(int32_t id, bool mainWindow) : CountingForm(id), mainWindow_(mainWindow) {}
  bool CheckMainWindow() const override { return mainWindow_; }
  void RefreshSoftLabel() override { ++refreshes; }
  int refreshes = 0;

 private:
  bool mainWindow_;
};

// A stack of three ready forms labelled "a", "b", "c" (bottom to top).
class StackTest : public FormManagerTest {
 protected:
  StackTest() {
    Canvas::ResetForTest();
    SetUpStack();
  }
  ~StackTest() override { Canvas::ResetForTest(); }
  // Empties the stack and builds it again.
  void SetUpStack() {
    fm_.RemoveAllForms();
    fm_.ExecuteInitAndFinish();
    for (int32_t i = 0; i < 3; ++i) {
      forms_[i] = std::make_shared<LabelForm>(i, i == 0);
      fm_.Push(forms_[i]);
    }
    fm_.ExecuteInitAndFinish();
    for (int32_t i = 0; i < 3; ++i) {
      const String name(std::u16string(1, static_cast<char16_t>(u'a' + i)));
      forms_[i]->SetSoftLabel(name, String(u""), String(), String());
    }
  }
  // The labels the canvas shows once the pending ones are taken.
  String ShownLeftLabel() {
    Canvas::GetInstance().UpdateSoftLabel();
    return Canvas::GetInstance().GetSoftLabelL();
  }
  std::string Order() {
    std::string order;
    for (const FormPtr& f : fm_.GetForms()) order += static_cast<char>('a' + f->GetId());
    return order;
  }
  std::shared_ptr<LabelForm> forms_[3];
};

TEST_F(StackTest, PopRules) {
  struct Case {
    const char* name;
    int popped;          // -1: Pop() of the top
    int alreadyFinishing;  // -1: none
    int32_t bMode;       // the middle form's mode before the pop
    const char16_t* label;
    int32_t wantBMode;
  } const cases[] = {
      {"top: the drawn form below is re-armed", -1, -1, FormManagerBase::MODE_DRAW, u"b", FormManagerBase::MODE_PREUPDATE},
      {"top by name", 2, -1, FormManagerBase::MODE_UPDATE, u"b", FormManagerBase::MODE_UPDATE},
      {"a lower form: the top keeps its place", 1, -1, FormManagerBase::MODE_DRAW, u"c", FormManagerBase::MODE_FINISH},
      {"the top already finishing: the next one shows", 1, 2, FormManagerBase::MODE_DRAW, u"a", FormManagerBase::MODE_FINISH},
  };
  for (const Case& c : cases) {
    SetUpStack();
    forms_[1]->SetProcessMode(c.bMode);
    if (c.alreadyFinishing >= 0) forms_[c.alreadyFinishing]->SetProcessMode(FormManagerBase::MODE_FINISH);
    EXPECT_TRUE(c.popped < 0 ? fm_.Pop() : fm_.Pop(forms_[c.popped])) << c.name;
    const int popped = c.popped < 0 ? 2 : c.popped;
    EXPECT_EQ(forms_[popped]->GetProcessMode(), FormManagerBase::MODE_FINISH) << c.name;
    EXPECT_EQ(forms_[1]->GetProcessMode(), c.wantBMode) << c.name;
    EXPECT_EQ(fm_.GetFormsNum(), 3) << c.name << ": still counted until the next execute";
    EXPECT_EQ(ShownLeftLabel(), c.label) << c.name;
  }
}

TEST_F(StackTest, MoveRules) {
  struct Case {
    const char* name;
    bool toTop;
    int moved;
    const char* order;
    const char16_t* label;
  } const cases[] = {
      {"bottom to top", true, 0, "bca", u"a"},
      {"top to top", true, 2, "abc", u"c"},
      {"top to bottom", false, 2, "cab", u"b"},
      {"middle to bottom", false, 1, "bac", u"c"},
  };
  for (const Case& c : cases) {
    SetUpStack();
    forms_[c.moved]->SetProcessMode(FormManagerBase::MODE_DRAW);
    if (c.toTop) {
      fm_.MoveToTop(forms_[c.moved]);
    } else {
      fm_.MoveToDown(forms_[c.moved]);
    }
    EXPECT_EQ(Order(), c.order) << c.name;
    EXPECT_EQ(forms_[c.moved]->GetProcessMode(), FormManagerBase::MODE_DRAW) << c.name << ": the mode stays";
    // The frame's end leaves the shown labels alone once...
    Canvas::GetInstance().SetSoftLabel(u"stale", u"", String(), String());
    Canvas::GetInstance().UpdateSoftLabel();
    fm_.MoveToTop(fm_.GetTopForm());  // hands the top's labels over again
    fm_.Execute();
    EXPECT_EQ(Canvas::GetInstance().GetSoftLabelL(), u"stale") << c.name;
    // ...and takes them at the next one.
    Frame();
    EXPECT_EQ(Canvas::GetInstance().GetSoftLabelL(), c.label) << c.name;
  }
}

TEST_F(StackTest, PushShowsTheTopFormsLabels) {
  auto d = std::make_shared<LabelForm>(3, false);
  fm_.Push(forms_[0], d);  // below the top: the top's labels stay
  EXPECT_EQ(ShownLeftLabel(), u"c");
  auto e = std::make_shared<LabelForm>(4, false);
  fm_.Push(e);  // a new top without labels
  EXPECT_EQ(ShownLeftLabel(), u"");
}

TEST_F(StackTest, ChangeCurrentFormToALowerFormMovesItWithoutANewInit) {
  Frame();
  fm_.ChangeCurrentForm(forms_[0]);
  EXPECT_EQ(fm_.GetTopForm(), forms_[0]);
  EXPECT_EQ(forms_[0]->GetProcessMode(), FormManagerBase::MODE_PREUPDATE);
  EXPECT_EQ(forms_[0]->refreshes, 1);
  EXPECT_EQ(forms_[1]->GetProcessMode(), FormManagerBase::MODE_FINISH);
  EXPECT_EQ(forms_[2]->GetProcessMode(), FormManagerBase::MODE_FINISH);
  EXPECT_EQ(ShownLeftLabel(), u"a");
  Frame();
  EXPECT_EQ(Order(), "a");
  EXPECT_EQ(forms_[0]->inits.load(), 1);
  EXPECT_EQ(forms_[0]->updates.load(), 1);
}

// Each change of the top form, a form pushed over the current one or taken
// off again included, is announced once, before the frame's update.
TEST_F(StackTest, EachChangeOfTheTopFormIsAnnouncedByItsScreenNameToARunsWatcher) {
  std::vector<std::string> screens;
  engine::RunMarks::SetWatcher([&screens](const std::string& name) { screens.push_back(name); });
  const auto unwatch = sys::ScopeGuard([] { engine::RunMarks::SetWatcher(nullptr); });
  fm_.ChangeCurrentForm(forms_[0]);
  EXPECT_TRUE(screens.empty()) << "announced when the frame sees it on top";
  Frame();
  Frame();
  EXPECT_EQ(screens, std::vector<std::string>{"LabelForm"}) << "once, however many frames it stays";
  auto over = std::make_shared<CountingForm>(7);
  fm_.Push(over);
  Frame();
  fm_.Pop(over);
  Frame();
  Frame();
  EXPECT_EQ(screens, (std::vector<std::string>{"LabelForm", "CountingForm", "LabelForm"}));
}

TEST_F(StackTest, ChangeCurrentFormFromTheFormsOwnUpdateStartsItAgain) {
  forms_[2]->onUpdate = [this] {
    if (forms_[2]->updates.load() == 1) fm_.ChangeCurrentForm(forms_[2]);
  };
  Frame();
  EXPECT_EQ(Order(), "c");
  EXPECT_EQ(forms_[2]->inits.load(), 2) << "pushed again: Init runs again";
  EXPECT_EQ(forms_[0]->finishes.load(), 1);
}

TEST_F(StackTest, ChangeCurrentFormRestoresThePlayingStateAScreenFirstHad) {
  auto client = std::make_shared<OrvelBase::OrvelDummy>();
  OrvelBase::SetInstance(client);
  auto title = std::make_shared<CountingForm>(10), base = std::make_shared<CountingForm>(11);
  client->SetGameState(false);
  fm_.ChangeCurrentForm(title);  // recorded: not playing
  client->SetGameState(true);
  fm_.ChangeCurrentForm(base);   // recorded: playing
  fm_.ChangeCurrentForm(title);
  EXPECT_FALSE(client->IsPlaying());
  fm_.ChangeCurrentForm(base);
  EXPECT_TRUE(client->IsPlaying());
  OrvelBase::SetInstance(nullptr);
}

TEST_F(StackTest, RemoveAllFormsSparesDialogs) {
  auto dialog = std::make_shared<DialogForm>(0, u"t", u"m", String(), false);
  fm_.Push(dialog);
  Frame();
  EXPECT_TRUE(fm_.RemoveAllForms());
  for (const auto& f : forms_) EXPECT_EQ(f->GetProcessMode(), FormManagerBase::MODE_FINISH);
  EXPECT_TRUE(dialog->IsAlive());
  Frame();
  EXPECT_EQ(fm_.GetFormsNum(), 1);
  EXPECT_EQ(fm_.GetTopForm(), dialog);
}

TEST_F(StackTest, RemoveAllDialogsPopsDownToTheMainWindow) {
  fm_.RemoveAllDialogs();
  EXPECT_EQ(forms_[2]->GetProcessMode(), FormManagerBase::MODE_FINISH);
  EXPECT_EQ(forms_[1]->GetProcessMode(), FormManagerBase::MODE_FINISH);
  EXPECT_TRUE(forms_[0]->IsAlive());
  // The bottom form is never popped, main window or not.
  FormManagerBase fm;
  auto only = std::make_shared<LabelForm>(0, false);
  fm.Push(only);
  fm.ExecuteInitAndFinish();
  fm.RemoveAllDialogs();
  EXPECT_TRUE(only->IsAlive());
}

TEST_F(StackTest, APrintFormInitialisesAndItsPredecessorFinishes) {
  auto first = std::make_shared<CountingForm>(20), second = std::make_shared<CountingForm>(21);
  fm_.SetPrintForm(first);
  EXPECT_EQ(first->inits.load(), 1);
  fm_.SetPrintForm(second);
  EXPECT_EQ(first->finishes.load(), 1);
  EXPECT_EQ(second->inits.load(), 1);
  EXPECT_EQ(fm_.GetPrintForm(), second);
  EXPECT_EQ(fm_.GetFormIndex(second), -1) << "never on the stack";
  fm_.SetPrintForm(nullptr);
  EXPECT_EQ(second->finishes.load(), 1);
}

TEST_F(FormManagerTest, APushWaitsForAnUpdateLoopOnAnotherThreadToPark) {
  // The update loop runs on a thread of its own; a drawn form keeps it from
  // updating (which would need the UI thread's key merge).
  auto form = PushReady();
  form->SetProcessMode(FormManagerBase::MODE_DRAW);
  std::atomic<bool> stop{false}, ended{false};
  std::atomic<int> frames{0};
  std::thread loop([&] {
    fm_.Execute();
    ++frames;
    while (!stop.load()) {
      fm_.Execute();
      ++frames;
    }
    ended = true;
  });
  ASSERT_TRUE(testsupport::SpinUntil([&] { return frames.load() >= 1; }));
  auto added = std::make_shared<CountingForm>(2);
  fm_.Push(added);  // returns once the loop parked at a frame's end
  const int afterPush = frames.load();
  EXPECT_EQ(fm_.GetTopForm(), added);
  // The loop goes on and initialises the pushed form; its frames hand their
  // key work to the UI thread: serve it.
  const auto serve = [&] { app_.ExecuteUIMethods(); };
  EXPECT_TRUE(testsupport::SpinUntil([&] { return added->inits.load() >= 1; }, serve));
  stop = true;
  ASSERT_TRUE(testsupport::SpinUntil([&] { return ended.load(); }, serve));
  loop.join();
  EXPECT_GT(frames.load(), afterPush);
}

}  // namespace
