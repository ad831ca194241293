// The floor and lottery tables in the game save: a new game resets them and
// a saved game gives their state back.

#include <gtest/gtest.h>

#include "framework/io/serial/Property.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/data/LotData.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;

// Takes one floor and one lottery record through a new game, a save and a load, using the app's
// own entry points. The test keeps its own pointers to both records, so it can spoil their fields
// between the steps and see what each step writes back. The order matters: the system save, the
// game save and the characters are set up before the new game, and the new game runs before
// anything is saved.
TEST_F(GameWorld, FloorAndLotteryStatesGoThroughTheGameSave) {
  auto clock = std::make_shared<testsupport::HeldClock>(7'000'000);
  sys::ScopedClock scoped(clock);
  orvel::ClockTime::ResetForTest();
  AppData& app = App();
  app.InitSystemSaveData();
  app.save_ = AppData::NewGameSave();
  app.save_->strs[AppData::SAVES_NAME] = orvel::String(u"Wing");
  sys::Array<std::shared_ptr<game::Character>> charas(10);
  for (int32_t i = 0; i < 10; ++i) {
    charas[i] = std::make_shared<game::Character>(i);
    charas[i]->name_ = orvel::String(u"P");
  }
  app.characters_ = charas;

  // Column 5 is the number owned at the start, which is why haveNum_ is 2 after the new game.
  const auto floor = std::make_shared<game::FloorData>(FloorRow().Set(5, "2").Line());
  app.floorData_ = AppData::AdjustDataList(sys::Array<std::shared_ptr<game::FloorData>>{floor});
  const auto lot = std::make_shared<game::LotData>(LotRow().Line());
  app.lotData_ = sys::Array<std::shared_ptr<game::LotData>>{lot};
  // These values differ from the starting ones, so the checks after NewGame show a real reset: 9
  // back to 0, and free_ back to true.
  floor->buildCount_ = 9;
  lot->free_ = false;

  AddNewGameFloorModels(app);  // the base a new game builds
  auto leader = std::make_shared<game::Character>(0);
  leader->name_ = orvel::String(u"Lead");
  app.NewGame(0, leader);
  EXPECT_EQ(floor->buildCount_, 0);
  EXPECT_EQ(floor->haveNum_, 2);
  EXPECT_TRUE(lot->free_);

  floor->state_ = game::FloorData::STATE_FINDED;
  floor->buildCount_ = 3;
  floor->haveNum_ = 4;
  lot->totalCount_ = 11;
  lot->free_ = false;
  app.SaveGame(false, true);
  // Wiping the counts and the free mark after saving means that 3, 4 and 11 can only come back
  // from the saved data.
  floor->buildCount_ = 0;
  floor->haveNum_ = 0;
  lot->totalCount_ = 0;
  lot->free_ = true;
  app.LoadGame(0, orvel::ByteArray());
  EXPECT_EQ(floor->state_, game::FloorData::STATE_FINDED);
  EXPECT_EQ(floor->buildCount_, 3);
  EXPECT_EQ(floor->haveNum_, 4);
  EXPECT_EQ(lot->totalCount_, 11);
  EXPECT_FALSE(lot->free_);
}

}  // namespace
}  // namespace gametest
