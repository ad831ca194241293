// Bullet paths of the passive scene: the outline seen from a shot's
// direction, straight shots set back so that they arrive at their impact
// frame on (or beside) the target's outline, and missiles steered by a wait,
// a turn and a steer into their impact point.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/runtime/math/OrvelMath.h"
#include "framework/app/Config.h"
#include "game/data/CreatureData.h"
#include "game/core/Util.h"
#include "tests/game/battle/screen/PassiveKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::Bullet;
using game::BulletData;
using game::FieldUnit;
using game::Fighter;

class PathFit : public PassiveWorld {
 protected:
  // The attack of the player's first member at the target with one shot,
  // the scene built without paths.
  std::shared_ptr<Bullet> Ready(const std::shared_ptr<FieldUnit>& target, int32_t traject) {
    actor_ = Member(0);
    auto b = Shot(actor_, target, traject);
    Attack(actor_, {target});
    EXPECT_TRUE(battle_->_initPassiveScene(true));
    return b;
  }
  // Poses of a target standing at (x, 0, h), rising by rise a frame.
  static BattleForm::PassiveFrameList Frames(const Fighter& f, float x, float h, float rise = 0) {
    BattleForm::PassiveFrameList frames;
    for (int32_t i = 0; i < 60; ++i) frames.push_back({x, 0, h + rise * static_cast<float>(i), f.rotate_, 0});
    return frames;
  }
  // Steps the bullet as the battle does (Update, then its move) until it
  // crosses the depth y; the frame and point of the crossing.
  static std::optional<std::pair<int32_t, std::array<float, 3>>> Fly(Bullet& b, float y, int32_t frames) {
    for (int32_t f = 1; f <= frames; ++f) {
      const std::array<float, 3> last = {b.x_, b.y_, b.h_};
      b.Update();
      b.x_ += b.vx_;
      b.y_ += b.vy_;
      b.h_ += b.vh_;
      const float before = last[1] - y, after = b.y_ - y;
      if (after == 0 || (before < 0) != (after < 0)) {
        const float k = after == before ? 1.0f : before / (before - after);
        return std::pair{f, std::array<float, 3>{last[0] + (b.x_ - last[0]) * k, y, last[2] + (b.h_ - last[2]) * k}};
      }
    }
    return std::nullopt;
  }
  const BattleForm::PassiveAction& Action() const { return Group(0).actions_[0]; }

  std::shared_ptr<FieldUnit> actor_;
};

TEST_F(PathFit, TheOutlineTurnsWithTheShotAndThePoseIsKept) {
  const auto target = Target(0);
  Fighter& f = *target->fighter_;
  f.SetPosition(5, 6, 7);
  const auto straight = BattleForm::TransformDomain(f, 100, 3, 20, f.rotate_, 0);
  ASSERT_EQ(straight.edges.size(), 4u);
  EXPECT_EQ(f.x_, 5);
  EXPECT_EQ(f.y_, 6);
  EXPECT_EQ(f.h_, 7);
  // Seen level, the outline stands at x across and h up (screen y down).
  EXPECT_FLOAT_EQ(straight.rect[2], 40);
  EXPECT_FLOAT_EQ(straight.rect[3], 30);
  const auto& outline = *f.GetDomain();
  EXPECT_FLOAT_EQ(straight.edges[0][0], outline[0][0] + 100);
  EXPECT_FLOAT_EQ(straight.edges[0][1], outline[0][1] - 20);
  // A quarter turn: (X, Y) becomes (-Y, X); the normals turn alike.
  const auto turned = BattleForm::TransformDomain(f, 100, 3, 20, f.rotate_, 90);
  EXPECT_NEAR(turned.rect[0], -(straight.rect[1] + straight.rect[3]), 1e-3);
  EXPECT_NEAR(turned.rect[1], straight.rect[0], 1e-3);
  EXPECT_NEAR(turned.rect[2], 30, 1e-3);
  EXPECT_NEAR(turned.rect[3], 40, 1e-3);
  EXPECT_NEAR(turned.edges[0][4], -straight.edges[0][5], 1e-5);
  EXPECT_NEAR(turned.edges[0][5], straight.edges[0][4], 1e-5);
}

TEST_F(PathFit, AStraightHitArrivesOnTheOutlineAtItsImpactFrame) {
  for (const bool movable : {true, false}) {
    for (int64_t seed = 1; seed <= 5; ++seed) {
      Fresh();
      const auto target = Target(0);
      if (!movable) target->fighter_->creature_->speedRank_ = Fighter::SPEEDRANK_STOP;
      auto b = Ready(target, BulletData::TRAJECT_STRAIGHT);
      b->hit_ = {true};
      b->speed_ = b->speedMax_ = 12;
      Fighter& f = *target->fighter_;
      const auto frames = Frames(f, 60, 0);
      game::Util::Randomize(seed);
      ASSERT_TRUE(battle_->FollowBullet(Action(), f, *b, 0, 1, 30, frames));
      EXPECT_EQ(b->state_, Bullet::STATE_FOLLOW);
      EXPECT_EQ(b->hitFrame_, 30);
      // Flying right, it meets the outline's left edge within its span.
      const auto rect = BattleForm::TransformDomain(f, 60, 0, 0, f.rotate_, 0).rect;
      EXPECT_NEAR(b->hitPoint_[0], rect[0], 1e-3);
      EXPECT_GE(-b->hitPoint_[2], rect[1] + 1);
      EXPECT_LE(-b->hitPoint_[2], rect[1] + rect[3] - 1);
      EXPECT_EQ(b->hitStruckOffset_[0][0], b->hitPoint_[0] - 60);
      const auto at = Fly(*b, b->hitPoint_[1] + 1000, 30);
      EXPECT_FALSE(at.has_value()) << "the shot keeps its depth";
      EXPECT_NEAR(b->x_, b->hitPoint_[0], 1e-2) << "movable " << movable << " seed " << seed;
      EXPECT_NEAR(b->h_, b->hitPoint_[2], 1e-2);
    }
  }
}

TEST_F(PathFit, AnImmovableTargetIsStruckFromTheBottomUp) {
  const auto target = Target(0);
  target->fighter_->creature_->speedRank_ = Fighter::SPEEDRANK_STOP;
  auto b = Ready(target, BulletData::TRAJECT_STRAIGHT);
  b->hit_ = {true};
  Fighter& f = *target->fighter_;
  const auto frames = Frames(f, 60, 0);
  float last = -1e9f;
  for (int32_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(battle_->FollowBullet(Action(), f, *b, i, 5, 30, frames));
    EXPECT_GT(b->hitPoint_[2], last) << "bullet " << i;
    last = b->hitPoint_[2];
  }
}

TEST_F(PathFit, AStraightMissInAWeavePassesBelowWhereTheTargetWas) {
  auto plane = PlaneUnit();
  plane->status_ = plane->statusMax_;
  GiveOutline(*plane, 40, 20);
  const auto target = PlaceUnit(enemies_, 0, plane, FieldUnit::TYPE_ENEMY);
  auto b = Ready(target, BulletData::TRAJECT_STRAIGHT);
  ASSERT_EQ(Group(0).action_, BattleForm::ACTION_MANEUVER);
  b->hit_ = {false};
  const auto frames = Frames(*plane, 0, 3000, 3);
  ASSERT_TRUE(battle_->FollowBullet(Action(), *plane, *b, 0, 1, 30, frames));
  const auto& pose = frames[30];
  const auto rect = BattleForm::TransformDomain(*plane, pose[0], pose[1], pose[2], pose[3], 0).rect;
  EXPECT_GT(-b->hitPoint_[2], rect[1] + rect[3]) << "below the outline";
  EXPECT_FLOAT_EQ(b->hitStruckOffset_[0][2], b->hitPoint_[2] - pose[2]);
}

TEST_F(PathFit, AMissileIsSteeredIntoItsImpactPoint) {
  for (const bool hit : {true, false}) {
    for (int64_t seed = 1; seed <= 3; ++seed) {
      Fresh();
      const auto target = Target(0);
      auto b = Ready(target, BulletData::TRAJECT_MISSILE);
      b->hit_ = {hit};
      Fighter& f = *target->fighter_;
      // Above the ground, which ends a missile's flight.
      const auto frames = Frames(f, 80, 100);
      game::Util::Randomize(seed);
      const int32_t hitFrame = 50;
      ASSERT_TRUE(battle_->FollowBullet(Action(), f, *b, 0, 1, hitFrame, frames)) << hit << " " << seed;
      const auto rect = BattleForm::TransformDomain(f, 80, 0, 100, f.rotate_, 0).rect;
      const float x = b->hitPoint_[0], y = -b->hitPoint_[2];
      // On the outline counts as on the target.
      const bool inside = x >= rect[0] && x <= rect[0] + rect[2] && y >= rect[1] && y <= rect[1] + rect[3];
      EXPECT_EQ(inside, hit) << "seed " << seed;
      if (!hit) {
        // In a band 30 high just above or below the target's span.
        const bool above = y < rect[1] && y >= rect[1] - 30;
        const bool below = y > rect[1] + rect[3] && y <= rect[1] + rect[3] + 30;
        EXPECT_TRUE(above || below) << y << " seed " << seed;
      }
      const auto at = Fly(*b, frames[hitFrame][1], 200);
      ASSERT_TRUE(at.has_value());
      EXPECT_NEAR(at->first, hitFrame, 1) << "seed " << seed;
      EXPECT_NEAR(at->second[0], b->hitPoint_[0], 6) << "seed " << seed;
      EXPECT_NEAR(at->second[2], b->hitPoint_[2], 6) << "seed " << seed;
    }
  }
}

TEST_F(PathFit, AShotWithoutAnOffsetEntryForItsTargetIsNotFitted) {
  const auto target = Target(0);
  auto b = Ready(target, BulletData::TRAJECT_STRAIGHT);
  b->hit_ = {true};
  b->hitStruckOffset_.clear();
  testsupport::ConfigSnapshot config;
  orvel::Config::PRINT = true;
  testsupport::ConsoleCapture console;
  EXPECT_FALSE(battle_->FollowBullet(Action(), *target->fighter_, *b, 0, 1, 30, Frames(*target->fighter_, 0, 0)));
  EXPECT_TRUE(console.Contains(u"hitStruckOffset_=0/0"));
  // Nor one at a target without an outline to strike.
  Fresh();
  const auto bare =
      PlaceUnit(enemies_, 0, CreatureUnit(6, [](game::CreatureData& c) { c.seb_ = 50; }), FieldUnit::TYPE_ENEMY);
  auto c = Ready(bare, BulletData::TRAJECT_STRAIGHT);
  c->hit_ = {true};
  EXPECT_FALSE(battle_->FollowBullet(Action(), *bare->fighter_, *c, 0, 1, 30, Frames(*bare->fighter_, 0, 0)));
}

}  // namespace
}  // namespace gametest
