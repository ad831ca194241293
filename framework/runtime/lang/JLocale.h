#pragma once
// A language and country pair ("ja", "JP"); either may be empty.

#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JLocale;
using JLocalePtr = std::shared_ptr<const JLocale>;

class JLocale : public sys::Object {
 public:
  explicit JLocale(const String& language) : JLocale(language, String::Empty()) {}
  JLocale(const String& language, const String& country) : language_(language), country_(country) {}

  static const JLocalePtr CANADA;
  static const JLocalePtr CANADA_FRENCH;
  static const JLocalePtr CHINA;
  static const JLocalePtr CHINESE;
  static const JLocalePtr ENGLISH;
  static const JLocalePtr FRANCE;
  static const JLocalePtr FRENCH;
  static const JLocalePtr GERMAN;
  static const JLocalePtr GERMANY;
  static const JLocalePtr ITALIAN;
  static const JLocalePtr ITALY;
  static const JLocalePtr JAPAN;
  static const JLocalePtr JAPANESE;
  static const JLocalePtr KOREA;
  static const JLocalePtr KOREAN;
  static const JLocalePtr PRC;
  static const JLocalePtr ROOT;
  static const JLocalePtr SIMPLIFIED_CHINESE;
  static const JLocalePtr TAIWAN;
  static const JLocalePtr TRADITIONAL_CHINESE;
  static const JLocalePtr UK;
  static const JLocalePtr US;

  const String& GetLanguage() const { return language_; }
  const String& GetCountry() const { return country_; }

  // The language, then "-" and the country when there is one.
  String ToString() const override;
  // A locale with the same language and country (exact comparison).
  bool Equals(const sys::Object* other) const override;
  int32_t GetHashCode() const override;

  // The device locale, made on the first call and the same object after. In
  // the editor build a non-empty engine preference "LANGUAGE_EMULATION"
  // ("language-country") stands in for the device.
  static JLocalePtr GetDefault();
  static void ResetForTest();

 private:
  String language_;
  String country_;
};

// Null-safe comparison of locales through Equals (a null locale equals only
// a null locale).
bool operator==(const JLocalePtr& a, const JLocalePtr& b);
inline bool operator!=(const JLocalePtr& a, const JLocalePtr& b) { return !(a == b); }

}  // namespace orvel
