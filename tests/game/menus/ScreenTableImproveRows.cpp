// The screen table's rows of aircraft customisation and the work confirmation.

#include "tests/game/menus/ScreenTable.h"

#include "game/base/LaboTask.h"
#include "game/data/TechnologyData.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/WorkshopKit.h"

namespace gametest {

namespace {

using game::HangarFloor;
using game::LaboTask;

// An aircraft with a part in its first slot, opened for customisation.
std::shared_ptr<game::SubForm> ImproveRowsPlane() {
  auto plane = WorkshopKit::Plane();
  // This is the slot the row reads back as parts_[0][0]. Without a part here there would be
  // nothing for 外す to take off.
  plane->Equip(WorkshopKit::Loose(0), 0, 0);
  auto form = std::make_shared<game::SubForm>(game::SubForm::TYPE_IMPROVE_PLANE);
  form->airplane_ = plane;
  return form;
}

// A customisation's confirmation: a new part in the first slot, which the
// opening left empty, on an idle workshop.
std::shared_ptr<game::SubForm> ImproveRowsConfirm() {
  auto plane = WorkshopKit::Plane();
  const auto part = WorkshopKit::Loose(1);
  // The aircraft already carries the new part when the confirmation opens. ary1_ below holds what
  // the slot had before, so the work to be done is the difference between the two.
  plane->Equip(part, 0, 0);
  auto form = std::make_shared<game::SubForm>(game::SubForm::TYPE_IMPROVE_CONFIRM);
  form->airplane_ = plane;
  form->ary1_ = {nullptr};
  // The cost comes from the very part that was equipped, so the amount shown and the work planned
  // agree if the kit's parts change.
  form->value1_ = static_cast<int32_t>(part->GetImproveCost());
  form->floor_ = WorkshopKit::Idle(HangarFloor::MODEL_WORKSHOP);
  return form;
}

// The notice of a customisation just started on a workshop: a part taken
// off the aircraft's first slot.
std::shared_ptr<game::SubForm> ImproveRowsStart() {
  auto plane = WorkshopKit::Plane();
  const auto part = WorkshopKit::Loose(0);
  plane->Equip(part, 0, 0);
  const auto floor = WorkshopKit::Idle(HangarFloor::MODEL_WORKSHOP);
  // A reference, so that the calls below change the floor's own task. On a copy they would leave
  // the floor idle, and the notice would have no started work to show.
  LaboTask& task = floor->laboTask_;
  // Init gives the task its type and its aircraft, the work is added next, and Start comes last,
  // once the task is complete.
  task.Init(LaboTask::TYPE_IMPROVE, game::DataPack(plane));
  task.AddWorkTask(0, -1, static_cast<int32_t>(LaboTask::GetWorkTime(plane, part, false)));
  task.Start();
  auto form = std::make_shared<game::SubForm>(game::SubForm::TYPE_WORKSHOP_START);
  form->floor_ = floor;
  return form;
}

// True when at least one floor of the model has a started task of the type. It searches the hangar
// rather than the form's own floor, and an empty list gives false.
bool ImproveRowsStarted(int32_t model, int32_t type) {
  const auto floors = game::AppData::GetInstance().hangar_->GetFloors(model, true);
  for (const auto& floor : floors) {
    // The type alone is not enough: Init sets it on a task that has not been started, as the
    // finish row below does.
    if (floor->laboTask_.type_ == type && floor->laboTask_.start_) return true;
  }
  return false;
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::ImproveRows() {
  return {
      {SubForm::TYPE_IMPROVE_PLANE, "a held part taken off, then back and yes", [](ScreenTable&) { return ImproveRowsPlane(); },
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         EXPECT_TRUE(b.PressLabel("外す"));
         // The part leaves the aircraft itself as soon as the label is pressed, before anything is
         // confirmed. That is why going back has to restore it, which the check looks at.
         EXPECT_FALSE(form.airplane_->parts_[0][0]);
         EXPECT_TRUE(b.PressLabel("戻る"));
         // Going back raises a question, and this select answers yes. The frame after it lets the
         // screen take the answer.
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
       },
       true, -1,
       [](ScreenTable&, const SubForm& form) { EXPECT_TRUE(form.airplane_->parts_[0][0]) << "the part is back"; },
       {"外す", "戻る"}},
      {SubForm::TYPE_WORKSHOP_START, "the notice closed by select", [](ScreenTable&) { return ImproveRowsStart(); },
       [](ScreenTable& b, SubForm&) { b.Tap(Canvas::KEY_SELECT); }, true, -1, nullptr},
      {SubForm::TYPE_IMPROVE_CONFIRM, "started without medals", [](ScreenTable&) { return ImproveRowsConfirm(); },
       [](ScreenTable& b, SubForm&) {
         // Starting takes two selects, one on the screen and one for its confirmation. The screen
         // then closes with 1, and the check looks for the started task in the hangar.
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1,
       [](ScreenTable&, const SubForm&) {
         EXPECT_TRUE(ImproveRowsStarted(HangarFloor::MODEL_WORKSHOP, LaboTask::TYPE_IMPROVE));
       }},
      {SubForm::TYPE_IMPROVE_FINISH, "a finished customisation played and closed by select",
       [](ScreenTable&) {
         auto plane = WorkshopKit::Plane();
         const auto part = WorkshopKit::Loose(2);
         plane->Equip(part, 0, 0);
         const auto floor = WorkshopKit::Idle(HangarFloor::MODEL_WORKSHOP);
         // The task is prepared but Start is not called: the finish screen only needs the aircraft
         // and the part that went in.
         floor->laboTask_.Init(LaboTask::TYPE_IMPROVE, game::DataPack(plane));
         // The part is both on the aircraft and in insertData_, as the same object, so what the
         // screen presents matches what the aircraft carries.
         floor->laboTask_.insertData_ = {std::make_shared<game::DataPack>(part)};
         auto form = std::make_shared<SubForm>(SubForm::TYPE_IMPROVE_FINISH);
         form->floor_ = floor;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The loop ends as soon as mode_ is 2. The limit of 40 frames turns a screen that gets
         // stuck into a failed expectation on the next line instead of an endless loop.
         for (int32_t i = 0; i < 40 && form.mode_ != 2; ++i) b.Frame();
         EXPECT_EQ(form.mode_, 2);
         // Closing is what frees the workshop: the check expects the floor's task to be back at
         // TYPE_NONE.
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable&, const SubForm& form) { EXPECT_EQ(form.floor_->laboTask_.type_, LaboTask::TYPE_NONE); }},
      {SubForm::TYPE_REINFORCE_CONFIRM, "a planned item's work left by back",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_CONFIRM);
         form->parts_ = WorkshopKit::Loose(0);
         // KeptStacks yields indices into items_. The check asks for the same stack again with the
         // same call, so the row depends on both calls giving the same index.
         const size_t stack = b.KeptStacks(1)[0];
         form->qlist1_ = {game::IntArray({static_cast<int32_t>(stack), 0, 0})};
         form->floor_ = WorkshopKit::Idle(HangarFloor::MODEL_WORKSHOP);
         // The stock is noted before the screen opens and plans its work. count_ belongs to the
         // table because these functions capture nothing and need a place to pass the number on to
         // the check.
         b.count_ = static_cast<int32_t>(b.App().items_[stack]->GetStock());
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The workshop was handed over idle, so this one task was added by the screen when it
         // opened. Back must therefore undo it, leaving the task at TYPE_NONE and the stock as
         // counted.
         EXPECT_EQ(form.floor_->laboTask_.workTask_.size(), 1u);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(form.floor_->laboTask_.type_, LaboTask::TYPE_NONE);
         EXPECT_EQ(b.App().items_[b.KeptStacks(1)[0]]->GetStock(), b.count_);
       }},
      {SubForm::TYPE_ANALYZE_CONFIRM, "an analysis left by back",
       [](ScreenTable& b) {
         // Two different stacks are needed: the first is the one analysed, and the second is named
         // in the data that Analysable sets up for it.
         const auto stacks = b.KeptStacks(2);
         WorkshopKit::Analysable(stacks[0], 50, static_cast<int32_t>(stacks[1]), 3);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ANALYZE_CONFIRM);
         // Five places, of which only the first is filled; -1 marks a place without an item, as it
         // can be no index into items_.
         form->list1_ = game::IntArray({static_cast<int32_t>(stacks[0]), -1, -1, -1, -1});
         form->floor_ = WorkshopKit::Idle(HangarFloor::MODEL_LABORATORY);
         return form;
       },
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1,
       [](ScreenTable&, const SubForm& form) { EXPECT_EQ(form.floor_->laboTask_.type_, LaboTask::TYPE_NONE); }},
      {SubForm::TYPE_LVUP_TECHNOLOGY_CONFIRM, "a technology's evolution started without medals",
       [](ScreenTable& b) {
         const auto& tech = b.App().technologyData_[0];
         // The technology is the game's own record, not a copy, so its level outlasts the screen.
         // Setting it to 0 gives each opening the same starting point.
         tech->level_ = 0;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_LVUP_TECHNOLOGY_CONFIRM);
         form->technology_ = tech;
         form->floor_ = WorkshopKit::Idle(HangarFloor::MODEL_LABORATORY);
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         // As with the customisation, the first select asks for the start and the second confirms
         // it, closing the screen with 1.
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1,
       [](ScreenTable&, const SubForm&) {
         // Both arguments differ from the customisation's check: this work runs in a laboratory,
         // and a workshop's task would not be found here.
         EXPECT_TRUE(ImproveRowsStarted(HangarFloor::MODEL_LABORATORY, LaboTask::TYPE_TECHNOLOGY));
       }},
  };
}

}  // namespace gametest
