#pragma once
// The entries of reinforcing parts: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Reinforce {
  SubForm& s;

  void init();
  bool update();
};

}  // namespace game
