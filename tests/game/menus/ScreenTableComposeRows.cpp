// The screen table's rows of the composition and painting screens.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::ComposeRows() {
  return {};
}

}  // namespace gametest
