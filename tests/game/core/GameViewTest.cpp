// The game view's tables and pure helpers.

#include "game/core/GameView.h"

#include <gtest/gtest.h>

#include "engine/sys/Exception.h"

namespace gametest {
namespace {

using game::GameView;

// Checks the view's static helpers and tables without a form, a canvas or any set-up: packing a
// type and an index into one touch value, rectangle overlap, and lookups by id. Since nothing is
// shared, the tests can run in any order.
TEST(GameView, JoinTakesAFullTypeOrItsHighHalf) {
  EXPECT_EQ(GameView::Join(GameView::VALUE_SELECT, 5), 0x20005);
  EXPECT_EQ(GameView::Join(2, 5), 0x20005);
  EXPECT_EQ(GameView::Join(0x20000, -1), 0x2FFFF);
  EXPECT_EQ(GameView::Join(GameView::VALUE_DUMMY, 0x12345), 0x172345);
}

TEST(GameView, RectanglesThatTouchCountAsHits) {
  // The first box ends at 10, so one starting at 10 hits and one at 11 misses. The last box ends
  // at -6 + 5 = -1.
  const struct {
    int32_t x1, y1, w1, h1, x2, y2, w2, h2;
    bool hit;
  } cases[] = {
      {0, 0, 10, 10, 10, 0, 5, 5, true},   // touching edges
      {0, 0, 10, 10, 11, 0, 5, 5, false},  // one apart
      {0, 0, 10, 10, 2, 2, 2, 2, true},    // inside
      {0, 0, 10, 10, 0, -6, 5, 5, false},  // above
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameView::CheckHitRect(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.hit) << c.x2 << "," << c.y2;
    EXPECT_EQ(GameView::CheckHitRect(c.x2, c.y2, c.w2, c.h2, c.x1, c.y1, c.w1, c.h1), c.hit) << "swapped";
  }
}

TEST(GameView, TablesByIdAndRegion) {
  const auto& dlgsel = GameView::TOUCHPARAMS[GameView::ID_DLGSEL];
  EXPECT_EQ(dlgsel[GameView::TPARAM_TOP], 8);
  EXPECT_EQ(dlgsel[GameView::TPARAM_COLLISION], 1);
  EXPECT_EQ(GameView::TOUCHPARAMS[GameView::ID_DLGSEL2][GameView::TPARAM_COLLISION], 0);
  EXPECT_EQ(GameView::TOUCHPARAMS[GameView::ID_SLIST][GameView::TPARAM_RIGHT], -10);
  EXPECT_EQ(GameView::TOUCHPARAMS[39], (std::array<int32_t, 6>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(GameView::TOUCHPARAMS[GameView::ID_CARDRESET][GameView::TPARAM_SCREEN], 0);
  EXPECT_EQ(GameView::ID_HARVEST, 44);
  const auto plus = GameView::GetImageRect(GameView::TEX_PLUS);
  // Image rectangles come back scaled by 0.75, so 22 wide becomes 16.5.
  EXPECT_FLOAT_EQ(plus[0], -11 * 0.75f);
  EXPECT_FLOAT_EQ(plus[2], 22 * 0.75f);
  EXPECT_FLOAT_EQ(plus[3], 21 * 0.75f);
  EXPECT_EQ(GameView::TEXTURES[GameView::TEX_NOTES][GameView::T_IMG], 1);
  EXPECT_THROW(GameView::GetImageRect(13), sys::IndexOutOfRangeException);
}

}  // namespace
}  // namespace gametest
