// The base a new game builds, and how it grows afterwards.

#include <gtest/gtest.h>

#include <array>

#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/FloorData.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::Hangar;
using game::HangarFloor;

// A game save, for the store that every building recomputes.
class HangarNewGame : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = game::AppData::NewGameSave();
  }
};

TEST_F(HangarNewGame, NineFloorsInFiveRowsThenTheFreeCellThenANewRow) {
  AddNewGameFloorModels(App());
  Hangar hangar;
  hangar.expandFloorNum_ = 4;
  hangar.NewGame();
  // Row by row, left cell first: the models built, -1 for no floor.
  const int32_t want[5][2] = {{1, 1}, {1, 1}, {1, 4}, {0, 0}, {0, -1}};
  ASSERT_EQ(hangar.floors_.Length(), 5);
  for (int32_t row = 0; row < 5; ++row) {
    for (int32_t cell = 0; cell < 2; ++cell) {
      const auto& floor = hangar.floors_[row][cell];
      ASSERT_EQ(floor != nullptr, want[row][cell] != -1) << row << "," << cell;
      if (!floor) continue;
      EXPECT_EQ(floor->modelId_, want[row][cell]) << row << "," << cell;
      EXPECT_EQ(floor->state_, HangarFloor::STATE_BUILT) << row << "," << cell;
      EXPECT_EQ(floor->xi_, cell);
      EXPECT_EQ(floor->yi_, row);
    }
  }
  EXPECT_EQ(hangar.expandFloorNum_, 0);
  EXPECT_EQ(hangar.GetFloorNum(), 9);
  EXPECT_EQ(hangar.GetExpandCost(), 5000);
  EXPECT_EQ(hangar.GetViewSize(), (std::array<int32_t, 2>{380, 461}));
  // The free cell fills first; the next expansion adds a row, and the view
  // grows by the row.
  const auto fifth = hangar.ExpandFloor();
  EXPECT_EQ(hangar.floors_[4][1], fifth);
  EXPECT_EQ(hangar.floors_.Length(), 5);
  const auto sixth = hangar.ExpandFloor();
  EXPECT_EQ(hangar.floors_.Length(), 6);
  EXPECT_EQ(hangar.floors_[5][0], sixth);
  EXPECT_EQ(hangar.GetViewSize(), (std::array<int32_t, 2>{380, 541}));
  // Each new floor starts 72 above its cell and knows its hangar.
  EXPECT_EQ(sixth->h_, Hangar::GetFloorPosition(0, 5)[1] + 72);
  EXPECT_EQ(sixth->x_, 95);
  EXPECT_EQ(sixth->hangar_, &hangar);
}

TEST_F(HangarNewGame, TheExpansionCostRisesByTheTableAndThenStays) {
  const struct {
    int32_t done;
    int64_t cost;
  } cases[] = {{0, 5000}, {1, 10000}, {5, 90000}, {9, 300000}, {10, 300000}, {12, 300000}, {-1, 5000}};
  Hangar hangar;
  for (const auto& c : cases) {
    hangar.expandFloorNum_ = c.done;
    EXPECT_EQ(hangar.GetExpandCost(), c.cost) << c.done;
  }
  EXPECT_EQ(Hangar::GetExpandFloorMax(), 12);
}

TEST_F(HangarNewGame, BuildingWithoutAnEmptyFloorExpandsFirst) {
  AddNewGameFloorModels(App());
  Hangar hangar;
  hangar.NewGame();
  for (int32_t i = 0; i < 3; ++i) hangar.BuildFloor(1, nullptr, true, 0);  // the three empty floors
  ASSERT_EQ(hangar.SearchFloor(HangarFloor::MODEL_EMPTY, false), nullptr);
  const auto built = hangar.BuildFloor(4, nullptr, true, 0);
  EXPECT_EQ(hangar.floors_[4][1], built);
  EXPECT_EQ(built->modelId_, 4);
  EXPECT_EQ(hangar.floors_.Length(), 5);
  // A cleared floor is the next one built on.
  hangar.DestructFloor(hangar.floors_[1][0]);
  EXPECT_EQ(hangar.floors_[1][0]->modelId_, HangarFloor::MODEL_EMPTY);
  EXPECT_EQ(hangar.BuildFloor(4, nullptr, true, 0), hangar.floors_[1][0]);
  EXPECT_EQ(hangar.floors_.Length(), 5);
}

// The floors forget a hangar that goes, so none points at freed memory.
TEST_F(HangarNewGame, FloorsForgetAHangarThatGoes) {
  AddNewGameFloorModels(App());
  game::HangarFloorPtr kept;
  {
    Hangar hangar;
    hangar.NewGame();
    kept = hangar.floors_[0][0];
    ASSERT_EQ(kept->hangar_, &hangar);
  }
  EXPECT_EQ(kept->hangar_, nullptr);
  EXPECT_NO_THROW(kept->Update()) << "a floor of no hangar keeps no room objects";
}

TEST_F(HangarNewGame, AFloorTableWithoutTheBaysFailsClearly) {
  Hangar hangar;
  EXPECT_THROW(hangar.NewGame(), sys::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace gametest
