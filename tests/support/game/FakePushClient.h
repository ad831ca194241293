#pragma once
// A push-notification service client for the push receiver's tests, driven
// by the test: it keeps whether automatic token registration was switched
// on, holds the dependency check until the test finishes it with a status,
// keeps the token subscriptions, and delivers a token to the subscribed
// receivers only. ScopedPushClient installs one for a scope.

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "game/online/FCMReceiver.h"
#include "game/online/PushClient.h"

namespace gametest {

class FakePushClient : public game::PushClient {
 public:
  void SetTokenRegistrationOnInitEnabled(bool enabled) override { autoRegistration = enabled; }
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
    ++checks;
    pending_ = std::move(done);
  }
  void SubscribeTokenReceived(game::FCMReceiver& listener) override {
    ++subscribeCalls;
    tokenListeners_.insert(&listener);
  }
  void UnsubscribeTokenReceived(game::FCMReceiver& listener) override {
    ++unsubscribeCalls;
    tokenListeners_.erase(&listener);
  }
  void SubscribeMessageReceived(game::FCMReceiver& listener) override { messageListeners_.insert(&listener); }
  void UnsubscribeMessageReceived(game::FCMReceiver& listener) override { messageListeners_.erase(&listener); }

  // The test's side of the client.
  bool CheckPending() const { return static_cast<bool>(pending_); }
  void FinishCheck(DependencyStatus status) {
    auto done = std::move(pending_);
    pending_ = nullptr;
    if (done) done(status);
  }
  void DeliverToken(const sys::String& token) {
    const std::vector<game::FCMReceiver*> listeners(tokenListeners_.begin(), tokenListeners_.end());
    for (game::FCMReceiver* l : listeners) l->OnTokenReceived(*this, token);
  }
  bool IsTokenSubscribed(const game::FCMReceiver& r) const {
    return tokenListeners_.count(const_cast<game::FCMReceiver*>(&r)) != 0;
  }
  bool AnyMessageSubscribed() const { return !messageListeners_.empty(); }

  bool autoRegistration = false;
  int checks = 0;
  int subscribeCalls = 0;
  int unsubscribeCalls = 0;

 private:
  std::function<void(DependencyStatus)> pending_;
  std::set<game::FCMReceiver*> tokenListeners_;
  std::set<game::FCMReceiver*> messageListeners_;
};

class ScopedPushClient {
 public:
  ScopedPushClient() : client_(std::make_shared<FakePushClient>()) { game::PushClient::Install(client_); }
  ~ScopedPushClient() { game::PushClient::Install(nullptr); }
  ScopedPushClient(const ScopedPushClient&) = delete;
  ScopedPushClient& operator=(const ScopedPushClient&) = delete;
  FakePushClient& operator*() const { return *client_; }
  FakePushClient* operator->() const { return client_.get(); }

 private:
  std::shared_ptr<FakePushClient> client_;
};

}  // namespace gametest
