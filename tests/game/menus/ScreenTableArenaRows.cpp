// The screen table's rows of the arena and trial screens.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::ArenaRows() {
  return {};
}

}  // namespace gametest
