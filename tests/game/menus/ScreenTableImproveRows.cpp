// The screen table's rows of aircraft customisation and the work confirmation.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::ImproveRows() { return {}; }

}  // namespace gametest
