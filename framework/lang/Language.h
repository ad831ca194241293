#pragma once
// The localisation service. Every visible text passes through LT or
// TranslateText with its Japanese source text as the key.
//
// The current language is Japanese and no translation tables are installed,
// so a text comes back in its source language: normalised as the
// look-up normalises it, with the placeholders "<0>", "<1>" ... filled from
// the tab-separated argument list.

#include <atomic>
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
  // Whether the built-in pack is Japanese: from the installed package name's
  // ending ("ja"/"jaL" or "en"/"enL"); off the device there is no package
  // name, and it is whether the current language is Japanese.
  static bool JapanesePackage();
  // Texts are translated when drawn; the application sets it at creation
  // from Config::TRANSLATE and Config::LANG_EN_ENABLE.
  static inline std::atomic<bool> TranslateEnable{true};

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
  // ".txt" tables covered by the pack get its translations. No pack's texts
  // are loaded, so every file comes back unchanged (the same array).
  static ByteArray ConvertLanguagePack(const String& file, const ByteArray& data);
};

}  // namespace orvel
