// The screen table's rows of sortie and arena preparation.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::AdventurePlanRows() { return {}; }

}  // namespace gametest
