/*
 * Turns the text of "config.inf" into a list of per-language entries and answers look-ups by
 * language code from it. Load walks the lines: a section head decides whether the lines after it
 * count for this build, and key lines fill the newest entry. GetLanguageSettings copies the
 * matching entry, fills its gaps from the global flag and then from the build's defaults, and
 * keeps the result in one process-wide cache. Load leaves that cache alone, so answers given
 * before a reload, or before a change of enable_ or the current language, stay until ClearCache
 * runs.
 */
#include "framework/lang/LanguageConfig.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/app/Config.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguageText.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {

using detail::AsciiLower;
using detail::IsSpace;
using detail::TrimSpace;

// The mutex guards the map alone; the Settings objects in it are shared with the callers that
// received them.
struct SettingCache {
  std::mutex mutex;
  std::unordered_map<std::u16string, LanguageConfig::SettingsPtr> map;
};
SettingCache& Cache() {
  static SettingCache c;
  return c;
}

bool IsAlnum(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Whether `s` at `p` starts with `word` ignoring ASCII case.
bool AtWord(std::u16string_view s, std::size_t p, std::u16string_view word) {
  // Tested first so that the loop can index s freely. The word must be given in lower case, since
  // only s is folded.
  if (p + word.size() > s.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiLower(s[p + i]) != word[i]) return false;
  }
  return true;
}

std::size_t SkipSpace(std::u16string_view s, std::size_t p) {
  while (p < s.size() && IsSpace(s[p])) ++p;
  return p;
}

enum class Head { None, Config, Global, Language };

struct HeadMatch {
  Head kind = Head::None;
  std::u16string key;  // the build key, empty when none
};

// "]" after optional spaces at p.
bool ClosesAt(std::u16string_view s, std::size_t p) {
  p = SkipSpace(s, p);
  return p < s.size() && s[p] == u']';
}

// The tail of a global or language head after its last word: one optional
// separator, an optional build key, spaces and "]". Tried in the order a
// backtracking matcher tries them, so the key found is the one it finds.
bool MatchHeadTail(std::u16string_view s, std::size_t p, std::u16string& key) {
  static constexpr std::u16string_view kKeys[] = {u"ja", u"en", u"mu"};
  p = SkipSpace(s, p);
  // For ":ja]" the first pass eats the colon and finds "ja". For "ja]" it eats the "j" and finds
  // nothing, so the pass without a separator finds the key. A bare "]" needs that second pass too,
  // because the first steps over it.
  for (const std::size_t sep : {std::size_t{1}, std::size_t{0}}) {
    if (p + sep > s.size() || (sep == 1 && s[p] == u'\n')) continue;
    const std::size_t q = p + sep;
    for (const auto k : kKeys) {
      if (AtWord(s, q, k) && ClosesAt(s, q + k.size())) {
        key = std::u16string(k);
        return true;
      }
    }
    if (ClosesAt(s, q)) {
      key.clear();
      return true;
    }
  }
  return false;
}

// The section head the line holds, anywhere in it, ignoring case.
HeadMatch MatchHead(std::u16string_view s) {
  // A "[" that starts no known head does not end the search, so "[x] [config]" still counts as a
  // config head.
  for (std::size_t open = s.find(u'['); open != std::u16string_view::npos; open = s.find(u'[', open + 1)) {
    const std::size_t p = SkipSpace(s, open + 1);
    if (AtWord(s, p, u"config") && ClosesAt(s, p + 6)) return {Head::Config, {}};
    for (const auto& [word, kind] : {std::pair{std::u16string_view(u"global"), Head::Global},
                                     std::pair{std::u16string_view(u"language"), Head::Language}}) {
      if (!AtWord(s, p, word)) continue;
      const std::size_t q = SkipSpace(s, p + word.size());
      if (!AtWord(s, q, u"settings")) continue;
      HeadMatch m{kind, {}};
      if (MatchHeadTail(s, q + 8, m.key)) return m;
    }
  }
  return {};
}

// "key = value" anywhere in the line: the first run of letters and digits
// followed by spaces and "="; the value is the rest, trimmed.
bool MatchKeyValue(std::u16string_view s, std::u16string& key, std::u16string& value) {
  std::size_t p = 0;
  while (p < s.size()) {
    if (!IsAlnum(s[p])) {
      ++p;
      continue;
    }
    std::size_t e = p;
    while (e < s.size() && IsAlnum(s[e])) ++e;
    const std::size_t eq = SkipSpace(s, e);
    if (eq < s.size() && s[eq] == u'=') {
      key.clear();
      for (std::size_t i = p; i < e; ++i) key += AsciiLower(s[i]);
      value = std::u16string(TrimSpace(s.substr(eq + 1)));
      return true;
    }
    // No "=" follows this run, so the search resumes behind it: in "language_code = en" the run
    // "language" is passed over and the key is "code".
    p = e;
  }
  return false;
}

// Values other than 0 and 1 share "mu", including the -1 that GetLanguageSettings treats as a
// build of its own.
std::u16string BuildKey() {
  switch (Config::LANGUAGE.load()) {
    case 0:
      return u"ja";
    case 1:
      return u"en";
    default:
      return u"mu";
  }
}

[[noreturn]] void FailLine(int32_t number, std::u16string_view line) {
  std::u16string shown(line);
  for (char16_t& c : shown) {
    if (c == u'\t') c = u' ';
  }
  throw sys::Exception(String(u"Failed to load language setting.\r\n") + String(std::to_string(number)) + u":" +
                       String(std::move(shown)));
}

}  // namespace

// GetLanguageSettings normalises its argument the same way and compares with ==, so an entry
// stored in another form would not be found.
LanguageConfig::Settings::Settings(const String& code, int32_t priority, Flag flag)
    : code_(detail::LowerTrim(code)), priority_(priority), flag_(flag) {}

bool LanguageConfig::TryReadInt(const String& value, int32_t& v) {
  v = -1;
  const std::u16string s = detail::LowerTrim(value).Units();
  if (s.empty()) return true;
  std::size_t p = 0;
  const bool negative = s[0] == u'-';
  if (s[0] == u'-' || s[0] == u'+') p = 1;
  if (p == s.size()) {
    v = 0;
    return false;
  }
  int64_t n = 0;
  for (; p < s.size(); ++p) {
    if (s[p] < u'0' || s[p] > u'9') {
      v = 0;
      return false;
    }
    n = n * 10 + (s[p] - u'0');
    // One more than INT32_MAX is let through here because "-2147483648" is valid; the range test
    // after the sign rejects the positive case. Stopping this early also keeps n from overflowing
    // on long digit strings.
    if (n > int64_t{2147483648}) {
      v = 0;
      return false;
    }
  }
  if (negative) n = -n;
  if (n > INT32_MAX || n < INT32_MIN) {
    v = 0;
    return false;
  }
  v = static_cast<int32_t>(n);
  return true;
}

bool LanguageConfig::TryReadFlag(const String& value, Flag& v) {
  if (String::IsNullOrEmpty(value)) {
    v = Empty;
    return true;
  }
  v = 0;
  const std::u16string_view s = value.View();
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t bar = s.find(u'|', start);
    if (bar == std::u16string_view::npos) bar = s.size();
    const std::u16string_view piece = s.substr(start, bar - start);
    start = bar + 1;
    // "switch||create" therefore gives 3, and "|" alone gives 0, which is a given flag without
    // bits and not the same as Empty.
    if (piece.empty()) continue;
    const String word = detail::LowerTrim(String(piece));
    if (word == u"switch") {
      v |= Switch;
    } else if (word == u"create") {
      v |= Create;
    } else if (word == u"disable") {
      v |= Disable;
    } else {
      return false;
    }
  }
  return true;
}

void LanguageConfig::Load(const ByteArray& src) {
  if (src.IsNull()) return;
  settings_.clear();
  flag_ = Empty;
  const std::u16string buildKey = BuildKey();
  const String text = StringUtil::GetString(src);
  const std::u16string_view all = text.IsNull() ? std::u16string_view() : text.View();

  Head open = Head::None;
  bool globalOpened = false;
  bool languageOpened = false;
  int32_t number = 0;
  // The number and text of the line that gave each entry its priority.
  std::vector<std::pair<int32_t, std::u16string>> priorityLines;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t lf = all.find(u'\n', start);
    if (lf == std::u16string_view::npos) lf = all.size();
    const std::u16string_view raw = all.substr(start, lf - start);
    start = lf + 1;
    if (raw.empty()) continue;
    ++number;
    const std::u16string_view line = TrimSpace(raw);
    if (line.empty() || line.front() == u';') continue;

    if (const HeadMatch head = MatchHead(line); head.kind != Head::None) {
      bool& opened = head.kind == Head::Global ? globalOpened : languageOpened;
      if (head.kind == Head::Config) {
        // A keyed head opens its section whenever the key fits the build, a bare one only while
        // none of its kind has opened. In an "en" build, "[language settings]" after "[language
        // settings en]" is skipped, but in the reverse order both are read and their entries add
        // up.
        open = Head::Config;
      } else if (!head.key.empty() ? head.key == buildKey : !opened) {
        open = head.kind;
        opened = true;
      } else {
        open = Head::None;
      }
      continue;
    }
    // Lines outside an active section are dropped before they are parsed, so malformed text meant
    // for another build raises nothing.
    if (open == Head::None) continue;

    std::u16string key;
    std::u16string value;
    if (!MatchKeyValue(line, key, value)) FailLine(number, line);
    if (open == Head::Config) {
      if (key == u"version" && !TryReadInt(String(value), version_)) FailLine(number, line);
    } else if (open == Head::Global) {
      if (key == u"flag" && !TryReadFlag(String(value), flag_)) FailLine(number, line);
    } else if (key == u"code") {
      // A "!" anywhere in the code switches the language off: "code = !fr" stores "fr" with
      // Disable. The priority -1 stands for not given.
      const bool off = value.find(u'!') != std::u16string::npos;
      std::erase(value, u'!');
      settings_.emplace_back(String(value), -1, off ? Disable : Empty);
      // Keeps priorityLines the same length as settings_, as the check after the loop indexes both
      // with one number.
      priorityLines.emplace_back();
    } else if (key == u"priority") {
      // The file counts in hundreds; a value whose hundredfold leaves the
      // field is as unreadable as one that is no number.
      constexpr int32_t kUnit = 100;
      int32_t v = 0;
      // A priority or flag line needs a "code" line before it. The bounds are tested before
      // multiplying: 21474836 is the largest value accepted and becomes 2147483600.
      if (settings_.empty() || !TryReadInt(String(value), v) || v > INT32_MAX / kUnit || v < INT32_MIN / kUnit) {
        FailLine(number, line);
      }
      settings_.back().priority_ = v * kUnit;
      priorityLines.back() = {number, std::u16string(line)};
    } else if (key == u"flag") {
      Flag v = 0;
      if (settings_.empty() || !TryReadFlag(String(value), v)) FailLine(number, line);
      Flag& f = settings_.back().flag_;
      // Empty has all eight low bits set, so OR-ing into it would lose the new value. After "code
      // = !fr", "flag = switch" gives 4 | 1 = 5.
      f = f == Empty ? v : (f | v);
    }
  }
  const auto n = static_cast<int32_t>(settings_.size());
  // The order bonus must leave every priority within the field too; the
  // line that gave a priority it would carry past is unreadable.
  for (int32_t i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Checked for all entries before any is changed, so a failure leaves none with a bonus. The
    // sum is taken in 64 bits because it may not fit the field.
    if (int64_t{settings_[at].priority_} + (n - i) > INT32_MAX) {
      FailLine(priorityLines[at].first, priorityLines[at].second);
    }
  }
  // With three entries of priority 1 the results are 103, 102 and 101. Up to 100 entries the
  // bonuses differ by at most 99, so they cannot outweigh a full step of 100.
  for (int32_t i = 0; i < n; ++i) settings_[static_cast<std::size_t>(i)].priority_ += n - i;
}

LanguageConfig::SettingsPtr LanguageConfig::GetLanguageSettings(const String& code) {
  // The key is the code as passed, so "JA" and "ja" get separate cached objects, while null and
  // empty share one.
  const std::u16string cacheKey = code.IsNull() ? std::u16string() : code.Units();
  {
    std::lock_guard lock(Cache().mutex);
    if (auto it = Cache().map.find(cacheKey); it != Cache().map.end()) return it->second;
  }
  const String c = detail::LowerTrim(code);
  const int32_t dash = c.IndexOf(u'-');
  const String l = dash < 0 ? c : c.Substring(0, dash);

  const Settings* found = nullptr;
  for (const Settings& s : settings_) {
    // No break here: a later entry of the same code replaces an earlier one.
    if (s.code_ == c) found = &s;
  }
  if (found == nullptr) {
    for (const Settings& s : settings_) {
      if (s.code_ == l) found = &s;
    }
  }
  // A copy, so that callers changing the answer do not touch settings_. An answer for "en-US"
  // found through "en" keeps "en" as its code_.
  auto result = std::make_shared<Settings>(found != nullptr ? *found : Settings(c, -1, Empty));
  if (result->flag_ == Empty) result->flag_ = flag_;

  // The build's defaults for the language part.
  int32_t priority = -1;
  Flag flag = Empty;
  bool defaults = true;
  const int32_t build = Config::LANGUAGE.load();
  const bool english = Config::LANG_EN_ENABLE.load();
  constexpr Flag kSwitchCreate = Switch | Create;
  // A Japanese-only build: languages other than "ja" get Disable unless the file or the global
  // flag gave flags.
  if (build == 0 || (build == -1 && !english)) {
    if (l == u"ja") {
      priority = enable_ ? 200 : 0;
      flag = enable_ ? Empty : 0;
    } else {
      priority = 0;
      flag = Disable;
    }
  } else if (build == 1) {
    // With enable_ on and nothing given in the file, "en-US" ends with priority 200 and flag 3
    // (Switch and Create).
    if (enable_) {
      priority = l == u"en" ? 200 : l == u"ja" ? 100 : 0;
      flag = l == u"ja" ? Disable : kSwitchCreate;
    } else {
      priority = 0;
      flag = l == u"en" ? 0 : Disable;
    }
  } else if (build == -1) {
    if (enable_) {
      if (l == u"en") {
        // The current language ranks above the other one, so this answer depends on
        // Language::Get() at the time of the first look-up.
        priority = Language::English() ? 200 : 100;
      } else if (l == u"ja") {
        priority = Language::Japanese() ? 200 : 100;
      } else {
        priority = 0;
      }
      flag = kSwitchCreate;
    } else if ((l == u"en" && Language::English()) || (l == u"ja" && Language::Japanese())) {
      priority = 200;
      flag = 0;
    } else {
      priority = 0;
      flag = Disable;
    }
  } else {
    defaults = false;
  }
  if (defaults) {
    if (result->priority_ == -1) result->priority_ = priority;
    if (result->flag_ == Empty) result->flag_ = flag;
  }
  // Whatever is still not given becomes 0, so the markers -1 and Empty do not leave this method.
  if (result->priority_ == -1) result->priority_ = 0;
  if (result->flag_ == Empty) result->flag_ = 0;

  // The lock was free while the answer was built, so another thread may have stored one meanwhile.
  // try_emplace keeps the first, and both callers share that object.
  std::lock_guard lock(Cache().mutex);
  return Cache().map.try_emplace(cacheKey, std::move(result)).first->second;
}

// Pointers handed out earlier stay valid, but changes made through them no longer reach later
// look-ups.
void LanguageConfig::ClearCache() {
  std::lock_guard lock(Cache().mutex);
  Cache().map.clear();
}

}  // namespace orvel
