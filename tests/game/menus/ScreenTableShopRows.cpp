// The screen table's rows of shops and the aircraft purchase.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::ShopRows() { return {}; }

}  // namespace gametest
