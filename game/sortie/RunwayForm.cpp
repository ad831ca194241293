#include "game/sortie/RunwayForm.h"

#include "game/core/AppData.h"

namespace game {

RunwayForm::RunwayForm() : orvel::FormBase(AppData::FORMID_RUNWAY) {}

}  // namespace game
