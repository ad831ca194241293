#pragma once
// The text helpers the game's screens and records use for numbers and
// money: digits with separators, padded fields, placeholders, translation
// into the current language and amounts in the game's unit. The screens
// reach them through MyFormBase.
//
// Money in large units (YENU): 10000 of value make one "億" and 100000000
// one "兆"; 12345 gives "1億2345G".

#include <cstdint>
#include <initializer_list>

#include "framework/runtime/lang/Base.h"

namespace game {

class GameText {
 public:
  // Decimal digits of the magnitude, "," before every group of three with
  // cs, "-" in front of a negative value (the smallest long included).
  static orvel::String Unit(int64_t value, bool cs);
  static orvel::String Comma(int64_t value) { return Unit(value, true); }
  static orvel::String Format(const orvel::String& str, int32_t len);
  static orvel::String Format(const orvel::String& str, int32_t len, char16_t padding);
  static orvel::String Format(int64_t v, int32_t len);
  static orvel::String Format(int64_t v, int32_t len, char16_t padding);
  static orvel::String Replace(const orvel::String& text, const orvel::String& arg);
  static orvel::String Replace(const orvel::String& text, const orvel::String& oldStr, const orvel::String& newStr);
  // "<0>", "<1>" ... replaced in one pass by the arguments as they stand:
  // nothing is translated and a placeholder inside an argument (a player's
  // name) stays text. A null argument puts in nothing; a placeholder past
  // the arguments stays.
  static orvel::String ReplacePlain(const orvel::String& text, std::initializer_list<orvel::String> args);
  // A hundredths value with two decimals (1234 gives 12.34, -5 gives -0.05).
  static orvel::String FixedNumber(int32_t value);
  static orvel::String LT(const orvel::String& text);
  static orvel::String LT(const orvel::String& text, int64_t arg);
  static orvel::String LT(const orvel::String& text, const orvel::String& arg);
  static bool Jp();
  static bool En();

  // The display names every screen reads, as the texts' placeholders take
  // them: the medal currency and the squadron.
  static constexpr const char16_t* MEDAL_NAME = u"ルミナメダル";
  static constexpr const char16_t* TEAM_NAME = u"るみな飛行隊";

  // Money: the number and the translated unit "Ｇ".
  static orvel::String YEN(int64_t value);
  static orvel::String YEN(int64_t value, bool comma);
  static orvel::String YEN(const orvel::String& text, int64_t value, bool comma);
  static orvel::String YEN(const orvel::String& text, int64_t value) { return YEN(text, value, true); }
  static orvel::String YEN(int64_t value, const orvel::String& text) { return YEN(text, value, true); }
  static orvel::String YEN(int64_t value, const orvel::String& text, bool comma) { return YEN(text, value, comma); }
  static orvel::String YENU(int64_t value) { return YENU(value, u"G", false); }
  static orvel::String YENU(int64_t value, bool omit) { return YENU(value, u"G", omit); }
  static orvel::String YENU(int64_t value, const orvel::String& text) { return YENU(value, text, false); }
  static orvel::String YENU(int64_t value, const orvel::String& text, bool omit);
  static orvel::String UNI(const orvel::String& text, int64_t value) { return UNI(text, value, true); }
  static orvel::String UNI(const orvel::String& text, int64_t value, bool comma);

 protected:
  // Only as a base of the screens, which use the helpers unqualified.
  GameText() = default;
  ~GameText() = default;
};

}  // namespace game
