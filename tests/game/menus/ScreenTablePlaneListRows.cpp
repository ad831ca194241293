// The screen table's rows of aircraft lists.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::PlaneListRows() { return {}; }

}  // namespace gametest
