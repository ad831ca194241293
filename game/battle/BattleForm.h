#pragma once
// The battle screen.

#include <cstdint>

#include "framework/forms/FormBase.h"

namespace game {

struct EffectEvent;

class BattleForm : public orvel::FormBase {
 public:
  // The running battle.
  static constexpr int32_t STATE_BATTLE = 5;

  BattleForm();

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }

  // The card-reset button is usable; a tap on it asks for a reset; the
  // recovery tap's value.
  bool SpecialButtonEnable = false;
  bool TouchCardReset = false;
  int32_t TouchRecovery = 0;

  // Takes the effect events the battle handles on its units; true when it
  // took the event.
  virtual bool OnEffectEvent(const EffectEvent& evt);

  int32_t state_ = 0;

  // --- the battle view's place on the game view ---
  static inline int32_t VIEW_X = 0;
  static inline int32_t VIEW_Y = 54;
  // --- end of the battle view's place ---
};

}  // namespace game
