// Shape files: the poses completed from the flight pose, the point order and
// pylon pairs, the outline and the errors of damaged files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/model/ShapeData.h"
#include "tools/democontent/Shape.h"

namespace gametest {
namespace {

using game::ShapeData;
using game::ShapePattern;
using game::ShapePoint;

using democontent::ShapePatternSpec;
using democontent::ShapePointSpec;

// Pattern `index` with rectangle {x, -20, 30, 20}, centre 3, face (4, 5).
ShapePatternSpec Pattern(uint8_t index, int16_t x, std::vector<ShapePointSpec> points = {},
                         std::vector<std::pair<int16_t, int16_t>> outline = {}) {
  // Only the rectangle's x varies between patterns, so a test can tell from that one value which
  // pattern a pose was built from.
  ShapePatternSpec p;
  p.index = index;
  p.renderRect = {x, -20, 30, 20};
  p.center = 3;
  p.faceX = 4;
  p.faceY = 5;
  p.points = std::move(points);
  p.outline = std::move(outline);
  return p;
}

// A point; an emblem carries the options {1, 0, 2, 100, 50}.
ShapePointSpec Point(int32_t type, int16_t x, int16_t y, int8_t z) {
  ShapePointSpec pt{static_cast<uint8_t>(type), x, y, z, {}};
  // The option values belong to emblems alone; for the other types the list stays empty.
  if (type == ShapePoint::TYPE_EMBLEM) pt.option = {1, 0, 2, 100, 50};
  return pt;
}

// The shape file of the patterns and scorch points, as the content generator writes it.
sys::ByteArray File(const std::vector<ShapePatternSpec>& patterns,
                    const std::vector<democontent::ScorchSpec>& scorches = {}) {
  return sys::ByteArray::From(democontent::WriteShape(patterns, scorches));
}

TEST(ShapeFile, FlightPoseAloneGivesCloneLandAndFlippedInvertedPoses) {
  ShapeData shape;
  // The file holds pattern 1, the flight pose, and nothing else, so Load has to build the land and
  // inverted poses from it.
  shape.Load(File({Pattern(1, -15, {Point(ShapePoint::TYPE_GUN, 7, 8, 2)})}, {{3, 9, 10}}));
  const auto& land = shape.patterns_[ShapePattern::TYPE_LAND];
  const auto& flight = shape.patterns_[ShapePattern::TYPE_FLIGHT];
  const auto& inverted = shape.patterns_[ShapePattern::TYPE_INVERT];
  ASSERT_TRUE(land && flight && inverted);
  EXPECT_EQ(land->type_, 0);
  EXPECT_EQ(land->rotate_, 0);
  EXPECT_FALSE(shape.CheckExclusiveLand());
  // This compares pointers: both poses hold the same point table, so a change made through one is
  // seen through the other.
  EXPECT_EQ(land->points_, flight->points_);
  EXPECT_TRUE(inverted->flip_);
  EXPECT_FALSE(flight->flip_);
  // The inverted pose keeps frame 1, that of the flight pose, and differs by its flip flag.
  EXPECT_EQ(inverted->frame_, 1);
  EXPECT_EQ((*flight->renderRect_)[0], -15);
  EXPECT_EQ(flight->face_, (std::array<int32_t, 2>{4, 5}));
  ASSERT_EQ((*flight->points_)[ShapePoint::TYPE_GUN].size(), 1u);
  // Points are reached by type, then group, then position within the group.
  EXPECT_EQ((*flight->points_)[ShapePoint::TYPE_GUN][0][0]->x_, 7);
  // Without an outline the domain rectangle is present but all zero, so it can be read without a
  // null check.
  EXPECT_EQ(*flight->domainRect_, (std::array<int32_t, 4>{0, 0, 0, 0}));
  ASSERT_EQ(shape.scorchingList_.size(), 1u);
  EXPECT_EQ(shape.scorchingList_[0], (std::array<int32_t, 3>{3, 9, 10}));
}

TEST(ShapeFile, LandPoseOfItsOwnTurnsAndSharesTheFlightPoints) {
  ShapeData shape;
  shape.Load(File({Pattern(0, -40), Pattern(1, -15, {Point(ShapePoint::TYPE_EMBLEM, 1, 2, 3)})}));
  const auto& land = shape.patterns_[ShapePattern::TYPE_LAND];
  // A land pose with a pattern of its own is turned by -14, while the cloned one above stays at 0.
  // CheckExclusiveLand tells the two cases apart.
  EXPECT_EQ(land->rotate_, -14);
  EXPECT_TRUE(shape.CheckExclusiveLand());
  EXPECT_EQ((*land->renderRect_)[0], -40);
  // The land pattern was written without points, yet the emblem is found through it, because the
  // flight pose's table is shared.
  EXPECT_EQ(land->points_, shape.patterns_[ShapePattern::TYPE_FLIGHT]->points_);
  const auto& emblem = (*land->points_)[ShapePoint::TYPE_EMBLEM][0][0];
  EXPECT_EQ(emblem->option_[3], 100);
}

TEST(ShapeFile, PylonsPairFromTheOutsideIn) {
  for (int32_t n : {4, 5}) {
    std::vector<ShapePointSpec> pylons;
    for (int32_t i = 0; i < n; ++i) {
      // The x value doubles as the pylon's number, so the groups below show directly which pylons
      // were paired.
      pylons.push_back(Point(ShapePoint::TYPE_PYLON, static_cast<int16_t>(i), 0, 1));  // one band: file order stays
    }
    ShapeData shape;
    shape.Load(File({Pattern(1, 0, pylons)}));
    const auto& groups = (*shape.patterns_[1]->points_)[ShapePoint::TYPE_PYLON];
    std::vector<std::vector<int32_t>> xs;
    for (const auto& g : groups) {
      xs.emplace_back();
      for (const auto& p : g) xs.back().push_back(p->x_);
    }
    if (n == 4) {
      // The first pairs with the last, then the next ones inwards. With five pylons the middle
      // one, 2, has no partner and forms a group of one.
      EXPECT_EQ(xs, (std::vector<std::vector<int32_t>>{{0, 3}, {1, 2}}));
    } else {
      EXPECT_EQ(xs, (std::vector<std::vector<int32_t>>{{0, 4}, {1, 3}, {2}}));
    }
  }
}

TEST(ShapeFile, PointsOrderByDepthBand) {
  ShapeData shape;
  shape.Load(File({Pattern(1, 0, {Point(ShapePoint::TYPE_GUN, 1, 0, 12), Point(ShapePoint::TYPE_GUN, 2, 0, 5),
                                  Point(ShapePoint::TYPE_GUN, 3, 0, -3)})}));
  // The guns are written with z 12, 5 and -3 and come back in the opposite order, lowest band
  // first, all in a single group. Code that relies on file order holds only within one band.
  const auto& guns = (*shape.patterns_[1]->points_)[ShapePoint::TYPE_GUN][0];
  ASSERT_EQ(guns.size(), 3u);
  EXPECT_EQ(guns[0]->x_, 3);
  EXPECT_EQ(guns[1]->x_, 2);
  EXPECT_EQ(guns[2]->x_, 1);
}

TEST(ShapeFile, DepthBandsClampTheirPoints) {
  ShapePattern p;
  p.wingDepth_ = 30;
  // At offset 0 the upper band gives 140 for a wing depth of 30. An offset of 100 would pass the
  // top of the band, so the result stops at 230.
  EXPECT_EQ(p.GetSPDepth(0, 12), 31 + 10 + 99);
  EXPECT_EQ(p.GetSPDepth(100, 12), 230);
  EXPECT_EQ(p.GetSPDepth(-100, -3), -30);
  EXPECT_EQ(p.GetSPDepth(0, -3), -30);  // -31 raised to the band's low end
  // Offset 4 raises the unclamped -31 by 20 to -11, which lies inside the band and is returned
  // unchanged.
  EXPECT_EQ(p.GetSPDepth(4, -3), -11);
}

TEST(ShapeFile, OutlineOfTwoCornersGoesThereAndBack) {
  ShapeData shape;
  shape.Load(File({Pattern(1, 0, {}, {{0, 0}, {10, 0}})}));
  const auto& domain = *shape.patterns_[1]->domain_;
  // The outline is closed back to its first corner, so two corners give two edges, there and back.
  // Each edge is lengthened by half a unit at both ends, which turns 0 to 10 into -0.5 to 10.5.
  // The last value changes sign with the direction of travel.
  ASSERT_EQ(domain.size(), 2u);
  EXPECT_FLOAT_EQ(domain[0][0], -0.5f);
  EXPECT_FLOAT_EQ(domain[0][2], 10.5f);
  EXPECT_FLOAT_EQ(domain[0][5], -1.0f);
  EXPECT_FLOAT_EQ(domain[1][0], 10.5f);
  EXPECT_FLOAT_EQ(domain[1][5], 1.0f);
}

TEST(ShapeFile, ARepeatedCornerGivesAPointEdgeWithoutNaN) {
  ShapeData shape;
  shape.Load(File({Pattern(1, 0, {}, {{0, 0}, {0, 0}, {10, 10}})}));
  const auto& pat = *shape.patterns_[1];
  for (const auto& row : *pat.domain_) {
    // An edge between equal corners has length zero, and scaling its direction to unit length
    // would divide 0 by 0. Such an edge is stored as a row of zeros instead.
    for (float v : row) EXPECT_FALSE(std::isnan(v));
  }
  EXPECT_EQ((*pat.domain_)[0], (std::array<float, 6>{0, 0, 0, 0, 0, 0}));
  // Corners running from 0 to 10 give a rectangle that starts at 1 on both axes, inside the
  // outline.
  EXPECT_EQ(*pat.domainRect_, (std::array<int32_t, 4>{1, 1, 8, 8}));
}

TEST(ShapeFile, DamagedFilesFail) {
  // The count and index of one pattern, then the first two values of its rectangle.
  std::vector<uint8_t> cut = democontent::WriteShape({Pattern(1, 0)}, {});
  // Six bytes are one for the count, one for the index and two 16-bit values, so the data ends in
  // the middle of the rectangle.
  cut.resize(6);
  struct Case {
    const char* what;
    sys::ByteArray bytes;
  } cases[] = {
      {"cut inside a pattern", sys::ByteArray::From(cut)},
      {"pattern index 3", File({Pattern(3, 0)})},
      {"no flight pattern", File({Pattern(0, 0)})},
      {"point type past the last", File({Pattern(1, 0, {Point(ShapePoint::TYPE_END, 1, 2, 0)})})},
      {"empty", sys::ByteArray::From(std::vector<uint8_t>{})},
  };
  for (const auto& c : cases) {
    ShapeData shape;
    // The base class is expected because the cases need not fail with the same exception type. A
    // fresh ShapeData for each case keeps an earlier failure from affecting the next.
    EXPECT_THROW(shape.Load(c.bytes), std::exception) << c.what;
  }
}

}  // namespace
}  // namespace gametest
