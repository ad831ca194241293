// The aircraft a pilot brings: its own model, colour and parts.

#include <gtest/gtest.h>

#include "game/data/Character.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {
namespace {

using game::Airplane;
using game::Character;
using game::IntArray;
using game::PartsData;

class CharacterPlane : public AircraftWorld {
 protected:
  void SetUp() override {
    AircraftWorld::SetUp();
    // Model 2 fits part 10 (category 3) and weapon 11 of its own.
    AddPartModel(10, 3, false);
    AddPartModel(11, CATEGORY_ARMS, true)->speck_[PartsData::SPECK_COUNT] = 4;
    AddModel(2, [](game::AirplaneData& m) {
      m.color_ = 5;
      m.parts_ = IntArray{10, 11};
    });
    // The row's parts: 12 takes the place of 10, 13 a free slot, weapon 14
    // the place of weapon 11 (same category).
    AddPartModel(12, 3, false);
    AddPartModel(13, 4, false);
    AddPartModel(14, CATEGORY_ARMS, true)->speck_[PartsData::SPECK_COUNT] = 8;
    pilot_.planeModel_ = 2;
    pilot_.planeParts_ = IntArray{12, 13, 14};
  }
  static int32_t Id(const game::PartsPtr& part) { return part ? part->GetData()->id_ : -1; }
  Character pilot_{1};
};

TEST_F(CharacterPlane, TheRowsPartsReplaceTheirCategoryOrTakeAFreeSlot) {
  const auto plane = pilot_.MakeDefaultAirplane(false);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->modelId_, 2);
  const auto& parts = plane->parts_[0];
  EXPECT_EQ(Id(parts[0]), 12);
  EXPECT_EQ(Id(parts[1]), 13);
  EXPECT_EQ(Id(parts[2]), -1);
  const auto& arms = plane->parts_[Airplane::PARTS_ARMS];
  EXPECT_EQ(Id(arms[0]), 14);
  EXPECT_EQ(Id(arms[1]), -1);
  // The weapon's uses are its record's count, and its magazine is full.
  EXPECT_EQ(arms[0]->GetUseMax(), 8);
  EXPECT_EQ(arms[0]->useNum_, 8);
}

TEST_F(CharacterPlane, ColourAndPayloadBoost) {
  struct Case {
    int32_t rowColor;
    bool boost;
    int32_t color, payload;
  } cases[] = {{-1, false, 5, 0}, {3, true, 3, 100000}};
  for (const Case& c : cases) {
    pilot_.planeColor_ = c.rowColor;
    const auto plane = pilot_.MakeDefaultAirplane(c.boost);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->GetRenderColor(), c.color) << c.rowColor;
    EXPECT_EQ(plane->bonusSpeck_[game::AirplaneData::SPECK_PAYLOAD], c.payload) << c.rowColor;
  }
  // Every call makes a new aircraft.
  EXPECT_NE(pilot_.MakeDefaultAirplane(false), pilot_.MakeDefaultAirplane(false));
}

TEST_F(CharacterPlane, NoModelGivesNoneAndUnknownRecordsFailClearly) {
  EXPECT_EQ(pilot_.MakeDefaultAirplane(-1, true), nullptr);
  pilot_.planeModel_ = -1;
  EXPECT_EQ(pilot_.MakeDefaultAirplane(false), nullptr);
  EXPECT_THROW(pilot_.MakeDefaultAirplane(40, false), sys::InvalidOperationException);
  pilot_.planeParts_ = IntArray{77};
  EXPECT_THROW(pilot_.MakeDefaultAirplane(2, false), sys::InvalidOperationException);
}

}  // namespace
}  // namespace gametest
