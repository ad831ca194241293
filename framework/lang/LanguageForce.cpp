// Force translation: table pairs collected from the language copies of the
// data files, and the rules of "force_translation.txt".

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/LanguageState.h"
#include "framework/lang/LanguageText.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

using detail::LangState;

namespace {

// In UTF-16 units, inclusive: a source of 127 units is still collected.
constexpr int32_t kLongestPairSource = 127;

// The pieces are views into s, so the text must outlive them. Empty pieces are kept, which
// preserves column positions, and an empty text gives one empty piece.
std::vector<std::u16string_view> Cut(std::u16string_view s, char16_t sep) {
  std::vector<std::u16string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::u16string_view::npos ? at : at - start));
    if (at == std::u16string_view::npos) return out;
    start = at + 1;
  }
}

// Tells whether the text leaves Latin-1: "é" (U+00E9) does not, kana and kanji do.
bool HasWideUnit(std::u16string_view s) {
  for (const char16_t c : s) {
    if (c > 0xFF) return true;
  }
  return false;
}

// Keeps sources in the order first seen but with the translation seen last: after (a,1), (b,2),
// (a,3) the order is a, b and a maps to 3.
struct Pairs {
  std::vector<std::u16string> order;
  std::unordered_map<std::u16string, std::u16string> map;
  void Put(std::u16string_view ja, std::u16string_view en) {
    auto [it, added] = map.try_emplace(std::u16string(ja), en);
    if (added) {
      order.emplace_back(ja);
    } else {
      it->second = std::u16string(en);
    }
  }
};

Pairs CollectPairs() {
  JarInflater jar(Storage::Read(Storage::MEDIA_RESOURCE, false, u"xls.bytes"));
  const std::shared_ptr<LanguagePackSource> hooks = detail::Hooks();
  // The Japanese copies must be read without the pack's conversion, or their cells could not serve
  // as source keys. The guard puts the records back even when a read throws.
  hooks->SetRecordsAside(true);
  auto restore = sys::ScopeGuard([&] {
    hooks->SetRecordsAside(false);
    jar.Close();
  });
  std::vector<String> files;
  for (const String& name : jar.GetFiles()) {
    const int32_t slash = name.LastIndexOf(u'/');
    if (slash < 0) continue;
    const String file = name.Substring(slash + 1);
    // The same file name occurs under several language folders; it is listed once, in archive
    // order.
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  Pairs pairs;
  for (const String& f : files) {
    const String jaName = String(u"japanese.lproj/") + f;
    const String enName = String(u"english.lproj/") + f;
    if (!jar.Exist(jaName) || !jar.Exist(enName)) continue;
    const String ja = JString::New(jar.GetData(jaName));
    // The pack's records return for this one read, so the English side carries the pack's wording
    // where the pack covers the file.
    hooks->SetRecordsAside(false);
    const String en = JString::New(jar.GetData(enName));
    hooks->SetRecordsAside(true);
    const auto jaCells = Cut(ja.IsNull() ? std::u16string_view() : ja.View(), u'\t');
    const auto enCells = Cut(en.IsNull() ? std::u16string_view() : en.View(), u'\t');
    // Cells are paired purely by position, up to the shorter file.
    for (std::size_t i = 0; i < std::min(jaCells.size(), enCells.size()); ++i) {
      const std::u16string_view j = jaCells[i];
      // Cutting at tabs alone leaves the end of one row and the start of the next in one cell; the
      // line-break test drops those. Untranslated cells, long texts and cells purely in Latin-1 go
      // too.
      if (j == enCells[i] || j.size() > kLongestPairSource || j.find(u'\n') != std::u16string_view::npos ||
          !HasWideUnit(j)) {
        continue;
      }
      pairs.Put(j, enCells[i]);
    }
  }
  return pairs;
}

// The game's text table with the pairs behind the rows of their buckets.
void AppendPairs(const Pairs& pairs) {
  // Held from reading the old table to storing the new one, so that a replacement made under the
  // same lock in between is not lost.
  std::lock_guard lock(LangState().mutex);
  const TextTable old = LangState().textTable;
  std::size_t length = old.IsNull() ? 1 : static_cast<std::size_t>(old.Length());
  // Slot n holds sources of n units, so a longest source of 127 units needs 128 slots.
  for (const auto& ja : pairs.order) length = std::max(length, ja.size() + 1);
  std::vector<std::vector<StringArray>> buckets(length);
  if (!old.IsNull()) {
    for (int32_t i = 0; i < old.Length(); ++i) {
      if (!old[i].IsNull()) buckets[static_cast<std::size_t>(i)] = old[i].ToVector();
    }
  }
  for (const auto& ja : pairs.order) buckets[ja.size()].push_back(StringArray{String(ja), String(pairs.map.at(ja))});
  TextTable table(static_cast<int32_t>(length));
  for (std::size_t i = 0; i < length; ++i) {
    // A bucket that existed but was empty stays an empty bucket; the remaining empty slots stay
    // null.
    const bool hadBucket = !old.IsNull() && i < static_cast<std::size_t>(old.Length()) && !old[static_cast<int32_t>(i)].IsNull();
    if (hadBucket || !buckets[i].empty()) table[static_cast<int32_t>(i)] = TextRows::From(buckets[i]);
  }
  LangState().textTable = std::move(table);
}

detail::ForceRules ReadRules(const ByteArray& bytes) {
  detail::ForceRules rules;
  const String text = JString::New(bytes);
  const bool japanese = Language::Japanese();
  for (const std::u16string_view line : Cut(text.IsNull() ? std::u16string_view() : text.View(), u'\n')) {
    if (detail::TrimSpace(line).empty() || line.substr(0, 2) == u"//") continue;
    const auto cells = Cut(line, u'\t');
    if (cells.size() < 2) continue;
    // The first and last cells count, and those between are ignored: "a", "b", "c" makes a rule
    // from a to c.
    const std::u16string_view pattern = detail::TrimSpace(cells.front());
    const std::u16string_view replacement = detail::TrimSpace(cells.back());
    // An empty pattern would match at every position of every text.
    if (pattern.empty()) continue;
    // In Japanese only rules made of Latin-1 characters apply.
    if (japanese && HasWideUnit(pattern)) continue;
    try {
      // Compiled once here and stored with the rule, in file order.
      rules.push_back({String(pattern), String(replacement), std::make_shared<const TextRegex>(String(pattern))});
    } catch (const sys::ArgumentException& e) {
      // A rule that does not compile is left out; the others apply.
      if (Config::PRINT.load()) Log::Info(String(u"force_translation.txt: ") + String(pattern), e);
    }
  }
  return rules;
}

}  // namespace

void Language::StartForceTranslation() {
  // In Japanese the text table is left as it is, and only the rules below are loaded.
  if (!Japanese()) AppendPairs(CollectPairs());
  if (Storage::Exists(Storage::MEDIA_RESOURCE, u"force_translation.txt")) {
    auto rules = std::make_shared<const detail::ForceRules>(
        ReadRules(Storage::Read(Storage::MEDIA_RESOURCE, false, u"force_translation.txt")));
    // Taken after the file is read and the patterns are compiled, so other users of the language
    // state do not wait for that work.
    std::lock_guard lock(LangState().mutex);
    LangState().forceRules = std::move(rules);
  }
  // Set last, so that a thread which sees the switch on finds the pairs and rules already in
  // place. It is turned on even without a rules file.
  LangState().forceTranslateEnable.store(true);
}

bool Language::ForceTranslateEnable() { return LangState().forceTranslateEnable.load(); }

}  // namespace orvel
