/*
 * Splits one text into key and value tokens and keeps them in a map, from which the getters read
 * strings or numbers. The constructor calls GetBundleString in turn for a key and a value, passing
 * each returned index back in, until the text runs out. The numeric getters look the string up and
 * parse it on each call, so no parsed number is kept.
 */
#include "framework/app/Bundle.h"

#include <string>
#include <string_view>

#include "framework/runtime/lang/JFloat.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"

namespace orvel {

namespace {

// Tabs and line breaks are not in this set, so they become part of a token.
bool IsSeparator(char16_t c) { return c == u' ' || c == u',' || c == u'=' || c == u'\u3000'; }

// The search resumes after the inserted text, so output is never matched again: four backslashes
// become two, not one. The from text must not be empty, or the loop would not end.
void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
  for (std::size_t at = s.find(from); at != std::u16string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

template <class T, class Parse>
T ParseOr(const String& value, T defaultValue, Parse parse) {
  try {
    return parse(value);
  } catch (const std::exception&) {
    return defaultValue;
  }
}

}  // namespace

Bundle::Bundle(const String& data) {
  if (data.IsNull()) return;
  int32_t index = 0;
  for (;;) {
    String key;
    String value;
    index = GetBundleString(data, index, key);
    if (index < 0) return;
    index = GetBundleString(data, index, value);
    // Tests value and not index, because a value that ends the text also comes back with -1: in
    // "a=1" reading the 1 answers -1, yet the pair must be stored.
    if (value.IsNull()) return;  // a final key without a value
    data_[key] = value;
    if (index < 0) return;
  }
}

int32_t Bundle::GetBundleString(const String& src, int32_t index, String& result) {
  result = String();
  const std::u16string_view v = src.View();
  std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
  while (i < v.size() && IsSeparator(v[i])) ++i;
  if (i >= v.size()) return -1;
  std::u16string token;
  if (v[i] == u'"') {
    // Begins past the opening quote, so v[i - 1] exists and an empty quoted token ends at once.
    const std::size_t begin = ++i;
    while (i < v.size() && !(v[i] == u'"' && v[i - 1] != u'\\')) ++i;
    token.assign(v.substr(begin, i - begin));
    if (i < v.size()) ++i;  // the closing quote
  } else {
    const std::size_t begin = i;
    while (i < v.size() && !IsSeparator(v[i])) ++i;
    token.assign(v.substr(begin, i - begin));
    if (i < v.size()) ++i;  // the separator
  }
  ReplaceAll(token, u"\\\"", u"\"");
  ReplaceAll(token, u"\\\\", u"\\");
  result = String(token);
  return i >= v.size() ? -1 : static_cast<int32_t>(i);
}

std::vector<String> Bundle::Keys() const {
  std::vector<String> keys;
  for (const auto& [k, v] : data_) keys.push_back(k);
  return keys;
}

String Bundle::GetString(const String& key) const {
  const auto it = data_.find(key);
  if (it == data_.end())
    throw sys::KeyNotFoundException(u"The given key '" + key + u"' was not present in the dictionary.");
  return it->second;
}

String Bundle::GetString(const String& key, const String& defaultValue) const {
  const auto it = data_.find(key);
  return it == data_.end() ? defaultValue : it->second;
}

int32_t Bundle::GetInt(const String& key) const { return JInteger::ParseInt(GetString(key)); }
int64_t Bundle::GetLong(const String& key) const { return JLong::ParseLong(GetString(key)); }
float Bundle::GetFloat(const String& key) const { return JFloat::ParseFloat(GetString(key)); }

int32_t Bundle::GetInt(const String& key, int32_t defaultValue) const {
  // GetString is evaluated before ParseOr enters its try block, so a missing key still raises;
  // only a failed parse gives the default.
  return ParseOr(GetString(key), defaultValue, [](const String& s) { return JInteger::ParseInt(s); });
}

int64_t Bundle::GetLong(const String& key, int64_t defaultValue) const {
  return ParseOr(GetString(key), defaultValue, [](const String& s) { return JLong::ParseLong(s); });
}

float Bundle::GetFloat(const String& key, float defaultValue) const {
  return ParseOr(GetString(key), defaultValue, [](const String& s) { return JFloat::ParseFloat(s); });
}

}  // namespace orvel
