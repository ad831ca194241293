// The language chooser: its list keys, results, the Hindi title, the
// settings check and the developer import's worker.

#include "framework/forms/LanguageSelectForm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/forms/DialogForm.h"
#include "framework/io/net/Http.h"
#include "framework/runtime/lang/JString.h"
#include "tests/framework/forms/ScreenFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestClocks.h"

using namespace orvel;

namespace {

StringArray Titles(std::initializer_list<const char16_t*> titles) {
  StringArray a(static_cast<int32_t>(titles.size()));
  int32_t i = 0;
  for (const char16_t* t : titles) a[i++] = String(t);
  return a;
}

StringArray Seven() { return Titles({u"日本語", u"English", u"한국어", u"中文(简体)", u"中文(繁體)", u"ไทย", u"Français"}); }

class LanguageSelectFormTest : public formstest::ScreenFixture {
 protected:
  LanguageSelectFormTest() : saved_{Config::DEBUG.load()}, csvId_(Config::CSV_ID.Get()), csvNames_(Config::CSV_NAMES.Get()) {}
  ~LanguageSelectFormTest() override {
    Config::DEBUG = saved_;
    Config::CSV_ID = csvId_;
    Config::CSV_NAMES = csvNames_;
    LanguageSelectForm::SpreadsheetBase = String(u"https://script.google.com");
  }
  std::shared_ptr<LanguageSelectForm> Open(const StringArray& titles, int32_t index) {
    auto form = std::make_shared<LanguageSelectForm>(titles, index, String(u""));
    fm_.Push(form);
    Frame();
    return form;
  }
  bool saved_;
  String csvId_, csvNames_;
};

TEST_F(LanguageSelectFormTest, SevenTitlesTakeTwoColumnsAndKeysWrap) {
  struct Case {
    const char* name;
    int32_t from;
    int32_t key;
    int32_t to;
  };
  const Case cases[] = {
      {"down from 5 wraps to 0 (5 + 2 = 7)", 5, Canvas::KEY_DOWN, 0},
      {"up from 0 wraps to 5", 0, Canvas::KEY_UP, 5},
      {"right from 6 wraps to 0", 6, Canvas::KEY_RIGHT, 0},
      {"left from 3", 3, Canvas::KEY_LEFT, 2},
  };
  for (const Case& c : cases) {
    auto form = Open(Seven(), c.from);
    EXPECT_TRUE(form->IsDraw2Rows());
    Press(c.key);
    EXPECT_EQ(form->GetSelect(), c.to) << c.name;
    Press(Canvas::KEY_SELECT);
    ASSERT_EQ(form->GetResults().Length(), 2);
    EXPECT_EQ(form->GetResults()[0], JString::ValueOf(c.to)) << c.name;
    EXPECT_TRUE(form->GetResults()[1].IsNull());
    EXPECT_EQ(fm_.GetFormsNum(), 0) << c.name;
  }
}

TEST_F(LanguageSelectFormTest, OneColumnMovesByOneAndBackGivesTwoNulls) {
  auto form = Open(Titles({u"日本語", u"English", u"한국어"}), 0);
  EXPECT_FALSE(form->IsDraw2Rows());
  Press(Canvas::KEY_UP);
  EXPECT_EQ(form->GetSelect(), 2);
  Press(Canvas::KEY_SOFT2);  // "戻る"
  EXPECT_TRUE(form->GetResults()[0].IsNull());
  EXPECT_TRUE(form->GetResults()[1].IsNull());
  EXPECT_EQ(fm_.GetFormsNum(), 0);
}

TEST_F(LanguageSelectFormTest, HindiTitleIsRewrittenInTheCallersArray) {
  StringArray titles = Titles({u"日本語", u"हिंदी"});
  LanguageSelectForm form(titles, 0, String(u""));
  EXPECT_EQ(titles[1], String(u"हिन्दी"));
  EXPECT_EQ(form.GetLanguages()[1], String(u"हिन्दी"));
}

TEST_F(LanguageSelectFormTest, ImportWithoutSettingsShowsThem) {
  Config::DEBUG = true;
  Config::CSV_ID = String(u"");
  Config::CSV_NAMES = String(u"a/b");
  auto form = Open(Seven(), 0);
  Press(Canvas::KEY_SOFT3);  // "CSV入力"
  ASSERT_NE(form->GetDialog(), nullptr);
  EXPECT_EQ(form->GetDialog()->GetTitle(), String(u"CSV ERROR"));
  EXPECT_EQ(form->GetDialog()->GetMessage(),
            String(u"下記の設定を見直してください。\nConfig.CSV_ID = \"\"\nConfig.CSV_NAMES = \"a/b\""));
  EXPECT_EQ(form->GetState(), LanguageSelectForm::STATE_SELECT);
}

TEST_F(LanguageSelectFormTest, OneSheetIgnoresUpAndDownAndTheAddressIsFixed) {
  EXPECT_EQ(LanguageSelectForm::GetSpreadsheetURL(u"ID", u"ja"),
            String(u"https://script.google.com/macros/s/ID/exec?sheetName=ja"));
  Config::DEBUG = true;
  Config::CSV_ID = String(u"ID");
  Config::CSV_NAMES = String(u"only");
  auto form = Open(Seven(), 0);
  Press(Canvas::KEY_SOFT3);
  ASSERT_EQ(form->GetState(), LanguageSelectForm::STATE_SHEET_SELECT);
  Press(Canvas::KEY_DOWN);
  Press(Canvas::KEY_UP);
  EXPECT_EQ(form->GetSheetSelect(), 0);
}

TEST_F(LanguageSelectFormTest, ALoadCancelledByClosingTheScreenNeverTouchesIt) {
  // An answer that takes a moment, so the screen closes while it runs.
  testsupport::LoopbackServer server([](httplib::Server& s) {
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      res.set_content("late", "text/plain");
    });
  });
  sys::ScopedClock held{std::make_shared<testsupport::HeldClock>(1'000'000)};
  Http::ResetForTest();
  Config::DEBUG = true;
  Config::CSV_ID = String(u"ID");
  Config::CSV_NAMES = String(u"ja");
  LanguageSelectForm::SpreadsheetBase = String::FromUtf8(server.Url("/slow#"));
  std::weak_ptr<LanguageSelectForm> weak;
  {
    auto form = Open(Seven(), 0);
    weak = form;
    Press(Canvas::KEY_SOFT3);
    Press(Canvas::KEY_SELECT);
    ASSERT_EQ(form->GetState(), LanguageSelectForm::STATE_LOADING);
    EXPECT_TRUE(form->IsLoading());
    Press(Canvas::KEY_SOFT2);  // "ｷｬﾝｾﾙ"
    EXPECT_TRUE(form->GetResults()[0].IsNull());
    EXPECT_FALSE(form->IsLoading()) << "closing awaited the worker";
  }
  Frame();
  EXPECT_EQ(fm_.GetFormsNum(), 0);
  EXPECT_TRUE(weak.expired()) << "the worker does not keep the screen";
  // The server and the clock go away next; a worker still running would
  // touch them (the sanitizer sees it) or hold the process at its end.
  EXPECT_EQ(fm_.GetFormsNum(), 0) << "no error dialog for a cancelled load";
  Http::ResetForTest();
}

TEST_F(LanguageSelectFormTest, DrawsTheList) {
  Open(Seven(), 2);
  Press(Canvas::KEY_RIGHT);
  Render("language_select");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.1);
}

}  // namespace
