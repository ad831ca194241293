// The screen table's rows of recruitment and mercenary contracts.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::RecruitRows() { return {}; }

}  // namespace gametest
