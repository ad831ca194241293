#pragma once
// The push receiver: a component of the start scene's object "Main". Its
// start switches the push client's automatic token registration on and
// asks the client to check its dependencies; when the check finds them
// available the receiver subscribes to the token event (Init). Each token
// that arrives, a renewed one too, is stored on the Android side (where
// the notification manager registers it with the service) and handed to
// the offer-wall SDK as its device token. The application's quit
// unsubscribes it.
//
// A failed dependency check leaves it started and not initialised for the
// rest of the process: no token ever arrives.
//
// Push data is never logged: a token's arrival is logged without its value,
// and a message's log leaves out its addresses, its notification, its raw
// data and its data values (only how many entries it holds).
//
// Threads: the check's continuation and the events arrive on threads of the
// push client; initialized_ is an atomic, and the receiver touches only the
// plug-in (whose calls run on the UI thread) and the offer-wall SDK.

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/render/SceneObject.h"
#include "game/core/GameTypes.h"
#include "game/online/PushClient.h"

namespace game {

class FCMReceiver : public engine::Behaviour {
 public:
  // The prefix of the receiver's log lines.
  static constexpr const char16_t* LOG_PREFIX = u"[FCMReceiver] ";

  FCMReceiver();
  // Unsubscribes (silently), and a dependency check still running finds no
  // receiver.
  ~FCMReceiver() override;
  FCMReceiver(const FCMReceiver&) = delete;
  FCMReceiver& operator=(const FCMReceiver&) = delete;

  // The engine starts the component: LogEnabled = Config::PRINT, automatic
  // token registration on, the dependency check asked; its continuation
  // logs the status and calls Init when it is Available.
  void Start();
  // Once: subscribes OnTokenReceived to the client's token event.
  void Init();
  // The application quits: Quit.
  void OnApplicationQuit() { Quit(); }
  // When initialised: unsubscribes from the token event.
  void Quit();

  // Stores the token through the plug-in (a failure there is ignored), then
  // hands it to the offer-wall SDK.
  void OnTokenReceived(const PushClient& sender, const String& token);
  // Logs the message's header fields and the number of its data entries;
  // nothing subscribes it, so no message reaches it.
  void OnMessageReceived(const PushClient& sender, const PushMessage& args);

  // The value stored under key in a message's data, or null.
  static String GetString(const std::vector<std::pair<String, String>>& data, const String& key);

  // s behind LOG_PREFIX, when LogEnabled is on.
  void Print(const String& s) const;

  bool LogEnabled() const { return logEnabled_.load(); }
  void SetLogEnabled(bool enabled) { logEnabled_.store(enabled); }
  bool IsInitialized() const { return initialized_.load(); }

 private:
  // What the dependency check's continuation reaches the receiver through.
  struct Link {
    std::mutex mutex;
    FCMReceiver* receiver = nullptr;
  };

  std::shared_ptr<Link> link_;
  std::atomic<bool> initialized_{false};
  // The client subscribed to, kept so that the quit reaches that one.
  std::mutex clientMutex_;
  std::shared_ptr<PushClient> subscribed_;
  std::atomic<bool> logEnabled_{false};
};

}  // namespace game
