// The screen table's rows of aircraft selection and information.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::PlaneInfoRows() { return {}; }

}  // namespace gametest
