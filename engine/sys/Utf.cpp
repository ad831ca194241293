/*
 * Converts between UTF-8 and UTF-16, replacing malformed input with U+FFFD instead of failing.
 * DecodeOne reads one UTF-8 sequence and reports how far to advance; Utf8ToUtf16 turns its
 * failures into replacements and IsValidUtf8 into a refusal, so both agree on what is malformed.
 * EncodeUtf8 hands its bytes to a sink, which lets Utf16ToUtf8 and Utf8Length share one encoder
 * and keeps the counted length equal to the written one.
 */
#include "engine/sys/Utf.h"

namespace sys::utf {
namespace {

// Length of the valid sequence starting at s[i], or 0 with `consumed` set to
// the length of the maximal invalid subpart (at least 1), per the Unicode
// recommendation that the platform decoder follows.
int DecodeOne(std::span<const uint8_t> s, std::size_t i, char32_t& cp, std::size_t& consumed) {
  const std::size_t n = s.size();
  const uint8_t b0 = s[i];
  if (b0 < 0x80) {
    cp = b0;
    consumed = 1;
    return 1;
  }
  int need;
  // lo and hi bound the next byte only. The lead bytes E0, ED, F0 and F4 narrow them to shut out
  // overlong forms, surrogates and values above U+10FFFF; the bytes after that get the full 80..BF
  // back.
  uint8_t lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    consumed = 1;
    return 0;
  }
  std::size_t j = i + 1;
  for (int k = 0; k < need; ++k, ++j) {
    if (j >= n) {
      consumed = j - i;
      return 0;
    }
    const uint8_t b = s[j];
    if (b < lo || b > hi) {
      // The offending byte is not consumed, since it may start a sequence of its own: E2 82 41
      // gives one U+FFFD for the first two bytes, then "A".
      consumed = j - i;
      return 0;
    }
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
  }
  consumed = j - i;
  return static_cast<int>(consumed);
}

}  // namespace

std::u16string Utf8ToUtf16(std::span<const uint8_t> s) {
  // Every byte gives at most one unit (four bytes give two), so the text is
  // written in place and cut to its length; plain ASCII runs copy straight.
  std::u16string out(s.size(), u'\0');
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] < 0x80) {
      out[n++] = static_cast<char16_t>(s[i++]);
      continue;
    }
    char32_t cp = 0;
    std::size_t used = 0;
    if (DecodeOne(s, i, cp, used) == 0) {
      out[n++] = u'\uFFFD';
    } else if (cp >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600: its high ten bits, 0x3D, give D83D and its low ten, 0x200,
      // give DE00.
      cp -= 0x10000;
      out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out[n++] = static_cast<char16_t>(cp);
    }
    i += used;
  }
  out.resize(n);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  return Utf8ToUtf16(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

namespace {
template <class Sink>
void EncodeUtf8(std::u16string_view u, Sink&& put) {
  const std::size_t n = u.size();
  for (std::size_t i = 0; i < n; ++i) {
    char32_t c = u[i];
    // A high surrogate counts only with a low one right after it: D83D DE00 joins to U+1F600.
    // Either half alone, also at the end of the text, falls to the next branch.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      put(static_cast<char>(c));
    } else if (c < 0x800) {
      put(static_cast<char>(0xC0 | (c >> 6)));
      put(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      put(static_cast<char>(0xE0 | (c >> 12)));
      put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      put(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      put(static_cast<char>(0xF0 | (c >> 18)));
      put(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      put(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}
}  // namespace

std::string Utf16ToUtf8(std::u16string_view u) {
  std::string out;
  out.reserve(u.size());
  EncodeUtf8(u, [&](char c) { out.push_back(c); });
  return out;
}

std::size_t Utf8Length(std::u16string_view u) {
  std::size_t n = 0;
  EncodeUtf8(u, [&](char) { ++n; });
  return n;
}

bool IsValidUtf8(std::span<const uint8_t> s) {
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp;
    std::size_t used;
    if (DecodeOne(s, i, cp, used) == 0) return false;
    i += used;
  }
  return true;
}

}  // namespace sys::utf
