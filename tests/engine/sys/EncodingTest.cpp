/*
 * Checks lookup of encodings by name and conversion both ways between strings and bytes, including
 * input that has no counterpart on the other side. Such input is replaced, not raised as an error.
 */
#include "engine/sys/Encoding.h"

#include <gtest/gtest.h>

using sys::ByteArray;
using sys::Encoding;
using sys::String;

TEST(Encoding, NamesAreMatchedWithoutCaseAndUnknownNamesRaise) {
  EXPECT_EQ(Encoding::GetEncoding(u"utf-8").WebName(), String(u"UTF-8"));
  EXPECT_EQ(Encoding::GetEncoding(u"SHIFT_JIS").WebName(), String(u"Shift_JIS"));
  EXPECT_THROW(Encoding::GetEncoding(u"EBCDIC-X"), sys::ArgumentException);
  EXPECT_THROW(Encoding::GetEncoding(String()), sys::ArgumentNullException);
}

TEST(Encoding, ShiftJisRoundTripThroughThePlatformConverter) {
  const Encoding& sjis = Encoding::GetEncoding(u"Shift_JIS");
  const ByteArray bytes = sjis.GetBytes(String("あア"));
  // Two bytes per character. The last one, 0x41, is also ASCII 'A', so Shift_JIS bytes cannot be
  // searched one at a time for ASCII characters.
  ASSERT_EQ(bytes.Length(), 4);
  EXPECT_EQ(bytes[0], 0x82);
  EXPECT_EQ(bytes[1], 0xA0);
  EXPECT_EQ(bytes[2], 0x83);
  EXPECT_EQ(bytes[3], 0x41);
  EXPECT_EQ(sjis.GetString(bytes.Span()), String("あア"));
}

TEST(Encoding, UndecodableAndUnencodableBecomeReplacements) {
  const Encoding& sjis = Encoding::GetEncoding(u"Shift_JIS");
  const ByteArray bad{0x41, 0x80, 0x42, 0x82};  // 0x80 unmapped, 0x82 cut off
  EXPECT_EQ(sjis.GetString(bad.Span()), String(u"A\uFFFDB\uFFFD"));
  // The emoji takes two UTF-16 units but must yield a single '?', so the length is 3, not 4.
  const ByteArray q = sjis.GetBytes(String(u"a\U0001F600b"));
  ASSERT_EQ(q.Length(), 3);
  EXPECT_EQ(q[1], '?');
  const ByteArray invalid{0x61, 0xFF};
  EXPECT_EQ(Encoding::UTF8().GetString(invalid.Span()), String(u"a\uFFFD"));
}
