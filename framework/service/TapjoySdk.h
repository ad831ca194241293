#pragma once
// What the offer wall needs of the advertising SDK, and only that: connect
// with a key, content placements by name, the currency balance and its
// spending, the events those report, the push token and the push key of
// its settings. The SDK itself lies outside this
// system; the process has one, installed with Install. Without one the
// off-device SDK stands: it never connects, creates no placement and
// answers no request, so the offer wall answers as not connected; it has no
// settings, so no push key.
//
// Requests are answered in the order they were made (a spend asked before
// a balance query is answered before it); the offer wall's bookkeeping of
// spends that failed relies on that. Events may arrive on a thread of the
// SDK.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Tapjoy;

// One content placement: a named place whose content (the offer wall, a
// video) the SDK fetches and shows.
class TapjoyPlacement {
 public:
  virtual ~TapjoyPlacement() = default;
  // Asks the SDK for the placement's content; the answer comes as a
  // placement request event.
  virtual void RequestContent() = 0;
  virtual bool IsContentAvailable() const = 0;
  // Shows the fetched content over the game.
  virtual void ShowContent() = 0;
  virtual String GetName() const = 0;
  // The placement's text form in log lines.
  virtual String ToString() const = 0;
};

// A purchase or reward request of shown content, which the game completes.
class TapjoyActionRequest {
 public:
  virtual ~TapjoyActionRequest() = default;
  virtual void Completed() = 0;
};

class TapjoySdk {
 public:
  // The events the SDK delivers to a subscribed wrapper, each to the
  // wrapper's handler of that name.
  enum class Event : int32_t {
    ConnectSuccess,
    ConnectFailure,
    PlacementRequestSuccess,
    PlacementRequestFailure,
    PlacementContentReady,
    PlacementContentShow,
    PlacementContentDismiss,
    PurchaseRequest,
    RewardRequest,
    AwardCurrencyResponse,
    AwardCurrencyResponseFailure,
    GetCurrencyBalanceResponse,
    GetCurrencyBalanceResponseFailure,
    SpendCurrencyResponse,
    SpendCurrencyResponseFailure,
    EarnedCurrency,
    VideoStart,
    VideoError,
    VideoComplete,
  };
  static constexpr int32_t EVENT_COUNT = 19;

  virtual ~TapjoySdk() = default;

  // From now on (no longer) the events of that kind reach listener.
  virtual void Subscribe(Event event, Tapjoy& listener) = 0;
  virtual void Unsubscribe(Event event, Tapjoy& listener) = 0;
  // Connects with the app's key; the outcome comes as a connect event.
  virtual void Connect(const String& key) = 0;
  virtual bool IsConnected() const = 0;
  // The placement of that name; null when the SDK cannot make one.
  virtual std::shared_ptr<TapjoyPlacement> CreatePlacement(const String& name) = 0;
  // The player's whole currency balance, answered as an event.
  virtual void GetCurrencyBalance() = 0;
  // Spends amount of the player's currency, answered as an event.
  virtual void SpendCurrency(int32_t amount) = 0;
  // The SDK's own notice that currency was earned.
  virtual void ShowDefaultEarnedCurrencyAlert() = 0;
  // The push service's registration token, for the SDK's own pushes.
  virtual void SetDeviceToken(const String& token) = 0;
  // The push key of the SDK's Android settings, which are configured
  // outside the program; null when the scene holds no SDK configuration.
  virtual String GetAndroidPushKey() const = 0;

  // The installed SDK, else the off-device one.
  static std::shared_ptr<TapjoySdk> Current();
  // Null puts the off-device SDK back.
  static void Install(std::shared_ptr<TapjoySdk> sdk);
};

}  // namespace orvel
