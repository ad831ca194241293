// The screen table's rows of shops and the aircraft purchase.

#include <memory>

#include "game/data/AirplaneData.h"
#include "game/data/TownData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {

namespace {

// The first tool model, on sale at 1000.
std::shared_ptr<game::ItemData> ShopRowTool(game::AppData& app) {
  // The loop ends at the first match, and null comes back if the content has no tool. The record
  // is changed in place, not copied, so the shop and the rest of the game see the same price and
  // sale mark.
  for (int32_t i = 0; i < app.itemData_.Length(); ++i) {
    const auto& item = app.itemData_[i];
    if (!item || !item->IsTool()) continue;
    // The purchase row's expected balance of 99000 rests on this price.
    item->price_ = 1000;
    item->shopSale_ = true;
    return item;
  }
  return nullptr;
}

}  // namespace

// Most rows are put together from three helpers: shopScreen notes an event's count and makes the
// form, back drives it, and leaves compares the count afterwards. A row must give shopScreen and
// leaves the same event number, or two different counters would be compared.
std::vector<ScreenTable::Row> ScreenTable::ShopRows() {
  // A shop of type that opens over the base; the count is the runs of event.
  const auto shopScreen = [](ScreenTable& b, int32_t type, int32_t event) {
    // Taken before the form is opened, so a run of the event during opening counts as well as one
    // on leaving.
    b.count_ = b.App().eventNum_[event];
    return std::make_shared<SubForm>(type);
  };
  // Back from a shop: its keeper's EXIT event runs and it closes.
  const auto leaves = [](int32_t event) {
    // The event number is captured by value because the check outlives this call. A second run of
    // the event fails the check just as a missing one does.
    return [event](ScreenTable& b, const SubForm&) {
      EXPECT_EQ(b.App().eventNum_[event], b.count_ + 1) << "the keeper sees the player off";
    };
  };
  const auto back = [](ScreenTable& b, SubForm&) {
    b.Frame();
    EXPECT_TRUE(b.PressLabel("戻る"));
  };
  return {
      {SubForm::TYPE_TANSEL_SHOP, "the merchant's item bought, then the shop left by back",
       [shopScreen](ScreenTable& b) {
         // The shelf is emptied first so that the tool added next is the single entry, the one at
         // index 0 that the steps below select.
         b.App().shopGoods_.clear();
         b.App().AddShopGoods(game::DataPack(std::make_shared<game::Item>(ShopRowTool(b.App()))), 2);
         b.App().save_->lngs[AppData::SAVEL_MONEY] = 100000;
         return shopScreen(b, SubForm::TYPE_TANSEL_SHOP, 268);
       },
       [](ScreenTable& b, SubForm& shop) {
         b.Frame();
         // The cursor is set directly, so the purchase does not depend on where the shop places it
         // on opening.
         shop.select_ = 0;
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
         // The tool costs 1000, so 100000 falls to 99000.
         EXPECT_EQ(b.App().save_->lngs[AppData::SAVEL_MONEY], 99000) << "the item is paid";
         // This has to be an ASSERT, since front() on an empty vector is undefined. The entry
         // stays on the shelf because one of the two pieces is still unsold.
         ASSERT_EQ(b.App().shopGoods_.size(), 1u);
         EXPECT_EQ(b.App().shopGoods_.front().opt_[0], 1) << "the merchant has one left";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, leaves(268)},
      {SubForm::TYPE_TOWN_SHOP, "a town's shop left by back, the town's leave event once",
       [shopScreen](ScreenTable& b) {
         // The counter is zeroed before shopScreen reads it, so count_ is 0 and the check asks for
         // exactly 1. Zeroing it afterwards would leave count_ with an old value.
         b.App().eventNum_[291] = 0;
         auto shop = shopScreen(b, SubForm::TYPE_TOWN_SHOP, 291);
         shop->town_ = std::make_shared<game::TownData>();
         return shop;
       },
       back, true, -1, leaves(291)},
      {SubForm::TYPE_PLANE_SHOP, "the aircraft shop left by back",
       [shopScreen](ScreenTable& b) { return shopScreen(b, SubForm::TYPE_PLANE_SHOP, 249); }, back, true, -1,
       leaves(249)},
      {SubForm::TYPE_WEAPON_SHOP, "the weapon shop left by back",
       [shopScreen](ScreenTable& b) { return shopScreen(b, SubForm::TYPE_WEAPON_SHOP, 258); }, back, true, -1,
       leaves(258)},
      {SubForm::TYPE_CUSTOM_SHOP, "the custom-parts shop left by back",
       [shopScreen](ScreenTable& b) { return shopScreen(b, SubForm::TYPE_CUSTOM_SHOP, 374); }, back, true, -1,
       leaves(374)},
      {SubForm::TYPE_PAWN_SHOP, "the weapon dealer's pawn shop left by back",
       [shopScreen](ScreenTable& b) {
         // This row does not use leaves, as its counter belongs to the event for entering. count_
         // is read before the shop opens, so the run on entry is the one that makes the
         // difference.
         auto shop = shopScreen(b, SubForm::TYPE_PAWN_SHOP, 261);
         shop->chara_ = std::make_shared<game::Character>(13);
         return shop;
       },
       back, true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().eventNum_[261], b.count_ + 1) << "the dealer's pawn ENTER event";
       }},
      {SubForm::TYPE_TOOL_SHOP, "the tool shop left by back",
       [shopScreen](ScreenTable& b) { return shopScreen(b, SubForm::TYPE_TOOL_SHOP, 509); }, back, true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().eventNum_[509], b.count_ + 1);
         EXPECT_TRUE(b.App().Check(AppData::FLAG_TOOL_SHOP_OK)) << "the tool shop is known";
       }},
      {SubForm::TYPE_BUY_PLANE_SELECT, "the game's first aircraft bought: select, yes",
       [](ScreenTable& b) {
         // With the flag off, the purchase counts as the first one, which is handed over by a
         // story event instead of joining airplanes_ at once.
         b.App().Off(AppData::FLAG_FIRST_PLANE);
         b.App().save_->lngs[AppData::SAVEL_MONEY] = 100000;
         b.count_ = static_cast<int32_t>(b.App().airplanes_.size());
         auto purchase = std::make_shared<SubForm>(SubForm::TYPE_BUY_PLANE_SELECT);
         purchase->ary1_.push_back(std::make_shared<game::DataPack>(
             std::make_shared<game::Airplane>(b.App().airplaneData_[5])));
         return purchase;
       },
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         // The first select picks the aircraft and brings up the question, and the second answers
         // it with yes.
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
       },
       true, 1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_TRUE(b.App().Check(AppData::FLAG_FIRST_PLANE));
         // The count is still unchanged here. The purchase has only noted model 5 for delivery,
         // and the aircraft joins airplanes_ with the hand-over below.
         EXPECT_EQ(static_cast<int32_t>(b.App().airplanes_.size()), b.count_) << "the story event hands it over";
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_DELIVER_PLANE], 5);
         // The content's story event hands the aircraft over on the base a
         // few frames on, on its own screen, which select dismisses.
         b.Frames(12);
         // The cast gives null if the top form is not a SubForm, and the ASSERT tests the pointer
         // before it reads type_.
         const auto handed = std::dynamic_pointer_cast<SubForm>(b.Top());
         ASSERT_TRUE(handed && handed->type_ == SubForm::TYPE_GET_AIRPLANE) << "the hand-over's screen";
         ASSERT_TRUE(handed->airplane_ && handed->airplane_->GetData());
         EXPECT_EQ(handed->airplane_->GetData()->id_, 5);
         EXPECT_EQ(static_cast<int32_t>(b.App().airplanes_.size()), b.count_ + 1);
         b.DrawnFrames(*handed, SubForm::RESULT_SELECT_FRAME);
         // The test has already found the base on top before it runs this check, so the check may
         // drive the bench on, but it has to dismiss the screen it brought up.
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(b.BaseOnTop());
       }},
  };
}

}  // namespace gametest
