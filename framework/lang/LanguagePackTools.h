#pragma once
// The pack-making tools: a pack text holding, for every translatable text
// of the packaged template, the best wording known (the loaded pack's, a
// built-in one, or the source), and its optimiser, which writes numbered
// variants of a name as formulas over the first one and takes the wording of
// an existing archive pack of the device's language, optionally dividing the
// rows into a main part and a copy part. Neither changes the loaded pack.

#include <cstdint>

#include "framework/lang/LanguagePack.h"

namespace orvel {

// A source text cut into a stem and a footer of number-like characters.
class NameElement {
 public:
  NameElement(const String& id, const String& src);
  // Plus, minus, ASCII digits and the Roman numerals U+2160 to U+2169 are
  // not localisable.
  static bool IsLocalize(char16_t c);
  String ToString() const { return Text + Footer; }

  String Id;
  String Text;
  String Footer;
};

class LanguagePackTools {
 public:
  LanguagePackTools() = delete;

  // A pack text read into records indexed by number (null where no row
  // names one); values stay exactly as written.
  static LangPackRecordTable ReadLangPackRecords(const String& langSource);
  // Shortens a pack text written by MakeLangPackTemplate. Raises on a pack
  // without data rows or a damaged template.
  static void OptimizeLanguagePack(const String& data, const String& templateSource, String& fileFooter,
                                   String& originalText, String& copyText, bool separate);
  static void MakeLangPackTemplate(bool japanese, int32_t version, String& file, String& orgData, String& copyData,
                                   bool separate);
  static void MakeLangPackTemplate(bool japanese, int32_t version, String& file, String& data);
};

}  // namespace orvel
