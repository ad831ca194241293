// Reads arbitrary text as the service's time answer. Every input must either
// raise FormatException, or give the time whose decimal digits are the
// answer's own (blanks, sign and leading zeros aside), which reads back from
// its decimal text and from the answer with more blanks around it.
//
// Input: the answer as UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/service/OrvelBase.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orvel::String text = orvel::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  int64_t ms = 0;
  try {
    ms = orvel::OrvelBase::ParseTime(text);
  } catch (const sys::FormatException&) {
    return 0;
  }
  std::string s = text.ToUtf8();
  while (!s.empty() && Blank(s.back())) s.pop_back();
  size_t from = 0;
  while (from < s.size() && Blank(s[from])) ++from;
  s = s.substr(from);
  Require(!s.empty());
  const bool minus = s[0] == '-';
  if (s[0] == '-' || s[0] == '+') s = s.substr(1);
  const size_t nonZero = s.find_first_not_of('0');
  const std::string digits = nonZero == std::string::npos ? "0" : s.substr(nonZero);
  std::string expected = std::to_string(ms);
  if (expected[0] == '-') expected = expected.substr(1);
  Require(digits == expected);
  Require((ms < 0) == (minus && ms != 0));

  Require(orvel::OrvelBase::ParseTime(orvel::String::FromUtf8(std::to_string(ms))) == ms);
  Require(orvel::OrvelBase::ParseTime(u" \t" + text + u"\r\n") == ms);
  return 0;
}
