/*
 * Keeps the table that finds settings by name, and fills the settings in two steps. Create copies
 * the given overrides into the fields whose name and kind match; Init then builds the service
 * addresses from the resulting type, product number and host settings. Create therefore has to
 * come first, and a setting changed after Init does not alter the addresses until Init runs again.
 * The platform, file-extension and config.inf lookups stand apart from these steps.
 */
#include "framework/app/Config.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/ApplicationManager.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/ReflectionUtil.h"

namespace orvel {

namespace {
// Every field of Config in declaration order, by name. A field added to
// Config is added here too.
const Config::Field kFields[] = {
    {u"APPLI_TYPE", &Config::APPLI_TYPE},
    {u"BUILD_TYPE", &Config::BUILD_TYPE},
    {u"APPLI_VERSION", &Config::APPLI_VERSION},
    {u"PID", &Config::PID},
    {u"APPLI_NAME", &Config::APPLI_NAME},
    {u"APPLI_TITLE", &Config::APPLI_TITLE},
    {u"BUILD_TIMESTAMP", &Config::BUILD_TIMESTAMP},
    {u"ROOT_FOLDER", &Config::ROOT_FOLDER},
    {u"OLD_SAVENAME", &Config::OLD_SAVENAME},
    {u"MAINPRODUCT_ID", &Config::MAINPRODUCT_ID},
    {u"APP_ID", &Config::APP_ID},
    {u"OMBRA_EDITOR", &Config::OMBRA_EDITOR},
    {u"MULTIPLE_PACKAGE", &Config::MULTIPLE_PACKAGE},
    {u"FRAMEWORK", &Config::FRAMEWORK},
    {u"RATING_CERTIFICATION", &Config::RATING_CERTIFICATION},
    {u"DEBUG", &Config::DEBUG},
    {u"PTW", &Config::PTW},
    {u"PRINT", &Config::PRINT},
    {u"COUNT_ENABLE", &Config::COUNT_ENABLE},
    {u"USE_UNUSE_CHECK", &Config::USE_UNUSE_CHECK},
    {u"SHOW_DEBUG", &Config::SHOW_DEBUG},
    {u"SHOW_FPS", &Config::SHOW_FPS},
    {u"DEBUG_CMD", &Config::DEBUG_CMD},
    {u"MUTE_SE", &Config::MUTE_SE},
    {u"FPS_UNLIMITED", &Config::FPS_UNLIMITED},
    {u"DEBUG_SLOW", &Config::DEBUG_SLOW},
    {u"DEBUG_FAST", &Config::DEBUG_FAST},
    {u"DEBUG_MONEYUP", &Config::DEBUG_MONEYUP},
    {u"TRACE_URL", &Config::TRACE_URL},
    {u"LOG_COMPRESS", &Config::LOG_COMPRESS},
    {u"LANGUAGE", &Config::LANGUAGE},
    {u"TRANSLATE", &Config::TRANSLATE},
    {u"LANG_EN_ENABLE", &Config::LANG_EN_ENABLE},
    {u"LANG_CN_ENABLE", &Config::LANG_CN_ENABLE},
    {u"LANG_TW_ENABLE", &Config::LANG_TW_ENABLE},
    {u"LANG_HK_ENABLE", &Config::LANG_HK_ENABLE},
    {u"LANG_KR_ENABLE", &Config::LANG_KR_ENABLE},
    {u"LANG_TH_ENABLE", &Config::LANG_TH_ENABLE},
    {u"LANG_FR_ENABLE", &Config::LANG_FR_ENABLE},
    {u"LANG_DE_ENABLE", &Config::LANG_DE_ENABLE},
    {u"LANG_IT_ENABLE", &Config::LANG_IT_ENABLE},
    {u"LANG_ES_ENABLE", &Config::LANG_ES_ENABLE},
    {u"LANG_PT_ENABLE", &Config::LANG_PT_ENABLE},
    {u"LANG_RU_ENABLE", &Config::LANG_RU_ENABLE},
    {u"LANG_AR_ENABLE", &Config::LANG_AR_ENABLE},
    {u"LANG_HI_ENABLE", &Config::LANG_HI_ENABLE},
    {u"LANG_TR_ENABLE", &Config::LANG_TR_ENABLE},
    {u"LANG_ID_ENABLE", &Config::LANG_ID_ENABLE},
    {u"LOCALIZE_FONT_SCALE", &Config::LOCALIZE_FONT_SCALE},
    {u"ASIA_FONT_SCALE", &Config::ASIA_FONT_SCALE},
    {u"SAVEDATA_LOCALIZE", &Config::SAVEDATA_LOCALIZE},
    {u"FORM_LANGUAGESELECT", &Config::FORM_LANGUAGESELECT},
    {u"CSV_ID", &Config::CSV_ID},
    {u"CSV_NAMES", &Config::CSV_NAMES},
    {u"OUTPUT_CSV_NAME", &Config::OUTPUT_CSV_NAME},
    {u"FULLSCREEN", &Config::FULLSCREEN},
    {u"LANDSCAPE_GAME", &Config::LANDSCAPE_GAME},
    {u"LOWDEPTH_TEST", &Config::LOWDEPTH_TEST},
    {u"SPLASH", &Config::SPLASH},
    {u"JOYSTICK_ENABLE", &Config::JOYSTICK_ENABLE},
    {u"TOUCH_EFFECT_FPS", &Config::TOUCH_EFFECT_FPS},
    {u"SAFEAREA_TYPE_BOTTOM", &Config::SAFEAREA_TYPE_BOTTOM},
    {u"FAST_LOADER", &Config::FAST_LOADER},
    {u"GUI_INPUTPANEL", &Config::GUI_INPUTPANEL},
    {u"GUI_DIALOG", &Config::GUI_DIALOG},
    {u"CHECK_NGWORD_PANEL", &Config::CHECK_NGWORD_PANEL},
    {u"USE_FORMEDITOR", &Config::USE_FORMEDITOR},
    {u"USE_STEAM", &Config::USE_STEAM},
    {u"ADMOB_ENABLE", &Config::ADMOB_ENABLE},
    {u"AD_UNIT_ID", &Config::AD_UNIT_ID},
    {u"AD_SIZE", &Config::AD_SIZE},
    {u"AD_LOCATION", &Config::AD_LOCATION},
    {u"USE_HEAP_STORAGE", &Config::USE_HEAP_STORAGE},
    {u"MULTI_USER_ENABLE", &Config::MULTI_USER_ENABLE},
    {u"INTERNET", &Config::INTERNET},
    {u"HTTPS", &Config::HTTPS},
    {u"POST_MARK", &Config::POST_MARK},
    {u"CLOCK_RECEIVER_ENABLE", &Config::CLOCK_RECEIVER_ENABLE},
    {u"ICLOUD", &Config::ICLOUD},
    {u"USE_ADVERTISING_ID", &Config::USE_ADVERTISING_ID},
    {u"ORVEL_ACOUNT_SERVER", &Config::ORVEL_ACOUNT_SERVER},
    {u"NUMB_SERVER", &Config::NUMB_SERVER},
    {u"ORVEL_NOTIFICATION_SERVER", &Config::ORVEL_NOTIFICATION_SERVER},
    {u"URL_REGIST", &Config::URL_REGIST},
    {u"URL_DATA", &Config::URL_DATA},
    {u"URL_SITE", &Config::URL_SITE},
    {u"JUMP_TO_PLAY_STORE", &Config::JUMP_TO_PLAY_STORE},
    {u"URL_SP", &Config::URL_SP},
    {u"URL_PACKAGE", &Config::URL_PACKAGE},
    {u"URL_REVIEW", &Config::URL_REVIEW},
    {u"CGI_COMMON_QUERY", &Config::CGI_COMMON_QUERY},
    {u"PACKAGE_HOST", &Config::PACKAGE_HOST},
    {u"PACKAGE_PATH", &Config::PACKAGE_PATH},
    {u"PORTAL_ANDROID_PAGE", &Config::PORTAL_ANDROID_PAGE},
    {u"PORTAL_IPHONE_PAGE", &Config::PORTAL_IPHONE_PAGE},
    {u"REVIEW_PORTAL", &Config::REVIEW_PORTAL},
    {u"ACCOUNT_HOST_DEV", &Config::ACCOUNT_HOST_DEV},
    {u"ACCOUNT_HOST", &Config::ACCOUNT_HOST},
    {u"SERVICE_HOST_DEV", &Config::SERVICE_HOST_DEV},
    {u"NOTIFICATION_HOST", &Config::NOTIFICATION_HOST},
    {u"CAMPAIGN_PAGE_DEV", &Config::CAMPAIGN_PAGE_DEV},
    {u"CAMPAIGN_PAGE", &Config::CAMPAIGN_PAGE},
    {u"DESKTOP_DEVELOPER_PAGE", &Config::DESKTOP_DEVELOPER_PAGE},
    {u"DESKTOP_STORE_PAGE", &Config::DESKTOP_STORE_PAGE},
    {u"CONTROLLER_MAP_PAGE", &Config::CONTROLLER_MAP_PAGE},
    {u"ANDROID_STORE_PAGE", &Config::ANDROID_STORE_PAGE},
    {u"PRIVACY_POLICY_SITE", &Config::PRIVACY_POLICY_SITE},
    {u"SETTLEMENT_SITE", &Config::SETTLEMENT_SITE},
    {u"drawImageCount_", &Config::drawImageCount_},
    {u"drawStringCount_", &Config::drawStringCount_},
    {u"drawShapeCount_", &Config::drawShapeCount_},
    {u"drawImageArea_", &Config::drawImageArea_},
    {u"drawSourceImageArea_", &Config::drawSourceImageArea_},
    {u"createImageArea_", &Config::createImageArea_},
    {u"checkCount_", &Config::checkCount_},
    {u"USE_MEMORY", &Config::USE_MEMORY},
    {u"USE_MEXA_UNIT1", &Config::USE_MEXA_UNIT1},
    {u"NUMPADCONTROL", &Config::NUMPADCONTROL},
    {u"FAST_BRIGHTNESS", &Config::FAST_BRIGHTNESS},
    {u"ICLOUD_V2", &Config::ICLOUD_V2},
    {u"MU_VC_APPEND_JA", &Config::MU_VC_APPEND_JA},
    {u"SCREEN_ROTATION", &Config::SCREEN_ROTATION},
    {u"LOG_TAPJOY", &Config::LOG_TAPJOY},
    {u"DEBUG_UID", &Config::DEBUG_UID},
    {u"UID", &Config::UID},
    {u"DEBUG_SEND_SC", &Config::DEBUG_SEND_SC},
    {u"DEBUG_CMD_DEV", &Config::DEBUG_CMD_DEV},
    {u"SHOW_MEM", &Config::SHOW_MEM},
    {u"SHOW_GUIDEPOINT", &Config::SHOW_GUIDEPOINT},
    {u"FREE_ASPECT_ENABLE", &Config::FREE_ASPECT_ENABLE},
    {u"PID_NAME", &Config::PID_NAME},
    {u"SPOUT_SWITCH", &Config::SPOUT_SWITCH},
    {u"URL_RANKING", &Config::URL_RANKING},
    {u"URL_REGIST_SCORE", &Config::URL_REGIST_SCORE},
    {u"URL_GET_SCORE", &Config::URL_GET_SCORE},
    {u"URL_PHP", &Config::URL_PHP},
    {u"URL_VERSIONUP", &Config::URL_VERSIONUP},
};
}  // namespace

// A view of the table itself, not a copy; its entries point at the live settings.
std::span<const Config::Field> Config::Fields() { return kFields; }

// The match is exact, including case. A null or unknown name gives nullptr, so callers with
// outside names must test the result.
const Config::Field* Config::FindField(const String& name) {
  if (name.IsNull()) return nullptr;
  for (const Field& f : kFields) {
    if (name.View() == std::u16string_view(f.name)) return &f;
  }
  return nullptr;
}

// Create lets only the root application override these names. The list is built on the first call
// and then shared.
const StringArray& Config::SKIP_OVERRIDE_STATIC_FIELD_NAMES() {
  static const StringArray names{
      u"DEBUG",        u"PTW",          u"COUNT_ENABLE",   u"PRINT",         u"USE_UNUSE_CHECK",
      u"NUMPADCONTROL", u"OMBRA_EDITOR", u"AD_UNIT_ID",     u"DEBUG_CMD",     u"DEBUG_SEND_SC",
      u"DEBUG_CMD_DEV", u"SHOW_DEBUG",   u"SHOW_FPS",       u"SHOW_MEM",      u"MUTE_SE",
      u"FPS_UNLIMITED", u"SHOW_GUIDEPOINT", u"DEBUG_SLOW",  u"DEBUG_FAST",    u"DEBUG_MONEYUP",
      u"MU_VC_APPEND_JA"};
  return names;
}

// Outside the editor the answer is Android, whatever has been detected. In the editor the detected
// number counts only if it lies within the enum; -1, for instance, gives Android.
Platforms Config::Platform() {
  if (!OMBRA_EDITOR.load()) return Platforms::Android;
  const int32_t detected = editorPlatform_.load();
  // The range test has to precede the cast, which would otherwise yield a value that is no listed
  // platform.
  if (detected >= 0 && detected <= static_cast<int32_t>(Platforms::x86)) return static_cast<Platforms>(detected);
  return Platforms::Android;
}

// Follows Platform(), so it is false outside the editor.
bool Config::IsConsole() {
  const Platforms p = Platform();
  return p == Platforms::NSwitch || p == Platforms::PS4 || p == Platforms::x86;
}

namespace {
// The text to find must not be empty: find would then succeed at every position and, with an empty
// replacement, the loop would not end.
std::u16string ReplaceAll(std::u16string s, std::u16string_view from, std::u16string_view to) {
  std::size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::u16string::npos) {
    s.replace(pos, from.size(), to);
    // Steps over the text just put in, so a replacement that contains the searched text is not
    // replaced again.
    pos += to.size();
  }
  return s;
}
}  // namespace

// Replaces the extensions wherever they occur, not just at the end: "x.gif/y.mld" becomes
// "x.png/y.ogg". Upper-case extensions are left alone.
String Config::ConvertExtension(const String& file) {
  const int32_t type = APPLI_TYPE.load();
  // The range test relies on the numeric order of the APPLITYPE_ constants, with Android lowest
  // and Steam highest.
  if (file.IsNull() || type < APPLITYPE_ANDROID || type > APPLITYPE_STEAM) return file;
  std::u16string s = ReplaceAll(file.Units(), u".gif", u".png");
  return String(ReplaceAll(std::move(s), u".mld", u".ogg"));
}

namespace {

bool InSkipList(const String& name) {
  const StringArray& skip = Config::SKIP_OVERRIDE_STATIC_FIELD_NAMES();
  for (int32_t i = 0; i < skip.Length(); ++i) {
    if (skip[i] == name) return true;
  }
  return false;
}

// Sets the field to the value when both are of one kind; false otherwise.
bool Assign(const Config::Field& field, const Config::Value& value) {
  return std::visit(
      [&](auto* target) {
        using Target = std::remove_pointer_t<decltype(target)>;
        // The branch is picked by the field's type at compile time, and values are not converted:
        // the number 1 does not switch on a Flag. On a mismatch the field keeps its value.
        if constexpr (std::is_same_v<Target, Config::Flag>) {
          // The comma stores the value first and then makes the return value true.
          if (const bool* b = std::get_if<bool>(&value)) return target->store(*b), true;
        } else if constexpr (std::is_same_v<Target, Config::Int>) {
          if (const int32_t* i = std::get_if<int32_t>(&value)) return target->store(*i), true;
        } else {
          // Takes each field type not named above, so a new kind of field would need its own
          // branch before this one.
          if (const String* t = std::get_if<String>(&value)) return target->Set(*t), true;
        }
        return false;
      },
      field.ref);
}

// The current local time written "yy/M/d HH:mm".
String NowStamp() {
  // The clock gives milliseconds, and time_t is used here in seconds.
  const std::time_t t = static_cast<std::time_t>(sys::Clock::Current().NowMillis() / 1000);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  // tm counts years from 1900 and months from 0: 5 March 2024 at 9:07 has year 124 and month 2 and
  // reads "24/3/5 09:07".
  std::snprintf(text, sizeof text, "%02d/%d/%d %02d:%02d", local.tm_year % 100, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  return String::FromUtf8(text);
}

// Create switches all of these on in a debug run; a new language switch has to be entered here to
// be included.
Config::Flag* const kLanguageSwitches[] = {
    &Config::LANG_EN_ENABLE, &Config::LANG_CN_ENABLE, &Config::LANG_TW_ENABLE, &Config::LANG_HK_ENABLE,
    &Config::LANG_KR_ENABLE, &Config::LANG_TH_ENABLE, &Config::LANG_FR_ENABLE, &Config::LANG_DE_ENABLE,
    &Config::LANG_IT_ENABLE, &Config::LANG_ES_ENABLE, &Config::LANG_PT_ENABLE, &Config::LANG_RU_ENABLE,
    &Config::LANG_AR_ENABLE, &Config::LANG_HI_ENABLE, &Config::LANG_TR_ENABLE, &Config::LANG_ID_ENABLE,
};

// The scheme and host of an address, with a closing "/". The host starts
// after the scheme's "://", so an https address keeps its host too.
String RootOf(const String& address) {
  const int32_t scheme = address.IndexOf(String(u"://"));
  const int32_t from = scheme < 0 ? 7 : scheme + 3;
  // The length test keeps the search from starting beyond the end of a short or empty address.
  const int32_t slash = address.Length() > from ? address.IndexOf(u'/', from) : -1;
  return (slash < 0 ? address : address.Substring(0, slash)) + u"/";
}

// A form-editor build registers the editor's type; a missing module or type
// means an ordinary build.
bool HasFormEditorType() {
  try {
    return ReflectionUtil::GetType(u"MyFormEditor.Random") != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// Works in three stages: the overrides, the editor's own settings, then debug. Each stage reads
// flags the one before may have set, so the order matters. A null list leaves the settings
// untouched.
void Config::Create(const Overrides* config) {
  if (!config) return;
  // Stored before the overrides are read, so an override of the same name has the last word.
  USE_FORMEDITOR.store(HasFormEditorType());
  const bool root = ApplicationManager::IsRootApplication();
  const Value* appliType = nullptr;
  for (const Override& o : *config) {
    // An application that is not the root passes over the protected names without a message.
    if (!root && InSkipList(o.name)) continue;
    const Field* field = FindField(o.name);
    // A name without a field is skipped quietly; only a value of the wrong kind is logged.
    if (!field) continue;
    // The application type is held back and applied further down, in the editor only. Elsewhere
    // the override has no effect. If the name comes twice, the last one counts.
    if (o.name == u"APPLI_TYPE") {
      appliType = &o.value;
      continue;
    }
    // Assign comes first because it must run whether or not printing is on. PRINT is read anew
    // each time, so an override of it earlier in the list already applies here.
    if (!Assign(*field, o.value) && PRINT.load()) {
      Log::Info(u"Config: " + o.name + u" has another kind of value and keeps its own", nullptr);
    }
  }
  if (OMBRA_EDITOR.load()) {
    // The stored choice replaces the language from the overrides: "mu" gives -1, "ja" 0 and "en"
    // 1. Another value leaves LANGUAGE as it is.
    const String emulation = engine::PreferenceStore::GetString(u"BUILD_EMULATION", u"");
    if (emulation == u"mu") LANGUAGE.store(-1);
    if (emulation == u"ja") LANGUAGE.store(0);
    if (emulation == u"en") LANGUAGE.store(1);
    // Only an empty stamp is filled with the current time; one given by an override stays.
    if (BUILD_TIMESTAMP.Get().Length() == 0) BUILD_TIMESTAMP = NowStamp();
    // The lookup can be dereferenced without a test because APPLI_TYPE has a row in the table.
    if (appliType) Assign(*FindField(u"APPLI_TYPE"), *appliType);
  }
  // Comes last so that a debug run has every listed language, even those an override switched off.
  if (DEBUG.load()) {
    for (Flag* f : kLanguageSwitches) f->store(true);
  }
}

// First sets addresses that hold for all types, then replaces URL_SITE for Android, iPhone and
// Steam. Each call rebuilds them from the current settings.
void Config::Init(const String& sourceUrl) {
  const int32_t type = APPLI_TYPE.load();
  const int32_t build = BUILD_TYPE.load();
  const String pid = JString::ValueOf(PID.load());
  const bool debug = DEBUG.load();
  const String q = CGI_COMMON_QUERY.Get();

  String a;
  // For these three types the package address is put together from settings and sourceUrl is
  // ignored; for the others sourceUrl is the base, with null taken as empty.
  if (type == APPLITYPE_ANDROID || type == APPLITYPE_IPHONE || type == APPLITYPE_STEAM) {
    a = PACKAGE_HOST + u"/" + PACKAGE_PATH.Get() + u"/gm" + pid + u"/" + APPLI_NAME.Get() + u".jar";
  } else {
    a = sourceUrl.IsNull() ? String(u"") : sourceUrl;
  }
  // Keeps the closing slash, so names can be appended directly: "a/b/gm7/x.jar" gives "a/b/gm7/".
  const String f = a.Substring(0, a.LastIndexOf(u'/') + 1);
  const String r = RootOf(f);
  // The step up is left in the text for the receiver to resolve: from "a/b/gm7/" it leads to
  // "a/cgi/". Android uses the package folder itself.
  const String c = type == APPLITYPE_ANDROID ? f : f + u"../../cgi/";

  URL_REGIST = c + u"regist.php?" + q + u"&pid=" + pid;
  URL_RANKING = c + u"ranking.php?" + q + u"&pid=" + pid;
  URL_REGIST_SCORE = c + u"regist_score.php?" + q + u"&pid=" + pid;
  URL_GET_SCORE = c + u"get_score.php?" + q + u"&pid=" + pid;
  URL_DATA = f + u"903/";
  URL_SITE = r + u"?" + q + u"&from=gm" + pid;
  URL_SP = f + u"save.php?" + q + u"&pid=" + pid;
  URL_PACKAGE = a;
  URL_PHP = f + u"php/";

  if (type == APPLITYPE_ANDROID) {
    // This build goes to a campaign page as it stands, without the pid and from values the other
    // Android builds add.
    if (build == BUILDTYPE_ZORE) {
      URL_SITE = debug ? CAMPAIGN_PAGE_DEV.Get() : CAMPAIGN_PAGE.Get();
    } else {
      // The parts are added in path order, store before language: an Amazon build that is not a
      // Japanese package ends in "amazon/en/?pid=...".
      String site = PORTAL_ANDROID_PAGE.Get();
      if (build == BUILDTYPE_AMAZON) site = site + u"amazon/";
      if (build == BUILDTYPE_AU) site = site + u"au/";
      if (!Language::JapanesePackage()) site = site + u"en/";
      URL_SITE = site + u"?pid=" + pid + u"&from=on50";
    }
  } else if (type == APPLITYPE_IPHONE) {
    URL_SITE = PORTAL_IPHONE_PAGE + (Language::JapanesePackage() ? u"?pid=" : u"en/?pid=") + pid + u"&from=on50";
  } else if (type == APPLITYPE_STEAM) {
    URL_SITE = DESKTOP_DEVELOPER_PAGE.Get();
  }

  URL_REVIEW = REVIEW_PORTAL + u"/?gid=" + pid + u"&action=write-review";

  // A replay uses the development account host even without debug. The notification server below
  // follows debug alone.
  const bool devAccount = debug || ActionReplay::Mode.load() == ActionReplay::MODE_REPLAY;
  const String accountHost = devAccount ? ACCOUNT_HOST_DEV.Get() : ACCOUNT_HOST.Get();
  ORVEL_ACOUNT_SERVER = accountHost + u"/web/";
  NUMB_SERVER = accountHost + u"/ncmb/";
  // RootOf drops the path of the host setting, so only its scheme and host go into the address.
  ORVEL_NOTIFICATION_SERVER = RootOf(debug ? SERVICE_HOST_DEV.Get() : NOTIFICATION_HOST.Get()) +
                              u"android/notification/cgi/";

  // Overrules what Create set for these three switches; other builds keep their values.
  if (build == BUILDTYPE_HATCH) {
    GUI_INPUTPANEL.store(true);
    GUI_DIALOG.store(true);
    FORM_LANGUAGESELECT.store(true);
  }
}

namespace {

// Takes APPDATA first, then XDG_CONFIG_HOME, treating an empty variable as unset, and last
// ".config" under HOME. Without HOME the path is relative to the working folder.
std::filesystem::path UserApplicationDataFolder() {
  if (const char* appData = std::getenv("APPDATA"); appData && *appData) return appData;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return config;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".config";
}

// Every character that has a meaning in an ECMAScript pattern, escaped.
std::string EscapeForPattern(const std::string& text) {
  static const std::string special = R"(\^$.|?*+()[]{}/-)";
  std::string out;
  for (const char ch : text) {
    // Puts a backslash before the character, so "a.b" becomes "a\.b" and its dot no longer matches
    // any character.
    if (special.find(ch) != std::string::npos) out += '\\';
    out += ch;
  }
  return out;
}

}  // namespace

// Reads the file anew at each call and gives the value from the first matching line. A null key, a
// file that can't be opened or no match gives a null String. Values are letters and digits only:
// "size = abc1" gives "abc1", while a line with "a_b" does not match.
String Config::GetConfigValue(const String& key) {
  if (key.IsNull()) return String();
  // Binary mode may leave a carriage return at the line's end, which the pattern allows for after
  // the value.
  std::ifstream in(UserApplicationDataFolder() / "Ombra" / "config.inf", std::ios::binary);
  if (!in) return String();
  std::stringstream text;
  text << in.rdbuf();
  // The key is outside input: escaped, it can only match itself.
  const std::regex line("^[ \\t\\r\\f\\v]*" + EscapeForPattern(key.ToUtf8()) +
                            "[ \\t\\r\\f\\v]*=[ \\t\\r\\f\\v]*([a-zA-Z0-9]+)[ \\t\\r\\f\\v]*$",
                        std::regex::ECMAScript | std::regex::multiline);
  std::smatch m;
  // The match refers into this string, so it needs a name and must live until the value has been
  // copied out.
  const std::string content = text.str();
  if (!std::regex_search(content, m, line)) return String();
  return String::FromUtf8(m[1].str());
}

}  // namespace orvel
