// The gallery's scenes of the base's building grid, its floors and their build
// choices, and the parts' effects, attributes, paint and pupils.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/ComposeKit.h"
#include "tests/game/menus/GalleryBench.h"

namespace gametest {

namespace {

using game::AppData;
using game::HangarFloor;
using game::IntArray;
using game::SubForm;
using SubFormPtr = std::shared_ptr<SubForm>;

// The base's floors in grid order.
std::vector<std::shared_ptr<HangarFloor>> BaseFloors(AppData& app) {
  std::vector<std::shared_ptr<HangarFloor>> out;
  // Without a hangar the list is empty, so FirstFloor returns null instead of failing.
  if (!app.hangar_) return out;
  for (const auto& row : app.hangar_->floors_) {
    // A null row is passed over by the loop's condition and a null cell is left out, so a floor's
    // index in the result need not match its place in the grid.
    for (int32_t c = 0; !row.IsNull() && c < row.Length(); ++c) {
      if (row[c]) out.push_back(row[c]);
    }
  }
  return out;
}

// The first floor of the model (with an aircraft parked when parked).
std::shared_ptr<HangarFloor> FirstFloor(AppData& app, int32_t model, bool parked = false) {
  for (const auto& floor : BaseFloors(app)) {
    // Only the first parking place counts: a floor whose aircraft stands in a later place is not
    // taken as holding one.
    const bool holds = !floor->planes_.IsNull() && floor->planes_.Length() > 0 && floor->planes_[0];
    // With parked false the floor matches whether or not an aircraft stands in it.
    if (floor->modelId_ == model && (!parked || holds)) return floor;
  }
  return nullptr;
}

}  // namespace

std::vector<GalleryBench::SceneRow> GalleryBench::BuildScenes() {
  // The grid as the builder's talk opens it, its cursor moved onto the
  // first empty room.
  const auto OpenGrid = [](GalleryBench& b) -> SubFormPtr {
    const SubFormPtr grid = b.Open(std::make_shared<SubForm>(SubForm::TYPE_FLOOR_EDIT));
    b.Frames(2);
    for (size_t i = 0; i < grid->floorTable_.size(); ++i) {
      const auto& cell = grid->floorTable_[i];
      // When no cell is an empty room the loop ends without a change, and the cursor stays where
      // the screen itself put it.
      if (!cell || cell->modelId_ != HangarFloor::MODEL_EMPTY) continue;
      // The table runs row by row with two cells to a row: index 11 is row 5, column 1, and the
      // scroll below becomes 2. For rows 0 to 3 the scroll stays 0.
      const int32_t row = static_cast<int32_t>(i / 2);
      grid->select_ = row;
      grid->select2_ = static_cast<int32_t>(i % 2);
      grid->scrollValue_ = std::max(0, row - 3);
      break;
    }
    b.Frames(2);
    return grid;
  };
  // The rows are run after this function has returned, so those that use OpenGrid hold it by copy.
  return {
      {SubForm::TYPE_FLOOR_EDIT, [OpenGrid](GalleryBench& b) -> SubFormPtr { return OpenGrid(b); }},
      // A bay with the player's aircraft, tapped on the base.
      {SubForm::TYPE_FLOOR_INFO,
       [](GalleryBench& b) -> SubFormPtr {
         auto info = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
         auto floor = FirstFloor(b.App(), HangarFloor::MODEL_PARKING, true);
         // A base with no aircraft in the first place of a parking floor shows its first store
         // floor instead.
         if (!floor) floor = FirstFloor(b.App(), HangarFloor::MODEL_STORE);
         info->floor_ = floor;
         return b.Open(info);
       }},
      // An empty bay chosen on the grid for removal.
      {SubForm::TYPE_FLOOR_BUILD,
       [OpenGrid](GalleryBench& b) -> SubFormPtr {
         // The grid is opened first so that it lies under the removal screen, and CloseToBase
         // later closes both.
         OpenGrid(b);
         auto removal = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_BUILD);
         auto floor = FirstFloor(b.App(), HangarFloor::MODEL_STORE);
         removal->floor_ = floor;
         return b.Open(removal);
       }},
      // An empty room chosen on the grid: the catalogue of what it may hold.
      {SubForm::TYPE_CREATE_FLOOR_SELECT,
       [OpenGrid](GalleryBench& b) -> SubFormPtr {
         const SubFormPtr grid = OpenGrid(b);
         auto choice = std::make_shared<SubForm>(SubForm::TYPE_CREATE_FLOOR_SELECT);
         // Turns the cursor back into a table index, the reverse of the split in OpenGrid: row 5,
         // column 1 gives 11. An index past the table's end gives a null floor.
         const auto index = static_cast<size_t>(grid->select_) * 2 + static_cast<size_t>(grid->select2_);
         choice->floor_ = index < grid->floorTable_.size() ? grid->floorTable_[index] : nullptr;
         return b.Open(choice);
       }},
      {SubForm::TYPE_CHOOSE_PARTS_SE,
       [](GalleryBench& b) -> SubFormPtr {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_CHOOSE_PARTS_SE);
         form->parts_ = std::make_shared<game::Parts>(composekit::PartModel(b.App(), true));
         // The part carries the same four numbers as the first row of qlist1_, while the second
         // row differs from them.
         form->parts_->specialEffects_ = sys::Array<IntArray>{IntArray{0, 5, 0, 0}};
         form->qlist1_ = {IntArray{0, 5, 0, 0}, IntArray{1, 12, 1, 0}};
         form->select_ = 1;
         return b.Open(form);
       }},
      {SubForm::TYPE_CHOOSE_PARTS_ATTRIBUTE,
       [](GalleryBench& b) -> SubFormPtr {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_CHOOSE_PARTS_ATTRIBUTE);
         form->parts_ = std::make_shared<game::Parts>(composekit::PartModel(b.App(), true));
         // The list pairs the part's own attribute with the next number, so an attribute of 2
         // gives 2 and 3.
         const int32_t a = form->parts_->attribute_;
         form->list1_ = IntArray{a, a + 1};
         return b.Open(form);
       }},
      // The painter's colours offered for an aircraft of the first model.
      {SubForm::TYPE_PAINT_COLOR,
       [](GalleryBench& b) -> SubFormPtr {
         // A reference to the save's own string: the undo runs once the screens are closed, long
         // after this function returns, and must write into the save. The old value is kept before
         // the assignment below replaces it.
         auto& colors = b.App().save_->strs[AppData::SAVES_PAINT_COLORS];
         const String kept = colors;
         b.Undo([&colors, kept] { colors = kept; });
         colors = String(u"0,1,2,5");
         auto form = std::make_shared<SubForm>(SubForm::TYPE_PAINT_COLOR);
         form->airplane_ = composekit::ModelPlane(b.App());
         return b.Open(form);
       }},
      // The painting of an aircraft of the first model.
      {SubForm::TYPE_PAINT_EXEC,
       [](GalleryBench& b) -> SubFormPtr {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_PAINT_EXEC);
         form->airplane_ = composekit::ModelPlane(b.App());
         form->value1_ = game::AirplaneData::PAINT_BLUE;
         return b.Open(form);
       }},
      // Two pupils registered, the first one along with the leader.
      {SubForm::TYPE_PUPIL_MANAGER,
       [](GalleryBench& b) -> SubFormPtr {
         AppData& app = b.App();
         // The list is copied before pupils are added, so the undo drops the added ones and brings
         // back the former current pupil with it.
         const auto kept = app.pupilList_;
         const int32_t current = app.save_->ints[AppData::SAVEI_CURRENT_PUPIL];
         b.Undo([&app, kept, current] {
           app.pupilList_ = kept;
           app.save_->ints[AppData::SAVEI_CURRENT_PUPIL] = current;
         });
         const char16_t* names[] = {u"ハル", u"ナツ"};
         // Tops the list up to two and leaves pupils already there alone. From an empty list it
         // adds ids 900 and 901 at levels 3 and 7; with one pupil present only the first name is
         // added.
         for (int32_t i = 0; i < 2 && app.pupilList_.size() < 2; ++i) {
           auto pupil = std::make_shared<game::Character>(900 + i);
           pupil->type_ = game::Character::TYPE_PUPIL;
           pupil->name_ = String(names[i]);
           pupil->omit_ = pupil->name_;
           pupil->level_ = 3 + 4 * i;
           app.pupilList_.push_back(pupil);
         }
         // The list holds at least two pupils by now, so front() is valid; it may be a pupil who
         // was there before.
         app.save_->ints[AppData::SAVEI_CURRENT_PUPIL] = app.pupilList_.front()->id_;
         return b.Open(std::make_shared<SubForm>(SubForm::TYPE_PUPIL_MANAGER));
       }},
  };
}

TEST_F(GalleryBench, BuildScenesOpenAsAPlayerReachesThem) {
  // A negative type opens no scene, so this is the bare base that each scene's picture is compared
  // with.
  const engine::FrameImage base = Picture(-1);
  std::filesystem::create_directories(TestOutput("gallery-preview"));
  for (const SceneRow& row : BuildScenes()) {
    SCOPED_TRACE(row.type);
    // Each scene is opened twice: here to check the screen it returns, then by Picture, which
    // looks the type up again through Scenes(). CloseToBase runs the undos in between, so a scene
    // must open equally well a second time.
    const SubFormPtr form = row.open(*this);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->type_, row.type);
    CloseToBase();
    const engine::FrameImage picture = Picture(row.type);
    const PictureDiff diff = Compare(picture, base);
    // Passing would mean the picture matches the base within the golden rule's tolerance, so a
    // scene has to change more than a few stray pixels.
    EXPECT_FALSE(diff.Passes()) << "the scene shows its screen over the base";
    WritePreview(row.type, picture);
  }
}

}  // namespace gametest
