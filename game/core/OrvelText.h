#pragma once
// The visible texts of the service screens in the current language: the
// language tables first, then, in a language other than Japanese, the
// screens' own table keyed with "<br>" for line feeds; anything else stays
// as it is. Records whose texts the service translates use it too.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace game {

class OrvelText {
 public:
  OrvelText() = delete;
  static orvel::String LT(const orvel::String& text);
  // LT(text) with its "<0>" replaced by arg.
  static orvel::String LT(const orvel::String& text, const orvel::String& arg);
  static orvel::String LT(const orvel::String& text, int32_t arg);
};

}  // namespace game
