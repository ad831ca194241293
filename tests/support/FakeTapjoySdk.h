#pragma once
// An advertising SDK for the offer wall's tests, driven by the test: it
// keeps the wrapper's subscriptions and delivers each event only to the
// wrappers subscribed to it, counts every request, holds a currency
// balance, and answers balance queries and spends at once (a spend may be
// made to fail). Placements are made by name; their content is available
// or not as the test sets, and a content request answers with the request
// event at once (or a failure). It keeps the device tokens it is handed
// and answers the push key the test sets.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/service/Tapjoy.h"
#include "framework/service/TapjoySdk.h"

namespace testsupport {

class FakeTapjoySdk : public orvel::TapjoySdk {
 public:
  class Placement : public orvel::TapjoyPlacement {
   public:
    Placement(FakeTapjoySdk& sdk, orvel::String name) : sdk_(sdk), name_(std::move(name)) {}
    void RequestContent() override {
      ++requests;
      const auto self = std::static_pointer_cast<orvel::TapjoyPlacement>(sdk_.placements_.at(name_.ToUtf8()));
      if (sdk_.failRequests) {
        sdk_.Deliver(Event::PlacementRequestFailure,
                     [&](orvel::Tapjoy& t) { t.HandlePlacementRequestFailure(self, u"no network"); });
      } else {
        sdk_.Deliver(Event::PlacementRequestSuccess, [&](orvel::Tapjoy& t) { t.HandlePlacementRequestSuccess(self); });
      }
    }
    bool IsContentAvailable() const override { return available; }
    void ShowContent() override { ++shows; }
    orvel::String GetName() const override { return name_; }
    orvel::String ToString() const override { return u"Placement(" + name_ + u")"; }

    bool available = true;
    int requests = 0;
    int shows = 0;

   private:
    FakeTapjoySdk& sdk_;
    orvel::String name_;
  };

  void Subscribe(Event event, orvel::Tapjoy& listener) override {
    ++subscribeCalls;
    subscribed_.insert({event, &listener});
  }
  void Unsubscribe(Event event, orvel::Tapjoy& listener) override {
    ++unsubscribeCalls;
    subscribed_.erase({event, &listener});
  }
  void Connect(const orvel::String& key) override { connectKeys.push_back(key.ToUtf8()); }
  bool IsConnected() const override { return connected; }
  std::shared_ptr<orvel::TapjoyPlacement> CreatePlacement(const orvel::String& name) override {
    ++createCalls;
    auto placement = std::make_shared<Placement>(*this, name);
    placements_[name.ToUtf8()] = placement;
    return placement;
  }
  void GetCurrencyBalance() override {
    ++balanceQueries;
    Deliver(Event::GetCurrencyBalanceResponse,
            [this](orvel::Tapjoy& t) { t.HandleGetCurrencyBalanceResponse(u"medal", balance); });
  }
  void SpendCurrency(int32_t amount) override {
    spends.push_back(amount);
    if (failSpends || amount > balance) {
      Deliver(Event::SpendCurrencyResponseFailure,
              [](orvel::Tapjoy& t) { t.HandleSpendCurrencyResponseFailure(u"spend refused"); });
      return;
    }
    balance -= amount;
    Deliver(Event::SpendCurrencyResponse,
            [this](orvel::Tapjoy& t) { t.HandleSpendCurrencyResponse(u"medal", balance); });
  }
  void ShowDefaultEarnedCurrencyAlert() override { ++earnedAlerts; }
  void SetDeviceToken(const orvel::String& token) override { deviceTokens.push_back(token.ToUtf8()); }
  orvel::String GetAndroidPushKey() const override { return androidPushKey; }

  // The test's side of the SDK.
  // The connect succeeds (or fails) and the subscribed wrappers hear it.
  void ConnectSucceeds() {
    connected = true;
    Deliver(Event::ConnectSuccess, [](orvel::Tapjoy& t) { t.HandleOnConnectSuccess(); });
  }
  void ConnectFails() {
    Deliver(Event::ConnectFailure, [](orvel::Tapjoy& t) { t.HandleOnConnectFailure(); });
  }
  // The content of a placement was shown and closed (or reports ready).
  void Dismiss(const std::string& name) {
    const auto p = PlacementOf(name);
    Deliver(Event::PlacementContentDismiss, [&](orvel::Tapjoy& t) { t.HandlePlacementContentDismiss(p); });
  }
  void Ready(const std::string& name) {
    const auto p = PlacementOf(name);
    Deliver(Event::PlacementContentReady, [&](orvel::Tapjoy& t) { t.HandlePlacementContentReady(p); });
  }
  std::shared_ptr<Placement> PlacementOf(const std::string& name) const {
    const auto it = placements_.find(name);
    return it == placements_.end() ? nullptr : it->second;
  }
  bool IsSubscribed(Event event, const orvel::Tapjoy& listener) const {
    return subscribed_.count({event, const_cast<orvel::Tapjoy*>(&listener)}) != 0;
  }
  std::size_t Subscriptions() const { return subscribed_.size(); }

  template <class F>
  void Deliver(Event event, F&& handle) {
    std::vector<orvel::Tapjoy*> listeners;
    for (const auto& [e, listener] : subscribed_) {
      if (e == event) listeners.push_back(listener);
    }
    for (orvel::Tapjoy* listener : listeners) handle(*listener);
  }

  bool connected = false;
  bool failRequests = false;
  bool failSpends = false;
  int32_t balance = 0;
  int subscribeCalls = 0;
  int unsubscribeCalls = 0;
  int createCalls = 0;
  int balanceQueries = 0;
  int earnedAlerts = 0;
  std::vector<std::string> connectKeys;
  std::vector<int32_t> spends;
  std::vector<std::string> deviceTokens;
  // Null: no SDK settings.
  orvel::String androidPushKey;

 private:
  std::set<std::pair<Event, orvel::Tapjoy*>> subscribed_;
  std::map<std::string, std::shared_ptr<Placement>> placements_;
};

// Installs a fake SDK for the scope (the off-device one comes back after).
class ScopedTapjoySdk {
 public:
  ScopedTapjoySdk() : sdk_(std::make_shared<FakeTapjoySdk>()) { orvel::TapjoySdk::Install(sdk_); }
  ~ScopedTapjoySdk() { orvel::TapjoySdk::Install(nullptr); }
  ScopedTapjoySdk(const ScopedTapjoySdk&) = delete;
  ScopedTapjoySdk& operator=(const ScopedTapjoySdk&) = delete;
  FakeTapjoySdk& operator*() const { return *sdk_; }
  FakeTapjoySdk* operator->() const { return sdk_.get(); }

 private:
  std::shared_ptr<FakeTapjoySdk> sdk_;
};

}  // namespace testsupport
