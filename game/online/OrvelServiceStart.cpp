// The hub's start-up work for the friend service: registration with the
// player's team name, the refresh of the lists and the random player.

#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"

namespace game {

void OrvelService::StartFriends() {
  MyFriend& friends = friend_;
  if (!friends.CheckRegistFriend()) return;
  try {
    AppData& app = apdat_;
    const String teamName = app.GetTeamName(friends.GetFriendName());
    friends.CgiRegistFriend(teamName, friends.GetSaveInt(FriendData::FRISAVEI_MINUTE_MY));
    if (app.sysSave_) app.sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME] = teamName;
    SetOnStartProgress(60);
    friends.RefreshFriendList();
    SetOnStartProgress(80);
    if (static_cast<int32_t>(friends.GetFriendList().size()) < friends.FRIEND_FREE_MAX) friends.UpdateRandomFriend();
    SetOnStartProgress(100);
  } catch (const std::exception& e) {
    orvel::Log::Info(u"OrvelService friend start", e);
  }
}

}  // namespace game
