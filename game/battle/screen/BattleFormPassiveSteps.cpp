// The action scene's commands that play the targets' side.

#include "game/battle/screen/BattleForm.h"

namespace game {

bool BattleForm::ScriptPassive(ScriptObject& /*s*/) { return true; }

bool BattleForm::ScriptPassiveFast(ScriptObject& /*s*/) { return true; }

}  // namespace game
