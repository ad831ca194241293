// The built-in panels of the application: buttons and results of the
// message panel, the key steps of both panels, clicks, the text field's
// text entry, the label font size and the panel scale.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "tests/support/TestApplication.h"

using namespace orvel;

namespace {

// Fixture that drives the panels without a host: keys are set as pulses and UpdateGUI is called by
// hand. The members, including the application, are built before SetUp runs and destroyed after
// TearDown.
class ApplicationGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetForTest();
    engine::Input::ResetForTest();
    Canvas::ResetForTest();
    IApplication::SetImeComposition(false);
  }
  void TearDown() override {
    IApplication::SetImeComposition(false);
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    engine::Engine::ResetForTest();
  }
  // A one-frame pulse of a key, as the frame's key decision leaves it.
  static void Press(int32_t key) { Canvas::GetInstance().KeyClickImmediate(key); }
  // Past the input guard a closed panel leaves.
  void PassGuard() { clock_->Advance(200); }

  // Declared before scoped_, which installs it, and before app_. The application is thus created
  // and destroyed while the virtual clock is in use.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  testsupport::TestApplication app_;
};

}  // namespace

// The type decides how many buttons there are and what they return; the commands replace only the
// texts. YESNO has two results, so the third of its three commands is dropped. For type 7, which
// has no results of its own, commands return their index, and without commands a single OK button
// remains.
TEST_F(ApplicationGuiTest, MessagePanelButtonsFollowTheTypeOrTheCommands) {
  struct Case {
    int32_t type;
    String cmds;
    std::vector<String> texts;
    std::vector<int32_t> results;
  };
  const Case cases[] = {
      {Dialog::DIALOG_INFO, String(), {u"了解"}, {Dialog::BUTTON_OK}},
      {Dialog::DIALOG_ERROR, String(), {u"了解"}, {Dialog::BUTTON_OK}},
      {Dialog::DIALOG_YESNO, String(), {u"はい", u"いいえ"}, {Dialog::BUTTON_YES, Dialog::BUTTON_NO}},
      {Dialog::DIALOG_YESNOCANCEL,
       String(),
       {u"はい", u"いいえ", u"中止"},
       {Dialog::BUTTON_YES, Dialog::BUTTON_NO, Dialog::BUTTON_CANCEL}},
      {Dialog::DIALOG_YESNO, u"再接続,中止,余分", {u"再接続", u"中止"}, {Dialog::BUTTON_YES, Dialog::BUTTON_NO}},
      {7, u"A,B,C", {u"A", u"B", u"C"}, {0, 1, 2}},
      {7, String(), {u"了解"}, {Dialog::BUTTON_OK}},
  };
  for (const Case& c : cases) {
    // The panel of the previous case is still open here; starting a new one replaces its buttons.
    app_.StartGUI_Dialog(c.type, u"t", u"m", c.cmds);
    EXPECT_EQ(app_.GetGUI_Mode(), IApplication::GUI_MODE_DIALOG);
    EXPECT_EQ(app_.GetGUI_ButtonTexts(), c.texts) << "type " << c.type;
    EXPECT_EQ(app_.GetGUI_ButtonResults(), c.results) << "type " << c.type;
  }
}

// The selection goes 0, 0, 1, 1 for left, right, right and the update without a key, because it
// stops at both ends and does not wrap around. Select then returns the result of button 1, which
// is BUTTON_NO.
TEST_F(ApplicationGuiTest, MessagePanelKeysMoveTheSelectionAndSelectCloses) {
  app_.StartGUI_Dialog(Dialog::DIALOG_YESNO, u"t", u"m", String());
  Press(Canvas::KEY_LEFT);
  EXPECT_FALSE(app_.UpdateGUI());
  EXPECT_EQ(app_.GetGUI_Select(), 0) << "no button left of the first";
  Press(Canvas::KEY_RIGHT);
  EXPECT_FALSE(app_.UpdateGUI());
  Press(Canvas::KEY_RIGHT);
  EXPECT_FALSE(app_.UpdateGUI());
  EXPECT_EQ(app_.GetGUI_Select(), 1) << "no button right of the last";
  EXPECT_FALSE(app_.UpdateGUI()) << "no key, still open";
  Press(Canvas::KEY_SELECT);
  EXPECT_TRUE(app_.UpdateGUI());
  EXPECT_EQ(app_.GetGUI_Mode(), IApplication::GUI_MODE_NONE);
  EXPECT_EQ(app_.GetGUI_Result(), Dialog::BUTTON_NO);
  EXPECT_TRUE(app_.IsEndGUI());

  // Closing the first panel leaves an input guard, so the clock must move on before the keys of
  // the second panel can count.
  PassGuard();
  app_.StartGUI_Dialog(7, u"t", u"m", u"A,B,C");
  Press(Canvas::KEY_RIGHT);
  app_.UpdateGUI();
  Press(Canvas::KEY_B_BACK);
  EXPECT_TRUE(app_.UpdateGUI()) << "the back key closes with the selected button";
  EXPECT_EQ(app_.GetGUI_Result(), 1);
}

// Selection 0 is the text field, 1 is cancel and 2 is OK, while the results are 1 for OK and 2 for
// cancel. Down, right, select therefore goes 0, 1, 2 and ends with result 1. The back key gives
// result 2 without moving the selection.
TEST_F(ApplicationGuiTest, InputPanelKeySteps) {
  struct Case {
    const char* name;
    std::vector<int32_t> keys;
    int32_t select;  // after the keys
    int32_t result;  // 0 while open
  };
  const Case cases[] = {
      {"select on the field is OK", {Canvas::KEY_SELECT}, 0, 1},
      {"right does nothing on the field", {Canvas::KEY_RIGHT}, 0, 0},
      {"down then select cancels", {Canvas::KEY_DOWN, Canvas::KEY_SELECT}, 1, 2},
      {"down, right then select is OK", {Canvas::KEY_DOWN, Canvas::KEY_RIGHT, Canvas::KEY_SELECT}, 2, 1},
      {"OK, left is cancel", {Canvas::KEY_DOWN, Canvas::KEY_RIGHT, Canvas::KEY_LEFT}, 1, 0},
      {"up goes back to the field", {Canvas::KEY_DOWN, Canvas::KEY_UP}, 0, 0},
      {"back cancels", {Canvas::KEY_B_BACK}, 0, 2},
  };
  for (const Case& c : cases) {
    PassGuard();
    // Starting the panel must clear the selection and the result: the second case expects 0 for
    // both right after a case that closed with 1.
    app_.StartGUI_Input(u"名前", u"abc", 2, u"決定", u"戻る");
    for (const int32_t key : c.keys) {
      Press(key);
      app_.UpdateGUI();
    }
    EXPECT_EQ(app_.GetGUI_Select(), c.select) << c.name;
    EXPECT_EQ(app_.GetGUI_Result(), c.result) << c.name;
    // Result 0 stands for a panel that is still open, so the expected mode follows from the
    // result.
    EXPECT_EQ(app_.GetGUI_Mode(), c.result == 0 ? IApplication::GUI_MODE_INPUT : IApplication::GUI_MODE_NONE)
        << c.name;
  }
}

// The same key on the field closes the panel with OK when nothing is being composed, as the first
// case of the key steps shows. During a composition the panel must stay open.
TEST_F(ApplicationGuiTest, WhileTheInputMethodComposesSelectDoesNotClose) {
  app_.StartGUI_Input(u"t", u"", 2, u"OK", u"Cancel");
  IApplication::SetImeComposition(true);
  engine::Input::State().TextComposition("やま");
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(app_.UpdateGUI());
  EXPECT_EQ(app_.GetGUI_Mode(), IApplication::GUI_MODE_INPUT);
}

TEST_F(ApplicationGuiTest, TextEntryIsOnWhileTheFieldHasTheKeyboard) {
  app_.StartGUI_Input(u"t", u"ab", 2, u"OK", u"Cancel");
  engine::InputState& in = engine::Input::State();
  EXPECT_TRUE(in.IsTextInputActive()) << "the focused field asks for text entry";
  Press(Canvas::KEY_DOWN);
  app_.UpdateGUI();
  EXPECT_FALSE(in.IsTextInputActive()) << "cancel has the keyboard";
  Press(Canvas::KEY_UP);
  app_.UpdateGUI();
  EXPECT_TRUE(in.IsTextInputActive());
  // Closes the input panel too, despite its name, with the result for cancel. The entered text can
  // still be read afterwards.
  app_.CancelGUI_Dialog();
  EXPECT_EQ(app_.GetGUI_Result(), 2);
  EXPECT_FALSE(in.IsTextInputActive()) << "closing ends text entry";
  EXPECT_EQ(app_.GetGUI_InputText(), String(u"ab"));
}

TEST_F(ApplicationGuiTest, EscapeInTheKeyMergeCancelsTheOpenPanel) {
  app_.StartGUI_Dialog(Dialog::DIALOG_YESNOCANCEL, u"t", u"m", String());
  engine::Input::State().KeyDown(engine::keycode::ESCAPE);
  // The key decision itself closes the panel; UpdateGUI is not called. The result comes from the
  // selection, still on the first button, and is not BUTTON_CANCEL even though the panel has such
  // a button.
  Canvas::GetInstance().DecideKeyState();
  EXPECT_EQ(app_.GetGUI_Mode(), IApplication::GUI_MODE_NONE);
  EXPECT_EQ(app_.GetGUI_Result(), Dialog::BUTTON_YES) << "the selected button's result";
}

TEST_F(ApplicationGuiTest, ALineBreakInTheTitleMakesTheLabelSmaller) {
  const std::pair<const char16_t*, int32_t> cases[] = {{u"一行", 20}, {u"二\n行", 15}, {u"二<br>行", 15}};
  for (const auto& [title, size] : cases) {
    app_.StartGUI_Input(title, u"", 2, u"OK", u"Cancel");
    EXPECT_EQ(app_.GetGUI_LabelFontSize(), size) << String(title).ToUtf8();
  }
}

// The sizes are 20, 20, 20 or 15, and 12, multiplied by the scale. The third is the label: with a
// line break it is 15, which gives 45 at scale 3 and 30 at scale 2.
TEST_F(ApplicationGuiTest, StyleFontSizesFollowTheScaleFromTheFirstPanelOn) {
  app_.StartGUI_Input(u"二\n行", u"", 2, u"OK", u"Cancel");
  app_.InitGUI(3);
  EXPECT_EQ(app_.GetGUI_StyleFontSizes(), (std::array<int32_t, 4>{60, 60, 45, 36})) << "the first styles";
  app_.InitGUI(2);
  EXPECT_EQ(app_.GetGUI_StyleFontSizes(), (std::array<int32_t, 4>{40, 40, 30, 24})) << "a new scale";
  app_.StartGUI_Input(u"一行", u"", 2, u"OK", u"Cancel");
  // The scale is the same as before, but the label must still grow from 30 to 40 because the new
  // title has one line.
  app_.InitGUI(2);
  EXPECT_EQ(app_.GetGUI_StyleFontSizes(), (std::array<int32_t, 4>{40, 40, 40, 24})) << "a new title";
}

// 400 by 300 is measured by its height and 720 by 1280 by its width. At 100 by 100 the scale is
// still 1, so a small screen does not bring it down to 0.
TEST_F(ApplicationGuiTest, TheScaleFollowsTheShorterSide) {
  const std::array<int32_t, 3> cases[] = {{720, 1280, 3}, {400, 300, 1}, {100, 100, 1}, {540, 960, 2}};
  for (const auto& [w, h, scale] : cases) EXPECT_EQ(IApplication::GUIScale(w, h), scale) << w << "x" << h;
}
