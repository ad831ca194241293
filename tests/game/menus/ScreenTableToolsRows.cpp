// The screen table's rows of item and tool screens.

#include "tests/game/menus/ScreenTable.h"

#include "game/model/Item.h"

namespace gametest {

namespace {

using game::AppData;
using game::Character;
using game::ItemData;

// The first owned stack of the content whose record is of category.
std::shared_ptr<game::Item> ToolRowsStack(AppData& app, int32_t category) {
  // Stacks are tried in the order of items_, and null stacks and stacks without a record are
  // passed over before the category is read.
  for (const auto& stack : app.items_) {
    if (stack && stack->GetData() && stack->GetData()->category_ == category) return stack;
  }
  return nullptr;
}

// The first tool record of the content made a timed tool of an hour, one
// piece in stock.
std::shared_ptr<ItemData> ToolRowsTimedTool(AppData& app) {
  const auto stack = ToolRowsStack(app, ItemData::CATEGORY_ITEM);
  if (!stack) return nullptr;
  // The record behind the stack is edited in place, so the new effect, time and stock stay in the
  // content after this returns.
  const auto& tool = stack->GetData();
  tool->toolUseEffect_ = game::IntArray{ItemData::USEEFF_STAMINA_SPEED};
  tool->toolUseTime_ = 60;
  // AddStock takes a difference: a stock of 5 gets -4 and a stock of 0 gets 1. Either way one
  // piece is left, so a single use brings the stock to the 0 the row checks at its end.
  tool->AddStock(1 - tool->GetStock());
  return tool;
}


}  // namespace

std::vector<ScreenTable::Row> ScreenTable::ToolsRows() {
  // Shared by the rows that only need leaving; a screen without this label fails the expectation.
  const auto back = [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); };
  return {
      {SubForm::TYPE_EQUIP_ITEM, "the worn weapon offered with the remove row first, removed by select",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_ITEM);
         form->chara_ = b.App().characters_[AppData::CHARA_LEADER];
         form->arg1_ = Character::EQUIP_ARMS;
         // A null stack is let through here, as a lambda that returns a form can't hold a fatal
         // assertion; the steps check it first.
         form->item_ = ToolRowsStack(b.App(), Character::EQUIP_TO_CATEGORY[0]);
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_TRUE(form.item_) << "the content has a weapon";
         // Two rows are needed before row 0 is read and the cursor is expected on row 1.
         ASSERT_GE(form.ary1_.size(), 2u);
         EXPECT_FALSE(form.ary1_[0]) << "the remove row";
         EXPECT_EQ(form.select_, 1) << "the cursor on the worn item";
         // Up takes the cursor from the worn item on row 1 to the remove row on row 0, which
         // select then picks.
         b.Tap(Canvas::KEY_UP);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -99, nullptr, {"外す", "戻る"}},
      Stays(SubForm::TYPE_DYMMY, "reserved"),
      {SubForm::TYPE_INVENTORY_SELECT, "an empty slot's choice left by back",
       [](ScreenTable&) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_INVENTORY_SELECT);
         form->list2_ = game::IntArray{-1, 0};
         return form;
       },
       back, true, -1, nullptr},
      {SubForm::TYPE_USE_INVENTORY_SELECT, "an empty inventory left by back", nullptr, back, true, -1,
       nullptr},
      {SubForm::TYPE_USE_TOOL_SELECT, "the tools in stock listed, left by back", nullptr, back, true, -1,
       nullptr},
      {SubForm::TYPE_USE_TOOL, "a timed tool used, its effect started and saved, closed once shown",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL);
         form->itemData_ = ToolRowsTimedTool(b.App());
         // The number of running effects before the use, so the last check asks for one more
         // whatever was running already.
         b.count_ = static_cast<int32_t>(b.App().usingItems_.size());
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_TRUE(form.itemData_);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.mode_, 1);
         // Its closing line has slid into place by the 15th frame.
         b.DrawnFrames(form, 16);
         // The select that closes the screen is sent once this flag is up.
         EXPECT_TRUE(form.switch1_);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(form.itemData_->GetStock(), 0);
         EXPECT_EQ(static_cast<int32_t>(b.App().usingItems_.size()), b.count_ + 1);
       }},
  };
}

}  // namespace gametest
