/*
 * Turns SDK events into an offer state and a stored currency balance. Start subscribes to the
 * connect events and connects; a successful connect runs Init, which loads the balance, subscribes
 * to the remaining events and creates the placements. A show call requests content, and the
 * placement events then display it and move the state on. Closing the content asks for the SDK's
 * balance, whose answer is credited here and then spent there. Balance, placement and preference
 * work is passed to the UI thread, while atomics let other threads read the state.
 */
#include "framework/service/Tapjoy.h"

#include <algorithm>
#include <limits>
#include <string>

#include "framework/app/IApplication.h"
#include "framework/io/store/CRC64.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

using Event = TapjoySdk::Event;

// The events Init subscribes to, after the two connect events.
constexpr Event kAfterConnect[] = {
    Event::PlacementRequestSuccess,   Event::PlacementRequestFailure,
    Event::PlacementContentReady,     Event::PlacementContentShow,
    Event::PlacementContentDismiss,   Event::PurchaseRequest,
    Event::RewardRequest,             Event::AwardCurrencyResponse,
    Event::AwardCurrencyResponseFailure, Event::SpendCurrencyResponse,
    Event::SpendCurrencyResponseFailure, Event::GetCurrencyBalanceResponse,
    Event::GetCurrencyBalanceResponseFailure, Event::EarnedCurrency,
    Event::VideoStart,                Event::VideoError,
    Event::VideoComplete,
};
// Init's list plus the two connect events must cover the SDK's whole event set, so an event added
// there without a matching entry here stops the build.
static_assert(std::size(kAfterConnect) + 2 == TapjoySdk::EVENT_COUNT);

String Named(const String& name) { return name.IsNull() ? String(u"null") : name; }

String Int(int32_t v) { return JInteger::ToString(v); }

String Key(const char16_t* suffix) { return String(std::u16string(Tapjoy::PREFS_KEY) + suffix); }

// Takes the sum in 64 bits so it cannot wrap before being limited: 5 - 8 gives -3 and is stored as
// 0, and a sum past the int maximum stays at that maximum.
int32_t Clamped(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

template <class F>
void OnUi(F&& work) {
  // The true asks the call to wait for the work. The show methods rely on it, as their lambdas
  // write to a local variable by reference.
  IApplication::RunOnUiThread(std::forward<F>(work), true);
}

}  // namespace

Tapjoy::Tapjoy(const String& key, const String& offerwallName, const String& movieName, const String& freeMovieName,
               bool log)
    : key_(key),
      offerwallName_(offerwallName),
      movieName_(movieName),
      freeMovieName_(freeMovieName),
      movieOnly_(offerwallName.IsNull() && !movieName.IsNull()),
      log_(log),
      sdk_(TapjoySdk::Current()) {
  // A newer wrapper simply replaces the older one as the registered instance.
  instance_.store(this);
  Print(u"[Tapjoy] Create(" + Named(offerwallName_) + u"," + Named(movieName_) + u")    movieOnly_:" +
        JString::ValueOf(movieOnly_));
}

Tapjoy::Tapjoy(const String& key, const String& offerwallName, bool log)
    : Tapjoy(key, offerwallName, String(), String(), log) {}

Tapjoy::~Tapjoy() {
  Tapjoy* self = this;
  // Clears the registration only if it still points here, so destroying an old wrapper does not
  // unregister a newer one.
  instance_.compare_exchange_strong(self, nullptr);
  if (started_.load() && !quit_.load()) {
    subscribeConnect(false);
    // The later events are subscribed only by Init, so they are taken back only when Init has
    // begun.
    if (initialize_.load()) subscribeAfterConnect(false);
  }
}

Tapjoy* Tapjoy::GetInstance() { return instance_.load(); }

void Tapjoy::ResetForTest() { instance_.store(nullptr); }

void Tapjoy::Print(const String& s) const {
  if (log_) Log::Info(s, nullptr);
}

void Tapjoy::subscribeConnect(bool on) {
  for (const Event e : {Event::ConnectSuccess, Event::ConnectFailure}) {
    if (on) sdk_->Subscribe(e, *this);
    else sdk_->Unsubscribe(e, *this);
  }
}

void Tapjoy::subscribeAfterConnect(bool on) {
  for (const Event e : kAfterConnect) {
    if (on) sdk_->Subscribe(e, *this);
    else sdk_->Unsubscribe(e, *this);
  }
}

// --- life cycle ---------------------------------------------------------------

void Tapjoy::Start() {
  // The exchange lets just one caller through, so a repeated Start neither subscribes nor connects
  // again.
  if (started_.exchange(true)) return;
  // Subscribing comes before Connect so that the result cannot arrive while nobody listens.
  subscribeConnect(true);
  Print(u"[Tapjoy] Connect");
  sdk_->Connect(key_);
}

void Tapjoy::OnApplicationQuit() { Quit(); }

void Tapjoy::Quit() {
  // Before Init has begun this does nothing, and the destructor takes back the connect
  // subscriptions instead.
  if (!initialize_.load()) return;
  Print(u"[Tapjoy] Quit");
  quit_.store(true);
  subscribeConnect(false);
  subscribeAfterConnect(false);
}

void Tapjoy::Init() {
  if (initialize_.load()) return;
  Print(u"[Tapjoy] Init");
  // Two threads may both pass the plain check above; the exchange picks the one that does the
  // set-up.
  if (initialize_.exchange(true)) return;
  // The stored balance must be in place before the balance events are subscribed, otherwise a
  // credit could be added to 0 and then overwritten by load.
  OnUi([this] {
    load();
    Print(u"[Tapjoy] Init_balance:" + Int(balance_.load()));
  });
  subscribeAfterConnect(true);
  OnUi([this] {
    // A null name leaves its placement null, and show then reports Failed for it.
    if (!offerwallName_.IsNull() && !offerwallPlacement_) offerwallPlacement_ = sdk_->CreatePlacement(offerwallName_);
    if (!movieName_.IsNull() && !moviePlacement_) moviePlacement_ = sdk_->CreatePlacement(movieName_);
    if (!freeMovieName_.IsNull() && !freeMoviePlacement_) {
      freeMoviePlacement_ = sdk_->CreatePlacement(freeMovieName_);
    }
  });
}

// --- content --------------------------------------------------------------------

bool Tapjoy::show(const char16_t* what, const char16_t* placementLabel,
                  const std::shared_ptr<TapjoyPlacement>& placement) {
  const bool connected = sdk_->IsConnected();
  Print(String(what) + u" connect=" + JString::ValueOf(connected) + placementLabel +
        (placement ? placement->ToString() : String(u"null")));
  // Set before the request, because its answer may come on another thread; setting Start
  // afterwards could overwrite a Failed or Disp already reached.
  offerState_.store(OfferState::Start);
  if (connected && placement) {
    placement->RequestContent();
    return true;
  }
  offerState_.store(OfferState::Failed);
  return false;
}

bool Tapjoy::ShowOffers() {
  std::shared_ptr<TapjoyPlacement> placement;
  // The placement pointers belong to the UI thread, so a copy is taken there; the shared pointer
  // keeps the placement alive while show uses it.
  OnUi([&] { placement = offerwallPlacement_; });
  return show(u"[Tapjoy] ShowOffers", u", offerwallPlacement=", placement);
}

bool Tapjoy::ShowMovie() {
  std::shared_ptr<TapjoyPlacement> placement;
  OnUi([&] { placement = moviePlacement_; });
  return show(u"[Tapjoy] ShowMovie", u", moviePlacement=", placement);
}

bool Tapjoy::ShowFreeMovie() {
  std::shared_ptr<TapjoyPlacement> placement;
  OnUi([&] { placement = freeMoviePlacement_; });
  return show(u"[Tapjoy] ShowFreeMovie", u", moviePlacement=", placement);
}

// --- the balance ------------------------------------------------------------------

void Tapjoy::CallBalance() {
  Print(u"[Tapjoy] CallBalance");
  // The lambda holds its own reference to the SDK and does not touch the wrapper.
  const std::shared_ptr<TapjoySdk> sdk = sdk_;
  OnUi([sdk] { sdk->GetCurrencyBalance(); });
}

void Tapjoy::AddBalance(int32_t add) {
  OnUi([this, add] {
    // Load and store are two separate atomic steps; no update is lost between them because changes
    // to the balance run on the UI thread.
    balance_.store(Clamped(static_cast<int64_t>(balance_.load()) + add));
    Print(u"[Tapjoy] AddBalance:" + Int(balance_.load()));
    store();
  });
}

void Tapjoy::SubBalance(int32_t sub) {
  OnUi([this, sub] {
    balance_.store(Clamped(static_cast<int64_t>(balance_.load()) - sub));
    Print(u"[Tapjoy] SubBalance:" + Int(balance_.load()));
    store();
  });
}

int32_t Tapjoy::checkOf(int32_t balance, int32_t unspent) {
  // The comma keeps pairs apart: 1 and 23 give "tapjoy:1,23", while 12 and 3 give "tapjoy:12,3".
  // Changing this text makes balances already stored fail their check and read as 0.
  const std::string text = "tapjoy:" + std::to_string(balance) + "," + std::to_string(unspent);
  ByteArray bytes(static_cast<int32_t>(text.size()));
  std::copy(text.begin(), text.end(), bytes.begin());
  // Keeps the low 32 bits of the checksum, since the preference store is given an int.
  return static_cast<int32_t>(static_cast<uint32_t>(CRC64::GetValue(bytes)));
}

void Tapjoy::load() {
  const String balanceKey(PREFS_KEY);
  const String unspentKey = Key(PREFS_UNSPENT_SUFFIX);
  const String checkKey = Key(PREFS_CHECK_SUFFIX);
  int32_t balance = 0;
  int32_t unspent = 0;
  if (PlayerPrefs::HasKey(balanceKey)) {
    balance = PlayerPrefs::GetInt(balanceKey, 0);
    unspent = PlayerPrefs::GetInt(unspentKey, 0);
    // A balance without a check key counts as failed, just like one whose check differs.
    const bool checked = PlayerPrefs::HasKey(checkKey) && PlayerPrefs::GetInt(checkKey, 0) == checkOf(balance, unspent);
    if (!checked || balance < 0 || unspent < 0) {
      Print(u"[Tapjoy] the stored balance failed its check");
      // Both values are dropped together, as the unspent amount has meaning only beside the
      // balance it was counted into.
      balance = 0;
      unspent = 0;
    }
  }
  balance_.store(balance);
  unspent_.store(unspent);
}

void Tapjoy::store() const {
  const int32_t balance = balance_.load();
  const int32_t unspent = unspent_.load();
  PlayerPrefs::SetInt(String(PREFS_KEY), balance);
  PlayerPrefs::SetInt(Key(PREFS_UNSPENT_SUFFIX), unspent);
  // The check is computed from the same two local copies written above, so the three keys agree
  // even if an atomic changes meanwhile.
  PlayerPrefs::SetInt(Key(PREFS_CHECK_SUFFIX), checkOf(balance, unspent));
  PlayerPrefs::Save();
}

// --- events -----------------------------------------------------------------------

void Tapjoy::HandlePlacementRequestSuccess(const std::shared_ptr<TapjoyPlacement>& placement) {
  const String name = placement ? placement->GetName() : String(u"null");
  if (!placement || !placement->IsContentAvailable()) {
    Print(u"[Tapjoy] No content available for " + name);
    offerState_.store(OfferState::Failed);
    return;
  }
  Print(u"[Tapjoy] Content available for " + name);
  // Only the state changes for these two names; their content is shown by
  // HandlePlacementContentReady. A free movie under another name leaves the state at Start here.
  if (name == offerwallName_ || name == movieName_) {
    contentIsReadyForPlacement_.store(true);
    offerState_.store(OfferState::Disp);
  } else if (name == u"offerwall_unit") {
    placement->ShowContent();
  }
}

void Tapjoy::HandlePlacementRequestFailure(const std::shared_ptr<TapjoyPlacement>& placement, const String& error) {
  Print(u"[Tapjoy] HandlePlacementRequestFailure");
  Print(u"[Tapjoy] Request for " + (placement ? placement->GetName() : String(u"null")) + u" has failed because: " +
        Named(error));
  offerState_.store(OfferState::Failed);
}

void Tapjoy::HandlePlacementContentReady(const std::shared_ptr<TapjoyPlacement>& placement) {
  Print(u"[Tapjoy] HandlePlacementContentReady");
  if (placement && placement->IsContentAvailable()) {
    placement->ShowContent();
  } else {
    Print(u"[Tapjoy] no content");
  }
}

void Tapjoy::HandlePlacementContentShow(const std::shared_ptr<TapjoyPlacement>&) {
  Print(u"[Tapjoy] HandlePlacementContentShow");
}

void Tapjoy::HandlePlacementContentDismiss(const std::shared_ptr<TapjoyPlacement>&) {
  Print(u"[Tapjoy] HandlePlacementContentDismiss");
  contentIsReadyForPlacement_.store(false);
  offerState_.store(OfferState::None);
  // Content that was just closed may have earned currency, so the balance is fetched now; the
  // credit happens in HandleGetCurrencyBalanceResponse.
  if (!movieOnly_) CallBalance();
}

void Tapjoy::HandleOnPurchaseRequest(const std::shared_ptr<TapjoyPlacement>&,
                                     const std::shared_ptr<TapjoyActionRequest>& request, const String&) {
  Print(u"[Tapjoy] HandleOnPurchaseRequest");
  // The request is marked completed at once; its product id is not used.
  if (request) request->Completed();
}

void Tapjoy::HandleOnRewardRequest(const std::shared_ptr<TapjoyPlacement>&,
                                   const std::shared_ptr<TapjoyActionRequest>& request, const String&, int32_t) {
  Print(u"[Tapjoy] HandleOnRewardRequest");
  if (request) request->Completed();
}

void Tapjoy::HandleAwardCurrencyResponse(const String& currencyName, int32_t balance) {
  Print(u"[Tapjoy] HandleAwardCurrencySucceeded: currencyName: " + Named(currencyName) + u", balance: " +
        Int(balance));
}

void Tapjoy::HandleAwardCurrencyResponseFailure(const String& error) {
  Print(u"[Tapjoy] HandleAwardCurrencyResponseFailure: " + Named(error));
}

void Tapjoy::HandleGetCurrencyBalanceResponse(const String& currencyName, int32_t balance) {
  Print(u"[Tapjoy] HandleGetCurrencyBalanceResponse: currencyName: " + Named(currencyName) + u", balance: " +
        Int(balance));
  OnUi([this, balance] {
    // What a refused spend left with the SDK was counted here already.
    const int32_t reported = std::max(balance, 0);
    // Only the part not yet counted is credited. With nothing unspent, a report of 50 credits 50
    // and sets unspent to 50. If that spend is refused, a later report of 70 credits 20 and sets
    // unspent to 70. A report below the unspent amount credits 0.
    const int32_t credit = std::max(reported - unspent_.load(), 0);
    // Must be set before AddBalance, whose store writes balance and unspent together. A credit of
    // 0 still goes through it, so that the new unspent amount is saved.
    unspent_.store(reported);
    AddBalance(credit);
  });
  // Sent after the credit is stored. If the app ends before the spend is answered, the saved
  // unspent amount keeps the next report from being counted twice.
  sdk_->SpendCurrency(balance);
}

void Tapjoy::HandleGetCurrencyBalanceResponseFailure(const String& error) {
  Print(u"[Tapjoy] HandleGetCurrencyBalanceResponseFailure: " + Named(error));
}

void Tapjoy::HandleSpendCurrencyResponse(const String& currencyName, int32_t balance) {
  Print(u"[Tapjoy] HandleSpendCurrencyResponse: currencyName: " + Named(currencyName) + u", balance: " +
        Int(balance));
  OnUi([this] {
    // The spend went through, so the SDK no longer holds counted currency. The store is skipped
    // when unspent was already 0, as nothing changed.
    if (unspent_.exchange(0) != 0) store();
  });
}

void Tapjoy::HandleSpendCurrencyResponseFailure(const String& error) {
  // The amount stays unspent and is deducted from the next balance.
  Print(u"[Tapjoy] HandleSpendCurrencyResponseFailure: " + Named(error));
}

void Tapjoy::HandleEarnedCurrency(const String& currencyName, int32_t amount) {
  Print(u"[Tapjoy] HandleEarnedCurrency: currencyName: " + Named(currencyName) + u", amount: " + Int(amount));
  // Only the SDK's alert is shown; the amount is not added here, because currency enters the local
  // balance through the balance response.
  sdk_->ShowDefaultEarnedCurrencyAlert();
}

void Tapjoy::HandleVideoStart() { Print(u"[Tapjoy] HandleVideoStarted"); }

void Tapjoy::HandleVideoError(const String& status) { Print(u"[Tapjoy] HandleVideoError, status: " + Named(status)); }

void Tapjoy::HandleVideoComplete() { Print(u"[Tapjoy] HandleVideoComplete"); }

void Tapjoy::HandleOnConnectSuccess() {
  Print(u"[Tapjoy] HandleOnConnectSuccess");
  // May run again on a repeated connect; Init returns early once set-up has begun.
  Init();
}

void Tapjoy::HandleOnConnectFailure() { Print(u"[Tapjoy] HandleOnConnectFailure"); }

}  // namespace orvel
