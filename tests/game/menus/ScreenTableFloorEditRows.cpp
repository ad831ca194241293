// The screen table's rows of hangar floor editing and building.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::FloorEditRows() { return {}; }

}  // namespace gametest
