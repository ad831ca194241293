/*
 * Checks the float math helpers, which work in degrees, and the conversion between floats and
 * fixed-point ints. Ordinary values go through small tables with a tolerance, while NaN, infinity
 * and arguments out of range each get a test, because the functions answer them differently: Tan
 * gives 0, Asin and FloatToInnerInt throw.
 */
#include "framework/runtime/math/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/sys/Exception.h"

namespace orvel {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The second argument is y. The expected values match an arctangent with 180 added when negative:
// (1, -1) is -45 and becomes 135, (-1, -1) is -135 and becomes 45.
TEST(FastMathTest, Atan2FoldsIntoZeroTo180WithSecondArgumentAsY) {
  struct Case {
    float a, b, expected;
  };
  const Case cases[] = {
      {1, 1, 45}, {-1, 0, 180}, {0, -1, 90}, {1, -1, 135}, {-1, -1, 45}, {1, 0, 0}, {0, 1, 90},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(FastMath::Atan2(c.a, c.b), c.expected, 1e-4f) << "Atan2(" << c.a << ", " << c.b << ")";
  }
}

TEST(FastMathTest, TrigonometryInDegrees) {
  struct Case {
    const char* name;
    float got, expected;
  };
  const Case cases[] = {
      {"Sin(30)", FastMath::Sin(30), 0.5f},   {"Sin(90)", FastMath::Sin(90), 1.0f},
      {"Cos(60)", FastMath::Cos(60), 0.5f},   {"Cos(180)", FastMath::Cos(180), -1.0f},
      {"Tan(45)", FastMath::Tan(45), 1.0f},   {"Asin(0.5)", FastMath::Asin(0.5f), 30.0f},
      {"Asin(-1)", FastMath::Asin(-1), -90.0f}, {"Acos(0)", FastMath::Acos(0), 90.0f},
      {"Atan(1)", FastMath::Atan(1), 45.0f},  {"Sqrt(2.25)", FastMath::Sqrt(2.25f), 1.5f},
      {"Abs(-3)", FastMath::Abs(-3), 3.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-5f) << c.name;
}

TEST(FastMathTest, TanOfInfiniteOrNaNIsZero) {
  EXPECT_EQ(FastMath::Tan(kInf), 0.0f);
  EXPECT_EQ(FastMath::Tan(-kInf), 0.0f);
  EXPECT_EQ(FastMath::Tan(kNaN), 0.0f);
}

// The message carries the rejected value and the allowed range, so its text is compared as well.
// NaN is refused with a different exception type.
TEST(FastMathTest, AsinOutsideRangeRaisesArithmeticErrorWithValue) {
  try {
    FastMath::Asin(2);
    FAIL() << "no error";
  } catch (const sys::ArithmeticException& e) {
    EXPECT_EQ(e.Message(), sys::String("asin OutOfRange:2 / [-1, 1]"));
  }
  try {
    FastMath::Asin(-1.5f);
    FAIL() << "no error";
  } catch (const sys::ArithmeticException& e) {
    EXPECT_EQ(e.Message(), sys::String("asin OutOfRange:-1.5 / [-1, 1]"));
  }
  EXPECT_THROW(FastMath::Asin(kNaN), sys::ArgumentException);
}

// One unit is 1/4096: 1.5 * 4096 = 6144, and 1/8192 gives 0.5, which is cut to 0.
TEST(FastMathTest, InnerIntIsTwentyPointTwelveFixedPoint) {
  EXPECT_EQ(FastMath::FloatToInnerInt(1.5f), 6144);
  EXPECT_EQ(FastMath::FloatToInnerInt(-0.75f), -3072);
  EXPECT_EQ(FastMath::FloatToInnerInt(1.0f / 8192), 0);  // truncated toward zero
  EXPECT_EQ(FastMath::InnerIntToFloat(2048), 0.5f);
  EXPECT_EQ(FastMath::InnerIntToFloat(-6144), -1.5f);
}

// 600000 * 4096 = 2457600000 lies above the int32 maximum of 2147483647, so the value cannot be
// stored.
TEST(FastMathTest, FloatToInnerIntRejectsInfiniteAndOutOfRange) {
  const float bad[] = {kInf, -kInf, 600000.0f, -600000.0f};
  for (const float v : bad) EXPECT_THROW(FastMath::FloatToInnerInt(v), sys::ArgumentException) << v;
}

}  // namespace
}  // namespace orvel
