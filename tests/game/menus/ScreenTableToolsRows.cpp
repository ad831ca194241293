// The screen table's rows of item and tool screens.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::ToolsRows() { return {}; }

}  // namespace gametest
