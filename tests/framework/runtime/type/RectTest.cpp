/*
 * Covers the rectangle, size and padding types in their int and float forms. They share the rule
 * of an empty flag that == treats as one single value, that computed results drop and that Set and
 * conversions carry along. The rectangle tests also fix which edges count as inside and which
 * setters move or resize. The hash tests tie back to equality, because values that compare equal
 * need equal hashes to work as keys.
 */
#include "framework/runtime/type/Rect.h"

#include <gtest/gtest.h>

#include "framework/runtime/type/Padding.h"
#include "framework/runtime/type/PaddingF.h"
#include "framework/runtime/type/RectF.h"
#include "framework/runtime/type/Size.h"
#include "framework/runtime/type/SizeF.h"

namespace orvel {
namespace {

TEST(RectTest, ContainsIncludesLeftTopEdgesOnly) {
  struct Case {
    Rect r;
    int32_t x, y;
    bool expected;
  };
  // A point is inside when X <= x < X + Width, and likewise for y: with a width of 10, column 9 is
  // in and column 10 is out. A zero or negative width contains nothing, and neither does an empty
  // rectangle, even at its middle.
  const Case cases[] = {
      {Rect(0, 0, 10, 10), 0, 0, true},    {Rect(0, 0, 10, 10), 9, 9, true},
      {Rect(0, 0, 10, 10), 10, 5, false},  {Rect(0, 0, 10, 10), 5, 10, false},
      {Rect(0, 0, 10, 10), -1, 5, false},  {Rect(0, 0, 10, 10, true), 5, 5, false},
      {Rect(0, 0, 0, 10), 0, 5, false},    {Rect(0, 0, -5, 10), -2, 5, false},
      {Rect(-3, -3, 2, 2), -2, -2, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.Contains(c.x, c.y), c.expected) << c.r.ToString() << " (" << c.x << ", " << c.y << ")";
  }
  EXPECT_TRUE(RectF(0, 0, 1, 1).Contains(0.5f, 0.999f));
  EXPECT_FALSE(RectF(0, 0, 1, 1).Contains(1, 0.5f));
  EXPECT_FALSE(RectF::Null.Contains(0, 0));
}

TEST(RectTest, CenterTruncatesTowardZero) {
  EXPECT_TRUE(Rect(0, 0, 5, 5).GetCenter().Equals(Point(2, 2, 0)));
  // Half of -5 is cut to -2; rounding down would give -3. The centre of an empty rectangle is a
  // normal, non-empty point.
  EXPECT_TRUE(Rect(0, 0, -5, -5).GetCenter().Equals(Point(-2, -2, 0)));
  EXPECT_FALSE(Rect(0, 0, 5, 5, true).GetCenter().IsEmpty());
  EXPECT_TRUE(RectF(1, 1, 5, 3).GetCenter().Equals(PointF(3.5f, 2.5f, 0)));
}

TEST(RectTest, EdgesMoveOrResize) {
  Rect r(2, 3, 10, 20);
  EXPECT_EQ(r.GetRight(), 12);
  EXPECT_EQ(r.GetBottom(), 23);
  // SetLeft and SetTop move the rectangle, while SetRight and SetBottom keep the origin and change
  // the size. From X 5, SetRight(8) gives a width of 3, and from Y 3, SetBottom(4) gives a height
  // of 1.
  r.SetLeft(5);
  EXPECT_TRUE(r.Equals(Rect(5, 3, 10, 20))) << "moving keeps the size";
  r.SetRight(8);
  r.SetBottom(4);
  EXPECT_TRUE(r.Equals(Rect(5, 3, 3, 1)));
  r.SetTop(0);
  EXPECT_EQ(r.GetBottom(), 1);
  RectF f(1, 1, 2, 2);
  // The size is not clamped: a right edge at 0.5 with X at 1 gives a width of -0.5.
  f.SetRight(0.5f);
  EXPECT_FLOAT_EQ(f.Width, -0.5f);
}

TEST(RectTest, ScalingByIntsAndFloats) {
  // Position and size are both scaled, and the result drops the flag.
  EXPECT_TRUE((Rect(1, 2, 3, 4, true) * 2).Equals(Rect(2, 4, 6, 8)));
  EXPECT_TRUE((Rect(7, -7, 5, 4) / 2).Equals(Rect(3, -3, 2, 2)));
  EXPECT_TRUE((Rect(7, -7, 5, 4) / 0).Equals(Rect(0, 0, 0, 0)));
  // A float operand turns the result into a RectF, so the halves survive; the int forms above
  // truncate them.
  EXPECT_TRUE((Rect(1, 2, 3, 4) * 0.5f).Equals(RectF(0.5f, 1, 1.5f, 2)));
  EXPECT_TRUE((Rect(1, 2, 3, 4) / 2.0f).Equals(RectF(0.5f, 1, 1.5f, 2)));
  EXPECT_TRUE((RectF(1, 2, 3, 4, true) * 2).Equals(RectF(2, 4, 6, 8)));
  EXPECT_TRUE((RectF(1, 2, 3, 4) / 4).Equals(RectF(0.25f, 0.5f, 0.75f, 1)));
}

TEST(RectTest, ConversionsCopyTheFlag) {
  // Narrowing keeps the flag here, unlike the cast from PointF to Point, which drops it.
  EXPECT_TRUE(static_cast<Rect>(RectF::Null).IsEmpty());
  EXPECT_TRUE(static_cast<Rect>(RectF(1.9f, -1.9f, 2.5f, 3.99f)).Equals(Rect(1, -1, 2, 3)));
  const RectF f = Rect(1, 2, 3, 4, true);
  EXPECT_TRUE(f.Equals(RectF(1, 2, 3, 4, true)));
  const SizeF s = Size(3, 4, true);
  EXPECT_TRUE(s.Equals(SizeF(3, 4, true)));
  const PaddingF p = Padding(1, 2, 3, 4);
  EXPECT_TRUE(p.Equals(PaddingF(1, 2, 3, 4)));
  EXPECT_TRUE(static_cast<Padding>(PaddingF(1.5f, 2.5f, -3.5f, 4, true)).Equals(Padding(1, 2, -3, 4, true)));
}

TEST(RectTest, EqualityFollowsTheEmptyRule) {
  EXPECT_TRUE(Rect::Null == Rect(1, 2, 3, 4, true));
  // A default Rect is not empty, so it differs from Null.
  EXPECT_FALSE(Rect::Null == Rect());
  EXPECT_TRUE(Rect::Null == nullptr);
  EXPECT_FALSE(Rect(1, 2, 3, 4) == Rect(1, 2, 3, 5));
  EXPECT_TRUE(Size::Null == nullptr);
  EXPECT_FALSE(Size(1, 2) == Size(2, 1));
  EXPECT_TRUE(SizeF(1, 2, true) == SizeF::Null);
  EXPECT_TRUE(Padding(3) == Padding(3, 3, 3, 3));
  EXPECT_FALSE(PaddingF(1) == PaddingF::Null);
}

TEST(RectTest, HashesAgreeWithEquality) {
  // == calls all empty rectangles equal, so their hash must not depend on the components left
  // inside.
  EXPECT_EQ(Rect(1, 2, 3, 4, true).GetHashCode(), Rect::Null.GetHashCode());
  EXPECT_EQ(Rect(1, 2, 3, 4).GetHashCode(), Rect(1, 2, 3, 4).GetHashCode());
  EXPECT_NE(Rect(1, 2, 3, 4).GetHashCode(), Rect(4, 3, 2, 1).GetHashCode());
  // 0.0 and -0.0 compare equal but differ in their bits, so a hash over the raw bits would break
  // the agreement.
  EXPECT_EQ(RectF(0.0f, 1, 1, 1).GetHashCode(), RectF(-0.0f, 1, 1, 1).GetHashCode());
  EXPECT_EQ(PaddingF(2, 0.0f, 0, 0).GetHashCode(), PaddingF(2, -0.0f, 0, 0).GetHashCode());
  EXPECT_EQ(Padding(1, 2, 3, 4, true).GetHashCode(), Padding::Null.GetHashCode());
  EXPECT_EQ(Size(3, 4).GetHashCode(), 7);
  // As with PointF, the tenfold components 2.5 and 15 come down to 17.
  EXPECT_EQ(SizeF(0.25f, 1.5f).GetHashCode(), 17);
}

TEST(RectTest, PaddingSizeAndSet) {
  // Left and right add up to the width, 1 + 3 = 4, and top and bottom to the height, 2 + 4 = 6.
  EXPECT_TRUE(Padding(1, 2, 3, 4, true).GetSize().Equals(Size(4, 6)));
  EXPECT_TRUE(PaddingF(0.5f, 1, 0.5f, 2).GetSize().Equals(SizeF(1, 3)));
  Padding p = Padding::Null;
  // The single argument goes to all four sides and the flag stays set.
  p.Set(7);
  EXPECT_TRUE(p.Equals(Padding(7, 7, 7, 7, true)));
  Size s = Size::Null;
  s.Set(1, 2);
  EXPECT_TRUE(s.IsEmpty());
}

TEST(RectTest, Texts) {
  struct Case {
    sys::String got;
    const char* expected;
  };
  // Floats appear in their shortest form: 0.1f prints as 0.1 without the digits of its binary
  // value, and 1e10f switches to an exponent.
  const Case cases[] = {
      {Rect(1, 2, 3, 4).ToString(), "( X:1 Y:2 Width:3 Height:4 )"},
      {RectF(0.5f, 2, -3, 1e10f).ToString(), "( X:0.5 Y:2 Width:-3 Height:1E+10 )"},
      {Rect::Null.ToString(), "null"},
      {Size(3, 4).ToString(), "( Width:3 Height:4 )"},
      {SizeF(0.1f, 2).ToString(), "( Width:0.1 Height:2 )"},
      {SizeF::Null.ToString(), "null"},
      {Padding(1, 2, 3, 4).ToString(), "( Left:1 Top:2 Right:3 Bottom:4 )"},
      {PaddingF(1.25f).ToString(), "( Left:1.25 Top:1.25 Right:1.25 Bottom:1.25 )"},
      {PaddingF::Null.ToString(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, sys::String(c.expected));
}

}  // namespace
}  // namespace orvel
