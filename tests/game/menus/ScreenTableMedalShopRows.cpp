// The screen table's rows of the login, medal shop and trunk room screens.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::MedalShopRows() {
  return {};
}

}  // namespace gametest
