// The screen table's rows of item analysis and technology.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::AnalyzeRows() { return {}; }

}  // namespace gametest
