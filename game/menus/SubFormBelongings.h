#pragma once
// The entries of the belongings and the sweeping of items: the set-up Init runs, the update the chain runs for
// each of its types and the release Finish runs. A nested class of the
// screen, so it reaches the screen's state through s.

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Belongings {
  SubForm& s;

  void init();
  bool update();
  void finish();
};

}  // namespace game
