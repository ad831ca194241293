#pragma once
// The entries of the pupils' login report (TYPE_LOGIN) and the daily login
// bonus (TYPE_LOGIN_BONUS): the set-up Init runs and the update the chain
// runs for each of its types. A nested class of the screen, so it reaches
// the screen's state through s.

#include <array>
#include <cstdint>

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Login {
  SubForm& s;

  void init();
  bool update();

  // The bonus's background gradient, top and bottom {r, g, b}.
  static constexpr std::array<int32_t, 3> LOGIN_BONUS_BG_START_COLOR = {255, 169, 129};
  static constexpr std::array<int32_t, 3> LOGIN_BONUS_BG_END_COLOR = {255, 185, 96};

  // The rating of a pupils' haul the report shows: medals weigh 40 / 50,
  // money 40 / (rank * 100 + 900), each item 10 and points
  // 40 / ((rank - 1) / 3 + 10), each part cut down on its own; within
  // the int's range, a divisor of 0 counting nothing.
  static int32_t Rate(int32_t money, int32_t points, int32_t medals, int64_t items, int32_t rank);

 private:
  void initReport();
  bool updateReport();
  void initBonus();
  bool updateBonus();
  // The bonus's count-up (mode 1) and the sparkles' frames.
  void countUp(bool select);
  void stepSparkles();
};

}  // namespace game
