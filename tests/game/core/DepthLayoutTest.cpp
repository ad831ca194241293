// DrawLayout: one record per depth run of a frame, however many runs the
// frame has.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;

// A frame of `runs` depth runs: a depth mark of height k + 1 before line k's
// 2 x 2 rectangle.
std::shared_ptr<orvel::Seb> RunBank(int32_t runs) {
  std::vector<std::vector<democontent::bank::Rec>> layers;
  for (int32_t k = 0; k < runs; ++k) {
    layers.push_back({democontent::bank::Img(0, 0, 0, 6, static_cast<int16_t>(k + 1), orvel::Seb::TEXID_HIDERECT)});
    layers.push_back({democontent::bank::NamedRect(0, static_cast<int16_t>(3 * k), 0, 2, 2, 0)});
  }
  return PieceBank(1, layers);
}

class DepthLayout : public SceneScreen {
 protected:
  void SetUp() override {
    SceneScreen::SetUp();
    app_.resGame_ = pack;
  }
  void TearDown() override {
    app_.resGame_.reset();
    SceneScreen::TearDown();
  }
  AppData app_;
};

TEST_F(DepthLayout, EveryRunOfAFrameGetsItsRecordBeyondNineteenRuns) {
  for (const int32_t runs : {3, 19, 20, 25}) {
    SetBank(1, RunBank(runs));
    app_.ClearZSortObjects(0);
    const IntArray at = app_.DrawLayout(0, app_.resGame_, 30, 40, 500, 1, 0);
    ASSERT_EQ(at.Length(), runs);
    ASSERT_EQ(app_.gameObjectSize_[0], runs);
    for (int32_t k = 0; k < runs; ++k) {
      const IntArray& o = app_.gameObjects_[0][at[k]];
      EXPECT_EQ(at[k], k) << runs;
      EXPECT_EQ(o[AppData::GOBJP_TYPE], AppData::GOBJTYPE_GAME) << runs;
      const int32_t line = 2 * k + 1;
      EXPECT_EQ(o[AppData::GOBJP_LAYER], (line << 16) | (line << 8)) << runs << " run " << k;
      if (k > 0) {
        EXPECT_GT(o[AppData::GOBJP_DEPTH], app_.gameObjects_[0][at[k - 1]][AppData::GOBJP_DEPTH]) << runs;
      }
    }
    // Drawn, every run's rectangle shows.
    ClearScreen();
    app_.Zsort(0);
    app_.DrawZSortObjects(g, 0, false);
    for (int32_t k = 0; k < runs; ++k) EXPECT_EQ(FrameAt(30 + 3 * k, 40), 0) << runs << " run " << k;
  }
}

}  // namespace
}  // namespace gametest
