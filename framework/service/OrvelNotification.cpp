// The client's side of push notifications to other players.

#include "framework/runtime/lang/StringEx.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/NotifyManager.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

void OrvelBase::SetGameState(bool playing) {
  // A repeated call with the same state ends here, so notifications are not scheduled or cancelled
  // again.
  if (isPlaying_.load() == playing) return;
  NotifyManager* notify = NotifyManager::GetInstance();
  if (playing) {
    // The flag is raised before the cancelling, the mirror image of the order used on leaving.
    isPlaying_.store(true);
    if (notify) notify->DoCancel();
  } else {
    // Scheduled while the game still counts as played, which DoNotify asks.
    if (notify) notify->DoNotify();
    isPlaying_.store(false);
  }
}

void OrvelBase::ConnectNotificationSend(const String& friendId, const String& text, const String& key) {
  if (OfflineMode()) return;
  const NotifyManager* notify = NotifyManager::GetInstance();
  // Only an existing manager with push turned off holds the message back; without a manager it is
  // sent.
  if (notify != nullptr && !notify->IsPushEnable()) {
    Log::DebugLog(u"プッシュ通知が無効になっています。OrvelBase.SetPushNotification で有効にしてください。");
    return;
  }
  // A null key leaves the parameter out, while a null text below still goes out as an empty body.
  const String cgi = String(u"notification.php") + MakeQuery(u"friendid", GetFriendId()) + MakeQuery(u"mode", u"send") +
                     MakeQuery(u"to_friendid", friendId) + (key.IsNull() ? String(u"") : MakeQuery(u"key", key));
  Connect(cgi, StringEx::GetBytes(text.IsNull() ? String(u"") : text));
}

}  // namespace orvel
