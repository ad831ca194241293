// Battle units' combat formulas: damage with its spread, technique,
// elements and criticals; hit, critical and target chances; attack and hit
// power; slip and accident damage; attack elements and scopes; movement.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/field/BattleTarget.h"
#include "game/battle/command/Card.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::CreatureData;
using game::Fighter;
using game::SkillData;

// Fixture for the combat formula tests: it builds units with known statuses so that each
// expectation can be worked out by hand. SetUp lays down a four-element table and a fixed random
// seed, Creature and Plane make units whose statuses are zero apart from the few a test needs, and
// SetPotence writes a skill bonus straight into a unit without going through an enchant. Spread
// turns the random damage into a range that can be compared exactly.
class CombatUnit : public UnitWorld {
 protected:
  void SetUp() override {
    // The base setup runs first, so the element table and the seed put in place below are the ones
    // the tests see.
    UnitWorld::SetUp();
    // Element 2 hits element e of a creature with affinity affinities[e].
    sys::Array<std::shared_ptr<game::AttributeData>> elements(4);
    for (int32_t i = 0; i < elements.Length(); ++i) {
      elements[i] = std::make_shared<game::AttributeData>();
      elements[i]->id_ = i;
      // Affinity 2 is the neutral value, worth 100 % damage, so elements 0, 1 and 3 change nothing
      // against any target element.
      elements[i]->affinities_ = sys::Array<int32_t>{2, 2, 2, 2};
    }
    // The tests below read these as damage rates: affinity 0 gives 20 %, 1 gives 50 %, 2 gives 100
    // % and 3 gives 200 %. Element 2 therefore does double damage to a creature of element 1 and a
    // fifth to one of element 0.
    elements[2]->affinities_ = sys::Array<int32_t>{0, 3, 1, 2};
    App().attributeData_ = elements;
    // A fixed seed makes the draws repeat from run to run, so range and frequency checks do not
    // vary.
    game::Util::Randomize(11);
  }

  // A creature of element `attribute` with the statuses set as given.
  std::shared_ptr<Fighter> Creature(int32_t attribute, int32_t defense = 100) {
    auto unit = CreatureUnit(6, [attribute](CreatureData& c) { c.attribute_ = attribute; });
    // Clears whatever the creature's data put into the statuses, so that only the defence given
    // here enters the formulas.
    unit->status_.fill(0);
    unit->status_[Fighter::STATUS_DEFENSE] = defense;
    return unit;
  }

  // Plane statuses set as given, all others 0.
  std::shared_ptr<Fighter> Plane(int32_t defense = 100) {
    auto unit = PlaneUnit();
    unit->status_.fill(0);
    // The fuel must not be 0: a plane without fuel aims at a quarter of its power, which would
    // turn the 100 expected in the hit power test into 25.
    unit->status_[Fighter::STATUS_FUEL] = 10;
    unit->status_[Fighter::STATUS_DEFENSE] = defense;
    return unit;
  }

  // The row selects what the bonus applies to, such as an element, a body size or a weapon
  // category; commands without such a choice use row 0. The pair replaces the earlier one, so
  // writing 0, 0 clears a bonus between two checks.
  static void SetPotence(Fighter& unit, int32_t cmd, int32_t row, int32_t number, int32_t percent) {
    unit.enchantPotence_[cmd]->SetValue(row, {number, percent});
  }

  // {min, max} of the damage over many draws.
  static std::pair<int32_t, int32_t> Spread(const Fighter& unit, int32_t attribute, int32_t damage, int32_t tec,
                                            bool critical = false) {
    int32_t lo = INT32_MAX;
    int32_t hi = INT32_MIN;
    // Callers compare both ends exactly, so there must be enough draws to reach the rarest values.
    // With a base of 40, for example, 48 comes only from the top rate of 120.
    for (int i = 0; i < 2000; ++i) {
      const int32_t d = unit.GetDefenseDamage(attribute, damage, tec, 0, critical);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    return {lo, hi};
  }
};

// The base is half the attack less the defence power: 100 / 2 - 10 = 40. The random rate is then
// applied in percent, so 80 to 120 gives 32 to 48.
TEST_F(CombatUnit, DamageSpreadsByTechniqueAroundHalfTheAttackLessTheDefence) {
  const auto plane = Plane();  // defence power 10
  const struct {
    int32_t technique;
    int32_t lo;
    int32_t hi;
  } cases[] = {
      {0, 32, 48},    // base 40 at rates 80 to 120
      {100, 56, 72},  // rate 140 to 180: above 100 the technique counts half
      {-100, 6, 22},  // rate 15 to 55: below 50 too
      {-200, 2, 18},  // never below a rate of 5
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Spread(*plane, -1, 100, c.technique), std::make_pair(c.lo, c.hi)) << c.technique;
  }
  // The defender's technique counts a third.
  plane->status_[Fighter::STATUS_DEF_TEC] = 300;
  // A third of 300 cancels the attacker's 100, which brings back the range of technique 0.
  EXPECT_EQ(Spread(*plane, -1, 100, 100), std::make_pair(32, 48));
}

TEST_F(CombatUnit, AffinityAndCriticalsScaleTheDamage) {
  const auto creature = Creature(1);
  EXPECT_EQ(creature->GetAttributAffinity(2), 3);
  // Affinity 3 doubles the neutral range of 32 to 48.
  EXPECT_EQ(Spread(*creature, 2, 100, 0), std::make_pair(64, 96));
  for (int i = 0; i < 50; ++i) {
    // Seeding again with the same number before each of the two calls gives both the same random
    // rate, so the plain and the critical damage can be compared draw by draw.
    game::Util::Randomize(100 + i);
    const int32_t plain = creature->GetDefenseDamage(-1, 100, 0, 0, false);
    game::Util::Randomize(100 + i);
    // A critical hit is twice the plain damage plus one, so it beats the plain hit even when that
    // is very small.
    EXPECT_EQ(creature->GetDefenseDamage(-1, 100, 0, 0, true), 2 * plain + 1);
  }
}

TEST_F(CombatUnit, TinyHitsDoOneOrTwo) {
  const auto creature = Creature(0, 0);
  // Base 8 at affinity 0 (20 %): every l * 20 stays below 200.
  EXPECT_EQ(creature->GetAttributeDamageRatio(2), 20);
  // The attack of 16 against defence 0 has base 8. Its best roll is 8 x 120 / 100 = 9, and 9 x 20
  // = 180 is still under the 200 at which scaled damage would reach 2 by itself. Such hits are
  // drawn as 1 or 2 instead of falling to 0.
  EXPECT_EQ(Spread(*creature, 2, 16, 0), std::make_pair(1, 2));
  EXPECT_EQ(Spread(*creature, -1, 1, 0), std::make_pair(1, 2));
  std::vector<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.push_back(creature->GetDefenseDamage(-1, 1, 0, 0, true));
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  // The critical rule applies after the tiny damage is drawn: 1 becomes 2 x 1 + 1 = 3 and 2
  // becomes 5, so 4 cannot occur.
  EXPECT_EQ(seen, (std::vector<int32_t>{3, 5}));
}

TEST_F(CombatUnit, ElementsMatchOnlyCreatures) {
  const auto plane = Plane();
  const auto creature = Creature(1);
  // An aircraft has no element to look up, so every attack counts as neutral, even one of element
  // 2.
  EXPECT_EQ(plane->GetAttributAffinity(2), 2);
  EXPECT_EQ(plane->GetAttributeDamageRatio(2), 100);
  const struct {
    int32_t element;
    int32_t affinity;
    int32_t ratio;
  } cases[] = {{0, 2, 100}, {-1, 2, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(creature->GetAttributAffinity(c.element), c.affinity) << c.element;
    EXPECT_EQ(creature->GetAttributeDamageRatio(c.element), c.ratio) << c.element;
  }
  // Changing the element in the creature's data takes effect at once, as the affinity is looked up
  // on each call: element 2 against 2 has affinity 1, hence 50 %.
  creature->creature_->attribute_ = 2;
  EXPECT_EQ(creature->GetAttributeDamageRatio(2), 50);
  // A creature without an element takes every element neutrally.
  creature->creature_->attribute_ = -1;
  EXPECT_EQ(creature->GetAttributAffinity(2), 2);
  EXPECT_EQ(Spread(*creature, 2, 100, 0), std::make_pair(32, 48));
}

TEST_F(CombatUnit, DefencePowerTakesElementPotenceAndTheAircraftsElementSpeck) {
  // The element specks lie in a row starting at SPECK_DEF_NORMAL, so element 1 is found at + 1. At
  // 150 it raises the defence of 100 to 150, and a tenth of that is the power of 15.
  auto plane = PlaneUnit([](game::AirplaneData& m) { m.speck_[game::AirplaneData::SPECK_DEF_NORMAL + 1] = 150; });
  plane->status_[Fighter::STATUS_DEFENSE] = 100;
  EXPECT_EQ(plane->GetDefensePower(-1), 10);
  EXPECT_EQ(plane->GetDefensePower(1), 15);
  // The number is added before the percentages: (100 + 10) x 150 % = 165 from the speck, then the
  // potence's own 50 % on top.
  SetPotence(*plane, SkillData::CMDID_ATTR_DEFENSE, 1, 10, 50);
  EXPECT_EQ(plane->GetDefensePower(1), 24);  // 165 x 150 / 1000
  const auto creature = Creature(1);
  SetPotence(*creature, SkillData::CMDID_ATTR_DEFENSE, 2, 10, 50);
  // A creature has no speck, so only the potence counts: (100 + 10) x 150 / 1000 = 16.5, cut to
  // 16. Without an element the potence is skipped and the power stays 10.
  EXPECT_EQ(creature->GetDefensePower(2), 16);
  EXPECT_EQ(creature->GetDefensePower(-1), 10);
}

// With no power, luck or potence the chance is 6. The flat bonuses of both sides are added to it,
// then the defender's percentage, and the result stays within 0 and 100. Softening halves the
// distance past a limit: 36 becomes 30 + 6 / 2 = 33.
TEST_F(CombatUnit, CriticalChanceFromPowerLuckAndBothSidesPotence) {
  const struct {
    int32_t power;
    int32_t luck;
    int32_t attacker;
    int32_t defender;
    int32_t defenderPercent;
    int32_t mode;
    int32_t ratio;
  } cases[] = {
      {0, 0, 0, 0, 0, Fighter::DEFENSEMODE_NORMAL, 6},       {0, 0, 0, 0, 0, Fighter::DEFENSEMODE_SURPRISE, 7},
      {0, 400, 0, 0, 0, Fighter::DEFENSEMODE_NORMAL, 2},   // 1, softened below 3
      {500, 0, 0, 0, 0, Fighter::DEFENSEMODE_NORMAL, 33},  // 36, softened above 30
      {10000, 0, 0, 0, 0, Fighter::DEFENSEMODE_NORMAL, 100}, {0, 0, 4, 0, 0, Fighter::DEFENSEMODE_NORMAL, 10},
      {0, 0, 4, 2, 50, Fighter::DEFENSEMODE_NORMAL, 18},  // (6 + 4 + 2) + 50 %
      {0, 0, 0, -10, 0, Fighter::DEFENSEMODE_NORMAL, 0},
  };
  for (const auto& c : cases) {
    // Each case gets a new pair of units, so no luck or potence carries over from the case before.
    const auto attacker = Plane();
    const auto defender = Plane();
    defender->status_[Fighter::STATUS_LUCK] = c.luck;
    SetPotence(*attacker, SkillData::CMDID_CRITICAL, 0, c.attacker, 0);
    SetPotence(*defender, SkillData::CMDID_CRITICAL_RECV, 0, c.defender, c.defenderPercent);
    EXPECT_EQ(defender->GetCriticalRatio(attacker.get(), c.power, c.mode), c.ratio) << c.power << " " << c.attacker;
  }
}

TEST_F(CombatUnit, HitChanceIsTheHomingPlusPowerOverEvasion) {
  const auto attacker = Plane();
  const auto defender = Plane();
  defender->status_[Fighter::STATUS_MOBILITY] = 100;
  defender->status_[Fighter::STATUS_TO_AIR] = 100;
  // With no hit power the homing value alone is the chance, held between 0 and 100.
  for (const auto& [homing, ratio] : {std::pair{-5, 0}, std::pair{0, 0}, std::pair{37, 37}, std::pair{150, 100}}) {
    EXPECT_EQ(defender->GetHitRatio(attacker.get(), 0, homing, -1), ratio) << homing;
  }
  // Mobility 100 at an air rating of 100 gives an evasion of 100, so a hit power of 50 hits half
  // the time. A surprised defender is hit twice as often.
  EXPECT_EQ(defender->GetHitRatio(attacker.get(), 50, 0, -1), 50);
  EXPECT_EQ(defender->GetHitRatio(attacker.get(), 50, 0, -1, Fighter::DEFENSEMODE_SURPRISE), 100);
  EXPECT_EQ(defender->GetHitRatio(attacker.get(), 50, 0, -1, 4, 1), 12);
  game::BattleTarget drawn;
  const struct {
    int32_t scope;
    size_t units;
    int32_t limit;
    int32_t ratio;
  } shares[] = {{4, 2, 4, 25}, {4, 2, -1, 50}, {4, 0, 3, 16}, {4, 5, 2, 50}, {1, 2, 4, 50}};
  // With scope 4 a target limit thins out the chance: two units under a limit of 4 leave half of
  // 50, and an empty list under a limit of 3 counts as one unit, 50 / 3 = 16. More units than the
  // limit, a limit of -1, or scope 1 keep the full 50.
  for (const auto& c : shares) {
    drawn.scope_ = c.scope;
    drawn.units_.assign(c.units, nullptr);
    drawn.targetsLimit_ = c.limit;
    EXPECT_EQ(defender->GetHitRatio(attacker.get(), 50, 0, -1, &drawn), c.ratio) << c.units << " " << c.limit;
  }
  // The cast selects the overload that takes a drawn target; with none given the chance is not
  // divided.
  EXPECT_EQ(defender->GetHitRatio(attacker.get(), 50, 0, -1, static_cast<const game::BattleTarget*>(nullptr)), 50);
  SetPotence(*defender, SkillData::CMDID_ATTR_EVADE, 3, 100, 0);
  // The evade potence for element 3 adds 100 to the evasion: 50 / 200 = 25 %. It stays set, but
  // the later calls pass element -1 and so do not meet it.
  EXPECT_EQ(defender->GetHitRatio(attacker.get(), 50, 0, 3), 25);
  defender->status_[Fighter::STATUS_STEALTH] = -40;  // evasion - 20 %
  // Evasion falls from 100 to 80, and 40 / 80 is 50 %.
  EXPECT_EQ(defender->GetHitRatio(attacker.get(), 40, 0, -1), 50);
  // Against a unit off the sky the ground rating counts; 0 counts as 1.
  attacker->area_ = game::CreatureData::AREA_LAND;
  EXPECT_EQ(defender->GetHitRatio(attacker.get(), 1, 0, -1), 100);
}

TEST_F(CombatUnit, StealthAndAttentionDecideTheTargetRatio) {
  auto target = Plane();
  target->status_[Fighter::STATUS_HATE] = 100;
  // The figures fit a loss of 8 per point of stealth: 100 - 5 x 8 = 60. At 20 the result would be
  // negative and is held at 1, so the unit can still be picked, while negative stealth brings no
  // gain.
  for (const auto& [stealth, ratio] : {std::pair{0, 100}, std::pair{5, 60}, std::pair{20, 1}, std::pair{-30, 100}}) {
    target->status_[Fighter::STATUS_STEALTH] = stealth;
    EXPECT_EQ(target->GetTargetRatio(nullptr), ratio) << stealth;
  }
  target->status_[Fighter::STATUS_STEALTH] = 0;
  EnchantSkill(4, 3, "52@0,10&0,50");
  auto attacker = PlaneUnit();
  attacker->AddEnchant(target, 4, 1, -1, nullptr);
  // The ratio below depends on this bonus, so the test stops here if the enchant did not reach the
  // attacker.
  ASSERT_EQ(attacker->PotentNumber(SkillData::CMDID_ATTENTION), 10);
  // The number comes before the percentage: (100 + 10) x 150 % = 165.
  EXPECT_EQ(target->GetTargetRatio(attacker.get()), 165);
  EXPECT_EQ(Plane()->GetTargetRatio(attacker.get()), 0);
}

TEST_F(CombatUnit, CreatureShotCountsScaleTheirPower) {
  auto creature = Creature(0);
  creature->level_ = 10;
  sys::Array<int32_t> cact(CreatureData::ACTDATA_SHOT_AIR_ANGLE + 1);
  cact[CreatureData::ACTDATA_POWER] = 9;
  const int32_t base = creature->GetCreatureActionPower(cact);
  // A base above 100 makes one percent worth at least one point, so neighbouring rates such as 48
  // and 45 cannot round to the same power.
  ASSERT_GT(base, 100);
  // Two shots are the reference at 100 %. Up to ten, each shot more costs 6 points, as in 100 - 2
  // x 6 = 88 for four; beyond ten the drop per shot gets smaller.
  for (const auto& [shots, percent] : {std::pair{0, 112}, std::pair{2, 100}, std::pair{4, 88}, std::pair{10, 52},
                                       std::pair{11, 48}, std::pair{12, 45}}) {
    cact[CreatureData::ACTDATA_SHOT] = shots;
    EXPECT_EQ(creature->GetAttackPower(nullptr, nullptr, cact, nullptr), base * percent / 100) << shots;
  }
}

TEST_F(CombatUnit, AttackPowerTakesTheTargetsKindAndThePotenceInOrder) {
  const auto model = AddPartModel(4, CATEGORY_ARMS, true);
  model->speck_[game::PartsData::SPECK_OFFENSE] = 50;
  const auto weapon = NewPart(model);
  // The offense is read back from the part, so the expectations hold whatever the part makes of
  // the model's 50.
  const int32_t offense = weapon->GetSpeck(game::PartsData::SPECK_OFFENSE);
  auto attacker = Plane();
  const auto plane = Plane();
  const auto personal = Creature(-1);
  const auto material = Creature(-1);
  material->creature_->flag_ |= CreatureData::FLAG_MATERIAL;
  SetPotence(*attacker, SkillData::CMDID_ANTI_PERSONAL, 0, 20, 0);
  SetPotence(*attacker, SkillData::CMDID_ANTI_MATERIAL, 0, 100, 0);
  // The anti-personal number acts as a percentage. A creature without the material flag gets the
  // 20 %, and one with it gets the anti-material 100 % instead, which doubles the power.
  EXPECT_EQ(attacker->GetAttackPower(personal.get(), weapon.get(), sys::Array<int32_t>(), nullptr),
            offense + offense * 20 / 100);
  EXPECT_EQ(attacker->GetAttackPower(material.get(), weapon.get(), sys::Array<int32_t>(), nullptr), 2 * offense);
  // An aircraft against an aircraft doubles last, before the combo.
  SetPotence(*attacker, SkillData::CMDID_ANTI_MATERIAL, 0, 0, 0);
  SetPotence(*attacker, SkillData::CMDID_OFFENSE, 0, 10, 50);
  // Number first, then the percentage of the raised sum. For an offense of 50 this is 60 + 30 =
  // 90, doubled to 180 between aircraft, and the combo then adds 207 for a total of 387.
  const int32_t raised = (offense + 10) + (offense + 10) * 50 / 100;
  EXPECT_EQ(attacker->GetAttackPower(plane.get(), weapon.get(), sys::Array<int32_t>(), nullptr), 2 * raised);
  game::Card card(game::Card::TYPE_ATTACK, 3);
  card.comboLevel_ = 2;  // + 115 %
  EXPECT_EQ(attacker->GetAttackPower(plane.get(), weapon.get(), sys::Array<int32_t>(), &card),
            2 * raised + 2 * raised * 115 / 100);
}

TEST_F(CombatUnit, ElementSizeMasteryAndBeamPotenceRaiseTheAttack) {
  const auto model = AddPartModel(5, 20, true);
  model->speck_[game::PartsData::SPECK_OFFENSE] = 100;
  const auto beam = NewPart(model);
  const int32_t offense = beam->GetSpeck(game::PartsData::SPECK_OFFENSE);
  auto attacker = Creature(0);
  auto target = Creature(3);
  target->creature_->bodySize_ = Fighter::BODYSIZE_BIG;
  target->creature_->flag_ |= CreatureData::FLAG_MATERIAL;
  const sys::Array<int32_t> none;
  // The lambda captures by reference and computes afresh on each call, so every check sees the
  // potence set just before it. Each bonus is cleared before the next one, so their effects are
  // measured one at a time.
  const auto power = [&] { return attacker->GetAttackPower(target.get(), beam.get(), none, nullptr); };
  EXPECT_EQ(power(), offense);
  SetPotence(*attacker, SkillData::CMDID_ATTR_OFFENSE, 3, 50, 0);  // against element 3
  EXPECT_EQ(power(), offense * 3 / 2);
  SetPotence(*attacker, SkillData::CMDID_ATTR_OFFENSE, 3, 0, 0);
  SetPotence(*attacker, SkillData::CMDID_SIZE_OFFENSE, Fighter::BODYSIZE_BIG, 20, 0);
  EXPECT_EQ(power(), offense * 6 / 5);
  SetPotence(*attacker, SkillData::CMDID_SIZE_OFFENSE, Fighter::BODYSIZE_BIG, 0, 0);
  // The row is the weapon's category, 20 here, and the mastery number is added as plain points,
  // unlike the element and size numbers, which act as percentages.
  SetPotence(*attacker, SkillData::CMDID_ARMS_MASTERY, 20, 7, 0);
  EXPECT_EQ(power(), offense + 7);
  SetPotence(*attacker, SkillData::CMDID_ARMS_MASTERY, 20, 0, 0);
  // Beam energy counts only for a beam weapon of category 20 or 21.
  SetPotence(*attacker, SkillData::CMDID_BEEM_ENERGY, 0, 10, 50);
  EXPECT_EQ(power(), offense);
  // The weapon's own element 7 is what makes it a beam; with the potence unchanged, the power now
  // rises.
  beam->attribute_ = 7;
  EXPECT_EQ(power(), (offense + 10) * 3 / 2);
}

TEST_F(CombatUnit, HitPowerFollowsAimingCardsAndTheTargetsArea) {
  auto attacker = Plane();
  attacker->status_[Fighter::STATUS_AIMING] = 100;
  attacker->status_[Fighter::STATUS_TO_AIR] = 100;
  attacker->status_[Fighter::STATUS_TO_GROUND] = 50;
  const auto plane = Plane();
  auto ground = Creature(0);
  ground->creature_->baseArea_ = CreatureData::AREA_LAND;
  // Entry 0 of the result is the aiming power and entry 1 the homing. Aiming is scaled by the
  // rating for the target's area, so 100 at a ground rating of 50 gives 50.
  EXPECT_EQ(attacker->GetHitPower(plane.get(), nullptr, sys::Array<int32_t>(), nullptr)[0], 100);
  EXPECT_EQ(attacker->GetHitPower(ground.get(), nullptr, sys::Array<int32_t>(), nullptr)[0], 50);
  // Cards 1 to 7 fit 55 + 15 x value: 70, 130 and 160. A value of 0 is outside that rule and
  // leaves the aiming at 100.
  for (const auto& [value, hit] : {std::pair{1, 70}, std::pair{5, 130}, std::pair{7, 160}, std::pair{0, 100}}) {
    const game::Card card(game::Card::TYPE_ATTACK, value);
    EXPECT_EQ(attacker->GetHitPower(plane.get(), nullptr, sys::Array<int32_t>(), &card)[0], hit) << value;
  }
  SetPotence(*attacker, SkillData::CMDID_HOMING, 0, 12, 0);
  EXPECT_EQ(attacker->GetHitPower(plane.get(), nullptr, sys::Array<int32_t>(), nullptr)[1], 12);
  // Out of fuel the aiming drops to a quarter.
  attacker->status_[Fighter::STATUS_FUEL] = 0;
  EXPECT_EQ(attacker->GetHitPower(plane.get(), nullptr, sys::Array<int32_t>(), nullptr)[0], 25);
}

TEST_F(CombatUnit, SlipDamageSparesThePlayerAndToughCreatures) {
  const auto friendly = Plane();
  const auto group = Side(friendly, game::FieldGroup::TYPE_MY);
  EXPECT_EQ(friendly->GetDefenseSlipDamage(0, 40), 40);
  const auto enemy = Plane();
  const auto enemies = Side(enemy, game::FieldGroup::TYPE_ENEMY);
  // An aircraft on the enemy side takes half the slip damage, but at least 1 if there was any,
  // while 0 stays 0. The player's side takes it in full.
  EXPECT_EQ(enemy->GetDefenseSlipDamage(0, 40), 20);
  EXPECT_EQ(enemy->GetDefenseSlipDamage(0, 1), 1);
  EXPECT_EQ(enemy->GetDefenseSlipDamage(0, 0), 0);
  const struct {
    int32_t hp;
    // The input is 100, so these are also percentages. The creature's HP decides them in place of
    // the aircraft's halving: 3 lets everything through, 6 and 8 give the same 80, and from 9 on
    // the share falls further.
    int32_t damage;
  } cases[] = {{3, 100}, {6, 80}, {8, 80}, {9, 50}, {30, 43}, {150, 10}};
  for (const auto& c : cases) {
    auto creature = Creature(0);
    // Placed first: binding the unit builds its token from the creature's
    // ranks, and this HP is no rank.
    const auto side = Side(creature, game::FieldGroup::TYPE_ENEMY);
    creature->creature_->status_[CreatureData::STATUS_HP] = c.hp;
    EXPECT_EQ(creature->GetDefenseSlipDamage(0, 100), c.damage) << c.hp;
  }
}

TEST_F(CombatUnit, AccidentDamageFollowsTheElementSpeckAndRoundsByChance) {
  const struct {
    int32_t speck;
    int32_t damage;
  } cases[] = {{0, 15}, {50, 15}, {100, 10}, {200, 5}, {300, 5}};
  for (const auto& c : cases) {
    auto plane = PlaneUnit([&c](game::AirplaneData& m) { m.speck_[game::AirplaneData::SPECK_DEF_NORMAL] = c.speck; });
    EXPECT_EQ(plane->GetAccidentDamage(0, 10.0f), c.damage) << c.speck;
  }
  const auto plane = Plane();
  EXPECT_EQ(plane->GetAccidentDamage(-1, 10.0f), 10);
  int32_t up = 0;
  for (int i = 0; i < 400; ++i) {
    // The fraction is the chance of rounding up, so 10.5 gives 10 or 11 about equally often and d
    // - 10 counts the times it went up.
    const int32_t d = plane->GetAccidentDamage(-1, 10.5f);
    ASSERT_TRUE(d == 10 || d == 11) << d;
    up += d - 10;
  }
  // About 200 of the 400 draws should round up, with a standard deviation of 10, so these bounds
  // leave six deviations on either side.
  EXPECT_GT(up, 140);
  EXPECT_LT(up, 260);
  for (int i = 0; i < 50; ++i) {
    const int32_t d = plane->GetAccidentDamage(-1, 0.3f);
    // Damage below 1 is never lost: 0.3 still does at least 1.
    EXPECT_TRUE(d == 1 || d == 2) << d;
  }
}

TEST_F(CombatUnit, AttackElementsAndScopes) {
  auto bullet = std::make_shared<game::BulletData>();
  bullet->attribute_ = 3;
  // Entry 0 is empty so that the model's bullet_ of 1 finds the bullet of element 3.
  App().bulletData_ = sys::Array<std::shared_ptr<game::BulletData>>{nullptr, bullet};
  const auto model = AddPartModel(4, 22, true);
  model->bullet_ = 1;
  model->scope_ = 0;
  model->targetsLimit_ = 2;
  const auto weapon = NewPart(model);
  weapon->attribute_ = -1;
  SkillData& skill = Skill(3);
  skill.attribute_ = 5;
  skill.scope_ = -1;
  skill.targetsLimit_ = 6;
  sys::Array<int32_t> cact(CreatureData::ACTDATA_SHOT_AIR_ANGLE + 1);
  cact[CreatureData::ACTDATA_BULLET] = -1;
  cact[CreatureData::ACTDATA_SCOPE] = 2;
  cact[CreatureData::ACTDATA_TARGETS_LIMIT] = 3;
  // The order of precedence is the skill's element, then the weapon's own, then that of its
  // bullet. A weapon element of -1 means none and passes on to the bullet; with no weapon, skill
  // or bullet the result is 0.
  EXPECT_EQ(Fighter::GetAttackAttribute(weapon.get(), cact, nullptr), 3);
  EXPECT_EQ(Fighter::GetAttackAttribute(weapon.get(), cact, &skill), 5);
  EXPECT_EQ(Fighter::GetAttackAttribute(nullptr, cact, nullptr), 0);
  weapon->attribute_ = 1;
  EXPECT_EQ(Fighter::GetAttackAttribute(weapon.get(), cact, nullptr), 1);

  EXPECT_EQ(Fighter::GetAttackScope(nullptr, nullptr, cact, nullptr), (std::array<int32_t, 2>{2, 3}));
  EXPECT_EQ(Fighter::GetAttackScope(nullptr, nullptr, sys::Array<int32_t>(), nullptr), (std::array<int32_t, 2>{0, -1}));
  // The weapon's scope and limit replace those of the action data. The skill's scope of -1 keeps
  // the weapon's 0, and the limit comes to 4, the mean of 2 and 6.
  EXPECT_EQ(Fighter::GetAttackScope(nullptr, weapon.get(), cact, &skill), (std::array<int32_t, 2>{0, 4}));
  auto from = Plane();
  SetPotence(*from, SkillData::CMDID_MULTI_LOCKON, 0, 1, 0);
  // Multi lock-on turns scope 0 into 1 and adds its number to the limit, 2 + 1 = 3. With 3 the sum
  // would be 5, but it is held at 4.
  EXPECT_EQ(Fighter::GetAttackScope(from.get(), weapon.get(), cact, nullptr), (std::array<int32_t, 2>{1, 3}));
  SetPotence(*from, SkillData::CMDID_MULTI_LOCKON, 0, 3, 0);
  EXPECT_EQ(Fighter::GetAttackScope(from.get(), weapon.get(), cact, nullptr), (std::array<int32_t, 2>{1, 4}));
}

TEST_F(CombatUnit, MovementByRankWeightAreaAndBadStatus) {
  EnchantSkill(SkillData::ID_SHORT, 3, "", true);
  const struct {
    int32_t speedRank;
    int32_t weightRank;
    int32_t revise;
    int32_t shock;
  } cases[] = {{0, 0, 100, 100}, {1, 1, 75, 60}, {2, 2, 50, 30}, {3, 3, 25, 10}, {4, 1, 0, 0}, {0, 4, 100, 100}};
  for (const auto& c : cases) {
    auto creature = Creature(0);
    creature->creature_->speedRank_ = c.speedRank;
    creature->creature_->weightRank_ = c.weightRank;
    EXPECT_EQ(creature->GetBattleMoveSpeedRevise(), c.revise) << c.speedRank;
    EXPECT_EQ(creature->GetReviseShock(100), c.shock) << c.speedRank;
  }
  auto walker = Creature(0);
  walker->creature_->baseArea_ = CreatureData::AREA_LAND;
  walker->moveSpeedRevise_ = 0;
  EXPECT_FALSE(walker->IsMovable());
  EXPECT_EQ(walker->GetReviseShock(100), 0);
  // The second argument is a percentage of the speed. The unit's own moveSpeedRevise_ of 0 does
  // not enter here.
  EXPECT_FLOAT_EQ(walker->ReviseMoveSpeed(8.0f, 50.0f), 4.0f);
  walker->AddEnchant(nullptr, SkillData::ID_SHORT, 1, -1, nullptr);
  EXPECT_EQ(walker->GetBattleMoveSpeedRevise(), 0);
  walker->area_ = CreatureData::AREA_SKY;
  // The status stops a unit only off the sky, so changing the area alone restores the speed while
  // the enchant stays on. The same holds for the plane below.
  EXPECT_EQ(walker->GetBattleMoveSpeedRevise(), 100);
  auto plane = Plane();
  plane->AddEnchant(nullptr, SkillData::ID_SHORT, 1, -1, nullptr);
  EXPECT_EQ(plane->GetBattleMoveSpeedRevise(), 100);
  plane->area_ = CreatureData::AREA_LAND;
  EXPECT_EQ(plane->GetBattleMoveSpeedRevise(), 0);
}

TEST_F(CombatUnit, ActionWeightsCountOnlyEntriesWithoutTerms) {
  auto creature = Creature(0);
  creature->creature_->actionRatio_ = game::Util::GetInt2Array(orvel::String(u"5,40,20"));
  creature->creature_->actionTerm_ = game::Util::GetInt4Array(orvel::String(u"@0,1&0,50@"));
  // The empty parts around the @ signs leave the first and third entries without terms, so the 40
  // drops out. The weight 5 is then 5 x 100 / (5 + 20) = 20 % of the total; with the 40 counted it
  // would be 7.
  EXPECT_EQ(creature->GetCreatureActionRatio(0), 20);
  EXPECT_EQ(Plane()->GetCreatureActionRatio(0), 0);
}

}  // namespace
}  // namespace gametest
