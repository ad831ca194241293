// The current language, its style tests and the switches.

#include "framework/lang/LanguageState.h"

#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/lang/LanguageText.h"

namespace orvel {

namespace detail {

// A function-local static is built on the first call, so code in other sources can use the state
// during static initialisation.
LanguageState& LangState() {
  static LanguageState s;
  return s;
}

// The default source is made on the first look-up and kept. It is made with the mutex held, and
// std::mutex is not recursive, so MakeInstalledPack must not take this lock. The returned pointer
// keeps a source alive for its caller even if SetPackHooks replaces it meanwhile.
std::shared_ptr<LanguagePackSource> Hooks() {
  std::lock_guard lock(LangState().mutex);
  if (!LangState().hooks) LangState().hooks = MakeInstalledPack();
  return LangState().hooks;
}

int32_t LastInputDevice() {
  std::function<int32_t()> f;
  {
    std::lock_guard lock(LangState().mutex);
    f = LangState().lastInputDevice;
  }
  // Called after the lock is released, so the callback may itself use functions that lock this
  // state.
  return f ? f() : 0;
}

}  // namespace detail

using detail::LangState;

namespace {

bool CodeStartsWithAny(std::initializer_list<std::u16string_view> prefixes) {
  const String code = Language::GetLanguageCode();
  if (code.IsNull()) return false;
  for (const auto p : prefixes) {
    if (detail::StartsWithIgnoreCase(code.View(), p)) return true;
  }
  return false;
}

bool EndsWithIgnoreCase(std::u16string_view s, std::u16string_view suffix) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the suffix.
  return s.size() >= suffix.size() && detail::StartsWithIgnoreCase(s.substr(s.size() - suffix.size()), suffix);
}

// The editor's input emulation setting, read once from the platform store on
// the UI thread.
String EmulationSetting() {
  {
    std::lock_guard lock(LangState().mutex);
    // Null means not read yet; any other value is the cached answer.
    if (!LangState().joystickEmulation.IsNull()) return LangState().joystickEmulation;
  }
  String value;
  // The mutex is free here, since work on the UI thread may need it. The lambda writes to a local
  // by reference, so it has to finish before this function returns.
  IApplication::RunOnUiThread([&value] { value = engine::PreferenceStore::GetString(u"JOYSTICK_EMULATION", u""); },
                              true);
  std::lock_guard lock(LangState().mutex);
  // Two threads may both have read the store; the first value kept is the one both return.
  if (LangState().joystickEmulation.IsNull()) LangState().joystickEmulation = value;
  return LangState().joystickEmulation;
}

}  // namespace

LangPackInfo LanguagePackSource::GetLanguagePackInfo(JarInflater& /*archive*/, const String& file) {
  throw sys::InvalidOperationException(String(u"no language pack reader for ") + file);
}

const StringArray& Language::FOLDERS() {
  // The order matters: GetFolder uses the language number as the index, 0 for Japanese and 1 for
  // English.
  static const StringArray folders{u"Japanese.lproj", u"English.lproj"};
  return folders;
}

// The priority language wins and is not cached here, so setting it back to -1 brings the earlier
// choice back. Otherwise the first answer is worked out from Config, then the locale, then
// Japanese, and is kept: later changes to those Config values no longer alter it.
int32_t Language::Get() {
  const int32_t priority = LangState().priorityLanguage.load();
  if (priority != -1) return priority;
  int32_t language = LangState().language.load();
  if (language != -1) return language;
  if (Config::LANGUAGE.load() != -1) {
    language = Config::LANGUAGE.load();
  } else if (Config::LANG_EN_ENABLE.load() && Config::TRANSLATE.load()) {
    language = Get(JLocale::GetDefault());
  } else {
    language = JAPANESE;
  }
  // A failed exchange writes the stored language into expected, which is why that variable is the
  // result for the losing thread.
  int32_t expected = -1;
  // The first choice stands; a racing caller takes it.
  if (!LangState().language.compare_exchange_strong(expected, language)) return expected;
  return language;
}

int32_t Language::Get(const JLocalePtr& locale) {
  const int32_t priority = LangState().priorityLanguage.load();
  if (priority != -1) return priority;
  if (locale == JLocale::JAPAN || locale == JLocale::JAPANESE) return JAPANESE;
  return ENGLISH;
}

int32_t Language::PriorityLanguage() { return LangState().priorityLanguage.load(); }

void Language::SetPriorityLanguage(int32_t language) { LangState().priorityLanguage.store(language); }

// Goes through Hooks(), which locks the state, so it must not be called with the mutex held.
String Language::GetLanguageCode() {
  const String code = detail::Hooks()->PackCode();
  if (!String::IsNullOrEmpty(code)) return code;
  return Japanese() ? String(u"ja-JP") : String(u"en-US");
}

Languages Language::GetLanguage() {
  const String code = GetLanguageCode();
  if (String::IsNullOrEmpty(code) || code.StartsWith(u"ja")) return Languages::Japanese;
  static constexpr std::pair<std::u16string_view, Languages> kPrefixes[] = {
      {u"en", Languages::English},    {u"ko", Languages::Korean},     {u"th", Languages::Thai},
      {u"fr", Languages::French},     {u"de", Languages::German},     {u"it", Languages::Italian},
      {u"es", Languages::Spanish},    {u"pt", Languages::Portuguese}, {u"ru", Languages::Russian},
      {u"ar", Languages::Arabic},     {u"hi", Languages::Hindi},      {u"tr", Languages::Turkish},
      {u"id", Languages::Indonesia},
  };
  const std::u16string_view v = code.View();
  // Just the prefix counts, so "pt-BR" gives Portuguese and "en-GB" English.
  for (const auto& [prefix, language] : kPrefixes) {
    if (detail::StartsWithIgnoreCase(v, prefix)) return language;
  }
  if (detail::StartsWithIgnoreCase(v, u"zh")) {
    // "zh-CN" in either letter case gives Chinese; "zh-TW" or a bare "zh" gives
    // TraditionalChinese.
    return v.size() == 5 && detail::StartsWithIgnoreCase(v, u"zh-cn") ? Languages::Chinese
                                                                     : Languages::TraditionalChinese;
  }
  return Languages::Other;
}

bool Language::IsJapaneseStyleCalendar() { return CodeStartsWithAny({u"ja", u"zh", u"ko"}); }

// A negated list: Korean is absent from it, so "ko-KR" is true here and for the calendar test
// above.
bool Language::IsWakachiStyle() { return !CodeStartsWithAny({u"ja", u"zh", u"th"}); }

bool Language::IsJapaneseStyleTextLayout() { return CodeStartsWithAny({u"ja", u"zh", u"th", u"ar"}); }

bool Language::JapanesePackage() {
  // Off the device the platform bridge names no installed package.
  return JapanesePackage(String());
}

bool Language::JapanesePackage(const String& packageName) {
  const int32_t pid = Config::PID.load();
  // Without a name, or with this id, the current language decides and the suffixes are not looked
  // at.
  if (packageName.IsNull() || pid == 122) return Japanese();
  const std::u16string_view n = packageName.View();
  // The "L" forms need their own test, as a name ending in "jaL" does not end in "ja". Suffixes
  // are tested before the id below, so a name ending in "en" gives false even when pid is 8.
  if (EndsWithIgnoreCase(n, u"ja") || EndsWithIgnoreCase(n, u"jaL")) return true;
  if (EndsWithIgnoreCase(n, u"en") || EndsWithIgnoreCase(n, u"enL")) return false;
  return pid == 8 ? true : Japanese();
}

String Language::GetFolder(int32_t language) { return FOLDERS()[language]; }

bool Language::IsUSA() {
  // The code must match in full: a pack for "en-GB" gives false, while the "en-US" fallback
  // without a pack code passes. Turning translation off also makes the answer false.
  if (Japanese() || GetLanguageCode() != u"en-US") return false;
  return LangState().translateEnable.load();
}

bool Language::IsShortWords() {
  if (Japanese()) return true;
  const int32_t scale = detail::Hooks()->PackScale();
  // In a translated language a scale of 100 passes, while 99 or the value -1 does not.
  return scale != -1 && scale >= 100;
}

bool Language::IsJoystickEmulation() {
  if (!Config::OMBRA_EDITOR.load()) return false;
  // The setting is trimmed and lower-cased first, so " Joystick " matches. Outside the editor the
  // check above returns before the store is read.
  return EmulationSetting().IsNull() ? false : detail::LowerTrim(EmulationSetting()) == u"joystick";
}

bool Language::IsKeyboardEmulation() {
  if (!Config::OMBRA_EDITOR.load()) return false;
  return EmulationSetting().IsNull() ? false : detail::LowerTrim(EmulationSetting()) == u"keyboard";
}

// The local reference keeps the configuration in use for this call even if another thread replaces
// it. Raises while no configuration is set, and so does IsLanguageSwitch, which relies on it.
LanguageConfig::SettingsPtr Language::GetSettings() {
  LanguageConfigPtr config = LangConfig();
  if (!config) throw sys::NullReferenceException();
  return config->GetLanguageSettings(GetLanguageCode());
}

bool Language::IsLanguageSwitch() { return GetSettings()->Check(LanguageConfig::Switch); }

bool Language::IsLanguageCreate() { return Config::DEBUG.load(); }

bool Language::TranslateEnable() { return LangState().translateEnable.load(); }

void Language::SetTranslateEnable(bool enable) {
  // The cache is dropped on a real change; setting the current value again keeps it.
  if (LangState().translateEnable.load() != enable) ClearCache();
  LangState().translateEnable.store(enable);
}

bool Language::InternalTranslateEnable() { return LangState().internalTranslateEnable.load(); }
void Language::SetInternalTranslateEnable(bool enable) { LangState().internalTranslateEnable.store(enable); }
bool Language::UnicodeToChanakyaEnable() { return LangState().unicodeToChanakyaEnable.load(); }
void Language::SetUnicodeToChanakyaEnable(bool enable) { LangState().unicodeToChanakyaEnable.store(enable); }

LanguageConfigPtr Language::LangConfig() {
  std::lock_guard lock(LangState().mutex);
  return LangState().langConfig;
}

Array<StringArray> Language::SystemLangPackFiles() {
  std::lock_guard lock(LangState().mutex);
  return LangState().systemLangPackFiles;
}

Array<StringArray> Language::DisableLangPackFiles() {
  std::lock_guard lock(LangState().mutex);
  return LangState().disableLangPackFiles;
}

// The list is copied under the lock, so the caller can walk it without holding the mutex.
std::vector<LanguageConfig::SettingsPtr> Language::SystemLangPackSettings() {
  std::lock_guard lock(LangState().mutex);
  return LangState().systemLangPackSettings;
}

// The map is shared and const: a caller keeps the one it got, even after the state moves on to
// another.
std::shared_ptr<const std::unordered_map<std::u16string, LangPackFormat>> Language::LangPackFormats() {
  std::lock_guard lock(LangState().mutex);
  return LangState().langPackFormats;
}

bool Language::Initialized() { return LangState().initialized.load(); }

// Gives the cached value as it stands, null included, and does not start a read of the store.
String Language::JoystickEmulation() {
  std::lock_guard lock(LangState().mutex);
  return LangState().joystickEmulation;
}

// Setting null makes the next Hooks() call build the installed pack again.
void Language::SetPackHooks(std::shared_ptr<LanguagePackSource> hooks) {
  std::lock_guard lock(LangState().mutex);
  LangState().hooks = std::move(hooks);
}

std::shared_ptr<LanguagePackSource> Language::PackHooks() { return detail::Hooks(); }

// Both callbacks change under one lock, so a reader holding it sees a matching pair. An empty
// lastInputDevice makes LastInputDevice() answer 0.
void Language::SetInputState(std::function<int32_t()> lastInputDevice, std::function<bool()> glyphsShown) {
  std::lock_guard lock(LangState().mutex);
  LangState().lastInputDevice = std::move(lastInputDevice);
  LangState().glyphsShown = std::move(glyphsShown);
}

}  // namespace orvel
