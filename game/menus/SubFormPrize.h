#pragma once
// The entries of decorations, team promotion, ending and the prize ceremony: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Prize {
  SubForm& s;

  void init();
  bool update();
};

}  // namespace game
