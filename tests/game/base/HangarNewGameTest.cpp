// The base a new game builds, and how it grows afterwards.

#include <gtest/gtest.h>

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
  // The free cell fills first; the next expansion adds a row.
  const auto fifth = hangar.ExpandFloor();
  EXPECT_EQ(hangar.floors_[4][1], fifth);
  EXPECT_EQ(hangar.floors_.Length(), 5);
  const auto sixth = hangar.ExpandFloor();
  EXPECT_EQ(hangar.floors_.Length(), 6);
  EXPECT_EQ(hangar.floors_[5][0], sixth);
}

TEST_F(HangarNewGame, AFloorTableWithoutTheBaysFailsClearly) {
  Hangar hangar;
  EXPECT_THROW(hangar.NewGame(), sys::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace gametest
