// Bullets: the shot by trajectory and shooter, the step limit and the
// screen exit of a shot, the script, trails, the landing on ground and sea,
// the picture (a missile's frame by yaw, perspective), the hit queries and
// copies.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/graphics/Graphics.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/Viewport.h"
#include "game/data/AreaData.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Bullet;
using game::BulletData;
using game::Fighter;

using Record = sys::Array<int32_t>;

// Fires bullets from a plain data record and follows them step by step without a running battle. A
// test changes the record, takes a bullet from Fire, which leaves it in the shot state, or from
// Following, which moves it on to the follow state at a known place, and then advances it with
// Step or runs its script by hand. Results are read from the bullet, from the effects it put into
// the application's list and from the draw records it left in layer 0. Those lists are shared by
// the whole application, so a test that loops over cases empties them itself.
class BulletWorld : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    data_ = std::make_shared<BulletData>();
    data_->speed_ = 10;
    // With -1 a bullet has no exhaust; the exhaust test sets an id of its own.
    data_->thrustEffect_ = -1;
    view_ = std::make_shared<game::Viewport>();
    view_->SetViewportRect(0, 0, 240, 240);
    // Plain effect records wherever a landing or an attribute trail looks.
    for (int32_t id = 0; id < 40; ++id) {
      auto e = std::make_shared<game::EffectData>();
      e->id_ = id;
      Put(App().effectData_, id, e);
    }
  }
  void TearDown() override {
    // Bullets, effects and the field hang on the application object and would be met by the next
    // test if they stayed.
    App().bullets_.clear();
    App().effectObjects_.clear();
    App().field_.reset();
    UnitWorld::TearDown();
  }

  // An aircraft shooter (in the sky unless area says otherwise) flying at
  // rotate with speed.
  std::shared_ptr<Fighter> Shooter(int32_t area = game::CreatureData::AREA_SKY, float rotate = 90, float speed = 0) {
    auto f = PlaneUnit();
    f->area_ = area;
    f->rotate_ = rotate;
    f->speed_ = speed;
    return f;
  }
  // The first target doubles as the main one, and an empty list means a shot at nobody.
  game::BulletPtr Fire(const std::shared_ptr<Fighter>& from, float rotate = 90,
                       std::vector<std::shared_ptr<Fighter>> targets = {}) {
    // One entry for each target, so that a target's index also finds its influence.
    sys::Array<int32_t> influence(static_cast<int32_t>(targets.size()));
    auto target = targets.empty() ? nullptr : targets[0];
    return Bullet::Shot(from, target, targets, influence, nullptr, nullptr, sys::Array<int32_t>(), data_, 0, 0, 100,
                        0, 0, rotate);
  }
  // A bullet already following its target at (x, 0, h), in the test view.
  game::BulletPtr Following(float x, float h, float rotate, float speed) {
    auto b = Fire(Shooter(), rotate);
    // The state comes before the fields because entering it rewrites the speed, and for a rocket
    // the angle too; values set earlier would be lost.
    b->ChangeState(Bullet::STATE_FOLLOW);
    b->view_ = view_;
    b->x_ = x;
    // Both heights are set together so that the bullet starts out level with its base height.
    b->h_ = b->baseH_ = h;
    b->speed_ = speed;
    return b;
  }
  // Update works out the velocity and Move applies it, in that order. Tests of the velocity alone
  // call Update without Move.
  static void Step(Bullet& b) {
    b.Update();
    b.Move();
  }
  // Reads up to the layer's count, since the count and not the size of the record array says how
  // many were drawn.
  std::vector<Record> Drawn() {
    std::vector<Record> out;
    for (int32_t i = 0; i < App().gameObjectSize_[0]; ++i) out.push_back(App().gameObjects_[0][i]);
    return out;
  }
  std::vector<int32_t> EffectIds() {
    std::vector<int32_t> ids;
    // An effect without a record shows as -1, so it appears in a failed comparison instead of
    // breaking the helper.
    for (const auto& e : App().effectObjects_) ids.push_back(e->data_ ? e->data_->id_ : -1);
    return ids;
  }

  std::shared_ptr<BulletData> data_;
  std::shared_ptr<game::Viewport> view_;
};

// --- the shot ---

TEST_F(BulletWorld, ABombFromTheSkyInheritsTheShootersVelocityAndSinks) {
  // The data's speed is not the bomb's own speed, which stays 0, but the limit of its fall. The
  // sideways motion comes from the shooter alone: speed 6 at 90 degrees is 6 along x.
  data_->trajectory_ = BulletData::TRAJECT_FALL;
  data_->speed_ = 4;
  auto b = Fire(Shooter(game::CreatureData::AREA_SKY, 90, 6));
  EXPECT_EQ(b->shotTraject_, BulletData::TRAJECT_FALL);
  EXPECT_EQ(b->speed_, 0);
  EXPECT_EQ(b->advanceVector_, (std::array<float, 3>{0, 0, -1}));
  for (int32_t k = 0; k < 12; ++k) {
    b->Update();
    EXPECT_NEAR(b->vx_, 6, 1e-4) << "step " << k;
    // The fall grows with the square of the step and is then held: step 6 gives -0.09 * 36 =
    // -3.24, step 7 would give -4.41 and stops at -4.
    EXPECT_NEAR(b->vh_, std::max(-0.09f * static_cast<float>(k * k), -4.0f), 1e-3) << "step " << k;
  }
}

// Fired from land, a falling trajectory is replaced by a straight one for both phases. A data
// speed of 0 becomes 30, while 12 is kept.
TEST_F(BulletWorld, AShellFromTheGroundFliesStraight) {
  const struct {
    int32_t dataSpeed;
    float speed;
  } cases[] = {{0, 30}, {12, 12}};
  for (const auto& c : cases) {
    data_->trajectory_ = BulletData::TRAJECT_VERTICAL_FALL;
    data_->speed_ = c.dataSpeed;
    auto b = Fire(Shooter(game::CreatureData::AREA_LAND), 45);
    EXPECT_EQ(b->shotTraject_, BulletData::TRAJECT_STRAIGHT) << c.dataSpeed;
    EXPECT_EQ(b->followTraject_, BulletData::TRAJECT_STRAIGHT) << c.dataSpeed;
    EXPECT_FLOAT_EQ(b->speed_, c.speed) << c.dataSpeed;
    b->Update();
    // Angle 0 points up and 90 to the right, so x takes the sine and the height the cosine. At 45
    // degrees both are speed * 0.7071, about 8.49 for a speed of 12.
    EXPECT_NEAR(b->vx_, c.speed * std::sqrt(0.5f), 1e-3) << c.dataSpeed;
    EXPECT_NEAR(b->vh_, c.speed * std::sqrt(0.5f), 1e-3) << c.dataSpeed;
  }
}

TEST_F(BulletWorld, ThrustAndHomingShotsLeaveSlow) {
  // At 30 the two slow starts can be told apart: 10 under thrust, gaining 2 with each update, and
  // 15 for a homing shot.
  data_->speed_ = 30;
  data_->thrustAccel_ = true;
  auto thrust = Fire(Shooter());
  EXPECT_FLOAT_EQ(thrust->speed_, 10);
  for (const float expected : {12.0f, 14.0f, 16.0f}) {
    thrust->Update();
    EXPECT_FLOAT_EQ(thrust->speed_, expected);
  }
  data_->thrustAccel_ = false;
  data_->trajectory_ = BulletData::TRAJECT_HOMING;
  EXPECT_FLOAT_EQ(Fire(Shooter())->speed_, 15);
}

TEST_F(BulletWorld, ARocketTurnsHalfBackAndFollowsStraight) {
  data_->trajectory_ = BulletData::TRAJECT_ROCKET;
  auto b = Fire(Shooter(), 60);
  EXPECT_EQ(b->followTraject_, BulletData::TRAJECT_STRAIGHT);
  // The angle is moved away from the 60 it was fired at, so that entering the follow state has
  // something to undo: halfway from 100 back to 60 is 80.
  b->rotate_ = 100;
  b->speesMaxOrg_ = 0;
  b->ChangeState(Bullet::STATE_FOLLOW);
  EXPECT_FLOAT_EQ(b->rotate_, 80);
  EXPECT_FLOAT_EQ(b->speed_, 10);  // the data's speed when none was kept
  // GetTraject answers by phase; in the follow state it gives the follow trajectory, no longer the
  // rocket's.
  EXPECT_EQ(b->GetTraject(), BulletData::TRAJECT_STRAIGHT);
}

// --- leaving the shot ---

TEST_F(BulletWorld, AShotIsHiddenOnItsEightySecondUpdate) {
  auto b = Fire(Shooter());
  // The state is asserted after each update, so a shot that leaves early stops the test at the
  // update where it happened.
  for (int32_t k = 1; k <= 81; ++k) {
    Step(*b);
    ASSERT_EQ(b->state_, Bullet::STATE_SHOT) << "update " << k;
  }
  Step(*b);
  EXPECT_EQ(b->state_, Bullet::STATE_FOLLOW_READY);
  const float x = b->x_;
  Step(*b);
  EXPECT_EQ(b->x_, x);  // hidden: it neither counts nor moves
}

// Each of the last two cases changes one condition of the first: the trail is missing, or the
// trajectory is a missile's. Both bullets are just as far outside and stay in the shot state.
TEST_F(BulletWorld, OnlyATrailedNonMissileLeavesByTheScreen) {
  const struct {
    int32_t traject;
    bool trail;
    bool leaves;
  } cases[] = {
      {BulletData::TRAJECT_STRAIGHT, true, true},
      {BulletData::TRAJECT_STRAIGHT, false, false},
      {BulletData::TRAJECT_MISSILE, true, false},
  };
  for (const auto& c : cases) {
    data_->trajectory_ = c.traject;
    // One empty entry is enough to make the script count as a trail; a script of length 0 means
    // none.
    data_->locusEffect_ = c.trail ? game::EffectScript({sys::Array<sys::Array<int32_t>>(0)}) : game::EffectScript(0);
    data_->locusInterval_ = 50;
    auto b = Fire(Shooter());
    b->view_ = view_;
    b->x_ = 400;  // beyond 360 to the camera's right
    Step(*b);  // the trail starts on the first move
    Step(*b);
    EXPECT_EQ(b->state_ == Bullet::STATE_FOLLOW_READY, c.leaves) << c.traject << " trail " << c.trail;
  }
}

// --- the script ---

TEST_F(BulletWorld, ScriptEntriesRunTheirStepsPlusOne) {
  auto b = Following(0, 500, 90, 10);
  b->AddScriptSpeed(20, 2);
  b->AddScriptWait(0);
  b->AddScriptState(Bullet::STATE_LOST);
  const float speeds[] = {10, 15, 20};
  for (const float s : speeds) {
    ASSERT_EQ(b->GetFirstScriptId(), Bullet::SCR_SPEED);
    b->ExecScript();
    EXPECT_FLOAT_EQ(b->speed_, s);
  }
  // The speed ended in the last step; the wait of 0 and the state change
  // ran and went in it too.
  EXPECT_EQ(b->GetFirstScriptId(), -1);
  EXPECT_EQ(b->state_, Bullet::STATE_LOST);
}

TEST_F(BulletWorld, AHitEntryHoldsEverythingBehindIt) {
  auto b = Following(0, 500, 90, 10);
  // This entry does not end by being run, so the state change queued behind it is not reached and
  // both are still there after three calls.
  b->AddScript({{Bullet::SCR_HIT}, nullptr});
  b->AddScriptState(Bullet::STATE_LOST);
  for (int32_t k = 0; k < 3; ++k) b->ExecScript();
  EXPECT_EQ(b->GetScript().size(), 2u);
  EXPECT_EQ(b->state_, Bullet::STATE_FOLLOW);
  const auto head = b->GetFirstScript();
  ASSERT_TRUE(head.has_value());
  EXPECT_EQ((*head)[1], 3);  // counted each time it held
  // Clearing is what removes a holding entry here; afterwards the first script is an empty
  // optional, not an empty record.
  b->ClearScript();
  EXPECT_FALSE(b->GetFirstScript().has_value());
}

TEST_F(BulletWorld, ATurnToFixedAnglesEases) {
  auto b = Following(0, 500, 90, 10);
  // Four steps take five calls: 90 + 40 * k / 4 for k from 0 to 4. The yaw goes from 0 to 20
  // alongside and is there at the same call.
  b->AddScriptRotate(130, 20, 4);
  for (const float r : {90.0f, 100.0f, 110.0f, 120.0f, 130.0f}) {
    b->ExecScript();
    EXPECT_FLOAT_EQ(b->rotate_, r);
  }
  EXPECT_FLOAT_EQ(b->rotateZ_, 20);
  EXPECT_TRUE(b->GetScript().empty());
}

// No limit is passed, yet one call turns by 8 degrees at most: straight up would need 90 and gets
// from 90 to 82. The last point is 1 up at a distance of 100, about 0.57 degrees off, which is
// under the degree that is needed to turn.
TEST_F(BulletWorld, ATurnTowardAPointTakesAtMostItsLargestStep) {
  const struct {
    int32_t x, y, h;
    float rotate, rotateZ;
  } cases[] = {
      {0, 0, 100, 82, 0},   // straight up: the nose rises by 8
      {0, -100, 0, 90, 8},  // into the depth: the yaw grows by 8
      {100, 0, 1, 90, 0},   // less than a degree off: no turn
  };
  for (const auto& c : cases) {
    auto b = Following(0, 500, 90, 10);
    // Following placed the bullet at height 500; putting it at 0 makes it stand at the origin, so
    // the points in the table are directions as well.
    b->h_ = 0;
    b->AddScriptRotate(nullptr, c.x, c.y, c.h, 5);
    b->ExecScript();
    EXPECT_NEAR(b->rotate_, c.rotate, 1e-3) << c.x << "," << c.y << "," << c.h;
    EXPECT_NEAR(b->rotateZ_, c.rotateZ, 1e-3) << c.x << "," << c.y << "," << c.h;
    // The entry stays queued after its first call, even in the case where there was nothing to
    // turn.
    EXPECT_EQ(b->GetScript().size(), 1u);
  }
}

TEST_F(BulletWorld, ATurnTowardAFighterAimsAtItsNextPosition) {
  auto target = PlaneUnit();
  target->SetPosition(0, 0, 90);
  target->rotate_ = 90;
  target->speed_ = 10;  // next at (10, 0, 90): straight above the bullet
  auto b = Following(10, 0, 90, 10);
  // Turning from 90 to straight up at 0 would take the full 90 degrees; the nose stops at 45, and
  // the entry is gone after this one call.
  b->AddScriptRotate(target, 0, 0, 0, 45, 0);
  b->ExecScript();
  EXPECT_NEAR(b->rotate_, 45, 1e-3);
  EXPECT_TRUE(b->GetScript().empty());
}

// --- trails and landing ---

TEST_F(BulletWorld, TrailPointsKeepTheirSpacingAcrossSteps) {
  data_->locusEffect_ = game::EffectScript({sys::Array<sys::Array<int32_t>>(0)});
  data_->locusInterval_ = 10;
  auto b = Following(0, 100, 90, 25);
  // Three steps of 25 reach 75, and points 10 apart end at 70. The 5 left over must be carried
  // from step to step: starting afresh at the bullet each time would shift the points after 20.
  for (int32_t k = 0; k < 3; ++k) Step(*b);
  std::vector<float> xs;
  for (const auto& e : App().effectObjects_) xs.push_back(e->param_[game::Effect::PARAM_X]);
  EXPECT_EQ(xs, (std::vector<float>{10, 20, 30, 40, 50, 60, 70}));
}

// A trail whose last point lies across the field from the bullet lays a
// bounded row of points and the step returns.
TEST_F(BulletWorld, ATrailAcrossTheFieldIsLaidInBoundedSteps) {
  data_->locusEffect_ = game::EffectScript({sys::Array<sys::Array<int32_t>>(0)});
  data_->locusInterval_ = 1;
  auto b = Following(0, 100, 90, 25);
  Step(*b);
  // The first step's points are dropped so that the count below covers the one long step.
  App().effectObjects_.clear();
  // At this size neighbouring floats lie 65536 apart, so adding a spacing of 1 leaves the value
  // unchanged. A loop that runs until it reaches the bullet would not end; the number of points
  // has to be bounded instead.
  b->locus_ = std::array<float, 3>{-1e12f, 0, 100};
  Step(*b);
  EXPECT_LE(App().effectObjects_.size(), 1024u);
  ASSERT_TRUE(b->locus_.has_value());
  EXPECT_LT((*b->locus_)[0], b->x_) << "the trail stops short of the bullet";
}

TEST_F(BulletWorld, AShotsTrailDriftsWithTheShooter) {
  data_->locusEffect_ = game::EffectScript({sys::Array<sys::Array<int32_t>>(0)});
  data_->locusInterval_ = 10;
  // The shot's own speed of 30 must not show up in the trail; the drift of 3 is the shooter's
  // speed.
  data_->speed_ = 30;
  auto b = Fire(Shooter(game::CreatureData::AREA_SKY, 90, 3));
  b->view_ = view_;
  Step(*b);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(App().effectObjects_.empty());
  for (const auto& e : App().effectObjects_) EXPECT_NEAR(e->param_[game::Effect::PARAM_INERTIAL_X], 3, 1e-4);
}

TEST_F(BulletWorld, TrailsWithoutSpacingOrAttributeEffectLayNothing) {
  data_->locusEffect_ = game::EffectScript({sys::Array<sys::Array<int32_t>>(0)});
  data_->locusInterval_ = 0;  // would lay its points on one spot for ever
  data_->attrEffectId_ = sys::Array<int32_t>({-1, 5});
  data_->attrEffectParam_ = sys::Array<int32_t>({10, 0});
  auto b = Following(0, 100, 90, 25);
  b->attribute_ = game::AttributeData::ID_BEEM;  // beyond the data's ids
  Step(*b);
  Step(*b);
  EXPECT_TRUE(App().effectObjects_.empty());
  // An attribute without an effect must not even start its trail, or the first point of a later
  // one would be laid from an old place.
  EXPECT_FALSE(b->attrLocus_.has_value());
  // Index 1 names effect 5, so the same bullet now lays an attribute trail, while the trail with
  // spacing 0 still adds nothing.
  b->attribute_ = 1;
  Step(*b);
  Step(*b);
  EXPECT_EQ(EffectIds(), (std::vector<int32_t>{5, 5, 5, 5}));
}

TEST_F(BulletWorld, AFollowingBulletLandsOnTheGroundAndIsLost) {
  data_->hitReal_ = true;
  // On land the first id is the hole and the last the ground hit, with an explosion's own effect
  // between them; the sea answers with a single one. An explosion shakes the view by its size plus
  // one, other hits not at all.
  const struct {
    int32_t landform, size;
    bool explosion;
    std::vector<int32_t> effects;
    int32_t shake;
  } cases[] = {
      {0, 1, true, {35, 31, 33}, 2},
      {0, 0, false, {36, 34}, 0},
      {game::AreaData::LANDFORM_SEA, 1, true, {23}, 2},
      {game::AreaData::LANDFORM_SEA, 2, true, {23}, 3},
      {game::AreaData::LANDFORM_SEA, 0, false, {21}, 0},
  };
  for (const auto& c : cases) {
    App().effectObjects_.clear();
    App().field_ = std::make_shared<game::Field>();
    App().field_->landform_ = c.landform;
    data_->hitSize_ = c.size;
    data_->hitExplosion_ = c.explosion;
    // One view serves every case, and a shake left by the case before would be read as this one's,
    // most of all in the last, which expects 0.
    view_->isShake_ = false;
    view_->shakeScale_ = 0;
    auto b = Following(0, 10, 135, 15);
    Step(*b);
    EXPECT_EQ(b->state_, Bullet::STATE_LOST) << c.landform << "/" << c.size;
    EXPECT_NEAR(b->h_, 0, 1e-4);
    // At 135 degrees a speed of 15 is 10.61 along x and as much down. The bullet has 10 to fall,
    // so the step is cut to 10 / 10.61 of itself and x ends at 10.
    EXPECT_NEAR(b->x_, 10, 1e-3);  // stopped where it met the ground
    EXPECT_EQ(EffectIds(), c.effects) << c.landform << "/" << c.size;
    EXPECT_EQ(view_->shakeScale_, c.shake) << c.landform << "/" << c.size;
  }
  // The ground hit of an explosion waits a step (two at size 0); the hole
  // fades after 60 frames.
  App().effectObjects_.clear();
  App().field_->landform_ = 0;
  data_->hitSize_ = 0;
  data_->hitExplosion_ = true;
  auto b = Following(0, 10, 180, 15);
  Step(*b);
  // Compared with the size 0 hit in the table, the explosion adds 32 between hole and ground hit,
  // which makes the ground hit entry 2, the one whose delay is read below.
  ASSERT_EQ(EffectIds(), (std::vector<int32_t>{36, 32, 34}));
  EXPECT_EQ(App().effectObjects_[0]->GetFrameLength(), 60);
  EXPECT_EQ(App().effectObjects_[2]->delay_, 2);
}

// A bullet that stands on the ground without sinking lands where it is
// (no share of a step of zero fall to scale by), and a hit size past the
// tables' largest takes their largest effects.
TEST_F(BulletWorld, ALandingWithoutFallOrBeyondTheSizesStaysInTheTables) {
  data_->hitReal_ = true;
  data_->hitSize_ = 7;
  data_->hitExplosion_ = true;
  App().field_ = std::make_shared<game::Field>();
  auto b = Following(30, 0, 90, 0);
  Step(*b);
  EXPECT_EQ(b->state_, Bullet::STATE_LOST);
  EXPECT_EQ(b->x_, 30);
  EXPECT_EQ(b->h_, 0);
  EXPECT_EQ(EffectIds(), (std::vector<int32_t>{35, 31, 33}));
  // The same row as an explosion of size 2 gives in the hit info test, so 7 is read as the largest
  // size there.
  EXPECT_EQ(b->GetHitInfo(PlaneUnit())[0], (Bullet::HitInfoRow{38, 0, 9}));
}

TEST_F(BulletWorld, ABulletThatHitsAStandingTargetNeverTouchesTheGround) {
  auto target = PlaneUnit();
  auto b = Fire(Shooter(), 180, {target});
  // Marked as a hit before the follow state is entered, so the bullet follows as one that is going
  // to strike its target.
  b->hit_[0] = true;
  b->ChangeState(Bullet::STATE_FOLLOW);
  b->h_ = 10;
  Step(*b);
  EXPECT_EQ(b->state_, Bullet::STATE_FOLLOW);
  // The height is down to 0 and the next step goes below it, with the bullet still following:
  // while the target stands, the ground does not stop it.
  EXPECT_NEAR(b->h_, 0, 1e-4);
  Step(*b);
  EXPECT_LT(b->h_, 0);
  // Once the target is going down the ground counts again, and the bullet, by now below it, is
  // lost on the next step.
  target->state_ = Fighter::STATE_CRASH;
  Step(*b);
  EXPECT_EQ(b->state_, Bullet::STATE_LOST);
}

// --- the picture ---

TEST_F(BulletWorld, AMissilesFrameFollowsItsYaw) {
  data_->trajectory_ = BulletData::TRAJECT_MISSILE;
  data_->frame_ = -1;
  const struct {
    float yaw;
    int32_t frame;
    bool mirrored;
  } cases[] = {{120, 1, true}, {100, 2, false}, {10, 0, false}, {330, 0, false},
               {30, 1, false}, {150, 0, true},  {205, 3, true}, {250, 4, false}};
  for (const auto& c : cases) {
    // Records add up until they are cleared, and the size check below wants exactly this bullet's.
    App().ClearZSortObjects(0);
    auto b = Following(20, 30, 80, 10);
    b->rotateZ_ = c.yaw;
    b->Render(5, 7);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u) << c.yaw;
    const auto& r = drawn[0];
    EXPECT_EQ(r[AppData::GOBJP_TYPE], AppData::GOBJTYPE_BULLET);
    EXPECT_EQ(r[AppData::GOBJP_FRAME], c.frame) << c.yaw;
    EXPECT_EQ(r[AppData::GOBJP_SCALE_X], c.mirrored ? -100 : 100) << c.yaw;
    // The angle is in hundredths of a degree, so 80 becomes 8000. A picture flipped by a negative
    // x scale has to turn the other way to keep its heading, hence the changed sign.
    EXPECT_EQ(r[AppData::GOBJP_ANGLE], c.mirrored ? -8000 : 8000) << c.yaw;
    EXPECT_EQ(r[AppData::GOBJP_X], 25);
    // Screen y runs down while height runs up, so the height is subtracted from the offset.
    EXPECT_EQ(r[AppData::GOBJP_Y], 7 - 30);
  }
}

TEST_F(BulletWorld, AFarBulletInPerspectiveIsNotDrawn) {
  view_->perspective_ = true;
  // The limit of the depth lies between 20000 and 25000 into the picture; past it no record is
  // made at all.
  const struct {
    float y;
    bool drawn;
  } cases[] = {{0, true}, {-20000, true}, {-25000, false}};
  for (const auto& c : cases) {
    App().ClearZSortObjects(0);
    auto b = Following(50, 40, 90, 10);
    b->y_ = c.y;
    b->Render(0, 0);
    EXPECT_EQ(Drawn().size(), c.drawn ? 1u : 0u) << c.y;
    EXPECT_EQ(b->x_, 50);  // drawn where it projects, kept where it is
    EXPECT_EQ(b->h_, 40);
  }
}

// The exhaust of a bullet whose effect record is missing raises the
// platform's error instead of reading through nothing, and the bullet
// keeps its place.
TEST_F(BulletWorld, AnExhaustWithoutItsRecordFailsAndTheBulletStaysPut) {
  view_->perspective_ = true;
  data_->thrustEffect_ = 41;
  // The id has a place in the table but an empty pointer in it, outside the 40 records the fixture
  // fills.
  Put(App().effectData_, 41, std::shared_ptr<game::EffectData>());
  auto b = Following(50, 40, 90, 10);
  // Under perspective the bullet is drawn at its projected place, so its own x and height must
  // hold again even when Render leaves by the exception.
  EXPECT_THROW(b->Render(0, 0), sys::NullReferenceException);
  EXPECT_EQ(b->x_, 50);
  EXPECT_EQ(b->h_, 40);
  EXPECT_EQ(Drawn().size(), 1u);  // the bullet itself went in first
}

TEST_F(BulletWorld, HiddenBulletsAreNotDrawn) {
  // The records are not cleared between the states, so a single one from any of the three would
  // fail the check at the end.
  for (const int32_t state : {Bullet::STATE_FOLLOW_READY, Bullet::STATE_EXPLODE, Bullet::STATE_LOST}) {
    auto b = Following(0, 0, 90, 10);
    b->state_ = state;
    b->Render(0, 0);
  }
  EXPECT_TRUE(Drawn().empty());
}

// --- hit queries ---

TEST_F(BulletWorld, HitQueriesFindTargetsById) {
  auto a = PlaneUnit(), c = PlaneUnit();
  a->id_ = 7;
  c->id_ = 9;
  auto b = Fire(Shooter(), 90, {a, c});
  b->hit_ = {false, true};
  b->critical_ = {true, true};
  // A different object with the same id must be found as the second target; comparing pointers
  // would miss it.
  auto twin = std::make_shared<Fighter>();
  twin->id_ = 9;
  auto stranger = std::make_shared<Fighter>();
  stranger->id_ = 4;
  EXPECT_EQ(b->GetHitIndex(twin), 1);
  EXPECT_EQ(b->GetHitIndex(stranger), -1);
  EXPECT_TRUE(b->IsTarget(a));
  EXPECT_FALSE(b->IsHit(a));
  // Both critical flags are set, so the hit flag alone separates this answer from the one for the
  // twin.
  EXPECT_FALSE(b->IsCriticalHit(a));  // critical but missed
  EXPECT_TRUE(b->IsCriticalHit(twin));
}

TEST_F(BulletWorld, HitInfoByAttributeSizeAndAffinity) {
  auto attribute = std::make_shared<game::AttributeData>();
  // The eight ids share one record in which entry 1 is the single value that differs, so only a
  // bullet and a creature of attribute 1 bring it into play.
  attribute->affinities_ = sys::Array<int32_t>({2, 1, 2, 2, 2, 2, 2, 2});
  for (int32_t id = 0; id < 8; ++id) Put(App().attributeData_, id, attribute);
  auto weak = CreatureUnit(6, [](game::CreatureData& d) { d.attribute_ = 1; });
  auto plane = PlaneUnit();
  using Info = Bullet::HitInfo;
  // A row of -1 fills the second place when there is just one effect; the explosion of attribute 7
  // uses both. For attribute 1 the ids 41, 40 and 39 go down with the size, and a weak creature
  // moves size 2 to 40. At size 0 there is nothing smaller, and the row is 39.
  const struct {
    int32_t attribute, size;
    bool explosion;
    bool creature;
    Info info;
  } cases[] = {
      {0, 1, false, false, {{{46, 0, 15}, {-1, -1, -1}}}},
      {0, 2, true, false, {{{38, 0, 9}, {-1, -1, -1}}}},
      {0, 2, true, true, {{{38, 0, 9}, {-1, -1, -1}}}},  // an explosion never shrinks
      {1, 2, false, false, {{{41, 0, 16}, {-1, -1, -1}}}},
      {1, 2, false, true, {{{40, 0, 15}, {-1, -1, -1}}}},  // affinity 1: one size smaller
      {1, 0, false, true, {{{39, 1, 14}, {-1, -1, -1}}}},
      {7, 1, true, false, {{{214, 0, 9}, {37, 0, -1}}}},
      {6, 3, false, false, {{{212, 1, 17}, {-1, -1, -1}}}},
  };
  for (const auto& c : cases) {
    data_->hitSize_ = c.size;
    data_->hitExplosion_ = c.explosion;
    auto b = Fire(Shooter());
    b->attribute_ = c.attribute;
    EXPECT_EQ(b->GetHitInfo(c.creature ? weak : plane), c.info) << c.attribute << "/" << c.size;
  }
}

TEST_F(BulletWorld, ShockShakeAndColour) {
  data_->hitStruckShock_ = 11;
  data_->hitSize_ = 2;
  data_->hitExplosion_ = true;
  auto b = Fire(Shooter());
  EXPECT_EQ(b->GetStruckShock(false), 11);
  EXPECT_EQ(b->GetStruckShock(true), 16);
  // The same rule as for a landing explosion: size 2 plus one.
  EXPECT_EQ(b->GetShakeScale(), 3);
  EXPECT_EQ(b->GetArmsCategory(), -1);
  const struct {
    int32_t attribute, r, g, b;
  } colours[] = {{1, 255, 180, 180}, {2, 255, 255, 180}, {3, 180, 255, 255}, {4, 155, 110, 0}, {7, 255, 255, 255}};
  for (const auto& c : colours) {
    b->attribute_ = c.attribute;
    EXPECT_EQ(b->GetAttributeColor(), orvel::Graphics::GetColorOfRGB(c.r, c.g, c.b)) << c.attribute;
  }
}

// --- copies ---

TEST_F(BulletWorld, ACopyJoinsNoListAndSharesNoArrays) {
  auto target = PlaneUnit();
  auto b = Fire(Shooter(), 70, {target});
  b->influence_[0] = 80;
  b->badEnchantRatio_[3] = 5;
  // Turned away from the 70 it was fired at, so that the copy's first angle can be traced: it is
  // the angle at the time of copying, 110, and not that of the shot.
  b->rotate_ = 110;
  b->AddScriptWait(5);
  b->locus_ = std::array<float, 3>{1, 2, 3};
  const Bullet copy(*b);
  // Shot entered the original into the application's list; a copy that entered itself too would be
  // stepped and drawn as a second bullet.
  EXPECT_EQ(App().bullets_.size(), 1u);
  EXPECT_TRUE(copy.GetScript().empty());
  EXPECT_FLOAT_EQ(copy.rotateFirst_, 110);
  EXPECT_FLOAT_EQ(copy.rotate_, 110);
  // The targets are the same fighters: the copy has its own arrays of values, but points at the
  // units the original was fired at.
  EXPECT_EQ(copy.targets_, b->targets_);
  EXPECT_EQ(copy.influence_[0], 80);
  // The original is changed after the copy was made; shared storage would show 10, 0 and 9 in the
  // copy instead of 80, 5 and 1.
  b->influence_[0] = 10;
  b->badEnchantRatio_[3] = 0;
  b->locus_->at(0) = 9;
  EXPECT_EQ(copy.influence_[0], 80);
  EXPECT_EQ(copy.badEnchantRatio_[3], 5);
  EXPECT_EQ(copy.locus_->at(0), 1);
  // The copy starts with an empty script without having taken the wait entry out of the original.
  EXPECT_EQ(b->GetScript().size(), 1u);
}

}  // namespace
}  // namespace gametest
