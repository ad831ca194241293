// Splitting texts and reading line lists.

#include <string>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {

// Cuts a text at a separator, and reads line lists through the same path. Split finds the cuts;
// its emit step then resolves escapes, trims blanks and control characters, and drops empty
// pieces, in that order and each only when its flag is set. The archive loaders open an entry,
// pass its stream to the stream loaders and close it afterwards.
std::u16string_view TrimControl(std::u16string_view v) {
  while (!v.empty() && v.front() <= u' ') v.remove_prefix(1);
  while (!v.empty() && v.back() <= u' ') v.remove_suffix(1);
  return v;
}

}  // namespace

String StringUtil::Escape(const String& text) {
  if (text.IsNull()) return text;
  const std::u16string_view v = text.View();
  std::u16string out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] != u'\\') {
      out.push_back(v[i]);
      continue;
    }
    if (i + 1 >= v.size()) break;  // a backslash at the very end is dropped
    // Consumes the escaped character, so an unlisted escape vanishes whole: a\qb becomes ab.
    const char16_t next = v[++i];
    if (next == u't') out.push_back(u'\t');
    else if (next == u'n') out.push_back(u'\n');
    else if (next == u'\\') out.push_back(u'\\');
  }
  return String(std::move(out));
}

StringArray StringUtil::Split(const String& text, const String& sep, bool trim, bool excludeZeroLength,
                              bool escape) {
  if (String::IsNullOrEmpty(text)) return StringArray(0);
  const std::u16string_view v = text.View();
  const std::u16string_view s = sep.IsNull() ? std::u16string_view() : sep.View();
  std::vector<String> pieces;
  std::u16string pending;
  std::size_t start = 0;
  // Because escapes are resolved before trimming, a written \t at either end becomes a tab and is
  // trimmed away when both flags are set.
  auto emit = [&](std::u16string piece) {
    String p(std::move(piece));
    if (escape) p = Escape(p);
    if (trim) p = String(TrimControl(p.View()));
    if (excludeZeroLength && p.Length() == 0) return;
    pieces.push_back(std::move(p));
  };
  std::size_t from = 0;
  for (;;) {
    // An empty or null separator matches nothing, so the whole text becomes one piece.
    const std::size_t found = s.empty() ? std::u16string_view::npos : v.find(s, from);
    if (found == std::u16string_view::npos) {
      // Text ending in the separator still emits a last, empty piece: "a,b," gives "a", "b" and ""
      // unless empty pieces are excluded.
      emit(pending + std::u16string(v.substr(start)));
      break;
    }
    if (escape) {
      std::size_t backslashes = 0;
      while (found - backslashes > start && v[found - backslashes - 1] == u'\\') ++backslashes;
      if (backslashes % 2 == 1) {
        pending += v.substr(start, found - 1 - start);
        pending += s;
        start = found + s.size();
        from = start;
        continue;
      }
    }
    emit(pending + std::u16string(v.substr(start, found - start)));
    pending.clear();
    start = found + s.size();
    from = start;
  }
  return StringArray::From(pieces);
}

StringArray StringUtil::LoadStringArray(JarInflater& jar, const String& fileName) {
  return LoadStringArray(jar, fileName, false);
}

StringArray StringUtil::LoadStringArray(JarInflater& jar, const String& fileName, bool zeroSkip) {
  const InputStreamPtr in = jar.GetInputStream(fileName);
  if (!in) return {};
  StringArray lines;
  try {
    lines = LoadStringArray(in, zeroSkip);
  } catch (...) {
    in->Close();
    throw;
  }
  in->Close();
  return lines;
}

StringArray StringUtil::LoadStringArray(const InputStreamPtr& stream) { return LoadStringArray(stream, false); }

StringArray StringUtil::LoadStringArray(const InputStreamPtr& stream, bool zeroSkip) {
  // Without trimming, a carriage return before the line feed stays in the line, and zeroSkip does
  // not drop a line holding just that character.
  return Split(JString::New(StreamUtil::Read(stream)), u"\n", false, zeroSkip, false);
}

}  // namespace orvel
