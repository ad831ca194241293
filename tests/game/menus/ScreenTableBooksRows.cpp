// The screen table's rows of the book, settings and debug screens.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::BooksRows() {
  return {};
}

}  // namespace gametest
