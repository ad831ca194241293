#include "framework/runtime/util/StringUtil.h"

#include <gtest/gtest.h>

using namespace orvel;

TEST(StringUtil, GuessesTheEncoding) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char16_t* code;
    std::u16string text;
  };
  const Case cases[] = {
      {"empty", {}, u"UTF-8", u""},
      {"utf-8 text", {'a', 0xE3, 0x81, 0x82}, u"UTF-8", u"aあ"},
      {"shift_jis", {0x82, 0xA0}, u"Shift_JIS", u"あ"},
      {"utf-8 holding U+FFFD", {'a', 0xEF, 0xBF, 0xBD}, u"UTF-8", u"a\uFFFD"},
      {"byte-order mark dropped", {0xEF, 0xBB, 0xBF, 'x'}, u"UTF-8", u"x"},
      {"byte-order mark only", {0xEF, 0xBB, 0xBF}, u"UTF-8", u""},
      {"overlong form is not utf-8", {0xC0, 0xAF}, u"Shift_JIS", u"\uFF80\uFF6F"},
      {"half-width katakana", {0xB1, 0xB2}, u"Shift_JIS", u"\uFF71\uFF72"},
  };
  for (const Case& c : cases) {
    const ByteArray bytes = ByteArray::From(c.bytes);
    EXPECT_EQ(StringUtil::GetCode(bytes), String(c.code)) << c.name;
    EXPECT_EQ(StringUtil::GetString(bytes), String(c.text)) << c.name;
  }
}

TEST(StringUtil, EmptyResultIsTheSharedEmptyText) {
  EXPECT_TRUE(ReferenceEquals(StringUtil::GetString(ByteArray(0)), String::Empty()));
  EXPECT_TRUE(ReferenceEquals(StringUtil::GetString(ByteArray{0xEF, 0xBB, 0xBF}), String::Empty()));
}
