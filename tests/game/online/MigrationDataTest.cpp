// The data-transfer payload: its layout, and the checks a received payload
// passes before anything is written.

#include <gtest/gtest.h>

#include <string>

#include "framework/io/serial/Property.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/online/MigrationData.h"
#include "tests/support/KilledChild.h"
#include "tests/support/StoppingFileIo.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveFixture.h"

namespace gametest {
namespace {

using game::AppData;
using game::MigrationData;
using orvel::ByteArray;
using orvel::RecordStore;
using orvel::String;

ByteArray SystemSave(const char16_t* team) {
  auto p = AppData::NewSystemSave();
  p->strs[AppData::SYSSAVES_TEAM_NAME] = String(team);
  return p->ToByteArray();
}

ByteArray GameSave(int64_t money) {
  SaveFixture f;
  f.money = money;
  return f.Write();
}

// The payload's bytes written by hand: int32 big-endian length, then bytes.
ByteArray Pieces(const std::vector<ByteArray>& pieces) {
  std::vector<uint8_t> out;
  for (const ByteArray& p : pieces) {
    const int32_t n = p.IsNull() ? -1 : p.Length();
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(n) >> s));
    for (int32_t i = 0; i < (p.IsNull() ? 0 : p.Length()); ++i) out.push_back(p[i]);
  }
  ByteArray bytes(static_cast<int32_t>(out.size()));
  for (size_t i = 0; i < out.size(); ++i) bytes[static_cast<int32_t>(i)] = out[i];
  return bytes;
}

std::vector<uint8_t> Vec(const ByteArray& a) { return std::vector<uint8_t>(a.Data(), a.Data() + a.Length()); }

// Fails the file opened after `left` others.
class FailingOpenIo : public orvel::FileIo {
 public:
  explicit FailingOpenIo(int32_t left) : left_(left) {}
  int OpenForWrite(const std::filesystem::path& path) override {
    if (left_-- == 0) orvel::FileIo::ThrowErrno(ENOSPC, "cannot write", "record");
    return orvel::FileIo::OpenForWrite(path);
  }

 private:
  int32_t left_;
};

class MigrationDataTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().InitSystemSaveData();
  }
};

TEST_F(MigrationDataTest, ThePayloadIsRecordsZeroAndOneAsStoredPieces) {
  const ByteArray sys = SystemSave(u"Wing"), game = GameSave(77);
  RecordStore::WriteRecord(0, AppData::RSSYS_SYSSAVE, sys);
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, game);
  const ByteArray payload = MigrationData::Make();
  EXPECT_EQ(Vec(payload), Vec(Pieces({MigrationData::Stored(sys), MigrationData::Stored(game)})));
  // The stored form: the record's checksum, then its data.
  const ByteArray stored = MigrationData::Stored(sys);
  ASSERT_EQ(stored.Length(), sys.Length() + 8);
  EXPECT_EQ(std::vector<uint8_t>(stored.Data() + 8, stored.Data() + stored.Length()), Vec(sys));
  // Read back and checked, the records come out as they went in.
  const auto records = MigrationData::Check(MigrationData::ReadPieces(payload));
  EXPECT_EQ(Vec(records[0]), Vec(sys));
  EXPECT_EQ(Vec(records[1]), Vec(game));
}

// Without a game save there is nothing to send, which the screens tell
// apart from a failure; a game save without the system save is a failure.
TEST_F(MigrationDataTest, NothingIsSentWithoutBothRecords) {
  const struct {
    const char* what;
    bool system;
    const char* game;  // null: no record 1
    bool nothingToSend;
  } cases[] = {
      {"no game save", true, nullptr, true},
      {"the empty place of a first start", true, "", true},
      {"neither record", false, nullptr, true},
      {"no system save", false, "game", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordStore::OpenRecordStore(0)->RemoveAllRecord();
    if (c.system) RecordStore::WriteRecord(0, AppData::RSSYS_SYSSAVE, SystemSave(u"Wing"));
    if (c.game != nullptr && std::string(c.game).empty()) {
      ASSERT_EQ(RecordStore::OpenRecordStore(0)->AddRecord(102400), AppData::RSSYS_SAVE1) << "as the boot adds it";
    } else if (c.game != nullptr) {
      RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, GameSave(5));
    }
    bool nothing = false;
    EXPECT_THROW(
        {
          try {
            MigrationData::Make();
          } catch (const MigrationData::NothingToSend&) {
            nothing = true;
            throw;
          }
        },
        orvel::IllegalFileException);
    EXPECT_EQ(nothing, c.nothingToSend);
  }
}

TEST_F(MigrationDataTest, ReceivedPiecesAreRefusedWhole) {
  const ByteArray sys = MigrationData::Stored(SystemSave(u"Wing"));
  const ByteArray game = MigrationData::Stored(GameSave(5));
  ByteArray badSum = game.Clone();
  badSum[3] ^= 0x40;
  ByteArray notASave = MigrationData::Stored(ByteArray{1, 2, 3});
  const struct {
    const char* what;
    std::vector<ByteArray> pieces;
  } cases[] = {
      {"no piece", {}},
      {"one piece", {sys}},
      {"three pieces", {sys, game, game}},
      {"a null system save", {ByteArray(), game}},
      {"a null game save", {sys, ByteArray()}},
      {"a checksum that does not match", {sys, badSum}},
      {"shorter than its checksum", {sys, ByteArray{1, 2, 3}}},
      {"a record that is no save", {sys, notASave}},
      {"an empty record", {MigrationData::Stored(ByteArray(0)), game}},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(MigrationData::Check(MigrationData::ReadPieces(Pieces(c.pieces))), orvel::IllegalFileException)
        << c.what;
  }
}

TEST_F(MigrationDataTest, AGameSaveIsTakenOnlyWhenItLoadsAsAContinueLoadsIt) {
  AppData& app = App();
  auto model = std::make_shared<game::AirplaneData>();
  model->colorPattern_ = game::AirplaneData::COLORPAT_SOLID;
  model->color_ = 0;
  app.airplaneData_ = {model};
  const ByteArray sys = MigrationData::Stored(SystemSave(u"Wing"));
  SaveFixture f;
  f.planeIds = {5};
  f.planeColour = 3;
  const ByteArray good = f.Write();
  // A typed record, but one whose aircraft no picture table holds: it
  // passed the typed check and then broke every start.
  f.planeColour = -1;
  const ByteArray bad = f.Write();
  ASSERT_NO_THROW(AppData::NewGameSave()->Load(bad));

  app.LoadGame(0, GameSave(123));
  try {
    MigrationData::Check({sys, MigrationData::Stored(bad)});
    ADD_FAILURE() << "accepted";
  } catch (const orvel::IllegalFileException& e) {
    EXPECT_NE(e.Message().IndexOf(String(u"colour")), -1) << e.Message().ToUtf8();
  }
  const MigrationData::Records records = MigrationData::Check({sys, MigrationData::Stored(good)});
  EXPECT_EQ(Vec(records[1]), Vec(good));
  // Neither check touched the game played.
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], 123);
  EXPECT_TRUE(app.airplanes_.empty());
}

TEST_F(MigrationDataTest, AShortPayloadFailsItsReader) {
  // A length beyond the bytes left, and a negative length other than -1.
  EXPECT_THROW(MigrationData::ReadPieces(ByteArray{0, 0, 0, 9, 1, 2}), std::exception);
  EXPECT_THROW(MigrationData::ReadPieces(ByteArray{0xFF, 0xFF, 0xFF, 0xFE}), std::exception);
  EXPECT_THROW(MigrationData::ReadPieces(ByteArray{0x7F, 0xFF, 0xFF, 0xFF}), std::exception);
  EXPECT_TRUE(MigrationData::ReadPieces(ByteArray()).empty());
}

TEST_F(MigrationDataTest, AFailedGameSaveWritePutsTheOldSystemSaveBack) {
  const ByteArray oldSys = SystemSave(u"Old"), oldGame = GameSave(1);
  RecordStore::WriteRecord(0, AppData::RSSYS_SYSSAVE, oldSys);
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, oldGame);
  const MigrationData::Records records{SystemSave(u"New"), GameSave(2)};
  // The second file opened for writing, the game save's, fails.
  orvel::FileIo::Install(std::make_shared<FailingOpenIo>(1));
  EXPECT_THROW(MigrationData::Write(records), std::exception);
  orvel::FileIo::Install(nullptr);
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE)), Vec(oldSys));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(oldGame));
  // Without a failure both records change.
  MigrationData::Write(records);
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE)), Vec(records[0]));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(records[1]));
}

// Every file operation of the write fails in turn, as a full disk would at
// that step (the folder flush after a record's file was replaced included):
// both records stay old, until no step fails and both are new.
// The store after a transfer that may have stopped, once the next start has
// finished what it left: "old", "new" (both saves, their mirrors with them
// and no backup of the game before) or "a mix".
std::string Outcome(const MigrationData::Records& before, const MigrationData::Records& after) {
  RecordStore::OpenRecordStore(0)->FinishPendingSet();
  const auto read = [](int32_t id) { return Vec(RecordStore::ReadRecord(0, id)); };
  const auto exists = [](int32_t id) { return RecordStore::OpenRecordStore(0)->ExistRecord(id); };
  if (read(0) == Vec(before[0]) && read(1) == Vec(before[1]) && read(4) == Vec(before[0]) &&
      read(5) == Vec(before[1]) && exists(2) && exists(3)) {
    return "old";
  }
  if (read(0) == Vec(after[0]) && read(1) == Vec(after[1]) && read(4) == Vec(after[0]) && read(5) == Vec(after[1]) &&
      !exists(2) && !exists(3)) {
    return "new";
  }
  return "a mix";
}

TEST_F(MigrationDataTest, AWriteStoppedAtAnyStepLeavesTheOldGameOrTheNewOneWithItsCopies) {
  const MigrationData::Records before{SystemSave(u"Old"), GameSave(1)};
  const MigrationData::Records records{SystemSave(u"New"), GameSave(2)};
  int32_t stops = 0, finished = 0;
  for (const auto how : {testsupport::StoppingIo::How::Fail, testsupport::StoppingIo::How::Die}) {
    for (size_t step = 0;; ++step) {
      SCOPED_TRACE(step);
      ASSERT_LT(step, 100u);
      // The old game with its copies: mirrors and backups.
      for (const int32_t id : {0, 2, 4}) RecordStore::WriteRecord(0, id, before[0]);
      for (const int32_t id : {1, 3, 5}) RecordStore::WriteRecord(0, id, before[1]);
      const auto io = testsupport::StoppingIo::AtStep(step, how);
      orvel::FileIo::Install(io);
      bool threw = false;
      try {
        MigrationData::Write(records);
      } catch (const testsupport::Crash&) {
        threw = true;
      } catch (const std::exception&) {
        threw = true;
      }
      orvel::FileIo::Install(nullptr);
      const std::string got = Outcome(before, records);
      if (!threw) {
        EXPECT_EQ(got, "new") << "a write that reported success";
      } else {
        EXPECT_TRUE(got == "old" || got == "new") << got;
        finished += got == "new" ? 1 : 0;
      }
      if (!io->Stopped()) break;
      ++stops;
    }
  }
  EXPECT_GE(stops, 10);
  EXPECT_GE(finished, 1) << "a stop after the set's mark is finished by the next start";
}

// The kill test forks its children from a process no other case has run in
// (a thread an earlier case left could hold a lock at the fork).
class TransferKill : public MigrationDataTest {};

TEST_F(TransferKill, ATransferKilledAtAnyMomentLeavesTheOldGameOrTheNewOne) {
  const MigrationData::Records a{SystemSave(u"A"), GameSave(1)};
  const MigrationData::Records b{SystemSave(u"B, a longer team name"), GameSave(2)};
  const auto storeA = [&a] {
    for (const int32_t id : {0, 2, 4}) RecordStore::WriteRecord(0, id, a[0]);
    for (const int32_t id : {1, 3, 5}) RecordStore::WriteRecord(0, id, a[1]);
  };
  constexpr int kRounds = 250;
  int newer = 0;
  for (int round = 0; round < kRounds; ++round) {
    storeA();
    // The child transfers B, then A, then B…, telling after each; it is
    // killed during a later one.
    const std::string killed = testsupport::KillAfterMarks(
        [&](const testsupport::Tell& tell) {
          for (long i = 0;; ++i) {
            MigrationData::Write(i % 2 == 0 ? b : a);
            tell();
          }
        },
        1 + round % 3);
    ASSERT_EQ(killed, "") << "round " << round;
    // Each save and its mirror are one game's, A's or B's, and B's never
    // has a backup of the game before it.
    RecordStore::OpenRecordStore(0)->FinishPendingSet();
    const auto read = [](int32_t id) { return Vec(RecordStore::ReadRecord(0, id)); };
    const bool isA = read(0) == Vec(a[0]) && read(1) == Vec(a[1]) && read(4) == Vec(a[0]) && read(5) == Vec(a[1]);
    const bool isB = read(0) == Vec(b[0]) && read(1) == Vec(b[1]) && read(4) == Vec(b[0]) && read(5) == Vec(b[1]) &&
                     !RecordStore::OpenRecordStore(0)->ExistRecord(2) && !RecordStore::OpenRecordStore(0)->ExistRecord(3);
    ASSERT_TRUE(isA || isB) << "round " << round << ": a mix";
    newer += isB ? 1 : 0;
  }
  RecordProperty("new_outcomes", newer);
  RecordProperty("rounds", kRounds);
  EXPECT_GT(newer, 0);
  EXPECT_LT(newer, kRounds);
}

}  // namespace
}  // namespace gametest
