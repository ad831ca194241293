// The game save: its writer, its loader with the older layouts, and the new
// game that writes the first record.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/LogListener.h"
#include "framework/platform/OrvelPlugin.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/data/AirplaneData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/DelayEvent.h"
#include "game/model/TrialEvent.h"
#include "game/model/ArenaLog.h"
#include "game/model/LobbyPlayer.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveFixture.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestClocks.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using orvel::ByteArray;
using orvel::RecordStore;
using orvel::String;

// Copies the bytes into a vector, so that gtest compares contents and prints the bytes.
std::vector<uint8_t> Bytes(const ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

// Keeps the log lines it receives, so a test can search them after a failed save.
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
    PutSavableGame(app, 10);
    // The aircraft model every stored plane is of.
    PutAircraftModelZero(app);
    // The floor models a new game builds its base of.
    PutFloorModels(app, 5);
    // The progress mark of the writer is static; without this reset it would carry over from the
    // save of an earlier test.
    AppData::saveLine_ = 0;
  }
  void TearDown() override {
    // The listener is global. Removing it here also works when a failed ASSERT ends the test
    // early.
    orvel::Log::SetListener(nullptr);
    GameWorld::TearDown();
  }

  // Reads what is in the record store, while Block below reads the save in memory. After a failed
  // save the two can differ.
  static ByteArray Record(int32_t r) { return RecordStore::ReadRecord(AppData::RS_SYSTEM, r); }
  ByteArray Block(int32_t b) { return App().save_->bins[b]; }
  std::shared_ptr<Character> Chara(int32_t id) { return App().characters_[id]; }
  // The state is kept in the character's own record and the membership in a separate list of ids,
  // so a member needs both.
  void Member(int32_t id) {
    Chara(id)->state_ = Character::STATE_MEMBER;
    App().members_.push_back(Chara(id));
  }
  // The aircraft is in no list yet; the test decides whether it is owned, salvaged or neither.
  game::AirplanePtr Plane(int32_t id) {
    auto plane = std::make_shared<game::Airplane>(App().airplaneData_[0]);
    plane->id_ = id;
    return plane;
  }
};

// --- writer ------------------------------------------------------------------

TEST_F(GameSaveTest, FixedBlocksHoldTheirEmptyForms) {
  App().SaveGame(false, true);
  const std::vector<uint8_t> zero{0, 0, 0, 0};
  // An empty list is still written as its count, because the loader refuses a block without one.
  // The count takes four bytes, or one for the pupils, and the aircraft block has twelve bytes of
  // zeros.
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
  // Two periods, two directions and seven lines of eight bytes each, 224 bytes in all.
  EXPECT_EQ(Block(AppData::SAVEB_RECORD).Length(), 2 * 2 * 7 * 8);
  EXPECT_EQ(Block(AppData::SAVEB_CHECKSCRIPT).Length(), 32);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_SAVEDATA_VERSION], 16);
}

TEST_F(GameSaveTest, RemovedPilotIsWrittenAbsentAndLeavesTheTable) {
  AppData& app = App();
  sys::Array<std::shared_ptr<Character>> three(3);
  for (int32_t i = 0; i < 3; ++i) three[i] = std::make_shared<Character>(i);
  // The three pilots cover the forms a record can take: plain, removed, and a member with the
  // mercenary lock set.
  three[1]->state_ = Character::STATE_REMOVE;
  three[2]->state_ = Character::STATE_MEMBER;
  three[2]->mercenaryLock_ = true;
  app.characters_ = three;
  app.SaveGame(false, true);
  // count 3; present NPC pilot unfound, unlocked; absent; present member,
  // locked. Without jobs or skills a hireable pilot's record is 116 bytes,
  // a member's 138.
  const std::vector<uint8_t> bytes = Bytes(Block(AppData::SAVEB_CHARAS));
  ASSERT_EQ(bytes.size(), 4u + 1 + 116 + 1 + 1 + 138);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), (std::vector<uint8_t>{0, 0, 0, 3, 1, 1, 0, 0}));
  // Offset 121 follows the count (4), the first presence byte (1) and the first record (116). The
  // 0 there is the removed pilot; then come the presence byte, type 1, state 2 and the lock of the
  // member.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 121, bytes.begin() + 126), (std::vector<uint8_t>{0, 1, 1, 2, 1}));
  // Saving changes the live table as well. The entry is emptied rather than taken out, because
  // characters are found by index and the later ones must keep theirs.
  EXPECT_EQ(app.characters_[1], nullptr);
  EXPECT_NE(app.characters_[2], nullptr);
}

TEST_F(GameSaveTest, RecordMirrorAndBackupAfterTwoSaves) {
  AppData& app = App();
  app.save_->lngs[AppData::SAVEL_MONEY] = 10;
  app.SaveGame(false, true);
  const ByteArray first = Record(AppData::RSSYS_SAVE1);
  // Different money gives the two saves different bytes, so the checks can tell which of them a
  // record holds.
  app.save_->lngs[AppData::SAVEL_MONEY] = 20;
  app.SaveGame(false, true);
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(Record(AppData::RSSYS_SAVE_MIRROR)));
  // The backup takes over what record 1 held before this save, so it lags one save behind.
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_BACKUP)), Bytes(first));
  EXPECT_NE(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(first));
  EXPECT_EQ(AppData::saveLine_, 31);
  // The slot summary reached the stored system save.
  auto sys = AppData::NewSystemSave();
  // Loaded from the store and not taken from the game's own object, to show that the summary was
  // written.
  sys->Load(Record(AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(sys->strs[AppData::SYSSAVES_SAVE1_MONEY], String(u"20"));
  EXPECT_EQ(sys->strs[AppData::SYSSAVES_SAVE1_NAME], String(u"Wing"));
  EXPECT_EQ(sys->strs[AppData::SYSSAVES_TEAM_NAME], String(u"Wing"));
  // The leader is character 8, still under the name the fixture gave it.
  EXPECT_EQ(sys->strs[AppData::SYSSAVES_LEADER_NAME], String(u"P8"));
  const auto& i = app.save_->ints;
  // Year, month and week share one decimal number: year 3, month 11, week 2 would be 31102.
  EXPECT_EQ(sys->ints[AppData::SYSSAVEI_SAVE1_DATE],
            i[AppData::SAVEI_YEAR] * 10000 + i[AppData::SAVEI_MONTH] * 100 + i[AppData::SAVEI_WEEK]);
}

TEST_F(GameSaveTest, UnloadableRecordOneKeepsTheOldBackup) {
  // Three bytes are no loadable save. Such a record must not push out the backup, which may be the
  // last good copy.
  RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, ByteArray{1, 2, 3});
  RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_BACKUP, ByteArray{9});
  App().SaveGame(false, true);
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_BACKUP)), std::vector<uint8_t>{9});
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(Record(AppData::RSSYS_SAVE_MIRROR)));
}

TEST_F(GameSaveTest, FailedSaveLogsItsLineAndTouchesNoRecord) {
  AppData& app = App();
  // Two saves, so the backup holds the first and differs from the record.
  app.save_->lngs[AppData::SAVEL_MONEY] = 5;
  app.SaveGame(false, true);
  app.save_->lngs[AppData::SAVEL_MONEY] = 6;
  app.SaveGame(false, true);
  const ByteArray before = Record(AppData::RSSYS_SAVE1);
  const ByteArray backup = Record(AppData::RSSYS_SAVE_BACKUP);
  // If backup and record were equal, the last check could not tell an untouched backup from one
  // taken by the failed save.
  ASSERT_NE(Bytes(backup), Bytes(before));
  auto recorder = std::make_shared<LogRecorder>();
  orvel::Log::SetListener(recorder);
  // A pupil list the one-byte count cannot tell.
  for (int32_t i = 0; i < 128; ++i) app.pupilList_.push_back(Chara(0));
  app.save_->lngs[AppData::SAVEL_MONEY] = 77;
  // 128 pupils are one more than a signed byte can count. The save throws while packing, before it
  // writes to the store, so the three records below keep their bytes.
  EXPECT_THROW(app.SaveGame(false, true), sys::InvalidOperationException);
  bool logged = false;
  // Only the mark is searched for, so the rest of the message may change.
  for (const String& log : recorder->logs) logged = logged || log.IndexOf(u"saveLine_=31") >= 0;
  EXPECT_TRUE(logged);
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(before));
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_MIRROR)), Bytes(before));
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_BACKUP)), Bytes(backup)) << "a save that fails to pack takes no backup";
}

// The preference copy "save": on the device it holds the bytes of record 1
// and its mirror; off the device the plug-in keeps no preferences.
TEST_F(GameSaveTest, ThePreferenceCopyHoldsRecordOneOnTheDeviceAndNothingOffIt) {
  AppData& app = App();
  app.save_->lngs[AppData::SAVEL_MONEY] = 10;
  app.SaveGame(false, true);
  // This save ran before the device stands in below, so the plug-in had nowhere to keep the copy.
  EXPECT_TRUE(orvel::OrvelPlugin::GetPreference(u"save").IsNull()) << "off the device";

  // From here to the end of the test the platform calls go to a recorder.
  testsupport::ScopedAndroid device;
  app.save_->lngs[AppData::SAVEL_MONEY] = 20;
  app.SaveGame(false, true);
  std::vector<ByteArray> copies;
  for (const auto& call : device->CallsOf("putPreference")) {
    const String key = std::get<String>(call.args.at(0));
    // The key may come with a prefix before its last slash, and calls for other preferences are
    // skipped.
    if (key == String(u"save") || key.EndsWith(u"/save")) copies.push_back(std::get<ByteArray>(call.args.at(1)));
  }
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Bytes(copies[0]), Bytes(Record(AppData::RSSYS_SAVE1)));
  EXPECT_EQ(Bytes(copies[0]), Bytes(Record(AppData::RSSYS_SAVE_MIRROR)));
  // Loading the copy into a new save shows that it is complete and can be read by itself.
  auto copy = AppData::NewGameSave();
  copy->Load(copies[0]);
  EXPECT_EQ(copy->lngs[AppData::SAVEL_MONEY], 20);
}

// The blocks are packed through one stream kept from save to save: a save
// after a failed one (stopped with bytes of a block packed) and after a
// larger one holds only its own bytes.
TEST_F(GameSaveTest, ASaveAfterAFailedAndALargerOneHoldsOnlyItsOwnBlocks) {
  AppData& app = App();
  for (int32_t i = 0; i < 3; ++i) app.airplanes_.push_back(Plane(i));
  app.SaveGame(false, true);
  // Twelve bytes are the empty form, so this proves that the first save really was the larger one.
  ASSERT_GT(Block(AppData::SAVEB_AIRPLANES).Length(), 12);
  app.airplanes_.clear();
  // A pop-up row too long for its one-byte length fails after the list's
  // count is packed.
  AppData::PopupScript row;
  // 256 entries are more than a one-byte length can tell.
  row.script = game::IntArray(256);
  app.popupScriptBuffer_.push_back(row);
  EXPECT_THROW(app.SaveGame(false, true), sys::InvalidOperationException);
  app.popupScriptBuffer_.clear();
  app.SaveGame(false, true);
  const std::vector<uint8_t> zero{0, 0, 0, 0};
  EXPECT_EQ(Bytes(Block(AppData::SAVEB_CHALLENGE_STAGES)), zero);
  EXPECT_EQ(Bytes(Block(AppData::SAVEB_POPUP_BUFFER)), zero);
  EXPECT_EQ(Bytes(Block(AppData::SAVEB_AIRPLANES)), std::vector<uint8_t>(12, 0));
  // The blocks above are those in memory; the record in the store is checked as well, since it is
  // what a later load reads.
  auto loaded = AppData::NewGameSave();
  loaded->Load(Record(AppData::RSSYS_SAVE1));
  EXPECT_EQ(Bytes(loaded->bins[AppData::SAVEB_AIRPLANES]), std::vector<uint8_t>(12, 0));
}

// Fails the file it is asked to open after `left` files were opened.
class FailingOpenIo : public orvel::FileIo {
 public:
  // With left = 2 the first two opens succeed and the third fails.
  explicit FailingOpenIo(int32_t left) : left_(left) {}
  int OpenForWrite(const std::filesystem::path& path) override {
    // The count goes on below zero after the failure, so exactly one open fails and later ones
    // work again. ENOSPC imitates a full disk.
    if (left_-- == 0) orvel::FileIo::ThrowErrno(ENOSPC, "cannot write", "record");
    return orvel::FileIo::OpenForWrite(path);
  }

 private:
  int32_t left_;
};

TEST_F(GameSaveTest, SaveCutAtEveryFileLeavesTheOldOrTheNewRecord) {
  AppData& app = App();
  app.save_->lngs[AppData::SAVEL_MONEY] = 1;
  app.SaveGame(false, true);
  const std::vector<uint8_t> before = Bytes(Record(AppData::RSSYS_SAVE1));
  // k is the number of files opened before the cut. Once k reaches the number a save opens,
  // nothing fails, and the round checks a plain successful save.
  for (int32_t k = 0; k < 8; ++k) {
    // The failing file access of the round before must be gone before the old record is put back.
    orvel::FileIo::Install(nullptr);
    {
      // Both copies start each round with the first save, whose money is 1, because the round
      // before may have replaced them.
      ByteArray old(static_cast<int32_t>(before.size()));
      std::copy(before.begin(), before.end(), old.begin());
      RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, old);
      RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_MIRROR, old);
    }
    // The money differs from round to round, so a record left by an earlier round cannot pass for
    // the new one.
    app.save_->lngs[AppData::SAVEL_MONEY] = 100 + k;
    orvel::FileIo::Install(std::make_shared<FailingOpenIo>(k));
    // The save may throw or come through the failure. Both are accepted, as long as the records
    // below are whole.
    bool failed = false;
    try {
      app.SaveGame(false, true);
    } catch (const std::exception&) {
      failed = true;
    }
    orvel::FileIo::Install(nullptr);
    auto money = [](int32_t r) {
      auto p = AppData::NewGameSave();
      // A half-written record would fail to load here and so fail the test, whatever its money.
      p->Load(Record(r));
      return p->lngs[AppData::SAVEL_MONEY];
    };
    for (int32_t r : {AppData::RSSYS_SAVE1, AppData::RSSYS_SAVE_MIRROR}) {
      const int64_t m = money(r);
      EXPECT_TRUE(m == 1 || m == 100 + k) << "cut at file " << k << ", record " << r << ": " << m;
    }
    // A save that reports success wrote both copies.
    if (!failed) {
      // Success without both copies would be a false report, so here the old record is no longer
      // accepted.
      EXPECT_EQ(money(AppData::RSSYS_SAVE1), 100 + k) << k;
      EXPECT_EQ(money(AppData::RSSYS_SAVE_MIRROR), 100 + k) << k;
    }
  }
}

TEST_F(GameSaveTest, SortiePlacesKeepOnlyMembersAndOwnedAircraft) {
  AppData& app = App();
  Member(1);
  Member(2);
  // The third aircraft is in no list of the game, which makes it the one that is no longer owned.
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
  // Four pilots, four aircraft and three battle-team places, with -1 for an empty place. Pilots 3
  // and 4 are not members and aircraft 7 is gone, so they are -1 too, while the salvaged aircraft
  // 6 counts as owned.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, -1, -1, 2, 5, -1, 6, -1, 2, -1, -1}));
  // For the sortie the save also empties the live places, so the game and its record agree.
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
  // A frame count other than 0 shows that a second save does not restart an indicator already on
  // screen.
  app.showSaveFrame_ = 7;
  app.AutoSave();
  EXPECT_EQ(app.showSaveFrame_, 7);
}

TEST_F(GameSaveTest, PlayTimeAddsTheTimeSinceTheLastSave) {
  // The clock moves only when told to, so the play times come out exact.
  auto clock = std::make_shared<testsupport::HeldClock>(5'000'000);
  sys::ScopedClock scoped(clock);
  // The clock state is static and must be reset to start from the clock installed above.
  orvel::ClockTime::ResetForTest();
  AppData& app = App();
  app.save_->lngs[AppData::SAVEL_BEGIN_TIME] = AppData::GetTimeMillis();
  clock->Advance(1500);
  app.SaveGame(false, true);
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_PLAYTIME], 1500);
  EXPECT_EQ(app.sysSave_->lngs[AppData::SYSSAVEL_SAVE1_PLAYTIME], 1500);
  clock->Advance(500);
  app.SaveGame(false, true);
  // Only the 500 since the last save are added. Counting again from the beginning would add 2000
  // and give 3500.
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_PLAYTIME], 2000);
}

TEST_F(GameSaveTest, DataListHoldsTheTablesInTheirOrder) {
  const auto list = App().GetDataList();
  ASSERT_EQ(list.size(), 29u);
  // The save block of each table in list order, -1 for a table without one. A changed number here
  // means that saves are read from other blocks than they were written to.
  const int32_t blocks[] = {-1, -1, 4,  5,  6,  -1, -1, 7,  10, 11, 12, -1, -1, -1, 18,
                            19, 21, 29, 35, 37, 39, -1, 42, 43, 49, 50, -1, 55, 59};
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].block, blocks[i]) << "entry " << i;
  EXPECT_EQ(list[0].records.Length(), 10);
  // The list shares the live records, so reading states into them changes the game directly.
  EXPECT_EQ(list[0].records[3], App().characters_[3]);
}

// Needs no game world, as both script functions are static and work on a stream alone.
TEST(GameSaveScripts, RowsRoundTripAndDamagedCountsFail) {
  game::IntTable rows{game::IntArray{1, 2, 3}, game::IntArray(0), game::IntArray{-7}};
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  AppData::SerializeScripts(os, rows);
  const ByteArray bytes = os->ToByteArray();
  // A count of rows, a length for each of the three rows and the four values, four bytes each: 32
  // bytes. The empty row costs only its length.
  EXPECT_EQ(bytes.Length(), 4 + 4 * 3 + 4 * 4);
  const game::IntTable back = AppData::DeserializeScripts(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  ASSERT_EQ(back.Length(), 3);
  EXPECT_EQ(back[0][2], 3);
  EXPECT_EQ(back[1].Length(), 0);
  EXPECT_EQ(back[2][0], -7);
  // A count of 2147483647 with nothing behind it must be refused, not used to reserve memory.
  const ByteArray huge{0x7F, 0xFF, 0xFF, 0xFF};
  EXPECT_THROW(AppData::DeserializeScripts(std::make_shared<orvel::ByteArrayInputStream>(huge)), std::exception);
}

// --- loader ------------------------------------------------------------------

// Members 1 to 4 flying aircraft 5 and 6 from four sortie places.
SaveFixture Squadron(int32_t version) {
  SaveFixture f;
  f.version = version;
  // The position is the character id, and state 2 is a member, so the ids in the member list below
  // have fitting states.
  f.charaStates = {1, 2, 2, 2, 2};
  f.members = {1, 2, 3, 4};
  f.planeIds = {5};
  f.salvageIds = {6};
  f.trunkIds = {9};
  f.pilots = {1, 2, 3, 4};
  // Aircraft 6 is only salvaged and the third place is empty, so the places cover an owned, an
  // unowned and a missing aircraft.
  f.planes = {5, 6, -1, 5};
  f.team = {2, -1, 4};
  return f;
}

TEST_F(GameSaveTest, OlderLayoutsReadTheirTrunkAndSortiePlaces) {
  struct Case {
    int32_t version;
    size_t trunk;
    bool fourthPlace;
  } cases[] = {{16, 1, true}, {15, 1, false}, {13, 1, false}, {12, 0, false}, {10, 0, false}, {6, 0, false}};
  // The trunk list is read from version 13 on and the fourth sortie place from version 16 on. Read
  // with the wrong layout, the values after them would shift.
  for (const Case& c : cases) {
    AppData& app = App();
    app.LoadGame(0, Squadron(c.version).Write());
    EXPECT_EQ(app.trunkAirplanes_.size(), c.trunk) << c.version;
    ASSERT_EQ(app.airplanes_.size(), 1u) << c.version;
    EXPECT_EQ(app.salvageAirplanes_[0]->id_, 6) << c.version;
    EXPECT_EQ(app.sortiePilots_[0], app.characters_[1]) << c.version;
    EXPECT_EQ(app.sortiePlanes_[0], app.airplanes_[0]) << c.version;
    EXPECT_EQ(app.sortiePlanes_[1], nullptr) << "only owned aircraft are looked up, " << c.version;
    EXPECT_EQ(app.sortiePlanes_[2], nullptr) << c.version;
    EXPECT_EQ(app.sortiePilots_[3] != nullptr, c.fourthPlace) << c.version;
    EXPECT_EQ(app.sortiePlanes_[3] != nullptr, c.fourthPlace) << c.version;
    EXPECT_EQ(app.battleTeam_[0], app.characters_[2]) << c.version;
    EXPECT_EQ(app.battleTeam_[1], nullptr) << c.version;
    // The team stores three places, so the fourth is empty in the newest layout too.
    EXPECT_EQ(app.battleTeam_[3], nullptr) << c.version;
    EXPECT_EQ(app.members_.size(), 4u) << c.version;
    // Only the oldest layouts mark the information as new.
    EXPECT_EQ(app.save_->ints[AppData::SAVEI_INFORMATION_NEW] & 1, c.version <= 6 ? 1 : 0) << c.version;
    EXPECT_EQ(app.save_->ints[AppData::SAVEI_INFORMATION] & 1, c.version <= 6 ? 1 : 0) << c.version;
  }
}

TEST_F(GameSaveTest, LostMembersAndPupilsAreLoggedAndDropped) {
  struct Case {
    bool pupil;
    int32_t lost;
    const char16_t* log;
  } cases[] = {{false, 10, u"メンバーが消失:10/10"},
               {true, 10, u"弟子が消失:10/10"},
               {false, -1, u"メンバーが消失:-1/10"}};
  for (const Case& c : cases) {
    AppData& app = App();
    // The whole error text is compared, so what the case before logged has to go first.
    app.sysSave_->strs[AppData::SYSSAVES_ERROR] = String(u"");
    SaveFixture f = Squadron(16);
    (c.pupil ? f.pupils : f.members) = {2, c.lost, 3};
    // The table holds ids 0 to 9, so 10 lies just past its end and -1 before its start. The log
    // gives the lost id and the table size.
    app.LoadGame(0, f.Write());
    EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_ERROR], String(c.log));
    // The lost id stands between two good ones: the loader has to go on after it and keep both
    // neighbours.
    EXPECT_EQ((c.pupil ? app.pupilList_ : app.members_).size(), 2u);
  }
}

TEST_F(GameSaveTest, StoredCharactersBeyondTheTableGrowIt) {
  SaveFixture f = Squadron(16);
  // Twelve entries for a table of ten; -1 marks a character stored as absent.
  f.charaStates = {1, -1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 2};
  f.members = {2, 11};
  AppData& app = App();
  const auto nine = Chara(9);
  app.LoadGame(0, f.Write());
  ASSERT_EQ(app.characters_.Length(), 12);
  EXPECT_EQ(app.characters_[11]->id_, 11);
  EXPECT_EQ(app.characters_[11]->state_, Character::STATE_MEMBER);
  EXPECT_EQ(app.characters_[10]->state_, Character::STATE_UNFINDED);
  // A table record is read into a copy of itself: its fixed data stays.
  EXPECT_EQ(app.characters_[9]->name_, String(u"P9"));
  // Reading into a copy keeps the table's own record as it was, which lets a load that fails later
  // leave the game unchanged.
  EXPECT_NE(app.characters_[9], nine);
  EXPECT_EQ(app.members_.size(), 2u);
  EXPECT_EQ(app.members_[1], app.characters_[11]);
}

TEST_F(GameSaveTest, CompletedLaboratoryQuestRunsItsSuccessScriptOnce) {
  struct Case {
    const char* what;
    bool laboratory;
    bool waiting;
    size_t delays;
    int32_t lastWait;
  } cases[] = {{"not yet run", false, false, 1, 5},
               {"its pause still waits", false, true, 1, 40},
               {"the laboratory is open", true, false, 0, -1}};
  for (const Case& c : cases) {
    AppData& app = App();
    auto quest = std::make_shared<game::QuestData>();
    quest->id_ = 110;
    quest->state_ = game::QuestData::STATE_COMPLETED;
    quest->successScript_ = game::EventData::ReadScript(String(u"6,40&8,0,2"));
    // The quest is looked up by its id as an index, so the table must reach 110.
    sys::Array<std::shared_ptr<game::QuestData>> quests(111);
    quests[110] = quest;
    app.questData_ = quests;
    SaveFixture f = Squadron(16);
    if (c.laboratory) f.flag = AppData::FLAG_LABORATORY;
    // The save holds the completed state of quest record 110.
    sys::Array<std::shared_ptr<game::BaseData>> records(111);
    records[110] = quest;
    // The states are packed from the same record the table holds, so the load meets the quest
    // already completed.
    f.overrides = {{AppData::SAVEB_QUESTS, game::BaseData::WriteStateBlock(records)}};
    if (c.waiting) {
      auto os = std::make_shared<orvel::ByteArrayOutputStream>();
      orvel::StreamUtil::WriteInt(os, 1);
      // A pause of 40 from the same success script is still pending. The load has to recognise it,
      // or the script would be queued a second time.
      game::DelayEvent(quest->successScript_, 1, 40, -1, -1, String(), game::IntArray(0)).Serialize(os);
      f.overrides.push_back({AppData::SAVEB_DELAY_EVENTS, os->ToByteArray()});
    }
    app.LoadGame(0, f.Write());
    ASSERT_EQ(app.delayEvents_.size(), c.delays) << c.what;
    if (c.delays > 0) {
      // A wait of 40 is the stored pause; a wait of 5 comes from the entry the load queued itself.
      EXPECT_EQ(app.delayEvents_.back()->wait_, c.lastWait) << c.what;
    }
    // The load only queues the script; its effect must not show yet.
    EXPECT_FALSE(app.Check(AppData::FLAG_CUSTOM_SHOP)) << c.what;
    app.questData_ = sys::Array<std::shared_ptr<game::QuestData>>(0);
  }
}

TEST_F(GameSaveTest, LoadedSaveHoldsNoBlocksAndResetsTheBalloons) {
  AppData& app = App();
  // Gives the touch guide something to lose, so the reset below can be seen.
  app.SetTouchGuide(3);
  app.LoadGame(0, Squadron(16).Write());
  // The record holds no touch-guide block: no guide has been shown.
  ASSERT_EQ(app.touchGuide_.Length(), 31);
  for (const auto& row : app.touchGuide_) EXPECT_EQ(row[0] + row[1], 0);
  ASSERT_EQ(app.save_->bins.Length(), AppData::SAVEB_END);
  // The blocks are emptied once they are read, but the array keeps its length, because blocks are
  // addressed by number.
  for (int32_t b = 0; b < AppData::SAVEB_END; ++b) EXPECT_EQ(app.save_->bins[b].Length(), 0) << b;
  for (int32_t frame : app.fukidashiHideFrame_) EXPECT_EQ(frame, 10000);
  EXPECT_EQ(app.checkScriptWait_, 3);
  EXPECT_EQ(app.checkScriptIndex_[5], 0);  // the stored 6 lies beyond its empty row
  EXPECT_EQ(app.checkScriptIndex_[6], 0);
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_CURRENT_SAVE], 0);
}

TEST_F(GameSaveTest, DamagedRecordFailsAndLeavesTheGameAsItWas) {
  AppData& app = App();
  Member(1);
  auto item = std::make_shared<game::ItemData>();
  item->platforms_[0] = 1;
  item->state_ = game::BaseData::STATE_FINDED;
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{item};
  app.checkScriptWait_ = 12;
  // Holds the objects themselves; the checks below compare identity, which an equal but rebuilt
  // game would fail.
  const auto save = app.save_;
  const auto table = app.characters_;
  struct Case {
    const char* what;
    int32_t block;
    ByteArray bytes;
  } cases[] = {{"members beyond the block", AppData::SAVEB_MEMBERS, ByteArray{0, 0, 0, 9, 0, 0, 0, 1}},
               {"a negative count", AppData::SAVEB_AIRPLANES, ByteArray{0xFF, 0xFF, 0xFF, 0xFE}},
               {"a cut team block", AppData::SAVEB_TEAM, ByteArray{0, 0, 0, 1}},
               {"a missing delay list", AppData::SAVEB_DELAY_EVENTS, ByteArray(0)},
               {"a huge pop-up count", AppData::SAVEB_POPUP_BUFFER, ByteArray{0x7F, 0, 0, 0}}};
  for (const Case& c : cases) {
    // Apart from the one block the record is good and describes another game, with four members
    // instead of one. A loader that changed the game while still reading would leave traces in the
    // checks below.
    SaveFixture f = Squadron(16);
    f.overrides = {{c.block, c.bytes}};
    // The counts lie in different ways: 9 members where one follows, -2 aircraft, and a huge
    // pop-up count. The delay list lacks even its count.
    EXPECT_THROW(app.LoadGame(0, f.Write()), std::exception) << c.what;
    EXPECT_EQ(app.save_, save) << c.what;
    EXPECT_TRUE(ReferenceEquals(app.characters_, table)) << c.what;
    ASSERT_EQ(app.members_.size(), 1u) << c.what;
    EXPECT_EQ(app.members_[0], Chara(1)) << c.what;
    EXPECT_EQ(item->state_, game::BaseData::STATE_FINDED) << c.what;
    EXPECT_EQ(app.checkScriptWait_, 12) << c.what;
  }
}

TEST_F(GameSaveTest, ShortRecordReportsKeepTheRestAtZero) {
  SaveFixture f = Squadron(16);
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // Only two of the values are stored, 16 bytes in place of the full 224.
  orvel::StreamUtil::WriteLong(os, int64_t{44});
  orvel::StreamUtil::WriteLong(os, int64_t{55});
  f.overrides = {{AppData::SAVEB_RECORD, os->ToByteArray()}};
  AppData& app = App();
  // Set before the load to show that values missing from the block become 0 and are not left over
  // from the old game.
  app.recordReports_[1][1][1] = 9;
  app.LoadGame(0, f.Write());
  EXPECT_EQ(app.recordReports_[0][0][0], 44);
  EXPECT_EQ(app.recordReports_[0][0][1], 55);
  EXPECT_EQ(app.recordReports_[1][1][1], 0);
}

// --- new game ----------------------------------------------------------------

TEST_F(GameSaveTest, NewGameLeavesNothingOfTheOldGame) {
  AppData& app = App();
  Member(2);
  app.airplanes_ = {Plane(1)};
  app.trunkAirplanes_ = {Plane(2)};
  app.pupilList_ = {Chara(3)};
  app.delayEvents_.push_back(std::make_shared<game::DelayEvent>());
  app.AddPopupScriptBuffer(-1, game::IntArray{1}, 0, String(u"x"), -1, 1);
  app.recordReports_[0][1][2] = 5;
  app.backnumber_.emplace_back(1, String(u"n"));
  app.mercenaryLog_ = {game::IntArray{5, 1, 3, 20, 2}};
  app.helperLog_ = {game::IntArray{6, 0, 4, 21, 1}};
  app.trialEvents_ = sys::Array<std::shared_ptr<game::TrialEvent>>(7);
  app.arenaLog_[AppData::ARENALOG_DEFENCE].push_back(std::make_shared<game::ArenaLog>(game::ArenaLog::Defence));
  // The challenge in progress, its co-op partner and the adventure record.
  app.challengeStage_ = 12;
  app.challengePilots_ = game::IntArray{3, 4};
  app.challengeCoop_ = std::make_shared<game::LobbyPlayer>();
  app.advInventoryRecord_ = game::IntArray{7};
  sys::Array<std::shared_ptr<game::StageData>> stages(120);
  // Entries at 0, 3 and 105, with gaps between them, show below where the table is cut.
  for (int32_t i : {0, 3, 105}) stages[i] = std::make_shared<game::StageData>();
  app.stageData_ = stages;
  // Character 5 is found as soon as the game starts; character 6 never is.
  Chara(5)->timing_ = AppData::TIMING_FRAME;
  Chara(6)->timing_ = AppData::TIMING_FRAME;
  Chara(6)->termsScript_ = game::EventData::ReadScript(String(u"0,0"));
  // The id 77 is there to be replaced; a new game gives its leader the fixed id.
  auto leader = std::make_shared<Character>(77);
  leader->name_ = String(u"Lead");
  app.NewGame(0, leader);
  EXPECT_EQ(Chara(5)->state_, game::BaseData::STATE_FINDED);
  EXPECT_EQ(Chara(6)->state_, game::BaseData::STATE_UNFINDED);
  EXPECT_TRUE(app.airplanes_.empty());
  EXPECT_TRUE(app.trunkAirplanes_.empty());
  EXPECT_TRUE(app.pupilList_.empty());
  EXPECT_TRUE(app.delayEvents_.empty());
  EXPECT_TRUE(app.popupScriptBuffer_.empty());
  EXPECT_TRUE(app.backnumber_.empty());
  EXPECT_TRUE(app.mercenaryLog_.empty());
  EXPECT_TRUE(app.helperLog_.empty());
  // The trial events go back to no array at all, which is different from an array without entries.
  EXPECT_TRUE(app.trialEvents_.IsNull());
  EXPECT_TRUE(app.arenaLog_[AppData::ARENALOG_DEFENCE].empty());
  EXPECT_EQ(app.recordReports_[0][1][2], 0);
  EXPECT_EQ(app.challengeStage_, -1);
  // The challenge pilots become two zeros and not an empty array, so code that reads by place
  // still finds both.
  EXPECT_EQ(app.challengePilots_.Length(), 2);
  EXPECT_EQ(app.challengePilots_[0], 0);
  EXPECT_EQ(app.challengeCoop_, nullptr);
  EXPECT_EQ(app.advInventoryRecord_.Length(), 0);
  // Entries 0 to 3 stay, and the one at 105 does not outlive the old game.
  EXPECT_EQ(app.stageData_.Length(), 4);
  // The leader replaces character 8 under its id and is the one member.
  EXPECT_EQ(leader->id_, Character::ID_LEADER);
  EXPECT_EQ(app.characters_[Character::ID_LEADER], leader);
  ASSERT_EQ(app.members_.size(), 1u);
  EXPECT_EQ(app.members_[0], leader);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_WEEK], 1);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_TIME], 7200);
  EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_LEADER_NAME], String(u"Lead"));
  // NewGame saves by itself, so record and mirror already match without a call to SaveGame.
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(Record(AppData::RSSYS_SAVE_MIRROR)));
}

TEST_F(GameSaveTest, FriendLogsAndTheStatesOfModelRecordsComeBack) {
  AppData& app = App();
  app.mercenaryLog_ = {game::IntArray{5, 1, 3, 20, 2}, game::IntArray{7, 0, 4, 21, 1}};
  app.helperLog_ = {game::IntArray{6, 0, 4, 22, 3}};
  app.airplaneData_[0]->state_ = game::BaseData::STATE_FINDED;
  app.airplaneData_[0]->haveCount_ = 3;
  app.SaveGame(false, true);
  // Logs and model state are cleared in memory, so what is found after the load can only come from
  // the record.
  app.mercenaryLog_.clear();
  app.helperLog_.clear();
  app.airplaneData_[0]->state_ = game::BaseData::STATE_UNFINDED;
  app.airplaneData_[0]->haveCount_ = 0;
  // An empty array makes the loader read the stored record.
  app.LoadGame(0, ByteArray());
  ASSERT_EQ(app.mercenaryLog_.size(), 2u);
  EXPECT_EQ(std::vector<int32_t>(app.mercenaryLog_[1].begin(), app.mercenaryLog_[1].end()),
            (std::vector<int32_t>{7, 0, 4, 21, 1}));
  ASSERT_EQ(app.helperLog_.size(), 1u);
  EXPECT_EQ(app.helperLog_[0][4], 3);
  EXPECT_EQ(app.airplaneData_[0]->state_, game::BaseData::STATE_FINDED);
  EXPECT_EQ(app.airplaneData_[0]->haveCount_, 3);
}

TEST_F(GameSaveTest, TheChallengeInProgressAndItsCoopPartnerComeBack) {
  AppData& app = App();
  app.challengePilots_ = game::IntArray{3, 4};
  app.challengePlanes_ = game::IntArray{7};
  app.challengeStage_ = 12;
  app.challengeStart_ = 2;
  app.challengeItems_ = game::IntArray{5, 6, 9};
  app.challengeLunch_ = 8;
  app.challengeLunchTicket_ = true;
  // The partner is built from a record with friend id 41 and number 3. Its other values are texts,
  // and the checks below expect rank, signal and emblem as numbers.
  orvel::GameDataRecord row(41, 3, false);
  row.Add(u"t_user.name", String(u"大空"));
  row.Add(u"rank", String(u"17"));
  row.Add(u"signal_state", String(u"2"));
  row.Add(u"s_info", String(u"5"));
  app.challengeCoop_ = std::make_shared<game::LobbyPlayer>(row);
  app.SaveGame(false, true);

  // Some values are changed before the load, so they cannot pass merely by having stayed in
  // memory.
  app.challengePilots_ = game::IntArray(0);
  app.challengeStage_ = 0;
  app.challengeLunchTicket_ = false;
  app.challengeCoop_.reset();
  app.LoadGame(0, ByteArray());
  EXPECT_EQ(std::vector<int32_t>(app.challengePilots_.begin(), app.challengePilots_.end()),
            (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(std::vector<int32_t>(app.challengePlanes_.begin(), app.challengePlanes_.end()), std::vector<int32_t>{7});
  EXPECT_EQ(std::vector<int32_t>(app.challengeItems_.begin(), app.challengeItems_.end()),
            (std::vector<int32_t>{5, 6, 9}));
  EXPECT_EQ(app.challengeStage_, 12);
  EXPECT_EQ(app.challengeStart_, 2);
  EXPECT_EQ(app.challengeLunch_, 8);
  EXPECT_TRUE(app.challengeLunchTicket_);
  ASSERT_NE(app.challengeCoop_, nullptr);
  EXPECT_EQ(app.challengeCoop_->friendId_, 41);
  EXPECT_EQ(app.challengeCoop_->number_, 3);
  EXPECT_EQ(app.challengeCoop_->teamName_, String(u"大空"));
  EXPECT_EQ(app.challengeCoop_->rank_, 17);
  EXPECT_EQ(app.challengeCoop_->signal_, 2);
  EXPECT_EQ(app.challengeCoop_->emblem_, 5);

  // A save without a partner leaves none after the load.
  app.challengeCoop_.reset();
  app.SaveGame(false, true);
  // The partner is put back after the save, so a loader that skips a missing partner instead of
  // clearing it would leave this one behind.
  app.challengeCoop_ = std::make_shared<game::LobbyPlayer>(row);
  app.LoadGame(0, ByteArray());
  EXPECT_EQ(app.challengeCoop_, nullptr);
}

TEST_F(GameSaveTest, NewGameSaveLoadSaveGivesTheSameRecord) {
  // Play time depends on the clock. With time standing still, the two saves can have the same
  // bytes.
  auto clock = std::make_shared<testsupport::HeldClock>(7'000'000);
  sys::ScopedClock scoped(clock);
  orvel::ClockTime::ResetForTest();
  AppData& app = App();
  // Item 0 is found from the start, item 1 during play.
  sys::Array<std::shared_ptr<game::ItemData>> items(2);
  for (int32_t i = 0; i < 2; ++i) {
    items[i] = std::make_shared<game::ItemData>();
    items[i]->id_ = i;
    items[i]->platforms_[0] = 1;  // offered on this platform
  }
  items[0]->flag_ = game::BaseData::FLAG_INIT_FIND;
  items[1]->state_ = game::BaseData::STATE_FINDED;
  app.itemData_ = items;
  auto leader = std::make_shared<Character>(0);
  leader->name_ = String(u"Lead");
  app.NewGame(0, leader);
  EXPECT_EQ(items[0]->state_, game::BaseData::STATE_FINDED);
  // A new game forgets the earlier find of item 1; it is found again below to count as a find of
  // this game.
  EXPECT_EQ(items[1]->state_, game::BaseData::STATE_UNFINDED);
  items[1]->state_ = game::BaseData::STATE_FINDED;
  // The aircraft has no id yet. It has 0 after the load, and since both records are equal in the
  // end, the id was given before the first one was packed.
  app.airplanes_ = {Plane(-1)};
  app.sortiePlanes_[0] = app.airplanes_[0];
  app.sortiePilots_[0] = leader;
  app.backnumber_.emplace_back(4, String(u"号外"));
  app.compensations_ = {String(u"c")};
  app.usingItems_ = {game::LongArray{int64_t{1}, int64_t{2}}};
  app.AddPopupScriptBuffer(7, game::IntArray{27, 3, 2}, 4, String(u"取得"), 8, 1);
  app.AddDelayScript(game::IntTable{game::IntArray{8, 1}}, String(u"a"), game::IntArray{5}, 30);
  app.SaveGame(false, true);
  const ByteArray saved = Record(AppData::RSSYS_SAVE1);
  // Only the item's state is undone by hand; the load has to bring it back.
  items[1]->state_ = game::BaseData::STATE_UNFINDED;
  app.LoadGame(0, ByteArray());
  EXPECT_EQ(items[1]->state_, game::BaseData::STATE_FINDED);
  EXPECT_EQ(app.airplanes_[0]->id_, 0);
  EXPECT_EQ(app.sortiePilots_[0], app.characters_[Character::ID_LEADER]);
  ASSERT_EQ(app.popupScriptBuffer_.size(), 1u);
  EXPECT_EQ(app.popupScriptBuffer_[0].script[0], 27);
  EXPECT_EQ(app.popupScriptBuffer_[0].popMsg, String(u"取得"));
  EXPECT_EQ(app.popupScriptBuffer_[0].info[2], 7);
  ASSERT_EQ(app.delayEvents_.size(), 1u);
  EXPECT_EQ(app.delayEvents_[0]->wait_, 30);
  app.SaveGame(false, true);
  // Byte equality covers the blocks not checked one by one: the load neither lost nor added a
  // thing.
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(saved));
}

TEST_F(GameSaveTest, NewGameFindsWhatTheStartingRankAllowsWithoutPopUps) {
  // Only the first item meets both conditions. The second asks for rank 99, which a new game does
  // not have, and the third lacks its appear terms.
  AppData& app = App();
  // {appear terms, guild rank asked, found by the new game}.
  const std::tuple<bool, int32_t, bool> cases[] = {{true, 0, true}, {true, 99, false}, {false, 0, false}};
  sys::Array<std::shared_ptr<game::ItemData>> items(static_cast<int32_t>(std::size(cases)));
  for (int32_t i = 0; i < items.Length(); ++i) {
    items[i] = std::make_shared<game::ItemData>();
    items[i]->id_ = i;
    items[i]->platforms_[0] = 1;
    items[i]->category_ = game::ItemData::CATEGORY_RESEARCH;  // found with a pop-up message
    items[i]->isAppearTerm_ = std::get<0>(cases[i]);
    items[i]->appearGuildRank_ = std::get<1>(cases[i]);
  }
  app.itemData_ = items;
  auto leader = std::make_shared<Character>(0);
  leader->name_ = String(u"Lead");
  app.NewGame(0, leader);
  for (int32_t i = 0; i < items.Length(); ++i) {
    EXPECT_EQ(items[i]->state_ == game::BaseData::STATE_FINDED, std::get<2>(cases[i])) << i;
  }
  // The run waits for the base screen to end it; its pop-ups are dropped.
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_UPDATE_GUILDRANK_TECH], 4);
  EXPECT_TRUE(app.popupMessages_.empty());
}


// --- pilot records through the game save --------------------------------------

TEST_F(GameSaveTest, PilotsKeepEveryFieldThroughTheGameSave) {
  AppData& app = App();
  // These tables come first, because a character sizes its skill and job arrays by them when it is
  // made.
  sys::Array<std::shared_ptr<game::SkillData>> skills(4);
  for (int32_t i = 0; i < 4; ++i) {
    skills[i] = std::make_shared<game::SkillData>();
    skills[i]->id_ = i;
  }
  // An equipped skill stays equipped through a load only when it is active.
  skills[3]->type_ = game::SkillData::TYPE_ACTIVE;
  app.skillData_ = skills;
  sys::Array<std::shared_ptr<game::JobData>> jobs(2);
  for (int32_t i = 0; i < 2; ++i) {
    jobs[i] = std::make_shared<game::JobData>();
    jobs[i]->id_ = i;
  }
  app.jobData_ = jobs;
  auto itemRow = std::make_shared<game::ItemData>();
  itemRow->id_ = 0;
  itemRow->platforms_[0] = 1;
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{itemRow};
  // The table's records, sized by the tables above.
  for (int32_t i = 0; i < 10; ++i) {
    auto c = std::make_shared<Character>(i);
    c->name_ = String(u"P") + orvel::JString::ValueOf(i);
    app.characters_[i] = c;
  }
  const auto a = Plane(40), b = Plane(41);
  app.airplanes_ = {a, b};
  auto leader = Chara(Character::ID_LEADER);
  leader->type_ = Character::TYPE_PC;
  leader->name_ = String(u"Lead");
  leader->job_ = 1;
  leader->jobRank_[1] = 3;
  leader->level_ = 30;
  leader->exp_ = 123456;
  leader->status_[2] = 88;
  leader->trainingStatus_[2] = 9;
  leader->powerupStatus_[2] = 4;
  leader->powerupGauge_[2] = 60;
  leader->energy_ = 40;
  leader->energyHealTime_ = 99999;
  leader->equips_[1] = std::make_shared<game::Item>(itemRow, 0);
  leader->skillLevel_[3] = 2;
  leader->skillLevelMax_[3] = 4;
  // Skill 3 is the active one set up above; -1 marks an empty place.
  leader->equipSkill_ = game::ShortArray{3, -1, -1, -1};
  leader->lastPlaneId_ = 41;
  leader->auraLevel_ = 4;
  leader->useAuraFrame_ = 321;
  Member(Character::ID_LEADER);
  // Leader and hired pilot fly different aircraft, so linking both to the same one would be
  // noticed.
  leader->plane_ = b;
  auto hired = Chara(2);
  Member(2);
  hired->contractContinue_ = 2;
  hired->mercenarySortieMax_ = 16;
  hired->sortieCount_ = 5;
  hired->level_ = 12;
  hired->plane_ = a;
  // A special pilot has the short record form, and the ordinary records after it have to be read
  // from the right offset.
  Chara(3)->type_ = Character::TYPE_SPECIAL;
  Chara(3)->state_ = Character::STATE_FINDED;
  Chara(3)->isRoomAppearance_ = true;
  Chara(3)->unGuestCount_ = 2;
  app.SaveGame(false, true);
  // Pilot 3 is special: its record is its 4 bytes; the others follow.
  const ByteArray block = Block(AppData::SAVEB_CHARAS);

  // Another game in between.
  leader->level_ = 1;
  leader->plane_ = nullptr;
  hired->level_ = 1;
  app.LoadGame(0, ByteArray());
  const auto l = Chara(Character::ID_LEADER);
  // The load makes a new character, so the pointer held from before still shows the old values.
  ASSERT_NE(l, leader);
  EXPECT_EQ(l->type_, Character::TYPE_PC);
  EXPECT_EQ(l->name_, String(u"Lead"));
  EXPECT_EQ(l->job_, 1);
  EXPECT_EQ(l->jobRank_[1], 3);
  EXPECT_EQ(l->level_, 30);
  EXPECT_EQ(l->exp_, 123456);
  EXPECT_EQ(l->status_[2], 88);
  EXPECT_EQ(l->trainingStatus_[2], 9);
  EXPECT_EQ(l->powerupStatus_[2], 4);
  EXPECT_EQ(l->powerupGauge_[2], 60);
  EXPECT_EQ(l->energy_, 40);
  EXPECT_EQ(l->energyHealTime_, 99999);
  ASSERT_NE(l->equips_[1], nullptr);
  EXPECT_EQ(l->equips_[1]->itemId_, 0);
  EXPECT_EQ(l->skillLevel_[3], 2);
  EXPECT_EQ(l->skillLevelMax_[3], 4);
  EXPECT_EQ(l->equipSkill_[0], 3);
  EXPECT_EQ(l->lastPlaneId_, 41);
  EXPECT_EQ(l->auraLevel_, 4);
  EXPECT_EQ(l->useAuraFrame_, 321);
  // The aircraft are linked to the loaded list once it is in place.
  ASSERT_EQ(app.airplanes_.size(), 2u);
  // Compared with the loaded list: the link has to point to the new aircraft and not to the one
  // the old game held.
  EXPECT_EQ(l->plane_, app.airplanes_[1]);
  EXPECT_EQ(Chara(2)->plane_, app.airplanes_[0]);
  EXPECT_EQ(Chara(2)->level_, 12);
  EXPECT_EQ(Chara(2)->contractContinue_, 2);
  EXPECT_EQ(Chara(2)->sortieCount_, 5);
  EXPECT_EQ(Chara(0)->plane_, nullptr);
  EXPECT_TRUE(Chara(3)->isRoomAppearance_);
  EXPECT_EQ(Chara(3)->unGuestCount_, 2);
  // Saved again, the pilot block is the same.
  app.SaveGame(false, true);
  // Equal bytes also cover the pilot fields that have no check of their own above.
  EXPECT_EQ(Bytes(Block(AppData::SAVEB_CHARAS)), Bytes(block));
}

TEST_F(GameSaveTest, ShortPilotRecordsOfTheEarlierWriterFailTheLoadAndChangeNothing) {
  // The earlier writer stopped after the mercenary lock; its saves carry
  // the same version, so the loader cannot tell them apart and refuses the
  // record rather than read the next pilot's bytes as this one's.
  AppData& app = App();
  Member(1);
  Chara(1)->level_ = 33;
  const auto table = app.characters_;
  SaveFixture f = Squadron(16);
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // Three pilots of four bytes each: presence, type, state and lock. With the count that is 16
  // bytes, far less than one full record needs, so the reader runs out of data.
  orvel::StreamUtil::WriteInt(os, 3);
  for (int32_t state : {1, 2, 2}) {
    orvel::StreamUtil::WriteBoolean(os, true);
    orvel::StreamUtil::WriteByte(os, static_cast<uint8_t>(Character::TYPE_NPC_PILOT));
    orvel::StreamUtil::WriteByte(os, static_cast<uint8_t>(state));
    orvel::StreamUtil::WriteBoolean(os, false);
  }
  f.overrides = {{AppData::SAVEB_CHARAS, os->ToByteArray()}};
  EXPECT_THROW(app.LoadGame(0, f.Write()), std::exception);
  // The same table object with the same level shows that the failure came before anything was put
  // in place.
  EXPECT_TRUE(ReferenceEquals(app.characters_, table));
  EXPECT_EQ(Chara(1)->level_, 33);
  ASSERT_EQ(app.members_.size(), 1u);
}

}  // namespace
}  // namespace gametest
