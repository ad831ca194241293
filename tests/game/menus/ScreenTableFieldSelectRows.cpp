// The screen table's rows of field and stage selection.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::FieldSelectRows() { return {}; }

}  // namespace gametest
