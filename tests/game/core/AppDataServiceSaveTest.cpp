// The online service's part of the saves: the game save carries the medal
// wallet through the client's game block, the system save the client's
// record, and a new game resets the wallet.

#include <gtest/gtest.h>

#include "framework/io/store/RecordStore.h"
#include "framework/service/OrvelBase.h"
#include "game/data/FloorData.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/online/CoinManager.h"
#include "game/online/OrvelService.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveFixture.h"
#include "tests/game/core/ServiceSaveWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::MyCoin;
using game::OrvelService;
using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::RecordStore;

class ServiceSaveTest : public ServiceSaveWorld {};

TEST_F(ServiceSaveTest, EarnedMedalsComeBackFromTheSavedGame) {
  AppData& app = App();
  Earn(120);
  app.SaveGame(false, true);
  const ByteArray record = RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);

  // A fresh wallet, as in a new process, loads the record.
  RenewWallet();
  ASSERT_EQ(MyCoin::GetInstance().GetCoin(), 0);
  app.LoadGame(0, record);
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 120);
  EXPECT_EQ(MyCoin::GetInstance().GetFreeCoin(), 120);
  ASSERT_EQ(MyCoin::GetInstance().GetLog().size(), 1u);
  EXPECT_EQ(MyCoin::GetInstance().GetLog()[0].After, 120);
  EXPECT_TRUE(OrvelBase::GetInstance().Check(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA));
}

TEST_F(ServiceSaveTest, MedalsKeptInTheSaveGoIntoTheWalletOnceAtTheLoad) {
  AppData& app = App();
  Earn(120);
  app.SaveGame(false, true);
  // An older layout kept 30 medals in int 47 besides the wallet.
  auto older = AppData::NewGameSave();
  older->Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1));
  older->ints[AppData::SAVEI_MEDAL] = 30;
  const ByteArray record = older->ToByteArray();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    RenewWallet();
    app.LoadGame(0, record);
    // Loaded twice from the same record: the same wallet, credited once.
    EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 150);
    EXPECT_EQ(app.save_->ints[AppData::SAVEI_MEDAL], 0);
  }
}

TEST_F(ServiceSaveTest, SaveWithoutServiceBlockLoadsWithAnEmptyWallet) {
  // Written before the service kept anything per game: the block is empty.
  SaveFixture f;
  f.version = 16;
  f.charaStates = {1, 2};
  f.members = {1};
  Earn(70);  // the game played before
  App().LoadGame(0, f.Write());
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 0);
  EXPECT_TRUE(MyCoin::GetInstance().GetLog().empty());
}

TEST_F(ServiceSaveTest, NewGameEmptiesTheWalletAndMarksTheInstallSlot) {
  AppData& app = App();
  Earn(40);
  OrvelBase::GetInstance().Off(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
  auto leader = std::make_shared<game::Character>(77);
  leader->name_ = orvel::String(u"Lead");
  // The floor models the new game's base is built of.
  app.floorData_ = sys::Array<std::shared_ptr<game::FloorData>>(5);
  for (int32_t i = 0; i < app.floorData_.Length(); ++i) {
    app.floorData_[i] = std::make_shared<game::FloorData>();
    app.floorData_[i]->id_ = i;
  }
  app.NewGame(0, leader);
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 0);
  EXPECT_TRUE(OrvelBase::GetInstance().Check(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA));
  // The first record's block: the game flags with the install bit, three
  // empty slots, then the wallet's record.
  const ByteArray block = app.save_->bins[AppData::SAVEB_ORVEL_SERVICE];
  ASSERT_GT(block.Length(), 16);
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 16),
            (std::vector<uint8_t>{0, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const ByteArray wallet = MyCoin::GetInstance().WriteGame();
  EXPECT_EQ(block.Length(), 16 + 4 + wallet.Length());
}

TEST_F(ServiceSaveTest, AnOfflineGameSaveLeavesTheWalletChangesUnreported) {
  OrvelBase::SetLastCoinTime(0);
  Earn(5);
  ASSERT_TRUE(OrvelBase::OfflineMode());
  App().SaveGame(false, true);
  // Nothing is sent offline, so nothing counts as reported: the change
  // waits in the log for a save online.
  ASSERT_FALSE(MyCoin::GetInstance().GetLog().empty());
  EXPECT_GT(MyCoin::GetInstance().GetLog().back().Time, 0);
  EXPECT_EQ(OrvelBase::LastCoinTime(), 0);
}

TEST_F(ServiceSaveTest, SystemSaveKeepsTheInitialisedClientsRecord) {
  AppData& app = App();
  OrvelBase& client = OrvelBase::GetInstance();
  client.Init(211, u"dev", u"pub", ByteArray(), 2);
  ASSERT_TRUE(client.IsInit());
  app.SaveSystem();
  const ByteArray stored = app.sysSave_->bins[AppData::SYSSAVEB_ORVEL_SERVICE];
  const ByteArray written = client.Write();
  EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()), std::vector<uint8_t>(written.begin(), written.end()));
  EXPECT_GT(stored.Length(), 0);
}

TEST_F(ServiceSaveTest, SystemSaveBeforeInitKeepsTheStoredRecord) {
  AppData& app = App();
  app.sysSave_->bins[AppData::SYSSAVEB_ORVEL_SERVICE] = ByteArray(3);
  app.SaveSystem();
  EXPECT_EQ(app.sysSave_->bins[AppData::SYSSAVEB_ORVEL_SERVICE].Length(), 3);
}

TEST_F(ServiceSaveTest, SaveAllWritesTheGameOnlyWhenOneIsLoaded) {
  AppData& app = App();
  auto stored = [](int32_t record) {
    try {
      const ByteArray bytes = RecordStore::ReadRecord(AppData::RS_SYSTEM, record);
      return !bytes.IsNull() && bytes.Length() > 0;
    } catch (const std::exception&) {
      return false;
    }
  };
  const auto game = app.save_;
  app.save_ = nullptr;
  OrvelService::GetInstance().SaveAll();
  EXPECT_TRUE(stored(AppData::RSSYS_SYSSAVE));
  EXPECT_FALSE(stored(AppData::RSSYS_SAVE1));
  app.save_ = game;
  OrvelService::GetInstance().SaveAll();
  EXPECT_TRUE(stored(AppData::RSSYS_SAVE1));
}

}  // namespace
}  // namespace gametest
