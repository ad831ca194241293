// The screen table's rows of the belongings, the sweeping list and the
// minstrel.

#include "tests/game/menus/ScreenTable.h"

#include "game/core/AppData2.h"
#include "game/model/Item.h"

namespace gametest {

namespace {

using game::ItemData;

// The content's first tool made a belonging usable on the base, one piece
// in stock.
std::shared_ptr<game::Item> BelongingsRowsTool(game::AppData& app) {
  // Stacks without a record and records of other categories are passed over, and the search ends
  // at the first match, so one record is changed.
  for (const auto& stack : app.items_) {
    const auto& record = stack ? stack->GetData() : nullptr;
    if (!record || record->category_ != ItemData::CATEGORY_ITEM) continue;
    // The flag is added to those already set, and this line and the next three write to the record
    // GetData gave, not to a copy.
    record->flag_ |= ItemData::FLAG_STORE;
    record->toolUseEffect_ = game::IntArray{ItemData::USEEFF_STAMINA_SPEED};
    record->toolUseTime_ = 60;
    // The difference is added, not the target: a stock of 5 gets -4 and a stock of 0 gets 1, so
    // both end at one piece.
    record->AddStock(1 - record->GetStock());
    return stack;
  }
  return nullptr;
}

}  // namespace

// In each row the first function prepares the app and makes the form, the second drives it with
// keys and labels, and the last, where there is one, checks what remains. A number that the last
// function needs from the setup travels in count_.
std::vector<ScreenTable::Row> ScreenTable::BelongingsRows() {
  return {
      {SubForm::TYPE_BELONGINGS, "a tool chosen and its use opened by the use button, left; the list left by back",
       [](ScreenTable& b) {
         // The tool is prepared before the form is made, so the form can't list the belongings as
         // they were earlier. The result is dropped: the steps below search the form's own list
         // for the tool.
         BelongingsRowsTool(b.App());
         return std::make_shared<SubForm>(SubForm::TYPE_BELONGINGS);
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_FALSE(form.aryList_.empty());
         const auto& all = form.aryList_[0];
         int32_t at = -1;
         for (size_t i = 0; i < all.size(); ++i) {
           const auto item = all[i] ? all[i]->GetItem() : nullptr;
           // There is no break, so the last usable entry wins: with matches at 2 and 5, at ends as
           // 5.
           if (item && item->GetData()->IsUseCafe()) at = static_cast<int32_t>(i);
         }
         // A failed ASSERT leaves this function at once, which keeps -1 from being cast to a huge
         // index further down.
         ASSERT_NE(at, -1) << "the tool is a belonging";
         // The cursor is set directly, so the row doesn't depend on how many key presses lead to
         // the tool.
         form.select_ = at;
         b.Tap(Canvas::KEY_USER1);
         // The cast gives null when the top form is no SubForm, hence the check before type_ is
         // read.
         const auto use = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(use);
         ASSERT_EQ(use->type_, SubForm::TYPE_USE_TOOL);
         EXPECT_EQ(use->itemData_, all[static_cast<size_t>(at)]->GetItem()->GetData());
         EXPECT_TRUE(b.PressLabel("戻る"));
         b.Frame();
         ASSERT_TRUE(Top().get() == &form);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_SWEEP_ITEM, "the overflow goods in one tab, left by back",
       [](ScreenTable& b) {
         // The assignment replaces the whole list, which is why exactly one tab with one entry is
         // expected below.
         b.App().overflowGoods_ = {game::DataPack(b.App().itemData_[0])};
         return std::make_shared<SubForm>(SubForm::TYPE_SWEEP_ITEM);
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_EQ(form.list1_.Length(), 1);
         ASSERT_EQ(form.aryList_[0].size(), 1u);
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.page_, 0) << "one tab";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable& b, const SubForm&) { b.App().overflowGoods_.clear(); }},
      {SubForm::TYPE_MINSTREL, "the points counted up, the choice opened and left by back: kept as the last visit",
       [](ScreenTable& b) {
         // The event's count is taken before the form exists; the last function expects exactly
         // one more, so a second run of the event would fail as well.
         b.count_ = b.App().eventNum_[game::AppData2::EVENT_MINSTREL_EXIT];
         return std::make_shared<SubForm>(SubForm::TYPE_MINSTREL);
       },
       [](ScreenTable& b, SubForm& form) {
         // Three selects walk the form on: the first gives mode 1, the second mode 2 with valueL2_
         // brought up to valueL1_, and the third sets switch1_. Back is pressed only then.
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.mode_, 1);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.mode_, 2);
         EXPECT_EQ(form.valueL2_, form.valueL1_) << "all counted";
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(form.switch1_);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(b.App().eventNum_[game::AppData2::EVENT_MINSTREL_EXIT], b.count_ + 1);
         EXPECT_EQ(b.App().lastPlayPoint_, form.valueL1_);
         EXPECT_EQ(b.App().sysSave_->lngs[AppData::SYSSAVEL_PLAYSCORE], form.valueL1_);
       }},
  };
}

}  // namespace gametest
