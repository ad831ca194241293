// The game save: its writer, its loader with the older layouts, and the new
// game that writes the first record.

#include <gtest/gtest.h>

#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/LogListener.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/DelayEvent.h"
#include "tests/game/core/GameWorld.h"
#include "tests/game/core/SaveFixture.h"
#include "tests/support/TestClocks.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using orvel::ByteArray;
using orvel::RecordStore;
using orvel::String;

std::vector<uint8_t> Bytes(const ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

class LogRecorder : public orvel::LogListener {
 public:
  void OnRecvLog(const String& log) override { logs.push_back(log); }
  std::vector<String> logs;
};

// A game world with a system save, a game save and characters 0 to 9.
class GameSaveTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    app.InitSystemSaveData();
    app.save_ = AppData::NewGameSave();
    app.save_->strs[AppData::SAVES_NAME] = String(u"Wing");
    sys::Array<std::shared_ptr<Character>> list(10);
    for (int32_t i = 0; i < 10; ++i) {
      list[i] = std::make_shared<Character>(i);
      list[i]->name_ = String(u"P") + orvel::JString::ValueOf(i);
    }
    app.characters_ = list;
    AppData::saveLine_ = 0;
  }
  void TearDown() override {
    orvel::Log::SetListener(nullptr);
    GameWorld::TearDown();
  }

  static ByteArray Record(int32_t r) { return RecordStore::ReadRecord(AppData::RS_SYSTEM, r); }
  ByteArray Block(int32_t b) { return App().save_->bins[b]; }
  std::shared_ptr<Character> Chara(int32_t id) { return App().characters_[id]; }
  void Member(int32_t id) {
    Chara(id)->state_ = Character::STATE_MEMBER;
    App().members_.push_back(Chara(id));
  }
  static game::AirplanePtr Plane(int32_t id) {
    auto plane = std::make_shared<game::Airplane>();
    plane->id_ = id;
    return plane;
  }
};

// --- writer ------------------------------------------------------------------

TEST_F(GameSaveTest, FixedBlocksHoldTheirEmptyForms) {
  App().SaveGame(false, true);
  const std::vector<uint8_t> zero{0, 0, 0, 0};
  struct Case {
    int32_t block;
    std::vector<uint8_t> bytes;
  } cases[] = {{AppData::SAVEB_CHALLENGE_STAGES, zero},
               {AppData::SAVEB_CHALLENGE_EVENTS, zero},
               {AppData::SAVEB_EFFECTS, zero},
               {AppData::SAVEB_STRTBLE, zero},
               {AppData::SAVEB_MEMBERS, zero},
               {AppData::SAVEB_DELAY_EVENTS, zero},
               {AppData::SAVEB_PUPILS, {0}},
               {AppData::SAVEB_AIRPLANES, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases) EXPECT_EQ(Bytes(Block(c.block)), c.bytes) << "block " << c.block;
  EXPECT_EQ(Block(AppData::SAVEB_RECORD).Length(), 2 * 2 * 7 * 8);
  EXPECT_EQ(Block(AppData::SAVEB_CHECKSCRIPT).Length(), 32);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_SAVEDATA_VERSION], 16);
}

TEST_F(GameSaveTest, RemovedPilotIsWrittenAbsentAndLeavesTheTable) {
  AppData& app = App();
  sys::Array<std::shared_ptr<Character>> three(3);
  for (int32_t i = 0; i < 3; ++i) three[i] = std::make_shared<Character>(i);
  three[1]->state_ = Character::STATE_REMOVE;
  three[2]->state_ = Character::STATE_MEMBER;
  three[2]->mercenaryLock_ = true;
  app.characters_ = three;
  app.SaveGame(false, true);
  // count 3; present NPC pilot unfound, unlocked; absent; present member, locked.
  const std::vector<uint8_t> expected{0, 0, 0, 3, 1, 1, 0, 0, 0, 1, 1, 2, 1};
  EXPECT_EQ(Bytes(Block(AppData::SAVEB_CHARAS)), expected);
  EXPECT_EQ(app.characters_[1], nullptr);
  EXPECT_NE(app.characters_[2], nullptr);
}

TEST_F(GameSaveTest, RecordMirrorAndBackupAfterTwoSaves) {
  AppData& app = App();
  app.save_->lngs[AppData::SAVEL_MONEY] = 10;
  app.SaveGame(false, true);
  const ByteArray first = Record(AppData::RSSYS_SAVE1);
  app.save_->lngs[AppData::SAVEL_MONEY] = 20;
  app.SaveGame(false, true);
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(Record(AppData::RSSYS_SAVE_MIRROR)));
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_BACKUP)), Bytes(first));
  EXPECT_NE(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(first));
  EXPECT_EQ(AppData::saveLine_, 31);
  // The slot summary reached the stored system save.
  auto sys = AppData::NewSystemSave();
  sys->Load(Record(AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(sys->strs[AppData::SYSSAVES_SAVE1_MONEY], String(u"20"));
  EXPECT_EQ(sys->strs[AppData::SYSSAVES_SAVE1_NAME], String(u"Wing"));
  EXPECT_EQ(sys->strs[AppData::SYSSAVES_TEAM_NAME], String(u"Wing"));
  EXPECT_EQ(sys->strs[AppData::SYSSAVES_LEADER_NAME], String(u"P8"));
  const auto& i = app.save_->ints;
  EXPECT_EQ(sys->ints[AppData::SYSSAVEI_SAVE1_DATE],
            i[AppData::SAVEI_YEAR] * 10000 + i[AppData::SAVEI_MONTH] * 100 + i[AppData::SAVEI_WEEK]);
}

TEST_F(GameSaveTest, UnloadableRecordOneKeepsTheOldBackup) {
  RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, ByteArray{1, 2, 3});
  RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_BACKUP, ByteArray{9});
  App().SaveGame(false, true);
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_BACKUP)), std::vector<uint8_t>{9});
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(Record(AppData::RSSYS_SAVE_MIRROR)));
}

TEST_F(GameSaveTest, FailedSaveLogsItsLineAndTouchesNoRecord) {
  AppData& app = App();
  app.SaveGame(false, true);
  const ByteArray before = Record(AppData::RSSYS_SAVE1);
  auto recorder = std::make_shared<LogRecorder>();
  orvel::Log::SetListener(recorder);
  // A pupil list the one-byte count cannot tell.
  for (int32_t i = 0; i < 128; ++i) app.pupilList_.push_back(Chara(0));
  app.save_->lngs[AppData::SAVEL_MONEY] = 77;
  EXPECT_THROW(app.SaveGame(false, true), sys::InvalidOperationException);
  bool logged = false;
  for (const String& log : recorder->logs) logged = logged || log.IndexOf(u"saveLine_=31") >= 0;
  EXPECT_TRUE(logged);
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(before));
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_MIRROR)), Bytes(before));
}

TEST_F(GameSaveTest, SortiePlacesKeepOnlyMembersAndOwnedAircraft) {
  AppData& app = App();
  Member(1);
  Member(2);
  auto owned = Plane(5), salvage = Plane(6), sold = Plane(7);
  app.airplanes_ = {owned};
  app.salvageAirplanes_ = {salvage};
  app.sortiePilots_ = {Chara(1), Chara(3), nullptr, Chara(2)};
  app.sortiePlanes_ = {owned, sold, salvage, nullptr};
  app.battleTeam_ = {Chara(2), Chara(4), nullptr, Chara(1)};
  app.SaveGame(false, true);
  const auto is = std::make_shared<orvel::ByteArrayInputStream>(Block(AppData::SAVEB_TEAM));
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < 11; ++i) ids.push_back(orvel::StreamUtil::ReadInt(is));
  EXPECT_EQ(ids, (std::vector<int32_t>{1, -1, -1, 2, 5, -1, 6, -1, 2, -1, -1}));
  EXPECT_EQ(app.sortiePilots_[1], nullptr);
  EXPECT_EQ(app.sortiePlanes_[1], nullptr);
  // A non-member keeps its battle-team place; only its id is not saved.
  EXPECT_EQ(app.battleTeam_[1], Chara(4));
}

TEST_F(GameSaveTest, OnlyAnAutomaticSaveStartsTheIndicator) {
  AppData& app = App();
  app.OnSaveGame();
  EXPECT_FALSE(app.showSave_);
  app.AutoSave();
  EXPECT_TRUE(app.showSave_);
  EXPECT_EQ(app.showSaveFrame_, 0);
  app.showSaveFrame_ = 7;
  app.AutoSave();
  EXPECT_EQ(app.showSaveFrame_, 7);
}

TEST_F(GameSaveTest, PlayTimeAddsTheTimeSinceTheLastSave) {
  auto clock = std::make_shared<testsupport::HeldClock>(5'000'000);
  sys::ScopedClock scoped(clock);
  orvel::ClockTime::ResetForTest();
  AppData& app = App();
  app.save_->lngs[AppData::SAVEL_BEGIN_TIME] = AppData::GetTimeMillis();
  clock->Advance(1500);
  app.SaveGame(false, true);
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_PLAYTIME], 1500);
  EXPECT_EQ(app.sysSave_->lngs[AppData::SYSSAVEL_SAVE1_PLAYTIME], 1500);
  clock->Advance(500);
  app.SaveGame(false, true);
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_PLAYTIME], 2000);
}

TEST_F(GameSaveTest, DataListHoldsTheTablesInTheirOrder) {
  const auto list = App().GetDataList();
  ASSERT_EQ(list.size(), 29u);
  const int32_t blocks[] = {-1, -1, 4,  5,  6,  -1, -1, 7,  10, 11, 12, -1, -1, -1, 18,
                            19, 21, 29, 35, 37, 39, -1, 42, 43, 49, 50, -1, 55, 59};
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].block, blocks[i]) << "entry " << i;
  EXPECT_EQ(list[0].records.Length(), 10);
  EXPECT_EQ(list[0].records[3], App().characters_[3]);
}

TEST(GameSaveScripts, RowsRoundTripAndDamagedCountsFail) {
  game::IntTable rows{game::IntArray{1, 2, 3}, game::IntArray(0), game::IntArray{-7}};
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  AppData::SerializeScripts(os, rows);
  const ByteArray bytes = os->ToByteArray();
  EXPECT_EQ(bytes.Length(), 4 + 4 * 3 + 4 * 4);
  const game::IntTable back = AppData::DeserializeScripts(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  ASSERT_EQ(back.Length(), 3);
  EXPECT_EQ(back[0][2], 3);
  EXPECT_EQ(back[1].Length(), 0);
  EXPECT_EQ(back[2][0], -7);
  const ByteArray huge{0x7F, 0xFF, 0xFF, 0xFF};
  EXPECT_THROW(AppData::DeserializeScripts(std::make_shared<orvel::ByteArrayInputStream>(huge)), std::exception);
}

}  // namespace
}  // namespace gametest
