// The language chooser: its list keys, results, the Hindi title, the
// settings check, the developer import's worker and the template export.

#include "framework/forms/LanguageSelectForm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/forms/DialogForm.h"
#include "engine/assets/PackagedAssets.h"
#include "engine/host/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/IApplication.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/AssetReader.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/BuiltinLanguage.h"
#include "framework/lang/LanguagePack.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/lang/JString.h"
#include "tests/framework/forms/ScreenFixture.h"
#include "tests/framework/io/resource/JarFixture.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestClocks.h"

using namespace orvel;

namespace {

namespace fs = std::filesystem;

// Plays the language chooser through key presses and frames, and checks its results, its dialogs
// and the files it exports. Open pushes a form and runs one frame, after which keys reach it;
// choosing or going back closes the screen and leaves two results. The settings are shared by the
// whole process, so the fixtures record them before a case changes them. The import case loads
// from a loopback server, while the export cases build a temporary folder tree with packaged
// templates and move the current folder into it, because the output path is relative.
StringArray Titles(std::initializer_list<const char16_t*> titles) {
  StringArray a(static_cast<int32_t>(titles.size()));
  int32_t i = 0;
  for (const char16_t* t : titles) a[i++] = String(t);
  return a;
}

// The positions matter: the export cases pick English as 1, Korean as 2 and the two Chinese titles
// as 3 and 4. Seven titles are also enough to switch the list to two columns.
StringArray Seven() { return Titles({u"日本語", u"English", u"한국어", u"中文(简体)", u"中文(繁體)", u"ไทย", u"Français"}); }

class LanguageSelectFormTest : public formstest::ScreenFixture {
 protected:
  LanguageSelectFormTest() : saved_{Config::DEBUG.load()}, csvId_(Config::CSV_ID.Get()), csvNames_(Config::CSV_NAMES.Get()) {}
  // The sheet address goes back to its fixed value, because the cancelled load points it at a
  // local server.
  ~LanguageSelectFormTest() override {
    Config::DEBUG = saved_;
    Config::CSV_ID = csvId_;
    Config::CSV_NAMES = csvNames_;
    LanguageSelectForm::SpreadsheetBase = String(u"https://script.google.com");
  }
  // The frame after the push lets the manager take the form in, so that the next key press reaches
  // it.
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
  // Up and down move by two, left and right by one, and the index wraps over all seven titles: 5 +
  // 2 = 7 becomes 0, and 0 - 2 = -2 becomes 5.
  const Case cases[] = {
      {"down from 5 wraps to 0 (5 + 2 = 7)", 5, Canvas::KEY_DOWN, 0},
      {"up from 0 wraps to 5", 0, Canvas::KEY_UP, 5},
      {"right from 6 wraps to 0", 6, Canvas::KEY_RIGHT, 0},
      {"left from 3", 3, Canvas::KEY_LEFT, 2},
  };
  // Selecting closes the screen, so each row of the table opens a new one.
  for (const Case& c : cases) {
    auto form = Open(Seven(), c.from);
    EXPECT_TRUE(form->IsDraw2Rows());
    Press(c.key);
    EXPECT_EQ(form->GetSelect(), c.to) << c.name;
    Press(Canvas::KEY_SELECT);
    // The first result is the chosen index as text and the second stays null. Going back gives
    // null for both, so the first entry tells a choice from a cancel.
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
  // With one column the step is 1, so 0 - 1 wraps to 2, the last of three titles.
  EXPECT_EQ(form->GetSelect(), 2);
  Press(Canvas::KEY_SOFT2);  // "戻る"
  EXPECT_TRUE(form->GetResults()[0].IsNull());
  EXPECT_TRUE(form->GetResults()[1].IsNull());
  EXPECT_EQ(fm_.GetFormsNum(), 0);
}

TEST_F(LanguageSelectFormTest, HindiTitleIsRewrittenInTheCallersArray) {
  StringArray titles = Titles({u"日本語", u"हिंदी"});
  LanguageSelectForm form(titles, 0, String(u""));
  // The form is only constructed, never pushed, so the rewriting happens in the constructor. It
  // shows in the caller's variable because the array passed in shares its elements with the
  // form's.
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
  // Both settings are quoted just as they stand, so the developer can see which one to correct.
  EXPECT_EQ(form->GetDialog()->GetMessage(),
            String(u"下記の設定を見直してください。\nConfig.CSV_ID = \"\"\nConfig.CSV_NAMES = \"a/b\""));
  // The error leaves the chooser in its normal state and starts no load.
  EXPECT_EQ(form->GetState(), LanguageSelectForm::STATE_SELECT);
}

TEST_F(LanguageSelectFormTest, OneSheetIgnoresUpAndDownAndTheAddressIsFixed) {
  // The address is the base, a fixed path with the ID in the middle, and the sheet name as the
  // query.
  EXPECT_EQ(LanguageSelectForm::GetSpreadsheetURL(u"ID", u"ja"),
            String(u"https://script.google.com/macros/s/ID/exec?sheetName=ja"));
  Config::DEBUG = true;
  Config::CSV_ID = String(u"ID");
  Config::CSV_NAMES = String(u"only");
  auto form = Open(Seven(), 0);
  Press(Canvas::KEY_SOFT3);
  ASSERT_EQ(form->GetState(), LanguageSelectForm::STATE_SHEET_SELECT);
  // Down and up are checked right after the sheet list opens, before any load. With a single sheet
  // the selection has nowhere to go and stays 0.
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
  // The form appends its own path and query to this base. After the # they become a fragment,
  // which is not sent, so the server sees a plain request for /slow.
  LanguageSelectForm::SpreadsheetBase = String::FromUtf8(server.Url("/slow#"));
  // Watches the form without owning it, so the check at the end can tell whether anything else
  // still does.
  std::weak_ptr<LanguageSelectForm> weak;
  {
    auto form = Open(Seven(), 0);
    weak = form;
    Press(Canvas::KEY_SOFT3);
    // The first key opens the sheet list; this one accepts the sheet and starts the worker.
    Press(Canvas::KEY_SELECT);
    ASSERT_EQ(form->GetState(), LanguageSelectForm::STATE_LOADING);
    EXPECT_TRUE(form->IsLoading());
    Press(Canvas::KEY_SOFT2);  // "ｷｬﾝｾﾙ"
    EXPECT_TRUE(form->GetResults()[0].IsNull());
    // Closing has to wait for the worker, which may take the full 200 milliseconds of the slow
    // answer.
    EXPECT_FALSE(form->IsLoading()) << "closing awaited the worker";
  }
  Frame();
  EXPECT_EQ(fm_.GetFormsNum(), 0);
  // The local pointer ended with the block and the manager has let go of the form, so a live
  // object here would mean that the worker holds a reference.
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
  // Only asks that more than a tenth of the screen is lit; the picture itself is not compared.
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.1);
}

// The export writes into "../../Localize/" of the current folder, here
// the test's temporary folder, from templates packaged there.
class LanguageExportTest : public LanguageSelectFormTest {
 protected:
  // The current folder and the asset root are recorded in the initializers, before the body
  // replaces both.
  LanguageExportTest() : root_(world_.temp_.Path()), cwd_(fs::current_path()), assets_(engine::PackagedAssets::GetRoot()) {
    fs::create_directories(root_ / "run" / "bin");
    fs::create_directories(root_ / "data");
    // From run/bin the two parent steps lead back to the root, so the export lands in
    // root/Localize. The folders must exist before this call.
    fs::current_path(root_ / "run" / "bin");
    engine::PackagedAssets::SetRoot(root_ / "assets");
    engine::PreferenceStore::SetFolder(root_ / "prefs");
    // Readers and language tables are reset after the new folders are set, so nothing found under
    // the old ones is used.
    AssetReader::ResetForTest();
    Storage::ResetForTest();
    IApplication::SetDataPath(String::FromUtf8((root_ / "data").string()));
    LanguagePack::ResetForTest();
    BuiltinLanguage::ResetForTest();
    Config::DEBUG = true;
    Config::OMBRA_EDITOR = false;
    Config::PID = 106;
    // 15 June 2026, noon (UTC): June is month 5 of the calendar in every zone.
    world_.clock_->Set(1781524800000);
    // The third line has its first three fields empty and continues row 2. In the output, ids 1
    // and 2 become #00001 and #00002, and the continuation keeps an empty first column.
    Package("language_pack_template_ja.txt", "1,text,0-1,はい\n2,text,1-1,二行\n,,,続き\n");
    Package("language_pack_template_en.txt", "1,text,0-1,Yes\n");
  }
  // Leaves the temporary folder first: it belongs to the base fixture, which is destroyed after
  // this one.
  ~LanguageExportTest() override {
    fs::current_path(cwd_);
    LanguagePack::ResetForTest();
    BuiltinLanguage::ResetForTest();
    JLocale::ResetForTest();
    engine::PreferenceStore::DeleteAll();
    engine::PackagedAssets::SetRoot(assets_);
    AssetReader::ResetForTest();
    Storage::ResetForTest();
    IApplication::SetDataPath(String());
  }
  void Package(const std::string& name, std::string_view text) const {
    testsupport::WriteFileBytes(root_ / "assets" / "Data" / name, testsupport::VectorOf(text));
  }
  fs::path Localize() const { return root_ / "Localize"; }
  // The files of the output folder, by name, as written.
  std::map<std::string, std::string> Written() const {
    std::map<std::string, std::string> files;
    // A missing folder counts as no files, so a case that exported nothing fails on the count and
    // not on an exception.
    if (!fs::exists(Localize())) return files;
    for (const auto& e : fs::directory_iterator(Localize())) {
      // Read as bytes, so the \r\n row ends reach the comparisons unchanged.
      const auto bytes = testsupport::ReadFileBytes(e.path());
      files[e.path().filename().string()] = std::string(bytes.begin(), bytes.end());
    }
    return files;
  }
  testsupport::ConfigSnapshot config_;
  fs::path root_, cwd_, assets_;
};

TEST_F(LanguageExportTest, TheExportWritesTheTemplateOfTheLanguageInUse) {
  // The whole expected file: rows are joined by \r\n and the last one has no row end. The version
  // 2026.05 comes from the fixture's June date, as months count from 0, and 106 is the PID set
  // there.
  const std::string jaRows =
      "\"@title\",\"日本語\"\r\n\"@language\",\"ja-JP\"\r\n\"@scale\",\"auto\"\r\n"
      "\"@appli\",\"106 - Do not change\"\r\n\"@version\",\"2026.05 - Do not change\"\r\n"
      "\"@author\",\"quenvale\"\r\n\"#00001\",\"はい\"\r\n\"#00002\",\"二行\"\r\n,\"続き\"";
  struct Case {
    const char* name;
    int32_t index;
    const char* file;
    const char* head;  // the first row
  };
  // Japanese, Korean and both Chinese titles export the same Japanese rows and differ only in the
  // file suffix. The English title takes the English template and a name without suffix.
  const Case cases[] = {
      {"Japanese", 0, "output_ja.csv", "\"@title\",\"日本語\""},
      {"Simplified Chinese: Japanese source, own suffix", 3, "output_SC.csv", "\"@title\",\"日本語\""},
      {"Traditional Chinese", 4, "output_TC.csv", "\"@title\",\"日本語\""},
      {"Korean", 2, "output_ko.csv", "\"@title\",\"日本語\""},
      {"any other title: the English source", 1, "output.csv", "\"@title\",\"English\""},
  };
  for (const Case& c : cases) {
    // Removes the file of the previous pass, so that exactly one file can be demanded below.
    fs::remove_all(Localize());
    engine::Engine::ResetForTest();
    Config::DEBUG = true;
    auto form = Open(Seven(), c.index);
    Press(Canvas::KEY_SOFT1);  // "CSV出力"
    const auto files = Written();
    ASSERT_EQ(files.size(), 1u) << c.name;
    ASSERT_EQ(files.begin()->first, c.file) << c.name;
    const std::string& text = files.begin()->second;
    EXPECT_EQ(text.substr(0, std::string(c.head).size()), c.head) << c.name;
    // Looks at the character before the first line feed. Without any line feed the blank stands
    // in, so the check fails instead of reading at a wrong index.
    EXPECT_EQ(text.find('\n') == std::string::npos ? ' ' : text[text.find('\n') - 1], '\r') << c.name;
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark: " << c.name;
    if (c.index != 1) {
      EXPECT_EQ(text, jaRows) << c.name;
    }
    // The folder is shown on the desktop.
    const auto urls = engine::Engine::GetOpenedUrls();
    ASSERT_EQ(urls.size(), 1u) << c.name;
    // The address keeps the relative steps as they are; it is not shortened to the real folder.
    EXPECT_EQ(urls[0], "file://" + fs::current_path().string() + "/../../Localize/") << c.name;
    EXPECT_EQ(form->GetState(), LanguageSelectForm::STATE_SELECT) << c.name;
    EXPECT_EQ(fm_.GetFormsNum(), 1) << "the screen stays: " << c.name;
    // The export does not close the screen. Without this pop the next pass would find two forms
    // instead of one.
    fm_.Pop(form);
    Frame();
  }
  // Each pass empties the folder, so this file is still there only because the English case is the
  // last in the table.
  EXPECT_EQ(Written().at("output.csv"),
            "\"@title\",\"English\"\r\n\"@language\",\"en-US\"\r\n\"@scale\",\"auto\"\r\n"
            "\"@appli\",\"106 - Do not change\"\r\n\"@version\",\"2026.05 - Do not change\"\r\n"
            "\"@author\",\"quenvale\"\r\n\"#00001\",\"Yes\"");
}

TEST_F(LanguageExportTest, ADividedTemplateGoesToAnOriginalAndACopyFile) {
  // The editor's emulated Korean device: the archive's Korean pack takes
  // over row 1, which the division moves into the copy part.
  Config::OMBRA_EDITOR = true;
  engine::PreferenceStore::SetString(String(u"LANGUAGE_EMULATION"), String(u"ko-KR"));
  // Follows the change of the preference, so the emulated language is in force when the form is
  // opened.
  JLocale::ResetForTest();
  const ByteArray archive = resourcetest::Archive(
      {resourcetest::Entry("ko/pack_kr.csv", "\"@title\",\"Korean\"\n\"@language\",\"ko-KR\"\n\"#00001\",\"ne\"\n"),
       resourcetest::Entry("ko/language_pack_template_ja.txt", "1,text,0-1,はい\n")});
  testsupport::WriteFileBytes(root_ / "assets" / "Data" / "language.dat", testsupport::VectorOf(archive));
  auto form = Open(Seven(), 0);
  Press(Canvas::KEY_SOFT1);
  const auto files = Written();
  ASSERT_EQ(files.size(), 2u);
  // Title 0 is chosen as in the plain Japanese export, yet the names carry kr, the suffix of the
  // pack in use.
  ASSERT_TRUE(files.contains("output_kr(org).csv"));
  ASSERT_TRUE(files.contains("output_kr(cpy).csv"));
  // Row 1 goes to the copy with the pack's own text, and row 2 with its continuation stays in the
  // original. No row number may appear in the wrong file.
  EXPECT_NE(files.at("output_kr(cpy).csv").find("\"#00001\",\"ne\""), std::string::npos);
  EXPECT_EQ(files.at("output_kr(org).csv").find("#00001"), std::string::npos);
  EXPECT_NE(files.at("output_kr(org).csv").find("\"#00002\",\"二行\"\r\n,\"続き\""), std::string::npos);
}

TEST_F(LanguageExportTest, TheExportIsADebugTool) {
  // Overrides the fixture, which turns the flag on. The same key must then neither create the
  // folder nor open it.
  Config::DEBUG = false;
  auto form = Open(Seven(), 0);
  Press(Canvas::KEY_SOFT1);
  EXPECT_FALSE(fs::exists(Localize()));
  EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty());
}

}  // namespace
