// A bullet's picture in the depth-sorted list: its frame (a missile's by
// its yaw), its size in a perspective view, and the exhaust of a thrust
// bullet.

#include <tuple>
#include <utility>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/OrvelMath.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/BulletData.h"
#include "game/data/EffectData.h"

namespace game {

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// {frame, mirrored} of a missile flying at the yaw.
std::pair<int32_t, bool> MissileFrame(float rotateZ) {
  const float yaw = Util::AdjustAngle(rotateZ);
  // Row 0 is the picture around yaw 0 and is centred there, so the walk starts at 55 / 2 = 27. Row
  // 1 then covers 27 to 62 and row 3 covers 112 to 147, where a yaw of 130 gives frame 1 mirrored.
  int32_t a = Bullet::MISSILE_QUADRANT[0].span / 2;
  for (size_t row = 1; row < Bullet::MISSILE_QUADRANT.size(); ++row) {
    const auto& q = Bullet::MISSILE_QUADRANT[row];
    if (F(a) <= yaw && yaw < F(a + q.span)) return {q.frame % 100, q.frame >= 100};
    a += q.span;
  }
  // Yaws below 27 and from 312 up match no walked row; both lie around yaw 0 and take row 0's
  // frame.
  return {Bullet::MISSILE_QUADRANT[0].frame, false};
}

}  // namespace

void Bullet::Render(int32_t ofsX, int32_t ofsY) {
  if (state_ == STATE_FOLLOW_READY || state_ == STATE_EXPLODE || state_ == STATE_LOST || !data_) return;
  AppData& app = AppData::GetInstance();
  const auto rr = GetRenderRotate();
  int32_t frame = 0;
  bool mirrored = false;
  if (data_->frame_ != -1) {
    frame = data_->frame_;
  } else if (GetTraject() == BulletData::TRAJECT_MISSILE) {
    std::tie(frame, mirrored) = MissileFrame(rr[1]);
  } else {
    // A sprite set without frames shows its frame 0.
    const auto seb = data_->GetSeb();
    frame = sys::Mod(frame_, seb ? seb->GetMaxFrame() : 0);
  }
  const float keepX = x_, keepH = h_;
  // The perspective branch overwrites x_ and h_ with projected values for the drawing below. The
  // guard puts the true position back on every way out, including the early returns and the throw.
  const sys::ScopeGuard restore([&] {
    x_ = keepX;
    h_ = keepH;
  });
  int32_t scale = 100;
  if (view_ && view_->perspective_) {
    const auto& cam = view_->camera_;
    const float cx = cam[Viewport::CAM_X], cy = cam[Viewport::CAM_Y], ch = cam[Viewport::CAM_H];
    // Two points 100 apart are projected at the bullet's height and depth; the distance left
    // between them is the scale in percent. If they land 60 apart, the bullet is drawn at 60.
    const float p0 = app.GetPerspectivePoint(0, h_ - ch, y_ - cy, 0, 0, 0)[0];
    const float p100 = app.GetPerspectivePoint(100, h_ - ch, y_ - cy, 0, 0, 0)[0];
    scale = sys::ToInt(p100 - p0);
    if (scale < 1) return;
    const auto p = app.GetPerspectivePoint(x_ - cx, h_ - ch, y_ - cy, 0, 0, 0);
    x_ = cx + p[0];
    // h_ is chosen so that y_ - h_ gives the projected screen height. y_ itself stays, as the
    // sorting depth is made from it.
    h_ = ch + (y_ - p[1] - cy);
  }
  // A negative horizontal scale also reverses the sense of turning, so the angle is negated to
  // match.
  const float angle = mirrored ? -rr[0] : rr[0];
  const int32_t depth = depth_ + sys::ToInt(y_) * 200;
  const int32_t scaleX = mirrored ? -scale : scale;
  app.InsertGameObject(0, AppData::GOBJTYPE_BULLET, 0, depth, data_->sebNo_, frame, ofsX + sys::ToInt(x_),
                       ofsY + sys::ToInt(y_ - h_), 0, -1, scaleX, scale, angle);
  // thrustDelay_ is counted down in Update; the exhaust stays off until it reaches 0.
  if (data_->thrustEffect_ == -1 || thrustDelay_ > 0) return;
  const auto& exhaust = app.effectData_[data_->thrustEffect_];
  if (!exhaust) sys::ThrowNullReference();
  const int32_t seb = exhaust->effectScript_[0][0][1];
  const auto front = GetFrontVector();
  const float f = orvel::OrvelMath::VecToAngle(front[0], front[2]);
  // The nozzle points belong to the frame being drawn, so the data needs an entry for each frame
  // that can come up.
  const auto& points = data_->thrustPoints_[frame];
  for (int32_t i = 0; i < points.Length(); ++i) {
    const auto& pt = points[i];
    // Nozzle points are scaled, mirrored and turned just like the picture, so they stay on it. At
    // scale 50 the point (-20, 4) becomes (-10, 2), or (10, 2) when mirrored, before the turn.
    const auto q = Util::RotatePoint(F(scaleX) * F(pt[0]) / 100, F(scale) * F(pt[1]) / 100, angle);
    // Each bullet frame has two exhaust pictures that alternate by step: frame 3 uses 6 and 7.
    app.InsertGameObject(0, AppData::GOBJTYPE_EFFECT, 0, depth + pt[2] * 10, seb, frame * 2 + sys::Mod(frame_, 2),
                         ofsX + sys::ToInt(x_ + q[0]), ofsY + sys::ToInt(y_ - h_ + q[1]), 0, -1, scale, scale,
                         f - F(exhaust->baseRotate_));
  }
}

}  // namespace game
