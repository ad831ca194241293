#pragma once
// Language packs: translations of the source texts of the data files and of
// the framework's built-in texts, keyed by record numbers of the packaged
// template "language_pack_template_en.txt".
//
// A pack is a small comma-separated text: header rows ("@title",
// "@language", "@scale", "@author"), data rows ("#00012","text") and
// continuation rows (",""more""") that add further segments to the record of
// the last data row. Values may refer to another record ("=#12") or be a
// formula over one ("=MID(#12,1,-2)&'52'").
//
// A pack comes from outside (a player may type the address it is downloaded
// from), and the converter applies it to every data file the resource reader
// hands out, master tables and event scripts included. So a pack can change
// words, never the shape of data: separators are stripped from its values,
// and outside the text tables a replacement keeps the segment count of the
// text it replaces. References, formulas and their results are bounded.
//
// The loaded pack is one immutable snapshot, replaced whole by each load, so
// the converter may run on any thread while the UI thread loads a pack.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

struct LangPackPosition {
  int32_t Line = 0;
  int32_t Segment = 0;
};

// One translatable source text of the template.
class LangPackRecord {
 public:
  using Position = LangPackPosition;
  using Texts = std::vector<String>;

  // Empty positions, source and translation; `text` (when not null) becomes
  // the first source segment.
  LangPackRecord(int32_t id, const String& file, const String& text);

  void AddPosition(int32_t line, int32_t segment) { Positions.push_back({line, segment}); }
  // The translation, one entry per segment (empty when the pack gives none).
  // A whole reference makes two records share one list.
  Texts& To() { return *to_; }
  const Texts& To() const { return *to_; }
  void ShareTranslationOf(const LangPackRecord& other) { to_ = other.to_; }

  int32_t Id;
  String File;  // lower-cased data file name without extension; null for pack-only records
  std::vector<Position> Positions;
  Texts From;
  // Used by the pack optimiser: the translation came from an archive pack,
  // and the record whose translation a formula refers to (owned by the same
  // table).
  bool RefOther = false;
  const LangPackRecord* RefRecord = nullptr;

 private:
  std::shared_ptr<Texts> to_ = std::make_shared<Texts>();
};

using LangPackRecordPtr = std::shared_ptr<LangPackRecord>;
// Indexed by record number; slots without a record are null.
using LangPackRecordTable = std::vector<LangPackRecordPtr>;
// Data file name -> its records in template order.
using LangPackFileMap = std::map<std::u16string, std::vector<LangPackRecordPtr>>;

struct RecordPosition {
  int32_t Line = 0;
  int32_t Segment = 0;
  LangPackRecordPtr Record;
};

// A pack's header, for lists of packs; fields are null when absent.
struct LanguagePackInfo {
  String Author;
  String Code;
  String Title;
  String Appli;
  String Version;
  String Scale;
};

// What the rest of the localisation service does for pack loading and
// selection. Language installs these; each one left empty does nothing (or
// answers the default noted).
struct LanguagePackHooks {
  // The current language (0 Japanese, 1 translated) once the forced
  // priority has been cleared; default Language::Get().
  std::function<int32_t()> currentLanguage;
  std::function<void(int32_t)> setPriorityLanguage;
  // Start-up has finished (choices count as the player's); default false.
  std::function<bool()> initialized;
  // Empties the game's soft-key label and text tables.
  std::function<void()> emptyGameTables;
  std::function<void()> loadTranslateTable;
  std::function<void(const sys::Array<StringArray>&)> setSoftLabelTable;
  std::function<void(const sys::Array<StringArray>&)> setTextTable;
  // Empties the translation caches.
  std::function<void()> clearCache;
  // Shows a failure to the player; default: logged.
  std::function<void(const String& title, const String& message)> showError;
  // The drawn width of a text with a default font; negative when it cannot
  // be measured (such samples are left out of the automatic text scale).
  std::function<int32_t(const String&)> measureWidth;
  // The built-in translation table gained a pack's column: its look-up
  // form is to be rebuilt.
  std::function<void()> builtInTableChanged;
  // Joystick emulation of editor runs (console texts); default false.
  std::function<bool()> joystickEmulation;
};

class LanguagePack {
 public:
  LanguagePack() = delete;

  static constexpr const char16_t* ORVEL_JAPANESE = u"*Japanese";
  static constexpr const char16_t* ORVEL_ENGLISH = u"*English";
  static constexpr const char16_t* CUSTOM_LANG_FILE = u"_custom_lang_pack.csv";
  static constexpr const char16_t* DEFAULT_AUTHOR = u"Quenvale";
  static constexpr const char16_t* PREF_LANG_PACK = u"_language_pack";
  static constexpr const char16_t* PREF_CUSTOM_LANG_LOCATION = u"_language_pack_location";
  static constexpr const char16_t* PREF_CUSTOM_LANG_SEND = u"_language_pack_send";
  static constexpr const char16_t* PREF_USER_CHANGED = u"_language_pack_userchanged";
  static constexpr const char16_t* TEMPLATE_EN = u"language_pack_template_en.txt";
  static constexpr const char16_t* TEMPLATE_JA = u"language_pack_template_ja.txt";

  // Bounds on what a pack or template may make the loader do.
  static constexpr int32_t MAX_RECORD_NUMBER = 1 << 20;
  static constexpr int32_t MAX_VALUE_LENGTH = 1 << 16;
  static constexpr int32_t MAX_LINE_NUMBER = 1 << 20;

  // The line and segment separators of one data file.
  struct Separators {
    char16_t LineCode = u'\n';
    char16_t SegCode = u'\t';
  };

  static LanguagePackHooks& Hooks();

  // --- format and loading ---
  // The header of a pack's bytes; never fails, null data gives an empty info.
  static LanguagePackInfo GetLanguagePackInfo(const ByteArray& data);
  // The display title of a language code; null when unknown.
  static String GetTitle(const String& code);
  static LangPackFileMap ReadTemplate(const ByteArray& bin, LangPackRecordTable& records);
  static LangPackFileMap ReadTemplate(const String& templateSource, LangPackRecordTable& records);
  // Reads the template and the pack texts (partialData first, merged under
  // data) and installs the result. Null data installs no pack. A failure
  // puts the previous pack fields back and is raised.
  static void LoadLanguagePack(const ByteArray& data, const ByteArray& partialData);
  // Reads a pack's bytes as LoadLanguagePack does (template, rows,
  // references) and installs nothing: raises what the load would raise for
  // a pack it cannot read.
  static void CheckLanguagePack(const ByteArray& data);

  // Applies the pack rows of one decoded text to the record table (exposed
  // for the fuzz target and the tools).
  struct PackFields {
    String author;
    String code;
    String title;
    int32_t scale = -1;
  };
  static void ApplyPackText(const String& text, LangPackRecordTable& records, PackFields& fields);
  // Resolves whole references (cycles are left unresolved) and formulas.
  static void ResolveReferences(LangPackRecordTable& records);
  // The template and the pack texts (partialData first, merged under data)
  // read into `records` and `fields`; the template's file map.
  static LangPackFileMap ReadPack(const ByteArray& data, const ByteArray& partialData, LangPackRecordTable& records,
                                  PackFields& fields);
  // "pt-br" -> "pt-BR"; codes that are not two parts stay.
  static String NormalizeCode(const String& code);
  // The resource folders of a code: "zh-HK" gives zh-HK, zh-TW, zh.
  static StringArray FoldersOf(const String& code);

  // --- installing ---
  // The bytes of a data file in the pack's words (see the header comment);
  // data unchanged when the pack does not cover the file.
  static ByteArray ConvertLanguagePack(const String& file, const ByteArray& data);
  // The line and segment separators of the data files packs may translate,
  // keyed by lower-cased file name.
  // Formats set here come first; other files take the format table
  // "language_pack_format.txt" that Language's start-up read.
  static void SetLangPackFormats(std::map<std::u16string, Separators> formats);
  static std::map<std::u16string, Separators> LangPackFormats();
  // Source texts of the game's text tables whose translation the pack set.
  static bool IsDefinedByPack(const String& source);
  // The scale and offset every font made afterwards takes.
  static int32_t RequestFontScale();
  static float RequestFontOffset();

  // --- selection ---
  static bool SetLanguagePack(const String& file, const ByteArray& data, bool save);
  static String GetCustomLanguagePackLocation();
  static StringArray GetLanguagePackFolders();
  static String GetLanguagePackFile();
  static sys::Array<StringArray> GetSystemLanguagePackFiles();
  static void SetSystemLanguagePackFiles(const sys::Array<StringArray>& files);
  // Whether a pack name names one or two entries of the language archive.
  static bool IsArchiveName(const String& file);
  // The page-view report of a pack choice, which the measurement service
  // (a higher layer) installs: the choice's path parts, and whether the
  // queued page views are sent after it. None installed: nothing is
  // reported. ResetForTest keeps it.
  using PageViewReporter = void (*)(const StringArray& parts, bool dispatch);
  static void SetPageViewReporter(PageViewReporter reporter);

  // --- the loaded pack ---
  static bool Loaded();
  static String Code();
  static String Title();
  static String Author();
  static int32_t Scale();
  // The record table (empty when no pack is loaded); records are read only.
  static std::shared_ptr<const LangPackRecordTable> Records();

  // Empties the pack state and the hooks; the localisation installs its
  // hooks again at its next look-up, as at the start of a process.
  static void ResetForTest();
};

}  // namespace orvel
