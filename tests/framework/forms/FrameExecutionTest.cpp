/*
 * Drives a form manager through single frames on a virtual clock and checks which steps run, how
 * often and in what order. Scripted forms supply the answers of Init, Update, Resume and Finish,
 * and their counters and process modes are read between calls of Execute. Nothing paints here, so
 * the move from MODE_DRAW back to MODE_PREUPDATE that a repaint would make has to be done by the
 * tests, or the next Execute updates nothing. The canvas, the Config switches and the online
 * client are shared by the whole process, so a test that changes them puts them back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

constexpr int64_t kStart = 1'000'000;

// A form whose answers a test scripts; it counts every step.
class ScriptForm : public FormBase {
 public:
  explicit ScriptForm(int32_t id = 1) : FormBase(id) {}
  bool Init() override {
    // Counted before the answer is asked, here and in the other steps, so a script that reads the
    // counter sees the number of its own call, starting at 1. An unset script answers true.
    ++inits;
    return initAnswer ? initAnswer() : true;
  }
  bool Update() override {
    ++updates;
    return updateAnswer ? updateAnswer() : true;
  }
  bool Resume() override {
    ++resumes;
    return resumeAnswer ? resumeAnswer() : true;
  }
  bool Finish() override {
    ++finishes;
    return finishAnswer ? finishAnswer() : true;
  }
  // Atomic because an asynchronous screen change runs Init on a worker thread while the test
  // thread looks on. The scripts below have no such protection: set them while no worker is using
  // the form.
  std::atomic<int> inits{0}, updates{0}, resumes{0}, finishes{0};
  std::function<bool()> initAnswer, updateAnswer, resumeAnswer, finishAnswer;
};

// A manager that counts the ends of its waits.
class WaitingManager : public FormManagerBase {
 public:
  int waitsFinished = 0;

 protected:
  void OnWaitFinished() override { ++waitsFinished; }
};

// Holds one manager at 20 frames per second, which makes a frame 50 ms long and matches the step
// of Frame(). Tests that need a fresh manager per case build their own and share just the clock,
// the application and the canvas.
class FrameExecutionTest : public ::testing::Test {
 protected:
  FrameExecutionTest() : clock_(std::make_shared<sys::VirtualClock>(kStart)), scoped_(clock_) {
    Canvas::ResetForTest();
    fm_.SetTargetFps(20);
  }
  // The body runs before the members are destroyed, so the canvas is already reset when fm_ goes
  // away.
  ~FrameExecutionTest() override { Canvas::ResetForTest(); }

  // The repaint's part of a frame: the drawn top form waits for its next
  // update.
  void Repaint() {
    // A form in another mode is left alone: one still in MODE_INIT, for example, must not skip its
    // initialisation by being moved to MODE_PREUPDATE.
    if (auto top = fm_.GetTopForm(); top && top->GetProcessMode() == FormManagerBase::MODE_DRAW)
      top->SetProcessMode(FormManagerBase::MODE_PREUPDATE);
  }
  // One host frame, 50 ms after the last: the queue, the update, the repaint.
  void Frame() {
    app_.ExecuteUIMethods();
    fm_.Execute();
    Repaint();
    clock_->Advance(50);
  }
  // Returns a form that is initialised but not yet updated. Push alone does not call Init; the
  // explicit pass does, so update counts in the tests start from 0.
  std::shared_ptr<ScriptForm> PushReady() {
    auto form = std::make_shared<ScriptForm>();
    fm_.Push(form);
    fm_.ExecuteInitAndFinish();
    return form;
  }

  // The order of these members matters: scoped_ is built from clock_, and since destruction runs
  // in reverse, fm_ goes first while the application and the clock still exist.
  std::shared_ptr<sys::VirtualClock> clock_;
  sys::ScopedClock scoped_;
  testsupport::TestApplication app_;
  WaitingManager fm_;
};

TEST_F(FrameExecutionTest, UpdateAnsweringFalseIsUpdatedAgainInTheSameFrame) {
  auto form = PushReady();
  const std::vector<bool> answers{false, false, false, true};
  // Calls 1 to 4 read indexes 0 to 3, so the fourth answers true and ends the loop inside Execute.
  // The modulo lets calls 5 to 8 replay the same row.
  form->updateAnswer = [&] { return answers[static_cast<std::size_t>(form->updates.load() - 1) % answers.size()]; };
  fm_.Execute();
  EXPECT_EQ(form->updates.load(), 4);
  EXPECT_EQ(form->GetProcessMode(), FormManagerBase::MODE_DRAW);
  // Not drawn since: the next frame updates nothing.
  fm_.Execute();
  EXPECT_EQ(form->updates.load(), 4);
  // Moves the form back to MODE_PREUPDATE, so the next Execute goes through the four answers again
  // and the count rises from 4 to 8.
  Repaint();
  fm_.Execute();
  EXPECT_EQ(form->updates.load(), 8);
}

TEST_F(FrameExecutionTest, AFormPushedInUpdateIsInitialisedAndUpdatedInTheSameFrame) {
  auto base = PushReady();
  auto pushed = std::make_shared<ScriptForm>(2);
  base->updateAnswer = [&] {
    // The guard keeps a further update of the base from pushing the same form a second time.
    if (base->updates.load() == 1) fm_.Push(pushed);
    return true;
  };
  fm_.Execute();
  EXPECT_EQ(pushed->inits.load(), 1);
  EXPECT_EQ(pushed->updates.load(), 1);
  EXPECT_EQ(pushed->GetProcessMode(), FormManagerBase::MODE_DRAW);
  // The repeated pass within the frame serves the new top form; the base below it keeps its single
  // update.
  EXPECT_EQ(base->updates.load(), 1);
}

TEST_F(FrameExecutionTest, CatchUpAfterALateFrame) {
  // At 50 ms per frame a gap of 120 ms holds two whole frames, hence two updates. A gap of 170 ms
  // would hold three but is cut to 100 ms, which gives two, and 999 ms is cut the same way. From
  // 1000 ms on the gap is not caught up at all and one update runs, as it does with the switch
  // off.
  struct Case {
    const char* name;
    bool frameSkip;
    int64_t gap;
    int wantUpdates;
  } const cases[] = {
      {"on time", true, 50, 1},
      {"170 ms capped at 100", true, 170, 2},
      {"120 ms", true, 120, 2},
      {"999 ms still capped", true, 999, 2},
      {"a second is not caught up", true, 1000, 1},
      {"no catch-up switch", false, 170, 1},
  };
  for (const Case& c : cases) {
    // A new manager per case, so that no update time or counted form carries over from the case
    // before.
    WaitingManager fm;
    fm.SetTargetFps(20);
    auto form = std::make_shared<ScriptForm>();
    form->SetFrameRate(c.frameSkip);
    fm.Push(form);
    fm.Execute();  // Init, then the first update: the form counts for catch-up
    ASSERT_EQ(form->updates.load(), 1) << c.name;
    ASSERT_EQ(fm.GetEndUpdateForm(), form.get()) << c.name;
    // Repaint() looks at fm_, not at this local manager, so the form is moved on by hand.
    form->SetProcessMode(FormManagerBase::MODE_PREUPDATE);
    std::vector<bool> skipped;
    // Set after the first update, so the list holds just the run after the gap. For 120 ms it
    // becomes false, true.
    form->updateAnswer = [&] {
      skipped.push_back(fm.IsFrameSkipped());
      return true;
    };
    clock_->Advance(c.gap);
    fm.Execute();
    EXPECT_EQ(form->updates.load() - 1, c.wantUpdates) << c.name;
    ASSERT_FALSE(skipped.empty()) << c.name;
    EXPECT_FALSE(skipped.front()) << c.name << ": the first update of a run is no catch-up";
    for (std::size_t i = 1; i < skipped.size(); ++i) EXPECT_TRUE(skipped[i]) << c.name;
    EXPECT_FALSE(fm.IsFrameSkipped()) << c.name;
  }
}

// The first update lies 170 ms back when the last Execute runs: 50 ms from Frame() plus 120 ms.
// That would normally give two updates and a total of 3. Pausing clears the form that catch-up is
// measured for, and resuming does not bring it back, so the total is 2.
TEST_F(FrameExecutionTest, PauseAndDeactivationDropTheCatchUp) {
  auto form = PushReady();
  form->SetFrameRate(true);
  Frame();
  fm_.SetPause(true);
  EXPECT_EQ(fm_.GetEndUpdateForm(), nullptr);
  fm_.SetPause(false);
  clock_->Advance(120);
  fm_.Execute();
  EXPECT_EQ(form->updates.load(), 2) << "one update: nothing counted for catch-up";
}

TEST_F(FrameExecutionTest, SlowMotionUpdatesOneFrameInTwenty) {
  // The switch is global; its value is kept here and written back at the end so that later tests
  // see what they would have seen.
  const bool debug = Config::DEBUG.load();
  Config::DEBUG = false;
  fm_.SetSlow(true);
  EXPECT_FALSE(fm_.IsSlow()) << "slow motion needs the debug switch";
  Config::DEBUG = true;
  fm_.SetSlow(true);
  EXPECT_TRUE(fm_.IsSlow());
  auto form = PushReady();
  std::vector<int> updatedFrames;
  for (int frame = 1; frame <= 40; ++frame) {
    const int before = form->updates.load();
    Frame();
    if (form->updates.load() != before) updatedFrames.push_back(frame);
  }
  // Nineteen frames are held and the twentieth updates, so 40 frames give updates in frames 20 and
  // 40.
  EXPECT_EQ(updatedFrames, (std::vector<int>{20, 40}));
  fm_.SetSlow(false);
  EXPECT_FALSE(fm_.IsSlow());
  Frame();
  // Two slow updates plus one: the first frame after slow motion ends updates at once, without
  // waiting for the rest of a group of twenty.
  EXPECT_EQ(form->updates.load(), 3);
  Config::DEBUG = debug;
}

TEST_F(FrameExecutionTest, PausedFramesUpdateNothingAndFrameAdvanceRunsOne) {
  auto form = PushReady();
  fm_.FrameAdvance();  // not paused: nothing to advance
  Frame();
  EXPECT_EQ(form->updates.load(), 1);
  fm_.SetPause(true);
  Frame();
  Frame();
  EXPECT_EQ(form->updates.load(), 1);
  fm_.FrameAdvance();
  // The advance lifts the pause right away; the frame that follows runs its update and then sets
  // the pause again.
  EXPECT_FALSE(fm_.IsPause());
  Frame();
  EXPECT_EQ(form->updates.load(), 2);
  EXPECT_TRUE(fm_.IsPause()) << "paused again after the one frame";
  Frame();
  EXPECT_EQ(form->updates.load(), 2);
}

TEST_F(FrameExecutionTest, AWaitHoldsUpdatesForItsFramesAndEndsOnce) {
  auto form = PushReady();
  std::vector<int32_t> seen;
  form->updateAnswer = [&] {
    if (form->updates.load() == 1) {
      // Set in the first update alone, or the update that follows the wait would start another
      // one. The count goes from 3 to 2 in this same Execute, to 1 in the second and to 0 in the
      // third, which is why the third can update again.
      fm_.SetWait(3);
      EXPECT_EQ(fm_.GetWaitForm(), form) << "the form that set it";
    }
    return true;
  };
  fm_.Execute();  // the update sets the wait; the pass after it counts one
  // Takes the form out of MODE_DRAW, so that a missing update in the next Execute is due to the
  // wait and not to a form that was not drawn.
  Repaint();
  EXPECT_TRUE(fm_.IsWait());
  EXPECT_EQ(form->updates.load(), 1);
  fm_.Execute();  // down to 1: no update
  Repaint();
  EXPECT_EQ(form->updates.load(), 1);
  EXPECT_TRUE(fm_.IsWait());
  EXPECT_EQ(fm_.waitsFinished, 0);
  fm_.Execute();  // reaches 0: the end runs once and the form updates again
  EXPECT_FALSE(fm_.IsWait());
  EXPECT_EQ(fm_.GetWaitForm(), nullptr);
  EXPECT_EQ(fm_.waitsFinished, 1);
  EXPECT_EQ(form->updates.load(), 2);
  Repaint();
  // One more frame after the end shows that the callback is not repeated once the count has
  // reached 0.
  fm_.Execute();
  EXPECT_EQ(fm_.waitsFinished, 1);
}

TEST_F(FrameExecutionTest, AnInvisibleApplicationSleepsAndUpdatesNothing) {
  auto form = PushReady();
  const bool editor = Config::OMBRA_EDITOR.load();
  Config::OMBRA_EDITOR = false;  // the editor ignores a lost focus
  app_.OnFocusChange(false);
  for (int frame = 0; frame < 3; ++frame) {
    const int64_t before = clock_->NowMillis();
    fm_.Execute();
    // The test does not advance the clock in this loop, so the 100 ms or more must come from the
    // sleep inside Execute.
    EXPECT_GE(clock_->NowMillis() - before, 100) << frame;
  }
  EXPECT_EQ(form->updates.load(), 0);
  app_.OnFocusChange(true);
  Config::OMBRA_EDITOR = editor;
  fm_.Execute();
  EXPECT_EQ(form->updates.load(), 1);
}

TEST_F(FrameExecutionTest, FalseAnswersOfInitFinishAndResumeAreToastedOncePerManager) {
  struct Case {
    const char* name;
    const char16_t* toast;
    // Brings the form to the step under test and makes that step answer false. It is called after
    // Push, when Init has not run yet.
    std::function<void(FormManagerBase&, ScriptForm&)> make;
  } const cases[] = {
      {"Init", u"(anonymous namespace).ScriptForm の Init() で false が返されました。",
       [](FormManagerBase& fm, ScriptForm& f) {
         f.initAnswer = [] { return false; };
         (void)fm;
       }},
      {"Finish", u"(anonymous namespace).ScriptForm の Finish() で false が返されました。",
       [](FormManagerBase& fm, ScriptForm& f) {
         // Init has to succeed first, so that the form is past it and Finish is the one step that
         // answers false.
         fm.ExecuteInitAndFinish();
         f.finishAnswer = [] { return false; };
         f.SetProcessMode(FormManagerBase::MODE_FINISH);
       }},
      {"Resume", u"(anonymous namespace).ScriptForm の Resume() で false が返されました。",
       [](FormManagerBase& fm, ScriptForm& f) {
         // As for Finish, the form is initialised before the script is set, so no message about
         // Init can appear.
         fm.ExecuteInitAndFinish();
         f.resumeAnswer = [] { return false; };
         fm.DoResume();
       }},
  };
  for (const Case& c : cases) {
    testsupport::ConsoleCapture console;
    // The message is held back per manager, so each case needs a new one to see its own first
    // message.
    WaitingManager fm;
    auto form = std::make_shared<ScriptForm>();
    fm.Push(form);
    c.make(fm, *form);
    for (int frame = 0; frame < 3; ++frame) {
      fm.Execute();
      Repaint();
    }
    int toasts = 0;
    // Matches the part common to all three messages, so an extra message about a different step
    // would also raise the count above 1.
    for (const String& line : console.Lines()) toasts += line.Contains(u"false が返されました") ? 1 : 0;
    EXPECT_TRUE(console.Contains(c.toast)) << c.name;
    EXPECT_EQ(toasts, 1) << c.name;
  }
}

TEST_F(FrameExecutionTest, AnInitAnsweringFalseIsRetriedAndTheFormIsNotUpdated) {
  testsupport::ConsoleCapture console;
  auto form = std::make_shared<ScriptForm>();
  form->initAnswer = [] { return false; };
  fm_.Push(form);
  Frame();
  EXPECT_GE(form->inits.load(), 2) << "at least two init passes per frame";
  const int afterOne = form->inits.load();
  Frame();
  EXPECT_GT(form->inits.load(), afterOne);
  EXPECT_EQ(form->updates.load(), 0);
  EXPECT_EQ(form->GetProcessMode(), FormManagerBase::MODE_INIT);
  // An empty script makes Init answer true, and the next frame then both initialises the form and
  // gives it its first update.
  form->initAnswer = nullptr;
  Frame();
  EXPECT_EQ(form->updates.load(), 1);
  EXPECT_TRUE(console.Contains(u"(anonymous namespace).ScriptForm の Init() で false が返されました。"));
}

TEST_F(FrameExecutionTest, ResumeIsAskedAgainUntilTheTopFormIsReady) {
  auto form = PushReady();
  bool ready = false;
  form->resumeAnswer = [&] { return ready; };
  fm_.DoResume();
  Frame();
  EXPECT_TRUE(fm_.IsResumePending());
  EXPECT_EQ(form->updates.load(), 1) << "a pending resume does not hold the update";
  ready = true;
  Frame();
  EXPECT_FALSE(fm_.IsResumePending());
  // Taken after the resume has succeeded; the frame that follows must leave it unchanged, or a
  // finished resume would still be asked.
  const int resumes = form->resumes.load();
  Frame();
  EXPECT_EQ(form->resumes.load(), resumes);
}

// A client that counts its per-frame work.
class CountingClient final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
  void Update() override {
    // Raised before the handler runs, so the handler sees 1 in the first frame.
    ++updates;
    if (onUpdate) onUpdate();
  }
  int updates = 0;
  std::function<void()> onUpdate;
};

TEST_F(FrameExecutionTest, TheOnlineClientRunsOncePerFrameBeforeTheUpdate) {
  auto client = std::make_shared<CountingClient>();
  // The instance is shared by the process and its handler refers to locals of this test, so it has
  // to be cleared before the test returns.
  OrvelBase::SetInstance(client);
  auto form = PushReady();
  auto opened = std::make_shared<ScriptForm>(2);
  client->onUpdate = [&] {
    if (client->updates == 1) fm_.Push(opened);
  };
  Frame();
  // The screen it opened is the one updated in that frame.
  EXPECT_EQ(client->updates, 1);
  EXPECT_EQ(opened->updates.load(), 1);
  // The client runs ahead of the update, so the opened form is already on top and the form below
  // gets no update in this frame.
  EXPECT_EQ(form->updates.load(), 0);
  Frame();
  EXPECT_EQ(client->updates, 2);
  OrvelBase::SetInstance(nullptr);
}

TEST_F(FrameExecutionTest, AFailingUpdateReservesSavesAndIsUpdatedAgainNextFrame) {
  auto client = std::make_shared<CountingClient>();
  // Cleared beforehand, so that finding it true afterwards proves that the failing update set it.
  client->reserveSaveEnable = false;
  OrvelBase::SetInstance(client);
  auto form = PushReady();
  form->updateAnswer = [&]() -> bool {
    if (form->updates.load() == 1) throw sys::InvalidOperationException(u"broken");
    return true;
  };
  EXPECT_THROW(fm_.Execute(), sys::InvalidOperationException);
  EXPECT_TRUE(client->reserveSaveEnable.load());
  EXPECT_EQ(form->GetProcessMode(), FormManagerBase::MODE_UPDATE);
  EXPECT_EQ(fm_.GetCurrentForm(), form) << "no stale current form: the top";
  // No Repaint() is needed in between: the exception left the form in MODE_UPDATE, and from there
  // the next Execute updates it again.
  fm_.Execute();
  EXPECT_EQ(form->updates.load(), 2);
  EXPECT_EQ(form->GetProcessMode(), FormManagerBase::MODE_DRAW);
  OrvelBase::SetInstance(nullptr);
}

TEST_F(FrameExecutionTest, TargetFrameRate) {
  EXPECT_EQ(fm_.GetTargetFps(), 20) << "the application's";
  auto form = PushReady();
  form->SetFrameRate(30, -1, false);
  EXPECT_EQ(fm_.GetTargetFps(), 30) << "the top form's wish";
  // With -1 the form states no rate of its own, and the manager falls back to the 20 set in the
  // fixture.
  form->SetFrameRate(-1, -1, false);
  EXPECT_EQ(fm_.GetTargetFps(), 20);
}

TEST_F(FrameExecutionTest, FramesAreCountedPerSecond) {
  PushReady();
  // 25 frames cover 1250 ms, enough to complete one full second. The rate is the 20 frames that
  // fit in that second, not the 25 that were run.
  for (int frame = 0; frame < 25; ++frame) Frame();  // 50 ms apart
  EXPECT_EQ(fm_.GetFps(), 20);
}

// A form whose Init runs on the screen change's worker until the test lets
// it end (or the worker is interrupted).
class SlowInitForm final : public ScriptForm {
 public:
  bool Init() override {
    started = true;
    while (!release.load()) JThread::Sleep(1);
    // Both the failure and an interruption leave before ScriptForm::Init is reached, so inits
    // stays 0 unless the initialisation really completed.
    if (fail) throw sys::InvalidOperationException(u"no data");
    return ScriptForm::Init();
  }
  // These two cross the threads: the worker raises started once it is inside Init, and the test
  // raises release to let it go on.
  std::atomic<bool> started{false}, release{false};
  // A plain bool, so write it just before the worker starts or after the screen change has ended.
  bool fail = false;
};

TEST_F(FrameExecutionTest, AnAsynchronousScreenChangePausesUpdatesUntilItsWorkerEnds) {
  auto old = PushReady();
  Frame();
  auto next = std::make_shared<SlowInitForm>();
  fm_.ChangeCurrentForm(next, true);
  EXPECT_TRUE(fm_.IsFormChanging());
  EXPECT_EQ(fm_.GetTargetFps(), FormManagerBase::FORM_CHANGE_FPS);
  Frame();  // the pass starts on the worker
  // The worker hands its key-buffer clearing to the UI thread: serve it.
  const auto serve = [&] { app_.ExecuteUIMethods(); };
  ASSERT_TRUE(testsupport::SpinUntil([&] { return next->started.load(); }, serve));
  Frame();
  EXPECT_TRUE(fm_.IsFormChanging());
  EXPECT_EQ(next->updates.load(), 0);
  // Released after the checks above, because holding the worker inside Init is what keeps the
  // screen change open while they run.
  next->release = true;
  ASSERT_TRUE(testsupport::SpinUntil([&] { return !fm_.IsFormChanging(); }, serve));
  EXPECT_EQ(old->finishes.load(), 1);
  EXPECT_EQ(fm_.GetTargetFps(), 20);
  Frame();
  EXPECT_EQ(next->updates.load(), 1);
  // The change replaces the old form, which was finished once, rather than stacking the new one on
  // it.
  EXPECT_EQ(fm_.GetFormsNum(), 1);
}

TEST_F(FrameExecutionTest, AFailureOfTheAsynchronousPassIsRaisedOnTheUpdateThread) {
  PushReady();
  auto next = std::make_shared<SlowInitForm>();
  next->fail = true;
  // Opened in advance, so the worker runs straight into the failure without a further signal.
  next->release = true;
  fm_.ChangeCurrentForm(next, true);
  fm_.ExecuteInitAndFinish();
  ASSERT_TRUE(testsupport::SpinUntil([&] { return !fm_.IsFormChanging(); }, [&] { app_.ExecuteUIMethods(); }));
  // The exception of the worker is kept until the next pass, which throws it on the calling thread
  // where it can be caught.
  EXPECT_THROW(fm_.ExecuteInitAndFinish(), sys::InvalidOperationException);
  // Raised once: the next pass initialises again on the update thread.
  next->fail = false;
  fm_.ExecuteInitAndFinish();
  EXPECT_EQ(next->GetProcessMode(), FormManagerBase::MODE_PREUPDATE);
}

TEST_F(FrameExecutionTest, AManagerDestroyedDuringAnAsynchronousPassStopsAndAwaitsItsWorker) {
  // Declared outside the block so that the form outlives the manager and can be examined
  // afterwards. Its release is not set, so nothing but the interruption ends the loop in Init.
  auto next = std::make_shared<SlowInitForm>();
  {
    auto fm = std::make_unique<FormManagerBase>();
    fm->ChangeCurrentForm(next, true);
    fm->ExecuteInitAndFinish();
    ASSERT_TRUE(testsupport::SpinUntil([&] { return next->started.load(); }, [&] { app_.ExecuteUIMethods(); }));
    // The worker is still in Init; destruction interrupts it and returns
    // only once it is gone, so it never reaches into a freed manager.
  }
  EXPECT_EQ(next->inits.load(), 0) << "the interrupted Init did not complete";
  EXPECT_EQ(next->GetProcessMode(), FormManagerBase::MODE_INIT);
}

}  // namespace

namespace {

// Notes each touch step and each layout of the surfaces, and runs a test's
// handler in the step.
class StepLog : public SurfaceManagerBase {
 public:
  // Keeps a reference, so the log must be declared before this object. The tests also take the
  // surfaces off the canvas before this object goes out of scope, since the canvas is given its
  // plain address.
  explicit StepLog(std::vector<std::string>& log) : log_(log) {}
  void DoEvents() override {
    // Logged before the handler runs, so whatever the handler causes appears after its step.
    log_.push_back("step");
    if (onStep) onStep();
  }
  void AdjustSurfaceLayout() override { ++layouts; }
  std::function<void()> onStep;
  int layouts = 0;

 private:
  std::vector<std::string>& log_;
};

// A form that logs its updates and whether the select key pulsed in them.
class LoggingForm : public ScriptForm {
 public:
  LoggingForm(int32_t id, std::vector<std::string>& log) : ScriptForm(id), log_(log) {}
  bool Update() override {
    // The pulse is read inside the update itself, which shows whether a key pressed in the touch
    // step is visible there.
    log_.push_back("update " + std::to_string(GetId()) +
                   (Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT) ? " select" : ""));
    return ScriptForm::Update();
  }

 private:
  std::vector<std::string>& log_;
};

}  // namespace

TEST_F(FrameExecutionTest, TheTouchStepRunsBeforeTheUpdateOfAFormThatWasDrawn) {
  // After the initialisation pass the form waits in MODE_PREUPDATE, which allows the step and then
  // the update. MODE_DRAW and a wait stop both, while a pause stops the update but lets the step
  // run.
  struct Case {
    const char* name;
    std::function<void(WaitingManager&, FormBase&)> arrange;
    std::vector<std::string> want;
  } const cases[] = {
      {"drawn form", [](WaitingManager&, FormBase&) {}, {"step", "update 1"}},
      {"not drawn since its update",
       [](WaitingManager&, FormBase& f) { f.SetProcessMode(FormManagerBase::MODE_DRAW); }, {}},
      {"paused", [](WaitingManager& fm, FormBase&) { fm.SetPause(true); }, {"step"}},
      {"waiting", [](WaitingManager& fm, FormBase&) { fm.SetWait(5); }, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    StepLog surfaces(log);
    Canvas::GetInstance().SetSurfaceManager(&surfaces);
    WaitingManager fm;
    fm.SetTargetFps(20);
    auto form = std::make_shared<LoggingForm>(1, log);
    fm.Push(form);
    fm.ExecuteInitAndFinish();
    c.arrange(fm, *form);
    fm.Execute();
    EXPECT_EQ(log, c.want) << c.name;
    Canvas::GetInstance().SetSurfaceManager(nullptr);
  }
}

TEST_F(FrameExecutionTest, EveryHeldFrameOfSlowMotionRunsTheTouchStep) {
  const bool debug = Config::DEBUG.load();
  Config::DEBUG = true;
  std::vector<std::string> log;
  StepLog surfaces(log);
  Canvas::GetInstance().SetSurfaceManager(&surfaces);
  auto form = std::make_shared<LoggingForm>(1, log);
  fm_.Push(form);
  fm_.ExecuteInitAndFinish();
  fm_.SetSlow(true);
  for (int frame = 1; frame <= 20; ++frame) Frame();
  // Nineteen held frames log one step each, and the twentieth logs a step and the update: 21
  // entries in all.
  std::vector<std::string> want(19, "step");
  want.insert(want.end(), {"step", "update 1"});
  EXPECT_EQ(log, want);
  Canvas::GetInstance().SetSurfaceManager(nullptr);
  fm_.SetSlow(false);
  Config::DEBUG = debug;
}

TEST_F(FrameExecutionTest, KeysAndFormsATouchHandlerPressesReachTheUpdateOfTheSameFrame) {
  // In the second case the first step pushes form 2, which is initialised and gets a step of its
  // own before its update. That explains two steps in one Execute and no update of form 1.
  struct Case {
    const char* name;
    bool pushes;
    std::vector<std::string> want;
  } const cases[] = {
      {"a pressed key pulses in the update", false, {"step", "update 1 select"}},
      {"a pushed form is initialised and updated at once", true, {"step", "step", "update 2"}},
  };
  for (const Case& c : cases) {
    // Keeps the key pressed in the first case from showing up as a select in the second.
    Canvas::ResetForTest();
    std::vector<std::string> log;
    StepLog surfaces(log);
    Canvas::GetInstance().SetSurfaceManager(&surfaces);
    WaitingManager fm;
    fm.SetTargetFps(20);
    auto base = std::make_shared<LoggingForm>(1, log);
    auto pushed = std::make_shared<LoggingForm>(2, log);
    surfaces.onStep = [&] {
      if (!c.pushes) {
        Canvas::GetInstance().KeyDown(Canvas::KEY_SELECT);
      } else if (fm.GetTopForm() == base) {
        fm.Push(pushed);
      }
    };
    fm.Push(base);
    fm.ExecuteInitAndFinish();
    fm.Execute();
    EXPECT_EQ(log, c.want) << c.name;
    if (c.pushes) {
      EXPECT_EQ(pushed->inits.load(), 1) << c.name;
      EXPECT_EQ(base->updates.load(), 0) << c.name;
    }
    Canvas::GetInstance().SetSurfaceManager(nullptr);
  }
}

TEST_F(FrameExecutionTest, TheSurfacesAreLaidOutOnceInTheFirstFrameThatHasThem) {
  std::vector<std::string> log;
  StepLog surfaces(log);
  auto form = PushReady();
  Frame();  // without surfaces
  Canvas::GetInstance().SetSurfaceManager(&surfaces);
  // Handing over the surfaces does not lay them out by itself; the next frame does, even though a
  // frame without surfaces has already passed.
  EXPECT_EQ(surfaces.layouts, 0);
  Frame();
  EXPECT_EQ(surfaces.layouts, 1);
  Frame();
  Frame();
  EXPECT_EQ(surfaces.layouts, 1) << "only the first time";
  EXPECT_EQ(form->updates.load(), 4);
  // The desktop width limit changes the width they are laid out in: they
  // are laid out again at once, whichever way it is switched.
  IApplication::SetScreenLimit(true);
  EXPECT_EQ(surfaces.layouts, 2);
  IApplication::SetScreenLimit(false);
  EXPECT_EQ(surfaces.layouts, 3);
  Canvas::GetInstance().SetSurfaceManager(nullptr);
}

TEST_F(FrameExecutionTest, DoTouchEventsStepsOnAnEmptyStackAndRunsAPendingInitOrFinish) {
  // A step needs surfaces and either an empty stack or a top form in MODE_PREUPDATE. A pending
  // Init runs with or without surfaces and takes the place of the step.
  struct Case {
    const char* name;
    bool withSurfaces;
    int32_t topMode;  // -1: empty stack
    int wantSteps;
    int wantInits;
  } const cases[] = {
      {"empty stack", true, -1, 1, 0},
      {"top form waiting for its update", true, FormManagerBase::MODE_PREUPDATE, 1, 0},
      {"top form drawn-pending", true, FormManagerBase::MODE_DRAW, 0, 0},
      {"top form updating", true, FormManagerBase::MODE_UPDATE, 0, 0},
      {"top form initialising", true, FormManagerBase::MODE_INIT, 0, 1},
      {"no surfaces", false, FormManagerBase::MODE_INIT, 0, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    StepLog surfaces(log);
    Canvas::GetInstance().SetSurfaceManager(c.withSurfaces ? &surfaces : nullptr);
    WaitingManager fm;
    auto form = std::make_shared<ScriptForm>();
    if (c.topMode != -1) {
      fm.Push(form);
      // Forces the mode straight after Push, before any Init has run, so an init count of 1 can
      // only come from DoTouchEvents.
      form->SetProcessMode(c.topMode);
    }
    fm.DoTouchEvents();
    // ScriptForm writes nothing to the log, so its size is the number of touch steps.
    EXPECT_EQ(static_cast<int>(log.size()), c.wantSteps) << c.name;
    EXPECT_EQ(form->inits.load(), c.wantInits) << c.name;
    Canvas::GetInstance().SetSurfaceManager(nullptr);
  }
}
