// The screen table's rows of the parts table and equipping.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::EquipRows() { return {}; }

}  // namespace gametest
