// Aircraft with fitted parts: the weight balance of the weapon magazines and
// the sign of the special effects in the specks.

#include <gtest/gtest.h>

#include "game/data/SpecialEffectData.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {
namespace {

using game::AirplaneData;
using game::PartsData;
using Plane = game::Airplane;

class Magazines : public AircraftWorld {
 protected:
  // A plane of payload 100 whose own weight is modelWeight.
  std::shared_ptr<AirplaneData> Model(int32_t modelWeight, int32_t payload = 100) {
    return AddModel(1, [=](AirplaneData& m) {
      m.speck_[AirplaneData::SPECK_WEIGHT] = modelWeight;
      m.speck_[AirplaneData::SPECK_PAYLOAD] = payload;
    });
  }
  // A counted weapon: each piece weighs unit, the magazine holds count.
  game::PartsPtr Weapon(int32_t id, int32_t unit, int32_t count, int32_t category = 22) {
    auto model = AddPartModel(id, category, true);
    model->speck_[PartsData::SPECK_WEIGHT] = unit;
    model->speck_[PartsData::SPECK_COUNT] = count;
    return NewPart(model);
  }
  // A part in row 0 of that weight.
  game::PartsPtr Piece(int32_t id, int32_t weight) {
    auto model = AddPartModel(id, 3, false);
    model->speck_[PartsData::SPECK_WEIGHT] = weight;
    return NewPart(model);
  }
  static void Fit(Plane& plane, int32_t slot, const game::PartsPtr& arms, int32_t pieces) {
    plane.parts_[Plane::PARTS_ARMS][slot] = arms;
    arms->useMax_ = arms->useNum_ = pieces;
  }
};

TEST_F(Magazines, UseMaxIsTheRoomLeftInPiecesCappedByTheMagazine) {
  const struct {
    const char* what;
    int32_t modelWeight, unit, count, expected;
  } cases[] = {
      {"room for 8, magazine of 5", 20, 10, 5, 5},
      {"room for 8 of 20", 20, 10, 20, 8},
      {"truncated: 80 / 30", 20, 30, 9, 2},
      {"no room", 120, 10, 5, 0},
      {"a weightless piece counts as 1", 90, 0, 50, 10},
  };
  for (const auto& c : cases) {
    Plane plane(Model(c.modelWeight));
    EXPECT_EQ(plane.GetUseMax(Weapon(20, c.unit, c.count)), c.expected) << c.what;
  }
}

TEST_F(Magazines, AFittedWeaponsOwnLoadIsLeftOutOfItsRoom) {
  Plane plane(Model(20));
  plane.parts_[0][0] = Piece(10, 30);
  const auto arms = Weapon(20, 10, 20);
  Fit(plane, 1, arms, 4);
  // 100 - 20 - 30 = 50 free without its own 40.
  EXPECT_EQ(plane.GetUseMax(arms), 5);
  EXPECT_EQ(plane.parts_[Plane::PARTS_ARMS][1], arms) << "put back in its slot";
  EXPECT_EQ(arms->useMax_, 4) << "measuring does not change the magazine";
  plane.AdjustMagazines(arms);
  EXPECT_EQ(arms->GetUseMax(), 5);
}

TEST_F(Magazines, EquippingAWeaponLoadsWhatThePayloadAllows) {
  Plane plane(Model(20));
  const auto arms = Weapon(20, 15, 10);
  App().parts_ = {arms};
  plane.Equip(arms, Plane::PARTS_ARMS, 0);
  EXPECT_TRUE(App().parts_.empty());
  EXPECT_EQ(arms->GetUseMax(), 5);  // 80 / 15
  EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_WEIGHT, true), 95);
  EXPECT_EQ(plane.GetWeightArms(), 75);
}

TEST_F(Magazines, OverweightShedsFromHeavyMagazinesThenRefillsTheLightest) {
  Plane plane(Model(0));
  const auto light = Weapon(20, 10, 10);
  const auto heavy = Weapon(21, 50, 2);
  Fit(plane, 0, light, 2);  // load 20
  Fit(plane, 2, heavy, 2);  // load 100: 120 on a payload of 100
  plane.AdjustAllMagazines();
  // The heavy magazine sheds one piece (70), then the spare 30 goes to the
  // light one, the only one a piece of which fits.
  EXPECT_EQ(heavy->GetUseMax(), 1);
  EXPECT_EQ(light->GetUseMax(), 5);
  EXPECT_EQ(light->useNum_, 5);
  EXPECT_EQ(heavy->useNum_, 1);
  EXPECT_FALSE(plane.IsWeightOver());
}

TEST_F(Magazines, AOnePieceMagazineShedsOnlyWhenNoFullerOneRemains) {
  Plane plane(Model(0, 5));
  const auto single = Weapon(20, 10, 3);
  const auto triple = Weapon(21, 10, 3);
  Fit(plane, 0, single, 1);
  Fit(plane, 1, triple, 3);
  // 40 on 5: the three-piece magazine goes down to one before the single
  // piece is touched; then the tie between two single pieces falls to the
  // first slot, and the last 5 of excess takes the other.
  plane.AdjustAllMagazines();
  EXPECT_EQ(single->GetUseMax(), 0);
  EXPECT_EQ(triple->GetUseMax(), 0);

  Plane roomy(Model(0, 25));
  const auto a = Weapon(22, 10, 3);
  const auto b = Weapon(23, 10, 3);
  Fit(roomy, 0, a, 1);
  Fit(roomy, 1, b, 3);
  roomy.AdjustAllMagazines();  // 40 on 25: b sheds two, a keeps its piece
  EXPECT_EQ(a->GetUseMax(), 1);
  EXPECT_EQ(b->GetUseMax(), 1);
}

TEST_F(Magazines, SparePayloadGoesToTheLightestLoadFirst) {
  Plane plane(Model(0, 60));
  const auto a = Weapon(20, 10, 9);
  const auto b = Weapon(21, 10, 9);
  Fit(plane, 0, a, 3);  // 30
  Fit(plane, 1, b, 1);  // 10: spare 20 goes to b twice
  plane.AdjustAllMagazines();
  EXPECT_EQ(a->GetUseMax(), 3);
  EXPECT_EQ(b->GetUseMax(), 3);
}

TEST_F(Magazines, AnUncountedWeaponKeepsOnePieceThroughTheBalance) {
  Plane plane(Model(0, 50));
  auto rail = AddPartModel(30, 20, true);
  rail->speck_[PartsData::SPECK_WEIGHT] = 40;
  rail->speck_[PartsData::SPECK_COUNT] = 0;  // not counted
  const auto gun = NewPart(rail);
  const auto pod = Weapon(31, 10, 5);
  plane.parts_[Plane::PARTS_ARMS][0] = gun;
  Fit(plane, 1, pod, 5);  // 40 + 50 on 50
  plane.AdjustAllMagazines();
  EXPECT_EQ(gun->GetUseMax(), 1);
  EXPECT_EQ(pod->GetUseMax(), 1);  // 40 + 10
  EXPECT_FALSE(plane.IsWeightOver());
  EXPECT_EQ(plane.GetUseMax(nullptr), 0);
}

class EffectSigns : public AircraftWorld {
 protected:
  std::shared_ptr<game::SpecialEffectData> Effect(int32_t id, int32_t airplaneSpeck, int32_t flag) {
    auto record = std::make_shared<game::SpecialEffectData>();
    record->id_ = id;
    record->airplaneSpeck_ = airplaneSpeck;
    record->flag_ = flag;
    auto& table = App().specialEffectData_;
    sys::Array<std::shared_ptr<game::SpecialEffectData>> grown(std::max(table.Length(), id + 1));
    for (int32_t i = 0; i < table.Length(); ++i) grown[i] = table[i];
    grown[id] = record;
    table = grown;
    return record;
  }
};

TEST_F(EffectSigns, AnEffectCountsAgainstTheSpeckWhenExactlyOneOfBadSpeckAndBadFlagHolds) {
  const auto model = AddModel(1, [](AirplaneData& m) {
    m.speck_[AirplaneData::SPECK_SPEED] = 200;
    m.speck_[AirplaneData::SPECK_WEIGHT] = 200;
  });
  constexpr int32_t BAD = game::SpecialEffectData::FLAG_BAD;
  const struct {
    const char* what;
    int32_t speck, flag, expected;
  } cases[] = {
      // flat 10, then 10 percent of (200 +- 10)
      {"good speed", AirplaneData::SPECK_SPEED, 0, 231},
      {"bad speed", AirplaneData::SPECK_SPEED, BAD, 171},
      {"good on weight lowers it", AirplaneData::SPECK_WEIGHT, 0, 171},
      {"bad on weight raises it", AirplaneData::SPECK_WEIGHT, BAD, 231},
  };
  for (const auto& c : cases) {
    Effect(0, c.speck, c.flag);
    Effect(1, c.speck, c.flag);
    Plane plane(model);
    plane.specialEffects_ = {{0, 10, 0, 1}, {1, 10, 1, 1}};
    EXPECT_EQ(plane.GetSpeckMax(c.speck, false), c.expected) << c.what;
  }
}

TEST_F(EffectSigns, AFittedPartsEffectAddsWithoutTheSignRule) {
  const auto model = AddModel(1, [](AirplaneData& m) { m.speck_[AirplaneData::SPECK_SPEED] = 200; });
  Effect(0, AirplaneData::SPECK_SPEED, game::SpecialEffectData::FLAG_BAD);
  Plane plane(model);
  auto part = NewPart(AddPartModel(10, 3, false));
  part->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{0, 20, 0, 0}, game::IntArray{0, 50, 1, 0}};
  plane.parts_[0][0] = part;
  // (200 + 20) + 50 percent.
  EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_SPEED, false), 330);
  // In a weapon slot the part gives none.
  plane.parts_[0][0] = nullptr;
  plane.parts_[Plane::PARTS_ARMS][0] = part;
  EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_SPEED, false), 200);
}

}  // namespace
}  // namespace gametest
