/*
 * Builds the constant locales at program start and finds the default locale on demand. The default
 * comes from the editor's preference when that applies, otherwise from the platform bridge, and is
 * then cached behind a mutex. Locales are immutable and shared by pointer, so equality goes by
 * their text and not by address.
 */
#include "framework/runtime/lang/JLocale.h"

#include <mutex>

#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/platform/JavaPlugin.h"

namespace orvel {

namespace {
JLocalePtr Make(const char16_t* language, const char16_t* country = u"") {
  return std::make_shared<const JLocale>(String(language), String(country));
}

struct DefaultLocale {
  std::mutex mutex;
  JLocalePtr locale;
};

// A function-local static is built on first use, so GetDefault also works while other files'
// static objects are still being initialized.
DefaultLocale& Default() {
  static DefaultLocale d;
  return d;
}
}  // namespace

// These are filled during static initialization, so another file's static initializer must not
// rely on them: they may still be null there. Constants with the same codes, such as CHINA and
// PRC, are separate objects that compare equal only through Equals or the operator below.
const JLocalePtr JLocale::CANADA = Make(u"en", u"CA");
const JLocalePtr JLocale::CANADA_FRENCH = Make(u"fr", u"CA");
const JLocalePtr JLocale::CHINA = Make(u"zh", u"CN");
const JLocalePtr JLocale::CHINESE = Make(u"zh");
const JLocalePtr JLocale::ENGLISH = Make(u"en");
const JLocalePtr JLocale::FRANCE = Make(u"fr", u"FR");
const JLocalePtr JLocale::FRENCH = Make(u"fr");
const JLocalePtr JLocale::GERMAN = Make(u"de");
const JLocalePtr JLocale::GERMANY = Make(u"de", u"DE");
const JLocalePtr JLocale::ITALIAN = Make(u"it");
const JLocalePtr JLocale::ITALY = Make(u"it", u"IT");
const JLocalePtr JLocale::JAPAN = Make(u"ja", u"JP");
const JLocalePtr JLocale::JAPANESE = Make(u"ja");
const JLocalePtr JLocale::KOREA = Make(u"ko", u"KR");
const JLocalePtr JLocale::KOREAN = Make(u"ko");
const JLocalePtr JLocale::PRC = Make(u"zh", u"CN");
const JLocalePtr JLocale::ROOT = Make(u"");
const JLocalePtr JLocale::SIMPLIFIED_CHINESE = Make(u"zh", u"CN");
const JLocalePtr JLocale::TAIWAN = Make(u"zh", u"TW");
const JLocalePtr JLocale::TRADITIONAL_CHINESE = Make(u"zh", u"TW");
const JLocalePtr JLocale::UK = Make(u"en", u"GB");
const JLocalePtr JLocale::US = Make(u"en", u"US");

String JLocale::ToString() const {
  if (String::IsNullOrEmpty(country_)) return language_;
  return language_ + u"-" + country_;
}

bool JLocale::Equals(const sys::Object* other) const {
  const auto* locale = dynamic_cast<const JLocale*>(other);
  return locale != nullptr && locale->language_ == language_ && locale->country_ == country_;
}

int32_t JLocale::GetHashCode() const {
  // The factor 31 makes the order of the two parts count.
  const std::size_t h = language_.Hash() * 31 + country_.Hash();
  return static_cast<int32_t>(h ^ (h >> 32));
}

JLocalePtr JLocale::GetDefault() {
  DefaultLocale& d = Default();
  // Held through the whole lookup, so concurrent first calls get one object. The mutex is not
  // recursive: nothing called from here may call GetDefault again.
  std::lock_guard lock(d.mutex);
  // Once cached, later changes to the preference or the device locale are not seen until
  // ResetForTest.
  if (d.locale) return d.locale;
  if (Config::OMBRA_EDITOR) {
    const String emulation = engine::PreferenceStore::GetString(u"LANGUAGE_EMULATION", u"");
    if (!String::IsNullOrEmpty(emulation)) {
      // "language-country"; a value without "-" names only the language.
      // Pieces after the second are not read.
      const int32_t dash = emulation.IndexOf(u'-');
      if (dash < 0) {
        d.locale = std::make_shared<const JLocale>(emulation);
      } else {
        // For "en-US-x" dash is 2 and next is 5, so the country is the 5 - 2 - 1 = 2 characters
        // from index 3, "US".
        const int32_t next = emulation.IndexOf(u'-', dash + 1);
        const int32_t end = next < 0 ? emulation.Length() : next;
        d.locale = std::make_shared<const JLocale>(emulation.Substring(0, dash),
                                                   emulation.Substring(dash + 1, end - dash - 1));
      }
      return d.locale;
    }
  }
  const auto [language, country] = JavaPlugin::GetDefaultLocale();
  d.locale = std::make_shared<const JLocale>(language, country);
  return d.locale;
}

void JLocale::ResetForTest() {
  DefaultLocale& d = Default();
  std::lock_guard lock(d.mutex);
  // Callers that already hold the old locale keep it alive through their own pointers.
  d.locale.reset();
}

bool operator==(const JLocalePtr& a, const JLocalePtr& b) {
  if (!a || !b) return !a && !b;
  return a->Equals(b.get());
}

}  // namespace orvel
