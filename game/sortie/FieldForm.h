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
};

}  // namespace game
