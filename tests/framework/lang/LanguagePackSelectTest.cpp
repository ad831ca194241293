/*
 * Checks how SetLanguagePack turns a name into a loaded pack and what it leaves behind. An archive
 * name is looked up in language.dat, a reserved name selects a language without a pack, and other
 * names count as custom locations whose bytes are kept in the data folder. The fixture's hooks
 * record each callback in member fields, which the tests compare together with the preferences and
 * the pack state. A second fixture adds a page-view recorder on top of the same set-up.
 */
#include "framework/io/store/PlayerPrefs.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguagePack.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "tests/framework/lang/LanguagePackFixture.h"

using namespace orvel;
using namespace langtest;

namespace {

// The colon and slashes keep this from being an archive name, so it is handled as a custom
// location.
constexpr const char* kAddress = "https://packs.example.test/my-pack.csv";

// Stands in for the game side of the hooks: the lambdas capture this fixture and only count, store
// or answer. They are valid only as long as the fixture lives.
class SelectTest : public PackTest {
 protected:
  void SetUp() override {
    // The base resets the pack state, so it has to run before the hooks are installed and the
    // files packaged.
    PackTest::SetUp();
    Template("1,text,0-1,Hello\n2,text,1-1,World\n");
    // The ko entry carries a title of its own to show that it is overridden. The a and b entries
    // both translate record 1, which shows which of the two wins.
    PackageBytes("language.dat", Archive({Entry("ko.csv", "@language,ko-kr\n@title,Mine\n#1,annyeong\n"),
                                          Entry("a.csv", "@language,fr\n#1,main\n"),
                                          Entry("b.csv", "#1,copy\n#2,monde\n")}));
    auto& hooks = LanguagePack::Hooks();
    // Reads the field at call time, so a test can switch the language between two choices.
    hooks.currentLanguage = [this] { return language_; };
    hooks.setPriorityLanguage = [this](int32_t p) { priority_ = p; };
    hooks.emptyGameTables = [this] { ++emptied_; };
    hooks.loadTranslateTable = [this] { ++translateTables_; };
    hooks.clearCache = [this] { ++cleared_; };
    hooks.showError = [this](const String& title, const String& message) {
      errors_.push_back(title.ToUtf8() + ": " + message.ToUtf8());
    };
  }

  // Gives "<null>" when no custom file has been stored, which differs from an empty file.
  static std::string CustomFile() {
    return TextOf(Storage::Read(Storage::MEDIA_DATAFOLDER, false, String(LanguagePack::CUSTOM_LANG_FILE)));
  }
  // An absent key and a stored empty string both read as "" here; a test that must tell them apart
  // also asks HasKey.
  static std::string Pref(const char16_t* key) { return PlayerPrefs::GetString(String(key)).ToUtf8(); }

  int32_t language_ = Language::JAPANESE;
  // Starts at a value that no test expects, since -1 is a real result of choosing the empty name.
  int32_t priority_ = -2;
  int emptied_ = 0;
  int translateTables_ = 0;
  int cleared_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace

// An archive name is null, empty, or one or two entries joined by a comma. The cases accept
// letters, digits, underscores, parentheses and hyphens before a lower-case .csv, and refuse
// spaces, paths and an empty stem.
TEST(LanguagePackNames, ArchiveNamesAndCustomLocations) {
  const std::pair<String, bool> cases[] = {
      {String(), true},        {u"", true},          {u"ko.csv", true},           {u"Zh_(TW)-1.csv", true},
      {u"a.csv,b.csv", true},  {u"a.csv,b.csv,c.csv", false}, {u".csv", false},  {u"a.csv,", false},
      {u"../x.csv", false},    {u"a b.csv", false},  {u"ko.CSV", false},          {u"https://x/ko.csv", false},
  };
  for (const auto& [name, archive] : cases) {
    EXPECT_EQ(LanguagePack::IsArchiveName(name), archive) << (name.IsNull() ? "null" : name.ToUtf8());
  }
}

TEST_F(SelectTest, ArchivePackTakesTheTitleOfItsCode) {
  // The entry's title "Mine" gives way to the title belonging to ko-KR, and the code itself is
  // normalised from ko-kr. The last argument asks for the choice to be saved, which is why the
  // preference is set afterwards.
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(u"ko.csv"), ByteArray(), true));
  EXPECT_EQ(LanguagePack::Code(), u"ko-KR");
  EXPECT_EQ(LanguagePack::Title(), u"한국어");
  EXPECT_EQ(LanguagePack::Author(), u"Quenvale");
  EXPECT_EQ(LanguagePack::GetLanguagePackFile(), u"ko.csv");
  EXPECT_EQ(To(1), std::vector<std::string>{"annyeong"});
  EXPECT_EQ(Pref(LanguagePack::PREF_LANG_PACK), "ko.csv");
  EXPECT_EQ(priority_, Language::ENGLISH);
  EXPECT_EQ(cleared_, 1);

  // Bytes handed in under an archive name load as an archive pack; nothing
  // goes to the data folder.
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(u"ko.csv"), BytesOf("@language,zh-cn\n@title,X\n#2,shijie\n"), false));
  EXPECT_EQ(LanguagePack::Title(), u"中文(简体)");
  EXPECT_EQ(To(2), std::vector<std::string>{"shijie"});
  EXPECT_EQ(CustomFile(), "<null>");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SelectTest, TwoEntriesLoadAsMainAndSecond) {
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(u"a.csv,b.csv"), ByteArray(), false));
  EXPECT_EQ(To(1), std::vector<std::string>{"main"});
  EXPECT_EQ(To(2), std::vector<std::string>{"monde"});
  // A missing entry installs no pack and succeeds.
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(u"missing.csv"), ByteArray(), false));
  EXPECT_FALSE(LanguagePack::Loaded());
  // Three names are no archive name: a custom location without a file.
  EXPECT_FALSE(LanguagePack::SetLanguagePack(String(u"a.csv,b.csv,c.csv"), ByteArray(), false));
  // The failed choice leaves the name of the last successful one, even though that one installed
  // no pack.
  EXPECT_EQ(LanguagePack::GetLanguagePackFile(), u"missing.csv");
}

TEST_F(SelectTest, CustomPackIsKeptAndServedAgain) {
  const std::string bytes = "@language,de\n@title,Deutsch (mine)\n@author,Someone\n#1,Hallo\n";
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(kAddress), BytesOf(bytes), true));
  EXPECT_EQ(LanguagePack::Title(), u"Deutsch (mine)");
  EXPECT_EQ(LanguagePack::Author(), u"Someone");
  EXPECT_EQ(CustomFile(), bytes);
  EXPECT_EQ(Pref(LanguagePack::PREF_CUSTOM_LANG_LOCATION), kAddress);
  EXPECT_EQ(Pref(LanguagePack::PREF_LANG_PACK), kAddress);
  EXPECT_EQ(LanguagePack::GetCustomLanguagePackLocation(), String(kAddress));

  // Unloading first proves that the next call, which passes no bytes, gets Hallo from the kept
  // file and not from a pack still in memory.
  LanguagePack::LoadLanguagePack(ByteArray(), ByteArray());
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(kAddress), ByteArray(), false));
  EXPECT_EQ(To(1), std::vector<std::string>{"Hallo"});
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SelectTest, FailingCustomPackShowsErrorAndKeepsTheOldFile) {
  const std::string good = "@language,de\n#1,Hallo\n";
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(kAddress), BytesOf(good), true));
  // The first pack names a record outside the template's table, the second cuts from position 9 of
  // a two-character text. Both must fail before the stored file, the saved location or the loaded
  // pack is touched.
  const char* bad[] = {"@language,xx\n#99999,outside\n", "#1,=MID(#2,9)\n#2,ab\n"};
  for (const char* pack : bad) {
    errors_.clear();
    EXPECT_FALSE(LanguagePack::SetLanguagePack(String(u"https://other.example.test/p.csv"), BytesOf(pack), true));
    ASSERT_EQ(errors_.size(), 1u) << pack;
    EXPECT_TRUE(errors_[0].starts_with("Error: ")) << errors_[0];
    EXPECT_GT(errors_[0].size(), std::string("Error: ").size());
    EXPECT_EQ(CustomFile(), good);
    EXPECT_EQ(Pref(LanguagePack::PREF_CUSTOM_LANG_LOCATION), kAddress);
    EXPECT_EQ(LanguagePack::GetLanguagePackFile(), String(kAddress));
    EXPECT_EQ(LanguagePack::Code(), u"de");
  }
  // A failing archive pack is silent.
  errors_.clear();
  EXPECT_FALSE(LanguagePack::SetLanguagePack(String(u"ko.csv"), BytesOf("#99999,x\n"), false));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SelectTest, CustomLocationWithoutFileFails) {
  // Neither bytes nor a kept file exist, so the call fails quietly: no error is shown, and nothing
  // is saved although saving was requested.
  EXPECT_FALSE(LanguagePack::SetLanguagePack(String(kAddress), ByteArray(), true));
  EXPECT_EQ(Pref(LanguagePack::PREF_LANG_PACK), "");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SelectTest, ReservedNamesInstallNoPack) {
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(u"ko.csv"), ByteArray(), false));
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(LanguagePack::ORVEL_ENGLISH), ByteArray(), true));
  EXPECT_FALSE(LanguagePack::Loaded());
  EXPECT_EQ(LanguagePack::Code(), u"en-US");
  EXPECT_EQ(LanguagePack::Title(), u"English");
  EXPECT_EQ(priority_, Language::ENGLISH);
  // Counted since set-up, so the ko.csv choice before it did not load the translate table.
  EXPECT_EQ(translateTables_, 1);
  EXPECT_EQ(Pref(LanguagePack::PREF_LANG_PACK), "*English");

  language_ = Language::ENGLISH;
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(LanguagePack::ORVEL_JAPANESE), ByteArray(), false));
  EXPECT_EQ(priority_, Language::JAPANESE);
  EXPECT_EQ(emptied_, 1);
  EXPECT_EQ(LanguagePack::Code(), u"ja-JP");
  EXPECT_EQ(LanguagePack::Title(), u"日本語");
}

TEST_F(SelectTest, EmptyNameInJapaneseEmptiesTheTables) {
  // This choice is tested with the game reported as initialised.
  LanguagePack::Hooks().initialized = [] { return true; };
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(u""), ByteArray(), true));
  EXPECT_EQ(emptied_, 1);
  EXPECT_EQ(priority_, -1);
  EXPECT_FALSE(LanguagePack::Loaded());
  // The empty name is a real choice and is stored as such; the key's presence tells it from never
  // having chosen.
  EXPECT_TRUE(PlayerPrefs::HasKey(String(LanguagePack::PREF_LANG_PACK)));
  EXPECT_EQ(Pref(LanguagePack::PREF_LANG_PACK), "");
  EXPECT_EQ(PlayerPrefs::GetInt(String(LanguagePack::PREF_USER_CHANGED), 0), 1);
}

namespace {

// What the installed page-view report received, in order.
struct PageView {
  std::vector<std::string> parts;
  bool dispatch = false;
  friend bool operator==(const PageView&, const PageView&) = default;
};
// Filled by a free function that has no fixture to write to, so the list is global and must be
// cleared before each test.
std::vector<PageView> g_pageViews;

void RecordPageView(const StringArray& parts, bool dispatch) {
  PageView view{{}, dispatch};
  // Null parts are written as "<null>" so that a comparison can tell them from empty ones.
  for (int32_t i = 0; i < parts.Length(); ++i) view.parts.push_back(parts[i].IsNull() ? "<null>" : parts[i].ToUtf8());
  g_pageViews.push_back(std::move(view));
}

class PageViewTest : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    g_pageViews.clear();
    LanguagePack::SetPageViewReporter(&RecordPageView);
  }
  void TearDown() override {
    // The recorder is removed before the base tears down, so it does not stay installed for tests
    // that use other fixtures.
    LanguagePack::SetPageViewReporter(nullptr);
    SelectTest::TearDown();
  }
};

}  // namespace

TEST_F(PageViewTest, EachChoiceReportsItsPageViewAndASavedOneSendsThem) {
  const std::string custom = "@language,de\n@author,Someone\n#1,Hallo\n";
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(LanguagePack::ORVEL_ENGLISH), ByteArray(), true));
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(u"ko.csv"), ByteArray(), false));
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(kAddress), BytesOf(custom), true));
  // The location goes along only while the player allows it.
  PlayerPrefs::SetInt(String(LanguagePack::PREF_CUSTOM_LANG_SEND), 1);
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(kAddress), BytesOf(custom), false));
  ASSERT_TRUE(LanguagePack::SetLanguagePack(String(u"ko.csv"), ByteArray(), true));
  // The flag follows the save argument of each call. A custom pack reports just its code until the
  // send preference is 1, then also its author and the URL-encoded location. The last ko.csv
  // choice still reports only its code with that preference set.
  const std::vector<PageView> expected{
      {{"*English"}, true},
      {{"ko-KR"}, false},
      {{"de"}, true},
      {{"de", "Someone", URLEncoder::Encode(String(kAddress)).ToUtf8()}, false},
      {{"ko-KR"}, true},
  };
  EXPECT_EQ(g_pageViews, expected);

  // A choice that fails reports nothing.
  g_pageViews.clear();
  EXPECT_FALSE(LanguagePack::SetLanguagePack(String(u"ko.csv"), BytesOf("#99999,x\n"), true));
  EXPECT_FALSE(LanguagePack::SetLanguagePack(String(u"https://other.example.test/p.csv"), BytesOf("#1,=MID(#2,9)\n#2,ab\n"),
                                             true));
  EXPECT_TRUE(g_pageViews.empty());
}
