// The small geometry of Util: arcs, moving circles, segments, polygons, the
// isometric foot point, angles, the matrix inverse, easing and rounding.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Matrix.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/math/Vector3D.h"
#include "game/core/Util.h"

namespace gametest {
namespace {

using game::Util;
using orvel::Vector3D;

// Each call passes the segment's two ends, the circle's centre and radius, the arc's two end
// points and a vector for the crossing. A segment that stays inside the circle never meets its
// line, so "wholly inside" is a miss although every point of it lies within the radius.
TEST(UtilGeometry, SegmentAgainstArcCountsOnlyTheCircleLineOnTheArc) {
  // Circle at the origin, radius 10; the upper half arc runs from (-10, 0)
  // through (0, -10) to (10, 0) (clockwise on the screen).
  struct Case {
    const char* name;
    float x1, y1, x2, y2;
    bool hit;
  };
  const Case cases[] = {
      {"through the top of the arc", 0, -20, 0, 0, true},
      {"through the bottom, off the arc", 0, 20, 0, 0, false},
      {"wholly inside the circle", -2, -2, 2, 2, false},
      {"ends inside after crossing the arc", 5, -20, 5, -1, true},
      {"ends inside after crossing below", 5, 20, 5, 1, false},
      {"misses the circle", 20, -20, 20, 20, false},
  };
  for (const Case& c : cases) {
    Vector3D cross;
    EXPECT_EQ(Util::CheckHitLineArc(c.x1, c.y1, c.x2, c.y2, 0, 0, 10, -10, 0, 10, 0, &cross), c.hit) << c.name;
  }
  Vector3D cross;
  ASSERT_TRUE(Util::CheckHitLineArc(0, -20, 0, 0, 0, 0, 10, -10, 0, 10, 0, &cross));
  // The crossing comes back in X and Z, so the screen's y is read with GetZ. The segment from (0,
  // -20) to the centre meets the circle at (0, -10).
  EXPECT_NEAR(cross.GetX(), 0, 1e-4);
  EXPECT_NEAR(cross.GetZ(), -10, 1e-4);
  // The first crossing along the segment is off the arc, the second on it.
  ASSERT_TRUE(Util::CheckHitLineArc(0, 20, 0, -20, 0, 0, 10, -10, 0, 10, 0, &cross));
  EXPECT_NEAR(cross.GetZ(), -10, 1e-4);
}

TEST(UtilGeometry, ArcByAnglesTurnsANegativeSweepAround) {
  // 90 with -180 is the arc from -90 over 180: the upper half (0 points up).
  for (const auto& [start, sweep] : {std::pair{90.0f, -180.0f}, std::pair{-90.0f, 180.0f}}) {
    EXPECT_TRUE(Util::CheckHitLineArc(0, -20, 0, 0, 0, 0, 10, start, sweep)) << start;
    EXPECT_FALSE(Util::CheckHitLineArc(0, 20, 0, 0, 0, 0, 10, start, sweep)) << start;
  }
  // A quarter from 90 to 180 covers the lower right only.
  EXPECT_TRUE(Util::CheckHitLineArc(0, 0, 20, 20, 0, 0, 10, 90, 90));
  // Towards (-20, -20) the circle is crossed near (-7.07, -7.07), at 315 degrees and so outside 90
  // to 180. The call before it crosses near (7.07, 7.07), at 135 degrees.
  EXPECT_FALSE(Util::CheckHitLineArc(0, 0, -20, -20, 0, 0, 10, 90, 90));
}

// Each circle is passed as its start, its movement over the step and its radius, not as two end
// points.
TEST(UtilGeometry, MovingCirclesMeetOnlyByEnteringDuringTheStep) {
  Vector3D cross;
  EXPECT_TRUE(Util::CheckHitCircle(0, 0, 10, 0, 1, 10, 0, 0, 0, 1, &cross));
  // The first circle moves 10 towards one that stands still 10 away. The radii add up to 2, so
  // they touch when the moving centre has reached 10 - 2 = 8.
  EXPECT_NEAR(cross.GetX(), 8, 1e-4);
  EXPECT_NEAR(cross.GetZ(), 0, 1e-4);
  // Both moving at the same speed: no relative motion.
  EXPECT_FALSE(Util::CheckHitCircle(0, 0, 10, 0, 1, 5, 0, 10, 0, 1));
  // Both circles stand still and their centres are 1 apart, so they overlap without any entering;
  // a missing movement must give a plain miss.
  EXPECT_FALSE(Util::CheckHitCircle(0, 0, 0, 0, 1, 1, 0, 0, 0, 1));
  // Already overlapping at the start of the step.
  EXPECT_FALSE(Util::CheckHitCircle(0, 0, 5, 0, 2, 1, 0, 0, 0, 2));
  // Too short a step.
  EXPECT_FALSE(Util::CheckHitCircle(0, 0, 3, 0, 1, 10, 0, 0, 0, 1));
}

TEST(UtilGeometry, SegmentsTouchCrossOrStayApart) {
  struct Case {
    const char* name;
    float a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
    bool hit;
  };
  // In "boxes overlap, lines apart" the boxes share x 6 to 10 and y 0 to 3, but the first segment
  // is already at y = 6 when x is 6. A test of the boxes alone would report a hit there.
  const Case cases[] = {
      {"crossing", 0, 0, 10, 10, 0, 10, 10, 0, true},
      {"sharing an end", 0, 0, 10, 0, 10, 0, 10, 10, true},
      {"collinear overlap", 0, 0, 10, 0, 5, 0, 15, 0, true},
      {"boxes apart", 0, 0, 1, 1, 5, 5, 6, 6, false},
      {"boxes overlap, lines apart", 0, 0, 10, 10, 6, 0, 10, 3, false},
      {"T touching the middle", 0, 0, 10, 0, 5, 0, 5, 10, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Util::CheckHitLinePlane(c.a1x, c.a1y, c.a2x, c.a2y, c.b1x, c.b1y, c.b2x, c.b2y), c.hit) << c.name;
    // The same pair with the segments exchanged must give the same answer, which catches a check
    // that looks at the sides of one segment only.
    EXPECT_EQ(Util::CheckHitLinePlane(c.b1x, c.b1y, c.b2x, c.b2y, c.a1x, c.a1y, c.a2x, c.a2y), c.hit) << c.name;
  }
}

TEST(UtilGeometry, SegmentSetsPairEverySegment) {
  // The arrays are flat x, y pairs, and two points in a row form one segment: set 1 holds (0,
  // 0)-(1, 0) and (100, 0)-(100, 10). The counts passed are points, not floats or segments. Only
  // the second segments of both sets cross, at (100, 5).
  const sys::FloatArray set1{0, 0, 1, 0, 100, 0, 100, 10};
  const sys::FloatArray set2{50, 50, 60, 60, 95, 5, 105, 5};
  EXPECT_TRUE(Util::CheckHitLines(set1, 4, set2, 4));
  EXPECT_FALSE(Util::CheckHitLines(set1, 2, set2, 4));  // only the first segment of set 1
  EXPECT_FALSE(Util::CheckHitLines(set1, 4, set2, 2));
  // A single point makes no segment, so a count of 1 leaves nothing to compare.
  EXPECT_FALSE(Util::CheckHitLines(set1, 1, set2, 4));
}

// The side on which the point lies of the first edge sets the side expected from the others, so
// either winding of the polygon works. The border is uneven as a result: a point on a later edge,
// such as (10, 5), counts as inside, while (5, 0) on the first edge gives no side to compare with
// and counts as outside.
TEST(UtilGeometry, PointInConvexPolygonComparesWithTheFirstEdge) {
  const sys::FloatArray square{0, 0, 10, 0, 10, 10, 0, 10};
  const sys::FloatArray reversed{0, 10, 10, 10, 10, 0, 0, 0};
  struct Case {
    const char* name;
    float x, z;
    bool inside;
  };
  const Case cases[] = {
      {"centre", 5, 5, true},
      {"outside right", 15, 5, false},
      {"outside above", 5, -1, false},
      {"on the second edge", 10, 5, true},
      {"on the first edge", 5, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Util::IsContainPoint(square, 4, c.x, c.z), c.inside) << c.name;
  EXPECT_TRUE(Util::IsContainPoint(reversed, 4, 5, 5));
  EXPECT_FALSE(Util::IsContainPoint(reversed, 4, 15, 5));
  // Without points there is no edge to refuse anything, so an empty polygon contains every point.
  // A caller that may have no polygon has to test for that itself.
  EXPECT_TRUE(Util::IsContainPoint(square, 0, 100, 100));
}

TEST(UtilGeometry, PolygonsOverlapByEdgesOrByContainment) {
  const sys::FloatArray big{0, 0, 10, 0, 10, 10, 0, 10};
  const sys::FloatArray small{4, 4, 6, 4, 6, 6, 4, 6};
  const sys::FloatArray crossing{5, -5, 5, 5, 15, 5};
  const sys::FloatArray far{20, 20, 30, 20, 30, 30};
  // No edges cross when one square lies within the other, so a corner must be tested for
  // containment. Both orders are checked because either argument may be the inner one.
  EXPECT_TRUE(Util::CheckContainPolygons(big, 4, small, 4));
  EXPECT_TRUE(Util::CheckContainPolygons(small, 4, big, 4));
  EXPECT_TRUE(Util::CheckContainPolygons(big, 4, crossing, 3));
  EXPECT_FALSE(Util::CheckContainPolygons(big, 4, far, 3));
}

TEST(UtilGeometry, IntegerPointOnSegment) {
  EXPECT_TRUE(Util::CheckHitLinePoint(5, 5, 10, 10, 0, 0));
  EXPECT_TRUE(Util::CheckHitLinePoint(0, 0, 0, 0, 10, 10));
  // The point comes first, then the segment's ends in any order. At x = 2 the line from (0, 10) to
  // (10, 5) is at 10 - 2 * 5 / 10 = 9.
  EXPECT_TRUE(Util::CheckHitLinePoint(2, 9, 0, 10, 10, 5));
  // At x = 1 the line is at 9.5, and the integer point (1, 9) must not be rounded onto it.
  EXPECT_FALSE(Util::CheckHitLinePoint(1, 9, 0, 10, 10, 5));
  // The point lies on the extended line but beyond its end.
  EXPECT_FALSE(Util::CheckHitLinePoint(11, 11, 0, 0, 10, 10));
  EXPECT_TRUE(Util::CheckHitLinePoint(3, 7, 3, 0, 3, 10));  // vertical
}

// The line runs along x without end, so only the distance across it counts: 1.5 and exactly 2 are
// within the radius of 2, and 2.5 is not.
TEST(UtilGeometry, CylinderIsAnInfiniteLine) {
  EXPECT_TRUE(Util::CheckHitCylinder(0, 0, 1, 0, 2, 1000, 1.5f));
  EXPECT_TRUE(Util::CheckHitCylinder(0, 0, 1, 0, 2, -1000, -2));
  EXPECT_FALSE(Util::CheckHitCylinder(0, 0, 1, 0, 2, 5, 2.5f));
  // Without a direction there is no line, so even the point at the origin is a miss.
  EXPECT_FALSE(Util::CheckHitCylinder(0, 0, 0, 0, 2, 0, 0));
}

TEST(UtilGeometry, IsometricFootPoint) {
  // Two equal ends give no line to drop a foot on, hence the empty optional instead of a division
  // by zero.
  EXPECT_FALSE(Util::GetCrossIsometriPlane(4, 4, 4, 4, 0, 0).has_value());
  const auto foot = Util::GetCrossIsometriPlane(0, 0, 20, 0, 8, 7);
  ASSERT_TRUE(foot.has_value());
  EXPECT_EQ(*foot, (std::array<int32_t, 2>{8, 0}));
  // Halved x: the line (0, 0)-(20, 10) is (0, 0)-(10, 10) in floor units.
  const auto diag = Util::GetCrossIsometriPlane(0, 0, 20, 10, 0, 10);
  ASSERT_TRUE(diag.has_value());
  // In floor units the foot of (0, 10) on the diagonal is (5, 5). Doubling x again gives (10, 5)
  // on the screen.
  EXPECT_EQ(*diag, (std::array<int32_t, 2>{10, 5}));
}

TEST(UtilGeometry, VectorsAndAngles) {
  EXPECT_EQ(Util::GetTriangleCenter(0, 0, 3, 0, 0, 6), (std::array<float, 2>{1, 2}));
  // The normal of (dx, dy) is (dy, -dx) and is not brought to length 1: from (1, 1) to (4, 3) the
  // difference is (3, 2), which gives (2, -3).
  EXPECT_EQ(Util::GetNormalVector(1, 1, 4, 3), (std::array<float, 2>{2, -3}));
  EXPECT_FLOAT_EQ(Util::GetDistanceSq(1, 2, 4, 6), 25);
  const std::array<float, 3> v{3, 4, 12};
  EXPECT_FLOAT_EQ(Util::GetVectorScaleSq(v), 169);
  EXPECT_FLOAT_EQ(Util::GetVectorScale(v), 13);
  EXPECT_EQ(Util::GetVectorScale(std::array<float, 2>{0, 0}), 0);
  EXPECT_NEAR(Util::VecToAngle(1, 0, 0, 0, 0, 1), 90, 1e-3);
  EXPECT_NEAR(Util::VecToAngle(1, 0, 0, -2, 0, 0), 180, 1e-3);
  EXPECT_NEAR(Util::VecToAngle(1, 1, 0, 2, 2, 0), 0, 1e-2);
  EXPECT_EQ(Util::VecToAngle(0.01f, 0, 0, 1, 0, 0), 0);
  // A NaN must end as 0 here and not travel on into the caller's angles.
  EXPECT_EQ(Util::VecToAngle(NAN, 0, 0, 1, 0, 0), 0);
  // 90 degrees clockwise on the y-down screen: right becomes down.
  const auto r = Util::RotatePoint(1, 0, 90);
  EXPECT_NEAR(r[0], 0, 1e-5);
  EXPECT_NEAR(r[1], 1, 1e-5);
}

TEST(UtilGeometry, AnglesFoldAndCircularDifferences) {
  EXPECT_EQ(Util::AdjustAngle(-30), 330);
  EXPECT_FLOAT_EQ(Util::AdjustAngle(-30.0f), 330);
  EXPECT_EQ(Util::AdjustAngle(720), 0);
  EXPECT_FLOAT_EQ(Util::AdjustAngle(720.0f), 0);
  EXPECT_FLOAT_EQ(Util::AdjustAngle(365.5f), 5.5f);
  // The plain difference is 10 - 350 = -340; one period more gives the short way, 20. The next
  // line goes the other way round, 340 - 360 = -20.
  EXPECT_EQ(Util::GetCircularDifference(350, 10, 360), 20);
  EXPECT_EQ(Util::GetCircularDifference(10, 350, 360), -20);
  // 900 folds to 180, exactly half a period, and that tie stays positive.
  EXPECT_EQ(Util::GetCircularDifference(0, 900, 360), 180);
  // A period of 0 means no folding, so the plain difference is left; a negative period gives 0.
  EXPECT_EQ(Util::GetCircularDifference(3, 10, 0), 7);
  EXPECT_EQ(Util::GetCircularDifference(3, 10, -1), 0);
  EXPECT_FLOAT_EQ(Util::GetCircularDifference(350.0f, 10.0f, 360.0f), 20);
  EXPECT_FLOAT_EQ(Util::GetCircularDifference(10.0f, 350.0f, 360.0f), -20);
}

// Multiplies the matrix by its computed inverse and compares all nine values with the identity, so
// a case needs no inverse worked out by hand. The tolerance takes up float rounding.
void ExpectInverse(const orvel::Matrix& m, const char* name) {
  const orvel::Matrix inv = Util::GetInvertMatrix(m);
  orvel::Matrix product;
  product.SetConcat(m, inv);
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_NEAR(product.GetValues()[i], orvel::Matrix::identityMatrix_[i], 1e-5) << name << " value " << i;
  }
}

TEST(UtilGeometry, MatrixInverseHandlesZeroDiagonals) {
  ExpectInverse(orvel::Matrix::Translate(5, -3), "translation");
  ExpectInverse(orvel::Matrix::Scale(2, 4), "scale");
  orvel::Matrix turn;
  turn.SetValues(std::array<float, 9>{0, 1, 0, -1, 0, 0, 0, 0, 1});  // a quarter turn: a zero first pivot
  ExpectInverse(turn, "quarter turn");
  orvel::Matrix mixed = orvel::Matrix::Scale(-1, 1);
  // A turn by 270 degrees leaves zeros, or values next to zero, on the diagonal of the turning
  // part, so an inverse that divides by the diagonal without exchanging rows would fail here.
  mixed.PostRotate(270).PostTranslate(7, 9);
  ExpectInverse(mixed, "mirror, turn and move");
  const orvel::Matrix inv = Util::GetInvertMatrix(orvel::Matrix::Scale(2, 4));
  EXPECT_FLOAT_EQ(inv.GetValues()[0], 0.5f);
  EXPECT_FLOAT_EQ(inv.GetValues()[4], 0.25f);
}

// The duration of 20 splits into two legs of 10, out and back. Time 15 is therefore 5 into the way
// back, eased from 100 to 0 with an edging of -50 in place of 50.
TEST(UtilGeometry, ThereAndBackEasing) {
  for (const int32_t edging : {0, 50, -50}) {
    EXPECT_EQ(Util::Easing2(10, 90, 20, 0, edging), 10) << edging;
    EXPECT_EQ(Util::Easing2(10, 90, 20, 10, edging), 90) << edging;
    EXPECT_EQ(Util::Easing2(10, 90, 20, 20, edging), 10) << edging;
    EXPECT_FLOAT_EQ(Util::Easing2(10.0f, 90.0f, 20.0f, 10.0f, static_cast<float>(edging)), 90) << edging;
  }
  // The way back mirrors the edging of the way out.
  EXPECT_EQ(Util::Easing2(0, 100, 20, 15, 50), orvel::Graph::Easing(100, 0, 10, 5, -50));
  EXPECT_EQ(Util::Easing2(0, 100, 20, 5, 50), orvel::Graph::Easing(0, 100, 10, 5, 50));
}

TEST(UtilGeometry, DigitsAndRounding) {
  struct Case {
    int64_t value;
    int32_t digits;
  };
  // The sign is not counted and 0 has one digit. INT64_MIN is listed because its positive value
  // does not fit into int64_t, so negating it first would overflow.
  for (const Case c : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{-1000, 4}, Case{99999, 5},
                       Case{INT64_MIN, 19}, Case{INT64_MAX, 19}}) {
    EXPECT_EQ(Util::GetNumFigures(c.value), c.digits) << c.value;
  }
  EXPECT_EQ(Util::Around(2.5f), 3);
  // Halves go away from zero on both sides; adding 0.5 and cutting off the fraction would give -2
  // here.
  EXPECT_EQ(Util::Around(-2.5f), -3);
  EXPECT_EQ(Util::Around(0.4f), 0);
  EXPECT_EQ(Util::Around(-0.4f), 0);
  EXPECT_EQ(Util::Around(1.49f), 1);
}

}  // namespace
}  // namespace gametest
