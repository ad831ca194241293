#pragma once
// The entries of the settings, the manual and the save screens: the set-up Init runs, the update the chain runs for
// each of its types and the release Finish runs. A nested class of the
// screen, so it reaches the screen's state through s.

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Settings {
  SubForm& s;

  void init();
  bool update();
  void finish();
};

}  // namespace game
