/*
 * Turns numbers, money amounts and templates into the strings a screen shows. Plain amounts get
 * their digits from Unit or Decimal, while texts with words go through LT, which translates the
 * template first and only then puts the argument in, so the translation itself must carry the
 * placeholder. No state is kept here, but LT, and with it YEN and YENU, answers in the language
 * current at the call.
 */
#include "game/core/GameText.h"

#include <string>

#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace game {

using orvel::String;

namespace {

String Decimal(int64_t value) { return orvel::JString::ValueOf(value); }

}  // namespace

String GameText::Unit(int64_t value, bool cs) {
  // The magnitude as unsigned, so the smallest long keeps its digits.
  const uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::u16string out;
  if (value < 0) out += u'-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The distance to the end decides the commas: 1234567 gets them where 6 and 3 digits are left,
    // giving 1,234,567. The test on i keeps 123456 from starting with one.
    if (cs && i > 0 && (digits.size() - i) % 3 == 0) out += u',';
    out += static_cast<char16_t>(digits[i]);
  }
  return String(out);
}

String GameText::Format(const String& str, int32_t len) { return orvel::StringUtil::FormatString(str, len); }

String GameText::Format(const String& str, int32_t len, char16_t padding) {
  return orvel::StringUtil::FormatString(str, len, String(std::u16string(1, padding)));
}

String GameText::Format(int64_t v, int32_t len) { return orvel::StringUtil::Format(v, len); }

String GameText::Format(int64_t v, int32_t len, char16_t padding) {
  return orvel::StringUtil::Format(v, len, String(std::u16string(1, padding)));
}

String GameText::Replace(const String& text, const String& arg) { return orvel::StringUtil::Replace(text, arg); }

String GameText::Replace(const String& text, const String& oldStr, const String& newStr) {
  return orvel::StringUtil::Replace(text, oldStr, newStr);
}

String GameText::ReplacePlain(const String& text, std::initializer_list<String> args) {
  if (text.IsNull()) return text;
  const std::u16string_view v = text.View();
  std::u16string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == u'<') {
      std::size_t k = i + 1;
      std::size_t index = 0;
      while (k < v.size() && v[k] >= u'0' && v[k] <= u'9' && index < args.size()) index = index * 10 + (v[k++] - u'0');
      // Digits were read only while index was below the argument count, so a long run can't
      // overflow it. With two arguments a bracketed 12 is read in full, fails here and stays as
      // text; empty brackets fail the first test.
      if (k > i + 1 && k < v.size() && v[k] == u'>' && index < args.size()) {
        const String& arg = *(args.begin() + static_cast<std::ptrdiff_t>(index));
        if (!arg.IsNull()) out += arg.View();
        // The loop's own increment then steps past the closing bracket.
        i = k;
        continue;
      }
    }
    out += v[i];
  }
  return String(out);
}

String GameText::FixedNumber(int32_t value) {
  const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const uint32_t cents = magnitude % 100;
  // The sign is written separately because -5 / 100 is 0 and would lose it.
  std::string text =
      (value < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
  return String::FromUtf8(text);
}

String GameText::LT(const String& text) {
  const String translated = orvel::Language::TranslateText(text, true);
  if (!text.IsNull() && text.IndexOf(u"あとで") >= 0) orvel::Log::Info(text + u" : " + translated, nullptr);
  return translated;
}

String GameText::LT(const String& text, int64_t arg) {
  return Replace(orvel::Language::TranslateText(text, true), Decimal(arg));
}

String GameText::LT(const String& text, const String& arg) {
  return Replace(orvel::Language::TranslateText(text, true), arg);
}

bool GameText::Jp() { return orvel::Language::Japanese(); }

bool GameText::En() { return orvel::Language::English(); }

String GameText::YEN(int64_t value) { return YEN(LT(u"Ｇ"), value, true); }

String GameText::YEN(int64_t value, bool comma) { return YEN(LT(u"Ｇ"), value, comma); }

String GameText::YEN(const String& text, int64_t value, bool comma) {
  if (text == u"\\") return text + (comma ? Unit(value, true) : Decimal(value));
  int64_t v = value;
  // The unit is compared with its translation, so callers must pass it already translated. 25000
  // then shows as 2, the rest being cut off.
  if (text == LT(u"億")) v = value / 10000;
  return (comma ? Unit(v, true) : Decimal(v)) + text;
}

String GameText::YENU(int64_t value, const String& text, bool omit) {
  // 312345678 splits into 3, 1234 and 5678. Once a larger part is written the lower ones are
  // padded to four places, unless omit is set.
  const int64_t a = value % 100000000;
  const int64_t c = a / 10000;
  const int64_t b = a % 10000;
  String s = u"";
  if (value >= 100000000) s = LT(u"<0>兆", value / 100000000);
  if (s.Length() > 0 && !omit) {
    s = s + LT(u"<0>億", Format(c, 4, u'0'));
  } else if (a >= 10000) {
    s = s + LT(u"<0>億", c);
  }
  if (s.Length() > 0 && !omit) return s + Format(b, 4, u'0') + text;
  // With omit a zero remainder drops both the digits and the unit text; a plain 0 still gives 0
  // and the unit.
  if (b <= 0 && s.Length() > 0) return s;
  return s + Decimal(b) + text;
}

String GameText::UNI(const String& text, int64_t value, bool comma) {
  return (comma ? Unit(value, true) : Decimal(value)) + text;
}

}  // namespace game
