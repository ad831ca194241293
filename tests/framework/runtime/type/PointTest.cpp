/*
 * Checks Point and its float twin PointF as value types that carry an empty flag beside X, Y and
 * H. Two kinds of equality run through the tests: == treats all empty values as one, while Equals
 * compares the stored fields, flag included. Arithmetic builds new, non-empty values, whereas
 * in-place changes such as Set and ++ keep the flag. Length, dot and cross work on X and Y alone.
 * The conversion tests show where the flag, the fraction or the range is lost between the twins.
 */
#include "framework/runtime/type/Point.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "framework/runtime/math/Vector3D.h"
#include "framework/runtime/type/PointF.h"

namespace orvel {
namespace {

// Reads the flag apart from the components, since == would pass for any two empty values. The
// EXPECT forms let one call report all four mismatches under its label.
void ExpectPoint(const Point& p, int32_t x, int32_t y, int32_t h, bool empty, const char* what) {
  EXPECT_EQ(p.X, x) << what;
  EXPECT_EQ(p.Y, y) << what;
  EXPECT_EQ(p.H, h) << what;
  EXPECT_EQ(p.IsEmpty(), empty) << what;
}

TEST(PointTest, EmptyValueAgainstNullAndZero) {
  EXPECT_TRUE(Point::Null == nullptr);
  EXPECT_TRUE(nullptr == Point::Null);
  // Comparison with nullptr asks for the flag and not for zeros, so a default Point, equal to (0,
  // 0, 0), is not null.
  EXPECT_FALSE(Point() == nullptr);
  EXPECT_TRUE(Point() != nullptr);
  EXPECT_FALSE(Point::Null == Point(0, 0, 0));
  EXPECT_TRUE(Point::Null != Point(0, 0, 0));
  EXPECT_TRUE(Point(0, 0, 0) == Point());
  EXPECT_TRUE(Point(1, 2, 3, true) == Point::Null) << "two empty values are equal whatever their components";
  EXPECT_FALSE(Point(1, 2, 3).Equals(Point(1, 2, 3, true))) << "field equality compares the flag";
  EXPECT_FALSE(Point(1, 2, 3, true).Equals(Point::Null)) << "and the components of empty values";
}

TEST(PointTest, EqualityOfNonEmptyValuesComparesEveryComponent) {
  const Point base(1, 2, 3);
  EXPECT_TRUE(base == Point(1, 2, 3));
  EXPECT_FALSE(base == Point(9, 2, 3));
  EXPECT_FALSE(base == Point(1, 9, 3));
  EXPECT_FALSE(base == Point(1, 2, 9));
  // == follows the floating-point rule that NaN differs from itself, while Equals counts a NaN
  // field as equal to itself.
  const PointF nanPoint(std::numeric_limits<float>::quiet_NaN(), 0, 0);
  EXPECT_FALSE(nanPoint == nanPoint);
  EXPECT_TRUE(nanPoint.Equals(nanPoint));
}

// The condition looks at the flag alone, so a point at the origin still counts as true.
TEST(PointTest, ConditionIsTrueWhenNotEmpty) {
  EXPECT_FALSE(static_cast<bool>(Point::Null));
  EXPECT_TRUE(!Point::Null);
  EXPECT_TRUE(static_cast<bool>(Point(0, 0, 0)));
  EXPECT_FALSE(!PointF(0, 0, 0));
  EXPECT_TRUE(!PointF::Null);
}

TEST(PointTest, SetAndIncrementKeepTheFlag) {
  Point p = Point::Null;
  p.Set(1, 2, 3);
  ExpectPoint(p, 1, 2, 3, true, "Set on Null");
  // The text depends on the flag: components 1, 2, 3 are stored but not printed.
  EXPECT_EQ(p.ToString(), sys::String("null"));

  Point q = Point::Null;
  ++q;
  ExpectPoint(q, 1, 1, 1, true, "++Null");
  // The postfix form has to copy the flag along with the components before it steps the original.
  const Point old = q--;
  ExpectPoint(old, 1, 1, 1, true, "postfix returns the old value");
  ExpectPoint(q, 0, 0, 0, true, "--");
  ExpectPoint(+Point::Null, 0, 0, 0, true, "unary plus keeps the flag");
  ExpectPoint(-Point(1, -2, 3, true), -1, 2, -3, false, "unary minus is not empty");
}

TEST(PointTest, ArithmeticIsComponentWiseAndNeverEmpty) {
  struct Case {
    const char* name;
    Point got;
    Point expected;
  };
  // Truncation and the zero rule meet in the row with the point divisor: 8 / 2 is 4, 9 / 0 becomes
  // 0 and 10 / -3 is -3. A scalar operand reaches H too, as INT_MAX + 1 wrapping to INT_MIN beside
  // 0 + 1 shows.
  const Case cases[] = {
      {"Null + (1,1,1)", Point::Null + Point(1, 1, 1), Point(1, 1, 1)},
      {"(7,-7,5) / 2", Point(7, -7, 5) / 2, Point(3, -3, 2)},
      {"divide by 0", Point(7, -7, 5) / 0, Point(0, 0, 0)},
      {"divide by point with zeros", Point(8, 9, 10) / Point(2, 0, -3), Point(4, 0, -3)},
      {"INT_MIN / -1", Point(INT_MIN, 4, 0) / -1, Point(INT_MIN, -4, 0)},
      {"overflow wraps", Point(INT_MAX, 0, 0) + 1, Point(INT_MIN, 1, 1)},
      {"(1,2,3) - (3,2,1)", Point(1, 2, 3) - Point(3, 2, 1), Point(-2, 0, 2)},
      {"(1,2,3) * (3,2,1)", Point(1, 2, 3) * Point(3, 2, 1), Point(3, 4, 3)},
      {"(1,2,3) * 3", Point(1, 2, 3) * 3, Point(3, 6, 9)},
      {"(1,2,3) - 1", Point(1, 2, 3, true) - 1, Point(0, 1, 2)},
  };
  for (const auto& c : cases) {
    // Equals is needed here because it also checks the flag; the last row starts from an empty
    // point and has to come out non-empty.
    EXPECT_TRUE(c.got.Equals(c.expected)) << c.name << ": " << c.got.ToString();
  }
}

TEST(PointTest, LengthDotCrossAndNormalize) {
  // H takes no part: 3 * 3 + 4 * 4 is 25, so the length is 5 even with H at 100.
  EXPECT_EQ(Point(3, 4, 100).GetLength(), 5.0f);
  EXPECT_EQ(Point(3, 4, 100).GetLength2(), 25.0f);
  EXPECT_EQ(Point(1, 2, 9).Dot(Point(3, 4, 9)), 11);
  // The cross product is a single number, 1 * 4 - 2 * 3 = -2.
  EXPECT_EQ(Point(1, 2, 9).Cross(Point(3, 4, 9)), -2);

  // X and Y are divided by the length 5, while H passes through unscaled.
  const PointF n = Point(3, 4, 7).Normalize();
  EXPECT_FLOAT_EQ(n.X, 0.6f);
  EXPECT_FLOAT_EQ(n.Y, 0.8f);
  EXPECT_EQ(n.H, 7.0f);
  EXPECT_FALSE(Point(3, 4, 7, true).Normalize().IsEmpty());
  // There is nothing to divide by at length zero, so the source comes back with its flag, whereas
  // the normalised result above drops it.
  EXPECT_TRUE(Point(0, 0, 7, true).Normalize().IsEmpty()) << "zero length keeps the source";
  EXPECT_TRUE(Point(0, 0, 7, true).Normalize().Equals(PointF(0, 0, 7, true)));
  EXPECT_FALSE(Point(0, 0, 7).Normalize().IsEmpty());
}

TEST(PointTest, PointFLengthSetScalesHeightToo) {
  PointF p(3, 4, 2, true);
  // The vector acts as if normalised first and then multiplied by 10. X goes 3, 0.6, 6, but
  // normalising leaves H at 2, so H ends at 20 and not at 4. The flag is cleared as well, unlike
  // with Set.
  p.SetLength(10);
  EXPECT_FLOAT_EQ(p.X, 6);
  EXPECT_FLOAT_EQ(p.Y, 8);
  EXPECT_FLOAT_EQ(p.H, 20);
  EXPECT_FALSE(p.IsEmpty());
  EXPECT_FLOAT_EQ(PointF(1, 1, 0).GetLength2(), 2);
  EXPECT_FLOAT_EQ(PointF(1, 2, 0).Cross(PointF(3, 4, 0)), -2);
}

TEST(PointTest, ConversionsBetweenTwins) {
  const PointF f = Point(1, -2, 3, true);
  EXPECT_TRUE(f.Equals(PointF(1, -2, 3, true)));
  // Narrowing drops the flag that widening keeps, so code that must remember emptiness has to test
  // it before this cast.
  const Point fromEmpty = static_cast<Point>(PointF::Null);
  ExpectPoint(fromEmpty, 0, 0, 0, false, "empty PointF to Point is not empty");
  ExpectPoint(static_cast<Point>(PointF(1.9f, -1.9f, 0.5f)), 1, -1, 0, false, "truncated toward zero");
  // A plain C++ cast of NaN or of a value beyond the int range is undefined, so the conversion has
  // to settle these cases itself.
  ExpectPoint(static_cast<Point>(PointF(std::nanf(""), 3e10f, -3e10f)), 0, INT_MAX, INT_MIN, false,
              "NaN gives 0, out of range saturates");
  constexpr float kInf = std::numeric_limits<float>::infinity();
  ExpectPoint(static_cast<Point>(PointF(kInf, -kInf, 0)), INT_MAX, INT_MIN, 0, false,
              "infinities saturate to the nearest limit");
}

TEST(PointTest, PointFFromVectorTakesGroundPlane) {
  // The vector's second component becomes the height H and its third becomes Y, so (1, 2, 3) turns
  // into X 1, Y 3, H 2. A null pointer gives an empty point of zeros.
  const Vector3D v(1, 2, 3);
  const PointF p(v);
  EXPECT_TRUE(p.Equals(PointF(1, 3, 2)));
  const PointF missing(static_cast<const Vector3D*>(nullptr));
  EXPECT_TRUE(missing.Equals(PointF(0, 0, 0, true)));
  EXPECT_TRUE(PointF(&v).Equals(PointF(1, 3, 2)));
}

TEST(PointTest, TextAndHash) {
  EXPECT_EQ(Point(1, -2, 3).ToString(), sys::String("( X:1 Y:-2 H:3 )"));
  EXPECT_EQ(PointF(1.5f, -0.25f, 100).ToString(), sys::String("( X:1.5 Y:-0.25 H:100 )"));
  EXPECT_EQ(PointF::Null.ToString(), sys::String("null"));
  // The hash is the plain sum 1 + 2 + 3, and a sum beyond INT_MAX wraps around.
  EXPECT_EQ(Point(1, 2, 3).GetHashCode(), 6);
  EXPECT_EQ(Point(INT_MAX, 1, 0).GetHashCode(), INT_MIN);
  // Tenfold components 1.5, 2 and 10 fit the expected 13, whether the fraction is cut before or
  // after adding.
  EXPECT_EQ(PointF(0.15f, 0.2f, 1).GetHashCode(), 13);
}

}  // namespace
}  // namespace orvel
