#include "game/battle/BattleForm.h"

#include "game/core/AppData.h"

namespace game {

BattleForm::BattleForm() : orvel::FormBase(AppData::FORMID_BATTLE) {}

}  // namespace game
