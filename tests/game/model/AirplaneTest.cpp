// Aircraft rules: quality bonuses, registration names, specks, weapon
// suitability, slot order and equipping, prices, salvage, experience and the
// workshop link.

#include <gtest/gtest.h>

#include "framework/lang/Language.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/FloorData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {
namespace {

using game::AirplaneData;
using game::AppData;
using game::PartsPtr;
using Plane = game::Airplane;

// The rarity is the lower bound of the quality and 3 the upper one. At quality 2 the two specks
// gain different shares: 15 of 100 and 4 of 40.
TEST_F(AircraftWorld, QualityIsClampedToTheRarityAndAddsItsBonuses) {
  const auto model = AddModel(1, [](AirplaneData& m) {
    m.rare_ = 2;
    m.speck_[AirplaneData::SPECK_AP] = 100;
    m.speck_[AirplaneData::SPECK_SPEED] = 40;
  });
  Plane plane(model);
  plane.SetQuality(1);
  EXPECT_EQ(plane.quality_, 2);
  EXPECT_EQ(plane.bonusSpeck_[AirplaneData::SPECK_AP], 15);
  EXPECT_EQ(plane.bonusSpeck_[AirplaneData::SPECK_SPEED], 4);
  EXPECT_EQ(plane.bonusSpeck_[AirplaneData::SPECK_PARTS], 2);  // taken as it stands
  plane.SetQuality(5);
  EXPECT_EQ(plane.quality_, 3);
  EXPECT_EQ(plane.bonusSpeck_[AirplaneData::SPECK_AP], 20);  // reset, not summed
  EXPECT_EQ(plane.bonusSpeck_[AirplaneData::SPECK_PARTS], 3);

  const auto plain = AddModel(2, [](AirplaneData& m) { m.speck_[AirplaneData::SPECK_AP] = 95; });
  // The second constructor argument is the quality, and it applies the bonuses just as SetQuality
  // does.
  Plane low(plain, 1);
  EXPECT_EQ(low.bonusSpeck_[AirplaneData::SPECK_AP], 9);  // 9.5 truncated
  EXPECT_EQ(low.GetSpeckMax(AirplaneData::SPECK_AP), 95 + 9);
}

TEST_F(AircraftWorld, RandomQualityAlwaysDrawsButCountsOnlyWithRandomParameters) {
  const auto model = AddModel(1, [](AirplaneData& m) { m.rare_ = 1; });
  // The second number of this seed is noted first as a reference. If building the plane and
  // drawing its quality together used no number or more than one, the later draw would not match
  // it. This keeps the random sequence the same whether the flag is on or off.
  game::Util::Randomize(77);
  game::Util::Random(1000);
  const int32_t second = game::Util::Random(1000);
  for (const bool random : {false, true}) {
    SCOPED_TRACE(random);
    if (random) {
      App().On(AppData::FLAG_RANDOM_PARAM);
    } else {
      App().Off(AppData::FLAG_RANDOM_PARAM);
    }
    game::Util::Randomize(77);
    Plane plane(model);
    plane.SetRandomQuality();
    EXPECT_EQ(game::Util::Random(1000), second);  // the draw took the first number
    if (!random) {
      EXPECT_EQ(plane.quality_, 1);  // grade 0, raised to the rarity
    }
    EXPECT_GE(plane.quality_, 1);
    EXPECT_LE(plane.quality_, Plane::QUALITY_MAX);
  }
}

TEST_F(AircraftWorld, RegistrationNumbersPlanesAndNamesLaterOnesOfAModel) {
  const auto model = AddModel(1, [](AirplaneData& m) {
    m.name_ = orvel::String(u"Kite");
    m.new_ = true;
  });
  // The saved counter holds the next free id: a plane takes the current value and the counter
  // moves on by one.
  Int(AppData::SAVEI_PLANE_ID) = 40;
  Plane first(model);
  first.Regist();
  EXPECT_EQ(first.id_, 40);
  EXPECT_EQ(first.name_, orvel::String(u"Kite"));
  // Registering the first plane also clears the model's new mark.
  EXPECT_FALSE(model->new_);
  first.Regist();  // once only
  EXPECT_EQ(first.id_, 40);
  EXPECT_EQ(Int(AppData::SAVEI_PLANE_ID), 41);

  Plane second(model);
  second.Regist();
  EXPECT_EQ(second.id_, 41);
  EXPECT_EQ(second.name_, orvel::String(u"Kite#2"));
  // The loop runs past the limit on purpose. The count of owned planes stops at 999, so planes
  // 999, 1000 and 1001 share the name Kite#999, and names are therefore not unique keys; ids are.
  for (int32_t n = 3; n <= 1001; ++n) {
    Plane later(model);
    later.Regist();
    if (n >= 999) {
      EXPECT_EQ(later.name_, orvel::String(u"Kite#999")) << n;
    }
  }
  EXPECT_EQ(model->haveCount_, 999);
  // Building a plane does not register it; that takes a call to Regist.
  Plane unlisted(model);
  EXPECT_FALSE(unlisted.IsRegist());
}

TEST_F(AircraftWorld, PartSlotsAreCappedAtSixHoweverLargeTheBonus) {
  const auto model = AddModel(1, [](AirplaneData& m) { m.speck_[AirplaneData::SPECK_PARTS] = 5; });
  Plane plane(model, 3);
  EXPECT_EQ(plane.bonusSpeck_[AirplaneData::SPECK_PARTS], 3);
  // The model's 5 slots plus the bonus of 3 would be 8, so the cap is what gives 6.
  EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_PARTS), 6);
  // Once overloadSpeck_ is filled, its value is returned without the cap, here 9 in place of 6. It
  // is indexed by speck number.
  plane.overloadSpeck_.assign(22, 0);
  plane.overloadSpeck_[AirplaneData::SPECK_PARTS] = 9;  // escorts take their values as given
  EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_PARTS), 9);
}

// The bonus reaches levelSpeckMax_ in 29 steps up to level 30: 290 / 29 = 10 a level, so level 2
// has 110 and level 30 has 390. Over the 69 levels after that, AP gains another 290 and speed a
// fifth of it, 58. At level 31 this makes 290 / 69 = 4 for AP, and less than one, so 0, for speed.
TEST_F(AircraftWorld, LevelBonusGrowsLinearlyToLevelThirtyAndGoesOnWithoutAJump) {
  const auto model = AddModel(1, [](AirplaneData& m) {
    m.speck_[AirplaneData::SPECK_AP] = 100;
    m.speck_[AirplaneData::SPECK_SPEED] = 100;
    // This speck is given a level maximum too, so its staying at 100 shows that the speck itself
    // is left out of levelling, not that its data is empty.
    m.speck_[AirplaneData::SPECK_HATE] = 100;
    m.levelSpeckMax_[AirplaneData::SPECK_AP] = 290;
    m.levelSpeckMax_[AirplaneData::SPECK_SPEED] = 290;
    m.levelSpeckMax_[AirplaneData::SPECK_HATE] = 290;
  });
  Plane plane(model);
  const struct {
    int32_t level, ap, speed;
  } cases[] = {{1, 100, 100}, {2, 110, 110}, {30, 390, 390}, {31, 394, 390}, {99, 680, 448}};
  for (const auto& c : cases) {
    plane.level_ = c.level;
    EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_AP), c.ap) << c.level;
    EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_SPEED), c.speed) << c.level;
    EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_HATE), 100) << "no level bonus, level " << c.level;
  }
}

// The bonus is 40, 20 or -20 by pairing, and IsArmsBonus is true just for the positive ones.
// Category 20 shows the spread: 40 on a fighter, helicopter or multirole, but -20 on an attacker
// or cargo plane.
TEST_F(AircraftWorld, WeaponSuitabilityFollowsThePlaneType) {
  // Every weapon category carries the weapon flag, which is all a
  // multirole or electronic plane asks of a weapon.
  const struct {
    int32_t type, category, bonus;
  } cases[] = {
      {AirplaneData::TYPE_FIGHTER, 20, 40},    {AirplaneData::TYPE_FIGHTER, 22, 20},
      {AirplaneData::TYPE_FIGHTER, 23, -20},   {AirplaneData::TYPE_ATTACKER, 21, 20},
      {AirplaneData::TYPE_ATTACKER, 20, -20},  {AirplaneData::TYPE_BOMBER, 23, 20},
      {AirplaneData::TYPE_HELICOPTER, 20, 40}, {AirplaneData::TYPE_CARGO, 20, -20},
      {AirplaneData::TYPE_CARGO, 22, -20},     {AirplaneData::TYPE_MULTIROLE, 22, 20},
      {AirplaneData::TYPE_MULTIROLE, 20, 40},  {AirplaneData::TYPE_ELECTRONIC, 22, 20},
  };
  for (const auto& c : cases) {
    const auto model = AddModel(1, [&](AirplaneData& m) { m.type_ = c.type; });
    Plane plane(model);
    // The category number doubles as the part model id, so each category has a part model of its
    // own.
    const auto arms = NewPart(AddPartModel(c.category, c.category, true));
    EXPECT_EQ(plane.GetArmsBonus(arms), c.bonus) << "type " << c.type << ", category " << c.category;
    EXPECT_EQ(plane.IsArmsBonus(arms), c.bonus > 0) << "type " << c.type << ", category " << c.category;
  }
  Plane plane(AddModel(1));
  // An empty slot counts as no bonus and must not be dereferenced.
  EXPECT_FALSE(plane.IsArmsBonus(nullptr));
}

TEST_F(AircraftWorld, SortGroupsEachRowByCategoryWithEmptySlotsLast) {
  Plane plane(AddModel(1));
  const auto c3 = NewPart(AddPartModel(3, 3, false));
  const auto c0 = NewPart(AddPartModel(4, 0, false));
  const auto c0b = NewPart(AddPartModel(5, 0, false));
  // The parts are placed with gaps and out of category order, so the sort has to close the gaps as
  // well as reorder. c0 stands before c0b, which makes a sort that is not stable visible.
  auto& row = plane.parts_[0];
  row[1] = c3;
  row[2] = c0;
  row[4] = c0b;
  plane.PartsSort();
  EXPECT_EQ(row[0], c0);
  EXPECT_EQ(row[1], c0b);  // same category: old order kept
  EXPECT_EQ(row[2], c3);
  for (int32_t i = 3; i < Plane::PARTS_MAX; ++i) EXPECT_EQ(row[i], nullptr) << i;
}

TEST_F(AircraftWorld, EquippingSwapsWithTheSparePartsAndRespectsTheSlots) {
  // Each bit stands for a part category: 1 << 3 admits category 3, so a fits and b, of category 4,
  // does not.
  Plane plane(AddModel(1, [](AirplaneData& m) { m.compatiblePartsBits_ = 1 << 3; }));
  const auto a = NewPart(AddPartModel(3, 3, false));
  const auto b = NewPart(AddPartModel(4, 4, false));
  App().parts_ = {a, b};
  EXPECT_TRUE(plane.CheckEquipPossible(a));
  EXPECT_FALSE(plane.CheckEquipPossible(b));
  // Null means emptying a slot, which is allowed on any plane.
  EXPECT_TRUE(plane.CheckEquipPossible(nullptr));

  plane.Equip(a, 0, 2);
  EXPECT_EQ(plane.parts_[0][2], a);
  EXPECT_EQ(App().parts_, (std::vector<PartsPtr>{b}));
  // Equip with a given slot does not ask CheckEquipPossible: b was refused above and is fitted
  // here all the same. A caller that cares about compatibility has to check first.
  plane.Equip(b, 0, 2);  // a goes back to the spares
  EXPECT_EQ(plane.parts_[0][2], b);
  EXPECT_EQ(App().parts_, (std::vector<PartsPtr>{a}));
  // Equipping null takes the part off and returns it to the spares, so both parts are there again
  // and none is lost.
  plane.Equip(nullptr, 0, 2);
  EXPECT_EQ(plane.parts_[0][2], nullptr);
  EXPECT_EQ(App().parts_.size(), 2u);

  for (int32_t i = 0; i < Plane::PARTS_MAX; ++i) {
    // Without a slot number the part goes into the first free slot, so call i fills slot i.
    plane.Equip(NewPart(AddPartModel(10 + i, 3, false)), 0);
    EXPECT_NE(plane.parts_[0][i], nullptr) << i;
  }
  const auto extra = NewPart(AddPartModel(20, 3, false));
  plane.Equip(extra, 0);  // a full row takes nothing
  for (const auto& p : plane.parts_[0]) EXPECT_NE(p, extra);
  // The count goes by category over the fitted parts. Category 4 gives 0 because b was taken off
  // earlier.
  EXPECT_EQ(plane.GetPartsNum(3), Plane::PARTS_MAX);
  EXPECT_EQ(plane.GetPartsNum(4), 0);
}

TEST_F(AircraftWorld, EquipLimitsComeFromThePartCategory) {
  Plane plane(AddModel(1));
  AddCategory(2, 0);
  // A zero limit in the category record means unlimited and is reported as 99, while a category
  // without a record gives 0, so nothing of it may be fitted.
  EXPECT_EQ(plane.GetPartsMax(2), 99);  // no limit in the record
  EXPECT_EQ(plane.GetPartsMax(7), 0);   // no record
}

TEST_F(AircraftWorld, StandardEquipmentFillsEachRowInOrder) {
  AddPartModel(3, 3, false);
  AddPartModel(4, 20, true);
  AddPartModel(5, 1, false);
  // The constructor fits the listed part models itself. Weapons go to the weapon row and the
  // others to the first row, and each row is then sorted, so the list order 3, 5 ends up as 5, 3.
  Plane plane(AddModel(1, [](AirplaneData& m) { m.parts_ = game::IntArray{3, 4, 5}; }));
  EXPECT_EQ(plane.parts_[0][0]->modelId_, 5);  // sorted: category 1 before 3
  EXPECT_EQ(plane.parts_[0][1]->modelId_, 3);
  EXPECT_EQ(plane.parts_[Plane::PARTS_ARMS][0]->modelId_, 4);
  EXPECT_EQ(plane.parts_[0][2], nullptr);
  // An unknown part id in the model's list makes the constructor throw instead of leaving an empty
  // slot.
  EXPECT_THROW(Plane(AddModel(2, [](AirplaneData& m) { m.parts_ = game::IntArray{77}; })), std::exception);
}

TEST_F(AircraftWorld, WeightWithoutWeaponsEqualsWeightWithAnEmptyWeaponRow) {
  // With nothing fitted the weight is the plane's own 30, which is already more than the payload
  // of 20, so the plane counts as overweight even without parts.
  Plane plane(AddModel(1, [](AirplaneData& m) {
    m.speck_[AirplaneData::SPECK_WEIGHT] = 30;
    m.speck_[AirplaneData::SPECK_PAYLOAD] = 20;
  }));
  EXPECT_EQ(plane.GetWeightParts(), 30);
  EXPECT_EQ(plane.GetWeightArms(), 0);
  EXPECT_TRUE(plane.IsWeightOver());
  EXPECT_EQ(plane.GetUseMax(nullptr), 0);
}

TEST_F(AircraftWorld, PricesFollowTheQualityAndTheCalendarRatios) {
  const auto model = AddModel(1, [](AirplaneData& m) { m.price_ = 1234; });
  const struct {
    int32_t quality;
    int64_t base, purchase;
  } cases[] = {{0, 1200, 200}, {1, 1850, 350}, {2, 2450, 450}, {3, 3700, 700}};
  for (const auto& c : cases) {
    Plane plane(model);
    // The quality is set directly and not through SetQuality, because quality 0 is among the cases
    // and the rarity could raise it.
    plane.quality_ = c.quality;
    EXPECT_EQ(plane.GetBasePrice(), c.base) << c.quality;
    EXPECT_EQ(plane.GetPrice(), c.base / 50 * 50) << c.quality;
    EXPECT_EQ(plane.GetPurchasePrice(), c.purchase) << c.quality;
  }
}

TEST_F(AircraftWorld, SalvageCostsATenthWithinSeventyTwoHoursAndHalfAfter) {
  Plane plane(AddModel(1, [](AirplaneData& m) { m.price_ = 120000; }));
  plane.state_ = Plane::STATE_FALL;
  const int64_t now = AppData::GetTimeMillis();
  plane.fallTime_ = now;
  EXPECT_GT(plane.GetSalvageTimeLimit(), 0);
  EXPECT_EQ(plane.GetSalvageCost(), 12000);
  // The medal price is the cost in thousands: 12000 gives 12, and 60000 gives 60 once the time is
  // up.
  EXPECT_EQ(plane.GetSalvageMedal(), 12);
  // The extra second puts the fall clearly past the limit. The time left then reads 0, not a
  // negative number.
  plane.fallTime_ = now - Plane::SALVAGE_TIME - 1000;
  EXPECT_EQ(plane.GetSalvageTimeLimit(), 0);
  EXPECT_EQ(plane.GetSalvageCost(), 60000);
  EXPECT_EQ(plane.GetSalvageMedal(), 60);

  Plane cheap(AddModel(2, [](AirplaneData& m) { m.price_ = 100; }));
  cheap.fallTime_ = now;
  // A tenth of 100 is 10, which is raised to the least cost of 50. In medals that would be 0, so
  // it is raised to 1.
  EXPECT_EQ(cheap.GetSalvageCost(), 50);  // never below 50
  EXPECT_EQ(cheap.GetSalvageMedal(), 1);
}

TEST_F(AircraftWorld, SalvageTimeShowsItsLargestUnit) {
  Plane plane(AddModel(1));
  const int64_t now = AppData::GetTimeMillis();
  const struct {
    int64_t left;
    // The time is cut down to whole units: 125 seconds show as 2 minutes, and 27 hours as 1 day.
    // Each case has some time to spare above its unit, so the clock moving on between setting and
    // reading does not change the text.
    const char16_t* text;
  } cases[] = {{59 * 1000 + 500, u"59秒"}, {(27 * 3600 + 5) * 1000, u"1日"}, {(3 * 3600 + 60) * 1000, u"3時"},
               {125 * 1000, u"2分"}};
  for (const auto& c : cases) {
    // The fall time is worked back from the time left: fall time + SALVAGE_TIME - now equals
    // c.left.
    plane.fallTime_ = now + c.left - Plane::SALVAGE_TIME;
    EXPECT_EQ(plane.GetSalvageTimeLimitDate(), orvel::String(c.text)) << c.left;
  }
}

TEST_F(AircraftWorld, DurabilityComesFromTheModelAndTheShootDownLosses) {
  const auto model = AddModel(1, [](AirplaneData& m) {
    m.speck_[AirplaneData::SPECK_AP] = 100;
    m.speck_[AirplaneData::SPECK_DEFENSE] = 50;
    m.speck_[AirplaneData::SPECK_STRENGTH] = 120;
  });
  Plane plane(model);
  EXPECT_EQ(plane.GetDurabilityMax(false), 190);  // (140 + 25) x 1.2 = 198, cut to 190
  // A new plane starts undamaged, with its durability and its own maximum both at the model's
  // value.
  EXPECT_EQ(plane.durability_, 190);
  EXPECT_EQ(plane.durabilityMax_, 190);
  plane.shootDownCount_ = 1;
  // With true the plane's own maximum, lowered by shoot-downs, is used, but not below 5: the
  // stored 2 reads as 5. With false the losses are ignored and the model's 190 is returned.
  plane.durabilityMax_ = 2;
  EXPECT_EQ(plane.GetDurabilityMax(true), 5);
  EXPECT_EQ(plane.GetDurabilityMax(false), 190);

  // This model id has a fixed durability of 10 whatever its specks: an AP of 500 would otherwise
  // give far more.
  Plane special(AddModel(AirplaneData::ID_ORVEL, [](AirplaneData& m) {
    m.speck_[AirplaneData::SPECK_AP] = 500;
    m.speck_[AirplaneData::SPECK_STRENGTH] = 100;
  }));
  EXPECT_EQ(special.GetDurabilityMax(false), 10);
  Plane weak(AddModel(3));
  // With no specks set the formula gives next to nothing, so the lower limit of 5 applies here as
  // well.
  EXPECT_EQ(weak.GetDurabilityMax(false), 5);
}

TEST_F(AircraftWorld, RepairCostsMilePointsOnlyWhileDamaged) {
  Plane plane(AddModel(1, [](AirplaneData& m) {
    m.speck_[AirplaneData::SPECK_AP] = 100;
    m.speck_[AirplaneData::SPECK_STRENGTH] = 100;
    m.appearTechnology_ = sys::Array<int8_t>{4};
  }));
  EXPECT_EQ(plane.GetRepairCost(), 0);
  // One lost point is enough to bring the cost from 0 to 12, which is derived from the model's
  // technology level of 4.
  plane.durability_ -= 1;
  EXPECT_EQ(plane.GetRepairCost(), 12);  // (4 - 1) x 3 + 3
}

TEST_F(AircraftWorld, ExperienceRequirementsAndLevelUpInfo) {
  Plane plane(AddModel(1, [](AirplaneData& m) { m.appearTechnology_ = sys::Array<int8_t>{1}; }));
  // The division comes before the last multiplication, so results are multiples of 5: 3000 / 500 x
  // 5 = 30, and 51500 / 500 x 5 = 515. Reordering the factors could change the rounding.
  EXPECT_EQ(plane.GetNextExp(1), 100 * 30 / 500 * 5);
  EXPECT_EQ(plane.GetNextExp(98), 100 * 515 / 500 * 5);
  // Level 99 is the top, and -1 says there is no next level. Code that adds up requirements has to
  // stop there.
  EXPECT_EQ(plane.GetNextExp(99), -1);
  const int32_t first = plane.GetNextExp(1), second = plane.GetNextExp(2);
  // The pair holds the levels gained and the experience left over. One point short gains nothing
  // and keeps all of it; enough for two levels plus 3 gives {2, 3}.
  EXPECT_EQ(plane.GetLevelUpInfo(first - 1), (std::array<int32_t, 2>{0, first - 1}));
  EXPECT_EQ(plane.GetLevelUpInfo(first + second + 3), (std::array<int32_t, 2>{2, 3}));
  plane.level_ = 99;
  EXPECT_EQ(plane.GetLevelUpInfo(5000), (std::array<int32_t, 2>{0, 5000}));  // the rest stays at the top
}

TEST_F(AircraftWorld, ComposeCostDependsOnTheMaterialKind) {
  Plane plane(AddModel(1));
  Plane material(AddModel(2, [](AirplaneData& m) { m.appearTechnology_ = sys::Array<int8_t>{0}; }));
  // The pack holds a copy of the material plane. Its kind decides the cost: a plane is charged,
  // while no pack or a pack holding just a model costs 0.
  const game::DataPack pack(std::make_shared<Plane>(material));
  // Easing(1, 10, 10, 0, -40) is 1: the base, cut to hundreds.
  EXPECT_EQ(plane.GetComposeCost(&pack), 600);
  EXPECT_EQ(plane.GetComposeCost(nullptr), 0);
  const game::DataPack model(App().airplaneData_[2]);
  EXPECT_EQ(plane.GetComposeCost(&model), 0);
}

TEST_F(AircraftWorld, TheWorkshopIsABuiltWorkshopFloorWorkingOnThisPlane) {
  auto plane = std::make_shared<Plane>(AddModel(1));
  auto other = std::make_shared<Plane>(AddModel(2));
  const auto lab = AddFloor(0, 0, 3);
  const auto workshop = AddFloor(0, 1, Plane::FLOOR_WORKSHOP);
  // Both floors get the same task on the same plane, so the floor type alone decides that the
  // workshop is found and the lab is not.
  for (const auto& floor : {lab, workshop}) {
    floor->laboTask_.type_ = 1;
    floor->laboTask_.target_ = game::DataPack(plane);
  }
  EXPECT_EQ(plane->GetWorkshop(), workshop);
  EXPECT_TRUE(plane->IsWorking());
  EXPECT_FALSE(other->IsWorking());
  workshop->state_ = 1;  // under construction
  EXPECT_FALSE(plane->IsWorking());
  // The floor is set back to built before the task is cancelled, so the null result comes from the
  // missing task and not from the construction state.
  workshop->state_ = game::HangarFloor::STATE_BUILT;
  workshop->laboTask_.Cancel();
  EXPECT_EQ(plane->GetWorkshop(), nullptr);
}

TEST_F(AircraftWorld, LastPilotIsTheSortiePilotWhileStillAMember) {
  auto plane = std::make_shared<Plane>(AddModel(1));
  AddCharacters(2);
  AppData& app = App();
  const auto pilot = app.characters_[1];
  // Planes and pilots of a sortie are matched by slot, so both must be stored at the same index.
  app.sortiePlanes_[1] = plane;
  app.sortiePilots_[1] = pilot;
  pilot->state_ = game::Character::STATE_MEMBER;
  // Two conditions must hold together: the pilot is in members_ and has the member state. Here the
  // state is right but the list is empty; at the end the list still holds the pilot but the state
  // has changed.
  EXPECT_EQ(plane->GetLastPilot(), nullptr);  // not in the members list
  app.members_.push_back(pilot);
  EXPECT_EQ(plane->GetLastPilot(), pilot);
  pilot->state_ = 1;
  EXPECT_EQ(plane->GetLastPilot(), nullptr);
}

TEST_F(AircraftWorld, PaintsAndColoursFollowTheColourPattern) {
  // The colour is looked up by paint and by the model's colour pattern. A model without a pattern
  // cannot be coloured: its colour stays 0 through both SetPaint and SetColor.
  Plane camo(AddModel(1, [](AirplaneData& m) { m.colorPattern_ = AirplaneData::COLORPAT_CAMOUFLAGE; }));
  camo.SetPaint(AirplaneData::PAINT_RED);
  EXPECT_EQ(camo.color_, AirplaneData::PAINTCOLOR[AirplaneData::PAINT_RED][AirplaneData::COLORPAT_CAMOUFLAGE]);
  Plane plain(AddModel(2, [](AirplaneData& m) { m.colorPattern_ = AirplaneData::COLORPAT_NONE; }));
  plain.SetPaint(AirplaneData::PAINT_RED);
  EXPECT_EQ(plain.color_, 0);
  plain.SetColor(AirplaneData::COLOR_CAMO_RED);
  EXPECT_EQ(plain.color_, 0);
}

TEST_F(AircraftWorld, DisplayNameCarriesTheModelNumberAndStars) {
  Plane plane(AddModel(1, [](AirplaneData& m) {
    m.modelNumber_ = orvel::String(u"F-1");
    m.name_ = orvel::String(u"Kite");
  }));
  EXPECT_EQ(plane.GetName(), orvel::String(u"F-1 Kite"));
  plane.SetQuality(2);
  // The star tag carries the quality and is left out at quality 0, as the first check shows.
  EXPECT_EQ(plane.GetName(), orvel::String(u"F-1 Kite<pic=star,2>"));
  // Weight is stored in tenths, so 125 is shown as 12.5; AP is shown as the plain number.
  EXPECT_EQ(Plane::GetSpeckText(AirplaneData::SPECK_WEIGHT, 125), orvel::String(u"12.5"));
  EXPECT_EQ(Plane::GetSpeckText(AirplaneData::SPECK_AP, 125), orvel::String(u"125"));
}

TEST_F(AircraftWorld, ShownEffectsSumThePlanesAndItsPartsFlatAndPercent) {
  sys::Array<std::shared_ptr<game::SpecialEffectData>> records(4);
  for (int32_t i = 0; i < records.Length(); ++i) {
    records[i] = std::make_shared<game::SpecialEffectData>();
    records[i]->id_ = i;
    records[i]->flag_ = i == 2 ? 0 : 8;  // record 2 is not shown
  }
  App().specialEffectData_ = records;
  Plane plane(AddModel(1));
  // The first number of an entry is the record, the second the amount, and the third tells flat
  // (0) from percent (1). Record 1 thus gets 30 flat and 50 percent from the plane itself.
  plane.specialEffects_ = {{1, 30, 0, 1}, {1, 50, 1, 0}, {2, 9, 0, 0}, {3, 10, 1, 0}};
  const auto part = NewPart(AddPartModel(3, 3, false));
  part->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{1, 10, 0, 1}, game::IntArray{0, 0, 0, 1}};
  plane.parts_[0][0] = part;
  const auto arms = NewPart(AddPartModel(4, 20, true));
  // The weapon's effect is aimed at record 0, which has no other amount, so counting the weapon
  // row by mistake would turn the zeros there into 5.
  arms->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{0, 5, 0, 1}};
  plane.parts_[Plane::PARTS_ARMS][0] = arms;  // weapons give none

  // The table is indexed by record and then by source, 0 for the plane and 1 for its parts; each
  // cell holds the flat and the percent sum. Records nobody uses keep zeros, hence one row for
  // each of the four.
  const auto table = plane.GetSpecialEffect();
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[1][0], (std::array<int32_t, 2>{30, 50}));
  EXPECT_EQ(table[1][1], (std::array<int32_t, 2>{10, 0}));
  EXPECT_EQ(table[0][1], (std::array<int32_t, 2>{0, 0}));
  // Record 1: (30 + 10) + 40 x 50 / 100; record 3 has a percent only.
  EXPECT_EQ(plane.GetSpecialEffectRenderTable(), (std::vector<std::pair<int32_t, int32_t>>{{1, 60}}));
}

}  // namespace
}  // namespace gametest
