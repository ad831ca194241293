#pragma once
// What the game's push receiver needs of the platform's push-notification
// service client, and only that: automatic token registration at start,
// the asynchronous check of its dependencies, and the token and message
// events. The client itself lies outside this system; the process has one,
// installed with Install. Without one the off-device client stands: its
// dependency check answers DependencyStatus::Missing at once and it
// delivers no event.
//
// The check's continuation and the events may arrive on threads of the
// client.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/core/GameTypes.h"

namespace game {

class FCMReceiver;

// One message as the client delivers it.
struct PushMessage {
  String from;
  String collapseKey;
  String error;
  String errorDescription;
  String link;
  String messageId;
  String messageType;
  String notification;
  bool notificationOpened = false;
  String priority;
  String rawData;
  int64_t timeToLive = 0;
  String to;
  // Key and value pairs in the order sent; none when the message carries
  // no data.
  std::optional<std::vector<std::pair<String, String>>> data;
};

class PushClient {
 public:
  // The outcome of the dependency check; only Available lets the client
  // deliver tokens.
  enum class DependencyStatus : int32_t { Available = 0, Missing = 1, Disabled = 2, Other = 3 };

  virtual ~PushClient() = default;

  // Whether the client registers for a token by itself when it starts.
  virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
  // Checks its dependencies and fixes what it can; done receives the
  // status, maybe on a thread of the client.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  // After a subscription each token the client receives reaches
  // listener's OnTokenReceived (each message its OnMessageReceived), until
  // the listener is unsubscribed.
  virtual void SubscribeTokenReceived(FCMReceiver& listener) = 0;
  virtual void UnsubscribeTokenReceived(FCMReceiver& listener) = 0;
  virtual void SubscribeMessageReceived(FCMReceiver& listener) = 0;
  virtual void UnsubscribeMessageReceived(FCMReceiver& listener) = 0;

  // The installed client, else the off-device one.
  static std::shared_ptr<PushClient> Current();
  // Null puts the off-device client back.
  static void Install(std::shared_ptr<PushClient> client);
};

}  // namespace game
