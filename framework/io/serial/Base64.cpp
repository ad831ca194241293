#include "framework/io/serial/Base64.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace orvel {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int8_t kInvalid = -1;
constexpr int8_t kSpace = -2;
constexpr int8_t kPad = -3;

// Built at compile time, so no thread ever sees it half filled.
constexpr std::array<int8_t, 128> MakeDecodeTable() {
  std::array<int8_t, 128> t{};
  for (auto& v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i) t[static_cast<size_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  t[' '] = t['\t'] = t['\r'] = t['\n'] = kSpace;
  t['='] = kPad;
  return t;
}
constexpr std::array<int8_t, 128> kDecode = MakeDecodeTable();

String EncodeBytes(std::span<const uint8_t> in) {
  std::u16string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    const uint32_t v = uint32_t{in[i]} << 16 | uint32_t{in[i + 1]} << 8 | in[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(char16_t(kAlphabet[(v >> shift) & 63]));
  }
  const size_t rest = in.size() - i;
  if (rest > 0) {
    uint32_t v = uint32_t{in[i]} << 16;
    if (rest == 2) v |= uint32_t{in[i + 1]} << 8;
    out.push_back(char16_t(kAlphabet[(v >> 18) & 63]));
    out.push_back(char16_t(kAlphabet[(v >> 12) & 63]));
    out.push_back(rest == 2 ? char16_t(kAlphabet[(v >> 6) & 63]) : u'=');
    out.push_back(u'=');
  }
  return String(std::move(out));
}

// Decodes code units (UTF-16 units or bytes); anything outside ASCII is not
// Base64. The result never exceeds three quarters of the input.
template <class Unit>
ByteArray DecodeUnits(std::span<const Unit> in) {
  std::vector<uint8_t> out;
  out.reserve(in.size() / 4 * 3);
  uint32_t quad = 0;  // bits of the group being read
  int filled = 0;     // characters of it read
  int pads = 0;       // "=" seen; only more "=" and white space may follow
  for (const Unit unit : in) {
    const auto code = static_cast<uint32_t>(unit);
    if (code >= 128) return {};
    const int8_t v = kDecode[code];
    if (v == kSpace) continue;
    if (v == kInvalid) return {};
    if (v == kPad) {
      // "=" stands only for the third or fourth character of a group.
      if (filled + pads < 2) return {};
      ++pads;
      if (filled + pads > 4) return {};
      continue;
    }
    if (pads > 0) return {};
    quad = quad << 6 | static_cast<uint32_t>(v);
    if (++filled == 4) {
      out.push_back(static_cast<uint8_t>(quad >> 16));
      out.push_back(static_cast<uint8_t>(quad >> 8));
      out.push_back(static_cast<uint8_t>(quad));
      quad = 0;
      filled = 0;
    }
  }
  if (pads > 0) {
    // The last group: two characters and "==", or three and "=".
    if (filled + pads != 4) return {};
    if (filled == 2) {
      out.push_back(static_cast<uint8_t>(quad >> 4));
    } else {
      out.push_back(static_cast<uint8_t>(quad >> 10));
      out.push_back(static_cast<uint8_t>(quad >> 2));
    }
  } else if (filled != 0) {
    return {};  // not a whole number of groups
  }
  return ByteArray::From(std::span<const uint8_t>(out));
}

}  // namespace

String Base64::Encode(const ByteArray& bytes) {
  if (bytes.IsNull()) return String::Empty();
  return EncodeBytes(bytes.Span());
}

String Base64::Encode(const String& str) {
  if (str.IsNull()) return String::Empty();
  const std::string utf8 = str.ToUtf8();
  return EncodeBytes({reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()});
}

ByteArray Base64::Decode(const String& str) {
  if (str.IsNull()) return {};
  return DecodeUnits<char16_t>(str.View());
}

ByteArray Base64::Decode(const ByteArray& bytes) {
  if (bytes.IsNull()) return {};
  // Invalid UTF-8 would decode to U+FFFD, which is not Base64 either: every
  // byte outside ASCII fails the same way.
  return DecodeUnits<uint8_t>(bytes.Span());
}

}  // namespace orvel
