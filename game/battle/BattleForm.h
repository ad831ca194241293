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

  // The fight itself, after the opening and before the result.
  static constexpr int32_t STATE_BATTLE = 5;
  int32_t state_ = 0;
};

}  // namespace game
