// The screen table's rows of training, power-up, rank-up notice and lunch choice.

#include "tests/game/menus/ScreenTable.h"

namespace gametest {

std::vector<ScreenTable::Row> ScreenTable::TrainingRows() { return {}; }

}  // namespace gametest
