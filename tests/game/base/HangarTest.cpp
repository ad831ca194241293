// The hangar's searches, counts and room objects, and the places of its
// cells.

#include <gtest/gtest.h>

#include <vector>

#include "game/base/Hangar.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace gametest {
namespace {

using game::Hangar;
using game::HangarFloor;
using game::HangarFloorPtr;

// Each call makes a distinct floor that belongs to no hangar until a test puts it in a grid. Only
// the model and number are set. The searches are checked by pointer, so two floors with equal
// arguments still count as different results.
HangarFloorPtr Floor(int32_t model, int32_t number) {
  auto floor = std::make_shared<HangarFloor>();
  floor->modelId_ = model;
  floor->number_ = number;
  return floor;
}

TEST(Hangar, SearchFloorFindsTheFirstFloorOfModelAndNumber) {
  Hangar hangar;
  const auto lab = Floor(HangarFloor::MODEL_LABORATORY, 0);
  const auto first = Floor(HangarFloor::MODEL_WORKSHOP, 1);
  const auto second = Floor(HangarFloor::MODEL_WORKSHOP, 1);
  // The grid mixes null cells, a row of length zero and two workshops numbered 1, in rows 1 and 3.
  // A search that finds nothing has to pass over all of these without failing.
  hangar.floors_ = sys::Array<sys::Array<HangarFloorPtr>>{
      sys::Array<HangarFloorPtr>{lab, nullptr}, sys::Array<HangarFloorPtr>{Floor(2, 0), first},
      sys::Array<HangarFloorPtr>(), sys::Array<HangarFloorPtr>{second, nullptr}};
  EXPECT_EQ(hangar.SearchFloor(HangarFloor::MODEL_WORKSHOP, 1), first);
  EXPECT_EQ(hangar.SearchFloor(HangarFloor::MODEL_LABORATORY, 0), lab);
  // The laboratory has number 0 and number 1 belongs to workshops, so model and number must match
  // on the same floor.
  EXPECT_EQ(hangar.SearchFloor(HangarFloor::MODEL_LABORATORY, 1), nullptr);
  EXPECT_EQ(hangar.SearchFloor(HangarFloor::MODEL_PARKING, 0), nullptr);
  EXPECT_EQ(Hangar().SearchFloor(0, 0), nullptr);
  // A fresh hangar is one row of two cells without floors.
  const Hangar fresh;
  ASSERT_EQ(fresh.floors_.Length(), 1);
  EXPECT_EQ(fresh.floors_[0].Length(), 2);
  EXPECT_EQ(fresh.GetFloorNum(), 0);
}

// Rows: a bay (number 2) and a workshop under construction; a bay
// (number 0) holding an aircraft and a part and an idle laboratory; no
// floors; a bay (number 1) and a workshop at work.
class HangarSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    plane_ = std::make_shared<game::Airplane>();
    part_ = std::make_shared<game::Parts>();
    bay2_ = Floor(HangarFloor::MODEL_PARKING, 2);
    building_ = Floor(HangarFloor::MODEL_WORKSHOP, 0);
    building_->state_ = HangarFloor::STATE_BUILD;
    bay0_ = Floor(HangarFloor::MODEL_PARKING, 0);
    bay0_->planes_ = sys::Array<std::shared_ptr<game::Airplane>>{plane_};
    // The null slot before the part makes the search go past an empty slot instead of stopping
    // there.
    bay0_->parts_ = sys::Array<std::shared_ptr<game::Parts>>{nullptr, part_};
    lab_ = Floor(HangarFloor::MODEL_LABORATORY, 0);
    bay1_ = Floor(HangarFloor::MODEL_PARKING, 1);
    working_ = Floor(HangarFloor::MODEL_WORKSHOP, 1);
    // An order type other than TYPE_NONE is what makes this finished workshop busy.
    working_->laboTask_.type_ = game::LaboTask::TYPE_IMPROVE;
    // The bays stand in grid order 2, 0, 1, so a sorted list differs from a plain walk. The third
    // row is two null cells, not a row of length zero.
    hangar_.floors_ = sys::Array<sys::Array<HangarFloorPtr>>{
        sys::Array<HangarFloorPtr>{bay2_, building_}, sys::Array<HangarFloorPtr>{bay0_, lab_},
        sys::Array<HangarFloorPtr>(2), sys::Array<HangarFloorPtr>{bay1_, working_}};
  }
  Hangar hangar_;
  std::shared_ptr<game::Airplane> plane_;
  std::shared_ptr<game::Parts> part_;
  // The grid shares these pointers, so changing a floor through a member also changes what hangar_
  // sees.
  HangarFloorPtr bay2_, building_, bay0_, lab_, bay1_, working_;
};

TEST_F(HangarSearch, CountsAndListsWalkTheGridAndSortByNumber) {
  // Eight cells less the two null ones give 6; without a model, the floor under construction
  // counts too.
  EXPECT_EQ(hangar_.GetFloorNum(), 6);
  EXPECT_EQ(hangar_.GetFloorNum(HangarFloor::MODEL_WORKSHOP, false), 2);
  EXPECT_EQ(hangar_.GetFloorNum(HangarFloor::MODEL_WORKSHOP, true), 1) << "a floor being built is not counted";
  EXPECT_EQ(hangar_.GetFloors(HangarFloor::MODEL_PARKING, false), (std::vector<HangarFloorPtr>{bay0_, bay1_, bay2_}));
  // Equal numbers keep grid order.
  bay1_->number_ = 0;
  EXPECT_EQ(hangar_.GetFloors(HangarFloor::MODEL_PARKING, true), (std::vector<HangarFloorPtr>{bay0_, bay1_, bay2_}));
  // The numbers are now bay1_ 0, bay2_ 2 and bay0_ 3. The order follows the numbers at the time of
  // the call, so bay0_ moves from first to last.
  bay0_->number_ = 3;
  EXPECT_EQ(hangar_.GetFloors(HangarFloor::MODEL_PARKING, true), (std::vector<HangarFloorPtr>{bay1_, bay2_, bay0_}));
  EXPECT_EQ(hangar_.GetFloors(HangarFloor::MODEL_WORKSHOP, true), (std::vector<HangarFloorPtr>{working_}));
  EXPECT_EQ(hangar_.SearchFloor(HangarFloor::MODEL_WORKSHOP, false), building_);
  EXPECT_EQ(hangar_.SearchFloor(HangarFloor::MODEL_WORKSHOP, true), working_);
}

TEST_F(HangarSearch, FloorsAreFoundByWhatTheirSlotsHold) {
  // This aircraft is made just like plane_ but stands on no floor, so finding any occupied slot is
  // not enough.
  const auto other = std::make_shared<game::Airplane>();
  // A model of -1 and a null aircraft or part set no condition; the conditions given must all hold
  // on one floor. A null found means that no floor fits.
  const struct Case {
    const char* what;
    int32_t model;
    std::shared_ptr<game::Airplane> plane;
    std::shared_ptr<game::Parts> part;
    HangarFloorPtr found;
  } cases[] = {
      {"the aircraft, any model", -1, plane_, nullptr, bay0_},
      {"the aircraft and the part", HangarFloor::MODEL_PARKING, plane_, part_, bay0_},
      {"the aircraft in a laboratory", HangarFloor::MODEL_LABORATORY, plane_, nullptr, nullptr},
      {"an aircraft no floor holds", -1, other, nullptr, nullptr},
      {"no condition: the first finished floor", -1, nullptr, nullptr, bay2_},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hangar_.SearchFloor(c.model, c.plane, c.part, nullptr), c.found) << c.what;
  }
  // The form without a model gives the same floor as the search for both in a parking bay.
  EXPECT_EQ(hangar_.SearchFloor(plane_, part_, nullptr), bay0_);
}

TEST_F(HangarSearch, IdleFloorsAreFinishedWorkshopsOrLaboratoriesWithoutAnOrder) {
  EXPECT_EQ(hangar_.GetIdleFloors(HangarFloor::MODEL_LABORATORY), 1);
  EXPECT_EQ(hangar_.GetIdleFloor(HangarFloor::MODEL_LABORATORY), lab_);
  EXPECT_EQ(hangar_.GetIdleFloors(HangarFloor::MODEL_WORKSHOP), 0) << "one is built, the other at work";
  EXPECT_EQ(hangar_.GetIdleFloor(HangarFloor::MODEL_WORKSHOP), nullptr);
  // Clearing the order is enough to make working_ idle. building_ comes earlier in the grid and
  // has no order either, but its build state keeps it out.
  working_->laboTask_.type_ = game::LaboTask::TYPE_NONE;
  EXPECT_EQ(hangar_.GetIdleFloor(HangarFloor::MODEL_WORKSHOP), working_);
  EXPECT_EQ(hangar_.GetIdleFloors(HangarFloor::MODEL_PARKING), 0) << "a bay has no order";
  EXPECT_EQ(hangar_.GetIdleFloor(HangarFloor::MODEL_PARKING), nullptr);
}

TEST_F(HangarSearch, RoomObjectsAreFoundByTypeAndReference) {
  const auto none = hangar_.AddRoomObject(game::RoomObject::TYPE_FLOOR, game::DataPack(), 0, sys::Array<int32_t>());
  // The numbers differ so that a swapped argument would show: 2 arrives in h_, 3 in seb_ and 4 in
  // frame_.
  const auto bay = hangar_.AddRoomObject(game::RoomObject::TYPE_FLOOR, game::DataPack(bay0_), 0, 1, 2, 3, 4,
                                         game::RoomObject::FLAG_TALK, sys::Array<int32_t>());
  EXPECT_EQ(bay->scene_, game::RoomObject::SCENE_HANGAR);
  EXPECT_EQ(bay->h_, 2.0f);
  EXPECT_EQ(bay->seb_, 3);
  EXPECT_EQ(bay->frame_, 4);
  // Both objects have this type, so the one added first is returned.
  EXPECT_EQ(hangar_.SearchRoomObject(game::RoomObject::TYPE_FLOOR), none);
  EXPECT_EQ(hangar_.SearchRoomObject(game::RoomObject::TYPE_FLOOR, nullptr), none) << "no reference matches null";
  EXPECT_EQ(hangar_.SearchRoomObject(game::RoomObject::TYPE_FLOOR, bay0_), bay);
  // The reference alone does not suffice: bay0_ is referred to, but by an object of another type.
  EXPECT_EQ(hangar_.SearchRoomObject(game::RoomObject::TYPE_PLANE, bay0_), nullptr);
  hangar_.RemoveRoomObject(none);
  EXPECT_EQ(hangar_.SearchRoomObject(game::RoomObject::TYPE_FLOOR), bay);
}

TEST(Hangar, TheWorkerStandsByTheFloorsModelAndItsOrder) {
  // dx is added to the floor's x, while dy is the expected second value as it stands. A workshop
  // without an order shares the laboratory's 40, -5.
  const struct Case {
    int32_t model, type, dx, dy;
  } cases[] = {
      {HangarFloor::MODEL_LABORATORY, game::LaboTask::TYPE_ANALYZE, 40, -5},
      {HangarFloor::MODEL_WORKSHOP, game::LaboTask::TYPE_PARTS_REINFORCE, 20, -5},
      {HangarFloor::MODEL_WORKSHOP, game::LaboTask::TYPE_IMPROVE, 12, 1},
      {HangarFloor::MODEL_WORKSHOP, game::LaboTask::TYPE_REPAIR, 20, -3},
      {HangarFloor::MODEL_WORKSHOP, game::LaboTask::TYPE_NONE, 40, -5},
      {HangarFloor::MODEL_WORKSHOP, game::LaboTask::TYPE_TECHNOLOGY, 0, 0},
      {HangarFloor::MODEL_PARKING, game::LaboTask::TYPE_NONE, 0, 0},
  };
  for (const Case& c : cases) {
    auto floor = Floor(c.model, 0);
    floor->x_ = 285;
    floor->h_ = -151;
    floor->laboTask_.type_ = c.type;
    // For the analysing laboratory this is {325, -5, -211}. The third value is the same in every
    // case, 60 less than the floor's h_ of -151.
    EXPECT_EQ(floor->GetWorkerPosition(), (std::array<int32_t, 3>{285 + c.dx, c.dy, -211}))
        << c.model << " " << c.type;
  }
  EXPECT_EQ(Floor(HangarFloor::MODEL_PARKING, 0)->GetObjectDepth(), 300000);
}

TEST(Hangar, CellsLieTwoAcrossAndEightyApart) {
  struct Case {
    int32_t xi, yi, x, y;
  };
  // Columns are 190 apart from x 95, and each row lowers y by 80 from -71. Cell 1, 4 thus lies at
  // 95 + 190 = 285 and -71 - 320 = -391.
  for (const Case c : {Case{0, 0, 95, -71}, Case{1, 0, 285, -71}, Case{0, 1, 95, -151}, Case{1, 4, 285, -391}}) {
    const auto place = Hangar::GetFloorPosition(c.xi, c.yi);
    EXPECT_EQ(place[0], c.x) << c.xi << "," << c.yi;
    EXPECT_EQ(place[1], c.y) << c.xi << "," << c.yi;
  }
}

}  // namespace
}  // namespace gametest
