#pragma once
// The offer wall: the game's wrapper around the advertising SDK
// (TapjoySdk). It connects with the app's key, prepares its content
// placements by name once connected, requests and shows their content on
// demand, follows the state of the content shown, and moves the currency
// the SDK credits into a local balance kept in the preference store, from
// which the offer-wall screen hands it out as medals.
//
// It is a component of the scene object "Main": the application starts it
// (Start: subscribe to the connect events and connect) and tells it that
// the application quits (OnApplicationQuit). The last constructed wrapper
// is the registered one (GetInstance) until it is destroyed.
//
// Currency: each dismissed content (with an offer wall) asks the SDK for
// the whole balance; the answer is added to the local balance and stored,
// then the same amount is spent on the SDK's side. A spend the SDK refuses
// leaves that amount with the SDK although it is counted here already: it
// is kept as unspent and deducted from the next balance the SDK reports,
// so it is never counted twice. The local balance, the unspent amount and
// a check over both are stored under PREFS_KEY and two keys after it; a
// stored value whose check does not match reads as 0.
//
// Threads: the SDK's events may arrive on its own thread. The set-up after
// connecting, every change of the balance and every preference access run
// on the UI thread (IApplication::RunOnUiThread, waiting); the states the
// screen reads are atomics.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/render/SceneObject.h"
#include "framework/runtime/lang/Base.h"
#include "framework/service/ITapjoy.h"
#include "framework/service/TapjoySdk.h"

namespace orvel {

class Tapjoy : public engine::Behaviour, public ITapjoy {
 public:
  // State of the content last requested.
  enum class OfferState : int32_t {
    None = 0,    // nothing requested, or the content was closed
    Start = 1,   // content requested
    Failed = 2,  // the request was not made, failed, or found no content
    Disp = 3,    // offer-wall or movie content is available and shows
  };

  // The preference key of the local balance.
  static constexpr const char16_t* PREFS_KEY = u"_Tapjoy";
  // The keys after it: the amount counted here that the SDK still holds,
  // and the check over both values.
  static constexpr const char16_t* PREFS_UNSPENT_SUFFIX = u"_unspent";
  static constexpr const char16_t* PREFS_CHECK_SUFFIX = u"_check";

  // Null names stand for no placement. Registers itself.
  Tapjoy(const String& key, const String& offerwallName, const String& movieName, const String& freeMovieName,
         bool log);
  // Only an offer wall.
  Tapjoy(const String& key, const String& offerwallName, bool log);
  ~Tapjoy() override;
  Tapjoy(const Tapjoy&) = delete;
  Tapjoy& operator=(const Tapjoy&) = delete;

  // The registered wrapper, or null.
  static Tapjoy* GetInstance();

  // The engine starts the component: subscribes to the connect events and
  // connects with the key (which no log line shows).
  void Start();
  // The application quits: Quit.
  void OnApplicationQuit();
  // Once set up: unsubscribes from all nineteen events.
  void Quit();
  // The set-up after connecting, once: loads the balance, subscribes to the
  // seventeen other events and creates the named placements.
  void Init();

  // Request the content of the offer-wall, movie-ad or free-movie
  // placement: true when the request went to the SDK; otherwise the state
  // is Failed.
  bool ShowOffers();
  bool ShowMovie();
  bool ShowFreeMovie();

  void CallBalance() override;
  OfferState GetOfferState() const { return offerState_.load(); }
  int32_t GetBalance() const { return balance_.load(); }
  // Changes the local balance (never below 0, never past the int range)
  // and stores it at once.
  void AddBalance(int32_t add);
  void SubBalance(int32_t sub);
  // The currency counted here that the SDK still holds after a refused
  // spend.
  int32_t GetUnspent() const { return unspent_.load(); }
  // Logs s when logging is on.
  void Print(const String& s) const;

  // --- the SDK's events ---
  virtual void HandlePlacementRequestSuccess(const std::shared_ptr<TapjoyPlacement>& placement);
  virtual void HandlePlacementRequestFailure(const std::shared_ptr<TapjoyPlacement>& placement, const String& error);
  virtual void HandlePlacementContentReady(const std::shared_ptr<TapjoyPlacement>& placement);
  virtual void HandlePlacementContentShow(const std::shared_ptr<TapjoyPlacement>& placement);
  virtual void HandlePlacementContentDismiss(const std::shared_ptr<TapjoyPlacement>& placement);
  virtual void HandleOnPurchaseRequest(const std::shared_ptr<TapjoyPlacement>& placement,
                                       const std::shared_ptr<TapjoyActionRequest>& request, const String& productId);
  virtual void HandleOnRewardRequest(const std::shared_ptr<TapjoyPlacement>& placement,
                                     const std::shared_ptr<TapjoyActionRequest>& request, const String& itemId,
                                     int32_t quantity);
  virtual void HandleAwardCurrencyResponse(const String& currencyName, int32_t balance);
  virtual void HandleAwardCurrencyResponseFailure(const String& error);
  virtual void HandleGetCurrencyBalanceResponse(const String& currencyName, int32_t balance);
  virtual void HandleGetCurrencyBalanceResponseFailure(const String& error);
  virtual void HandleSpendCurrencyResponse(const String& currencyName, int32_t balance);
  virtual void HandleSpendCurrencyResponseFailure(const String& error);
  virtual void HandleEarnedCurrency(const String& currencyName, int32_t amount);
  virtual void HandleVideoStart();
  virtual void HandleVideoError(const String& status);
  virtual void HandleVideoComplete();
  virtual void HandleOnConnectSuccess();
  virtual void HandleOnConnectFailure();

  // Forgets the registered wrapper.
  static void ResetForTest();

 private:
  bool show(const char16_t* what, const char16_t* placementLabel, const std::shared_ptr<TapjoyPlacement>& placement);
  void subscribeAfterConnect(bool on);
  void subscribeConnect(bool on);
  // UI thread.
  void load();
  void store() const;
  static int32_t checkOf(int32_t balance, int32_t unspent);

  static inline std::atomic<Tapjoy*> instance_{nullptr};
  String key_;
  String offerwallName_;
  String movieName_;
  String freeMovieName_;
  // Created once connected; touched on the UI thread only.
  std::shared_ptr<TapjoyPlacement> offerwallPlacement_;
  std::shared_ptr<TapjoyPlacement> moviePlacement_;
  std::shared_ptr<TapjoyPlacement> freeMoviePlacement_;
  std::atomic<bool> contentIsReadyForPlacement_{false};
  std::atomic<bool> initialize_{false};
  std::atomic<int32_t> balance_{0};
  bool movieOnly_ = false;
  bool log_ = false;
  std::atomic<OfferState> offerState_{OfferState::None};
  std::atomic<int32_t> unspent_{0};
  std::shared_ptr<TapjoySdk> sdk_;
  // Start subscribed to the connect events; Quit took every subscription
  // back. A wrapper destroyed before Quit takes back what it still holds,
  // so the SDK never calls a handler of a destroyed wrapper.
  std::atomic<bool> started_{false};
  std::atomic<bool> quit_{false};
};

}  // namespace orvel
