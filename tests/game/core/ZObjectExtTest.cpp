// Depth objects: the normalised outline, structure types and domains, the
// wedge and top-view tests, and the front/back decisions.

#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "game/core/ZObjectExt.h"

namespace gametest {
namespace {

using game::ZObjectExt;

ZObjectExt Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ZObjectExt o;
  o.Init(0, 0, x1, y1, x2, y2, 0);
  o.Setup();
  return o;
}

ZObjectExt Two(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, int32_t bx1, int32_t by1, int32_t bx2,
               int32_t by2) {
  ZObjectExt o;
  o.Init(0, 0, ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, 0);
  o.Setup();
  return o;
}

std::array<int32_t, 6> Domain(const ZObjectExt& o, int32_t index) {
  std::array<int32_t, 6> d{};
  for (size_t i = 0; i < 6; ++i) d[i] = o.domains_[static_cast<size_t>(index * ZObjectExt::DOMAIN_STRIDE) + i];
  return d;
}

TEST(ZObjectExt, LinesAreStoredLeftToRightAndVerticalsFromTheLowerEnd) {
  ZObjectExt o;
  o.Init(100, 1000, std::array<int32_t, 8>{20, 10, 0, 0, 5, 0, 5, 30}, 7);
  EXPECT_EQ(o.lineNum_, 2);
  EXPECT_EQ(o.objectId_, 7);
  const std::vector<int32_t> expected{100, 1000, 120, 1010, 105, 1030, 105, 1000};
  EXPECT_EQ(std::vector<int32_t>(o.lines_.begin(), o.lines_.begin() + 8), expected);
  EXPECT_THROW(o.Init(0, 0, std::array<int32_t, 3>{1, 2, 3}, 0), sys::ArgumentException);
}

TEST(ZObjectExt, OneSlopedLineHasOneDomainBehindIt) {
  const ZObjectExt o = Line(0, 0, 20, 10);
  EXPECT_EQ(o.structType_, ZObjectExt::STRUCT_LINE);
  ASSERT_EQ(o.domainNum_, 1);
  EXPECT_EQ(Domain(o, 0), (std::array<int32_t, 6>{20, 10, 0, 0, 40, 0}));
  EXPECT_TRUE(o.tvFit_);
  EXPECT_EQ(o.tvDomainsPoint_[0], 40);
  EXPECT_EQ(o.tvDomainsPoint_[1], 0);
  EXPECT_EQ(o.boundX_, 0);
  EXPECT_EQ(o.boundW_, 21);
  EXPECT_EQ(o.boundB_, 10);

  // Rising to the right: the apex is the left end.
  const ZObjectExt up = Line(0, 10, 20, 0);
  EXPECT_EQ(Domain(up, 0), (std::array<int32_t, 6>{0, 10, -20, 0, 20, 0}));
}

TEST(ZObjectExt, StructureTypes) {
  struct Case {
    const char* name;
    ZObjectExt object;
    int32_t type;
    int32_t domains;
  };
  const Case cases[] = {
      {"vertical", Line(5, 0, 5, 30), ZObjectExt::STRUCT_VERTICAL, 0},
      {"horizontal", Line(0, 5, 30, 5), ZObjectExt::STRUCT_HORIZONTAL, 1},
      {"concave", Two(0, 10, 20, 0, 20, 0, 40, 10), ZObjectExt::STRUCT_CONCAVE, 2},
      {"convex", Two(0, 0, 20, 10, 20, 10, 40, 0), ZObjectExt::STRUCT_CONVEX, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.object.structType_, c.type) << c.name;
    EXPECT_EQ(c.object.domainNum_, c.domains) << c.name;
  }
  EXPECT_EQ(Domain(cases[3].object, 0), (std::array<int32_t, 6>{20, 10, 0, 0, 40, 0}));
  EXPECT_EQ(Domain(cases[2].object, 0), (std::array<int32_t, 6>{0, 10, -20, 0, 20, 0}));
  EXPECT_EQ(Domain(cases[2].object, 1), (std::array<int32_t, 6>{40, 10, 20, 0, 60, 0}));
}

TEST(ZObjectExt, ContainmentIsTheFloorBehindTheOutline) {
  const ZObjectExt o = Line(0, 0, 20, 10);
  EXPECT_TRUE(o.CheckContain(20, 0));
  EXPECT_TRUE(o.CheckContain(10, -20));
  EXPECT_FALSE(o.CheckContain(10, 11));  // below the outline's bottom
  EXPECT_FALSE(o.CheckContain(60, 0));   // beside it
  // The same outline judged by its wedge (a steep line does not fit the top view).
  const ZObjectExt steep = Line(0, 0, 20, 20);
  ASSERT_FALSE(steep.tvFit_);
  EXPECT_TRUE(steep.CheckContain(20, 10));
  EXPECT_FALSE(steep.CheckContain(0, 15));
}

TEST(ZObjectExt, WrapOverlapCountsTheRunOfSamplesInside) {
  const ZObjectExt wedge = Line(0, 0, 20, 10);
  EXPECT_EQ(wedge.CheckWrapOverlap(Line(15, -5, 25, -10)), 1);
  EXPECT_EQ(wedge.CheckWrapOverlap(Line(15, -5, 60, -5)), 0);
  EXPECT_EQ(wedge.CheckWrapOverlap(Line(0, 50, 20, 60)), -1);
  // No end inside, but the line crosses an edge of the wedge.
  EXPECT_EQ(wedge.CheckWrapOverlap(Line(-20, -20, 10, 20)), 0);
}

TEST(ZObjectExt, RayAgainstSegment) {
  EXPECT_TRUE(ZObjectExt::CheckHitLineSegment(0, 0, 10, 0, 20, -5, 20, 5));
  EXPECT_FALSE(ZObjectExt::CheckHitLineSegment(0, 0, 10, 0, 20, 1, 20, 5));
  // The crossing side is read from the segment's direction: the outlines
  // store their lines left to right, from the lower end.
  EXPECT_FALSE(ZObjectExt::CheckHitLineSegment(0, 0, 10, 0, 20, 5, 20, -5));
}

TEST(ZObjectExt, FrontLineByOrientationOrByTheLowestEnds) {
  // A's midpoint lies below B: A in front, either way round.
  EXPECT_EQ(ZObjectExt::GetFrontLine(0, 20, 20, 30, 0, 0, 20, 10, true), 1);
  EXPECT_EQ(ZObjectExt::GetFrontLine(0, 0, 20, 10, 0, 20, 20, 30, false), 2);
  EXPECT_EQ(ZObjectExt::GetFrontLine(0, 0, 20, 10, 0, 20, 20, 30, true), 2);
  // Collinear: the line with the lower end is in front.
  EXPECT_EQ(ZObjectExt::GetFrontLine(0, 0, 20, 10, 40, 20, 60, 30, false), 2);
  EXPECT_EQ(ZObjectExt::GetFrontLine(40, 20, 60, 30, 0, 0, 20, 10, false), 1);
  EXPECT_EQ(ZObjectExt::GetFrontLine(0, 0, 20, 10, 40, 20, 80, 40, true), 2);
}

TEST(ZObjectExt, FrontObjectDecisions) {
  struct Case {
    const char* name;
    ZObjectExt o1, o2;
    int32_t result;
  };
  const Case cases[] = {
      {"top view: nearer line first", Line(0, 20, 20, 30), Line(0, 0, 20, 10), 1},
      {"top view: nearer line second", Line(0, 0, 20, 10), Line(0, 20, 20, 30), 2},
      {"top view: side by side", Line(0, 0, 20, 10), Line(200, 0, 220, 10), -1},
      {"wedges: behind wholly inside", Line(0, 40, 20, 60), Line(0, 0, 20, 20), 1},
      {"wedges: in front wholly inside", Line(0, 0, 20, 20), Line(0, 40, 20, 60), 2},
      {"wedges: far apart", Line(0, 0, 20, 20), Line(500, 0, 520, 20), -1},
      {"no domains second", Line(0, 0, 20, 10), Line(5, 0, 5, 30), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ZObjectExt::GetFrontObject(c.o1, c.o2), c.result) << c.name;
}

TEST(ZObjectExt, CrossingOutlinesAreDecidedByTheLineTest) {
  // Two steep lines crossing in an X: each wedge holds one end of the other,
  // so the touching lines decide; the shorter line's midpoint is below the
  // longer line.
  const ZObjectExt longer = Line(0, 0, 40, 40);
  const ZObjectExt shorter = Line(10, 30, 30, 10);
  const int32_t r = ZObjectExt::GetFrontObject(shorter, longer);
  const int32_t back = ZObjectExt::GetFrontObject(longer, shorter);
  ASSERT_NE(r, -1);
  EXPECT_EQ(r == 1, back == 2) << "the decision does not depend on the order";
}

}  // namespace
}  // namespace gametest
