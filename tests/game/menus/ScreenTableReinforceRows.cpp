// The screen table's rows of reinforcing parts: a part model of two
// reinforcement slots is put into the bench's content the first time a row
// needs it; the rows work with the content's two improvement materials.

#include <memory>
#include <vector>

#include "game/data/PartsData.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {

namespace {

using game::DataPack;
using game::IntArray;
using game::LaboTask;
using game::Parts;
using game::PartsData;

// The content's light alloy and hardened resin.
constexpr int32_t kReinforceRowsMaterial = 750;
constexpr int32_t kReinforceRowsOther = 751;
// The number is used both as the place in partsData_ and as the copy's id_, so a lookup by either
// finds it.
constexpr int32_t kReinforceRowsModel = 9;
// The reinforceable copy of a default part put at kReinforceRowsModel.
constexpr char16_t kReinforceRowsModelName[] = u"改造砲";

// A loose part of two slots, slot 0 holding the other material when
// filled (its effect found, as putting it in finds it); one piece of the
// first material in stock.
std::shared_ptr<Parts> ReinforceRowsPart(game::AppData& app, bool filled) {
  // The name tells whether the copy is already in place. An empty place, or another part standing
  // there, is replaced, and later calls find the copy and keep it.
  const auto& placed = app.partsData_[kReinforceRowsModel];
  if (!placed || placed->name_ != orvel::String(kReinforceRowsModelName)) {
    auto model = std::make_shared<PartsData>(*app.partsData_[5]);
    model->id_ = kReinforceRowsModel;
    model->name_ = orvel::String(kReinforceRowsModelName);
    // The values get an array of their own before one is written, so that the default part 5 does
    // not gain reinforcement slots as well.
    model->speck_ = model->speck_.Clone();
    model->speck_[PartsData::SPECK_REINFORCE] = 2;
    model->reinforceGroup_ = 0;
    app.partsData_[kReinforceRowsModel] = model;
  }
  // The stock is set, not added to, so each row starts with exactly one piece whatever an earlier
  // row used up.
  if (const auto material = app.GetItem(kReinforceRowsMaterial, 0)) material->stock_ = 1;
  auto part = std::make_shared<Parts>(app.partsData_[kReinforceRowsModel]);
  if (filled) {
    part->SetReinforceSlot(0, app.GetItem(kReinforceRowsOther, 0));
    // The found effect is noted on the model, not on the part, so it also holds for the parts that
    // later calls make of this model.
    app.partsData_[kReinforceRowsModel]->SetFindReinforce(kReinforceRowsOther, true);
  }
  // Every call leaves one more loose part in stock. A row that needs its own part should use the
  // returned pointer.
  app.AddStockParts(part, false);
  return part;
}

// A workshop with no task is reused and a new one is built only when all are busy. With two built
// and the first at work, the second is returned. The rows need an idle floor because one of them
// starts a task on it.
std::shared_ptr<game::HangarFloor> ReinforceRowsWorkshop(game::AppData& app) {
  const auto built = app.hangar_->GetFloors(game::HangarFloor::MODEL_WORKSHOP, true);
  for (const auto& floor : built) {
    if (floor->laboTask_.type_ == LaboTask::TYPE_NONE) return floor;
  }
  return app.hangar_->BuildFloor(game::HangarFloor::MODEL_WORKSHOP, nullptr, true, 0);
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::ReinforceRows() {
  return {
      {SubForm::TYPE_REINFORCE_PARTS_SELECT, "a part chosen opens its plan; both left by back",
       [](ScreenTable& b) {
         // The returned part is not needed: the form finds it in the stock.
         ReinforceRowsPart(b.App(), false);
         return std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_PARTS_SELECT);
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         b.Tap(Canvas::KEY_SELECT);
         const auto plan = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(plan);
         ASSERT_EQ(plan->type_, SubForm::TYPE_REINFORCE_PARTS);
         // The part must have reached the plan and have slots, since a form of the right type
         // alone would not show that the choice was passed on.
         EXPECT_TRUE(plan->parts_ && plan->parts_->IsReinforce());
         EXPECT_TRUE(b.PressLabel("戻る"));
         EXPECT_TRUE(Top().get() == &form);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_REINFORCE_PARTS_ITEM, "the second cell picked",
       [](ScreenTable& b) {
         // As the plan opens it: for the part's first slot, with the stock
         // of every item.
         game::AppData& app = b.App();
         const auto part = ReinforceRowsPart(app, false);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_PARTS_ITEM);
         // The cells hold item indices, not item ids. The resin comes first and the alloy second,
         // so one step down picks the alloy, which the check expects.
         form->list1_ = IntArray{app.GetItemIndex(kReinforceRowsOther, 0), app.GetItemIndex(kReinforceRowsMaterial, 0)};
         // The stock is laid out by the same index as items_, with 0 for a gap: stocks of 3, a
         // null and 1 give {3, 0, 1}. Leaving gaps out would shift every item after them.
         IntArray stock(static_cast<int32_t>(app.items_.size()));
         for (size_t k = 0; k < app.items_.size(); ++k) {
           stock[static_cast<int32_t>(k)] = app.items_[k] ? app.items_[k]->stock_ : 0;
         }
         form->list2_ = stock;
         form->parts_ = part;
         // This pointer shares ownership with the part but points at its slot 0. The slot is never
         // deleted by itself, and the part lives as long as the form holds either pointer.
         form->reinSlot_ = std::shared_ptr<game::PartsReinforceSlot>(part, &part->reinforceSlot_[0]);
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         b.Tap(Canvas::KEY_DOWN);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 0,
       [](ScreenTable& b, const SubForm& form) { EXPECT_EQ(form.item_, b.App().GetItem(kReinforceRowsMaterial, 0)); }},
      {SubForm::TYPE_REINFORCE_PARTS, "an item planned, then left by back without a question",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_PARTS);
         form->parts_ = ReinforceRowsPart(b.App(), false);
         // The plan is opened for a workshop that has no task, as the helper returns only such a
         // floor.
         form->floor_ = ReinforceRowsWorkshop(b.App());
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         b.Tap(Canvas::KEY_SELECT);
         const auto pick = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(pick);
         ASSERT_EQ(pick->type_, SubForm::TYPE_REINFORCE_PARTS_ITEM);
         b.Tap(Canvas::KEY_SELECT);
         ASSERT_TRUE(Top().get() == &form);
         // The plan keeps the item's index in the form. The part's own slot is not touched yet,
         // which is why leaving can simply drop it.
         EXPECT_EQ(form.qlist1_[0][0], b.App().GetItemIndex(kReinforceRowsMaterial, 0));
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm& form) {
         // Slot 0 still reads -1, which is empty, and the one piece is still in stock: planning
         // alone neither fills a slot nor uses material.
         EXPECT_EQ(form.parts_->reinforceSlot_[0].itemId_, -1) << "the plan is dropped";
         EXPECT_EQ(b.App().GetStockItem(kReinforceRowsMaterial, 0), 1);
       }},
      {SubForm::TYPE_REINFORCE_REMOVE, "the deletion chosen",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_REMOVE);
         // The part is made with slot 0 filled, and item_ and reinSlot_ below must name that same
         // material and slot.
         form->parts_ = ReinforceRowsPart(b.App(), true);
         form->item_ = b.App().GetItem(kReinforceRowsOther, 0);
         // As in the item row, the pointer keeps the whole part alive while it refers to one slot
         // inside it.
         form->reinSlot_ = std::shared_ptr<game::PartsReinforceSlot>(form->parts_, &form->parts_->reinforceSlot_[0]);
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 0, nullptr},
      {SubForm::TYPE_REINFORCE_FINISH, "an inserted material played back to the end",
       [](ScreenTable& b) {
         game::AppData& app = b.App();
         const auto part = ReinforceRowsPart(app, false);
         const auto floor = ReinforceRowsWorkshop(app);
         LaboTask& task = floor->laboTask_;
         // The task is set up first, then given its work, then started. Its type has to stay on
         // the floor, as the finish screen takes what it shows from there.
         task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(part));
         task.AddWorkTask(std::make_shared<DataPack>(app.GetItem(kReinforceRowsMaterial, 0)), 1, 60000);
         task.Start();
         // The work's rows applied, as the floor applies them.
         part->SetReinforceSlot(1, app.GetItem(kReinforceRowsMaterial, 0));
         // The material was put in by hand above, so the work lists are emptied to leave the floor
         // as it stands when the work is done. The task itself is not reset, since that is left to
         // the screen.
         task.workTask_.clear();
         task.workData_.clear();
         auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_FINISH);
         form->floor_ = floor;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The playback is given at most 200 frames to reach mode 2. The assertion after the loop
         // tells arriving from running out of frames.
         for (int32_t i = 0; i < 200 && form.mode_ != 2; ++i) b.Frame();
         ASSERT_EQ(form.mode_, 2);
         b.Frames(3);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable&, const SubForm& form) {
         // The material must still be in slot 1 after the playback, the slot it was put into by
         // the maker.
         EXPECT_EQ(form.parts_->reinforceSlot_[1].itemId_, kReinforceRowsMaterial);
         // Closing the screen frees the floor, so the helper can hand the same workshop to a later
         // row.
         EXPECT_EQ(form.floor_->laboTask_.type_, LaboTask::TYPE_NONE);
       }},
  };
}

}  // namespace gametest
