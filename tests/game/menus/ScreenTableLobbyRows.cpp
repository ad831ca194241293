// The screen table's rows of the lobby and team screens.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::LobbyRows() {
  return {};
}

}  // namespace gametest
