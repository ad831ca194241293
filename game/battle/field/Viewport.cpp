// A view's set-up, units, rectangle, camera motion, shake and the frame's
// scroll and lightning.

#include "game/battle/field/Viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "game/model/GameObject.h"

namespace game {

namespace {

// The effects of a near bolt in a battle view: the flash and its echo one
// frame later.
constexpr int32_t kBoltFlashEffect = 31;
constexpr int32_t kBoltEchoEffect = 33;
constexpr int32_t kBoltEffectScale = 200;
// A record is drawn with ages 0 to 3.
constexpr int32_t kLightningFrames = 4;
// The longest vibration of a shake, in milliseconds.
constexpr int32_t kVibrationMax = 200;

// The age starts at 0; updateLightning raises it once per frame and drops the record when it
// reaches kLightningFrames.
sys::Array<int32_t> LightningRecord(int32_t type, int32_t cls, int32_t x, int32_t y, int32_t scroll) {
  sys::Array<int32_t> r(Viewport::LIGHTNING_END);
  r[Viewport::LIGHTNING_TYPE] = type;
  r[Viewport::LIGHTNING_CLASS] = cls;
  r[Viewport::LIGHTNING_X] = x;
  r[Viewport::LIGHTNING_Y] = y;
  r[Viewport::LIGHTNING_FRAME] = 0;
  r[Viewport::LIGHTNING_SCROLL] = scroll;
  return r;
}

}  // namespace

// The atomic counter gives each view its own number. Trails and 3D effects in AppData carry that
// number, and scrollObjects uses it to find the ones belonging to this view.
Viewport::Viewport(std::shared_ptr<Field> field) : id_(VIEWPORT_NUMBER.fetch_add(1)), field_(std::move(field)) {}

Viewport& Viewport::Init(const std::vector<std::shared_ptr<FieldUnit>>& units, int32_t xp, int32_t yp, int32_t wp,
                         int32_t hp, bool perspective, float camX, float camY, float camH, int32_t scrollSpeed,
                         bool visible, ViewTypes viewType) {
  // The old units go first so that their links back to this view are cleared before the new ones
  // are bound.
  RemoveAllUnits();
  AddUnits(units);
  SetViewportRatio(xp, yp, wp, hp);
  SetCamera(nullptr, camX, camY, camH);
  perspective_ = perspective;
  scrollLast_ = scroll_ = 0;
  scrollSpeed_ = scrollSpeed;
  viewType_ = viewType;
  visible_ = visible;
  altitudeMinOffset_ = -40;
  lightnings_.clear();
  return *this;
}

void Viewport::AddUnit(const std::shared_ptr<FieldUnit>& unit) {
  if (!unit) return;
  // Each added unit sets the direction again, so in a mixed list the last non-null unit decides
  // which way the view faces.
  dir_ = unit->GetGroupType() == 0 ? DIR_RIGHT : DIR_LEFT;
  unit->view_ = weak_from_this();
  units_.push_back(unit);
  if (unit->fighter_) unit->fighter_->InitVapour();
}

void Viewport::AddUnits(const std::vector<std::shared_ptr<FieldUnit>>& units) {
  for (const auto& unit : units) AddUnit(unit);
}

void Viewport::RemoveUnit(const std::shared_ptr<FieldUnit>& unit) {
  if (!unit) return;
  // The unit may have been added to another view since. Its link is cleared only while it still
  // points here, otherwise the newer view would lose it.
  if (unit->view_.lock().get() == this) unit->view_.reset();
  units_.erase(std::remove(units_.begin(), units_.end(), unit), units_.end());
}

void Viewport::RemoveAllUnits() {
  for (const auto& unit : units_) {
    if (unit && unit->view_.lock().get() == this) unit->view_.reset();
  }
  units_.clear();
}

void Viewport::SetUnits(const std::vector<std::shared_ptr<FieldUnit>>& units) {
  RemoveAllUnits();
  AddUnits(units);
}

void Viewport::SetUnit(const std::shared_ptr<FieldUnit>& unit) {
  RemoveAllUnits();
  AddUnit(unit);
}

std::array<int32_t, 4> Viewport::GetViewRect() const {
  if (!isViewRatio_) {
    viewRect_ = viewRatio_;
    return viewRect_;
  }
  const auto s = GetViewScreen();
  const auto& r = viewRatio_;
  const int32_t x = s[0] + r[0] * s[2] / 100;
  const int32_t y = s[1] + s[3] * r[1] / 100;
  // Both edges are computed from the screen and the width is their difference, so rounding leaves
  // no gap. On a screen 333 wide from 0, a view at 0 with 50 percent gets x 0 and width 166; its
  // neighbour at 50 with 50 percent gets x 166 and width 167.
  viewRect_ = {x, y, s[0] + s[2] * (r[2] + r[0]) / 100 - x, s[1] + s[3] * (r[3] + r[1]) / 100 - y};
  return viewRect_;
}

// Half the view's height plus the offset: a height of 480 with the offset of -40 set by Init gives
// 200.
int32_t Viewport::GetAltitudeMin() const { return altitudeMinOffset_ + GetViewRect()[3] / 2; }

void Viewport::SetCamera(const std::shared_ptr<GameObject>& target, float x, float y, float h) {
  if (target) {
    camera_ = {target->x_ + x, target->y_ + y, target->baseH_ + h};
  } else {
    camera_ = {x, y, h};
  }
  isCameraFollow_ = false;
}

void Viewport::AddCamera(float addX, float addY, float addH) {
  camera_[CAM_X] += addX;
  camera_[CAM_Y] += addY;
  camera_[CAM_H] += addH;
  isCameraFollow_ = false;
}

void Viewport::SetCameraFollow(const std::shared_ptr<GameObject>& target, float x, float y, float h,
                               int32_t follow) {
  cameraTarget_ = target;
  // Kept apart from the weak pointer, which alone can't tell a follow begun without a target from
  // one whose target has since expired. followGoal treats the two differently.
  hasTarget_ = target != nullptr;
  cameraAt_ = {x, y, h};
  cameraFollowSpeed_ = follow;
  isCameraFollow_ = true;
}

std::array<float, 3> Viewport::GetCamera() const {
  // The shake goes onto a copy. camera_ stays steady, so following and the IsSky test don't pick
  // up the wobble.
  auto c = camera_;
  if (isShake_) {
    const float a = GetCameraShakeScale(shakeScale_, shakeFrame_);
    const auto frame = static_cast<float>(shakeFrame_);
    if (IsSky()) {
      c[CAM_H] -= a * orvel::FastMath::Cos(45.0f * frame);
    } else {
      c[CAM_H] += a * orvel::FastMath::Cos(90.0f * frame);
    }
  }
  return c;
}

std::array<float, 3> Viewport::followGoal() const {
  if (!hasTarget_) return cameraAt_;
  const auto target = cameraTarget_.lock();
  // A target gone or shown in another view holds the camera still.
  if (!target || target->GetViewport().get() != this) return camera_;
  return {cameraAt_[CAM_X] + target->x_, cameraAt_[CAM_Y] + target->y_, cameraAt_[CAM_H] + target->baseH_};
}

std::array<float, 3> Viewport::GetNextCameraPosition() const {
  auto c = camera_;
  if (!isCameraFollow_) return c;
  const auto goal = followGoal();
  // The divisor is at least 1, so the division below is defined and a step can't pass the goal.
  // With a divisor of 4, a gap of 80 closes by 20 in the first frame and by 15 in the next.
  int32_t d = std::max(cameraFollowSpeed_, 1);
  const float dx = std::fabs(goal[CAM_X] - c[CAM_X]);
  const float dh = std::fabs(goal[CAM_H] - c[CAM_H]);
  // The test on dx also keeps the division dh / dx away from zero.
  if (dx > 1 && dh > 1) {
    // Steeper moves are slower: up to 2.5 times the divisor.
    d = sys::ToInt(orvel::Graph::Easing(1.0f, 2.5f, 40.0f, dh / dx * 100.0f, 80.0f) * static_cast<float>(d));
  }
  const auto div = static_cast<float>(d);
  for (size_t i = 0; i < c.size(); ++i) c[i] += (goal[i] - c[i]) / div;
  return c;
}

float Viewport::GetCameraShakeScale(int32_t scale, int32_t frame) const {
  const bool sky = IsSky();
  // For a running shake of scale 4, a ground view starts at 8 and fades over 12 frames, while a
  // sky view starts at 17 and fades over 20.
  const float start = sky ? static_cast<float>(3 * scale + 5) : static_cast<float>(2 * scale);
  const int32_t length = sky ? 3 * shakeScale_ + 8 : 3 * shakeScale_;
  if (frame >= length) return 0;
  return orvel::Graph::Easing(start, 0.0f, static_cast<float>(length), static_cast<float>(frame), 0.0f);
}

void Viewport::SetShake(int32_t scale) {
  AppData& app = AppData::GetInstance();
  // The vibration comes before the strength test below, so the device vibrates even when the new
  // shake is dropped. Scale 3 asks for 150 ms; 4 and above are held at 200.
  if (scale > 0 && app.sysSave_ && app.sysSave_->ints[AppData::SYSSAVEI_VIBRATION] == 1) {
    FormManager::GetInstance().StartVibrator(std::min(scale * 50, kVibrationMax));
  }
  // The new shake's start is compared with what is left of the running one, so a weaker shake can
  // still take over late in a strong one. At equal strength the new one restarts the fade.
  if (isShake_ && GetCameraShakeScale(scale, 0) < GetCameraShakeScale(shakeScale_, shakeFrame_)) return;
  isShake_ = true;
  shakeScale_ = scale;
  shakeFrame_ = 0;
}

void Viewport::BeginUpdate() {
  // Taken before the owner's logic runs, so the difference EndUpdate computes also covers changes
  // that logic makes to scroll_.
  scrollLast_ = scroll_;
  if (isShake_) {
    ++shakeFrame_;
    if (GetCameraShakeScale(shakeScale_, shakeFrame_) <= 0) isShake_ = false;
  }
  update_ = true;
}

void Viewport::EndUpdate() {
  // The flag makes a second EndUpdate in the same frame do nothing; otherwise camera and scroll
  // would advance twice.
  if (!update_) return;
  update_ = false;
  // The camera moves before the lightning is updated, so new bolts are placed around its new
  // position.
  camera_ = GetNextCameraPosition();
  scroll_ += scrollSpeed_;
  const int32_t diff = scroll_ - scrollLast_;
  if (diff != 0) scrollObjects(diff);
  if (field_ && field_->landform_ == AreaData::LANDFORM_THUNDER) updateLightning();
}

void Viewport::scrollObjects(int32_t diff) {
  AppData& app = AppData::GetInstance();
  for (auto& v : app.vapourList_) {
    if (v.IsNull() || v.Length() < AppData::VAPOUR_END || v[AppData::VAPOUR_VIEWPORT] != id_) continue;
    // Trail pieces whose two ends differ in height are left where they are.
    if (v[AppData::VAPOUR_H1] != v[AppData::VAPOUR_H2]) continue;
    // On its first scroll a piece moves its first end by 1 and its second by the whole diff, which
    // stretches it. With diff 8, ends that began together stand 7 apart; from then on both move by
    // 8 and the length holds.
    if (v[AppData::VAPOUR_INIT] == 1) {
      v[AppData::VAPOUR_X1] -= diff > 0 ? 1 : -1;
      v[AppData::VAPOUR_INIT] = 0;
    } else {
      v[AppData::VAPOUR_X1] -= diff;
    }
    v[AppData::VAPOUR_X2] -= diff;
  }
  // The third is an integer division that drops the remainder: a diff of 8 moves the escape effect
  // by -2, and a diff of 1 or 2 doesn't move it.
  for (auto& o : app.objects_) {
    if (o.IsNull() || o.Length() < AppData::EFF3DP_END || o[AppData::EFF3DP_VIEW] != id_) continue;
    // The escape effect is a parallax layer: a third of the scroll.
    if (o[AppData::EFF3DP_ID] == AppData::EFF3D_ESCAPE) o[AppData::EFF3DP_X] += diff / -3;
  }
  for (const auto& effect : app.effectObjects_) {
    if (effect && effect->view_.get() == this) effect->Move(-diff, 0, 0, EffectData::FLAG_SCROLL);
  }
}

void Viewport::updateLightning() {
  // Ageing comes before spawning, so a new record keeps age 0 for its first drawing. The loop runs
  // backwards because erasing shifts the later records down.
  for (size_t i = lightnings_.size(); i-- > 0;) {
    auto& r = lightnings_[i];
    if (++r[LIGHTNING_FRAME] >= kLightningFrames) lightnings_.erase(lightnings_.begin() + static_cast<ptrdiff_t>(i));
  }
  const int32_t cx = sys::ToInt(camera_[CAM_X]);
  const int32_t cy = sys::ToInt(camera_[CAM_Y]);
  const int32_t s = scroll_;
  if (IsSky()) {
    if (Util::Random(18) == 0) {
      // Field coordinates here include the scroll, so it is added to the camera's x to land near
      // what the view shows.
      const int32_t x = s + cx + Util::Random(400) - 200;
      const int32_t y = cy - 75 - Util::Random(300);
      lightnings_.push_back(LightningRecord(LIGHTNINGTYPE_THUNDER, Util::Random(3), x, y, 0));
    }
    if (Util::Random(10) == 0) {
      const int32_t x = s + cx + Util::Random(400) - 200;
      const int32_t y = cy - Util::Random(350);
      lightnings_.push_back(LightningRecord(LIGHTNINGTYPE_SPARK, Util::Random(3), x, y, 0));
    }
    return;
  }
  const int32_t w = GetViewRect()[2];
  // Distant flashes spread over the view's width plus 100. With a width of 400 the offset runs
  // about 250 to either side of the centre.
  const int32_t m = w + 100;
  // The centre of a distant flash moves with a hundredth of the scroll.
  const auto farX = [&] { return sys::ToInt(camera_[CAM_X] + static_cast<float>(s)) / 100 + Util::Random(m) - m / 2; };
  if (Util::Random(18) == 0) {
    // One branch makes a distant flash, class 1 or 2 with scroll 1; the other a near bolt, class 0
    // in field coordinates. Only the near bolt adds effect objects.
    if (Util::Random(4) != 0) {
      const int32_t y = -67 - Util::Random(15);
      const int32_t x = farX();
      lightnings_.push_back(LightningRecord(LIGHTNINGTYPE_THUNDER, 1 + Util::Random(2), x, y, 1));
    } else {
      const int32_t y = Util::Random(100) - 250;
      const int32_t x = cx + Util::Random(w + 160) - (w + 160) / 2;
      lightnings_.push_back(LightningRecord(LIGHTNINGTYPE_THUNDER, 0, x, y, 0));
      // Effects belong to a view held by a shared pointer.
      if (const auto self = weak_from_this().lock(); self && viewType_ == ViewTypes::Battle) {
        AppData& app = AppData::GetInstance();
        const auto fx = static_cast<float>(x);
        const auto fy = static_cast<float>(y);
        app.AddEffectObject(self, nullptr, kBoltFlashEffect, fx, fy, 0.0f, y * 200, 0, sys::Array<float>{0.0f},
                            kBoltEffectScale, 0);
        app.AddEffectObject(self, nullptr, kBoltEchoEffect, fx, fy, 0.0f, y * 200 + 1, 0, sys::Array<float>{0.0f},
                            kBoltEffectScale, 1);
      }
    }
  }
  if (Util::Random(10) == 0) {
    const int32_t x = farX();
    const int32_t y = Util::Random(100) - 20;
    lightnings_.push_back(LightningRecord(LIGHTNINGTYPE_SPARK, Util::Random(3), x, y, 1));
  }
}

}  // namespace game
