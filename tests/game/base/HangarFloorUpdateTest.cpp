// A floor's update: the movement into its cell, work rows counted by
// wall-clock time (also late, also with a clock set back), the end of an
// order, the reinforcement rows, the fruit trees' harvest and the room
// objects the floors keep.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "framework/runtime/util/ClockTime.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/data/FloorData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/support/TestClocks.h"
#include "tests/game/base/HangarWorld.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::Hangar;
using game::HangarFloor;
using game::HangarFloorPtr;
using game::LaboTask;
using game::RoomObject;

// Milliseconds in 64 bits, for differences of clock times. Row durations are 32-bit, hence the
// casts; an hour of 3,600,000 fits.
constexpr int64_t HOUR = 3600000;
constexpr int32_t MATERIAL = 5;

// A new-game hangar of floor models 0 to 7 at rank 1 under a held clock,
// with a material item and a part model.
class FloorUpdate : public HangarWorld {
 protected:
  // The rank is set after the world exists, because it is written into that world's save, and
  // before the hangar is made.
  void SetUp() override {
    SetUpWorld(1'000'000'000, MATERIAL);
    App().save_->ints[AppData::SAVEI_RANK] = 1;
    NewHangar();
  }
  Hangar& Base() { return *App().hangar_; }
  // Floors built this way work from their next update on. The test of a floor under construction
  // therefore sets STATE_BUILD itself.
  HangarFloorPtr Build(int32_t model) { return Base().BuildFloor(model, nullptr, true, 0); }
  // The clock is held, so this gives the same time until a test moves it, and exact comparisons
  // with stored times are possible.
  int64_t Now() { return AppData::GetTimeMillis(); }
  // Counts over all floors, while SearchRoomObject finds the object of one owner. Tests use the
  // count to show that nothing was added twice.
  size_t Count(int32_t type) {
    return static_cast<size_t>(
        std::count_if(Base().roomObjects_.begin(), Base().roomObjects_.end(),
                      [type](const game::RoomObjectPtr& o) { return o->type_ == type; }));
  }
  // A workshop reinforcing a fresh part with three rows of a minute that
  // empty its empty slots, started now.
  HangarFloorPtr ThreeMinuteRows() {
    const auto workshop = Build(HangarFloor::MODEL_WORKSHOP);
    LaboTask& task = workshop->laboTask_;
    task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(NewParts(3)));
    // A target of -1 means that the slot is emptied instead of exchanged with another. The three
    // rows run one after the other, 180000 ms in all.
    for (int32_t slot = 0; slot < 3; ++slot) task.AddWorkTask(slot, -1, 60000);
    task.Start();
    return workshop;
  }
};

// The expanded floor starts 72 above its cell. The speed grows by 2 each update but is held to a
// third of the distance: from 30 above, 14 would be next, the limit is 10, and the floor comes to
// 20. Near the end the third rounds down to 0, and the minimum of 1 carries it the rest of the
// way.
TEST_F(FloorUpdate, AnExpandedFloorSinksIntoItsCellNeverPastIt) {
  const auto floor = Base().ExpandFloor();
  const int32_t y = Hangar::GetFloorPosition(floor->xi_, floor->yi_)[1];
  ASSERT_EQ(floor->h_, y + 72);
  // Speeds 2, 4, ... up to a third of the distance left, at least 1.
  const int32_t above[] = {70, 66, 60, 52, 42, 30, 20, 14, 10, 7, 5, 4, 3, 2, 1, 0};
  for (const int32_t want : above) {
    floor->Update();
    ASSERT_EQ(floor->h_ - y, want);
  }
  // An update at the goal changes nothing but leaves the speed at 0; the minimum of 1 does not
  // push the floor past its cell.
  floor->Update();
  EXPECT_EQ(floor->h_, y);
  EXPECT_EQ(floor->speed_, 0);
  // The floor's touch area follows it: one per floor, however many updates.
  Base().Update();
  Base().Update();
  // Two updates run before the count, so an area added anew in each would show as a surplus.
  EXPECT_EQ(Count(RoomObject::TYPE_FLOOR), static_cast<size_t>(Base().GetFloorNum()));
  const auto touch = Base().SearchRoomObject(RoomObject::TYPE_FLOOR, floor);
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->h_, static_cast<float>(y - 60));
  EXPECT_EQ(touch->boundRect_, (std::array<int32_t, 4>{-90, -60, 180, 65}));
}

// Time left over from one row is carried into the next within the same update. With 179999 ms two
// rows end and the third lacks 1 ms. With 225000 ms all three end and 45000 ms remain, which
// become 900 end frames, one for each 50 ms.
TEST_F(FloorUpdate, RowsCountedLateEndInOneUpdate) {
  const struct Case {
    const char* what;
    int64_t late;
    size_t rowsLeft;
    bool ended;
    int32_t endFrame;
  } cases[] = {
      {"exactly the three rows", 180000, 0, true, 0},
      {"45 s more: the end shows at once", 225000, 0, true, 900},
      {"1 ms short", 179999, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto workshop = ThreeMinuteRows();
    LaboTask& task = workshop->laboTask_;
    // Moving the last count back, and not the clock, makes the same time pass for the order while
    // Now() stays fixed for the checks.
    task.lastTime_ = Now() - c.late;
    workshop->Update();
    EXPECT_EQ(task.workTask_.size(), c.rowsLeft);
    EXPECT_EQ(task.end_, c.ended);
    EXPECT_EQ(task.endFrame_, c.endFrame);
    EXPECT_EQ(task.passageTime_, c.late);
    // The time counted is closed off here. If lastTime_ stayed behind, the next update would count
    // the same span again.
    EXPECT_EQ(task.lastTime_, Now());
    // Removed at the end of each case, so the floors do not pile up in the hangar.
    Base().DestructFloor(workshop);
  }
}

TEST_F(FloorUpdate, AClockSetBackCountsNoTime) {
  const auto workshop = ThreeMinuteRows();
  LaboTask& task = workshop->laboTask_;
  // The last count now lies an hour in the future, so the plain difference would be -3600000 ms.
  // It must not shorten the time worked or lengthen the rows.
  clock_->Set(clock_->NowMillis() - HOUR);
  workshop->Update();
  EXPECT_EQ(task.passageTime_, 0);
  EXPECT_EQ(task.workTime_, 0);
  EXPECT_EQ(task.workTask_.size(), 3u);
  // From the clock's new time on it counts again.
  clock_->Advance(60000);
  workshop->Update();
  // A full minute counts at once, so the update before must have moved the last count to the
  // clock's new time. Otherwise the order would stand still until the lost hour had passed again.
  EXPECT_EQ(task.passageTime_, 60000);
  EXPECT_EQ(task.workTask_.size(), 2u);
}

// An order ends in three steps: its last row runs out and sets end_, the end is shown for
// endLength_ frames, then a result screen opens and endEvent_ is set. The update after that clears
// the order.
TEST_F(FloorUpdate, AnEndedOrderOpensItsResultScreenThenStops) {
  auto plane = std::make_shared<game::Airplane>(PutAircraftModelZero(App()));
  // The repaired aircraft is put among the app's own, where a real order would find it.
  App().airplanes_ = {plane};
  const struct Case {
    const char* what;
    int32_t model, type, screen, value1;
  } cases[] = {
      {"reinforcement", HangarFloor::MODEL_WORKSHOP, LaboTask::TYPE_PARTS_REINFORCE,
       game::SubForm::TYPE_REINFORCE_FINISH, 0},
      {"repair", HangarFloor::MODEL_WORKSHOP, LaboTask::TYPE_REPAIR, game::SubForm::TYPE_REPAIR_FINISH, 7},
      {"analysis", HangarFloor::MODEL_LABORATORY, LaboTask::TYPE_ANALYZE, game::SubForm::TYPE_ANALYZE_FINISH, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto floor = Build(c.model);
    LaboTask& task = floor->laboTask_;
    if (c.type == LaboTask::TYPE_PARTS_REINFORCE) {
      task.Init(c.type, DataPack(NewParts(3)));
      task.AddWorkTask(0, -1, 60000);
    } else if (c.type == LaboTask::TYPE_REPAIR) {
      task.Init(c.type, DataPack(plane));
      // The row is built by hand to set its last value, 7, which has to arrive as the result
      // screen's value1_. The other kinds of order leave it at 0.
      task.workTask_.push_back({-1, -1, 60000, 0, 0, 0, 0, c.value1});
    } else {
      task.Init(c.type, DataPack());
      task.AddWorkTaskAnalyze(std::make_shared<DataPack>(App().GetItem(MATERIAL, 0)), 60000);
    }
    task.Start();
    // Exactly the length of the single row, so the next update ends it with no time left over and
    // the end frames start from 0.
    clock_->Advance(60000);
    floor->Update();
    ASSERT_TRUE(task.end_);
    const auto before = Top();
    int32_t updates = 1;
    // The bound of 200 turns an order that never announces its end into a failed check instead of
    // an endless loop.
    while (!task.endEvent_ && updates < 200) {
      floor->Update();
      ++updates;
    }
    // Announced when the frames counted since the end reach the end length
    // (a laboratory's is 0: at the first update after the last row).
    EXPECT_EQ(updates, std::max(task.endLength_, 1) + 1);
    const auto screen = std::dynamic_pointer_cast<game::SubForm>(Top());
    ASSERT_NE(screen, nullptr);
    // The form on top must be a new one; the screen that was open before the end does not count.
    EXPECT_NE(screen, before);
    EXPECT_EQ(screen->type_, c.screen);
    EXPECT_EQ(screen->floor_, floor);
    EXPECT_EQ(screen->value1_, c.value1);
    forms_.Pop(screen);
    floor->Update();
    EXPECT_EQ(task.type_, LaboTask::TYPE_NONE) << "stopped at the next update";
    Base().DestructFloor(floor);
  }
}

// A kept item taken out of slot 0 is the material of slot 1 of the same
// order: it is not taken from stock at the start, and when the order is
// cancelled between the two rows it goes back to stock.
TEST_F(FloorUpdate, AKeptItemMovesToAnotherSlotWithoutCountingTwice) {
  // The ten in stock and the one in the slot make eleven items. At each step they can be accounted
  // for: ten in stock and one in slot 0, on its way or in slot 1, or eleven in stock after a
  // cancel.
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled between the rows" : "run to the end");
    // Set again for each pass, because cancelling leaves eleven in stock.
    Stack(MATERIAL, 0).stock_ = 10;
    const auto workshop = Build(HangarFloor::MODEL_WORKSHOP);
    auto part = NewParts(3);
    const auto stack = App().GetItem(MATERIAL, 0);
    // Fills the slot directly without taking from stock, so the stock still reads 10 before the
    // order starts.
    part->SetReinforceSlot(0, stack);
    LaboTask& task = workshop->laboTask_;
    task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(part));
    // The last argument marks the item as kept: when the slot is emptied, the item is not lost but
    // held for a later row.
    task.AddWorkTask(0, -1, 60000, 1);
    auto moving = std::make_shared<DataPack>(stack);
    // The matching mark on the material side. Without it the start would take the item from stock,
    // leaving 9, although it is the one coming out of slot 0.
    moving->SetOption(1);
    task.AddWorkTask(moving, 1, 60000);
    task.Start();
    EXPECT_EQ(Stock(MATERIAL, 0), 10);
    clock_->Advance(60000);
    workshop->Update();
    EXPECT_EQ(part->reinforceSlot_[0].itemId_, -1);
    EXPECT_EQ(moving->opt_[0], 0) << "the mark is cleared, the item is on its way";
    EXPECT_EQ(Stock(MATERIAL, 0), 10);
    if (cancel) {
      task.Cancel();
      // At this moment the item is in neither slot, so the cancel has to return it, giving 10 + 1.
      // The second row never ran and slot 1 stays empty.
      EXPECT_EQ(Stock(MATERIAL, 0), 11);
      EXPECT_EQ(part->reinforceSlot_[1].itemId_, -1);
    } else {
      clock_->Advance(60000);
      workshop->Update();
      EXPECT_EQ(part->reinforceSlot_[1].itemId_, MATERIAL);
      EXPECT_TRUE(task.end_);
      EXPECT_EQ(Stock(MATERIAL, 0), 10);
    }
    Base().DestructFloor(workshop);
  }
}

// Three rows in order: the part in slot 0 comes out after a minute, a loose part goes into slot 2
// after an hour, and that part moves on from slot 2 to slot 3 in no time.
TEST_F(FloorUpdate, AnImprovementTakesOutFitsAndExchangesParts) {
  AppData& app = App();
  auto plane = std::make_shared<game::Airplane>(PutAircraftModelZero(app));
  app.airplanes_ = {plane};
  const auto old = NewParts(3);
  const auto fitted = NewParts(3);
  plane->parts_[0][0] = old;
  app.parts_ = {fitted};
  const auto workshop = Build(HangarFloor::MODEL_WORKSHOP);
  LaboTask& task = workshop->laboTask_;
  task.Init(LaboTask::TYPE_IMPROVE, DataPack(plane));
  task.AddWorkTask(0, -1, 60000);
  task.AddWorkTask(std::make_shared<DataPack>(fitted), 2, static_cast<int32_t>(HOUR));
  // This row depends on the one before, since slot 2 is empty until then. A duration of 0 lets it
  // end in the update that fits the part.
  task.AddWorkTask(2, 3, 0);
  task.Start();
  EXPECT_TRUE(app.parts_.empty()) << "the material leaves the loose parts at the start";
  // The part that will come out is noted at the start, while it is still fitted. It joins the
  // loose parts when its row ends, not before.
  ASSERT_EQ(task.removeData_.size(), 1u);
  EXPECT_EQ(task.removeData_[0]->GetParts(), old);
  clock_->Advance(60000);
  workshop->Update();
  EXPECT_EQ(plane->parts_[0][0], nullptr);
  EXPECT_EQ(app.parts_, (std::vector<game::PartsPtr>{old})) << "the part taken out is loose again";
  clock_->Advance(HOUR);
  workshop->Update();
  EXPECT_EQ(plane->parts_[0][2], nullptr);
  EXPECT_EQ(plane->parts_[0][3], fitted) << "fitted, then exchanged in the same update";
  EXPECT_TRUE(task.end_);
  EXPECT_EQ(app.parts_, (std::vector<game::PartsPtr>{old}));
}

// A stage lasts 12000000 ms, and the first fruit appears after one such span. 13 hours are
// 46800000 ms, three full spans, so stage 2; 14 hours are 50400000 ms, four spans, so stage 3. The
// yield rises up to stage 2 and drops at stage 3. A higher rank pays more: 7 points instead of 3
// at rank 6.
TEST_F(FloorUpdate, AHarvestPaysByTheTreesStageAndTheRank) {
  const struct Case {
    const char* what;
    int32_t model;
    int64_t ago;  // planted so long ago
    int32_t rank, stage;
    int64_t money;
    int32_t points;
  } cases[] = {
      {"gold, 13 h", HangarFloor::MODEL_GOLDTREE, 13 * HOUR, 1, 2, 1000, 0},
      {"gold, over-ripe", HangarFloor::MODEL_GOLDTREE, 14 * HOUR, 1, 3, 250, 0},
      {"gold, first stage", HangarFloor::MODEL_GOLDTREE, 12000000, 1, 0, 500, 0},
      {"gold, rank 11", HangarFloor::MODEL_GOLDTREE, 9 * HOUR, 11, 1, 1500, 0},
      {"points, stage 0", HangarFloor::MODEL_POINTTREE, 12000000, 1, 0, 0, 1},
      {"points, stage 1", HangarFloor::MODEL_POINTTREE, 24000000, 1, 1, 0, 2},
      {"points, stage 2", HangarFloor::MODEL_POINTTREE, 36000000, 1, 2, 0, 3},
      {"points, stage 3", HangarFloor::MODEL_POINTTREE, 48000000, 1, 3, 0, 1},
      {"points, rank 6, stage 2", HangarFloor::MODEL_POINTTREE, 36000000, 6, 2, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppData& app = App();
    app.save_->ints[AppData::SAVEI_RANK] = c.rank;
    // Both balances start from 0 in each case, so what is read at the end is the harvest alone.
    // Each tree must pay its own kind and leave the other at 0.
    app.save_->lngs[AppData::SAVEL_MONEY] = 0;
    app.save_->ints[AppData::SAVEI_POINT] = 0;
    const int32_t fruitType = c.model == HangarFloor::MODEL_GOLDTREE ? RoomObject::TYPE_GOLD_FRUIT
                                                                      : RoomObject::TYPE_POINT_FRUIT;
    const auto tree = Build(c.model);
    // paramL_[0] is the planting time. The stage in param_[0] is worked out from it by the update,
    // so it has to be set first.
    tree->paramL_[0] = Now() - c.ago;
    tree->Update();
    EXPECT_EQ(tree->param_[0], c.stage);
    const auto fruit = Base().SearchRoomObject(fruitType, tree);
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->frame_, c.stage);
    EXPECT_EQ(fruit->flag_, RoomObject::FLAG_TALK);
    // A touch starts the fall, which shows for 14 updates.
    tree->param_[1] = 1;
    for (int32_t i = 0; i < 14; ++i) tree->Update();
    EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], 0);
    EXPECT_NE(Base().SearchRoomObject(fruitType, tree), nullptr);
    // The fifteenth update after the touch ends the fall: it pays, removes the fruit and plants
    // anew at the present time, all at once. Paying earlier or leaving the fruit would allow a
    // second harvest.
    tree->Update();
    EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], c.money);
    EXPECT_EQ(app.save_->ints[AppData::SAVEI_POINT], c.points);
    EXPECT_EQ(Base().SearchRoomObject(fruitType, tree), nullptr);
    EXPECT_EQ(tree->param_[0], -1) << "replanted";
    EXPECT_EQ(tree->paramL_[0], Now());
    Base().DestructFloor(tree);
  }
}

TEST_F(FloorUpdate, ATreeWithoutFruitShowsNone) {
  const auto tree = Build(HangarFloor::MODEL_GOLDTREE);
  // One millisecond short of the first span, the last moment at which the tree is still bare. The
  // harvest test has the exact 12000000 ms as stage 0.
  tree->paramL_[0] = Now() - 12000000 + 1;
  tree->Update();
  EXPECT_EQ(tree->param_[0], -1);
  EXPECT_EQ(Count(RoomObject::TYPE_GOLD_FRUIT), 0u);
  // Planted in the future (a clock set back): still no fruit.
  tree->paramL_[0] = Now() + HOUR;
  tree->Update();
  EXPECT_EQ(tree->param_[0], -1);
  EXPECT_EQ(Count(RoomObject::TYPE_GOLD_FRUIT), 0u);
}

TEST_F(FloorUpdate, AFloorUnderConstructionOnlyMovesAndKeepsItsTouchArea) {
  const auto workshop = ThreeMinuteRows();
  workshop->state_ = HangarFloor::STATE_BUILD;
  // An hour would be enough to end all three one-minute rows, so the untouched rows show that the
  // order is held back by the state and not by a lack of time.
  workshop->laboTask_.lastTime_ = Now() - HOUR;
  workshop->Update();
  EXPECT_EQ(workshop->laboTask_.passageTime_, 0) << "no work while it is built";
  EXPECT_EQ(workshop->laboTask_.workTask_.size(), 3u);
  EXPECT_NE(Base().SearchRoomObject(RoomObject::TYPE_FLOOR, workshop), nullptr);
  // Touch areas are kept during construction, but the mechanic appears once the floor is in its
  // normal state.
  EXPECT_EQ(Base().SearchRoomObject(RoomObject::TYPE_MECHANIC, workshop), nullptr);
  workshop->state_ = HangarFloor::STATE_NORMAL;
  workshop->Update();
  const auto mechanic = Base().SearchRoomObject(RoomObject::TYPE_MECHANIC, workshop);
  ASSERT_NE(mechanic, nullptr);
  const auto at = workshop->GetWorkerPosition();
  EXPECT_EQ(at[0], workshop->x_ + 20) << "a reinforcement's mechanic stands 20 to the right";
  EXPECT_EQ(mechanic->x_, static_cast<float>(at[0]));
  EXPECT_EQ(mechanic->flag_, RoomObject::FLAG_TOUCH_ONLY);
}

// Two rules meet here: a bay takes in an aircraft even while it is being improved, but its picture
// stands where the work is done. Each aircraft is therefore shown once, which the count of 2 at
// the end confirms.
TEST_F(FloorUpdate, BaysTakeFreeAircraftAndShowThoseNoWorkshopHolds) {
  auto model = PutAircraftModelZero(App());
  auto free = std::make_shared<game::Airplane>(model);
  auto worked = std::make_shared<game::Airplane>(model);
  App().airplanes_ = {free, worked};
  const auto workshop = Build(HangarFloor::MODEL_WORKSHOP);
  workshop->laboTask_.Init(LaboTask::TYPE_IMPROVE, DataPack(worked));
  workshop->laboTask_.AddWorkTask(0, 1, static_cast<int32_t>(HOUR));
  // Started before the hangar's update, so the second aircraft already belongs to an order when
  // the bays are filled.
  workshop->laboTask_.Start();
  Base().Update();
  const auto first = Base().floors_[0][0];
  const auto second = Base().floors_[0][1];
  EXPECT_EQ(first->planes_[0], free);
  // The link is kept on both sides: the bay lists the aircraft, and the aircraft points back with
  // a weak reference, which must be locked to compare it.
  EXPECT_EQ(free->hangar_.lock(), first);
  EXPECT_EQ(second->planes_[0], worked) << "a bay keeps an aircraft that is being improved";
  const auto shown = Base().SearchRoomObject(RoomObject::TYPE_PLANE, free);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->x_, static_cast<float>(first->x_));
  EXPECT_EQ(shown->y_, -15.0f);
  EXPECT_EQ(shown->h_, static_cast<float>(first->h_ - 60));
  // The workshop shows the aircraft it works on, the bay does not.
  const auto working = Base().SearchRoomObject(RoomObject::TYPE_PLANE, worked);
  ASSERT_NE(working, nullptr);
  EXPECT_EQ(working->x_, static_cast<float>(workshop->x_));
  EXPECT_EQ(Count(RoomObject::TYPE_PLANE), 2u);
}

TEST_F(FloorUpdate, TheStoreFloorShowsRubbishWhileTheStoreOverflows) {
  // The flag and the table belong to the floor model, so they hold for both store floors in this
  // test, the one of the new game and the one built later.
  App().floorData_[HangarFloor::MODEL_STORE]->flag_ = game::FloorData::FLAG_STORE;
  App().floorData_[HangarFloor::MODEL_STORE]->data_ = game::IntTable{game::IntArray{10}};
  const auto store = Base().floors_[2][1];
  ASSERT_EQ(store->modelId_, HangarFloor::MODEL_STORE);
  // A reference into the save: writing to it changes what the floors read at their next update.
  int32_t& overflow = App().save_->ints[AppData::SAVEI_STORE_OVERFLOW];
  overflow = 1;
  Base().Update();
  const auto sweep = Base().SearchRoomObject(RoomObject::TYPE_SWEEP, store);
  ASSERT_NE(sweep, nullptr);
  EXPECT_EQ(sweep->seb_, 43);
  EXPECT_EQ(sweep->y_, -4.0f);
  EXPECT_EQ(sweep->boundRect_, (std::array<int32_t, 4>{-30, -35, 60, 40}));
  // A second store floor shows none: only the first finished one does.
  const auto second = Build(HangarFloor::MODEL_STORE);
  overflow = 1;  // the building recomputed the store
  Base().Update();
  EXPECT_EQ(Count(RoomObject::TYPE_SWEEP), 1u);
  // The rubbish follows the overflow: one update after it has gone, the object has gone too.
  overflow = 0;
  Base().Update();
  EXPECT_EQ(Count(RoomObject::TYPE_SWEEP), 0u);
  EXPECT_NE(second, store);
}

// The shutter moves one step per update in either direction and stops when fully open. The clock
// is held, so the hour-long row cannot end and the laboratory works through all 45 updates.
TEST_F(FloorUpdate, TheLaboratoryShutterOpensWhileItWorksAndClosesAfter) {
  const auto lab = Build(HangarFloor::MODEL_LABORATORY);
  LaboTask& task = lab->laboTask_;
  task.Init(LaboTask::TYPE_ANALYZE, DataPack());
  task.AddWorkTaskAnalyze(std::make_shared<DataPack>(App().GetItem(MATERIAL, 0)), static_cast<int32_t>(HOUR));
  task.Start();
  for (int32_t i = 1; i <= 45; ++i) {
    lab->Update();
    // After update 1 the shutter stands at 1, after update 2 at 2, and from LABO_SHUTTER_SPEED on
    // it keeps that value.
    ASSERT_EQ(lab->param_[0], std::min(i, HangarFloor::LABO_SHUTTER_SPEED)) << i;
  }
  EXPECT_GT(lab->param_[3], 0) << "throwing while open";
  task.Cancel();
  lab->Update();
  // A cancel does not shut it at once: the first update afterwards takes back a single step from
  // fully open.
  EXPECT_EQ(lab->param_[0], HangarFloor::LABO_SHUTTER_SPEED - 1);
  EXPECT_NE(Base().SearchRoomObject(RoomObject::TYPE_TOBBLE, lab), nullptr);
}

}  // namespace
}  // namespace gametest
