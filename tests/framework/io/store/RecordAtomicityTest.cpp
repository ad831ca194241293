// A record write stopped at any moment leaves the old record or the new one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "framework/runtime/util/IllegalFileException.h"
#include "tests/framework/io/store/StoreFixture.h"

namespace orvel::storetest {
namespace {

// The process "dies" here: nothing after it runs, no clean-up either.
struct Crash {};

// Stops a write after `budget` bytes, or at one of the later steps.
class StoppingIo : public FileIo {
 public:
  enum class Stop { AfterBytes, BeforeSync, BeforeRename, BeforeFolderSync };
  StoppingIo(Stop stop, std::size_t budget) : stop_(stop), budget_(budget) {}

  std::size_t Write(int fd, const uint8_t* data, std::size_t size) override {
    if (stop_ == Stop::AfterBytes && budget_ == 0) throw Crash{};
    const std::size_t n = stop_ == Stop::AfterBytes ? std::min(size, budget_) : size;
    const std::size_t written = FileIo::Write(fd, data, n);
    if (stop_ == Stop::AfterBytes) budget_ -= written;
    return written;
  }
  void Sync(int fd) override {
    if (stop_ == Stop::BeforeSync) throw Crash{};
    FileIo::Sync(fd);
  }
  void Rename(const fs::path& from, const fs::path& to) override {
    if (stop_ == Stop::BeforeRename) throw Crash{};
    FileIo::Rename(from, to);
  }
  void SyncFolder(const fs::path& folder) override {
    if (stop_ == Stop::BeforeFolderSync) throw Crash{};
    FileIo::SyncFolder(folder);
  }
  // A dead process removes nothing.
  void Remove(const fs::path&) override { throw Crash{}; }

 private:
  Stop stop_;
  std::size_t budget_;
};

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

// Reads exactly one byte from fd; false at the end.
bool ReadOne(int fd) {
  char c;
  for (;;) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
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
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      // Rewrites the record for ever, telling the parent after every write.
      for (long i = 0;; ++i) {
        try {
          RecordStore::WriteRecord(0, 1, (i % 2) ? dataB : dataA);
        } catch (...) {
          ::_exit(3);
        }
        const char done = 1;
        if (::write(pipeFds[1], &done, 1) != 1) ::_exit(4);
      }
    }
    ::close(pipeFds[1]);
    // Let it finish a varying number of writes, then kill it during the next.
    const int writes = 1 + round % 3;
    bool alive = true;
    for (int i = 0; i < writes && alive; ++i) alive = ReadOne(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    ASSERT_TRUE(alive) << "the writer stopped on its own in round " << round;
    ASSERT_TRUE(WIFSIGNALED(status)) << round;

    ByteArray now;
    ASSERT_NO_THROW(now = RecordStore::ReadRecord(0, 1)) << "round " << round;
    const auto got = VectorOf(now);
    ASSERT_TRUE(got == a || got == b) << "round " << round << ": " << got.size() << " bytes";
  }
  EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetNumRecords(), 2);
}

}  // namespace
}  // namespace orvel::storetest
