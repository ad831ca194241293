// Which units of the player's group are not fighting members of the
// player's own: the escorted aircraft and companions.

#include <algorithm>

#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"

namespace game {

bool FieldUnit::IsEscort() const { return fighter_ && fighter_->escort_; }

bool FieldUnit::IsCompanion() const {
  const auto group = group_.lock();
  if (!fighter_ || !fighter_->pilot_ || !group || group->type_ != FieldGroup::TYPE_MY) return false;
  const auto& members = AppData::GetInstance().members_;
  return std::find(members.begin(), members.end(), fighter_->pilot_) == members.end();
}

}  // namespace game
