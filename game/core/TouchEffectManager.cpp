#include "game/core/TouchEffectManager.h"

#include <algorithm>
#include <exception>

#include "framework/app/TouchComponent.h"
#include "framework/runtime/util/Log.h"

namespace game {

namespace {

std::unique_ptr<TouchEffectManager>& Slot() {
  static std::unique_ptr<TouchEffectManager> instance;
  return instance;
}

}  // namespace

TouchEffectManager& TouchEffectManager::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<TouchEffectManager>();
  return *slot;
}

void TouchEffectManager::ResetForTest() { Slot().reset(); }

TouchEffectManager::EffectPtr TouchEffectManager::AddEffect(const std::shared_ptr<orvel::SurfaceBase>& surface,
                                                            int32_t id, float x, float y,
                                                            const orvel::TouchComponent* component, std::any arg) {
  EffectPtr effect;
  for (const EffectPtr& pooled : effectsBuffer_) {
    if (std::find(effects.begin(), effects.end(), pooled) == effects.end()) {
      effect = pooled;
      break;
    }
  }
  if (!effect) {
    effect = std::make_shared<TouchEffect>();
    effectsBuffer_.push_back(effect);
  }
  effect->Init(surface, id, x, y, component, std::move(arg));
  effects.push_back(effect);
  return effect;
}

void TouchEffectManager::RemoveEffect(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(effects.size())) return;
  effects.erase(effects.begin() + index);
}

void TouchEffectManager::RemoveEffect(const EffectPtr& effect) {
  for (size_t i = effects.size(); i-- > 0;) {
    if (effects[i] == effect) {
      effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void TouchEffectManager::RemoveSurface(const orvel::SurfaceBase* surface) {
  removeIf([surface](const TouchEffect& e) { return e.surface_.get() == surface; });
}

void TouchEffectManager::RemoveId(int32_t id) {
  removeIf([id](const TouchEffect& e) { return e.id_ == id; });
}

void TouchEffectManager::RemoveComponentId(const orvel::SurfaceBase* surface, int32_t componentId) {
  removeIf([&](const TouchEffect& e) {
    return e.surface_.get() == surface && orvel::TouchComponent::GetId(e.key_) == componentId;
  });
}

void TouchEffectManager::RemoveComponentKey(const orvel::SurfaceBase* surface, int64_t componentKey) {
  removeIf([&](const TouchEffect& e) { return e.surface_.get() == surface && e.key_ == componentKey; });
}

void TouchEffectManager::Draw(orvel::Graphics& g) {
  const std::vector<EffectPtr> running = effects;
  for (const EffectPtr& effect : running) {
    try {
      effect->Draw(g);
    } catch (const std::exception& e) {
      orvel::Log::Info(&e);
    }
  }
}

void TouchEffectManager::Frame() {
  for (size_t i = effects.size(); i-- > 0;) {
    if (effects[i]->Frame()) effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace game
