/*
 * Fixes the exact text that numbers take, from zero and infinity to the largest float, because the
 * ToString results of the value types contain such numbers.
 */
#include "framework/runtime/type/TypeText.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvel {
namespace {

TEST(TypeTextTest, FloatsInShortestGeneralForm) {
  struct Case {
    float v;
    const char* expected;
  };
  // The switch to an exponent is not a plain size limit: 16777216 is written in full, while the
  // smaller 10000000 becomes 1E+07. On the small side 0.0001 stays decimal and 0.00001 does not.
  // Negative zero keeps its sign.
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {0.1f, "0.1"},
      {-1.5f, "-1.5"},
      {100.0f, "100"},
      {123.456f, "123.456"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1234567.0f, "1234567"},
      {16777216.0f, "16777216"},
      {10000000.0f, "1E+07"},
      {1.5e10f, "1.5E+10"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {1e-45f, "1E-45"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(typetext::Float(c.v), sys::String(c.expected)) << c.expected;
}

TEST(TypeTextTest, Ints) {
  // The smallest 32-bit value has no positive counterpart in that width, so code that negates
  // before printing needs a wider type.
  EXPECT_EQ(typetext::Int(-2147483648LL), sys::String("-2147483648"));
  EXPECT_EQ(typetext::Int(0), sys::String("0"));
}

}  // namespace
}  // namespace orvel
