#include "game/sortie/FieldForm.h"

#include "game/core/AppData.h"

namespace game {

FieldForm::FieldForm() : orvel::FormBase(AppData::FORMID_FIELD) {}

}  // namespace game
