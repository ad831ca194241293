/*
 * Checks LT and TranslateText while Japanese is the current language, so texts are cleaned up but
 * not translated. LT normalises the text and its argument, splits the argument at tabs and puts
 * item n in place of <n>. TranslateText does the clean-up alone, and its results are cached by
 * text.
 */
#include <gtest/gtest.h>

#include "framework/lang/Language.h"

using namespace orvel;

// Items go in one after another, starting with 0, each over the whole text so far. "<0>" with
// "<1>\tB" therefore becomes "<1>" and then "B", while an item holding its own placeholder is not
// filled again. An empty argument leaves "<0>" standing, but an empty item before a tab replaces
// it with nothing.
TEST(LanguageUntranslated, LtFillsPlaceholders) {
  struct Case {
    const char* label;
    String text, arg, want;
  };
  const Case cases[] = {
      {"one number", u"<0>年", u"3", u"3年"},
      {"two items", u"<0>と<1>", u"はい\tいいえ", u"はいといいえ"},
      {"every occurrence", u"<0> and <0>", u"A", u"A and A"},
      {"missing item stays", u"<0><1>", u"A", u"A<1>"},
      {"empty item", u"[<0>][<1>]", u"\tB", u"[][B]"},
      {"items are not trimmed", u"[<0>]", u" A ", u"[ A ]"},
      {"inserted text not searched again", u"<0>", u"<0>x", u"<0>x"},
      {"a later item fills an inserted placeholder", u"<0>", u"<1>\tB", u"B"},
      {"empty argument", u"<0>", u"", u"<0>"},
      {"null argument", u"<0>", String(), u"<0>"},
      {"null text", String(), u"a", String()},
      {"empty text", u"", u"a", u""},
      {"normalised text", u"a\\b<0>", u"c", u"a¥bc"},
      {"argument normalised", u"<0>", u"x\\y", u"x¥y"},
      {"colour tag lowered", u"<co=FF00AA><0></co>", u"x", u"<co=ff00aa>x</co>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Language::LT(c.text, c.arg), c.want) << c.label;
  EXPECT_EQ(Language::LT(u"<0>個", int64_t{12}), u"12個");
  // The number is beyond 32 bits, so a narrowing on the way would show.
  EXPECT_EQ(Language::LT(u"<0>", int64_t{-9000000000}), u"-9000000000");
}

// A text with a backspace character only loses those characters: its colour tag keeps its
// capitals. With tabCheck each tab-separated item is trimmed, " a \t b\n" becoming "a\tb"; a text
// without tabs keeps its line breaks.
TEST(LanguageUntranslated, TranslateTextNormalises) {
  struct Case {
    const char* label;
    String text;
    bool tabCheck;
    String want;
  };
  const Case cases[] = {
      {"plain", u"はい", true, u"はい"},
      {"null", String(), true, String()},
      {"empty", u"", true, u""},
      {"power key notice", u"電源キーを押さないでください。", true, u""},
      {"backslash", u"\\100", true, u"¥100"},
      {"backspace removed", u"\ba\bb\b", true, u"ab"},
      {"backspace keeps colour case", u"\b<co=FF0000>", true, u"<co=FF0000>"},
      {"colour tag lowered", u"<co=FF0000>赤</co>", true, u"<co=ff0000>赤</co>"},
      {"decimal colour tag kept", u"<co=255,0,0>赤</co>", true, u"<co=255,0,0>赤</co>"},
      {"lower tag kept", u"<co=ff0000>", true, u"<co=ff0000>"},
      {"list items trimmed", u" a \t b\n", true, u"a\tb"},
      {"list untouched without tabCheck", u" a \t b\n", false, u" a \t b\n"},
      {"line breaks kept", u"a\r\nb", true, u"a\r\nb"},
  };
  for (const auto& c : cases) {
    // The cache keys on the text alone, not on tabCheck.
    Language::ClearCache();
    EXPECT_EQ(Language::TranslateText(c.text, c.tabCheck), c.want) << c.label;
  }
  EXPECT_TRUE(Language::Japanese());
  EXPECT_FALSE(Language::English());
  EXPECT_EQ(Language::Get(), Language::JAPANESE);
}
