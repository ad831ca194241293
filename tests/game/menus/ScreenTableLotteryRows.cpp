// The screen table's rows of the lottery screens.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::LotteryRows() {
  return {};
}

}  // namespace gametest
