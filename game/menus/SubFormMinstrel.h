#pragma once
// The entries of the minstrel (TYPE_MINSTREL): he tells how the play
// points rose since the last visit, counts them up category by category,
// keeps the score in the system save and offers to register it online or
// to open the rankings. A nested class of the screen, so it reaches the
// screen's state through s.
//
// The visit takes its points and moves the last visit's record on as it
// opens; the count-up only shows them. qlistL1_ holds one row per
// category (MINSTREL_ columns), valueL1_ the points, valueL2_ the points
// shown so far, value4_ 1 when the visit set a new high score, switch1_
// the choice open and select_ its button (0 register, 1 rankings).

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Minstrel {
  SubForm& s;

  void init();
  bool update();

  // The minstrel's story event for the current points against the last
  // visit's, and its text: the name the event tells (a decoration or an
  // area), a tab and the best rise with separators.
  struct Tale {
    int32_t event;
    String text;
  };
  static Tale TaleOf(const LongTable& details, int64_t points);

 private:
  // One update of the count-up: a press counts everything left.
  void countUp(bool press);
  // The chosen button: the rankings, or the score's registration.
  bool choose();
};

}  // namespace game
