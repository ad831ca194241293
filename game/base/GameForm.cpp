#include "game/base/GameForm.h"

#include "game/core/AppData.h"

namespace game {

GameForm::GameForm() : orvel::FormBase(AppData::FORMID_GAME) {}

}  // namespace game
