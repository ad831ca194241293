// A bullet's steps: the update (script, firing sound, leaving the shot,
// steering), the script itself, and the move with its trails and landing.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/math/OrvelMath.h"
#include "framework/runtime/math/Transform.h"
#include "framework/runtime/math/Vector3D.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/BulletData.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::OrvelMath;
using orvel::Vector3D;

constexpr int32_t SE_EXPLOSION = 9;
// How far a trail point may project outside its view and still be shown.
constexpr int32_t TRAIL_MARGIN = 400;
// The most trail points one step lays: far more than any flight covers in a
// step, so only a bullet thrown across the field at once meets the bound.
constexpr int64_t TRAIL_POINTS_MAX = 1024;

float F(int32_t v) { return static_cast<float>(v); }

// A null or short array reads as 0, which for a trail's interval means no trail at all.
int32_t Cell(const sys::Array<int32_t>& a, int32_t i) { return !a.IsNull() && i >= 0 && i < a.Length() ? a[i] : 0; }

bool Hidden(int32_t state) {
  return state == Bullet::STATE_FOLLOW_READY || state == Bullet::STATE_EXPLODE || state == Bullet::STATE_LOST;
}

// Out of the view it flies in: above, below or to either side of the part
// of the scene the camera shows.
bool OffScreen(const Bullet& b, const Viewport& view) {
  const auto& cam = view.camera_;
  // Screen height relative to the camera, growing downward: depth moves a bullet down the screen
  // and height moves it up. At the camera's y but 350 above its height, d is -350 and the bullet
  // is out at the top.
  const float d = (b.y_ - cam[Viewport::CAM_Y]) - (b.h_ - cam[Viewport::CAM_H]);
  const float e = b.x_ - cam[Viewport::CAM_X];
  return d > 540 || e < -120 || e > 360 || d < -300;
}

}  // namespace

void Bullet::Update() {
  if (Hidden(state_)) return;
  // The script runs first, so a state, speed or heading it sets already counts in this step's
  // velocity.
  ExecScript();
  if (state_ == STATE_SHOT) {
    if (shotSe_ != -1 && !isPlayedShotSe_) {
      // A wait of 2 plays the sound on the third update; the default of -1 plays it on the first.
      if (shotSeWait_ <= 0) {
        AppData::GetInstance().PlaySe(shotSe_);
        isPlayedShotSe_ = true;
      }
      shotSeWait_ -= 1;
    }
    // A missile steers back into the view by itself; only its step limit
    // ends its shot.
    if (frame_ > SHOT_FRAME_MAX ||
        (locus_ && GetTraject() != BulletData::TRAJECT_MISSILE && view_ && OffScreen(*this, *view_))) {
      locus_.reset();
      // Follow-ready hides the bullet: Update, Move and Render all return early until its state is
      // changed from elsewhere.
      ChangeState(STATE_FOLLOW_READY);
    }
  }
  // Asked again because the block above may just have ended the shot.
  if (state_ == STATE_SHOT) {
    if (data_ && data_->thrustAccel_) speed_ = std::min(speed_ + 2, speedMax_);
    switch (GetTraject()) {
      case BulletData::TRAJECT_ROCKET:
        // The wobble adds up from step to step, in tenths of a degree, during frames 3 to 14.
        // ChangeState later takes half of the sum back.
        if (frame_ >= 3 && frame_ <= 14) rotate_ += F(Util::Random(31) - 15) / 10;
        break;
      case BulletData::TRAJECT_HOMING:
        // The heading is set afresh from rotateFirst_ each step, so the weave never drifts: with a
        // launch at 90, a scale of 10 and a phase of 30 degrees it is 95.
        rotate_ = rotateFirst_ + orvel::FastMath::Sin(homingAngle_) * homingScale_;
        homingAngle_ += homingAdd_;
        break;
      case BulletData::TRAJECT_MISSILE:
        // The missile swings out to a yaw of 60 and then back to 0. Subtracting 15 restarts the
        // easing's clock for the way back.
        if (frame_ < 15) {
          rotateZ_ = orvel::Graph::Easing(0.0f, 60.0f, 10.0f, F(frame_), -80.0f);
        } else if (frame_ < 30) {
          rotateZ_ = orvel::Graph::Easing(60.0f, 0.0f, 10.0f, F(frame_ - 15), 80.0f);
        }
        break;
      default:
        break;
    }
  }
  // Taken after all steering, and before frame_ is raised, as the fall and the missile's drop read
  // the frame of the current step. Move later applies the stored vx_, vy_ and vh_.
  const auto m = GetMoveVector();
  vx_ = m[0];
  vy_ = m[1];
  vh_ = m[2];
  if (thrustDelay_ > 0) thrustDelay_ -= 1;
  frame_ += 1;
}

// --- script ---

void Bullet::AddScript(ScriptEntry entry) {
  // -1 means no entry is running, so the new one goes last. During a run the index starts at 1,
  // behind the head: adding A and then B gives head, A, B, then the older entries.
  if (insertScriptIndex_ == -1) {
    script_.push_back(std::move(entry));
    return;
  }
  const auto at = static_cast<size_t>(std::clamp(insertScriptIndex_, 0, static_cast<int32_t>(script_.size())));
  script_.insert(script_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  insertScriptIndex_ += 1;
}

// Cell 2 is left 0 here; ExecScript fills it with the speed at the entry's first run.
void Bullet::AddScriptSpeed(int32_t speed, int32_t time) { AddScript({{SCR_SPEED, 0, 0, speed, time}, nullptr}); }

void Bullet::AddScriptWait(int32_t time) { AddScript({{SCR_WAIT, 0, time}, nullptr}); }

void Bullet::AddScriptRotate(int32_t rotate, int32_t rotateZ, int32_t time) {
  // Cell 2 is the mode: 0 eases to fixed angles, with cells 3 and 4 kept for the start values,
  // while 1 turns toward a point or fighter.
  AddScript({{SCR_ROTATE, 0, 0, 0, 0, rotate, rotateZ, time}, nullptr});
}

void Bullet::AddScriptRotate(const std::shared_ptr<Fighter>& target, int32_t x, int32_t y, int32_t h,
                             int32_t maxAngle, int32_t time) {
  AddScript({{SCR_ROTATE, 0, 1, x, y, h, maxAngle, time}, target});
}

void Bullet::AddScriptState(int32_t state) { AddScript({{SCR_STATE, 0, state}, nullptr}); }

void Bullet::ClearScript() {
  script_.clear();
  // With the running entry gone, what it adds next must go to the very front. Outside a run the
  // index stays -1 and adding appends as usual.
  if (insertScriptIndex_ != -1) insertScriptIndex_ = 0;
}

std::optional<Bullet::ScriptRow> Bullet::GetFirstScript() const {
  if (script_.empty()) return std::nullopt;
  return script_.front().row;
}

void Bullet::ExecScript() {
  while (!script_.empty()) {
    insertScriptIndex_ = 1;
    // A reference into script_: entries must not be added or removed while row is still to be
    // read, since that can move the cells.
    ScriptRow& row = script_.front().row;
    const int32_t c = row[1];
    row[1] = c + 1;
    int32_t limit = 0;
    switch (row[0]) {
      case SCR_SPEED:
        // The start value is taken when the entry's turn comes, not when it was added, so the
        // easing continues from whatever the earlier entries left.
        if (c == 0) row[2] = sys::ToInt(speed_);
        speed_ = F(orvel::Graph::Easing(row[2], row[3], row[4], c, 0));
        limit = row[4];
        break;
      case SCR_WAIT:
        limit = row[2];
        break;
      case SCR_ROTATE:
        if (row[2] == 0) {
          if (c == 0) {
            row[3] = sys::ToInt(rotate_);
            row[4] = sys::ToInt(rotateZ_);
          }
          rotate_ = F(orvel::Graph::Easing(row[3], row[5], row[7], c, 0));
          rotateZ_ = F(orvel::Graph::Easing(row[4], row[6], row[7], c, 0));
        } else if (row[2] == 1) {
          turnToward(script_.front());
        } else {
          // An unknown mode holds the script just like an unknown command.
          insertScriptIndex_ = -1;
          return;
        }
        limit = row[7];
        break;
      case SCR_STATE:
        // The limit stays 0, so the entry is dropped at once and the next one starts in the same
        // step.
        ChangeState(row[2]);
        break;
      default:
        insertScriptIndex_ = -1;
        return;
    }
    insertScriptIndex_ = -1;
    // With a time of 4 the counter runs from 0 to 4, five runs in all, and only the fifth passes
    // on to the erase. The loop then starts the next entry without losing a step.
    if (c < limit) return;
    script_.erase(script_.begin());
  }
}

void Bullet::turnToward(ScriptEntry& entry) {
  const ScriptRow& row = entry.row;
  float px = F(row[3]), py = F(row[4]), ph = F(row[5]);
  if (entry.target) {
    // Aims at where the target will be after its next move, with the row's point as an offset from
    // there.
    const auto m = entry.target->GetMoveVector();
    px += entry.target->x_ + m[0];
    py += entry.target->y_ + m[1];
    ph += entry.target->h_ + m[2];
  }
  // Both vectors with the axes in the order (x, h, y).
  const auto mv = GetMoveVector();
  const Vector3D v(mv[0], mv[2], mv[1]);
  const Vector3D u(px - x_, ph - h_, py - y_);
  float a = std::fmod(Util::VecToAngle(v.GetX(), v.GetY(), v.GetZ(), u.GetX(), u.GetY(), u.GetZ()), 360.0f);
  // Brings the angle to the shorter way round: 350 becomes -10.
  if (a > 180) a -= 360;
  // Within one degree the heading is left alone, which avoids jitter and an unsteady axis from two
  // nearly parallel vectors. The negated test also stops on a NaN.
  if (!(std::fabs(a) > 1)) return;
  const Vector3D n = OrvelMath::GetNormalVector(Vector3D(), v, u);
  const float maxAngle = F(row[6]);
  orvel::Transform turn;
  // The turn is made about the axis perpendicular to both vectors, and at most maxAngle of it per
  // step: 30 degrees off with a limit of 8 turns by 8.
  turn.Rotate(n, std::clamp(a, -maxAngle, maxAngle));
  Vector3D w;
  turn.TransVector(v, w);
  // The turned vector has to be split back into the two stored angles. The yaw is read first;
  // undoing it lays the vector into the upright x-h plane, where rotate_ can be read.
  const float yaw = OrvelMath::VecToAngle(1, 0, w.GetX(), -w.GetZ());
  orvel::Transform back;
  back.Rotate(0, 1, 0, -yaw);
  back.TransVector(w, w);
  rotate_ = OrvelMath::VecToAngle(0, -1, w.GetX(), -w.GetY());
  rotateZ_ = yaw;
}

// --- move ---

int32_t Bullet::attrEffectId() const {
  if (!data_ || data_->attrEffectType_ != 0) return -1;
  const auto& ids = data_->attrEffectId_;
  // An attribute the data names no effect for has no attribute trail.
  if (ids.IsNull() || attribute_ < 0 || attribute_ >= ids.Length()) return -1;
  return ids[attribute_];
}

void Bullet::Move() {
  if (Hidden(state_)) return;
  const bool locusEffect = data_ && !data_->locusEffect_.IsNull() && data_->locusEffect_.Length() > 0;
  // Set before the position changes, so the first stretch of trail covers this step's move.
  if (locusEffect && !locus_) locus_ = GetLocusPosition();
  const int32_t attrId = attrEffectId();
  const float attrOffset = F(data_ ? Cell(data_->attrEffectParam_, 1) : 0);
  if (attrId != -1 && !attrLocus_) attrLocus_ = GetLocusPosition(attrOffset);
  bool landed = false;
  if (state_ == STATE_FOLLOW && collisionLand_) {
    // A struck target in STATE_NORMAL keeps the bullet from landing.
    bool standing = false;
    for (size_t i = 0; i < targets_.size() && i < hit_.size(); ++i) {
      if (hit_[i] && targets_[i] && targets_[i]->state_ == Fighter::STATE_NORMAL) standing = true;
    }
    if (!standing && h_ + vh_ <= 0) {
      // The step ends on the ground; a bullet already there and not
      // sinking lands where it stands.
      if (vh_ != 0) {
        // The share of the step that reaches the ground: at height 6, sinking 8, t is 0.75, so the
        // bullet sinks 6 and ends at exactly 0.
        const float t = -h_ / vh_;
        vx_ *= t;
        vy_ *= t;
        vh_ *= t;
      }
      landed = true;
    }
  }
  x_ += vx_;
  y_ += vy_;
  h_ += vh_;
  baseH_ += vh_;
  if (view_ && data_) {
    // The trails come after the move and before land, which clears their points. The bias of -100
    // puts this trail behind the bullet, and 100 puts the attribute trail in front of it.
    trail(locus_, data_->locusInterval_, F(data_->locusOffset_), -1, -100);
    if (attrId != -1) trail(attrLocus_, Cell(data_->attrEffectParam_, 0), attrOffset, attrId, 100);
  }
  if (landed) land();
}

void Bullet::trail(std::optional<std::array<float, 3>>& point, int32_t interval, float offset, int32_t effectId,
                   int32_t bias) {
  // A trail without a spacing would lay its points on one spot for ever.
  if (!point || interval <= 0) return;
  // A reference to the stored point: it advances with each point laid, so the stretch left over is
  // carried into the next step.
  auto& L = *point;
  const auto c = GetLocusPosition(offset);
  const float dx = c[0] - L[0], dy = c[1] - L[1], dh = c[2] - L[2];
  // Spacing is measured across and in height only. Depth is left out, so a flight straight into
  // the depth lays no points.
  const float dist = std::sqrt(dx * dx + dh * dh);
  const float k = F(interval);
  if (!(dist > 0 && dist - k > 0)) return;
  AppData& app = AppData::GetInstance();
  const auto& cam = view_->camera_;
  const auto& rect = view_->GetViewRect();
  const sys::Array<float> rotation({OrvelMath::VecToAngle(dx / dist, dh / dist), F(data_->baseAngle_)});
  // Points at k, 2k, ... until the last lies within k of the bullet; counted
  // as a whole number, since a float sum stops growing over long spans.
  const double steps = std::ceil((static_cast<double>(dist) - k) / k);
  // With a distance of 25 and a spacing of 10, ceil(1.5) gives 2 points, at 10 and 20, and leaves
  // 5 for the next step. The cap at 1e18 comes before the cast, because a double too large for
  // int64_t has no defined conversion.
  const int64_t count = std::clamp<int64_t>(static_cast<int64_t>(std::min(steps, 1e18)), 1, TRAIL_POINTS_MAX);
  for (int64_t n = 0; n < count; ++n) {
    L[0] += dx / dist * k;
    L[1] += dy / dist * k;
    L[2] += dh / dist * k;
    const auto p = app.GetPerspectivePoint(L[0] - cam[Viewport::CAM_X], L[2] - cam[Viewport::CAM_H],
                                           L[1] - cam[Viewport::CAM_Y], 0, 0, 0);
    const bool inside = p[0] >= F(rect[0] - TRAIL_MARGIN) && p[0] < F(rect[0] + rect[2] + TRAIL_MARGIN) &&
                        p[1] >= F(rect[1] - TRAIL_MARGIN) && p[1] < F(rect[1] + rect[3] + TRAIL_MARGIN);
    // A point outside the view creates no effect, but L has already advanced, so the spacing holds
    // when the trail comes back into view.
    if (inside) {
      const float x = F(sys::ToInt(L[0])), y = F(sys::ToInt(L[1])), h = F(sys::ToInt(L[2]));
      const int32_t depth = sys::ToInt(L[1] * 200 + F(depth_) + F(bias));
      const EffectPtr effect =
          effectId == -1 ? app.AddEffectObject(view_, nullptr, data_->locusEffect_, x, y, h, depth, 0, rotation)
                         : app.AddEffectObject(view_, nullptr, effectId, x, y, h, depth, 0, rotation);
      // During the shot the bullet is carried along by the shooter's velocity; its trail gets the
      // same drift so that it does not fall behind.
      if (state_ == STATE_SHOT) {
        effect->param_[Effect::PARAM_INERTIAL_X] = shooterVector_[0];
        effect->param_[Effect::PARAM_INERTIAL_Y] = shooterVector_[1];
        effect->param_[Effect::PARAM_INERTIAL_H] = shooterVector_[2];
      }
    }
  }
}

void Bullet::land() {
  AppData& app = AppData::GetInstance();
  // The size indexes the effect tables below, so it is kept within 0 to 3.
  const int32_t s = data_ ? std::clamp(data_->hitSize_, 0, 3) : 0;
  const bool blast = data_ && data_->hitExplosion_;
  if (data_ && data_->hitReal_) {
    const bool sea = app.field_ && app.field_->landform_ == AreaData::LANDFORM_SEA;
    const float px = F(sys::ToInt(x_ + vx_)), py = F(sys::ToInt(y_ + vy_));
    const int32_t depth = depth_ + sys::ToInt(y_) * 200;
    const sys::Array<float> rotation({rotate_, F(data_->baseAngle_)});
    auto at = [](const auto& table, int32_t size) { return table[static_cast<size_t>(size)]; };
    int32_t splash = -1, delay = 0;
    if (sea) {
      // An explosion raises a larger column: size 0 takes row 1, and all larger sizes take row 2.
      splash = at(EffectData::SIZEOF_WATER_COLUMN, blast ? std::min(s + 1, 2) : s);
    } else {
      const int32_t hole = at(EffectData::SIZEOF_HOLE, s);
      if (hole != -1) app.AddEffectObject(view_, nullptr, hole, px, py, 0.0f, depth, 0, rotation)->SetFrameLength(60);
      splash = at(EffectData::SIZEOF_HIT_GROUND, s);
      if (blast) {
        // The ground splash waits for the blast, 2 for the smallest size and 1 for the others.
        delay = s == 0 ? 2 : 1;
        const int32_t bomb = at(EffectData::SIZEOF_GROUND_BOMB, s);
        if (bomb != -1) app.AddEffectObject(view_, nullptr, bomb, px, py, 0.0f, depth, 0, rotation);
      }
    }
    // One deeper in the sorting than the hole and the blast, so the splash is drawn in front of
    // them.
    if (splash != -1) app.AddEffectObject(view_, nullptr, splash, px, py, 0.0f, depth + 1, 0, rotation, 100, delay);
  }
  if (blast) app.PlaySe(SE_EXPLOSION);
  if (const int32_t shake = GetShakeScale(); shake >= 1 && view_) view_->SetShake(shake);
  frame_ = 0;
  // The lost state makes Update, Move and Render return early from now on.
  state_ = STATE_LOST;
  locus_.reset();
  attrLocus_.reset();
}

}  // namespace game
