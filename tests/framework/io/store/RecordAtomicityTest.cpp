// A record write stopped at any moment leaves the old record or the new one.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>

#include "framework/runtime/util/IllegalFileException.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "tests/support/KilledChild.h"
#include "tests/support/StoppingFileIo.h"

namespace storetest {
namespace {

using testsupport::Crash;
using testsupport::StoppingIo;

class RecordAtomicityTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Encrypter::SetEncryptionKey(ByteArray{0x3C, 0xA5, 0x0F});
    RecordStore::Setup();
  }
};

TEST_F(RecordAtomicityTest, AWriteStoppedAfterAnyNumberOfBytesLeavesTheOldRecord) {
  const ByteArray oldData = BytesOf("the old save, a little longer than the new");
  const ByteArray newData = BytesOf("the new save");
  const std::size_t fileSize = 8 + static_cast<std::size_t>(newData.Length());
  for (std::size_t k = 0; k < fileSize; ++k) {
    FileIo::Install(nullptr);
    RecordStore::WriteRecord(0, 1, oldData);
    FileIo::Install(std::make_shared<StoppingIo>(StoppingIo::Stop::AfterBytes, k));
    EXPECT_THROW(RecordStore::WriteRecord(0, 1, newData), Crash) << k;
    FileIo::Install(nullptr);
    EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 1)), VectorOf(oldData)) << "stopped after " << k << " bytes";
    EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetNumRecords(), 2) << k;
  }
  // The temporary file a dead writer left behind is reused by the next write.
  RecordStore::WriteRecord(0, 1, newData);
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 1)), VectorOf(newData));
  EXPECT_FALSE(fs::exists(FileIo::TemporaryOf(RecordFolder() / "0001")));
}

TEST_F(RecordAtomicityTest, AWriteStoppedAtALaterStepLeavesTheOldOrTheNewRecord) {
  const ByteArray oldData = BytesOf("old");
  const ByteArray newData = BytesOf("new!");
  const struct {
    StoppingIo::Stop stop;
    bool becameNew;
  } cases[] = {{StoppingIo::Stop::BeforeSync, false},
               {StoppingIo::Stop::BeforeRename, false},
               {StoppingIo::Stop::BeforeFolderSync, true}};
  for (const auto& c : cases) {
    FileIo::Install(nullptr);
    RecordStore::WriteRecord(0, 4, oldData);
    FileIo::Install(std::make_shared<StoppingIo>(c.stop, 0));
    EXPECT_THROW(RecordStore::WriteRecord(0, 4, newData), Crash);
    FileIo::Install(nullptr);
    EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 4)), VectorOf(c.becameNew ? newData : oldData))
        << static_cast<int>(c.stop);
  }
}

// An ordinary failure (the disk is full) reports the error and cleans up.
class FullDiskIo : public FileIo {
 public:
  std::size_t Write(int, const uint8_t*, std::size_t) override {
    FileIo::ThrowErrno(ENOSPC, "cannot write", "record");
  }
};

TEST_F(RecordAtomicityTest, AFailedWriteRaisesKeepsTheOldRecordAndLeavesNoTemporaryFile) {
  RecordStore::WriteRecord(0, 1, BytesOf("kept"));
  FileIo::Install(std::make_shared<FullDiskIo>());
  EXPECT_THROW(RecordStore::WriteRecord(0, 1, BytesOf("lost")), sys::IOException);
  FileIo::Install(nullptr);
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 1)), VectorOf(BytesOf("kept")));
  EXPECT_FALSE(fs::exists(FileIo::TemporaryOf(RecordFolder() / "0001")));
}

TEST_F(RecordAtomicityTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewRecord) {
  // Two records of different sizes, so that a torn file would also show in
  // its length; each holds its own checksum, so any mix is also detected.
  std::vector<uint8_t> a(3000, 'a');
  std::vector<uint8_t> b(1200, 'b');
  const ByteArray dataA = ByteArray::From(a);
  const ByteArray dataB = ByteArray::From(b);
  RecordStore::WriteRecord(0, 1, dataA);

  constexpr int kRounds = 300;
  for (int round = 0; round < kRounds; ++round) {
    // Rewrites the record for ever, telling the parent after every write;
    // the parent lets it finish a varying number of writes, then kills it
    // during the next.
    const std::string killed = testsupport::KillAfterMarks(
        [&](const testsupport::Tell& tell) {
          for (long i = 0;; ++i) {
            RecordStore::WriteRecord(0, 1, (i % 2) ? dataB : dataA);
            tell();
          }
        },
        1 + round % 3);
    ASSERT_EQ(killed, "") << "round " << round;

    ByteArray now;
    ASSERT_NO_THROW(now = RecordStore::ReadRecord(0, 1)) << "round " << round;
    const auto got = VectorOf(now);
    ASSERT_TRUE(got == a || got == b) << "round " << round << ": " << got.size() << " bytes";
  }
  EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetNumRecords(), 2);
}

// A set: records 1 and 2 written, record 3 (their backup) removed, as a
// transfer writes a game. Which generation the store holds, once the next
// start has finished what a stop left: "A" (old), "B" (new) or what mix.
class RecordSetTest : public RecordAtomicityTest {
 protected:
  const ByteArray a1_ = BytesOf("system A"), a2_ = BytesOf("game A, the longer record"), backup_ = BytesOf("before A");
  const ByteArray b1_ = BytesOf("system B, longer"), b2_ = BytesOf("game B");
  void Old() {
    for (const auto& [rcId, data] : {std::pair{1, a1_}, std::pair{2, a2_}, std::pair{3, backup_}}) {
      RecordStore::WriteRecord(0, rcId, data);
    }
  }
  static void WriteB(const ByteArray& b1, const ByteArray& b2) {
    RecordStore::OpenRecordStore(0)->WriteRecordSet({{1, b1}, {2, b2}}, {3});
  }
  std::string Generation() {
    RecordStore::OpenRecordStore(0)->FinishPendingSet();
    const auto one = VectorOf(RecordStore::ReadRecord(0, 1));
    const auto two = VectorOf(RecordStore::ReadRecord(0, 2));
    const bool backup = RecordStore::OpenRecordStore(0)->ExistRecord(3);
    for (const auto& entry : fs::directory_iterator(RecordFolder())) {
      const std::string name = entry.path().filename().string();
      if (name.front() == '.' || name == "set.pending") return "a file left: " + name;
    }
    if (one == VectorOf(a1_) && two == VectorOf(a2_) && backup) return "A";
    if (one == VectorOf(b1_) && two == VectorOf(b2_) && !backup) return "B";
    return "a mix";
  }
};

TEST_F(RecordSetTest, ASetStoppedAtAnyFileStepIsWholeOldOrWholeNewAtTheNextStart) {
  for (const StoppingIo::How how : {StoppingIo::How::Die, StoppingIo::How::Fail}) {
    std::size_t step = 0;
    bool sawNew = false;
    for (;; ++step) {
      ASSERT_LT(step, 200u);
      SCOPED_TRACE((how == StoppingIo::How::Die ? "killed at step " : "failed at step ") + std::to_string(step));
      FileIo::Install(nullptr);
      Old();
      const auto io = StoppingIo::AtStep(step, how);
      FileIo::Install(io);
      bool done = true;
      try {
        WriteB(b1_, b2_);
      } catch (const Crash&) {
        done = false;
      } catch (const sys::Exception&) {
        done = false;
      }
      FileIo::Install(nullptr);
      const std::string got = Generation();
      EXPECT_TRUE(got == "A" || got == "B") << got;
      if (done) {
        EXPECT_EQ(got, "B") << "a set that reported success";
      }
      sawNew = sawNew || (!done && got == "B");
      if (!io->Stopped()) break;
    }
    EXPECT_GT(step, 10u);
    EXPECT_TRUE(sawNew) << "a stop after the mark is finished, not undone";
  }
}

TEST_F(RecordSetTest, AMarkNoSetWroteIsDroppedWithTheStagedFiles) {
  for (const std::string& mark : {std::string("w 0001\n"), std::string("w ../x\nend\n"), std::string("end\nw 0001\n"),
                                 std::string("x 0001\nend\n"), std::string("")}) {
    SCOPED_TRACE(mark);
    Old();
    WriteFileBytes(RecordFolder() / ".0001.set", {1, 2, 3});
    WriteFileBytes(RecordFolder() / "set.pending", std::vector<uint8_t>(mark.begin(), mark.end()));
    EXPECT_EQ(Generation(), "A");
  }
}

// A set left marked (its finish failed, or the start that would finish it
// could not): record 1 staged as B, the mark in place.
class PendingSetTest : public RecordSetTest {
 protected:
  void LeavePending() {
    Old();
    // A record's stored bytes are the same under every number.
    RecordStore::WriteRecord(0, 9, b1_);
    fs::copy_file(RecordFolder() / "0009", RecordFolder() / ".0001.set");
    fs::remove(RecordFolder() / "0009");
    const std::string mark = "w 0001\nend\n";
    WriteFileBytes(RecordFolder() / "set.pending", std::vector<uint8_t>(mark.begin(), mark.end()));
  }
};

// Opens for writing fail, as on a full disk; renames still go through.
class NoNewFiles : public FileIo {
 public:
  int OpenForWrite(const std::filesystem::path& path) override { ThrowErrno(ENOSPC, "cannot write", path); }
};

TEST_F(PendingSetTest, AWriteAfterAPendingSetFinishesItFirstSoTheNextStartKeepsTheWrite) {
  LeavePending();
  const ByteArray c = BytesOf("game C, saved after the set");
  RecordStore::WriteRecord(0, 1, c);
  EXPECT_FALSE(fs::exists(RecordFolder() / "set.pending"));
  RecordStore::OpenRecordStore(0)->FinishPendingSet();  // the next start
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 1)), VectorOf(c));
}

TEST_F(PendingSetTest, ANewSetThatFailsAfterAPendingOneRaisesAndLeavesThePendingOneWhole) {
  LeavePending();
  FileIo::Install(std::make_shared<NoNewFiles>());
  EXPECT_THROW(RecordStore::OpenRecordStore(0)->WriteRecordSet({{1, BytesOf("D")}, {2, BytesOf("D2")}}, {}),
               sys::IOException);
  FileIo::Install(nullptr);
  // The pending set went in whole before the new one was tried.
  RecordStore::OpenRecordStore(0)->FinishPendingSet();
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 1)), VectorOf(b1_));
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 2)), VectorOf(a2_));
  EXPECT_FALSE(fs::exists(RecordFolder() / "set.pending"));
}

TEST_F(PendingSetTest, AMarkThatIsAFolderOrTooLargeIsDropped) {
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "too large");
    Old();
    if (folder) {
      fs::create_directory(RecordFolder() / "set.pending");
    } else {
      std::string mark(70 * 1024, 'x');
      mark = "w 0001\n" + mark + "\nend\n";
      WriteFileBytes(RecordFolder() / "set.pending", std::vector<uint8_t>(mark.begin(), mark.end()));
    }
    EXPECT_EQ(Generation(), "A");
    RecordStore::OpenRecordStore(0)->WriteRecordSet({{1, b1_}, {2, b2_}}, {3});
    EXPECT_EQ(Generation(), "B");
  }
}

TEST_F(RecordSetTest, AWriterOfSetsKilledAtAnyMomentLeavesOneWholeGeneration) {
  Old();
  int newer = 0;
  constexpr int kRounds = 250;
  for (int round = 0; round < kRounds; ++round) {
    // The child writes B and A by turns, each a whole set, telling the
    // parent after each; the parent kills it during a later one.
    const std::string killed = testsupport::KillAfterMarks(
        [&](const testsupport::Tell& tell) {
          for (long i = 0;; ++i) {
            if (i % 2 == 0) {
              WriteB(b1_, b2_);
            } else {
              RecordStore::OpenRecordStore(0)->WriteRecordSet({{1, a1_}, {2, a2_}, {3, backup_}}, {});
            }
            tell();
          }
        },
        1 + round % 3);
    ASSERT_EQ(killed, "") << "round " << round;
    const std::string got = Generation();
    ASSERT_TRUE(got == "A" || got == "B") << "round " << round << ": " << got;
    newer += got == "B" ? 1 : 0;
    Old();
  }
  // Both outcomes occur: the kills fall on either side of the mark.
  EXPECT_GT(newer, 0);
  EXPECT_LT(newer, kRounds);
}

// A child that stops telling (hung on a lock, say) is killed once the
// parent's wait for its next mark runs out, and the test is told so rather
// than left waiting.
TEST(KilledChildTest, AChildThatStopsTellingIsKilledAndReported) {
  const std::string killed = testsupport::KillAfterMarks(
      [](const testsupport::Tell& tell) {
        tell();
        tell();
        for (;;) ::pause();
      },
      5, 1000);
  EXPECT_EQ(killed, "the child hung: no mark 3 of 5 within 1000 ms, so it was killed");
}

}  // namespace
}  // namespace storetest
