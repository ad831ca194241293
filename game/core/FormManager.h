#pragma once
// The game's form manager: the one form stack of the game, made on first use.

#include "framework/forms/FormManagerBase.h"

namespace game {

class FormManager : public orvel::FormManagerBase {
 public:
  FormManager() = default;

  static FormManager& GetInstance();
  // Forgets the stack (tests only).
  static void ResetForTest();
};

}  // namespace game
