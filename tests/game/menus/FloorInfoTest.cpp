// The floor information: which floor and list it sets up with, the lab
// operations a laboratory and a workshop offer and which of them can start,
// paging, what select opens on each kind of floor, the answers of the
// screens it opened, and the back key that closes it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/lang/Language.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::HangarFloor;
using game::SubForm;
using orvel::Canvas;
using FloorPtr = std::shared_ptr<HangarFloor>;

// Builds a floor with nothing but its model set. State, task and parked aircraft keep their
// defaults, so a test changes just what its case is about.
FloorPtr Floor(int32_t model) {
  auto floor = std::make_shared<HangarFloor>();
  floor->modelId_ = model;
  return floor;
}

// Tests drive the screen in a fixed order: Open sets it up, Choose picks a row and button, Press
// runs one update with a key, and Answer closes the screen that came up and lets the floor
// information read the result.
class FloorInfo : public ScreenWorld {
 protected:
  void SetUp() override {
    ScreenWorld::SetUp();
    // Both arrays have the same length, so an event id that indexes one also indexes the other.
    // StoppingWorkRunsTheFloorsEventAndCancelsItsTask reads eventNum_ by event id.
    App().eventData_ = sys::Array<std::shared_ptr<game::EventData>>(700);
    App().eventNum_ = game::IntArray(700);
  }
  void TearDown() override {
    ScreenWorld::TearDown();
  }
  // The floor may be null when a list is given. floor_ and ary1_ are filled before
  // ExecuteInitAndFinish, because setup runs there and works from them; the returned form is
  // already initialised.
  std::shared_ptr<SubForm> Open(FloorPtr floor, std::vector<FloorPtr> list = {}) {
    auto info = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
    info->floor_ = std::move(floor);
    for (const FloorPtr& f : list) info->ary1_.push_back(std::make_shared<game::DataPack>(f));
    Forms().Push(info);
    Forms().ExecuteInitAndFinish();
    return info;
  }
  // The first DecideKeyState makes the click current for Update, and the second moves the key
  // state on so that the click does not reach the next Press. ExecuteInitAndFinish then carries
  // out any opening or closing the update asked for. The form is updated directly, even when
  // another screen lies above it.
  static void Press(const std::shared_ptr<SubForm>& form, int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    form->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  // Null when the top form is not a SubForm, so a caller that is unsure asserts the pointer before
  // using it.
  static std::shared_ptr<SubForm> Top() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  // Tells whether the form is still held by the manager, not whether it is on top; a form with a
  // dialog above it still counts as shown.
  static bool Shown(const std::shared_ptr<SubForm>& form) { return Forms().GetFormIndex(form) >= 0; }
  // The row through the game view's touch value; the button straight into
  // select2_.
  static void Choose(SubForm& info, int32_t row, int32_t button) {
    // Call this after Open and before the Press that is to act on the choice. The row is stored
    // under the form's own address, so it must be the same object that is updated.
    game::GameView::Set(&info, game::GameView::VALUE_SELECT, row, nullptr);
    info.select2_ = button;
  }
  // The top screen closes with result; info updates once.
  static void Answer(const std::shared_ptr<SubForm>& info, int32_t result) {
    // Needs an opened screen above info, otherwise info itself would be popped. The pop is carried
    // out before info updates, and the key of -1 stands for no key, so the update reacts to the
    // result alone.
    Top()->Pop(result);
    Forms().ExecuteInitAndFinish();
    Press(info, -1);
  }
  // A task of type running on floor with one row.
  static void Busy(const FloorPtr& floor, int32_t type) {
    // Init comes first because it sets up the task for the type; the work row and the start flag
    // are then added to that task. The flag is set directly, without going through the screen that
    // would normally start the work.
    floor->laboTask_.Init(type, game::DataPack());
    floor->laboTask_.AddWorkTask(-1, -1, 3600000);
    floor->laboTask_.start_ = true;
  }
  // The rows as {id, enabled} pairs.
  static std::vector<std::array<int32_t, 2>> Rows(const SubForm& info) {
    // Takes the first two values of a row and keeps the row order, so a comparison also fails when
    // the right rows come in the wrong order.
    std::vector<std::array<int32_t, 2>> rows;
    for (const auto& row : info.qlist1_) rows.push_back({row[0], row[1]});
    return rows;
  }
  // An owned aircraft with empty part and weapon rows.
  std::shared_ptr<game::Airplane> Plane() {
    // Each call appends another aircraft, so the owned list grows until a test clears it. The
    // returned pointer is the owned object, and parts put into it afterwards count as the
    // player's.
    auto plane = EmptyRowsPlane();
    App().airplanes_.push_back(plane);
    return plane;
  }
};

// Each case compares the floor shown, the list paged over and the page number. For example, floor
// b with the list {a, b} must give page 1, while no floor with the same list must give a and page
// 0.
TEST_F(FloorInfo, ItSetsUpWithTheGivenFloorOrTheFirstOfTheList) {
  const auto a = Floor(HangarFloor::MODEL_WORKSHOP), b = Floor(HangarFloor::MODEL_LABORATORY);
  const struct {
    const char* what;
    FloorPtr floor;
    std::vector<FloorPtr> list;
    FloorPtr shown;
    std::vector<FloorPtr> paged;
    int32_t page;
  } cases[] = {
      {"a floor alone pages over itself", b, {}, b, {b}, 0},
      {"a list without a floor shows its first", nullptr, {a, b}, a, {a, b}, 0},
      {"a floor of the list shows at its place", b, {a, b}, b, {a, b}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto info = Open(c.floor, c.list);
    EXPECT_EQ(info->floor_, c.shown);
    std::vector<FloorPtr> paged;
    // An empty pack becomes a null floor, so a bad entry shows up as a failed comparison and not
    // as a crash.
    for (const auto& pack : info->ary1_) paged.push_back(pack ? pack->GetFloor() : nullptr);
    EXPECT_EQ(paged, c.paged);
    EXPECT_EQ(info->page_, c.page);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// Customising depends on owning an aircraft, and reinforcing on having a part either spare or in a
// part slot. An aircraft that carries just a weapon therefore gives IMPROVE 1 and REINFORCE 0.
// Storage and hangar floors have no rows at all.
TEST_F(FloorInfo, TheLabOperationsFollowTheFloorAndWhatThePlayerOwns) {
  using RowList = std::vector<std::array<int32_t, 2>>;
  const struct {
    const char* what;
    int32_t model;
    int32_t parts;  // 0 none, 1 a spare part, 2 one in a part slot, 3 one in a weapon slot only
    bool plane;
    RowList rows;
  } cases[] = {
      {"a laboratory without analysable items", HangarFloor::MODEL_LABORATORY, 0, false,
       {{SubForm::LABOMENU_ANALYZE, 0}, {SubForm::LABOMENU_TECHNOLOGY, 1}}},
      {"a workshop with nothing", HangarFloor::MODEL_WORKSHOP, 0, false,
       {{SubForm::LABOMENU_IMPROVE, 0}, {SubForm::LABOMENU_REINFORCE, 0}}},
      {"a workshop with an empty aircraft", HangarFloor::MODEL_WORKSHOP, 0, true,
       {{SubForm::LABOMENU_IMPROVE, 1}, {SubForm::LABOMENU_REINFORCE, 0}}},
      {"a spare part", HangarFloor::MODEL_WORKSHOP, 1, false,
       {{SubForm::LABOMENU_IMPROVE, 0}, {SubForm::LABOMENU_REINFORCE, 1}}},
      {"a part in a part slot", HangarFloor::MODEL_WORKSHOP, 2, true,
       {{SubForm::LABOMENU_IMPROVE, 1}, {SubForm::LABOMENU_REINFORCE, 1}}},
      {"a weapon alone", HangarFloor::MODEL_WORKSHOP, 3, true,
       {{SubForm::LABOMENU_IMPROVE, 1}, {SubForm::LABOMENU_REINFORCE, 0}}},
      {"the storage floor", 4, 1, true, {}},
      {"a hangar floor", HangarFloor::MODEL_PARKING, 1, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one player, so what an earlier case owned has to go before the next is set
    // up.
    App().airplanes_.clear();
    App().parts_.clear();
    if (c.plane) {
      const auto plane = Plane();
      // The part sits in slot 3 of its row, so the lookup has to go past the first slot to find
      // it.
      if (c.parts == 2) plane->parts_[0][3] = std::make_shared<game::Parts>();
      if (c.parts == 3) plane->parts_[game::Airplane::PARTS_ARMS][0] = std::make_shared<game::Parts>();
    }
    if (c.parts == 1) App().parts_.push_back(std::make_shared<game::Parts>());
    // Opened after the player's goods are in place, because the rows are built during setup.
    const auto info = Open(Floor(c.model));
    EXPECT_EQ(Rows(*info), c.rows);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// The form is never pushed; its rows are written by hand and UpdateLaboMenu is called directly on
// them. Selecting is open with an empty pupil list, while deleting needs at least one pupil.
TEST_F(FloorInfo, ThePupilRowsOpenAsThePupilListAllows) {
  auto info = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
  // The starting flags are the reverse of what is expected, so both must be rewritten for the
  // check to pass.
  info->qlist1_ = {sys::Array<int32_t>{SubForm::LABOMENU_PUPIL_SELECT, 0},
                   sys::Array<int32_t>{SubForm::LABOMENU_PUPIL_DELETE, 1}};
  info->UpdateLaboMenu();
  EXPECT_EQ(Rows(*info), (std::vector<std::array<int32_t, 2>>{{SubForm::LABOMENU_PUPIL_SELECT, 1},
                                                              {SubForm::LABOMENU_PUPIL_DELETE, 0}}));
  App().pupilList_.push_back(std::make_shared<game::Character>(20));
  info->UpdateLaboMenu();
  EXPECT_EQ(info->qlist1_[1][1], 1);
}

// Select may put another screen on top of this floor, so the checks look for the form's presence
// in the manager and not for its place at the top.
TEST_F(FloorInfo, OnlyTheBackKeyClosesIt) {
  const auto info = Open(Floor(4));
  Press(info, Canvas::KEY_SELECT);
  Press(info, Canvas::KEY_LEFT);
  EXPECT_GE(Forms().GetFormIndex(info), 0);
  EXPECT_EQ(info->GetRightSoftLabel().ToUtf8(), AppData::softLabels_[SubForm::SOFTLABEL_BACK].ToUtf8());
  // The back label is put on the canvas by hand before the soft key is pressed, since Press itself
  // sets no label.
  Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[SubForm::SOFTLABEL_BACK]);
  Press(info, Canvas::KEY_SOFT2);
  EXPECT_LT(Forms().GetFormIndex(info), 0);
  // Closing with back reports -1, the same result the other tests use for a screen that was left
  // without a choice.
  EXPECT_EQ(info->result_, -1);
}

// The steps build on one another. From page 0 of three, left wraps to 2, right wraps back to 0,
// and right again goes to 1, with the rows following the floor each time.
TEST_F(FloorInfo, LeftAndRightPageRoundTheListAndRebuildTheRows) {
  using RowList = std::vector<std::array<int32_t, 2>>;
  const auto workshop = Floor(HangarFloor::MODEL_WORKSHOP), lab = Floor(HangarFloor::MODEL_LABORATORY),
             store = Floor(HangarFloor::MODEL_STORE);
  const auto info = Open(workshop, {workshop, lab, store});
  const struct {
    int32_t key;
    FloorPtr floor;
    int32_t page;
    RowList rows;
  } steps[] = {
      {Canvas::KEY_LEFT, store, 2, {}},
      {Canvas::KEY_RIGHT, workshop, 0, {{SubForm::LABOMENU_IMPROVE, 0}, {SubForm::LABOMENU_REINFORCE, 0}}},
      {Canvas::KEY_RIGHT, lab, 1, {{SubForm::LABOMENU_ANALYZE, 0}, {SubForm::LABOMENU_TECHNOLOGY, 1}}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.page);
    Press(info, step.key);
    EXPECT_EQ(info->floor_, step.floor);
    EXPECT_EQ(info->page_, step.page);
    EXPECT_EQ(Rows(*info), step.rows);
  }
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();

  // A list of one keeps its floor, and its rows are not rebuilt.
  const auto alone = Open(lab);
  // 7 is a marker that no rebuild would write, as the enabled flag is 0 or 1. If it survives both
  // keys, the rows were left alone.
  alone->qlist1_[0][1] = 7;
  for (const int32_t key : {Canvas::KEY_LEFT, Canvas::KEY_RIGHT}) {
    Press(alone, key);
    EXPECT_EQ(alone->floor_, lab);
    EXPECT_EQ(alone->page_, 0);
    EXPECT_EQ(alone->qlist1_[0][1], 7);
  }
}

// Each case sets up a floor, picks a row and a button and presses select once. Idle floors go by
// the row, where a disabled one gives a refusal dialog. On a busy floor button 0 opens the
// speed-up and button 1 asks whether to stop.
TEST_F(FloorInfo, SelectOpensWhatTheFloorAndItsStateOffer) {
  constexpr int32_t NONE = -1, IDLE = game::LaboTask::TYPE_NONE;
  const struct {
    const char* what;
    int32_t model;
    bool building;
    int32_t task;  // the running task's type
    bool plane;    // an owned aircraft (parked on a hangar floor)
    bool enable;   // the chosen row forced on
    int32_t row, button;
    int32_t opens;     // the screen type on top, NONE for nothing
    const char* text;  // a dialog's text
  } cases[] = {
      {"a construction", HangarFloor::MODEL_WORKSHOP, true, IDLE, false, false, 0, 0,
       SubForm::TYPE_WORK_SPEEDUP, ""},
      {"the storage floor", HangarFloor::MODEL_STORE, false, IDLE, false, false, 0, 0, SubForm::TYPE_BELONGINGS, ""},
      {"a hangar with its aircraft", HangarFloor::MODEL_PARKING, false, IDLE, true, false, 0, 0,
       SubForm::TYPE_AIRPLANE_INFO, ""},
      {"an empty hangar", HangarFloor::MODEL_PARKING, false, IDLE, false, false, 0, 0, NONE, ""},
      {"an empty room", HangarFloor::MODEL_EMPTY, false, IDLE, true, false, 0, 0, NONE, ""},
      {"analysis without items", HangarFloor::MODEL_LABORATORY, false, IDLE, false, false, 0, 0, SubForm::TYPE_DIALOG,
       "解析可能なｱｲﾃﾑがありません"},
      {"analysis", HangarFloor::MODEL_LABORATORY, false, IDLE, false, true, 0, 0, SubForm::TYPE_ANALYZE, ""},
      {"technology always", HangarFloor::MODEL_LABORATORY, false, IDLE, false, false, 1, 0,
       SubForm::TYPE_LVUP_TECHNOLOGY_LIST, ""},
      {"customising without aircraft", HangarFloor::MODEL_WORKSHOP, false, IDLE, false, false, 0, 0,
       SubForm::TYPE_DIALOG, "ｶｽﾀｸｲｽﾞ可能な機体がありません"},
      {"customising", HangarFloor::MODEL_WORKSHOP, false, IDLE, true, false, 0, 0, SubForm::TYPE_IMPROVE_PLANE_SELECT,
       ""},
      {"improving without parts", HangarFloor::MODEL_WORKSHOP, false, IDLE, true, false, 1, 0, SubForm::TYPE_DIALOG,
       "改良可能なパーツがありません"},
      {"improving", HangarFloor::MODEL_WORKSHOP, false, IDLE, false, true, 1, 0, SubForm::TYPE_REINFORCE_PARTS_SELECT,
       ""},
      {"a row past the list", HangarFloor::MODEL_WORKSHOP, false, IDLE, true, false, 2, 0, NONE, ""},
      {"busy: the speed-up", HangarFloor::MODEL_LABORATORY, false, game::LaboTask::TYPE_ANALYZE, false, false, 0, 0,
       SubForm::TYPE_WORK_SPEEDUP, ""},
      {"busy: stopping an analysis", HangarFloor::MODEL_LABORATORY, false, game::LaboTask::TYPE_ANALYZE, false, false,
       0, 1, SubForm::TYPE_DIALOG, "作業を中止しますか？\n<co=255,0,0>※ｱｲﾃﾑは消失します</co>"},
      {"busy: stopping other work", HangarFloor::MODEL_WORKSHOP, false, game::LaboTask::TYPE_IMPROVE, false, false, 0,
       1, SubForm::TYPE_DIALOG, "作業を中止します"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the aircraft need clearing here, because no case adds a spare part; that is also why
    // improving is refused unless its row is forced on.
    App().airplanes_.clear();
    const auto floor = Floor(c.model);
    if (c.building) floor->state_ = HangarFloor::STATE_BUILD;
    if (c.task != IDLE) Busy(floor, c.task);
    std::shared_ptr<game::Airplane> plane;
    if (c.plane) {
      // The first aircraft is there to take index 0 of the owned list. The parked one then has
      // index 1, so a screen that just used the first aircraft would fail the checks below.
      Plane();
      plane = Plane();
      // The floor gets one parking place, which stays empty on a floor that is not a hangar.
      floor->planes_ = sys::Array<std::shared_ptr<game::Airplane>>(1);
      if (c.model == HangarFloor::MODEL_PARKING) floor->planes_[0] = plane;
    }
    const auto info = Open(floor);
    // Has to follow Open, which builds the rows. Forcing the flag lets the operation open without
    // giving the player the items or parts it would need.
    if (c.enable) info->qlist1_[static_cast<size_t>(c.row)][1] = 1;
    Choose(*info, c.row, c.button);
    Press(info, Canvas::KEY_SELECT);
    const auto top = Top();
    ASSERT_TRUE(top);
    EXPECT_TRUE(Shown(info));
    if (c.opens == NONE) {
      // With nothing to open, the floor information itself must still be on top.
      EXPECT_EQ(top, info);
    } else {
      ASSERT_NE(top, info);
      EXPECT_EQ(top->type_, c.opens);
    }
    if (c.opens == SubForm::TYPE_DIALOG) {
      EXPECT_EQ(top->GetText().ToUtf8(), c.text);
      // The stop question is kept for its answer; a refusal is not.
      EXPECT_EQ(info->dialog_ == top, c.task != IDLE);
      if (c.task != IDLE) {
        // Two buttons give the player a way to keep the work; result 0 confirms the stop and 1
        // declines it.
        EXPECT_EQ(top->GetButtons().Length(), 2);
      }
    } else if (c.opens == SubForm::TYPE_AIRPLANE_INFO) {
      EXPECT_EQ(top->airplane_, plane);
      // The aircraft screen gets a list of owned-aircraft indices, here just the index 1 of the
      // parked one.
      ASSERT_EQ(top->list1_.Length(), 1);
      EXPECT_EQ(top->list1_[0], 1);
    } else if (c.opens != NONE && c.opens != SubForm::TYPE_BELONGINGS) {
      // The work screens are handed the floor they act on and are kept in dialog_, so that their
      // result can be read on a later update. The belongings screen is left out of this check.
      EXPECT_EQ(top->floor_, floor);
      EXPECT_EQ(info->dialog_, top);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// Confirming must run the event for the kind of floor, reset the task and settle its material;
// declining must leave all three as they were.
TEST_F(FloorInfo, StoppingWorkRunsTheFloorsEventAndCancelsItsTask) {
  auto record = std::make_shared<game::ItemData>();
  record->id_ = 7;
  const struct {
    const char* what;
    int32_t model;
    int32_t task;
    int32_t answer;
    int32_t event;  // -1: none
    int64_t stock;  // of the task's material given back
  } cases[] = {
      {"an analysis loses its items", HangarFloor::MODEL_LABORATORY, game::LaboTask::TYPE_ANALYZE, 0,
       game::AppData2::EVENT_LABO_CANCEL, 0},
      {"a workshop gives them back", HangarFloor::MODEL_WORKSHOP, game::LaboTask::TYPE_PARTS_REINFORCE, 0,
       game::AppData2::EVENT_WORKSHOP_CANCEL, 1},
      {"いいえ keeps the work", HangarFloor::MODEL_LABORATORY, game::LaboTask::TYPE_ANALYZE, 1, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh array puts the counts back to zero, so the check sees the events of this case alone.
    App().eventNum_ = game::IntArray(700);
    const auto floor = Floor(c.model);
    Busy(floor, c.task);
    auto material = std::make_shared<game::Item>(record);
    // The stock is noted before the stop, so the check measures what came back and does not depend
    // on how many a new item starts with.
    const int64_t held = material->stock_;
    // The material goes into the task's work data, where cancelling finds what to give back. A
    // workshop returns one, so the difference is 1; an analysis returns none.
    floor->laboTask_.workData_.push_back(std::make_shared<game::DataPack>(material));
    const auto info = Open(floor);
    // On a busy floor, button 1 is the one that asks about stopping.
    Choose(*info, 0, 1);
    Press(info, Canvas::KEY_SELECT);
    ASSERT_TRUE(info->dialog_);
    Answer(info, c.answer);
    EXPECT_FALSE(info->dialog_) << "the answer is read once";
    EXPECT_TRUE(Shown(info));
    // Both events are checked in every case, so running the wrong one, or both, fails as surely as
    // running none.
    for (const int32_t event : {game::AppData2::EVENT_LABO_CANCEL, game::AppData2::EVENT_WORKSHOP_CANCEL}) {
      EXPECT_EQ(App().eventNum_[event], event == c.event ? 1 : 0) << event;
    }
    // A cancelled task goes back to TYPE_NONE, while a declined stop keeps the type it was started
    // with.
    EXPECT_EQ(floor->laboTask_.type_, c.event == -1 ? c.task : game::LaboTask::TYPE_NONE);
    EXPECT_EQ(material->stock_ - held, c.stock);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// The two kinds of screen signal success differently: the speed-up with 0, after which the form
// closes with -1, and an operation with 1, which the form passes on as its own result. A result of
// -1 from either leaves the form open.
TEST_F(FloorInfo, ItClosesAfterASpeedUpThatSpentOrAnOperationThatStartedWork) {
  const struct {
    const char* what;
    bool busy;  // the speed-up of busy work, else the technology list of an idle laboratory
    int32_t result;
    bool closes;
    // Compared only when the form closes; the 0 in the other cases is a filler.
    int32_t closesWith;
  } cases[] = {
      {"a speed-up that spent medals", true, 0, true, -1},
      {"a speed-up left with back", true, -1, false, 0},
      {"an operation that started", false, 1, true, 1},
      {"an operation left with back", false, -1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto floor = Floor(HangarFloor::MODEL_LABORATORY);
    if (c.busy) Busy(floor, game::LaboTask::TYPE_ANALYZE);
    const auto info = Open(floor);
    // A busy floor uses button 0 for the speed-up. An idle one uses row 1, the technology row,
    // which is enabled in a laboratory even when the player owns nothing.
    Choose(*info, c.busy ? 0 : 1, 0);
    Press(info, Canvas::KEY_SELECT);
    ASSERT_TRUE(info->dialog_);
    ASSERT_EQ(info->dialog_->type_, c.busy ? SubForm::TYPE_WORK_SPEEDUP : SubForm::TYPE_LVUP_TECHNOLOGY_LIST);
    Answer(info, c.result);
    // The opened screen is dropped whatever its result, so the same answer cannot be acted on
    // again at the next update.
    EXPECT_FALSE(info->dialog_);
    EXPECT_EQ(Shown(info), !c.closes);
    if (c.closes) {
      EXPECT_EQ(info->result_, c.closesWith);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest
