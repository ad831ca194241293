/*
 * Tests drive a logging application through its life cycle and compare the recorded step names,
 * counters and screen state with what is expected. Some call the component callbacks by hand, with
 * OnComponentCreate and OnComponentStart before any frame; others let a headless host run a fixed
 * number of frames on a virtual clock. The application, its form manager and its forms write into
 * one shared log, so the order across objects can be checked as a single list. Engine, thread,
 * configuration and profiler state is static, so it is reset or put back around the tests that
 * change it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/sys/ScopeGuard.h"
#include "engine/host/Host.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/forms/DialogForm.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Balloon.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/Profiler.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

using Steps = std::vector<std::string>;

// A form that writes its steps into a shared log.
class LogForm final : public FormBase {
 public:
  // The log is held by reference and must outlive the form. With failSuspend set, Suspend throws,
  // which lets a test check that one failing form does not stop the others.
  LogForm(std::string name, Steps& log, bool failSuspend = false)
      : FormBase(1), name_(std::move(name)), log_(log), failSuspend_(failSuspend) {}
  bool Resume() override {
    log_.push_back(name_ + ".Resume");
    return true;
  }
  // Logs before it throws, so the attempt is visible in the expected list even for the failing
  // form.
  void Suspend() override {
    log_.push_back(name_ + ".Suspend");
    if (failSuspend_) throw sys::InvalidOperationException(u"suspend failed");
  }
  // The event type is logged as its number, for example "top.Event0". It returns false, and the
  // pause test shows that the forms below still get the event.
  bool ProcessEvent(const AppEvent& evt) override {
    log_.push_back(name_ + ".Event" + std::to_string(static_cast<int>(evt.Type)));
    return false;
  }

 private:
  std::string name_;
  Steps& log_;
  bool failSuspend_;
};

// A form manager that logs the events it is given.
class LogManager final : public FormManagerBase {
 public:
  // Keeps a reference to the caller's log, so the log has to be built before the manager and
  // destroyed after it.
  explicit LogManager(Steps& log) : log_(log) {}
  void OnProcessEvent(const AppEvent& evt) override {
    log_.push_back("fm.Event" + std::to_string(static_cast<int>(evt.Type)));
  }

 private:
  Steps& log_;
};

// The application under test: every hook logs; OnCreate and OnUpdate may fail.
class HostApp final : public IApplication {
 public:
  // Clears the static thread and engine state first, then passes itself to Init. Because the
  // resets are process-wide, building a second HostApp while one is alive would wipe the state of
  // the first; table tests therefore create one per loop pass.
  HostApp() {
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
    Init(this);
  }
  // Withdraws the application with Init(nullptr) before the resets, so the static side no longer
  // holds a pointer to an object that is being destroyed.
  ~HostApp() override {
    Init(nullptr);
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
  }
  void OnAwake() override { log.push_back("Awake"); }
  // With failCreate set it throws before the push, so the form stack stays empty. Otherwise one
  // form named "base" lies at the bottom of the stack.
  void OnCreate() override {
    log.push_back("Create");
    if (failCreate) throw sys::InvalidOperationException(u"no data");
    fm.Push(std::make_shared<LogForm>("base", log));
  }
  void OnStart() override { log.push_back("Start"); }
  void OnRestart() override { log.push_back("Restart"); }
  void OnStop() override { log.push_back("Stop"); }
  void OnSuspend() override { log.push_back("Suspend"); }
  void OnResume() override { log.push_back("ResumeHook"); }
  // The counter goes up before the hook runs, so a hook reads the 1-based number of the current
  // update. A hook that throws is still counted, but fm.Execute is skipped for that frame.
  void OnUpdate() override {
    ++updates;
    if (onUpdate) onUpdate();
    fm.Execute();
  }
  void OnDraw() override { ++draws; }

  // Declared before fm on purpose: fm is built with a reference to it, and members are destroyed
  // in reverse order, so the log outlives the manager and the forms it holds.
  Steps log;
  bool failCreate = false;
  int updates = 0, draws = 0;
  // Empty by default, which OnUpdate tests for. Hooks usually capture a test's locals by
  // reference, so those locals must live as long as frames are run.
  std::function<void()> onUpdate;
  LogManager fm{log};
};

class ApplicationHostTest : public ::testing::Test {
 protected:
  // GUI_DIALOG is static configuration, so its old value is kept and written back in TearDown.
  void SetUp() override {
    guiDialog_ = Config::GUI_DIALOG.load();
    Config::GUI_DIALOG = true;
  }
  // Runs after a failed assertion too, so a test that turned TerminateCheckEnable off cannot leak
  // that into the next one.
  void TearDown() override {
    Config::GUI_DIALOG = guiDialog_;
    IApplication::TerminateCheckEnable = true;
  }
  bool guiDialog_ = false;
};

}  // namespace

TEST_F(ApplicationHostTest, StartRunsTheHooksInOrderAndShowsTheApplication) {
  HostApp app;
  app.OnComponentCreate();
  // Creation alone does not show the application; visibility comes with the start.
  EXPECT_FALSE(app.Visibe());
  app.OnComponentStart();
  EXPECT_EQ(app.log, (Steps{"Awake", "Create", "Start", "Restart"}));
  EXPECT_TRUE(app.Visibe());
  EXPECT_TRUE(app.Focus());
  EXPECT_TRUE(IApplication::CheckUiThread());

  app.OnFocusChange(false);  // the editor ignores a lost focus
  EXPECT_TRUE(app.Focus());
  // The same call as above now takes effect: with the editor switch off, losing the focus hides
  // the application and runs the Stop hook.
  Config::OMBRA_EDITOR = false;
  app.OnFocusChange(false);
  EXPECT_FALSE(app.Visibe());
  EXPECT_EQ(app.log.back(), "Stop");
  // The switch is static and has to be put back here, because the fixture does not do it. The
  // checks above are EXPECTs, which do not leave the test, so a failed one still reaches this
  // line.
  Config::OMBRA_EDITOR = true;
}

// Runs a whole headless session in which OnCreate throws. The host must neither update nor draw
// the application, but present the error text and end by itself.
TEST_F(ApplicationHostTest, AFailingCreationShowsItsTextAloneAndEndsThreeSecondsLater) {
  HostApp app;
  app.failCreate = true;
  engine::Host host(app);
  engine::HeadlessOptions o;
  // Only an upper limit: the run is expected to stop by itself after about 180 frames, far below
  // 1000.
  o.frames = 1000;
  o.width = 240;
  o.height = 280;
  // A virtual clock lets the three seconds pass without real waiting and keeps the frame count
  // repeatable.
  o.clock = std::make_shared<sys::VirtualClock>(1000);
  o.log = [](const std::string&) {};
  const int32_t frames = host.RunHeadless(o);

  EXPECT_EQ(app.log, (Steps{"Awake", "Create", "fm.Event3"}));  // no start, no focus step; then the end
  EXPECT_TRUE(app.HasBootError());
  EXPECT_NE(app.GetBootErrorText().ToUtf8().find("no data"), std::string::npos);
  EXPECT_EQ(app.updates, 0);
  EXPECT_EQ(app.draws, 0);
  EXPECT_TRUE(app.IsTermination());
  // 3000 ms at 60 frames a second, counted from the first frame.
  EXPECT_GE(frames, 180);
  // 3000 ms at 60 frames a second is 180 frames; the range up to 184 leaves a few frames for start
  // and end.
  EXPECT_LE(frames, 184);

  // Black everywhere but the white text, which starts near (5, 80).
  const engine::FrameImage& shot = engine::Engine::GetPresentedFrame();
  // An ASSERT, because the loops below walk the rows by this size.
  ASSERT_EQ(shot.Width(), 240);
  int white = 0, other = 0;
  for (int32_t y = 0; y < 280; ++y) {
    for (int32_t x = 0; x < shot.Width(); ++x) {
      // A pixel takes four bytes, so column x starts at offset x * 4. The fourth byte is not
      // checked.
      const uint8_t* p = shot.Row(y) + x * 4;
      // A colour such as (255, 255, 255) counts in both totals, while a grey glyph edge such as
      // (120, 120, 120) counts in other alone. Edge pixels therefore do not fail the test.
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
      if (p[0] != 0 || p[1] != 0 || p[2] != 0) {
        ++other;
        EXPECT_TRUE(y >= 78 && x >= 4) << x << "," << y;  // nothing but the text is drawn
      }
    }
  }
  // Without this check a wholly black picture would pass the loop above.
  EXPECT_GT(white, 0);
  EXPECT_GE(other, white);
  // Drawn inside the canvas's paint bracket, which the screen closed again.
  Canvas* canvas = Canvas::GetInstance(false);
  // Has to stop the test on null, since the next line uses the pointer.
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetGraphicsInstance(), nullptr);
}

TEST_F(ApplicationHostTest, PauseSuspendsEveryFormAndResumeReachesTheTopForm) {
  HostApp app;
  app.OnComponentCreate();
  app.OnComponentStart();
  app.fm.Push(std::make_shared<LogForm>("middle", app.log, /*failSuspend=*/true));
  app.fm.Push(std::make_shared<LogForm>("top", app.log));
  // Lets the manager work through the pushes before the log is cleared, so the steps of the set-up
  // stay out of the lists compared below.
  app.fm.Execute();
  app.log.clear();

  app.OnPauseChange(true);
  // The manager hears the event first, then the forms from top to base, and the whole broadcast is
  // over before the first Suspend. "middle" throws in its Suspend, yet "base" and the
  // application's own hook still follow, so the failure is contained per form.
  EXPECT_EQ(app.log, (Steps{"fm.Event0", "top.Event0", "middle.Event0", "base.Event0", "top.Suspend", "middle.Suspend",
                          "base.Suspend", "Suspend"}));
  EXPECT_EQ(app.fm.GetEndUpdateForm(), nullptr);  // deactivated: no catch-up
  app.log.clear();

  app.OnPauseChange(false);
  // The resume event reaches every form, but no form's Resume has run yet: it is left pending for
  // the manager's next Execute.
  EXPECT_EQ(app.log, (Steps{"fm.Event4", "top.Event4", "middle.Event4", "base.Event4", "ResumeHook"}));
  EXPECT_TRUE(app.fm.IsResumePending());
  app.log.clear();
  app.fm.Execute();
  // The pending resume goes to the top form alone and is used up by this one pass.
  EXPECT_EQ(app.log, (Steps{"top.Resume"}));
  EXPECT_FALSE(app.fm.IsResumePending());
}

TEST_F(ApplicationHostTest, TerminateEndsOnceAndBroadcastsExitOnce) {
  HostApp app;
  app.OnComponentCreate();
  app.OnComponentStart();  // frames update forms only while the application is visible
  app.fm.Execute();
  // An in-game dialog is put on top of "base", so that Terminate meets both kinds of form.
  auto dialog = std::make_shared<DialogForm>(Dialog::DIALOG_INFO, u"t", u"m", String(), false);
  app.fm.Push(dialog);
  app.fm.Execute();
  app.log.clear();
  app.Terminate();
  // The second call must change nothing: the list below still holds a single Exit event.
  app.Terminate();
  // The forms are finishing when Exit is broadcast: the manager hears it.
  EXPECT_EQ(app.log, (Steps{"fm.Event3"}));
  // Terminating also raises the abort flag of the threads, which is static and is reset by
  // HostApp's destructor.
  EXPECT_TRUE(JThread::IsAbort());
  EXPECT_EQ(app.fm.GetForm(0)->GetProcessMode(), FormManagerBase::MODE_FINISH);
  EXPECT_TRUE(dialog->IsAlive());  // the in-game dialog survives
  app.OnQuit();                    // a later quit does not deliver Exit again
  EXPECT_EQ(app.log, (Steps{"fm.Event3"}));
}

TEST_F(ApplicationHostTest, TerminateCheckHonoursItsSwitch) {
  HostApp app;
  // OnComponentCreate is not called here, so no form has been pushed and the stack is empty. That
  // alone would end the application if the switch were on.
  IApplication::TerminateCheckEnable = false;
  EXPECT_FALSE(app.TerminateCheck(true));  // empty stack and forced: still running
  EXPECT_FALSE(app.IsTermination());
  IApplication::TerminateCheckEnable = true;
  EXPECT_TRUE(app.TerminateCheck(false));  // the empty stack ends the application
  EXPECT_TRUE(app.IsTermination());
  // The end is passed on to the engine as a quit request, not just kept as a flag in the
  // application.
  EXPECT_TRUE(engine::Engine::IsQuitRequested());
}

TEST(LaunchArguments, SplitsAtBlanksOutsideQuotes) {
  // The cases fix the splitting rules. Blanks inside quotes stay in the argument, and the quotes
  // themselves are dropped. A quoted empty string gives one empty argument, while blank or empty
  // text gives none. U+3000 separates like a space, and a run of blanks counts as one separator.
  // An opening quote also ends the word before it, so x"y z" gives two arguments, x and y z.
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> want;
  } const cases[] = {
      {u"a \"b c\" d", {u"a", u"b c", u"d"}},
      {u"\"\"", {u""}},
      {u"a\u3000b  c", {u"a", u"b", u"c"}},
      {u"x\"y z\"", {u"x", u"y z"}},
      {u"  ", {}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    const StringArray got = IApplication::SplitLaunchArguments(c.text);
    // An ASSERT, so the loop below cannot read past the end of the expected list when the counts
    // differ.
    ASSERT_EQ(got.Length(), static_cast<int32_t>(c.want.size())) << String(c.text);
    for (int32_t i = 0; i < got.Length(); ++i) EXPECT_EQ(got[i].Units(), c.want[i]) << String(c.text);
  }
}

TEST_F(ApplicationHostTest, AFailingUpdateShowsOneErrorDialogAndLogsIt) {
  // The log prints only with its switch on.
  const bool savedPrint = Config::PRINT.exchange(true);
  // Declared before the application, so it runs after the application is destroyed. It also runs
  // when an ASSERT leaves the test early.
  sys::ScopeGuard restorePrint([&] { Config::PRINT.store(savedPrint); });
  testsupport::ConsoleCapture console;
  HostApp app;
  app.OnComponentCreate();
  app.OnComponentStart();
  app.onUpdate = [] { throw sys::InvalidOperationException(u"broken rule"); };
  // Three failing frames in a row: the first brings up the dialog, and the later ones must not add
  // more. IsUpdating has to be false after each, meaning the flag is lowered even when the update
  // throws.
  for (int i = 0; i < 3; ++i) {
    app.OnFrameUpdate();
    EXPECT_FALSE(app.IsUpdating());
  }
  app.onUpdate = nullptr;
  int dialogs = 0;
  std::shared_ptr<DialogForm> shown;
  for (const FormPtr& f : app.fm.GetForms()) {
    // The stack also holds the "base" form, so the cast picks out the dialogs.
    if (auto d = std::dynamic_pointer_cast<DialogForm>(f)) {
      ++dialogs;
      shown = d;
    }
  }
  // Stops here when no dialog was found, because shown would be null in the lines below.
  ASSERT_EQ(dialogs, 1);
  EXPECT_EQ(shown->GetTitle(), u"ｴﾗｰ");
  EXPECT_NE(shown->GetMessage().ToUtf8().find("broken rule"), std::string::npos);
  EXPECT_TRUE(console.Contains(u"broken rule"));
  EXPECT_FALSE(app.IsTermination());

  // Closing the dialog ends the application.
  app.fm.Execute();
  // One update and one draw of the open dialog must not end the application; that waits for the
  // answer.
  app.fm.OnDraw();
  EXPECT_FALSE(app.IsTermination());
  // Decide gives the answer, but the result and the end of the application are checked after the
  // next Execute, which works it off.
  shown->Decide();
  app.fm.Execute();
  EXPECT_EQ(DialogForm::GetResult(), Dialog::BUTTON_OK);
  EXPECT_TRUE(app.IsTermination());
}

TEST(HalfResolution, RatioPerShorterSide) {
  // In these cases a side of 480 comes down to 240 at 50 percent, 720 to 480 and 1080 to 720 at
  // two thirds, and 1440 to 720 at 50 percent. A side of 240 is left alone, and 0 also gives 100.
  // The tolerance of 0.01 covers the rounded two thirds.
  const std::pair<int32_t, float> cases[] = {{480, 50.0f}, {720, 66.6667f}, {1080, 66.6667f},
                                             {1440, 50.0f}, {240, 100.0f},  {0, 100.0f}};
  for (const auto& [side, want] : cases) EXPECT_NEAR(IApplication::HalfResolutionScaleRatio(side), want, 0.01) << side;
}

TEST_F(ApplicationHostTest, AResolutionChangeWaitsForTheScreenThenSkipsTenPaints) {
  HostApp app;
  std::vector<std::pair<int, bool>> seen;  // (updates, changing) at each update
  app.onUpdate = [&] {
    // Recorded before this frame's request, so seen[0] belongs to update 1 and seen[2], from
    // update 3, still shows no change.
    seen.emplace_back(app.updates, app.IsResolutionChanging());
    if (app.updates == 3) {
      // The request is only noted: the changing flag is raised at once, while the ratio still
      // reads 100 until the screen has taken the new size.
      app.SetResolutionScaleRatio(50);
      EXPECT_TRUE(app.IsResolutionChanging());
      EXPECT_EQ(app.GetResolutionScaleRatio(), 100);
      app.SetResolutionScaleRatio(50);  // the pending percentage: nothing more
    }
  };
  engine::Host host(app);
  engine::HeadlessOptions o;
  o.frames = 20;
  o.width = 480;
  o.height = 560;
  o.clock = std::make_shared<sys::VirtualClock>(1000);
  host.RunHeadless(o);
  EXPECT_EQ(app.GetResolutionScaleRatio(), 50);
  // Half of 480 x 560 is 240 x 280. GetWidth2 below still gives the unscaled 480.
  EXPECT_EQ(engine::Engine::GetScreenWidth(), 240);
  EXPECT_EQ(engine::Engine::GetScreenHeight(), 280);
  EXPECT_EQ(app.GetWidth2(), 480);
  // Guards the index below; seen[3] is update 4, the frame right after the request. In the draw
  // count at the end, one repaint is lost to the request's frame and ten to the skipping, which
  // leaves 20 - 1 - 10 = 9.
  ASSERT_GE(seen.size(), 5u);
  EXPECT_FALSE(seen[3].second);  // the next frame saw the new size
  // 20 repaints, less the 3 before and the one of the request's frame ...
  // the frames after the change skip ten repaints.
  EXPECT_EQ(app.draws, 20 - 1 - 10);
}

TEST_F(ApplicationHostTest, EachFrameUpdateIsOneProfilerSampleClosedHoweverItEnds) {
  // Kept in a variable because the update hook moves this clock by hand to give each update a
  // known length.
  auto clock = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped(clock);
  HostApp app;
  app.OnComponentCreate();
  app.OnComponentStart();
  Profiler::SetEnabled(true);
  // The profiler is static, so it is switched off and emptied even if a check leaves the test
  // early.
  const auto restore = sys::ScopeGuard([] {
    Profiler::SetEnabled(false);
    Profiler::Reset();
  });
  // Starts at -1, a value the hook would replace, so a hook that did not run cannot pass as a
  // count.
  int32_t open = -1;
  app.onUpdate = [&] {
    open = Profiler::GetOpenCount();
    clock->Advance(4);
  };
  app.OnFrameUpdate();
  app.OnFrameUpdate();
  // Read during the second update. Had the first update left its sample open, the count would be
  // 2.
  EXPECT_EQ(open, 1) << "the update runs inside its sample";
  EXPECT_EQ(Profiler::GetOpenCount(), 0) << "and the sample is closed when it ends";
  app.OnFrameUpdate();
  // Closes the measuring period, after which sample times can be read. Three updates of 4 ms make
  // 12 ms, or 4 ms per frame.
  Profiler::SecondUpdate();
  EXPECT_GE(Profiler::GetSampleTime(u"Update"), 4.0) << "the update's time per frame";
  app.onUpdate = [] { throw sys::InvalidOperationException(u"broken"); };
  app.OnFrameUpdate();
  EXPECT_EQ(Profiler::GetOpenCount(), 0) << "a failing update closes its sample too";
}

TEST_F(ApplicationHostTest, TheBalloonTemplateIsMadeFromTheFifthFrame) {
  HostApp app;
  app.OnComponentCreate();
  app.OnComponentStart();
  // The template, the library resource and the offscreen state are static, so they are cleared for
  // the tests that follow.
  const auto restore = sys::ScopeGuard([] {
    Balloon::ResetTemplateForTest();
    Orvellib::ResetForTest();
    Offscreen::ResetForTest();
  });
  std::vector<democontent::bank::Rec> recs;
  for (int16_t f = 0; f < 10; ++f) {
    democontent::bank::Rec r;
    r.frame = f;
    r.tex = static_cast<int16_t>(Seb::TEXID_FRECT);
    r.w = 4;
    r.h = 5;
    r.color = 0xFFFFFFFFu;
    recs.push_back(r);
  }
  auto pack = std::make_shared<ResourceManager>();
  // Sized so that BALLOON is the last valid index. The other slots are left unset, as this test
  // needs just the balloon's entry.
  pack->seb = Array<std::shared_ptr<Seb>>(Orvellib::BALLOON + 1);
  pack->seb[Orvellib::BALLOON] = std::make_shared<Seb>(democontent::bank::Bank(1, 10, {recs}));
  Orvellib::SetResource(pack);
  // The resource is already in place during the first four frames, so a missing template here is
  // due to the frame count and not to missing data.
  for (int32_t frame = 1; frame <= 4; ++frame) {
    app.OnFrameUpdate();
    EXPECT_FALSE(Balloon::HasTemplate()) << "frame " << frame;
  }
  app.OnFrameUpdate();
  ASSERT_EQ(app.GetTotalFrames(), 5);
  EXPECT_TRUE(Balloon::HasTemplate());
  EXPECT_EQ(Balloon::GetTemplateHeight(), 10);
}


namespace {

// One frame's screen: size and full-screen mode.
struct Screen {
  // full defaults to false, so {480, 760} in the tables below means a windowed screen.
  int32_t w, h;
  bool full = false;
};

// Runs one frame per screen: screens[i] is the screen that the (i + 1)th
// updated frame sees. A size asked for in one frame shows in the next, so
// each update asks for the screen of the update after it.
void RunScreens(HostApp& app, const std::vector<Screen>& screens) {
  // An ASSERT leaves this helper but not the test that called it. The caller goes on to its own
  // check, with the failure already recorded.
  ASSERT_FALSE(screens.empty());
  ASSERT_FALSE(screens[0].full) << "the run starts windowed";
  app.onUpdate = [&] {
    // During the nth update the total is n, which as a 0-based index names the screen of update n
    // + 1. In update 1, for example, screens[1] is asked for; in the last update next equals the
    // size, and nothing is requested.
    const std::size_t next = static_cast<std::size_t>(app.GetTotalFrames());
    if (next < screens.size()) engine::Engine::SetResolution(screens[next].w, screens[next].h, screens[next].full);
  };
  engine::Host host(app);
  engine::HeadlessOptions o;
  o.frames = static_cast<int32_t>(screens.size());
  o.width = screens[0].w;
  o.height = screens[0].h;
  o.clock = std::make_shared<sys::VirtualClock>(1000);
  host.RunHeadless(o);
  // The hook refers to this function's parameters, while the application lives on in the caller,
  // so it must be dropped before returning.
  app.onUpdate = nullptr;
  ASSERT_EQ(app.GetTotalFrames(), static_cast<int32_t>(screens.size()));
  const Screen& last = screens.back();
  // Confirms that the last requested screen really came into force; otherwise the flags checked by
  // the callers would say nothing about it.
  ASSERT_EQ(engine::Engine::GetScreenWidth(), last.w);
  ASSERT_EQ(engine::Engine::GetScreenHeight(), last.h);
}

// `frames` screens of 480 x 800, with the changes given from the frame named
// (1-based) on.
std::vector<Screen> Screens(int32_t frames, std::vector<std::pair<int32_t, Screen>> changes) {
  std::vector<Screen> s(static_cast<std::size_t>(frames), Screen{480, 800});
  // Each change fills the rest of the run, and a later entry overwrites an earlier one, so entries
  // must be given in rising frame order. {5, 760 high} and {25, 800 high} over 30 frames give 760
  // for frames 5 to 24 and 800 for 25 to 30. Frame numbers start at 1; a 0 would index before the
  // vector.
  for (const auto& [from, screen] : changes) {
    for (int32_t i = from - 1; i < frames; ++i) s[static_cast<std::size_t>(i)] = screen;
  }
  return s;
}

}  // namespace

TEST_F(ApplicationHostTest, OnlyAHeightChangeInTheFirstTwentyFramesTurnsTheTouchOffsetOn) {
  // The cases at 20 and 21 pin the edge of the window: a height change seen in frame 20 still
  // counts, one in frame 21 does not. A change of width alone has no effect, and once the offset
  // is on, a later return to the old height leaves it on.
  struct Case {
    const char* name;
    std::vector<Screen> screens;
    bool want;
  };
  const Case cases[] = {
      {"a steady screen", Screens(30, {}), false},
      {"height changes in the 2nd frame", Screens(30, {{2, {480, 760}}}), true},
      {"height changes in the 19th frame", Screens(30, {{19, {480, 760}}}), true},
      {"height changes in the 20th frame", Screens(30, {{20, {480, 760}}}), true},
      {"height changes in the 21st frame", Screens(30, {{21, {480, 760}}}), false},
      {"height changes in the 25th frame", Screens(30, {{25, {480, 760}}}), false},
      {"only the width changes early", Screens(30, {{3, {400, 800}}}), false},
      {"an early change, then back later", Screens(30, {{5, {480, 760}}, {25, {480, 800}}}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new application per case, because the flag stays set once raised.
    HostApp app;
    EXPECT_FALSE(app.TouchOffset());
    RunScreens(app, c.screens);
    EXPECT_EQ(app.TouchOffset(), c.want);
  }
}

TEST_F(ApplicationHostTest, APortraitScreenTallerThanRecordedWithoutFullScreenMeansAHiddenStatusBar) {
  // The measure is the height of the last windowed portrait frame, taken until a frame that is not
  // portrait ends the recording. With 480 x 800, then landscape, then 480 x 840, the recorded 800
  // is exceeded by 840 and the flag is raised. With 800, 840 and 880 in a row the record simply
  // moves along, and no frame is judged against it.
  const Screen portrait{480, 800}, landscape{800, 480}, taller{480, 840};
  struct Case {
    const char* name;
    std::vector<Screen> screens;
    bool want;
  };
  const Case cases[] = {
      {"taller after a turn to landscape", {portrait, landscape, taller}, true},
      {"the flag is never cleared", {portrait, landscape, taller, portrait, landscape}, true},
      {"a square screen stops the record too", {portrait, {600, 600}, taller}, true},
      {"taller in full screen", {portrait, landscape, {480, 840, true}}, false},
      {"taller while still recording", {portrait, taller, {480, 880}}, false},
      {"back to the recorded height", {portrait, landscape, portrait}, false},
      {"landscape from the start: nothing recorded", {landscape, taller}, false},
      // A full-screen portrait frame is not recorded, so the windowed 800
      // stays the measure.
      {"full-screen frames are not recorded", {portrait, {480, 700, true}, landscape, {480, 750}}, false},
      {"the last windowed portrait size counts", {portrait, {480, 700}, landscape, {480, 750}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostApp app;
    RunScreens(app, c.screens);
    EXPECT_EQ(app.IsIllegalHiddenStatusBar(), c.want);
  }
}

TEST_F(ApplicationHostTest, TheResolutionMaximumCapsEveryRequest) {
  // Requests are made in the 3rd and the 8th update; the run starts at
  // 480 x 560, so the percentage shows in the screen's size too.
  struct Case {
    // NAN stands for no maximum. Otherwise the lower of request and maximum wins: with a maximum
    // of 80, a request for 100 gives 80 and one for 60 stays 60. With no request at all the run
    // still ends at 80, since the start itself goes to the maximum.
    const char* name;
    float max;
    std::vector<float> requests;
    float want;
  };
  const Case cases[] = {
      {"no maximum", NAN, {60, 100}, 100},
      {"the start asks for the maximum", 80, {}, 80},
      {"a request above the maximum sets the maximum", 80, {60, 100}, 80},
      {"a request below the maximum is kept", 80, {60}, 60},
      {"the maximum itself", 80, {60, 80}, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostApp app;
    // Set before the host runs, because the start already applies it.
    app.SetResolutionScaleMax(c.max);
    // The two requests lie five updates apart, so the first change has settled before the second
    // is made. The length of the list is tested first, as some cases have one request or none.
    app.onUpdate = [&] {
      if (app.updates == 3 && c.requests.size() > 0) app.SetResolutionScaleRatio(c.requests[0]);
      if (app.updates == 8 && c.requests.size() > 1) app.SetResolutionScaleRatio(c.requests[1]);
    };
    engine::Host host(app);
    engine::HeadlessOptions o;
    o.frames = 14;
    o.width = 480;
    o.height = 560;
    o.clock = std::make_shared<sys::VirtualClock>(1000);
    host.RunHeadless(o);
    EXPECT_FALSE(app.IsResolutionChanging());
    EXPECT_EQ(app.GetResolutionScaleRatio(), c.want);
    // At 80 percent the screen is 384 x 448, at 60 percent 288 x 336.
    EXPECT_EQ(engine::Engine::GetScreenWidth(), static_cast<int32_t>(480 * c.want / 100));
    EXPECT_EQ(engine::Engine::GetScreenHeight(), static_cast<int32_t>(560 * c.want / 100));
  }
}

TEST_F(ApplicationHostTest, AnUpdatedHandlerIsKeptOncePerTargetAndMethod) {
  HostApp app;
  app.OnComponentCreate();
  app.OnComponentStart();
  int a = 0, b = 0;
  std::vector<const IApplication*> senders;
  // Both hold 0, but they are separate objects with separate addresses, and the address is what
  // tells targets apart.
  const int target1 = 0, target2 = 0;
  // Builds a handler that raises the given counter and notes its sender. It refers to the caller's
  // a or b, not to a copy, so the counts can be read after each frame.
  const auto count = [&](int& n) {
    return [&](IApplication& sender) {
      ++n;
      senders.push_back(&sender);
    };
  };
  app.AddUpdatedEvent(&target1, "Tick", count(a));
  // The method is told by its name, not by where the name is stored.
  const std::string sameName = "Tick";
  app.AddUpdatedEvent(&target1, sameName.c_str(), count(b));
  app.OnFrameUpdate();
  EXPECT_EQ(a, 1) << "raised once per frame update";
  EXPECT_EQ(b, 0) << "the same target and method are added once";
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_EQ(senders[0], &app) << "the application is the sender";

  // Another method or another target is another handler.
  app.AddUpdatedEvent(&target1, "Tock", count(b));
  // b now hangs on two handlers, so each frame raises it by 2 while a goes up by 1.
  app.AddUpdatedEvent(&target2, "Tick", count(b));
  app.OnFrameUpdate();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);

  // Removing takes out only the handler of that target and method, however
  // the name is held.
  app.RemoveUpdatedEvent(&target1, sameName.c_str());
  // This target is known, but not with this method, so nothing is removed. In the next frame a
  // stays at 2 and b goes from 2 to 4.
  app.RemoveUpdatedEvent(&target2, "Nothing");
  app.OnFrameUpdate();
  EXPECT_EQ(a, 2) << "removed";
  EXPECT_EQ(b, 4) << "the other two stay";
  app.RemoveUpdatedEvent(&target1, "Tock");
  app.RemoveUpdatedEvent(&target2, "Tick");
  app.OnFrameUpdate();
  EXPECT_EQ(b, 4);

  // Once removed, the pair may be added again.
  app.AddUpdatedEvent(&target1, "Tick", count(a));
  // An earlier removal leaves no trace that would block the pair: a goes from 2 to 3.
  app.OnFrameUpdate();
  EXPECT_EQ(a, 3);
}

TEST_F(ApplicationHostTest, AnUpdatedHandlerMayRemoveItselfWhileTheEventIsRaised) {
  HostApp app;
  app.OnComponentCreate();
  app.OnComponentStart();
  const int target = 0;
  int runs = 0, other = 0;
  // The handler changes the list of handlers while that list is being run through.
  app.AddUpdatedEvent(&target, "Once", [&](IApplication& sender) {
    ++runs;
    sender.RemoveUpdatedEvent(&target, "Once");
  });
  app.AddUpdatedEvent(&app, "Every", [&](IApplication&) { ++other; });
  for (int i = 0; i < 3; ++i) app.OnFrameUpdate();
  EXPECT_EQ(runs, 1);
  // Three runs in three frames: the removal in the first frame did not make the raise skip the
  // handler after it.
  EXPECT_EQ(other, 3);
  EXPECT_FALSE(app.IsTermination()) << "no handler failed";
}
