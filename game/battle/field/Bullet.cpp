#include "game/battle/field/Bullet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/sys/Exception.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/BulletData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

bool Falls(int32_t traject) {
  return traject == BulletData::TRAJECT_FALL || traject == BulletData::TRAJECT_VERTICAL_FALL;
}

}  // namespace

Bullet::Bullet(std::shared_ptr<BulletData> data) : data_(std::move(data)) {
  if (data_) attribute_ = data_->attribute_;
}

BulletPtr Bullet::Shot(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                       const std::vector<std::shared_ptr<Fighter>>& targets, const sys::Array<int32_t>& influence,
                       std::shared_ptr<SkillData> skill, std::shared_ptr<Parts> parts,
                       const sys::Array<int32_t>& cact, std::shared_ptr<BulletData> bullet, int32_t x, int32_t y,
                       int32_t h, int32_t depth, int32_t dir, float rotate) {
  if (!from) throw sys::ArgumentNullException(u"from");
  if (!bullet) throw sys::ArgumentNullException(u"bullet");
  auto b = std::make_shared<Bullet>(bullet);
  b->view_ = from->GetViewport();
  b->shotDirection_ = dir;
  b->from_ = from;
  b->target_ = target;
  b->targets_ = targets;
  b->influence_ = influence;
  b->rotateFirst_ = b->rotate_ = rotate;
  b->x_ = static_cast<float>(x);
  b->y_ = static_cast<float>(y);
  b->h_ = b->baseH_ = static_cast<float>(h);
  // A shot point without a depth keeps the mark rather than wrapping it.
  b->depth_ = depth == Fighter::NO_VALUE ? depth : depth - y * 200;
  b->shotTraject_ = b->followTraject_ = bullet->trajectory_;
  b->speed_ = b->speedMax_ = b->speesMaxOrg_ = static_cast<float>(bullet->speed_);
  const size_t n = targets.size();
  b->hitStruckOffset_.assign(n, {});
  b->hit_.assign(n, false);
  b->hitPower_.assign(n, 0);
  b->damage_.assign(n, 0);
  b->criticalPower_.assign(n, 0);
  b->critical_.assign(n, false);
  b->attackTechnique_.assign(n, 0);
  b->parts_ = std::move(parts);
  b->skill_ = std::move(skill);
  b->cact_ = cact;
  if (bullet->trajectory_ == BulletData::TRAJECT_ROCKET) b->followTraject_ = BulletData::TRAJECT_STRAIGHT;
  if (Falls(bullet->trajectory_)) {
    if (from->GetArea() == 2) {
      // Dropped from the sky.
      b->speedMax_ = b->speesMaxOrg_ = 0;
    } else {
      // A ground or sea unit fires the shell straight.
      if (b->speedMax_ == 0) b->speedMax_ = 30;
      if (b->speesMaxOrg_ == 0) b->speesMaxOrg_ = 30;
      b->shotTraject_ = b->followTraject_ = BulletData::TRAJECT_STRAIGHT;
    }
  }
  b->shotSpeed_ = b->speedMax_;
  if (bullet->thrustAccel_) {
    b->shotSpeed_ /= 3;
  } else if (b->GetTraject() == BulletData::TRAJECT_HOMING) {
    b->shotSpeed_ /= 2;
  }
  b->speed_ = b->shotSpeed_;
  b->shooterVector_ = from->GetMoveVectorSpeed();
  AppData::GetInstance().bullets_.push_back(b);
  const int32_t traject = b->GetTraject();
  if (Falls(traject)) {
    b->advanceVector_ = {0, 0, -1};
  } else if (traject == BulletData::TRAJECT_HIGH) {
    b->advanceVector_ = {0, 0, 1};
  } else {
    b->advanceVector_ = {std::sin(Radians(b->rotate_)), 0, std::cos(Radians(b->rotate_))};
  }
  return b;
}

BulletPtr Bullet::Shot(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                       const std::vector<std::shared_ptr<Fighter>>& targets, const sys::Array<int32_t>& influence,
                       std::shared_ptr<SkillData> skill, std::shared_ptr<Parts> parts, int32_t x, int32_t y,
                       int32_t h, int32_t depth, int32_t dir, float rotate) {
  auto bullet = parts ? parts->GetBullet() : nullptr;
  return Shot(from, target, targets, influence, std::move(skill), std::move(parts), sys::Array<int32_t>(),
              std::move(bullet), x, y, h, depth, dir, rotate);
}

BulletPtr Bullet::Shot(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                       const std::vector<std::shared_ptr<Fighter>>& targets, const sys::Array<int32_t>& influence,
                       std::shared_ptr<SkillData> skill, const sys::Array<int32_t>& cact, int32_t x, int32_t y,
                       int32_t h, int32_t depth, int32_t dir, float rotate) {
  std::shared_ptr<BulletData> bullet;
  const auto& table = AppData::GetInstance().bulletData_;
  if (!cact.IsNull() && cact.Length() > 10 && !table.IsNull() && cact[10] >= 0 && cact[10] < table.Length()) {
    bullet = table[cact[10]];
  }
  return Shot(from, target, targets, influence, std::move(skill), nullptr, cact, std::move(bullet), x, y, h, depth,
              dir, rotate);
}

std::array<float, 3> Bullet::GetFrontVector() const {
  const float r = Radians(rotate_);
  if (rotateZ_ == 0) return {std::sin(r), 0, std::cos(r)};
  const float z = Radians(rotateZ_);
  return {std::sin(r) * std::cos(z), -std::sin(r) * std::sin(z), std::cos(r)};
}

std::array<float, 3> Bullet::GetMoveVector() {
  auto m = GetFrontVector();
  for (auto& c : m) c *= speed_;
  if (state_ == STATE_FOLLOW && followTraject_ != BulletData::TRAJECT_MISSILE) {
    for (size_t i = 0; i < 3; ++i) m[i] += targetVector_[i];
  } else if (state_ == STATE_SHOT) {
    if (Falls(shotTraject_)) {
      const float f = static_cast<float>(frame_);
      m[2] = std::max(m[2] - 0.09f * f * f, -static_cast<float>(data_ ? data_->speed_ : 0));
      const float e = orvel::Graph::Easing(0.0f, 1.0f, 20.0f, f, 0.0f);
      rotate_ = Util::AdjustAngle(rotate_);
      if (rotate_ < 135) {
        rotate_ = std::min(rotate_ + e, 135.0f);
      } else if (rotate_ > 225) {
        rotate_ = std::max(rotate_ - e, 225.0f);
      }
    } else if (shotTraject_ == BulletData::TRAJECT_MISSILE && frame_ <= 4) {
      m[2] -= 2;
    }
    for (size_t i = 0; i < 3; ++i) m[i] += shooterVector_[i];
  }
  return m;
}

}  // namespace game
