// The controller help (once per run) and the game-over screen.

#include "framework/forms/ControllerForm.h"

#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchEvent.h"
#include "tests/framework/forms/ScreenFixture.h"
#include "tests/support/ConfigSnapshot.h"

using namespace orvel;

namespace {

// Whether the help was already shown is kept by ControllerForm itself, not by an object, so it
// outlives a test. Resetting it on both sides lets each test start from "not shown", whatever ran
// before.
class ControllerFormTest : public formstest::ScreenFixture {
 protected:
  ControllerFormTest() { ControllerForm::ResetForTest(); }
  ~ControllerFormTest() override { ControllerForm::ResetForTest(); }
};

TEST_F(ControllerFormTest, ShownOncePerRunAndClosedBySelect) {
  // The mode has to be set before the first frame: without it the form closes itself within two
  // frames, as the next test shows.
  Canvas::GetInstance().SetControllerType(Canvas::CONTROLLER_TYPE_SCREENCURSOR);
  ControllerForm::Start();
  Frame();
  ASSERT_EQ(fm_.GetFormsNum(), 1);
  EXPECT_EQ(fm_.GetTopForm()->GetId(), ControllerForm::FORMID_CONTROLLER);
  Frame();
  EXPECT_EQ(fm_.GetFormsNum(), 1) << "stays while the cursor mode lasts";
  Render("controller_form");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.1);
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(fm_.GetFormsNum(), 0);
  // The cursor mode is still on here, so only the record of the first showing can keep the form
  // away.
  ControllerForm::Start();
  Frame();
  EXPECT_EQ(fm_.GetFormsNum(), 0) << "a second start in the same run does nothing";
}

TEST_F(ControllerFormTest, ClosesAtOnceOutsideTheCursorMode) {
  ControllerForm::Start();
  Frame();
  Frame();
  EXPECT_EQ(fm_.GetFormsNum(), 0);
  // IsShown tells that the help has had its turn in this run, not that it is on the screen: it
  // stays true after the form has gone.
  EXPECT_TRUE(ControllerForm::IsShown());
}

TEST_F(ControllerFormTest, GameOverIgnoresEveryInput) {
  auto form = std::make_shared<GameoverForm>();
  fm_.Push(form);
  Frame();
  for (int32_t key : {Canvas::KEY_SELECT, Canvas::KEY_SOFT1, Canvas::KEY_SOFT2, Canvas::KEY_UP}) Press(key);
  TouchEvent tap(TouchEvent::TYPE_UP, nullptr);
  // The tap goes straight to the form, so the returned false is the form's own answer.
  EXPECT_FALSE(form->OnTouchEvent(tap));
  Frame();
  EXPECT_EQ(fm_.GetFormsNum(), 1);
  EXPECT_TRUE(form->IsAlive());
  Render("gameover_form");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.03);
}

// The game's end: a console shows the restart request and keeps running;
// every other platform ends the application.
TEST(GameoverOperation, ConsolesShowTheRestartRequestOthersEnd) {
  struct Case {
    const char* name;
    Platforms platform;
    bool screen;
  } const cases[] = {
      {"Android", Platforms::Android, false},
      {"iOS", Platforms::iOS, false},
      {"Switch", Platforms::NSwitch, true},
      {"PS4", Platforms::PS4, true},
      {"desktop", Platforms::x86, false},
  };
  for (const Case& c : cases) {
    testsupport::ConfigSnapshot config;
    const int32_t platform = Config::editorPlatform_.load();
    Config::OMBRA_EDITOR = true;  // the platform is chosen only in the editor
    Config::editorPlatform_.store(static_cast<int32_t>(c.platform));
    {
      // The inner block ends the world, with its application and forms, while the chosen platform
      // still holds; only then is the old platform put back.
      formstest::ScreenWorld world;
      ASSERT_EQ(world.app_->GetFormManager(), world.fm_.get());
      world.app_->Gameover();
      const FormPtr top = world.fm_->GetTopForm();
      // An empty manager gives a null top form, so the null test must come before GetId. Both
      // checks together allow just one outcome per platform: Switch shows the screen and runs on,
      // Android shows none and terminates.
      EXPECT_EQ(top != nullptr && top->GetId() == GameoverForm::FORMID_GAMEOVER, c.screen) << c.name;
      EXPECT_EQ(world.app_->IsTermination(), !c.screen) << c.name;
    }
    Config::editorPlatform_.store(platform);
  }
}

}  // namespace
