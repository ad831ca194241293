#pragma once
// The boot screen: the first screen of the game, current from the start.

#include "framework/forms/FormBase.h"

namespace game {

class BootForm : public orvel::FormBase {
 public:
  BootForm();

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

}  // namespace game
