/*
 * Checks the static Config fields, the table that reaches them by name, and the steps that fill
 * them. Create copies a game's declared overrides into the fields by name, Init then builds the
 * service addresses from whatever the fields hold at that moment, and GetConfigValue reads single
 * values from a file in the user's application data folder. All of this is state shared by the
 * whole process, so each fixture saves what its tests touch and puts it back. A test that leaves a
 * field changed would disturb the default values checked here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/app/Config.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "framework/app/ApplicationManager.h"
#include "tests/support/ConfigSnapshot.h"

using namespace orvel;

namespace {

// Restores the fields a test changes.
class ConfigTest : public ::testing::Test {
 protected:
  // The old values were read by the member initialisers below, which run when the fixture object
  // is built for each test and so before the test body changes anything.
  void TearDown() override {
    Config::APPLI_TYPE.store(appliType_);
    Config::OMBRA_EDITOR.store(editor_);
    Config::editorPlatform_.store(editorPlatform_);
    Config::ROOT_FOLDER = rootFolder_;
  }
  int32_t appliType_ = Config::APPLI_TYPE.load();
  bool editor_ = Config::OMBRA_EDITOR.load();
  int32_t editorPlatform_ = Config::editorPlatform_.load();
  String rootFolder_ = Config::ROOT_FOLDER;
};

}  // namespace

TEST_F(ConfigTest, RegistryNamesEveryFieldOnceWithItsDefault) {
  std::set<std::u16string> names;
  // insert reports false for a name already in the set, so a field listed twice fails with its
  // name.
  for (const auto& f : Config::Fields()) EXPECT_TRUE(names.insert(f.name).second) << String(f.name);

  using Want = std::variant<bool, int32_t, String>;
  // The type of the wanted value matters as much as the value: it decides which kind of field the
  // table must point to, so false and 0 are different expectations.
  struct Case {
    const char16_t* name;
    Want want;
  };
  const Case cases[] = {
      {u"APPLI_TYPE", int32_t{2}},       {u"PID", int32_t{25}},        {u"APPLI_VERSION", int32_t{100}},
      {u"LANGUAGE", int32_t{-1}},        {u"SPLASH", int32_t{-1}},     {u"AD_LOCATION", int32_t{1}},
      {u"PRINT", false},                 {u"SAVEDATA_LOCALIZE", false}, {u"OMBRA_EDITOR", true},
      {u"DEBUG", false},                 {u"LANG_HK_ENABLE", false},   {u"LANG_EN_ENABLE", true},
      {u"USE_HEAP_STORAGE", true},       {u"HTTPS", true},             {u"POST_MARK", true},
      {u"UID", String(u"")},
      {u"OUTPUT_CSV_NAME", String(u"output")}, {u"ROOT_FOLDER", String(u"")},
      {u"APP_ID", String()},             {u"CGI_COMMON_QUERY", String(u"")},
      {u"URL_VERSIONUP", String(u"")},
  };
  for (const auto& c : cases) {
    const Config::Field* f = Config::FindField(c.name);
    ASSERT_NE(f, nullptr) << String(c.name);
    if (const bool* b = std::get_if<bool>(&c.want)) {
      ASSERT_TRUE(std::holds_alternative<Config::Flag*>(f->ref)) << String(c.name);
      EXPECT_EQ(std::get<Config::Flag*>(f->ref)->load(), *b) << String(c.name);
    } else if (const int32_t* i = std::get_if<int32_t>(&c.want)) {
      ASSERT_TRUE(std::holds_alternative<Config::Int*>(f->ref)) << String(c.name);
      EXPECT_EQ(std::get<Config::Int*>(f->ref)->load(), *i) << String(c.name);
    } else {
      ASSERT_TRUE(std::holds_alternative<ConfigText*>(f->ref)) << String(c.name);
      EXPECT_EQ(std::get<ConfigText*>(f->ref)->Get(), std::get<String>(c.want)) << String(c.name);
    }
  }
  // The draw-frame counter moves with every repaint an earlier test ran, so
  // only its kind is checked.
  ASSERT_NE(Config::FindField(u"checkCount_"), nullptr);
  EXPECT_TRUE(std::holds_alternative<Config::Int*>(Config::FindField(u"checkCount_")->ref));
  EXPECT_EQ(Config::FindField(u"NO_SUCH_FIELD"), nullptr);
  EXPECT_EQ(Config::FindField(String()), nullptr);
  // The lookup respects case, so print does not find PRINT.
  EXPECT_EQ(Config::FindField(u"print"), nullptr);  // names are exact
}

TEST_F(ConfigTest, RegistryReachesTheFieldItself) {
  // The table holds pointers to the fields, not copies. A write through it shows in the static
  // field, and the store to APPLI_TYPE below shows through the table.
  std::get<ConfigText*>(Config::FindField(u"ROOT_FOLDER")->ref)->Set(u"Game/");
  EXPECT_EQ(String(Config::ROOT_FOLDER), u"Game/");
  EXPECT_EQ(Config::ROOT_FOLDER + u"save", u"Game/save");
  EXPECT_EQ(u"/" + Config::ROOT_FOLDER, u"/Game/");
  EXPECT_TRUE(Config::ROOT_FOLDER == String(u"Game/"));
  Config::APPLI_TYPE.store(4);
  EXPECT_EQ(std::get<Config::Int*>(Config::FindField(u"APPLI_TYPE")->ref)->load(), 4);
}

TEST_F(ConfigTest, SkipListInOrder) {
  const StringArray& skip = Config::SKIP_OVERRIDE_STATIC_FIELD_NAMES();
  ASSERT_EQ(skip.Length(), 21);
  EXPECT_EQ(skip[0], u"DEBUG");
  EXPECT_EQ(skip[7], u"AD_UNIT_ID");
  EXPECT_EQ(skip[20], u"MU_VC_APPEND_JA");
  // A misspelt entry in the skip list would protect nothing without any sign of it, so each name
  // must belong to a real field.
  for (const String& name : skip) EXPECT_NE(Config::FindField(name), nullptr) << name;
}

TEST_F(ConfigTest, ConvertExtension) {
  struct Case {
    int32_t type;
    String file, want;
  };
  // Types 2 to 4 replace every .gif with .png and every .mld with .ogg, wherever they stand:
  // a.gif/b.mld.gif becomes a.png/b.ogg.png, folder included. Types 0 and 1 return the name
  // unchanged.
  const Case cases[] = {
      {2, u"a.gif/b.mld.gif", u"a.png/b.ogg.png"},
      {3, u"x.gif", u"x.png"},
      {4, u"x.mld", u"x.ogg"},
      {0, u"a.gif.mld", u"a.gif.mld"},
      {1, u"a.gif", u"a.gif"},
      {2, u"a.GIF", u"a.GIF"},  // ordinal
      {2, u"", u""},
  };
  for (const auto& c : cases) {
    Config::APPLI_TYPE.store(c.type);
    EXPECT_EQ(Config::ConvertExtension(c.file), c.want) << c.type << " " << c.file;
  }
  EXPECT_TRUE(Config::ConvertExtension(String()).IsNull());
}

TEST_F(ConfigTest, PlatformFollowsTheEditorOnly) {
  // With the editor flag off the emulated platform is ignored, so the PS4 value set next must
  // still give Android.
  Config::OMBRA_EDITOR.store(false);
  Config::editorPlatform_.store(static_cast<int32_t>(Platforms::PS4));
  EXPECT_EQ(Config::Platform(), Platforms::Android);
  EXPECT_FALSE(Config::IsConsole());
  Config::OMBRA_EDITOR.store(true);
  EXPECT_EQ(Config::Platform(), Platforms::PS4);
  EXPECT_TRUE(Config::IsPS4());
  EXPECT_TRUE(Config::IsConsole());
  // -1 means that no platform is emulated, and the answer falls back to Android even in the
  // editor.
  Config::editorPlatform_.store(-1);
  EXPECT_EQ(Config::Platform(), Platforms::Android);
  EXPECT_FALSE(Config::IsXbox());
  EXPECT_FALSE(Config::CheckVRAM());
}

namespace {

// Applies whole configurations; the snapshot puts every field back.
class ConfigCreateTest : public ::testing::Test {
 protected:
  // The assembly name decides whether Create treats the application as contained in another one,
  // so each test starts and ends without a name from its neighbours.
  void SetUp() override { ApplicationManager::SetCurrentAssemblyName(u""); }
  void TearDown() override {
    ApplicationManager::SetCurrentAssemblyName(u"");
    engine::PreferenceStore::DeleteKey(u"BUILD_EMULATION");
  }
  testsupport::ConfigSnapshot config_;
};

}  // namespace

TEST_F(ConfigCreateTest, CopiesDeclaredFieldsByNameAndIgnoresTheRest) {
  // On before the call, but the configuration itself turns it off. The value the game declares is
  // the one that decides how APPLI_TYPE is treated, so the type stays 2 although the game asks for
  // 0.
  Config::OMBRA_EDITOR = true;
  const Config::Overrides game{
      {u"OMBRA_EDITOR", false},
      {u"PID", int32_t{77}},
      {u"APPLI_NAME", String(u"Skybase")},
      {u"GUI_DIALOG", true},
      {u"NOT_A_CONFIG_FIELD", int32_t{5}},  // Config lacks it
      {u"SPLASH", true},                    // another kind: the field keeps its value
      {u"APPLI_TYPE", int32_t{0}},          // outside the editor the framework value stays
  };
  Config::Create(&game);
  EXPECT_FALSE(Config::OMBRA_EDITOR.load());
  EXPECT_EQ(Config::PID.load(), 77);
  EXPECT_EQ(Config::APPLI_NAME.Get(), u"Skybase");
  EXPECT_TRUE(Config::GUI_DIALOG.load());
  // The game gives a bool for a number field. The entry is skipped and not converted, which would
  // have made it 1.
  EXPECT_EQ(Config::SPLASH.load(), -1);
  EXPECT_EQ(Config::APPLI_TYPE.load(), 2);
  EXPECT_EQ(Config::AD_LOCATION.load(), 1);  // not declared: the default
  EXPECT_FALSE(Config::USE_FORMEDITOR.load());

  Config::PID = 1;
  Config::Create(nullptr);  // no configuration class: nothing changes
  EXPECT_EQ(Config::PID.load(), 1);
}

TEST_F(ConfigCreateTest, EditorTakesTheTypeTheEmulatedLanguageAndAStamp) {
  Config::OMBRA_EDITOR = true;
  // Cleared beforehand, so that a matching stamp below can only have been written by Create.
  Config::BUILD_TIMESTAMP = u"";
  engine::PreferenceStore::SetString(u"BUILD_EMULATION", u"en");
  // The editor flag is not declared here and stays on, so the type 4 is taken over. The language
  // declared as 0 gives way to the emulated en, which is 1.
  const Config::Overrides game{{u"APPLI_TYPE", int32_t{4}}, {u"LANGUAGE", int32_t{0}}};
  Config::Create(&game);
  EXPECT_EQ(Config::APPLI_TYPE.load(), 4);
  EXPECT_EQ(Config::LANGUAGE.load(), 1);
  const std::regex stamp("\\d\\d/\\d{1,2}/\\d{1,2} \\d\\d:\\d\\d");
  EXPECT_TRUE(std::regex_match(Config::BUILD_TIMESTAMP.Get().ToUtf8(), stamp)) << Config::BUILD_TIMESTAMP.Get();
}

TEST_F(ConfigCreateTest, ContainedApplicationKeepsTheSkipListFields) {
  const Config::Overrides game{{u"OMBRA_EDITOR", false}, {u"PRINT", false}, {u"SHOW_FPS", false},
                               {u"PID", int32_t{31}}};
  for (const bool contained : {false, true}) {
    // Set anew in each round, because Create in the round before has changed them. True is the
    // opposite of what the game declares, so the outcome shows whether the override was applied.
    Config::PRINT = true;
    Config::SHOW_FPS = true;
    Config::PID = 25;
    ApplicationManager::SetCurrentAssemblyName(contained ? u"Minigame" : u"");
    Config::Create(&game);
    // On its own, the application has its false applied; contained in another one, it finds true
    // still there, since PRINT and SHOW_FPS are on the skip list.
    EXPECT_EQ(Config::PRINT.load(), contained) << contained;
    EXPECT_EQ(Config::SHOW_FPS.load(), contained) << contained;
    EXPECT_EQ(Config::PID.load(), 31) << contained;  // not in the skip list
  }
  Config::PRINT = true;
}

TEST_F(ConfigCreateTest, DebugTurnsEveryLanguageOn) {
  // French is declared off and still ends up on, so the debug rule has to be applied after the
  // overrides are copied.
  const Config::Overrides game{{u"OMBRA_EDITOR", false}, {u"DEBUG", true}, {u"LANG_FR_ENABLE", false}};
  Config::Create(&game);
  EXPECT_TRUE(Config::LANG_HK_ENABLE.load());
  EXPECT_TRUE(Config::LANG_FR_ENABLE.load());
}

TEST_F(ConfigCreateTest, InitBuildsTheAddressesPerType) {
  Config::PID = 25;
  Config::APPLI_NAME = u"sky";
  Config::DEBUG = false;
  Config::APPLI_TYPE = 2;
  // The source address is null; type 2 does not need it, since its addresses come from the package
  // host, path and PID. Init reads the fields only when called, so each change below is followed
  // by another call.
  Config::Init(String());
  const String package = Config::PACKAGE_HOST + u"/" + Config::PACKAGE_PATH.Get() + u"/gm25/";
  EXPECT_EQ(Config::URL_PACKAGE.Get(), package + u"sky.jar");
  EXPECT_EQ(Config::URL_REGIST.Get(), package + u"regist.php?&pid=25");  // type 2: no cgi folder
  EXPECT_EQ(Config::URL_DATA.Get(), package + u"903/");
  EXPECT_EQ(Config::URL_SP.Get(), package + u"save.php?&pid=25");
  EXPECT_TRUE(Config::URL_SITE.Get().EndsWith(u"?pid=25&from=on50")) << Config::URL_SITE.Get();
  EXPECT_TRUE(Config::URL_SITE.Get().StartsWith(Config::PORTAL_ANDROID_PAGE.Get()));
  EXPECT_EQ(Config::URL_REVIEW.Get(), Config::REVIEW_PORTAL + u"/?gid=25&action=write-review");
  EXPECT_EQ(Config::ORVEL_ACOUNT_SERVER.Get(), Config::ACCOUNT_HOST + u"/web/");
  EXPECT_EQ(Config::NUMB_SERVER.Get(), Config::ACCOUNT_HOST + u"/ncmb/");
  EXPECT_TRUE(Config::ORVEL_NOTIFICATION_SERVER.Get().EndsWith(u"/android/notification/cgi/"));

  // The notification server is the root (scheme and host) of its host,
  // http or https.
  for (const char16_t* scheme : {u"http://", u"https://"}) {
    Config::NOTIFICATION_HOST = String(scheme) + u"push.example:8443/any/path/";
    Config::Init(String());
    EXPECT_EQ(Config::ORVEL_NOTIFICATION_SERVER.Get(),
              String(scheme) + u"push.example:8443/android/notification/cgi/");
  }

  Config::BUILD_TYPE = Config::BUILDTYPE_AMAZON;
  Config::Init(String());
  EXPECT_EQ(Config::URL_SITE.Get(), Config::PORTAL_ANDROID_PAGE + u"amazon/?pid=25&from=on50");

  Config::BUILD_TYPE = Config::BUILDTYPE_ZORE;
  // DEBUG together with this build type sends the site to the development campaign page, and the
  // account server moves to its development host.
  Config::DEBUG = true;
  Config::Init(String());
  EXPECT_EQ(Config::URL_SITE.Get(), Config::CAMPAIGN_PAGE_DEV.Get());
  EXPECT_EQ(Config::ORVEL_ACOUNT_SERVER.Get(), Config::ACCOUNT_HOST_DEV + u"/web/");

  // Types below 2 take the source address; the scripts sit in a cgi folder.
  Config::APPLI_TYPE = 0;
  Config::BUILD_TYPE = Config::BUILDTYPE_HATCH;
  // Off before the call, so the check at the end shows that Init turns it on.
  Config::GUI_DIALOG = false;
  Config::Init(u"http://host.example/a/b/app.jar");
  EXPECT_EQ(Config::URL_PACKAGE.Get(), u"http://host.example/a/b/app.jar");
  // The file name is cut from the source address and the path climbs two folders from there:
  // a/b/../../cgi is the cgi folder at the root of the host. The site address below uses the same
  // root.
  EXPECT_EQ(Config::URL_REGIST.Get(), u"http://host.example/a/b/../../cgi/regist.php?&pid=25");
  EXPECT_EQ(Config::URL_SITE.Get(), u"http://host.example/?&from=gm25");
  EXPECT_TRUE(Config::GUI_DIALOG.load());  // the hatch build draws its own dialogs
}

namespace {

class ConfigValueTest : public ::testing::Test {
 protected:
  // Points APPDATA at a private folder, so the tests neither read nor change the user's own file.
  // The name mixes the test seed with the fixture's address to keep it apart from others. The old
  // value is copied into a string before setenv, because the pointer from getenv may not survive
  // that call.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("skybase_config_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder_ / "Ombra");
    const char* old = std::getenv("APPDATA");
    hadAppData_ = old != nullptr;
    if (old) oldAppData_ = old;
    setenv("APPDATA", folder_.c_str(), 1);
  }
  // A variable that was not set before is removed again, since setting it to nothing would not be
  // the same state. The folder goes last, when APPDATA no longer points at it.
  void TearDown() override {
    if (hadAppData_) {
      setenv("APPDATA", oldAppData_.c_str(), 1);
    } else {
      unsetenv("APPDATA");
    }
    std::filesystem::remove_all(folder_);
  }
  // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
  // next read sees the whole text. A second call replaces the content.
  void Write(const std::string& text) { std::ofstream(folder_ / "Ombra" / "config.inf") << text; }
  std::filesystem::path folder_;
  bool hadAppData_ = false;
  std::string oldAppData_;
};

}  // namespace

TEST_F(ConfigValueTest, ReadsAlphanumericValuesAndMatchesTheKeyLiterally) {
  EXPECT_TRUE(Config::GetConfigValue(u"mode").IsNull());  // no file
  // The lines are chosen as traps: spaces around the key and value must be trimmed, axb would
  // answer for a.b if the key were used as a pattern, and a lone bracket would be an invalid
  // pattern.
  Write("first = 1\n  mode =  fast01  \naxb=9\nurl = http://x\n(=7\n");
  struct Case {
    const char16_t* key;
    String want;
  } const cases[] = {
      {u"mode", String(u"fast01")},
      {u"first", String(u"1")},
      {u"url", String()},   // a value with other characters
      {u"a.b", String()},   // the dot is no wildcard: "axb" does not answer
      {u"(", String(u"7")}, // a pattern character is an ordinary character
      {u"missing", String()},
      {u".*", String()},
  };
  for (const Case& c : cases) EXPECT_EQ(Config::GetConfigValue(c.key), c.want) << String(c.key);
}
