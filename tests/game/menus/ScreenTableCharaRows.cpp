// The screen table's rows of pilot detail and pilot lists.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::CharaRows() { return {}; }

}  // namespace gametest
