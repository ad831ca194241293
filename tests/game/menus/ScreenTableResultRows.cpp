// The screen table's rows of result pop-ups.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::ResultRows() { return {}; }

}  // namespace gametest
