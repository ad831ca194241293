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
};

}  // namespace game
