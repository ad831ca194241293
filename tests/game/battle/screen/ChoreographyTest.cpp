// The action scene's executor: how groups, lanes and commands take their
// turns, the timed commands, cameras, the view change, the message waits,
// the casket wait, the end of the scene, and where the battle's frame and
// flow script run it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/graphics/Image.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/battle/screen/ScriptObject.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::CommandBox;
using game::Fighter;
using game::ScriptGroup;
using game::ScriptLane;
using S = game::ScriptObject;
using UnitPtr = std::shared_ptr<game::FieldUnit>;

// Tests build the battle's scriptGroups_ queue by hand and step it with Script(); one call is one
// pass. SetUp takes slot 0 of either side, so member_ and enemy_ are ready before a test queues
// anything that needs them.
class Choreography : public BattleScriptWorld {
 protected:
  void SetUp() override {
    BattleScriptWorld::SetUp();
    member_ = Member(0);
    enemy_ = Enemy(0);
  }
  // Tests of this fixture put entries into these App() lists rather than into battle_, so they are
  // emptied here, before the base fixture takes its own state down.
  void TearDown() override {
    App().viewportList_.clear();
    App().objects_.clear();
    App().bullets_.clear();
    BattleScriptWorld::TearDown();
  }
  // A group of the given lanes at the end of the queue.
  void Queue(std::vector<ScriptLane> lanes) {
    // The outer list is one group and each inner list one of its lanes. Two lanes in one call
    // therefore run side by side, while two calls give groups that run one after the other.
    ScriptGroup group;
    for (auto& lane : lanes) group.Add(std::move(lane));
    battle_->scriptGroups_.push_back(std::move(group));
  }
  // Passes until the queue is empty (at most limit).
  int32_t PassesToEmpty(int32_t limit = 100) {
    int32_t passes = 0;
    // The limit keeps a command that never ends from hanging the test. The count then comes back
    // as the limit, which fails the caller's comparison with the expected number.
    while (!battle_->scriptGroups_.empty() && passes < limit) {
      battle_->Script();
      ++passes;
    }
    return passes;
  }
  // Needs a queue with at least one group, lane and command, since front() on an empty container
  // is undefined. Tests assert that the queue is not empty first where a finished command could
  // have emptied it. The reference goes stale once that command leaves the queue.
  const S& Head() const { return battle_->scriptGroups_.front().scripts_.front().front(); }
  // Leaves one step in the command box's own queue. Passes of the scene do not use it up, so a
  // message wait holds until the test clears the box itself.
  static void BusyBox() { CommandBox::GetInstance().AddScriptActive(1); }

  std::shared_ptr<game::FieldUnit> member_, enemy_;
};

// --- the order of groups, lanes and commands ---

TEST_F(Choreography, CommandsThatEndAtOnceCostNoPassAndTheNextGroupStartsInTheSame) {
  // All three commands end in their first step, so the pass runs through them, drops the used-up
  // group and goes on into the second one. The Wait(2) there is the first command that holds, and
  // it stops the pass at frame 1.
  Queue({{S::Fukidashi(member_, 3), S::Se(member_, 1), S::ClearMessage()}});
  Queue({{S::Wait(2)}});
  battle_->Script();
  EXPECT_EQ(member_->fukidashiNo_, 3);
  ASSERT_EQ(battle_->scriptGroups_.size(), 1u) << "the first group is used up";
  EXPECT_EQ(Head().id_, S::SCR_WAIT);
  EXPECT_EQ(Head().frame_, 1) << "the next group took its first step in that pass";
}

TEST_F(Choreography, AWaitOfNHoldsItsLaneForNPasses) {
  // A wait ends in the step after its last held pass, and the next command of the lane runs in
  // that same pass. With n = 3, passes 1 to 3 hold and pass 4 sets the 4; with n = 0 the first
  // pass already does.
  for (const int32_t n : {0, 1, 3}) {
    SCOPED_TRACE(n);
    // The round before left a 4 here, which would hide a command that ran too early or not at all.
    member_->fukidashiNo_ = -1;
    Queue({{S::Wait(n), S::Fukidashi(member_, 4)}});
    for (int32_t pass = 0; pass < n; ++pass) battle_->Script();
    EXPECT_EQ(member_->fukidashiNo_, -1) << "still waiting after " << n << " passes";
    battle_->Script();
    EXPECT_EQ(member_->fukidashiNo_, 4);
    EXPECT_TRUE(battle_->scriptGroups_.empty());
  }
}

TEST_F(Choreography, TheLanesOfAGroupRunSideBySideAndTheNextGroupWaitsForTheLongest) {
  // Pass 1 holds both lanes. In pass 2 the Wait(1) ends and sets 3, passes 3 and 4 hold on the
  // Wait(4) alone, and pass 5 ends that wait and starts the next group at once, which sets 9.
  Queue({{S::Wait(1), S::Fukidashi(member_, 3)}, {S::Wait(4)}});
  Queue({{S::Fukidashi(member_, 9)}});
  battle_->Script();
  battle_->Script();
  EXPECT_EQ(member_->fukidashiNo_, 3) << "the short lane is through";
  // A lane that has run out is taken from its group, so the count shows that just the long one is
  // left.
  ASSERT_EQ(battle_->scriptGroups_.front().scripts_.size(), 1u);
  battle_->Script();
  battle_->Script();
  EXPECT_EQ(member_->fukidashiNo_, 3) << "the next group waits for the long lane";
  battle_->Script();
  EXPECT_EQ(member_->fukidashiNo_, 9);
  EXPECT_TRUE(battle_->scriptGroups_.empty());
}

TEST_F(Choreography, TheLastLaneOfAGroupStepsFirst) {
  // Both lanes write the same field in the same pass, so the value that survives names the lane
  // that ran last: 5 is written first and then overwritten by 3.
  Queue({{S::Fukidashi(member_, 3)}, {S::Fukidashi(member_, 5)}});
  battle_->Script();
  EXPECT_EQ(member_->fukidashiNo_, 3) << "the first lane ran last";
}

// --- timed commands ---

TEST_F(Choreography, SpeedAndRotationEaseFromTheirStartAndArriveInTheStepOfTheirLength) {
  auto& f = *member_->fighter_;
  for (const bool rotate : {false, true}) {
    SCOPED_TRACE(rotate);
    // Both fields get the same start, so one set of expected numbers serves the speed round and
    // the rotation round.
    f.speed_ = 2;
    f.rotate_ = 2;
    // From 2 to 12 over 10 frames is 1 a frame. Pass 1 is frame 0 and shows 2, pass 10 is frame 9
    // and shows 11, and pass 11 is frame 10, which shows 12 and ends the command.
    Queue({{rotate ? S::Rotate(member_, 12, 10) : S::Speed(member_, 12, 10)}});
    float& value = rotate ? f.rotate_ : f.speed_;
    battle_->Script();
    EXPECT_FLOAT_EQ(value, 2) << "frame 0 stands at the start";
    for (int32_t pass = 1; pass < 10; ++pass) battle_->Script();
    EXPECT_FLOAT_EQ(value, 11);
    ASSERT_FALSE(battle_->scriptGroups_.empty());
    battle_->Script();
    EXPECT_FLOAT_EQ(value, 12);
    EXPECT_TRUE(battle_->scriptGroups_.empty()) << "it ends in the step with frame 10";
  }
}

TEST_F(Choreography, ACameraEasesFromTheUnitsPlaceToAPointBesideIt) {
  auto& f = *member_->fighter_;
  // The height and the base height differ on purpose: the start is taken from h_ and the end point
  // from baseH_, and equal values could not tell the two apart.
  f.x_ = 10;
  f.y_ = 30;
  f.h_ = 7;
  f.baseH_ = 5;
  const auto view = std::make_shared<game::Viewport>();
  // The point lies 100 along x and 20 up from the unit, reached over 4 frames. Frames 0 to 4 make
  // five passes, so three are left after the two stepped by hand.
  Queue({{S::CameraAt(view, member_, 100, 0, 20, 4, 0)}});
  battle_->Script();
  EXPECT_EQ(view->GetCamera(), (std::array<float, 3>{10, 30, 7}));
  // Only the start is kept from the first step. The end point is read again later and moves along
  // with the fighter to 50 + 100 = 150, so frame 1 of 4 shows 10 + 140 / 4 = 45.
  f.x_ = 50;  // the start stays where the fighter was at the first step
  battle_->Script();
  EXPECT_FLOAT_EQ(view->GetCamera()[0], 10 + (150 - 10) / 4.0f);
  EXPECT_EQ(PassesToEmpty(), 3);
  // The height is 5 + 20 = 25, counted from baseH_; counted from h_ it would have been 27.
  EXPECT_EQ(view->GetCamera(), (std::array<float, 3>{150, 30, 25})) << "the point is on its x, y and base height";

  // Without a unit the point stands on its own, eased from the origin.
  Queue({{S::CameraAt(view, nullptr, 40, 8, 12, 2, 0)}});
  battle_->Script();
  EXPECT_EQ(view->GetCamera(), (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(PassesToEmpty(), 2);
  EXPECT_EQ(view->GetCamera(), (std::array<float, 3>{40, 8, 12}));
}

TEST_F(Choreography, ACameraFollowOfNoTimeFollowsAtOnce) {
  const auto view = std::make_shared<game::Viewport>();
  // Without a length the command does its whole work in one step and leaves the queue, and the
  // follow speed is left at 1.
  Queue({{S::CameraFollow(view, member_, 3, 4, 5)}});
  battle_->Script();
  EXPECT_TRUE(battle_->scriptGroups_.empty());
  // The viewport keeps just a weak reference to its target, so it has to be locked before it can
  // be compared.
  EXPECT_EQ(view->cameraTarget_.lock(), member_->fighter_);
  EXPECT_EQ(view->cameraAt_, (std::array<float, 3>{3, 4, 5}));
  EXPECT_EQ(view->cameraFollowSpeed_, 1);
  EXPECT_TRUE(view->isCameraFollow_);

  // A timed follow eases its divisor from the first to the second.
  Queue({{S::CameraFollow(view, member_, 0, 0, 0, 4, 1, 9)}});
  battle_->Script();
  EXPECT_EQ(view->cameraFollowSpeed_, 1);
  battle_->Script();
  EXPECT_EQ(view->cameraFollowSpeed_, 3);
  EXPECT_EQ(PassesToEmpty(), 3);
  EXPECT_EQ(view->cameraFollowSpeed_, 9);
}

// --- messages ---

TEST_F(Choreography, AMessageWaitHoldsUntilTheBoxIsDoneUnlessASkillFiresNext) {
  CommandBox& box = CommandBox::GetInstance();
  BusyBox();
  // The box is busy, so the wait would hold if it looked at the box alone. It looks at the command
  // behind it as well, and with a UseSkill there both are through in one pass. The one step left
  // in the box is the one BusyBox put there.
  Queue({{S::MessageWait(), S::UseSkill(member_, nullptr, nullptr, -1, 0, nullptr)}});
  battle_->Script();
  EXPECT_TRUE(battle_->scriptGroups_.empty()) << "the skill's firing brings its own wait";
  EXPECT_EQ(box.scripts_.size(), 1u) << "no wait was queued";

  // Here a plain Wait(0) follows, so the message wait has no skill to leave the waiting to.
  // BusyBox's step is still in the box, which is why the box is expected to hold two steps after
  // the wait is added.
  Queue({{S::MessageWait(7), S::Wait(0)}});
  battle_->Script();
  battle_->Script();
  ASSERT_FALSE(battle_->scriptGroups_.empty()) << "it holds while the box has steps";
  ASSERT_EQ(box.scripts_.size(), 2u);
  EXPECT_EQ(box.scripts_.back().script[0], CommandBox::SCR_MSGWAIT);
  EXPECT_EQ(Head().frame_, 2) << "the wait is queued in the first step only";
  // Emptying the box by hand is what releases the wait. The Wait(0) behind it ends in the same
  // pass, so the queue is empty after a single further step.
  box.scripts_.clear();
  battle_->Script();
  EXPECT_TRUE(battle_->scriptGroups_.empty());
}

// --- the view change ---

TEST_F(Choreography, AViewChangeSwitchesInItsThirdStepAndNothingElseMovesMeanwhile) {
  // The acting unit and its target must be different units, or the change would end at once
  // without switching.
  battle_->actUnit_ = member_;
  battle_->actTarget_ = {enemy_};
  battle_->state_ = BattleForm::STATE_BATTLE;
  battle_->imgBuffer_ = orvel::Image::CreateImage(4, 4, orvel::Image::DEFAULT_FORMAT, orvel::Image::DEFAULT_FILTER);
  for (int32_t i = 0; i < BattleForm::VIEW_END; ++i) battle_->viewportList_.push_back(std::make_shared<game::Viewport>());
  // The list is copied but the viewports in it are shared, so a change made through either list
  // shows in the other.
  App().viewportList_ = battle_->viewportList_;
  battle_->viewportList_[BattleForm::VIEW_FROM_SKY]->units_ = {member_};
  // The area decides which of the target views the enemy goes into; on land that is VIEW_TO_LAND.
  enemy_->area_ = game::FieldUnit::AREA_LAND;
  // Two groups, with the enemy in the second only. ViewChange(1) takes its targets by that index,
  // so using the wrong group would leave the target views empty.
  battle_->passiveActionGroups_.push_back(std::make_unique<BattleForm::PassiveActionGroup>());
  battle_->passiveActionGroups_.push_back(std::make_unique<BattleForm::PassiveActionGroup>());
  battle_->passiveActionGroups_[1]->units_ = {enemy_};
  Queue({{S::ViewChange(1)}});
  // The battle's frame counter tells whether an update did more than run the executor. It rises in
  // the update that starts the change, stands still for the next two, and rises again once the
  // change is over.
  const int32_t frame = battle_->battleFrame_;
  battle_->ExternalUpdate();
  // This points at the command inside the queue itself, so it must be back to null once that
  // command is removed.
  EXPECT_EQ(battle_->viewChange_, &Head()) << "set in its first step";
  EXPECT_EQ(battle_->battleFrame_, frame + 1);
  battle_->ExternalUpdate();
  EXPECT_EQ(battle_->battleFrame_, frame + 1) << "only the executor runs";
  EXPECT_NE(battle_->imgBuffer_, nullptr);
  battle_->ExternalUpdate();
  EXPECT_TRUE(battle_->scriptGroups_.empty()) << "it ends at frame 2";
  EXPECT_EQ(battle_->viewChange_, nullptr);
  EXPECT_EQ(battle_->imgBuffer_, nullptr);
  EXPECT_TRUE(battle_->viewChangeFadeIn_);
  EXPECT_EQ(battle_->viewChangeFadeInLength_, 2);
  EXPECT_TRUE(battle_->viewportList_[BattleForm::VIEW_FROM_SKY]->units_.empty()) << "the attacker's view is cleared";
  EXPECT_EQ(battle_->viewportList_[BattleForm::VIEW_TO_LAND]->units_, (std::vector<UnitPtr>{enemy_}))
      << "the group's targets fill their views";
  EXPECT_EQ(battle_->battleFrame_, frame + 1);
  battle_->ExternalUpdate();
  EXPECT_EQ(battle_->viewChangeFadeInFrame_, 1);
  EXPECT_EQ(battle_->battleFrame_, frame + 2) << "the battle moves again";
  battle_->ExternalUpdate();
  EXPECT_FALSE(battle_->viewChangeFadeIn_) << "the fade-in is over at its length";
}

TEST_F(Choreography, AViewChangeOfAnActionOnItselfEndsAtOnceChangingNothing) {
  battle_->actUnit_ = member_;
  battle_->actTarget_ = {member_};
  // An image is set so that the test can see the switch step did not run: a real view change drops
  // it.
  battle_->imgBuffer_ = orvel::Image::CreateImage(4, 4, orvel::Image::DEFAULT_FORMAT, orvel::Image::DEFAULT_FILTER);
  Queue({{S::ViewChange(0)}});
  battle_->Script();
  EXPECT_TRUE(battle_->scriptGroups_.empty());
  EXPECT_EQ(battle_->viewChange_, nullptr);
  EXPECT_FALSE(battle_->viewChangeFadeIn_);
  EXPECT_NE(battle_->imgBuffer_, nullptr);
}

// --- the end of the scene ---

class SceneEnd : public Choreography {
 protected:
  // The base has to come first, because it fills member_ and enemy_. Each side then has two units
  // in its list, and two viewports, an effect row and a bullet are left lying about so that the
  // clearing at the end of the scene can be seen.
  void SetUp() override {
    Choreography::SetUp();
    mine_->unitList_ = {member_, Member(1)};
    enemies_->unitList_ = {enemy_, Enemy(1)};
    battle_->state_ = BattleForm::STATE_BATTLE;
    for (int32_t i = 0; i < 2; ++i) {
      auto view = std::make_shared<game::Viewport>();
      view->units_ = {member_};
      App().viewportList_.push_back(view);
    }
    App().objects_.push_back(sys::Array<int32_t>(13));
    App().bullets_.push_back(std::make_shared<game::Bullet>(nullptr));
  }
};

TEST_F(SceneEnd, ItWaitsForAFallingUnitThenHandsTheTurnBack) {
  auto& f = *member_->fighter_;
  // These are all set away from what the end of the scene leaves behind, so each later check shows
  // a reset that really took place.
  f.card_ = std::make_shared<game::Card>();
  f.defenseMode_ = Fighter::DEFENSEMODE_SURPRISE;
  f.defenseEffectFrame_ = 5;
  f.stopEnchantPotentCountUp_ = true;
  battle_->stopOnPutPotence_ = true;
  enemy_->fighter_->state_ = Fighter::STATE_CRASH;
  Queue({{S::BattleEnd()}});
  // The first step puts the fighters' card and defense back even though a unit is still falling;
  // just the handing back of the turn has to wait.
  battle_->Script();
  EXPECT_EQ(f.card_, nullptr);
  EXPECT_EQ(f.defenseMode_, Fighter::DEFENSEMODE_NORMAL);
  EXPECT_EQ(f.defenseEffectFrame_, -1);
  battle_->Script();
  ASSERT_FALSE(battle_->scriptGroups_.empty()) << "held while a unit falls";
  EXPECT_EQ(battle_->state_, BattleForm::STATE_BATTLE);
  EXPECT_TRUE(battle_->script_.empty());

  enemy_->fighter_->state_ = Fighter::STATE_NORMAL;
  // One pass after the fall is over does all the rest: the scene's queue empties, the state goes
  // to idle, the views, effects and bullets are cleared, and the flow script gets its turn end
  // step.
  battle_->Script();
  EXPECT_TRUE(battle_->scriptGroups_.empty());
  EXPECT_EQ(battle_->state_, BattleForm::STATE_IDLE);
  ASSERT_EQ(battle_->script_.size(), 1u);
  EXPECT_EQ(battle_->GetFirstScriptId(), BattleForm::SCR_TURNEND);
  EXPECT_EQ(CommandBox::GetInstance().mode_, CommandBox::MODE_MESSAGE);
  EXPECT_TRUE(App().viewportList_[0]->units_.empty());
  EXPECT_TRUE(App().viewportList_[1]->units_.empty());
  // The first view stays on and the second is hidden, although both lose their units.
  EXPECT_TRUE(App().viewportList_[0]->visible_);
  EXPECT_FALSE(App().viewportList_[1]->visible_);
  EXPECT_TRUE(App().objects_.empty());
  EXPECT_TRUE(App().bullets_.empty());
  // The potences a close-up silenced are heard again in the next action.
  EXPECT_FALSE(battle_->stopOnPutPotence_);
  EXPECT_FALSE(f.stopEnchantPotentCountUp_);
}

TEST_F(SceneEnd, ADecidedBattleStopsTheSceneAtItsEnd) {
  // The slots stay but hold no unit, so no enemy is left standing and the end of the scene finds
  // the battle won.
  enemies_->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
  CommandBox::GetInstance().messageLines_.push_back({0, u"line"});
  // The second command shows whether the lane moves on: the value stays at -1 as long as BattleEnd
  // keeps its place at the head.
  Queue({{S::BattleEnd(), S::Fukidashi(member_, 3)}});
  battle_->Script();
  EXPECT_EQ(battle_->battleResult_, BattleForm::BATTLERESULT_WIN);
  ASSERT_FALSE(battle_->scriptGroups_.empty());
  EXPECT_EQ(Head().id_, S::SCR_BATTLE_END) << "the command stays queued";
  EXPECT_EQ(Head().frame_, 0);
  EXPECT_TRUE(CommandBox::GetInstance().messageLines_.empty());
  EXPECT_EQ(battle_->state_, BattleForm::STATE_BATTLE);
  EXPECT_EQ(member_->fukidashiNo_, -1);
  // A decided battle leaves before the clearing, so the scene's bullets are still there and the
  // state is still the battle's.
  EXPECT_FALSE(App().bullets_.empty());

  // Later passes end at it without deciding again: the result's frames run
  // on instead of starting over every step.
  battle_->battleResultFrame_ = 7;
  battle_->Script();
  battle_->Script();
  EXPECT_EQ(battle_->battleResultFrame_, 7);
  EXPECT_EQ(Head().id_, S::SCR_BATTLE_END);
  EXPECT_EQ(member_->fukidashiNo_, -1);
}

// --- small steps ---

TEST_F(Choreography, ACasketWaitHoldsUntilEveryCasketHasLanded) {
  Queue({{S::CasketWait()}});
  battle_->Script();
  EXPECT_TRUE(battle_->scriptGroups_.empty()) << "no casket on screen";

  // Item 0 is the kind of effect and item 12 its frame. A casket, kind 10, holds the wait at frame
  // 39 and lets it go at 40; the other entry is of kind 11 and stays at frame 0 throughout.
  sys::Array<int32_t> casket(13), other(13);
  casket[0] = 10;
  casket[12] = 39;
  other[0] = 11;
  App().objects_ = {other, casket};
  Queue({{S::CasketWait()}});
  battle_->Script();
  EXPECT_FALSE(battle_->scriptGroups_.empty());
  // Copies of the array share their contents, so writing through this local also changes the entry
  // in App().objects_.
  casket[12] = 40;
  battle_->Script();
  EXPECT_TRUE(battle_->scriptGroups_.empty()) << "another effect's frame does not count";
}

TEST_F(Choreography, StateDirectionAndPanelCommandsActOnTheirFighterOrUnit) {
  const auto f = enemy_->fighter_;
  // Only the member has a panel. The second StatusBox command names the enemy, which has none, so
  // it must leave the 5 set before it alone.
  const auto box = std::make_shared<game::StatusBox>(0);
  box->SetUnit(member_);
  App().statusBox_[0] = box;
  Queue({{S::ChangeState(f, Fighter::STATE_ACTION, 7), S::SetDirection(f, Fighter::DIR_LEFT),
          S::StatusBox(member_, 5), S::StatusBox(enemy_, 6)}});
  battle_->Script();
  // This fixture's TearDown does not empty the panel slots, so the box is taken out here, ahead of
  // the checks.
  App().statusBox_[0].reset();
  EXPECT_TRUE(battle_->scriptGroups_.empty());
  EXPECT_EQ(f->state_, Fighter::STATE_ACTION);
  EXPECT_EQ(f->frame_, 7);
  EXPECT_EQ(f->dir_, Fighter::DIR_LEFT);
  EXPECT_FLOAT_EQ(f->rotate_, 270) << "the turn starts from the side it faces";
  EXPECT_EQ(box->effType_, 5) << "a unit without a panel changes nothing";
}

// --- where the battle runs the scene ---

TEST_F(Choreography, TheAttackStatesRunTheSceneOnlyWhileTheFlowScriptIsEmpty) {
  for (const int32_t state : {BattleForm::STATE_BATTLE, BattleForm::STATE_BATTLE_FAST}) {
    SCOPED_TRACE(state);
    battle_->state_ = state;
    // The first round leaves its Wait(5) behind, and Head() would otherwise show that older
    // command.
    battle_->scriptGroups_.clear();
    Queue({{S::Wait(5)}});
    // A wait of 0 is used up in one run. That run still keeps the scene from stepping, even though
    // the flow script is empty when it ends; the scene moves from the next update on.
    battle_->AddScriptWait(0);
    battle_->UpdateState(0);
    EXPECT_TRUE(battle_->script_.empty()) << "the flow script ran";
    EXPECT_EQ(Head().frame_, 0) << "and the scene did not";
    battle_->UpdateState(0);
    EXPECT_EQ(Head().frame_, 1);
  }
}

TEST_F(Choreography, TheFlowScriptsBattleStepRunsTheSceneUntilItsQueueIsEmpty) {
  // Wait(2) needs three passes and the flow step makes one in each run. The third run empties the
  // scene's queue, and the flow step leaves its own queue in that same run.
  Queue({{S::Wait(2)}});
  battle_->AddScriptProcessBattleScript();
  battle_->ExecFieldScript();
  battle_->ExecFieldScript();
  EXPECT_EQ(battle_->GetFirstScriptId(), BattleForm::SCR_PROCESS_BATTLE_SCRIPT);
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->scriptGroups_.empty());
  EXPECT_TRUE(battle_->script_.empty());
}

}  // namespace
}  // namespace gametest
