/*
 * Pins down the number, character, math and runtime wrappers, whose names follow Java while many
 * of their results follow .NET. Parsing and formatting go through one large table in which a
 * result and a raised error are both compared as text. The later tests cover what text can't show
 * well: values read back bit for bit, equality and hash codes, NaN patterns, implicit conversions,
 * and which argument wins when a comparison involves NaN or signed zero.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>

#include "framework/runtime/lang/JBoolean.h"
#include "framework/runtime/lang/JByte.h"
#include "framework/runtime/lang/JCharacter.h"
#include "framework/runtime/lang/JDouble.h"
#include "framework/runtime/lang/JFloat.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JMath.h"
#include "framework/runtime/lang/JRuntime.h"
#include "framework/runtime/lang/JShort.h"

using namespace orvel;

namespace {

String Text(int64_t v) { return String(std::to_string(v)); }
// An int32_t converts equally well to int64_t and to double, so without an overload of its own the
// call would be ambiguous.
String Text(int32_t v) { return Text(int64_t{v}); }
String Text(int16_t v) { return Text(int64_t{v}); }
// Widened to int64_t before printing, so a byte appears as a number such as -128 and not as a
// character.
String Text(int8_t v) { return Text(int64_t{v}); }
String Text(double v) {
  char buf[64];
  // Seventeen significant digits are enough to tell any two doubles apart, so comparing these
  // texts is as strict as comparing the values. The float 0.1f widened to double shows this: it
  // prints as 0.10000000149011612, not 0.1.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return String(buf);
}

// A row gives its operation as a function returning the result as text; a
// raised error gives its platform type name instead.
struct TextCase {
  // Printed when the row fails, since the rows share a single expectation.
  const char* label;
  // The operation is deferred so that an error is raised inside Outcome, where it is caught, and
  // not while the table is being built.
  std::function<String()> run;
  String want;
};

// Results and errors share one text, so a row expecting an error fails if the call returns
// normally or raises another type. An exception not derived from sys::Exception isn't caught here
// and fails the whole test.
String Outcome(const TextCase& c) {
  try {
    return c.run();
  } catch (const sys::Exception& e) {
    return e.TypeName();
  }
}

// Full type names as TypeName gives them. Malformed text, a value out of range and a null argument
// are three separate errors, and the parse rows tell them apart.
const char16_t* kFormat = u"System.FormatException";
const char16_t* kOverflow = u"System.OverflowException";
const char16_t* kNull = u"System.ArgumentNullException";

}  // namespace

// Decimal parsing trims outer blanks and takes one sign; radix 8 is read as decimal, so "10" gives
// 10. Radix 16 takes bare digits as a bit pattern of the target's width: "FF" is -1 as a byte,
// "8000" is -32768 as a short, and "100" overflows a byte because it needs nine bits. Leading
// zeros don't count towards that width. Formatting differs by method: ToString(-255, 16) writes
// sign and magnitude, "-ff", while ToHexString(-1) writes the pattern, "ffffffff". Thus ToString
// of the smallest int is "-80000000", a magnitude that int32_t can't hold.
TEST(BoxedNumbers, ParseAndFormatTable) {
  const TextCase cases[] = {
      // Decimal integers.
      {"ParseInt blanks around -42", [] { return Text(JInteger::ParseInt(u" -42 ")); }, u"-42"},
      {"ParseInt tab and plus", [] { return Text(JInteger::ParseInt(u"\t+7\n")); }, u"7"},
      {"ParseInt max", [] { return Text(JInteger::ParseInt(u"2147483647")); }, u"2147483647"},
      {"ParseInt min", [] { return Text(JInteger::ParseInt(u"-2147483648")); }, u"-2147483648"},
      {"ParseInt above max", [] { return Text(JInteger::ParseInt(u"2147483648")); }, kOverflow},
      {"ParseInt below min", [] { return Text(JInteger::ParseInt(u"-2147483649")); }, kOverflow},
      {"ParseInt empty", [] { return Text(JInteger::ParseInt(u"")); }, kFormat},
      {"ParseInt blanks only", [] { return Text(JInteger::ParseInt(u"  ")); }, kFormat},
      {"ParseInt letters", [] { return Text(JInteger::ParseInt(u"12a")); }, kFormat},
      {"ParseInt second sign", [] { return Text(JInteger::ParseInt(u"--1")); }, kFormat},
      {"ParseInt sign alone", [] { return Text(JInteger::ParseInt(u"-")); }, kFormat},
      {"ParseInt inner blank", [] { return Text(JInteger::ParseInt(u"1 2")); }, kFormat},
      {"ParseInt full-width digit", [] { return Text(JInteger::ParseInt(u"１")); }, kFormat},
      {"ParseInt null", [] { return Text(JInteger::ParseInt(String())); }, kNull},
      {"ParseInt huge digits overflow", [] { return Text(JInteger::ParseInt(u"99999999999999999999999")); },
       kOverflow},
      {"ParseInt radix 8 is decimal", [] { return Text(JInteger::ParseInt(u"10", 8)); }, u"10"},
      {"ParseInt radix 10", [] { return Text(JInteger::ParseInt(u" 10 ", 10)); }, u"10"},
      // Hexadecimal: digits only, two's-complement pattern.
      {"ParseInt hex 0x10", [] { return Text(JInteger::ParseInt(u"0x10", 16)); }, kFormat},
      {"ParseInt hex 7fffffff", [] { return Text(JInteger::ParseInt(u"7fffffff", 16)); }, u"2147483647"},
      {"ParseInt hex 80000000", [] { return Text(JInteger::ParseInt(u"80000000", 16)); }, u"-2147483648"},
      {"ParseInt hex upper case", [] { return Text(JInteger::ParseInt(u"FFFFFFFF", 16)); }, u"-1"},
      {"ParseInt hex leading zeros", [] { return Text(JInteger::ParseInt(u"000000001", 16)); }, u"1"},
      {"ParseInt hex too long", [] { return Text(JInteger::ParseInt(u"100000000", 16)); }, kOverflow},
      {"ParseInt hex sign", [] { return Text(JInteger::ParseInt(u"-1", 16)); }, kFormat},
      {"ParseInt hex blank", [] { return Text(JInteger::ParseInt(u" 1", 16)); }, kFormat},
      {"ParseInt hex empty", [] { return Text(JInteger::ParseInt(u"", 16)); }, kFormat},
      {"ParseByte hex FF", [] { return Text(JByte::ParseByte(u"FF", 16)); }, u"-1"},
      {"ParseByte hex 7f", [] { return Text(JByte::ParseByte(u"7f", 16)); }, u"127"},
      {"ParseByte hex 100", [] { return Text(JByte::ParseByte(u"100", 16)); }, kOverflow},
      {"ParseByte -128", [] { return Text(JByte::ParseByte(u"-128")); }, u"-128"},
      {"ParseByte 128", [] { return Text(JByte::ParseByte(u"128")); }, kOverflow},
      {"ParseShort hex 8000", [] { return Text(JShort::ParseShort(u"8000", 16)); }, u"-32768"},
      {"ParseShort 32768", [] { return Text(JShort::ParseShort(u"32768")); }, kOverflow},
      {"ParseLong min", [] { return Text(JLong::ParseLong(u"-9223372036854775808")); }, u"-9223372036854775808"},
      {"ParseLong above max", [] { return Text(JLong::ParseLong(u"9223372036854775808")); }, kOverflow},
      {"ParseLong hex all ones", [] { return Text(JLong::ParseLong(u"ffffffffffffffff", 16)); }, u"-1"},
      {"ParseLong hex 17 digits", [] { return Text(JLong::ParseLong(u"10000000000000000", 16)); }, kOverflow},
      {"ValueOf", [] { return Text(JInteger::ValueOf(u"12")->IntValue()); }, u"12"},
      {"ValueOf radix", [] { return Text(JInteger::ValueOf(u"ff", 16)->IntValue()); }, u"255"},
      // Real numbers: culture-independent, group separators, either sign place, no exponent.
      {"ParseDouble groups", [] { return Text(JDouble::ParseDouble(u"1,234.5")); }, u"1234.5"},
      {"ParseDouble trailing sign", [] { return Text(JDouble::ParseDouble(u"5-")); }, u"-5"},
      {"ParseDouble exponent", [] { return Text(JDouble::ParseDouble(u"1e3")); }, kFormat},
      {"ParseDouble both signs", [] { return Text(JDouble::ParseDouble(u"-5-")); }, kFormat},
      {"ParseDouble fraction only", [] { return Text(JDouble::ParseDouble(u" .5 ")); }, u"0.5"},
      {"ParseDouble point only", [] { return Text(JDouble::ParseDouble(u".")); }, kFormat},
      {"ParseDouble leading group", [] { return Text(JDouble::ParseDouble(u",5")); }, kFormat},
      {"ParseDouble comma decimal", [] { return Text(JDouble::ParseDouble(u"1.5,0")); }, kFormat},
      {"ParseDouble empty", [] { return Text(JDouble::ParseDouble(u"")); }, kFormat},
      {"ParseDouble null", [] { return Text(JDouble::ParseDouble(String())); }, kNull},
      {"ParseDouble beyond range",
       [] { return Text(JDouble::ParseDouble(String(std::string(400, '9')))); }, kOverflow},
      {"ParseFloat beyond float", [] { return Text(double{JFloat::ParseFloat(u"1" + String(std::string(39, '0')))}); },
       kOverflow},
      {"ParseFloat rounds to float", [] { return Text(double{JFloat::ParseFloat(u"0.1")}); }, Text(double{0.1f})},
      {"JFloat ValueOf", [] { return Text(double{JFloat::ValueOf(u"+2.5")->FloatValue()}); }, u"2.5"},
      // Integer texts.
      {"ToString radix 16 negative", [] { return JInteger::ToString(-255, 16); }, u"-ff"},
      {"ToString radix 10", [] { return JInteger::ToString(255, 10); }, u"255"},
      {"ToString radix 2 is decimal", [] { return JInteger::ToString(5, 2); }, u"5"},
      {"ToString radix 16 min", [] { return JInteger::ToString(JInteger::MIN_VALUE, 16); }, u"-80000000"},
      {"JLong ToString radix 16", [] { return JLong::ToString(JLong::MIN_VALUE, 16); }, u"-8000000000000000"},
      {"ToHexString -1", [] { return JInteger::ToHexString(-1); }, u"ffffffff"},
      {"ToHexString 255", [] { return JInteger::ToHexString(255); }, u"ff"},
      {"ToBinaryString 5", [] { return JInteger::ToBinaryString(5); }, u"101"},
      {"ToBinaryString 0", [] { return JInteger::ToBinaryString(0); }, u"0"},
      {"ToOctalString -1", [] { return JInteger::ToOctalString(-1); }, u"37777777777"},
      {"JInteger box text", [] { return JInteger(-3).ToString(); }, u"-3"},
      {"JByte box text", [] { return JByte(-128).ToString(); }, u"-128"},
      {"JShort box text", [] { return JShort(32767).ToString(); }, u"32767"},
      {"JLong box text", [] { return JLong(JLong::MIN_VALUE).ToString(); }, u"-9223372036854775808"},
      {"JBoolean true", [] { return JBoolean(true).ToString(); }, u"True"},
      {"JBoolean false", [] { return JBoolean(false).ToString(); }, u"False"},
      {"JCharacter text", [] { return JCharacter(u'あ').ToString(); }, u"あ"},
      // Real texts: the shortest text that reads back.
      {"Double 0.1", [] { return JDouble::ToString(0.1); }, u"0.1"},
      {"Double 1234.5", [] { return JDouble(1234.5).ToString(); }, u"1234.5"},
      {"Double whole", [] { return JDouble::ToString(100.0); }, u"100"},
      {"Double negative zero", [] { return JDouble::ToString(-0.0); }, u"-0"},
      {"Double large", [] { return JDouble::ToString(1e20); }, u"1E+20"},
      {"Double 15 digits", [] { return JDouble::ToString(123456789012345.0); }, u"123456789012345"},
      {"Double 16 digits", [] { return JDouble::ToString(1234567890123456.0); }, u"1234567890123456"},
      {"Double 1E+15", [] { return JDouble::ToString(1e15); }, u"1E+15"},
      {"Double 17 digits large", [] { return JDouble::ToString(123456789012345680000.0); },
       u"1.2345678901234568E+20"},
      {"Double small", [] { return JDouble::ToString(0.00001); }, u"1E-05"},
      {"Double 0.0001", [] { return JDouble::ToString(0.0001); }, u"0.0001"},
      {"Double max", [] { return JDouble::ToString(JDouble::MAX_VALUE); }, u"1.7976931348623157E+308"},
      {"Double NaN", [] { return JDouble::ToString(JDouble::NaN); }, u"NaN"},
      {"Double -infinity", [] { return JDouble::ToString(JDouble::NEGATIVE_INFINITY); }, u"-Infinity"},
      {"Float 0.1", [] { return JFloat::ToString(0.1f); }, u"0.1"},
      {"Float from double narrows", [] { return JFloat(0.1).ToString(); }, u"0.1"},
      {"Float max", [] { return JFloat::ToString(JFloat::MAX_VALUE); }, u"3.4028235E+38"},
      {"Float 1234567", [] { return JFloat::ToString(1234567.0f); }, u"1234567"},
      {"Float 8 digits", [] { return JFloat::ToString(16777216.0f); }, u"16777216"},
      {"Float 1E+07", [] { return JFloat::ToString(1e7f); }, u"1E+07"},
      {"Float infinity", [] { return JFloat::ToString(JFloat::POSITIVE_INFINITY); }, u"Infinity"},
  };
  // For real texts the exponent form depends on the significant digits as well as the size. 1e15
  // becomes "1E+15", but 1234567890123456, also in the 1e15 range, stays plain because its sixteen
  // digits are all significant. Floats behave alike further down: 1e7 is "1E+07" and 16777216
  // stays plain. On the small side 0.0001 is plain and 0.00001 is "1E-05". Exponents have at least
  // two digits.
  for (const auto& c : cases) EXPECT_EQ(Outcome(c), c.want) << c.label;
}

// Shortest text is worth having only if it loses nothing, so the parsed value must equal the
// original exactly, with no tolerance.
TEST(BoxedNumbers, RealTextsReadBack) {
  const double values[] = {0.1, 1.0 / 3.0, 2.5e-300, 123.456, -98765.4321, 6.02214076e23, 5e-324};
  for (double v : values) {
    const String text = JDouble::ToString(v);
    // This passes over 2.5e-300, 6.02214076e23 and 5e-324; the remaining four values make the
    // round trip.
    if (text.Contains(u"E")) continue;  // the parser takes no exponent
    EXPECT_EQ(JDouble::ParseDouble(text), v) << text;
  }
  // The magnitudes are chosen so that the texts stay in plain notation, which is why this loop
  // needs no exponent check.
  const float floats[] = {0.1f, 1.0f / 3.0f, 123.456f, -98765.43f};
  for (float v : floats) EXPECT_EQ(JFloat::ParseFloat(JFloat::ToString(v)), v) << JFloat::ToString(v);
}

// Two boxes are equal when they have the same class and their primitives compare equal with ==.
// The class comes first, so an int 3 and a long 3 differ; null is never equal.
TEST(BoxedNumbers, EqualityFollowsClassAndPrimitiveComparison) {
  const JInteger int3(3);
  const JLong long3(3);
  const JDouble nan1(JDouble::NaN), nan2(JDouble::NaN);
  const JDouble zero(0.0), negZero(-0.0);
  const JFloat fzero(0.0f), fnegZero(-0.0f);
  EXPECT_FALSE(int3.Equals(&long3));
  EXPECT_TRUE(int3.Equals(std::make_shared<JInteger>(3).get()));
  EXPECT_FALSE(int3.Equals(nullptr));
  EXPECT_FALSE(nan1.Equals(&nan2));
  // Even the same object is unequal to itself when it holds NaN, so Equals can't take a shortcut
  // by comparing addresses.
  EXPECT_FALSE(nan1.Equals(&nan1));
  EXPECT_TRUE(zero.Equals(&negZero));
  // 0.0 and -0.0 differ in their sign bit but are equal, so their hash codes have to agree as
  // well; a hash taken from the raw bits would break lookups.
  EXPECT_EQ(zero.GetHashCode(), negZero.GetHashCode());
  EXPECT_TRUE(fzero.Equals(&fnegZero));
  EXPECT_EQ(fzero.GetHashCode(), fnegZero.GetHashCode());
  EXPECT_TRUE(JBoolean(true).Equals(std::make_shared<JBoolean>(true).get()));
  EXPECT_FALSE(JBoolean(true).Equals(&int3));
  EXPECT_TRUE(JCharacter(u'a').Equals(std::make_shared<JCharacter>(u'a').get()));
  EXPECT_EQ(int3.GetHashCode(), JInteger(3).GetHashCode());
  EXPECT_EQ(JLong(3).GetHashCode(), long3.GetHashCode());
}

TEST(BoxedNumbers, ConstantsAndConversions) {
  // Compared as bits because NaN == NaN is false. The pattern has the sign bit set, as .NET's NaN
  // does, where Java's canonical NaN is 0x7FC00000.
  EXPECT_EQ(std::bit_cast<uint32_t>(JFloat::NaN), 0xFFC00000u);
  EXPECT_EQ(std::bit_cast<uint64_t>(JDouble::NaN), 0xFFF8000000000000ull);
  EXPECT_TRUE(JFloat::IsNaN(JFloat::NaN));
  EXPECT_TRUE(JDouble(JDouble::NEGATIVE_INFINITY).IsInfinite());
  EXPECT_FALSE(JDouble::IsInfinite(JDouble::MAX_VALUE));
  // MIN_VALUE is the most negative number, as in .NET; in Java the same name means the smallest
  // positive one.
  EXPECT_LT(JFloat::MIN_VALUE, 0.0f);
  EXPECT_EQ(JDouble::MIN_VALUE, -JDouble::MAX_VALUE);
  // A primitive converts to its box and back without a named call. These lines would stop
  // compiling if the constructor or the conversion operator became explicit.
  const JInteger boxed = 41;
  const int32_t unboxed = boxed;
  EXPECT_EQ(unboxed + 1, 42);
  const JShort s = static_cast<int16_t>(-2);
  EXPECT_EQ(static_cast<int16_t>(s), -2);
}

// Classification follows Unicode, not ASCII, so full-width, Greek and Cyrillic letters count. One
// UTF-16 unit goes in and one comes out, so a mapping that would need more units leaves the
// character unchanged.
TEST(JCharacterTest, ClassesAndCaseOfOneUnit) {
  EXPECT_TRUE(JCharacter::IsDigit(u'7'));
  EXPECT_TRUE(JCharacter::IsDigit(u'７'));  // full-width
  EXPECT_FALSE(JCharacter::IsDigit(u'a'));
  EXPECT_FALSE(JCharacter::IsDigit(u'Ⅷ'));  // a number, not a decimal digit
  EXPECT_TRUE(JCharacter::IsLowerCase(u'é'));
  EXPECT_TRUE(JCharacter::IsUpperCase(u'Ω'));
  // A kana letter has no case, so it isn't upper case either.
  EXPECT_FALSE(JCharacter::IsUpperCase(u'あ'));
  EXPECT_EQ(JCharacter::ToUpperCase(u'ß'), u'ß');  // no one-unit upper case
  EXPECT_EQ(JCharacter::ToUpperCase(u'ａ'), u'Ａ');
  EXPECT_EQ(JCharacter::ToLowerCase(u'Д'), u'д');
  EXPECT_EQ(JCharacter::ToLowerCase(u'1'), u'1');
}

TEST(JMathTest, TableOfHelpers) {
  struct Case {
    const char* label;
    // Integer results are widened to double to share one table. The values used here convert
    // exactly, INT64_MIN included, since it is a power of two.
    double got, want;
  };
  // With crossed bounds, Clamp(5, 10, 0) gives 10 because the lower bound is tested first. Abs of
  // the smallest int returns it unchanged, since +2147483648 doesn't fit in int32_t. Floor and
  // Ceil move towards minus and plus infinity, so -1.5 becomes -2 and -1.
  const Case cases[] = {
      {"Clamp min wins", double(JMath::Clamp(5, 10, 0)), 10},
      {"Clamp below", double(JMath::Clamp(-3, 0, 9)), 0},
      {"Clamp above", double(JMath::Clamp(12, 0, 9)), 9},
      {"Clamp long", double(JMath::Clamp(int64_t{5}, int64_t{1}, int64_t{3})), 3},
      {"Clamp float", double(JMath::Clamp(0.5f, 1.0f, 2.0f)), 1},
      {"Abs int min", double(JMath::Abs(INT32_MIN)), double(INT32_MIN)},
      {"Abs long min", double(JMath::Abs(INT64_MIN)), double(INT64_MIN)},
      {"Abs double", JMath::Abs(-2.5), 2.5},
      {"Max int", double(JMath::Max(3, -4)), 3},
      {"Min long", double(JMath::Min(int64_t{3}, int64_t{-4})), -4},
      {"ToDegrees", JMath::ToDegrees(JMath::PI), 180},
      {"ToRadians", JMath::ToRadians(180), JMath::PI},
      {"Floor", JMath::Floor(-1.5), -2},
      {"Ceil", JMath::Ceil(-1.5), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.label;
  // NaN passes through as the comparisons give.
  EXPECT_TRUE(std::isnan(JMath::Abs(std::nan(""))));
  // NaN is neither below 0 nor above 1, so neither bound replaces it.
  EXPECT_TRUE(std::isnan(JMath::Clamp(std::nan(""), 0.0, 1.0)));
  EXPECT_EQ(JMath::Max(std::nan(""), 1.0), 1.0);  // NaN >= 1 is false: b
  // The order of the arguments matters with NaN: 1 >= NaN is false as well, so the second argument
  // is returned, and this time that is the NaN.
  EXPECT_TRUE(std::isnan(JMath::Max(1.0, std::nan(""))));
  EXPECT_TRUE(std::isnan(JMath::Min(1.0f, std::nanf(""))));
  // This line alone proves little, because -0.0 == 0.0; the sign bit check after it shows that a
  // tie returns the first argument.
  EXPECT_EQ(JMath::Min(-0.0, 0.0), -0.0);
  EXPECT_TRUE(std::signbit(JMath::Min(-0.0, 0.0)));
}

TEST(JRuntimeTest, OneRuntimeAndMemoryFiguresOfThisBuild) {
  // Compares addresses, so both calls have to return the same object and not merely an equal one.
  EXPECT_EQ(&JRuntime::GetRuntime(), &JRuntime::GetRuntime());
  // Both memory figures are fixed at zero, so callers can't use them to measure free space.
  EXPECT_EQ(JRuntime::GetRuntime().FreeMemory(), 0);
  EXPECT_EQ(JRuntime::GetRuntime().TotalMemory(), 0);
}
