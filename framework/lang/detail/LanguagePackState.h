#pragma once
// The loaded-pack state shared by the pack loader, installer and selection.
// The converter reads one snapshot, replaced whole under the mutex, so a
// reader on another thread sees the old pack or the new one.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/lang/LanguagePack.h"

namespace orvel::detail {

using LineIndex = std::map<std::u16string, std::vector<std::vector<RecordPosition>>>;

struct PackSnapshot {
  std::shared_ptr<const LangPackRecordTable> records;  // null: no pack loaded
  std::shared_ptr<const LineIndex> lines = std::make_shared<LineIndex>();
};

struct PackState {
  std::mutex mutex;
  std::shared_ptr<const PackSnapshot> snapshot = std::make_shared<PackSnapshot>();
  String author = String(LanguagePack::DEFAULT_AUTHOR);
  String code;
  String title;
  int32_t scale = -1;
  StringArray folders;
  String file;
  std::map<std::u16string, LanguagePack::Separators> formats;
  std::set<std::u16string> defines;
  int32_t fontScale = 100;
  float fontOffset = 0;
  sys::Array<StringArray> systemFiles;
  LanguagePackHooks hooks;
};

PackState& State();

// Text helpers of the pack formats (UTF-16 units).
bool IsSpace(char16_t c);
std::u16string_view Trim(std::u16string_view v);
std::u16string Lower(std::u16string_view v);
std::u16string Upper(std::u16string_view v);
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);
bool StartsWithIgnoreCase(std::u16string_view s, std::u16string_view prefix);
// Decimal number with white space and an optional sign around it.
std::optional<int32_t> ParseInt(std::u16string_view v);
// The lines of a text cut at line feeds, carriage returns removed first.
std::vector<std::u16string> LinesOf(std::u16string text);
// Removes one pair of enclosing double quotes (a lone quote becomes empty).
std::u16string_view Unquote(std::u16string_view v);
// Length of a leading "<po=...>" tag, 0 when there is none.
std::size_t PoTagLength(std::u16string_view v);
// Splits at the first `count` commas; fewer commas give nullopt.
std::optional<std::vector<std::u16string_view>> SplitFirstCommas(std::u16string_view line, int count);
// The packaged resource, or null.
ByteArray ReadResource(const String& name);

}  // namespace orvel::detail
