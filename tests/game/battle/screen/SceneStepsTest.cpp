// The action scene's firing, bullet camera, dive, pull-up and telling
// commands: how many executor passes each holds its lane, what it turns or
// moves, and the commands it queues behind itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/SceneTelling.h"
#include "game/battle/screen/ScriptObject.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/data/EffectData.h"
#include "game/data/SkillData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::BulletData;
using game::FieldUnit;
using game::Fighter;
using game::ScriptLane;
using game::ScriptObject;
using game::SkillData;
using UnitPtr = std::shared_ptr<FieldUnit>;

// Fixture for two ways of running a command. Queue with Script() or Passes() drives it through the
// executor, so that passes can be counted. StepIn calls one step method directly on a private
// lane, so that the commands it queues behind itself can be read.
class SceneSteps : public BattleScriptWorld {
 protected:
  // Tests with a table of cases call this at the head of a round, so that one case leaves nothing
  // to the next. The base goes first because ActionViews works on battle_, and the bullets are
  // cleared here because they live in App() and not in the battle.
  void Fresh() override {
    BattleScriptWorld::Fresh();
    ActionViews(*battle_);
    App().bullets_.clear();
  }
  // The bullets hold shared pointers to fighters and views, so the list is dropped before the base
  // takes its world down.
  void TearDown() override {
    App().bullets_.clear();
    BattleScriptWorld::TearDown();
  }
  // The command alone in the queue.
  void Queue(ScriptObject command) {
    ScriptLane lane;
    lane.push_back(std::move(command));
    // Whatever an earlier command left is thrown away, so the queue is exactly one group with one
    // lane of one command. Done and Head count on that shape.
    battle_->scriptGroups_.clear();
    battle_->scriptGroups_.emplace_back();
    battle_->scriptGroups_.back().Add(std::move(lane));
  }
  // The executor drops a group once its lanes have run out, so an empty list is the sign that the
  // command has ended.
  bool Done() const { return battle_->scriptGroups_.empty(); }
  // Valid only while Done() is false: front() on an empty list is undefined. The reference dies
  // with the command, so take what is needed from it before the next pass.
  ScriptObject& Head() { return battle_->scriptGroups_.front().scripts_.front().front(); }
  // Executor passes until the queue is empty (at most `limit`).
  int32_t Passes(int32_t limit = 100) {
    // The pass in which the command ends is counted too, so a command that ends in its first step
    // gives 1, and an already empty queue gives 0. A command that never ends gives `limit`, which
    // fails the caller's comparison instead of hanging the test.
    int32_t n = 0;
    while (!Done() && n < limit) {
      battle_->Script();
      ++n;
    }
    return n;
  }
  // One step of the command in a lane of its own, as the executor runs it;
  // the lane afterwards, the command at its head.
  template <class Step>
  ScriptLane StepIn(ScriptObject command, Step step, bool* ends = nullptr) {
    ScriptLane lane;
    lane.push_back(std::move(command));
    // The step queues its followers through scriptLane_, so it has to point at this lane during
    // the call. It is set back to null afterwards because the lane is a local of this function.
    battle_->scriptLane_ = &lane;
    // The result is only handed out through `ends`; nothing removes the command from the lane as
    // the executor would. That is why the expected id lists below begin with the command's own id.
    const bool e = ((*battle_).*step)(lane.front());
    battle_->scriptLane_ = nullptr;
    if (ends) *ends = e;
    return lane;
  }
  static std::vector<int32_t> Ids(const ScriptLane& lane) {
    std::vector<int32_t> ids;
    for (const auto& s : lane) ids.push_back(s.id_);
    return ids;
  }
};

TEST_F(SceneSteps, ADiveAndAPullUpTurnInTwoEasedHalvesAndEndWithFrame15) {
  struct Case {
    const char* what;
    bool dive;
    Fighter::Direction dir;
    float begin;
    float goal;
  };
  // Both facings tilt by 25 degrees, mirrored: 90 + 25 = 115 to the right and 270 - 25 = 245 to
  // the left. The pull-up runs the first case backwards.
  const Case cases[] = {
      {"a dive facing right", true, Fighter::DIR_RIGHT, 90, 115},
      {"a dive facing left", true, Fighter::DIR_LEFT, 270, 245},
      {"a pull-up facing right", false, Fighter::DIR_RIGHT, 115, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const UnitPtr unit = Member(0);
    Fighter& f = *unit->fighter_;
    f.SetDirection(c.dir);
    f.rotate_ = c.begin;
    f.speed_ = 10;
    Queue(c.dive ? ScriptObject::Dive(unit) : ScriptObject::Surge(unit));
    // The first pass runs the step with frame 0, so pass n runs frame n - 1: pass 8 is frame 7 and
    // pass 16 is frame 15.
    battle_->Script();
    if (!c.dive) {
      // From 10 down to 7 within a single step.
      EXPECT_FLOAT_EQ(f.speed_, 7) << "the pull-up brakes hard at first";
    }
    for (int32_t pass = 2; pass <= 8; ++pass) battle_->Script();
    // The frame-7 step reaches the midpoint.
    EXPECT_FLOAT_EQ(f.rotate_, c.begin + (c.goal - c.begin) / 2);
    for (int32_t pass = 9; pass <= 15; ++pass) battle_->Script();
    EXPECT_FALSE(Done());
    // Taken after pass 15, so the comparison below covers just the last step: the turn still moves
    // there, but the speed no longer does.
    const float speed = f.speed_;
    battle_->Script();
    EXPECT_TRUE(Done()) << "ends in the step with frame 15";
    EXPECT_FLOAT_EQ(f.rotate_, c.goal);
    EXPECT_FLOAT_EQ(f.speed_, speed) << "the braking has settled after 10 frames";
  }
}

TEST_F(SceneSteps, TheBulletCameraRidesForALengthByTrajectoryAndShooter) {
  struct Case {
    const char* what;
    int32_t traject;
    bool laser;
    bool air;
    int32_t passes;
  };
  // The frame with number 0 also takes a pass, so each count is one more than the frames named: 5
  // gives 6 and 30 gives 31. The laser row also has a straight path, which shows that the laser
  // flag decides before the trajectory.
  const Case cases[] = {
      {"a laser holds the camera five frames", BulletData::TRAJECT_STRAIGHT, true, true, 6},
      {"a missile from the ground tracks 15 frames", BulletData::TRAJECT_MISSILE, false, false, 16},
      {"a missile from the air tracks 30 frames", BulletData::TRAJECT_MISSILE, false, true, 31},
      {"a straight shot from the ground tracks 7 frames", BulletData::TRAJECT_STRAIGHT, false, false, 8},
      {"a bomb from the air falls 20 frames", BulletData::TRAJECT_FALL, false, true, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const auto view = battle_->viewportList_[BattleForm::VIEW_FROM_SKY];
    auto data = std::make_shared<BulletData>();
    if (c.laser) data->flag_ |= BulletData::FLAG_LASER;
    auto bullet = std::make_shared<game::Bullet>(data);
    bullet->from_ = Member(0)->fighter_;
    // The shooter's area, not the bullet's, tells ground from air: the same missile is tracked for
    // 16 passes with area 0 and for 31 with area 2.
    bullet->from_->SetArea(c.air ? 2 : 0);
    bullet->shotTraject_ = c.traject;
    bullet->view_ = view;
    App().bullets_.push_back(bullet);
    // A bullet of another view is not followed.
    App().bullets_.push_back(std::make_shared<game::Bullet>(std::make_shared<BulletData>()));
    Queue(ScriptObject::CameraFollowBullet(view));
    EXPECT_EQ(Passes(), c.passes);
  }
}

TEST_F(SceneSteps, TheBulletCameraOnceReachedMovesWithTheShot) {
  const auto view = battle_->viewportList_[BattleForm::VIEW_FROM_SKY];
  // The camera and the shot share the height 3000 and the shot flies along x alone, so any
  // movement of the camera shows in its first coordinate.
  view->SetCamera(0, 0, 3000);
  auto bullet = std::make_shared<game::Bullet>(std::make_shared<BulletData>());
  bullet->from_ = Member(0)->fighter_;
  bullet->from_->SetArea(2);
  bullet->view_ = view;
  bullet->speedMax_ = 12;
  bullet->advanceVector_ = {1, 0, 0};
  bullet->x_ = 50;
  bullet->baseH_ = 3000;
  App().bullets_.push_back(bullet);
  Queue(ScriptObject::CameraFollowBullet(view));
  battle_->Script();
  // The shot is ahead of the camera: it has reached it and the camera takes
  // its speed, the first step at the full 12.
  EXPECT_EQ(Head().Value(0), 12);
  EXPECT_FLOAT_EQ(view->GetCamera()[0], 12);
  // With the pass already run this makes 16 in all. The bound below is 12 + 140 = 152, so the
  // camera must keep up more than 10 a step on average over fourteen further steps; it is a lower
  // limit and not the exact path.
  EXPECT_EQ(Passes(), 15);
  EXPECT_GT(view->GetCamera()[0], 12 + 14 * 10);
}

// No bullet is in the list, so there is nothing to wait for. The command must give up its lane in
// the first step or the scene would stall.
TEST_F(SceneSteps, ABulletCameraWithoutItsBulletEndsAtOnce) {
  Queue(ScriptObject::CameraFollowBullet(battle_->viewportList_[0]));
  EXPECT_EQ(Passes(), 1);
}

TEST_F(SceneSteps, AnEffectHoldsUntilItEndsOrSignalsThenWaitsItsFrames) {
  App().effectData_ = AppData::AdjustDataList(sys::Array<game::EffectDataPtr>(
      {std::make_shared<game::EffectData>(EffectRow(1, 0, "0,-1,0,0,0").Set(17, "5").Line())}));
  battle_->state_ = BattleForm::STATE_BATTLE;
  const UnitPtr enemy = Enemy(0);
  struct Case {
    const char* what;
    int32_t wait;
    bool signal;
    int32_t passes;
  };
  // The effect is ended after the second pass, so the third is the first to see it gone: a wait of
  // 0 gives 3 passes and a wait of 2 gives 3 + 2 = 5. With -1 the command does not wait for the
  // effect at all.
  const Case cases[] = {{"a wait of -1 ends with the first step", -1, false, 1},
                        {"a wait of 0 ends in the step the effect dies", 0, false, 3},
                        {"a wait of 2 holds two frames longer", 2, false, 5},
                        {"its event 1 counts as its end", 0, true, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The events are kept in App() and this loop does not call Fresh, so one left by an earlier
    // round could count as the end of this round's effect.
    App().ClearEffectEvents();
    Queue(ScriptObject::Effect(enemy, 0, 0, 0, 1, 34, c.wait, 0, App().skillData_[2]));
    battle_->Script();
    int32_t passes = 1;
    std::shared_ptr<game::Effect> effect;
    // With a wait of -1 the command has already left the queue, so there is no head to take the
    // effect from. `effect` then stays null and the loop below is not entered.
    if (!Done()) {
      effect = Head().objects_.effect;
      ASSERT_NE(effect, nullptr);
      EXPECT_EQ(effect->arg_, Skill(2).name_) << "the banner names the skill";
    }
    while (!Done() && passes < 20) {
      // Ending it between two passes fixes the step that notices it. The signal case leaves
      // through the same door, by event 1 instead of the effect's end.
      if (passes == 2) {
        EndEffect(effect, c.signal);
      }
      battle_->Script();
      ++passes;
    }
    EXPECT_EQ(passes, c.passes);
  }
  // No place for the effect: the command ends at once without one.
  battle_->state_ = BattleForm::STATE_IDLE;
  // Counted beforehand, because the effects of the cases above may still be in the list. The wait
  // of 5 must not hold the lane either, as there is no effect to wait for.
  const size_t effects = App().effectObjects_.size();
  Queue(ScriptObject::Effect(Member(1), 0, 0, 0, 1, 34, 5));
  EXPECT_EQ(Passes(), 1);
  EXPECT_EQ(App().effectObjects_.size(), effects);
}

TEST_F(SceneSteps, ASkillIsAnnouncedThenRecordedOnItsSecondRun) {
  const UnitPtr unit = Member(0);
  const UnitPtr target = Enemy(0);
  auto bt = std::make_shared<game::BattleTarget>();
  bt->units_ = {target};
  battle_->battleTarget_ = bt;
  struct Case {
    const char* what;
    bool goesOn;
    int32_t effect;
    std::vector<int32_t> ids;
  };
  // The two rows differ in order as well as in content. The skill that goes on puts its wait
  // before the messages and needs no SCR_MSGWAIT, and SCR_EFFECT appears only with an effect
  // number, 7 here against -1. Both end with a second SCR_SKILL.
  const Case cases[] = {
      {"a plain skill waits for its messages", false, -1,
       {ScriptObject::SCR_SKILL, ScriptObject::SCR_MESSAGE, ScriptObject::SCR_WAIT, ScriptObject::SCR_MESSAGE,
        ScriptObject::SCR_SE, ScriptObject::SCR_MSGWAIT, ScriptObject::SCR_SKILL}},
      {"a skill that goes on is announced after a short wait", true, 7,
       {ScriptObject::SCR_SKILL, ScriptObject::SCR_WAIT, ScriptObject::SCR_MESSAGE, ScriptObject::SCR_MESSAGE,
        ScriptObject::SCR_SE, ScriptObject::SCR_EFFECT, ScriptObject::SCR_SKILL}},
  };
  SkillData& skill = Skill(3);
  skill.name_ = sys::String(u"Blitz");
  skill.textUse_ = sys::Array<sys::String>({sys::String(u"<0> strikes")});
  skill.seUser_ = 4;
  skill.fuels_ = sys::Array<int32_t>({2});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    skill.flag_ = c.goesOn ? SkillData::FLAG_USE_SKIP : 0;
    skill.effectUser_ = c.effect;
    Fighter& f = *unit->fighter_;
    // Read anew in each round: the world is not rebuilt between the cases, so the second starts
    // with the fuel the first has left.
    const int32_t fuel = f.GetStatus(Fighter::STATUS_FUEL);
    bool ends = false;
    const auto lane = StepIn(ScriptObject::Skill(unit, App().skillData_[3], nullptr, target, bt, 1, -1, nullptr),
                             &BattleForm::ScriptSkill, &ends);
    EXPECT_TRUE(ends);
    EXPECT_EQ(Ids(lane), c.ids);
    EXPECT_EQ(f.GetStatus(Fighter::STATUS_FUEL), fuel - f.GetFuelConsumeSkill(skill));
    const sys::String said = BattleForm::MessageText(
        c.goesOn ? u"<0>は<co=0,0,255><1></co>を使って、" : u"<0>は<co=0,0,255><1></co>を使った",
        {BattleForm::MessageName(unit, false), BattleForm::MasterName(skill.name_)});
    // The wait and the first message swap places between the cases, hence the indexes 2 and 1 here
    // and 1 and 2 for the wait below. The skill's own text stands at 3 in both.
    EXPECT_EQ(lane[c.goesOn ? 2 : 1].objects_.text, said);
    EXPECT_EQ(lane[c.goesOn ? 1 : 2].length_, c.goesOn ? 5 : 10);
    EXPECT_EQ(lane[3].objects_.text, BattleForm::MessageText(u"<0> strikes", {BattleForm::MessageName(unit, true)}));
    // The queued second run records the action on the user.
    const ScriptObject& again = lane.back();
    // The frame number tells the two runs apart: the first, at frame 0, announces and pays the
    // fuel, and the queued copy starts at 1 and so skips both.
    EXPECT_EQ(again.frame_, 1);
    // A copy, since the step takes its command by a changeable reference and the lane is const.
    // StepIn has already cleared scriptLane_, so this run has no lane to queue anything into.
    ScriptObject second = again;
    EXPECT_TRUE(battle_->ScriptSkill(second));
    EXPECT_EQ(f.actInfoUseSkill_.get(), &skill);
    EXPECT_EQ(f.actInfoTiming_, SkillData::TIMING_OFFENSE);
    EXPECT_EQ(f.actInfoTarget_.lock(), target->fighter_);
  }
}

TEST_F(SceneSteps, HitsLeaveAtMostOneBadEnchantOnEachTarget) {
  // Two bad enchants of three turns, either as likely.
  for (const int32_t id : {1, 2}) {
    SkillData& skill = EnchantSkill(id, 3, "", true);
    skill.textEnchant_ = sys::Array<sys::String>({sys::String(u"<0> is hit by <1>")});
    // With sound, status box and effect all at -1, an enchant adds only its message and a wait to
    // the lane, which keeps the expected list short.
    skill.enchantSeGive_ = -1;
    skill.enchantStatusBoxGive_ = -1;
    skill.enchantEffectGive_ = -1;
  }
  const UnitPtr a = Enemy(0), b = Enemy(1), gone = Enemy(2);
  for (const auto& u : {a, b, gone}) {
    // Each ratio is a sum over the counted hits: 300 over a count of 3 comes to 100. Setting the
    // count to 0 further down takes the chance away although the sums stay.
    u->fighter_->badEnchantRatio_[1] = 300;
    u->fighter_->badEnchantRatio_[2] = 300;
    u->fighter_->badEnchantRatioNum_ = 3;
  }
  gone->fighter_->state_ = Fighter::STATE_CRASH;
  // The crashed unit stands in the middle, so the test also shows that skipping it does not cut
  // off the targets behind it.
  battle_->actTarget_ = {a, gone, b};
  const auto lane = StepIn(ScriptObject::AfterEnchant(), &BattleForm::ScriptAfterEnchant);
  EXPECT_EQ(Ids(lane), (std::vector<int32_t>{ScriptObject::SCR_AFTER_ENCHANT, ScriptObject::SCR_MESSAGE,
                                             ScriptObject::SCR_MSGWAIT, ScriptObject::SCR_MESSAGE,
                                             ScriptObject::SCR_MSGWAIT}));
  // A message is followed by a wait of 10 while another target is still to come, and the last one
  // by the longer closing wait of 40.
  EXPECT_EQ(lane[2].Value(0), 10);
  EXPECT_EQ(lane[4].Value(0), 40);
  for (const auto& u : {a, b}) {
    int32_t bad = 0;
    // Either skill counts, so the sum must be 1 whichever was drawn; 2 would mean that both
    // enchants had landed on one target.
    for (const auto& e : u->fighter_->enchants_) bad += e->skillId_ == 1 || e->skillId_ == 2 ? 1 : 0;
    EXPECT_EQ(bad, 1);
  }
  EXPECT_TRUE(gone->fighter_->enchants_.empty());

  // No chance left: nothing is said, and no closing wait.
  for (const auto& u : {a, b}) u->fighter_->badEnchantRatioNum_ = 0;
  EXPECT_EQ(Ids(StepIn(ScriptObject::AfterEnchant(), &BattleForm::ScriptAfterEnchant)),
            std::vector<int32_t>{ScriptObject::SCR_AFTER_ENCHANT});
}

TEST_F(SceneSteps, HitRatiosWeighTheHopefulAndTheSlowBubbles) {
  struct Case {
    int32_t ratio;
    int32_t atatte;
    int32_t osoi;
  };
  // Below 50 the hopeful weight is 300 - 4 * ratio: 30 gives 180 and 49 gives 104, then it drops
  // straight to 0. Above 80 the slow weight is 50 + 5 * (ratio - 80): 81 gives 55 and 100 gives
  // 150. From 50 to 80 both stay at 0, so the rows sit on both sides of each edge.
  const Case cases[] = {{30, 180, 0}, {0, 300, 0}, {49, 104, 0}, {50, 0, 0}, {80, 0, 0}, {81, 0, 55}, {90, 0, 100},
                        {100, 0, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    // One slot for each bubble id up to FUKIDASHI_END, since the function adds to the weights by
    // id and does not size the vector.
    std::vector<int32_t> w(static_cast<size_t>(AppData::FUKIDASHI_END), 0);
    game::AddRatioFukidashi(w, c.ratio);
    EXPECT_EQ(w[AppData::FUKIDASHI_ATATTE], c.atatte);
    EXPECT_EQ(w[AppData::FUKIDASHI_OSOI], c.osoi);
  }
}

TEST_F(SceneSteps, OnlyAWeaponOfThePlayersSideOrOfAnArenaBattleCallsOut) {
  auto part = NewPart(AddPartModel(5, 20, true));
  const UnitPtr member = Member(0);
  const UnitPtr enemy = Enemy(0);
  // A target at full strength: no finishing blow to hope for.
  enemy->fighter_->status_ = enemy->fighter_->statusMax_;
  battle_->actTarget_ = {enemy};
  const auto weights = battle_->GetShotFukidashiRatio(member, nullptr, part, {});
  EXPECT_EQ(weights[AppData::FUKIDASHI_HASSYA], 100);
  EXPECT_EQ(weights[AppData::FUKIDASHI_ATARE], 100);
  // Two targets, one of them without a body: the weights are shared out.
  battle_->actTarget_ = {enemy, std::make_shared<FieldUnit>()};
  // The unit without a body adds no weight but still counts in the divisor: 100 / 2 = 50.
  EXPECT_EQ(battle_->GetShotFukidashiRatio(member, nullptr, part, {})[AppData::FUKIDASHI_HASSYA], 50);
  const auto none = std::vector<int32_t>(static_cast<size_t>(AppData::FUKIDASHI_END), 0);
  EXPECT_EQ(battle_->GetShotFukidashiRatio(member, nullptr, nullptr, {}), none) << "no weapon";
  battle_->actTarget_ = {member};
  EXPECT_EQ(battle_->GetShotFukidashiRatio(enemy, nullptr, part, {}), none) << "an enemy outside the arena";
  // No target to share the weights out over: nothing, and no division by 0.
  battle_->actTarget_.clear();
  EXPECT_EQ(battle_->GetShotFukidashiRatio(member, nullptr, part, {}), none);
}

TEST_F(SceneSteps, AWeakenedTargetInvitesTheFinishingCall) {
  auto part = NewPart(AddPartModel(5, 20, true));
  const UnitPtr member = Member(0);
  const UnitPtr spent = PlaceUnit(enemies_, 0, CreatureUnit(6, [](game::CreatureData& d) { d.attribute_ = -1; }),
                                  FieldUnit::TYPE_ENEMY);
  const UnitPtr fresh = Enemy(1);
  fresh->fighter_->status_ = fresh->fighter_->statusMax_;
  // Only the AP is emptied; the other target keeps its full status, so the weight of 400 against 0
  // comes from the state of the target and not from the weapon.
  spent->fighter_->status_[Fighter::STATUS_AP] = 0;
  battle_->actTarget_ = {spent};
  EXPECT_EQ(battle_->GetShotFukidashiRatio(member, nullptr, part, {})[AppData::FUKIDASHI_TODOME], 400)
      << "nothing left: any blow finishes it";
  battle_->actTarget_ = {fresh};
  EXPECT_EQ(battle_->GetShotFukidashiRatio(member, nullptr, part, {})[AppData::FUKIDASHI_TODOME], 0);
}

TEST_F(SceneSteps, FiringWithoutShotsEndsInItsFirstStepAndMakesNoBullet) {
  const UnitPtr member = Member(0);
  // A target is set, so the missing weapon alone is the reason that no shot is made. Both the full
  // form (0) and the short form (1) must cope with it.
  battle_->actTarget_ = {Enemy(0)};
  for (const int32_t skip : {0, 1}) {
    SCOPED_TRACE(skip);
    Queue(ScriptObject::UseParts(member, nullptr, skip));
    EXPECT_EQ(Passes(), 1);
    EXPECT_TRUE(App().bullets_.empty());
  }
}


TEST_F(SceneSteps, TheShortFormFiresTheWholeScriptAtOnceAndSendsTheBulletsToTheirTargets) {
  // A creature action of two shots, from two action points, with bullet 0.
  auto data = std::make_shared<BulletData>();
  data->speed_ = 10;
  // The shots name their bullet by its index in this list, so the one entry has to be number 0.
  App().bulletData_ = sys::Array<std::shared_ptr<BulletData>>({data});
  sys::Array<int32_t> act = TwoShotAction(1);
  const UnitPtr shooter = PlaceUnit(enemies_, 0, CreatureUnit(6, [&](game::CreatureData& d) {
                                      d.actionData_ = game::IntTable({act});
                                      d.actionFrames_ = game::IntArray({1, 1});
                                      // One table for each action point: the first holds a single
                                      // position, the second two.
                                      d.actionPoints_ = sys::Array<game::IntTable>(
                                          {game::IntTable({game::IntArray({4, -6, 0})}),
                                           game::IntTable({game::IntArray({1, 1, 0}), game::IntArray({2, 2, 0})})});
                                    }),
                                    FieldUnit::TYPE_ENEMY);
  const UnitPtr target = Member(0);
  battle_->activeUnit_ = target;
  battle_->actTarget_ = {target};
  // Position and rectangle are read before the action runs, so the bullets are measured against
  // where the target stood when they were fired.
  const auto at = battle_->GetEffectPosition(target, false);
  ASSERT_TRUE(at.has_value());
  const auto rect = battle_->GetRenderFighter(target)->GetRenderRect();
  Queue(ScriptObject::UseCreatureAction(shooter, 0, 1));
  EXPECT_EQ(Passes(), 1) << "all at once, in the first step";
  EXPECT_TRUE(shooter->fighter_->shotScriptGroup_.empty());
  ASSERT_EQ(App().bullets_.size(), 2u);
  for (const auto& b : App().bullets_) {
    EXPECT_EQ(b->state_, game::Bullet::STATE_FOLLOW_READY);
    EXPECT_EQ(b->hitFrame_, 100);
    EXPECT_FALSE(b->collisionLand_);
    EXPECT_EQ(b->view_, nullptr);
    // One row for each target, and there is one target. The test stops here on a mismatch, because
    // the row is indexed next.
    ASSERT_EQ(b->hitStruckOffset_.size(), 1u);
    const auto& row = b->hitStruckOffset_[0];
    // Scattered over the target's body, a quarter of it either way.
    EXPECT_LE(std::abs(row[0] - static_cast<float>((*at)[0])), static_cast<float>(rect[2] / 4));
    EXPECT_FLOAT_EQ(row[1], static_cast<float>((*at)[1]));
    EXPECT_LE(std::abs(row[2] - static_cast<float>((*at)[2])), static_cast<float>(rect[3] / 4));
    EXPECT_FLOAT_EQ(row[3], static_cast<float>((*at)[3]));
  }
}

TEST_F(SceneSteps, TheDamageSummaryTellsEvasionsDamageOrNoHarm) {
  const UnitPtr unit = Enemy(0);
  const sys::String name = BattleForm::MessageName(unit, false);
  struct Case {
    const char* what;
    int32_t damages, sum, evades;
    sys::String text;
  };
  // The order of the questions shows in the rows: one evasion beside a damage of 35 still tells
  // the damage, evasions are told only when no damage entry was logged, and damage entries that
  // sum to 0 tell no harm. With nothing logged the text is empty.
  const Case cases[] = {
      {"only evasions", 0, 0, 3, BattleForm::MessageText(u"<0>は全て回避した", {name})},
      {"damage", 2, 35, 1, BattleForm::MessageText(u"<0>に <co=255,0,0><1></co>のダメージ", {name, u"35"})},
      {"hits without harm", 2, 0, 0, BattleForm::MessageText(u"<0>に損傷なし", {name})},
      {"nothing logged", 0, 0, 0, sys::String()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game::PassiveMessageText(unit, c.damages, c.sum, c.evades), c.text);
  }
}


TEST_F(SceneSteps, TheDamageSummaryQueuesALineForEachStandingTargetThatWasShotAt) {
  const UnitPtr evader = Enemy(0), hit = Enemy(1), untouched = Enemy(2), fallen = Enemy(3);
  fallen->fighter_->state_ = Fighter::STATE_CRASH;
  using Record = BattleForm::PassiveUnitLogRecord;
  const Record evade{BattleForm::PUNITLOGTYPE_EVADE, 0, 0, 100, 0};
  const auto damage = [](int32_t v) { return Record{BattleForm::PUNITLOGTYPE_DAMAGE, v, 0, 100, 0}; };
  const Record shield{BattleForm::PUNITLOGTYPE_SHIELD, 40, 0, 100, 0};
  battle_->passiveUnit_ = {evader, hit, untouched, fallen};
  // The logs run parallel to passiveUnit_, one list for each unit by index. For `hit` the damage
  // is 10 + 25 = 35 from two entries with one evasion; the shield's 40 is left out. A log of
  // shields alone gives no line, and neither does a crashed unit with damage.
  battle_->passiveUnitLog_ = {{evade, evade}, {damage(10), shield, evade, damage(25)}, {shield}, {damage(50)}};
  const auto lane = StepIn(ScriptObject::PassiveMessage(), &BattleForm::ScriptPassiveMessage);
  ASSERT_EQ(Ids(lane), (std::vector<int32_t>{ScriptObject::SCR_PASSIVE_MSG, ScriptObject::SCR_MESSAGE,
                                             ScriptObject::SCR_MESSAGE}));
  EXPECT_EQ(lane[1].objects_.text, game::PassiveMessageText(evader, 0, 0, 2));
  EXPECT_EQ(lane[2].objects_.text, game::PassiveMessageText(hit, 2, 35, 1));
}


TEST_F(SceneSteps, AFiredWeaponCallsOutOneOfItsStrongerBubblesByChance) {
  // A missile: launch and fire weigh 100, a hopeful call 50, a plain hit 25.
  auto part = NewPart(AddPartModel(5, 22, true));
  const UnitPtr member = Member(0);
  const UnitPtr enemy = Enemy(0);
  enemy->fighter_->status_ = enemy->fighter_->statusMax_;
  battle_->actTarget_ = {enemy};
  const auto weights = battle_->GetShotFukidashiRatio(member, nullptr, part, {});
  const int32_t most = *std::max_element(weights.begin(), weights.end());
  // The strongest weight sets both the limit for the choice and the chance below, so the rest
  // would mean little with a smaller one.
  ASSERT_GE(most, 100);
  // A fixed seed makes the 400 draws the same in each run, so the tolerance below cannot fail now
  // and then.
  game::Util::Randomize(7);
  int32_t shown = 0;
  constexpr int32_t kTries = 400;
  for (int32_t i = 0; i < kTries; ++i) {
    // Forgets the bubble of the previous try; otherwise a silent try would still show the old
    // number and be counted.
    member->InitFukidashi();
    Queue(ScriptObject::UseParts(member, part, 1));
    Passes();
    const int32_t id = member->fukidashiNo_;
    if (id == -1) continue;
    ++shown;
    ASSERT_GE(weights[static_cast<size_t>(id)], most / 2) << "a weak bubble is never chosen: " << id;
  }
  // 60 % up to a strongest weight of 100, surely from 200 on.
  const int32_t chance = std::clamp(60 + (most - 100) * 40 / 100, 60, 100);
  EXPECT_NEAR(shown, kTries * chance / 100, kTries / 10);
  // The plain hit has a weight but less than half of the strongest. Without such a bubble the
  // check in the loop would have nothing to exclude.
  EXPECT_GT(weights[AppData::FUKIDASHI_ATARE], 0);
}

}  // namespace
}  // namespace gametest
