// The screens' lines, framed boxes, bands and gradient: which points each
// ring covers, the dashes of the dotted line, the gradient's bands, phase
// and clamp, and the colour each leaves set.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/BoxShapes.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::BoxShapes;
using orvel::Graphics;

// Colours told apart by their red channel.
constexpr int32_t Red(int32_t r) { return static_cast<int32_t>(0xFF000000u | (static_cast<uint32_t>(r) << 16)); }
constexpr int32_t C1 = Red(10), C2 = Red(20), C3 = Red(30), C4 = Red(40);

class BoxShapesTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    ClearScreen();
  }
  static int32_t R(int32_t x, int32_t y) { return At(x, y).r; }
  // The red channels along row y from x0, n points.
  static std::vector<int32_t> Row(int32_t x0, int32_t y, int32_t n) {
    std::vector<int32_t> out;
    for (int32_t x = x0; x < x0 + n; ++x) out.push_back(R(x, y));
    return out;
  }
  static std::vector<int32_t> Column(int32_t x, int32_t y0, int32_t n) {
    std::vector<int32_t> out;
    for (int32_t y = y0; y < y0 + n; ++y) out.push_back(R(x, y));
    return out;
  }
};

TEST_F(BoxShapesTest, AFramedFillCoversExactlyItsBox) {
  BoxShapes::FillRect2(g, 10, 10, 20, 8, C1, C2);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{10, 10, 30, 18})) << "x 10 to 29, y 10 to 17";
  EXPECT_EQ(Row(9, 13, 4), (std::vector<int32_t>{0, 10, 20, 20}));
  EXPECT_EQ(Row(27, 13, 4), (std::vector<int32_t>{20, 20, 10, 0}));
  EXPECT_EQ(Column(15, 9, 3), (std::vector<int32_t>{0, 10, 20}));
  EXPECT_EQ(Column(15, 16, 3), (std::vector<int32_t>{20, 10, 0}));
  EXPECT_EQ(g.GetColor(), C2) << "the last colour stays set";
}

// Each shape drawn at (10, 10), 20 by 12: the reds from its left edge and
// up to its right edge along row 16, and down its column 20 from the top.
struct RingCase {
  std::string name;
  std::function<void(Graphics&)> draw;
  std::vector<int32_t> left, right, top;
  std::array<int32_t, 4> bounds;
};

TEST_F(BoxShapesTest, EachRingIsInsetByOnePointOnEverySide) {
  const std::vector<RingCase> cases = {
      {"FillRect3", [](Graphics& g) { BoxShapes::FillRect3(g, 10, 10, 20, 12, C1, C2, C3); },
       {0, 10, 20, 30, 30}, {30, 30, 20, 10, 0}, {0, 10, 20, 30}, {10, 10, 30, 22}},
      {"FillRect4", [](Graphics& g) { BoxShapes::FillRect4(g, 10, 10, 20, 12, C1, C2, C3, C4); },
       {0, 10, 20, 30, 40}, {40, 30, 20, 10, 0}, {0, 10, 20, 30, 40}, {10, 10, 30, 22}},
      {"FillRectShadow", [](Graphics& g) { BoxShapes::FillRectShadow(g, 10, 10, 20, 12, C1, C2, C3); },
       {0, 10, 30, 30}, {30, 30, 20, 10, 0}, {0, 10, 30}, {10, 10, 30, 22}},
      {"DrawRect2", [](Graphics& g) { BoxShapes::DrawRect2(g, 10, 10, 20, 12, C1, C2); },
       {0, 10, 20, 0}, {0, 20, 10, 0}, {0, 10, 20, 0}, {10, 10, 31, 23}},
      {"DrawRect3", [](Graphics& g) { BoxShapes::DrawRect3(g, 10, 10, 20, 12, C1, C2, C3); },
       {0, 10, 20, 30, 0}, {0, 30, 20, 10, 0}, {0, 10, 20, 30, 0}, {10, 10, 31, 23}},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScreen();
    c.draw(g);
    const auto n = static_cast<int32_t>(c.right.size());
    EXPECT_EQ(Row(9, 16, static_cast<int32_t>(c.left.size())), c.left);
    EXPECT_EQ(Row(c.bounds[2] + 1 - n, 16, n), c.right);
    EXPECT_EQ(Column(20, 9, static_cast<int32_t>(c.top.size())), c.top);
    EXPECT_EQ(testsupport::ScreenLitBounds(), c.bounds);
  }
}

TEST_F(BoxShapesTest, ShadowRunsAlongTheInnerBottomAndRightEdges) {
  BoxShapes::FillRectShadow(g, 10, 10, 20, 12, C1, C2, C3);
  EXPECT_EQ(Column(20, 18, 5), (std::vector<int32_t>{30, 30, 20, 10, 0})) << "fill to y 19, shadow at 20, frame 21";
  EXPECT_EQ(R(28, 11), 20) << "the shadow's column at x 28 from the top";
  EXPECT_EQ(R(28, 20), 20);
}

TEST_F(BoxShapesTest, TheDottedLineDrawsTwoPointDashesEveryThreePoints) {
  BoxShapes::DrawDotLine(g, 0, 5, 7, 5, C1);
  EXPECT_EQ(Row(0, 5, 9), (std::vector<int32_t>{10, 10, 0, 10, 10, 0, 10, 10, 0}));
}

TEST_F(BoxShapesTest, ABandHasOnePointLinesAboveAndBelowItsBody) {
  BoxShapes::DrawObi(g, 4, 4, 10, 5, C1, C2);
  EXPECT_EQ(Column(6, 3, 7), (std::vector<int32_t>{0, 10, 20, 20, 20, 10, 0}));
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{4, 4, 14, 9}));
}

TEST_F(BoxShapesTest, TheGradientStepsInFourPointBandsFromItsPhase) {
  // 52 high: 14 steps of 14 from 0, 13 bands of 4 points.
  BoxShapes::DrawGradation(g, 0, 0, 99, 0, 4, 52, 0, 0, 0, 196, 0, 0);
  for (int32_t band = 0; band < 13; ++band) {
    EXPECT_EQ(Column(1, band * 4, 4), std::vector<int32_t>(4, band * 14)) << "band " << band;
  }
  EXPECT_EQ(R(1, 52), 0) << "the last band ends at 52";
  // A phase of 6: one step in, a first band of 2 points.
  BoxShapes::DrawGradation(g, 10, 0, 0, 6, 4, 12, 0, 0, 0, 160, 0, 0);
  EXPECT_EQ(Column(11, 0, 12), (std::vector<int32_t>{40, 40, 80, 80, 80, 80, 120, 120, 120, 120, 160, 160}));
  // Overshooting 255 stays at 255: the step is added to the clamped value.
  BoxShapes::DrawGradation(g, 20, 0, 0, 0, 4, 12, 200, 0, 0, 500, 0, 0);
  EXPECT_EQ((std::vector<int32_t>{R(21, 0), R(21, 4), R(21, 8)}), (std::vector<int32_t>{200, 255, 255}));
  // Nothing without a width or a height.
  ClearScreen();
  BoxShapes::DrawGradation(g, 0, 0, 0, 0, 0, 8, 255, 255, 255, 255, 255, 255);
  BoxShapes::DrawGradation(g, 0, 0, 0, 0, 8, 0, 255, 255, 255, 255, 255, 255);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

}  // namespace
}  // namespace gametest
