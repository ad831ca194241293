#pragma once
// The battle screen.

#include "framework/forms/FormBase.h"

namespace game {

class BattleForm : public orvel::FormBase {
 public:
  BattleForm();

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

}  // namespace game
