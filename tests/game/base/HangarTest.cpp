// The hangar's floor search and the places of its cells.

#include <gtest/gtest.h>

#include "game/base/Hangar.h"

namespace gametest {
namespace {

using game::Hangar;
using game::HangarFloor;
using game::HangarFloorPtr;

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
  hangar.floors_ = sys::Array<sys::Array<HangarFloorPtr>>{
      sys::Array<HangarFloorPtr>{lab, nullptr}, sys::Array<HangarFloorPtr>{Floor(2, 0), first},
      sys::Array<HangarFloorPtr>(), sys::Array<HangarFloorPtr>{second, nullptr}};
  EXPECT_EQ(hangar.SearchFloor(HangarFloor::MODEL_WORKSHOP, 1), first);
  EXPECT_EQ(hangar.SearchFloor(HangarFloor::MODEL_LABORATORY, 0), lab);
  EXPECT_EQ(hangar.SearchFloor(HangarFloor::MODEL_LABORATORY, 1), nullptr);
  EXPECT_EQ(hangar.SearchFloor(HangarFloor::MODEL_PARKING, 0), nullptr);
  EXPECT_EQ(Hangar().SearchFloor(0, 0), nullptr);
}

TEST(Hangar, CellsLieTwoAcrossAndEightyApart) {
  struct Case {
    int32_t xi, yi, x, y;
  };
  for (const Case c : {Case{0, 0, 95, -71}, Case{1, 0, 285, -71}, Case{0, 1, 95, -151}, Case{1, 4, 285, -391}}) {
    const auto place = Hangar::GetFloorPosition(c.xi, c.yi);
    EXPECT_EQ(place[0], c.x) << c.xi << "," << c.yi;
    EXPECT_EQ(place[1], c.y) << c.xi << "," << c.yi;
  }
}

}  // namespace
}  // namespace gametest
