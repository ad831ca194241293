#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/app/Config.h"

using namespace orvel;

namespace {

// Restores the fields a test changes.
class ConfigTest : public ::testing::Test {
 protected:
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
  for (const auto& f : Config::Fields()) EXPECT_TRUE(names.insert(f.name).second) << String(f.name);

  using Want = std::variant<bool, int32_t, String>;
  struct Case {
    const char16_t* name;
    Want want;
  };
  const Case cases[] = {
      {u"APPLI_TYPE", int32_t{2}},       {u"PID", int32_t{25}},        {u"APPLI_VERSION", int32_t{100}},
      {u"LANGUAGE", int32_t{-1}},        {u"SPLASH", int32_t{-1}},     {u"AD_LOCATION", int32_t{1}},
      {u"PRINT", true},                  {u"SAVEDATA_LOCALIZE", false}, {u"OMBRA_EDITOR", true},
      {u"DEBUG", true},                  {u"LANG_HK_ENABLE", false},   {u"LANG_EN_ENABLE", true},
      {u"USE_HEAP_STORAGE", true},       {u"HTTPS", false},            {u"POST_MARK", true},
      {u"OUTPUT_CSV_NAME", String(u"output")}, {u"ROOT_FOLDER", String(u"")},
      {u"APP_ID", String()},             {u"CGI_COMMON_QUERY", String(u"")},
      {u"checkCount_", int32_t{0}},      {u"URL_VERSIONUP", String(u"")},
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
  EXPECT_EQ(Config::FindField(u"NO_SUCH_FIELD"), nullptr);
  EXPECT_EQ(Config::FindField(String()), nullptr);
  EXPECT_EQ(Config::FindField(u"print"), nullptr);  // names are exact
}

TEST_F(ConfigTest, RegistryReachesTheFieldItself) {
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
  for (const String& name : skip) EXPECT_NE(Config::FindField(name), nullptr) << name;
}

TEST_F(ConfigTest, ConvertExtension) {
  struct Case {
    int32_t type;
    String file, want;
  };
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
  Config::OMBRA_EDITOR.store(false);
  Config::editorPlatform_.store(static_cast<int32_t>(Platforms::PS4));
  EXPECT_EQ(Config::Platform(), Platforms::Android);
  EXPECT_FALSE(Config::IsConsole());
  Config::OMBRA_EDITOR.store(true);
  EXPECT_EQ(Config::Platform(), Platforms::PS4);
  EXPECT_TRUE(Config::IsPS4());
  EXPECT_TRUE(Config::IsConsole());
  Config::editorPlatform_.store(-1);
  EXPECT_EQ(Config::Platform(), Platforms::Android);
  EXPECT_FALSE(Config::IsXbox());
  EXPECT_FALSE(Config::CheckVRAM());
}
