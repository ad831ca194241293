#include "framework/lang/Language.h"

#include <string>

namespace orvel {

namespace {

void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
  std::size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::u16string::npos) {
    s.replace(pos, from.size(), to);
    // The inserted text is never searched again.
    pos += to.size();
  }
}

bool IsTagUnit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); }

// Every "<co=" tag made of digits and upper-case letters up to ">" is
// written in lower case.
void LowerColourTags(std::u16string& s) {
  constexpr std::u16string_view kOpen = u"<co=";
  std::size_t pos = 0;
  while ((pos = s.find(kOpen, pos)) != std::u16string::npos) {
    std::size_t end = pos + kOpen.size();
    while (end < s.size() && IsTagUnit(s[end])) ++end;
    if (end > pos + kOpen.size() && end < s.size() && s[end] == u'>') {
      for (std::size_t i = pos; i < end; ++i) {
        if (s[i] >= u'A' && s[i] <= u'Z') s[i] = static_cast<char16_t>(s[i] - u'A' + u'a');
      }
    }
    pos += kOpen.size();
  }
}

std::u16string_view TrimControl(std::u16string_view v) {
  while (!v.empty() && v.front() <= u' ') v.remove_prefix(1);
  while (!v.empty() && v.back() <= u' ') v.remove_suffix(1);
  return v;
}

// The look-up of one normalised text. No table holds an entry, so every
// text is its own translation.
String Lookup(const String& text) { return text; }

String CallTranslateText(const String& text, bool tabCheck) {
  if (text == u"電源キーを押さないでください。") return String(u"");
  std::u16string s = text.Units();
  ReplaceAll(s, u"\\", u"¥");
  if (s.find(u'\b') != std::u16string::npos) {
    // Without force translation a text holding a backspace is shown as it
    // stands, minus the backspaces.
    std::erase(s, u'\b');
    return String(std::move(s));
  }
  if (s.find(u'<') != std::u16string::npos) LowerColourTags(s);
  if (s.find(u'\t') != std::u16string::npos) {
    if (!tabCheck) return String(std::move(s));
    // Each trimmed item on its own, joined with tabs again.
    std::u16string out;
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = s.find(u'\t', start);
      const std::u16string_view item =
          std::u16string_view(s).substr(start, tab == std::u16string::npos ? std::u16string::npos : tab - start);
      out += Lookup(String(TrimControl(item))).Units();
      if (tab == std::u16string::npos) break;
      out += u'\t';
      start = tab + 1;
    }
    return String(std::move(out));
  }
  return Lookup(String(std::move(s)));
}

}  // namespace

String Language::TranslateText(const String& text, bool tabCheck) {
  if (String::IsNullOrEmpty(text)) return text;
  return CallTranslateText(text, tabCheck);
}

String Language::LT(const String& text, const String& arg) {
  String r = TranslateText(text, true);
  if (r.IsNull() || String::IsNullOrEmpty(arg)) return r;
  std::u16string s = r.Units();
  const std::u16string_view args = arg.View();
  std::size_t start = 0;
  for (int32_t i = 0;; ++i) {
    const std::size_t tab = args.find(u'\t', start);
    const std::u16string_view item =
        args.substr(start, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - start);
    const std::u16string placeholder = u"<" + String(std::to_string(i)).Units() + u">";
    const String value = TranslateText(String(item), false);
    ReplaceAll(s, placeholder, value.IsNull() ? std::u16string_view() : value.View());
    if (tab == std::u16string_view::npos) break;
    start = tab + 1;
  }
  return String(std::move(s));
}

String Language::LT(const String& text, int64_t number) { return LT(text, String(std::to_string(number))); }

bool Language::JapanesePackage() { return Japanese(); }

}  // namespace orvel
