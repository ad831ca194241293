#pragma once
// The localisation service. Every visible text passes through LT or
// TranslateText with its Japanese source text as the key.
//
// The current language is Japanese and no translation tables are installed,
// so a text comes back in its source language: normalised as the
// look-up normalises it, with the placeholders "<0>", "<1>" ... filled from
// the tab-separated argument list.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Language {
 public:
  static constexpr int32_t JAPANESE = 0;
  static constexpr int32_t ENGLISH = 1;

  // The text in the current language with "<0>", "<1>" ... replaced by the
  // tab-separated items of `arg`, each item translated on its own; a null or
  // empty `arg` fills nothing.
  static String LT(const String& text, const String& arg);
  // The same with one number as "<0>".
  static String LT(const String& text, int64_t number);
  // The text in the current language, without arguments; `tabCheck` lets a
  // tab-joined list be translated item by item.
  static String TranslateText(const String& text, bool tabCheck);

  // The current language: 0 Japanese.
  static int32_t Get() { return JAPANESE; }
  static bool Japanese() { return Get() == JAPANESE; }
  static bool English() { return Get() == ENGLISH; }

  // The folder of the current language's packaged variants:
  // "Japanese.lproj" or "English.lproj".
  static String GetFolder();
  // The folders of the loaded language pack; null when none is loaded.
  static StringArray LangPackFolders();
  static void SetLangPackFolders(const StringArray& folders);
  // Whether look-ups of packaged files search the language-pack folders
  // first for language variants.
  static bool UseResourceLanguage();
  static void SetUseResourceLanguage(bool use);
  // The bytes of a packaged data file in the loaded language pack's words:
  // ".txt" tables covered by the pack get its translations (LanguagePack).
  static ByteArray ConvertLanguagePack(const String& file, const ByteArray& data);

  // --- Language packs: thin calls of LanguagePack (LanguagePack.h). ---
  static constexpr const char16_t* ORVEL_JAPANESE = u"*Japanese";
  static constexpr const char16_t* ORVEL_ENGLISH = u"*English";
  static bool SetLanguagePack(const String& file, const ByteArray& data, bool save);
  static void LoadLanguagePack(const ByteArray& data, const ByteArray& partialData);
  static String GetTitle(const String& code);
  static String GetCustomLanguagePackLocation();
  static StringArray GetLanguagePackFolders();
  static String GetLanguagePackFile();
  static String UnicodeToChanakya(const String& str);
};

}  // namespace orvel
