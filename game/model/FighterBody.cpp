// The body of a unit: setting it up as an aircraft or a creature, its
// facing, height and idle bob, the frame update with its counters, the move
// vectors, knock-back and shake, and the nozzle and vapour points. What
// reaches the unit's field slot (its states, the trail laid in its view)
// stands beside the battle, in game/battle/field/FighterField.cpp.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Each frame, Update advances the counters, lets UpdateShock refresh the knock-back, adds
// GetMoveVector to the pending velocity vx_, vy_, vh_, and hands over to Move, which spends that
// velocity on the position and clears it. Move keeps a copy in qvx_, qvy_, qvh_, which the next
// Shock reads to weigh a blow against the motion already under way. Init has to come first, since
// it sets the aircraft or creature that the later methods branch on. Vectors here run x, y,
// height.
float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// sin(angle) x amplitude, rounded half away from zero.
int32_t Bob(int32_t angle, int32_t amplitude) {
  return AppData::RoundFloat(std::sin(Radians(static_cast<float>(angle % 360))) * static_cast<float>(amplitude));
}

// Squared length, so thresholds such as "shorter than 1" can be tested without a square root.
float Sq(const std::array<float, 3>& v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }

}  // namespace

// NO_VALUE in the first column tells AddVapour that a point has no previous position to draw from.
std::array<std::array<int32_t, 3>, Fighter::VAPOUR_POINTS> Fighter::NoVapour() {
  std::array<std::array<int32_t, 3>, VAPOUR_POINTS> rows{};
  for (auto& row : rows) row.fill(NO_VALUE);
  return rows;
}

// --- creation ---------------------------------------------------------------------

Fighter& Fighter::Init(int32_t coordType, std::shared_ptr<Airplane> airplane, int32_t pattern,
                       std::shared_ptr<Character> pilot, int32_t tireDownRaio, int32_t propellerSpeed, int32_t scale,
                       bool shadow, Direction dir) {
  coordType_ = coordType;
  airplane_ = std::move(airplane);
  pattern_ = pattern;
  shadow_ = shadow;
  fuelDecimal_ = 0;
  // airplane_ must already be set here, because SetDirection works out flip_ from the aircraft's
  // own facing.
  SetDirection(dir, true);
  tireRoll_ = 0;
  tireUpDownState_ = 0;
  scale_ = scale;
  propellerSpeed_ = propellerSpeed;
  propellerWait_ = 0;
  tireDownRaio_ = tireDownRaio;
  isRotatePropeller_ = propellerSpeed != 0;
  // Value 3 is the resting propeller, outside the turning cycle 0, 1, 2. It is chosen only for
  // pattern 0 with no speed; otherwise the propeller starts at 0.
  propeller_ = pattern == 0 && propellerSpeed == 0 ? 3 : 0;
  x_ = 0;
  y_ = 0;
  SetH(0);
  ResetShapeParts();
  lastVapourObj_ = {};
  lastVapour_ = NoVapour();
  SetPilot(std::move(pilot));
  // Reads the parts and the pilot's skills, so it has to follow the assignments of airplane_ and
  // pilot_, and it runs before the status passes below.
  putPermanentEnchants();
  // The second pass recomputes the status while status_ already holds the first pass's maximum.
  // The unit ends with status_ equal to the latest statusMax_.
  for (int32_t pass = 0; pass < 2; ++pass) {
    UpdateStatus(false);
    status_ = statusMax_;
  }
  ChangeState(STATE_NORMAL);
  UpdateEnchantTable();
  return *this;
}

// The creature set-up takes a level in place of a pilot and adds no permanent enchantments.
// creature_ is set before SetDirection, which compares the facing with the creature's own.
Fighter& Fighter::Init(int32_t coordType, std::shared_ptr<CreatureData> creature, int32_t level, int32_t scale,
                       bool shadow, Direction dir) {
  coordType_ = coordType;
  creature_ = std::move(creature);
  level_ = level;
  shadow_ = shadow;
  pattern_ = ShapePattern::TYPE_FLIGHT;
  fuelDecimal_ = 0;
  SetDirection(dir, true);
  scale_ = scale;
  x_ = 0;
  y_ = 0;
  SetH(0);
  for (int32_t pass = 0; pass < 2; ++pass) {
    UpdateStatus(false);
    status_ = statusMax_;
  }
  ChangeState(STATE_NORMAL);
  UpdateEnchantTable();
  return *this;
}

// --- enchantments of the body ---------------------------------------------------------

namespace {

// Gives null for a missing table or an id outside it, so callers need only one test.
std::shared_ptr<SkillData> SkillRecord(const AppData& app, int32_t id) {
  const auto& table = app.skillData_;
  return !table.IsNull() && id >= 0 && id < table.Length() ? table[id] : nullptr;
}

}  // namespace

// Collects enchantments from two sources, the special effects of the parts in row 0 and then the
// pilot's skills, and marks each with turn_ = -1. A skill that is already held is not added twice;
// its value_ grows instead. Calling this again on the same unit would therefore raise the values
// again.
void Fighter::putPermanentEnchants() {
  AppData& app = AppData::GetInstance();
  // A unit that nobody shares gives its permanent enchantments as nobody.
  const auto self = weak_from_this().lock();
  const auto makePermanent = [](const EnchantPtr& enchant) {
    if (enchant) enchant->turn_ = -1;
  };
  const auto& rows = airplane_ ? airplane_->parts_ : sys::Array<sys::Array<PartsPtr>>();
  const auto& effects = app.specialEffectData_;
  if (!rows.IsNull() && rows.Length() > 0 && !rows[0].IsNull()) {
    const auto& row = rows[0];
    for (int32_t i = 0; i < row.Length(); ++i) {
      const auto& part = row[i];
      if (!part || part->specialEffects_.IsNull()) continue;
      for (int32_t k = 0; k < part->specialEffects_.Length(); ++k) {
        const auto& entry = part->specialEffects_[k];
        // The entry must reach as far as SE_VALUE, since that column is read below.
        if (entry.IsNull() || entry.Length() <= Parts::SE_VALUE) continue;
        const int32_t effectId = entry[Parts::SE_ID];
        const auto effect =
            !effects.IsNull() && effectId >= 0 && effectId < effects.Length() ? effects[effectId] : nullptr;
        if (!effect || effect->enchantSkill_ == -1 || !SkillRecord(app, effect->enchantSkill_)) continue;
        const int32_t skillId = effect->enchantSkill_;
        // If two parts give the same skill with values 5 and 7, the first goes through AddEnchant
        // with 5 and the second adds 7 to the enchantment found.
        if (const auto held = SearchEnchant(skillId)) {
          held->value_ += entry[Parts::SE_VALUE];
          makePermanent(held);
        } else {
          makePermanent(AddEnchant(self, skillId, 1, -1, nullptr, entry[Parts::SE_VALUE]));
        }
      }
    }
  }
  if (!pilot_ || pilot_->skillLevel_.IsNull()) return;
  const auto& levels = pilot_->skillLevel_;
  // The index into skillLevel_ is the skill id, and a level of 0 or less means the skill is passed
  // over.
  for (int32_t id = 0; id < levels.Length(); ++id) {
    const int32_t level = levels[id];
    const auto skill = level > 0 ? SkillRecord(app, id) : nullptr;
    if (!skill || !skill->IsEnchant()) continue;
    // Passive enchantment skills count without being equipped. Any other type must be equipped and
    // must not be a sing skill.
    if (skill->type_ != SkillData::TYPE_PASSIVE && (skill->IsSing() || !pilot_->CheckEquipSkill(id))) continue;
    if (const auto held = SearchEnchant(id)) {
      held->value_ += skill->GetValue(this, nullptr, level, -1, -1);
      makePermanent(held);
    } else {
      makePermanent(AddEnchant(self, id, level, -1, nullptr));
    }
  }
}

void Fighter::dropOwnEnchants() {
  while (!enchants_.empty()) {
    // The pointer is copied before the call, because a reference to back() would dangle once
    // DelEnchant takes the entry out. The loop ends only because each call shortens enchants_.
    const EnchantPtr last = enchants_.back();
    DelEnchant(last);
  }
}

// --- place and pose ------------------------------------------------------------------

void Fighter::SetDirection(Direction dir, bool init) {
  // The old base has to be read before dir_ and flip_ change.
  const int32_t oldBase = GetBaseRotate();
  const float oldRotate = rotate_;
  dir_ = dir;
  if (airplane_ && airplane_->GetData()) {
    flip_ = dir != airplane_->GetData()->dir_;
  } else if (creature_) {
    flip_ = dir != creature_->dir_;
  } else {
    flip_ = false;
  }
  const int32_t base = GetBaseRotate();
  rotate_ = init ? static_cast<float>(base)
                 : std::fmod(static_cast<float>(oldBase) - oldRotate + static_cast<float>(base), 360.0f);
}

// baseH_ holds the height without the idle bob and h_ the height with it. GetH takes the same bob
// off again.
void Fighter::SetH(float h) {
  baseH_ = h;
  h_ = h + static_cast<float>(Bob(upDownAngle_, GetUpDownScale()));
}

float Fighter::GetH() const { return h_ - static_cast<float>(Bob(upDownAngle_, GetUpDownScale())); }

void Fighter::UpdateUpDown() {
  if (!upDownEnable_) return;
  const int32_t amplitude = GetUpDownScale();
  upDownAngle_ = (upDownAngle_ + GetUpDownSpeed()) % 360;
  // Only the change in bob is added, so height gained through Move is kept. With amplitude 10,
  // going from angle 0 to 30 raises h_ by 5.
  h_ += static_cast<float>(Bob(upDownAngle_, amplitude) - Bob(upDownAngleOld_, amplitude));
  upDownAngleOld_ = upDownAngle_;
}

int32_t Fighter::GetArea() const {
  // An area_ of -1 means no override, and the unit's own kind decides.
  if (area_ != -1) return area_;
  if (!airplane_ && creature_) return creature_->baseArea_;
  return CreatureData::AREA_SKY;
}

bool Fighter::IsFlying() const {
  if (airplane_) return true;
  return creature_ && creature_->baseArea_ == CreatureData::AREA_SKY;
}

bool Fighter::IsLoopNormalAnimation() const {
  return !airplane_ && creature_ && creature_->Check(CreatureData::FLAG_NORMAL_ANIM_LOOP);
}

bool Fighter::IsLoopAttackAnimation() const {
  return !airplane_ && creature_ && creature_->Check(CreatureData::FLAG_ATTACK_ANIM_LOOP);
}

// --- frame update and motion --------------------------------------------------------

void Fighter::Update(bool move) {
  if (state_ == STATE_NORMAL || IsLoopAttackAnimation()) frame_ += 1;
  for (auto& sets : shapeFrame_) {
    for (auto& set : sets) {
      for (auto& f : set) {
        // A counter of -1 marks a point that is switched off and must stay so; the others count
        // frames since they were switched on.
        if (f != -1) f += 1;
      }
    }
  }
  for (auto& sets : shapeReload_) {
    for (auto& set : sets) {
      for (auto& slot : set) {
        for (auto& r : slot) {
          if (r > 0) r -= 1;
        }
      }
    }
  }
  if (isRotatePropeller_) {
    if (propeller_ == 3) propeller_ = 1;
    propellerWait_ += propellerSpeed_;
    // The wait gathers speed until it reaches 100 and then drops the remainder. At speed 40 the
    // propeller steps on every third update.
    if (propellerWait_ > 99) {
      propeller_ = (propeller_ + 1) % 3;
      propellerWait_ = 0;
    }
  } else if (propeller_ != 3) {
    propellerWait_ += propellerSpeed_;
    if (propellerWait_ > 99) {
      // A stopped propeller runs on to 0 before it rests: from 1 it goes to 2, 0 and then 3.
      propeller_ = propeller_ == 0 ? 3 : (propeller_ + 1) % 3;
      propellerWait_ = 0;
    }
  }
  if (tireUpDownState_ == 1) {
    tireDownRaio_ = std::min(tireDownRaio_ + 10, 100);
    if (tireDownRaio_ == 100) tireUpDownState_ = 0;
  } else if (tireUpDownState_ == -1) {
    tireDownRaio_ = std::max(tireDownRaio_ - 10, 0);
    if (tireDownRaio_ == 0) tireUpDownState_ = 0;
  }
  // Must run before GetMoveVector, which adds the shock vectors set here.
  UpdateShock();
  if (move) {
    const auto v = GetMoveVector();
    vx_ += v[0];
    vy_ += v[1];
    vh_ += v[2];
  }
  if (state_ != STATE_DEAD && state_ != STATE_LEAVE && state_ != STATE_ESCAPE) Move();
  shotReactionFrame_ += 1;
  // The recoil fades after this frame's movement has used it: 16 becomes 4, then 1.
  shotReactionScale_ *= 0.25f;
}

void Fighter::Move() {
  // The wheel picture alternates only while the unit is within 1 of height zero and moves at least
  // 1 sideways.
  if (h_ * h_ < 1 && vx_ * vx_ >= 1) tireRoll_ = (tireRoll_ + 1) % 2;
  x_ += vx_;
  y_ += vy_;
  h_ += vh_;
  baseH_ += vh_;
  // Creatures whose base area is not the sky are held at height zero, whatever vertical velocity
  // they were given.
  if (creature_ && !airplane_ && creature_->baseArea_ != CreatureData::AREA_SKY) {
    h_ = 0;
    baseH_ = 0;
  }
  // Buffered effects are carried along by this one step and then forgotten, so an effect must be
  // queued again to follow the next one.
  for (const auto& effect : effectMoveBuffer_) {
    if (!effect) continue;
    effect->param_[Effect::PARAM_X] += vx_;
    effect->param_[Effect::PARAM_Y] += vy_;
    effect->param_[Effect::PARAM_H] += vh_;
  }
  effectMoveBuffer_.clear();
  // The trail is laid after the position has changed but before the velocity is cleared, since the
  // speed test needs it. With vapour off, an aircraft forgets its last points, so a later trail
  // does not join up with the old one.
  if (IsVapour()) {
    if (vx_ * vx_ + vy_ * vy_ + vh_ * vh_ >= 1) AddVapour();
  } else if (airplane_) {
    InitVapour();
  }
  qvx_ = vx_;
  qvy_ = vy_;
  qvh_ = vh_;
  vx_ = vy_ = vh_ = 0;
}

std::array<float, 3> Fighter::GetFrontVector() const {
  const float r = Radians(rotate_);
  return {std::sin(r), 0.0f, std::cos(r)};
}

// Perpendicular to the front vector, with the sign chosen so that the height part is never
// negative. At rotation 90 the front is about (1, 0, 0) and up is (0, 0, 1); at 270 up is still
// (0, 0, 1).
std::array<float, 3> Fighter::GetUpVector() const {
  const auto f = GetFrontVector();
  if (f[0] >= 0) return {-f[2], f[1], f[0]};
  return {f[2], f[1], -f[0]};
}

std::array<float, 3> Fighter::GetMoveVectorSpeed() const {
  auto f = GetFrontVector();
  for (auto& c : f) c *= speed_;
  return f;
}

std::array<float, 3> Fighter::GetMoveVectorBase() const {
  auto f = GetFrontVector();
  // Recoil works against the speed along the nose: speed 10 with a reaction of 4 moves the unit 6.
  for (auto& c : f) c *= speed_ - shotReactionScale_;
  if (creature_ && !airplane_ && state_ == STATE_CRASH && crashEffect_ == CRASHEFF_FALL) {
    f[2] -= orvel::Graph::Easing(0.0f, 2.0f, 10.0f, static_cast<float>(crashFrame_), -80.0f);
  }
  return f;
}

std::array<float, 3> Fighter::GetMoveVector() const {
  auto v = GetMoveVectorBase();
  for (size_t i = 0; i < 3; ++i) v[i] += shockVector_[i] + shockReaction_[i];
  return v;
}

// On each axis, a blow in the direction of the last movement counts only for what exceeds it. With
// a last movement of 5, a blow of 3 gives 0, 8 gives 3, and -8 counts in full. The result adds to
// any shock still running.
void Fighter::Shock(float vx, float vy, float vh) {
  const std::array<float, 3> last = {qvx_, qvy_, qvh_};
  std::array<float, 3> s = {vx, vy, vh};
  for (size_t i = 0; i < 3; ++i) {
    if (last[i] == 0 || (last[i] > 0) != (s[i] > 0) || s[i] == 0) continue;
    s[i] = std::fabs(s[i]) < std::fabs(last[i]) ? 0.0f : s[i] - last[i];
  }
  for (size_t i = 0; i < 3; ++i) shockVector_[i] += s[i];
}

void Fighter::Shock(float vx, float vy, float vh, float scale) {
  const float l2 = vx * vx + vy * vy + vh * vh;
  // A zero or NaN direction cannot be scaled to a length, so it gives no shock.
  if (l2 == 0 || std::isnan(l2)) return;
  const float k = scale / std::sqrt(l2);
  Shock(vx * k, vy * k, vh * k);
}

// Works in two phases: while shockVector_ is non-zero it pushes the unit away and sums the
// displacement in shockMove_; once it is zero, shockReaction_ draws the unit back.
void Fighter::UpdateShock() {
  const int32_t f = shockReactionFrame_;
  shockReaction_ = {0, 0, 0};
  // Cleared up front so that every path except the drawing back restarts the easing from frame 0.
  shockReactionFrame_ = 0;
  const bool noShock = state_ == STATE_CRASH && crashEffect_ >= 0 &&
                       crashEffect_ < static_cast<int32_t>(CRASHFLAGS.size()) &&
                       (CRASHFLAGS[static_cast<size_t>(crashEffect_)] & CRASHFLAG_DISABLE_SHOCK) != 0;
  if (noShock || state_ == STATE_DEAD) {
    shockVector_ = {0, 0, 0};
    return;
  }
  if (shockVector_[0] == 0 && shockVector_[1] == 0 && shockVector_[2] == 0) {
    if (state_ != STATE_NORMAL && state_ != STATE_ACTION) return;
    const float s = Sq(shockMove_);
    if (s < 1) return;
    const float l = std::sqrt(s);
    const float e = orvel::Graph::Easing(0.0f, 3.0f, 8.0f, static_cast<float>(f), -80.0f);
    // The step is at most half the remaining distance, so it cannot overshoot. Where the easing
    // does not limit it, a displacement of 8 shrinks to 4, 2, 1 and 0.5, and then stops because it
    // is below 1.
    const float r = std::min({e, l, l * 0.5f});
    for (size_t i = 0; i < 3; ++i) {
      shockReaction_[i] = -r * shockMove_[i] / l;
      shockMove_[i] += shockReaction_[i];
    }
    shockReactionFrame_ = f + 1;
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    shockVector_[i] =
        std::clamp(shockVector_[i] * 0.8f, -shockRange_[i] - shockMove_[i], shockRange_[i] - shockMove_[i]);
    shockMove_[i] += shockVector_[i];
  }
  // Snapping to exact zero is what lets the drawing back start, since the test above compares with
  // 0.
  if (Sq(shockVector_) < 1) shockVector_ = {0, 0, 0};
}

void Fighter::Shake(int32_t scale) {
  shake_ = true;
  shakeFrame_ = 0;
  shakeScale_ = scale;
}

std::array<int32_t, 3> Fighter::GetShakeOffset() const {
  if (!shake_) return {0, 0, 0};
  // Only whether shakeScale_ is zero matters: zero halves both the strength and the timing.
  const float a = shakeScale_ != 0 ? 1.0f : 0.5f;
  const float b = 5 * a;
  const float frame = static_cast<float>(shakeFrame_);
  const float e1 = orvel::Graph::Easing(2 * a, 0.5f * a, b, frame - b, 0.0f);
  const float e2 = orvel::Graph::Easing(3 * a, 0.5f * a, b, frame - b, 0.0f);
  const bool air = area_ == CreatureData::AREA_SKY ||
                   (area_ == -1 && (airplane_ || (creature_ && creature_->baseArea_ == CreatureData::AREA_SKY)));
  // The cosine is 1 and -1 on alternate frames, so x flips sideways each frame, while the height
  // swings over four frames and only for units in the sky.
  const int32_t x = sys::ToInt(std::cos(Radians(frame * 180.0f)) * e1);
  const int32_t h = air ? sys::ToInt(std::cos(Radians(frame * 90.0f)) * e2) : 0;
  return {x, 0, h};
}

// Without immediate, only the flag is cleared and Update lets the propeller run down to its rest
// position.
void Fighter::StopPropeller(bool immediate) {
  isRotatePropeller_ = false;
  if (immediate) {
    propeller_ = 3;
    propellerWait_ = 0;
  }
}

void Fighter::SetTireState(int32_t state) {
  // A request for an end already reached is ignored. Otherwise Update moves the ratio by 10 a
  // frame and resets the state at 0 or 100.
  if ((state == 1 && tireDownRaio_ >= 100) || (state == -1 && tireDownRaio_ <= 0)) return;
  tireUpDownState_ = state;
}

// --- nozzle and vapour ------------------------------------------------------------------

void Fighter::setNozzleSet(int32_t type, bool on) {
  auto& sets = shapeFrame_[static_cast<size_t>(type)];
  if (sets.empty()) return;
  // Only set 0 is switched. Turning it on again restarts its counters at 0.
  std::fill(sets[0].begin(), sets[0].end(), on ? 0 : -1);
}

bool Fighter::isPointOn(int32_t type) const {
  const auto& sets = shapeFrame_[static_cast<size_t>(type)];
  // The first point can speak for the whole set because setNozzleSet fills all of it with one
  // value.
  return !sets.empty() && !sets[0].empty() && sets[0][0] != -1;
}

void Fighter::SetNozzle(bool on) { setNozzleSet(ShapePoint::TYPE_NOZZLE, on); }

bool Fighter::IsNozzle() const { return isPointOn(ShapePoint::TYPE_NOZZLE); }

void Fighter::SetVapour(bool on) {
  if (!airplane_ || !airplane_->GetData() || !airplane_->GetData()->Check(AirplaneData::FLAG_VAPOUR)) return;
  setNozzleSet(ShapePoint::TYPE_VAPOUR, on);
}

bool Fighter::IsVapour() const { return isPointOn(ShapePoint::TYPE_VAPOUR); }

void Fighter::InitVapour() {
  lastVapour_ = NoVapour();
  lastVapourObj_ = {};
}

// Returns nullopt when no trail can be laid, otherwise the segments newly made, which may be none
// if existing ones were only stretched.
std::optional<std::vector<sys::Array<int32_t>>> Fighter::AddVapour() {
  const auto pattern = GetShapePattern();
  // Capped because lastVapour_ and lastVapourObj_ have room for VAPOUR_POINTS entries.
  const int32_t count = std::min(GetShapePointNum(ShapePoint::TYPE_VAPOUR, 0), VAPOUR_POINTS);
  if (!pattern || state_ == STATE_DEAD || count <= 0) return std::nullopt;
  std::vector<sys::Array<int32_t>> made;
  AppData& app = AppData::GetInstance();
  const auto view = GetViewport();
  const std::vector<std::shared_ptr<ShapePoint>>* own = nullptr;
  if (pattern->points_ && !(*pattern->points_)[ShapePoint::TYPE_VAPOUR].empty()) {
    own = &(*pattern->points_)[ShapePoint::TYPE_VAPOUR][0];
  }
  for (int32_t i = 0; i < count; ++i) {
    const auto k = static_cast<size_t>(i);
    auto p = GetShapePosition(ShapePoint::TYPE_VAPOUR, 0, i);
    const bool behind = own && k < own->size() && (*own)[k] && (*own)[k]->y_ < 0;
    p[1] += behind ? 3 : -1;
    auto& last = lastVapour_[k];
    auto& segment = lastVapourObj_[k];
    // The first position after a reset is only remembered; a segment needs two.
    if (last[0] == NO_VALUE) {
      segment = sys::Array<int32_t>();
    } else {
      const int64_t d = std::llabs(static_cast<int64_t>(last[1]) - p[1]);
      // The steeper the change in y, the sooner a new segment starts, so bends are drawn in
      // shorter pieces. A change of 25 gives a limit of 2.
      const int32_t limit = d > 40 ? 1 : d > 20 ? 2 : d > 10 ? 3 : 4;
      if (!segment.IsNull() && segment[AppData::VAPOUR_FRAME] < limit) {
        // A segment still below the limit has its leading end moved to the new position instead of
        // a new one being added.
        segment[0] = p[0];
        segment[1] = p[1];
        segment[AppData::VAPOUR_H1] = p[2];
        segment[AppData::VAPOUR_Z1] = p[3];
        segment[AppData::VAPOUR_INIT] = 1;
      } else {
        segment = app.AddVapour(view.get(), p[0], p[1], p[2], p[3], last[0], last[1], last[2], p[3], scale_);
        made.push_back(segment);
      }
    }
    // Stored with the y shift included, so the next segment starts exactly where this one ended.
    last = {p[0], p[1], p[2]};
  }
  return made;
}

}  // namespace game
