// The soft-key labels of a screen: its type's configured ones.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::SetSoftlabel() {
  if (type_ < 0 || type_ >= configData_.Length() || configData_[type_].IsNull()) return;
  const IntArray& row = configData_[type_];
  SetSoftLabel(row[0], row[1], row.Length() > 6 ? row[6] : -1, -1);
}

}  // namespace game
