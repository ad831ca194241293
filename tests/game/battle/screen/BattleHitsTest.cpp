// What the hits of an attack leave behind: the targets' logs and the one
// announcement a single-target attack makes, the damage totals, and a
// shoot-down's credit, experience, reinforcement and drops.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/WappenData.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "tests/game/battle/screen/BattleKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::CommandBox;
using game::FieldUnit;
using game::Fighter;
using UnitPtr = std::shared_ptr<FieldUnit>;
using Record = BattleForm::PassiveUnitLogRecord;

// Feeds hits and shoot-downs straight into the battle and checks the traces they leave in the unit
// logs, the command box, the groups and the shared application data. Attack must run before a hit
// is logged, since it names the targets and gives them empty logs. ShootDown needs no attack and
// is called directly, with a null shooter where credit does not matter. Drops are handed out only
// after FLAG_DROP is turned on, and a fixed random seed makes the rolls repeatable where chance
// plays a part.
class BattleHits : public BattleScriptWorld {
 protected:
  // Both lists live in the application data and not in the battle. A wappen left behind would
  // raise the experience in later tests, and leftover members would change who counts as a
  // companion.
  void TearDown() override {
    App().wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>(0);
    App().members_.clear();
    BattleScriptWorld::TearDown();
  }
  // The attack on these units, each with an empty log; the target set
  // holds them all.
  void Attack(std::vector<UnitPtr> units) {
    battle_->passiveUnit_ = units;
    // The log runs parallel to passiveUnit_: entry i belongs to unit i. It is sized before units
    // is moved into the target set below, because a vector that has been moved from no longer has
    // a dependable size.
    battle_->passiveUnitLog_.assign(units.size(), {});
    battle_->passiveLogMsg1_ = false;
    auto target = std::make_shared<game::BattleTarget>();
    target->units_ = std::move(units);
    battle_->battleTarget_ = target;
  }
  // The command box's queue: "msg:" and the text, or "wait:" and the steps.
  static std::vector<std::string> BoxQueue() {
    std::vector<std::string> out;
    // The queue is read without being run or emptied. Steps of other kinds are left out, so a test
    // sees only texts and waits.
    for (const auto& step : CommandBox::GetInstance().scripts_) {
      if (step.script[0] == CommandBox::SCR_MESSAGE) out.push_back("msg:" + step.text.ToUtf8());
      if (step.script[0] == CommandBox::SCR_MSGWAIT) out.push_back("wait:" + std::to_string(step.script[2]));
    }
    return out;
  }
  static std::string EnemyName(const UnitPtr& unit) { return BattleForm::MessageName(unit, false).ToUtf8(); }
};

// Records are kept for units under attack and dropped for others. The bystander gets no log at
// all, which the lookup reports as null, while its damage total is simply 0.
TEST_F(BattleHits, TheLogKeepsOnlyTheAttacksTargetsAndTotalsTheirDamage) {
  const auto target = Enemy(0);
  const auto bystander = Enemy(1);
  Attack({target, Enemy(2)});
  battle_->AddPassiveUnitLog(bystander, BattleForm::PUNITLOGTYPE_DAMAGE, 50);
  battle_->AddPassiveUnitLog(target, BattleForm::PUNITLOGTYPE_DAMAGE, 30, true, 150);
  battle_->AddPassiveUnitLog(target, BattleForm::PUNITLOGTYPE_EVADE, 0);
  battle_->AddPassiveUnitLog(target, BattleForm::PUNITLOGTYPE_DAMAGE, 12);
  battle_->AddPassiveUnitLog(target, BattleForm::PUNITLOGTYPE_CRASH, 7);

  EXPECT_EQ(battle_->GetPassiveUnitLog(bystander), nullptr);
  EXPECT_EQ(battle_->GetTotalDamage(bystander), 0);
  const auto* log = battle_->GetPassiveUnitLog(target);
  ASSERT_NE(log, nullptr);
  ASSERT_EQ(log->size(), 4u);
  EXPECT_EQ((*log)[0], (Record{0, 30, 1, 150, 0}));
  // Arguments left out are filled in: no flag, and an effectiveness of 100 percent.
  EXPECT_EQ((*log)[1], (Record{1, 0, 0, 100, 0}));
  // Damage records alone count: the crash record's value is no damage.
  EXPECT_EQ(battle_->GetTotalDamage(target), 42);
  EXPECT_EQ(battle_->GetTotalDamage(battle_->passiveUnit_[1]), 0);
  // Several targets: nothing is announced.
  EXPECT_TRUE(BoxQueue().empty());
}

// The first damage or shield record decides, and later ones stay silent even if the first
// announced nothing. An effectiveness of 0 means no effect, up to 89 is weak, 90 to 110 is normal
// and says nothing, and 111 upward is a weak point. Evasions and crashes are skipped, so the third
// record can still speak.
TEST_F(BattleHits, ASingleTargetAttackAnnouncesItsFirstNotableRecordOnly) {
  struct Case {
    const char* what;
    std::vector<std::array<int32_t, 3>> records;  // {type, value, effective}
    int32_t shown;                                // the announced record, -1 none
    const char* text;                             // with "@" for the name
  };
  const int32_t D = BattleForm::PUNITLOGTYPE_DAMAGE;
  const int32_t S = BattleForm::PUNITLOGTYPE_SHIELD;
  const int32_t E = BattleForm::PUNITLOGTYPE_EVADE;
  const int32_t C = BattleForm::PUNITLOGTYPE_CRASH;
  const Case cases[] = {
      {"a shield", {{S, 0, 100}}, 0, "@はシールドを展開"},
      {"no effect", {{D, 10, 0}}, 0, "<co=128,128,128>@には通用しない</co>"},
      {"weak at 89", {{D, 10, 89}}, 0, "<co=255,0,0>@には効果が低い</co>"},
      {"a weak point at 111", {{D, 10, 111}}, 0, "<co=0,0,255>@の弱点を突いた!!</co>"},
      {"normal at 90 silences the rest", {{D, 10, 90}, {D, 10, 150}}, -1, ""},
      {"normal at 110 silences a shield", {{D, 10, 110}, {S, 0, 100}}, -1, ""},
      {"evasions and crashes pass", {{E, 0, 100}, {C, 0, 100}, {D, 10, 50}}, 2, "<co=255,0,0>@には効果が低い</co>"},
      {"one announcement", {{D, 10, 150}, {D, 10, 0}}, 0, "<co=0,0,255>@の弱点を突いた!!</co>"},
  };
  for (const auto& c : cases) {
    // The command box is a single shared object. The comparison with the whole queue holds only if
    // each case starts with an empty one.
    Fresh();
    const auto target = Enemy(0);
    Attack({target});
    for (const auto& r : c.records) battle_->AddPassiveUnitLog(target, r[0], r[1], false, r[2]);
    const auto& log = *battle_->GetPassiveUnitLog(target);
    for (size_t i = 0; i < log.size(); ++i) {
      // The mark belongs to the announced record alone; with shown at -1 no index matches and all
      // the marks must be 0.
      EXPECT_EQ(log[i][BattleForm::PUNITLOG_SHOWMSG], static_cast<int32_t>(i) == c.shown ? 1 : 0) << c.what;
    }
    std::vector<std::string> expected;
    if (c.shown != -1) {
      std::string text = c.text;
      // The sign is a single byte that cannot occur inside a multibyte UTF-8 character, so
      // replacing one byte is correct in the Japanese text.
      text.replace(text.find('@'), 1, EnemyName(target));
      expected.push_back("msg:" + text);
    }
    EXPECT_EQ(BoxQueue(), expected) << c.what;
  }
}

// A fallen member brings the enemy group neither experience nor drops nor reinforcements. Drops
// are unlocked and a reserve stands ready, so the empty results come from the side of the fallen
// unit and not from a lack of supplies.
TEST_F(BattleHits, ShootingDownAMemberCreditsTheShooterAlone) {
  const auto shooter = Enemy(0);
  const auto member = Member(0);
  const auto reserve = Enemy(1);
  enemies_->rear_ = {reserve};
  App().On(AppData::FLAG_DROP);
  battle_->ShootDown(shooter, member);
  EXPECT_EQ(shooter->records_[FieldUnit::RECORD_DEFEAT], 1);
  EXPECT_EQ(enemies_->dropExp_, 0);
  EXPECT_TRUE(enemies_->dropItems_.empty());
  EXPECT_EQ(enemies_->rear_.size(), 1u);
  EXPECT_TRUE(enemies_->reinforce_.empty());
  EXPECT_FALSE(member->isDropedItem_);
}

TEST_F(BattleHits, AnEnemyShotDownGivesCompoundedExperienceAndCallsUpTheReserve) {
  // Wappens of 100 and 50 percent: each raises what the one before gave.
  auto doubling = std::make_shared<game::WappenData>();
  doubling->exp_ = 100;
  auto half = std::make_shared<game::WappenData>();
  half->exp_ = 50;
  App().wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>{doubling, half};
  battle_->field_ = std::make_shared<game::Field>();
  const auto free = Member(0);
  const auto downed = Member(1);
  downed->fighter_->state_ = Fighter::STATE_CRASH;
  mine_->unitList_ = {free, downed};
  const auto enemy = Enemy(0);
  const auto first = Enemy(2);
  const auto second = Enemy(3);
  enemies_->rear_ = {first, second};
  const int32_t base = enemy->GetAcquireExp();
  // With a base of 0 the experience checks below would hold even if nothing were handed out.
  ASSERT_GT(base, 0);

  battle_->ShootDown(nullptr, enemy);
  const int32_t doubled = base + base;
  // The second wappen works on the doubled value. A base of 10 gives 20 and then 20 + 10 = 30,
  // where adding both percentages to the base would give only 25. The division drops fractions.
  const int32_t exp = doubled + doubled * 50 / 100;
  EXPECT_EQ(enemies_->dropExp_, exp);
  EXPECT_EQ(battle_->field_->defeatEnemies_, 1);
  // A member without a pilot gains the whole; a fallen one nothing.
  EXPECT_EQ(free->acquireExp_, exp);
  EXPECT_EQ(downed->acquireExp_, 0);
  // One shoot-down calls up one unit, the first in the rear list, and the other keeps waiting.
  EXPECT_EQ(enemies_->reinforce_, (std::vector<UnitPtr>{first}));
  EXPECT_TRUE(first->importantReinforce_);
  EXPECT_EQ(enemies_->rear_, (std::vector<UnitPtr>{second}));
  // Drops are locked: nothing dropped.
  EXPECT_TRUE(enemies_->dropItems_.empty());
}

// The experience is divided by the number of starting members whose pilots are listed in the
// application's members. The companion's pilot is missing from that list, so three units fight but
// the divisor is 2.
TEST_F(BattleHits, ExperienceIsSharedByTheMembersTheBattleBeganWithCompanionsAside) {
  const auto pilotA = Pilot();
  const auto pilotB = Pilot();
  const auto companion = Pilot();
  App().members_ = {pilotA, pilotB};
  const auto a = Member(0);
  const auto b = Member(1);
  const auto c = Member(2);
  a->fighter_->SetPilot(pilotA);
  b->fighter_->SetPilot(pilotB);
  c->fighter_->SetPilot(companion);
  mine_->unitList_ = {a, b, c};
  battle_->beginMembers_ = {a, b, c};
  const auto enemy = Enemy(0);
  const int32_t exp = enemy->GetAcquireExp();
  const int32_t level = enemy->fighter_->GetLevel();
  battle_->ShootDown(nullptr, enemy);
  // Two members count; the companion does not raise the share's divisor.
  EXPECT_EQ(a->acquireExp_, pilotA->GetExp(exp, level, 2));
  // Guards the check above it: if dividing by 2 and by 3 gave the same share, the test could not
  // tell whether the companion was counted.
  EXPECT_NE(pilotA->GetExp(exp, level, 2), pilotA->GetExp(exp, level, 3));
  // The companion is left out of the divisor but still receives a share, worked out with the same
  // 2.
  EXPECT_EQ(c->acquireExp_, companion->GetExp(exp, level, 2));
}

TEST_F(BattleHits, AnAircraftAlwaysLeavesItsPointsButACasketOnlyWithAPart) {
  auto points = std::make_shared<game::ItemData>();
  points->id_ = game::ItemData::ID_POINT;
  // Items are looked up by id as the index, so the array needs one place more than the highest id
  // used.
  sys::Array<std::shared_ptr<game::ItemData>> items(game::ItemData::ID_POINT + 1);
  items[game::ItemData::ID_POINT] = points;
  App().itemData_ = items;
  App().On(AppData::FLAG_DROP);
  const auto plane = PlaceUnit(enemies_, 0, PlaneUnit(), FieldUnit::TYPE_ENEMY);
  plane->fighter_->level_ = 25;
  game::Util::Randomize(1);
  battle_->ShootDown(nullptr, plane);
  ASSERT_EQ(enemies_->dropItems_.size(), 1u);
  const auto& pack = enemies_->dropItems_[0];
  EXPECT_EQ(pack->GetItemData(true), points);
  ASSERT_EQ(pack->opt_.size(), 1u);
  // Integer division: level 25 gives 2 + 3 = 5 points.
  EXPECT_EQ(pack->opt_[0], 25 / 10 + 3);
  // It mounts no part, so nothing dropped that a casket could show.
  EXPECT_FALSE(plane->isDropedItem_);
  EXPECT_TRUE(App().objects_.empty());
}

// The two drop entries have ratios 0 and 100, so the outcome does not depend on the roll. Marking
// the creature as having dropped is what keeps a second shoot-down from paying out again.
TEST_F(BattleHits, ACreaturesSureDropComesOutOnceWithItsCasket) {
  PlainEffects({85});
  auto material = std::make_shared<game::ItemData>();
  material->id_ = 5;
  sys::Array<std::shared_ptr<game::ItemData>> items(6);
  items[5] = material;
  App().itemData_ = items;
  App().On(AppData::FLAG_DROP);
  battle_->field_ = std::make_shared<game::Field>();
  // The drop table names items by packed number. Packing the same material here keeps the table
  // and the expected item in step.
  const int32_t element = AppData::PackElements(game::DataPack(std::make_shared<game::Item>(material)));
  const auto enemy =
      PlaceUnit(enemies_, 0,
                CreatureUnit(6,
                             [element](game::CreatureData& c) {
                               c.id_ = 3;
                               c.dropRatios_ = sys::Array<float>{0.0f, 100.0f};
                               // A pair holds the packed item and its number of pieces. The 9
                               // belongs to the entry that never drops, so a wrong pick would show
                               // in the count.
                               c.dropItems_ = sys::Array<game::IntTable>{game::IntTable{game::IntArray{element, 9}},
                                                                         game::IntTable{game::IntArray{element, 2}}};
                               c.dropItemList_ = game::IntArray{7, 5};
                               c.findDropItems_ = sys::Array<bool>(2);
                             }),
                FieldUnit::TYPE_ENEMY);
  battle_->ShootDown(nullptr, enemy);
  // The entry of ratio 0 never comes out; the sure one gives its two pieces.
  ASSERT_EQ(enemies_->dropItems_.size(), 2u);
  EXPECT_EQ(enemies_->dropItems_[0]->GetItemData(true), material);
  EXPECT_TRUE(enemy->isDropedItem_);
  const auto& creature = *enemy->fighter_->creature_;
  EXPECT_FALSE(creature.findDropItems_[0]);
  // Only the entry that came out is marked as found; the flags follow the order of the drop
  // entries.
  EXPECT_TRUE(creature.findDropItems_[1]);
  EXPECT_EQ(battle_->field_->creaturesDefeat_[3], 1);
  // The casket: an effect record of its kind.
  ASSERT_EQ(App().objects_.size(), 1u);
  EXPECT_EQ(App().objects_[0][0], AppData::EFF3D_CASKET);
  // Shot down again, it has dropped already: no roll, only the casket.
  battle_->ShootDown(nullptr, enemy);
  EXPECT_EQ(enemies_->dropItems_.size(), 2u);
  EXPECT_EQ(App().objects_.size(), 2u);
}
TEST_F(BattleHits, TheSilverToolDropsOnceABattleAndOnlyInAChallengeArea) {
  auto tool = std::make_shared<game::ItemData>();
  tool->id_ = game::ItemData::ID_SILVER_TOOL;
  sys::Array<std::shared_ptr<game::ItemData>> items(game::ItemData::ID_SILVER_TOOL + 1);
  items[game::ItemData::ID_SILVER_TOOL] = tool;
  App().itemData_ = items;
  App().On(AppData::FLAG_DROP);
  PlainEffects({85});
  for (const int32_t type : {game::AreaData::TYPE_NORMAL, game::AreaData::TYPE_CHALLENGE}) {
    // A new battle clears the drops and the once-only mark of the previous area type. The unlock
    // flag was set before the loop and is still needed here.
    Fresh();
    battle_->field_ = std::make_shared<game::Field>();
    battle_->field_->area_ = std::make_shared<game::AreaData>();
    battle_->field_->area_->type_ = type;
    // Both area types start from the same seed, so the type of the area is the only difference
    // between the two runs.
    game::Util::Randomize(17);
    // With none in stock the chance is 6 percent: 100 creatures give it.
    for (int32_t n = 0; n < 100; ++n) {
      const auto enemy = Enemy(0);
      battle_->ShootDown(nullptr, enemy);
    }
    const bool challenge = type == game::AreaData::TYPE_CHALLENGE;
    ASSERT_EQ(enemies_->dropItems_.size(), challenge ? 1u : 0u) << type;
    EXPECT_EQ(battle_->dropedSilverTool_, challenge) << type;
    if (challenge) {
      EXPECT_EQ(enemies_->dropItems_[0]->GetItemData(true), tool);
    }
  }
}

}  // namespace
}  // namespace gametest
