#pragma once
// The field map of a sortie.

#include "framework/forms/FormBase.h"

namespace game {

class FieldForm : public orvel::FormBase {
 public:
  FieldForm();

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }

  // The card-reset button is usable; a tap on it asks for a reset; the
  // recovery tap's value.
  bool SpecialButtonEnable = false;
  bool TouchCardReset = false;
  int32_t TouchRecovery = 0;

  // --- the map view's place on the game view ---
  static inline int32_t VIEW_X = 0;
  static inline int32_t VIEW_Y = 54;
  // --- end of the map view's place ---
};

}  // namespace game
