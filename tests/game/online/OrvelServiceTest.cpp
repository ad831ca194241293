// The game's client of the online service: its save tails behind the
// client's record and game block, the flag bits that say which sub-records
// follow, the coin-log report and the service texts.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/OrvelBase.h"
#include "game/online/CoinManager.h"
#include "game/core/AppData.h"
#include "game/online/InstallManager.h"
#include "game/online/MyFriend.h"
#include "game/online/MyLineup.h"
#include "game/online/MyMigration.h"
#include "game/online/MyNotify.h"
#include "game/online/OrvelService.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::MyCoin;
using game::OrvelService;
using game::OrvelText;
using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::StreamUtil;
using orvel::String;

// Tests mask the flag word with both bits and compare against the same mask, so one bit alone does
// not satisfy them. A plain non-zero check would.
constexpr int32_t kSystemBits =
    OrvelService::FLAG_MIGRATION_SYSTEM_SAVE_DATA | OrvelService::FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA;
// The sub-records OnWrite appends, as the sub-services write them now.
std::vector<ByteArray> TailRecords() {
  // The position in this list is the contract. Tests pick records by index: 0 migration, 1
  // reserved, 2 friend, 3 line-up, 4 install, 5 wallet. The records come from the singletons
  // registered at the moment of the call, so a list needed after a reset has to be taken before
  // it.
  return {game::MyMigration::GetInstance().Write(), ByteArray(0), game::MyFriend::GetInstance().Write(),
          game::MyLineup::GetInstance().Write(),    game::MyInstall::GetInstance().Write(),
          MyCoin::GetInstance().Write()};
}
int32_t TailLength() {
  int32_t n = 0;
  // A record costs its four-byte length even when it is null or empty, so six empty records still
  // make a tail of 24 bytes.
  for (const ByteArray& r : TailRecords()) n += 4 + (r.IsNull() ? 0 : r.Length());
  return n;
}

std::vector<uint8_t> Bytes(const ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

// Writes the head as it is and then bare lengths with no bytes behind them. A length of -1 stands
// for an absent record and 0 for an empty one, while a positive length promises bytes that do not
// follow.
ByteArray Join(const ByteArray& head, const std::vector<int32_t>& lengths) {
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::Write(os, head);
  for (int32_t n : lengths) StreamUtil::WriteInt(os, n);
  return os->ToByteArray();
}

// The head followed by each sub-record behind its length.
ByteArray JoinRecords(const ByteArray& head, const std::vector<ByteArray>& records) {
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // Without the third argument the bytes go out with no length in front. The head has to stay
  // unprefixed, because the client reads its own fields from the first byte.
  StreamUtil::Write(os, head);
  for (const ByteArray& r : records) StreamUtil::Write(os, r, true);
  return os->ToByteArray();
}

// The first half of a record: a reader runs out of bytes inside it.
ByteArray Cut(const ByteArray& record) {
  // The division rounds down: 9 bytes give 4, and 1 byte gives an empty record. That is why the
  // damage test first asserts that a record is longer than one byte.
  ByteArray half(record.Length() / 2);
  for (int32_t i = 0; i < half.Length(); ++i) half[i] = record[i];
  return half;
}

// The client saves the system save as it starts: a game world holds one.
class ServiceClient : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // This has to come before Restart, whose Init call saves the system save.
    App().InitSystemSaveData();
    OrvelBase::SetOfflineMode(true);
    // The last reported coin time is static, so a value left by another test would make changes up
    // to that time count as already reported. TearDown puts it back to 0 for the same reason.
    OrvelBase::SetLastCoinTime(0);
    Restart();
  }
  // Fresh sub-services and a client bound to them (a client binds the
  // services it was made with).
  void Restart() {
    // Resetting has to come before making the client. A client made first would stay bound to the
    // replaced services, and the tests would then set values on objects it does not write.
    ResetSubServices();
    client_ = std::make_shared<OrvelService>();
    // The migration test expects this same 211 back as MIGSAVEI_MIGRATION_VER, so the two numbers
    // change together.
    client_->Init(211, u"dev", u"pub", ByteArray(), 0);
    ASSERT_TRUE(client_->IsInit());
  }
  void TearDown() override {
    OrvelBase::SetOfflineMode(false);
    OrvelBase::SetLastCoinTime(0);
    ResetSubServices();
    GameWorld::TearDown();
  }
  static void ResetSubServices() {
    MyCoin::ResetForTest();
    game::MyFriend::ResetForTest();
    game::MyInstall::ResetForTest();
    game::MyMigration::ResetForTest();
    game::MyNotify::ResetForTest();
    // The line-up gets a new object installed here instead of a plain reset. A test that wants the
    // hub to make the line-up itself must install nullptr afterwards.
    game::MyLineup::InstallForTest(std::make_shared<game::MyLineup>());
  }
  // The client's own record fields: its record without the tail.
  ByteArray Head() {
    const ByteArray full = client_->Write();
    // This holds only while the client's record ends in exactly the records that TailRecords
    // returns, and while no sub-service changes between the two calls. For example, a record of 60
    // bytes with a tail of 40 leaves the first 20 as the head.
    ByteArray head(full.Length() - TailLength());
    for (int32_t i = 0; i < head.Length(); ++i) head[i] = full[i];
    return head;
  }
  // The client that Init has been run on, mostly used for writing. Tests that check loading
  // usually make a second one after resetting the services, so that what it shows comes from the
  // record and not from this client's state.
  std::shared_ptr<OrvelService> client_;
};

// A hub that shows what it is bound to.
class BoundHub : public OrvelService {
 public:
  // Taking the address of a bound member gives the address of the service itself, so tests can
  // compare identity. Returning const void* lets services of unrelated types be compared the same
  // way.
  const void* App() const { return &apdat_; }
  const void* Friends() const { return &friend_; }
  const void* Lineup() const { return &lineup_; }
  const void* Install() const { return &install_; }
  const void* Coin() const { return &coin_; }
  const void* Notify() const { return &notify_; }
  const void* Migrations() const { return &migration_; }
};

// The system-save tail the hub writes.
std::vector<uint8_t> WrittenTail(OrvelService& hub) {
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // Calls OnWrite directly, so the client's own fields are not in the stream and the result can be
  // compared byte for byte with CurrentTail.
  hub.OnWrite(os);
  return Bytes(os->ToByteArray());
}
std::vector<uint8_t> CurrentTail() {
  // The empty head adds no bytes, so the first thing in the result is the length of the migration
  // record.
  return Bytes(JoinRecords(ByteArray(0), TailRecords()));
}

TEST_F(ServiceClient, AHubIsBoundToTheServicesThatExistWhenItIsMade) {
  const void* app = &game::AppData::GetInstance();
  const void* friends = &game::MyFriend::GetInstance();
  const void* lineup = &game::MyLineup::GetInstance();  // the test's manager
  const void* install = &game::MyInstall::GetInstance();
  const void* coin = &MyCoin::GetInstance();
  const void* notify = &game::MyNotify::GetInstance();
  const void* migration = &game::MyMigration::GetInstance();
  // The hub is made after the addresses are taken, so it has to adopt services that already exist.
  // The next test covers the opposite order.
  const auto hub = std::make_shared<BoundHub>();
  EXPECT_EQ(hub->App(), app);
  EXPECT_EQ(hub->Friends(), friends);
  EXPECT_EQ(hub->Lineup(), lineup);
  EXPECT_EQ(hub->Install(), install);
  EXPECT_EQ(hub->Coin(), coin);
  EXPECT_EQ(hub->Notify(), notify);
  EXPECT_EQ(hub->Migrations(), migration);
}

TEST_F(ServiceClient, AHubMadeFirstMakesAndRegistersTheServices) {
  ResetSubServices();
  // ResetSubServices has just installed a test line-up. Removing it leaves the hub to make that
  // service as well.
  game::MyLineup::InstallForTest(nullptr);
  const auto hub = std::make_shared<BoundHub>();
  // The expected pointers are read after the hub exists, and through the framework's base types.
  // They match only if the services the hub made are also the ones registered there.
  EXPECT_EQ(hub->Friends(), game::FriendData::GetInstance());
  EXPECT_EQ(hub->Lineup(), &game::MyLineup::GetInstance());
  EXPECT_EQ(hub->Install(), game::InstallManager::GetInstance());
  EXPECT_EQ(hub->Coin(), game::CoinManager::GetInstance());
  EXPECT_EQ(hub->Notify(), orvel::NotifyManager::GetInstance());
  EXPECT_EQ(hub->Migrations(), &orvel::Migration::GetInstance());
}

TEST_F(ServiceClient, ReplacingAServiceMakesTheGamesHubAgain) {
  struct Case {
    const char* what;
    void (*reset)();
  } cases[] = {
      {"wallet", [] { MyCoin::ResetForTest(); }},
      {"friends", [] { game::MyFriend::ResetForTest(); }},
      {"install bonus", [] { game::MyInstall::ResetForTest(); }},
      {"migration", [] { game::MyMigration::ResetForTest(); }},
      {"notifications", [] { game::MyNotify::ResetForTest(); }},
      {"line-up", [] { game::MyLineup::InstallForTest(std::make_shared<game::MyLineup>()); }},
  };
  for (const Case& c : cases) {
    // Makes the game's hub when there is none and registers it as the OrvelBase instance, which
    // the next line confirms. Each round needs this, because the round's reset discards the hub.
    OrvelService& before = OrvelService::GetInstance();
    ASSERT_EQ(&OrvelBase::GetInstance(), &before) << c.what;
    c.reset();
    EXPECT_FALSE(OrvelBase::HasInstance()) << c.what << ": the hub bound to the old service is gone";
    // These values make the new services' records differ from freshly made ones. A hub still bound
    // to a replaced service would then write different bytes.
    game::MyFriend::GetInstance().SetFriendName(u"Ace");
    game::MyLineup::GetInstance().SetShowCount({4});
    MyCoin::GetInstance().NewGame(0);
    // The hub made next writes the services there are now.
    EXPECT_EQ(WrittenTail(OrvelService::GetInstance()), CurrentTail()) << c.what;
  }
  OrvelService::ResetForTest();
}

TEST_F(ServiceClient, ForgettingTheGamesHubLeavesAnotherRegisteredClient) {
  OrvelService::GetInstance();
  const auto other = std::make_shared<BoundHub>();
  // Takes the place of the game's hub as the registered client. ResetForTest must then drop its
  // own hub without clearing a registration that belongs to another object.
  OrvelBase::SetInstance(other);
  OrvelService::ResetForTest();
  EXPECT_EQ(&OrvelBase::GetInstance(), other.get());
  // The registration is shared state, so the test's own client is taken out before the test ends.
  OrvelBase::SetInstance(nullptr);
}

TEST_F(ServiceClient, InitSwitchesOnTheBitsOfTheTails) {
  EXPECT_EQ(client_->GetFlag() & kSystemBits, kSystemBits);
  EXPECT_TRUE(client_->Check(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA));
  // The very first system save stores both system bits ahead of its tail.
  const ByteArray record = client_->Write();
  auto fresh = std::make_shared<OrvelService>();
  fresh->Load(record);
  EXPECT_EQ(fresh->GetFlag() & kSystemBits, kSystemBits);
}

TEST_F(ServiceClient, SystemTailHoldsTheSubServicesRecords) {
  game::MyFriend::GetInstance().SetFriendName(u"Ace");
  game::MyLineup::GetInstance().SetShowCount({0, 3});
  const ByteArray full = client_->Write();
  const std::vector<ByteArray> records = TailRecords();
  const int32_t tail = TailLength();
  // Guards the iterator arithmetic below: with a tail longer than the record, full.end() - tail
  // would point before the first byte.
  ASSERT_GE(full.Length(), tail);
  std::vector<uint8_t> expected;
  for (const ByteArray& r : records) {
    const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    StreamUtil::Write(os, r, true);
    const ByteArray piece = os->ToByteArray();
    expected.insert(expected.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(std::vector<uint8_t>(full.end() - tail, full.end()), expected);
  // Every sub-service stores a record of its own; only the reserved slot and
  // the wallet's (which keeps nothing here) are empty.
  EXPECT_EQ(records[1].Length(), 0);
  // Two show counts make a record of four bytes, so the length grows with the list given to
  // SetShowCount above.
  EXPECT_EQ(records[3].Length(), 2 + 2);
  for (size_t i : {0u, 2u, 4u}) EXPECT_GT(records[i].Length(), 0) << i;
}

TEST_F(ServiceClient, SubServicesComeBackThroughTheSystemSave) {
  game::MyFriend::GetInstance().SetFriendName(u"Ace");
  game::MyFriend::GetInstance().SetSaveInt(game::FriendData::FRISAVEI_MINUTE_MY, 42);
  // 200 does not fit a signed byte and comes back as 200 - 256 = -56, which the test expects
  // below. Zero checks that an entry with no shows keeps its place in the list.
  game::MyLineup::GetInstance().SetShowCount({0, 200});
  game::MyMigration::GetInstance().SetInt(orvel::Migration::MIGSAVEI_MIGRATION_STATE, 0);
  game::MyMigration::GetInstance().SetCode(u"AB12");
  const ByteArray record = client_->Write();

  // The values live in the services, so the record is written before this reset and the new client
  // is made after it. Otherwise the checks could pass on values that were never loaded.
  ResetSubServices();
  auto fresh = std::make_shared<OrvelService>();
  fresh->Load(record);
  EXPECT_EQ(game::MyFriend::GetInstance().GetFriendName(), String(u"Ace"));
  EXPECT_EQ(game::MyFriend::GetInstance().GetSaveInt(game::FriendData::FRISAVEI_MINUTE_MY), 42);
  EXPECT_EQ(game::MyLineup::GetInstance().GetShowCount(), (std::vector<int32_t>{0, -56}));
  EXPECT_EQ(game::MyMigration::GetInstance().GetCode(), String(u"AB12"));
  EXPECT_TRUE(orvel::Migration::IsMigrationStarted());
  EXPECT_EQ(game::MyMigration::GetInstance().GetInt(orvel::Migration::MIGSAVEI_MIGRATION_VER), 211);
}

TEST_F(ServiceClient, ARecordWrittenWithAbsentSubRecordsStillLoads) {
  // The tail as every client wrote it before its sub-services kept records:
  // both bits set, migration, friend, line-up and install absent (-1).
  game::MyFriend::GetInstance().SetFriendName(u"Old");
  const ByteArray head = Head();
  // The six lengths follow the tail order: migration -1, reserved 0, friend -1, line-up -1,
  // install -1, wallet 0. The head was taken while the friend name was still set, since Head
  // measures the live services.
  const ByteArray old = Join(head, {-1, 0, -1, -1, -1, 0});
  ResetSubServices();
  auto fresh = std::make_shared<OrvelService>();
  fresh->OnInit();
  ASSERT_NO_THROW(fresh->Load(old));
  EXPECT_FALSE(game::MyFriend::GetInstance().CheckRegistFriend());
  EXPECT_EQ(game::MyInstall::GetInstance().GetState(), game::InstallManager::STATE_NONE);
  EXPECT_EQ(game::MyInstall::GetInstance().GetLastReceivedTimeMillis(), 0);
  EXPECT_FALSE(orvel::Migration::IsMigrationStarted());
  EXPECT_TRUE(game::MyLineup::GetInstance().GetShowCount().empty());
  EXPECT_EQ(fresh->GetFlag() & kSystemBits, kSystemBits);
}

TEST_F(ServiceClient, OlderRecordsWithoutTheFlaggedSubRecordsLoad) {
  // The bits are cleared before the head is taken, so that its flag word announces neither a
  // migration nor an install record. The tail then starts directly with the reserved slot.
  client_->Off(kSystemBits);
  const ByteArray head = Head();
  struct Case {
    const char* what;
    // Lengths only, as Join writes them. The first row ends after the line-up, so the load has to
    // accept a record that stops before the wallet slot.
    std::vector<int32_t> tail;
  } cases[] = {
      {"reserved, friend and line-up only", {0, -1, -1}},
      {"and a wallet record behind them", {0, -1, -1, 0}},
  };
  for (const Case& c : cases) {
    auto fresh = std::make_shared<OrvelService>();
    EXPECT_NO_THROW(fresh->Load(Join(head, c.tail))) << c.what;
    // Loading replaces the flag word: the bits are switched on again.
    EXPECT_EQ(fresh->GetFlag() & kSystemBits, kSystemBits) << c.what;
  }
}

TEST_F(ServiceClient, WithoutTheSystemBitsTheMigrationAndInstallRecordsAreSkipped) {
  game::MyFriend::GetInstance().SetFriendName(u"Ace");
  game::MyLineup::GetInstance().SetShowCount({0, 3});
  game::MyMigration::GetInstance().SetCode(u"AB12");
  // Taken while the services still hold the values set above. Indices 2, 3 and 5 are reused below,
  // and 0 and 4 are the records left out.
  const std::vector<ByteArray> records = TailRecords();
  client_->Off(kSystemBits);
  // Reserved, friend, line-up and wallet: no migration and install records.
  const ByteArray old = JoinRecords(Head(), {ByteArray(0), records[2], records[3], records[5]});
  ResetSubServices();
  auto fresh = std::make_shared<OrvelService>();
  ASSERT_NO_THROW(fresh->Load(old));
  EXPECT_EQ(game::MyFriend::GetInstance().GetFriendName(), String(u"Ace"));
  EXPECT_EQ(game::MyLineup::GetInstance().GetShowCount(), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(game::MyMigration::GetInstance().GetCode(), String(u"")) << "no migration record was read";
  EXPECT_EQ(game::MyInstall::GetInstance().GetState(), game::InstallManager::STATE_NONE);
}

TEST_F(ServiceClient, ADamagedSubRecordLeavesOnlyItsOwnServiceFresh) {
  struct Case {
    const char* what;
    size_t row;  // index in the tail
  } cases[] = {{"migration", 0}, {"friend", 2}, {"install bonus", 4}};
  for (const Case& c : cases) {
    // Each round needs new services and a client bound to them: the previous round reset the
    // services, which leaves its client_ bound to the old ones.
    Restart();
    game::MyFriend::GetInstance().SetFriendName(u"Ace");
    game::MyLineup::GetInstance().SetShowCount({0, 3});
    game::MyMigration::GetInstance().SetCode(u"AB12");
    std::vector<ByteArray> records = TailRecords();
    ASSERT_GT(records[c.row].Length(), 1) << c.what;
    // JoinRecords writes the length of the shortened record, so the records behind it still start
    // where the reader expects them. The damage shows only inside this one sub-service's reader,
    // which is why the others can load.
    records[c.row] = Cut(records[c.row]);
    const ByteArray record = JoinRecords(Head(), records);

    ResetSubServices();
    auto fresh = std::make_shared<OrvelService>();
    ASSERT_NO_THROW(fresh->Load(record)) << c.what;
    // In the friend round (row 2) the name is empty, and in the other rounds it is still Ace. The
    // migration code below works the same way for row 0, while the line-up is undamaged in all
    // three rounds.
    EXPECT_EQ(game::MyFriend::GetInstance().GetFriendName(), String(c.row == 2 ? u"" : u"Ace")) << c.what;
    EXPECT_EQ(game::MyMigration::GetInstance().GetCode(), String(c.row == 0 ? u"" : u"AB12")) << c.what;
    EXPECT_EQ(game::MyLineup::GetInstance().GetShowCount(), (std::vector<int32_t>{0, 3})) << c.what;
    EXPECT_EQ(fresh->GetFlag() & kSystemBits, kSystemBits) << c.what;
  }
}

TEST_F(ServiceClient, SubRecordRunningPastTheEndFailsTheLoad) {
  // Migration is absent, the reserved slot is empty and the friend slot claims 40 bytes with none
  // behind it. Unlike a damaged record with a true length, this leaves no place to continue
  // reading from, so the whole load throws.
  const ByteArray bad = Join(Head(), {-1, 0, 40});
  auto fresh = std::make_shared<OrvelService>();
  EXPECT_ANY_THROW(fresh->Load(bad));
}

TEST_F(ServiceClient, GameBlockCarriesTheWalletThroughAFreshClient) {
  MyCoin::GetInstance().NewGame(0);
  MyCoin::GetInstance().AddCoin(33, nullptr, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
  const ByteArray block = client_->WriteGame();
  // Replaces the wallet, so the 33 medals seen later can only come from the block. The new client
  // is made after this and therefore binds the new wallet.
  MyCoin::ResetForTest();
  MyCoin::GetInstance().NewGame(0);
  auto fresh = std::make_shared<OrvelService>();
  fresh->LoadGame(block);
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 33);
  EXPECT_TRUE(fresh->Check(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA));
}

TEST_F(ServiceClient, GameBlockWithoutTheInstallBitHasNoInstallSlot) {
  MyCoin::GetInstance().NewGame(0);
  MyCoin::GetInstance().AddCoin(8, nullptr, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
  client_->Off(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
  const ByteArray block = client_->WriteGame();
  const ByteArray wallet = MyCoin::GetInstance().WriteGame();
  // The flag word and the lengths of the reserved, friend and wallet slots take 16 bytes, followed
  // by the wallet's bytes. With the install bit on there would be one more length, making 20.
  EXPECT_EQ(block.Length(), 4 + 4 + 4 + 4 + wallet.Length());
  MyCoin::ResetForTest();
  auto fresh = std::make_shared<OrvelService>();
  fresh->LoadGame(block);
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 8);
}

// The game block as the client writes it: the game flag word, then the
// reserved, friend, install and wallet slots behind their lengths.
ByteArray GameBlock(int32_t flags, const std::vector<ByteArray>& slots) {
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // With an empty slot list the block is the four-byte flag word alone, which serves as a head for
  // hand-made lengths.
  StreamUtil::WriteInt(os, flags);
  for (const ByteArray& slot : slots) StreamUtil::Write(os, slot, true);
  return os->ToByteArray();
}

TEST_F(ServiceClient, ADamagedGameSlotLeavesTheOthersLoaded) {
  constexpr int32_t kBit = OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA;
  MyCoin& coin = MyCoin::GetInstance();
  coin.NewGame(0);
  coin.AddCoin(33, nullptr, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
  const ByteArray wallet = coin.WriteGame();
  const ByteArray noise{0x7F, 0xFF, 0xFF, 0xFF, 9};
  // A wallet record whose set count claims more sets than it holds bytes.
  ByteArray badCount = wallet.Clone();
  // Changes one byte and keeps the size, so the slot's length stays true and the failure arises
  // inside the wallet's own reader. The clone keeps the intact wallet for the other rows.
  badCount[4] = 0x7F;
  struct Case {
    const char* what;
    std::vector<ByteArray> slots;
    int32_t coins;  // the wallet after the load
  } cases[] = {
      {"reserved slot", {noise, ByteArray(0), ByteArray(0), wallet}, 33},
      {"friend slot", {ByteArray(0), noise, ByteArray(0), wallet}, 33},
      {"install slot", {ByteArray(0), ByteArray(0), noise, wallet}, 33},
      {"wallet record cut short", {ByteArray(0), ByteArray(0), ByteArray(0), Cut(wallet)}, 0},
      {"wallet record with a bad count", {ByteArray(0), ByteArray(0), ByteArray(0), badCount}, 0},
  };
  for (const Case& c : cases) {
    // The wallet holds the medals of the game played before.
    coin.NewGame(0);
    // 50 differs from both expected results. A wallet left untouched by the load would show 50,
    // not the stored 33 or the emptied 0.
    coin.AddCoin(50, nullptr, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
    // Set in each round so that the check below proves the load cleared it, even in the round
    // where the friend slot is the damaged one.
    game::MyFriend::GetInstance().SetAlreadyCheckNewFriendBonus(true);
    auto fresh = std::make_shared<OrvelService>();
    ASSERT_NO_THROW(fresh->LoadGame(GameBlock(kBit, c.slots))) << c.what;
    EXPECT_EQ(coin.GetCoin(), c.coins) << c.what;
    if (c.coins == 0) {
      // As after a new game: the empty free set alone and no change log.
      ASSERT_EQ(coin.GetCoinList().size(), 1u) << c.what;
      EXPECT_EQ(coin.GetCoinList()[0].ItemId, -1) << c.what;
      EXPECT_TRUE(coin.GetLog().empty()) << c.what;
      EXPECT_TRUE(coin.GetPaymentBuffer().empty()) << c.what;
    } else {
      // The stored log has one entry, for the 33 medals. Adding it to the log of the 50 medals
      // would give two.
      EXPECT_EQ(coin.GetLog().size(), 1u) << c.what << ": the stored log, not the one before";
    }
    EXPECT_FALSE(game::MyFriend::GetInstance().IsAlreadyCheckNewFriendBonus()) << c.what;
    EXPECT_TRUE(fresh->Check(kBit)) << c.what;
    EXPECT_TRUE(fresh->IsPlaying()) << c.what;
  }
}

TEST_F(ServiceClient, AGameSlotRunningPastTheEndFailsTheLoad) {
  constexpr int32_t kBit = OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA;
  MyCoin& coin = MyCoin::GetInstance();
  coin.NewGame(0);
  coin.AddCoin(33, nullptr, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
  const ByteArray block = client_->WriteGame();
  // The block cut inside each slot in turn: the reserved slot's length, the
  // friend slot's, the install slot's, and the wallet record's bytes.
  const int32_t walletAt = 4 + 4 + 4 + 4 + 4;
  ASSERT_EQ(block.Length(), walletAt + coin.WriteGame().Length());
  ASSERT_TRUE(client_->Check(kBit));
  // The slots start at 4, 8, 12 and 16. Cuts at 6, 10 and 14 leave two bytes of a four-byte
  // length, and the cut at 23 leaves the wallet's whole length but three of its bytes.
  for (const int32_t cut : {6, 10, 14, walletAt + 3}) {
    ByteArray shorter(cut);
    for (int32_t i = 0; i < cut; ++i) shorter[i] = block[i];
    coin.NewGame(0);
    // Seven medals mark the wallet. They must still be there after the failed load, so the bytes
    // of a slot have to be complete before the wallet is changed.
    coin.AddCoin(7, nullptr, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
    auto fresh = std::make_shared<OrvelService>();
    EXPECT_ANY_THROW(fresh->LoadGame(shorter)) << cut;
    EXPECT_EQ(coin.GetCoin(), 7) << cut << ": the wallet was not reached";
  }
  // A wallet length far beyond the block fails without taking the bytes.
  const ByteArray huge = Join(GameBlock(kBit, {}), {0, 0, 0, 0x7FFFFFFF});
  auto fresh = std::make_shared<OrvelService>();
  EXPECT_ANY_THROW(fresh->LoadGame(huge));
  EXPECT_EQ(coin.GetCoin(), 7);
}

TEST_F(ServiceClient, NewAndLoadedGamesClearTheFriendBonusChecks) {
  game::MyFriend& friends = game::MyFriend::GetInstance();
  MyCoin::GetInstance().NewGame(0);
  const ByteArray block = client_->WriteGame();
  friends.SetAlreadyCheckNewFriendBonus(true);
  client_->LoadGame(block);
  EXPECT_FALSE(friends.IsAlreadyCheckNewFriendBonus());
  // The load above has just cleared the check, so it is set again. Otherwise the assertion after
  // NewGame would pass whatever NewGame did.
  friends.SetAlreadyCheckNewFriendBonus(true);
  client_->NewGame(false);
  EXPECT_FALSE(friends.IsAlreadyCheckNewFriendBonus());
}

TEST_F(ServiceClient, NewGameEmptiesTheWallet) {
  MyCoin::GetInstance().NewGame(0);
  MyCoin::GetInstance().AddCoin(20, nullptr, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
  // Init has already switched this bit on. Clearing it makes the check below depend on NewGame
  // setting it again.
  client_->Off(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
  client_->NewGame(false);
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 0);
  EXPECT_TRUE(client_->Check(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA));
  EXPECT_TRUE(client_->IsPlaying());
}

// --- coin log --------------------------------------------------------------------

constexpr int64_t kHour = 3600000;
// 2026-03-01 00:00 in Tokyo.
constexpr int64_t kMarch1Tokyo = 1772290800000;

TEST(CoinLog, ChangesAddUpPerTokyoDay) {
  // This test runs outside the fixture and sets the static time itself. A later value would make
  // MakeCoinLog skip changes that are not after it.
  OrvelBase::SetLastCoinTime(0);
  struct Case {
    const char* what;
    // Pairs of a time in milliseconds and a signed change. The midnight pair lies at 23:59 and
    // 00:01 in Tokyo, which is 14:59 and 15:01 of one UTC day, so grouping by UTC days would
    // wrongly merge the two.
    std::vector<std::pair<int64_t, int64_t>> log;
    // An entry takes the time of the first non-zero change of its day: +5 at one o'clock and -3 at
    // two give one entry at one o'clock with 5 gained and 3 spent. One entry holds at most
    // 1000000000, so 2500000000 becomes two full entries and one of 500000000, all with the same
    // time.
    std::vector<std::array<int64_t, 3>> entries;  // time, gained, spent
  } cases[] = {
      {"same day", {{kMarch1Tokyo + kHour, 5}, {kMarch1Tokyo + 2 * kHour, -3}}, {{kMarch1Tokyo + kHour, 5, 3}}},
      {"either side of midnight",
       {{kMarch1Tokyo - 60000, 5}, {kMarch1Tokyo + 60000, -3}},
       {{kMarch1Tokyo - 60000, 5, 0}, {kMarch1Tokyo + 60000, 0, 3}}},
      {"zero change skipped", {{kMarch1Tokyo, 0}, {kMarch1Tokyo + 1, 4}}, {{kMarch1Tokyo + 1, 4, 0}}},
      {"a huge change is split",
       {{kMarch1Tokyo, 2500000000LL}},
       {{kMarch1Tokyo, 1000000000, 0}, {kMarch1Tokyo, 1000000000, 0}, {kMarch1Tokyo, 500000000, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<std::array<int64_t, 3>> got;
    for (const auto& e : OrvelBase::MakeCoinLog(c.log)) got.push_back({e.time, e.gained, e.spent});
    EXPECT_EQ(got, c.entries) << c.what;
  }
}

// A client binds the game state: it is made in a game world.
TEST_F(ServiceClient, CoinReportMovesTheReportedTimeOnlyWhenTaken) {
  OrvelBase::SetLastCoinTime(kMarch1Tokyo);
  const std::vector<std::pair<int64_t, int64_t>> log{{kMarch1Tokyo - 5, 7}, {kMarch1Tokyo + 9, 2}};
  auto entries = OrvelBase::MakeCoinLog(log);
  // The change at -5 lies before the reported time and is dropped, and the one at +9 remains.
  ASSERT_EQ(entries.size(), 1u);  // the change not later than the reported time is skipped
  EXPECT_EQ(Bytes(OrvelBase::WriteCoinLog(entries)),
            Bytes(OrvelBase::WriteCoinLog({{kMarch1Tokyo + 9, 2, 0}})));
  EXPECT_EQ(OrvelBase::WriteCoinLog(entries).Length(), 12);

  // A separate client that has not been through Init and so has no user id.
  OrvelService client;
  // SetUp switched offline mode on. It has to be off here so that the missing user id is what
  // stops the first report, and not the offline case tried after it.
  OrvelBase::SetOfflineMode(false);
  client.SendCoinLog(log, true);  // no user id: nothing taken
  EXPECT_EQ(OrvelBase::LastCoinTime(), kMarch1Tokyo);
  OrvelBase::SetOfflineMode(true);
  client.SendCoinLog(log, true);  // offline: nothing is sent, so nothing counts as reported
  EXPECT_EQ(OrvelBase::LastCoinTime(), kMarch1Tokyo);
  OrvelBase::SetOfflineMode(false);
  OrvelBase::SetLastCoinTime(0);
}

// --- texts -------------------------------------------------------------------------

TEST(ServiceText, PlaceholderTakesTheArgument) {
  EXPECT_EQ(OrvelText::LT(u"残り<0>回", u"3"), String(u"残り3回"));
  // A number is accepted as well as a text and is put in as decimal digits.
  EXPECT_EQ(OrvelText::LT(u"残り<0>回", 12), String(u"残り12回"));
  // Without an argument or a placeholder the text comes back unchanged.
  EXPECT_EQ(OrvelText::LT(u"通信エラーが発生しました"), String(u"通信エラーが発生しました"));
}

}  // namespace
}  // namespace gametest
