// The screen table's rows of skills and jobs.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::SkillsRows() { return {}; }

}  // namespace gametest
