// The screen table's rows of pupils.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::PupilsRows() { return {}; }

}  // namespace gametest
