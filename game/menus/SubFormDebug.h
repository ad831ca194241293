#pragma once
// The entries of the debug and test screens: the set-up Init runs, the
// update the chain runs for each of its types and the check screens' share
// of Draw6. A nested class of the screen, so it reaches the screen's state
// through s.

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

struct SubForm::Debug {
  SubForm& s;

  void init();
  bool update();
  // The item and job check screens (SubFormDrawChecks.cpp); nothing
  // without a debug switch.
  void draw(orvel::Graphics& g);

  // The item test's list: the items that exist with a name other than
  // empty or "-", in table order, then ITEMTEST_PARTS_BASE plus the index
  // of every part record.
  static IntArray ItemTestList();

 private:
  bool updateTimeAdvance();
  void drawItemTest(orvel::Graphics& g);
  void drawJobTest(orvel::Graphics& g);
};

}  // namespace game
