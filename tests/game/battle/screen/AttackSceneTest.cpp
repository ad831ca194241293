// The attack scene's queue, lane by lane: the close-up scene of weapons,
// skills and creature actions with their dive, aura and bullet camera, the
// short form with its effects and waits per kind of actor, the rebuild after
// a failed passive scene; and a skill used without a weapon.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/ScriptObject.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::BattleTarget;
using game::CommandBox;
using game::FieldUnit;
using game::Fighter;
using S = game::ScriptObject;
using UnitPtr = std::shared_ptr<FieldUnit>;

// The creature actions of the test creature: a bite that shoots (row 0,
// frame 3) and a charge without a bullet (row 1, no frame).
constexpr int32_t BITE = 0;
// The value is a row index into the creature's actionData_ and actionText_ as well as the cactNo_
// a target carries, so the order of those two tables in SetUp has to match it.
constexpr int32_t CHARGE = 1;

// The tests call BattleMode on this small world and compare the queue it builds, without playing
// it. The member has a weapon and flies, the enemy is a creature on the ground, and either of them
// may be the actor.
class AttackScene : public BattleScriptWorld {
 protected:
  void SetUp() override {
    BattleScriptWorld::SetUp();
    // Tests write flags, sounds and aura types straight into entries 12 and 14 of this table, so
    // it is set anew for each test.
    App().skillData_ = PlainSkills(40);
    weaponModel_ = AddPartModel(30, CATEGORY_ARMS, true);
    weapon_ = NewPart(weaponModel_);
    member_ = Member(0);
    // Sky here and land for the enemy below are the pair the dive test starts from. With both at
    // the same height its first half would find no SCR_DIVE.
    member_->area_ = FieldUnit::AREA_SKY;
    enemy_ = PlaceUnit(enemies_, 0, CreatureUnit(6, [](game::CreatureData& c) {
                         c.actionData_ = game::IntTable(2);
                         // Each row is just long enough for ACTDATA_BULLET to be its last index
                         // and starts out as all -1. Only BITE then gets a frame and a bullet, so
                         // CHARGE keeps -1 in both, which is the case of an action that shoots
                         // nothing.
                         for (int32_t row = 0; row < 2; ++row) {
                           c.actionData_[row] = sys::Array<int32_t>(game::CreatureData::ACTDATA_BULLET + 1);
                           for (int32_t k = 0; k <= game::CreatureData::ACTDATA_BULLET; ++k) c.actionData_[row][k] = -1;
                         }
                         c.actionData_[BITE][game::CreatureData::ACTDATA_FRAME] = 3;
                         c.actionData_[BITE][game::CreatureData::ACTDATA_BULLET] = 0;
                         // The texts go by the same action number as the rows, and <0> is replaced
                         // by the actor's name: CHARGE of the Wyvern is announced as
                         // "Wyvernの体当たり".
                         c.actionText_ = sys::Array<sys::String>{u"<0>のかみつき", u"<0>の体当たり"};
                       }),
                       FieldUnit::TYPE_ENEMY);
    enemy_->area_ = FieldUnit::AREA_LAND;
  }
  // These values live in App() and not in the fixture, so whatever stays there would reach the
  // next test. The gauge setting is written by three of the short-form tests.
  void TearDown() override {
    App().statusBox_ = {};
    App().members_.clear();
    if (App().save_) App().save_->ints[game::AppData::SAVEI_AURAGUAGE_ADD] = 0;
    BattleScriptWorld::TearDown();
  }
  // Makes a plain weapon attack. A test turns it into a weapon skill or the use of an item by
  // setting skill_ or item_ on the result before it goes to BattleMode.
  std::shared_ptr<BattleTarget> Weapon(const UnitPtr& from, std::vector<UnitPtr> units) {
    auto t = std::make_shared<BattleTarget>();
    t->from_ = from;
    t->parts_ = weapon_;
    t->units_ = std::move(units);
    return t;
  }
  // Leaves parts_ empty, so the action is named by cactNo_ alone.
  std::shared_ptr<BattleTarget> Action(const UnitPtr& from, int32_t cactNo, std::vector<UnitPtr> units) {
    auto t = std::make_shared<BattleTarget>();
    t->from_ = from;
    t->cactNo_ = cactNo;
    t->units_ = std::move(units);
    return t;
  }
  // The result nests as groups, then the lanes of a group, then the command ids of a lane.
  // Comparing all of it catches a command that moved to another lane as well as one that is
  // missing.
  SceneIds Ids() const { return IdsOf(battle_->scriptGroups_); }
  // The command of the id in the scene, first found.
  const S* Find(int32_t id) const {
    // The pointer leads into the queue itself, so it must not be used after the next BattleMode
    // call has replaced that queue. Where an id occurs twice, as SCR_STATE_CHANGE does in an
    // enemy's short form, the one in the earliest group and lane is returned.
    for (const auto& group : battle_->scriptGroups_) {
      for (const auto& lane : group.scripts_) {
        for (const auto& s : lane) {
          if (s.id_ == id) return &s;
        }
      }
    }
    return nullptr;
  }
  std::vector<sys::String> Messages() const {
    std::vector<sys::String> texts;
    for (const auto& group : battle_->scriptGroups_) {
      for (const auto& lane : group.scripts_) {
        for (const auto& s : lane) {
          if (s.id_ == S::SCR_MESSAGE) texts.push_back(s.objects_.text);
        }
      }
    }
    return texts;
  }

  // The model is kept beside the part so that a test can change its flags after the weapon was
  // made from it, as the lock-on test does.
  std::shared_ptr<game::PartsData> weaponModel_;
  game::PartsPtr weapon_;
  UnitPtr member_, enemy_;
};

// --- the close-up scene ---

TEST_F(AttackScene, AWeaponAttackAnnouncesFiresFollowsTheBulletAndPlaysTheTargetsSide) {
  // The counters start with leftovers of an earlier attack. Had they started at zero, the checks
  // for zero further down would pass even if BattleMode cleared nothing.
  auto& target = *enemy_->fighter_;
  target.hitCount_ = 3;
  target.badEnchantRatioNum_ = 2;
  target.badEnchantRatio_.fill(7);
  // Starts the box in another mode, so that finding MODE_MESSAGE later shows that BattleMode
  // switched it.
  CommandBox::GetInstance().SetMode(CommandBox::MODE_COMMAND);
  const auto card = std::make_shared<game::Card>();
  const auto t = Weapon(member_, {enemy_});
  battle_->BattleMode(member_, t, card, false);

  // Seven groups: the announcement, the use of the weapon, the shot with the camera in a second
  // lane beside it, two for the target's side, the after-effects and the end. The tests below
  // describe their queues by what differs from this one.
  EXPECT_EQ(Ids(), (SceneIds{{{S::SCR_ACTION_INFO, S::SCR_MSGWAIT, S::SCR_MESSAGE}},
                             {{S::SCR_MESSAGE, S::SCR_USE_PARTS}},
                             {{S::SCR_WAIT, S::SCR_STATE_CHANGE}, {S::SCR_CAMERA_FOLLOW_BULLET, S::SCR_CLRMSG}},
                             {{S::SCR_PASSIVE}},
                             {{S::SCR_PASSIVE_MSG}},
                             {{S::SCR_MSGWAIT, S::SCR_AFTER_ENCHANT}},
                             {{S::SCR_BATTLE_END}}}));
  EXPECT_EQ(battle_->state_, BattleForm::STATE_BATTLE);
  EXPECT_EQ(Find(S::SCR_PASSIVE)->values_, (std::vector<int32_t>{-1})) << "one passive command for every group";
  EXPECT_EQ(Find(S::SCR_USE_PARTS)->objects_.parts, weapon_);
  // The same value is 1 when the weapon is used in the short form.
  EXPECT_EQ(Find(S::SCR_USE_PARTS)->Value(3), 0);
  const S& record = *Find(S::SCR_ACTION_INFO);
  EXPECT_EQ(record.unit_, member_);
  EXPECT_EQ(record.objects_.fighter, enemy_->fighter_) << "the single target";
  EXPECT_EQ(record.Value(2), 1) << "timing";

  EXPECT_EQ(member_->fighter_->card_, card);
  EXPECT_EQ(battle_->actUnit_, member_);
  EXPECT_EQ(battle_->actTarget_, (std::vector<UnitPtr>{enemy_}));
  EXPECT_EQ(battle_->battleTarget_, t);
  EXPECT_EQ(target.hitCount_, 0);
  EXPECT_EQ(target.badEnchantRatioNum_, 0);
  EXPECT_EQ(target.badEnchantRatio_, (std::array<int32_t, 10>{}));
  EXPECT_EQ(CommandBox::GetInstance().mode_, CommandBox::MODE_MESSAGE);

  // The next attack replaces the queue.
  battle_->BattleMode(member_, Weapon(member_, {enemy_}), nullptr, true);
  EXPECT_EQ(battle_->scriptGroups_.front().scripts_.front().front().id_, S::SCR_ACTION_INFO);
  EXPECT_EQ(battle_->state_, BattleForm::STATE_BATTLE_FAST);
  // The first attack left its card on the fighter, and the null card of this one has to overwrite
  // it.
  EXPECT_EQ(member_->fighter_->card_, nullptr);
}

TEST_F(AttackScene, AnAttackOnTheActorItselfHasNoBulletCameraLane) {
  battle_->BattleMode(member_, Weapon(member_, {member_}), nullptr, false);
  const SceneIds ids = Ids();
  // Stops the test here if the groups are fewer, since the next check indexes the third one.
  ASSERT_EQ(ids.size(), 7u);
  // SCR_CLRMSG otherwise closes the camera lane. With that lane gone it moves to the end of the
  // firing lane, so the message is still cleared.
  EXPECT_EQ(ids[2], (std::vector<std::vector<int32_t>>{{S::SCR_WAIT, S::SCR_STATE_CHANGE, S::SCR_CLRMSG}}));
  EXPECT_EQ(Find(S::SCR_CAMERA_FOLLOW_BULLET), nullptr);

  // Two targets, the actor among them, do get the lane.
  battle_->BattleMode(member_, Weapon(member_, {member_, enemy_}), nullptr, false);
  EXPECT_EQ(Ids()[2], (std::vector<std::vector<int32_t>>{{S::SCR_WAIT, S::SCR_STATE_CHANGE},
                                                         {S::SCR_CAMERA_FOLLOW_BULLET, S::SCR_CLRMSG}}));
}

TEST_F(AttackScene, ALockOnWeaponFromTheAirDivesAtAGroundTargetOnly) {
  // The flag is set on the model, after the part was made in SetUp, and the member already flies.
  weaponModel_->flag_ |= game::PartsData::FLAG_LOCKON;
  battle_->BattleMode(member_, Weapon(member_, {enemy_}), nullptr, false);
  SceneIds ids = Ids();
  // The dive is a group of its own between the announcement and the use of the weapon. It brings
  // the seven groups to eight and moves the firing group from index 2 to 3.
  ASSERT_EQ(ids.size(), 8u);
  EXPECT_EQ(ids[1], (std::vector<std::vector<int32_t>>{{S::SCR_WAIT, S::SCR_DIVE, S::SCR_WAIT}}));
  EXPECT_EQ(ids[3][0], (std::vector<int32_t>{S::SCR_WAIT, S::SCR_STATE_CHANGE, S::SCR_SURGE}));

  // Nothing but the target's height changes for the second attack, so the missing dive and surge
  // come from that alone.
  enemy_->area_ = FieldUnit::AREA_SKY;
  battle_->BattleMode(member_, Weapon(member_, {enemy_}), nullptr, false);
  EXPECT_EQ(Find(S::SCR_DIVE), nullptr);
  EXPECT_EQ(Find(S::SCR_SURGE), nullptr);
}

TEST_F(AttackScene, AWeaponSkillAnnouncesItsAuraAndWaitsBeforeFiringWhenItSkips) {
  auto& skill = *App().skillData_[12];
  // This flag is what puts SCR_WAIT between the message and SCR_USE_SKILL in the second group.
  skill.flag_ |= game::SkillData::FLAG_USE_SKIP;
  auto t = Weapon(member_, {enemy_});
  // The target keeps its weapon, yet with a skill set the queue holds SCR_USE_SKILL where a plain
  // attack has SCR_USE_PARTS.
  t->skill_ = App().skillData_[12];
  battle_->BattleMode(member_, t, nullptr, false);
  SceneIds ids = Ids();
  EXPECT_EQ(ids[0], (std::vector<std::vector<int32_t>>{{S::SCR_ACTION_INFO, S::SCR_MSGWAIT, S::SCR_SKILL}}));
  EXPECT_EQ(ids[1], (std::vector<std::vector<int32_t>>{{S::SCR_MESSAGE, S::SCR_WAIT, S::SCR_USE_SKILL}}));
  EXPECT_EQ(Find(S::SCR_SKILL)->objects_.battleTarget, t);
  EXPECT_EQ(Find(S::SCR_SKILL)->values_, (std::vector<int32_t>{1, -1})) << "sung, at the pilot's level";

  // A pilot with an aura and a skill that uses it: the bubble and the aura first.
  auto pilot = Pilot();
  // The same target and skill are queued a second time. Four steps now stand between SCR_MSGWAIT
  // and SCR_SKILL: a wait, the bubble, the aura and another wait.
  pilot->auraLevel_ = 2;
  member_->fighter_->pilot_ = pilot;
  skill.auraRevType_ = 0;
  battle_->BattleMode(member_, t, nullptr, false);
  EXPECT_EQ(Ids()[0], (std::vector<std::vector<int32_t>>{{S::SCR_ACTION_INFO, S::SCR_MSGWAIT, S::SCR_WAIT,
                                                          S::SCR_FUKIDASHI, S::SCR_USE_AURA, S::SCR_WAIT,
                                                          S::SCR_SKILL}}));
  EXPECT_EQ(Find(S::SCR_FUKIDASHI)->values_, (std::vector<int32_t>{game::AppData::FUKIDASHI_SB_AURA, 15}));
}

TEST_F(AttackScene, ACreatureActionWithoutABulletPlaysNoTargetsSide) {
  battle_->BattleMode(enemy_, Action(enemy_, CHARGE, {member_}), nullptr, false);
  // Against the seven groups of a weapon attack, the two for the target's side are gone and the
  // shot has no camera lane, because CHARGE has -1 for its bullet.
  EXPECT_EQ(Ids(), (SceneIds{{{S::SCR_ACTION_INFO, S::SCR_MSGWAIT}},
                             {{S::SCR_MESSAGE, S::SCR_USE_CACT}},
                             {{S::SCR_WAIT, S::SCR_STATE_CHANGE}},
                             {{S::SCR_MSGWAIT, S::SCR_AFTER_ENCHANT}},
                             {{S::SCR_BATTLE_END}}}));
  EXPECT_EQ(Messages(), (std::vector<sys::String>{u"Wyvernの体当たり"}));
  EXPECT_EQ(Find(S::SCR_USE_CACT)->objects_.cactNo, CHARGE);

  // The short form has its own commands for the target's side, so their absence is checked again
  // here.
  battle_->BattleMode(enemy_, Action(enemy_, CHARGE, {member_}), nullptr, true);
  EXPECT_EQ(Find(S::SCR_PASSIVE_FAST), nullptr);
  EXPECT_EQ(Find(S::SCR_CASKET_WAIT), nullptr);
  EXPECT_EQ(Find(S::SCR_PASSIVE_MSG), nullptr);
  // A weapon's short form waits 10 at this place instead.
  EXPECT_EQ(Find(S::SCR_MSGWAIT)->values_, (std::vector<int32_t>{-1})) << "the box's own wait";
}

// --- the short form ---

TEST_F(AttackScene, TheShortFormOfAMembersWeaponStartsItsOwnEffectWithoutTheAuraWait) {
  // With the setting on, this queue still has no SCR_WAIT. The next test uses the same setting
  // with a pilot in the member's fighter and does get one, both in the announcement and before
  // SCR_PASSIVE_FAST.
  App().save_->ints[game::AppData::SAVEI_AURAGUAGE_ADD] = 1;
  battle_->BattleMode(member_, Weapon(member_, {enemy_}), nullptr, true);
  EXPECT_EQ(Ids(), (SceneIds{{{S::SCR_ACTION_INFO, S::SCR_MESSAGE, S::SCR_EFFECT}},
                             {{S::SCR_USE_PARTS}},
                             {{S::SCR_PASSIVE_FAST}},
                             {{S::SCR_PASSIVE_MSG, S::SCR_CASKET_WAIT}},
                             {{S::SCR_MSGWAIT, S::SCR_AFTER_ENCHANT}},
                             {{S::SCR_BATTLE_END}}}));
  EXPECT_EQ(battle_->state_, BattleForm::STATE_BATTLE_FAST);
  // The effect goes by the kind of actor: 379 here, 308 for a member with a pilot, 376 for the
  // enemy. AttackScenePlay hands the same three numbers to PlainEffects, so a new number has to be
  // added there too.
  EXPECT_EQ(Find(S::SCR_EFFECT)->Value(3), 379);
  EXPECT_EQ(Find(S::SCR_EFFECT)->Value(4), 34);
  EXPECT_EQ(Find(S::SCR_USE_PARTS)->Value(3), 1) << "fired in the short form";
  EXPECT_EQ(Find(S::SCR_MSGWAIT)->values_, (std::vector<int32_t>{10}));
}

TEST_F(AttackScene, TheShortFormsEffectAndWaitsFollowTheKindOfActor) {
  App().save_->ints[game::AppData::SAVEI_AURAGUAGE_ADD] = 1;
  // An effect of -1 means that no SCR_EFFECT may be queued; error goes to BattleMode as its last
  // argument.
  struct Case {
    const char* name;
    bool companion;
    bool error;
    int32_t effect;
    SceneIds ids;
  };
  // Both cases use the same actor and differ in the error argument. The rebuilt queue drops the
  // wait, message and effect of the first group and the wait of the third, and keeps the rest, so
  // the attack is not announced twice.
  const std::vector<Case> cases = {
      {"companion", true, false, 308,
       {{{S::SCR_ACTION_INFO, S::SCR_WAIT, S::SCR_MESSAGE, S::SCR_EFFECT}},
        {{S::SCR_USE_PARTS}},
        {{S::SCR_WAIT, S::SCR_PASSIVE_FAST}},
        {{S::SCR_PASSIVE_MSG, S::SCR_CASKET_WAIT}},
        {{S::SCR_MSGWAIT, S::SCR_AFTER_ENCHANT}},
        {{S::SCR_BATTLE_END}}}},
      {"companion rebuilt after a failed passive scene", true, true, -1,
       {{{S::SCR_ACTION_INFO}},
        {{S::SCR_USE_PARTS}},
        {{S::SCR_PASSIVE_FAST}},
        {{S::SCR_PASSIVE_MSG, S::SCR_CASKET_WAIT}},
        {{S::SCR_MSGWAIT, S::SCR_AFTER_ENCHANT}},
        {{S::SCR_BATTLE_END}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A pilot in the fighter is what makes the short form treat the member as a companion.
    member_->fighter_->pilot_ = c.companion ? Pilot() : nullptr;
    battle_->BattleMode(member_, Weapon(member_, {enemy_}), nullptr, true, c.error);
    EXPECT_EQ(Ids(), c.ids);
    const S* effect = Find(S::SCR_EFFECT);
    // A missing command counts as -1, so one comparison covers both cases without reading through
    // a null pointer.
    EXPECT_EQ(effect ? effect->Value(3) : -1, c.effect);
  }
}

TEST_F(AttackScene, TheShortFormOfASkillOrItemAnnouncesItWithItsOwnSoundAndEffect) {
  auto& skill = *App().skillData_[12];
  // The sound number comes back as the value of SCR_SE. An effectUser_ other than -1 keeps the
  // actor's SCR_EFFECT out of the queue, which the end of the test checks the other way round.
  skill.seUser_ = 21;
  skill.effectUser_ = 5;
  const auto item = std::make_shared<game::ItemData>();
  // The item changes nothing in the order of the commands. It only travels along in objects_.item
  // of both skill commands, which is null in the round without it.
  for (const bool withItem : {false, true}) {
    SCOPED_TRACE(withItem);
    auto t = Weapon(member_, {enemy_});
    t->skill_ = App().skillData_[12];
    if (withItem) t->item_ = item;
    battle_->BattleMode(member_, t, nullptr, true);
    const SceneIds ids = Ids();
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0][0], (std::vector<int32_t>{S::SCR_ACTION_INFO, S::SCR_MESSAGE, S::SCR_SKILL, S::SCR_SE}))
        << "the skill's own effect stands in for the actor's";
    EXPECT_EQ(Find(S::SCR_SE)->values_, (std::vector<int32_t>{21}));
    EXPECT_EQ(Find(S::SCR_SKILL)->objects_.item, withItem ? item : nullptr);
    EXPECT_EQ(ids[1][0], (std::vector<int32_t>{S::SCR_USE_SKILL}));
    EXPECT_EQ(Find(S::SCR_USE_SKILL)->objects_.item, withItem ? item : nullptr);
    EXPECT_EQ(Find(S::SCR_USE_SKILL)->Value(3), 1);
  }
  // Without a skill effect of its own the actor's effect plays, carrying the skill.
  skill.effectUser_ = -1;
  auto t = Weapon(member_, {enemy_});
  t->skill_ = App().skillData_[12];
  battle_->BattleMode(member_, t, nullptr, true);
  // Ends the test on a missing effect, since the next line reads through the pointer.
  ASSERT_NE(Find(S::SCR_EFFECT), nullptr);
  EXPECT_EQ(Find(S::SCR_EFFECT)->objects_.skill, t->skill_);
}

TEST_F(AttackScene, AnEnemysShortFormTurnsItToItsTargetsAndAnimatesItsToken) {
  App().save_->ints[game::AppData::SAVEI_AURAGUAGE_ADD] = 1;
  // The enemy's queue depends on where its target's panel stands, so the member needs a status box
  // that is registered in App().
  auto panel = std::make_shared<game::StatusBox>(0);
  panel->SetUnit(member_);
  App().statusBox_[0] = panel;
  // With the panel at 500 the enemy's token is turned before the message; at -500
  // SCR_SET_DIRECTION is left out. The remaining commands are the same in both rounds.
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right);
    panel->x_ = right ? 500 : -500;
    battle_->BattleMode(enemy_, Action(enemy_, BITE, {member_}), nullptr, true);
    const SceneIds ids = Ids();
    // Unlike CHARGE, BITE has a bullet, so the groups of the target's side are present.
    ASSERT_EQ(ids.size(), 6u);
    if (right) {
      EXPECT_EQ(ids[0][0], (std::vector<int32_t>{S::SCR_ACTION_INFO, S::SCR_WAIT, S::SCR_SET_DIRECTION,
                                                 S::SCR_MESSAGE, S::SCR_EFFECT}));
      EXPECT_EQ(Find(S::SCR_SET_DIRECTION)->objects_.fighter, enemy_->token_);
    } else {
      EXPECT_EQ(ids[0][0],
                (std::vector<int32_t>{S::SCR_ACTION_INFO, S::SCR_WAIT, S::SCR_MESSAGE, S::SCR_EFFECT}));
    }
    EXPECT_EQ(Find(S::SCR_EFFECT)->Value(3), 376);
    EXPECT_EQ(ids[1][0], (std::vector<int32_t>{S::SCR_USE_CACT}));
    EXPECT_EQ(ids[2][0], (std::vector<int32_t>{S::SCR_STATE_CHANGE, S::SCR_PASSIVE_FAST, S::SCR_STATE_CHANGE}))
        << "no wait for an enemy";
    const S& action = *Find(S::SCR_STATE_CHANGE);
    EXPECT_EQ(action.objects_.fighter, enemy_->token_) << "its map token acts on the battle map";
    // The 3 is the ACTDATA_FRAME that SetUp gave to BITE.
    EXPECT_EQ(action.values_, (std::vector<int32_t>{Fighter::STATE_ACTION, 3}));
  }
}

// --- a skill without a weapon ---

TEST_F(AttackScene, ASkillWithoutAWeaponIsQueuedOnePerTargetFourStepsApart) {
  const auto skill = App().skillData_[14];
  // This target names neither an actor nor a weapon. ExecuteSkill gets the actor as an argument
  // and fills the flat list script_ instead of the scene's groups.
  auto t = std::make_shared<BattleTarget>();
  t->units_ = {enemy_, Enemy(1), Enemy(2)};
  auto pilot = Pilot();
  // The call below passes 2 while the pilot's level is 3. Finding 3 in items[6], both in the
  // announcement and in the step of each target, shows which of the two is used.
  pilot->auraLevel_ = 3;
  member_->fighter_->pilot_ = pilot;
  skill->auraRevType_ = 0;
  battle_->ExecuteSkill(member_, skill, nullptr, t, 2, nullptr);
  const auto& q = battle_->script_;
  ASSERT_EQ(q.size(), 6u);
  EXPECT_EQ(q[0].items[0], BattleForm::SCR_COMMAND_BOX);
  EXPECT_EQ(q[1].items[0], BattleForm::SCR_MESSAGE);
  EXPECT_EQ(q[1].refs.text, sys::String(u"<co=0,0,255>オーラ発動!!</co>"));
  EXPECT_EQ(q[2].items[0], BattleForm::SCR_USE_AURA);
  EXPECT_EQ(q[3].items[0], BattleForm::SCR_WAIT);
  ASSERT_EQ(q[4].items[0], BattleForm::SCR_SKILL);
  EXPECT_EQ(q[4].items[6], 3) << "the announcement uses the pilot's aura level";
  // Has to hold before refs.group is read on the next line.
  ASSERT_EQ(q[5].items[0], BattleForm::SCR_PARALLEL_SCRIPT);
  const auto& queues = q[5].refs.group->queues;
  ASSERT_EQ(queues.size(), 3u);
  for (size_t k = 0; k < queues.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(queues[k].size(), 2u);
    // The start is delayed by 4 for each earlier target, so the three queues wait 0, 4 and 8.
    EXPECT_EQ(queues[k][0].items, (std::vector<int32_t>{BattleForm::SCR_WAIT, 0, 4 * static_cast<int32_t>(k)}));
    EXPECT_EQ(queues[k][1].refs.target, t->units_[k]);
    EXPECT_EQ(queues[k][1].items[6], 3);
    EXPECT_EQ(queues[k][1].items[8], 1) << "one of several targets";
  }
}


// --- played on the form stack ---

class AttackScenePlay : public BattleOnStack {
 protected:
  // Both sides are planes placed as TYPE_MEMBER, since this fixture is about a scene running to
  // its end and not about the kinds of actor. The member is the active unit, whose turn the scene
  // has to end.
  void SetUp() override {
    BattleOnStack::SetUp();
    App().skillData_ = PlainSkills(40);
    // The effects the short form starts on its actor.
    PlainEffects({308, 376, 379});
    member_ = PlaceUnit(mine_, 0, PlaneUnit(), FieldUnit::TYPE_MEMBER);
    enemy_ = PlaceUnit(enemies_, 0, PlaneUnit(), FieldUnit::TYPE_MEMBER);
    mine_->unitList_ = {member_};
    enemies_->unitList_ = {enemy_};
    Open(BattleForm::STATE_COMMAND);
    battle_->activeUnit_ = member_;
  }
  UnitPtr member_, enemy_;
};

TEST_F(AttackScenePlay, BothFormsPlayToTheirEndAndHandTheTurnBack) {
  // The second round goes on with the same units and battle, so anything the short form left
  // behind would show up in the close-up scene.
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip);
    auto t = std::make_shared<BattleTarget>();
    t->from_ = member_;
    t->parts_ = NewPart(AddPartModel(30, CATEGORY_ARMS, true));
    t->units_ = {enemy_};
    // The first round ends with SCR_TURNEND at the front of this list. Left there, it could
    // satisfy the same check in the second round.
    battle_->script_.clear();
    battle_->BattleMode(member_, t, nullptr, skip);
    const int32_t scene = skip ? BattleForm::STATE_BATTLE_FAST : BattleForm::STATE_BATTLE;
    EXPECT_EQ(battle_->state_, scene);
    int32_t frames = 0;
    // The limit turns a scene that never ends into a failed state check instead of an endless
    // loop.
    while (battle_->state_ == scene && frames < 2000) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(battle_->state_, BattleForm::STATE_IDLE) << "after " << frames << " frames";
    EXPECT_EQ(battle_->GetFirstScriptId(), BattleForm::SCR_TURNEND);
    // A finished scene leaves nothing for the next one to trip over: no groups, no running view
    // change and no bullets in flight.
    EXPECT_TRUE(battle_->scriptGroups_.empty());
    EXPECT_EQ(battle_->viewChange_, nullptr);
    EXPECT_TRUE(App().bullets_.empty());
  }
}

}  // namespace
}  // namespace gametest
