#pragma once
// The framework's own translations of the texts it shows itself (dialogs,
// soft keys, friend, save-slot and support screens), so that they read in
// English and a few more languages before, or without, any language pack.
//
// The built-in translation and soft-label tables hold rows {Japanese,
// English} and gain a third column with a loaded pack's wording. The
// multi-language dictionary maps a Japanese text to the current language's
// text, built from the multi-language table and the built-in language pack
// (an archive of ".csv" entries packaged with the framework).
//
// Tables are replaced whole (readers on other threads see the old tables or
// the new ones).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class BuiltinLanguage {
 public:
  BuiltinLanguage() = delete;

  using Row = std::vector<String>;
  using Rows = std::vector<Row>;
  using Dictionary = std::unordered_map<std::u16string, std::u16string>;

  static constexpr const char16_t* BUILTIN_PACK = u"OrvelLibrary.resource.langpack.bytes";

  // The tables as they stand (with a pack's third column once one was
  // installed).
  static std::shared_ptr<const Rows> BUILTIN_TRANSLATE_TABLE();
  static std::shared_ptr<const Rows> BUILTIN_SOFTLABEL_TABLE();
  static const Rows& BUILTIN_MULTI_LANG_TABLE();
  static const Rows& BUILTIN_CONSOLE_TABLE();
  static void SetBuiltinTables(Rows translate, Rows softLabel);

  // Source text -> translation of the built-in pack's entry for `code`
  // (lower-cased; "zh" reads "zh-tw"; else the part before "-"), the sources
  // from "ja.csv" when `jp`, else "en.csv". Empty when there is no entry.
  static std::map<std::u16string, std::u16string> GetBuiltInLanguagePack(const String& code, bool jp);
  // The same pairs in index order (a later index with the same source is
  // kept in place of the earlier one).
  static std::vector<std::pair<std::u16string, std::u16string>> GetBuiltInLanguagePackPairs(const String& code,
                                                                                            bool jp);
  // Builds the dictionary and the console table for the current language.
  static void MakeBuiltInMultiLangTable();
  // The dictionary's text for `text` (rebuilt first when the language code
  // changed); false and `to` = text when there is none.
  static bool TranslateBuiltInMultiLangText(const String& text, String& to);
  // The console replacement of a text; null when there is none.
  static String ConsoleText(const String& text);

  // The language code the dictionary was built for; null before the first
  // build.
  static String BuiltInMultiLangCode();

  static void ResetForTest();
};

}  // namespace orvel
