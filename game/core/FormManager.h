#pragma once
// The game's form manager: the one form stack of the game, made on first use,
// at 20 updates a second, counting its completed updates.

#include "framework/forms/FormManagerBase.h"

namespace game {

class FormManager : public orvel::FormManagerBase {
 public:
  FormManager();

  static FormManager& GetInstance();
  // Forgets the stack (tests only).
  static void ResetForTest();

  // After every update of the forms: starts the sound effect requested
  // during it, at most one a frame (AppData::PlaySeFinal).
  void Updated() override;
  // Before the top form's update: watches which form is on top so that a
  // talk window opened over the base screen ignores the tap that opened it
  // for 299 ms (SubForm's touchInvalidTime_), and one that follows another
  // talk window with a different speaker skips its first updates (wait_ 5;
  // game/menus/FormManagerTalk.cpp).
  void PreUpdate() override;

  int32_t lastTopFormId_ = -1;
  int32_t lastTopFormType_ = -1;
  int32_t lastTopFormChara_ = 0;
  // Completed updates, modulo 2147483647.
  int32_t loopCounter_ = 0;
};

}  // namespace game
