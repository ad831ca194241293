// The result pop-ups on the menu bench: select waits for the animation's
// 17th drawn frame, the gift credit by the kind of what is handed over, the
// aircraft pop-up's detour through the sale while the hangar is over its
// capacity, the salvage's pages and its once-a-game talk, the facility
// floor's guest and the install bonus's two presses.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/TrainingData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::SubForm;
using orvel::Canvas;
using FormPtr = std::shared_ptr<SubForm>;

// Drives the result pop-ups through open, drawn frames and select, then reads the form stack,
// event counts, stock and marks to see what closing one did. Tests fill a form from Popup before
// opening it, since its data and arguments decide how it behaves. Dismiss runs the animation by
// drawing and then taps select, while a bare Tap updates without drawing. Content records and
// event counts belong to the shared app data, so a change made by one step stays for the next
// within a test, and counts are mostly compared as differences.
class ResultPopup : public MenuBench {
 protected:
  // The form answers inside Press; the frame after it lets the key go, so a following Tap counts
  // as a new press.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  // Frames each drawn once, as the pop-up's animation counts them.
  void DrawnFrames(SubForm& form, int32_t n) {
    orvel::Graphics g;
    for (int32_t i = 0; i < n; ++i) {
      Frame();
      // Drawing is what moves frame_ on; Frame alone leaves it where it was.
      form.Draw(g);
    }
  }
  // Select once the animation has run.
  void Dismiss(SubForm& form) {
    // The count starts from the form's present frame_, so a form that has already run its
    // animation needs only a Tap.
    DrawnFrames(form, SubForm::RESULT_SELECT_FRAME);
    Tap(Canvas::KEY_SELECT);
  }
  // An item model of the content that has a stack and was never found.
  std::shared_ptr<game::ItemData> UnfoundItem() {
    for (const auto& record : App().itemData_) {
      if (record && record->state_ == game::ItemData::STATE_UNFINDED && record->id_ != game::Item::ID_LUNCH_TICKET &&
          App().GetItem(record->id_, 0)) {
        return record;
      }
    }
    return nullptr;
  }
  // Each call builds a new aircraft on the first model present, so two calls give different
  // aircraft sharing one model record.
  std::shared_ptr<game::Airplane> APlane() {
    for (const auto& model : App().airplaneData_) {
      if (model) return std::make_shared<game::Airplane>(model);
    }
    return nullptr;
  }
  // Only builds the form. The caller sets the remaining fields and then opens it, because opening
  // already works from them.
  FormPtr Popup(int32_t type, std::shared_ptr<DataPack> data = nullptr) {
    auto form = std::make_shared<SubForm>(type);
    form->data_ = std::move(data);
    return form;
  }
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
};

TEST_F(ResultPopup, SelectDoesNothingBeforeTheAnimationsSeventeenthFrame) {
  AppData& app = App();
  const auto plane = APlane();
  ASSERT_NE(plane, nullptr);
  std::shared_ptr<game::AirplaneData> model = plane->GetData();
  std::shared_ptr<game::FloorData> floor;
  for (const auto& record : app.floorData_) {
    // No break, so the last record present is the one used.
    if (record) floor = record;
  }
  ASSERT_NE(floor, nullptr);
  const std::vector<int32_t> types = {SubForm::TYPE_GET_AIRPLANE, SubForm::TYPE_SALVAGE,     SubForm::TYPE_ADD_FLOOR,
                                      SubForm::TYPE_NEW_FLOOR,    SubForm::TYPE_NEW_LUNCH,   SubForm::TYPE_NEW_TRAINING,
                                      SubForm::TYPE_GIFT,         SubForm::TYPE_NEW_AIRPLANE, SubForm::TYPE_NEW_PARTS,
                                      SubForm::TYPE_PHOTO_BONUS,  SubForm::TYPE_WAIRO_GIFT,  SubForm::TYPE_GUEST};
  for (const int32_t type : types) {
    SCOPED_TRACE(type);
    // Only the new-model pop-up gets a pack here; the gift kinds run with null data and must still
    // open and close.
    auto form = Popup(type, type == SubForm::TYPE_NEW_AIRPLANE ? std::make_shared<DataPack>(model) : nullptr);
    form->airplane_ = type == SubForm::TYPE_GET_AIRPLANE ? plane : nullptr;
    // 2 marks the base's hand-over, which closes whatever the hangar holds, so the capacity check
    // cannot disturb the frame count.
    form->arg1_ = type == SubForm::TYPE_GET_AIRPLANE ? 2 : 0;
    form->floorData_ = floor;
    // One aircraft means one page, so a single select is enough to close.
    if (type == SubForm::TYPE_SALVAGE) form->ary1_ = {std::make_shared<DataPack>(plane)};
    Open(form);
    const bool planeEvent = type == SubForm::TYPE_GET_AIRPLANE || type == SubForm::TYPE_NEW_AIRPLANE ||
                            type == SubForm::TYPE_SALVAGE;
    ASSERT_EQ(form->eventIds_.Length(), 1);
    EXPECT_EQ(form->eventIds_[0], planeEvent ? SubForm::EVENT_PLANE : SubForm::EVENT_SPECIAL);
    // airplane_ was left null above, so the form must have built this aircraft from the model in
    // its pack.
    if (type == SubForm::TYPE_NEW_AIRPLANE) {
      ASSERT_NE(form->airplane_, nullptr) << "an aircraft of the new model to show";
      EXPECT_EQ(form->airplane_->GetData(), model);
    }
    // Sixteen draws, then a tap whose frame is not drawn: frame_ stays 16, and the one draw
    // further down makes it 17.
    DrawnFrames(*form, 16);
    Tap(Canvas::KEY_SELECT);
    EXPECT_TRUE(OnStack(form)) << "frame 16 is too early";
    EXPECT_EQ(form->frame_, 16) << "the update alone does not move the animation";
    DrawnFrames(*form, 1);
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(form)) << "frame 17 closes";
    EXPECT_EQ(form->result_, -1);
    // Asserted rather than expected, since the next type would otherwise open on top of a leftover
    // form.
    ASSERT_TRUE(BaseOnTop());
  }
  EXPECT_TRUE(app.Check(AppData::FLAG_BRUMLO)) << "a facility floor's pop-up brings the pub's guest";
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_GUEST_CHARA], 15);
}

TEST_F(ResultPopup, AGiftIsCreditedByTheKindOfWhatIsHandedOver) {
  AppData& app = App();
  const auto itemModel = UnfoundItem();
  ASSERT_NE(itemModel, nullptr) << "the content has an item never found";
  std::shared_ptr<game::PartsData> partModel;
  for (const auto& record : app.partsData_) {
    if (record && !partModel) partModel = record;
  }
  ASSERT_NE(partModel, nullptr);
  const struct Case {
    const char* what;
    int32_t kind;  // DataPack type
    // The first value is the number of pieces, as in {3} adding 3. Left empty, no option is set
    // and an item counts as one.
    std::vector<int32_t> opt;
    int64_t items;  // added to the item's stock
    size_t parts;   // added to the owned parts
  } cases[] = {
      {"three pieces of an item", DataPack::TYPE_ITEM, {3}, 3, 0},
      {"an item without a count", DataPack::TYPE_ITEM, {}, 1, 0},
      {"a part", DataPack::TYPE_PARTS, {}, 0, 1},
      {"an integer credits nothing", DataPack::TYPE_INTEGER, {7}, 0, 0},
      {"an item record credits nothing", DataPack::TYPE_ITEM_DATA, {2}, 0, 0},
  };
  for (const int32_t type : {SubForm::TYPE_GIFT, SubForm::TYPE_PHOTO_BONUS, SubForm::TYPE_WAIRO_GIFT}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(type) + ": " + c.what);
      std::shared_ptr<DataPack> pack;
      std::shared_ptr<game::Parts> part;
      switch (c.kind) {
        case DataPack::TYPE_ITEM: pack = std::make_shared<DataPack>(std::make_shared<game::Item>(itemModel)); break;
        case DataPack::TYPE_PARTS:
          part = std::make_shared<game::Parts>(partModel);
          pack = std::make_shared<DataPack>(part);
          break;
        // The option {7} given with this pack must not be taken for a number of pieces.
        case DataPack::TYPE_INTEGER: pack = std::make_shared<DataPack>(int32_t{5}); break;
        default: pack = std::make_shared<DataPack>(itemModel); break;
      }
      // The constructor overload picks the type, so this guards against a pack of another kind
      // making the row meaningless.
      ASSERT_EQ(pack->type_, c.kind);
      if (!c.opt.empty()) pack->SetOption(c.opt);
      // Taken afresh for each row, because credits from earlier rows stay in the same app data.
      const int64_t stock = app.GetStockItem(itemModel->id_, 0);
      const size_t owned = app.parts_.size();
      const FormPtr form = Open(Popup(type, pack));
      Dismiss(*form);
      ASSERT_FALSE(OnStack(form));
      EXPECT_EQ(app.GetStockItem(itemModel->id_, 0) - stock, c.items);
      EXPECT_EQ(app.parts_.size() - owned, c.parts);
      if (part) {
        // The very part from the pack is stored, not a copy of it.
        EXPECT_EQ(app.parts_.back(), part);
      }
    }
  }
}

TEST_F(ResultPopup, TheFirstGiftOfAnItemNeverFoundMarksItNewAndHiddenNew) {
  const auto itemModel = UnfoundItem();
  ASSERT_NE(itemModel, nullptr);
  // Cleared first, so that true afterwards can only come from the pop-up.
  itemModel->new_ = itemModel->hiddenNew_ = false;
  const FormPtr form =
      Open(Popup(SubForm::TYPE_GIFT, std::make_shared<DataPack>(std::make_shared<game::Item>(itemModel))));
  Dismiss(*form);
  EXPECT_TRUE(itemModel->new_);
  EXPECT_TRUE(itemModel->hiddenNew_);
  // Once hidden-new, a later gift leaves the marks as the player left them.
  itemModel->new_ = false;
  const FormPtr again =
      Open(Popup(SubForm::TYPE_GIFT, std::make_shared<DataPack>(std::make_shared<game::Item>(itemModel))));
  Dismiss(*again);
  EXPECT_FALSE(itemModel->new_);
}

TEST_F(ResultPopup, AnAircraftOverTheHangarsCapacityAsksForASaleUnlessTheBaseHandedItOver) {
  AppData& app = App();
  while (static_cast<int32_t>(app.airplanes_.size()) <= app.GetAirplaneMax()) app.airplanes_.push_back(APlane());
  // The loop above stops at one over the limit: with a capacity of 5 it leaves 6 aircraft. The
  // last one serves as the new arrival.
  const auto plane = app.airplanes_.back();
  {
    auto form = Popup(SubForm::TYPE_GET_AIRPLANE);
    form->airplane_ = plane;
    Open(form);
    const int32_t told = Runs(322);
    Dismiss(*form);
    EXPECT_TRUE(OnStack(form)) << "the pop-up stays";
    EXPECT_EQ(Runs(322) - told, 1) << "the hangar-full talk";
    // The talk is already counted, but the sale form is looked for only after one more frame.
    Frame();
    const auto sale = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->type_, SubForm::TYPE_SALE_PLANE_SELECT);
    EXPECT_EQ(sale->airplane_, plane);
    EXPECT_EQ(sale->arg1_, 1);
    // The sale is taken off without selling anything, so the hangar is still over when control
    // returns to the pop-up.
    game::FormManager::GetInstance().Pop(sale);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    ASSERT_TRUE(Top() == form);
    // The animation has already run, so no more drawn frames are needed.
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(Runs(322) - told, 2) << "still over: the check repeats";
    EXPECT_TRUE(OnStack(form));
    // Over capacity the pop-up never closes by itself, so it is removed by hand before the next
    // part.
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  auto handed = Popup(SubForm::TYPE_GET_AIRPLANE);
  handed->airplane_ = plane;
  handed->arg1_ = 2;
  Open(handed);
  const int32_t told = Runs(322);
  Dismiss(*handed);
  EXPECT_FALSE(OnStack(handed)) << "the base's hand-over closes over capacity";
  EXPECT_EQ(Runs(322), told);

  // The lottery's prize clears the model's new mark.
  while (static_cast<int32_t>(app.airplanes_.size()) > app.GetAirplaneMax()) app.airplanes_.pop_back();
  // The hangar is now exactly at its limit, which is not over, so the pop-up may close. The local
  // pointer keeps the aircraft alive after its removal from the list.
  plane->GetData()->new_ = true;
  auto prize = Popup(SubForm::TYPE_GET_AIRPLANE);
  prize->airplane_ = plane;
  prize->arg1_ = 1;
  Open(prize);
  Dismiss(*prize);
  EXPECT_FALSE(OnStack(prize));
  EXPECT_FALSE(plane->GetData()->new_);
}

TEST_F(ResultPopup, TheSalvageShowsEachAircraftAndTalksOnceAGame) {
  AppData& app = App();
  const struct Case {
    const char* what;
    int32_t talk;  // the event that runs, -1 none
  } cases[] = {
      {"the first salvage names the repair cost", 593},
      {"after it nothing more is said", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t named = Runs(462);
    const int32_t costed = Runs(593);
    auto form = Popup(SubForm::TYPE_SALVAGE);
    form->ary1_ = {std::make_shared<DataPack>(APlane()), std::make_shared<DataPack>(APlane())};
    Open(form);
    // With two aircraft this select only turns to the second page, moving select_ from 0 to 1.
    Dismiss(*form);
    EXPECT_TRUE(OnStack(form)) << "the second aircraft shows";
    EXPECT_EQ(form->select_, 1);
    // The second page does not wait for the animation again, so a plain tap closes it.
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(Runs(462) - named, c.talk == 462 ? 1 : 0);
    EXPECT_EQ(Runs(593) - costed, c.talk == 593 ? 1 : 0);
  }
  EXPECT_TRUE(app.CheckAlreadyEvent(187)) << "the first salvage is marked";

  // A game whose first salvage was told another way names the aircraft only.
  app.eventNum_[593] = 0;
  // Both counts go back to zero but mark 187 is not touched, which leaves a game with its first
  // salvage marked and neither talk told.
  app.eventNum_[462] = 0;
  auto form = Popup(SubForm::TYPE_SALVAGE);
  form->ary1_ = {std::make_shared<DataPack>(APlane())};
  Open(form);
  Dismiss(*form);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(Runs(462), 1);
  EXPECT_EQ(Runs(593), 0);
}

TEST_F(ResultPopup, TheInstallBonusJumpsToItsEndOnAnEarlyPressAndClosesOnTheNext) {
  const struct Case {
    const char* what;
    int32_t waited;  // frames before the first press
    int32_t presses;
    bool back;  // pressed with the back label instead of select
  } cases[] = {
      {"an early select", 3, 2, false},
      {"an early back", 3, 2, true},
      {"a select after frame 50", 50, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Popup(SubForm::TYPE_RECEIVED_INSTALLBONUS);
    form->value1_ = 30;
    Open(form);
    EXPECT_TRUE(form->resEvents_.empty()) << "no event animation";
    // No drawing here: unlike the other pop-ups, this one gets through its wait on plain frames.
    Frames(c.waited);
    // An early first press jumps to the end and the second closes; after 50 frames the first press
    // already closes.
    for (int32_t i = 0; i < c.presses; ++i) {
      EXPECT_TRUE(OnStack(form)) << "press " << i;
      if (c.back) {
        ASSERT_TRUE(PressLabel("戻る"));
      } else {
        Press(Canvas::KEY_SELECT);
      }
      if (i == 0 && c.presses == 2) {
        // Read before the next frame runs, so it shows the exact frame the press jumped to.
        EXPECT_EQ(form->frame_, SubForm::MAKET_ITEM_GET_END_FRAME2);
      }
      // Let the key go, so the next press is a new one.
      Frame();
    }
    EXPECT_FALSE(OnStack(form));
  }
}

}  // namespace
}  // namespace gametest
