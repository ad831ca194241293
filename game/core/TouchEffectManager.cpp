/*
 * Runs short touch animations from two lists: one owns every effect object made, the other holds
 * plain pointers to those running now, in start order. AddEffect puts an idle object into the
 * running list, Frame steps the running ones, and each removal drops pointers only, so the object
 * waits for a later touch. A pointer from AddEffect may therefore come to stand for another touch
 * once its effect has ended.
 */
#include "game/core/TouchEffectManager.h"

#include <algorithm>

#include "framework/app/TouchComponent.h"
#include "framework/runtime/lang/JSystem.h"

namespace game {

namespace {

std::unique_ptr<TouchEffectManager>& Instance() {
  static std::unique_ptr<TouchEffectManager> instance;
  return instance;
}

// A velocity that crossed zero in this step stops.
float Settle(float before, float after) { return (before >= 0) != (after >= 0) ? 0.0f : after; }

}  // namespace

void TouchEffect::Init(orvel::SurfaceBase* surface, int32_t id, float x, float y,
                       const orvel::TouchComponent* component, std::any arg) {
  surface_ = surface;
  id_ = id;
  x_ = x;
  y_ = y;
  arg_ = std::move(arg);
  time_ = orvel::JSystem::CurrentTimeMillis();
  // Both times start equal, so the first step covers only the time since Init.
  lastFrameTime_ = time_;
  key_ = component != nullptr ? component->GetKey() : 0;
  // A reused object still carries the motion of its last touch.
  vx_ = vy_ = ax_ = ay_ = 0;
  var_.reset();
}

bool TouchEffect::Frame() {
  const int64_t now = orvel::JSystem::CurrentTimeMillis();
  if (static_cast<int32_t>(now - time_) >= LIFE_MILLIS) return true;
  const float dt = static_cast<float>(now - lastFrameTime_) / 1000.0f;
  // The position moves by the velocity from before this step. With vx_ 100, ax_ -400 and 0.1 s, x_
  // gains 10 and vx_ falls to 60.
  x_ += vx_ * dt;
  y_ += vy_ * dt;
  vx_ = Settle(vx_, vx_ + ax_ * dt);
  vy_ = Settle(vy_, vy_ + ay_ * dt);
  lastFrameTime_ = now;
  return false;
}

TouchEffectManager& TouchEffectManager::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<TouchEffectManager>();
  return *instance;
}

void TouchEffectManager::ResetForTest() { Instance().reset(); }

TouchEffect* TouchEffectManager::AddEffect(orvel::SurfaceBase* surface, int32_t id, float x, float y,
                                           const orvel::TouchComponent* component, std::any arg) {
  TouchEffect* effect = nullptr;
  for (const auto& pooled : effectsBuffer_) {
    // Idle means absent from the running list; the objects carry no flag of their own.
    if (std::find(effects_.begin(), effects_.end(), pooled.get()) == effects_.end()) {
      effect = pooled.get();
      break;
    }
  }
  if (effect == nullptr) {
    effectsBuffer_.push_back(std::make_unique<TouchEffect>());
    effect = effectsBuffer_.back().get();
  }
  effect->Init(surface, id, x, y, component, std::move(arg));
  effects_.push_back(effect);
  return effect;
}

void TouchEffectManager::RemoveSurface(const orvel::SurfaceBase* surface) {
  // Going from the end, an erase shifts only entries already visited, so none is skipped.
  for (size_t i = effects_.size(); i-- > 0;) {
    if (effects_[i]->surface_ == surface) effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TouchEffectManager::RemoveId(int32_t id) {
  for (size_t i = effects_.size(); i-- > 0;) {
    if (effects_[i]->id_ == id) effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TouchEffectManager::Frame() {
  for (size_t i = effects_.size(); i-- > 0;) {
    if (effects_[i]->Frame()) effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace game
