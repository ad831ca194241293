#include "game/battle/FieldGroup.h"

#include <algorithm>

#include "game/battle/FieldUnit.h"

namespace game {

void FieldGroup::RemoveUnit(const std::shared_ptr<FieldUnit>& unit) {
  if (!unit) return;
  const auto own = unit->group_.lock();
  FieldGroup& slots = own ? *own : *this;
  for (auto& slot : slots.units_) {
    if (slot == unit) slot = nullptr;
  }
  rear_.erase(std::remove(rear_.begin(), rear_.end(), unit), rear_.end());
}

}  // namespace game
