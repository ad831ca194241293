// The game view's vertical scroll bar as drawn from the common pack's bank:
// caps, the track tiled between them, the thumb's ends and its tiled body,
// every last tile cut to the length left; the bar drawn from the demo
// content's own common pack; and the view's own pictures (arrows, signs) as
// the bench loads them from the packaged system file.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::GameView;

constexpr int32_t kScrollBar = 45;

class ScrollBarDraw : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(80, 80);
    // One piece per layer, each at its own frame; the sheet row tells the
    // pieces apart. Track and bodies are 5 and 3 rows high, the track one
    // pixel right of the bar.
    const std::vector<std::vector<democontent::bank::Rec>> layers = {
        {Piece(0, 0, 0, 0, 0, 0, 5, 2)},    // top cap: rows 0-1
        {Piece(1, 0, 0, 0, 0, 2, 5, 2)},    // bottom cap: rows 2-3
        {Piece(0, 0, 1, 0, 0, 40, 5, 5)},   // track: rows 40-44
        {Piece(3, 0, 0, 0, 0, 10, 5, 2)},   // thumb top: rows 10-11
        {Piece(4, 0, 0, 0, 0, 12, 5, 2)},   // thumb bottom: rows 12-13
        {Piece(0, 0, 0, 0, 0, 60, 5, 3)},   // thumb body: rows 60-62
        {Piece(6, 0, 0, 0, 0, 20, 5, 2)},   // touched thumb top: rows 20-21
        {Piece(7, 0, 0, 0, 0, 22, 5, 2)},   // touched thumb bottom: rows 22-23
        {Piece(0, 0, 0, 0, 10, 60, 5, 3)},  // touched body: columns 10-14
    };
    SetBank(kScrollBar, PieceBank(8, layers));
    App().resCom_ = pack;
  }
  // Sheet rows shown at column x from y0 to y1 (inclusive).
  static std::vector<int32_t> Rows(int32_t x, int32_t y0, int32_t y1) {
    std::vector<int32_t> rows;
    for (int32_t y = y0; y <= y1; ++y) rows.push_back(SheetRow(x, y));
    return rows;
  }
};

// A bar of type 1 at (100, 20), 43 high: 40 long, a track of 36 from y 22.
// Ten items, three visible, the fourth first: the thumb is 10 high from 33.
TEST_F(ScrollBarDraw, TheTrackAndTheThumbBodyAreTiledAndCut) {
  const auto thumb = GameView::DrawVerticalScroll(g, 100, 20, 5, 43, 3, 9, 3, false, 1);
  EXPECT_EQ(thumb, (std::array<int32_t, 2>{33, 10}));
  // The track in tiles of 5 from 22: 27-30 one whole tile, the tile at 57
  // cut to one row so the bottom cap at 58 stays.
  EXPECT_EQ(Rows(101, 27, 30), (std::vector<int32_t>{40, 41, 42, 43}));
  EXPECT_EQ(Rows(101, 45, 57), (std::vector<int32_t>{43, 44, 40, 41, 42, 43, 44, 40, 41, 42, 43, 44, 40}));
  EXPECT_EQ(Rows(101, 58, 59), (std::vector<int32_t>{2, 3}));
  ASSERT_TRUE(SourceAt(101, 50));
  EXPECT_EQ(SourceAt(101, 50)->first, 0) << "the track's own one-pixel offset";
  // The thumb: its top end at 31, its body from 33 in tiles of 3, the tile
  // at 42 cut to one row so the bottom end at 43 stays.
  EXPECT_EQ(Rows(101, 31, 44), (std::vector<int32_t>{10, 11, 60, 61, 62, 60, 61, 62, 60, 61, 62, 60, 12, 13}));
  ASSERT_TRUE(SourceAt(101, 35));
  EXPECT_EQ(SourceAt(101, 35)->first, 1);
}

TEST_F(ScrollBarDraw, ATouchedThumbTakesItsOwnEndsAndBody) {
  GameView::DrawVerticalScroll(g, 100, 20, 5, 43, 3, 9, 3, true, 1);
  EXPECT_EQ(Rows(101, 31, 34), (std::vector<int32_t>{20, 21, 60, 61}));
  EXPECT_EQ(Rows(101, 43, 44), (std::vector<int32_t>{22, 23}));
  ASSERT_TRUE(SourceAt(101, 35));
  EXPECT_EQ(SourceAt(101, 35)->first, 11);
}

TEST_F(ScrollBarDraw, AllItemsShownFillTheTrackWithTheThumb) {
  // Type 0 moves the bar one right and keeps the whole height: 43 long, a
  // track of 39 from 22 that the thumb covers whole.
  const auto thumb = GameView::DrawVerticalScroll(g, 100, 20, 5, 43, 0, 2, 3, false, 0);
  EXPECT_EQ(thumb, (std::array<int32_t, 2>{22, 39}));
  const std::vector<int32_t> body = Rows(102, 22, 60);
  for (size_t i = 0; i < body.size(); ++i) EXPECT_EQ(body[i], 60 + static_cast<int32_t>(i % 3)) << "y " << 22 + i;
  EXPECT_EQ(Rows(102, 61, 62), (std::vector<int32_t>{12, 13}));
}

// The built common pack's bar: the track lights every row between the
// caps that the thumb leaves, the thumb's body every row of its length, each
// in the colour of its own frame's middle column.
class PackedScrollBar : public PackedBench<MenuBench> {
 protected:
  // The middle column's colour of a frame of the bar, as its own record
  // shows it, and the screen's there.
  int32_t FrameColour(int32_t frame) {
    orvel::Seb& bank = *App().resCom_->seb[kScrollBar];
    return bank.GetPixel(frame, 0, 1, 1) & 0xFFFFFF;
  }
  static int32_t ScreenColour(int32_t x, int32_t y) {
    const auto p = testsupport::ScreenAt(x, y);
    return p.r << 16 | p.g << 8 | p.b;
  }
};

TEST_F(PackedScrollBar, TheTrackLightsBetweenTheCapsAndTheThumbOverItsLength) {
  struct Case {
    const char* what;
    bool touch;
    int32_t body;  // the thumb body's frame
  };
  const Case cases[] = {{"resting", false, 5}, {"held", true, 8}};
  const int32_t track = FrameColour(2);
  ASSERT_NE(track, 0) << "the track's frame shows";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t body = FrameColour(c.body);
    ASSERT_NE(body, 0);
    ASSERT_NE(body, track);
    ClearScreen();
    g_.Init();
    // A bar of type 1 at (100, 20), 63 high: 60 long, the track from 22 to
    // 77 between the caps. Twenty items, five shown, the seventh first.
    const auto [top, thumb] = GameView::DrawVerticalScroll(g_, 100, 20, 5, 63, 6, 19, 5, c.touch, 1);
    ASSERT_GT(thumb, 0);
    ASSERT_GT(top - 2, 22) << "track shows above the thumb";
    ASSERT_LT(top + thumb + 2, 78) << "track shows below the thumb";
    for (int32_t y = 22; y < 78; ++y) {
      const bool inThumb = y >= top && y < top + thumb;
      const bool thumbEnd = (y >= top - 2 && y < top) || (y >= top + thumb && y < top + thumb + 2);
      if (thumbEnd) continue;
      EXPECT_EQ(ScreenColour(101, y), inThumb ? body : track) << "y " << y;
    }
  }
}

using PackedViewPictures = PackedBench<MenuBench>;

// Each arrow and sign of the view covers its own rectangle around the place
// it is drawn at, on a black screen, and nothing outside it.
TEST_F(PackedViewPictures, TheArrowsAndSignsShowInTheirRectangles) {
  for (const int32_t id : {GameView::TEX_LEFT_ARW, GameView::TEX_RIGHT_ARW, GameView::TEX_LEFT_ARW_L,
                           GameView::TEX_RIGHT_ARW_L, GameView::TEX_MINUS, GameView::TEX_PLUS}) {
    SCOPED_TRACE(id);
    ClearScreen();
    g_.Init();
    GameView::DrawImage(g_, 60, 60, id);
    const auto r = GameView::GetImageRect(id);
    const int32_t x = 60 + static_cast<int32_t>(r[0]), y = 60 + static_cast<int32_t>(r[1]);
    const int32_t w = static_cast<int32_t>(r[2]), h = static_cast<int32_t>(r[3]);
    const auto lit = [](engine::Color32 c) { return c.r != 0 || c.g != 0 || c.b != 0; };
    const int32_t inside = CountPixels(x, y, w, h, lit);
    EXPECT_GE(inside * 4, w * h) << "the picture covers its rectangle";
    EXPECT_EQ(CountPixels(x - 8, y - 8, w + 16, h + 16, lit), inside) << "nothing outside it";
  }
}

}  // namespace
}  // namespace gametest
