#pragma once
// Text pieces shared by the game-data rows and their requests: the
// platform's trim (every unit up to the space), splitting at one unit, and
// UTF-8 bytes in both directions.

#include <string>
#include <string_view>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel::gamedatatext {

inline std::u16string Trim(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return std::u16string(s.substr(b, e - b));
}

inline std::vector<std::u16string> Split(std::u16string_view s, char16_t at) {
  std::vector<std::u16string> pieces;
  for (size_t from = 0;;) {
    const size_t next = s.find(at, from);
    pieces.emplace_back(s.substr(from, next == std::u16string_view::npos ? std::u16string_view::npos : next - from));
    if (next == std::u16string_view::npos) return pieces;
    from = next + 1;
  }
}

inline ByteArray Utf8(const String& text) {
  const std::string utf8 = text.ToUtf8();
  ByteArray out(static_cast<int32_t>(utf8.size()));
  for (size_t i = 0; i < utf8.size(); ++i) out[static_cast<int32_t>(i)] = static_cast<uint8_t>(utf8[i]);
  return out;
}

inline String FromUtf8(const ByteArray& bytes) {
  return String::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Length())));
}

}  // namespace orvel::gamedatatext
