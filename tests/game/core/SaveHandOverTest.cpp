// A save made by a frame update hands its files to the save worker and the
// frame goes on; whatever comes next (a load, a second save, the pause or
// stop a phone may kill the application in, the quit) finds every file of
// that save on the disk; and a write that fails in the background reaches the next frame
// update as the failure of the save, telling whether the game went in. A
// system save of a frame, and the load's, go to the worker the same way,
// in order behind the game saves, and a failure reaches its caller's
// reaction on the next frame.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/forms/FormManagerBase.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/core/AppData.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::ByteArray;
using orvel::RecordStore;
using orvel::SaveWriter;
using orvel::String;

// Holds the first hard link (the backup link a save starts with) until it
// is let go, and names the files renamed into place, in order.
class HeldIo : public orvel::FileIo {
 public:
  void Link(const fs::path& from, const fs::path& to) override {
    if (!passed_.exchange(true)) {
      EXPECT_TRUE(testsupport::SpinUntil([this] { return open.load(); })) << "the write was never let go";
    }
    orvel::FileIo::Link(from, to);
  }
  void Rename(const fs::path& from, const fs::path& to) override {
    {
      std::lock_guard lock(mutex_);
      renamed_.push_back(to.filename().string());
    }
    orvel::FileIo::Rename(from, to);
  }
  std::vector<std::string> Renamed() const {
    std::lock_guard lock(mutex_);
    return renamed_;
  }
  std::atomic<bool> open{false};

 private:
  std::atomic<bool> passed_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> renamed_;
};

// Fails the rename of one file into place, as a full disk would.
class FailingRenameIo : public orvel::FileIo {
 public:
  explicit FailingRenameIo(std::string file) : file_(std::move(file)) {}
  void Rename(const fs::path& from, const fs::path& to) override {
    if (to.filename() == file_) orvel::FileIo::ThrowErrno(ENOSPC, "cannot rename", to);
    orvel::FileIo::Rename(from, to);
  }

 private:
  std::string file_;
};

// A screen whose update saves the game when asked to.
class SavingForm : public orvel::FormBase {
 public:
  SavingForm() : orvel::FormBase(AppData::FORMID_GAME) {}
  bool Init() override { return true; }
  bool Update() override {
    if (saveNext.exchange(false)) AppData::GetInstance().SaveGame(false, true);
    return true;
  }
  bool Finish() override { return true; }
  std::atomic<bool> saveNext{false};
};

class SaveHandOver : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    PutSavableGame(app, 3);
    app.save_->lngs[AppData::SAVEL_MONEY] = 1000;
    // Outside a frame the save waits for its files: this one is the old game.
    app.SaveGame(false, true);
    ASSERT_EQ(Money(AppData::RSSYS_SAVE1), 1000);
    forms_.Push(form_);
    forms_.Execute();
  }
  void TearDown() override {
    orvel::FileIo::Install(nullptr);
    SaveWriter::Instance().AwaitIdle();
    GameWorld::TearDown();
  }

  // One frame update whose screen saves the game with that money.
  void FrameSave(int64_t money) {
    App().save_->lngs[AppData::SAVEL_MONEY] = money;
    form_->saveNext.store(true);
    // The repaint between two frames, which lets the screen update again.
    if (form_->GetProcessMode() == orvel::FormManagerBase::MODE_DRAW) {
      form_->SetProcessMode(orvel::FormManagerBase::MODE_UPDATE);
    }
    forms_.Execute();
    ASSERT_FALSE(form_->saveNext.load()) << "the screen did not save";
  }
  static int64_t Money(int32_t record) {
    auto saved = AppData::NewGameSave();
    saved->Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, record));
    return saved->lngs[AppData::SAVEL_MONEY];
  }
  static std::string FileOf(int32_t record) {
    return fs::path(RecordStore::GetFileName(AppData::RS_SYSTEM, record).ToUtf8()).filename().string();
  }

  orvel::FormManagerBase forms_;
  std::shared_ptr<SavingForm> form_ = std::make_shared<SavingForm>();
};

TEST_F(SaveHandOver, WhatFollowsASaveOfAFrameFindsEveryFileOfIt) {
  const struct Case {
    const char* name;
    std::function<void()> next;   // while the save's write is held
    std::function<void()> check;  // once it has returned
  } cases[] = {
      {"a load",
       [this] { App().LoadGame(0, ByteArray()); },
       [this] { EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], 2000) << "the load read the old game"; }},
      {"a second save",
       [this] {
         FrameSave(3000);
         SaveWriter::Instance().AwaitIdle();
       },
       [] {
         // The second save's backup is the first save's record, whole.
         EXPECT_EQ(Money(AppData::RSSYS_SAVE_BACKUP), 2000);
         EXPECT_EQ(Money(AppData::RSSYS_SAVE1), 3000);
         EXPECT_EQ(Money(AppData::RSSYS_SAVE_MIRROR), 3000);
       }},
      {"the pause",
       [this] {
         app_.OnPauseChange(true);
         app_.OnPauseChange(false);
       },
       [] {}},
      {"the stop",
       [this] {
         app_.OnFocusChange(false);
         app_.OnFocusChange(true);
       },
       [] {}},
      {"the quit", [this] { app_.OnQuit(); }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto io = std::make_shared<HeldIo>();
    orvel::FileIo::Install(io);
    AppData::saveLine_ = 0;
    FrameSave(2000);
    // The frame went on while the save's files were still held back.
    EXPECT_NE(AppData::saveLine_, 31);
    EXPECT_TRUE(io->Renamed().empty());
    std::thread letGo([&io] {
      for (int i = 0; i < 50; ++i) std::this_thread::yield();
      io->open.store(true);
    });
    c.next();
    // Every file of the first save is in place by the time the next step
    // returns: the record, its mirror, the system save and its mirror.
    const std::vector<std::string> renamed = io->Renamed();
    for (int32_t record : {AppData::RSSYS_SAVE1, AppData::RSSYS_SAVE_MIRROR, AppData::RSSYS_SYSSAVE,
                           AppData::RSSYS_SYSSAVE_MIRROR}) {
      EXPECT_NE(std::find(renamed.begin(), renamed.end(), FileOf(record)), renamed.end())
          << FileOf(record) << " was not yet in place";
    }
    letGo.join();
    SaveWriter::Instance().AwaitIdle();
    orvel::FileIo::Install(nullptr);
    c.check();
    EXPECT_NO_THROW(forms_.Execute()) << "no failure is reported";
  }
}

TEST_F(SaveHandOver, AFailedBackgroundWriteReachesTheNextFrameAsTheSaveFailure) {
  const struct Case {
    const char* name;
    int32_t failing;  // the record whose rename fails
    bool saved;       // the game went in
  } cases[] = {
      {"the record", AppData::RSSYS_SAVE1, false},
      {"the system save", AppData::RSSYS_SYSSAVE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppData& app = App();
    const String before = app.sysSave_->strs[AppData::SYSSAVES_SAVE1_MONEY];
    orvel::FileIo::Install(std::make_shared<FailingRenameIo>(FileOf(c.failing)));
    EXPECT_NO_THROW(FrameSave(c.saved ? 5000 : 4000)) << "the frame that saves does not wait for the files";
    SaveWriter::Instance().AwaitIdle();
    orvel::FileIo::Install(nullptr);
    bool raised = false;
    try {
      forms_.Execute();
    } catch (const game::SavedWithoutCopiesException&) {
      raised = true;
      EXPECT_TRUE(c.saved) << "a record that did not go in was reported as saved";
    } catch (const sys::Exception&) {
      raised = true;
      EXPECT_FALSE(c.saved) << "the game went in, and the failure must say so";
    }
    EXPECT_TRUE(raised) << "the failure was never reported";
    EXPECT_NO_THROW(forms_.Execute()) << "a failure is reported once";
    // The slot summary follows the record only when the record went in.
    EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_SAVE1_MONEY], c.saved ? String(u"5000") : before);
    EXPECT_EQ(Money(AppData::RSSYS_SAVE1), c.saved ? 5000 : 1000);
  }
}

// A screen whose update runs what it is given, once.
class ActingForm : public orvel::FormBase {
 public:
  ActingForm() : orvel::FormBase(AppData::FORMID_GAME) {}
  bool Init() override { return true; }
  bool Update() override {
    if (const std::function<void()> act = std::exchange(next, nullptr)) act();
    return true;
  }
  bool Finish() override { return true; }
  std::function<void()> next;
};

class SystemSaveHandOver : public SaveHandOver {
 protected:
  void SetUp() override {
    SaveHandOver::SetUp();
    forms_.Push(actor_);
    forms_.Execute();
  }
  // One frame update whose top screen runs `act`.
  void Frame(std::function<void()> act) {
    actor_->next = std::move(act);
    if (actor_->GetProcessMode() == orvel::FormManagerBase::MODE_DRAW) {
      actor_->SetProcessMode(orvel::FormManagerBase::MODE_UPDATE);
    }
    forms_.Execute();
    ASSERT_FALSE(actor_->next) << "the screen did not act";
  }
  static std::shared_ptr<orvel::Property> SystemRecord() {
    auto saved = AppData::NewSystemSave();
    saved->Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
    return saved;
  }

  std::shared_ptr<ActingForm> actor_ = std::make_shared<ActingForm>();
};

TEST_F(SystemSaveHandOver, AFrameSystemSaveGoesOnAndItsFailureReachesItsCallersReactionOnTheNextFrame) {
  const struct Case {
    const char* name;
    std::function<void()> save;
    bool raised;  // the next frame update fails with it, as with a failed game save
  } cases[] = {
      {"a plain system save", [] { AppData::GetInstance().SaveSystem(); }, true},
      // Both go on whatever becomes of the write: it is logged or dropped.
      {"a tried system save", [] { AppData::GetInstance().TrySaveSystem(); }, false},
      {"an error log line", [] { AppData::GetInstance().AddErrorLog(u"line\n"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppData::GetInstance().sysSave_->strs[AppData::SYSSAVES_ERROR] = String(u"");
    orvel::FileIo::Install(std::make_shared<FailingRenameIo>(FileOf(AppData::RSSYS_SYSSAVE)));
    EXPECT_NO_THROW(Frame(c.save)) << "the frame that saves does not wait for the file";
    SaveWriter::Instance().AwaitIdle();
    orvel::FileIo::Install(nullptr);
    if (c.raised) {
      EXPECT_THROW(forms_.Execute(), sys::IOException);
    } else {
      EXPECT_NO_THROW(forms_.Execute());
    }
    EXPECT_NO_THROW(forms_.Execute()) << "a failure is given on once";
  }
  // The error log's text stayed in memory for the next save.
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_ERROR], String(u"line\n"));
}

TEST_F(SystemSaveHandOver, SystemSavesOfAFrameQueueBehindAHeldGameSaveWithoutWaitingAndGoInAfterIt) {
  const auto io = std::make_shared<HeldIo>();
  orvel::FileIo::Install(io);
  // The game save's write holds at its first step; the frame's error log
  // lines (the frame's failure handler writes several) hand their system
  // saves over behind it and the frame goes on.
  Frame([] {
    AppData& app = AppData::GetInstance();
    app.save_->lngs[AppData::SAVEL_MONEY] = 6000;
    app.SaveGame(false, true);
    for (const char16_t* line : {u"one\n", u"two\n", u"three\n", u"four\n"}) app.AddErrorLog(line);
  });
  EXPECT_TRUE(io->Renamed().empty()) << "the frame waited for a write";
  io->open.store(true);
  SaveWriter::Instance().AwaitIdle();
  orvel::FileIo::Install(nullptr);
  EXPECT_NO_THROW(forms_.Execute());
  const std::vector<std::string> renamed = io->Renamed();
  const auto record = std::find(renamed.begin(), renamed.end(), FileOf(AppData::RSSYS_SAVE1));
  const auto lastSystem = std::find(renamed.rbegin(), renamed.rend(), FileOf(AppData::RSSYS_SYSSAVE));
  ASSERT_NE(record, renamed.end());
  ASSERT_NE(lastSystem, renamed.rend());
  EXPECT_LT(record - renamed.begin(), renamed.rend() - lastSystem - 1) << "a system save went in before the game";
  // The last system save carries every line and the game's summary.
  const auto stored = SystemRecord();
  EXPECT_EQ(stored->strs[AppData::SYSSAVES_ERROR], String(u"one\ntwo\nthree\nfour\n"));
  EXPECT_EQ(stored->strs[AppData::SYSSAVES_SAVE1_MONEY], String(u"6000"));
  EXPECT_EQ(Money(AppData::RSSYS_SAVE1), 6000);
}

TEST_F(SystemSaveHandOver, TheLoadsSystemSaveGoesToTheWorkerAndItsFailureLeavesTheGameLoaded) {
  const struct Case {
    const char* name;
    bool fails;
  } cases[] = {{"written", false}, {"failing", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppData& app = App();
    // Another slot on the disk, which the load's system save replaces.
    app.sysSave_->ints[AppData::SYSSAVEI_CURRENT_SAVE] = 2;
    app.SaveSystem();
    const auto held = std::make_shared<HeldIo>();
    if (c.fails) {
      orvel::FileIo::Install(std::make_shared<FailingRenameIo>(FileOf(AppData::RSSYS_SYSSAVE)));
    } else {
      orvel::FileIo::Install(held);
    }
    // Outside a frame, as the title's worker loads: the load returns while
    // its system save's write is still held back.
    EXPECT_NO_THROW(app.LoadGame(0, ByteArray()));
    if (!c.fails) {
      EXPECT_TRUE(held->Renamed().empty()) << "the load waited for its system save";
    }
    held->open.store(true);
    SaveWriter::Instance().AwaitIdle();
    orvel::FileIo::Install(nullptr);
    EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], 1000) << "the game is loaded";
    EXPECT_NO_THROW(forms_.Execute()) << "a failure is logged, not raised";
    EXPECT_EQ(SystemRecord()->ints[AppData::SYSSAVEI_CURRENT_SAVE], c.fails ? 2 : 0);
  }
}

}  // namespace
}  // namespace gametest
