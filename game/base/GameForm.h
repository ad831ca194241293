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

  // --- the play area's place on the game view ---
  // Below the top bar.
  static inline int32_t VIEW_X = 0;
  static inline int32_t VIEW_Y = 25;
  // --- end of the play area's place ---
};

}  // namespace game
