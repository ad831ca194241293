/*
 * Decodes in three steps: each "+" becomes the escaped bytes of a space, the resulting text
 * becomes a list of bytes, and the whole list is decoded in one go. Decoding only at the end lets
 * a character spread over several escapes come together, as "%C3%A9" does for U+00E9 in UTF-8.
 */
#include "framework/runtime/lang/URLDecoder.h"

#include <string>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/UrlCodec.h"

namespace orvel {
namespace {

bool IsWhite(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Two units read as a hexadecimal byte; white space around the digits is
// accepted, as the platform's hexadecimal parsing does.
uint8_t ParseHexByte(std::u16string_view two) {
  std::size_t b = 0;
  std::size_t e = two.size();
  while (b < e && IsWhite(two[b])) ++b;
  while (e > b && IsWhite(two[e - 1])) --e;
  // Two white units leave no digit to read, while one is tolerated: " A" gives 10.
  if (b == e) throw sys::FormatException(sys::String(u"Could not find any recognizable digits."));
  int v = 0;
  for (std::size_t i = b; i < e; ++i) {
    const int d = HexValue(two[i]);
    if (d < 0) throw sys::FormatException(sys::String(u"Could not find any recognizable digits."));
    v = v * 16 + d;
  }
  // Two digits at most, so the largest value is 15 x 16 + 15 = 255 and the cast loses nothing.
  return static_cast<uint8_t>(v);
}

}  // namespace

sys::String URLDecoder::Decode(const sys::String& s) { return Decode(s, sys::String(u"UTF-8")); }

sys::String URLDecoder::Decode(const sys::String& s, const sys::String& enc) {
  // Built before the input is looked at, so a bad encoding name raises even for an empty string.
  const detail::UrlTextEncoding encoding(enc);
  // "+" stands for the encoded bytes of a space.
  std::u16string space;
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  // In UTF-8 the space is the byte 0x20, so this builds "%20".
  for (unsigned char b : encoding.Encode(u" ")) {
    space += u'%';
    space += kHex[b >> 4];
    space += kHex[b & 0xF];
  }
  std::u16string text;
  for (char16_t c : s.View()) {
    if (c == u'+') {
      text += space;
    } else {
      text += c;
    }
  }
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == u'%') {
      // "%41" at index 0 needs 3 units and has them; "%4" has only 2 and raises.
      if (i + 3 > text.size()) sys::ThrowArgumentOutOfRange("length");
      bytes.push_back(ParseHexByte(std::u16string_view(text).substr(i + 1, 2)));
      i += 3;
    } else {
      for (unsigned char b : encoding.Encode(std::u16string_view(text).substr(i, 1))) bytes.push_back(b);
      ++i;
    }
  }
  return sys::String(encoding.Decode(bytes));
}

}  // namespace orvel
