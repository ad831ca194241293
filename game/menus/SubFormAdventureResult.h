#pragma once
// The entries of the adventure result and special prize: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::AdventureResult {
  SubForm& s;

  void init();
  bool update();
};

}  // namespace game
