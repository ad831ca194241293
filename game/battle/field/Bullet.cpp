// A bullet's making (the shot and the copy), its heading and velocity, and
// what its hits need.

#include "game/battle/field/Bullet.h"

#include <algorithm>

#include "engine/sys/Exception.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::FastMath;

// Both falling kinds share one treatment: Shot sets their speed by the shooter's area, and
// GetMoveVector pulls a falling shot down.
bool Falls(int32_t traject) {
  return traject == BulletData::TRAJECT_FALL || traject == BulletData::TRAJECT_VERTICAL_FALL;
}

// The row of a hit size; sizes beyond the table's take its nearest row.
size_t SizeRow(int32_t size) { return static_cast<size_t>(std::clamp(size, 0, 3)); }

}  // namespace

// Only the attribute is taken from the data here. The per-target arrays stay empty until Shot
// sizes them, so the hit queries check their lengths.
Bullet::Bullet(std::shared_ptr<BulletData> data) : data_(std::move(data)) {
  if (data_) attribute_ = data_->attribute_;
}

// The assignment copies member by member; the lines after it then separate what must not be shared
// or carried over. Fighters, data, part and skill stay shared through their pointers.
Bullet::Bullet(const Bullet& source) : GameObject(source) {
  *this = source;
  // The clones give the copy cells of its own, so a later write to one bullet's arrays does not
  // show in the other.
  cact_ = source.cact_.Clone();
  badEnchantRatio_ = source.badEnchantRatio_.Clone();
  influence_ = source.influence_.Clone();
  script_.clear();
  insertScriptIndex_ = 0;
  // The copy's launch heading is the source's present heading, so a homing weave or a rocket's
  // turn back is measured from where the copy starts.
  rotateFirst_ = source.rotate_;
}

// The other two overloads only find the bullet data and end here. The data is needed before
// anything else is set, since trajectory, speed and thrust decide the start values.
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
  // Every per-target array gets one cell per target, so an index from GetHitIndex fits them all.
  // influence is taken as given and is not resized.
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
  // A rocket wobbles only while it leaves the shooter; once it follows, it flies straight.
  if (bullet->trajectory_ == BulletData::TRAJECT_ROCKET) b->followTraject_ = BulletData::TRAJECT_STRAIGHT;
  if (Falls(bullet->trajectory_)) {
    // The zero in speesMaxOrg_ also serves as a mark: ChangeState replaces it with the data's
    // speed when the bullet begins to follow.
    if (from->GetArea() == 2) {
      // Dropped from the sky: it starts with the shooter's velocity alone.
      b->speedMax_ = b->speesMaxOrg_ = 0;
    } else {
      // A ground or sea unit fires the shell straight.
      if (b->speedMax_ == 0) b->speedMax_ = BulletData::FALL_SPEED_MAX;
      if (b->speesMaxOrg_ == 0) b->speesMaxOrg_ = BulletData::FALL_SPEED_MAX;
      b->shotTraject_ = b->followTraject_ = BulletData::TRAJECT_STRAIGHT;
    }
  }
  b->shotSpeed_ = b->speedMax_;
  // The shot starts slow. With a top speed of 24, a thrust bullet starts at 8 and gains 2 a step
  // in Update, reaching 24 after eight steps; a homing one starts at 12 and keeps that until it
  // follows. Thrust is tested first, so a homing thrust bullet is divided by 3 only.
  if (bullet->thrustAccel_) {
    b->shotSpeed_ /= 3;
  } else if (b->GetTraject() == BulletData::TRAJECT_HOMING) {
    b->shotSpeed_ /= 2;
  }
  b->speed_ = b->shotSpeed_;
  // Read once at the moment of firing; GetMoveVector adds it through the whole shot, even if the
  // shooter later changes course.
  b->shooterVector_ = from->GetMoveVectorSpeed();
  AppData::GetInstance().bullets_.push_back(b);
  const int32_t traject = b->GetTraject();
  if (Falls(traject)) {
    b->advanceVector_ = {0, 0, -1};
  } else if (traject == BulletData::TRAJECT_HIGH) {
    b->advanceVector_ = {0, 0, 1};
  } else {
    b->advanceVector_ = {FastMath::Sin(b->rotate_), 0, FastMath::Cos(b->rotate_)};
  }
  return b;
}

BulletPtr Bullet::Shot(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                       const std::vector<std::shared_ptr<Fighter>>& targets, const sys::Array<int32_t>& influence,
                       std::shared_ptr<SkillData> skill, std::shared_ptr<Parts> parts, int32_t x, int32_t y,
                       int32_t h, int32_t depth, int32_t dir, float rotate) {
  // The bullet must be read before parts is moved in the call below. Without a part it stays null
  // and the full overload throws.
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
  // Cell 10 is used only if the row is long enough and the index lies within the table. Otherwise
  // bullet stays null, and the full overload throws rather than firing something undefined.
  if (!cact.IsNull() && cact.Length() > 10 && !table.IsNull() && cact[10] >= 0 && cact[10] < table.Length()) {
    bullet = table[cact[10]];
  }
  return Shot(from, target, targets, influence, std::move(skill), nullptr, cact, std::move(bullet), x, y, h, depth,
              dir, rotate);
}

void Bullet::ChangeState(int32_t state) {
  // This must run before state_ is overwritten, as it asks which state is being left. A rocket
  // launched at 0 that drifted to 10 goes on at 10 + (0 - 10) * 50 / 100 = 5 degrees.
  if (shotTraject_ == BulletData::TRAJECT_ROCKET && state_ == STATE_SHOT &&
      (state == STATE_FOLLOW || state == STATE_FOLLOW_READY)) {
    rotate_ += (rotateFirst_ - rotate_) * 50 / 100;
  }
  state_ = state;
  frame_ = 0;
  // Without the reset the next trail would be laid from the old state's last point to wherever the
  // bullet now is.
  locus_.reset();
  attrLocus_.reset();
  if (state == STATE_FOLLOW || state == STATE_FOLLOW_READY) {
    if (speesMaxOrg_ == 0 && data_) speesMaxOrg_ = static_cast<float>(data_->speed_);
    speed_ = speedMax_ = speesMaxOrg_;
  }
}

// A unit vector: rotate_ 0 gives {0, 0, 1}, straight up, and 90 gives {1, 0, 0}. With rotate_ 90
// and rotateZ_ 90 it becomes {0, -1, 0}, flying away into the depth.
std::array<float, 3> Bullet::GetFrontVector() const {
  const float s = FastMath::Sin(rotate_), c = FastMath::Cos(rotate_);
  if (rotateZ_ == 0) return {s, 0, c};
  // The heading turned about the up axis by the yaw: (x, h) in the
  // upright plane, the yaw taking x into the depth.
  return {s * FastMath::Cos(rotateZ_), -s * FastMath::Sin(rotateZ_), c};
}

// Not a plain getter: for a falling shot each call also turns rotate_, so an extra call in a step
// turns the nose further.
std::array<float, 3> Bullet::GetMoveVector() {
  auto m = GetFrontVector();
  for (auto& c : m) c *= speed_;
  if (state_ == STATE_FOLLOW && followTraject_ != BulletData::TRAJECT_MISSILE) {
    for (size_t i = 0; i < 3; ++i) m[i] += targetVector_[i];
  } else if (state_ == STATE_SHOT) {
    if (Falls(shotTraject_)) {
      const float f = static_cast<float>(frame_);
      // The pull grows with the square of the step count and stops at the data's speed. From a
      // level start with speed 20, step 10 sinks by 9, and from step 15 on (0.09 * 225 = 20.25) it
      // stays at 20.
      m[2] = std::max(m[2] - 0.09f * f * f, -static_cast<float>(data_ ? data_->speed_ : 0));
      const float e = orvel::Graph::Easing(0.0f, 1.0f, 20.0f, f, 0.0f);
      rotate_ = Util::AdjustAngle(rotate_);
      // The nose turns down toward 135 on the right side or 225 on the left, and stops there.
      // Headings already between the two are left alone.
      if (rotate_ < 135) {
        rotate_ = std::min(rotate_ + e, 135.0f);
      } else if (rotate_ > 225) {
        rotate_ = std::max(rotate_ - e, 225.0f);
      }
    } else if (shotTraject_ == BulletData::TRAJECT_MISSILE && frame_ <= 4) {
      // For frames 0 to 4 a missile sinks 2 more a step, dropping clear of the shooter before its
      // own heading takes over.
      m[2] -= 2;
    }
    // Added after the fall limit, so a sinking shooter can make the bullet fall faster than the
    // data's speed.
    for (size_t i = 0; i < 3; ++i) m[i] += shooterVector_[i];
  }
  return m;
}

std::array<float, 3> Bullet::GetLocusPosition() const {
  return GetLocusPosition(data_ ? static_cast<float>(data_->locusOffset_) : 0.0f);
}

std::array<float, 3> Bullet::GetLocusPosition(float offset) const {
  const auto f = GetFrontVector();
  // The offset is subtracted along the heading: at x 100, flying toward +x, an offset of 10 gives
  // x 90.
  return {x_ - f[0] * offset, y_ - f[1] * offset, h_ - f[2] * offset};
}

std::array<float, 2> Bullet::GetRenderRotate() const {
  // A missile gets its angles even if the data does not ask for turning, because Render picks its
  // frame by the yaw returned here.
  if (!data_ || !(data_->isRotate_ || GetTraject() == BulletData::TRAJECT_MISSILE)) return {0, 0};
  const float base = static_cast<float>(data_->baseAngle_);
  if (state_ == STATE_FOLLOW && data_->trajectory_ == BulletData::TRAJECT_VERTICAL_FALL) {
    // A bomb falling straight down is drawn nose down, to its side.
    return {(rotate_ < 180 ? 90.0f : -90.0f) - base, rotateZ_};
  }
  // baseAngle_ is the heading the picture is drawn at: with a base of 90, a bullet flying at 90 is
  // shown unturned.
  return {rotate_ - base, rotateZ_};
}

int32_t Bullet::GetShakeScale() const { return data_ ? data_->hitSize_ + (data_->hitExplosion_ ? 1 : 0) : 0; }

int32_t Bullet::GetHitIndex(const Fighter* target) const {
  if (!target) return -1;
  // Null entries are skipped, and if an id occurs twice the first index wins.
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (targets_[i] && targets_[i]->id_ == target->id_) return static_cast<int32_t>(i);
  }
  return -1;
}

bool Bullet::IsHit(const Fighter* target) const {
  const int32_t i = GetHitIndex(target);
  return i != -1 && static_cast<size_t>(i) < hit_.size() && hit_[static_cast<size_t>(i)];
}

bool Bullet::IsCriticalHit(const Fighter* target) const {
  const int32_t i = GetHitIndex(target);
  // IsHit is asked first and rules out index -1, so the cast cannot wrap when the cell is read.
  return IsHit(target) && static_cast<size_t>(i) < critical_.size() && critical_[static_cast<size_t>(i)];
}

Bullet::HitInfo Bullet::GetHitInfo(const Fighter* target) const {
  HitInfo info{};
  for (auto& row : info) row = {-1, -1, -1};
  const bool explodes = data_ && data_->hitExplosion_;
  // The fallback for attributes not in the switch. A listed attribute replaces it, and its
  // explosion then goes into row 1.
  int32_t type = explodes ? HITINFOTYPE_EXPLOSION : HITINFOTYPE_SHOCK;
  switch (attribute_) {
    case AttributeData::ID_FIRE: type = HITINFOTYPE_FIRE; break;
    case AttributeData::ID_THUNDER: type = HITINFOTYPE_THUNDER; break;
    case AttributeData::ID_WATER: type = HITINFOTYPE_HYDRO; break;
    case AttributeData::ID_EARTH: type = HITINFOTYPE_EARTH; break;
    case AttributeData::ID_WIND: type = HITINFOTYPE_WIND; break;
    case AttributeData::ID_AP: type = HITINFOTYPE_AP; break;
    case AttributeData::ID_BEEM: type = HITINFOTYPE_BEEM; break;
    default: break;
  }
  const int32_t hitSize = data_ ? data_->hitSize_ : 0;
  int32_t size = hitSize;
  if (type != HITINFOTYPE_EXPLOSION && target) {
    const int32_t affinity = target->GetAttributAffinity(attribute_);
    if (affinity == 0 || affinity == 1) size = std::max(size - 1, 0);
  }
  info[0] = HITINFOTABLE[static_cast<size_t>(type)][SizeRow(size)];
  // Fire of size 2 with an explosion, on a target of affinity 1: row 0 is fire at size 1, {40, 0,
  // 15}, and the blast keeps size 2, {38, 0, 9}. The blast's sound moves to row 0, giving {40, 0,
  // 9} and {38, 0, -1}, so one sound plays for both.
  if (type != HITINFOTYPE_EXPLOSION && explodes) {
    const HitInfoRow& blast = HITINFOTABLE[HITINFOTYPE_EXPLOSION][SizeRow(hitSize)];
    info[1] = {blast[0], blast[1], -1};
    info[0][2] = blast[2];
  }
  return info;
}

int32_t Bullet::GetStruckShock(bool critical) const {
  const int32_t shock = data_ ? data_->hitStruckShock_ : 0;
  // Integer arithmetic, so the half is cut off: a shock of 5 becomes 7.
  return critical ? shock * 150 / 100 : shock;
}

int32_t Bullet::GetAttributeColor() const {
  switch (attribute_) {
    case AttributeData::ID_FIRE: return orvel::Graphics::GetColorOfRGB(255, 180, 180);
    case AttributeData::ID_THUNDER: return orvel::Graphics::GetColorOfRGB(255, 255, 180);
    case AttributeData::ID_WATER: return orvel::Graphics::GetColorOfRGB(180, 255, 255);
    case AttributeData::ID_EARTH: return orvel::Graphics::GetColorOfRGB(155, 110, 0);
    default: return orvel::Graphics::GetColorOfRGB(255, 255, 255);
  }
}

int32_t Bullet::GetArmsCategory() const { return parts_ ? parts_->GetCategoryId() : -1; }

}  // namespace game
