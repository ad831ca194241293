// The screen table's rows of consorts, their rating and bonus, and the fighter status screens.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::ConsortsRows() { return {}; }

}  // namespace gametest
