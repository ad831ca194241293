// A pilot's equipment slots: putting items on and taking them off moves one
// item of stock each way, and a slot that already holds the item stays.

#include <gtest/gtest.h>

#include <memory>

#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/model/Item.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::Character;
using game::ItemData;

// Two helmets (ids 1 and 2) and a gun (id 3), two of each in stock at
// quality 0.
class PilotEquipment : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    for (const auto& [id, category] : {std::pair{1, ItemData::CATEGORY_HEAD}, std::pair{2, ItemData::CATEGORY_HEAD},
                                       std::pair{3, ItemData::CATEGORY_ARMS}}) {
      AddItemRecord(id, category, 0);
      Stack(id)->stock_ = 2;
    }
  }
  std::shared_ptr<game::Item> Stack(int32_t id) { return App().GetItem(id, 0); }
  int32_t Stock(int32_t id) { return Stack(id)->stock_; }

  Character pilot_{1};
};

TEST_F(PilotEquipment, PuttingOnAndTakingOffMovesOneItemOfStock) {
  pilot_.Equip(Stack(1), Character::EQUIP_ARMS);  // the slot follows the item, not the index
  EXPECT_EQ(pilot_.equips_[Character::EQUIP_HEAD], Stack(1));
  EXPECT_FALSE(pilot_.equips_[Character::EQUIP_ARMS]);
  EXPECT_EQ(Stock(1), 1);

  // A second helmet replaces the first, which goes back to stock.
  pilot_.Equip(Stack(2), -1);
  EXPECT_EQ(pilot_.equips_[Character::EQUIP_HEAD], Stack(2));
  EXPECT_EQ(Stock(1), 2);
  EXPECT_EQ(Stock(2), 1);

  // No item: the index names the slot to empty.
  pilot_.Equip(Stack(3), -1);
  pilot_.Equip(nullptr, Character::EQUIP_HEAD);
  EXPECT_FALSE(pilot_.equips_[Character::EQUIP_HEAD]);
  EXPECT_EQ(pilot_.equips_[Character::EQUIP_ARMS], Stack(3));
  EXPECT_EQ(Stock(2), 2);
  EXPECT_EQ(Stock(3), 1);
}

TEST_F(PilotEquipment, AnUnchangedSlotKeepsTheStock) {
  pilot_.Equip(Stack(1), -1);
  pilot_.Equip(Stack(1), -1);
  EXPECT_EQ(Stock(1), 1);
  pilot_.Equip(nullptr, Character::EQUIP_BODY);  // already empty
  EXPECT_FALSE(pilot_.equips_[Character::EQUIP_BODY]);
  // A loaded pilot wears a copy of the stack: the stack itself is the same
  // item.
  pilot_.equips_[Character::EQUIP_HEAD] = std::make_shared<game::Item>(App().itemData_[1], 0);
  pilot_.Equip(Stack(1), -1);
  EXPECT_EQ(Stock(1), 1);
  // An index outside the four slots changes nothing.
  pilot_.Equip(nullptr, Character::EQUIP_END);
  pilot_.Equip(nullptr, -1);
  EXPECT_TRUE(pilot_.equips_[Character::EQUIP_HEAD]);
}

TEST_F(PilotEquipment, TakingOffALoadedCopyReturnsItToTheStack) {
  pilot_.equips_[Character::EQUIP_HEAD] = std::make_shared<game::Item>(App().itemData_[1], 0);
  pilot_.Equip(Stack(2), -1);
  EXPECT_EQ(Stock(1), 3);
  EXPECT_EQ(Stock(2), 1);
}

}  // namespace
}  // namespace gametest
