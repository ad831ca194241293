// The floor-plan conversions, quarter turns, rounding, triangle circles,
// the point-in-polygon test and the int sort.

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/AppData.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using game::IntTable;
using P2 = std::array<int32_t, 2>;

// Builds one row per vertex, {x, y}, in the order listed, so the caller decides which way round
// the polygon runs.
IntTable Polygon(std::initializer_list<P2> points) {
  IntTable t(static_cast<int32_t>(points.size()));
  int32_t i = 0;
  for (const P2& p : points) t[i++] = IntArray{p[0], p[1]};
  return t;
}

class PlaneGeometry : public ::testing::Test {
 protected:
  // The test framework builds a fresh fixture for each test, so no state in app_ carries over from
  // one test to the next.
  AppData app_;
};

TEST_F(PlaneGeometry, IsometricAndTopViewsConvertWithTruncatingHalvings) {
  // The expected values fit (x - y) * 16 across and (x + y) * 8 down: (3, 1) gives 2 * 16 = 32 and
  // 4 * 8 = 32, and swapping the coordinates only flips the sign of the x.
  EXPECT_EQ(app_.GetIsometricX(3, 1, 16), 32);
  EXPECT_EQ(app_.GetIsometricY(3, 1, 8), 32);
  EXPECT_EQ(app_.GetIsometricX(1, 3, 16), -32);
  EXPECT_EQ(AppData::TransormIsometricView(4, 1), (P2{1, 1}));
  EXPECT_EQ(AppData::TransformTopView(1, 1), (P2{3, 1}));
  // -3 / 2 truncates to -1, not -2.
  EXPECT_EQ(AppData::TransformTopViewY(-3, 0), 1);
  EXPECT_EQ(AppData::TransormIsometricViewX(-3, 0), -1);
  // Truncation gives 0 here too, where rounding a small negative quotient down would give -1.
  EXPECT_EQ(AppData::TransormIsometricViewY(-3, 0), 0);
  // Even coordinates survive the round trip.
  for (const P2 top : {P2{8, 2}, P2{12, -4}, P2{0, 6}}) {
    const P2 iso = AppData::TransormIsometricView(top[0], top[1]);
    EXPECT_EQ(AppData::TransformTopView(iso[0], iso[1]), top) << top[0] << "," << top[1];
  }
}

TEST_F(PlaneGeometry, QuarterTurnsTakeAnyOtherDirectionAsThree) {
  // Directions 1, 2 and 3 map (x, y) to (-y, x), (-x, -y) and (y, -x). The -3 row sets this apart
  // from a wrap modulo 4: -3 would wrap to 1 and give {-5, 2}, but {5, -2} is expected. 7 and -1
  // come out as 3 under either rule.
  struct Case {
    int32_t dir;
    P2 want;
  } cases[] = {{0, {2, 5}}, {1, {-5, 2}}, {2, {-2, -5}}, {3, {5, -2}}, {7, {5, -2}}, {-3, {5, -2}}, {-1, {5, -2}}};
  for (const Case& c : cases) EXPECT_EQ(app_.RotatePoint(2, 5, c.dir), c.want) << c.dir;
}

TEST_F(PlaneGeometry, RoundingGoesHalfAwayFromZero) {
  // The negative halves matter most: adding 0.5 and rounding down would turn -2.5 into -2 and -0.5
  // into 0. Rounding halves to even would turn 2.5 into 2.
  struct Case {
    float v;
    int32_t want;
  } cases[] = {{2.5f, 3}, {-2.5f, -3}, {-2.4f, -2}, {2.49f, 2}, {0.0f, 0}, {-0.5f, -1}, {7.0f, 7}};
  for (const Case& c : cases) EXPECT_EQ(AppData::RoundFloat(c.v), c.want) << c.v;
  // The results fit the sine of an angle in degrees times a length, passed through the same
  // rounding: the sine of 30 is 0.5, times 5 is 2.5, which becomes 3.
  EXPECT_EQ(app_.RotaryMotion(90, 3), 3);
  EXPECT_EQ(app_.RotaryMotion(0, 100), 0);
  EXPECT_EQ(app_.RotaryMotion(270, 3), -3);
  EXPECT_EQ(app_.RotaryMotion(30, 5), 3);    // 2.5 rounds away from zero
  EXPECT_EQ(app_.RotaryMotion(210, 5), -3);  // and -2.5 likewise
  EXPECT_EQ(app_.RotaryMotion(180, 100), 0);
}

TEST_F(PlaneGeometry, TriangleCirclesComeBackAsCentreAndRadius) {
  // The 3-4-5 right triangle: incircle radius 1 at (1, 1), circumcircle
  // about the hypotenuse's middle.
  const auto in = AppData::GetInscribedCircle(0, 0, 4, 0, 0, 3);
  // For a right triangle the inradius is (4 + 3 - 5) / 2 = 1, and the circumradius is half the
  // hypotenuse, 2.5.
  EXPECT_NEAR(in[0], 1.0f, 1e-4f);
  EXPECT_NEAR(in[1], 1.0f, 1e-4f);
  EXPECT_NEAR(in[2], 1.0f, 1e-4f);
  const auto out = AppData::GetCircumscribedCircle(0, 0, 4, 0, 0, 3);
  EXPECT_NEAR(out[0], 2.0f, 1e-4f);
  EXPECT_NEAR(out[1], 1.5f, 1e-4f);
  EXPECT_NEAR(out[2], 2.5f, 1e-4f);
  // Each excircle touches the line of its side at its radius.
  const float sides[3][4] = {{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}};
  for (int32_t side = 0; side < 3; ++side) {
    const auto ex = AppData::GetEscribedCircle(0, 0, 4, 0, 0, 3, side);
    const float* s = sides[side];
    const float dx = s[2] - s[0];
    const float dy = s[3] - s[1];
    // Distance from the centre to the side's line: the cross product over the side's length. The
    // absolute value is needed because the centre may lie on either side of the directed line.
    const float dist = std::fabs(dy * (ex[0] - s[0]) - dx * (ex[1] - s[1])) / std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(dist, ex[2], 1e-3f) << side;
    // The incircle touches each side at its own radius as well and would pass the distance check,
    // so the size has to tell them apart. Here the excircle radii are 3, 6 and 2 against 1.
    EXPECT_GT(ex[2], in[2]) << side;
  }
}

TEST_F(PlaneGeometry, PointsInPolygonsWhicheverWayTheyAreListed) {
  const IntTable ccw = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const IntTable cw = Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  // A diamond: its slanted edges need the crossing's x.
  const IntTable diamond = Polygon({{10, 0}, {20, 10}, {10, 20}, {0, 10}});
  struct Case {
    int32_t x, y;
    bool inside;
  };
  const Case squareCases[] = {{5, 5, true},   {15, 5, false}, {-1, 5, false}, {5, 15, false},
                              {2, 3, true},   {9, 9, true},   {5, -1, false}, {11, 11, false}};
  for (const Case& c : squareCases) {
    // Packs the point into one number so that a failure under either winding names it: (5, 15)
    // shows as 515.
    SCOPED_TRACE(c.x * 100 + c.y);
    EXPECT_EQ(app_.CheckPointInPolygon(c.x, c.y, ccw), c.inside);
    EXPECT_EQ(app_.CheckPointInPolygon(c.x, c.y, cw), c.inside);
  }
  // (2, 3), (18, 17) and (4, 3) lie within the diamond's bounding box but beyond a slanted edge.
  // (10, 10), (3, 10) and (21, 10) are level with two vertices, where counting a shared corner
  // once too often would flip the answer.
  const Case diamondCases[] = {{10, 10, true}, {5, 6, true},    {15, 14, true},  {3, 10, true},  {10, 19, true},
                               {2, 3, false},  {18, 17, false}, {10, -1, false}, {21, 10, false}, {4, 3, false}};
  for (const Case& c : diamondCases) {
    EXPECT_EQ(app_.CheckPointInPolygon(c.x, c.y, diamond), c.inside) << c.x << "," << c.y;
  }
  // A table without rows and a default-constructed one both contain no point, and neither may
  // fail.
  EXPECT_FALSE(app_.CheckPointInPolygon(0, 0, IntTable(0)));
  EXPECT_FALSE(app_.CheckPointInPolygon(0, 0, IntTable()));
  // Far vertices do not wrap the crossing's product: at y = 0 the triangle
  // spans -50000..50000, and the edge's crossing needs 100000 x 100000.
  const IntTable far = Polygon({{0, -100000}, {100000, 100000}, {-100000, 100000}});
  // That product is 10,000,000,000, well past the 32-bit limit of 2,147,483,647. 40000 and 60000
  // lie on either side of the crossing at 50000.
  EXPECT_TRUE(app_.CheckPointInPolygon(40000, 0, far));
  EXPECT_TRUE(app_.CheckPointInPolygon(-40000, 0, far));
  EXPECT_FALSE(app_.CheckPointInPolygon(60000, 0, far));
  EXPECT_TRUE(app_.CheckPointInPolygon(0, 99999, far));
}

TEST_F(PlaneGeometry, SortOrdersInPlace) {
  const IntArray list{3, 1, 2, -7, 3, 0};
  // The list is const yet its elements get reordered: const covers the array handle, not what it
  // refers to, so a caller's own array changes.
  AppData::Sort(list);
  EXPECT_EQ(list.ToVector(), (std::vector<int32_t>{-7, 0, 1, 2, 3, 3}));
  const IntArray empty(0);
  AppData::Sort(empty);
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_NO_THROW(AppData::Sort(IntArray()));
}

}  // namespace
}  // namespace gametest
