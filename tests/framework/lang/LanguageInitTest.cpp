/*
 * Exercises Language::Init from packaged files to stored preferences. The settings and pack files
 * in language.dat become an enabled and a disabled list, and the device locale or an earlier
 * stored choice decides the pack name kept in PlayerPrefs. With language_pack_format.txt present,
 * that pack is also selected through the hooks. Hooks, locale, archive and preferences must
 * therefore be in place before Init runs. The new-language notice and the error dialogs are
 * checked as well.
 */
#include <gtest/gtest.h>

#include "engine/sys/Clock.h"
#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/lang/LanguageState.h"
#include "tests/framework/lang/LanguageFixture.h"

namespace langtest {
namespace {

class LanguageInitTest : public LanguageFixture {
 protected:
  void SetUp() override {
    LanguageFixture::SetUp();
    UseLanguage(1);
    pack_ = std::make_shared<FakePack>();
    // Each header pairs a file name with the pack's name, code and one more text. Both fr files
    // carry the same code, which is what joins them into one row.
    pack_->headers = {{u"fr.csv", {u"Français", u"fr", u"A"}},
                      {u"fr(cpy).csv", {u"Français", u"fr", u"A"}},
                      {u"tw.csv", {u"中文", u"zh-TW", u"B"}},
                      {u"de.csv", {u"Deutsch", u"de", u"C"}}};
    Language::SetPackHooks(pack_);
    SetDeviceLocale("zh-HK");
  }
  void WriteArchive(const std::string& config) {
    // The copy stands before fr.csv on purpose for the ordering check: the expected
    // "fr.csv,fr(cpy).csv" can't come from archive order. The file in the sub folder has no header
    // in the fake pack and appears in no expected list.
    const auto jar = jarpack::WriteJar({Entry("config.inf", config), Entry("fr(cpy).csv", ""), Entry("tw.csv", ""),
                                        Entry("fr.csv", ""), Entry("de.csv", ""), Entry("sub/x.csv", "")});
    WriteAsset("language.dat", jar.bytes);
  }
  // Takes one cell from each row: cell 1 holds the file names, or a built-in name such as
  // *English, and cell 2 the language code.
  static std::vector<std::string> Column(const Array<StringArray>& rows, int32_t cell) {
    std::vector<std::string> out;
    for (const StringArray& row : rows) out.push_back(row[cell].ToUtf8());
    return out;
  }
  // Two packs with equal priority and one whose code ends in "!", which puts de.csv in the
  // disabled list.
  static constexpr const char* kConfig =
      "[language settings]\ncode = fr\npriority = 1\ncode = zh-TW\npriority = 1\ncode = de!\n";
  std::shared_ptr<FakePack> pack_;
};

TEST_F(LanguageInitTest, BuildsOrderedPackListsAndChoosesByLocale) {
  WriteArchive(kConfig);
  Language::Init();
  EXPECT_TRUE(Language::Initialized());
  EXPECT_EQ(Column(Language::SystemLangPackFiles(), 1),
            (std::vector<std::string>{"*English", "fr.csv,fr(cpy).csv", "tw.csv"}))
      << "by priority, a pack's copy second";
  EXPECT_EQ(Column(Language::DisableLangPackFiles(), 2), (std::vector<std::string>{"de", "ja-JP"}))
      << "switched off, last first";
  ASSERT_EQ(Language::SystemLangPackSettings().size(), 3u);
  EXPECT_TRUE(Language::LangConfig()->switchable_);
  EXPECT_EQ(PlayerPrefs::GetString(Language::PREF_LANG_PACK), u"tw.csv") << "Hong Kong chooses zh-TW";
  EXPECT_EQ(PlayerPrefs::GetInt(Language::PREF_LANG_MATCH, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetString(Language::PREF_LAST_LOCALE), u"zh-HK");
  EXPECT_TRUE(pack_->selected.empty()) << "without the format table no pack is selected";
  EXPECT_EQ(Language::NewLanguageState(), Language::LANGUAGENEW_STATE_DISP) << "first start";
}

TEST_F(LanguageInitTest, BuildSwitchTurnsPackOff) {
  WriteArchive("[language settings]\ncode = zh\npriority = 1\n");
  // Entry 2 is tw.csv. Its code has to equal the "zh" in the settings above for the two to meet;
  // fr and de have no settings here and don't turn up in the disabled list.
  pack_->headers[2].second.code = u"zh";
  Config::LANG_TW_ENABLE = false;
  Language::Init();
  EXPECT_EQ(Column(Language::DisableLangPackFiles(), 1), (std::vector<std::string>{"*Japanese", "tw.csv"}))
      << "zh-TW (101) sorts above Japanese (100); moved last first";
}

TEST_F(LanguageInitTest, BadSettingsLeaveNoRows) {
  // The section name is not the "[language settings]" that the other archives use, so no pack rows
  // come out of it.
  WriteArchive("[config]\nversion = x\n");
  Language::Init();
  EXPECT_EQ(Language::SystemLangPackFiles().Length(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(Language::PREF_LANG_PACK)) << "nothing to choose";
}

TEST_F(LanguageInitTest, StoredChoiceKeptOrDropped) {
  struct Case {
    const char* label;
    const char16_t* stored;
    int32_t match, changed;
    const char16_t* lastLocale;
    const char16_t* want;
  };
  // Each row holds what the previous start left behind. The device locale is zh-HK throughout, so
  // a dropped choice becomes tw.csv. In the second and fifth rows the player's own choice is
  // dropped too: a changed locale or a switched-off pack outweighs the changed flag.
  const Case cases[] = {
      {"a pack file under the same locale stays", u"fr.csv,fr(cpy).csv", 0, 0, u"zh-HK", u"fr.csv,fr(cpy).csv"},
      {"another locale at the last start", u"fr.csv,fr(cpy).csv", 1, 1, u"fr-FR", u"tw.csv"},
      {"a built-in fallback the player never chose", u"*English", 0, 0, u"zh-HK", u"tw.csv"},
      {"a built-in name the player chose", u"*English", 0, 1, u"zh-HK", u"*English"},
      {"a switched-off pack", u"de.csv", 1, 1, u"zh-HK", u"tw.csv"},
  };
  WriteArchive(kConfig);
  for (const auto& c : cases) {
    // Init stores its result, so all four preferences are written anew for each case, and the
    // reset means the hooks must be installed again.
    Language::ResetForTest();
    Language::SetPackHooks(pack_);
    PlayerPrefs::SetString(Language::PREF_LANG_PACK, c.stored);
    PlayerPrefs::SetInt(Language::PREF_LANG_MATCH, c.match);
    PlayerPrefs::SetInt(Language::PREF_USER_CHANGED, c.changed);
    PlayerPrefs::SetString(Language::PREF_LAST_LOCALE, c.lastLocale);
    Language::Init();
    EXPECT_EQ(PlayerPrefs::GetString(Language::PREF_LANG_PACK), c.want) << c.label;
  }
}

TEST_F(LanguageInitTest, FormatTableSelectsStoredPack) {
  WriteArchive(kConfig);
  // The numbers are character codes: 44 in the third cell is the comma expected as the segment
  // separator. Names are looked up in lower case, a line may end in \r\n, and a fourth cell is
  // ignored.
  WriteAsset("language_pack_format.txt", "Master,10,9\r\nTalk,13,44,extra\n");
  Language::Init();
  const auto formats = Language::LangPackFormats();
  ASSERT_TRUE(formats);
  ASSERT_EQ(formats->count(u"master"), 1u);
  EXPECT_EQ(formats->at(u"talk").segmentSeparator, u',');
  EXPECT_EQ(pack_->selected, (std::vector<String>{u"tw.csv"}));

  Language::ResetForTest();
  // Same table with an empty line in the middle. Init throws here instead of skipping it, unlike
  // the rule file of the forced translation, where blank lines are passed over.
  WriteAsset("language_pack_format.txt", "Master,10,9\n\nTalk,13,44\n");
  try {
    Language::Init();
    ADD_FAILURE() << "an empty line fails the start-up";
  } catch (const sys::Exception& e) {
    EXPECT_EQ(e.Message(), u"language_pack_format.txt の解析に失敗");
  }
}

TEST_F(LanguageInitTest, NewLanguageNotice) {
  WriteArchive(kConfig);
  Language::Init();
  Language::SaveNewLanguage();
  EXPECT_EQ(Language::NewLanguageState(), Language::LANGUAGENEW_STATE_NONE);
  // The stored 3 equals the number of enabled rows that kConfig gives: *English, the fr pair and
  // tw.csv.
  EXPECT_EQ(PlayerPrefs::GetInt(Language::PREF_LANG_NEW, 0), 3);
  // Each check starts from INIT. With 3 stored nothing is new and the state becomes NONE; with 2
  // stored the same three rows count as news and it becomes DISP.
  Language::SetNewLanguageState(Language::LANGUAGENEW_STATE_INIT);
  Language::CheckNewLanguage();
  EXPECT_EQ(Language::NewLanguageState(), Language::LANGUAGENEW_STATE_NONE) << "no more packs than last time";
  PlayerPrefs::SetInt(Language::PREF_LANG_NEW, 2);
  Language::SetNewLanguageState(Language::LANGUAGENEW_STATE_INIT);
  Language::CheckNewLanguage();
  EXPECT_EQ(Language::NewLanguageState(), Language::LANGUAGENEW_STATE_DISP);
  Language::DeleteNewLanguage();
  EXPECT_FALSE(PlayerPrefs::HasKey(Language::PREF_LANG_NEW));
}

}  // namespace
}  // namespace langtest

namespace langtest {
namespace {

TEST_F(LanguageInitTest, ABrokenPackListIsShownInAnErrorDialogWhileLogging) {
  // The fixture does not save GUI_DIALOG, so the old value is kept here and written back at the
  // end. PRINT is restored by TearDown.
  const bool guiDialog = Config::GUI_DIALOG.load();
  Config::GUI_DIALOG = true;
  Config::PRINT = true;
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1'000'000));
  WriteArchive("[config]\nversion = x\n");
  Language::Init();
  const std::shared_ptr<orvel::Dialog> shown = orvel::Dialog::Current();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetType(), orvel::Dialog::DIALOG_ERROR);
  EXPECT_EQ(shown->GetTitle(), String(u"error"));
  EXPECT_TRUE(shown->GetText().StartsWith(u"Failed to load language setting.")) << shown->GetText().ToUtf8();
  orvel::DialogForm(0, u"", u"", String(), false).Decide();
  shown->Finish();
  Config::GUI_DIALOG = guiDialog;
}

TEST_F(LanguageInitTest, ALanguageErrorDialogNeverCarriesALink) {
  const bool guiDialog = Config::GUI_DIALOG.load();
  Config::GUI_DIALOG = true;
  // Tabs in the message come out as spaces, so the address stays part of the visible text and
  // GetUrl remains null.
  orvel::detail::ShowErrorDialog(u"Error", u"bad pack\thttps://example.com/\tx");
  const std::shared_ptr<orvel::Dialog> shown = orvel::Dialog::Current();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetTitle(), String(u"Error"));
  EXPECT_EQ(shown->GetText(), String(u"bad pack https://example.com/ x"));
  EXPECT_TRUE(shown->GetUrl().IsNull());
  orvel::DialogForm(0, u"", u"", String(), false).Decide();
  shown->Finish();
  Config::GUI_DIALOG = guiDialog;
}

}  // namespace
}  // namespace langtest
