// The screen table's rows of the belongings, town and minstrel screens.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::BelongingsRows() {
  return {};
}

}  // namespace gametest
