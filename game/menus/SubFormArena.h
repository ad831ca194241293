#pragma once
// The entries of the arena: opponents, revenge, an opponent's aircraft, the log and ranking, the result and the rules: the set-up Init runs, the update the chain runs for
// each of its types and the release Finish runs. A nested class of the
// screen, so it reaches the screen's state through s.

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Arena {
  SubForm& s;

  void init();
  bool update();
  void finish();
  // The family's share of Draw6.
  void draw(orvel::Graphics& g);
};

}  // namespace game
