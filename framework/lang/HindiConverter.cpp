/*
 * Rewrites Hindi text from Unicode order into the glyph codes and visual order of a Chanakya-style
 * font, when the switch is on and the current language is hi. UnicodeToChanakya is the entry
 * point: it looks in a cache keyed by the source text and on a miss runs Convert, a fixed chain of
 * replacements in which each step relies on what the earlier ones left behind. The cache and the
 * prepared pair table share one mutex, held for the whole conversion. Entries unused for 21 frames
 * are dropped on a later miss.
 */
#include "framework/lang/HindiConverter.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/app/IApplication.h"
#include "framework/lang/Language.h"
#include "framework/lang/detail/LanguagePackInstall.h"

namespace orvel {

namespace {

struct Pair {
  const char16_t* from;
  const char16_t* to;  // as stored; null where the font's glyph text is not known
};

// In index order. The first twelve are written with the separate nukta sign,
// the twelve from index 49 on with the precomposed letters.
constexpr Pair kPairs[HindiConverter::PAIR_COUNT] = {
    {u"\u091C\u093C\u094D", nullptr},
    {u"\u092B\u093C\u094D", nullptr},
    {u"\u0915\u093C", nullptr},
    {u"\u0916\u093C", nullptr},
    {u"\u0917\u093C", nullptr},
    {u"\u091C\u093C", nullptr},
    {u"\u0921\u093C", nullptr},
    {u"\u0922\u093C", nullptr},
    {u"\u092B\u093C", nullptr},
    {u"\u092F\u093C", nullptr},
    {u"\u0930\u093C", nullptr},
    {u"\u0928\u093C", nullptr},
    {u"\u2018", u"\u00D2"},
    {u"\u2019", u"\u00D3"},
    {u"\u201C", nullptr},
    {u"\u201D", nullptr},
    {u"\u2013", nullptr},
    {u"\u0902", u"\u00B4"},
    {u"\u0911", u"\u00A5\u00E6\u00F2"},
    {u"\u0924\u094D\u0930\u094D", u"\u02DC"},
    {u"\u0936\u094D\u0930\u094D", u"\u0178"},
    {u"\u0915\u094D\u0930", u"\u013F"},
    {u"\u0917\u094D\u0930", nullptr},
    {u"\u0918\u094D\u0930", nullptr},
    {u"\u091B\u094D\u0930", nullptr},
    {u"\u091F\u094D\u0930", nullptr},
    {u"\u0921\u094D\u0930", nullptr},
    {u"\u0922\u094D\u0930", nullptr},
    {u"\u0924\u094D\u0930", nullptr},
    {u"\u0926\u094D\u0930", nullptr},
    {u"\u0927\u094D\u0930", nullptr},
    {u"\u092A\u094D\u0930", u"\u00C2\u00FD"},
    {u"\u092B\u094D\u0930", nullptr},
    {u"\u092C\u094D\u0930", nullptr},
    {u"\u092D\u094D\u0930", nullptr},
    {u"\u092E\u094D\u0930", nullptr},
    {u"\u0935\u094D\u0930", nullptr},
    {u"\u0936\u094D\u0930", nullptr},
    {u"\u0938\u094D\u0930", nullptr},
    {u"\u0939\u094D\u0930", nullptr},
    {u"\u0937\u094D\u091F\u094D\u0930", nullptr},
    {u"\u0930\u0941", u"L\u00A4"},
    {u"\u0930\u0942", nullptr},
    {u"\u0915\u094D\u0937\u094D", nullptr},
    {u"\u0915\u094D\u0937", u"\u00FF\u00E6"},
    {u"\u091C\u094D\u091E", u"\u2122\u00E6"},
    {u"\u094D ", nullptr},
    {u"\u094D,", nullptr},
    {u"\u094D;", nullptr},
    {u"\u0958", nullptr},
    {u"\u0959", nullptr},
    {u"\u095A", nullptr},
    {u"\u095B\u094D", nullptr},
    {u"\u095B", nullptr},
    {u"\u095C", nullptr},
    {u"\u095D", nullptr},
    {u"\u095E\u094D", nullptr},
    {u"\u095E", nullptr},
    {u"\u095F", nullptr},
    {u"\u0931", nullptr},
    {u"\u0929", nullptr},
    {u"\u0915\u094D\u091A", nullptr},
    {u"\u0937\u094D\u091F", u"C"},
    {u"\u0937\u094D\u0920", nullptr},
    {u"\u0936\u094D\u0935", nullptr},
    {u"\u0965", nullptr},
    {u"\u0922\u094D\u0922", nullptr},
    {u"\u091B\u094D\u0935", nullptr},
    {u"\u0939\u0943", nullptr},
    {u"\u0915\u094D\u0915", nullptr},
    {u"\u0915\u094D\u0924", nullptr},
    {u"\u091E\u094D\u091C", nullptr},
    {u"\u0919\u094D\u0915", nullptr},
    {u"\u0919\u094D\u0916", nullptr},
    {u"\u0919\u094D\u0917", nullptr},
    {u"\u0919\u094D\u0918", nullptr},
    {u"\u091F\u094D\u091F", nullptr},
    {u"\u091F\u094D\u0920", nullptr},
    {u"\u0915\u094D\u0935", nullptr},
    {u"\u0921\u094D\u0921", nullptr},
    {u"\u0921\u094D\u0922", nullptr},
    {u"\u0926\u094D\u0917", nullptr},
    {u"\u0926\u094D\u0918", nullptr},
    {u"\u0926\u094D\u0926", nullptr},
    {u"\u0926\u094D\u0927", nullptr},
    {u"\u0926\u094D\u092C", nullptr},
    {u"\u0926\u094D\u092D", nullptr},
    {u"\u0926\u094D\u092E", nullptr},
    {u"\u0926\u094D\u092F", nullptr},
    {u"\u0926\u094D\u0935", nullptr},
    {u"\u0920\u094D\u0920", nullptr},
    {u"\u0936\u094D\u091A", nullptr},
    {u"\u0939\u094D\u0928", nullptr},
    {u"\u0939\u094D\u092E", nullptr},
    {u"\u0939\u094D\u092E\u094D", nullptr},
    {u"\u0939\u094D\u092F", nullptr},
    {u"\u0939\u094D\u0932", nullptr},
    {u"\u0939\u094D\u0935", nullptr},
    {u"\u0924\u094D\u0924", nullptr},
    {u"\u0924\u094D\u0924\u094D", nullptr},
    {u"\u092A\u094D\u0924", nullptr},
    {u"\u091E\u094D\u091A", u"@"},
    {u"\u0932\u094D\u0932", nullptr},
    {u"\u0937\u094D\u091F\u094D\u0935", nullptr},
    {u"\u0919\u094D\u0915\u094D\u0937", nullptr},
    {u"\u0939\u094D\u0928", nullptr},
    {u"\u0939\u094D\u0935", nullptr},
    {u"\u0926\u094D\u0926", nullptr},
    {u"\u0964", u"\u00D0"},
    {u"\u094D\u0930", nullptr},
    {u"\u0936\u0943", nullptr},
    {u"\u0936\u0944", nullptr},
    {u"\u0915\u0962", nullptr},
    {u"\u0939\u094D\u0923", nullptr},
    {u"\u0913", nullptr},
    {u"\u0914", nullptr},
    {u"\u0906", u"\u00A5\u00E6"},
    {u"\u0905", u"\u00A5"},
    {u"\u0908\u0902", nullptr},
    {u"\u0908", nullptr},
    {u"\u0907", nullptr},
    {u"\u0909", nullptr},
    {u"\u090A", nullptr},
    {u"\u090B", nullptr},
    {u"\u0960", nullptr},
    {u"\u090C", nullptr},
    {u"\u0910", nullptr},
    {u"\u090F", nullptr},
    {u"\u0915\u0947", nullptr},
    {u"\u0915\u0948", nullptr},
    {u"\u092B\u0947", nullptr},
    {u"\u092B\u0948", nullptr},
    {u"\u0915\u094D", nullptr},
    {u"\u0915", u"\u00B7\u00A4"},
    {u"\u0916\u094D", nullptr},
    {u"\u0916", u"\u00B9"},
    {u"\u0917\u094D", nullptr},
    {u"\u0917", nullptr},
    {u"\u0918\u094D", nullptr},
    {u"\u0918", nullptr},
    {u"\u0919", nullptr},
    {u"\u091A\u094D\u091A\u094D", nullptr},
    {u"\u091A\u094D", nullptr},
    {u"\u091A", nullptr},
    {u"\u091B", nullptr},
    {u"\u091C\u094D\u091C\u094D", nullptr},
    {u"\u091C\u094D", nullptr},
    {u"\u091C", nullptr},
    {u"\u091D\u094D", nullptr},
    {u"\u091D", nullptr},
    {u"\u091E\u094D", nullptr},
    {u"\u091E", nullptr},
    {u"\u091F", nullptr},
    {u"\u0920", nullptr},
    {u"\u0921", nullptr},
    {u"\u0922", nullptr},
    {u"\u0923\u094D", nullptr},
    {u"\u0923", nullptr},
    {u"\u0924\u094D", nullptr},
    {u"\u0924", u"\u00CC"},
    {u"\u0925\u094D", nullptr},
    {u"\u0925", nullptr},
    {u"\u0926", nullptr},
    {u"\u0927\u094D", nullptr},
    {u"\u0927", nullptr},
    {u"\u0928\u094D\u0928\u094D", nullptr},
    {u"\u0928\u094D\u0928", nullptr},
    {u"\u0928\u094D", nullptr},
    {u"\u0928", nullptr},
    {u"\u092A\u094D", nullptr},
    {u"\u092A", nullptr},
    {u"\u092B\u094D", nullptr},
    {u"\u092B", nullptr},
    {u"\u092C\u094D", nullptr},
    {u"\u092C", nullptr},
    {u"\u092D\u094D", nullptr},
    {u"\u092D", nullptr},
    {u"\u092E\u094D", nullptr},
    {u"\u092E", nullptr},
    {u"\u092F\u094D", nullptr},
    {u"\u092F", nullptr},
    {u"\u0930", u"\u00DAU"},
    {u"\u0932\u094D", nullptr},
    {u"\u0932", nullptr},
    {u"\u0933", nullptr},
    {u"\u0935\u094D", nullptr},
    {u"\u0935", nullptr},
    {u"\u0936\u094D", nullptr},
    {u"\u0936", nullptr},
    {u"\u0937\u094D", nullptr},
    {u"\u0937", nullptr},
    {u"\u0938\u094D", nullptr},
    {u"\u0938", nullptr},
    {u"\u0939\u094D", nullptr},
    {u"\u0939", nullptr},
    {u"\u094D\u092F", nullptr},
    {u"x", nullptr},
    {u"\u0949", nullptr},
    {u"\u093E", u"\u00E6"},
    {u"\u0940", u"\u00E8"},
    {u"\u0941", u"\u00E9"},
    {u"\u0942", nullptr},
    {u"\u0943", nullptr},
    {u"\u0944", nullptr},
    {u"\u0962", nullptr},
    {u"\u0947", u"\u00F0"},
    {u"\u0948", nullptr},
    {u"\u094B", nullptr},
    {u"\u094C", nullptr},
    {u"\u0902", nullptr},
    {u"\u0902", nullptr},
    {u"\u0901", nullptr},
    {u"\u0903", nullptr},
    {u"\u093C", nullptr},
    {u"\u0945", nullptr},
    {u"\u093D", nullptr},
    {u"\u094D", u"\u00F7"},
};

// A pair whose stored target contains one of these code units is left out by Pairs(). The test
// looks at the target before Conv shifts it. None of the targets now in the table contains one.
constexpr char16_t kEmpty[] = {0x095B, 0x094D, 0x095E, 0x094D, 0x0958, 0x0959, 0x095A, 0x095B, 0x095C, 0x095D,
                               0x095E, 0x095F, 0x0931, 0x0929, 0x0022, 0x002D, 0x0020, 0x002C, 0x003B, 0x008D,
                               0x017E, 0x0023, 0x20AC, 0x0081, 0x008D, 0x017D, 0x008F, 0x0090, 0x0026};

// A usable pair, with its target already passed through Conv so that the shift is done once and
// not per conversion.
struct Prepared {
  std::u16string from;
  std::u16string to;
};

// The frame is that of the last use, not of creation; a cache hit moves it forward.
struct CacheEntry {
  std::u16string text;
  int32_t frame;
};

// The mutex guards all the other fields. The pairs are built once from constants and kept;
// checkFrame is the frame of the last cache sweep, empty before the first.
struct HindiState {
  std::mutex mutex;
  std::optional<std::vector<Prepared>> pairs;
  std::unordered_map<std::u16string, CacheEntry> cache;
  std::optional<int32_t> checkFrame;
};

HindiState& H() {
  static HindiState s;
  return s;
}

int32_t CurrentFrame() { return IApplication::TotalFrames(); }

// Shifts 0x40 to 0x7D up by 192, into 0x100 to 0x13D, so that these glyph codes cannot be confused
// with Latin letters in the text. For example, L (0x4C) becomes 0x10C and @ becomes 0x100; other
// units stay as they are.
std::u16string Conv(std::u16string s) {
  for (auto& c : s) {
    if (c >= 0x40 && c <= 0x7D) c = static_cast<char16_t>(c + 192);
  }
  return s;
}

// The caller must hold the mutex, since the first call fills the shared table. Pairs are appended
// in the order of kPairs, which the replacement loop in Convert depends on.
const std::vector<Prepared>& Pairs() {
  auto& p = H().pairs;
  if (!p) {
    p.emplace();
    for (const Pair& pair : kPairs) {
      // Without a known target the pair is left out, so its source stays in the text unless
      // another rule covers it.
      if (!pair.to) continue;
      const std::u16string to(pair.to);
      bool off = false;
      for (char16_t e : kEmpty) off = off || to.find(e) != std::u16string::npos;
      if (!off) p->push_back({pair.from, Conv(to)});
    }
  }
  return *p;
}

// Makes one pass from left to right and continues after the inserted text, so a target that
// contains its own source cannot loop. Matches that only arise from a replacement may remain,
// which is why Convert repeats the call for the pair table.
void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
  // An empty source would match at each position without end.
  if (from.empty()) return;
  for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::u16string::npos; pos += to.size()) {
    s.replace(pos, from.size(), to);
  }
}

// The second range holds the precomposed nukta letters, which Convert has already put in place
// when this is called.
bool IsConsonant(char16_t c) { return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F); }

// The signs MoveReph steps over before it takes the consonant. The ordinary colon is among them.
bool IsClusterMark(char16_t c) {
  switch (c) {
    case 0x093E: case 0x093F: case 0x0940: case 0x0941: case 0x0942: case 0x0943: case 0x0947:
    case 0x0948: case 0x094B: case 0x094C: case 0x0902: case u':': case 0x0901: case 0x0945:
      return true;
    default:
      return false;
  }
}

// Carries no data: the text being converted is changed in place, so the catcher already has the
// partial result.
struct Malformed {};

// Steps that move the short-i sign and the reph; a malformed sequence ends
// the conversion with the text as it stands.
void MoveShortI(std::u16string& s) {
  // Bounds the number of rounds by the text length, whatever the text contains.
  std::size_t guard = s.size() + 1;
  for (std::size_t pos = s.find(u'\u093F'); pos != std::u16string::npos && guard-- > 0;
       pos = s.find(u'\u093F', pos)) {
    // A short-i sign with no letter before it has nothing to change places with.
    if (pos == 0) throw Malformed{};
    const char16_t c = s[pos - 1];
    s[pos - 1] = u'\u00E7';
    s[pos] = c;
    std::size_t p = pos;
    while (p >= 3 && s[p - 2] == u'\u094D') {
      const char16_t h = s[p - 3];
      const std::u16string find{h, u'\u094D', u'\u00E7'};
      const std::size_t at = s.find(find, p - 3);
      if (at == std::u16string::npos) break;
      s.replace(at, 3, std::u16string{u'\u00E7', h, u'\u094D'});
      p -= 2;
    }
  }
}

void MoveReph(std::u16string& s) {
  const std::u16string reph{0x0930, 0x094D};
  std::size_t guard = s.size() + 1;
  for (std::size_t l = s.find(reph); l != std::u16string::npos && l > 0 && guard-- > 0; l = s.find(reph)) {
    // The cluster starts right after the two units of the reph. It takes in leading signs, one
    // further unit, and then each pair of a virama and the unit after it.
    std::size_t end = l + 2;
    while (end < s.size() && IsClusterMark(s[end])) ++end;
    if (end < s.size()) ++end;
    while (end + 1 < s.size() && s[end] == 0x094D) end += 2;
    const std::u16string cluster = s.substr(l + 2, end - l - 2);
    // A reph at the very end has nothing to move behind.
    if (cluster.empty()) break;
    // Changes each occurrence of this reph and cluster at once, so the search can start again from
    // the beginning.
    ReplaceAll(s, reph + cluster, cluster + u'\u00FC');
  }
}

// Works in place, and the order of the steps matters: rules on Unicode sequences must run before
// the steps that turn those letters into glyph codes. A Malformed exception from MoveShortI leaves
// the text with only the earlier steps applied.
void Convert(std::u16string& s) {
  static constexpr std::pair<char16_t, char16_t> kNukta[] = {
      {0x0915, 0x0958}, {0x0916, 0x0959}, {0x0917, 0x095A}, {0x091C, 0x095B}, {0x0921, 0x095C},
      {0x0922, 0x095D}, {0x0928, 0x0929}, {0x092B, 0x095E}, {0x092F, 0x095F}, {0x0930, 0x0931}};
  for (const auto& [letter, composed] : kNukta) ReplaceAll(s, std::u16string{letter, 0x093C}, std::u16string{composed});

  // Whole clusters with their own glyphs for the short i. They must be replaced while the sign
  // still follows its cluster, so before MoveShortI.
  static const std::pair<std::u16string, std::u16string> kShortI[] = {
      {u"\u092C\u094D\u095B\u093F", u"\u00E7\u0139\u00C1\u00B8"},
      {u"\u0938\u094D\u0915\u094D\u0935\u093F", u"\u0144\u0113\u0120\u00A4"},
      {u"\u0915\u094D\u0924\u093F", u"\u00E7\u0136\u00CC"},
      {u"\u0915\u094D\u0932\u093F", u"\u0144\u0136\u00DC"}};
  for (const auto& [f, t] : kShortI) ReplaceAll(s, f, t);

  MoveShortI(s);

  static const std::pair<std::u16string, std::u16string> kConjuncts[] = {
      {u"\u0926\u094D\u0926\u0942", u"\u00CE\u00F7\u00CE\u00EA"},
      {u"\u092B\u094D\u0930\u0942", u"\u00C8\u00EA\u00A4\u0142"},
      {u"\u095E\u094D\u0924", u"\u0140\u00B8\u00A4\u00CC"},
      {u"\u095E\u094D\u0930", u"\u00C8\u00B8\u00A4\u0142"},
      {u"\u092B\u094D\u0930\u0947", u"\u00C8\u00F0\u00A4\u0142"},
      {u"\u0915\u094D\u0938\u094D\u091A", u"\u0136\u0113\u00BF"},
      {u"\u091F\u094D\u092F", u"\u00C5\u0115\u010B"},
      {u"\u092B\u094D\u0932", u"\u0140\u0143\u00DC"},
      {u"\u092B\u094D\u0924", u"\u0140\u0143\u00CC"},
      {u"\u0938\u094D\u0915\u094D\u0930", u"\u0113\u013F"},
      {u"\u0938\u094D\u0915\u094D", u"\u0113\u00B7\u00F7"},
      {u"\u092B\u094D\u0930", u"\u00C8\u00A4\u0142"},
      {u"\u092E\u094D\u0930", u"\u00D7\u00FD"},
      {u"\u092C\u094D\u0930", u"\u00D5\u00FD"},
      {u"\u092C\u094D\u0927", u"\u0139\u00CF"},
      {u"\u0930\u094D\u091F", u"\u00C5\u00FC"},
      {u"\u0921\u094D\u092F", u"\u00C7\u010B"},
      {u"\u092D\u094D\u092F", u"\u013A\u00D8"}};
  for (const auto& [f, t] : kConjuncts) ReplaceAll(s, f, t);

  static constexpr std::pair<char16_t, char16_t> kHalf[] = {
      {0x0915, 0x0136}, {0x092E, 0x013B}, {0x0916, 0x0137}, {0x092C, 0x0139}};
  for (const auto& [letter, glyph] : kHalf) {
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
      if (s[i] != letter || s[i + 1] != 0x094D || !IsConsonant(s[i + 2])) continue;
      if (letter == 0x0915 && (s[i + 2] == 0x0930 || s[i + 2] == 0x0935 || s[i + 2] == 0x0937)) continue;
      s.replace(i, 2, std::u16string{glyph});
    }
  }

  // Padding for the steps up to MoveReph. The loop after it removes two blanks from the right, so
  // the number of blanks is again that of the text.
  s += u"  ";
  ReplaceAll(s, u"\u0936\u094D\u0930\u094D", u"\u0178");
  ReplaceAll(s, u"\u0924\u094D\u0930\u094D\u092F", u"\u02DC\u00D8");
  MoveReph(s);
  for (int removed = 0; removed < 2;) {
    const std::size_t blank = s.rfind(u' ');
    if (blank == std::u16string::npos) break;
    s.erase(blank, 1);
    ++removed;
  }

  // Replaces what is still in Unicode, in table order. This must follow the moves above, which
  // recognise letters and signs by their Unicode values.
  for (const Prepared& p : Pairs()) {
    // No active target holds its source, so each pass removes one; the bound
    // holds whatever the table says.
    for (std::size_t guard = s.size() + 1; guard > 0 && s.find(p.from) != std::u16string::npos; --guard) {
      ReplaceAll(s, p.from, p.to);
    }
  }

  static const std::pair<std::u16string, std::u16string> kFinal[] = {
      {u"\u00FC\u00E8", u"\u00E8\u00FC"},       {u"\u00FC\u00F4", u"\u00F4\u00FC"},
      {u"\u00FC\u00E6", u"\u00E6\u00FC"},       {u"\u00FC\u00B4", u"\u011A"},
      {u"\u00F7\u0020\u00FC", u"\u00F7\u00FC"}, {u"\u00C7\u00E7\u00B8", u"\u00E7\u00C7\u00B8"},
      {u"\u00C9\u00E7\u00B8", u"\u00E7\u00C9\u00B8"},
      {u"\u00C8\u00A4\u00E7\u00B8", u"\u00E7\u00C8\u00B8\u00A4"},
      {u"\u010C\u00A4", u"\u010C\u0141"}};
  for (const auto& [f, t] : kFinal) ReplaceAll(s, f, t);
}

}  // namespace

bool HindiConverter::UnicodeToChanakyaEnable() { return Language::UnicodeToChanakyaEnable(); }
void HindiConverter::SetUnicodeToChanakyaEnable(bool on) { Language::SetUnicodeToChanakyaEnable(on); }

bool HindiConverter::CheckHindi() { return UnicodeToChanakyaEnable() && detail::CurrentLanguageCode() == u"hi"; }

// Keeps the printable ASCII characters except the space, so digits and punctuation count as well:
// "a 1, b" gives "a1,b". When nothing is left the result is null, not an empty string.
String HindiConverter::ExtractAlphabet(const String& text) {
  if (text.IsNull()) return String();
  std::u16string out;
  for (char16_t c : text.View()) {
    if (c >= u'!' && c <= u'~') out += c;
  }
  return out.empty() ? String() : String(std::move(out));
}

// Unlike ExtractAlphabet, this accepts the space. Null and empty texts count as true, while a tab
// or line break makes it false.
bool HindiConverter::IsAlphabetOnly(const String& text) {
  if (text.IsNull()) return true;
  for (char16_t c : text.View()) {
    if (c < u' ' || c > u'~') return false;
  }
  return true;
}

// False whenever the conversion is not active, whatever the text holds.
bool HindiConverter::IsAlphabetInHindi(const String& text) {
  if (!CheckHindi() || text.IsNull()) return false;
  for (char16_t c : text.View()) {
    if (c >= u'!' && c <= u'~') return true;
  }
  return false;
}

String HindiConverter::conv(const String& str) { return str.IsNull() ? str : String(Conv(str.Units())); }

// Replaces the first match at or after begin, counted in UTF-16 units. "abab" with begin 1, find
// "ab" and replace "x" gives "abx". A null replacement deletes the match; a negative begin, an
// empty find or no match returns the source unchanged.
String HindiConverter::ReplaceOnce(const String& source, int32_t begin, const String& find, const String& replace) {
  if (source.IsNull() || String::IsNullOrEmpty(find) || begin < 0) return source;
  const std::size_t at = source.Units().find(find.Units(), static_cast<std::size_t>(begin));
  if (at == std::u16string::npos) return source;
  std::u16string s = source.Units();
  s.replace(at, find.Units().size(), replace.IsNull() ? std::u16string() : replace.Units());
  return String(std::move(s));
}

String HindiConverter::UnicodeToChanakya(const String& str) {
  if (!CheckHindi() || String::IsNullOrEmpty(str)) return str;
  HindiState& h = H();
  // Held to the end, because Pairs() and the cache both need it; conversions on several threads
  // therefore run one after another.
  std::lock_guard lock(h.mutex);
  const int32_t frame = CurrentFrame();
  const auto hit = h.cache.find(str.Units());
  if (hit != h.cache.end()) {
    // Renews the entry, so a text asked for regularly is not swept out.
    hit->second.frame = frame;
    return String(hit->second.text);
  }
  // Sweeps at most once per frame, and only on a miss. The empty optional differs from any frame,
  // so the first miss sweeps too.
  if (h.checkFrame != frame) {
    h.checkFrame = frame;
    // An entry last used in frame 100 survives a sweep in frame 120 and goes in one from frame 121
    // on.
    std::erase_if(h.cache, [frame](const auto& e) { return frame - e.second.frame >= 21; });
  }
  std::u16string converted = str.Units();
  try {
    Convert(converted);
  } catch (const Malformed&) {
    return String(std::move(converted));  // as far as it got; not cached
  }
  // Stored under the source text, not the converted one, since that is what the lookup above uses.
  h.cache[str.Units()] = {converted, frame};
  return String(std::move(converted));
}

// Counts stale entries too, until a later miss sweeps them.
int32_t HindiConverter::CacheSize() {
  std::lock_guard lock(H().mutex);
  return static_cast<int32_t>(H().cache.size());
}

// Also turns the conversion on. The prepared pairs stay, as they depend only on constants.
void HindiConverter::ResetForTest() {
  std::lock_guard lock(H().mutex);
  Language::SetUnicodeToChanakyaEnable(true);
  H().cache.clear();
  H().checkFrame.reset();
}

}  // namespace orvel
