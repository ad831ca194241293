#pragma once
// Number parsing and formatting shared by the boxed number classes. The text
// forms are the platform's, independent of any culture.

#include <cstdint>
#include <string_view>

#include "engine/sys/String.h"

namespace orvel::number_text {

// Decimal integer: optional blanks, an optional sign, ASCII digits, optional
// blanks. FormatException for any other text, OverflowException outside
// [min, max], ArgumentNullException for null.
int64_t ParseDecimal(const sys::String& s, int64_t min, int64_t max);
// The same over a piece of a text (never null).
int64_t ParseDecimalView(std::u16string_view v, int64_t min, int64_t max);
// Hexadecimal digits of either case only, read as the two's-complement bit
// pattern of a type of `bits` bits (sign-extended into the result).
// OverflowException when the value needs more bits.
int64_t ParseHexBits(const sys::String& s, int bits);
// Radix 16 is hexadecimal (above); any other radix is decimal.
int64_t ParseRadix(const sys::String& s, int radix, int64_t min, int64_t max, int bits);

// Decimal real number: digits with an optional fraction after ".", optional
// "," group separators in the whole part, one optional leading or trailing
// sign, optional blanks around; no exponent.
double ParseDouble(const sys::String& s);
float ParseFloat(const sys::String& s);

// Decimal text with "-" before negative values; radix 16: lower-case
// hexadecimal digits of the magnitude with "-" before negative values.
sys::String IntegerText(int64_t value, int radix = 10);
// The bit pattern of a 32-bit value in base 2, 8 or 16 (log2 of the base in
// `shift`), leading zeros dropped.
sys::String UnsignedText(uint32_t value, int shift);

// The shortest text that reads back to the same value ("1E+20" style for
// large and small magnitudes, "NaN", "Infinity", "-Infinity").
sys::String DoubleText(double value);
sys::String FloatText(float value);

}  // namespace orvel::number_text
