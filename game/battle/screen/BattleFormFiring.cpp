// The action scene's firing, bullet camera and aftermath commands.

#include "game/battle/screen/BattleForm.h"

namespace game {

bool BattleForm::ScriptUseParts(ScriptObject& /*s*/) { return true; }

bool BattleForm::ScriptUseSkill(ScriptObject& /*s*/) { return true; }

bool BattleForm::ScriptUseCreatureAction(ScriptObject& /*s*/) { return true; }

bool BattleForm::ScriptCameraFollowBullet(ScriptObject& /*s*/) { return true; }

bool BattleForm::ScriptDive(ScriptObject& /*s*/) { return true; }

bool BattleForm::ScriptSurge(ScriptObject& /*s*/) { return true; }

bool BattleForm::ScriptPassiveMessage(ScriptObject& /*s*/) { return true; }

bool BattleForm::ScriptSkill(ScriptObject& /*s*/) { return true; }

bool BattleForm::ScriptEffect(ScriptObject& /*s*/) { return true; }

bool BattleForm::ScriptAfterEnchant(ScriptObject& /*s*/) { return true; }

}  // namespace game
