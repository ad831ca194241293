/*
 * Converts between numbers and their text without consulting a locale. The integer parsers gather
 * an unsigned magnitude or bit pattern first and apply range and sign afterwards, so the extreme
 * negative values need no special type. The real-number parser first rewrites its input into a
 * plain form that from_chars accepts, and the real-number formatter rearranges the digits that
 * to_chars produces. No state is kept between calls.
 */
#include "framework/runtime/lang/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/sys/Exception.h"

namespace orvel::number_text {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

[[noreturn]] void ThrowFormat() { throw sys::FormatException(u"Input string was not in a correct format."); }
[[noreturn]] void ThrowOverflow() { throw sys::OverflowException(u"Value was either too large or too small."); }

// The view borrows the string's characters, so the string must outlive it.
std::u16string_view Checked(const sys::String& s) {
  if (s.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 's')");
  return s.View();
}

std::u16string_view TrimBlanks(std::u16string_view v) {
  while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
  return v;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Accepts a sign at either end but not both: "1,234.5-" becomes the text "1234.5" and returns
// -1234.5, while "-5-" raises FormatException.
template <class F>
F ParseReal(const sys::String& s) {
  std::u16string_view v = TrimBlanks(Checked(s));
  bool negative = false;
  bool signSeen = false;
  if (!v.empty() && (v.front() == u'-' || v.front() == u'+')) {
    negative = v.front() == u'-';
    signSeen = true;
    v.remove_prefix(1);
  }
  if (!v.empty() && (v.back() == u'-' || v.back() == u'+')) {
    if (signSeen) ThrowFormat();
    negative = v.back() == u'-';
    v.remove_suffix(1);
  }
  std::string text;
  bool digits = false;
  bool wholeNonZero = false;
  std::size_t i = 0;
  // A comma counts only after a whole-part digit, and group sizes are not checked: "1,2,3" reads
  // as 123, while ",1" is a format error.
  for (; i < v.size() && (IsDigit(v[i]) || (v[i] == u',' && digits)); ++i) {
    if (v[i] == u',') continue;
    digits = true;
    if (v[i] != u'0') wholeNonZero = true;
    text.push_back(static_cast<char>(v[i]));
  }
  if (i < v.size() && v[i] == u'.') {
    ++i;
    text.push_back('.');
    for (; i < v.size() && IsDigit(v[i]); ++i) {
      digits = true;
      text.push_back(static_cast<char>(v[i]));
    }
  }
  if (i != v.size() || !digits) ThrowFormat();
  // At least one digit was seen, so text is not empty here; ".5" becomes "0.5".
  if (text.front() == '.') text.insert(text.begin(), '0');
  F value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports the same error for too large and too small and leaves value unset. A
    // nonzero whole digit means the number is at least 1, so it must have been too large.
    if (wholeNonZero) ThrowOverflow();
    value = 0;  // below the smallest magnitude: rounds to zero
  } else if (ec != std::errc() || end != text.data() + text.size()) {
    ThrowFormat();
  }
  if (std::isinf(value)) ThrowOverflow();
  return negative ? -value : value;
}

// precision: the platform writes the exponent form once the decimal exponent
// reaches the larger of this and the number of significant digits, or falls
// below -4.
template <class F>
sys::String RealText(F value, int precision) {
  if (std::isnan(value)) return u"NaN";
  if (std::isinf(value)) return value > 0 ? u"Infinity" : u"-Infinity";
  char buf[64];
  // Without a precision argument, to_chars writes the fewest digits that read back to the same
  // value.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  // sci is [-]d[.ddd]e(+|-)xx
  bool negative = false;
  if (sci.front() == '-') {
    negative = true;
    sci.erase(0, 1);
  }
  const std::size_t e = sci.find('e');
  std::string mantissa = sci.substr(0, e);
  const int exponent = std::stoi(sci.substr(e + 1));
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits.push_back(c);
  std::string out;
  // Zero is handled apart, but the sign is still added at the end, so negative zero gives "-0".
  if (value == 0) {
    out = "0";
  } else if (exponent >= std::max(static_cast<int>(digits.size()), precision) || exponent < -4) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int mag = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    if (mag < 10) out += "0";
    out += std::to_string(mag);
  } else if (exponent < 0) {
    // For 0.00012 the digits are "12" and the exponent is -4, so three zeros follow the point.
    out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    // The whole part has exponent + 1 digits. 1200 has digits "12" and is padded to four places;
    // 1234.5 has digits "12345" and is split after the fourth.
    if (digits.size() <= whole) {
      out = digits + std::string(whole - digits.size(), '0');
    } else {
      out = digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  if (negative) out.insert(out.begin(), '-');
  return sys::String(out);
}

}  // namespace

int64_t ParseDecimal(const sys::String& s, int64_t min, int64_t max) { return ParseDecimalView(Checked(s), min, max); }

int64_t ParseDecimalView(std::u16string_view text, int64_t min, int64_t max) {
  std::u16string_view v = TrimBlanks(text);
  bool negative = false;
  if (!v.empty() && (v.front() == u'-' || v.front() == u'+')) {
    negative = v.front() == u'-';
    v.remove_prefix(1);
  }
  if (v.empty()) ThrowFormat();
  for (char16_t c : v)
    if (!IsDigit(c)) ThrowFormat();
  // Accumulate the magnitude as unsigned; anything beyond 2^63 overflows every type.
  uint64_t magnitude = 0;
  constexpr uint64_t kLimit = uint64_t{1} << 63;
  for (char16_t c : v) {
    const uint64_t d = static_cast<uint64_t>(c - u'0');
    // Tested before multiplying, so magnitude never passes 2^63 and cannot wrap.
    // 9223372036854775808 still gets through, as the negative range needs it; a last digit of 9
    // raises.
    if (magnitude > (kLimit - d) / 10) ThrowOverflow();
    magnitude = magnitude * 10 + d;
  }
  if (negative) {
    // Negating min directly would overflow for INT64_MIN, so 1 is added first and given back as
    // unsigned: -32768 becomes 32767 + 1.
    if (magnitude > static_cast<uint64_t>(-(min + 1)) + 1) ThrowOverflow();
    // 2^63 does not fit in an int64_t, so it cannot be cast and then negated like the other
    // magnitudes.
    return magnitude == kLimit ? INT64_MIN : -static_cast<int64_t>(magnitude);
  }
  if (magnitude > static_cast<uint64_t>(max)) ThrowOverflow();
  return static_cast<int64_t>(magnitude);
}

int64_t ParseHexBits(const sys::String& s, int bits) {
  const std::u16string_view v = Checked(s);
  if (v.empty()) ThrowFormat();
  uint64_t value = 0;
  bool overflow = false;
  for (char16_t c : v) {
    const int d = HexValue(c);
    if (d < 0) ThrowFormat();
    // Once the top four bits of the width are in use, another digit would push them out. For 16
    // bits "0FFFF" fits but "12345" does not, and "12345G" raises the format error instead of the
    // overflow.
    if (value >> (bits - 4) != 0) overflow = true;  // keep checking the format
    value = (value << 4) | static_cast<uint64_t>(d);
  }
  if (overflow) ThrowOverflow();
  if (bits < 64) {
    const uint64_t sign = uint64_t{1} << (bits - 1);
    // Fills the bits above the type's width: with 16 bits "FFFF" gives -1 and "7FFF" stays 32767.
    if (value & sign) value |= ~((sign << 1) - 1);  // sign-extend
  }
  return static_cast<int64_t>(value);
}

int64_t ParseRadix(const sys::String& s, int radix, int64_t min, int64_t max, int bits) {
  if (radix == 16) return ParseHexBits(s, bits);
  return ParseDecimal(s, min, max);
}

double ParseDouble(const sys::String& s) { return ParseReal<double>(s); }
float ParseFloat(const sys::String& s) { return ParseReal<float>(s); }

sys::String IntegerText(int64_t value, int radix) {
  if (radix != 16) return sys::String(std::to_string(value));
  // Unsigned subtraction gives the magnitude even for INT64_MIN, whose negation does not fit in
  // int64_t. In radix 16, -255 gives "-ff".
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, 16);
  std::string out(buf, res.ptr);
  if (value < 0) out.insert(out.begin(), '-');
  return sys::String(out);
}

// A shift of 4 selects base 16, so 255 gives "ff". The buffer covers the longest case, 32 binary
// digits.
sys::String UnsignedText(uint32_t value, int shift) {
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, 1 << shift);
  return sys::String(std::string(buf, res.ptr));
}

sys::String DoubleText(double value) { return RealText(value, 15); }
sys::String FloatText(float value) { return RealText(value, 7); }

}  // namespace orvel::number_text
