// The action choice of units the player does not command: the escape of a
// worn enemy aircraft, the weights of its weapons and skills, the reload
// wait, the creatures' actions, the lock-on flags of the queued attack and
// the boss battle's reinforcements. Draws are counted over many seeded
// turns where the Part gives a chance.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/ActionChoice.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "tests/game/battle/screen/BattleKit.h"

namespace gametest {
namespace {

using game::ActionChoice;
using game::BattleForm;
using game::CreatureData;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::PartsData;
using game::SkillData;
using Outcome = ActionChoice::Outcome;
using UnitPtr = std::shared_ptr<FieldUnit>;

class ActionChoiceTest : public BattleScriptWorld {
 protected:
  static constexpr int32_t kSkill = 3;

  void Fresh() override {
    BattleScriptWorld::Fresh();
    mine_->target_ = enemies_;
    enemies_->target_ = mine_;
    mine_->area_ = FieldUnit::AREA_SKY;
    enemies_->area_ = FieldUnit::AREA_SKY;
  }

  // A counted gun: `count` uses, `shots` bullets an attack, against the air
  // and the ground, one target.
  std::shared_ptr<game::Parts> Gun(int32_t count, int32_t shots = 1, int32_t offense = 20) {
    auto model = AddPartModel(50, game::PartsCategoryData::ID_GUN, true);
    model->target_ = PartsData::TARGET_ENEMY;
    model->scope_ = PartsData::SCOPE_ONE;
    model->speck_[PartsData::SPECK_COUNT] = count;
    model->speck_[PartsData::SPECK_SHOT] = shots;
    model->speck_[PartsData::SPECK_OFFENSE] = offense;
    model->speck_[PartsData::SPECK_HIT] = 50;
    model->speck_[PartsData::SPECK_ATK_AIR] = 1;
    model->speck_[PartsData::SPECK_ATK_GROUND] = 1;
    auto part = NewPart(model);
    part->SetUseMax(count);
    return part;
  }

  // An aircraft of `type` in front slot `slot` of the group, at full
  // status, flying the weapons, hitting and evading alike (a gun hits half
  // the time), drawing attacks with weight 1; its durability can be worn
  // to a percent.
  UnitPtr Aircraft(const std::shared_ptr<FieldGroup>& group, int32_t slot, int32_t type,
                   std::vector<std::shared_ptr<game::Parts>> weapons = {}) {
    // Hate 1: a target's weight is its score as it stands.
    auto fighter = PlaneUnit([](game::AirplaneData& m) {
      m.speck_[game::AirplaneData::SPECK_STRENGTH] = 100;
      m.speck_[game::AirplaneData::SPECK_HATE] = 1;
      for (const int32_t speck : {game::AirplaneData::SPECK_AIM, game::AirplaneData::SPECK_MOBILITY,
                                  game::AirplaneData::SPECK_TO_AIR, game::AirplaneData::SPECK_TO_GROUND}) {
        m.speck_[speck] = 100;
      }
    });
    fighter->SetArea(FieldUnit::AREA_SKY);
    sys::Array<game::PartsPtr> row(static_cast<int32_t>(weapons.size()));
    for (size_t i = 0; i < weapons.size(); ++i) row[static_cast<int32_t>(i)] = weapons[i];
    fighter->airplane_->parts_[game::Airplane::PARTS_ARMS] = row;
    fighter->airplane_->durability_ = fighter->airplane_->GetDurabilityMax(true);
    fighter->status_ = fighter->statusMax_;
    return PlaceUnit(group, slot, fighter, type);
  }

  // A pilot flying the skill equipped in its first slot.
  static void Equip(const UnitPtr& unit, int32_t skillId) {
    auto pilot = Pilot();
    pilot->equipSkill_[0] = static_cast<int16_t>(skillId);
    pilot->skillLevel_[skillId] = 1;
    unit->fighter_->SetPilot(pilot);
    unit->fighter_->UpdateStatus();
    unit->fighter_->status_ = unit->fighter_->statusMax_;
  }

  // A battle skill on one unit of the target kind with the potence table.
  SkillData& BattleSkill(int32_t target, const char* potence) {
    SkillData& skill = Skill(kSkill);
    skill.usableScene_[1] = true;
    skill.target_ = target;
    skill.scope_ = PartsData::SCOPE_ONE;
    skill.usePotence_ = Table(potence);
    return skill;
  }

  // A creature whose actions are the rows {frame, skill, target, scope}
  // with the ratios, in front slot `slot` of the enemy.
  UnitPtr Creature(int32_t slot, const std::vector<std::array<int32_t, 4>>& actions,
                   const std::vector<int32_t>& ratios) {
    auto fighter = CreatureUnit(6, [&](CreatureData& c) {
      const auto n = static_cast<int32_t>(actions.size());
      c.actionData_ = game::IntTable(n);
      c.actionRatio_ = game::IntTable(n);
      c.actionTerm_ = sys::Array<sys::Array<game::IntTable>>(n);
      c.actionText_ = sys::Array<sys::String>(n);
      for (int32_t j = 0; j < n; ++j) {
        sys::Array<int32_t> row(CreatureData::ACTDATA_SHOT_AIR_ANGLE + 1);
        for (int32_t k = 0; k < row.Length(); ++k) row[k] = -1;
        row[CreatureData::ACTDATA_FRAME] = actions[j][0];
        row[CreatureData::ACTDATA_SKILL] = actions[j][1];
        row[CreatureData::ACTDATA_TARGET] = actions[j][2];
        row[CreatureData::ACTDATA_SCOPE] = actions[j][3];
        row[CreatureData::ACTDATA_SHOT] = 2;
        c.actionData_[j] = row;
        c.actionRatio_[j] = sys::Array<int32_t>{ratios[static_cast<size_t>(j)]};
        c.actionTerm_[j] = sys::Array<game::IntTable>(1);
        c.actionTerm_[j][0] = game::IntTable(0);
        c.actionText_[j] = sys::String(u"<0>は吠えた");
      }
    });
    fighter->SetArea(FieldUnit::AREA_SKY);
    return PlaceUnit(enemies_, slot, fighter, FieldUnit::TYPE_ENEMY);
  }

  // How many of `turns` seeded decisions of the unit end in the outcome.
  static int32_t CountOutcome(const UnitPtr& unit, Outcome outcome, int32_t turns,
                              const std::function<bool(const ActionChoice::Decision&)>& also = {}) {
    game::Util::Randomize(11);
    int32_t n = 0;
    for (int32_t t = 0; t < turns; ++t) {
      const auto decision = ActionChoice(unit).Decide();
      if (decision.outcome == outcome && (!also || also(decision))) ++n;
    }
    return n;
  }

  // The unit's score of its first valid target set against the target,
  // drawn from one seed so that the damage spread is the same each time.
  static int32_t ScoreAgainst(const UnitPtr& unit, const UnitPtr& target) {
    auto set = std::make_shared<game::BattleTarget>(unit, target->group_.lock(), nullptr,
                                                    unit->fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS][0],
                                                    -1, nullptr, target);
    game::Util::Randomize(5);
    return ActionChoice(unit).UnitScore(target, *set);
  }
};

// An enemy aircraft with no AP left flees by the wear of its aircraft: 1 in
// 10 from 30 % to 49 %, 1 - 2/3 x 9/10 = 40 % below 10 %, never from 50 %;
// with AP left, or on the player's side, never.
TEST_F(ActionChoiceTest, AnEnemyAircraftOutOfApEscapesByTheWearOfItsAircraft) {
  struct Case {
    const char* name;
    int32_t side;
    int32_t ap;
    int32_t percent;
    int32_t expected;  // escapes out of 1000
    int32_t tolerance;
  };
  const Case cases[] = {
      {"40 %", FieldGroup::TYPE_ENEMY, 0, 40, 100, 30},  {"5 %", FieldGroup::TYPE_ENEMY, 0, 5, 400, 50},
      {"20 %", FieldGroup::TYPE_ENEMY, 0, 20, 250, 45}, {"50 %", FieldGroup::TYPE_ENEMY, 0, 50, 0, 0},
      {"AP left", FieldGroup::TYPE_ENEMY, 1, 5, 0, 0},  {"consort", FieldGroup::TYPE_MY, 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const bool enemy = c.side == FieldGroup::TYPE_ENEMY;
    const auto unit = Aircraft(enemy ? enemies_ : mine_, 0, enemy ? FieldUnit::TYPE_ENEMY : FieldUnit::TYPE_CONSORT);
    if (enemy) {
      Member(0);
    } else {
      Enemy(0);
    }
    auto& plane = *unit->fighter_->airplane_;
    plane.durability_ = plane.GetDurabilityMax(true) * c.percent / 100;
    unit->fighter_->status_[Fighter::STATUS_AP] = c.ap;
    const int32_t escapes = CountOutcome(unit, Outcome::ESCAPE, 1000);
    EXPECT_NEAR(escapes, c.expected, c.tolerance);
  }
}

// The escape goes on the flow script as the leave, the turn end and the
// way back to idle.
TEST_F(ActionChoiceTest, AnEscapeQueuesTheLeaveAndTheWayBackToIdle) {
  const auto unit = Aircraft(enemies_, 0, FieldUnit::TYPE_ENEMY);
  Member(0);
  unit->fighter_->airplane_->durability_ = 0;
  unit->fighter_->status_[Fighter::STATUS_AP] = 0;
  battle_->activeUnit_ = unit;
  game::Util::Randomize(1);
  // Worn out, it flees 4 turns in 10; the others it waits.
  for (int32_t t = 0; t < 50 && battle_->script_.size() != 5; ++t) {
    battle_->script_.clear();
    battle_->ActionAi(unit);
  }
  EXPECT_EQ(ScriptCommands(battle_->script_),
            (std::vector<int32_t>{BattleForm::SCR_MESSAGE, BattleForm::SCR_LEAVE, BattleForm::SCR_TURNEND,
                                  BattleForm::SCR_MSGWAIT, BattleForm::SCR_STATE}));
  EXPECT_EQ(battle_->script_.back().items[2], BattleForm::STATE_IDLE);
}

// The last use of a weapon weighs 30 % for a unit that spares ammunition
// (a consort in an ordinary battle) and 100 % for an enemy.
TEST_F(ActionChoiceTest, OneUseLeftWeighsThirtyPercentForAConsortAndFullyForAnEnemy) {
  const auto consort = Aircraft(mine_, 0, FieldUnit::TYPE_CONSORT, {Gun(4)});
  const auto prey = Aircraft(enemies_, 0, FieldUnit::TYPE_ENEMY, {Gun(4)});
  const auto& consortGun = consort->fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS][0];
  const auto& enemyGun = prey->fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS][0];
  EXPECT_FALSE(ActionChoice(consort).IsAllOut());
  EXPECT_TRUE(ActionChoice(prey).IsAllOut());

  const int32_t consortFull = ScoreAgainst(consort, prey);
  consortGun->useNum_ = 1;
  const int32_t consortLast = ScoreAgainst(consort, prey);
  ASSERT_GT(consortFull, 100);
  EXPECT_EQ(consortLast, consortFull * 30 / 100);

  const int32_t enemyFull = ScoreAgainst(prey, consort);
  enemyGun->useNum_ = 1;
  EXPECT_EQ(ScoreAgainst(prey, consort), enemyFull);
}

TEST_F(ActionChoiceTest, TheScoresTablesHoldTheirValues) {
  struct Spare {
    int32_t uses, percent;
  };
  for (const Spare& s : {Spare{1, 30}, Spare{2, 53}, Spare{3, 76}, Spare{4, 100}, Spare{9, 100}}) {
    EXPECT_EQ(ActionChoice::SparePercent(s.uses), s.percent) << s.uses << " uses";
  }
  struct Hit {
    int32_t expected, toughness, hit;
    bool halve;
    int32_t score;
  };
  // (e x 400 / t + hit x 40 / 100) x 80 / 100 at least 10, compressed above
  // 100, times 10.
  for (const Hit& h : {Hit{0, 100, 0, false, 100}, Hit{50, 100, 80, false, 1420}, Hit{90, 100, 100, false, 1800},
                       Hit{90, 100, 100, true, 1300}, Hit{10, 0, 50, false, 160}}) {
    EXPECT_EQ(ActionChoice::HitScore(h.expected, h.toughness, h.hit, h.halve), h.score)
        << h.expected << "/" << h.toughness << " hit " << h.hit;
  }
  // A second unit adds (its score - 500) / 3, so one below 500 lowers it.
  EXPECT_EQ(ActionChoice::CombineScores({}), 0);
  EXPECT_EQ(ActionChoice::CombineScores({3000}), 3000);
  EXPECT_EQ(ActionChoice::CombineScores({200, 3000}), 2900);
  EXPECT_EQ(ActionChoice::CombineScores({3000, 1100, 800}), 3300);
  struct Reload {
    int32_t magazine, turns;
  };
  for (const Reload& r : {Reload{1, 5}, Reload{2, 2}, Reload{3, 1}, Reload{5, 1}, Reload{6, 0}}) {
    EXPECT_EQ(ActionChoice::ReloadTurns(r.magazine), r.turns) << "magazine " << r.magazine;
  }
  EXPECT_EQ(ActionChoice::FuelPercent(60, 10, 100, 20), 100);
  EXPECT_EQ(ActionChoice::FuelPercent(20, 10, 100, 20), 50);
  EXPECT_EQ(ActionChoice::FuelPercent(20, 10, 100, 80), 12);
}

// A set whose unit falls to the expected damage scores 3000 (before its
// weight as a target), written to the set's opt_.
TEST_F(ActionChoiceTest, ASetThatShootsDownScoresThreeThousand) {
  const auto hunter = Aircraft(enemies_, 0, FieldUnit::TYPE_ENEMY, {Gun(4, 8, 500)});
  const auto prey = Aircraft(mine_, 0, FieldUnit::TYPE_MEMBER);
  prey->fighter_->status_[Fighter::STATUS_AP] = 1;
  prey->fighter_->airplane_->durability_ = 1;
  auto set = std::make_shared<game::BattleTarget>(hunter, mine_, nullptr,
                                                  hunter->fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS][0],
                                                  -1, nullptr, prey);
  ActionChoice choice(hunter);
  const int32_t score = choice.SetScore(*set);
  EXPECT_EQ(score, 3000);
  ASSERT_FALSE(set->opt_.IsNull());
  ASSERT_EQ(set->opt_.Length(), 1);
  EXPECT_EQ(set->opt_[0], score);
}

// An aircraft whose armed weapons are all empty waits for a reload: the
// message names the empty weapons, and a magazine of 1 regains its use on
// the sixth idle turn, one of 6 on every idle turn.
TEST_F(ActionChoiceTest, AnAircraftWithEmptyWeaponsWaitsAndReloads) {
  struct Case {
    int32_t magazine, turnsToReload;
  };
  for (const Case& c : {Case{1, 6}, Case{2, 3}, Case{6, 1}}) {
    SCOPED_TRACE(c.magazine);
    Fresh();
    const auto unit = Aircraft(mine_, 0, FieldUnit::TYPE_CONSORT, {Gun(c.magazine)});
    Aircraft(enemies_, 0, FieldUnit::TYPE_ENEMY);
    const auto& gun = unit->fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS][0];
    gun->useNum_ = 0;
    for (int32_t turn = 1; turn <= c.turnsToReload; ++turn) {
      const auto decision = ActionChoice(unit).Decide();
      EXPECT_EQ(decision.outcome, Outcome::IDLE);
      EXPECT_EQ(decision.message, sys::String(u"<0>は兵器を準備中"));
      EXPECT_EQ(gun->useNum_, turn == c.turnsToReload ? 1 : 0) << "turn " << turn;
    }
  }
}

// The reload wait (1000) stands beside the skills of an aircraft whose
// weapons are empty: both are drawn.
TEST_F(ActionChoiceTest, TheReloadWaitIsDrawnBesideASkill) {
  BattleSkill(PartsData::TARGET_ENEMY, "12@10");
  const auto unit = Aircraft(mine_, 0, FieldUnit::TYPE_CONSORT, {Gun(2)});
  Equip(unit, kSkill);
  Aircraft(enemies_, 0, FieldUnit::TYPE_ENEMY);
  const auto& gun = unit->fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS][0];
  game::Util::Randomize(3);
  int32_t waits = 0;
  int32_t skills = 0;
  for (int32_t t = 0; t < 200; ++t) {
    gun->useNum_ = 0;
    gun->autoReload_ = 0;
    const auto decision = ActionChoice(unit).Decide();
    if (decision.outcome == Outcome::IDLE) ++waits;
    if (decision.outcome == Outcome::SKILL) {
      ++skills;
      EXPECT_EQ(decision.skill->id_, kSkill);
      EXPECT_EQ(decision.skillLevel, 1);
    }
  }
  EXPECT_GT(waits, 10);
  EXPECT_GT(skills, 10);
  EXPECT_EQ(waits + skills, 200);
}

// An aircraft with a loaded weapon attacks through the battle-mode step,
// spends one use and leaves no fighter marked for the action.
TEST_F(ActionChoiceTest, AWeaponAttackSpendsAUseAndQueuesTheAttack) {
  const auto unit = Aircraft(enemies_, 0, FieldUnit::TYPE_ENEMY, {Gun(4)});
  const auto prey = Member(1);
  battle_->activeUnit_ = unit;
  battle_->ActionAi(unit);
  ASSERT_EQ(ScriptCommands(battle_->script_), std::vector<int32_t>{BattleForm::SCR_BATTLE_MODE});
  const auto& entry = battle_->script_.front();
  EXPECT_EQ(entry.items, (std::vector<int32_t>{BattleForm::SCR_BATTLE_MODE, 0, 0, 1, 0}));
  ASSERT_TRUE(entry.refs.battleTarget);
  EXPECT_EQ(entry.refs.battleTarget->units_, std::vector<UnitPtr>{prey});
  EXPECT_EQ(unit->fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS][0]->useNum_, 3);
  for (const auto& f : {unit->fighter_, prey->fighter_}) {
    EXPECT_EQ(f->actInfoTiming_, 0);
    EXPECT_FALSE(f->actInfoArms_);
    EXPECT_FALSE(f->actInfoTarget_.lock());
  }
}

// Among sets that score alike the weapon with more uses left is preferred:
// 100 against 37 for the last of nine.
TEST_F(ActionChoiceTest, AmongLikeSetsTheWeaponWithMoreUsesLeftIsPreferred) {
  const auto unit = Aircraft(enemies_, 0, FieldUnit::TYPE_ENEMY, {Gun(9), Gun(9)});
  Aircraft(mine_, 0, FieldUnit::TYPE_MEMBER);
  const auto& row = unit->fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS];
  game::Util::Randomize(4);
  int32_t full = 0;
  for (int32_t t = 0; t < 400; ++t) {
    row[0]->useNum_ = 9;
    row[1]->useNum_ = 1;
    const auto decision = ActionChoice(unit).Decide();
    ASSERT_EQ(decision.outcome, Outcome::BATTLE_MODE);
    if (decision.target->parts_ == row[0]) ++full;
  }
  EXPECT_NEAR(full, 400 * 100 / 137, 40);
}

// A creature's skill action acts at the action's power without a scene
// and spends a use of the skill.
TEST_F(ActionChoiceTest, ACreaturesSkillActsAtTheActionsPowerAndSpendsAUse) {
  BattleSkill(PartsData::TARGET_ENEMY, "12@10");
  const auto unit = Creature(0, {{0, kSkill, PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE}}, {100});
  unit->skillUseNum_ = sys::Array<int32_t>(SKILLS);
  unit->skillUseNum_[kSkill] = 2;
  const auto prey = Member(0);
  const auto decision = ActionChoice(unit).Decide();
  ASSERT_EQ(decision.outcome, Outcome::SKILL);
  EXPECT_EQ(decision.skill->id_, kSkill);
  EXPECT_EQ(decision.skillLevel, unit->fighter_->GetCreatureActionPower(0));
  EXPECT_EQ(decision.target->units_, std::vector<UnitPtr>{prey});
  EXPECT_EQ(unit->skillUseNum_[kSkill], 1);
}

// A consort heals the ally that needs it: the skill acts without a scene,
// and the ally the choice weighed is no longer marked for the action.
TEST_F(ActionChoiceTest, AHealGoesToTheAllyInNeedAndLeavesNoMarks) {
  BattleSkill(PartsData::TARGET_FRIEND, "10@50");
  const auto healer = Aircraft(mine_, 0, FieldUnit::TYPE_CONSORT);
  Equip(healer, kSkill);
  const auto hurt = Member(1);
  hurt->fighter_->status_[Fighter::STATUS_AP] = 10;
  Aircraft(enemies_, 0, FieldUnit::TYPE_ENEMY);
  battle_->activeUnit_ = healer;
  game::Util::Randomize(2);
  const auto decision = ActionChoice(healer).Decide();
  ASSERT_EQ(decision.outcome, Outcome::SKILL);
  EXPECT_EQ(decision.target->units_, std::vector<UnitPtr>{hurt});
  EXPECT_EQ(hurt->fighter_->actInfoTiming_, 0);
  EXPECT_FALSE(hurt->fighter_->actInfoTarget_.lock());
}

// A creature whose best action ratio reaches 1000 always takes it; a plain
// single-target attack makes its area attacks five times rarer against a
// single opponent.
TEST_F(ActionChoiceTest, ACreatureWeighsItsActions) {
  const auto action = [](int32_t j) {
    return [j](const ActionChoice::Decision& d) { return d.target && d.target->cactNo_ == j; };
  };
  {
    SCOPED_TRACE("ratio 1000");
    const auto unit = Creature(0, {{0, -1, PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE},
                                   {0, -1, PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE}},
                               {500, 1000});
    Member(0);
    EXPECT_EQ(CountOutcome(unit, Outcome::BATTLE_MODE, 200, action(1)), 200);
  }
  struct Case {
    int32_t opponents, areaPicks, tolerance;
  };
  for (const Case& c : {Case{1, 100, 35}, Case{2, 300, 50}}) {
    SCOPED_TRACE(c.opponents);
    Fresh();
    const auto unit = Creature(0, {{0, -1, PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE},
                                   {0, -1, PartsData::TARGET_ENEMY, PartsData::SCOPE_ALL}},
                               {100, 100});
    for (int32_t k = 0; k < c.opponents; ++k) Member(k);
    EXPECT_NEAR(CountOutcome(unit, Outcome::BATTLE_MODE, 600, action(1)), c.areaPicks, c.tolerance);
  }
}

// An action without animation and skill only shows its text.
TEST_F(ActionChoiceTest, ACreaturesFlourishOnlyShowsItsText) {
  const auto unit = Creature(0, {{-1, -1, PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE}}, {100});
  Member(0);
  const auto decision = ActionChoice(unit).Decide();
  EXPECT_EQ(decision.outcome, Outcome::IDLE);
  EXPECT_EQ(decision.message, sys::String(u"<0>は吠えた"));
}

// An action row without a ratio row has no weight: the creature takes the
// action that has one and reads nothing past its ratio table.
TEST_F(ActionChoiceTest, AnActionWithoutARatioRowIsNeverTaken) {
  const auto unit = Creature(0, {{0, -1, PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE},
                                 {0, -1, PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE}},
                             {100, 100});
  auto& creature = *unit->fighter_->creature_;
  creature.actionRatio_ = game::IntTable{creature.actionRatio_[0]};
  creature.actionTerm_ = sys::Array<sys::Array<game::IntTable>>{creature.actionTerm_[0]};
  Member(0);
  const auto first = [](const ActionChoice::Decision& d) { return d.target && d.target->cactNo_ == 0; };
  EXPECT_EQ(CountOutcome(unit, Outcome::BATTLE_MODE, 50, first), 50);
}

// A fleeing creature never leaves on its first turn and always from its
// fifth; a seed always opens from its third.
TEST_F(ActionChoiceTest, ACreaturesPatternDecidesItsEscapeAndItsSeedByTurn) {
  struct Case {
    int32_t pattern, turn;
    Outcome outcome;
    int32_t expected;
  };
  for (const Case& c : {Case{CreatureData::ACTPAT_ESCAPE, 1, Outcome::ESCAPE, 0},
                        Case{CreatureData::ACTPAT_ESCAPE, 5, Outcome::ESCAPE, 100},
                        Case{CreatureData::ACTPAT_SEED, 3, Outcome::OPEN_SEED, 100},
                        Case{CreatureData::ACTPAT_NORMAL, 9, Outcome::ESCAPE, 0}}) {
    SCOPED_TRACE(std::to_string(c.pattern) + " turn " + std::to_string(c.turn));
    Fresh();
    const auto unit = Creature(0, {{0, -1, PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE}}, {100});
    unit->fighter_->creature_->actionPattern_ = c.pattern;
    unit->turnCount_ = c.turn;
    Member(0);
    EXPECT_EQ(CountOutcome(unit, c.outcome, 100), c.expected);
  }
  EXPECT_GT(ActionChoice::CreatureEscapeChance(3), 0);
  EXPECT_LT(ActionChoice::CreatureEscapeChance(3), 100);
}

// The battle-mode entry: a plain weapon plays in the short form without
// lock-on; a skill on others shows it; a map creature's attack shows it
// when it strikes a group or leads its group.
TEST_F(ActionChoiceTest, TheBattleModeEntryMarksSkillsAndMapCreaturesGroupAttacks) {
  struct Case {
    const char* name;
    bool skill, mapCell, twoTargets, leader, self;
    int32_t lockOn, skip;
  };
  const Case cases[] = {
      {"weapon", false, false, false, false, false, 0, 1},
      {"skill", true, false, false, false, false, 1, 0},
      {"skill on itself", true, false, false, false, true, 0, 0},
      {"map creature, one target", false, true, false, false, false, 0, 1},
      {"map creature, two targets", false, true, true, false, false, 1, 0},
      {"map creature leader", false, true, false, true, false, 1, 0},
      {"creature off the map, two targets", false, false, true, false, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const auto unit = Enemy(0);
    if (c.mapCell) enemies_->chip_ = std::make_shared<game::FieldChip>();
    if (c.leader) enemies_->leader_ = unit;
    auto set = std::make_shared<game::BattleTarget>();
    if (c.skill) set->skill_ = App().skillData_[kSkill];
    set->units_ = {c.self ? unit : Member(0)};
    if (c.twoTargets) set->units_.push_back(Member(1));
    battle_->AddScriptBattleMode(unit, set, nullptr);
    const auto& items = battle_->script_.back().items;
    EXPECT_EQ(items[2], c.lockOn);
    EXPECT_EQ(items[3], c.skip);
  }
}

// With one enemy left in a boss battle the player's turns gather 6 to 11
// points, and a wave is sent at 30: after three to five turns.
TEST_F(ActionChoiceTest, OneEnemyLeftInABossBattleCallsAWaveAfterThreeToFiveTurns) {
  struct Case {
    const char* name;
    bool boss;
    int32_t enemies;
    bool playersTurn;
    bool waves;
  };
  const Case cases[] = {
      {"boss, one left", true, 1, true, true},
      {"boss, two left", true, 2, true, false},
      {"boss, the enemy's turn", true, 1, false, false},
      {"no boss", false, 1, true, false},
  };
  for (const Case& c : cases) {
    for (int64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      Fresh();
      battle_->field_ = std::make_shared<game::Field>();
      enemies_->chip_ = std::make_shared<game::FieldChip>();
      enemies_->chip_->eventId_ = c.boss ? game::StageData::EVENT_BOSS : -1;
      UnitPtr enemy;
      for (int32_t k = 0; k < c.enemies; ++k) enemy = Enemy(k);
      battle_->activeUnit_ = c.playersTurn ? Member(0) : enemy;
      game::Util::Randomize(seed);
      int32_t turns = 0;
      while (battle_->bossReinforceCount_ == 0 && turns < 10) {
        battle_->UpdateBossReinforce();
        ++turns;
        EXPECT_LT(battle_->bossReinforcePoint_, 30);
      }
      if (c.waves) {
        EXPECT_GE(turns, 3);
        EXPECT_LE(turns, 5);
        EXPECT_EQ(battle_->bossReinforcePoint_, 0);
      } else {
        EXPECT_EQ(battle_->bossReinforceCount_, 0);
        EXPECT_EQ(battle_->bossReinforcePoint_, 0);
      }
    }
  }
}

}  // namespace
}  // namespace gametest
