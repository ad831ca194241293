// The game's rules over the friend service's lists.

#include "framework/runtime/lang/JLong.h"
#include "game/core/AppData.h"
#include "game/online/MyFriend.h"

namespace game {

bool AppDataEvents::IsConfirmedFriend(int64_t friendId) const {
  const auto entry = MyFriend::GetInstance().GetFriend(orvel::JLong::ToString(friendId));
  return entry && entry->IsFriend();
}

bool AppDataEvents::CheckFriend(int64_t friendId) const {
  for (const Friend& entry : MyFriend::GetInstance().GetFriendList()) {
    try {
      if (orvel::JLong::ParseLong(entry.GetFriendId()) == friendId) return true;
    } catch (const std::exception&) {
      // An id the server sent that is no number is nobody's.
    }
  }
  return false;
}

int32_t AppDataEvents::GetFriendFreeMax() { return MyFriend::GetInstance().FRIEND_FREE_MAX; }

}  // namespace game
