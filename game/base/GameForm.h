#pragma once
// The main play screen of the base.

#include "framework/forms/FormBase.h"

namespace game {

class GameForm : public orvel::FormBase {
 public:
  GameForm();

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

}  // namespace game
