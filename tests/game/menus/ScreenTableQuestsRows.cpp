// The screen table's rows of the quest list, quest information and quest prize.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::QuestsRows() { return {}; }

}  // namespace gametest
