// The bullet pass of the attack states: a bullet at its hit frame strikes
// its targets (damage after barriers, the log, the records and the shoot-
// down with its announcements), a nullified hit shows once and flies on,
// the short form lines hidden bullets up and shows misses, and lost
// bullets leave the list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::Bullet;
using game::CommandBox;
using game::FieldUnit;
using game::Fighter;
using game::Viewport;
using UnitPtr = std::shared_ptr<FieldUnit>;

// Each test drives the attack state one step at a time. Attack names the shooter and targets and
// picks the scene (STATE_BATTLE) or the short form (STATE_BATTLE_FAST), Fire puts a prepared
// bullet into the application's list, and Step runs the state. Attack has to come before Fire,
// which reads shooter_ for the bullet's origin. Damage is random, so a test that needs an exact
// figure predicts it with DamageAt or NominalFor and sets the same seed again just before the
// step.
class BulletPass : public BattleScriptWorld {
 protected:
  void SetUp() override {
    BattleScriptWorld::SetUp();
    // Every effect the pass shows.
    PlainEffects({37, 38, 45, 46, 47, 85, 148, 313, 346});
    // Every element hits every other plainly.
    sys::Array<std::shared_ptr<game::AttributeData>> elements(8);
    for (int32_t i = 0; i < elements.Length(); ++i) {
      elements[i] = std::make_shared<game::AttributeData>();
      elements[i]->id_ = i;
      // Eight rows of eight equal entries: no pairing of elements differs from another, so the
      // damage a test predicts does not hang on which elements meet.
      elements[i]->affinities_ = sys::Array<int32_t>{2, 2, 2, 2, 2, 2, 2, 2};
    }
    App().attributeData_ = elements;
  }
  void TearDown() override {
    // These lists belong to the application data and not to the fixture, so whatever a step left
    // in them is emptied here, before the base class tears down.
    App().bullets_.clear();
    App().objects_.clear();
    App().effectObjects_.clear();
    BattleScriptWorld::TearDown();
  }
  // The attack of shooter on these targets, logs emptied, in the state.
  void Attack(const UnitPtr& shooter, std::vector<UnitPtr> targets, int32_t state) {
    battle_->state_ = state;
    battle_->passiveUnit_ = targets;
    // One empty log per target, in the order of passiveUnit_. This also drops earlier entries, so
    // a test that wants damage from before the shot has to log it after calling Attack.
    battle_->passiveUnitLog_.assign(targets.size(), {});
    auto set = std::make_shared<game::BattleTarget>();
    set->units_ = targets;
    battle_->battleTarget_ = set;
    shooter_ = shooter;
    // -1 means no defence effect is running; the nullified hit is recognised by this value going
    // to 0.
    for (const auto& t : targets) t->fighter_->defenseEffectFrame_ = -1;
  }
  // A straight bullet following its targets, hitting those marked, with
  // the nominal damage; its hit in hitFrame steps.
  std::shared_ptr<Bullet> Fire(std::vector<UnitPtr> targets, std::vector<bool> hit, int32_t damage,
                               int32_t hitFrame = 0) {
    // Every bullet gets data of its own, so a test can change the shot sound or the explosion of
    // one bullet without touching another.
    auto data = std::make_shared<game::BulletData>();
    data->speed_ = 10;
    auto bullet = std::make_shared<Bullet>(data);
    bullet->from_ = shooter_->fighter_;
    // The first target is the main one, so the list must not be empty.
    bullet->target_ = targets.front()->fighter_;
    // The per-target lists run in parallel: entry i of each belongs to targets[i]. The hit flags
    // are taken over as given, so the caller must pass as many of them as there are targets.
    for (const auto& t : targets) {
      bullet->targets_.push_back(t->fighter_);
      bullet->damage_.push_back(damage);
      bullet->critical_.push_back(false);
      bullet->attackTechnique_.push_back(20);
      bullet->hitStruckOffset_.push_back({0, 0, 0, 0});
    }
    bullet->hit_ = hit;
    bullet->influence_ = sys::Array<int32_t>(static_cast<int32_t>(targets.size()));
    for (int32_t i = 0; i < bullet->influence_.Length(); ++i) bullet->influence_[i] = 100;
    // The step counts and distances expected in the short form tests rest on this speed of 10.
    bullet->speed_ = 10;
    bullet->state_ = Bullet::STATE_FOLLOW;
    // With 0 the bullet strikes in the very next step; with 2, two steps pass and the third
    // strikes.
    bullet->hitFrame_ = hitFrame;
    // The list and the caller share the bullet, so a test can still read its state after it has
    // left the list.
    App().bullets_.push_back(bullet);
    return bullet;
  }
  // The damage a hit of that nominal power deals the fighter with the
  // shared generator at seed.
  static int32_t DamageAt(const Fighter& f, int32_t nominal, int64_t seed) {
    // Seeding on every call makes the result depend only on the fighter, the power and the seed.
    // The prediction holds for a real hit if the test seeds again right before Step, with no other
    // draw in between. The technique of 20 passed below matches the one Fire gives its bullets.
    game::Util::Randomize(seed);
    return f.GetAttackDamage(nullptr, nominal, 0, 20, 0, false);
  }
  // The nominal power whose hit deals exactly want at seed.
  static int32_t NominalFor(const Fighter& f, int32_t want, int64_t seed) {
    // Tries powers upwards and returns the first that fits, or -1 if none below 2000 does, which
    // callers must check. Each try reseeds the shared generator and draws from it, so the caller
    // has to seed again before the shot.
    for (int32_t n = 2; n < 2000; ++n) {
      if (DamageAt(f, n, seed) == want) return n;
    }
    return -1;
  }
  // An enemy creature in front slot `slot` at full status.
  UnitPtr Foe(int32_t slot) {
    auto unit = Enemy(slot);
    // Full status lets a test measure a hit as the AP lost from a known start.
    unit->fighter_->status_ = unit->fighter_->statusMax_;
    return unit;
  }
  void Step() { battle_->UpdateState(0); }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> out;
    // Turns the queued scripts into one list in their order, with waits written as "wait 20", so
    // that a test can check messages and pauses together. Other kinds of script are skipped.
    for (const auto& step : CommandBox::GetInstance().scripts_) {
      if (step.script[0] == CommandBox::SCR_MESSAGE) out.push_back(step.text.ToUtf8());
      if (step.script[0] == CommandBox::SCR_MSGWAIT) out.push_back("wait " + std::to_string(step.script[2]));
    }
    return out;
  }

  // Set by Attack and null until then; Fire dereferences it.
  UnitPtr shooter_;
};

TEST_F(BulletPass, AHitStrikesItsTargetLogsItAndLeavesNoBullet) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE_FAST);
  const int32_t ap = enemy->fighter_->status_[Fighter::STATUS_AP];
  const int32_t dealt = DamageAt(*enemy->fighter_, 40, 11);
  // The hit has to hurt without using up the AP, or the checks for a surviving target below would
  // test something else.
  ASSERT_GT(dealt, 0);
  ASSERT_LT(dealt, ap);
  Fire({enemy}, {true}, 40);
  // The prediction has already drawn from the generator, so it is set back to the same seed for
  // the real hit.
  game::Util::Randomize(11);
  Step();

  // One figure has to turn up in four places: the AP lost, the unit's accumulated damage, the
  // total of the log and the shooter's damage record.
  EXPECT_EQ(enemy->fighter_->status_[Fighter::STATUS_AP], ap - dealt);
  EXPECT_EQ(enemy->accumulatedDamage_, dealt);
  EXPECT_EQ(battle_->GetTotalDamage(enemy), dealt);
  EXPECT_EQ(member->records_[FieldUnit::RECORD_HIT], 1);
  EXPECT_EQ(member->records_[FieldUnit::RECORD_DAMAGE], dealt);
  EXPECT_EQ(enemy->records_[FieldUnit::RECORD_DEFENSE], 1);
  EXPECT_EQ(enemy->fighter_->hitCount_, 1);
  EXPECT_EQ(enemy->fighter_->state_, Fighter::STATE_NORMAL);
  // The short form draws an enemy as its map token: the token flashes.
  ASSERT_NE(enemy->token_, nullptr);
  EXPECT_TRUE(enemy->token_->silhouette_);
  EXPECT_TRUE(App().bullets_.empty());
}

TEST_F(BulletPass, ABulletHitsOnlyWhenItsHitFrameRunsOut) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE);
  const auto bullet = Fire({enemy}, {true}, 40, 2);
  Step();
  Step();
  EXPECT_EQ(bullet->state_, Bullet::STATE_FOLLOW);
  EXPECT_EQ(member->records_[FieldUnit::RECORD_HIT], 0);
  Step();
  EXPECT_EQ(member->records_[FieldUnit::RECORD_HIT], 1);
  EXPECT_TRUE(App().bullets_.empty());
}

TEST_F(BulletPass, ABarrierOf30HitFor50GoesAnd20Remain) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE_FAST);
  auto& f = *enemy->fighter_;
  EnchantSkill(5, 3, "54@0,1");
  // The pointer is kept because the message checked below needs the enchant's name after the
  // fighter has lost the enchant.
  const auto barrier = f.AddEnchant(nullptr, 5, 1, -1, nullptr, 30);
  ASSERT_NE(barrier, nullptr);
  f.UpdateStatus(true);
  // Makes sure the barrier is in force before the shot.
  ASSERT_GT(f.PotentNumber(game::SkillData::CMDID_BARRIER), 0);
  // Finds the power that deals 50 at seed 5 before the barrier takes its share; 50 - 30 leaves the
  // 20 expected below.
  const int32_t nominal = NominalFor(f, 50, 5);
  ASSERT_NE(nominal, -1);
  const int32_t ap = f.status_[Fighter::STATUS_AP];
  Fire({enemy}, {true}, nominal);
  game::Util::Randomize(5);
  Step();

  EXPECT_EQ(f.status_[Fighter::STATUS_AP], ap - 20);
  EXPECT_EQ(battle_->GetTotalDamage(enemy), 20);
  EXPECT_EQ(f.SearchEnchant(5), nullptr);
  const std::string gone = BattleForm::MasterName(barrier->GetName()).ToUtf8() + "が消えた!!";
  const auto texts = BoxTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), gone), texts.end());
}

TEST_F(BulletPass, AShootDownShowsTheDamageTotalWaits20ThenTheKill) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE_FAST);
  // Damage of 7 from earlier in the attack: the announced total must be 7 plus this hit, not this
  // hit alone.
  battle_->AddPassiveUnitLog(enemy, BattleForm::PUNITLOGTYPE_DAMAGE, 7, false, 100);
  auto& f = *enemy->fighter_;
  const int32_t dealt = DamageAt(f, 60, 3);
  ASSERT_GT(dealt, 0);
  // AP equal to the predicted damage falls to exactly 0, the edge at which a unit is shot down.
  f.status_[Fighter::STATUS_AP] = dealt;
  CommandBox::ResetForTest();
  Fire({enemy}, {true}, 60);
  game::Util::Randomize(3);
  Step();

  EXPECT_EQ(f.state_, Fighter::STATE_CRASH);
  EXPECT_EQ(member->records_[FieldUnit::RECORD_DEFEAT], 1);
  const auto& log = *battle_->GetPassiveUnitLog(enemy);
  // The crash entry must be the last one in the log, behind the damage that caused it.
  EXPECT_EQ(log.back()[BattleForm::PUNITLOG_TYPE], BattleForm::PUNITLOGTYPE_CRASH);
  const std::string name = BattleForm::MessageName(enemy, false).ToUtf8();
  const std::string nameP = BattleForm::MessageName(enemy, true).ToUtf8();
  const std::vector<std::string> tail = {name + "に<co=255,0,0>" + std::to_string(7 + dealt) + "</co>のダメージ",
                                         "wait 20", nameP + "を撃破!!"};
  const auto texts = BoxTexts();
  // Stops the test when there are fewer than three texts, since end() - 3 would then point before
  // the start of the list.
  ASSERT_GE(texts.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()), tail);
}

TEST_F(BulletPass, ANullifiedHitShowsOnceCountsEveryBulletAsAMissAndFliesOn) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE_FAST);
  auto& f = *enemy->fighter_;
  f.defenseMode_ = Fighter::DEFENSEMODE_INVALID;
  const int32_t ap = f.status_[Fighter::STATUS_AP];
  const auto first = Fire({enemy}, {true}, 40);
  // This bullet is still one step short of its hit frame when the first one shows the nullified
  // hit, yet it is counted in that show, hence the 2 below.
  const auto second = Fire({enemy}, {true}, 40, 1);
  Step();
  // One show: both live bullets aimed at it count a miss and an evasion.
  EXPECT_EQ(member->records_[FieldUnit::RECORD_MISS], 2);
  EXPECT_EQ(enemy->records_[FieldUnit::RECORD_EVADE], 2);
  EXPECT_EQ(f.defenseEffectFrame_, 0);
  EXPECT_EQ(first->state_, Bullet::STATE_FOLLOW);
  // Now the second bullet reaches its hit frame.
  Step();
  // The second hit frame shows nothing more and strikes nothing.
  EXPECT_EQ(member->records_[FieldUnit::RECORD_MISS], 2);
  EXPECT_EQ(f.status_[Fighter::STATUS_AP], ap);
  EXPECT_EQ(second->state_, Bullet::STATE_FOLLOW);
}

TEST_F(BulletPass, TheShortFormShowsAMissOfTheMainTarget) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE_FAST);
  Fire({enemy}, {false}, 40);
  Step();
  EXPECT_EQ(member->records_[FieldUnit::RECORD_MISS], 1);
  EXPECT_EQ(enemy->records_[FieldUnit::RECORD_EVADE], 1);
  EXPECT_EQ(enemy->fighter_->hitCount_, 0);
}

TEST_F(BulletPass, TheShortFormLinesAHiddenBulletUpToReachItsPlaceAtItsHitFrame) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE_FAST);
  // Speed 10 takes 7 steps for the last stretch.
  const auto bullet = Fire({enemy}, {true}, 40, 11);
  bullet->state_ = Bullet::STATE_FOLLOW_READY;
  // At this rotation the flight runs along x, so the bullet's place can be checked by x_ alone.
  bullet->rotate_ = 90;
  bullet->x_ = 500;
  bullet->data_->shotSe_ = 3;
  // The hit is 11 steps off at the start: 9 after the second step, when the sound is due, and 7
  // after the fourth, when the bullet still waits hidden.
  for (int32_t step = 1; step <= 4; ++step) {
    Step();
    EXPECT_EQ(bullet->state_, Bullet::STATE_FOLLOW_READY) << step;
    // The shot sound comes once the hit is 9 steps off.
    EXPECT_EQ(bullet->isPlayedShotSe_, step >= 2) << step;
  }
  Step();
  // 6 steps before the hit it stands 6 steps of flight back.
  EXPECT_EQ(bullet->state_, Bullet::STATE_FOLLOW);
  EXPECT_FLOAT_EQ(bullet->x_, 440);
  int32_t steps = 0;
  // The limit of 20 ends the loop should the hit never come; the same guard stands in the test of
  // the lost bullet.
  while (member->records_[FieldUnit::RECORD_HIT] == 0 && steps < 20) {
    Step();
    ++steps;
  }
  // 5 steps of waiting and 6 of flight make up the hit frame of 11, and 6 steps at speed 10 cover
  // the 60 from 440 back to 500.
  EXPECT_EQ(steps, 6);
  EXPECT_FLOAT_EQ(bullet->x_, 500);
}

TEST_F(BulletPass, AMissingBulletOfTheShortFormIsLostOnceWellPastItsHit) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE_FAST);
  const auto bullet = Fire({enemy}, {false}, 40);
  Step();
  EXPECT_EQ(member->records_[FieldUnit::RECORD_MISS], 1);
  // Lost once more than 70 / speed + 1 steps past the hit.
  int32_t steps = 0;
  while (!App().bullets_.empty() && steps < 50) {
    Step();
    ++steps;
  }
  // At speed 10 the limit is 70 / 10 + 1 = 8. The count starts after the step that showed the
  // miss.
  EXPECT_EQ(steps, 8);
  EXPECT_EQ(bullet->state_, Bullet::STATE_LOST);
  // Flying on past the target must not count the miss again.
  EXPECT_EQ(member->records_[FieldUnit::RECORD_MISS], 1);
}

TEST_F(BulletPass, ASurpriseIsToldOnceFromTheSideOfTheSurprised) {
  struct Case {
    bool enemyShoots;
    const char* text;
  };
  for (const Case& c : {Case{true, "は不意をつかれた!!"}, Case{false, "の不意をついた!!"}}) {
    // Each case starts over, so nothing told or recorded in the first counts in the second.
    Fresh();
    CommandBox::ResetForTest();
    const auto member = Member(0);
    const auto enemy = Foe(0);
    const auto& shooter = c.enemyShoots ? enemy : member;
    const auto& target = c.enemyShoots ? member : enemy;
    Attack(shooter, {target}, BattleForm::STATE_BATTLE_FAST);
    target->fighter_->defenseMode_ = Fighter::DEFENSEMODE_SURPRISE;
    // Two bullets reach the surprised target in the same step, yet one line is expected. Both are
    // misses, which keeps damage texts out of the box.
    Fire({target}, {false}, 40);
    Fire({target}, {false}, 40);
    Step();
    const auto texts = BoxTexts();
    // The whole list is compared, so a second telling would fail. Both lines name the target,
    // whichever side it is on; only the ending changes.
    EXPECT_EQ(texts, (std::vector<std::string>{BattleForm::MessageName(target, false).ToUtf8() + c.text})) << c.text;
  }
}

TEST_F(BulletPass, ALightFirstHitOnAnEnemySaysSoAndRecallsTheWeakPointAnnounced) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE_FAST);
  // The light hit's event has run already.
  App().eventNum_ = sys::Array<int32_t>(481);
  App().eventNum_[480] = 1;
  // A weak point was announced earlier in the attack.
  battle_->AddPassiveUnitLog(enemy, BattleForm::PUNITLOGTYPE_DAMAGE, 5, false, 150);
  CommandBox::ResetForTest();
  // A nominal power of 1 leaves a creature its capped resistance of 90.
  Fire({enemy}, {true}, 1);
  Step();
  EXPECT_EQ(enemy->fukidashiNo_, AppData::FUKIDASHI_KARUI);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"<co=255,0,0>しかし、威力が足りなかった…</co>"}));
}

TEST_F(BulletPass, ViewsThatFollowNoTargetDriftByTheirCameraSpeed) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  // No bullet is fired: the views have to drift even while the list is empty.
  Attack(member, {enemy}, BattleForm::STATE_BATTLE);
  auto drifting = std::make_shared<game::Viewport>();
  drifting->cameraSpeed_ = {2, 0, -1};
  auto following = std::make_shared<game::Viewport>();
  following->cameraSpeed_ = {2, 0, -1};
  following->isCameraFollow_ = true;
  auto hidden = std::make_shared<game::Viewport>();
  hidden->cameraSpeed_ = {2, 0, -1};
  hidden->visible_ = false;
  App().viewportList_ = {drifting, following, hidden};
  Step();
  Step();
  // Two steps at (2, 0, -1) add up to (4, 0, -2); the following and the hidden view stay at the
  // origin.
  EXPECT_EQ(drifting->camera_, (std::array<float, 3>{4, 0, -2}));
  EXPECT_EQ(following->camera_, (std::array<float, 3>{}));
  EXPECT_EQ(hidden->camera_, (std::array<float, 3>{}));
  // TearDown does not empty the list of views, so the test does it.
  App().viewportList_.clear();
}

TEST_F(BulletPass, ACasketIsThrownAlongTheViewInTheSceneAndStraightUpInTheShortForm) {
  struct Case {
    int32_t state;
    Viewport::Direction dir;
    int32_t vx;    // hundredths
    float rotate;  // of the shine
  };
  // The view's camera speed of 3 counts as 300 hundredths on top of a throw of 800 to either side:
  // 800 + 300 = 1100 and -800 + 300 = -500. The short form uses neither, so its casket has no
  // sideways speed.
  for (const Case& c : {Case{BattleForm::STATE_BATTLE, game::Viewport::DIR_RIGHT, 1100, 45},
                        Case{BattleForm::STATE_BATTLE, game::Viewport::DIR_LEFT, -500, -45},
                        Case{BattleForm::STATE_BATTLE_FAST, game::Viewport::DIR_RIGHT, 0, 0}}) {
    Fresh();
    // Emptied for each case, so that the sizes of 1 checked below count this casket and its shine
    // alone.
    App().objects_.clear();
    App().effectObjects_.clear();
    const auto enemy = Foe(0);
    auto view = std::make_shared<game::Viewport>();
    view->dir_ = c.dir;
    view->cameraSpeed_ = {3, 0, 0};
    enemy->view_ = view;
    enemy->fighter_->x_ = 30;
    enemy->fighter_->h_ = 12.5f;
    battle_->state_ = c.state;
    battle_->commandView_[1] = view;
    battle_->DropCasket(enemy, true);
    ASSERT_EQ(App().objects_.size(), 1u) << c.vx;
    const auto& casket = App().objects_[0];
    EXPECT_EQ(casket[AppData::EFF3DP_ID], AppData::EFF3D_CASKET);
    EXPECT_EQ(casket[AppData::EFF3DP_VX], c.vx);
    ASSERT_EQ(App().effectObjects_.size(), 1u);
    const auto& shine = *App().effectObjects_[0];
    // The angle is the sum of the effect's parameter and its base rotation, so the test checks the
    // sum and not how it is split.
    EXPECT_FLOAT_EQ(shine.param_[game::Effect::PARAM_ROTATE] + shine.baseRotate_, c.rotate) << c.vx;
    if (c.state == BattleForm::STATE_BATTLE) {
      EXPECT_EQ(casket[AppData::EFF3DP_H], 22);
    }
  }
}

TEST_F(BulletPass, AHitShakesTheSceneViewOrInTheShortFormTheStruckMembersPanel) {
  for (const int32_t state : {BattleForm::STATE_BATTLE, BattleForm::STATE_BATTLE_FAST}) {
    Fresh();
    const auto member = Member(0);
    const auto enemy = Foe(0);
    auto view = std::make_shared<Viewport>();
    view->units_.push_back(member);
    // View and member are linked both ways, so the view can be reached from the struck unit and
    // the unit from its view.
    member->view_ = view;
    auto panel = std::make_shared<game::StatusBox>(0);
    panel->unit_ = member;
    App().statusBox_[0] = panel;
    Attack(enemy, {member}, state);
    // An exploding hit of size 0 shakes by 1.
    const auto bullet = Fire({member}, {true}, 60);
    bullet->data_->hitExplosion_ = true;
    Step();
    // These two checks prove that the shot landed and hurt; without them a missing shake could
    // simply mean that nothing was hit.
    ASSERT_EQ(enemy->records_[FieldUnit::RECORD_HIT], 1) << state;
    ASSERT_GT(battle_->GetTotalDamage(member), 0) << state;
    const bool scene = state == BattleForm::STATE_BATTLE;
    EXPECT_EQ(view->isShake_, scene) << state;
    // -1 is a panel at rest and 0 the first frame of its shock, so in the scene the panel must
    // stay untouched.
    EXPECT_EQ(panel->shockFrame_, scene ? -1 : 0) << state;
    EXPECT_EQ(panel->shockScale_, scene ? 0 : 1) << state;
    EXPECT_EQ(member->fighter_->shake_, !scene) << state;
    // The panel sits in the application data, which TearDown does not clear of it, so the slot is
    // emptied before the next round.
    App().statusBox_[0] = nullptr;
  }
}

TEST_F(BulletPass, AHitWhollyAbsorbedIsStillRecordedButHurtsAndShowsNothing) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE_FAST);
  auto& f = *enemy->fighter_;
  EnchantSkill(5, 3, "54@0,1");
  // A barrier of 1000 against a power of 60 absorbs the hit whatever the roll, so no seed is set
  // here.
  ASSERT_NE(f.AddEnchant(nullptr, 5, 1, -1, nullptr, 1000), nullptr);
  f.UpdateStatus(true);
  // Read after UpdateStatus, so that the comparison covers the shot alone.
  const int32_t ap = f.status_[Fighter::STATUS_AP];
  Fire({enemy}, {true}, 60);
  Step();
  EXPECT_EQ(f.status_[Fighter::STATUS_AP], ap);
  EXPECT_EQ(enemy->accumulatedDamage_, 0);
  EXPECT_EQ(enemy->fukidashiNo_, -1);
  // The short form draws an enemy as its map token: it does not flash.
  ASSERT_NE(enemy->token_, nullptr);
  EXPECT_FALSE(enemy->token_->silhouette_);
  EXPECT_EQ(member->records_[FieldUnit::RECORD_HIT], 1);
  EXPECT_EQ(enemy->records_[FieldUnit::RECORD_DEFENSE], 1);
  const auto& log = *battle_->GetPassiveUnitLog(enemy);
  // An absorbed hit still leaves one entry in the log, with a damage of 0.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0][BattleForm::PUNITLOG_VALUE], 0);
  // The barrier holds on and says so on the first hit.
  EXPECT_NE(f.SearchEnchant(5), nullptr);
  const auto texts = BoxTexts();
  EXPECT_EQ(texts.back(), BattleForm::MasterName(f.SearchEnchant(5)->GetName()).ToUtf8() + "が発動!!");
}

TEST_F(BulletPass, InTheSceneABulletWhoseTargetsAreDownNeitherExplodesNorMisses) {
  const auto member = Member(0);
  const auto enemy = Foe(0);
  Attack(member, {enemy}, BattleForm::STATE_BATTLE);
  // Set after Attack, so the unit is still a target of the attack but already down when the bullet
  // arrives.
  enemy->fighter_->state_ = Fighter::STATE_CRASH;
  const auto bullet = Fire({enemy}, {true}, 60);
  Step();
  // Though marked as a hit and at its hit frame, the bullet flies on, stays in the list and
  // changes neither record.
  EXPECT_EQ(bullet->state_, Bullet::STATE_FOLLOW);
  EXPECT_EQ(member->records_[FieldUnit::RECORD_HIT], 0);
  EXPECT_EQ(member->records_[FieldUnit::RECORD_MISS], 0);
  EXPECT_EQ(App().bullets_.size(), 1u);
}

}  // namespace
}  // namespace gametest
