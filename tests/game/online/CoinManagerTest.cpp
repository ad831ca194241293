// The medal wallet: caps, the order of spending, expiry by calendar day,
// the change log and the wallet record; and the game's medal rules over it.

#include <gtest/gtest.h>

#include <memory>

#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/ItemData.h"
#include "game/model/Item.h"
#include "framework/service/OrvelBase.h"
#include "game/online/CoinManager.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::CoinLogRecord;
using game::CoinPack;
using game::CoinSet;
using game::MyCoin;
using IntArray = sys::Array<int32_t>;

using game::AppData;

// Drives the wallet singleton directly and then through the game's own calls, with the time held
// by a test clock. The wallet cases build a list of sets with the free set at index 0 and packs
// behind it, add or spend, and compare the sets, the balance and the log. Record cases pass the
// wallet through WriteGame and LoadGame, where the clock at loading decides the expiry. The
// closing cases reach the same singleton through AddMedal, SubMedal and a script command. As the
// wallet is shared by the whole process, the fixtures reset it before and after a case.
constexpr int64_t kDay = 86400000;
// 2026-03-01 00:00 in Tokyo, the device zone off the device.
constexpr int64_t kMarch1 = 1772290800000;

std::vector<uint8_t> Bytes(const orvel::ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

class Wallet : public ::testing::Test {
 protected:
  // The reset drops the instance along with its limits, so a COIN_MAX, LOG_MAX or EXPIRE_DAYS
  // changed by one case does not reach the next.
  void SetUp() override { MyCoin::ResetForTest(); }
  void TearDown() override { MyCoin::ResetForTest(); }
  static MyCoin& W() { return MyCoin::GetInstance(); }
  // A wallet of the free set and pack sets {remain days, medals}.
  static void Sets(int32_t free, std::initializer_list<std::pair<int64_t, int32_t>> packs) {
    // NewGame leaves a single free set and an empty log, which is what lets the table tests call
    // this once per row.
    W().NewGame(0);
    // Numbers are written straight into the list, past AddCoin, so neither the cap nor the log
    // takes part in the set-up.
    W().GetCoinList()[0].Num = free;
    int32_t id = 100;
    for (const auto& [days, num] : packs) {
      CoinSet set(id++, num);
      set.RemainDays = days;
      W().GetCoinList().push_back(set);
    }
  }
  // Counts in list order, free set first. Expired and emptied sets are included, so this shows
  // what GetCoin leaves out.
  static std::vector<int32_t> Nums() {
    std::vector<int32_t> nums;
    for (const CoinSet& s : W().GetCoinList()) nums.push_back(s.Num);
    return nums;
  }
  // Must stay above scoped_, whose initialiser reads it; members are initialised in the order they
  // are declared.
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(kMarch1);
  sys::ScopedClock scoped_{clock_};
  testsupport::ConfigSnapshot config_;
};

TEST_F(Wallet, FreeMedalsAreCappedByTheWholeBalanceAndStillLogged) {
  // The balance starts at 9990 + 5 = 9995. Adding 10 would give 10005, so only 4 fit under 9999
  // and the free set ends at 9994, not at 9999.
  Sets(9990, {{-1, 5}});
  W().AddCoin(10, nullptr, MyCoin::LOGTYPE_GAME, IntArray(0));
  EXPECT_EQ(W().GetCoin(), 9999);
  EXPECT_EQ(W().GetFreeCoin(), 9994);
  // Nothing fits any more, yet the attempt still leaves an entry with equal Before and After.
  W().AddCoin(1, nullptr, MyCoin::LOGTYPE_GAME, IntArray(0));
  EXPECT_EQ(W().GetCoin(), 9999);
  ASSERT_EQ(W().GetLog().size(), 2u);
  EXPECT_EQ(W().GetLog()[0].Before, 9995);
  EXPECT_EQ(W().GetLog()[0].After, 9999);
  EXPECT_EQ(W().GetLog()[1].Before, 9999);
  EXPECT_EQ(W().GetLog()[1].After, 9999);
  // A pack is never capped and makes a set of its own.
  const CoinPack pack{7, orvel::String(u"order-7"), false};
  // Without a type argument the add is logged as LOGTYPE_ETC, checked below.
  W().AddCoin(50, &pack);
  EXPECT_EQ(W().GetCoin(), 10049);
  EXPECT_EQ(W().GetCoinList().back().ItemId, 7);
  EXPECT_EQ(W().GetCoinList().back().OrderId, orvel::String(u"order-7"));
  EXPECT_EQ(W().GetCoinList().back().RemainDays, -1);
  EXPECT_EQ(W().GetLog().back().Type, MyCoin::LOGTYPE_ETC);
  // No cap at all with -1.
  W().COIN_MAX = -1;
  // The balance of 10049 is already above the old cap, so the full 100 arriving shows that -1
  // switches the cap off.
  W().AddCoin(100, nullptr, -1, IntArray(0));
  EXPECT_EQ(W().GetCoin(), 10149);
  EXPECT_EQ(W().GetLog().size(), 3u);  // log type -1 writes nothing
}

TEST_F(Wallet, PackMedalsGoFirstTheSoonestToExpireFirst) {
  // The days of packs A and B are a and b, and the expected counts read free, A, B. With 30
  // against 10 the later set B pays the 3 medals and drops to 2. A set of -1 days does not
  // overtake an earlier one, and one standing in front keeps its place, so A pays in the other
  // rows.
  struct Case {
    const char* name;
    int64_t a, b;
    std::vector<int32_t> after;
  } cases[] = {
      {"sooner B", 30, 10, {5, 5, 2}},
      {"A never expires", -1, 10, {5, 2, 5}},
      {"B never expires", 10, -1, {5, 2, 5}},
      {"tie keeps the earlier", 10, 10, {5, 2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sets(5, {{c.a, 5}, {c.b, 5}});
    W().UseCoin(3, MyCoin::LOGTYPE_GAME, IntArray(0));
    EXPECT_EQ(Nums(), c.after);
  }
  // The pack gives all of its 20 first and the free set the remaining 2 of the 22, leaving 5 - 2 =
  // 3.
  Sets(5, {{-1, 20}});
  W().UseCoin(22, MyCoin::LOGTYPE_GAME, IntArray(0));
  EXPECT_EQ(W().GetPayCoin(), 0);
  EXPECT_EQ(W().GetFreeCoin(), 3);
  EXPECT_EQ(W().GetCoin(), 3);
  // More than the balance empties every usable set and stops.
  W().UseCoin(50, MyCoin::LOGTYPE_GAME, IntArray(0));
  EXPECT_EQ(W().GetCoin(), 0);
  EXPECT_EQ(W().GetLog().back().Before, 3);
  EXPECT_EQ(W().GetLog().back().After, 0);
}

TEST_F(Wallet, AnExpiredSetNeitherCountsNorIsSpent) {
  Sets(4, {{10, 6}, {5, 9}});
  // The flag alone takes the set out of use; its 5 remaining days would otherwise put it ahead of
  // the pack with 10.
  W().GetCoinList()[2].Expiration = true;
  EXPECT_EQ(W().GetCoin(), 10);
  EXPECT_EQ(W().GetPayCoin(), 6);
  // The usable pack gives 6 and the free set 2. The emptied pack stays in the list with 0, so
  // indexes do not shift after a spend.
  W().UseCoin(8, 4, IntArray(0));
  EXPECT_EQ(Nums(), (std::vector<int32_t>{2, 0, 9}));
}

TEST_F(Wallet, SignsTurnAddsIntoSpendsAndZeroDoesNothing) {
  Sets(10, {});
  // A negative add is carried out as a spend of 4, and the negative spend below as an add of 4, so
  // the balance goes 10, 6, 10.
  W().AddCoin(-4, nullptr, 4, IntArray(0));
  EXPECT_EQ(W().GetCoin(), 6);
  W().UseCoin(-4, 4, IntArray(0));
  EXPECT_EQ(W().GetCoin(), 10);
  W().AddCoin(0, nullptr, 4, IntArray(0));
  W().UseCoin(0, 4, IntArray(0));
  // Two entries for four calls: the zero add and the zero spend are not logged.
  EXPECT_EQ(W().GetLog().size(), 2u);
  W().COIN_MAX = 12;
  // 10 + 5 would be 15; the cap of 12 lets in only 2.
  W().UseCoin(-5, 4, IntArray(0));  // an add, so capped
  EXPECT_EQ(W().GetCoin(), 12);
  // Medals given before any game made the free set are not lost.
  MyCoin::ResetForTest();
  // There has been no NewGame since the reset, so the add itself has to make the free set.
  W().AddCoin(3, nullptr, -1, IntArray(0));
  EXPECT_EQ(W().GetFreeCoin(), 3);
  W().UseCoin(1, -1, IntArray(0));
  EXPECT_EQ(W().GetCoin(), 2);
}

TEST_F(Wallet, LogEntriesKeepTheirParametersOnlyWhenGiven) {
  W().NewGame(0);
  clock_->Set(kMarch1 + 1234);
  // IntArray() is a null array and IntArray(0) an empty one. The null one gives an entry without
  // time or parameters, the empty one an entry stamped by the clock, so the two must not be
  // swapped.
  W().AddLog(2, 1, 3, IntArray());
  W().AddLog(2, 3, 5, IntArray(0));
  W().AddLog(2, 5, 9, IntArray{7, 8});
  const auto& log = W().GetLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_TRUE(log[0].Params.IsNull());
  EXPECT_EQ(log[0].Time, 0);
  ASSERT_FALSE(log[1].Params.IsNull());
  EXPECT_EQ(log[1].Params.Length(), 0);
  EXPECT_EQ(log[1].Time, kMarch1 + 1234);
  EXPECT_EQ(log[2].Params.Length(), 2);
  EXPECT_EQ(log[2].Params[1], 8);
}

TEST_F(Wallet, SpendingSaysWhetherAllWasSpent) {
  // The field all is the expected return value, left the usable balance and freeLeft the free
  // set's own count. A spend that falls short is not undone: 26 out of 25 returns false and still
  // leaves 0.
  struct Case {
    const char* name;
    int32_t free;
    int32_t pack;
    bool freeExpired, packExpired;
    int32_t num;
    bool all;
    int32_t left;
    int32_t freeLeft;
  } cases[] = {
      {"pack and free cover it", 5, 20, false, false, 22, true, 3, 3},
      {"exactly the balance", 5, 20, false, false, 25, true, 0, 0},
      {"one short", 5, 20, false, false, 26, false, 0, 0},
      {"an expired pack does not pay", 4, 6, false, true, 5, false, 0, 0},
      {"an expired free set does not pay either", 4, 6, true, false, 8, false, 0, 4},
      {"nothing to spend", 0, 0, false, false, 1, false, 0, 0},
      {"zero spends nothing", 2, 0, false, false, 0, true, 2, 2},
      {"a negative num adds", 2, 0, false, false, -3, true, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sets(c.free, {{-1, c.pack}});
    // With the free set expired, a spend of 8 gets only the pack's 6. GetCoin is then 0 while
    // GetFreeCoin still gives 4, because it does not look at the flag.
    W().GetCoinList()[0].Expiration = c.freeExpired;
    W().GetCoinList()[1].Expiration = c.packExpired;
    EXPECT_EQ(W().UseCoin(c.num, MyCoin::LOGTYPE_GAME, IntArray(0)), c.all);
    EXPECT_EQ(W().GetCoin(), c.left);
    EXPECT_EQ(W().GetFreeCoin(), c.freeLeft);
  }
}

// The game's log keeps its newest 1000 entries; of older ones it drops only
// those the coin log will not send: no change, no time, or (online) a time
// the service already took.
TEST_F(Wallet, TheLogKeepsItsNewestThousandAndDropsOnlyReportedOlderEntries) {
  // These two settings are static and outlive the wallet's reset. The destructor puts them back
  // even when a failed ASSERT leaves the test early.
  struct Restore {
    ~Restore() {
      orvel::OrvelBase::SetLastCoinTime(0);
      orvel::OrvelBase::SetOfflineMode(false);
    }
  } restore;
  // Used as log types, so that an entry that survives tells which of the older ones it was.
  constexpr int32_t kSent = 1, kUnsent = 2, kNoChange = 3, kNewer = 4, kNoTime = 5;
  struct Case {
    const char* name;
    bool offline;
    int64_t lastCoinTime;
    std::vector<int32_t> keptOlder;  // types of the older entries left, in order
  } cases[] = {
      {"online: the sent one goes", false, kMarch1 + 20, {kUnsent}},
      {"offline: nothing counts as sent", true, kMarch1 + 20, {kSent, kUnsent}},
      {"nothing sent yet", false, 0, {kSent, kUnsent}},
      {"all sent: the newest 1000 stay all the same", false, kMarch1 + kDay, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orvel::OrvelBase::SetOfflineMode(c.offline);
    orvel::OrvelBase::SetLastCoinTime(c.lastCoinTime);
    W().NewGame(0);
    // Its time of +10 lies before the +20 the service has taken, so it may go online. The next
    // entry, at +30, has not been taken and must stay.
    clock_->Set(kMarch1 + 10);
    W().AddLog(kSent, 10, 12, IntArray(0));
    clock_->Set(kMarch1 + 30);
    W().AddLog(kUnsent, 12, 11, IntArray(0));
    W().AddLog(kNoChange, 11, 11, IntArray(0));
    W().AddLog(kNoTime, 11, 14, IntArray());
    // These adds push the four older entries out of the protected newest ones. Before counts up
    // from 0, so the first and last values checked below reveal a gap at either end.
    for (int32_t i = 0; i < MyCoin::LOG_KEEP; ++i) {
      clock_->Set(kMarch1 + 40 + i);
      W().AddLog(kNewer, i, i + 1, IntArray(0));
    }
    const auto& log = W().GetLog();
    // Has to be an ASSERT, since the loop below indexes the log by the expected count.
    ASSERT_EQ(log.size(), MyCoin::LOG_KEEP + c.keptOlder.size());
    std::vector<int32_t> older;
    for (size_t i = 0; i < c.keptOlder.size(); ++i) older.push_back(log[i].Type);
    EXPECT_EQ(older, c.keptOlder);
    // The newest entries are all there, oldest first.
    EXPECT_EQ(log[c.keptOlder.size()].Before, 0);
    EXPECT_EQ(log.back().Before, MyCoin::LOG_KEEP - 1);
  }
  // Without a limit nothing goes.
  W().LOG_MAX = -1;
  W().NewGame(0);
  // Entries with no change and no time are the first to be dropped under a limit, so keeping all
  // of them proves that -1 turns the trimming off.
  for (int32_t i = 0; i < MyCoin::LOG_KEEP + 5; ++i) W().AddLog(1, 0, 0, IntArray());
  EXPECT_EQ(W().GetLog().size(), static_cast<size_t>(MyCoin::LOG_KEEP + 5));
}

TEST_F(Wallet, PackSetsExpireByCalendarDaysOfTheDeviceZone) {
  W().EXPIRE_DAYS = 180;
  const int64_t bought = kMarch1 - 60000;  // 23:59 the day before
  // Days are counted by midnights passed, not by 24-hour spans. Loading two minutes after the
  // purchase crosses one midnight and gives 180 - 1 = 179. At kMarch1 + 179 days, 180 midnights
  // have passed and the set expires. The result stays within 0 and 180, also when the clock has
  // gone backwards.
  struct Case {
    const char* name;
    int64_t loadedAt, remain;
    bool expired;
  } cases[] = {
      {"same day", bought + 30000, 180, false},
      {"two minutes later, next day", kMarch1 + 60000, 179, false},
      {"day 179", kMarch1 + 178 * kDay, 1, false},
      {"day 180", kMarch1 + 179 * kDay, 0, true},
      {"long after", kMarch1 + 400 * kDay, 0, true},
      {"clock set back", bought - 5 * kDay, 180, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    W().NewGame(0);
    clock_->Set(bought);
    const CoinPack pack{3, orvel::String(u"o"), true};
    W().AddCoin(5, &pack);
    ASSERT_EQ(W().GetCoinList()[1].RemainDays, 180);
    const orvel::ByteArray record = W().WriteGame();
    // The clock moves between writing and loading, because LoadGame works out the days left from
    // the time at which it runs.
    clock_->Set(c.loadedAt);
    W().LoadGame(record);
    EXPECT_EQ(W().GetCoinList()[1].RemainDays, c.remain);
    EXPECT_EQ(W().GetCoinList()[1].Expiration, c.expired);
    // An expired set stays in the list with its medals, but the balance no longer counts them.
    EXPECT_EQ(W().GetCoin(), c.expired ? 0 : 5);
  }
}

TEST_F(Wallet, SetsNeverExpireWithoutExpiryDays) {
  W().EXPIRE_DAYS = -1;
  W().NewGame(0);
  // The same pack as in the dated cases, flag included; EXPIRE_DAYS of -1 alone makes its set last
  // for ever.
  const CoinPack pack{3, orvel::String(u"o"), true};
  W().AddCoin(5, &pack);
  EXPECT_EQ(W().GetCoinList()[1].RemainDays, -1);
  clock_->Set(kMarch1 + 1000 * kDay);
  // The record is written before LoadGame is entered, so the wallet can reload itself in one line.
  W().LoadGame(W().WriteGame());
  EXPECT_EQ(W().GetCoin(), 5);
}

TEST_F(Wallet, TheRecordKeepsEverySetLedgerRecordAndLogEntryInOrder) {
  W().NewGame(0);
  W().AddCoin(40, nullptr, 4, IntArray{1, 2});
  const CoinPack pack{9, orvel::String(u"注文-9"), false};
  W().AddCoin(15, &pack, 3, IntArray());
  // Set by hand so that the record also has to carry an expired set, next to a log entry with null
  // parameters and an order id outside ASCII.
  W().GetCoinList()[1].Expiration = true;
  W().GetCoinList()[1].RemainDays = 0;
  orvel::PaymentDataRecord payment(orvel::String(u"pack9"), orvel::String(u"注文-9"), 15,
                                   orvel::PaymentDataRecord::ACT_NORMAL_BUY);
  payment.SetTimeStamp(kMarch1);
  payment.SetSendFlags(true);
  W().GetPaymentBuffer().push_back(payment);
  // A default record goes in too: its blank token and time of -1 must come back as they are.
  W().GetPaymentBuffer().emplace_back();
  // Both lists are copied, not referenced, because the wallet that owns them is reset before they
  // are compared.
  const auto sets = W().GetCoinList();
  const auto log = W().GetLog();
  const orvel::ByteArray record = W().WriteGame();
  ASSERT_GE(record.Length(), 4);
  // The OR is 0 only if all four bytes are 0.
  EXPECT_EQ(record[0] | record[1] | record[2] | record[3], 0);
  // The set count follows the reserved word.
  EXPECT_EQ(record[7], 2);

  MyCoin::ResetForTest();
  W().LoadGame(record);
  EXPECT_EQ(W().GetCoinList(), sets);
  EXPECT_EQ(W().GetLog(), log);
  ASSERT_EQ(W().GetPaymentBuffer().size(), 2u);
  EXPECT_EQ(W().GetPaymentBuffer()[0], payment);
  EXPECT_EQ(W().GetPaymentBuffer()[1], orvel::PaymentDataRecord());
  EXPECT_EQ(W().GetPaymentBuffer()[1].GetPurchaseToken(), orvel::String(u" "));
  // The count takes bytes 4 to 7 with the highest byte first, so byte 7 holds the 2 for the free
  // set and the pack.
  EXPECT_EQ(W().GetPaymentBuffer()[1].GetTime(), -1);
  EXPECT_EQ(Bytes(W().WriteGame()), Bytes(record));
  // The system save keeps nothing of the wallet.
  EXPECT_EQ(W().Write().Length(), 0);
  // Load belongs to the system save and must ignore even a valid wallet record; LoadGame is the
  // one that reads it.
  W().Load(record);
  EXPECT_EQ(Bytes(W().WriteGame()), Bytes(record));
}

TEST_F(Wallet, ADamagedRecordChangesNothingOrStartsAfreshWhileDebugging) {
  W().NewGame(0);
  W().AddCoin(40, nullptr, 4, IntArray(0));
  const orvel::ByteArray good = W().WriteGame();
  // Copies the first n bytes into an array of its own, so the changes below leave good intact; n
  // must not exceed its length.
  const auto cut = [&](int32_t n) {
    orvel::ByteArray b(n);
    for (int32_t i = 0; i < n; ++i) b[i] = good[i];
    return b;
  };
  orvel::ByteArray bigCount = cut(good.Length());
  bigCount[7] = 0x7F;  // a set count beyond the data
  orvel::ByteArray noSets = cut(good.Length());
  for (int32_t i = 4; i < 8; ++i) noSets[i] = 0xFF;  // the set list missing (-1)
  // An empty record, one short at the end, one that stops a byte after the set count, a count of
  // 127 in its low byte, and a count of -1.
  const std::vector<orvel::ByteArray> damaged = {orvel::ByteArray(0), cut(good.Length() - 3), cut(9), bigCount,
                                                 noSets};
  orvel::Config::DEBUG = false;
  for (const auto& bytes : damaged) {
    EXPECT_THROW(W().LoadGame(bytes), std::exception);
    // A record that fails part-way must not leave half its contents behind: the 40 medals and
    // their log entry are still there after each failure.
    EXPECT_EQ(Bytes(W().WriteGame()), Bytes(good));
  }
  orvel::Config::DEBUG = true;
  // With DEBUG on, the same short record does not throw. It leaves a new wallet of one empty free
  // set, and the 40 medals are gone.
  W().LoadGame(damaged[1]);
  EXPECT_EQ(W().GetCoinList().size(), 1u);
  EXPECT_EQ(W().GetCoin(), 0);
  EXPECT_TRUE(W().GetLog().empty());
}

TEST(PaymentRecord, ShowsItsTimeInTheDeviceZone) {
  orvel::PaymentDataRecord record(orvel::String(u"p"), orvel::String(u"o"), 1, 2);
  // A record with no time set gives an empty text, not a date at the epoch.
  EXPECT_EQ(record.GetTimeStamp(false), orvel::String(u""));
  record.SetTimeStamp(kMarch1 + 3723000);  // 01:02:03 in Tokyo
  EXPECT_EQ(record.GetTimeStamp(false), orvel::String(u"2026-03-01 01:02:03"));
  EXPECT_EQ(record.GetTimeStamp(true), orvel::String(u"2026-03-01"));
  // ToString shows the raw milliseconds, 1772290800000 + 3723000, so unlike GetTimeStamp it does
  // not depend on the zone.
  EXPECT_EQ(record.ToString(), orvel::String(u"p[1772294523000]\no"));
}

TEST(GameWallet, LogTypesHaveTheirNamesAndTheGamesLimits) {
  testsupport::ConfigSnapshot config;
  MyCoin::ResetForTest();
  orvel::Config::APPLI_TYPE = 3;
  EXPECT_EQ(MyCoin::GetInstance().GetExpireDays(), -1);
  // The expiry days are fixed when the instance is made, so the reset has to come before the next
  // GetInstance for the new APPLI_TYPE to count.
  MyCoin::ResetForTest();
  orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
  if (orvel::Language::Japanese()) {
    EXPECT_EQ(MyCoin::GetInstance().GetExpireDays(), 180);
  }
  EXPECT_EQ(MyCoin::LOGTYPENAMES[MyCoin::LOGTYPE_GAME], orvel::String(u"ｹﾞｰﾑ中"));
  EXPECT_EQ(MyCoin::LOGTYPENAMES[MyCoin::LOGTYPE_TAKE], orvel::String(u"引継"));
  EXPECT_EQ(MyCoin::GetInstance().GetCoinMax(), 9999);
  EXPECT_EQ(game::CoinManager::GetInstance(), &MyCoin::GetInstance());
  MyCoin::ResetForTest();
  // CoinManager::GetInstance only reports the wallet and does not make one; MyCoin::GetInstance
  // makes it on demand.
  EXPECT_EQ(game::CoinManager::GetInstance(), nullptr);
}

// --- the game's medal rules ------------------------------------------------

// A screen of any id at the bottom of the stack.
class Screen final : public orvel::FormBase {
 public:
  explicit Screen(int32_t id) : orvel::FormBase(id) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

class Medals : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    MyCoin::ResetForTest();
    MyCoin::GetInstance().NewGame(0);
  }
  void TearDown() override {
    MyCoin::ResetForTest();
    ScriptWorld::TearDown();
  }
};

TEST_F(Medals, EarnedMedalsCountTowardTheTotalAndSpendsInASortieAreCounted) {
  AppData& app = App();
  EXPECT_EQ(app.AddMedal(30, MyCoin::LOGTYPE_GAME, IntArray()), 30);
  EXPECT_EQ(Long(AppData::SAVEL_TOTAL_MEDAL), 30);
  // Taking medals away lowers the balance to 25 but not the total, which counts medals earned.
  EXPECT_EQ(app.AddMedal(-5, MyCoin::LOGTYPE_GAME, IntArray()), 25);
  EXPECT_EQ(Long(AppData::SAVEL_TOTAL_MEDAL), 30);
  // The base screen at the bottom: a spend is not a sortie's.
  EXPECT_EQ(app.SubMedal(5, MyCoin::LOGTYPE_GAME, IntArray()), 20);
  EXPECT_EQ(Int(AppData::SAVEI_ADV_USED_COIN), 0);
  for (const int32_t id : {AppData::FORMID_FIELD, AppData::FORMID_BATTLE, AppData::FORMID_RESULT}) {
    SCOPED_TRACE(id);
    // The stack is emptied first so that the new screen is the bottom one, which decides whether a
    // spend counts.
    game::FormManager::ResetForTest();
    game::FormManager::GetInstance().Push(std::make_shared<Screen>(id));
    Int(AppData::SAVEI_ADV_USED_COIN) = 0;
    app.SubMedal(2, MyCoin::LOGTYPE_GAME, IntArray());
    EXPECT_EQ(Int(AppData::SAVEI_ADV_USED_COIN), 2);
  }
  // Three rounds of 2 come off the 20 left above.
  EXPECT_EQ(app.GetMedal(), 14);
}

TEST_F(Medals, ASpendPastTheBalanceCountsOnlyWhatWasSpent) {
  AppData& app = App();
  app.AddMedal(3, MyCoin::LOGTYPE_GAME, IntArray());
  game::FormManager::ResetForTest();
  game::FormManager::GetInstance().Push(std::make_shared<Screen>(AppData::FORMID_FIELD));
  Int(AppData::SAVEI_ADV_USED_COIN) = 0;
  EXPECT_EQ(app.SubMedal(5, MyCoin::LOGTYPE_GAME, IntArray()), 0);
  // The counter takes the 3 medals that left the wallet, not the 5 asked for.
  EXPECT_EQ(Int(AppData::SAVEI_ADV_USED_COIN), 3);
}

TEST_F(Medals, TheScriptCommandAddsMedalsLoggedAsGameOrAsTold) {
  // After the command number 31 come the amount and an optional log type; without one the entry is
  // logged as LOGTYPE_GAME.
  EXPECT_EQ(App().ExecuteScript(IntArray{31, 12}, true, orvel::String(u"Wing"), IntArray()), nullptr);
  App().ExecuteScript(IntArray{31, 3, MyCoin::LOGTYPE_LOGIN}, true, orvel::String(u"Wing"), IntArray());
  const auto& log = MyCoin::GetInstance().GetLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].Type, MyCoin::LOGTYPE_GAME);
  EXPECT_EQ(log[0].After, 12);
  EXPECT_TRUE(log[0].Params.IsNull());
  EXPECT_EQ(log[1].Type, MyCoin::LOGTYPE_LOGIN);
  EXPECT_EQ(App().GetMedal(), 15);
}

}  // namespace
}  // namespace gametest
