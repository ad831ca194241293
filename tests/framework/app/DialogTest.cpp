// The system message box: its text and link, the in-game display's answer
// and callbacks, which answers open the link and which links may be opened;
// the browser link's language parameter; the application event and the UI
// error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/AppEvent.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/UIException.h"
#include "framework/forms/DialogForm.h"
#include "framework/lang/Language.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestApplication.h"

using namespace orvel;

namespace {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetForTest();
    guiDialog_ = Config::GUI_DIALOG.load();
    Config::GUI_DIALOG = true;
  }
  void TearDown() override {
    Config::GUI_DIALOG = guiDialog_;
    engine::Engine::ResetForTest();
  }

  // Shows the dialog in the game and answers it with the button at `select`
  // as the in-game screen would.
  static void Answer(const std::shared_ptr<Dialog>& dialog, int32_t select) {
    DialogForm form(dialog->GetType(), dialog->GetTitle(), dialog->GetText(), String(), false);
    form.SetSelect(select);
    form.Decide();
    dialog->Finish();
  }

  testsupport::TestApplication app_;
  bool guiDialog_ = false;
};

}  // namespace

TEST_F(DialogTest, TheTextBeforeATabIsTheMessageAndTheRestTheLink) {
  Dialog dialog(Dialog::DIALOG_INFO, u"確認");
  dialog.SetText(u"  一行目<br>二行目 \t https://example.com/page \textra");
  EXPECT_EQ(dialog.GetText(), String(u"一行目\n二行目"));
  EXPECT_EQ(dialog.GetUrl(), String(u"https://example.com/page"));
  dialog.SetText(String());
  EXPECT_EQ(dialog.GetText(), String(u""));
  EXPECT_TRUE(dialog.GetUrl().IsNull());
}

TEST_F(DialogTest, TheLinkOpensOnOkOrYesOnly) {
  struct Case {
    int32_t type;
    int32_t select;
    int32_t answer;
    bool opens;
  };
  const Case cases[] = {
      {Dialog::DIALOG_INFO, 0, Dialog::BUTTON_OK, true},
      {Dialog::DIALOG_YESNO, 0, Dialog::BUTTON_YES, true},
      {Dialog::DIALOG_YESNO, 1, Dialog::BUTTON_NO, false},
      {Dialog::DIALOG_YESNOCANCEL, 2, Dialog::BUTTON_CANCEL, false},
  };
  for (const Case& c : cases) {
    engine::Engine::ResetForTest();
    auto dialog = std::make_shared<Dialog>(c.type, u"t");
    dialog->SetText(u"msg\thttps://example.com/x");
    std::vector<int32_t> answers;
    dialog->Show([&answers](int32_t result) { answers.push_back(result); });
    EXPECT_EQ(Dialog::Current(), dialog);
    Answer(dialog, c.select);
    EXPECT_EQ(answers, std::vector<int32_t>{c.answer}) << "type " << c.type << " select " << c.select;
    EXPECT_EQ(Dialog::Current(), nullptr);
    const std::vector<std::string> opened = engine::Engine::GetOpenedUrls();
    if (c.opens) {
      EXPECT_EQ(opened, std::vector<std::string>{Canvas::BrowserLink(u"https://example.com/x", Language::GetLanguageCode()).ToUtf8()});
    } else {
      EXPECT_TRUE(opened.empty()) << "answer " << c.answer;
    }
  }
}

TEST_F(DialogTest, ShowSelectionInTheGameAnswersAtOnceAndCallsNoCallback) {
  auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_INFO, u"t");
  dialog->SetText(u"m");
  EXPECT_EQ(dialog->ShowSelection(), -1);
  EXPECT_EQ(dialog->GetResult(), -1);
  Answer(dialog, 0);
  EXPECT_EQ(dialog->GetResult(), Dialog::BUTTON_OK);
}

TEST_F(DialogTest, ALaterDialogReplacesTheCurrentOne) {
  auto first = std::make_shared<Dialog>(Dialog::DIALOG_INFO, u"a");
  auto second = std::make_shared<Dialog>(Dialog::DIALOG_INFO, u"b");
  int firstCalls = 0;
  first->Show([&firstCalls](int32_t) { ++firstCalls; });
  second->Show([](int32_t) {});
  EXPECT_EQ(Dialog::Current(), second);
  Answer(second, 0);
  EXPECT_EQ(firstCalls, 0);
}

TEST_F(DialogTest, TheNativeDialogOffTheDeviceAnswersOkAndOpensNoLink) {
  Config::GUI_DIALOG = false;
  auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_YESNO, u"t");
  dialog->SetText(u"msg\thttps://example.com/");
  int32_t got = 0;
  dialog->Show([&got](int32_t result) { got = result; });
  EXPECT_EQ(got, Dialog::BUTTON_OK);
  EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty());
  EXPECT_EQ(Dialog::Current(), nullptr);
}

TEST_F(DialogTest, TheNativeDialogOnTheDeviceOpensTheLinkOnThePlayersYesOnly) {
  Config::GUI_DIALOG = false;
  constexpr const char* kUtility = "orvel.android.plugin.Utility";
  struct Case {
    int32_t answer;
    bool opens;
  };
  for (const Case c : {Case{Dialog::BUTTON_YES, true}, Case{Dialog::BUTTON_NO, false}}) {
    engine::Engine::ResetForTest();
    testsupport::ScopedAndroid device;
    device->Answer(kUtility, "showDialog", c.answer);
    auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_YESNO, u"t");
    dialog->SetText(u"msg\thttps://example.com/");
    int32_t got = 0;
    dialog->Show([&got](int32_t result) { got = result; });
    EXPECT_EQ(got, c.answer);
    ASSERT_EQ(device->CountOf("showDialog"), 1u);
    EXPECT_EQ(testsupport::ArgsText(device->CallsOf("showDialog")[0].args),
              std::to_string(Dialog::DIALOG_YESNO) + ",\"t\",\"msg\",null");
    EXPECT_EQ(engine::Engine::GetOpenedUrls().size(), c.opens ? 1u : 0u) << c.answer;
  }
}

TEST_F(DialogTest, OnlyWebAndMarketLinksAreOpened) {
  struct Case {
    const char16_t* url;
    bool openable;
  };
  const Case cases[] = {
      {u"http://example.com", true},
      {u"HTTPS://example.com/a?b=c#d", true},
      {u"market://details?id=com.example.app", true},
      {u"https://", false},
      {u"https:///path", false},
      {u"file:///etc/passwd", false},
      {u"javascript:alert(1)", false},
      {u"intent://scan/#Intent;scheme=zxing;end", false},
      {u"/tmp/run.sh", false},
      {u"https://example.com/a b", false},
      {u"https://example.com/\n--flag", false},
      {u"market://", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dialog::IsOpenableLink(c.url), c.openable) << String(c.url).ToUtf8();
  }
  engine::Engine::ResetForTest();
  auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_INFO, u"t");
  dialog->SetText(u"msg\tfile:///etc/passwd");
  dialog->Show([](int32_t) {});
  Answer(dialog, 0);
  EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty());
}

TEST_F(DialogTest, TheBrowserLinkCarriesThePercentEncodedLanguageCode) {
  const std::u16string code = Language::GetLanguageCode().Units();
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(Canvas::BrowserLink(u"https://a.example/p?x=1#a#top", u"ja-JP"),
            String(u"https://a.example/p?x=1#a&_lh=ja-JP#top"));
  EXPECT_EQ(Canvas::BrowserLink(u"https://a.example/p", u"ko"), String(u"https://a.example/p?_lh=ko"));
  // A pack's code is outside input: it cannot add parameters or a fragment.
  EXPECT_EQ(Canvas::BrowserLink(u"https://a.example/p", u"x&id=1#é"),
            String(u"https://a.example/p?_lh=x%26id%3D1%23%C3%A9"));
  EXPECT_TRUE(Canvas::OpenBrowser(u"https://a.example/p"));
  EXPECT_EQ(engine::Engine::GetOpenedUrls(),
            std::vector<std::string>{String(u"https://a.example/p?_lh=" + code).ToUtf8()});
}

TEST_F(DialogTest, AnEventWithoutArgumentsHasAnEmptyListAndTheUiErrorNoStatus) {
  const AppEvent evt(AppEventType::Browser, {});
  EXPECT_TRUE(evt.Args.empty());
  const UIException error(u"busy");
  EXPECT_EQ(error.GetStatus(), -1);
  EXPECT_EQ(error.TypeName(), String(u"orvel.ui.UIException"));
  EXPECT_EQ(UIException::UNSUPPORTED_FORMAT, 4);
}
