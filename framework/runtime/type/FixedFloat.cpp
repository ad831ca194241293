#include "framework/runtime/type/FixedFloat.h"

#include "framework/io/serial/StreamUtil.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

namespace {

constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
constexpr uint64_t kMaxNegative = kMaxPositive + 1;

uint64_t Magnitude(int64_t v) {
  return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

int64_t Signed(uint64_t magnitude, bool negative) {
  return negative ? static_cast<int64_t>(uint64_t{0} - magnitude) : static_cast<int64_t>(magnitude);
}

// The hundredths of the decimal number digits x 10^shift (digits are the
// ASCII digits of a whole number, shift counts in hundredths), rounded half
// away from zero. False when the result lies beyond the range of int64.
bool RoundedHundredths(std::string_view digits, int64_t shift, bool negative, int64_t& out) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  std::string_view keep = digits;
  bool roundUp = false;
  int64_t zeros = 0;
  if (shift >= 0) {
    zeros = shift;
  } else {
    const uint64_t dropped = uint64_t{0} - static_cast<uint64_t>(shift);
    if (dropped > digits.size()) {
      keep = {};  // the first dropped digit is a leading zero
    } else {
      const std::size_t cut = digits.size() - static_cast<std::size_t>(dropped);
      keep = digits.substr(0, cut);
      roundUp = digits[cut] >= '5';
    }
  }
  const uint64_t limit = negative ? kMaxNegative : kMaxPositive;
  uint64_t mag = 0;
  for (const char c : keep) {
    const uint64_t d = static_cast<uint64_t>(c - '0');
    if (mag > (limit - d) / 10) return false;
    mag = mag * 10 + d;
  }
  if (mag != 0) {
    for (int64_t i = 0; i < zeros; ++i) {
      if (mag > limit / 10) return false;
      mag *= 10;
    }
  }
  if (roundUp) {
    if (mag == limit) return false;
    ++mag;
  }
  out = Signed(mag, negative);
  return true;
}

bool IsWhite(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

FixedFloat::FixedFloat(int32_t intValue, int32_t decimalValue) {
  const int32_t ai = intValue < 0 ? -intValue : intValue;
  const int32_t ad = decimalValue < 0 ? -decimalValue : decimalValue;
  const int32_t magnitude = ai * 100 + ad % 100;
  value_ = (intValue < 0 || decimalValue < 0) ? -static_cast<int64_t>(magnitude) : magnitude;
}

FixedFloat::FixedFloat(float value) : value_(HundredthsOf(value)) {}

void FixedFloat::SetInteger(int32_t v) {
  const uint64_t decimals = Magnitude(value_) % 100;
  const int32_t av = v < 0 ? -v : v;
  const int64_t magnitude = static_cast<int64_t>(av * 100) + static_cast<int64_t>(decimals);
  value_ = v < 0 ? -magnitude : magnitude;
}

void FixedFloat::SetDecimal(int32_t v) {
  const int64_t whole = static_cast<int64_t>(Magnitude(value_) / 100 * 100);
  const int32_t av = v < 0 ? -v : v;
  const int64_t magnitude = whole + av;
  value_ = v < 0 ? -magnitude : magnitude;
}

int64_t FixedFloat::HundredthsOf(float v) {
  if (std::isnan(v)) return 0;
  if (std::isinf(v)) return v < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  if (v == 0) return 0;
  // Shortest round-trip digits: d[.ddd]e[+-]xx.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t ePos = sci.find('e');
  std::string digits;
  for (std::size_t i = 0; i < ePos; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  const int64_t exp10 = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
  const int64_t shift = exp10 - static_cast<int64_t>(digits.size() - 1) + 2;
  const bool negative = v < 0;
  int64_t out = 0;
  if (!RoundedHundredths(digits, shift, negative, out)) {
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return out;
}

int32_t FixedFloat::CompareTo(float w) const {
  const float a = static_cast<float>(value_);
  const float b = w * 100.0f;
  if (a > b) return 1;
  if (a < b) return -1;
  return 0;
}

int32_t FixedFloat::GetHashCode() const {
  const uint64_t u = static_cast<uint64_t>(value_);
  return static_cast<int32_t>(static_cast<uint32_t>(u ^ (u >> 32)));
}

sys::String FixedFloat::ToString() const {
  const uint64_t mag = Magnitude(value_);
  const uint64_t decimals = mag % 100;
  std::string out;
  if (value_ < 0) out += '-';
  out += std::to_string(mag / 100);
  out += decimals > 9 ? "." : ".0";
  out += std::to_string(decimals);
  return sys::String(out);
}

FixedFloat FixedFloat::Parse(const sys::String& s) {
  std::u16string_view t = s.View();  // raises NullReferenceException for null
  while (!t.empty() && IsWhite(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsWhite(t.back())) t.remove_suffix(1);
  bool negative = false;
  if (!t.empty() && (t.front() == u'-' || t.front() == u'+')) {
    negative = t.front() == u'-';
    t.remove_prefix(1);
  }
  std::string digits;
  std::size_t i = 0;
  while (i < t.size() && IsDigit(t[i])) digits += static_cast<char>(t[i++]);
  std::size_t fraction = 0;
  if (i < t.size() && t[i] == u'.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) {
      digits += static_cast<char>(t[i++]);
      ++fraction;
    }
  }
  if (digits.empty() || i != t.size()) {
    throw sys::FormatException(sys::String("Input string was not in a correct format."));
  }
  int64_t value = 0;
  if (!RoundedHundredths(digits, 2 - static_cast<int64_t>(fraction), negative, value)) {
    throw sys::OverflowException(sys::String("Value was either too large or too small for a FixedFloat."));
  }
  return FromValue(value);
}

bool FixedFloat::TryParse(const sys::String& s, FixedFloat& result) {
  result = FixedFloat();
  try {
    result = Parse(s);
    return true;
  } catch (const sys::FormatException&) {
  } catch (const sys::OverflowException&) {
  } catch (const sys::NullReferenceException&) {
  }
  return false;
}

void FixedFloat::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  StreamUtil::WriteLong(stream, value_);
}

void FixedFloat::Deserialize(const std::shared_ptr<InputStream>& stream) {
  value_ = StreamUtil::ReadLong(stream);
}

}  // namespace orvel
