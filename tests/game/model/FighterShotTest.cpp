// Shot scripts and shots of a battle unit: volleys fanned and homing, the
// scatter, loads used up, the aim against flying targets, the attack values
// a bullet carries, the build of a script by sets and lanes, and its run
// frame by frame.

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldUnit.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsData.h"
#include "game/model/Effect.h"
#include "tests/game/model/BodyKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BulletData;
using game::Fighter;
using game::ShapePoint;

constexpr int32_t PYLON = ShapePoint::TYPE_PYLON;

// Copies the cells into a vector, which gtest can compare and print.
std::vector<int32_t> Cells(const sys::Array<int32_t>& a) { return {a.Data(), a.Data() + a.Length()}; }

// Tests that need a weapon first call Shooter, which fills model_ and part_; Fire and the direct
// calls then use that part. bullet_ is the only row of the app's bullet table, and model_ points
// to it by index 0. Both are shared, so a test can change bullet_ or model_ after the body is
// built and the next shot sees it.
class FighterShot : public BodyWorld {
 protected:
  void SetUp() override {
    BodyWorld::SetUp();
    bullet_ = std::make_shared<BulletData>();
    bullet_->speed_ = 10;
    App().bulletData_ = sys::Array<game::BulletDataPtr>({bullet_});
  }
  void TearDown() override {
    // Bullets refer to their shooter and targets, so they are dropped before the base class takes
    // down the world those units belong to.
    App().bullets_.clear();
    BodyWorld::TearDown();
  }

  // A body with `points` pylon points in one set, facing right at 90, and
  // a weapon on it with `bullets` bullet points.
  std::shared_ptr<Fighter> Shooter(int32_t points, int32_t bullets, int32_t shots = 10) {
    std::vector<PointSpec> specs;
    for (int32_t i = 0; i < points; ++i) specs.push_back({PYLON, i * 4, 0, 1});
    auto pose = Pose(1, {-10, -5, 20, 10}, {});
    auto& groups = (*pose->points_)[PYLON];
    // The points are entered by hand into a single set, so that one placement covers them
    // together. Only type and x are taken over, which puts them 4 apart on one line.
    groups.assign(1, {});
    for (const auto& s : specs) {
      auto point = std::make_shared<ShapePoint>();
      point->type_ = s.type;
      point->x_ = s.x;
      groups[0].push_back(point);
    }
    auto f = PlaneBody(Plane(Shape(pose)));
    model_ = Weapon(1, {-1, 0, -1}, shots, {{0, 0}});
    // Replaces the single bullet point given to Weapon by the number asked for, side by side at x
    // 0, 1 and so on.
    model_->bulletPoints_ = sys::Array<sys::Array<int32_t>>(bullets);
    for (int32_t b = 0; b < bullets; ++b) model_->bulletPoints_[b] = sys::Array<int32_t>({b, 0});
    model_->bullet_ = 0;
    model_->showBulletAlways_ = true;
    part_ = Fitted(model_, 20);
    // Placement comes after the bullet points are set, since it lays out the load slots by them.
    // This is EXPECT and not ASSERT because a fatal gtest check needs a function that returns
    // void.
    EXPECT_EQ(f->SetShapeParts(part_), PYLON);
    f->rotate_ = 90;
    return f;
  }
  std::shared_ptr<Fighter> Target() { return PlaneBody(Plane(Shape(Pose(1, {-10, -5, 20, 10}, {})))); }
  // The slot knows its fighter, but the fighter's unit_ is not set back to it.
  std::shared_ptr<game::FieldUnit> Slot(const std::shared_ptr<Fighter>& f) {
    auto unit = std::make_shared<game::FieldUnit>();
    unit->fighter_ = f;
    return unit;
  }

  // Fires one bullet of a volley, number bulletIndex out of bulletNum, from pylon set 0. Shooter
  // must have run before, since part_ is null until then.
  game::BulletPtr Fire(Fighter& f, const std::shared_ptr<Fighter>& target, int32_t bulletIndex, int32_t bulletNum,
                       int32_t spBulletNumber = 0, int32_t shotCount = 0) {
    return f.Shot(target, {target}, nullptr, part_, PYLON, 0, 0, 0, shotCount, bulletIndex, bulletNum, spBulletNumber,
                  0, -1);
  }

  std::shared_ptr<BulletData> bullet_;
  std::shared_ptr<game::PartsData> model_;
  game::PartsPtr part_;
};

TEST_F(FighterShot, VolleysFanAboutTheAim) {
  auto f = Shooter(1, 1);
  const auto target = Target();
  // The offsets are listed by bullet index. Neighbours lie 12 degrees apart and the fan is centred
  // on the aim: four bullets take -18, -6, 6 and 18, with the outer pair first in index order.
  const struct {
    int32_t bullets;
    std::vector<float> offsets;
  } cases[] = {{1, {0}}, {2, {-6, 6}}, {3, {12, -12, 0}}, {4, {18, -18, -6, 6}}};
  for (const auto& c : cases) {
    for (int32_t b = 0; b < c.bullets; ++b) {
      const auto bullet = Fire(*f, target, b, c.bullets);
      EXPECT_FLOAT_EQ(bullet->rotate_, 90 + c.offsets[static_cast<size_t>(b)]) << c.bullets << " bullet " << b;
      EXPECT_FLOAT_EQ(bullet->homingAdd_, 0);
    }
  }
  // The four cases fire 1 + 2 + 3 + 4 bullets, and Shot itself enters them in the app's list.
  EXPECT_EQ(App().bullets_.size(), 10u);
  EXPECT_EQ(App().bullets_.back()->from_, f);
}

TEST_F(FighterShot, HomingBulletsSpreadTheirWeave) {
  bullet_->trajectory_ = BulletData::TRAJECT_HOMING;
  auto f = Shooter(1, 1);
  const auto target = Target();
  // A homing volley does not fan. The bullets leave along the aim and differ in their weave: the
  // side ones start 90 degrees off with a turn of the opposite sign, and the middle one gets
  // angle, turn and scale 0.
  const struct {
    int32_t angle, turn;
  } three[] = {{-90, 9}, {0, 0}, {90, -9}};
  for (int32_t b = 0; b < 3; ++b) {
    const auto bullet = Fire(*f, target, b, 3);
    EXPECT_FLOAT_EQ(bullet->rotate_, 90) << b;
    EXPECT_FLOAT_EQ(bullet->homingAngle_, static_cast<float>(three[b].angle)) << b;
    EXPECT_FLOAT_EQ(bullet->homingAngleFirst_, static_cast<float>(three[b].angle)) << b;
    EXPECT_FLOAT_EQ(bullet->homingAdd_, static_cast<float>(three[b].turn)) << b;
    EXPECT_FLOAT_EQ(bullet->homingScale_, three[b].turn != 0 ? 12.0f : 0.0f) << b;
  }
  // A lone bullet weaves as well, and its side depends on spBulletNumber: 4 and 5 give opposite
  // sides.
  EXPECT_FLOAT_EQ(Fire(*f, target, 0, 1, 4)->homingAngle_, 90);
  EXPECT_FLOAT_EQ(Fire(*f, target, 0, 1, 5)->homingAngle_, -90);
}

TEST_F(FighterShot, ScatterOf100MovesTheAimByUpToThreeDegrees) {
  bullet_->hitRandomShot_ = true;
  auto f = Shooter(1, 1);
  const auto target = Target();
  float low = 100, high = 0;
  // Three hundred draws make the two checks after the loop reliable. If the roughly five degrees
  // are evenly covered, a fifth of the draws falls below 89 and about as many above 92, so missing
  // either end is next to impossible.
  for (int32_t n = 0; n < 300; ++n) {
    const float r = Fire(*f, target, 0, 1)->rotate_;
    low = std::min(low, r);
    high = std::max(high, r);
    // The range is not symmetric: 2 degrees below the aim of 90 and 2.99 above it. The margin of
    // 1e-4 absorbs float rounding.
    ASSERT_GE(r, 88.0f - 1e-4f);
    ASSERT_LE(r, 92.99f + 1e-4f);
  }
  EXPECT_LT(low, 89.0f);
  EXPECT_GT(high, 92.0f);
}

TEST_F(FighterShot, ShotsUseUpTheLoadsShownAtTheirPoint) {
  auto f = Shooter(1, 1);
  model_->flag_ |= game::BaseData::FLAG_INIT_FIND;
  const auto target = Target();
  // These refer into the body's own tables. Assigning {2} or {0} replaces the contents in place,
  // so the references stay valid across the shots; one cell matches the single bullet point.
  auto& loads = f->shapeLoaded_[PYLON][0][0];
  auto& reload = f->shapeReload_[PYLON][0][0];
  loads = {2};
  Fire(*f, target, 0, 1);
  EXPECT_EQ(loads, std::vector<int32_t>{1});
  EXPECT_EQ(reload, std::vector<int32_t>{8});
  // One load is left. Starting from 0, a reload begun by the last shot would show as a nonzero
  // value; none may begin, as no load remains to bring up.
  reload = {0};
  Fire(*f, target, 0, 1);
  EXPECT_EQ(loads, std::vector<int32_t>{0});
  EXPECT_EQ(reload, std::vector<int32_t>{0});

  // Without the flag the loads stay.
  model_->flag_ = 0;
  loads = {2};
  Fire(*f, target, 0, 1);
  EXPECT_EQ(loads, std::vector<int32_t>{2});
}

TEST_F(FighterShot, GroundUnitsAimUpAtFlyingTargets) {
  auto f = Shooter(1, 1);
  const auto target = Target();
  // 120 is neither level nor one of the fixed aims below, so a result of 120 can only be the
  // unit's own rotate_.
  f->rotate_ = 120;
  EXPECT_FLOAT_EQ(f->GetShotRotate(target.get(), part_.get(), PYLON, 0), 120);
  EXPECT_FLOAT_EQ(f->GetShotRotate(nullptr, part_.get(), PYLON, 0), 120);
  // From the ground against a flying target the aim is fixed. 0 is straight up and 90 to the
  // right, so 45 points up and right and -45 up and left.
  f->SetArea(0);
  EXPECT_FLOAT_EQ(f->GetShotRotate(target.get(), part_.get(), PYLON, 0), 45);
  f->dir_ = Fighter::DIR_LEFT;
  EXPECT_FLOAT_EQ(f->GetShotRotate(target.get(), part_.get(), PYLON, 0), -45);
  // Area 1 does not count as flying, so the unit's own angle returns.
  target->SetArea(1);
  EXPECT_FLOAT_EQ(f->GetShotRotate(target.get(), part_.get(), PYLON, 0), 120);
  target->SetArea(2);
  // A high trajectory goes straight up instead of 45 degrees to the side, with the unit still
  // facing left.
  bullet_->trajectory_ = BulletData::TRAJECT_HIGH;
  EXPECT_FLOAT_EQ(f->GetShotRotate(target.get(), part_.get(), PYLON, 0), 0);
}

TEST_F(FighterShot, BulletCarriesTheAttackValuesOfEveryTarget) {
  auto f = Shooter(1, 1);
  const auto a = Target(), b = Target();
  // The defence of 50 sets the two targets apart, so one value used for both, or values in the
  // wrong order, would show.
  b->status_[Fighter::STATUS_DEFENSE] = 50;
  const auto bullet = f->Shot(a, {a, b}, nullptr, part_, PYLON, 0, 0, 0, 0, 0, 1, 0, 0, -1);
  ASSERT_EQ(bullet->damage_.size(), 2u);
  // targets_, damage_, hitPower_ and the others run in parallel, one cell per target. The expected
  // values are worked out anew from the shooter with the same empty array and null argument that
  // the shot was given.
  for (size_t t = 0; t < 2; ++t) {
    const Fighter* to = bullet->targets_[t].get();
    EXPECT_EQ(bullet->damage_[t], f->GetAttackPower(to, part_.get(), sys::Array<int32_t>(), nullptr)) << t;
    EXPECT_EQ(bullet->hitPower_[t], f->GetHitPower(to, part_.get(), sys::Array<int32_t>(), nullptr)[0]) << t;
    EXPECT_EQ(bullet->criticalPower_[t], f->GetStatus(Fighter::STATUS_LUCK)) << t;
    EXPECT_EQ(bullet->attackTechnique_[t], f->GetStatus(Fighter::STATUS_ATK_TEC)) << t;
  }
  EXPECT_EQ(bullet->armsBonus_, f->airplane_->GetArmsBonus(part_));
  EXPECT_EQ(Cells(bullet->influence_), (std::vector<int32_t>{100, 100}));
  EXPECT_EQ(f->actInfoArms_, part_);
  EXPECT_EQ(f->actInfoTiming_, 1);
}

TEST_F(FighterShot, WaitHoldsItsLaneForItsFrames) {
  auto f = Shooter(1, 1);
  // A script is a list of groups, a group holds lanes and a lane holds entries. The lanes of a
  // group run side by side, while the groups follow one another.
  f->shotScriptGroup_.assign(1, Fighter::ShotScriptGroup(2));
  auto& group = f->shotScriptGroup_[0];
  // Lane 0 waits 3 frames and then sets frame_ to 7; lane 1 has nothing to wait for and sets it to
  // 5.
  Fighter::AddShotScriptWait(group[0], 0, 3);
  Fighter::AddShotScriptAction(group[0], 0, 7);
  Fighter::AddShotScriptWait(group[1], 1, 0);
  Fighter::AddShotScriptAction(group[1], 0, 5);
  // The wait of 0 passes at once: the second lane sets its frame now.
  EXPECT_FALSE(f->ExecuteShotScript(nullptr, part_, sys::Array<int32_t>(), 0));
  EXPECT_EQ(f->frame_, 5);
  // The wait began at frame 0, so frames 1 and 2 still fall short of 3, and frame_ keeps the 5
  // that lane 1 left.
  EXPECT_FALSE(f->ExecuteShotScript(nullptr, part_, sys::Array<int32_t>(), 1));
  EXPECT_FALSE(f->ExecuteShotScript(nullptr, part_, sys::Array<int32_t>(), 2));
  EXPECT_EQ(f->frame_, 5);
  // At frame 3 the wait ends and the action behind it runs in the same call. With both lanes done
  // the script reports its end and clears itself.
  EXPECT_TRUE(f->ExecuteShotScript(nullptr, part_, sys::Array<int32_t>(), 3));
  EXPECT_EQ(f->frame_, 7);
  EXPECT_TRUE(f->shotScriptGroup_.empty());
  // An unknown entry holds its lane.
  f->shotScriptGroup_.assign(1, Fighter::ShotScriptGroup(1));
  Fighter::AddShotScript(f->shotScriptGroup_[0][0], sys::Array<int32_t>{9}, nullptr);
  EXPECT_FALSE(f->ExecuteShotScript(nullptr, part_, sys::Array<int32_t>(), 4));
}

// The SHOT entries of each lane of each group.
std::vector<std::vector<int32_t>> ShotsPerLane(const Fighter& f) {
  std::vector<std::vector<int32_t>> out;
  for (const auto& group : f.shotScriptGroup_) {
    auto& row = out.emplace_back();
    for (const auto& lane : group) {
      int32_t n = 0;
      // The first cell of an entry tells its kind, so waits and actions add nothing to the count.
      for (const auto& e : lane) n += e.command[0] == Fighter::SHOTSCR_SHOT ? 1 : 0;
      row.push_back(n);
    }
  }
  return out;
}

TEST_F(FighterShot, ScriptDealsTheShotsBySetsAndLanes) {
  auto f = Shooter(2, 1, 10);
  // Two points give two lanes. Cell 3 allows 3 shots a lane in one set, so the 10 shots split into
  // 3 + 3 and 2 + 2. Cell 2 is the set reload of 20, cell 5 the shot-next of 7 and cell 7 the
  // number of bullets.
  model_->shotData_ = sys::Array<int32_t>{-1, -1, 20, 3, -1, 7, -1, 1, -1, -1};
  const auto target = Target();
  f->MakeShotScript({Slot(target)}, nullptr, part_, sys::Array<int32_t>());
  // The middle group has a single lane that holds the reload wait and no shot, hence its count of
  // 0.
  EXPECT_EQ(ShotsPerLane(*f), (std::vector<std::vector<int32_t>>{{3, 3}, {0}, {2, 2}}));
  // Lane 1 starts shot-next frames after lane 0, in every set; the set
  // reload waits between the sets.
  const auto& lane1 = f->shotScriptGroup_[0][1];
  // The second cell of a wait is its lane, or -1 for a wait that stands between the sets.
  EXPECT_EQ(Cells(lane1.front().command), (std::vector<int32_t>{Fighter::SHOTSCR_WAIT, 1, 7}));
  EXPECT_EQ(Cells(f->shotScriptGroup_[1][0].front().command), (std::vector<int32_t>{Fighter::SHOTSCR_WAIT, -1, 20}));
  EXPECT_EQ(Cells(f->shotScriptGroup_[2][1].front().command), (std::vector<int32_t>{Fighter::SHOTSCR_WAIT, 1, 7}));
  EXPECT_EQ(part_->useNum_, 19);

  // Two targets double the shots and quicken the set reload and shot next.
  f->MakeShotScript({Slot(target), Slot(Target())}, nullptr, part_, sys::Array<int32_t>());
  // The new script replaces the old one: 2 targets with 10 shots each make 20, where adding to the
  // first script would give 30.
  int32_t total = 0;
  for (const auto& row : ShotsPerLane(*f)) {
    for (int32_t n : row) total += n;
  }
  EXPECT_EQ(total, 20);
  EXPECT_EQ(Cells(f->shotScriptGroup_[0][1].front().command), (std::vector<int32_t>{Fighter::SHOTSCR_WAIT, 1, 1}));
  EXPECT_EQ(Cells(f->shotScriptGroup_[1][0].front().command), (std::vector<int32_t>{Fighter::SHOTSCR_WAIT, -1, 5}));
  // One use is spent per target: 20 - 1 for the first script, then 19 - 2 for this one.
  EXPECT_EQ(part_->useNum_, 17);
}

TEST_F(FighterShot, ScriptRunFiresEveryBulletThenEnds) {
  auto f = Shooter(2, 1, 4);
  // Two lanes of 2 shots cover the 4 shots in a single set, so the set reload does not come into
  // play.
  model_->shotData_ = sys::Array<int32_t>{-1, -1, 0, 2, -1, 1, 0, 1, -1, -1};
  const auto target = Target();
  f->MakeShotScript({Slot(target)}, nullptr, part_, sys::Array<int32_t>());
  bool done = false;
  // The limit of 100 frames turns a script that hangs into a failed check instead of an endless
  // loop.
  for (int32_t frame = 0; frame < 100 && !done; ++frame) {
    done = f->ExecuteShotScript(nullptr, part_, sys::Array<int32_t>(), frame);
  }
  EXPECT_TRUE(done);
  ASSERT_EQ(App().bullets_.size(), 4u);
  for (const auto& b : App().bullets_) EXPECT_EQ(b->target_, target);
}

TEST_F(FighterShot, NoFiringPointOrNoBulletsMakesAnEmptyScript) {
  auto f = Shooter(1, 1);
  const auto target = Target();
  // Cell 7, the number of bullets, is 0, although the part is placed and has uses left.
  model_->shotData_ = sys::Array<int32_t>{-1, -1, -1, -1, -1, -1, -1, 0, -1, -1};
  f->MakeShotScript({Slot(target)}, nullptr, part_, sys::Array<int32_t>());
  EXPECT_TRUE(f->shotScriptGroup_.empty());
  // An empty script counts as finished at once, so a caller that waits for its end does not hang.
  EXPECT_TRUE(f->ExecuteShotScript(nullptr, part_, sys::Array<int32_t>(), 0));
  // A part that is not placed on the unit has no firing point.
  f->MakeShotScript({Slot(target)}, nullptr, Fitted(Weapon(2, {-1, 0, -1}, 4, {{0, 0}}), 1), sys::Array<int32_t>());
  EXPECT_TRUE(f->shotScriptGroup_.empty());
  f->MakeShotScript({Slot(target)}, nullptr, nullptr, sys::Array<int32_t>());
  EXPECT_TRUE(f->shotScriptGroup_.empty());
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(FighterShot, LockedEffectsReleaseOneLanePerUnlockEvent) {
  auto f = Shooter(1, 1);
  auto effect = std::make_shared<game::Effect>();
  effect->id_ = 77;
  // The effect has to be in the list before the first run, since an entry whose effect is gone is
  // released.
  App().effectObjects_.push_back(effect);
  f->shotScriptGroup_.assign(1, Fighter::ShotScriptGroup(2));
  for (auto& lane : f->shotScriptGroup_[0]) {
    Fighter::AddShotScriptEffect(lane, 0, 2, nullptr, PYLON, 0, -1, 1);
    // These cells put both entries into the state of waiting for the effect with id 77, as if they
    // had started it themselves.
    lane.front().command[3] = 2;
    lane.front().command[4] = 77;
  }
  EXPECT_FALSE(f->ExecuteShotScript(nullptr, part_, sys::Array<int32_t>(), 0));
  // Posts one unlock event that names this unit, the signal that frees a single lane.
  auto unlock = [&] {
    auto evt = std::make_shared<game::EffectEvent>();
    evt->fighter_ = f;
    evt->id_ = game::EffectEvent::ID_UNLOCK;
    App().effectEvents_.push_back(evt);
  };
  unlock();
  EXPECT_FALSE(f->ExecuteShotScript(nullptr, part_, sys::Array<int32_t>(), 1));
  // The first lane uses the event up, which is why the second stays locked although it waits for
  // the same effect.
  EXPECT_TRUE(App().effectEvents_.empty());
  EXPECT_TRUE(f->shotScriptGroup_[0][0].empty());
  EXPECT_EQ(f->shotScriptGroup_[0][1].size(), 1u);
  // The effect's end releases the other.
  App().effectObjects_.clear();
  EXPECT_TRUE(f->ExecuteShotScript(nullptr, part_, sys::Array<int32_t>(), 2));
  App().effectEvents_.clear();
}

TEST_F(FighterShot, CreatureActionPlaysItsAnimationAroundTheShots) {
  auto creature = Creature(game::CreatureData::AREA_LAND, Shape(Pose(1, {-20, -10, 40, 16}, {})));
  sys::Array<int32_t> act = TwoShotAction(3);
  act[game::CreatureData::ACTDATA_CHARGE_FRAME] = 2;
  act[game::CreatureData::ACTDATA_CHARGE_BEGIN_WAIT] = 4;
  act[game::CreatureData::ACTDATA_CHARGE_LAST_WAIT] = 5;
  creature->actionData_ = game::IntTable({act});
  // actionFrames_ pairs a frame with the point table of the same index: frame 3 has one point and
  // frame 2 has two. The charge at frame 2 therefore gets two lanes and the shots at frame 3 get
  // one.
  creature->actionFrames_ = game::IntArray({3, 2});
  creature->actionPoints_ = sys::Array<game::IntTable>(
      {game::IntTable({game::IntArray({4, -6, 0})}),
       game::IntTable({game::IntArray({1, 1, 0}), game::IntArray({2, 2, 0})})});
  auto f = CreatureBody(creature);
  const auto target = Target();
  f->MakeShotScript({Slot(target)}, nullptr, nullptr, act);
  const auto& g = f->shotScriptGroup_;
  // The seven groups are the charge pose, the charge waits, the shot pose, the first shot, a wait,
  // the second shot and the return to rest.
  ASSERT_EQ(g.size(), 7u);
  EXPECT_EQ(Cells(g[0][0].front().command), (std::vector<int32_t>{Fighter::SHOTSCR_ACTION, 1, 2}));
  ASSERT_EQ(g[1].size(), 2u);
  for (const auto& lane : g[1]) {
    ASSERT_EQ(lane.size(), 2u);
    EXPECT_EQ(lane[0].command[2], 4);
    EXPECT_EQ(lane[1].command[2], 5);
  }
  EXPECT_EQ(Cells(g[2][0].front().command), (std::vector<int32_t>{Fighter::SHOTSCR_ACTION, 1, 3}));
  EXPECT_EQ(ShotsPerLane(*f)[3], std::vector<int32_t>{1});
  EXPECT_EQ(Cells(g[4][0].front().command), (std::vector<int32_t>{Fighter::SHOTSCR_WAIT, -1, 10}));
  EXPECT_EQ(ShotsPerLane(*f)[5], std::vector<int32_t>{1});
  // The closing group holds the pose for 8 more frames; the action entry with 0 and -1 then puts
  // the unit back to STATE_NORMAL.
  EXPECT_EQ(Cells(g[6][0][0].command), (std::vector<int32_t>{Fighter::SHOTSCR_WAIT, -1, 8}));
  EXPECT_EQ(Cells(g[6][0][1].command), (std::vector<int32_t>{Fighter::SHOTSCR_ACTION, 0, -1}));

  // The pose group passes in the very first call, so the unit already shows charge frame 2 while
  // the waits behind it still run.
  EXPECT_FALSE(f->ExecuteShotScript(nullptr, nullptr, act, 0));
  EXPECT_EQ(f->state_, Fighter::STATE_ACTION);
  EXPECT_EQ(f->frame_, 2);
  bool done = false;
  int32_t frames = 1;
  // Counting goes on from 1, since frame 0 was used by the call above.
  for (; frames < 100 && !done; ++frames) done = f->ExecuteShotScript(nullptr, nullptr, act, frames);
  EXPECT_TRUE(done);
  EXPECT_EQ(f->state_, Fighter::STATE_NORMAL);
  ASSERT_EQ(App().bullets_.size(), 2u);
  EXPECT_EQ(App().bullets_[0]->data_, bullet_);
  EXPECT_EQ(Cells(App().bullets_[0]->cact_), Cells(act));
  // The action points lie at depth 0, which gives no depth: the bullets
  // keep the mark instead of counting from it.
  EXPECT_EQ(App().bullets_[0]->depth_, Fighter::NO_VALUE);
}

}  // namespace
}  // namespace gametest
