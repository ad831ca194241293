// The text-entry panels: the name panel's checks and warnings, its results
// and end mark, back and restart; the panel poll over the application's
// built-in input panel; the platform facade's panel calls.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/forms/DialogForm.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/panel/MainPanel.h"
#include "framework/platform/util/StringUtil.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestApplication.h"

using namespace orvel;
using orvel::panel::FepPanel;
using orvel::panel::MainPanel;
using orvel::panel::TextBox;

namespace {

class MainPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These switches are global to the process, so their values are saved here and put back in
    // TearDown. With both on, dialogs and text entry run inside the application, where a test can
    // drive them without a device.
    guiDialog_ = Config::GUI_DIALOG.load();
    guiInput_ = Config::GUI_INPUTPANEL.load();
    Config::GUI_DIALOG = true;
    Config::GUI_INPUTPANEL = true;
    editor_ = Config::OMBRA_EDITOR.load();
    Config::OMBRA_EDITOR = false;
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    FepPanel::ResetForTest();
  }
  void TearDown() override {
    FepPanel::ResetForTest();
    Config::GUI_DIALOG = guiDialog_;
    Config::GUI_INPUTPANEL = guiInput_;
    Config::OMBRA_EDITOR = editor_;
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
  }

  // Opens a name panel; the results it hands back are kept.
  std::shared_ptr<MainPanel> Open(const String& defaultText, int32_t maxLength, int32_t mode) {
    auto panel = std::make_shared<MainPanel>(u"名前を入力", defaultText, maxLength, mode, String());
    // The callback writes into the fixture's results_, so a panel must not report after the
    // fixture is gone; TearDown resets FepPanel while the member still exists.
    panel->Show(Canvas::GetInstance(), [this](const String& result) { results_.push_back(result); });
    return panel;
  }
  // The player types `text` and presses OK.
  static void Enter(MainPanel& panel, const String& text) {
    // Goes straight to the text box and the OK button, so the checks run at once, without the
    // built-in panel or a poll. The back button is btn2.
    panel.txtBox->SetText(text);
    panel.ComponentAction(panel.btn, FepPanel::BUTTON_PRESSED, 0);
  }

  // The order of these members matters: scoped_ is built from clock_, and app_ comes after both so
  // that the application is created with the virtual clock in place. They are destroyed in
  // reverse.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  testsupport::TestApplication app_;
  std::vector<String> results_;
  bool guiDialog_ = false, guiInput_ = false, editor_ = false;
};

}  // namespace

TEST_F(MainPanelTest, NameChecksInJapanese) {
  // The width rule and the warning texts below are the Japanese ones, so the test stops here under
  // another language.
  ASSERT_TRUE(Language::Japanese());
  struct Case {
    const char* name;
    int32_t maxLength;
    String text;
    std::optional<String> warning;  // none: accepted
  };
  // At a limit of 14, half-width characters count 1 and full-width ones 2: eight full-width make
  // 16 and are refused, and the warning names 14 / 2 = 7. At a limit of 3, characters are counted
  // instead, so three full-width ones pass although their width is 6. Texts of nothing but spaces
  // or \b marks count as empty. A text with both kinds of forbidden characters gets the warning
  // about the quote and semicolon.
  const Case cases[] = {
      {"14 half-width pass", 14, u"ABCDEFGHIJKLMN", std::nullopt},
      {"7 full-width pass", 14, u"あいうえおかき", std::nullopt},
      {"8 full-width refused", 14, u"あいうえおかきく", String(u"全角7文字以内にして下さい")},
      {"half-width katakana count 1", 14, u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾ", std::nullopt},
      {"max 3 counts units", 3, u"abcd", String(u"3文字以内にして下さい")},
      {"max 3 full-width pass", 3, u"あいう", std::nullopt},
      {"spaces only", 14, u"   ", String(u"名前を入力して下さい")},
      {"full-width spaces only", 14, u"\u3000\u3000", String(u"名前を入力して下さい")},
      {"marks and spaces", 14, u"\b \b", String(u"名前を入力して下さい")},
      {"forbidden character", 14, u"a/b", String(u"システムの都合上 / | < > は使えません")},
      {"quote and semicolon wins over a forbidden character", 14, u"a/b';", String(u"システムの都合上 '; は使えません")},
  };
  for (const Case& c : cases) {
    results_.clear();
    auto panel = Open(u"", c.maxLength, TextBox::KANA);
    Enter(*panel, c.text);
    if (!c.warning) {
      // An accepted name is handed back with a \b mark at its end, and exactly one result is
      // reported.
      EXPECT_EQ(results_, std::vector<String>{String(c.text.Units() + u"\b")}) << c.name;
      EXPECT_TRUE(panel->IsEnd()) << c.name;
      continue;
    }
    EXPECT_TRUE(results_.empty()) << c.name;
    // A refusal must leave the entry open: no result goes to the caller, because the player is to
    // correct the text after the warning.
    EXPECT_FALSE(panel->IsEnd()) << c.name;
    const std::shared_ptr<Dialog> warning = Dialog::Current();
    ASSERT_NE(warning, nullptr) << c.name;
    EXPECT_EQ(warning->GetType(), Dialog::DIALOG_WARNING);
    EXPECT_EQ(warning->GetTitle(), String(u"ﾒｯｾｰｼﾞ"));
    EXPECT_EQ(warning->GetText(), *c.warning) << c.name;
    // Closes the warning so that the next case finds its own dialog in Dialog::Current().
    warning->Finish();
  }
}

TEST_F(MainPanelTest, ARefusedTextReopensThePanelWithTheTypedText) {
  auto panel = Open(u"", 14, TextBox::KANA);
  // The player types eight full-width characters into the built-in panel.
  panel->txtBox->SetText(u"あいうえおかきく");
  // Opens the built-in panel again with the text now in the box, so that confirming it below
  // returns the eight characters as if they had been typed.
  panel->ReStart();
  app_.EndGUI_InputOK();
  // Update is true although the text was refused: it reports that the built-in panel has closed,
  // not that a name was accepted.
  EXPECT_TRUE(panel->Update());
  EXPECT_EQ(FepPanel::Current(), nullptr) << "the panel waits for the warning";
  ASSERT_NE(Dialog::Current(), nullptr);
  EXPECT_TRUE(results_.empty());
  clock_->Advance(200);
  // Finishing the warning is what brings the panel back. It is the same object, and the built-in
  // panel opens with the refused text instead of the empty default.
  Dialog::Current()->Finish();
  EXPECT_EQ(FepPanel::Current(), panel);
  EXPECT_EQ(app_.GetGUI_Mode(), IApplication::GUI_MODE_INPUT);
  EXPECT_EQ(app_.GetGUI_InputText(), String(u"あいうえおかきく"));
}

TEST_F(MainPanelTest, ResultsOfUnchangedChangedAndTrimmedEntries) {
  struct Case {
    const char* name;
    String defaultText;
    int32_t mode;
    String typed;
    String result;
  };
  // The comparison with the default leaves out its \b mark: typing 太郎 over 太郎\b counts as
  // unchanged and returns the default as it was. A changed name gets one mark of its own. In
  // NUMBER mode the text is trimmed and gets no mark, so " 123 " becomes "123".
  const Case cases[] = {
      {"unchanged keeps the caller's default", u"太郎\b", TextBox::KANA, u"太郎", u"太郎\b"},
      {"changed gets one mark", u"太郎\b", TextBox::KANA, u"次郎", u"次郎\b"},
      {"a line feed becomes a space", u"", TextBox::KANA, u"a\nb", u"a b\b"},
      {"other modes trim and carry no mark", u"", TextBox::NUMBER, u" 123 ", u"123"},
  };
  for (const Case& c : cases) {
    results_.clear();
    auto panel = Open(c.defaultText, 14, c.mode);
    Enter(*panel, c.typed);
    EXPECT_EQ(results_, std::vector<String>{c.result}) << c.name;
  }
}

TEST_F(MainPanelTest, BackAnswersNoneRestoresTheLabelsAndGuardsKeys) {
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetSoftLabel(u"ﾒﾆｭｰ", u"戻る", String(), String());
  // Labels are read after an update; without this call and the one after the back button,
  // GetSoftLabel could not be expected to show the new texts.
  canvas.UpdateSoftLabel();
  auto panel = Open(u"", 14, TextBox::KANA);
  EXPECT_EQ(canvas.GetSoftLabel(0), String(u""));
  panel->ComponentAction(panel->btn2, FepPanel::BUTTON_PRESSED, 0);
  ASSERT_EQ(results_.size(), 1u);
  // Back answers with a null string, which the caller can tell from a name; an empty entry never
  // gets this far, since the checks refuse it.
  EXPECT_TRUE(results_[0].IsNull());
  canvas.UpdateSoftLabel();
  EXPECT_EQ(canvas.GetSoftLabel(0), String(u"ﾒﾆｭｰ"));
  // Right after closing, input is guarded so that the key press that closed the panel does not act
  // on the screen behind it. The guard has ended once 101 ms have passed.
  EXPECT_TRUE(canvas.CheckInputGuard());
  clock_->Advance(101);
  EXPECT_FALSE(canvas.CheckInputGuard());
}

TEST_F(MainPanelTest, ThePollAnswersOnceWhenTheBuiltInPanelCloses) {
  struct Case {
    bool ok;
    std::vector<String> results;
  };
  const Case cases[] = {{true, {String(u"山田\b")}}, {false, {String()}}};
  for (const Case& c : cases) {
    results_.clear();
    clock_->Advance(200);
    auto panel = Open(u"", 14, TextBox::KANA);
    EXPECT_EQ(FepPanel::Current(), panel);
    EXPECT_FALSE(panel->Update()) << "the panel is open";
    // Stands in for the player's typing: the built-in panel is started again under the same title
    // with the text 山田 already in it.
    app_.StartGUI_Input(app_.GetGUI_Title(), u"山田", 2, u"決定", u"戻る");
    c.ok ? app_.EndGUI_InputOK() : app_.EndGUI_InputCancel();
    // The poll that sees the closed panel delivers the result and clears the current panel, so
    // each opening yields one answer: the marked name for OK, a null string for a cancel.
    EXPECT_TRUE(panel->Update());
    EXPECT_EQ(FepPanel::Current(), nullptr);
    EXPECT_EQ(results_, c.results) << "ok " << c.ok;
  }
}

TEST_F(MainPanelTest, TheFacadeOpensTheBuiltInPanelAndRefusesTheBlockingOne) {
  OrvelPlugin::StartFepPanel(u"題", u"初め", 2, u"決定", u"戻る", 14);
  EXPECT_EQ(app_.GetGUI_Mode(), IApplication::GUI_MODE_INPUT);
  EXPECT_EQ(app_.GetGUI_Title(), String(u"題"));
  EXPECT_FALSE(OrvelPlugin::IsFepPanelFinish());
  app_.EndGUI_InputCancel();
  EXPECT_TRUE(OrvelPlugin::IsFepPanelFinish());
  // A cancel gives an array of two null strings. A null array, checked at the end of this test,
  // means that there was no panel at all, so callers have to tell the two apart.
  const StringArray cancelled = OrvelPlugin::GetFepPanelResult();
  ASSERT_EQ(cancelled.Length(), 2);
  EXPECT_TRUE(cancelled[0].IsNull());
  EXPECT_TRUE(cancelled[1].IsNull());
  try {
    OrvelPlugin::ShowFepPanel(u"t", u"x", 2, u"a", u"b", 14);
    // Reached only if ShowFepPanel returns normally; with the built-in panel switched on it has to
    // throw instead of blocking.
    ADD_FAILURE() << "the blocking panel must fail";
  } catch (const sys::Exception& e) {
    EXPECT_EQ(e.Message(), String(u"\t\t<<< DA ME DEATH >>>\tCustom Keyboard Change! [A]\t\t"));
  }
  Config::GUI_INPUTPANEL = false;
  EXPECT_TRUE(OrvelPlugin::IsFepPanelFinish()) << "off the device no panel stays open";
  EXPECT_TRUE(OrvelPlugin::GetFepPanelResult().IsNull()) << "and it gives no result";
}

TEST_F(MainPanelTest, OnTheDeviceWithoutTheBuiltInPanelTheFacadeAsksTheAndroidPanel) {
  Config::GUI_INPUTPANEL = false;
  testsupport::ScopedAndroid device;
  constexpr const char* kUtility = "orvel.android.plugin.Utility";
  // The plug-in hands back a single string, so the two results are packed into one here and the
  // facade unpacks them into an array of length 2.
  const String packed = native::util::StringUtil::GetString(StringArray::From(std::vector<String>{u"山田", u"山田"}));
  device->Answer(kUtility, "showInputPanel", packed);
  device->Answer(kUtility, "isInputPanelFinish", true);
  device->Answer(kUtility, "getInputPanelResult", packed);

  const StringArray shown = OrvelPlugin::ShowFepPanel(u"題", u"初め", 2, u"決定", u"戻る", 14);
  ASSERT_EQ(shown.Length(), 2);
  EXPECT_EQ(shown[0], String(u"山田"));
  OrvelPlugin::StartFepPanel(u"題", u"初め", 2, u"決定", u"戻る", 14);
  EXPECT_TRUE(OrvelPlugin::IsFepPanelFinish());
  const StringArray result = OrvelPlugin::GetFepPanelResult();
  ASSERT_EQ(result.Length(), 2);
  EXPECT_EQ(result[1], String(u"山田"));
  EXPECT_EQ(app_.GetGUI_Mode(), IApplication::GUI_MODE_NONE) << "the built-in panel stays closed";

  // The blocking and the polled call must pass the same six arguments in the same order; ArgsText
  // shows strings in quotes and numbers bare.
  for (const char* member : {"showInputPanel", "startInputPanel"}) {
    const auto calls = device->CallsOf(member);
    ASSERT_EQ(calls.size(), 1u) << member;
    EXPECT_EQ(testsupport::ArgsText(calls[0].args), "\"題\",\"初め\",2,\"決定\",\"戻る\",14") << member;
  }
  EXPECT_EQ(device->CountOf("isInputPanelFinish"), 1u);
  EXPECT_EQ(device->CountOf("getInputPanelResult"), 1u);
}

TEST_F(MainPanelTest, WithoutAPlatformPanelTheEntryEndsAsACancel) {
  Config::GUI_INPUTPANEL = false;
  auto panel = Open(u"x", 14, TextBox::KANA);
  // With the built-in panel off and no device, the facade reports the panel as finished and gives
  // a null result. The first poll therefore ends the entry with a null string, as the back button
  // does, and the default x is not returned.
  EXPECT_TRUE(panel->Update());
  EXPECT_EQ(results_, std::vector<String>{String()});
}

TEST_F(MainPanelTest, StringLengthCountsHalfWidthAsOne) {
  // Characters up to ~ and half-width katakana count 1, others 2. U+007F lies just past ~, so the
  // pair gives 1 + 2 = 3, as does A with a full-width space.
  const std::pair<const char16_t*, int32_t> cases[] = {
      {u"", 0}, {u"abc", 3}, {u"あ", 2}, {u"ｱ", 1}, {u"~\u007F", 3}, {u"A　", 3}};
  for (const auto& [text, length] : cases) EXPECT_EQ(FepPanel::GetStringLength(text), length) << String(text).ToUtf8();
}
