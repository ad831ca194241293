#pragma once
// The localisation service. Every visible text passes through LT or
// TranslateText with its Japanese source text as the key.
//
// The current language is Japanese (0) or translated (1); with a language
// pack loaded, the pack's code names the language. A look-up tries, in
// order, the game's text table, the framework's built-in table (not in
// Japanese), the soft-key labels, the controller wording and the
// force-translation rules, normalising markup so that colour spellings,
// trailing closing tags, line breaks and list separators do not defeat it;
// placeholders "<0>", "<1>" ... are filled after translation. Results are
// cached per (text, arguments, last input device) and forgotten when not
// hit for 20 frames.
//
// What the loaded language pack and the built-in tables offer reaches the
// look-up through one provider, LanguagePackSource: by default the bridge
// over LanguagePack and BuiltinLanguage; SetPackHooks replaces it.
//
// Threads: look-ups run on any thread; the translation cache is the one
// locked structure. Tables are replaced as whole references. The language
// state changes only at start and on pack selection (UI thread).

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>

#include "framework/lang/LangPackFormat.h"
#include "framework/lang/LanguageConfig.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JLocale.h"

namespace orvel {

class Graphics;
class JarInflater;

// The result of Language::GetLanguage().
enum class Languages : int32_t {
  Japanese = 0,
  English = 1,
  Chinese = 2,
  TraditionalChinese = 3,
  Korean = 4,
  Thai = 5,
  French = 6,
  German = 7,
  Italian = 8,
  Spanish = 9,
  Portuguese = 10,
  Russian = 11,
  Arabic = 12,
  Hindi = 13,
  Turkish = 14,
  Indonesia = 15,
  Other = 16,
};

// One row of a translation table: cell 0 the Japanese source, cell 1 the
// translation; further cells are kept (a built-in row may hold the pack's
// wording in cell 2).
using TextRows = Array<StringArray>;
// A table bucketed by the length of the source: slot n holds the rows whose
// source is n UTF-16 units long, or null.
using TextTable = Array<TextRows>;

// A pack's header as the start-up needs it.
struct LangPackInfo {
  String title;
  String code;
  String author;
};

// What the language-pack code offers the look-up and the start-up. Every
// member of this base answers "no pack, no built-in table"; the bridge over
// the pack code derives from it.
class LanguagePackSource {
 public:
  virtual ~LanguagePackSource() = default;
  // A pack's records are loaded (and not set aside).
  virtual bool PackLoaded() const { return false; }
  // The loaded pack's code; empty without a pack.
  virtual String PackCode() const { return String(u""); }
  // The loaded pack's text scale; -1 or 0 when it gives none.
  virtual int32_t PackScale() const { return 0; }
  // The loaded pack changes the translation of this game-table source.
  virtual bool PackDefines(const String& /*text*/) const { return false; }
  // The built-in translation and soft-label tables (null: none).
  virtual TextRows BuiltInTranslateTable() const { return {}; }
  virtual TextRows BuiltInSoftLabelTable() const { return {}; }
  // The built-in multi-language dictionary's translation; null when it has
  // none for the text.
  virtual String TranslateBuiltInMultiLangText(const String& /*text*/) const { return String(); }
  // The controller wording of a key; null when absent. HasConsoleTexts:
  // the wording table holds at least one entry.
  virtual bool HasConsoleTexts() const { return false; }
  virtual String ConsoleText(const String& /*key*/) const { return String(); }
  // The header of a pack entry of the language archive.
  virtual LangPackInfo GetLanguagePackInfo(JarInflater& archive, const String& file);
  // Selects a pack by its stored name (null: by the stored choice); false
  // when it cannot be selected.
  virtual bool SetLanguagePack(const String& /*name*/, const String& /*path*/, bool /*force*/) { return false; }
  // Builds the built-in multi-language dictionary.
  virtual void MakeBuiltInMultiLangTable() {}
  // Sets the loaded pack's records aside (true) or puts them back (false),
  // so that archive reads skip or apply the pack's conversion.
  virtual void SetRecordsAside(bool /*aside*/) {}
  // Forgets the loaded pack (records, line index, formats, author, code,
  // title, scale, folders, file name) and the built-in text table.
  virtual void Reset() {}
};

class Language {
 public:
  static constexpr int32_t JAPANESE = 0;
  static constexpr int32_t ENGLISH = 1;
  static constexpr int32_t LANGUAGENEW_STATE_INIT = 0;
  static constexpr int32_t LANGUAGENEW_STATE_NONE = 1;
  static constexpr int32_t LANGUAGENEW_STATE_DISP = 2;

  static inline const String ORVEL_JAPANESE{u"*Japanese"};
  static inline const String ORVEL_ENGLISH{u"*English"};
  static inline const String PREF_LANG_PACK{u"_language_pack"};
  static inline const String PREF_LANG_MATCH{u"_language_pack_match"};
  static inline const String PREF_LAST_LOCALE{u"_language_pack_locale"};
  static inline const String PREF_CUSTOM_LANG_LOCATION{u"_language_pack_location"};
  static inline const String PREF_CUSTOM_LANG_SEND{u"_language_pack_send"};
  static inline const String PREF_LANG_NEW{u"_language_pack_new"};
  static inline const String PREF_USER_CHANGED{u"_language_pack_userchanged"};
  // The resource folder per value of Get().
  static const StringArray& FOLDERS();

  // ---- The current language ----
  // 0 Japanese, 1 translated: the priority language when set, else chosen
  // once from the build's LANGUAGE, or the device locale when both
  // LANG_EN_ENABLE and TRANSLATE are on, else Japanese.
  static int32_t Get();
  // The language a locale stands for ("ja-JP" and "ja" are Japanese).
  static int32_t Get(const JLocalePtr& locale);
  static bool Japanese() { return Get() == JAPANESE; }
  static bool English() { return Get() == ENGLISH; }
  // A language forced by pack selection; -1 none.
  static int32_t PriorityLanguage();
  static void SetPriorityLanguage(int32_t language);
  // The loaded pack's code; without one "ja-JP" in Japanese, else "en-US".
  static String GetLanguageCode();
  static Languages GetLanguage();
  static bool IsJapaneseStyleCalendar();
  static bool IsWakachiStyle();
  static bool IsJapaneseStyleTextLayout();
  // Whether the installed package is the Japanese one. Off the device the
  // bridge names no package; the overload takes the name it would give.
  static bool JapanesePackage();
  static bool JapanesePackage(const String& packageName);
  static String GetFolder();
  static String GetFolder(int32_t language);
  static bool IsUSA();
  static bool IsShortWords();
  static bool IsJoystickEmulation();
  static bool IsKeyboardEmulation();
  static LanguageConfig::SettingsPtr GetSettings();
  static bool IsLanguageSwitch();
  static bool IsLanguageCreate();

  // ---- Switches ----
  static bool TranslateEnable();
  // A change empties the translation cache first.
  static void SetTranslateEnable(bool enable);
  static bool InternalTranslateEnable();
  static void SetInternalTranslateEnable(bool enable);
  // Held per thread; true by default.
  static bool UseResourceLanguage();
  static void SetUseResourceLanguage(bool use);
  static bool UnicodeToChanakyaEnable();
  static void SetUnicodeToChanakyaEnable(bool enable);

  // ---- The language state the start-up fills ----
  static LanguageConfigPtr LangConfig();
  // Rows {title, file names, code}: the usable packs in priority order, and
  // the switched-off ones; null before the start-up.
  static Array<StringArray> SystemLangPackFiles();
  static Array<StringArray> DisableLangPackFiles();
  static std::vector<LanguageConfig::SettingsPtr> SystemLangPackSettings();
  // Data-file formats by lower-cased file name.
  static std::shared_ptr<const std::unordered_map<std::u16string, LangPackFormat>> LangPackFormats();
  static bool Initialized();
  // The input emulation setting of editor runs; null until read.
  static String JoystickEmulation();

  // The folders of the loaded language pack; null when none is loaded.
  static StringArray LangPackFolders();
  static void SetLangPackFolders(const StringArray& folders);

  // ---- Start-up and the new-language notice ----
  static void Init();
  static void InitStaticFields();
  static void CheckNewLanguage();
  static int32_t NewLanguageState();
  static void SetNewLanguageState(int32_t state);
  static void SaveNewLanguage();
  static void DeleteNewLanguage();
  // The framework's "new" mark at three quarters of its size, while the
  // notice is shown (LANGUAGENEW_STATE_DISP): each call steps the mark's
  // 16-frame counter; -1 for yFrame or sebFrame stands for that counter.
  // The mark stands at (x - 0.5, y + 16 - yFrame / 8) with frame sebFrame.
  static void DrawNewLanguage(Graphics& g, int32_t x, int32_t y, int32_t yFrame, int32_t sebFrame);
  // A diagnostic view of the built-in translation table, Japanese only:
  // viewH / 12 lines 12 pixels apart from the top, each with the sources
  // of two consecutive rows at x 0 and viewW / 2, from row
  // frame x lines x 2 of the table on (wrapping). Other languages only log.
  static void DrawDisplay_BUILTIN_TRANSLATE_TABLE(Graphics& g, int32_t viewW, int32_t viewH, int32_t frame);

  // ---- Look-up ----
  // The text in the current language with "<0>", "<1>" ... replaced by the
  // tab-separated items of `arg`, each item translated on its own; a null or
  // empty `arg` fills nothing.
  static String LT(const String& text, const String& arg);
  static String LT(const String& text, int64_t number);
  static String LT(const String& text, const std::exception& e);
  // The text in the current language, without arguments; `tabCheck` lets a
  // tab-joined list be translated item by item.
  static String TranslateText(const String& text, bool tabCheck);
  static String TranslateSoftLabel(const String& label);
  // `to` receives the controller wording or the text itself; true when a
  // wording was found.
  static bool TranslateConsoleText(const String& text, String& to);

  // The game's tables (null removes them).
  static void SetSoftLabelTable(const TextRows& rows);
  static void SetTextTable(const TextRows& rows);
  static void ClearSoftLabelTable();
  static void ClearTextTable();
  static TextTable GetTextTable();
  // The rows normalised in place, with variants for other spellings of
  // their colour tags, closings and tildes, bucketed by source length.
  static TextTable MakeTextTable(const TextRows& rows);
  // The text with its open colour, size and style tags closed.
  static String AdjustMacroScope(const String& src);
  // Forgets the built-in table's buckets (pack installation rebuilds them).
  static void ResetBuiltInTextTable();

  // ---- The translation cache ----
  static String GetTranslateCache(const String& source, const String& args);
  static void SetTranslateCache(const String& source, const String& args, const String& result);
  // The per-frame expiry: entries not hit for more than 19 frames go.
  static void RemoveExpiredTranslateCache();
  // Empties the translation cache and the language-settings cache.
  static void ClearCache();

  // Reloads the game's tables: the registered loader, else "softkey.txt"
  // and "text.txt" of the packaged archive "xls.dat".
  static void LoadTranslateTable();
  static void RegistTranslateTable(std::function<void()> method);

  // ---- Force translation ----
  // Collects table pairs from "xls.bytes" (not in Japanese), loads the rules
  // of "force_translation.txt" and turns force translation on.
  static void StartForceTranslation();
  static bool ForceTranslateEnable();

  // ---- Hooks ----
  static void SetPackHooks(std::shared_ptr<LanguagePackSource> hooks);
  static std::shared_ptr<LanguagePackSource> PackHooks();
  // The input state the cache and the controller wording depend on: the
  // canvas's last input device (0 unknown ... 4 joystick) and whether
  // controller glyphs are shown. The input layer installs them; without
  // them the device is unknown and no glyphs are shown.
  static void SetInputState(std::function<int32_t()> lastInputDevice, std::function<bool()> glyphsShown);

  // The bytes of a packaged data file in the loaded language pack's words:
  // ".txt" tables covered by the pack get its translations. Without a
  // loaded pack every file comes back unchanged (the same array).
  static ByteArray ConvertLanguagePack(const String& file, const ByteArray& data);

  // Back to the state before the first use (tests).
  static void ResetForTest();

  // ---- Language packs: thin calls of LanguagePack (LanguagePack.h) ----
  static bool SetLanguagePack(const String& file, const ByteArray& data, bool save);
  static void LoadLanguagePack(const ByteArray& data, const ByteArray& partialData);
  static String GetTitle(const String& code);
  static String GetCustomLanguagePackLocation();
  static StringArray GetLanguagePackFolders();
  static String GetLanguagePackFile();
  static String UnicodeToChanakya(const String& str);
};

}  // namespace orvel
