// The screen table's rows of hangar floor editing and building.

#include "tests/game/menus/ScreenTable.h"

#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/FloorData.h"

namespace gametest {

namespace {

using game::AppData;

// The first empty room of the new game's hangar.
std::shared_ptr<game::HangarFloor> FloorEditRowsEmptyRoom(AppData& app) {
  // The rows of facility selection and build confirmation both take their room from here, and both
  // leave the game with the same choice: the first entry of the list.
  const auto rooms = app.hangar_->GetFloors(game::HangarFloor::MODEL_EMPTY, false);
  // The size is tested before the first entry is read, as indexing an empty vector is undefined.
  // With no empty room the result is null, and the rows store it in floor_ as it is.
  return rooms.empty() ? nullptr : rooms[0];
}

// A bay that parks no aircraft and is not the hangar's last one (the rows
// before may have parked aircraft in the new game's bays): one is built
// when the hangar has none such.
std::shared_ptr<game::HangarFloor> FloorEditRowsFreeBay(AppData& app) {
  const auto bays = app.hangar_->GetFloors(game::HangarFloor::MODEL_PARKING, true);
  // Two bays are the least that let one be torn down while another remains. With a single bay the
  // search is skipped even if that bay is empty, and a second one is built below.
  if (bays.size() >= 2) {
    for (const auto& bay : bays) {
      // The order of the three tests matters: a null array has no length to ask for, and an empty
      // one has no first slot to read. Only slot 0 decides whether the bay counts as free.
      if (bay->planes_.IsNull() || bay->planes_.Length() == 0 || !bay->planes_[0]) return bay;
    }
  }
  // Reached with fewer than two bays, or when the first slot of each bay is taken. From one bay,
  // building makes two, and the new one is the bay handed out.
  return app.hangar_->BuildFloor(game::HangarFloor::MODEL_PARKING, nullptr, true, 0);
}

}  // namespace

// Each row joins a screen type and a title to a function that makes the form, one that drives it,
// the result it should close with and a check for afterwards. nullptr stands where a row needs no
// form of its own or no check.
std::vector<ScreenTable::Row> ScreenTable::FloorEditRows() {
  return {
      {SubForm::TYPE_FLOOR_EDIT, "the grid walked and left by back", nullptr,
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_DOWN);
         EXPECT_EQ(form.select_, 1);
         EXPECT_EQ(form.floorEditImage_.size(), 8u);
         // The check that follows compares eventNum_[345] with 1 itself, not with a count saved
         // before the opening as the team registration's row does.
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_EQ(b.App().eventNum_[345], 1); }},
      {SubForm::TYPE_FLOOR_BUILD, "a bay's tear-down answered はい",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_BUILD);
         // The bay is looked up at each opening, since an earlier run may have torn down the one
         // used before. When no free bay is left the helper builds another.
         form->floor_ = FloorEditRowsFreeBay(b.App());
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_SELECT);
         // A failed ASSERT returns from this function at once, so the second select is not sent to
         // a screen that never raised its question.
         ASSERT_TRUE(form.dialog_);
         // No arrow key comes before this select, so it takes the answer the dialog opens on, and
         // the screen closes with 0.
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 0, nullptr},
      {SubForm::TYPE_CREATE_FLOOR_SELECT, "the facilities paged and left by back",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_CREATE_FLOOR_SELECT);
         form->floor_ = FloorEditRowsEmptyRoom(b.App());
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.page_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_BUILD_CONFIRM, "a workshop's build confirmed without medals",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_BUILD_CONFIRM);
         // The model constant doubles as the index into floorData_, so the data and the kind of
         // floor to build cannot drift apart.
         form->floorData_ = b.App().floorData_[game::HangarFloor::MODEL_WORKSHOP];
         form->floor_ = FloorEditRowsEmptyRoom(b.App());
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_SELECT);
         ASSERT_TRUE(form.dialog_);
         // Accepting the dialog closes the screen with 1. The check then wants value3_ still 0,
         // which is how this row tells a build without medals.
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1, [](ScreenTable&, const SubForm& form) { EXPECT_EQ(form.value3_, 0); }},
      {SubForm::TYPE_BUILD_FINISH, "one finished floor shown after its opening frames",
       [](ScreenTable&) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_BUILD_FINISH);
         // ary1_ holds a single finished floor, so one select after the opening is enough to close
         // the screen.
         form->ary1_ = {std::make_shared<game::DataPack>(AFloor())};
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The select has to come after these 17 drawn frames; the row relies on the opening being
         // over by then.
         b.DrawnFrames(form, 17);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
  };
}

}  // namespace gametest
