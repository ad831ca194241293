/*
 * Turns integers and floats into text. Float answers NaN, infinities and zero directly, then takes
 * the shortest digits from to_chars and places the decimal point itself, in plain or exponent
 * form. The sign is set aside first, so the digit work sees only positive values.
 */
#include "framework/runtime/type/TypeText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orvel::typetext {

sys::String Int(int64_t v) { return sys::String(std::to_string(v)); }

sys::String Float(float v) {
  if (std::isnan(v)) return sys::String("NaN");
  if (std::isinf(v)) return sys::String(v < 0 ? "-Infinity" : "Infinity");

  std::string out;
  // signbit also catches negative zero, which a test for v < 0 would miss; it prints as "-0".
  if (std::signbit(v)) out += '-';
  const float a = std::fabs(v);
  if (a == 0) return sys::String(out + "0");

  // Shortest round-trip digits in exponent form: d[.ddd]e[+-]xx.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  const std::string sci(buf, res.ptr);
  const auto ePos = sci.find('e');
  std::string digits;
  for (std::size_t i = 0; i < ePos; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  // For 1234.5 the text is 1.2345e+03, giving digits 12345, exponent 3 and scale 4, the number of
  // digits before the point.
  const int exp10 = std::atoi(sci.c_str() + ePos + 1);
  // Value = 0.d1d2... x 10^scale.
  const int scale = exp10 + 1;
  const int count = static_cast<int>(digits.size());
  // Plain form reaches seven integer digits, or more when the digits themselves need it: 16777216
  // stays plain, while 10000000 has one digit and scale 8 and becomes 1E+07.
  const int maxDigits = count > 7 ? count : 7;

  // The lower limit keeps 0.0001 (scale -3) plain and turns 0.00001 (scale -4) into 1E-05.
  if (scale > maxDigits || scale < -3) {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    const int e = scale - 1;
    out += e < 0 ? "E-" : "E+";
    const int ae = e < 0 ? -e : e;
    if (ae < 10) out += '0';
    out += std::to_string(ae);
  } else if (scale <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-scale), '0');
    out += digits;
  } else if (scale >= count) {
    out += digits;
    // Zeros fill the places up to the point: 1200 has digits 12 and scale 4, so two are added.
    out.append(static_cast<std::size_t>(scale - count), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(scale));
    out += '.';
    out.append(digits, static_cast<std::size_t>(scale), std::string::npos);
  }
  return sys::String(out);
}

}  // namespace orvel::typetext
