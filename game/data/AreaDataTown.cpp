/*
 * Looks up the town of an area by a linear scan, giving null while there is no current AppData.
 */
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/TownData.h"

namespace game {

std::shared_ptr<TownData> AreaData::GetTown() const {
  const AppData* app = AppData::Current();
  if (app == nullptr) return nullptr;
  for (const auto& town : app->townData_) {
    if (town && town->field_ == id_) return town;
  }
  return nullptr;
}

}  // namespace game
