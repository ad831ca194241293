/*
 * Keeps the process's one push client in a slot guarded by a lock, and falls back to an off-device
 * object that ignores subscriptions while the slot is empty.
 */
#include "game/online/PushClient.h"

#include <mutex>

namespace game {

namespace {

// Off the device there is no push service: its check finds it missing.
class OffDevicePushClient : public PushClient {
 public:
  void SetTokenRegistrationOnInitEnabled(bool) override {}
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
    // Runs on the caller's thread before the call returns; an empty function is skipped.
    if (done) done(DependencyStatus::Missing);
  }
  void SubscribeTokenReceived(FCMReceiver&) override {}
  void UnsubscribeTokenReceived(FCMReceiver&) override {}
  void SubscribeMessageReceived(FCMReceiver&) override {}
  void UnsubscribeMessageReceived(FCMReceiver&) override {}
};

std::mutex g_pushClientLock;

std::shared_ptr<PushClient>& InstalledPushClient() {
  static std::shared_ptr<PushClient> client;
  return client;
}

}  // namespace

std::shared_ptr<PushClient> PushClient::Current() {
  static const auto offDevice = std::make_shared<OffDevicePushClient>();
  std::lock_guard lock(g_pushClientLock);
  const auto& client = InstalledPushClient();
  // The pointer is copied while the lock is held, so the caller's client outlives a later Install.
  return client ? client : offDevice;
}

void PushClient::Install(std::shared_ptr<PushClient> client) {
  std::lock_guard lock(g_pushClientLock);
  InstalledPushClient() = std::move(client);
}

}  // namespace game
