// The screen table's rows of battle and field command menus.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::BattleMenuRows() { return {}; }

}  // namespace gametest
