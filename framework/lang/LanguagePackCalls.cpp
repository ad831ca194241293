// Language's members for language packs, served by LanguagePack and the
// Hindi converter.

#include "framework/lang/HindiConverter.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguagePack.h"

namespace orvel {

// Forwards each call with its arguments unchanged, so these members of Language hold no pack logic
// or state. Pack selection, loading and queries go to LanguagePack, and only the Chanakya text
// conversion goes to HindiConverter. Nothing is checked or caught here, so null handling and
// exceptions are those of the called class.
bool Language::SetLanguagePack(const String& file, const ByteArray& data, bool save) {
  return LanguagePack::SetLanguagePack(file, data, save);
}

void Language::LoadLanguagePack(const ByteArray& data, const ByteArray& partialData) {
  LanguagePack::LoadLanguagePack(data, partialData);
}

String Language::GetTitle(const String& code) { return LanguagePack::GetTitle(code); }

String Language::GetCustomLanguagePackLocation() { return LanguagePack::GetCustomLanguagePackLocation(); }

StringArray Language::GetLanguagePackFolders() { return LanguagePack::GetLanguagePackFolders(); }

String Language::GetLanguagePackFile() { return LanguagePack::GetLanguagePackFile(); }

String Language::UnicodeToChanakya(const String& str) { return HindiConverter::UnicodeToChanakya(str); }

}  // namespace orvel
