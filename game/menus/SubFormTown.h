#pragma once
// The entries of the town screens: the town menu a sortie reaches
// (TYPE_TOWN: buy or leave), the count-up of a town's growth after a sortie
// with the goods it put on sale (TYPE_TOWN_GROWTH), and the information on
// the found towns (TYPE_TOWN_INFO), paged by town, with the goods each
// sells and the way to the town's stage. A nested class of the screen, so
// it reaches the screen's state through s.

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

class StageData;
class TownData;

struct SubForm::Town {
  SubForm& s;

  void init();
  bool update();
  // The town window (72): the town's picture between the squadron's
  // leader and the town's representative, and the menu below with the
  // town's development and the refuel's amount and cost.
  void draw(orvel::Graphics& g);

  // The goods a town offers, as its shop lists them: each sale row with a
  // sale number of at least 1 that is unlimited or not bought out, with
  // the option {number still buyable, row}; the buyable ones first, each
  // part in its order.
  static DataList Goods(TownData& town);
  // The growth a sortie on the stage gives the town, in hundredths, worked
  // in single precision: 5 + 1.5 per stage after the first, 2.0 for the
  // first defeated enemy and 0.85 times the term before for each next one,
  // scaled by the town's revise percent, raised by the industry percent.
  static int32_t GrowthGain(const StageData* stage, const TownData& town, int32_t defeated, int32_t industry);
  // The goods a growth from `before` to `after` puts on sale: the rows whose
  // ceiling changed, when they were not on sale yet or are limited; parts
  // ahead of items.
  static DataList NewGoods(const TownData& town, int32_t before, int32_t after);

 private:
  void initTown();
  bool updateTown();
  bool leaveTown();
  void initGrowth();
  bool updateGrowth();
  // One update of the running row of the count-up; true once both rows are
  // done.
  bool countGrowth(bool select);
  void initTownInfo();
  bool updateTownInfo();
};

}  // namespace game
