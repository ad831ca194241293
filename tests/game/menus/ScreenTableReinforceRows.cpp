// The screen table's rows of reinforcing parts.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::ReinforceRows() { return {}; }

}  // namespace gametest
