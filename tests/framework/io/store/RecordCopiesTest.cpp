// Copies of a record made by a save: one data written as several records
// with one folder flush (WriteRecords), and a record kept as another by a
// second name of its file (CopyRecord). Each record stays old or new
// whatever step a write stops at, and a backup is on the disk before the
// call returns.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "framework/runtime/util/IllegalFileException.h"
#include "tests/framework/io/store/StoreFixture.h"

namespace storetest {
namespace {

// The process "dies" here: nothing after it runs, no clean-up either.
struct Crash {};

// Records every operation as "<op> <file name>"; stops with Crash at the
// operation numbered stopAt (from 0), or refuses links with linkError.
class StepIo : public FileIo {
 public:
  explicit StepIo(int stopAt = -1, int linkError = 0) : stopAt_(stopAt), linkError_(linkError) {}

  int OpenForWrite(const fs::path& path) override {
    step("open", path);
    return FileIo::OpenForWrite(path);
  }
  std::size_t Write(int fd, const uint8_t* data, std::size_t size) override {
    step("write", {});
    return FileIo::Write(fd, data, size);
  }
  void StartSync(int fd) override {
    step("startsync", {});
    FileIo::StartSync(fd);
  }
  void Sync(int fd) override {
    step("sync", {});
    FileIo::Sync(fd);
  }
  void Close(int fd) override { FileIo::Close(fd); }
  void Rename(const fs::path& from, const fs::path& to) override {
    step("rename", to);
    FileIo::Rename(from, to);
  }
  void SyncFolder(const fs::path& folder) override {
    step("syncfolder", {});
    FileIo::SyncFolder(folder);
  }
  void Remove(const fs::path& path) override {
    // A dead process removes nothing; removals are not steps of their own.
    if (dead_) throw Crash{};
    FileIo::Remove(path);
  }
  void Link(const fs::path& from, const fs::path& to) override {
    step("link", to);
    if (linkError_ != 0) FileIo::ThrowErrno(linkError_, "cannot link", from);
    FileIo::Link(from, to);
  }

  std::vector<std::string> log;

 private:
  void step(const char* op, const fs::path& path) {
    if (dead_ || static_cast<int>(log.size()) == stopAt_) {
      dead_ = true;
      throw Crash{};
    }
    log.push_back(std::string(op) + (path.empty() ? "" : " " + path.filename().string()));
  }

  int stopAt_;
  int linkError_;
  bool dead_ = false;
};

ino_t InodeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

class RecordCopiesTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Encrypter::SetEncryptionKey(ByteArray{0x3C, 0xA5, 0x0F});
    RecordStore::Setup();
    store_ = RecordStore::OpenRecordStore(0);
  }
  std::vector<uint8_t> Read(int32_t rcId) { return VectorOf(store_->ReadRecord(rcId)); }

  RecordStorePtr store_;
};

// Every temporary file is written and its flush started before the first
// is waited for; the renames keep their order, each after its own flush.
TEST_F(RecordCopiesTest, WriteRecordsStoresTheBytesEveryWriteRecordStoresAndFlushesTheFolderOnceAtTheEnd) {
  const ByteArray data = BytesOf("the newest save");
  store_->WriteRecord(7, data);
  const auto single = ReadFileBytes(RecordFolder() / "0007");

  auto io = std::make_shared<StepIo>();
  FileIo::Install(io);
  std::vector<int32_t> told;
  const int32_t ids[] = {1, 5};
  store_->WriteRecords(ids, data, [&](int32_t rcId) {
    told.push_back(rcId);
    io->log.push_back("told " + std::to_string(rcId));
  });
  FileIo::Install(nullptr);

  EXPECT_EQ(ReadFileBytes(RecordFolder() / "0001"), single);
  EXPECT_EQ(ReadFileBytes(RecordFolder() / "0005"), single);
  EXPECT_EQ(told, (std::vector<int32_t>{1, 5}));
  const std::vector<std::string> expected = {
      "open .0001.tmp", "write", "startsync", "open .0005.tmp", "write", "startsync",
      "sync", "rename 0001", "told 1", "sync", "rename 0005", "told 5", "syncfolder"};
  EXPECT_EQ(io->log, expected);
}

TEST_F(RecordCopiesTest, WriteRecordsStoppedAtAnyStepLeavesEachRecordOldOrNew) {
  const ByteArray oldData = BytesOf("old save");
  const ByteArray newData = BytesOf("new save, longer");
  const int32_t ids[] = {1, 5};
  // 11 steps in all (see above); stopping at 11 means the write finished.
  for (int stop = 0; stop <= 11; ++stop) {
    FileIo::Install(nullptr);
    store_->WriteRecord(1, oldData);
    store_->WriteRecord(5, oldData);
    FileIo::Install(std::make_shared<StepIo>(stop));
    bool crashed = false;
    try {
      store_->WriteRecords(ids, newData);
    } catch (const Crash&) {
      crashed = true;
    }
    FileIo::Install(nullptr);
    EXPECT_EQ(crashed, stop < 11) << stop;
    // The first record is replaced at its rename (step 7), the mirror at step 9.
    EXPECT_EQ(Read(1), VectorOf(stop > 7 ? newData : oldData)) << "stopped at step " << stop;
    EXPECT_EQ(Read(5), VectorOf(stop > 9 ? newData : oldData)) << "stopped at step " << stop;
  }
}

// The disk fills up while the mirror is written.
class FullAtSecondFileIo : public FileIo {
 public:
  int OpenForWrite(const fs::path& path) override {
    if (opened_++ == 1) FileIo::ThrowErrno(ENOSPC, "cannot write", path);
    return FileIo::OpenForWrite(path);
  }
  void SyncFolder(const fs::path& folder) override {
    ++folderSyncs;
    FileIo::SyncFolder(folder);
  }
  int folderSyncs = 0;

 private:
  int opened_ = 0;
};

TEST_F(RecordCopiesTest, AFailedMirrorLeavesTheRecordReplacedAndFlushedAndTheMirrorAsItWas) {
  store_->WriteRecord(1, BytesOf("old"));
  store_->WriteRecord(5, BytesOf("old"));
  auto io = std::make_shared<FullAtSecondFileIo>();
  FileIo::Install(io);
  std::vector<int32_t> told;
  const int32_t ids[] = {1, 5};
  EXPECT_THROW(store_->WriteRecords(ids, BytesOf("new"), [&](int32_t rcId) { told.push_back(rcId); }),
               sys::IOException);
  FileIo::Install(nullptr);
  EXPECT_EQ(Read(1), VectorOf(BytesOf("new")));
  EXPECT_EQ(Read(5), VectorOf(BytesOf("old")));
  EXPECT_EQ(told, std::vector<int32_t>{1});
  EXPECT_EQ(io->folderSyncs, 1);
  EXPECT_FALSE(fs::exists(FileIo::TemporaryOf(RecordFolder() / "0005")));
}

// The record's flush fails after both temporary files are written: neither
// record is replaced and no temporary file stays.
class FailingFirstSyncIo : public FileIo {
 public:
  void Sync(int fd) override {
    if (syncs_++ == 0) FileIo::ThrowErrno(EIO, "cannot flush", "record");
    FileIo::Sync(fd);
  }

 private:
  int syncs_ = 0;
};

TEST_F(RecordCopiesTest, AFailedRecordFlushLeavesBothRecordsAsTheyWereAndNoTemporaryFile) {
  store_->WriteRecord(1, BytesOf("old"));
  store_->WriteRecord(5, BytesOf("old"));
  FileIo::Install(std::make_shared<FailingFirstSyncIo>());
  std::vector<int32_t> told;
  const int32_t ids[] = {1, 5};
  EXPECT_THROW(store_->WriteRecords(ids, BytesOf("new"), [&](int32_t rcId) { told.push_back(rcId); }),
               sys::IOException);
  FileIo::Install(nullptr);
  EXPECT_EQ(Read(1), VectorOf(BytesOf("old")));
  EXPECT_EQ(Read(5), VectorOf(BytesOf("old")));
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(fs::exists(FileIo::TemporaryOf(RecordFolder() / "0001")));
  EXPECT_FALSE(fs::exists(FileIo::TemporaryOf(RecordFolder() / "0005")));
}

TEST_F(RecordCopiesTest, CopyRecordKeepsTheStoredFileWithoutWritingItsBytesAndFlushesTheFolder) {
  const ByteArray kept = BytesOf("the save before this one");
  store_->WriteRecord(1, kept);
  store_->WriteRecord(3, BytesOf("an older save"));
  const auto stored = ReadFileBytes(RecordFolder() / "0001");

  auto io = std::make_shared<StepIo>();
  FileIo::Install(io);
  store_->CopyRecord(1, 3);
  FileIo::Install(nullptr);
  const std::vector<std::string> expected = {"link .0003.tmp", "rename 0003", "syncfolder"};
  EXPECT_EQ(io->log, expected);
  EXPECT_EQ(ReadFileBytes(RecordFolder() / "0003"), stored);
  EXPECT_EQ(Read(3), VectorOf(kept));

  // Replacing the record makes a fresh file: the copy keeps the old bytes.
  store_->WriteRecord(1, BytesOf("the newest save"));
  EXPECT_EQ(Read(3), VectorOf(kept));
  EXPECT_EQ(Read(1), VectorOf(BytesOf("the newest save")));
  EXPECT_NE(InodeOf(RecordFolder() / "0001"), InodeOf(RecordFolder() / "0003"));
}

TEST_F(RecordCopiesTest, CopyRecordStoppedAtAnyStepLeavesTheTargetOldOrTheCopy) {
  const ByteArray kept = BytesOf("kept");
  const ByteArray older = BytesOf("older");
  // Steps: link, rename, folder flush; 3 means the copy finished.
  for (int stop = 0; stop <= 3; ++stop) {
    FileIo::Install(nullptr);
    store_->WriteRecord(1, kept);
    store_->WriteRecord(3, older);
    FileIo::Install(std::make_shared<StepIo>(stop));
    bool crashed = false;
    try {
      store_->CopyRecord(1, 3);
    } catch (const Crash&) {
      crashed = true;
    }
    FileIo::Install(nullptr);
    EXPECT_EQ(crashed, stop < 3) << stop;
    EXPECT_EQ(Read(3), VectorOf(stop > 1 ? kept : older)) << "stopped at step " << stop;
    EXPECT_EQ(Read(1), VectorOf(kept)) << stop;
  }
  // A stale temporary name left by a dead copy is cleared by the next one.
  store_->CopyRecord(1, 3);
  EXPECT_EQ(Read(3), VectorOf(kept));
}

TEST_F(RecordCopiesTest, CopyRecordWritesTheBytesWhereTheFileSystemRefusesLinks) {
  for (const int error : {EPERM, EXDEV, EMLINK, ENOTSUP}) {
    FileIo::Install(nullptr);
    store_->WriteRecord(1, BytesOf("kept"));
    store_->WriteRecord(3, BytesOf("older"));
    auto io = std::make_shared<StepIo>(-1, error);
    FileIo::Install(io);
    store_->CopyRecord(1, 3);
    FileIo::Install(nullptr);
    EXPECT_EQ(Read(3), VectorOf(BytesOf("kept"))) << error;
    EXPECT_EQ(ReadFileBytes(RecordFolder() / "0003"), ReadFileBytes(RecordFolder() / "0001")) << error;
    EXPECT_NE(InodeOf(RecordFolder() / "0001"), InodeOf(RecordFolder() / "0003")) << error;
    ASSERT_FALSE(io->log.empty());
    EXPECT_EQ(io->log.back(), "syncfolder") << error;
    EXPECT_FALSE(fs::exists(FileIo::TemporaryOf(RecordFolder() / "0003"))) << error;
  }
}

TEST_F(RecordCopiesTest, CopyingAMissingRecordRaisesAndLeavesTheTarget) {
  store_->WriteRecord(3, BytesOf("older"));
  EXPECT_THROW(store_->CopyRecord(1, 3), sys::FileNotFoundException);
  EXPECT_EQ(Read(3), VectorOf(BytesOf("older")));
  EXPECT_FALSE(fs::exists(FileIo::TemporaryOf(RecordFolder() / "0003")));
}

TEST_F(RecordCopiesTest, WhileTheInputRecorderRunsNoCopyIsWritten) {
  store_->WriteRecord(1, BytesOf("kept"));
  store_->WriteRecord(3, BytesOf("older"));
  ActionReplay::Mode = 1;
  const int32_t ids[] = {1, 5};
  store_->WriteRecords(ids, BytesOf("new"));
  store_->CopyRecord(1, 3);
  ActionReplay::Mode = 0;
  EXPECT_EQ(Read(1), VectorOf(BytesOf("kept")));
  EXPECT_FALSE(store_->ExistRecord(5));
  EXPECT_EQ(Read(3), VectorOf(BytesOf("older")));
}

}  // namespace
}  // namespace storetest
