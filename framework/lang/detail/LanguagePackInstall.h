#pragma once
// Putting a read pack into effect: the line index for data files, the
// built-in text column, the game's text tables and the text scale.

#include "framework/lang/LanguagePack.h"

namespace orvel::detail {

// records is null when no pack is installed; files is the template's file
// map of the load.
void InstallPack(const std::shared_ptr<LangPackRecordTable>& records, const LangPackFileMap& files,
                 const LanguagePack::PackFields& fields, const StringArray& folders);

// The current language (0 Japanese, 1 translated), through the hook when
// one is installed.
int32_t CurrentLanguage();

// The language code of the loaded pack, else "ja-JP" in Japanese and
// "en-US" otherwise.
String CurrentLanguageCode();

}  // namespace orvel::detail
