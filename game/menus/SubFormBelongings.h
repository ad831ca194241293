#pragma once
// The entries of the belongings (TYPE_BELONGINGS: the loose parts and the
// item stacks kept as belongings, in tabs by kind, a tool among them used
// from here) and of the sweeping list (TYPE_SWEEP_ITEM: the goods that did
// not fit into the store, in one tab). Both share one update. A nested
// class of the screen, so it reaches the screen's state through s.
//
// The tabs stand in list1_ (their ids: BELONGINGS_TAB_ALL, an item
// category, or BELONGINGS_TAB_PARTS + a parts category's index) with
// their lists in aryList_, each in the sorted order of the whole list;
// page_ is the shown tab, select_ and scrollValue_ its line and its first
// shown line.

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Belongings {
  SubForm& s;

  void init();
  bool update();

 private:
  // The use button on the chosen line: a tool with stock opens its use
  // screen (a pilot's tool the pilot choice), a box while another one
  // unlocks tells so and opens nothing.
  bool useChosen();
};

}  // namespace game
