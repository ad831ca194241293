/*
 * Boxes compare by their code unit, while the static tests and case mappings ask ICU about one
 * unit at a time.
 */
#include "framework/runtime/lang/JCharacter.h"

#include <unicode/uchar.h>

namespace orvel {

bool JCharacter::Equals(const sys::Object* obj) const {
  const auto* other = dynamic_cast<const JCharacter*>(obj);
  return other && other->value_ == value_;
}

// The unit fills both halves of the hash: 'A' (0x41) gives 0x00410041.
int32_t JCharacter::GetHashCode() const { return static_cast<int32_t>(value_) | (static_cast<int32_t>(value_) << 16); }

String JCharacter::ToString() const { return String(value_, 1); }

bool JCharacter::IsDigit(char16_t ch) { return u_charType(ch) == U_DECIMAL_DIGIT_NUMBER; }
bool JCharacter::IsLowerCase(char16_t ch) { return u_charType(ch) == U_LOWERCASE_LETTER; }
bool JCharacter::IsUpperCase(char16_t ch) { return u_charType(ch) == U_UPPERCASE_LETTER; }

char16_t JCharacter::ToLowerCase(char16_t ch) {
  const UChar32 c = u_tolower(ch);
  // A mapping above 0xFFFF does not fit in one unit, so the input comes back unchanged.
  return c <= 0xFFFF ? static_cast<char16_t>(c) : ch;
}

char16_t JCharacter::ToUpperCase(char16_t ch) {
  const UChar32 c = u_toupper(ch);
  return c <= 0xFFFF ? static_cast<char16_t>(c) : ch;
}

}  // namespace orvel
