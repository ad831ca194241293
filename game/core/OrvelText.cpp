#include "game/core/OrvelText.h"

#include <string>
#include <vector>

#include "framework/lang/Language.h"
#include "framework/runtime/util/StringUtil.h"

namespace game {

using orvel::String;

namespace {

// The service screens' own translations, rows of {Japanese source,
// translation}. This game has none, so what the language tables do not
// translate stays as it is.
const std::vector<std::vector<String>>& TranslateTable() {
  static const std::vector<std::vector<String>> source;
  return source;
}

// The table with its line feeds written as "<br>", made once on first use.
const std::vector<std::vector<String>>& ConvertedTranslateTable() {
  static const std::vector<std::vector<String>> converted = [] {
    std::vector<std::vector<String>> rows = TranslateTable();
    for (auto& row : rows) {
      for (auto& cell : row) {
        if (!cell.IsNull()) cell = orvel::StringUtil::Replace(cell, u"\n", u"<br>");
      }
    }
    return rows;
  }();
  return converted;
}

}  // namespace

String OrvelText::LT(const String& text) {
  if (text.IsNull()) return text;
  const String translated = orvel::Language::TranslateText(text, true);
  if (translated != text) return translated;
  if (orvel::Language::Japanese()) return text;
  const String key = orvel::StringUtil::Replace(text, u"\n", u"<br>");
  for (const auto& row : ConvertedTranslateTable()) {
    if (row.size() >= 2 && row[0] == key) return row[1];
  }
  return text;
}

String OrvelText::LT(const String& text, const String& arg) {
  return orvel::StringUtil::Replace(LT(text), u"<0>", arg);
}

String OrvelText::LT(const String& text, int32_t arg) { return LT(text, String(std::to_string(arg))); }

}  // namespace game
