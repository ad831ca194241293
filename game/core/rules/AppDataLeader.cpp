/*
 * Looks up the leader's record, or null without a save or long enough table.
 */
#include "game/core/AppData.h"
#include "game/data/Character.h"

namespace game {

std::shared_ptr<Character> AppDataSaves::GetLeader() const {
  if (!save_ || characters_.IsNull() || CHARA_LEADER >= characters_.Length()) return nullptr;
  return characters_[CHARA_LEADER];
}

}  // namespace game
