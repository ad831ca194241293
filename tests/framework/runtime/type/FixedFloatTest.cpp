/*
 * Checks a decimal number with two places, stored as a 64-bit count of hundredths, so 1.25 is held
 * as 125. Most tests are tables that build or combine values and compare the raw count, because
 * that shows exactly how each path rounds, cuts, wraps or saturates. Floats and parsed text round
 * halves away from zero, while integer division cuts towards zero. The later tests cover
 * comparison, hashing, text output and parsing, and require the text of a value to parse back to
 * the same count.
 */
#include "framework/runtime/type/FixedFloat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "engine/sys/Exception.h"

namespace orvel {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Takes the raw count and not a number of units: V(250) is 2.50, whereas FixedFloat(250) would be
// 250.00.
FixedFloat V(int64_t hundredths) { return FixedFloat::FromValue(hundredths); }

// The second argument counts hundredths, so (1, 5) is 1.05 and not 1.5. A minus on either part
// makes the whole value negative, and two of them do not cancel: (-3, -25) is -3.25. For (1, 123)
// the result is 1.23, so the extra hundred is dropped and not carried.
TEST(FixedFloatTest, IntAndDecimalConstructor) {
  struct Case {
    int32_t i, d;
    int64_t expected;
  };
  const Case cases[] = {
      {1, 5, 105}, {1, 123, 123}, {-1, 5, -105}, {1, -5, -105}, {0, -5, -5}, {-3, -25, -325}, {0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixedFloat(c.i, c.d).GetValue(), c.expected) << "(" << c.i << ", " << c.d << ")";
  }
  EXPECT_EQ(FixedFloat(7).GetValue(), 700);
  EXPECT_EQ(FixedFloat(-7).GetValue(), -700);
  // 30000000 * 100 = 3000000000 does not fit 32 bits and becomes -1294967296 before it is widened.
  // Parse reaches the true 3000000000 for the same number.
  EXPECT_EQ(FixedFloat(30000000).GetValue(), static_cast<int64_t>(static_cast<int32_t>(3000000000u)))
      << "the int product wraps";
}

// The float nearest to 1.005 lies slightly below it, so rounding the binary value would give 100.
// Going by the shortest decimal text gives 101, and in the same way 268 for 2.675. Values beyond
// the range saturate, infinities included, and not-a-number becomes 0.
TEST(FixedFloatTest, FloatsRoundHalfAwayFromZeroFromTheirDecimalText) {
  struct Case {
    float v;
    int64_t expected;
  };
  const Case cases[] = {
      {0.53f, 53},      {-0.53f, -53},   {0.5f, 50},       {-0.5f, -50},  {1.005f, 101},
      {-1.005f, -101},  {0.004f, 0},     {-0.004f, 0},     {2.675f, 268}, {123.456f, 12346},
      {1e-30f, 0},      {0.0f, 0},       {1e8f, 10000000000LL},
      {kNaN, 0},        {kInf, INT64_MAX}, {-kInf, INT64_MIN}, {1e30f, INT64_MAX}, {-1e30f, INT64_MIN},
  };
  for (const auto& c : cases) {
    // The implicit conversion, the explicit constructor and HundredthsOf have to agree on each
    // value.
    const FixedFloat implicitForm = c.v;
    EXPECT_EQ(implicitForm.GetValue(), c.expected) << c.v;
    EXPECT_EQ(FixedFloat(c.v).GetValue(), c.expected) << c.v;
    EXPECT_EQ(FixedFloat::HundredthsOf(c.v), c.expected) << c.v;
  }
}

// The float operand counts as whole hundredths, so 1.00 + -0.5 is 100 - 50 = 50 with no binary
// remainder.
TEST(FixedFloatTest, AddingAndSubtractingFloatsIsExact) {
  struct Case {
    const char* name;
    FixedFloat got;
    int64_t expected;
  };
  const Case cases[] = {
      {"1.00 + -0.5", FixedFloat(1) + -0.5f, 50},  {"1.00 - -0.5", FixedFloat(1) - -0.5f, 150},
      {"1.00 + 0.5", FixedFloat(1) + 0.5f, 150},   {"1.00 - 0.5", FixedFloat(1) - 0.5f, 50},
      {"0.00 + 0.53", FixedFloat() + 0.53f, 53},   {"0.00 - 0.07", FixedFloat() - 0.07f, -7},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.GetValue(), c.expected) << c.name;
}

// A product is scaled back by 100, 250 * 250 / 100 = 625, and a quotient is scaled up first, 100 *
// 100 / 300 = 33. Dividing by an integer or fixed zero gives 0 and does not throw. The smallest
// value divided by -1 has no 64-bit result, and C++ leaves that division undefined, so it needs
// its own handling to yield the wrapped value.
TEST(FixedFloatTest, ArithmeticWithFixedFloats) {
  struct Case {
    const char* name;
    FixedFloat got;
    int64_t expected;
  };
  const Case cases[] = {
      {"2.50 x 2.50", V(250) * V(250), 625},     {"1.00 / 3.00", V(100) / V(300), 33},
      {"5.00 / 0", V(500) / 0, 0},               {"5.00 / 0.00", V(500) / V(0), 0},
      {"5.00 / 0L", V(500) / int64_t{0}, 0},     {"1.25 + 1.30", V(125) + V(130), 255},
      {"1.25 - 1.30", V(125) - V(130), -5},      {"1.25 + 2", V(125) + 2, 325},
      {"1.25 - 2L", V(125) - int64_t{2}, -75},   {"1.25 x 3", V(125) * 3, 375},
      {"1.25 x 3L", V(125) * int64_t{3}, 375},   {"1.25 x 2.0f", V(125) * 2.0f, 250},
      {"1.25 / 2", V(125) / 2, 62},              {"1.25 / 0.5f", V(125) / 0.5f, 250},
      {"-7.00 / 2.00", V(-700) / V(200), -350},  {"max + 0.01 wraps", V(INT64_MAX) + V(1), INT64_MIN},
      {"min / -1", V(INT64_MIN) / int64_t{-1}, INT64_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.GetValue(), c.expected) << c.name;
}

// The type on the left decides the result: an integer gives an integer and loses the fraction, a
// float gives a float. So 3 + 2.75 is 5 here, while the fixed value on the left, as in 1.25 + 2
// above, keeps its decimals.
TEST(FixedFloatTest, ArithmeticWithNumberOnTheLeft) {
  EXPECT_EQ(3 + V(275), 5);                  // integer part of w
  EXPECT_EQ(int64_t{3} - V(275), int64_t{1});
  EXPECT_FLOAT_EQ(1.0f + V(250), 3.5f);
  EXPECT_FLOAT_EQ(1.0f - V(250), -1.5f);
  EXPECT_EQ(3 * V(150), 4);                  // 450 / 100
  EXPECT_EQ(int64_t{3} * V(150), int64_t{4});
  EXPECT_FLOAT_EQ(2.0f * V(125), 2.5f);
  EXPECT_EQ(3 / V(200), 1);                  // 300 / 200
  EXPECT_EQ(3 / V(0), 0);
  EXPECT_EQ(int64_t{5} / V(250), int64_t{2});
  EXPECT_FLOAT_EQ(3.0f / V(200), 1.5f);
}

TEST(FixedFloatTest, IncrementAndConversions) {
  FixedFloat f = V(125);
  // A step is one whole unit, 100 hundredths.
  ++f;
  EXPECT_EQ(f.GetValue(), 225);
  // The postfix form returns the value from before the step, so 225 is seen here and 125
  // afterwards.
  EXPECT_EQ((f--).GetValue(), 225);
  EXPECT_EQ(f.GetValue(), 125);
  EXPECT_EQ(static_cast<int32_t>(V(-125)), -1);
  EXPECT_FLOAT_EQ(static_cast<float>(V(-125)), -1.25f);
}

TEST(FixedFloatTest, IntegerAndDecimalParts) {
  FixedFloat f = V(-125);
  EXPECT_EQ(f.GetInteger(), -1);
  EXPECT_EQ(f.GetDecimal(), -25);
  // The part being set decides the sign of the whole, and the other part adds its magnitude.
  // Setting 0 on -1.25 therefore gives 0.25, and setting the decimal to 5 on -1.25 gives 1.05.
  f.SetInteger(0);
  EXPECT_EQ(f.GetValue(), 25);

  struct Case {
    const char* name;
    int64_t start;
    bool setInteger;
    int32_t v;
    int64_t expected;
  };
  const Case cases[] = {
      {"Integer 3 on 1.25", 125, true, 3, 325},      {"Integer -3 on 1.25", 125, true, -3, -325},
      {"Integer 2 on -3.25", -325, true, 2, 225},    {"Decimal 50 on 1.25", 125, false, 50, 150},
      {"Decimal 150 carries", 125, false, 150, 250}, {"Decimal -5 on 1.25", 125, false, -5, -105},
      {"Decimal 5 on -1.25", -125, false, 5, 105},
  };
  for (const auto& c : cases) {
    FixedFloat g = V(c.start);
    if (c.setInteger) {
      g.SetInteger(c.v);
    } else {
      g.SetDecimal(c.v);
    }
    EXPECT_EQ(g.GetValue(), c.expected) << c.name;
  }
}

TEST(FixedFloatTest, Comparisons) {
  EXPECT_TRUE(V(200) == 2);
  EXPECT_FALSE(V(201) == 2);
  EXPECT_TRUE(V(201) != 2);
  EXPECT_TRUE(V(200) == int64_t{2});
  EXPECT_TRUE(V(53) == 0.53f) << "equality with a float uses the same rounding";
  EXPECT_TRUE(V(-50) == -0.5f);
  EXPECT_FALSE(V(53) == 0.52f);
  EXPECT_TRUE(V(201) < 2.02f);
  EXPECT_FALSE(V(202) < 2.02f);
  EXPECT_TRUE(V(202) <= 2.02f);
  // Each ordering test against not-a-number is false, as with plain floats.
  EXPECT_FALSE(V(100) < kNaN);
  EXPECT_FALSE(V(100) > kNaN);
  EXPECT_FALSE(V(100) <= kNaN);
  EXPECT_FALSE(V(100) >= kNaN);
  EXPECT_TRUE(V(150) > 1);
  EXPECT_TRUE(V(-150) < int64_t{-1});
  EXPECT_TRUE(V(100) >= 1);
  EXPECT_TRUE(V(125) < V(126));
  EXPECT_TRUE(V(125) >= V(125));
  EXPECT_FALSE(V(125) > V(125));
  EXPECT_TRUE(V(125) == V(125));
}

TEST(FixedFloatTest, EqualsCompareToAndHash) {
  EXPECT_TRUE(V(200).Equals(2));
  EXPECT_TRUE(V(200).Equals(int64_t{2}));
  EXPECT_TRUE(V(250).Equals(2.5f));
  EXPECT_FALSE(V(250).Equals(V(251)));
  EXPECT_EQ(V(250).CompareTo(V(100)), 1);
  EXPECT_EQ(V(50).CompareTo(V(100)), -1);
  EXPECT_EQ(V(100).CompareTo(V(100)), 0);
  EXPECT_EQ(V(100).CompareTo(2), -1);
  EXPECT_EQ(V(300).CompareTo(int64_t{2}), 1);
  EXPECT_EQ(V(250).CompareTo(2.5f), 0);
  EXPECT_EQ(V(250).CompareTo(2.0f), 1);
  // Neither less nor greater holds against not-a-number, and CompareTo answers 0 for it. A 0 from
  // CompareTo is therefore no proof of equality.
  EXPECT_EQ(V(250).CompareTo(kNaN), 0);
  EXPECT_EQ(V(125).GetHashCode(), 125);
  // The hash combines the upper and lower 32 bits by exclusive or, so different values can share
  // one: counts of 1 and of 1 << 32 both give 1.
  EXPECT_EQ(V(-1).GetHashCode(), 0);  // 0xffffffff ^ 0xffffffff
  EXPECT_EQ(V(int64_t{1} << 32).GetHashCode(), 1);
}

// For -5 the integer part is 0 and carries no sign, so the minus has to be written separately. The
// smallest value has no positive counterpart in 64 bits, so its digits cannot come from simply
// negating it.
TEST(FixedFloatTest, TextAlwaysHasTwoDecimals) {
  struct Case {
    int64_t v;
    const char* expected;
  };
  const Case cases[] = {
      {125, "1.25"},  {105, "1.05"},  {100, "1.00"}, {-5, "-0.05"}, {0, "0.00"},
      {-125, "-1.25"}, {5000000000LL, "50000000.00"},
      {INT64_MIN, "-92233720368547758.08"}, {INT64_MAX, "92233720368547758.07"},
  };
  for (const auto& c : cases) EXPECT_EQ(V(c.v).ToString(), sys::String(c.expected)) << c.v;
}

TEST(FixedFloatTest, ParseReadsRealDecimals) {
  struct Case {
    const char* text;
    int64_t expected;
  };
  const Case cases[] = {
      {"1.5", 150},       {"1.50", 150},       {"-0.50", -50},     {"-0.05", -5},    {"1.234", 123},
      {"1.235", 124},     {"-1.235", -124},    {"1.995", 200},     {"-0.004", 0},    {"-0.005", -1},
      {"7", 700},         {"+7.", 700},        {".25", 25},        {"-.5", -50},     {"  3.10 ", 310},
      {"\t-2\n", -200},   {"0001.10", 110},    {"1.00000000000000000000009", 100},
      {"92233720368547758.07", INT64_MAX}, {"-92233720368547758.08", INT64_MIN},
      {"30000000.00", 3000000000LL},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedFloat::Parse(sys::String(c.text)).GetValue(), c.expected) << c.text;
}

// Includes both range limits and values between -1 and 1, whose sign would be lost if it were
// taken from the integer part.
TEST(FixedFloatTest, ParseRoundTripsTheText) {
  const int64_t values[] = {0, 1, -1, 5, -5, 99, -99, 100, 12345, -12345, INT64_MAX, INT64_MIN};
  for (const int64_t v : values) EXPECT_EQ(FixedFloat::Parse(V(v).ToString()).GetValue(), v) << v;
}

TEST(FixedFloatTest, ParseFailures) {
  // Blanks inside a number, exponents, commas and a sign or point without digits are refused.
  const char* format[] = {"", " ", "abc", "-", ".", "1.2.3", "1.-5", "1 .5", "1e5", "+-1", "1,5", "0x10"};
  for (const char* t : format) EXPECT_THROW(FixedFloat::Parse(sys::String(t)), sys::FormatException) << t;
  // The last entry of this list overflows through rounding alone: .075 goes up to .08, one
  // hundredth past the largest value.
  const char* overflow[] = {"92233720368547758.08", "-92233720368547758.09", "99999999999999999999",
                            "92233720368547758.075"};
  for (const char* t : overflow) EXPECT_THROW(FixedFloat::Parse(sys::String(t)), sys::OverflowException) << t;
  EXPECT_THROW(FixedFloat::Parse(sys::String()), sys::NullReferenceException);
}

TEST(FixedFloatTest, TryParseAnswersFalseAndZero) {
  struct Case {
    sys::String text;
    bool ok;
    int64_t expected;
  };
  const Case cases[] = {
      {sys::String("abc"), false, 0},
      {sys::String(), false, 0},
      {sys::String("99999999999999999999"), false, 0},
      {sys::String("-1.25"), true, -125},
  };
  for (const auto& c : cases) {
    // The 777 must be replaced even on failure. Bad format, null text and overflow, which make
    // Parse throw three different exceptions, all end here as false with a result of 0.
    FixedFloat result = V(777);
    EXPECT_EQ(FixedFloat::TryParse(c.text, result), c.ok) << c.text;
    EXPECT_EQ(result.GetValue(), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace orvel
