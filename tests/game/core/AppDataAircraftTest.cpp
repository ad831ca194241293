/*
 * Exercises the aircraft side of AppData against a stocked test world: finding and removing
 * aircraft, boarding, re-equipping cost, parking places and overdue salvage. Later tests cover the
 * list of emphasised room objects and the decoration, photo and calendar bonuses. The tests fill
 * AppData's public tables by hand, call one operation and read the same tables back. Hangar floors
 * come from a fixture helper that extends the shared hangar, so floors added within a test
 * accumulate.
 */
#include <gtest/gtest.h>

#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/FloorData.h"
#include "game/data/PhotoBonusData.h"
#include "game/model/Airplane.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AirplanePtr;
using game::AppData;
using game::DataPack;
using PartsList = std::vector<std::shared_ptr<game::Parts>>;

class AircraftTest : public StockWorld {
 protected:
  AirplanePtr Plane(int32_t id) {
    auto plane = std::make_shared<game::Airplane>();
    plane->id_ = id;
    return plane;
  }
  std::shared_ptr<game::Parts> Part() { return std::make_shared<game::Parts>(); }
  // Appends one row to the hangar, creating the hangar on first use. The array has a fixed length,
  // so a copy one longer replaces it. The row holds the floor and then a null, so code that walks
  // the rows also meets an empty place.
  game::HangarFloorPtr Floor(int32_t model, int32_t state) {
    AppData& app = App();
    if (!app.hangar_) app.hangar_ = std::make_shared<game::Hangar>();
    auto floor = std::make_shared<game::HangarFloor>();
    floor->modelId_ = model;
    floor->state_ = state;
    auto& floors = app.hangar_->floors_;
    sys::Array<sys::Array<game::HangarFloorPtr>> grown(floors.Length() + 1);
    for (int32_t i = 0; i < floors.Length(); ++i) grown[i] = floors[i];
    grown[floors.Length()] = sys::Array<game::HangarFloorPtr>{floor, nullptr};
    floors = grown;
    return floor;
  }
};

TEST_F(AircraftTest, TheAircraftAddedLastIsFoundAndRemovalFreesEverything) {
  AppData& app = App();
  auto first = Plane(3);
  auto second = Plane(3);
  // Id 3 is held by two aircraft. The search returns the later one, and only once that is removed
  // does it find the earlier.
  app.airplanes_ = {first, Plane(1), second};
  EXPECT_EQ(app.SearchAirplane(3), second);
  EXPECT_EQ(app.SearchAirplane(9), nullptr);

  auto floor = Floor(game::Airplane::FLOOR_WORKSHOP, 0);
  // The same aircraft stands in two slots with a gap between them, so clearing just the first
  // match would fail the checks below.
  floor->planes_ = sys::Array<AirplanePtr>{second, nullptr, second};
  second->hangar_ = floor;
  floor->laboTask_.type_ = 2;
  floor->laboTask_.target_ = DataPack(second);
  EXPECT_TRUE(second->IsWorking());
  auto obj = std::make_shared<game::RoomObject>();
  obj->scene_ = game::RoomObject::SCENE_HANGAR;
  obj->type_ = game::RoomObject::TYPE_PLANE;
  obj->data_ = std::make_shared<DataPack>(second);
  // This object's aircraft shares id 3 with the one being removed but is a different object. It
  // must survive, which shows that room objects are matched by identity and not by id.
  auto other = std::make_shared<game::RoomObject>();
  other->type_ = game::RoomObject::TYPE_PLANE;
  other->data_ = std::make_shared<DataPack>(first);
  app.hangar_->roomObjects_ = {obj, other};

  app.RemoveAirplane(second);
  EXPECT_EQ(floor->laboTask_.type_, -1);
  EXPECT_FALSE(second->IsWorking());
  EXPECT_EQ(floor->planes_[0], nullptr);
  EXPECT_EQ(floor->planes_[2], nullptr);
  // The test still holds the floor, so the weak link can only read as expired because the removal
  // reset it.
  EXPECT_TRUE(second->hangar_.expired());
  EXPECT_EQ(app.hangar_->roomObjects_, (std::vector<game::RoomObjectPtr>{other}));
  EXPECT_EQ(app.airplanes_.size(), 2u);
  EXPECT_EQ(app.SearchAirplane(3), first);
}

TEST_F(AircraftTest, APilotBoardsAnAircraftOrNone) {
  AppData& app = App();
  auto pilot = std::make_shared<game::Character>(1);
  auto plane = Plane(1);
  app.SetBoardingAirplane(pilot, plane);
  EXPECT_EQ(pilot->plane_, plane);
  app.SetBoardingAirplane(pilot, nullptr);
  EXPECT_EQ(pilot->plane_, nullptr);
  EXPECT_NO_THROW(app.SetBoardingAirplane(nullptr, plane));
}

TEST_F(AircraftTest, ReEquippingMatchesEachPartOnceByIdentity) {
  AppData& app = App();
  auto a = Part();
  auto b = Part();
  auto c = Part();
  auto plane = Plane(1);
  // slots is what the aircraft carries now and old is what it carried before; fit and off are the
  // expected differences. Each part fitted costs one hour and each part taken off one minute, so
  // replacing one part gives 3600000 + 60000 = 3660000. Position does not count: a swap between
  // slots is free. Each old entry pairs with one slot at most, so a part listed twice but fitted
  // once leaves one entry to take off.
  const struct {
    const char* name;
    PartsList slots;
    PartsList old;
    PartsList fit;
    PartsList off;
    int64_t time;
  } cases[] = {
      {"swap between slots", {b, a}, {a, b}, {}, {}, 0},
      {"one listed twice, fitted once", {a}, {a, a}, {}, {a}, 60000},
      {"fitted twice, listed once", {a, nullptr, a}, {a}, {a}, {}, 3600000},
      {"replace one", {a, c}, {a, b}, {c}, {b}, 3660000},
      {"all new", {a, b}, {}, {a, b}, {}, 7200000},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    // The slots are built anew for each case, so a shorter list leaves the remaining places null
    // instead of keeping parts from the case before.
    plane->parts_ = sys::Array<sys::Array<std::shared_ptr<game::Parts>>>(game::Airplane::PARTS_ROWS);
    plane->parts_[0] = sys::Array<std::shared_ptr<game::Parts>>(game::Airplane::PARTS_MAX);
    plane->parts_[1] = sys::Array<std::shared_ptr<game::Parts>>(game::Airplane::ARMS_MAX);
    for (size_t i = 0; i < t.slots.size(); ++i) plane->parts_[0][static_cast<int32_t>(i)] = t.slots[i];
    plane->parts_[1][0] = c;  // weapon slots take no part
    const auto info = app.GetAirplaneImproveInfo(plane, t.old);
    EXPECT_EQ(info[0], t.fit);
    EXPECT_EQ(info[1], t.off);
    EXPECT_EQ(app.GetAirplaneImproveTime(plane, t.old), t.time);
  }
}

TEST_F(AircraftTest, ParkingPlacesAndLostSalvage) {
  AppData& app = App();
  EXPECT_EQ(app.GetAirplaneMax(), 0);
  Floor(1, 0);
  Floor(1, 2);  // being built
  Floor(2, 0);
  Floor(1, 0);
  // Only the two floors of model 1 in state 0 count. The one in state 2 and the one of model 2 add
  // nothing.
  EXPECT_EQ(app.GetAirplaneMax(), 2);

  EXPECT_FALSE(app.GetSalvageLostAirplanes().has_value());
  const int64_t now = AppData::GetTimeMillis();
  auto running = Plane(1);
  running->fallTime_ = now + 3600000;
  auto lost = Plane(2);
  // Its salvage period ended five seconds ago, so the time left is reported as 0 and not as a
  // negative number. The running one falls an hour from now and so has more than the full period
  // left.
  lost->fallTime_ = now - game::Airplane::SALVAGE_TIME - 5000;
  auto lostToo = Plane(3);
  lostToo->fallTime_ = 0;
  app.salvageAirplanes_ = {running};
  EXPECT_FALSE(app.GetSalvageLostAirplanes().has_value());  // none, not an empty list
  app.salvageAirplanes_ = {lostToo, running, lost};
  EXPECT_EQ(app.GetSalvageLostAirplanes(), (std::vector<AirplanePtr>{lostToo, lost}));
  EXPECT_EQ(lost->GetSalvageTimeLimit(), 0);
  EXPECT_GT(running->GetSalvageTimeLimit(), game::Airplane::SALVAGE_TIME);
}

TEST_F(AircraftTest, EmphasisEntriesAreKeptOnceForItemsCharactersAndNone) {
  AppData& app = App();
  auto record = AddItemRecord(1, game::ItemData::CATEGORY_ITEM, 0);
  auto stack = std::make_shared<DataPack>(app.GetItem(1, 0));
  auto itemRecord = std::make_shared<DataPack>(record);
  auto plane = std::make_shared<DataPack>(Plane(1));
  AddPartsModel(0, false);
  auto parts = std::make_shared<DataPack>(NewParts(0));

  app.AddRoomObjectEmphasis(0, 3, nullptr);
  app.AddRoomObjectEmphasis(0, 3, nullptr);
  app.AddRoomObjectEmphasis(1, 1, plane);  // an aircraft is not recorded
  app.AddRoomObjectEmphasis(0, 3, parts);  // nor a part
  app.AddRoomObjectEmphasis(1, 4, stack);
  app.AddRoomObjectEmphasis(1, 4, std::make_shared<DataPack>(app.GetItem(1, 0)));  // the same stack
  app.AddRoomObjectEmphasis(1, 5, itemRecord);
  game::RoomObject obj;
  obj.scene_ = 0;
  obj.type_ = 8;
  obj.data_ = itemRecord;
  app.AddRoomObjectEmphasis(obj);
  // The eight calls leave four entries: the null one, the stack, the item record in scene 1 and
  // the same record in scene 0. Scene, type and data must all agree for two entries to be the
  // same, and the order of adding gives the index that the search returns.
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 4u);
  EXPECT_EQ(app.SearchRoomObjectEmphasis(0, 3, nullptr), 0);
  EXPECT_EQ(app.SearchRoomObjectEmphasis(1, 4, stack), 1);
  EXPECT_EQ(app.SearchRoomObjectEmphasis(0, 4, stack), -1);
  EXPECT_EQ(app.SearchRoomObjectEmphasis(obj), 3);
  EXPECT_EQ(app.SearchRoomObjectEmphasis(1, 1, plane), -1);

  // The saved list has a one-byte count: a full list takes no more.
  while (app.roomObjectEmphasis_.size() < AppData::ROOM_OBJECT_EMPHASIS_MAX) {
    // Each pass adds a new character with the same id 0. The loop can only end because characters
    // are told apart by object, not by id.
    app.AddRoomObjectEmphasis(1, 0, std::make_shared<DataPack>(std::make_shared<game::Character>(0)));
  }
  auto late = std::make_shared<DataPack>(std::make_shared<game::Character>(1));
  app.AddRoomObjectEmphasis(1, 0, late);
  EXPECT_EQ(app.roomObjectEmphasis_.size(), 127u);
  EXPECT_EQ(app.SearchRoomObjectEmphasis(1, 0, late), -1);
}

TEST_F(AircraftTest, DecorationsPhotoBonusesAndCalendarBits) {
  AppData& app = App();
  app.decorationData_ = sys::Array<std::shared_ptr<game::DecorationData>>(3);
  app.decorationData_[0] = std::make_shared<game::DecorationData>();
  app.decorationData_[0]->acquireRank_ = 2;
  app.decorationData_[2] = std::make_shared<game::DecorationData>();
  app.decorationData_[2]->acquireRank_ = 3;
  app.decorationData_[2]->acquireOk_ = true;
  // The result is the sum of the ranks, 2 + 3 = 5, with the null place in the middle skipped.
  EXPECT_EQ(app.GetAcquireDecorations(), 5);
  // Three things must hold together: the quest flag, at least one cleared quest and a decoration
  // whose acquireOk_ is set. Each false result below lacks exactly one of them.
  app.Off(AppData::FLAG_QUEST);
  Int(AppData::SAVEI_QUEST_CLEAR_COUNT) = 1;
  EXPECT_FALSE(app.CheckAcquireDecoration());
  app.On(AppData::FLAG_QUEST);
  Int(AppData::SAVEI_QUEST_CLEAR_COUNT) = 0;
  EXPECT_FALSE(app.CheckAcquireDecoration());  // no quest cleared yet
  Int(AppData::SAVEI_QUEST_CLEAR_COUNT) = 1;
  EXPECT_TRUE(app.CheckAcquireDecoration());
  app.decorationData_[2]->acquireOk_ = false;
  EXPECT_FALSE(app.CheckAcquireDecoration());

  app.photoBonusData_ = sys::Array<std::shared_ptr<game::PhotoBonusData>>(3);
  const int32_t points[] = {10, 11, 3};
  for (int32_t i = 0; i < 3; ++i) {
    app.photoBonusData_[i] = std::make_shared<game::PhotoBonusData>();
    app.photoBonusData_[i]->points_ = points[i];
  }
  Int(AppData::SAVEI_PHOTO_POINTS) = 10;
  // A bonus is reached when its points are no more than those held: with 10 held, 10 and 3 switch
  // to state 1 while 11 stays at 0.
  app.UpdatePhotoBonus();
  EXPECT_EQ(app.photoBonusData_[0]->state_, 1);
  EXPECT_EQ(app.photoBonusData_[1]->state_, 0);
  EXPECT_EQ(app.photoBonusData_[2]->state_, 1);

  app.calendarBonus_ = 0;
  app.SetCalendarBonus(3, true);
  app.SetCalendarBonus(35, true);  // the same bit as 3
  app.SetCalendarBonus(-1, true);  // bit 31
  // Bits 3 and 31 together give 0x80000008. The cast to unsigned is there because bit 31 makes the
  // signed field negative.
  EXPECT_EQ(static_cast<uint32_t>(app.calendarBonus_), 0x80000008u);
  app.SetCalendarBonus(3, false);
  EXPECT_EQ(static_cast<uint32_t>(app.calendarBonus_), 0x80000000u);
  EXPECT_TRUE(app.CheckCalendarBonus(31));
}

}  // namespace
}  // namespace gametest
