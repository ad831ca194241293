// The screen table's rows of decorations, team promotion, ending and the prize ceremony.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::PrizeRows() { return {}; }

}  // namespace gametest
