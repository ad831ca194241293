#pragma once
// The entries of the debug and test screens: the set-up Init runs and the
// update the chain runs for each of its types. A nested class of the
// screen, so it reaches the screen's state through s.

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Debug {
  SubForm& s;

  void init();
  bool update();

  // The item test's list: the items that exist with a name other than
  // empty or "-", in table order, then ITEMTEST_PARTS_BASE plus the index
  // of every part record.
  static IntArray ItemTestList();

 private:
  bool updateTimeAdvance();
};

}  // namespace game
