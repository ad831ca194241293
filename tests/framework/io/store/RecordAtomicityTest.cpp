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
