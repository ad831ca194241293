// The order in which one game save puts its records on the disk: each
// backup is kept and flushed with its folder before the record it keeps is
// replaced, a record and its mirror share one folder flush, and the game
// records are on the disk before the system save is touched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::ByteArray;
using orvel::RecordStore;
using orvel::String;

// Records the renames, links and folder flushes of the record files.
class OrderIo : public orvel::FileIo {
 public:
  void Rename(const fs::path& from, const fs::path& to) override {
    log.push_back("rename " + to.filename().string());
    orvel::FileIo::Rename(from, to);
  }
  void Link(const fs::path& from, const fs::path& to) override {
    log.push_back("link " + from.filename().string());
    orvel::FileIo::Link(from, to);
  }
  void SyncFolder(const fs::path& folder) override {
    log.push_back("flush");
    orvel::FileIo::SyncFolder(folder);
  }
  std::size_t Write(int fd, const uint8_t* data, std::size_t size) override {
    if (log.empty() || log.back() != "write") log.push_back("write");
    return orvel::FileIo::Write(fd, data, size);
  }
  std::vector<std::string> log;
};

class SaveCopiesTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    PutSavableGame(app, 3);
    AppDataNoBackupYet();
  }
  // The first save writes records with nothing to keep.
  void AppDataNoBackupYet() { App().SaveGame(false, true); }
  static ByteArray Record(int32_t r) { return RecordStore::ReadRecord(AppData::RS_SYSTEM, r); }
  static std::vector<uint8_t> Bytes(const ByteArray& a) { return {a.begin(), a.end()}; }
};

TEST_F(SaveCopiesTest, EachBackupIsOnTheDiskBeforeItsRecordIsReplaced) {
  AppData& app = App();
  const std::vector<uint8_t> previous = Bytes(Record(AppData::RSSYS_SAVE1));
  const std::vector<uint8_t> previousSystem = Bytes(Record(AppData::RSSYS_SYSSAVE));
  app.save_->lngs[AppData::SAVEL_MONEY] = 4321;
  auto io = std::make_shared<OrderIo>();
  orvel::FileIo::Install(io);
  app.SaveGame(false, true);
  orvel::FileIo::Install(nullptr);

  const std::vector<std::string> expected = {
      // the game save's backup: the stored file of record 1 kept as record 3
      "link 0001", "rename 0003", "flush",
      // the record and its mirror (both written before either is renamed)
      "write", "rename 0001", "rename 0005", "flush",
      // the system save: its backup, then the record and its mirror
      "link 0000", "rename 0002", "flush",
      "write", "rename 0000", "rename 0004", "flush"};
  EXPECT_EQ(io->log, expected);

  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_BACKUP)), previous);
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SYSSAVE_BACKUP)), previousSystem);
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(Record(AppData::RSSYS_SAVE_MIRROR)));
  auto saved = AppData::NewGameSave();
  saved->Load(Record(AppData::RSSYS_SAVE1));
  EXPECT_EQ(saved->lngs[AppData::SAVEL_MONEY], 4321);
  EXPECT_EQ(AppData::saveLine_, 31);
}

// The mirror cannot be written: the record is replaced, and the slot
// summary and the progress mark follow it as they would without the mirror.
class FullAtMirrorIo : public orvel::FileIo {
 public:
  int OpenForWrite(const fs::path& path) override {
    if (path.filename() == ".0005.tmp") orvel::FileIo::ThrowErrno(ENOSPC, "cannot write", path);
    return orvel::FileIo::OpenForWrite(path);
  }
};

TEST_F(SaveCopiesTest, AFailedMirrorLeavesTheNewRecordWithItsSummaryAndLogsTheMark) {
  AppData& app = App();
  const std::vector<uint8_t> mirror = Bytes(Record(AppData::RSSYS_SAVE_MIRROR));
  app.save_->lngs[AppData::SAVEL_MONEY] = 987;
  AppData::saveLine_ = 0;
  orvel::FileIo::Install(std::make_shared<FullAtMirrorIo>());
  EXPECT_ANY_THROW(app.SaveGame(false, true));
  orvel::FileIo::Install(nullptr);
  auto saved = AppData::NewGameSave();
  saved->Load(Record(AppData::RSSYS_SAVE1));
  EXPECT_EQ(saved->lngs[AppData::SAVEL_MONEY], 987);
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_MIRROR)), mirror);
  EXPECT_EQ(AppData::saveLine_, 31);
  EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_SAVE1_MONEY], String(u"987"));
}

}  // namespace
}  // namespace gametest
