// The arguments of a quest record's texts for a posted quest, which brings
// its own type arguments, character and boss leader.

#include "game/data/QuestData.h"
#include "game/model/Quest.h"

namespace game {

String QuestData::GetScriptArgument(const Quest* quest) const {
  return quest ? GetScriptArgument(quest->questData_, quest->GetChara(), quest->bossLeader_) : GetScriptArgument();
}

}  // namespace game
