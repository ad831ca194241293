#pragma once
// The entries of the town screens: the information on the found towns
// (TYPE_TOWN_INFO), paged by town, with the goods each sells and the way
// to the town's stage. A nested class of the screen, so it reaches the
// screen's state through s.

#include "game/menus/SubForm.h"

namespace game {

class TownData;

struct SubForm::Town {
  SubForm& s;

  void init();
  bool update();

  // The goods a town offers, as its shop lists them: each sale row with a
  // sale number of at least 1 that is unlimited or not bought out, with
  // the option {number still buyable, row}; the buyable ones first, each
  // part in its order.
  static DataList Goods(TownData& town);

 private:
  void initTownInfo();
  bool updateTownInfo();
};

}  // namespace game
