#include "game/sortie/RunwayForm.h"

#include "game/core/AppData.h"
#include "game/model/Airplane.h"
#include "game/model/DelayEvent.h"

namespace game {

RunwayForm::RunwayForm() : orvel::FormBase(AppData::FORMID_RUNWAY) {}

RunwayForm::RunwayForm(int32_t type) : orvel::FormBase(AppData::FORMID_RUNWAY), type_(type) {}

}  // namespace game
