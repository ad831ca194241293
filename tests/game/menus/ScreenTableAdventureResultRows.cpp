// The screen table's rows of the adventure result and special prize.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::AdventureResultRows() { return {}; }

}  // namespace gametest
