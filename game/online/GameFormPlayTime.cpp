// The base screen's calendar counts play time for the friend service; the
// count lives with the service, above the base.

#include "game/base/GameForm.h"
#include "game/online/FriendData.h"

namespace game {

void GameForm::countPlayTime(int64_t now) {
  // Before the service is registered there is no friend to count for.
  if (FriendData* friends = FriendData::GetInstance()) friends->UpdatePlayTime(now);
}

}  // namespace game
