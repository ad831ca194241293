// Setting a view up with its units and camera, and the start and end of
// its scene steps.

#include "game/battle/field/Viewport.h"

#include "framework/runtime/math/Graph.h"
#include "game/battle/field/FieldUnit.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

constexpr float SKY_HEIGHT = 1500;

// The amplitude of a shake of `scale` at `frame`, its length set by the
// running shake's scale.
float ShakeAmplitude(bool sky, int32_t scale, int32_t runningScale, int32_t frame) {
  const float start = sky ? static_cast<float>(3 * scale + 5) : static_cast<float>(2 * scale);
  const int32_t length = sky ? 3 * runningScale + 8 : 3 * runningScale;
  if (frame >= length) return 0;
  return orvel::Graph::Easing(start, 0.0f, static_cast<float>(length), static_cast<float>(frame), 0.0f);
}

}  // namespace

Viewport& Viewport::Init(const std::vector<std::shared_ptr<FieldUnit>>& units, int32_t xp, int32_t yp, int32_t wp,
                         int32_t hp, bool perspective, float camX, float camY, float camH, int32_t scrollSpeed,
                         bool visible, ViewTypes viewType) {
  RemoveAllUnits();
  for (const auto& unit : units) AddUnit(unit);
  SetViewportRatio(xp, yp, wp, hp);
  SetCamera(camX, camY, camH);
  perspective_ = perspective;
  scroll_ = scrollLast_ = 0;
  scrollSpeed_ = scrollSpeed;
  viewType_ = viewType;
  visible_ = visible;
  altitudeMinOffset_ = -40;
  lightnings_.clear();
  return *this;
}

void Viewport::AddUnit(const std::shared_ptr<FieldUnit>& unit) {
  if (!unit) return;
  unit->view_ = weak_from_this();
  units_.push_back(unit);
  if (unit->fighter_) unit->fighter_->InitVapour();
}

void Viewport::RemoveAllUnits() {
  for (const auto& unit : units_) {
    if (unit && unit->view_.lock().get() == this) unit->view_.reset();
  }
  units_.clear();
}

void Viewport::BeginUpdate() {
  scrollLast_ = scroll_;
  if (shake_) {
    ++shakeFrame_;
    if (ShakeAmplitude(camera_[CAM_H] >= SKY_HEIGHT, shakeScale_, shakeScale_, shakeFrame_) <= 0) shake_ = false;
  }
  update_ = true;
}

void Viewport::EndUpdate() {
  if (!update_) return;
  update_ = false;
  scroll_ += static_cast<float>(scrollSpeed_);
}

}  // namespace game
