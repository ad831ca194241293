// The passive scene: which shots hit, who is taken by surprise, how the
// targets of an area move together, when every target moves and every shot
// arrives, the motion and camera steps that play it, and the commands that
// play it as a close-up or on the battle map.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/battle/field/Viewport.h"
#include "game/battle/screen/ScriptObject.h"
#include "game/core/Util.h"
#include "game/data/CreatureData.h"
#include "tests/game/battle/screen/PassiveKit.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::BulletData;
using game::FieldUnit;
using game::Fighter;
using game::ScriptObject;

class PassiveScene : public PassiveWorld {
 protected:
  int32_t Hits(const game::Bullet& b) const { return !b.hit_.empty() && b.hit_[0] ? 1 : 0; }
};

TEST_F(PassiveScene, ThreeEvenShotsHitOnceOrTwiceAndAllWhenSurprised) {
  bool seen[4] = {};
  bool surprisedSeen = false;
  for (int64_t seed = 1; seed <= 120; ++seed) {
    Fresh();
    const auto actor = Member(0);
    const auto target = Target(0);
    // A large stealth lead: surprises come often enough to be seen.
    actor->fighter_->status_[Fighter::STATUS_STEALTH] = 100;
    std::vector<std::shared_ptr<game::Bullet>> shots;
    for (int i = 0; i < 3; ++i) shots.push_back(Shot(actor, target, BulletData::TRAJECT_STRAIGHT, 50));
    Attack(actor, {target});
    game::Util::Randomize(seed);
    ASSERT_TRUE(battle_->_initPassiveScene(true));
    int32_t hits = 0;
    for (const auto& b : shots) hits += Hits(*b);
    const bool surprised = target->fighter_->defenseMode_ == Fighter::DEFENSEMODE_SURPRISE;
    if (surprised) {
      EXPECT_EQ(hits, 3) << "seed " << seed;
      surprisedSeen = true;
    } else {
      EXPECT_TRUE(hits == 1 || hits == 2) << "seed " << seed << ": " << hits;
      seen[hits] = true;
    }
    // Every miss is logged as an evasion of the target.
    ASSERT_EQ(battle_->passiveUnitLog_.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(battle_->passiveUnitLog_[0].size()), 3 - hits) << "seed " << seed;
  }
  EXPECT_TRUE(seen[1] && seen[2] && surprisedSeen);
}

TEST_F(PassiveScene, SurpriseGrowsWithTheStealthLead) {
  struct Case {
    int32_t lead;
    int32_t low, high;  // surprises in 1000 attacks
  } cases[] = {{0, 2, 25}, {19, 60, 140}, {100, 240, 360}, {-1, 0, 0}};
  for (const auto& c : cases) {
    Fresh();
    const auto actor = Member(0);
    const auto target = Target(0);
    Shot(actor, target);
    Attack(actor, {target});
    actor->fighter_->status_[Fighter::STATUS_STEALTH] = target->fighter_->GetStatus(Fighter::STATUS_STEALTH) + c.lead;
    game::Util::Randomize(7);
    int32_t surprised = 0;
    for (int i = 0; i < 1000; ++i) {
      ASSERT_TRUE(battle_->_initPassiveScene(true));
      surprised += target->fighter_->defenseMode_ == Fighter::DEFENSEMODE_SURPRISE;
    }
    EXPECT_GE(surprised, c.low) << "lead " << c.lead;
    EXPECT_LE(surprised, c.high) << "lead " << c.lead;
  }
}

TEST_F(PassiveScene, TargetsOfAnAreaShareOneMotion) {
  struct Case {
    const char* what;
    int32_t area;
    int32_t units;
    int32_t traject;
    bool noFuel;
    int32_t action;
  } cases[] = {
      {"a ground target dodges sideways", FieldUnit::AREA_LAND, 1, BulletData::TRAJECT_STRAIGHT, false,
       BattleForm::ACTION_PARALLEL},
      {"three ground targets spread", FieldUnit::AREA_LAND, 3, BulletData::TRAJECT_STRAIGHT, false,
       BattleForm::ACTION_PARALLEL2},
      {"a ground target presses on against missiles", FieldUnit::AREA_MARINE, 1, BulletData::TRAJECT_MISSILE, false,
       BattleForm::ACTION_ADVANCE},
      {"a sky target weaves", FieldUnit::AREA_SKY, 1, BulletData::TRAJECT_STRAIGHT, false,
       BattleForm::ACTION_MANEUVER},
      {"a sky target climbs away from a high shot", FieldUnit::AREA_SKY, 1, BulletData::TRAJECT_HIGH, false,
       BattleForm::ACTION_ADVANCE_LONG},
      {"an empty tank flies straight on", FieldUnit::AREA_SKY, 2, BulletData::TRAJECT_STRAIGHT, true,
       BattleForm::ACTION_ADVANCE_LONG},
  };
  for (const auto& c : cases) {
    Fresh();
    const auto actor = Member(0);
    std::vector<std::shared_ptr<FieldUnit>> targets;
    for (int32_t i = 0; i < c.units; ++i) {
      targets.push_back(c.area == FieldUnit::AREA_SKY && c.noFuel && i == 0 ? nullptr : Target(i, c.area));
    }
    if (c.noFuel) {
      auto plane = PlaneUnit();
      plane->status_ = plane->statusMax_;
      plane->status_[Fighter::STATUS_FUEL] = 0;
      GiveOutline(*plane, 40, 20);
      targets[0] = PlaceUnit(enemies_, 3, plane, FieldUnit::TYPE_ENEMY);
    }
    for (const auto& t : targets) Shot(actor, t, c.traject, 0);
    Attack(actor, targets);
    game::Util::Randomize(3);
    ASSERT_TRUE(battle_->_initPassiveScene(true)) << c.what;
    ASSERT_EQ(battle_->passiveActionGroups_.size(), 1u) << c.what;
    EXPECT_EQ(Group(0).area_, c.area) << c.what;
    EXPECT_EQ(Group(0).action_, c.action) << c.what;
    EXPECT_EQ(Group(0).actions_.size(), targets.size()) << c.what;
  }
}

TEST_F(PassiveScene, AnAllSurprisedSkyGroupKeepsTheEmptyTanksMotion) {
  int32_t allSurprised = 0;
  for (int64_t seed = 1; seed <= 200; ++seed) {
    Fresh();
    const auto actor = Member(0);
    actor->fighter_->status_[Fighter::STATUS_STEALTH] = 100;
    auto plane = PlaneUnit();
    plane->status_ = plane->statusMax_;
    plane->status_[Fighter::STATUS_FUEL] = 0;
    GiveOutline(*plane, 40, 20);
    const auto empty = PlaceUnit(enemies_, 0, plane, FieldUnit::TYPE_ENEMY);
    const auto other = Target(1, FieldUnit::AREA_SKY);
    Shot(actor, empty);
    Shot(actor, other);
    Attack(actor, {empty, other});
    battle_->state_ = BattleForm::STATE_BATTLE;
    game::Util::Randomize(seed);
    ASSERT_TRUE(battle_->_initPassiveScene(true));
    const bool both = empty->fighter_->defenseMode_ == Fighter::DEFENSEMODE_SURPRISE &&
                      other->fighter_->defenseMode_ == Fighter::DEFENSEMODE_SURPRISE;
    if (!both) continue;
    ++allSurprised;
    EXPECT_EQ(Group(0).action_, BattleForm::ACTION_ADVANCE_LONG) << "seed " << seed;
    // Surprised, the units turn towards the attacker's side.
    EXPECT_EQ(empty->fighter_->dir_, Fighter::DIR_RIGHT);
  }
  EXPECT_GT(allSurprised, 0);
}

TEST_F(PassiveScene, ASurprisedTargetIsFittedStandingAsItWillPlay) {
  // Beside a target that sidesteps, a surprised one stands still; its shots
  // are fitted to where it stays, not to where it would have stepped.
  int32_t seen = 0;
  for (int64_t seed = 1; seed <= 200 && seen < 3; ++seed) {
    Fresh();
    const auto actor = Member(0);
    actor->fighter_->status_[Fighter::STATUS_STEALTH] = 100;
    const auto still = Target(0);
    const auto other = Target(1);
    auto b = Shot(actor, still, BulletData::TRAJECT_STRAIGHT, 100);
    Shot(actor, other, BulletData::TRAJECT_STRAIGHT, 100);
    Attack(actor, {still, other});
    game::Util::Randomize(seed);
    ASSERT_TRUE(battle_->_initPassiveScene(false));
    if (still->fighter_->defenseMode_ != Fighter::DEFENSEMODE_SURPRISE ||
        other->fighter_->defenseMode_ == Fighter::DEFENSEMODE_SURPRISE) {
      continue;
    }
    ++seen;
    ASSERT_EQ(Group(0).action_, BattleForm::ACTION_PARALLEL);
    const auto& a = Group(0).actions_[0];
    ASSERT_GT(b->hitFrame_, a.beginWait_) << "the impact falls inside the sidestep";
    // The build leaves the target where the scene placed it.
    EXPECT_FLOAT_EQ(b->hitPoint_[1], still->fighter_->y_) << "seed " << seed;
  }
  EXPECT_GT(seen, 0);
}

TEST_F(PassiveScene, ImpactFramesFollowTheVolleys) {
  // One target: three volleys of one shot each land half a cycle apart,
  // after the target's wait of 10.
  {
    const auto actor = Member(0);
    const auto target = Target(0);
    std::vector<std::shared_ptr<game::Bullet>> shots;
    for (int32_t i = 0; i < 3; ++i) {
      auto b = Shot(actor, target);
      b->shotCount_ = i;
      shots.push_back(b);
    }
    Attack(actor, {target});
    ASSERT_TRUE(battle_->_initPassiveScene(true));
    EXPECT_EQ(shots[0]->hitFrame_, 14);
    EXPECT_EQ(shots[1]->hitFrame_, 24);
    EXPECT_EQ(shots[2]->hitFrame_, 34);
    const auto& a = Group(0).actions_[0];
    EXPECT_EQ(a.beginWait_, 10);
    EXPECT_EQ(a.length_, 34);
    EXPECT_EQ(a.GetTotalLength(), 44);
  }
  // Full automatic at one target: the shots are spaced by the interval and
  // each lands 5 after it leaves.
  {
    Fresh();
    const auto actor = Member(0);
    const auto target = Target(0);
    std::vector<std::shared_ptr<game::Bullet>> shots;
    for (int32_t i = 0; i < 4; ++i) {
      auto b = Shot(actor, target);
      b->shotBullet_ = i;
      b->fullautoInterval_ = 3;
      shots.push_back(b);
    }
    Attack(actor, {target});
    ASSERT_TRUE(battle_->_initPassiveScene(true));
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(shots[static_cast<size_t>(i)]->shotFrame_, 3 * i);
      EXPECT_EQ(shots[static_cast<size_t>(i)]->hitFrame_, 3 * i + 5 + 10);
    }
  }
  // Two targets: each shot's frame is doubled, the second target waits 2
  // more and its shots leave half a cycle later; missiles wait 20 longer.
  for (const int32_t traject : {BulletData::TRAJECT_STRAIGHT, BulletData::TRAJECT_MISSILE}) {
    Fresh();
    const auto actor = Member(0);
    const auto first = Target(0);
    const auto second = Target(1);
    auto b0 = Shot(actor, first, traject);
    auto b1 = Shot(actor, second, traject);
    b0->shotFrame_ = 0;
    b1->shotBullet_ = 1;
    b1->shotFrame_ = 3;
    Attack(actor, {first, second});
    ASSERT_TRUE(battle_->_initPassiveScene(true));
    const int32_t wait = traject == BulletData::TRAJECT_MISSILE ? 30 : 10;
    EXPECT_EQ(Group(0).actions_[0].beginWait_, wait);
    EXPECT_EQ(Group(0).actions_[1].beginWait_, wait + 2);
    EXPECT_EQ(b0->shotFrame_, 0);
    EXPECT_EQ(b1->shotFrame_, 0 + 20 / 2);
    // 20 / 5 after the first wait; the later shot arrives as it leaves.
    EXPECT_EQ(b0->hitFrame_, wait + 4) << traject;
    EXPECT_EQ(b1->hitFrame_, wait + 10) << traject;
  }
}

TEST_F(PassiveScene, MotionStepsByGroupMotion) {
  const auto actor = Member(0);
  const auto target = Target(0);
  Shot(actor, target);
  Attack(actor, {target});
  ASSERT_TRUE(battle_->_initPassiveScene(true));
  auto& group = *battle_->passiveActionGroups_[0];
  auto& action = group.actions_[0];
  action.beginWait_ = 10;
  action.length_ = 40;
  Fighter& f = *target->fighter_;
  f.moveSpeedRevise_ = 100;
  f.SetDirection(Fighter::DIR_LEFT, true);
  struct Case {
    int32_t motion;
    int32_t frame;
    bool surprised;
    float vx, vy;
  } cases[] = {
      // Forward only: 4 easing to 0 over 20 frames, along the heading (left).
      {BattleForm::ACTION_ADVANCE, 0, false, -4, 0},
      {BattleForm::ACTION_ADVANCE, 10, false, -2, 0},
      {BattleForm::ACTION_ADVANCE_LONG, 25, false, -1.75f, 0},
      {BattleForm::ACTION_STANDHILL, 5, false, 0, 0},
      // Sideways in depth inside the window, a quarter cycle in: 5 at most.
      {BattleForm::ACTION_PARALLEL, 15, false, -1, 5},
      {BattleForm::ACTION_PARALLEL, 5, false, -3, 0},
      {BattleForm::ACTION_PARALLEL, 15, true, -1, 0},
  };
  for (const auto& c : cases) {
    group.action_ = c.motion;
    f.defenseMode_ = c.surprised ? Fighter::DEFENSEMODE_SURPRISE : Fighter::DEFENSEMODE_NORMAL;
    battle_->PassiveUpdate(f, action, c.frame);
    EXPECT_NEAR(f.vx_, c.vx, 0.01) << c.motion << " @" << c.frame;
    EXPECT_NEAR(f.vy_, c.vy, 0.01) << c.motion << " @" << c.frame;
  }
  // A weave goes up and down across the window, never outside it.
  group.action_ = BattleForm::ACTION_MANEUVER;
  f.defenseMode_ = Fighter::DEFENSEMODE_NORMAL;
  battle_->PassiveUpdate(f, action, 5);
  EXPECT_FLOAT_EQ(f.vh_, 0);
  battle_->PassiveUpdate(f, action, 15);
  const float up = f.vh_;
  battle_->PassiveUpdate(f, action, 25);
  EXPECT_GT(std::abs(up), 1);
  EXPECT_LT(up * f.vh_, 0) << "the second half of the cycle turns back";
  // Nothing for a unit that is not standing normally.
  f.vx_ = 9;
  f.state_ = Fighter::STATE_CRASH;
  battle_->PassiveUpdate(f, action, 0);
  EXPECT_FLOAT_EQ(f.vx_, 9);
}

TEST_F(PassiveScene, TheCameraDriftsWithItsFirstUnit) {
  const auto actor = Member(0);
  const auto target = Target(0);
  auto b = Shot(actor, target);
  auto missile = Shot(actor, target, BulletData::TRAJECT_MISSILE);
  auto view = std::make_shared<game::Viewport>();
  view->units_ = {nullptr, target};
  target->fighter_->speed_ = 3;
  target->fighter_->SetDirection(Fighter::DIR_LEFT, true);
  for (const auto& s : {b, missile}) {
    s->view_ = view;
    s->hitFrame_ = 9;
    s->state_ = game::Bullet::STATE_FOLLOW;
  }
  battle_->PassiveCamera(view, 0);
  EXPECT_EQ(view->cameraSpeed_, (std::array<float, 3>{0, 0, 0}));
  // Frame 1: the drift of the unit, kept; a surprised target's bullets
  // drift with it, set back so that they still meet it.
  target->fighter_->defenseMode_ = Fighter::DEFENSEMODE_SURPRISE;
  const float x0 = b->x_, m0 = missile->x_;
  battle_->PassiveCamera(view, 1);
  const auto drift = target->fighter_->GetMoveVectorBase();
  EXPECT_EQ(view->cameraSpeed_, drift);
  EXPECT_EQ(view->cameraSpeedOrigin_, drift);
  EXPECT_EQ(b->targetVector_, drift);
  EXPECT_FLOAT_EQ(b->x_, x0 - drift[0] * 10);
  EXPECT_FLOAT_EQ(missile->x_, m0) << "a missile steers by itself";
  view->cameraSpeed_ = {7, 7, 7};
  battle_->PassiveCamera(view, 2);
  EXPECT_EQ(view->cameraSpeed_, drift);
  // A view without any unit that has a fighter is left alone.
  auto empty = std::make_shared<game::Viewport>();
  empty->cameraSpeed_ = {1, 2, 3};
  battle_->PassiveCamera(empty, 0);
  EXPECT_EQ(empty->cameraSpeed_, (std::array<float, 3>{1, 2, 3}));
}

// The commands that play the scene, run by the executor from one lane.
class PassiveCommands : public PassiveScene {
 protected:
  void Run(std::initializer_list<ScriptObject> commands) {
    game::ScriptGroup group;
    group.Add(game::ScriptLane(commands));
    battle_->scriptGroups_.push_back(std::move(group));
    battle_->Script();
  }
  const game::ScriptLane& Lane() const { return battle_->scriptGroups_.front().scripts_.front(); }
};

TEST_F(PassiveCommands, ThePassiveSceneExpandsIntoAViewChangeAndAPlayPerGroup) {
  const auto actor = Member(0);
  const auto land = Target(0, FieldUnit::AREA_LAND);
  const auto sea = Target(1, FieldUnit::AREA_MARINE);
  const auto sky = Target(2, FieldUnit::AREA_SKY);
  // Listed sky first: the groups still come land, sea, sky.
  for (const auto& t : {sky, sea, land}) Shot(actor, t, BulletData::TRAJECT_STRAIGHT, 100);
  Attack(actor, {sky, sea, land});
  battle_->state_ = BattleForm::STATE_BATTLE;
  Run({ScriptObject::Passive(-1)});
  ASSERT_EQ(battle_->passiveActionGroups_.size(), 3u);
  EXPECT_EQ(Group(0).area_, FieldUnit::AREA_LAND);
  EXPECT_EQ(Group(2).area_, FieldUnit::AREA_SKY);
  ASSERT_EQ(Lane().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(Lane()[i].id_, i % 2 == 0 ? ScriptObject::SCR_VIEW_CHANGE : ScriptObject::SCR_PASSIVE) << i;
    EXPECT_EQ(Lane()[i].Value(0), static_cast<int32_t>(i / 2)) << i;
  }
  // Every shot was given its path.
  for (const auto& b : App().bullets_) EXPECT_EQ(b->state_, game::Bullet::STATE_FOLLOW);
  // The potences keep still while the scene plays (the scene's end lets
  // them speak again).
  EXPECT_TRUE(battle_->stopOnPutPotence_);
  EXPECT_TRUE(actor->fighter_->stopEnchantPotentCountUp_);
  EXPECT_TRUE(land->fighter_->stopEnchantPotentCountUp_);
}

TEST_F(PassiveCommands, AGroupPlaysUntilItsLongestTargetIsDone) {
  const auto actor = Member(0);
  const auto first = Target(0);
  const auto second = Target(1);
  Shot(actor, first);
  Shot(actor, second);
  Attack(actor, {first, second});
  ASSERT_TRUE(battle_->_initPassiveScene(false));
  const auto& actions = Group(0).actions_;
  const int32_t longest = std::max(actions[0].GetTotalLength(), actions[1].GetTotalLength());
  Run({ScriptObject::Passive(0)});
  int32_t passes = 1;
  while (!battle_->scriptGroups_.empty() && passes < 500) {
    battle_->Script();
    ++passes;
  }
  EXPECT_EQ(passes, longest + 1);
  // A target that is shot down holds the play until its fall is over.
  battle_->passiveActionGroups_.clear();
  ASSERT_TRUE(battle_->_initPassiveScene(true));
  first->fighter_->CrashMode();
  Run({ScriptObject::Passive(0)});
  EXPECT_EQ(Group(0).actions_[0].endWait_, 1000);
}

TEST_F(PassiveCommands, AFailedPathFitReplaysTheAttackOnTheMapUnannounced) {
  const auto actor = Member(0);
  // No outline: a hit has nothing to strike.
  auto bare = CreatureUnit(6, [](game::CreatureData& c) { c.seb_ = 50; });
  const auto target = PlaceUnit(enemies_, 0, bare, FieldUnit::TYPE_ENEMY);
  Shot(actor, target, BulletData::TRAJECT_STRAIGHT, 100);
  Attack(actor, {target});
  battle_->state_ = BattleForm::STATE_BATTLE;
  Run({ScriptObject::Passive(-1), ScriptObject::BattleEnd()});
  EXPECT_TRUE(App().bullets_.empty());
  EXPECT_EQ(battle_->state_, BattleForm::STATE_BATTLE_FAST);
  EXPECT_EQ(battle_->actUnit_, actor);
  bool fast = false;
  for (const auto& group : battle_->scriptGroups_) {
    for (const auto& lane : group.scripts_) {
      for (const auto& c : lane) {
        EXPECT_NE(c.id_, ScriptObject::SCR_MESSAGE);
        EXPECT_NE(c.id_, ScriptObject::SCR_SKILL);
        EXPECT_NE(c.id_, ScriptObject::SCR_EFFECT);
        fast = fast || c.id_ == ScriptObject::SCR_PASSIVE_FAST;
      }
    }
  }
  EXPECT_TRUE(fast) << "the queue is the short form's";
}

TEST_F(PassiveCommands, TheShortFormLandsShotsAtAFixedPacePerTarget) {
  struct Case {
    std::vector<int32_t> perTarget;
    int32_t pace;
  } cases[] = {{{10}, 4}, {{4, 3}, 8}};
  for (const auto& c : cases) {
    Fresh();
    const auto actor = Member(0);
    std::vector<std::shared_ptr<FieldUnit>> targets;
    for (size_t t = 0; t < c.perTarget.size(); ++t) targets.push_back(Target(static_cast<int32_t>(t)));
    // The shots alternate between the targets while there are some left.
    std::vector<std::vector<std::shared_ptr<game::Bullet>>> shots(targets.size());
    for (int32_t k = 0; k < 10; ++k) {
      for (size_t t = 0; t < targets.size(); ++t) {
        if (k >= c.perTarget[t]) continue;
        auto b = Shot(actor, targets[t]);
        b->hitStruckOffset_[0] = {11, 22, 33, 44};
        shots[t].push_back(b);
      }
    }
    Attack(actor, targets);
    Run({ScriptObject::PassiveFast()});
    for (size_t t = 0; t < shots.size(); ++t) {
      for (size_t i = 0; i < shots[t].size(); ++i) {
        EXPECT_EQ(shots[t][i]->hitFrame_, 5 + c.pace * static_cast<int32_t>(i)) << t << "/" << i;
      }
    }
    const auto& b = *shots[0][0];
    EXPECT_EQ(b.state_, game::Bullet::STATE_FOLLOW_READY);
    EXPECT_EQ(b.followTraject_, BulletData::TRAJECT_STRAIGHT);
    EXPECT_FLOAT_EQ(b.rotate_, 90 + 45) << "from the sky down at the ground";
    EXPECT_EQ((std::array<float, 3>{b.x_, b.y_, b.h_}), (std::array<float, 3>{11, 22, 33}));
    EXPECT_EQ(b.depth_, 44);
    for (size_t i = 1; i < App().bullets_.size(); ++i) {
      EXPECT_LE(App().bullets_[i - 1]->hitFrame_, App().bullets_[i]->hitFrame_);
    }
    // It holds while shots fly.
    battle_->Script();
    ASSERT_FALSE(battle_->scriptGroups_.empty());
    App().bullets_.clear();
    battle_->Script();
    EXPECT_TRUE(battle_->scriptGroups_.empty());
  }
}

}  // namespace
}  // namespace gametest
