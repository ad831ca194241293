// The resolver's debug drawing: outlines that fit the top view in red, the
// others in yellow.

#include <gtest/gtest.h>

#include "game/core/AppData.h"
#include "game/core/ZExtension.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::ZExtension;

class ResolverDebug : public SceneScreen {
 protected:
  void TearDown() override {
    ZExtension::Clear();
    SceneScreen::TearDown();
  }
  // Pixels of exactly the colour in the rectangle.
  static int32_t Count(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t r, uint8_t gr, uint8_t b) {
    int32_t n = 0;
    for (int32_t y = y0; y <= y1; ++y) {
      for (int32_t x = x0; x <= x1; ++x) {
        const engine::Color32 p = At(x, y);
        if (p.r == r && p.g == gr && p.b == b) ++n;
      }
    }
    return n;
  }
};

TEST_F(ResolverDebug, OutlinesAreDrawnRedWhenTheyFitTheTopViewElseYellow) {
  ZExtension::Clear();
  game::IntTable records(2);
  for (int32_t i = 0; i < 2; ++i) records[i] = game::IntArray(game::AppData::GOBJP_END);
  ZExtension::Add(game::AppData::ZLIST_NORMAL, 0, 0, 10, 2000, 50, 6000, 0);     // rows 10-30, slope 1/2
  ZExtension::Add(game::AppData::ZLIST_NORMAL, 0, 0, 10, 20000, 50, 28000, 1);  // rows 100-140, slope 1
  ZExtension::Execute(game::AppData::ZLIST_NORMAL, 0, records, 2);
  ZExtension::DrawDebug(g);
  EXPECT_GT(Count(5, 5, 55, 35, 255, 0, 0), 20);
  EXPECT_EQ(Count(5, 5, 55, 35, 255, 255, 0), 0);
  EXPECT_GT(Count(5, 95, 55, 145, 255, 255, 0), 20);
  EXPECT_EQ(Count(5, 95, 55, 145, 255, 0, 0), 0);
}

}  // namespace
}  // namespace gametest
