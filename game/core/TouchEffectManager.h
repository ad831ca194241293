#pragma once
// The running touch feedback effects, in start order, and the pool of every
// effect object the manager made: a finished effect's object is reused by a
// later AddEffect, so touches allocate nothing once the pool is large
// enough. Drawn and advanced once per repaint. UI thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/TouchEffect.h"

namespace game {

class TouchEffectManager {
 public:
  using EffectPtr = std::shared_ptr<TouchEffect>;

  // The one manager, created on first use.
  static TouchEffectManager& GetInstance();
  // Forgets the manager (tests only).
  static void ResetForTest();

  // Starts an effect in the first pooled object that is not running (a new
  // one when all are) and returns it.
  EffectPtr AddEffect(const std::shared_ptr<orvel::SurfaceBase>& surface, int32_t id, float x, float y,
                      const orvel::TouchComponent* component, std::any arg);
  EffectPtr AddEffect(const std::shared_ptr<orvel::SurfaceBase>& surface, int32_t id, float x, float y,
                      const orvel::TouchComponent* component) {
    return AddEffect(surface, id, x, y, component, std::any());
  }
  void Add(const EffectPtr& effect) { effects.push_back(effect); }
  // An index outside the list removes nothing.
  void RemoveEffect(int32_t index);
  void RemoveEffect(const EffectPtr& effect);
  void RemoveSurface(const orvel::SurfaceBase* surface);
  void RemoveId(int32_t id);
  // The effects of the surface whose component id (high half of the key) is
  // componentId / whose whole key is componentKey.
  void RemoveComponentId(const orvel::SurfaceBase* surface, int32_t componentId);
  void RemoveComponentKey(const orvel::SurfaceBase* surface, int64_t componentKey);
  // Ends every running effect; the pool keeps the objects.
  void Clear() { effects.clear(); }
  // First to last; an effect that fails is logged and the next is drawn.
  void Draw(orvel::Graphics& g);
  // Last to first: ended effects leave the running list.
  void Frame();

  std::vector<EffectPtr> effects;
  std::vector<EffectPtr> effectsBuffer_;

 private:
  template <class P>
  void removeIf(P pred) {
    for (size_t i = effects.size(); i-- > 0;) {
      if (pred(*effects[i])) effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
};

}  // namespace game
