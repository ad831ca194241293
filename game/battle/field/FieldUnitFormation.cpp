/*
 * Passes questions about a unit's presence and name on to the fighter bound to it. Without a
 * fighter the two presence tests answer false, while the three name getters go through Body and
 * throw NullReferenceException.
 */
#include "game/battle/field/FieldUnit.h"

#include "engine/sys/Exception.h"
#include "game/model/Fighter.h"

namespace game {

namespace {
const Fighter& Body(const FieldUnit& unit) {
  if (!unit.fighter_) throw sys::NullReferenceException(u"the field unit has no fighter");
  return *unit.fighter_;
}
}  // namespace

bool FieldUnit::IsExistField() const { return fighter_ && fighter_->IsExistField(); }

bool FieldUnit::IsExistFront() const { return fighter_ && fighter_->IsExistFront(); }

sys::String FieldUnit::GetName() const { return Body(*this).GetName(); }

sys::String FieldUnit::GetNameP() const { return Body(*this).GetNameP(); }

sys::String FieldUnit::GetNameLong() const { return Body(*this).GetNameLong(); }

}  // namespace game
