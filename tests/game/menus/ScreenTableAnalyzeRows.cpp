// The screen table's rows of item analysis and technology.

#include "tests/game/menus/ScreenTable.h"

#include "game/base/LaboTask.h"
#include "tests/game/menus/WorkshopKit.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::AnalyzeRows() {
  using game::HangarFloor;
  using game::LaboTask;
  return {
      Stays(SubForm::TYPE_WORKSHOP, "a type with no set-up and no update"),
      {SubForm::TYPE_ANALYZE, "a slot moved to and left by back", nullptr,
       [](ScreenTable& b, SubForm& form) {
         // The slots lie side by side, so one step right from slot 0 selects slot 1.
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.select_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_ANALYZE_ITEM, "the only stack on offer chosen",
       [](ScreenTable& b) {
         // The stacks are indices into items_, not item ids. The first is the stack the screen
         // should offer, and its index is the result the row expects.
         const auto stacks = b.KeptStacks(2);
         WorkshopKit::Analysable(stacks[0], 50, static_cast<int32_t>(stacks[1]), 1);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ANALYZE_ITEM);
         form->list2_ = game::IntArray({-1, -1, -1, -1, -1});
         form->value1_ = 0;
         return form;
       },
       [](ScreenTable& b, SubForm&) { b.Tap(Canvas::KEY_SELECT); }, true, 0, nullptr, {},
       [](ScreenTable& b) { return static_cast<int32_t>(b.KeptStacks(1)[0]); }},
      {SubForm::TYPE_ANALYZE_FINISH, "a failed row played and closed by select",
       [](ScreenTable& b) {
         const auto floor = WorkshopKit::Idle(HangarFloor::MODEL_LABORATORY);
         // The task starts out as an analysis so that the check has a change to see: closing the
         // screen must bring its type back to TYPE_NONE.
         floor->laboTask_.Init(LaboTask::TYPE_ANALYZE, game::DataPack());
         // The item id comes from a stack the app data really holds, so the row names an item of
         // the content.
         floor->laboTask_.analyzeResult_ = {{b.App().items_[b.KeptStacks(1)[0]]->itemId_, 0, 0, -1, 0, 0}};
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ANALYZE_FINISH);
         form->floor_ = floor;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The screen has to play its row before select can close it; switch1_ shows that this
         // point is reached after 26 frames.
         b.Frames(26);
         EXPECT_TRUE(form.switch1_);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable&, const SubForm& form) { EXPECT_EQ(form.floor_->laboTask_.type_, LaboTask::TYPE_NONE); }},
      {SubForm::TYPE_LVUP_TECHNOLOGY_LIST, "a page turned and left by back", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_DOWN);
         EXPECT_EQ(form.select_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_TECHNOLOGY_LVUP, "the celebration closed by select from frame 40",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_TECHNOLOGY_LVUP);
         form->technology_ = b.App().technologyData_[0];
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // Frame 40 is the first that takes select, so 45 frames leave a margin of five.
         b.Frames(45);
         EXPECT_TRUE(form.switch1_);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
  };
}

}  // namespace gametest
