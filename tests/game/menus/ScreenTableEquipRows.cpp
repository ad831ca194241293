// The screen table's rows of the equip screens: the slot's part given back
// through the remove row, and the weapon choice left by its back label.

#include "game/data/AirplaneData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::EquipRows() {
  return {
      {SubForm::TYPE_EQUIP_PARTS, "a slot's part removed by the remove row",
       [](ScreenTable&) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_PARTS);
         form->airplane_ = std::make_shared<game::Airplane>(std::make_shared<game::AirplaneData>());
         form->parts_ = std::make_shared<game::Parts>(std::make_shared<game::PartsData>());
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The remove row heads the loose parts of page 0.
         for (int32_t i = 0; i < 100 && form.select_ != 0; ++i) b.Tap(Canvas::KEY_UP);
         ASSERT_EQ(form.select_, 0);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1, [](ScreenTable&, const SubForm& form) { EXPECT_EQ(form.parts_, nullptr) << "the slot is emptied"; }},
      {SubForm::TYPE_EQUIP_ARMS, "the weapon choice left by its back label",
       [](ScreenTable&) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_ARMS);
         form->airplane_ = std::make_shared<game::Airplane>(std::make_shared<game::AirplaneData>());
         return form;
       },
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1, nullptr},
  };
}

}  // namespace gametest
