// The screen table's rows of the town screens.

#include "tests/game/menus/ScreenTable.h"

#include "game/data/TownData.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::TownRows() {
  return {
      {SubForm::TYPE_TOWN_INFO, "the town information left by its back label",
       [](ScreenTable& b) {
         b.App().townData_[0]->ChangeState(game::BaseData::STATE_FINDED);
         return std::make_shared<SubForm>(SubForm::TYPE_TOWN_INFO);
       },
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
  };
}

}  // namespace gametest
