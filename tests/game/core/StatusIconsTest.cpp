// Status widgets on the software screen: each frame of their banks is a
// piece cut from row `frame` of a coordinate sheet (or from a named place),
// so every pixel tells which frame and which source column drew it.

#include <gtest/gtest.h>

#include "game/core/AppData.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using Place = std::optional<std::pair<int32_t, int32_t>>;

// Wraps a source column and row as the optional that SourceAt returns, so one comparison covers
// both a drawn pixel and an untouched one, which reads as std::nullopt.
Place Src(int32_t u, int32_t v) { return std::make_pair(u, v); }

class StatusIcons : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    // One coordinate sheet backs everything, and the same pack stands in for all three resource
    // sets, so a widget finds its bank whichever set it reads from.
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(120, 40);
    App().resCom_ = pack;
    App().resField_ = pack;
    App().resParts_ = pack;
    ClearScreen();
  }
};

TEST_F(StatusIcons, EnergyGaugeFillsFromOnePixelToTheWholeTrack) {
  SetBank(AppData::RESCOM_ENERGY_GAUGE, RowBank(4, 1));
  struct Case {
    // The track is 18 pixels, the 20 of the box less one for each cap. 1 of 10 is 18 * 1 / 10 =
    // 1.8 and draws 1 pixel, 30 of 10 stops at the full 18, and a maximum of 0 draws no fill at
    // all.
    int32_t num, max, fill;
  } cases[] = {{0, 10, 0}, {10, 10, 18}, {1, 1, 18}, {1, 10, 1}, {30, 10, 18}, {5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num * 100 + c.max);
    ClearScreen();
    App().DrawEnergyGauge(g, 50, 50, 20, c.num, c.max, 999, 2 | 32);
    // Centred on (50, 50): the 20 x 5 box starts at (40, 48).
    EXPECT_EQ(SheetRow(40, 48), 0);
    // Row 0 is the left cap at x 40 and row 2 the right cap at x 59, which leaves x 41 to 58 for
    // the 18 middle pixels of row 1.
    EXPECT_EQ(SheetRow(59, 48), 2);
    EXPECT_EQ(CountSheetRow(1, 48), 18);
    EXPECT_EQ(CountSheetRow(3, 49), c.fill);
  }
}

TEST_F(StatusIcons, EmblemsAreCutUnscaledFromTheirSheetCell) {
  // The last four numbers of a Piece are its source x, y, width and height; here one piece spans
  // the sheet's upper 28 rows and DrawEmblem has to cut its cell out of it.
  SetBank(AppData::RESPARTS_EMBLEM, PieceBank(1, {{Piece(0, 0, 0, 0, 0, 0, 120, 28)}}));
  App().DrawEmblem(g, 10, 10, 23, 0);
  EXPECT_EQ(SourceAt(10, 10), Src(51, 14));
  // The far corner is 16 across and 5 down in both screen and source, so the emblem is 17 x 6 and
  // unscaled; the next column and row stay empty.
  EXPECT_EQ(SourceAt(26, 15), Src(67, 19));
  EXPECT_EQ(SourceAt(27, 10), std::nullopt);
  EXPECT_EQ(SourceAt(10, 16), std::nullopt);
  // A small emblem: 9 x 6 from the lower half of the sheet, here placed by
  // its bottom-right corner.
  App().DrawEmblem(g, 100, 100, 2, 1, 4 | 64);
  // With (100, 100) as the exclusive corner, 9 x 6 pixels cover x 91 to 99 and y 94 to 99.
  EXPECT_EQ(SourceAt(91, 94), Src(38, 14));
  EXPECT_EQ(SourceAt(99, 99), Src(46, 19));
  EXPECT_EQ(SourceAt(100, 99), std::nullopt);
}

TEST_F(StatusIcons, AWideAttributeGaugeDrawsItsMiddleAndFillInPiecesOf100) {
  // Frame 5 is the 3-pixel left cap, 6 the middle, 7 the 1-pixel right cap and 8 the fill. The
  // middle and fill art is only 100 wide, so a wider gauge must repeat it.
  SetBank(AppData::RESFIELD_ATTRIBUTE_GAUGE,
          PieceBank(10, {{Piece(5, 0, 0, 0, 0, 5, 3, 1), Piece(6, 0, 0, 0, 0, 6, 100, 1), Piece(7, 0, 0, 0, 0, 7, 1, 1),
                          Piece(8, 0, 0, 0, 0, 8, 100, 1)}}));
  App().DrawAttributeGauge(g, 0, 0, 250, 10, 10, 1);
  EXPECT_EQ(SourceAt(0, 0), Src(0, 5));
  for (int32_t start : {3, 103, 203}) {
    EXPECT_EQ(SourceAt(start, 0), Src(0, 6)) << start;
    EXPECT_EQ(SourceAt(start + 1, 0), Src(1, 6)) << start;
  }
  // The third middle piece starts at 203 and is cut off where the right cap begins at 249: 46
  // columns, the last being column 45.
  EXPECT_EQ(SourceAt(248, 0), Src(45, 6));
  EXPECT_EQ(SourceAt(249, 0), Src(0, 7));
  for (int32_t start : {1, 101, 201}) EXPECT_EQ(SourceAt(start, 1), Src(0, 8)) << start;
  // A full fill is 248 wide, x 1 to 248, so its third piece ends at source column 248 - 201 = 47.
  EXPECT_EQ(SourceAt(248, 1), Src(47, 8));
  EXPECT_EQ(SourceAt(249, 1), std::nullopt);
  ClearScreen();
  App().DrawAttributeGauge(g, 0, 0, 250, 1, 2, 1);
  // Half of 248 is 124, so the fill ends at x 124, which is column 23 of the piece that started at
  // 101.
  EXPECT_EQ(SourceAt(124, 1), Src(23, 8));
  EXPECT_EQ(SourceAt(125, 1), std::nullopt);
  ClearScreen();
  App().DrawAttributeGauge(g, 0, 0, 250, 5, 0, 1);
  EXPECT_EQ(CountSheetRow(8, 1), 0);
}

TEST_F(StatusIcons, PowerupGaugeFillsItsShareBetweenItsCaps) {
  SetBank(AppData::RESCOM_POWERUP_GAUGE, RowBank(4, 1));
  App().DrawPowerupGauge(g, 10, 0, 40, 50, 100);
  // The caps sit outside the given 40 pixels, at x 9 and x 50, so the whole width is track and 50
  // of 100 fills 20 of it.
  EXPECT_EQ(SheetRow(9, 0), 0);
  EXPECT_EQ(SheetRow(50, 0), 2);
  EXPECT_EQ(CountSheetRow(1, 0), 40);
  EXPECT_EQ(CountSheetRow(3, 1), 20);
  ClearScreen();
  App().DrawPowerupGauge(g, 10, 0, 40, 50, 0);
  EXPECT_EQ(CountSheetRow(3, 1), 0);
}

TEST_F(StatusIcons, AreaCompatibilityBarsShowSkyOrGroundAndTheRank) {
  SetBank(AppData::RESCOM_AREA_COMPATI, RowBank(23, 1));
  // The rank marks come from rows 30 to 34, clear of the bar's rows 0 to 22, so a row number tells
  // a mark from a bar; rank 3 shows as row 33.
  SetBank(AppData::RESCOM_AREA_COMPATI_RANK, PieceBank(5, {{Piece(0, 0, 0, 0, 60, 30, 4, 1),
                                                            Piece(1, 0, 0, 0, 60, 31, 4, 1),
                                                            Piece(2, 0, 0, 0, 60, 32, 4, 1),
                                                            Piece(3, 0, 0, 0, 60, 33, 4, 1),
                                                            Piece(4, 0, 0, 0, 60, 34, 4, 1)}}));
  App().DrawWideAreaCompati(g, 10, 10, false, 3);
  EXPECT_EQ(SheetRow(10, 10), 1);
  EXPECT_EQ(SheetRow(18, 12), 33);
  ClearScreen();
  App().DrawWideAreaCompati(g, 10, 10, true, 4, 30);
  EXPECT_EQ(SheetRow(10, 10), 10);
  // Width 30 from x 10 gives a cap at each end, x 10 and x 39, and 28 middle pixels between them.
  EXPECT_EQ(CountSheetRow(11, 10), 28);
  EXPECT_EQ(SheetRow(39, 10), 12);
  // The rank mark is centred on the bar.
  EXPECT_EQ(SheetRow(23, 12), 34);
  EXPECT_EQ(SheetRow(26, 12), 34);
  // The bar's centre is 10 + 30 / 2 = 25, so the 4-pixel mark covers x 23 to 26 and x 22 is still
  // blank, which SheetRow gives as -1.
  EXPECT_EQ(SheetRow(22, 12), -1);
}

}  // namespace
}  // namespace gametest
