// The language screen's entry points on other screens: a release on the
// language button opens the screen, a press alone or another area does not;
// without language settings that allow switching no button is drawn; and a
// panel the player backs out of closes the screen with nothing changed;
// debug builds warn once of an automatic text layout left off; the panel
// preselects the last entry of the pack in use, and only another pack
// runs the callback.
// A custom pack downloaded from the service stand-in is installed when it
// reads as a pack; an address that is not https, a pack that is too large
// or is no pack, and a failed request reopen the screen in its retry mode
// under the reason, with nothing installed. The demo content's served pack,
// over the demo's packaged tables and template, installs so that the game
// shows its words.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/host/Engine.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguageConfig.h"
#include "framework/lang/LanguageState.h"
#include "tests/support/Bytes.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/online/LanguageForm.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/LanguagePack.h"
#include "game/menus/SubForm.h"
#include "game/online/ConnectForm.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/SceneKit.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Scripts.h"
#include "tools/democontent/Generator.h"
#include "framework/io/store/Encrypter.h"
#include "tests/support/SourceDir.h"

namespace gametest {
namespace {

using game::FormManager;
using game::GameView;
using game::LanguageForm;

class LanguageButton : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    App().InitSystemSaveData();
    GameView::GetInstance().SetScaleRatio(100);
    GameView::GetInstance().SetSize(240, 280);
    GameView::GetInstance().SetTouchRegistEnable(true);
    LanguageForm::callback_ = nullptr;
  }
  void TearDown() override {
    LanguageForm::callback_ = nullptr;
    SceneWorld::TearDown();
  }
  static int32_t LanguageForms() {
    int32_t n = 0;
    for (const auto& form : FormManager::GetInstance().GetForms()) {
      if (std::dynamic_pointer_cast<LanguageForm>(form)) ++n;
    }
    return n;
  }
};

TEST_F(LanguageButton, OnlyAReleaseOnTheButtonOpensTheScreen) {
  struct Case {
    const char* what;
    int32_t id, value, type;
    bool taken;
    int32_t opened;
  } cases[] = {
      {"another area", 3, 1, orvel::TouchEvent::TYPE_UP, false, 0},
      {"a press", LanguageForm::TOUCH_ID, LanguageForm::TOUCH_VALUE, orvel::TouchEvent::TYPE_DOWN, true, 0},
      {"a release", LanguageForm::TOUCH_ID, LanguageForm::TOUCH_VALUE, orvel::TouchEvent::TYPE_UP, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto area = std::make_shared<orvel::TouchComponent>();
    area->id = c.id;
    area->value = c.value;
    const orvel::TouchEvent e(c.type, area);
    EXPECT_EQ(LanguageForm::OnTouchEvent(e), !c.taken);
    FormManager::GetInstance().ExecuteInitAndFinish();
    EXPECT_EQ(LanguageForms(), c.opened);
  }
}

TEST_F(LanguageButton, WithoutLanguageSettingsNoButtonIsDrawn) {
  ASSERT_FALSE(LanguageForm::IsSwitchable());
  GameView::GetInstance().ClearTouchComponent();
  bool called = false;
  LanguageForm::DrawButton(g, [&called] { called = true; }, orvel::Graphics::ANCHOR_RIGHT);
  EXPECT_EQ(GameView::GetInstance().GetComponent(LanguageForm::TOUCH_ID, LanguageForm::TOUCH_VALUE), nullptr);
  EXPECT_FALSE(LanguageForm::callback_) << "nor is its callback kept";
  EXPECT_FALSE(called);
}

TEST_F(LanguageButton, APanelWithoutAnAnswerClosesTheScreenAndChangesNothing) {
  bool called = false;
  LanguageForm::callback_ = [&called] { called = true; };
  auto form = std::make_shared<LanguageForm>();
  FormManager::GetInstance().Push(form);
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_EQ(form->GetMode(), LanguageForm::MODE_SELECT) << "no pack-making tools outside debug builds";
  form->Update();  // opens the panel
  EXPECT_EQ(form->result_, -1);
  form->Update();  // the panel answered none: the player backed out
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_EQ(LanguageForms(), 0);
  EXPECT_FALSE(called);
}

TEST_F(LanguageButton, TheGuideAnswerOpensTheGuidePageAndClosesTheScreen) {
  auto form = std::make_shared<LanguageForm>();
  FormManager::GetInstance().Push(form);
  FormManager::GetInstance().ExecuteInitAndFinish();
  const size_t before = engine::Engine::GetOpenedUrls().size();
  {
    testsupport::ScopedAndroid device;
    device->Answer("orvel.android.plugin.Utility", "isLanguagePanelFinish", true);
    device->Answer("orvel.android.plugin.Utility", "getLanguagePanelResult", String(u"\"-3\""));
    form->Update();  // opens the panel
    form->Update();  // the panel's answer
  }
  FormManager::GetInstance().ExecuteInitAndFinish();
  const auto opened = engine::Engine::GetOpenedUrls();
  ASSERT_EQ(opened.size(), before + 1);
  // The browser adds the player's language ("?_lh=").
  const std::string page = opened.back();
  EXPECT_EQ(page.substr(0, page.find("?_lh=")), orvel::Config::PACKAGE_HOST.Get().ToUtf8() + "/language_pack_en.html");
  EXPECT_EQ(LanguageForms(), 0);
}

// --- the new-language mark ---------------------------------------------------------------

TEST_F(LanguageButton, TheButtonCarriesTheNewLanguageMarkWhileTheNoticeIsShown) {
  // Language settings that let the player switch.
  auto config = std::make_shared<orvel::LanguageConfig>();
  config->Load(testsupport::BytesOf("[language settings]\ncode = ja\nflag = switch\ncode = en\nflag = switch\n"));
  orvel::LanguageConfig::ClearCache();
  {
    std::lock_guard lock(orvel::detail::LangState().mutex);
    orvel::detail::LangState().langConfig = config;
  }
  ASSERT_TRUE(LanguageForm::IsSwitchable());
  // The button: frame 0 of bank 0, 8 x 8 at half size; the "new" mark:
  // frame 8 of its bank, 8 x 8 at three quarters, 16 pixels below.
  SetBank(orvel::Orvellib::BUTTON_LANGUAGE, FontBank(1, 8, 8));
  SetBank(orvel::Orvellib::NEW, FontBank(16, 8, 8));
  orvel::Orvellib::SetResource(pack);
  for (int32_t state : {orvel::Language::LANGUAGENEW_STATE_NONE, orvel::Language::LANGUAGENEW_STATE_DISP}) {
    SCOPED_TRACE(state);
    orvel::Language::SetNewLanguageState(state);
    ClearScreen();
    LanguageForm::DrawButton(g, 100, 100, [] {});
    EXPECT_EQ(FrameAt(101, 101), 0) << "the button";
    const bool shown = state == orvel::Language::LANGUAGENEW_STATE_DISP;
    EXPECT_EQ(FrameAt(102, 119), shown ? 8 : -1) << "the mark";
    EXPECT_EQ(FrameAt(102, 123), -1) << "three quarters of its size";
  }
  orvel::Orvellib::SetResource(nullptr);
  orvel::Language::ResetForTest();
  orvel::LanguageConfig::ClearCache();
}

TEST_F(LanguageButton, DebugBuildsWarnOnceOfAnAutomaticTextLayoutLeftOff) {
  auto config = std::make_shared<orvel::LanguageConfig>();
  config->Load(testsupport::BytesOf("[language settings]\ncode = ja\nflag = switch\ncode = en\nflag = switch\n"));
  orvel::LanguageConfig::ClearCache();
  {
    std::lock_guard lock(orvel::detail::LangState().mutex);
    orvel::detail::LangState().langConfig = config;
  }
  SetBank(orvel::Orvellib::BUTTON_LANGUAGE, FontBank(1, 8, 8));
  orvel::Orvellib::SetResource(pack);
  const bool layout = orvel::Graphics::IsAutoTextLayout();
  struct Case {
    const char* what;
    bool debug, autoLayout;
    size_t warnings;  // over two drawings
  } cases[] = {
      {"a debug build, layout off", true, false, 1},
      {"a debug build, layout on", true, true, 0},
      {"a product build, layout off", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LanguageForm::warningTextLayout_ = false;
    orvel::Config::DEBUG = c.debug;
    orvel::Graphics::SetAutoTextLayout(c.autoLayout);
    testsupport::ConsoleCapture console;
    LanguageForm::DrawButton(g, 100, 100, [] {});
    LanguageForm::DrawButton(g, 100, 100, [] {});
    size_t warnings = 0;
    for (const String& line : console.Lines()) {
      warnings += line.ToUtf8().find("自動テキストレイアウトが無効になっています。") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, c.warnings);
  }
  orvel::Config::DEBUG = false;
  orvel::Graphics::SetAutoTextLayout(layout);
  LanguageForm::warningTextLayout_ = false;
  orvel::Orvellib::SetResource(nullptr);
  orvel::Language::ResetForTest();
  orvel::LanguageConfig::ClearCache();
}

// --- the panel and the player's choice ---------------------------------------------------

class LanguageChoice : public LanguageButton {
 protected:
  void SetUp() override {
    LanguageButton::SetUp();
    orvel::Config::FORM_LANGUAGESELECT = false;
    sys::Array<orvel::StringArray> packs(3);
    const char16_t* rows[3][2] = {{u"日本語", u"*Japanese"}, {u"English", u"*English"}, {u"日本語 (2)", u"*Japanese"}};
    for (int32_t i = 0; i < 3; ++i) {
      packs[i] = orvel::StringArray(2);
      packs[i][0] = rows[i][0];
      packs[i][1] = rows[i][1];
    }
    {
      std::lock_guard lock(orvel::detail::LangState().mutex);
      orvel::detail::LangState().systemLangPackFiles = packs;
    }
    ASSERT_TRUE(orvel::Language::SetLanguagePack(orvel::LanguagePack::ORVEL_JAPANESE, orvel::ByteArray(), false));
    LanguageForm::langDownloadUrl_ = String();
    LanguageForm::callback_ = [this] { ++changes_; };
  }
  void TearDown() override {
    LanguageForm::langDownloadUrl_ = String();
    orvel::LanguagePack::ResetForTest();
    orvel::Language::ResetForTest();
    LanguageButton::TearDown();
  }
  // The screen opened and the device's panel answering `answer`; the
  // arguments the panel was opened with.
  std::string Choose(const char* answer) {
    auto screen = std::make_shared<LanguageForm>();
    FormManager::GetInstance().Push(screen);
    FormManager::GetInstance().ExecuteInitAndFinish();
    testsupport::ScopedAndroid device;
    device->Answer("orvel.android.plugin.Utility", "isLanguagePanelFinish", true);
    device->Answer("orvel.android.plugin.Utility", "getLanguagePanelResult", String::FromUtf8(answer));
    screen->Update();
    screen->Update();
    FormManager::GetInstance().ExecuteInitAndFinish();
    EXPECT_EQ(LanguageForms(), 0) << "the screen closes after any answer";
    const auto opened = device->CallsOf("startLanguagePanel");
    return opened.size() == 1 ? testsupport::ArgsText(opened[0].args) : std::string("(not opened)");
  }

  int32_t changes_ = 0;
};

TEST_F(LanguageChoice, ThePanelOffersThePacksWithTheLastEntryOfTheCurrentOneChosen) {
  EXPECT_EQ(Choose("\"0\""), "[\"日本語\" \"English\" \"日本語 (2)\"],2,null,2")
      << "no download address before the player gave one";
}

TEST_F(LanguageChoice, OnlyAnotherPackChangesTheLanguageAndRunsTheCallback) {
  struct Case {
    const char* answer;
    int32_t changes;
  } cases[] = {
      {"\"0\"", 0},   // the pack in use
      {"\"2\"", 0},   // the pack in use under another title
      {"\"7\"", 0},   // no such entry
      {"", 0},          // backed out
      {"\"1\"", 1},   // English
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    changes_ = 0;
    Choose(c.answer);
    EXPECT_EQ(changes_, c.changes);
  }
  EXPECT_EQ(orvel::Language::GetLanguagePackFile(), String(orvel::LanguagePack::ORVEL_ENGLISH));
}

// --- a custom pack from the service stand-in ---------------------------------------------

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

const std::string kPack = "@title,Demo English\n@language,en-US\n#00001,Yes\n";

class LanguageDownload : public SceneWorld, public standintest::StandinRun<> {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    App().InitSystemSaveData();
    GameView::GetInstance().SetScaleRatio(100);
    GameView::GetInstance().SetSize(240, 280);
    const std::filesystem::path packs = temp_.Path() / "served" / "langpacks";
    WriteFile(packs / "demo_en.csv", kPack);
    WriteFile(packs / "huge.csv", "@language,en\n#00001," + std::string(LanguageForm::PACK_MOST, 'x') + "\n");
    WriteFile(packs / "page.html", "<html><body>Not here</body></html>\n");
    WriteFile(packs / "latin1.csv", "@language,fr\n#00001,Caf\xE9\n");
    // The template a pack translates.
    WriteFile(temp_.Path() / "assets" / "Data" / "language_pack_template_en.txt", "1,text,0-1,はい\n");
    Start("langform", standin::ServiceScripts(), nullptr, [&packs](standin::Settings& s) { s.content = standin::ServedContent{{}, packs}; });
    sys::Clock::Install(std::make_shared<testsupport::HeldClock>(1'000'000));
    LanguageForm::callback_ = [this] { ++changes_; };
    LanguageForm::langDownloadUrl_ = String();
    orvel::Config::FORM_LANGUAGESELECT = false;
  }
  void TearDown() override {
    FormManager::GetInstance().RemoveAllForms();
    FormManager::GetInstance().ExecuteInitAndFinish();
    LanguageForm::callback_ = nullptr;
    LanguageForm::langDownloadUrl_ = String();
    game::ConnectForm::ResetForTest();
    orvel::LanguagePack::ResetForTest();
    // The refusals' translations are not to outlive the test.
    orvel::Language::ClearCache();
    sys::Clock::Install(nullptr);
    SceneWorld::TearDown();
  }
  // The screen opened, the device's panel answering a download of url, and
  // the wait form it leaves behind run to its end.
  void Download(const std::string& url) {
    FormManager& forms = FormManager::GetInstance();
    auto screen = std::make_shared<LanguageForm>();
    forms.Push(screen);
    forms.ExecuteInitAndFinish();
    {
      testsupport::ScopedAndroid device;
      device->Answer("orvel.android.plugin.Utility", "isLanguagePanelFinish", true);
      device->Answer("orvel.android.plugin.Utility", "getLanguagePanelResult",
                     String::FromUtf8("\"-1\",\"" + url + "\""));
      screen->Update();
      screen->Update();
    }
    forms.ExecuteInitAndFinish();
    const auto wait = std::dynamic_pointer_cast<game::HttpForm>(forms.GetTopForm());
    ASSERT_NE(wait, nullptr) << "the download runs on the wait form";
    ASSERT_TRUE(testsupport::SpinUntil([&] { return wait->GetThreadState() != game::HttpForm::THSTATE_RUN; },
                                       [&] { app.ExecuteUIMethods(); }));
    wait->Update();
    forms.ExecuteInitAndFinish();
  }
  static std::string TopDialog() {
    const auto top = std::dynamic_pointer_cast<game::SubForm>(FormManager::GetInstance().GetTopForm());
    return top && top->type_ == game::SubForm::TYPE_DIALOG ? top->GetText().ToUtf8() : std::string("(none)");
  }
  // The screen under the dialog: its mode, or -1 for none.
  static int32_t RetryMode() {
    const auto forms = FormManager::GetInstance().GetForms();
    if (forms.size() < 2) return -1;
    const auto screen = std::dynamic_pointer_cast<LanguageForm>(forms[forms.size() - 2]);
    return screen ? screen->GetMode() : -1;
  }
  static bool CustomPackKept() {
    return orvel::Storage::Exists(orvel::Storage::MEDIA_DATAFOLDER, String(orvel::LanguagePack::CUSTOM_LANG_FILE));
  }
  std::string Address(const std::string& name) { return server_->Address() + "com/langpack/" + name; }

  int32_t changes_ = 0;
};

TEST_F(LanguageDownload, AServedPackIsInstalledAndTheCallbackRuns) {
  Download(Address("demo_en.csv"));
  EXPECT_EQ(TopDialog(), "(none)");
  EXPECT_EQ(changes_, 1);
  ASSERT_TRUE(CustomPackKept());
  const ByteArray kept =
      orvel::Storage::Read(orvel::Storage::MEDIA_DATAFOLDER, false, String(orvel::LanguagePack::CUSTOM_LANG_FILE));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.Data()), kept.Length()), kPack);
  EXPECT_EQ(orvel::Language::GetCustomLanguagePackLocation().ToUtf8(), Address("demo_en.csv"));
}

// The demo content's own pack, served as the demo serves it, over the demo's
// packaged tables, format table and template: once the player downloads it,
// the game's texts and soft-key labels read in the pack's words, and the
// texts it leaves alone keep the table's.
class DemoPackDownload : public LanguageDownload {
 protected:
  void SetUp() override {
    LanguageDownload::SetUp();
    const std::filesystem::path data = testsupport::SourceDir() / "tools" / "democontent" / "data";
    democontent::Pack served;
    democontent::AddServiceContent(data, served);
    const auto& pack = served.at("standin_langpacks/demo_en.csv");
    WriteFile(temp_.Path() / "served" / "langpacks" / "demo_en.csv", std::string(pack.begin(), pack.end()));
    const sys::ByteArray key = democontent::RecordKey();
    for (auto& [name, bytes] : democontent::BuildFiles(data)) {
      const bool tables = name.ends_with("xls.dat");
      if (!tables && !name.starts_with("language_pack_")) continue;
      if (tables) {
        const sys::ByteArray scrambled = sys::ByteArray::From(bytes);
        orvel::Encrypter::Encode(scrambled, key);
        bytes = scrambled.ToVector();
      }
      WriteFile(temp_.Path() / "assets" / "Data" / name, std::string(bytes.begin(), bytes.end()));
    }
    // A player of the Japanese game; the start-up reads the format table,
    // as the game's does.
    orvel::Language::ResetForTest();
    orvel::Config::LANGUAGE = orvel::Language::JAPANESE;
    orvel::Language::Init();
  }
  void TearDown() override {
    LanguageDownload::TearDown();
    orvel::Config::LANGUAGE = language_;
    orvel::Language::ResetForTest();
  }
  const int32_t language_ = orvel::Config::LANGUAGE;
};

TEST_F(DemoPackDownload, TheDemoPackInstallsAndTheGameShowsItsWords) {
  ASSERT_EQ(orvel::Language::TranslateText(String(u"スタート"), false).ToUtf8(), "スタート")
      << "the Japanese game's own text";
  Download(Address("demo_en.csv"));
  EXPECT_EQ(TopDialog(), "(none)");
  EXPECT_EQ(changes_, 1);
  ASSERT_TRUE(orvel::LanguagePack::Loaded());
  EXPECT_EQ(orvel::Language::Get(), orvel::Language::ENGLISH);
  struct Case {
    const char16_t* japanese;
    const char* shown;
  } texts[] = {{u"スタート", "Take off"}, {u"通信に失敗しました", "No connection"}, {u"はい", "Yes"}};
  for (const Case& c : texts) {
    EXPECT_EQ(orvel::Language::TranslateText(String(c.japanese), false).ToUtf8(), c.shown);
  }
  const Case labels[] = {{u"戻る", "Return"}, {u"完了", "Finished"}, {u"決定", "OK"}};
  for (const Case& c : labels) EXPECT_EQ(orvel::Language::TranslateSoftLabel(String(c.japanese)).ToUtf8(), c.shown);
}

TEST_F(LanguageDownload, AFailedDownloadReopensTheScreenInRetryModeUnderItsReason) {
  struct Case {
    const char* what;
    std::string url;
    std::string reason;  // empty: the HTTP error text, whatever it says
    bool asked;          // the stand-in was asked
  } cases[] = {
      {"not https", "http://127.0.0.1:1/com/langpack/demo_en.csv",
       "言語パックのアドレスは https:// で始まる必要があります。", false},
      {"not https either", "file:///etc/passwd", "言語パックのアドレスは https:// で始まる必要があります。", false},
      {"missing", Address("missing.csv"), "", true},
      {"too large", Address("huge.csv"), "言語パックが1MBを超えています。", true},
      {"a web page", Address("page.html"), "言語パックではないファイルです。", true},
      {"not UTF-8", Address("latin1.csv"), "言語パックがUTF-8のテキストではありません。", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t before = server_->RequestsSeen();
    Download(c.url);
    EXPECT_EQ(RetryMode(), LanguageForm::MODE_RETRY);
    const std::string dialog = TopDialog();
    if (c.reason.empty()) {
      EXPECT_NE(dialog, "(none)");
      EXPECT_NE(dialog, "");
    } else {
      EXPECT_EQ(dialog, c.reason);
    }
    EXPECT_EQ(server_->RequestsSeen() > before, c.asked);
    EXPECT_EQ(changes_, 0);
    EXPECT_FALSE(CustomPackKept());
    EXPECT_EQ(LanguageForm::langDownloadUrl_.ToUtf8(), c.url) << "the panel offers the address again";
    FormManager::GetInstance().RemoveAllForms();
    FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(LanguageDownload, APackThePacksReaderRefusesIsNeitherInstalledNorKept) {
  // A formula the reader cannot work out, and a value past its length limit.
  const std::filesystem::path packs = temp_.Path() / "served" / "langpacks";
  WriteFile(packs / "bad_formula.csv", "@language,en-US\n#00001,=MID(#1)\n");
  WriteFile(packs / "long_value.csv", "@language,en-US\n#00001," + std::string(70000, 'y') + "\n");
  for (const char* name : {"bad_formula.csv", "long_value.csv"}) {
    SCOPED_TRACE(name);
    Download(Address(name));
    EXPECT_EQ(RetryMode(), LanguageForm::MODE_RETRY);
    EXPECT_EQ(TopDialog(), "言語パックを読み込めませんでした。");
    EXPECT_EQ(changes_, 0);
    EXPECT_FALSE(CustomPackKept());
    EXPECT_NE(orvel::Language::GetLanguagePackFile().ToUtf8(), Address(name));
    FormManager::GetInstance().RemoveAllForms();
    FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(LanguageDownload, ARefusalIsShownInThePlayersLanguage) {
  struct Case {
    int32_t language;
    const char* shown;
  } cases[] = {
      {orvel::Language::JAPANESE, "言語パックのアドレスは https:// で始まる必要があります。"},
      {orvel::Language::ENGLISH, "The language pack address must begin with https://."},
  };
  orvel::TextRows rows(1);
  rows[0] = orvel::StringArray({String(u"言語パックのアドレスは https:// で始まる必要があります。"),
                                String(u"The language pack address must begin with https://.")});
  const int32_t language = orvel::Config::LANGUAGE.load();
  const sys::ScopeGuard back([language] {
    orvel::Config::LANGUAGE = language;
    orvel::Language::ResetForTest();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    orvel::Config::LANGUAGE = c.language;
    orvel::Language::ResetForTest();
    // The game's text table of the translated language.
    if (c.language != orvel::Language::JAPANESE) orvel::Language::SetTextTable(rows);
    Download("http://127.0.0.1:1/com/langpack/demo_en.csv");
    EXPECT_EQ(TopDialog(), c.shown);
    FormManager::GetInstance().RemoveAllForms();
    FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest
