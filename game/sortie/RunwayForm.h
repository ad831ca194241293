#pragma once
// The take-off and delivery scenes of a sortie.

#include "framework/forms/FormBase.h"

namespace game {

class RunwayForm : public orvel::FormBase {
 public:
  RunwayForm();

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

}  // namespace game
