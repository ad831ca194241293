// The offer wall's wrapper against a fake SDK: connecting and its set-up,
// the content requests and their states, the balance moved from the SDK
// and its stored, checked form, a spend the SDK refuses, the quit, and the
// service client's balance calls at a new game and a load.

#include "framework/service/Tapjoy.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SceneObject.h"
#include "framework/app/Config.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/FakeTapjoySdk.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

using Event = TapjoySdk::Event;
using State = Tapjoy::OfferState;

// The tests compare it with what the fake SDK received and search the console lines for it.
const String kKey = u"k3yK3yk3yK3yk3yK3yk3yK3yk3yK3yk3yK3yk3yK3yk3yK3yk3yK3yk3yK3y";

// The preferences go to a temporary folder, so a stored balance cannot pass from one test to
// another. Within a test it does survive the wrapper, which is what the restart tests build on.
class TapjoyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::SetFolder(temp_.Path() / "prefs");
    Config::PRINT = true;
    Tapjoy::ResetForTest();
  }
  void TearDown() override {
    // Goes first because a scene object can own a wrapper as its component, and that wrapper has
    // to be gone before the static state is reset.
    engine::SceneObject::ResetForTest();
    Tapjoy::ResetForTest();
  }
  // The game's wrapper: an offer wall, a movie and a free movie.
  std::unique_ptr<Tapjoy> Make() {
    // The last argument turns the logging on, which the console checks need.
    return std::make_unique<Tapjoy>(kKey, u"GetFreeMedal", u"PlayAd", u"FreeAd", true);
  }
  // Start only sends the connect. The placements, the subscriptions and the stored balance come
  // with the SDK's success answer, so a test that needs them has to go through both steps.
  std::unique_ptr<Tapjoy> Connected() {
    auto t = Make();
    t->Start();
    sdk_->ConnectSucceeds();
    return t;
  }
  // The default -1 tells a missing entry from a stored balance of 0.
  static int32_t Stored() { return PlayerPrefs::GetInt(String(Tapjoy::PREFS_KEY), -1); }

  testsupport::TempFolder temp_;
  testsupport::ConfigSnapshot config_;
  testsupport::TestApplication app_;
  testsupport::ScopedTapjoySdk sdk_;
};

TEST_F(TapjoyTest, EveryShowBeforeTheConnectFailsAndSaysSo) {
  auto t = Make();
  t->Start();
  using Show = bool (Tapjoy::*)();
  for (const Show show : {&Tapjoy::ShowOffers, &Tapjoy::ShowMovie, &Tapjoy::ShowFreeMovie}) {
    // The inner parentheses are needed because a call binds tighter than ".*". The pointer is
    // dereferenced first because unique_ptr has no "->*".
    EXPECT_FALSE(((*t).*show)());
    EXPECT_EQ(t->GetOfferState(), State::Failed);
  }
  sdk_->ConnectFails();
  EXPECT_FALSE(t->ShowOffers()) << "a failed connect makes no placement";
  EXPECT_EQ(sdk_->createCalls, 0);
  // One entry: Start connects once with the key, and neither the failed shows nor the failed
  // connect tries again.
  EXPECT_EQ(sdk_->connectKeys, std::vector<std::string>{kKey.ToUtf8()});
}

TEST_F(TapjoyTest, TheCreateAndConnectLinesNameThePlacementsAndNeverTheKey) {
  testsupport::ConsoleCapture console;
  auto t = Make();
  // The short constructor takes only the offer wall's name and the logging flag, here off.
  auto wall = std::make_unique<Tapjoy>(kKey, u"GetFreeMedal", false);
  auto movieOnly = std::make_unique<Tapjoy>(kKey, String(), u"PlayAd", String(), true);
  // Run before the lines are searched, so that the connect's own output is covered by the check
  // for the key as well.
  t->Start();
  EXPECT_TRUE(console.Contains(u"[Tapjoy] Create(GetFreeMedal,PlayAd)    movieOnly_:False"));
  EXPECT_TRUE(console.Contains(u"[Tapjoy] Create(null,PlayAd)    movieOnly_:True"));
  EXPECT_FALSE(console.Contains(u"[Tapjoy] Create(GetFreeMedal,null)")) << "logging off says nothing";
  for (const String& line : console.Lines()) EXPECT_FALSE(line.Contains(kKey)) << line.ToUtf8();
  EXPECT_EQ(Tapjoy::GetInstance(), movieOnly.get()) << "the last one made is registered";
  // Destroying the registered wrapper clears the registration, although two older wrappers are
  // still alive; it does not fall back to one of them.
  movieOnly.reset();
  EXPECT_EQ(Tapjoy::GetInstance(), nullptr);
}

TEST_F(TapjoyTest, TheConnectSetsUpOnceWithTheStoredBalance) {
  auto first = Connected();
  first->AddBalance(12);
  first.reset();
  EXPECT_EQ(sdk_->Subscriptions(), 0u) << "a destroyed wrapper leaves no subscription";

  auto t = Make();
  t->Start();
  // The 12 is already stored, but it is not visible until the connect succeeds.
  EXPECT_EQ(t->GetBalance(), 0) << "loaded at the set-up";
  sdk_->ConnectSucceeds();
  EXPECT_EQ(t->GetBalance(), 12);
  EXPECT_EQ(sdk_->Subscriptions(), static_cast<size_t>(TapjoySdk::EVENT_COUNT));
  // Counted after the set-up, so that the second connect can be compared with it. The counters run
  // on over both wrappers.
  const int subscribed = sdk_->subscribeCalls;
  const int created = sdk_->createCalls;
  EXPECT_EQ(created, 6) << "three placements for each of the two wrappers";
  ASSERT_NE(sdk_->PlacementOf("FreeAd"), nullptr);

  // 12 + 3 gives 15, and the repeated success answer must leave that as it is.
  t->AddBalance(3);
  sdk_->ConnectSucceeds();
  EXPECT_EQ(sdk_->subscribeCalls, subscribed) << "a second connect changes nothing";
  EXPECT_EQ(sdk_->createCalls, created);
  EXPECT_EQ(t->GetBalance(), 15) << "the balance is not read again";
}

// With content, the offer wall and the movie go straight to Disp. The free movie stays in Start,
// since it waits for a separate ready event. Missing content and a failed request both end in
// Failed, the latter even when content is available.
TEST_F(TapjoyTest, ARequestEndsInTheStateOfItsAnswer) {
  const struct Case {
    const char* name;
    bool (Tapjoy::*show)();
    const char* placement;
    bool available;
    bool fails;
    State state;
  } cases[] = {
      {"offer wall with content", &Tapjoy::ShowOffers, "GetFreeMedal", true, false, State::Disp},
      {"movie with content", &Tapjoy::ShowMovie, "PlayAd", true, false, State::Disp},
      {"free movie with content", &Tapjoy::ShowFreeMovie, "FreeAd", true, false, State::Start},
      {"offer wall without content", &Tapjoy::ShowOffers, "GetFreeMedal", false, false, State::Failed},
      {"movie request failed", &Tapjoy::ShowMovie, "PlayAd", true, true, State::Failed},
  };
  auto t = Connected();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = sdk_->PlacementOf(c.placement);
    ASSERT_NE(p, nullptr);
    // Set before the show, because the state is checked right after the call and the fake must
    // have answered by then.
    p->available = c.available;
    sdk_->failRequests = c.fails;
    // Compared as a difference, because two placements each serve two cases and their counters go
    // on.
    const int requests = p->requests;
    EXPECT_TRUE(((*t).*c.show)()) << "connected with a placement, the request goes out";
    EXPECT_EQ(p->requests, requests + 1);
    EXPECT_EQ(t->GetOfferState(), c.state);
  }
  // The free movie shows once the SDK says its content is ready.
  const auto free = sdk_->PlacementOf("FreeAd");
  const int shows = free->shows;
  sdk_->Ready("FreeAd");
  EXPECT_EQ(free->shows, shows + 1);
  // The content is looked at again when the ready event arrives, so an earlier show does not count
  // for a later event.
  free->available = false;
  sdk_->Ready("FreeAd");
  EXPECT_EQ(free->shows, shows + 1) << "no content, nothing shown";
}

// The dismissal asks the SDK for its balance. The 7 it reports is added to the local balance,
// stored, and then spent at the SDK. Without that spend the next query would report the same 7
// again.
TEST_F(TapjoyTest, ADismissalMovesTheSdksBalanceIntoTheStoredOne) {
  auto t = Connected();
  ASSERT_TRUE(t->ShowOffers());
  ASSERT_EQ(t->GetOfferState(), State::Disp);
  sdk_->balance = 7;
  sdk_->Dismiss("GetFreeMedal");
  EXPECT_EQ(t->GetOfferState(), State::None);
  EXPECT_EQ(sdk_->balanceQueries, 1);
  EXPECT_EQ(t->GetBalance(), 7);
  EXPECT_EQ(Stored(), 7);
  EXPECT_EQ(sdk_->spends, std::vector<int32_t>{7});
  EXPECT_EQ(sdk_->balance, 0) << "the currency lives only in the local balance";
  EXPECT_EQ(t->GetUnspent(), 0);
  // A balance of 0 adds nothing and spends 0.
  sdk_->Dismiss("GetFreeMedal");
  EXPECT_EQ(t->GetBalance(), 7);
  EXPECT_EQ(sdk_->spends, (std::vector<int32_t>{7, 0}));
}

// Without an offer wall's name a dismissal still sets the state back, but the 7 held by the SDK is
// neither asked for nor added.
TEST_F(TapjoyTest, AWrapperWithOnlyAMovieNeverAsksForTheBalance) {
  auto t = std::make_unique<Tapjoy>(kKey, String(), u"PlayAd", String(), true);
  t->Start();
  sdk_->ConnectSucceeds();
  sdk_->balance = 7;
  sdk_->Dismiss("PlayAd");
  EXPECT_EQ(t->GetOfferState(), State::None);
  EXPECT_EQ(sdk_->balanceQueries, 0);
  EXPECT_EQ(t->GetBalance(), 0);
}

// 4 - 10 ends at 0 and is stored as 0. INT_MAX + 5 stays at INT_MAX, so the sum has to be limited
// before it is made: signed overflow is undefined in C++.
TEST_F(TapjoyTest, TheBalanceNeverLeavesZeroToTheIntRange) {
  auto t = Connected();
  t->AddBalance(4);
  t->SubBalance(10);
  EXPECT_EQ(t->GetBalance(), 0);
  EXPECT_EQ(Stored(), 0);
  t->AddBalance(INT_MAX);
  t->AddBalance(5);
  EXPECT_EQ(t->GetBalance(), INT_MAX) << "a huge SDK balance does not wrap";
}

// The refused 7 is counted locally and remembered as unspent. When the SDK later reports 10, the 7
// is taken off, 3 are added to the 7, and the whole 10 is spent. Only then does the unspent amount
// return to 0.
TEST_F(TapjoyTest, ARefusedSpendIsDeductedFromTheNextBalanceAndNeverCountedTwice) {
  auto t = Connected();
  sdk_->balance = 7;
  sdk_->failSpends = true;
  t->CallBalance();
  EXPECT_EQ(t->GetBalance(), 7);
  EXPECT_EQ(t->GetUnspent(), 7) << "the SDK still holds what was counted";
  EXPECT_EQ(sdk_->balance, 7);

  // Kept across a restart: the next wrapper reads it back.
  t.reset();
  // The old wrapper is destroyed first. The right side runs before the assignment, so otherwise
  // both wrappers would be subscribed while the new one connects.
  t = Connected();
  EXPECT_EQ(t->GetBalance(), 7);
  EXPECT_EQ(t->GetUnspent(), 7);
  sdk_->failSpends = false;
  sdk_->balance += 3;  // earned meanwhile
  t->CallBalance();
  EXPECT_EQ(t->GetBalance(), 10) << "only the 3 new ones are added";
  EXPECT_EQ(sdk_->spends.back(), 10);
  EXPECT_EQ(sdk_->balance, 0);
  EXPECT_EQ(t->GetUnspent(), 0);
  // Nothing is unspent and the SDK holds 0, so one more query must leave the 10 alone.
  t->CallBalance();
  EXPECT_EQ(t->GetBalance(), 10);
}

// The check value covers the balance and the unspent amount together. Changing either one, or the
// check, or removing the check, makes both read as 0.
TEST_F(TapjoyTest, AStoredBalanceWhoseCheckFailsReadsAsZero) {
  const String balanceKey(Tapjoy::PREFS_KEY);
  const String checkKey = balanceKey + Tapjoy::PREFS_CHECK_SUFFIX;
  const String unspentKey = balanceKey + Tapjoy::PREFS_UNSPENT_SUFFIX;
  {
    auto t = Connected();
    t->AddBalance(40);
  }
  // Read from the store after the wrapper is gone: the value that belongs to a balance of 40 with
  // nothing unspent.
  const int32_t check = PlayerPrefs::GetInt(checkKey, 0);
  const struct Case {
    const char* name;
    int32_t balance;
    bool withCheck;
    int32_t check;
    int32_t unspent;
    int32_t read;
  } cases[] = {
      {"as written", 40, true, check, 0, 40},
      {"value changed", 41, true, check, 0, 0},
      {"check changed", 40, true, check ^ 1, 0, 0},
      {"no check", 40, false, 0, 0, 0},
      {"unspent changed", 40, true, check, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three entries are written anew for each case, because the wrapper of the case before
    // used the same store.
    PlayerPrefs::SetInt(balanceKey, c.balance);
    PlayerPrefs::SetInt(unspentKey, c.unspent);
    // A missing check is a case of its own, so the key is deleted and not set to 0.
    if (c.withCheck) PlayerPrefs::SetInt(checkKey, c.check);
    else PlayerPrefs::DeleteKey(checkKey);
    auto t = Connected();
    EXPECT_EQ(t->GetBalance(), c.read);
    EXPECT_EQ(t->GetUnspent(), c.read == 0 ? 0 : c.unspent);
  }
  // Only the balance goes; the other two entries of the last case are still stored and must not
  // bring an amount back.
  PlayerPrefs::DeleteKey(balanceKey);
  auto t = Connected();
  EXPECT_EQ(t->GetBalance(), 0) << "nothing stored";
}

TEST_F(TapjoyTest, TheQuitTakesBackEverySubscriptionOnlyOnceSetUp) {
  auto t = Make();
  t->Start();
  // Taken as the base for the later counts, so that only the calls made by the quit itself are
  // measured.
  const int unsubscribed = sdk_->unsubscribeCalls;
  t->OnApplicationQuit();
  EXPECT_EQ(sdk_->unsubscribeCalls, unsubscribed) << "before the connect nothing is taken back";
  sdk_->ConnectSucceeds();
  t->OnApplicationQuit();
  // One call for each event. The count stays the same when the wrapper is destroyed afterwards, so
  // the quit has to leave a mark that the destructor sees.
  EXPECT_EQ(sdk_->unsubscribeCalls, unsubscribed + TapjoySdk::EVENT_COUNT);
  EXPECT_EQ(sdk_->Subscriptions(), 0u);
  t.reset();
  EXPECT_EQ(sdk_->unsubscribeCalls, unsubscribed + TapjoySdk::EVENT_COUNT) << "nothing more at the end";
}

TEST_F(TapjoyTest, CurrencyAndActionEventsAreOnlyLoggedOrCompleted) {
  auto t = Connected();
  testsupport::ConsoleCapture console;
  // Counts how often it is completed. Both handlers below get the same request, so the expected
  // count is 2, one from each.
  struct Request : TapjoyActionRequest {
    void Completed() override { ++completed; }
    int completed = 0;
  };
  const auto request = std::make_shared<Request>();
  const auto p = sdk_->PlacementOf("GetFreeMedal");
  t->HandleOnPurchaseRequest(p, request, u"pack");
  t->HandleOnRewardRequest(p, request, u"item", 2);
  EXPECT_EQ(request->completed, 2);
  // The earned 3 only raise the SDK's alert and a log line. They do not reach the balance, which
  // stays 0 without a query; it changes through the balance call.
  t->HandleEarnedCurrency(u"medal", 3);
  EXPECT_EQ(sdk_->earnedAlerts, 1);
  t->HandleAwardCurrencyResponseFailure(u"down");
  t->HandleVideoError(u"404");
  EXPECT_TRUE(console.Contains(u"[Tapjoy] HandleEarnedCurrency: currencyName: medal, amount: 3"));
  EXPECT_TRUE(console.Contains(u"[Tapjoy] HandleAwardCurrencyResponseFailure: down"));
  EXPECT_TRUE(console.Contains(u"[Tapjoy] HandleVideoError, status: 404"));
  EXPECT_EQ(t->GetBalance(), 0);
  EXPECT_EQ(sdk_->balanceQueries, 0);
}

// The client asks the component on "Main" for the balance at a new game
// and a load, not when it puts a block back.
class BalanceClient final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

TEST_F(TapjoyTest, TheClientAsksTheComponentOnMainAtANewGameAndALoad) {
  BalanceClient client;
  // Without a "Main" object there is no component to ask, and a new game must still go through.
  client.NewGame(false);
  EXPECT_EQ(OrvelBase::GetTapjoy(), nullptr) << "no scene object";
  const auto main = engine::SceneObject::Create("Main");
  // The scene object owns the component, so the test holds only a reference. Start and the connect
  // are driven by hand here.
  Tapjoy& t = main->AddBehaviour<Tapjoy>(kKey, u"GetFreeMedal", true);
  t.Start();
  sdk_->ConnectSucceeds();
  EXPECT_EQ(OrvelBase::GetTapjoy(), &t);
  sdk_->balance = 2;
  client.NewGame(false);
  EXPECT_EQ(sdk_->balanceQueries, 1);
  EXPECT_EQ(t.GetBalance(), 2);
  // A block with the single number 0 is enough for the client to load.
  const auto block = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteInt(block, 0);
  client.LoadGame(block->ToByteArray());
  EXPECT_EQ(sdk_->balanceQueries, 2);
  // The same block as in the load before, so the unchanged count of 2 comes from the kind of call
  // and not from the data.
  client.RestoreGame(block->ToByteArray());
  EXPECT_EQ(sdk_->balanceQueries, 2) << "putting a block back asks nothing";
}

}  // namespace
}  // namespace orvel
