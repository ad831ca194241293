/*
 * Draws random codes and normalizes typed ones, both against the same alphabet and length, so a
 * drawn code passes CodeOf unchanged.
 */
#include "tools/standin/Codes.h"

#include <array>

#include "tools/standin/Random.h"

namespace standin {

static_assert(kCodeAlphabet.size() == 32);

std::string DrawCode() {
  std::array<uint8_t, kCodeLength> bytes{};
  RandomBytes(bytes);
  std::string code;
  // 256 is a multiple of 32: every letter is as likely.
  for (const uint8_t b : bytes) code += kCodeAlphabet[b % kCodeAlphabet.size()];
  return code;
}

std::optional<std::string> CodeOf(std::string_view text) {
  if (text.size() != kCodeLength) return std::nullopt;
  std::string code;
  for (const char c : text) {
    // Folds ASCII letters only: k becomes K and is found, while o becomes O, which the alphabet
    // lacks.
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (kCodeAlphabet.find(upper) == std::string_view::npos) return std::nullopt;
    code += upper;
  }
  return code;
}

}  // namespace standin
