// The battle-mode step's lock-on markers and cover before the attack scene,
// and a seed's hatching into a creature of the stage.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/EffectData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::CommandBox;
using game::FieldUnit;
using game::Fighter;
using UnitPtr = std::shared_ptr<FieldUnit>;

// A creature action without a bullet: the scene needs no shot to start.
constexpr int32_t CHARGE = 0;
constexpr int32_t kCoverSkill = 5;

class LockOn : public BattleScriptWorld {
 protected:
  void SetUp() override {
    BattleScriptWorld::SetUp();
    App().skillData_ = PlainSkills(16);
    EnchantSkill(kCoverSkill, 3, "53@0,1");
  }
  void TearDown() override {
    App().statusBox_ = {};
    BattleScriptWorld::TearDown();
  }
  void Fresh() override {
    BattleScriptWorld::Fresh();
    mine_->target_ = enemies_;
    enemies_->target_ = mine_;
  }
  // A creature of the enemy that charges, in slot 0.
  UnitPtr Charger() {
    auto unit = PlaceUnit(enemies_, 0, CreatureUnit(6, [](game::CreatureData& c) {
                            c.actionData_ = game::IntTable(1);
                            c.actionData_[0] = sys::Array<int32_t>(game::CreatureData::ACTDATA_BULLET + 1);
                            for (int32_t k = 0; k <= game::CreatureData::ACTDATA_BULLET; ++k) c.actionData_[0][k] = -1;
                            c.actionText_ = sys::Array<sys::String>{u"<0>の体当たり"};
                          }),
                          FieldUnit::TYPE_ENEMY);
    unit->area_ = FieldUnit::AREA_LAND;
    return unit;
  }
  std::shared_ptr<game::BattleTarget> Charge(const UnitPtr& from, std::vector<UnitPtr> units) {
    auto t = std::make_shared<game::BattleTarget>();
    t->from_ = from;
    t->cactNo_ = CHARGE;
    t->units_ = std::move(units);
    return t;
  }
  // The giver stands by the target with a covering enchant on it.
  static void Cover(const UnitPtr& target, const UnitPtr& giver) {
    ASSERT_TRUE(target->fighter_->AddEnchant(giver->fighter_, kCoverSkill, 1, -1, nullptr));
    ASSERT_GT(target->fighter_->PotentNumber(game::SkillData::CMDID_COVER), 0);
  }
  // Runs the flow script until the battle-mode step is gone; the run on
  // which it went (counted from 0), -1 when it stayed.
  int32_t RunsToScene() {
    for (int32_t run = 0; run < 40; ++run) {
      battle_->ExecFieldScript();
      if (battle_->GetFirstScriptId() != BattleForm::SCR_BATTLE_MODE) return run;
    }
    return -1;
  }
};

// A leading map creature shows the lock-on; a creature off the map attacking
// one target does not. The scene starts at run 18, at 25 after a cover, at
// once without markers; the covering unit is the one attacked.
TEST_F(LockOn, TheSceneStartsAtRun18Or25AfterACoverAndAtOnceWithoutMarkers) {
  struct Case {
    const char* name;
    bool lockOn, cover;
    int32_t run;
  };
  const Case cases[] = {
      {"lock-on", true, false, 18},
      {"lock-on with a cover", true, true, 25},
      {"no lock-on", false, false, 0},
      {"no lock-on with a cover", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const auto attacker = Charger();
    if (c.lockOn) {
      enemies_->chip_ = std::make_shared<game::FieldChip>();
      enemies_->leader_ = attacker;
    }
    const auto target = Member(0);
    const auto giver = Member(1);
    if (c.cover) Cover(target, giver);
    const auto set = Charge(attacker, {target});
    battle_->AddScriptBattleMode(attacker, set, nullptr);
    ASSERT_EQ(battle_->script_.front().items[2], c.lockOn ? 1 : 0);
    const auto entry = battle_->script_.front();
    EXPECT_EQ(RunsToScene(), c.run);
    EXPECT_EQ(battle_->state_, c.lockOn ? BattleForm::STATE_BATTLE : BattleForm::STATE_BATTLE_FAST);
    EXPECT_EQ(set->units_[0], c.cover ? giver : target);
    ASSERT_EQ(battle_->aiLockOn_.size(), 1u);
    EXPECT_EQ(battle_->aiLockOn_[0][8], c.cover ? 1 : 0);
  }
}

// Cover needs the cover effect on the target, a covering enchant whose
// giver stands in front, and a target on the other side.
TEST_F(LockOn, ACoverNeedsThePotenceAndAGiverInFrontOnTheOtherSide) {
  struct Case {
    const char* name;
    bool potence, coveringSkill, giverInFront, ownSide, covered;
  };
  const Case cases[] = {
      {"all there", true, true, true, false, true},
      {"no cover effect", false, true, true, false, false},
      {"an enchant that does not cover", true, false, true, false, false},
      {"a giver fallen", true, true, false, false, false},
      {"a target of the attacker's side", true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const auto attacker = Charger();
    const auto target = c.ownSide ? PlaceUnit(enemies_, 1, CreatureUnit(), FieldUnit::TYPE_ENEMY) : Member(0);
    const auto giver = c.ownSide ? PlaceUnit(enemies_, 2, CreatureUnit(), FieldUnit::TYPE_ENEMY) : Member(1);
    // A covering enchant of number 0 gives no effect; without a covering
    // enchant the effect comes from one without a giver.
    EnchantSkill(kCoverSkill, 3, c.coveringSkill ? (c.potence ? "53@0,1" : "53@0,0") : "");
    EnchantSkill(kCoverSkill + 1, 3, c.coveringSkill ? "" : "53@0,1");
    ASSERT_TRUE(target->fighter_->AddEnchant(nullptr, kCoverSkill + 1, 1, -1, nullptr));
    ASSERT_TRUE(target->fighter_->AddEnchant(giver->fighter_, kCoverSkill, 1, -1, nullptr));
    ASSERT_EQ(target->fighter_->PotentNumber(game::SkillData::CMDID_COVER) > 0, c.potence);
    if (!c.giverInFront) giver->fighter_->state_ = Fighter::STATE_DEAD;
    const auto set = Charge(attacker, {target});
    battle_->AddScriptBattleMode(attacker, set, nullptr);
    RunsToScene();
    EXPECT_EQ(set->units_[0], c.covered ? giver : target);
  }
}

// With lock-on the markers rest on the attacker for 6 runs, fly for 5, and
// one sent on to a covering unit lands 15 beside it; without lock-on the
// covering unit's panel moves beside the covered one's and comes to the front.
TEST_F(LockOn, MarkersFlyToTheirTargetsAndACoverSendsOneOnAndMovesThePanel) {
  const auto attacker = Charger();
  enemies_->chip_ = std::make_shared<game::FieldChip>();
  enemies_->leader_ = attacker;
  const auto target = Member(0);
  const auto other = Member(2);
  const auto giver = Member(1);
  Cover(target, giver);
  // The player's units stand at their panels.
  std::array<std::shared_ptr<game::StatusBox>, 3> boxes;
  for (int32_t i = 0; i < 3; ++i) {
    boxes[static_cast<size_t>(i)] = std::make_shared<game::StatusBox>(i);
    boxes[static_cast<size_t>(i)]->unit_ = mine_->units_[static_cast<size_t>(i)];
  }
  App().statusBox_ = {boxes[0], boxes[1], boxes[2], nullptr};
  battle_->AddScriptBattleMode(attacker, Charge(attacker, {target, other}), nullptr);
  const auto point = [this](const UnitPtr& u) {
    const auto p = battle_->GetEffectPosition(u, false).value();
    return std::array<int32_t, 2>{p[0], p[1] - p[2]};
  };
  const auto from = point(attacker);
  const auto to = point(other);
  ASSERT_NE(from, to);
  for (int32_t run = 0; run <= 6; ++run) battle_->ExecFieldScript();
  EXPECT_EQ(battle_->aiLockOn_[1][0], from[0]) << "still on the attacker on run 6";
  EXPECT_EQ(battle_->aiLockOn_[1][1], from[1]);
  for (int32_t run = 7; run <= 11; ++run) battle_->ExecFieldScript();
  EXPECT_EQ(battle_->aiLockOn_[1][0], to[0]) << "arrived on run 11";
  EXPECT_EQ(battle_->aiLockOn_[1][1], to[1]);
  const auto& sent = battle_->aiLockOn_[0];
  const auto g = point(giver);
  EXPECT_EQ(sent[8], 1);
  EXPECT_EQ(sent[2], point(target)[0]) << "flies on from the covered unit";
  EXPECT_EQ(sent[4], g[0] < sent[0] ? g[0] + 15 : g[0] - 15);
  EXPECT_EQ(sent[5], g[1]);
  EXPECT_EQ(sent[6], 1);

  // The same cover without lock-on, both with panels.
  Fresh();
  App().statusBox_ = {};
  const auto plain = Charger();
  const auto covered = Member(0);
  const auto coverer = Member(1);
  Cover(covered, coverer);
  auto coveredBox = std::make_shared<game::StatusBox>(2);
  auto covererBox = std::make_shared<game::StatusBox>(0);
  coveredBox->unit_ = covered;
  covererBox->unit_ = coverer;
  App().statusBox_ = {covererBox, nullptr, coveredBox, nullptr};
  const int32_t coveredX = coveredBox->x_;
  ASSERT_LT(covererBox->x_, coveredX);
  battle_->AddScriptBattleMode(plain, Charge(plain, {covered}), nullptr);
  EXPECT_EQ(RunsToScene(), 0);
  EXPECT_EQ(covererBox->x_, coveredX - covererBox->GetWidth() / 2);
  EXPECT_TRUE(covererBox->front_);
}

// --- seeds ---

constexpr int32_t kSeedId = 1;

class SeedHatching : public BattleScriptWorld {
 protected:
  void SetUp() override {
    BattleScriptWorld::SetUp();
    PlainEffects({game::EffectData::ID_SEED_BIRTH});
    area_ = std::make_shared<game::AreaData>();
    App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area_};
  }
  void TearDown() override {
    App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>(0);
    App().creatureData_ = sys::Array<std::shared_ptr<game::CreatureData>>(0);
    BattleScriptWorld::TearDown();
  }
  void Fresh() override {
    BattleScriptWorld::Fresh();
    enemies_->area_ = FieldUnit::AREA_LAND;
    field_ = std::make_shared<game::Field>();
    field_->stage_ = std::make_shared<game::StageData>();
    field_->stage_->area_ = 0;
    battle_->field_ = field_;
  }
  struct Kind {
    int32_t id, strength, attribute, ratio;
  };
  // The creature table (ids 0 .. 9, the seed at 1) and the stage rows
  // {id, group most, field most, rare, weight} of the kinds, with the
  // field's weights.
  void Stage(const std::vector<Kind>& kinds, const std::vector<std::vector<int32_t>>& rows) {
    creatures_ = sys::Array<std::shared_ptr<game::CreatureData>>(10);
    for (int32_t id = 0; id < 10; ++id) {
      auto c = std::make_shared<game::CreatureData>();
      c->id_ = id;
      c->name_ = sys::String(u"Kind") + orvel::JString::ValueOf(id);
      c->baseArea_ = game::CreatureData::AREA_LAND;
      c->status_ = sys::Array<int32_t>(game::CreatureData::STATUS_END);
      creatures_[id] = c;
    }
    creatures_[kSeedId]->actionPattern_ = game::CreatureData::ACTPAT_SEED;
    App().creatureData_ = creatures_;
    battle_->creaturesCount_.assign(10, 0);
    field_->creatureNum_.assign(10, 0);
    field_->creatureRatio_.assign(10, 0);
    for (const Kind& k : kinds) {
      creatures_[k.id]->strength_ = k.strength;
      creatures_[k.id]->attribute_ = k.attribute;
      field_->creatureRatio_[static_cast<size_t>(k.id)] = k.ratio;
    }
    area_->creatures_ = game::IntTable(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      area_->creatures_[static_cast<int32_t>(i)] = sys::Array<int32_t>::From(rows[i]);
    }
  }
  // A seed in enemy slot `slot`, with its token.
  UnitPtr Seed(int32_t slot) {
    auto fighter = std::make_shared<Fighter>();
    fighter->creature_ = creatures_[kSeedId];
    fighter->level_ = 7;
    fighter->UpdateStatus();
    auto unit = PlaceUnit(enemies_, slot, fighter, FieldUnit::TYPE_ENEMY);
    enemies_->unitList_.push_back(unit);
    return unit;
  }
  // The id the seed's first run draws, the step left for the next run.
  int32_t Draw(const UnitPtr& seed) {
    battle_->ClearScript();
    battle_->AddScriptOpenSeed(seed);
    battle_->ExecFieldScript();
    return battle_->script_.empty() ? -1 : battle_->script_.front().items[2];
  }
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (const auto& c : battle_->SeedCandidates()) ids.push_back(c.id);
    return ids;
  }

  std::shared_ptr<game::AreaData> area_;
  std::shared_ptr<game::Field> field_;
  sys::Array<std::shared_ptr<game::CreatureData>> creatures_;
};

// The candidates keep their limits, never a rare row nor one of another
// area; the weight doubles for attribute 8 and is quartered for 10, and a
// weight under 1 drops the row; strongest first, equal ones in row order.
TEST_F(SeedHatching, CandidatesKeepTheirLimitsAndWeighTwiceForAttribute8AndAQuarterFor10) {
  Stage({{2, 5, 0, 40}, {3, 7, 8, 40}, {4, 5, 10, 40}, {5, 9, 10, 3}, {6, 9, 0, 40}, {7, 9, 0, 40}, {8, 9, 0, 40},
         {9, 9, 0, 40}},
        {{-1, -1, -1, 0, 0},
         {2, -1, -1, 0, 0},
         {3, -1, -1, 0, 0},
         {4, -1, -1, 0, 0},
         {5, -1, -1, 0, 0},
         {6, -1, -1, 1, 0},
         {7, -1, 2, 0, 0},
         {8, 1, -1, 0, 0},
         {9, -1, -1, 0, 0}});
  field_->creatureNum_[7] = 2;
  Seed(0);
  enemies_->unitList_.push_back(PlaceUnit(enemies_, 1, CreatureUnit(), FieldUnit::TYPE_ENEMY));
  enemies_->unitList_.back()->fighter_->creature_ = creatures_[8];
  creatures_[9]->baseArea_ = game::CreatureData::AREA_SKY;
  const auto candidates = battle_->SeedCandidates();
  std::map<int32_t, int32_t> weights;
  for (const auto& c : candidates) weights[c.id] = c.weight;
  EXPECT_EQ(weights, (std::map<int32_t, int32_t>{{2, 40}, {3, 80}, {4, 10}}))
      << "5 weighs 0 after the quarter; 6 is rare; 7 and 8 are at their limits; 9 lives in the sky";
  EXPECT_EQ(Ids(), (std::vector<int32_t>{3, 2, 4}));
}

// Only the three strongest can hatch, each by its weight; with one
// candidate it always hatches, and the field counts it.
TEST_F(SeedHatching, OnlyTheThreeStrongestHatchEachByItsWeight) {
  Stage({{2, 9, 0, 40}, {3, 8, 8, 40}, {4, 7, 0, 40}, {5, 1, 0, 1000}},
        {{2, -1, -1, 0, 0}, {3, -1, -1, 0, 0}, {4, -1, -1, 0, 0}, {5, -1, -1, 0, 0}});
  const auto seed = Seed(0);
  game::Util::Randomize(61);
  std::map<int32_t, int32_t> drawn;
  constexpr int32_t kDraws = 1600;
  for (int32_t i = 0; i < kDraws; ++i) ++drawn[Draw(seed)];
  EXPECT_EQ(drawn.count(5), 0u) << "the fourth strongest never hatches, however heavy";
  // Weights 40, 80, 40 of 160: a half for attribute 8, a quarter each else.
  EXPECT_NEAR(drawn[3], kDraws / 2, kDraws / 16);
  EXPECT_NEAR(drawn[2], kDraws / 4, kDraws / 16);
  EXPECT_NEAR(drawn[4], kDraws / 4, kDraws / 16);
  EXPECT_EQ(field_->creatureNum_[2] + field_->creatureNum_[3] + field_->creatureNum_[4], kDraws);

  Stage({{4, 7, 0, 1}}, {{4, -1, -1, 0, 0}});
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Draw(seed), 4);
}

// A seed without candidates stays a seed: the step ends on its first run,
// and nothing is counted, glows or leaves.
TEST_F(SeedHatching, ASeedWithoutCandidatesStaysASeed) {
  Stage({{2, 5, 0, 40}}, {{2, -1, -1, 1, 0}});
  const auto seed = Seed(0);
  EXPECT_EQ(Draw(seed), -1);
  EXPECT_TRUE(battle_->script_.empty());
  EXPECT_EQ(enemies_->units_[0], seed);
  EXPECT_FALSE(seed->token_->silhouette_);
  EXPECT_EQ(field_->creatureNum_[2], 0);
}

// The seed glows, bursts on run 18 and is replaced on run 20 by the new
// creature at half size, full from run 22; on run 25 it is announced. The
// first of a kind has no letter; the second is B, the third C.
TEST_F(SeedHatching, TheSeedBurstsAndTheNewCreatureTakesItsPlaceAndIsAnnounced) {
  Stage({{4, 7, 0, 10}}, {{4, -1, -1, 0, 0}});
  std::vector<sys::String> names;
  for (int32_t n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const auto seed = Seed(n);
    battle_->SetActiveUnit(seed);
    battle_->AddScriptOpenSeed(seed);
    battle_->ExecFieldScript();
    EXPECT_TRUE(seed->token_->silhouette_) << "glows from the first run";
    for (int32_t run = 1; run <= 18; ++run) battle_->ExecFieldScript();
    EXPECT_EQ(seed->token_->alpha_, 0) << "burst on run 18";
    EXPECT_EQ(enemies_->units_[static_cast<size_t>(n)], seed);
    battle_->ExecFieldScript();
    battle_->ExecFieldScript();
    const auto born = enemies_->units_[static_cast<size_t>(n)];
    ASSERT_NE(born, seed) << "hatched on run 20";
    ASSERT_EQ(born->fighter_->creature_, creatures_[4]);
    EXPECT_EQ(born->fighter_->level_, 7);
    EXPECT_EQ(seed->fighter_->state_, Fighter::STATE_LEAVE);
    EXPECT_EQ(born->token_->scale_, born->battleTokenScale_ / 2);
    EXPECT_EQ(creatures_[4]->state_, game::BaseData::STATE_FINDED);
    battle_->ExecFieldScript();
    battle_->ExecFieldScript();
    EXPECT_EQ(born->token_->scale_, born->battleTokenScale_) << "full size on run 22";
    for (int32_t run = 23; run <= 24; ++run) battle_->ExecFieldScript();
    ASSERT_EQ(battle_->GetFirstScriptId(), BattleForm::SCR_OPENSEED) << "still there on run 24";
    CommandBox::ResetForTest();
    battle_->ExecFieldScript();
    // The message went to the box at once; the wait of 25 holds behind.
    EXPECT_EQ(ScriptCommands(battle_->script_), std::vector<int32_t>{BattleForm::SCR_MSGWAIT});
    EXPECT_EQ(battle_->script_[0].items[2], 25);
    const auto& box = CommandBox::GetInstance().scripts_;
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(box[0].script[2], 32);
    EXPECT_EQ(box[0].text, sys::String(u"<co=60,100,200>") + born->GetName() + sys::String(u"</co>が誕生した!!"));
    EXPECT_FALSE(battle_->activeUnit_);
    names.push_back(born->fighter_->name_);
    battle_->ClearScript();
  }
  EXPECT_TRUE(names[0].IsNull());
  EXPECT_EQ(names[1], sys::String(u"Kind4 B"));
  EXPECT_EQ(names[2], sys::String(u"Kind4 C"));
}

// A creature hatched in the sky area flies at 3000.
TEST_F(SeedHatching, AHatchedCreatureOfTheSkyAreaFliesAt3000) {
  Stage({{4, 7, 0, 10}}, {{4, -1, -1, 0, 0}});
  enemies_->area_ = FieldUnit::AREA_SKY;
  creatures_[4]->baseArea_ = game::CreatureData::AREA_SKY;
  const auto seed = Seed(0);
  battle_->AddScriptOpenSeed(seed);
  for (int32_t run = 0; run <= 20; ++run) battle_->ExecFieldScript();
  const auto born = enemies_->units_[0];
  ASSERT_NE(born, seed);
  EXPECT_EQ(born->fighter_->h_, 3000.0f);
  EXPECT_EQ(born->fighter_->GetArea(), FieldUnit::AREA_SKY);
}

TEST(LetterName, LettersRunFromAToZThenOnAsAAAndAB) {
  const std::pair<int32_t, const char16_t*> cases[] = {
      {0, u"Orc A"}, {1, u"Orc B"}, {25, u"Orc Z"}, {26, u"Orc AA"}, {27, u"Orc AB"}, {52, u"Orc BA"}};
  for (const auto& [count, name] : cases) {
    EXPECT_EQ(BattleForm::LetterName(sys::String(u"Orc"), count), sys::String(name)) << count;
  }
}

}  // namespace
}  // namespace gametest
