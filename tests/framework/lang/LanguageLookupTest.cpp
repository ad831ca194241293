/*
 * Covers how TranslateText and its relatives find a text: the game table first, then the pack's
 * built-in table, then the soft labels, with the multi-language dictionary and the console wording
 * beside them. A text can match through variants made when a table is built, or through tags set
 * aside at look-up. Results are cached, so a test that changes a table or pack clears the cache or
 * resets Language before it asks for the same text again.
 */
#include <gtest/gtest.h>

#include "tests/framework/lang/LanguageFixture.h"

namespace langtest {
namespace {

class LanguageLookupTest : public LanguageFixture {
 protected:
  void SetUp() override {
    LanguageFixture::SetUp();
    UseLanguage(1);
    pack_ = std::make_shared<FakePack>();
    Language::SetPackHooks(pack_);
  }
  std::shared_ptr<FakePack> pack_;
};

TEST_F(LanguageLookupTest, NullEmptyAndFixedTexts) {
  EXPECT_TRUE(Language::TranslateText(String(), true).IsNull());
  EXPECT_TRUE(Language::LT(String(), u"a").IsNull());
  EXPECT_EQ(Language::TranslateText(u"", true), u"");
  EXPECT_TRUE(Language::GetTranslateCache(u"", String()).IsNull()) << "the empty text is not cached";
  // No table is set yet, so this fixed text is blanked by the look-up itself.
  EXPECT_EQ(Language::TranslateText(u"電源キーを押さないでください。", true), u"");
  Language::SetTextTable(Rows({{u"ab", u"X"}}));
  // The \b marks are removed from the result, but the table's X for "ab" is not used.
  EXPECT_EQ(Language::TranslateText(u"\ba\bb\b", true), u"ab") << "untranslated without force translation";
}

TEST_F(LanguageLookupTest, GameTableSpellings) {
  // The rows mix hex, decimal, closed and unclosed colour tags, so each case can ask for a
  // spelling other than the one stored.
  Language::SetTextTable(Rows({{u"はい", u"Yes"},
                               {u"<co=FF0000>赤</co>", u"Red"},
                               {u"<co=0,255,0>緑</co>", u"Green"},
                               {u"<co=0000ff>青", u"Blue"},
                               {u"波～線", u"Wave"},
                               {u"一<br>二", u"One Two"},
                               {u"位置", u"<po=c>Place"}}));
  struct Case {
    const char* label;
    String text, want;
  };
  // The two 青 cases with closing tags show two routes. For "<co=0000FF>青</co>" the closing tag is
  // set aside, the unclosed row matches and the tag is put back, giving "Blue</co>".
  // "<co=0,0,255>青</co>" equals the row's decimal variant, which was closed when it was made, so
  // it matches whole and nothing is added.
  const Case cases[] = {
      {"plain", u"はい", u"Yes"},
      {"trailing closing tag put back", u"はい</co>", u"Yes</co>"},
      {"two trailing closing tags", u"はい</si></co>", u"Yes</si></co>"},
      {"leading position tag kept", u"<po=left>はい", u"<po=left>Yes"},
      {"upper-case hex finds lower-case row", u"<co=FF0000>赤</co>", u"Red"},
      {"lower-case hex finds it too", u"<co=ff0000>赤</co>", u"Red"},
      {"decimal spelling of a hex row", u"<co=255,0,0>赤</co>", u"Red"},
      {"hex spelling of a decimal row", u"<co=00FF00>緑</co>", u"Green"},
      {"unclosed row found with its closing", u"<co=0000FF>青</co>", u"Blue</co>"},
      {"unclosed row's decimal variant is closed", u"<co=0,0,255>青</co>", u"Blue"},
      {"unclosed row found as written", u"<co=0000ff>青", u"Blue"},
      {"wave dash variant", u"波〜線", u"Wave"},
      {"fullwidth tilde as written", u"波～線", u"Wave"},
      {"line feed matches <br>", u"一\n二", u"One Two"},
      {"carriage return pair matches <br>", u"一\r\n二", u"One Two"},
      {"translation loses its position tag", u"位置", u"Place"},
      {"unknown text unchanged", u"いいえ", u"いいえ"},
  };
  for (const auto& c : cases) {
    Language::ClearCache();
    EXPECT_EQ(Language::TranslateText(c.text, true), c.want) << c.label;
  }
}

TEST_F(LanguageLookupTest, TabListsWholeThenPerItem) {
  // Inside a table a tab is written as ¥t; the whole-list row matches a text with a real tab, and
  // its translation comes back with a real tab.
  Language::SetTextTable(Rows({{u"はい¥tいいえ", u"Yes¥tNo"}, {u"はい", u"Yes"}, {u"戻る", u"Back"}}));
  EXPECT_EQ(Language::TranslateText(u"はい\tいいえ", true), u"Yes\tNo") << "whole list";
  EXPECT_EQ(Language::TranslateText(u" はい \t戻る\tなし", true), u"Yes\tBack\tなし") << "trimmed items";
  // This call leaves the unchanged text in the cache. The next one asks for item-wise look-up but
  // gets that entry, until ClearCache lets the items be translated.
  EXPECT_EQ(Language::TranslateText(u"戻る\tはい", false), u"戻る\tはい") << "no item-wise look-up";
  EXPECT_EQ(Language::TranslateText(u"戻る\tはい", true), u"戻る\tはい") << "the cache ignores tabCheck";
  Language::ClearCache();
  EXPECT_EQ(Language::TranslateText(u"戻る\tはい", true), u"Back\tYes");
}

TEST_F(LanguageLookupTest, LtFillsTranslatedArguments) {
  // The pattern is translated before its places are filled: "<0>年" becomes "Yr <0>", then "Yr 3".
  // Arguments are split at tabs and translated one by one, so はい and いいえ arrive as Yes and No.
  Language::SetTextTable(Rows({{u"<0>年", u"Yr <0>"}, {u"はい", u"Yes"}, {u"いいえ", u"No"}, {u"<0>と<1>", u"<0> and <1>"}}));
  EXPECT_EQ(Language::LT(u"<0>年", u"3"), u"Yr 3");
  EXPECT_EQ(Language::LT(u"<0>年", int64_t{12}), u"Yr 12");
  EXPECT_EQ(Language::LT(u"<0>と<1>", u"はい\tいいえ"), u"Yes and No");
  EXPECT_EQ(Language::LT(u"<0>年", sys::Exception(String(u"x"))), u"Yr System.Exception: x");
}

TEST_F(LanguageLookupTest, ChainOrderAndLanguages) {
  // The third row has two translations: cell 1 serves while no pack is loaded, cell 2 once one is.
  pack_->builtIn = Rows({{u"はい", u"BuiltIn"}, {u"保存", u"Save"}, {u"三", u"Three", u"Drei"}});
  pack_->builtInSoft = Rows({{u"メニュー", u"Menu"}});
  Language::SetTextTable(Rows({{u"はい", u"Game"}}));
  Language::SetSoftLabelTable(Rows({{u"戻る", u"Back"}}));
  EXPECT_EQ(Language::TranslateText(u"はい", true), u"Game") << "the game table first";
  EXPECT_EQ(Language::TranslateText(u"保存", true), u"Save") << "then the built-in table";
  EXPECT_EQ(Language::TranslateText(u"戻る", true), u"Back") << "then the soft labels";
  EXPECT_EQ(Language::TranslateSoftLabel(u"メニュー"), u"Menu");
  pack_->loaded = true;
  Language::ClearCache();
  // The built-in table was already made from cell 1 by the look-ups above. Clearing the result
  // cache alone would not make it anew for the loaded pack.
  Language::ResetBuiltInTextTable();
  EXPECT_EQ(Language::TranslateText(u"三", true), u"Drei") << "a pack's cell 2";

  // The reset inside drops hooks and tables, hence the repeated set-up. In Japanese the game's own
  // two tables still apply while both built-in ones are left out.
  UseLanguage(0);
  Language::SetPackHooks(pack_);
  pack_->loaded = false;
  Language::SetTextTable(Rows({{u"はい", u"Game"}}));
  Language::SetSoftLabelTable(Rows({{u"戻る", u"Back"}}));
  EXPECT_EQ(Language::TranslateText(u"はい", true), u"Game") << "game tables in every language";
  EXPECT_EQ(Language::TranslateText(u"戻る", true), u"Back");
  EXPECT_EQ(Language::TranslateText(u"保存", true), u"保存") << "no built-in table in Japanese";
  EXPECT_EQ(Language::TranslateSoftLabel(u"メニュー"), u"メニュー");
}

TEST_F(LanguageLookupTest, MultiLanguageDictionaryAndSwitchOff) {
  // はい is in both the dictionary and the game table, so its answer shows which one wins: the table
  // without a pack, the dictionary with one loaded.
  pack_->multi = {{u"確認", u"Confirm"}, {u"はい", u"Oui"}};
  Language::SetTextTable(Rows({{u"はい", u"Yes"}}));
  EXPECT_EQ(Language::TranslateText(u"確認", true), u"Confirm") << "untranslated text";
  EXPECT_EQ(Language::TranslateText(u"はい", true), u"Yes") << "found, no pack: the table's";
  pack_->loaded = true;
  Language::ClearCache();
  EXPECT_EQ(Language::TranslateText(u"はい", true), u"Oui") << "a pack that does not define it";
  Language::SetTranslateEnable(false);
  // 確認 has not been asked for since ClearCache, so this answer comes from the dictionary and not
  // from an old cache entry.
  EXPECT_EQ(Language::TranslateText(u"確認", true), u"Confirm") << "the dictionary ignores the switch";
  EXPECT_EQ(Language::TranslateSoftLabel(u"確認"), u"確認");
}

TEST_F(LanguageLookupTest, ConsoleWordingFollowsDevice) {
  int32_t device = 1;
  bool glyphs = false;
  // Both callbacks read the locals by reference, so the assignments below act like a player
  // changing device between two look-ups.
  Language::SetInputState([&device] { return device; }, [&glyphs] { return glyphs; });
  pack_->console = {{u"タップ", u"Press A"}, {u"次<br>へ", u"Next"}};
  EXPECT_EQ(Language::TranslateText(u"タップ", true), u"タップ");
  device = 4;
  glyphs = true;
  // No ClearCache is needed although タップ was cached unchanged a moment ago, because the device is
  // part of the key.
  EXPECT_EQ(Language::TranslateText(u"タップ", true), u"Press A") << "a new device is a new cache key";
  EXPECT_EQ(Language::TranslateText(u"<po=c>タップ</po>", true), u"<po=c>Press A</po>")
      << "found once the closing tag is set aside";
  EXPECT_EQ(Language::TranslateText(u"次\nへ", true), u"Next");
  String to;
  // Called directly, the function gives back the text without </po>, where TranslateText above
  // puts it back. On a miss it returns false and still fills the output with the source text.
  EXPECT_TRUE(Language::TranslateConsoleText(u"<po=c>タップ</po>", to));
  EXPECT_EQ(to, u"<po=c>Press A") << "position tags are no part of the key";
  EXPECT_FALSE(Language::TranslateConsoleText(u"なし", to));
  EXPECT_EQ(to, u"なし");
}

// Every hit restarts the count. Stored at 100 and read at 119, the entry is still there at 138
// (119 + 19), which is 38 frames after it was stored; read again at 138, it is gone at 158 (138 +
// 20).
TEST_F(LanguageLookupTest, CacheEntryLivesTwentyFrames) {
  IApplication::TotalFrames = 100;
  Language::SetTranslateCache(u"a", u"x", u"A");
  for (int32_t frame = 101; frame <= 119; ++frame) {
    IApplication::TotalFrames = frame;
    Language::RemoveExpiredTranslateCache();
  }
  IApplication::TotalFrames = 119;
  Language::RemoveExpiredTranslateCache();
  EXPECT_EQ(Language::GetTranslateCache(u"a", u"x"), u"A") << "alive at f + 19; the hit renews it";
  EXPECT_TRUE(Language::GetTranslateCache(u"a", String()).IsNull()) << "arguments are part of the key";
  IApplication::TotalFrames = 138;
  Language::RemoveExpiredTranslateCache();
  EXPECT_EQ(Language::GetTranslateCache(u"a", u"x"), u"A");
  IApplication::TotalFrames = 158;
  Language::RemoveExpiredTranslateCache();
  EXPECT_TRUE(Language::GetTranslateCache(u"a", u"x").IsNull()) << "gone at f + 20";
}

TEST_F(LanguageLookupTest, MakeTextTableBucketsAndVariants) {
  // The table is indexed by source length, then by entry; in an entry, cell 0 is the source and
  // cell 1 the translation.
  const TextRows rows = Rows({{u"<co=FF0000>赤", u"<po=x>Red"}, {u"～", u"tilde"}, {u"a\\b", u"c\\d"}, {u"only"}});
  const TextTable table = Language::MakeTextTable(rows);
  // "<co=255,0,0>赤</co>" has 18 units: 12 for the opening tag, 1 for the character and 5 for the
  // closing tag. Index 18 needs a length of 19.
  ASSERT_EQ(table.Length(), 19) << "the longest source is the closed decimal variant";
  // The const covers the handle, not the cells: a caller's rows change when a table is made from
  // them.
  EXPECT_EQ(rows[0][0], u"<co=ff0000>赤") << "rows are normalised in place";
  EXPECT_EQ(rows[0][1], u"Red");
  ASSERT_FALSE(table[1].IsNull());
  EXPECT_EQ(table[1].Length(), 2) << "\"～\" and its \"〜\" variant";
  EXPECT_EQ(table[3][0][0], u"a¥b") << "backslashes as yen outside Japanese";
  EXPECT_EQ(table[3][0][1], u"c¥d");
  EXPECT_TRUE(table[4].IsNull()) << "a row without a translation holds no entry";
  EXPECT_EQ(table[18][0][0], u"<co=255,0,0>赤</co>");
  EXPECT_TRUE(Language::MakeTextTable(TextRows()).IsNull());
}

TEST_F(LanguageLookupTest, AdjustMacroScopeClosesInOpenOrder) {
  struct Case {
    String src, want;
  };
  // Missing closing tags are appended in the order the tags were opened, not nested: <co> then
  // <si> gives </co></si>. In the third case </st> is already there, so </co> alone is added.
  const Case cases[] = {
      {u"<co=ff0000><si=2>a", u"<co=ff0000><si=2>a</co></si>"},
      {u"<co=1>a</co>", u"<co=1>a</co>"},
      {u"<st=b><co=1>a</st>", u"<st=b><co=1>a</st></co>"},
      {u"plain", u"plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(Language::AdjustMacroScope(c.src), c.want) << c.src.ToUtf8();
}

}  // namespace
}  // namespace langtest
