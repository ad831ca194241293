/*
 * Checks the forced translation that StartForceTranslation switches on: pattern rules from
 * force_translation.txt, and text pairs drawn from the Japanese and English copies in xls.bytes.
 * Each test writes its assets first, then starts force translation and looks texts up through
 * TranslateText. The text table is consulted ahead of both sources, so it decides when a text is
 * in more than one.
 */
#include <gtest/gtest.h>

#include "tests/framework/lang/LanguageFixture.h"

namespace langtest {
namespace {

class LanguageForceTest : public LanguageFixture {
 protected:
  void SetUp() override {
    LanguageFixture::SetUp();
    UseLanguage(1);
    Language::SetTextTable(Rows({{u"はい", u"Yes"}, {u"剣", u"Sword"}}));
  }
  // Both item.txt copies share a name below their language folders, which is what lets them be
  // paired; only.txt has no English partner.
  void WriteData(const std::string& ja, const std::string& en) {
    WriteAsset("xls.bytes", jarpack::WriteJar({Entry("japanese.lproj/item.txt", ja), Entry("english.lproj/item.txt", en),
                                               Entry("japanese.lproj/only.txt", "孤独")})
                                .bytes);
  }
};

TEST_F(LanguageForceTest, RulesApplyLastWithTranslatedReplacement) {
  // Empty copies give no pairs, so the results below come from the table and the rules alone.
  WriteData("", "");
  WriteAsset("force_translation.txt",
             "\xEF\xBB\xBF// comment\n"
             "   \n"
             "no tab here\n"
             " \tblank pattern\n"
             "(\\d+)個\tignored\t$1 pcs \r\n"
             "^(.+)の剣$\t剣\n"
             "([\tbroken\n");
  EXPECT_EQ(Language::TranslateText(u"\bはい\b", true), u"はい") << "before: shown untranslated";
  Language::StartForceTranslation();
  EXPECT_TRUE(Language::ForceTranslateEnable());
  // Without this the untranslated answer from the look-up above, still cached under the same text,
  // would be returned again.
  Language::ClearCache();
  EXPECT_EQ(Language::TranslateText(u"\bはい\b", true), u"Yes") << "after: translated without the marks";
  EXPECT_EQ(Language::TranslateText(u"3個と4個", true), u"3 pcsと4 pcs") << "every match, groups filled, the last cell trimmed";
  EXPECT_EQ(Language::TranslateText(u"炎の剣", true), u"Sword") << "the replacement is translated";
  EXPECT_EQ(Language::TranslateText(u"炎の剣</co>", true), u"Sword</co>") << "closing tags set aside";
  EXPECT_EQ(Language::TranslateText(u"なし", true), u"なし");
  EXPECT_EQ(Language::TranslateText(u"はい", true), u"Yes") << "tables come before the rules";
}

TEST_F(LanguageForceTest, PairsFromLanguageCopies) {
  std::string ja128;
  for (int i = 0; i < 128; ++i) ja128 += "あ";
  // Segments are split at tabs and paired by position, so a segment that gives no pair still takes
  // its place: 弓 is seventh in one copy and Bow seventh in the other. The long segment is 128
  // UTF-16 units, though 384 bytes in UTF-8.
  WriteData("はい\t盾\t兜\n鎧\tabc\t同じ\t" + ja128 + "\t弓",
            "Oui\tShield\tHelm\nArmour\tABC\t同じ\tlong\tBow");
  Language::StartForceTranslation();
  Language::ClearCache();
  EXPECT_EQ(Language::TranslateText(u"盾", true), u"Shield");
  EXPECT_EQ(Language::TranslateText(u"弓", true), u"Bow");
  EXPECT_EQ(Language::TranslateText(u"はい", true), u"Yes") << "the file's rows come first";
  EXPECT_EQ(Language::TranslateText(u"兜\n鎧", true), u"兜\n鎧") << "a segment with a line feed gives no pair";
  EXPECT_EQ(Language::TranslateText(u"abc", true), u"abc") << "Latin-1 only gives no pair";
  EXPECT_EQ(Language::TranslateText(String(ja128), true), String(ja128)) << "128 units give no pair";
}

TEST_F(LanguageForceTest, JapaneseLoadsOnlyLatinRulesAndNoPairs) {
  UseLanguage(0);
  Language::SetTextTable(Rows({{u"はい", u"Yes"}}));
  WriteAsset("force_translation.txt", "^炎(.*)$\tX\nfoo\tはい\n");
  Language::StartForceTranslation();  // no data archive is read in Japanese
  EXPECT_EQ(Language::TranslateText(u"炎上", true), u"炎上");
  // The replacement is translated on its own before it goes in: foo becomes はい, then Yes, giving
  // "a Yes". The whole text "a はい" is in no table.
  EXPECT_EQ(Language::TranslateText(u"a foo", true), u"a Yes");
}

TEST_F(LanguageForceTest, RunawayPatternsAndResultsAreBounded) {
  WriteData("", "");
  WriteAsset("force_translation.txt", "^(a+)+$\tX\nb\tbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n");
  Language::StartForceTranslation();
  // Forty letters can be split between the nested repeats in 2^39 ways, and the closing "!" makes
  // every one of them fail.
  EXPECT_THROW(Language::TranslateText(String(std::u16string(40, u'a') + u"!"), true), sys::InvalidOperationException)
      << "a backtracking pattern stops at the match limit";
  const String many(std::u16string(20000, u'b'));
  EXPECT_THROW(Language::TranslateText(many, true), sys::InvalidOperationException)
      << "a replacement past the result limit";
}

}  // namespace
}  // namespace langtest
