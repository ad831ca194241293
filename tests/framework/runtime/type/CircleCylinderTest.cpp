/*
 * Checks the circle and cylinder value types in their integer and float forms, which nest: a
 * cylinder holds a circle, and a circle holds a point. Each level has its own empty flag, and the
 * tests pin down which operations copy the inner flags, which reset them and which ignore them.
 * Equality looks at the flag of the outermost object, then at the values. Conversion to float is
 * implicit, and the way back is an explicit cast that cuts off fractions.
 */
#include "framework/runtime/type/Circle.h"

#include <gtest/gtest.h>

#include "framework/runtime/type/CircleF.h"
#include "framework/runtime/type/Cylinder.h"
#include "framework/runtime/type/CylinderF.h"

namespace orvel {
namespace {

TEST(CircleTest, OnlyTheOuterFlagCounts) {
  const Circle fromEmptyPoint(Point::Null, 5);
  EXPECT_FALSE(fromEmptyPoint.IsEmpty());
  EXPECT_TRUE(fromEmptyPoint.Position.IsEmpty()) << "the point is copied with its flag";
  EXPECT_TRUE(fromEmptyPoint == Circle(Point(0, 0, 0), 5));
  // Comparing with nullptr asks whether the object is empty.
  EXPECT_TRUE(Circle::Null == nullptr);
  EXPECT_FALSE(Circle::Null.Position.IsEmpty());
  // Two empty circles are equal whatever their numbers are, here 1, 2, 3, 4 against those of Null.
  EXPECT_TRUE(Circle(1, 2, 3, 4, true) == Circle::Null);
  EXPECT_FALSE(Circle(1, 2, 3, 4) == Circle(1, 2, 3, 5));
  EXPECT_FALSE(Circle(1, 2, 3, 4) == Circle(1, 2, 0, 4));
  EXPECT_FALSE(CircleF(1, 2, 3, 4) == CircleF(1, 2, 3, 4.5f));
}

TEST(CircleTest, SetRebuildsOrCopiesThePointAndKeepsTheFlag) {
  // Works on a copy of the shared Null value. The copy is already empty, so the checks below can
  // show that Set leaves the outer flag alone.
  Circle c = Circle::Null;
  c.Set(Point::Null, 3);
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_TRUE(c.Position.IsEmpty());
  c.Set(1, 2, 3, 4);
  EXPECT_TRUE(c.IsEmpty());
  // Setting from numbers builds a new point, which drops the empty flag that the previous Set
  // copied in.
  EXPECT_FALSE(c.Position.IsEmpty());
  c.SetX(9);
  c.SetH(-1);
  EXPECT_EQ(c.GetX(), 9);
  EXPECT_EQ(c.GetY(), 2);
  EXPECT_EQ(c.GetH(), -1);
}

TEST(CircleTest, ConversionsRebuildTheCentreAndCopyTheOuterFlag) {
  const CircleF f = Circle(Point(1, 2, 3, true), 4);
  EXPECT_FALSE(f.Position.IsEmpty());
  EXPECT_FALSE(f.IsEmpty());
  EXPECT_TRUE(f == CircleF(1, 2, 3, 4));
  // The casts cut towards zero, so -2.9 becomes -2 and not -3.
  const Circle back = static_cast<Circle>(CircleF(1.9f, -2.9f, 0.5f, 2.9f, true));
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_EQ(back.GetX(), 1);
  EXPECT_EQ(back.GetY(), -2);
  EXPECT_EQ(back.GetH(), 0);
  EXPECT_EQ(back.Radius, 2);
}

TEST(CylinderTest, ConversionTruncatesEachComponentFromItsOwn) {
  // The last two arguments are radius and height in that order, whereas ToString prints the height
  // first.
  const Cylinder c = static_cast<Cylinder>(CylinderF(1.5f, 2.5f, 3.5f, 2.9f, 10.5f));
  EXPECT_EQ(c.GetX(), 1);
  EXPECT_EQ(c.GetY(), 2);
  EXPECT_EQ(c.GetH(), 3);
  EXPECT_EQ(c.GetRadius(), 2);
  EXPECT_EQ(c.Height, 10);
  EXPECT_FALSE(c.IsEmpty());
  const CylinderF f = Cylinder(1, 2, 3, 4, 5, true);
  EXPECT_TRUE(f.IsEmpty());
  EXPECT_FALSE(f.Circle.IsEmpty());
  EXPECT_FALSE(f.Circle.Position.IsEmpty());
  EXPECT_EQ(f.Height, 5.0f);
}

TEST(CylinderTest, EqualityComparesHeightAndRadius) {
  EXPECT_FALSE(Cylinder(1, 2, 3, 4, 5) == Cylinder(1, 2, 3, 4, 6));
  EXPECT_FALSE(Cylinder(1, 2, 3, 4, 5) == Cylinder(1, 2, 3, 7, 5));
  EXPECT_TRUE(Cylinder(1, 2, 3, 4, 5) == Cylinder(Circle(1, 2, 3, 4, true), 5)) << "inner flags do not count";
  EXPECT_TRUE(Cylinder(1, 2, 3, 4, 5, true) == Cylinder::Null);
  EXPECT_TRUE(CylinderF::Null == nullptr);
  EXPECT_FALSE(CylinderF(0, 0, 0, 1, 2) == CylinderF(0, 0, 0, 1, 2.5f));
}

TEST(CylinderTest, SetAndAccessors) {
  Cylinder c = Cylinder::Null;
  c.Set(Circle(Point::Null, 2), 7);
  // Neither form of Set clears the flag of the cylinder itself, although the second one clears
  // that of the inner point.
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_TRUE(c.Circle.Position.IsEmpty());
  c.Set(1, 2, 3, 4, 5);
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_FALSE(c.Circle.Position.IsEmpty());
  // These setters write through to the nested circle and point, so no second copy of the values
  // has to be kept in step.
  c.SetRadius(8);
  c.SetY(-6);
  EXPECT_EQ(c.Circle.Radius, 8);
  EXPECT_EQ(c.Circle.Position.Y, -6);
  const Cylinder copy(Circle(1, 1, 1, 1, true), 3);
  EXPECT_FALSE(copy.IsEmpty());
  EXPECT_TRUE(copy.Circle.IsEmpty()) << "the circle is copied with its flags";
}

TEST(CircleTest, Texts) {
  // Owns its text, so the results of the temporary objects in the table outlive them.
  struct Case {
    sys::String got;
    const char* expected;
  };
  const Case cases[] = {
      {Circle(1, 2, 3, 4).ToString(), "( X:1 Y:2 H:3 Radius:4 )"},
      {CircleF(0.5f, 2, 3, 1.25f).ToString(), "( X:0.5 Y:2 H:3 Radius:1.25 )"},
      {Circle::Null.ToString(), "null"},
      {Cylinder(1, 2, 3, 4, 5).ToString(), "( X:1 Y:2 H:3 Height:5 Radius:4 )"},
      {CylinderF(1, 2, 3, 0.5f, 2.5f).ToString(), "( X:1 Y:2 H:3 Height:2.5 Radius:0.5 )"},
      {CylinderF::Null.ToString(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, sys::String(c.expected));
}

}  // namespace
}  // namespace orvel
