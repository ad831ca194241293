// The screen table's rows of aircraft lists. A row that needs aircraft
// gives the game exactly its own (the same on every opening, of the
// content's models) and its check takes them away again.

#include <cstdint>
#include <memory>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/model/Airplane.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {

namespace {

// An aircraft of the content's n-th model (a blank model where the
// content has none), as the dealer sells it.
std::shared_ptr<game::Airplane> PlaneListRowPlane(int32_t n = 0) {
  // The reference is to the table that AppData itself holds, so the models handed out are the
  // content's own and the aircraft built on them share those models.
  const auto& models = game::AppData::GetInstance().airplaneData_;
  std::shared_ptr<game::AirplaneData> model;
  for (int32_t i = 0; i < models.Length(); ++i) {
    // The count goes down only at filled entries, because the null test comes first and stops n--
    // from running on a gap. With models {null, A, null, B} and n = 1, A compares 1 with 0 and
    // leaves n at 0, then B matches and is taken.
    if (models[i] && n-- == 0) {
      model = models[i];
      break;
    }
  }
  // Each call makes a new aircraft, so two calls with the same n give two different objects. The
  // rows can therefore tell aircraft apart by pointer. When the content has too few models, a
  // default AirplaneData stands in, so the model passed on is not null.
  return std::make_shared<game::Airplane>(model ? model : std::make_shared<game::AirplaneData>());
}

// Both lists are emptied whichever of them the row filled, so one helper serves the hangar rows
// and the trunk rows alike.
void PlaneListRowClear(game::AppData& app) {
  app.airplanes_.clear();
  app.trunkAirplanes_.clear();
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::PlaneListRows() {
  return {
      {SubForm::TYPE_AIRPLANE_LIST, "the hangar list: an aircraft's information opened and left, then back",
       [](ScreenTable& b) {
         // Assigning the whole list drops anything left in it, so the position and the number of
         // aircraft are known: index 0 is what select opens, and the check counts three.
         b.App().airplanes_ = {PlaneListRowPlane(), PlaneListRowPlane(1), PlaneListRowPlane(2)};
         return std::make_shared<SubForm>(SubForm::TYPE_AIRPLANE_LIST);
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_SELECT);
         const auto info = std::dynamic_pointer_cast<SubForm>(Top());
         // A fatal assertion leaves only this lambda, which is enough to keep the lines below from
         // reading a null form.
         ASSERT_TRUE(info);
         EXPECT_EQ(info->type_, SubForm::TYPE_AIRPLANE_INFO);
         EXPECT_EQ(info->airplane_, b.App().airplanes_[0]);
         // The information screen is taken off through the manager, not by a key. A frame then
         // runs before the list is expected on top again and its back label is pressed.
         game::FormManager::GetInstance().Pop(info);
         b.Frame();
         EXPECT_TRUE(Top().get() == &form);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(form.list1_.Length(), 3);
         PlaneListRowClear(b.App());
       }},
      {SubForm::TYPE_BOARD_AIRPLANELIST, "the boarding list's unboarding row",
       [](ScreenTable& b) {
         b.App().airplanes_ = {PlaneListRowPlane(), PlaneListRowPlane(1)};
         auto form = std::make_shared<SubForm>(SubForm::TYPE_BOARD_AIRPLANELIST);
         // The form is told whose seat is being filled before it opens. That is why the cursor
         // starts on 1: row 0 is the unboarding row and the first hangar aircraft follows it.
         form->airplane_ = b.App().airplanes_[0];
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.select_, 1) << "on the seat's aircraft";
         // One step up from row 1 reaches row 0, and select there has to close the list with
         // PLANELIST_UNBOARD.
         b.Tap(Canvas::KEY_UP);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, SubForm::PLANELIST_UNBOARD, [](ScreenTable& b, const SubForm&) { PlaneListRowClear(b.App()); }},
      {SubForm::TYPE_SALEPLANE_LIST, "the dealer's sale list left by its back label",
       [](ScreenTable& b) {
         b.App().airplanes_ = {PlaneListRowPlane(), PlaneListRowPlane(1)};
         b.App().trunkAirplanes_ = {PlaneListRowPlane(2)};
         // The event's count is noted before the form exists, since earlier rows may have raised
         // it already. The check asks for exactly one more than this, not for a fixed number.
         b.count_ = b.App().eventNum_[252];
         return std::make_shared<SubForm>(SubForm::TYPE_SALEPLANE_LIST);
       },
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().eventNum_[252], b.count_ + 1) << "the dealer's leaving event";
         PlaneListRowClear(b.App());
       }},
      {SubForm::TYPE_TRUNK_PUSH_LIST, "the deposit list: a row marked, then done",
       [](ScreenTable& b) {
         // Two aircraft are the least that can show the mark went to the chosen row only: the
         // second is marked and the first must stay unmarked.
         b.App().airplanes_ = {PlaneListRowPlane(), PlaneListRowPlane(1)};
         return std::make_shared<SubForm>(SubForm::TYPE_TRUNK_PUSH_LIST);
       },
       [](ScreenTable& b, SubForm&) {
         b.Tap(Canvas::KEY_DOWN);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(b.PressLabel("完了"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm& form) {
         // The length is asserted first, as the two reads below need both entries.
         ASSERT_EQ(form.selectList_.Length(), 2);
         EXPECT_FALSE(form.selectList_[0]);
         EXPECT_TRUE(form.selectList_[1]) << "the mark the trunk room reads";
         PlaneListRowClear(b.App());
       }},
      {SubForm::TYPE_TRUNK_POP_LIST, "the withdrawal list: a row marked, then done",
       [](ScreenTable& b) {
         // Only the trunk is filled here, since this list offers what is stored there and the
         // hangar plays no part in it.
         b.App().trunkAirplanes_ = {PlaneListRowPlane(2)};
         return std::make_shared<SubForm>(SubForm::TYPE_TRUNK_POP_LIST);
       },
       [](ScreenTable& b, SubForm&) {
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_TRUE(b.PressLabel("完了"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm& form) {
         ASSERT_EQ(form.list1_.Length(), 1);
         // The list holds 200 for the first trunk aircraft, not its plain position 0, while
         // selectList_ is still read by position.
         EXPECT_EQ(form.list1_[0], 200);
         EXPECT_TRUE(form.selectList_[0]);
         PlaneListRowClear(b.App());
       }},
  };
}

}  // namespace gametest
