// The fruit-tree panel of the main menu: which floors it shows and in which
// cells, its sizes, the trees it hands out, its update of the floors, the
// trees and the effects their harvests start, and its drawing with the
// touch areas of its cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/HarvestPanel.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/FloorData.h"
#include "tests/game/base/HangarWorld.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::Hangar;
using game::HangarFloor;
using game::HangarFloorPtr;
using game::HarvestPanel;
using game::RoomObject;
using game::RoomObjectPtr;

constexpr int64_t HOUR = 3600000;
constexpr int32_t GOLD = HangarFloor::MODEL_GOLDTREE;
constexpr int32_t POINT = HangarFloor::MODEL_POINTTREE;

// What a panel of some floors holds: cell [row][column] names the tree by
// the order it was built in, -1 an empty cell.
struct Layout {
  const char* what;
  std::vector<int32_t> models;  // built in order; trees and other floors
  int32_t height, cellWidth;
  std::vector<std::vector<int32_t>> cells;
};

class HarvestPanelModel : public HangarWorld {
 protected:
  void SetUp() override {
    SetUpWorld(1'000'000'000, 5);
    App().save_->ints[AppData::SAVEI_RANK] = 1;
    NewHangar();
  }
  Hangar& Base() { return *App().hangar_; }
  int64_t Now() { return AppData::GetTimeMillis(); }
  // A finished floor of the model on the first empty floor.
  HangarFloorPtr Build(int32_t model) { return Base().BuildFloor(model, nullptr, true, 0); }
  // A finished tree whose fruit is ripe (stage 2), its fruit shown by one
  // floor update.
  HangarFloorPtr RipeTree(int32_t model) {
    const auto tree = Build(model);
    tree->paramL_[0] = Now() - 13 * HOUR;
    tree->Update();
    return tree;
  }
  static int32_t FruitType(const HangarFloorPtr& tree) {
    return tree->modelId_ == GOLD ? RoomObject::TYPE_GOLD_FRUIT : RoomObject::TYPE_POINT_FRUIT;
  }
  RoomObjectPtr FruitOf(const HangarFloorPtr& tree) { return Base().SearchRoomObject(FruitType(tree), tree); }
};

TEST_F(HarvestPanelModel, TheTreesFillTheGridFromTheLastBackwards) {
  // A storage floor and a bay are no trees; the new-game hangar holds
  // aircraft bays and a storage floor already.
  const Layout layouts[] = {
      {"no tree", {HangarFloor::MODEL_STORE}, 0, 35, {{-1}}},
      {"one tree", {GOLD}, 40, 35, {{0}}},
      {"two trees: one column", {GOLD, POINT}, 77, 35, {{0}, {1}}},
      {"three trees: the top-left cell stays empty", {GOLD, HangarFloor::MODEL_STORE, POINT, GOLD}, 77, 35,
       {{-1, 1}, {0, 2}}},
      {"four trees", {POINT, POINT, GOLD, GOLD}, 77, 35, {{0, 2}, {1, 3}}},
      {"nine trees: five columns narrow the cells", {GOLD, GOLD, GOLD, GOLD, GOLD, POINT, POINT, POINT, POINT}, 77,
       28, {{-1, 1, 3, 5, 7}, {0, 2, 4, 6, 8}}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.what);
    NewHangar();
    std::vector<HangarFloorPtr> trees;
    for (const int32_t model : l.models) {
      if (model == GOLD || model == POINT) {
        trees.push_back(RipeTree(model));
      } else {
        Build(model);
      }
    }
    HarvestPanel panel = HarvestPanel::Create();
    EXPECT_EQ(panel.totalNum_, static_cast<int32_t>(trees.size()));
    EXPECT_EQ(panel.GetHeight(), l.height);
    EXPECT_EQ(panel.GetCellWidth(), l.cellWidth);
    EXPECT_EQ(HarvestPanel::GetWidth(), 149);
    ASSERT_EQ(panel.GetRows(), static_cast<int32_t>(l.cells.size()));
    ASSERT_EQ(panel.GetColumns(), static_cast<int32_t>(l.cells[0].size()));
    for (int32_t r = 0; r < panel.GetRows(); ++r) {
      for (int32_t c = 0; c < panel.GetColumns(); ++c) {
        SCOPED_TRACE("row " + std::to_string(r) + ", column " + std::to_string(c));
        const int32_t want = l.cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
        const auto& cell = panel.harvests_[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (want < 0) {
          EXPECT_EQ(cell, nullptr);
          EXPECT_EQ(panel.GetHarvest(c, r), nullptr);
          continue;
        }
        const auto& tree = trees[static_cast<size_t>(want)];
        EXPECT_EQ(cell, tree);
        const auto fruit = panel.GetHarvest(c, r);
        ASSERT_NE(fruit, nullptr);
        EXPECT_EQ(fruit, FruitOf(tree)) << "the fruit of the cell's own tree";
        EXPECT_EQ(fruit->type_, FruitType(tree));
      }
    }
    EXPECT_EQ(panel.GetHarvest(panel.GetColumns(), 0), nullptr) << "past the last column";
    EXPECT_EQ(panel.GetHarvest(0, panel.GetRows()), nullptr) << "past the last row";
    EXPECT_EQ(panel.GetHarvest(-1, 0), nullptr);
  }
}

TEST_F(HarvestPanelModel, AFloorUnderConstructionOrWithoutItsFruitIsHandledAsSuch) {
  const auto built = Base().BuildFloor(GOLD, nullptr, false, 0);
  ASSERT_EQ(built->state_, HangarFloor::STATE_BUILD);
  EXPECT_EQ(HarvestPanel::Create().GetHeight(), 0) << "a tree still being built is not shown";
  // A tree too young for fruit has a cell but no fruit to hand out.
  const auto young = Build(POINT);
  young->Update();
  ASSERT_EQ(FruitOf(young), nullptr);
  HarvestPanel panel = HarvestPanel::Create();
  EXPECT_EQ(panel.totalNum_, 1);
  EXPECT_EQ(panel.harvests_[0][0], young);
  EXPECT_EQ(panel.GetHarvest(0, 0), nullptr);
  panel.Dispose();
  EXPECT_TRUE(panel.harvests_.empty());
  EXPECT_EQ(panel.GetHarvest(0, 0), nullptr);
}

TEST_F(HarvestPanelModel, TheUpdateGrowsTheTreesAndAdvancesTheirFruit) {
  const auto gold = Build(GOLD);
  const auto point = Build(POINT);
  gold->paramL_[0] = Now() - 13 * HOUR;
  point->paramL_[0] = Now() - 13 * HOUR;
  HarvestPanel panel = HarvestPanel::Create();
  ASSERT_EQ(panel.GetHarvest(0, 0), nullptr) << "no fruit before a floor update";
  panel.Update();
  EXPECT_EQ(panel.frame_, 1);
  const auto goldFruit = panel.GetHarvest(0, 0);
  const auto pointFruit = panel.GetHarvest(0, 1);
  ASSERT_NE(goldFruit, nullptr) << "the panel ran the gold tree's floor update";
  ASSERT_NE(pointFruit, nullptr) << "and the point tree's";
  EXPECT_EQ(goldFruit->frame_, 2);
  const int32_t before = goldFruit->count_;
  const int32_t pointBefore = pointFruit->count_;
  panel.Update();
  panel.Update();
  EXPECT_EQ(goldFruit->count_, before + 2) << "one room-object update per panel update";
  EXPECT_EQ(pointFruit->count_, pointBefore + 2);
  EXPECT_EQ(panel.frame_, 3);
}

TEST_F(HarvestPanelModel, WithoutATreeTheUpdateDoesNothing) {
  const auto store = Build(HangarFloor::MODEL_STORE);
  const int32_t h = store->h_;
  store->h_ = h + 30;
  HarvestPanel panel = HarvestPanel::Create();
  panel.Update();
  EXPECT_EQ(panel.frame_, 0);
  EXPECT_EQ(store->h_, h + 30) << "other floors are the hangar's to move";
}

TEST_F(HarvestPanelModel, AHarvestsEffectsAreKeptByCellUntilTheyEnd) {
  AppData& app = App();
  Build(HangarFloor::MODEL_STORE);
  RipeTree(GOLD);  // row 1, column 0
  const auto second = RipeTree(POINT);
  const auto third = RipeTree(GOLD);
  HarvestPanel panel = HarvestPanel::Create();
  // The third tree stands in row 1, column 1; the second in row 0,
  // column 1.
  ASSERT_EQ(panel.harvests_[0][1], second);
  app.effect_.clear();
  app.AddEffectFireworks(1, 2);  // not of the panel's floors
  const game::IntArray foreign = app.effect_[0];
  // A touch of the second tree's fruit: it falls for 14 updates, then pays
  // with a burst and the points it brought.
  second->param_[1] = 1;
  for (int32_t i = 0; i < 14; ++i) panel.Update();
  EXPECT_TRUE(panel.effects_.empty());
  panel.Update();
  ASSERT_EQ(app.effect_.size(), 3u);
  ASSERT_EQ(panel.effects_.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(panel.effects_[i].cell, (std::array<int32_t, 2>{1, 0})) << "column 1, row 0";
    EXPECT_TRUE(ReferenceEquals(panel.effects_[i].effect, app.effect_[i + 1]));
    EXPECT_EQ(panel.effects_[i].effect[AppData::EFFP_FRAME], 1) << "aged once in the update that started it";
  }
  EXPECT_EQ(foreign[AppData::EFFP_FRAME], 0) << "an effect the panel did not see start is not its to age";
  // Records age to 21 and leave the list, and the panel forgets them.
  for (int32_t i = 0; i < 19; ++i) panel.Update();
  EXPECT_EQ(panel.effects_.size(), 2u);
  panel.Update();
  EXPECT_TRUE(panel.effects_.empty());
  ASSERT_EQ(app.effect_.size(), 1u);
  EXPECT_TRUE(ReferenceEquals(app.effect_[0], foreign));
  // A record another owner removes is forgotten at the next update.
  third->param_[1] = 1;
  for (int32_t i = 0; i < 15; ++i) panel.Update();
  ASSERT_EQ(panel.effects_.size(), 2u);
  EXPECT_EQ(panel.effects_[0].cell, (std::array<int32_t, 2>{1, 1}));
  app.effect_.erase(app.effect_.begin() + 1);
  panel.Update();
  ASSERT_EQ(panel.effects_.size(), 1u);
  EXPECT_TRUE(ReferenceEquals(panel.effects_[0].effect, app.effect_[1]));
}

// The panel on the software screen. Every frame of the panel's bank is one
// pixel cut from coordinate-sheet column f (read back by SourceAt); the
// floor picture is a 60 x 60 rectangle 30 left of and 60 above its point,
// the fruit a 2 x 2 rectangle per frame from its point.
class HarvestPanelDraw : public SceneWorld {
 protected:
  static constexpr int32_t FLOOR_SEB = 50;
  static constexpr int32_t FLOOR_NAMED = 9;
  static constexpr int32_t FRUIT_SEB = 20;

  void SetUp() override {
    SceneWorld::SetUp();
    AppData& a = App();
    a.save_ = AppData::NewGameSave();
    a.save_->ints[AppData::SAVEI_RANK] = 1;
    PutFloorModels(a, 8);
    for (int32_t m = 0; m < a.floorData_.Length(); ++m) a.floorData_[m]->seb_ = FLOOR_SEB;
    a.resGame_ = MakeSet(120, 1);
    a.resGame_->img[0] = CoordSheet(20, 2);
    std::vector<democontent::bank::Rec> pieces;
    for (int16_t f = 0; f < 18; ++f) pieces.push_back(Piece(f, 0, 0, 0, f, 0, 1, 1));
    PutBank(a.resGame_, HarvestPanel::RESGAME_HARVEST_FRAME, PieceBank(18, {pieces}));
    a.resHangar_ = MakeSet(60, 0);
    PutBank(a.resHangar_, FLOOR_SEB, PieceBank(1, {{democontent::bank::NamedRect(0, -30, -60, 60, 60, FLOOR_NAMED)}}));
    PutBank(a.resHangar_, FRUIT_SEB, FontBank(4, 2, 2));
    view().SetScaleRatio(100);
    view().SetSize(240, 280);
    view().SetTouchRegistEnable(true);
    a.hangar_ = std::make_shared<Hangar>();
    a.hangar_->NewGame();
  }
  void TearDown() override {
    orvel::Offscreen::DisposeAll();
    SceneWorld::TearDown();
  }
  static GameView& view() { return GameView::GetInstance(); }
  // The panel frame a pixel shows, -1 for none.
  static int32_t PanelFrame(int32_t x, int32_t y) {
    const auto at = SourceAt(x, y);
    return at && at->second == 0 ? at->first : -1;
  }
  static bool Shows(int32_t x, int32_t y, int32_t r, int32_t g, int32_t b) {
    const auto p = At(x, y);
    return p.r == r && p.g == g && p.b == b;
  }
  // A finished tree with its fruit at (dx, dy, dh) from the floor's render
  // position, on frame `frame`.
  RoomObjectPtr Tree(int32_t model, float dx, float dy, float dh, int32_t frame) {
    const auto tree = App().hangar_->BuildFloor(model, nullptr, true, 0);
    tree->paramL_[0] = AppData::GetTimeMillis() - 13 * HOUR;
    tree->Update();
    const int32_t type = model == GOLD ? RoomObject::TYPE_GOLD_FRUIT : RoomObject::TYPE_POINT_FRUIT;
    const auto fruit = App().hangar_->SearchRoomObject(type, tree);
    if (!fruit) return nullptr;
    const auto rp = tree->GetRenderPosition();
    fruit->x_ = static_cast<float>(rp[0]) + dx;
    fruit->y_ = static_cast<float>(rp[1]) + dy;
    fruit->h_ = static_cast<float>(rp[2]) + dh;
    fruit->seb_ = FRUIT_SEB;
    fruit->frame_ = frame;
    return fruit;
  }
  // {id, value, x, y, w, h} of every area the drawing registered.
  std::vector<std::array<int32_t, 6>> Draw(HarvestPanel& panel, int32_t right, int32_t bottom) {
    ClearScreen();
    view().ClearTouchComponent();
    panel.Draw(g, right, bottom);
    std::vector<std::array<int32_t, 6>> out;
    for (int32_t i = 0; i < view().GetComponentLength(); ++i) {
      const auto c = view().GetComponent(i);
      out.push_back({c->id, c->value, c->x, c->y, c->width, c->height});
    }
    return out;
  }
};

TEST_F(HarvestPanelDraw, OneTreeInOneCellAtTheLowerRight) {
  ASSERT_NE(Tree(GOLD, 5, 3, 30, 2), nullptr);
  HarvestPanel panel = HarvestPanel::Create();
  const auto areas = Draw(panel, 200, 200);
  // The cell: 35 wide, 36 high, its left x 162 and top 162.
  EXPECT_EQ(areas, (std::vector<std::array<int32_t, 6>>{{GameView::ID_HARVEST, 0xF0000, 162, 161, 37, 38}}));
  const struct {
    const char* what;
    int32_t x, y, frame;
  } pieces[] = {
      {"box corner top left", 161, 160, 4},   {"box corner top right", 198, 160, 5},
      {"box corner bottom left", 161, 198, 6}, {"box corner bottom right", 198, 198, 7},
      {"box left edge, top", 161, 162, 0},    {"box left edge, bottom", 161, 197, 0},
      {"box right edge", 198, 180, 1},        {"box top edge, left", 163, 160, 2},
      {"box top edge, right", 197, 160, 2},   {"box bottom edge", 180, 198, 3},
      {"cell corner top left", 163, 162, 14}, {"cell corner top right", 197, 162, 15},
      {"cell corner bottom left", 163, 197, 16}, {"cell corner bottom right", 197, 197, 17},
      {"cell left side, top", 163, 163, 10},  {"cell left side, bottom", 163, 196, 10},
      {"cell right side", 197, 180, 11},      {"cell top, left", 164, 162, 12},
      {"cell top, right", 196, 162, 12},      {"cell bottom", 180, 197, 13},
  };
  for (const auto& p : pieces) EXPECT_EQ(PanelFrame(p.x, p.y), p.frame) << p.what;
  EXPECT_EQ(PanelFrame(161, 199), -1) << "the left edge ends above the bottom corner's row";
  EXPECT_EQ(PanelFrame(162, 160), -1) << "the top edge starts right of the corner's column";
  // The floor's point lies below the cell, its picture clipped to the
  // cell's inside: x 164 to 196, y 163 to 196.
  EXPECT_EQ(panel.harvestPositions_[0][0], (std::array<int32_t, 2>{180, 210}));
  const struct {
    int32_t x, y;
    bool floor;
  } clip[] = {{164, 163, true}, {196, 196, true}, {170, 190, true}, {164, 162, false},
              {163, 180, false}, {180, 199, false}, {155, 180, false}, {180, 205, false}};
  for (const auto& c : clip) {
    EXPECT_EQ(FrameAt(c.x, c.y) == FLOOR_NAMED, c.floor) << c.x << "," << c.y;
  }
  // The fruit: 5 right, 3 down and 30 up from the floor's place, moved to
  // the cell's point (180, 210): at (185, 183), frame 2, unclipped.
  EXPECT_EQ(FrameAt(185, 183), 2);
  EXPECT_EQ(FrameAt(186, 184), 2);
  EXPECT_EQ(FrameAt(187, 184), FLOOR_NAMED);
  EXPECT_EQ(FrameAt(184, 183), FLOOR_NAMED);
}

TEST_F(HarvestPanelDraw, ThreeTreesLeaveTheTopLeftCellEmptyButFramedAndTouchable) {
  const auto fruits = std::array<RoomObjectPtr, 3>{Tree(GOLD, 0, 0, 20, 0), Tree(POINT, 0, 0, 20, 1),
                                                   Tree(GOLD, 0, 0, 20, 3)};
  for (const auto& f : fruits) ASSERT_NE(f, nullptr);
  HarvestPanel panel = HarvestPanel::Create();
  ASSERT_EQ(panel.GetHeight(), 77);
  const auto areas = Draw(panel, 220, 250);
  // Two columns of 35 from x 146, two rows of 36 from y 175, a line apart.
  // Each cell asks for its frame and a line round it (its left x, its top less
  // one, 37 x 38); the view gives a later area no share of the line an earlier one
  // already holds, so the right column starts at 183 and the bottom row at
  // 212.
  const auto v = [](int32_t column, int32_t row) { return HarvestPanel::TouchValue(column, row); };
  EXPECT_EQ(v(1, 0), 0xF0100);
  EXPECT_EQ(v(0, 1), 0xF0001);
  EXPECT_EQ(areas, (std::vector<std::array<int32_t, 6>>{
                       {GameView::ID_HARVEST, v(0, 0), 146, 174, 37, 38},
                       {GameView::ID_HARVEST, v(1, 0), 183, 174, 36, 38},
                       {GameView::ID_HARVEST, v(0, 1), 146, 212, 37, 37},
                       {GameView::ID_HARVEST, v(1, 1), 183, 212, 36, 37},
                   }));
  for (int32_t i = 0; i < view().GetComponentLength(); ++i) {
    const auto option = view().GetComponent(i)->option;
    ASSERT_NE(option, nullptr);
    ASSERT_EQ(option->keys.Length(), 1);
    EXPECT_EQ(option->keys[0], orvel::Canvas::KEY_USER2) << "cell " << i;
  }
  // The box's colour shows in the line between the columns and the rows.
  EXPECT_TRUE(Shows(182, 190, 175, 204, 114));
  EXPECT_TRUE(Shows(160, 211, 175, 204, 114));
  EXPECT_EQ(PanelFrame(145, 173), 4) << "the box's corner";
  // The empty cell is framed and filled; its inside shows no floor.
  EXPECT_EQ(PanelFrame(147, 175), 14);
  EXPECT_EQ(PanelFrame(181, 210), 17);
  EXPECT_EQ(PanelFrame(183, 212), 14) << "the last cell's corner";
  EXPECT_TRUE(Shows(165, 190, 45, 71, 18));
  EXPECT_TRUE(Shows(148, 209, 45, 71, 18));
  // Each filled cell's point: its middle, 12 below its bottom.
  EXPECT_EQ(panel.harvestPositions_[0][0], (std::array<int32_t, 2>{0, 0})) << "the empty cell keeps none";
  EXPECT_EQ(panel.harvestPositions_[0][1], (std::array<int32_t, 2>{200, 223}));
  EXPECT_EQ(panel.harvestPositions_[1][0], (std::array<int32_t, 2>{164, 260}));
  EXPECT_EQ(panel.harvestPositions_[1][1], (std::array<int32_t, 2>{200, 260}));
  EXPECT_EQ(FrameAt(200, 205), FLOOR_NAMED);
  EXPECT_EQ(FrameAt(170, 230), FLOOR_NAMED);
  EXPECT_EQ(FrameAt(210, 230), FLOOR_NAMED);
  // Each fruit 20 above its cell's point: the second tree's (row 0,
  // column 1) on frame 1, the first's (row 1, column 0) on 0, the third's
  // (row 1, column 1) on 3.
  EXPECT_EQ(FrameAt(200, 203), 1);
  EXPECT_EQ(FrameAt(164, 240), 0);
  EXPECT_EQ(FrameAt(200, 240), 3);
}

TEST_F(HarvestPanelDraw, AHeldCellLightensItsFruitAlone) {
  ASSERT_NE(Tree(GOLD, 5, 3, 30, 2), nullptr);
  HarvestPanel panel = HarvestPanel::Create();
  Draw(panel, 200, 200);
  const auto fruit = At(185, 183);
  ASSERT_EQ(FrameAt(190, 190), FLOOR_NAMED);
  view().TouchDown(GameView::ID_HARVEST);
  ASSERT_TRUE(view().CheckTouch(GameView::ID_HARVEST, HarvestPanel::TouchValue(0, 0)));
  Draw(panel, 200, 200);
  const auto held = At(185, 183);
  EXPECT_GT(held.g, fruit.g) << "blended towards white";
  EXPECT_GT(held.b, fruit.b);
  EXPECT_EQ(FrameAt(190, 190), FLOOR_NAMED) << "the floor is not blended";
}

TEST_F(HarvestPanelDraw, ACellsEffectsAreMovedFromTheHangarIntoTheCell) {
  // Fireworks show frame f of their bank for their frame f.
  App().resCom_ = MakeSet(200, 0);
  PutBank(App().resCom_, AppData::RESCOM_ITEM_USE_SUCCESS, FontBank(25, 2, 2));
  ASSERT_NE(Tree(GOLD, 5, 3, 30, 2), nullptr);
  HarvestPanel panel = HarvestPanel::Create();
  const auto floor = panel.harvests_[0][0];
  const auto rp = floor->GetRenderPosition();
  AppData& app = App();
  app.effect_.clear();
  // 4 right of the floor's x and 20 above its height line in the hangar.
  app.AddEffectFireworks(rp[0] + 4, rp[1] - rp[2] - 20);
  app.effect_[0][AppData::EFFP_FRAME] = 3;
  panel.effects_.push_back({{0, 0}, app.effect_[0]});
  // The same record kept for a cell the panel lacks is drawn nowhere.
  app.AddEffectFireworks(rp[0] + 4, rp[1] - rp[2] + 10);
  panel.effects_.push_back({{1, 0}, app.effect_[1]});
  Draw(panel, 200, 200);
  // The cell's point is (180, 210).
  EXPECT_EQ(FrameAt(184, 190), 3);
  EXPECT_EQ(FrameAt(185, 191), 3);
  EXPECT_EQ(FrameAt(184, 220), -1) << "an effect of another cell";
  EXPECT_EQ(FrameAt(185, 183), 2) << "the fruit";
}

TEST_F(HarvestPanelDraw, WithoutATreeNothingIsDrawnNorTouchable) {
  App().hangar_->BuildFloor(HangarFloor::MODEL_STORE, nullptr, true, 0);
  HarvestPanel panel = HarvestPanel::Create();
  const auto areas = Draw(panel, 200, 200);
  EXPECT_TRUE(areas.empty());
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{1 << 30, 1 << 30, -1, -1}));
}

}  // namespace
}  // namespace gametest
