// The language start-up and the new-language notice.

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/LanguageState.h"
#include "framework/lang/LanguageText.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

using detail::LangState;

namespace {

using Row = std::vector<String>;

void Print(const String& text) {
  if (Config::PRINT.load()) Log::Info(text, nullptr);
}

Array<StringArray> ToRows(const std::vector<Row>& rows) {
  Array<StringArray> out(static_cast<int32_t>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) out[static_cast<int32_t>(i)] = StringArray::From(rows[i]);
  return out;
}

// Hands the tail of `s` to the prefix comparison. The size test must come first: with a suffix
// longer than `s` the subtraction would wrap round and substr would throw.
bool EndsWithIgnoreCase(std::u16string_view s, std::u16string_view suffix) {
  return s.size() >= suffix.size() && detail::StartsWithIgnoreCase(s.substr(s.size() - suffix.size()), suffix);
}

// The codes whose packs a build switch turns off.
bool SwitchedOffByBuild(const String& code) {
  static const std::pair<std::u16string_view, Config::Flag*> kSwitches[] = {
      {u"zh-cn", &Config::LANG_CN_ENABLE}, {u"zh-hk", &Config::LANG_HK_ENABLE}, {u"zh", &Config::LANG_TW_ENABLE},
      {u"th", &Config::LANG_TH_ENABLE},    {u"ko", &Config::LANG_KR_ENABLE},    {u"fr", &Config::LANG_FR_ENABLE},
      {u"de", &Config::LANG_DE_ENABLE},    {u"it", &Config::LANG_IT_ENABLE},    {u"es", &Config::LANG_ES_ENABLE},
      {u"pt", &Config::LANG_PT_ENABLE},    {u"ru", &Config::LANG_RU_ENABLE},    {u"ar", &Config::LANG_AR_ENABLE},
      {u"hi", &Config::LANG_HI_ENABLE},    {u"tr", &Config::LANG_TR_ENABLE},    {u"id", &Config::LANG_ID_ENABLE},
  };
  // Lowered and trimmed because the table holds lower-case names, so "zh-CN" finds the "zh-cn"
  // switch. The whole code has to match: "fr" is ruled by its switch, while "fr-ca" finds no row
  // and counts as not switched off.
  const String c = detail::LowerTrim(code);
  for (const auto& [name, flag] : kSwitches) {
    if (c.View() == name) return !flag->load();
  }
  return false;
}

// The packs of the language archive, built into `packs` and `off` as far as
// it goes; a failure leaves what was gathered and is raised.
void BuildPackLists(const LanguageConfigPtr& config, std::vector<Row>& packs, std::vector<Row>& off) {
  std::unique_ptr<JarInflater> archive;
  auto closing = sys::ScopeGuard([&archive] {
    if (archive) archive->Close();
  });
  if (Storage::Exists(Storage::MEDIA_RESOURCE, u"language.dat")) {
    archive = std::make_unique<JarInflater>(Storage::Read(Storage::MEDIA_RESOURCE, false, u"language.dat"));
  }
  {
    // The config goes into the shared state before it is loaded, so an exception from Load or from
    // the archive work below still leaves it there for Init.
    std::lock_guard lock(LangState().mutex);
    LangState().langConfig = config;
  }
  if (archive && archive->Exist(u"config.inf")) config->Load(archive->GetData(u"config.inf"));
  config->enable_ = archive != nullptr;
  // A row is title, pack name, code. These two are added with or without an archive, so they come
  // before the test for it.
  packs.push_back({u"日本語", Language::ORVEL_JAPANESE, u"ja-JP"});
  packs.push_back({u"English", Language::ORVEL_ENGLISH, u"en-US"});

  if (archive) {
    const std::shared_ptr<LanguagePackSource> hooks = detail::Hooks();
    // `keys` runs parallel to `packs`. The built-in rows get null keys, which the loop below
    // skips, so a file from the archive is never merged into a built-in row.
    std::vector<String> keys(packs.size());
    const StringArray names = archive->GetFiles();
    for (const String& name : names) {
      if (name.IsNull() || name.IndexOf(u'/') >= 0 || !EndsWithIgnoreCase(name.View(), u".csv")) continue;
      const LangPackInfo info = hooks->GetLanguagePackInfo(*archive, name);
      // Title, code and author together identify a pack. Files that agree in all three share one
      // row, their names joined by a comma: "a.csv" and "a(cpy).csv" give "a.csv,a(cpy).csv" in
      // whichever order the archive lists them.
      const String key = info.title + u"." + info.code + u"." + info.author;
      bool seen = false;
      for (std::size_t i = 0; i < packs.size(); ++i) {
        if (keys[i].IsNull() || keys[i] != key) continue;
        // A pack's copy always comes second.
        packs[i][1] = name.Contains(u"(cpy)") ? packs[i][1] + u"," + name : name + u"," + packs[i][1];
        seen = true;
        break;
      }
      if (!seen) {
        packs.push_back({info.title, name, info.code});
        keys.push_back(key);
      }
    }
  }

  std::vector<LanguageConfig::SettingsPtr> settings;
  for (const Row& row : packs) {
    LanguageConfig::SettingsPtr s = config->GetLanguageSettings(row[2]);
    if (SwitchedOffByBuild(s->code_)) s->flag_ |= LanguageConfig::Disable;
    settings.push_back(std::move(s));
  }
  const std::size_t n = packs.size();
  // Bubble sort, highest priority first. The strict comparison leaves equal priorities in their
  // order, so 0, 0, 5 becomes 5, 0, 0 with the two zeros still in sequence. Settings are swapped
  // along with packs because the filter below reads both by the same index.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = n - 1; j > i; --j) {
      if (settings[j - 1]->priority_ < settings[j]->priority_) {
        std::swap(packs[j - 1], packs[j]);
        std::swap(settings[j - 1], settings[j]);
      }
    }
  }
  // Runs from the end so that an erase moves just the rows already dealt with and `settings[i]`
  // still belongs to `packs[i]`. The rows in `off` therefore end up in reverse order.
  for (std::size_t i = n; i-- > 0;) {
    if (!settings[i]->Check(LanguageConfig::Disable)) continue;
    off.push_back(packs[i]);
    packs.erase(packs.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Turns a line "name,number,number" into a map entry under the trimmed, lower-case name; a later
// line with the same name replaces the earlier one. An empty file is read as one empty line, has
// too few fields and raises kFailure.
std::shared_ptr<const std::unordered_map<std::u16string, LangPackFormat>> ReadFormats(const ByteArray& bytes) {
  static const String kFailure(u"language_pack_format.txt の解析に失敗");
  auto formats = std::make_shared<std::unordered_map<std::u16string, LangPackFormat>>();
  const String decoded = StringUtil::GetString(bytes);
  std::u16string text = decoded.IsNull() ? std::u16string() : decoded.Units();
  std::erase(text, u'\r');
  // A final line feed ends the last line; it starts no empty one.
  if (!text.empty() && text.back() == u'\n') text.pop_back();
  // Reads a field as a decimal UTF-16 code unit from 0 to 65535, so "44" gives a comma. A blank
  // field is refused by its own test, whatever TryReadInt makes of it.
  auto separator = [](const String& field) {
    int32_t v = 0;
    if (!LanguageConfig::TryReadInt(field, v) || v < 0 || v > 0xFFFF || String::IsNullOrEmpty(detail::LowerTrim(field))) {
      throw sys::FormatException(String(u"language_pack_format.txt: not a character code: ") + field);
    }
    return static_cast<char16_t>(v);
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t lf = text.find(u'\n', start);
    if (lf == std::u16string::npos) lf = text.size();
    const String line(std::u16string_view(text).substr(start, lf - start));
    start = lf + 1;
    const StringArray fields = StringUtil::Split(line, u",", false, false, false);
    if (fields.Length() < 3) throw sys::Exception(kFailure);
    LangPackFormat format{fields[0], separator(fields[1]), separator(fields[2])};
    (*formats)[detail::LowerTrim(fields[0]).Units()] = format;
    if (lf == text.size()) break;
  }
  return formats;
}

bool IsBuiltInName(const String& name) { return name == Language::ORVEL_JAPANESE || name == Language::ORVEL_ENGLISH; }

}  // namespace

void Language::InitStaticFields() {
  LangState().language.store(-1);
  LangState().priorityLanguage.store(-1);
  const std::shared_ptr<LanguagePackSource> hooks = detail::Hooks();
  hooks->Reset();
  {
    // The lock is held for the field resets and released before the calls that follow. Nulling
    // systemLangPackFiles is what makes the next Init read the archive again.
    std::lock_guard lock(LangState().mutex);
    LangState().builtInTextTable = {};
    LangState().translateTableMethod = nullptr;
    LangState().langConfig = nullptr;
    LangState().systemLangPackFiles = {};
    LangState().disableLangPackFiles = {};
    LangState().systemLangPackSettings.clear();
    LangState().langPackFormats = nullptr;
    LangState().textTable = {};
    LangState().softlabelTable = {};
  }
  SetLangPackFolders({});
  LangState().translateEnable.store(true);
  ClearCache();
  // The owner and name have to equal those Init passes to AddUpdatedEvent, since they identify the
  // callback to take off.
  if (IApplication* app = IApplication::GetCurrentApp()) app->RemoveUpdatedEvent(&LangState(), "RemoveExpiredTranslateCache");
}

// Brings the language up in a fixed order: the pack list, the check of the stored choice, a
// default choice if none is left, the pack formats, then the new-language notice. `initialized` is
// false throughout and turns true on the last line, so an exception that leaves this method leaves
// it false.
void Language::Init() {
  LangState().initialized.store(false);
  SetUseResourceLanguage(true);
  if (Config::MULTIPLE_PACKAGE.load()) InitStaticFields();
  {
    const String emulation = engine::PreferenceStore::GetString(u"JOYSTICK_EMULATION", u"");
    std::lock_guard lock(LangState().mutex);
    LangState().joystickEmulation = emulation;
  }

  if (SystemLangPackFiles().IsNull()) {
    std::vector<Row> packs;
    std::vector<Row> off;
    try {
      // Both vectors are declared outside the try, so when this throws, the rows gathered so far
      // are still published below and start-up goes on.
      BuildPackLists(std::make_shared<LanguageConfig>(), packs, off);
    } catch (const std::exception& e) {
      if (Config::PRINT.load()) {
        Log::Info(String(u"Language.Init"), e);
        const auto* error = dynamic_cast<const sys::Exception*>(&e);
        detail::ShowErrorDialog(u"error", error != nullptr ? error->Message() : String::FromUtf8(e.what()));
        JThread::Sleep(1000);
      }
    }
    std::lock_guard lock(LangState().mutex);
    LangState().systemLangPackFiles = ToRows(packs);
    LangState().disableLangPackFiles = ToRows(off);
  }

  const LanguageConfigPtr config = LangConfig();
  const Array<StringArray> usable = SystemLangPackFiles();
  const Array<StringArray> switchedOff = DisableLangPackFiles();
  std::vector<LanguageConfig::SettingsPtr> settings;
  if (config) {
    for (const StringArray& row : usable) {
      settings.push_back(config->GetLanguageSettings(row[2]));
      if (settings.back()->Check(LanguageConfig::Switch)) config->switchable_ = true;
      if (settings.back()->Check(LanguageConfig::Create)) config->creatable_ = true;
    }
  }
  {
    std::lock_guard lock(LangState().mutex);
    LangState().systemLangPackSettings = settings;
  }

  const JLocalePtr locale = JLocale::GetDefault();
  const String localeText = locale ? locale->ToString() : String(u"");
  if (PlayerPrefs::HasKey(PREF_LANG_PACK)) {
    // A stored pack survives if the config allows switching, the locale is that of the last start,
    // the pack is not switched off, and one of three things holds: it came from a locale match,
    // its name is non-empty without a leading "*", or it is a built-in name with PREF_USER_CHANGED
    // set. Otherwise the key is deleted and the choice below is made afresh.
    const String stored = PlayerPrefs::GetString(PREF_LANG_PACK);
    bool keep = config && config->switchable_;
    keep = keep && (PlayerPrefs::GetInt(PREF_LANG_MATCH, 0) != 0 ||
                    (!String::IsNullOrEmpty(stored) && !stored.StartsWith(u"*")) ||
                    (IsBuiltInName(stored) && PlayerPrefs::GetInt(PREF_USER_CHANGED, 0) != 0));
    keep = keep && PlayerPrefs::GetString(PREF_LAST_LOCALE, u"") == localeText;
    for (const StringArray& row : switchedOff) {
      if (row[1] == stored) keep = false;
    }
    if (!keep) {
      PlayerPrefs::DeleteKey(PREF_LANG_PACK);
      Print(u"PlayerPrefs.DeleteKey(PREF_LANG_PACK)");
    }
  }
  // Written after the comparison above, which needs the locale of the previous start.
  PlayerPrefs::SetString(PREF_LAST_LOCALE, localeText);

  if (!PlayerPrefs::HasKey(PREF_LANG_PACK)) {
    std::u16string lang = locale ? detail::LowerTrim(locale->GetLanguage()).Units() : std::u16string();
    std::u16string country = locale ? detail::LowerTrim(locale->GetCountry()).Units() : std::u16string();
    if (lang == u"zh") {
      if (country == u"sg") country = u"ch";
      if (country == u"hk" || country == u"mo") country = u"tw";
    }
    const std::u16string full = lang + u"-" + country;
    // With LANGUAGE at 1 and a Japanese locale the search is skipped, both candidates stay null
    // and the first usable row is taken with a match value of 0.
    const bool englishOnJapanese = Config::LANGUAGE.load() == 1 && lang == u"ja";
    StringArray exact;
    StringArray language;
    if (!englishOnJapanese) {
      // A match on the full code beats one on the language alone: a locale of "fr-ca" takes a
      // "fr-ca" row if there is one, else a "fr-fr" row. There is no break, so among equals the
      // last row wins.
      for (const StringArray& row : usable) {
        const std::u16string code = detail::LowerTrim(row[2]).Units();
        if (code == full) exact = row;
        if (code.substr(0, code.find(u'-')) == lang) language = row;
      }
    }
    StringArray chosen = !exact.IsNull() ? exact : language;
    // Stored before the fallback fills `chosen`, so 1 means a real match. The next start reads it
    // when it decides whether to keep the pack.
    PlayerPrefs::SetInt(PREF_LANG_MATCH, chosen.IsNull() ? 0 : 1);
    if (chosen.IsNull() && usable.Length() > 0) chosen = usable[0];
    if (!chosen.IsNull()) PlayerPrefs::SetString(PREF_LANG_PACK, chosen[1]);
  }

  const std::shared_ptr<LanguagePackSource> hooks = detail::Hooks();
  if (Storage::Exists(Storage::MEDIA_RESOURCE, u"language_pack_format.txt")) {
    auto formats = ReadFormats(Storage::Read(Storage::MEDIA_RESOURCE, false, u"language_pack_format.txt"));
    {
      std::lock_guard lock(LangState().mutex);
      LangState().langPackFormats = std::move(formats);
    }
    const String stored = PlayerPrefs::HasKey(PREF_LANG_PACK) ? PlayerPrefs::GetString(PREF_LANG_PACK) : String();
    if (!hooks->SetLanguagePack(stored, String(), false)) hooks->SetLanguagePack(String(), String(), true);
    ClearCache();
  }
  if (IApplication* app = IApplication::GetCurrentApp()) {
    app->AddUpdatedEvent(&LangState(), "RemoveExpiredTranslateCache",
                         [](IApplication&) { Language::RemoveExpiredTranslateCache(); });
  }
  if (Config::LANGUAGE.load() == 1 && GetLanguageCode() == u"ja") hooks->SetLanguagePack(ORVEL_ENGLISH, String(), true);
  CheckNewLanguage();
  hooks->MakeBuiltInMultiLangTable();
  if ((Config::DEBUG.load() || ActionReplay::Mode.load() != 0) &&
      PlayerPrefs::GetString(u"DEVCMD_FORCE_TRANSLATION") == u"on") {
    StartForceTranslation();
  }
  LangState().initialized.store(true);
}

// ---- The new-language notice ----

void Language::CheckNewLanguage() {
  // Just the INIT state starts a check, so repeated calls do nothing until that state is put back.
  // NONE is set first, so that an exception in the preferences leaves the notice off.
  if (LangState().newState.load() != LANGUAGENEW_STATE_INIT) return;
  LangState().newState.store(LANGUAGENEW_STATE_NONE);
  try {
    if (!PlayerPrefs::HasKey(PREF_LANG_NEW)) {
      LangState().newState.store(LANGUAGENEW_STATE_DISP);
      Print(u"PlayerPrefs[PREF_LANG_NEW]    Not");
      return;
    }
    const int32_t previous = PlayerPrefs::GetInt(PREF_LANG_NEW, 0);
    const Array<StringArray> packs = SystemLangPackFiles();
    const int32_t n = packs.IsNull() ? 0 : packs.Length();
    if (previous != n) {
      Print(String(u"[CheckNewLanguage]    langs.Length(") + String(std::to_string(n)) + u")    prev(" +
            String(std::to_string(previous)) + u")");
    }
    // More packs than last saved raise the notice: 3 saved and 5 now show it, 5 saved and 4 now do
    // not.
    if (previous < n) LangState().newState.store(LANGUAGENEW_STATE_DISP);
  } catch (const std::exception& e) {
    if (Config::PRINT.load()) Log::Info(String(u"CheckNewLanguage"), e);
  }
}

int32_t Language::NewLanguageState() { return LangState().newState.load(); }

void Language::SetNewLanguageState(int32_t state) { LangState().newState.store(state); }

// Ends the notice and saves the present count, so the next check finds `previous` equal to `n` and
// stays at NONE unless packs are added.
void Language::SaveNewLanguage() {
  LangState().newState.store(LANGUAGENEW_STATE_NONE);
  const Array<StringArray> packs = SystemLangPackFiles();
  const int32_t n = packs.IsNull() ? 0 : packs.Length();
  PlayerPrefs::SetInt(PREF_LANG_NEW, n);
  PlayerPrefs::Save();
  Print(String(u"SaveNewLanguage(") + PREF_LANG_NEW + u", " + String(std::to_string(n)) + u")");
}

void Language::DeleteNewLanguage() {
  PlayerPrefs::DeleteKey(PREF_LANG_NEW);
  PlayerPrefs::Save();
}

// InitStaticFields goes first: it takes the same mutex as the lock further down, and it calls the
// hooks, which are dropped near the end.
void Language::ResetForTest() {
  InitStaticFields();
  LangState().forceTranslateEnable.store(false);
  LangState().initialized.store(false);
  LangState().newState.store(LANGUAGENEW_STATE_INIT);
  LangState().newFrame.store(0);
  LangState().internalTranslateEnable.store(true);
  LangState().unicodeToChanakyaEnable.store(true);
  // The switch is held per thread: the calling thread's goes back on.
  SetUseResourceLanguage(true);
  std::lock_guard lock(LangState().mutex);
  LangState().forceRules = nullptr;
  LangState().joystickEmulation = String();
  LangState().hooks = nullptr;
  LangState().lastInputDevice = nullptr;
  LangState().glyphsShown = nullptr;
}

}  // namespace orvel
