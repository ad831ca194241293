// The field view background: the records RenderZBackGround and
// InsertGameObjectFill put into depth list 0 for a view and a field.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::AreaData;
using game::Field;
using game::IntArray;
using game::Viewport;

class FieldBackground : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.resStage_ = MakeSet(60, 0);
    view_.SetViewportRect(0, 0, 100, 80);
  }
  void Bank(int32_t id, int32_t frames, int16_t w, int16_t h) { PutBank(app_.resStage_, id, FontBank(frames, w, h)); }
  // The records of one bank, in insertion order.
  std::vector<IntArray> Render(int32_t seb, int32_t count = 0) {
    app_.ClearZSortObjects(0);
    app_.RenderZBackGround(view_, field_, count);
    return Of(seb);
  }
  std::vector<IntArray> Of(int32_t seb) {
    std::vector<IntArray> out;
    for (int32_t i = 0; i < app_.gameObjectSize_[0]; ++i) {
      if (app_.gameObjects_[0][i][AppData::GOBJP_SEB] == seb) out.push_back(app_.gameObjects_[0][i]);
    }
    return out;
  }
  static std::vector<int32_t> Column(const std::vector<IntArray>& records, int32_t field) {
    std::vector<int32_t> out;
    for (const auto& r : records) out.push_back(r[field]);
    return out;
  }
  // A structure row {seb, frame, offset, y, z, h, scrollRatio, step, num,
  // next, animBegin, animWait}.
  void Structure(std::vector<int32_t> row) {
    IntArray a(Field::STRUCT_END);
    for (size_t i = 0; i < row.size(); ++i) a[static_cast<int32_t>(i)] = row[i];
    field_.structureTable_.push_back(a);
  }

  AppData app_;
  Viewport view_;
  Field field_;
};

TEST_F(FieldBackground, SkyRisesFromTheViewBottomWithTheCamera) {
  field_.landform_ = AreaData::LANDFORM_MEADOW;
  Bank(20, 1, 30, 10);
  struct Case {
    float h;
    int32_t y;
  } cases[] = {{0, 80}, {3000, 10}, {6000, 10}};
  for (const auto& c : cases) {
    view_.camera_ = {0, 0, c.h};
    const auto sky = Render(20);
    EXPECT_EQ(Column(sky, AppData::GOBJP_X), (std::vector<int32_t>{0, 30, 60, 90})) << c.h;
    EXPECT_EQ(Column(sky, AppData::GOBJP_Y), std::vector<int32_t>(4, c.y)) << c.h;
    for (const auto& r : sky) EXPECT_EQ(r[AppData::GOBJP_TYPE], AppData::GOBJTYPE_STAGE);
  }
}

TEST_F(FieldBackground, GroundFillsBothFramesBehindTheUnits) {
  field_.landform_ = AreaData::LANDFORM_MEADOW;
  Bank(14, 2, 40, 10);
  view_.camera_ = {10, 0, 0};
  const auto ground = Render(14);
  // gx = 50 - 10 = 40: the phase starts one tile left of the edge.
  ASSERT_EQ(ground.size(), 6u);
  EXPECT_EQ(Column(ground, AppData::GOBJP_X), (std::vector<int32_t>{0, 40, 80, 0, 40, 80}));
  EXPECT_EQ(Column(ground, AppData::GOBJP_FRAME), (std::vector<int32_t>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(ground[0][AppData::GOBJP_Y], 40 - 40);
  EXPECT_EQ(ground[0][AppData::GOBJP_DEPTH], -400000);
  EXPECT_EQ(ground[3][AppData::GOBJP_DEPTH], -80000);
}

TEST_F(FieldBackground, FillSkipsTilesOutsideTheViewAndZeroWidthTiles) {
  Bank(7, 2, 10, 5);
  PutBank(app_.resStage_, 8, PieceBank(1, {{democontent::bank::Img(0, 0, 0, 0, 5, orvel::Seb::TEXID_FRECT)}}));
  app_.ClearZSortObjects(0);
  app_.InsertGameObjectFill({0, 0, 30, 20}, 7, 0, 4, 25, 1);  // the line lies below the view
  app_.InsertGameObjectFill({0, 0, 30, 20}, 8, 0, 0, 5, 1);    // a tile of no width
  app_.InsertGameObjectFill({0, 0, 30, 20}, 8, 0, 0, 5, 0);
  EXPECT_TRUE(Of(7).empty());
  EXPECT_TRUE(Of(8).empty());
  app_.InsertGameObjectFill({0, 0, 30, 20}, 7, 1, 4, 5, 12, 15);
  EXPECT_EQ(Column(Of(7), AppData::GOBJP_X), (std::vector<int32_t>{4, 19}));  // the tile at -11 ends left of the view
}

// A tile drawn about its place (its picture from 16 left of it) still
// reaches the view's right edge: the fill runs on while a tile's picture
// starts inside the view, and a sky does the same.
TEST_F(FieldBackground, TilesDrawnAboutTheirPlaceCoverTheWholeView) {
  PutBank(app_.resStage_, 9, PieceBank(1, {{Piece(0, 0, -16, 0, 0, 0, 32, 10)}}));
  app_.ClearZSortObjects(0);
  app_.InsertGameObjectFill({0, 0, 100, 20}, 9, 0, 70, 5, 1);
  // Places 70 apart from 32: the tile at 102 covers 86 to 118.
  EXPECT_EQ(Column(Of(9), AppData::GOBJP_X), (std::vector<int32_t>{6, 38, 70, 102}));

  field_.landform_ = AreaData::LANDFORM_MEADOW;
  PutBank(app_.resStage_, 20, PieceBank(1, {{Piece(0, 0, -16, -10, 0, 0, 32, 10)}}));
  view_.SetViewportRect(0, 0, 120, 80);
  EXPECT_EQ(Column(Render(20), AppData::GOBJP_X), (std::vector<int32_t>{0, 32, 64, 96, 128}));
}

TEST_F(FieldBackground, AnimatedStructureStartsFromItsPhase) {
  field_.landform_ = AreaData::LANDFORM_MEADOW;
  Bank(5, 4, 10, 10);
  Structure({5, -1, 0, 0, 0, 0, 100, 20, -1, 0, -5, 1});
  struct Case {
    int32_t count, frame;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {7, 0}};
  for (const auto& c : cases) {
    const auto rows = Render(5, c.count);
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) EXPECT_EQ(r[AppData::GOBJP_FRAME], c.frame) << "count " << c.count;
  }
  field_.structureTable_[0][Field::STRUCT_ANIM_WAIT] = -1;  // no division by zero: frame 0
  for (const auto& r : Render(5, 3)) EXPECT_EQ(r[AppData::GOBJP_FRAME], 0);
}

// The volcano's glowing rows animate, the one with a negative begin too:
// its begin -4 with 3 frames and a wait of 4 stands for |3 x 4 + 4| = 16,
// so its frames run as the rows' of begin 1 and never stop.
TEST_F(FieldBackground, TheVolcanoRowsAnimateWhateverTheirBegin) {
  field_.landform_ = AreaData::LANDFORM_VOLCANO;
  Bank(8, 3, 10, 10);
  // Wide enough for a cluster of each row, high enough for their line.
  view_.SetViewportRect(0, 0, 300, 80);
  view_.camera_ = {0, 0, 100};
  const auto table = field_.MakeStructureTable();
  struct Case {
    int32_t begin;
    std::vector<int32_t> frames;  // at counts 0, 1, 4, 9, 14, 15
  } cases[] = {{0, {0, 0, 0, 1, 2, 0}}, {1, {0, 0, 1, 2, 0, 0}}, {-4, {0, 0, 1, 2, 0, 0}}};
  for (const auto& c : cases) {
    const auto row = std::find_if(table.begin(), table.end(), [&](const IntArray& r) {
      return r[Field::STRUCT_SEB] == 8 && r[Field::STRUCT_ANIM_BEGIN] == c.begin;
    });
    ASSERT_NE(row, table.end()) << c.begin;
    EXPECT_EQ((*row)[Field::STRUCT_FRAME], -1);
    EXPECT_EQ((*row)[Field::STRUCT_ANIM_WAIT], 4);
    field_.structureTable_ = {*row};
    std::vector<int32_t> frames;
    for (const int32_t count : {0, 1, 4, 9, 14, 15}) {
      const auto records = Render(8, count);
      ASSERT_FALSE(records.empty()) << c.begin << " at " << count;
      for (const auto& r : records) EXPECT_EQ(r[AppData::GOBJP_FRAME], records[0][AppData::GOBJP_FRAME]);
      frames.push_back(records[0][AppData::GOBJP_FRAME]);
    }
    EXPECT_EQ(frames, c.frames) << "begin " << c.begin;
  }
}

TEST_F(FieldBackground, StructureScrollRatioSetsParallaxAndFarEdge) {
  field_.landform_ = AreaData::LANDFORM_MEADOW;
  view_.SetViewportRect(0, 0, 40, 100);
  view_.groundWidth_ = 50;
  Bank(5, 1, 10, 10);
  struct Case {
    int32_t ratio;
    float camX;
    std::vector<int32_t> xs;
    int32_t y;
  } cases[] = {
      {0, 0, {0, 20, 40}, 50},   {0, 7, {0, 20, 40}, 50},
      {100, 7, {-7, 13, 33}, 50}, {150, 0, {0, 20, 40}, 50 - 40 + 50},
  };
  for (const auto& c : cases) {
    field_.structureTable_.clear();
    Structure({5, 0, 0, 0, 2, 0, c.ratio, 20, -1, 0, 0, 0});
    view_.camera_ = {c.camX, 0, 0};
    const auto rows = Render(5);
    EXPECT_EQ(Column(rows, AppData::GOBJP_X), c.xs) << c.ratio << " at " << c.camX;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0][AppData::GOBJP_Y], c.y) << c.ratio;
    const int32_t base = c.ratio > 100 ? (50 - 40) * 200 : 2 * 200;
    EXPECT_EQ(rows[0][AppData::GOBJP_DEPTH], base + rows[0][AppData::GOBJP_X] / -10) << c.ratio;
  }
}

TEST_F(FieldBackground, GroupsRepeatAndAGroupWithoutSpacingEndsThePass) {
  field_.landform_ = AreaData::LANDFORM_MEADOW;
  view_.SetViewportRect(0, 0, 60, 40);
  Bank(5, 1, 4, 4);
  Bank(6, 1, 4, 4);
  // Groups of two, 5 apart, every 30 from the phase of offset 10 about the
  // view's centre (30).
  Structure({5, 0, 10, 0, 0, 0, 0, 5, 2, 30, 0, 0});
  const auto groups = Render(5);
  EXPECT_EQ(Column(groups, AppData::GOBJP_X), (std::vector<int32_t>{10, 15, 40, 45}));
  EXPECT_EQ(Column(groups, AppData::GOBJP_DEPTH), (std::vector<int32_t>{-1, -1, -4, -4}));
  Structure({6, 0, 0, 0, 0, 0, 0, 5, -1, 0, 0, 0});
  EXPECT_FALSE(Render(6).empty());
  field_.structureTable_.insert(field_.structureTable_.begin() + 1, IntArray{5, 0, 0, 0, 0, 0, 0, 5, 2, 0, 0, 0});
  EXPECT_TRUE(Render(6).empty());
  field_.structureTable_ = {IntArray{6, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0}};  // a row of spacing 0
  EXPECT_TRUE(Render(6).empty());
}

TEST_F(FieldBackground, ThunderFieldSwitchesCloudsAndBoltsAtHeight1500) {
  field_.landform_ = AreaData::LANDFORM_THUNDER;
  Bank(AppData::RESSTAGE_THUNDER_SKY, 2, 50, 10);
  Bank(AppData::RESSTAGE_THUNDER_CLOUD, 5, 50, 10);
  Bank(AppData::RESSTAGE_THUNDER_BOLT, 8, 10, 10);
  view_.lightnings_ = {IntArray{1, 2, 5, -100, 0, 0}, IntArray{1, 1, 5, 100, 0, 0}};

  view_.camera_ = {0, 0, 1000};
  EXPECT_TRUE(Render(AppData::RESSTAGE_THUNDER_CLOUD).empty());
  const auto lowSky = Of(AppData::RESSTAGE_THUNDER_SKY);
  ASSERT_FALSE(lowSky.empty());
  EXPECT_EQ(lowSky[0][AppData::GOBJP_TYPE], AppData::GOBJTYPE_SKY);
  EXPECT_EQ(lowSky[0][AppData::GOBJP_FRAME], 1);
  EXPECT_EQ(lowSky[0][AppData::GOBJP_LAYER], 80);
  const auto lowBolts = Of(AppData::RESSTAGE_THUNDER_BOLT);
  ASSERT_EQ(lowBolts.size(), 2u);  // near bolts are placed without a visibility test
  EXPECT_EQ(Column(lowBolts, AppData::GOBJP_FRAME), (std::vector<int32_t>{5, 4}));
  EXPECT_EQ(lowBolts[0][AppData::GOBJP_ALPHA], 2000 + 255);
  EXPECT_EQ(lowBolts[0][AppData::GOBJP_DEPTH], -100 * 200 + 10000);

  view_.camera_ = {0, 0, 3000};
  const auto clouds = Render(AppData::RESSTAGE_THUNDER_CLOUD);
  ASSERT_FALSE(clouds.empty());
  for (const auto& c : clouds) EXPECT_LE(c[AppData::GOBJP_FRAME], 4);
  EXPECT_EQ(Of(AppData::RESSTAGE_THUNDER_SKY).at(0)[AppData::GOBJP_FRAME], 0);
  const auto highBolts = Of(AppData::RESSTAGE_THUNDER_BOLT);
  for (const auto& b : highBolts) EXPECT_EQ(b[AppData::GOBJP_FRAME], 2);  // the far bolt behind is skipped
  EXPECT_LE(highBolts.size(), 1u);
}

TEST_F(FieldBackground, DistantBoltsFollowTheirParallax) {
  field_.landform_ = AreaData::LANDFORM_THUNDER;
  Bank(AppData::RESSTAGE_THUNDER_BOLT, 8, 10, 10);
  Bank(AppData::RESSTAGE_THUNDER_SPARK, 4, 10, 10);
  view_.camera_ = {100, 0, 0};
  view_.lightnings_ = {IntArray{1, 0, 3, 10, 0, 60}, IntArray{1, 0, 3, 10, 0, 50}, IntArray{2, 1, 3, 10, 0, 60}};
  const auto bolts = Render(AppData::RESSTAGE_THUNDER_BOLT);
  ASSERT_EQ(bolts.size(), 2u);
  // x = 60 x 100 / -100 + 50 + 3; gy = 40.
  EXPECT_EQ(bolts[0][AppData::GOBJP_X], -60 + 50 + 3);
  EXPECT_EQ(bolts[0][AppData::GOBJP_Y], 40 + 10);
  EXPECT_EQ(bolts[0][AppData::GOBJP_DEPTH], -100000);
  EXPECT_EQ(bolts[1][AppData::GOBJP_DEPTH], -500000);
  const auto sparks = Of(AppData::RESSTAGE_THUNDER_SPARK);
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(sparks[0][AppData::GOBJP_Y], 10);
  EXPECT_EQ(sparks[0][AppData::GOBJP_DEPTH], -1800000);
}

TEST_F(FieldBackground, StarsWrapTheirCellsForNegativeCameraPositions) {
  field_.landform_ = AreaData::LANDFORM_NIGHT;
  Bank(AppData::RESSTAGE_NIGHT_STAR, 3, 1, 1);
  view_.SetViewportRect(0, 0, 40, 40);
  field_.starlitSkyTable_.assign(Field::STAR_CELLS, std::vector<std::vector<IntArray>>(Field::STAR_CELLS));
  field_.starlitSkyTable_[0][17].push_back(IntArray{3, 4, 1, 1});
  field_.starlitSkyTable_[1][0].push_back(IntArray{2, 2, 0, 0});
  view_.camera_ = {-21500, 0, 0};
  auto stars = Render(AppData::RESSTAGE_NIGHT_STAR);
  // Column w = -1 is cell 17 at x = -20 + 21 + 3 = 4; column 0 of row 1 at
  // x = 21 + 2, y = 20 + 2.
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0][AppData::GOBJP_X], 4);
  EXPECT_EQ(stars[0][AppData::GOBJP_Y], 4);
  EXPECT_EQ(stars[0][AppData::GOBJP_FRAME], 2);
  EXPECT_EQ(stars[0][AppData::GOBJP_DEPTH], -1800000);
  EXPECT_EQ(stars[1][AppData::GOBJP_X], 23);
  EXPECT_EQ(stars[1][AppData::GOBJP_Y], 22);

  // A structure pass ended by a group without spacing still leaves the stars.
  Structure({5, 0, 0, 0, 0, 0, 0, 5, 2, 0, 0, 0});
  EXPECT_EQ(Render(AppData::RESSTAGE_NIGHT_STAR).size(), 2u);
}

}  // namespace
}  // namespace gametest
