#pragma once
// One projectile of a battle, fired by a weapon part or a creature action:
// where it flies from and how, the volley it belongs to, and for every
// target what its hit needs (attack power, hit power, critical power,
// technique). Shot creates a bullet and keeps it in AppData::bullets_ until
// the battle's bullet pass removes it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "game/model/GameObject.h"

namespace game {

class BulletData;
class Fighter;
class Parts;
class SkillData;

class Bullet : public GameObject {
 public:
  static constexpr int32_t STATE_SHOT = 0;
  static constexpr int32_t STATE_FOLLOW = 1;
  static constexpr int32_t STATE_FOLLOW_READY = 2;
  static constexpr int32_t STATE_EXPLODE = 3;
  static constexpr int32_t STATE_LOST = 4;
  static constexpr int32_t BAD_ENCHANT_KINDS = 10;

  explicit Bullet(std::shared_ptr<BulletData> data);

  // Fires a bullet of the given data from (x, y, h) at depth, towards
  // rotate, and appends it to AppData::bullets_. influence holds one damage
  // percent per target.
  static std::shared_ptr<Bullet> Shot(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                                      const std::vector<std::shared_ptr<Fighter>>& targets,
                                      const sys::Array<int32_t>& influence, std::shared_ptr<SkillData> skill,
                                      std::shared_ptr<Parts> parts, const sys::Array<int32_t>& cact,
                                      std::shared_ptr<BulletData> bullet, int32_t x, int32_t y, int32_t h,
                                      int32_t depth, int32_t dir, float rotate);
  // A weapon's shot, with the part's bullet.
  static std::shared_ptr<Bullet> Shot(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                                      const std::vector<std::shared_ptr<Fighter>>& targets,
                                      const sys::Array<int32_t>& influence, std::shared_ptr<SkillData> skill,
                                      std::shared_ptr<Parts> parts, int32_t x, int32_t y, int32_t h, int32_t depth,
                                      int32_t dir, float rotate);
  // A creature action's shot, with the bullet of its cell 10.
  static std::shared_ptr<Bullet> Shot(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                                      const std::vector<std::shared_ptr<Fighter>>& targets,
                                      const sys::Array<int32_t>& influence, std::shared_ptr<SkillData> skill,
                                      const sys::Array<int32_t>& cact, int32_t x, int32_t y, int32_t h,
                                      int32_t depth, int32_t dir, float rotate);

  std::shared_ptr<Viewport> GetViewport() const override { return view_; }
  // shotTraject_ while leaving the shooter, followTraject_ afterwards.
  int32_t GetTraject() const { return state_ == STATE_SHOT ? shotTraject_ : followTraject_; }
  // {x, y, h} of the heading.
  std::array<float, 3> GetFrontVector() const;
  // The velocity of the next step; a falling shot also lowers its nose.
  std::array<float, 3> GetMoveVector();

  std::shared_ptr<Viewport> view_;
  std::shared_ptr<BulletData> data_;
  std::shared_ptr<Parts> parts_;
  std::shared_ptr<SkillData> skill_;
  sys::Array<int32_t> cact_;
  float vx_ = 0;
  float vy_ = 0;
  float vh_ = 0;
  // The drawn depth is depth_ + 200 y.
  int32_t depth_ = 0;
  int32_t frame_ = 0;
  // Degrees; 0 points up, 90 to +x.
  float rotate_ = 0;
  float rotateZ_ = 0;
  float rotateFirst_ = 0;
  float speed_ = 0;
  float speedMax_ = 0;
  float speesMaxOrg_ = 0;
  float shotSpeed_ = 0;
  std::shared_ptr<Fighter> from_;
  std::shared_ptr<Fighter> target_;
  // Index i of every per-target array is targets_[i].
  std::vector<std::shared_ptr<Fighter>> targets_;
  std::array<float, 3> advanceVector_{};
  int32_t shotDirection_ = 0;
  std::array<float, 3> shooterVector_{};
  std::array<float, 3> targetVector_{};
  int32_t shotTraject_ = 0;
  int32_t followTraject_ = 0;
  int32_t attribute_ = 0;
  // Chance of each bad enchantment kind.
  sys::Array<int32_t> badEnchantRatio_ = sys::Array<int32_t>(BAD_ENCHANT_KINDS);
  int32_t homingPower_ = 0;
  int32_t armsBonus_ = 0;
  int32_t shotShapePoint_ = 0;
  int32_t shotSet_ = 0;
  int32_t shotCount_ = 0;
  int32_t shotBullet_ = 0;
  int32_t shotFrame_ = 0;
  // -1 unless fully automatic.
  int32_t fullautoInterval_ = -1;
  int32_t thrustDelay_ = 0;
  int32_t shotSe_ = -1;
  int32_t shotSeWait_ = -1;
  bool isPlayedShotSe_ = false;
  int32_t state_ = STATE_SHOT;
  std::vector<bool> hit_;
  std::array<float, 3> hitPoint_{};
  int32_t hitFrame_ = 0;
  std::vector<int32_t> hitPower_;
  std::vector<std::array<float, 3>> hitStruckOffset_;
  std::array<float, 3> shockVector_{};
  std::vector<int32_t> damage_;
  std::vector<int32_t> criticalPower_;
  std::vector<bool> critical_;
  std::vector<int32_t> attackTechnique_;
  sys::Array<int32_t> influence_;
  bool collisionLand_ = true;
  // The weave of a homing shot: phase, its first value, the phase step per
  // frame and the amplitude.
  float homingAngle_ = 0;
  float homingAngleFirst_ = 0;
  float homingAdd_ = 0;
  float homingScale_ = 0;
};

using BulletPtr = std::shared_ptr<Bullet>;

}  // namespace game
