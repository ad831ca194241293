// Shape files: the poses completed from the flight pose, the point order and
// pylon pairs, the outline and the errors of damaged files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/model/ShapeData.h"

namespace gametest {
namespace {

using game::ShapeData;
using game::ShapePattern;
using game::ShapePoint;

// Writes the big-endian forms of a shape file.
struct ShapeBytes {
  std::vector<uint8_t> b;
  ShapeBytes& Byte(int32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  ShapeBytes& Shorts(std::initializer_list<int32_t> vs) {
    for (int32_t v : vs) {
      b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
      b.push_back(static_cast<uint8_t>(v & 0xFF));
    }
    return *this;
  }
  // Pattern t with rectangle {x, y, 30, 20}, centre 3, face (4, 5).
  ShapeBytes& Pattern(int32_t t, int32_t x) { return Byte(t).Shorts({x, -20, 30, 20, 3, 4, 5}); }
  ShapeBytes& Point(int32_t type, int32_t x, int32_t y, int32_t z) {
    Byte(type).Shorts({x, y}).Byte(z);
    if (type == ShapePoint::TYPE_EMBLEM) Byte(1).Byte(0).Byte(2).Byte(100).Byte(50);
    return *this;
  }
  sys::Array<uint8_t> Data() const {
    sys::Array<uint8_t> a(static_cast<int32_t>(b.size()));
    for (size_t i = 0; i < b.size(); ++i) a[static_cast<int32_t>(i)] = b[i];
    return a;
  }
};

TEST(ShapeFile, FlightPoseAloneGivesCloneLandAndFlippedInvertedPoses) {
  ShapeBytes f;
  f.Byte(1).Pattern(1, -15).Byte(1).Point(ShapePoint::TYPE_GUN, 7, 8, 2).Byte(0).Byte(1).Byte(3).Shorts({9, 10});
  ShapeData shape;
  shape.Load(f.Data());
  const auto& land = shape.patterns_[ShapePattern::TYPE_LAND];
  const auto& flight = shape.patterns_[ShapePattern::TYPE_FLIGHT];
  const auto& inverted = shape.patterns_[ShapePattern::TYPE_INVERT];
  ASSERT_TRUE(land && flight && inverted);
  EXPECT_EQ(land->type_, 0);
  EXPECT_EQ(land->rotate_, 0);
  EXPECT_FALSE(shape.CheckExclusiveLand());
  EXPECT_EQ(land->points_, flight->points_);
  EXPECT_TRUE(inverted->flip_);
  EXPECT_FALSE(flight->flip_);
  EXPECT_EQ(inverted->frame_, 1);
  EXPECT_EQ((*flight->renderRect_)[0], -15);
  EXPECT_EQ(flight->face_, (std::array<int32_t, 2>{4, 5}));
  ASSERT_EQ((*flight->points_)[ShapePoint::TYPE_GUN].size(), 1u);
  EXPECT_EQ((*flight->points_)[ShapePoint::TYPE_GUN][0][0]->x_, 7);
  EXPECT_EQ(*flight->domainRect_, (std::array<int32_t, 4>{0, 0, 0, 0}));
  ASSERT_EQ(shape.scorchingList_.size(), 1u);
  EXPECT_EQ(shape.scorchingList_[0], (std::array<int32_t, 3>{3, 9, 10}));
}

TEST(ShapeFile, LandPoseOfItsOwnTurnsAndSharesTheFlightPoints) {
  ShapeBytes f;
  f.Byte(2).Pattern(0, -40).Byte(0).Byte(0).Pattern(1, -15).Byte(1).Point(ShapePoint::TYPE_EMBLEM, 1, 2, 3).Byte(0);
  f.Byte(0);
  ShapeData shape;
  shape.Load(f.Data());
  const auto& land = shape.patterns_[ShapePattern::TYPE_LAND];
  EXPECT_EQ(land->rotate_, -14);
  EXPECT_TRUE(shape.CheckExclusiveLand());
  EXPECT_EQ((*land->renderRect_)[0], -40);
  EXPECT_EQ(land->points_, shape.patterns_[ShapePattern::TYPE_FLIGHT]->points_);
  const auto& emblem = (*land->points_)[ShapePoint::TYPE_EMBLEM][0][0];
  EXPECT_EQ(emblem->option_[3], 100);
}

TEST(ShapeFile, PylonsPairFromTheOutsideIn) {
  for (int32_t n : {4, 5}) {
    ShapeBytes f;
    f.Byte(1).Pattern(1, 0).Byte(n);
    for (int32_t i = 0; i < n; ++i) f.Point(ShapePoint::TYPE_PYLON, i, 0, 1);  // one band: file order stays
    f.Byte(0).Byte(0);
    ShapeData shape;
    shape.Load(f.Data());
    const auto& groups = (*shape.patterns_[1]->points_)[ShapePoint::TYPE_PYLON];
    std::vector<std::vector<int32_t>> xs;
    for (const auto& g : groups) {
      xs.emplace_back();
      for (const auto& p : g) xs.back().push_back(p->x_);
    }
    if (n == 4) {
      EXPECT_EQ(xs, (std::vector<std::vector<int32_t>>{{0, 3}, {1, 2}}));
    } else {
      EXPECT_EQ(xs, (std::vector<std::vector<int32_t>>{{0, 4}, {1, 3}, {2}}));
    }
  }
}

TEST(ShapeFile, PointsOrderByDepthBand) {
  ShapeBytes f;
  f.Byte(1).Pattern(1, 0).Byte(3);
  f.Point(ShapePoint::TYPE_GUN, 1, 0, 12).Point(ShapePoint::TYPE_GUN, 2, 0, 5).Point(ShapePoint::TYPE_GUN, 3, 0, -3);
  f.Byte(0).Byte(0);
  ShapeData shape;
  shape.Load(f.Data());
  const auto& guns = (*shape.patterns_[1]->points_)[ShapePoint::TYPE_GUN][0];
  ASSERT_EQ(guns.size(), 3u);
  EXPECT_EQ(guns[0]->x_, 3);
  EXPECT_EQ(guns[1]->x_, 2);
  EXPECT_EQ(guns[2]->x_, 1);
}

TEST(ShapeFile, DepthBandsClampTheirPoints) {
  ShapePattern p;
  p.wingDepth_ = 30;
  EXPECT_EQ(p.GetSPDepth(0, 12), 31 + 10 + 99);
  EXPECT_EQ(p.GetSPDepth(100, 12), 230);
  EXPECT_EQ(p.GetSPDepth(-100, -3), -30);
  EXPECT_EQ(p.GetSPDepth(0, -3), -30);  // -31 raised to the band's low end
  EXPECT_EQ(p.GetSPDepth(4, -3), -11);
}

TEST(ShapeFile, OutlineOfTwoCornersGoesThereAndBack) {
  ShapeBytes f;
  f.Byte(1).Pattern(1, 0).Byte(0).Byte(2).Shorts({0, 0, 10, 0}).Byte(0);
  ShapeData shape;
  shape.Load(f.Data());
  const auto& domain = *shape.patterns_[1]->domain_;
  ASSERT_EQ(domain.size(), 2u);
  EXPECT_FLOAT_EQ(domain[0][0], -0.5f);
  EXPECT_FLOAT_EQ(domain[0][2], 10.5f);
  EXPECT_FLOAT_EQ(domain[0][5], -1.0f);
  EXPECT_FLOAT_EQ(domain[1][0], 10.5f);
  EXPECT_FLOAT_EQ(domain[1][5], 1.0f);
}

TEST(ShapeFile, ARepeatedCornerGivesAPointEdgeWithoutNaN) {
  ShapeBytes f;
  f.Byte(1).Pattern(1, 0).Byte(0).Byte(3).Shorts({0, 0, 0, 0, 10, 10}).Byte(0);
  ShapeData shape;
  shape.Load(f.Data());
  const auto& pat = *shape.patterns_[1];
  for (const auto& row : *pat.domain_) {
    for (float v : row) EXPECT_FALSE(std::isnan(v));
  }
  EXPECT_EQ((*pat.domain_)[0], (std::array<float, 6>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(*pat.domainRect_, (std::array<int32_t, 4>{1, 1, 8, 8}));
}

TEST(ShapeFile, DamagedFilesFail) {
  struct Case {
    const char* what;
    ShapeBytes bytes;
  } cases[] = {
      {"cut inside a pattern", ShapeBytes().Byte(1).Byte(1).Shorts({0, 0})},
      {"pattern index 3", ShapeBytes().Byte(1).Pattern(3, 0).Byte(0).Byte(0).Byte(0)},
      {"no flight pattern", ShapeBytes().Byte(1).Pattern(0, 0).Byte(0).Byte(0).Byte(0)},
      {"empty", ShapeBytes()},
  };
  for (const auto& c : cases) {
    ShapeData shape;
    EXPECT_THROW(shape.Load(c.bytes.Data()), std::exception) << c.what;
  }
}

}  // namespace
}  // namespace gametest
