// The start-up screen: its wait, its state machine and its dialogs.

#include "framework/forms/SplashForm.h"

#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/store/PlayerPrefs.h"
#include "tests/framework/forms/ScreenFixture.h"

using namespace orvel;

namespace {

// The screen the splash switches to.
class NextScreen : public FormBase {
 public:
  NextScreen() : FormBase(7) {}
};

// Outline width and automatic text layout are global to Graphics and the splash changes both. They
// are saved before any splash exists and put back afterwards. The arcade preference is deleted on
// both sides, so no test sees that another one has shown the arcade splash.
class SplashFormTest : public formstest::ScreenFixture {
 protected:
  SplashFormTest() : outline_(Graphics::GetOutlineWidth()), autoLayout_(Graphics::IsAutoTextLayout()) {
    PlayerPrefs::DeleteKey(String(SplashForm::PREF_ARCADE_DISP));
  }
  ~SplashFormTest() override {
    Graphics::SetOutlineWidth(outline_);
    Graphics::SetAutoTextLayout(autoLayout_);
    PlayerPrefs::DeleteKey(String(SplashForm::PREF_ARCADE_DISP));
  }

  // Pushes the splash with its next screen and runs its Init.
  std::shared_ptr<SplashForm> Pushed() {
    // The next screen is set before the push, so it is known from the first update on. The single
    // frame runs Init, which leaves the splash in its waiting state.
    auto splash = std::make_shared<SplashForm>();
    splash->SetNextForm(next_);
    fm_.Push(splash);
    Frame();
    return splash;
  }
  // Null when the top form is something other than a dialog, such as the splash itself.
  std::shared_ptr<DialogForm> TopDialog() { return std::dynamic_pointer_cast<DialogForm>(fm_.GetTopForm()); }

  std::shared_ptr<NextScreen> next_ = std::make_shared<NextScreen>();
  float outline_;
  bool autoLayout_;
};

TEST_F(SplashFormTest, WithoutAStateItWaitsSixtyFramesThenSwitches) {
  // Starts from a width other than 0.5, so that the value checked after the wait must come from
  // the splash.
  Graphics::SetOutlineWidth(1);
  auto splash = Pushed();
  EXPECT_EQ(splash->GetState(), SplashForm::STATE_SPLASHWAIT);
  EXPECT_EQ(splash->ToString(), String(u"SplashForm:0"));
  Render("splash_first_frames");
  // Kept in a variable because LitShare reads the current screen, which the next Render
  // overwrites.
  const double early = formstest::ScreenWorld::LitShare();
  while (splash->GetFrame() < 3) Frame();
  Render("splash_form");
  // An exact comparison works here: no lit pixels means 0 divided by the pixel count.
  EXPECT_EQ(early, 0.0) << "the first three frames are black";
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.0005) << "the label from the fourth frame on";
  while (splash->GetState() == SplashForm::STATE_SPLASHWAIT) Frame();
  EXPECT_EQ(fm_.GetTopForm(), splash) << "the wait ends on the 60th update";
  EXPECT_EQ(Graphics::GetOutlineWidth(), 0.5f);
  EXPECT_EQ(splash->GetState(), SplashForm::STATE_READY);
  // Leaving the ready state takes two frames before the next screen is on top and the splash is
  // off the stack.
  Frame();
  Frame();
  EXPECT_EQ(fm_.GetTopForm(), next_);
  EXPECT_EQ(fm_.GetFormsNum(), 1);
}

TEST_F(SplashFormTest, TheWaitHoldsThroughTheFiftyNinthUpdateAndEndsOnTheSixtieth) {
  auto splash = Pushed();
  while (splash->GetFrame() < 59) {
    const int32_t before = splash->GetFrame();
    Frame();
    // Stops the test at once if a frame fails to advance the count; otherwise the loop might never
    // reach 59.
    ASSERT_EQ(splash->GetFrame(), before + 1) << "one update a frame";
    ASSERT_EQ(splash->GetState(), SplashForm::STATE_SPLASHWAIT) << "still waiting after update " << splash->GetFrame();
  }
  EXPECT_EQ(fm_.GetTopForm(), splash);
  Frame();
  EXPECT_EQ(splash->GetState(), SplashForm::STATE_READY) << "the 60th update ends the wait";
  EXPECT_EQ(splash->GetFrame(), 0) << "a state change restarts the count";
  Frame();
  Frame();
  EXPECT_EQ(fm_.GetTopForm(), next_) << "the splash is gone once the wait is over";
}

TEST_F(SplashFormTest, StatesStepAsTheirUpdatesSay) {
  struct Case {
    const char* name;
    int32_t state;
    int32_t updates;  // updates before the change
    int32_t next;
  };
  // The count includes the update that makes the change: the auto-save notice holds for 119
  // updates and leaves on the 120th.
  const Case cases[] = {
      {"fade-in", SplashForm::STATE_FADEIN, SplashForm::FADE_MAX, SplashForm::STATE_TROPHYINIT},
      {"achievement start", SplashForm::STATE_TROPHYINIT, 1, SplashForm::STATE_CHECKBROKEN},
      {"damaged check without a dialog", SplashForm::STATE_CHECKBROKEN, 1, SplashForm::STATE_READY},
      {"space check", SplashForm::STATE_CHECKSPACE, 1, SplashForm::STATE_READY},
      {"restore without a dialog", SplashForm::STATE_RESTORE, 1, SplashForm::STATE_READY},
      {"auto-save notice", SplashForm::STATE_AUTOSAVE, 120, SplashForm::STATE_READY},
      {"cloud load", SplashForm::STATE_CLOUDLOAD, 1, SplashForm::STATE_READY},
      {"cloud wait", SplashForm::STATE_CLOUDWAIT, 1, SplashForm::STATE_READY},
      {"arcade splash", SplashForm::STATE_ARCADESPLASH, 1, SplashForm::STATE_CLOUDLOAD},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh splash driven directly, without the form manager. It therefore has no
    // dialog, which the damaged check and the restore need in order to go straight to ready.
    SplashForm splash;
    splash.Init();
    splash.SetState(c.state);
    // Runs one update fewer than the count, so for a count of 1 the body is skipped and the update
    // after the loop makes the change.
    for (int32_t i = 1; i < c.updates; ++i) {
      splash.Update();
      ASSERT_EQ(splash.GetState(), c.state) << c.name << " after " << i;
    }
    splash.Update();
    EXPECT_EQ(splash.GetState(), c.next) << c.name;
    EXPECT_EQ(splash.GetFrame(), 0) << c.name << ": a change restarts the frames";
    splash.Finish();
  }
  EXPECT_EQ(PlayerPrefs::GetInt(String(SplashForm::PREF_ARCADE_DISP), 0), 1) << "the arcade splash is remembered";

  SplashForm waiting;
  waiting.Init();
  waiting.SetState(SplashForm::STATE_CHECKSPACE_C);
  // This state does not end by itself; 200 updates is well beyond the 120 of the auto-save notice.
  for (int32_t i = 0; i < 200; ++i) waiting.Update();
  EXPECT_EQ(waiting.GetState(), SplashForm::STATE_CHECKSPACE_C);
  waiting.Finish();
}

TEST_F(SplashFormTest, NoToTheDamagedSaveAsksToQuitThenAsksAgain) {
  auto splash = Pushed();
  splash->SetState(SplashForm::STATE_RESTART);
  Frame();
  std::shared_ptr<DialogForm> question = TopDialog();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->GetTitle(), String(u"メッセージ"));
  EXPECT_EQ(question->GetMessage(), String(u"破損したセーブデータを削除して<br>ゲームを開始しますか？"));
  Render("splash_restart_question");
  // The dialog opens with yes focused, so right moves to no. Further down a select without an
  // arrow key answers yes.
  Press(Canvas::KEY_RIGHT);
  Press(Canvas::KEY_SELECT);  // いいえ
  // Press has closed the dialog; one more frame lets the splash read the answer and change its
  // state.
  Frame();
  EXPECT_EQ(splash->GetState(), SplashForm::STATE_EXITGAME);
  Frame();
  std::shared_ptr<DialogForm> notice = TopDialog();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetMessage(), String(u"ゲームを終了してください。"));
  Press(Canvas::KEY_SELECT);
  Frame();
  EXPECT_EQ(splash->GetState(), SplashForm::STATE_RESTART);
  Frame();
  ASSERT_NE(TopDialog(), nullptr);
  // Comparing pointers is reliable because the test still holds the first dialog, so its address
  // cannot be reused for the second.
  EXPECT_NE(TopDialog(), question) << "the question is asked again";
  EXPECT_EQ(TopDialog()->GetMessage(), question->GetMessage());

  Press(Canvas::KEY_SELECT);  // はい: the game starts
  Frame();
  EXPECT_EQ(splash->GetState(), SplashForm::STATE_READY);
  Frame();
  Frame();
  EXPECT_EQ(fm_.GetTopForm(), next_);
}

TEST_F(SplashFormTest, TheDamagedCheckFollowsTheAnswerOfItsDialog) {
  struct Case {
    const char* name;
    int32_t state;
    bool yes;
    int32_t next;
  };
  // The same states lead elsewhere once a dialog has been answered: the damaged check went to
  // ready without one, but goes to restore on yes and to restart on no.
  const Case cases[] = {
      {"broken, yes", SplashForm::STATE_CHECKBROKEN, true, SplashForm::STATE_RESTORE},
      {"broken, no", SplashForm::STATE_CHECKBROKEN, false, SplashForm::STATE_RESTART},
      {"restore answered", SplashForm::STATE_RESTORE, true, SplashForm::STATE_RESTART},
  };
  for (const Case& c : cases) {
    // The dialog of another step, still unread, answers for this one.
    auto splash = Pushed();
    // The restart state is used only to get a dialog open. The state is switched before the answer
    // is given, so the answer is read by the state under test.
    splash->SetState(SplashForm::STATE_RESTART);
    Frame();
    ASSERT_NE(TopDialog(), nullptr) << c.name;
    splash->SetState(c.state);
    if (!c.yes) Press(Canvas::KEY_RIGHT);
    Press(Canvas::KEY_SELECT);
    // Up to the one update of the splash that reads the answer.
    for (int32_t i = 0; i < 5 && splash->GetDialog(); ++i) Frame();
    EXPECT_EQ(splash->GetState(), c.next) << c.name;
    // Empties the stack so that the next case's splash and dialog do not sit on top of this one's.
    fm_.RemoveAllForms();
    Frame();
    Frame();
  }
}

TEST_F(SplashFormTest, TheResumeCheckWithoutANewerSaveCloses) {
  auto splash = Pushed();
  splash->SetState(SplashForm::STATE_RESUMECHECK);
  // Render only draws and does not update, so the state is still the resume check when the frames
  // below run.
  Render("splash_resume_check");
  Frame();
  Frame();
  // The splash removes itself without pushing its next screen, so the stack is empty.
  EXPECT_EQ(fm_.GetFormsNum(), 0);
}

TEST_F(SplashFormTest, AutomaticTextLayoutIsOffWhileShown) {
  // Switched on first, so that the change to off and the return to on after the pop can both be
  // seen.
  Graphics::SetAutoTextLayout(true);
  auto splash = Pushed();
  EXPECT_FALSE(Graphics::IsAutoTextLayout());
  splash->SetState(SplashForm::STATE_AUTOSAVE);
  Render("splash_autosave");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.005) << "the auto-save notice";
  // Its "<br>" breaks hold although automatic text layout is off: the
  // notice above the middle stands on separate lines.
  const auto& s = engine::RenderDevice::Instance().GetScreen();
  // Counts runs of pixel rows that contain a bright pixel; a row without one ends the run. Lit
  // rows 100 to 115 and 120 to 135 with a gap between them would count as two bands.
  int32_t bands = 0;
  bool inBand = false;
  for (int32_t y = 0; y < s->GetHeight() / 2; ++y) {
    // The screen data is stored bottom row first: with 540 rows, y = 0 at the top is row 539.
    const size_t row = static_cast<size_t>(s->GetHeight() - 1 - y) * static_cast<size_t>(s->GetWidth());
    bool lit = false;
    for (int32_t x = 0; x < s->GetWidth() && !lit; ++x) lit = s->Data()[row + static_cast<size_t>(x)].r > 128;
    if (lit && !inBand) ++bands;
    inBand = lit;
  }
  EXPECT_GE(bands, 3);
  fm_.Pop(splash);
  Frame();
  EXPECT_TRUE(Graphics::IsAutoTextLayout());
}

TEST_F(SplashFormTest, TrophySkipOnlyOnDebugBuilds) {
  // This fixture has no Config snapshot, so the flag is saved here and restored after the loop.
  // The checks in between do not abort the test, so the restoring line is reached even when one
  // fails.
  const bool debug = Config::DEBUG.load();
  for (const bool on : {false, true}) {
    Config::DEBUG = on;
    SplashForm splash;
    // A value of -1 requests the skip, which takes effect only with the debug flag on. Setting 6
    // afterwards clears it in both cases.
    splash.SetTrophyData(-1);
    EXPECT_EQ(splash.IsTrophySkip(), on);
    splash.SetTrophyData(6);
    EXPECT_FALSE(splash.IsTrophySkip());
  }
  Config::DEBUG = debug;
  SplashForm::SetiCloudDataNum(5);
  EXPECT_EQ(SplashForm::GetiCloudDataNum(), 5);
  // The number is static and outlives the splash, so it is set to 3 again for the tests that
  // follow.
  SplashForm::SetiCloudDataNum(3);
}

}  // namespace
