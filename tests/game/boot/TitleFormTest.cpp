// The title screen: the menu's timeout, continuing with its fallbacks, the
// long press that opens support, the ranking rise, and the data transfer.
// The transfer runs against the service stand-in: the send, the poll every
// 10 seconds, the receive, a refused payload, the cancel and its question.
// A loopback service stays for the answers the stand-in never gives: a data
// code the game must not show, a state poll held at the service while the
// cancel is asked and confirmed, a payload packed behind "ZIP", and a
// complete that fails after the records were written.

#include <gtest/gtest.h>

#include <functional>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/io/net/Http.h"
#include "framework/io/serial/Property.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/boot/SpForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/GamePad.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/online/MigrationData.h"
#include "game/online/MyMigration.h"
#include "tests/game/boot/BootFormTestPeer.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/SaveFixture.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Codes.h"
#include "tools/standin/Scripts.h"

namespace game {
// What the code panel hands to the title when it finishes.
class TitleFormTestPeer {
 public:
  static void Entered(TitleForm& form, const orvel::String& code) { form.startMigrationRead(code); }
  // The title's dialog slot: the dialog it still reads an answer from.
  static std::shared_ptr<SubForm> Dialog(const TitleForm& form) { return form.dialog_; }
};
}  // namespace game

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::MigrationData;
using game::SubForm;
using game::TitleForm;
using orvel::ByteArray;
using orvel::Canvas;
using orvel::OrvelBase;
using orvel::RecordStore;
using orvel::String;

std::vector<uint8_t> Vec(const ByteArray& a) {
  return a.IsNull() ? std::vector<uint8_t>{} : std::vector<uint8_t>(a.Data(), a.Data() + a.Length());
}

ByteArray GameSave(int64_t money) {
  SaveFixture f;
  f.money = money;
  return f.Write();
}

// A service client already logged in, at the loopback server.
using LoopbackClient = servicetest::LoggedInClient<>;

// What the loopback migration script saw and answers, by mode.
struct Migration {
  std::mutex mutex;
  std::vector<std::string> modes;
  std::string startAnswer = "OK\nAbc123";
  std::string readAnswer;  // answered to the next GET only
  std::string stateAnswer = "OK\n0";
  // While set, a state or cancel request waits (answering "OK\n0" once let
  // go); held counts the requests that waited.
  bool hold = false;
  int held = 0;
  std::string heldAnswer = "OK\n0";
  std::condition_variable released;
};

Migration& Service() {
  static Migration m;
  return m;
}

const ByteArray& QueryKey() {
  static const ByteArray key = {0x42, 0x24};
  return key;
}

testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    auto handle = [](const httplib::Request& req, httplib::Response& res) {
      auto& m = Service();
      std::unique_lock lock(m.mutex);
      // The mode travels scrambled; the body and the order tell the steps.
      std::string mode = req.method == "POST" ? "start" : "get";
      m.modes.push_back(mode);
      if (req.method == "POST") {
        res.set_content(m.startAnswer, "application/octet-stream");
      } else if (!m.readAnswer.empty()) {
        // The payload once; the complete request after it gets the state.
        res.set_content(m.readAnswer, "application/octet-stream");
        m.readAnswer.clear();
      } else if (m.hold) {
        ++m.held;
        m.released.wait_for(lock, std::chrono::seconds(10), [&m] { return !m.hold; });
        res.set_content(m.heldAnswer, "application/octet-stream");
      } else {
        res.set_content(m.stateAnswer, "application/octet-stream");
      }
    };
    s.Get(R"(/android/gm\d+/cgi/migration\.php)", handle);
    s.Post(R"(/android/gm\d+/cgi/migration\.php)", handle);
  });
  return server;
}

class TitleWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::Config::POST_MARK = false;
    OrvelBase::SetOfflineMode(true);
    AppData& app = App();
    app.InitSystemSaveData();
    title_ = std::make_shared<TitleForm>();
    app.frmTitle_ = title_;
    FormManager::GetInstance().Push(title_);
    FormManager::GetInstance().ExecuteInitAndFinish();
    // The music thread sleeps on the test's clock: let it end first.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return title_->IsMusicDone(); }, [&] { app_.ExecuteUIMethods(); }));
  }
  void TearDown() override {
    title_->Finish();
    if (auto dialog = orvel::Dialog::Current()) dialog->Finish();
    OrvelBase::SetInstance(nullptr);
    OrvelBase::SetOfflineMode(false);
    orvel::ScrambleSettings::ResetForTest();
    game::MyMigration::RebootHook = nullptr;
    GameWorld::TearDown();
  }
  // The service at the loopback server.
  void Online() {
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::ScrambleSettings::SetQueryKey(QueryKey());
    orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
    orvel::Config::HTTPS = false;  // the loopback server speaks plain HTTP
    OrvelBase::SetOfflineMode(false);
    OrvelBase::SetInstance(std::make_shared<LoopbackClient>(Server().Url("/")));
    std::lock_guard lock(Service().mutex);
    Service().modes.clear();
    Service().readAnswer.clear();
    Service().stateAnswer = "OK\n0";
    Service().hold = false;
    Service().held = 0;
    Service().heldAnswer = "OK\n0";
  }
  // Waits for the worker, serving the UI thread meanwhile.
  void Wait() {
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !title_->IsThreadRunning(); },
                                       [&] { app_.ExecuteUIMethods(); }));
  }
  // A locked device whose state poll waits at the service (to answer
  // heldAnswer once released), with the cancel question asked over it; the
  // cancel itself would answer -1. Gives the count of requests so far.
  std::function<size_t()> HoldAPollAndAskToCancel(const std::string& heldAnswer) {
    Online();
    MigrationState() = 0;
    App().sysSave_->strs[AppData::SYSSAVES_MIGRATION_CODE] = String(u"Abc123");
    {
      std::lock_guard lock(Service().mutex);
      Service().hold = true;
      Service().heldAnswer = heldAnswer;
      Service().stateAnswer = "OK\n-1";
    }
    Step();  // takes the first poll time
    clock_->Advance(10001);
    pollStart_ = clock_->NowMillis();
    Canvas& canvas = Canvas::GetInstance();
    canvas.DecideKeyState();
    title_->Update();  // the poll starts and waits at the service
    EXPECT_TRUE(testsupport::SpinUntil(
        [] {
          std::lock_guard lock(Service().mutex);
          return Service().held == 1;
        },
        [&] { app_.ExecuteUIMethods(); }));
    canvas.SetSoftLabel(1, AppData::softLabels_[TitleForm::SOFTLABEL_CANCEL]);
    canvas.KeyDown(Canvas::KEY_SOFT2, true);
    canvas.DecideKeyState();
    title_->Update();
    canvas.KeyUp(Canvas::KEY_SOFT2);
    EXPECT_EQ(TopText(), "データ移行を中止します");
    return [] {
      std::lock_guard lock(Service().mutex);
      return Service().modes.size();
    };
  }
  // One update, and the worker it started run to its end.
  void Step() {
    Canvas::GetInstance().DecideKeyState();
    title_->Update();
    Wait();
  }
  std::shared_ptr<SubForm> Top() {
    return std::dynamic_pointer_cast<SubForm>(FormManager::GetInstance().GetTopForm());
  }
  std::string TopText() {
    auto top = Top();
    return top ? top->GetText().ToUtf8() : std::string("<no dialog>");
  }
  // Closes the dialog on top with an answer.
  void Answer(int32_t result) {
    auto top = Top();
    ASSERT_NE(top, nullptr);
    top->Pop(result);
    FormManager::GetInstance().ExecuteInitAndFinish();
  }
  // Closes the dialog on top with its back label, as the player does: it
  // pops with no answer.
  void Back() {
    FormManager::GetInstance().ExecuteInitAndFinish();
    auto top = Top();
    ASSERT_NE(top, nullptr);
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSoftLabel(1, AppData::softLabels_[SubForm::SOFTLABEL_BACK]);
    canvas.KeyDown(Canvas::KEY_SOFT2, true);
    canvas.DecideKeyState();
    top->Update();
    canvas.KeyUp(Canvas::KEY_SOFT2);
    canvas.DecideKeyState();
    FormManager::GetInstance().ExecuteInitAndFinish();
    ASSERT_NE(Top(), top) << "the dialog closed";
    ASSERT_EQ(top->result_, -1) << "with no answer";
  }
  // One update with the key pressed in it.
  void Press(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(key, true);
    canvas.DecideKeyState();
    title_->Update();
    canvas.KeyUp(key);
    canvas.DecideKeyState();
  }
  void SetSlotUsed() { App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] = 20240101; }
  // Continues a damaged record 1 with a backup (record 3) that is no save:
  // the title asks whether to go back to it. Gives the two records' bytes.
  std::pair<ByteArray, ByteArray> ContinueToTheRestoreQuestion() {
    SetSlotUsed();
    const ByteArray broken = {1, 2, 3}, backup = {4, 5, 6, 7};
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, broken);
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE_BACKUP, backup);
    title_->ContinueGame();
    Wait();
    Step();
    return {broken, backup};
  }
  // A debug build continues a saved game: the clock-shift window on top.
  std::shared_ptr<SubForm> ContinueToTheClockShift() {
    orvel::Config::DEBUG = true;
    SetSlotUsed();
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, GameSave(1));
    title_->ContinueGame();
    Wait();
    Step();
    return Top();
  }
  int32_t& MigrationState() { return App().sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE]; }
  // The virtual time the held poll started at.
  int64_t pollStart_ = 0;

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<TitleForm> title_;
};

TEST_F(TitleWorld, TheMenuHidesOnThe209thIdleUpdate) {
  for (int i = 1; i <= 208; ++i) {
    title_->Update();
    ASSERT_TRUE(title_->IsMenuShown()) << i;
  }
  title_->Update();
  EXPECT_FALSE(title_->IsMenuShown());
  // The first key after that only shows the menu again.
  Canvas& canvas = Canvas::GetInstance();
  canvas.KeyDown(Canvas::KEY_RIGHT, true);
  canvas.DecideKeyState();
  title_->Update();
  canvas.KeyUp(Canvas::KEY_RIGHT);
  EXPECT_TRUE(title_->IsMenuShown());
  EXPECT_EQ(title_->GetTouchValue(TitleForm::TOUCH_MENU_SELECT, 0), 0) << "the key moved no cursor";
}

TEST_F(TitleWorld, AFingerOnTheViewKeepsTheMenu) {
  for (int i = 1; i <= 200; ++i) title_->Update();
  game::GameView::GetInstance().SetTouch(true);
  title_->Update();
  game::GameView::GetInstance().SetTouch(false);
  // The idle count starts again from 0 at the touch: 113 more updates keep
  // the menu, the next hides it.
  for (int i = 1; i <= 113; ++i) {
    title_->Update();
    ASSERT_TRUE(title_->IsMenuShown()) << i;
  }
  title_->Update();
  EXPECT_FALSE(title_->IsMenuShown());
}

TEST_F(TitleWorld, AGameStartedAfterAReturnToTheTitleDropsTheLastGamesRunTimeState) {
  App().reservedAllInit_ = true;
  App().fighters_.push_back(nullptr);
  App().bullets_.push_back(nullptr);
  SetSlotUsed();
  title_->ContinueGame();  // the slot holds nothing to load: only the first step matters
  Wait();
  EXPECT_FALSE(App().reservedAllInit_);
  EXPECT_TRUE(App().fighters_.empty());
  EXPECT_TRUE(App().bullets_.empty());  // a battle's shots go with it
}

TEST_F(TitleWorld, WithoutAJingleTheTitleMusicStartsAtOnce) {
  EXPECT_TRUE(title_->IsPlaneGo());
  EXPECT_EQ(App().GetBgm(), 1);
}

TEST_F(TitleWorld, ContinuingAnEmptySlotSaysThereIsNoSave) {
  title_->ContinueGame();
  EXPECT_EQ(TopText(), "セーブデータがありません");
  EXPECT_EQ(title_->GetThreadState(), TitleForm::THSTATE_NONE);
}

TEST_F(TitleWorld, ASlotBeyondTheDateSlotsCountsAsTheFirst) {
  App().sysSave_->ints[AppData::SYSSAVEI_CURRENT_SAVE] = 40;
  title_->Init();
  title_->ContinueGame();
  EXPECT_EQ(TopText(), "セーブデータがありません");
}

TEST_F(TitleWorld, LeavingTheTitleHidesTheVersionMark) {
  game::GamePad::versionVisible_ = true;
  title_->Finish();
  EXPECT_FALSE(game::GamePad::versionVisible_);
  EXPECT_TRUE(title_->IsMusicDone());
}

TEST_F(TitleWorld, ASavedGameLoadsAndTheTitleFadesIntoTheBase) {
  SetSlotUsed();
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, GameSave(4321));
  title_->ContinueGame();
  Wait();
  Step();
  ASSERT_EQ(title_->GetState(), TitleForm::STATE_CLOSE) << TopText();
  ASSERT_NE(App().save_, nullptr);
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], 4321);
  for (int i = 0; i < 12; ++i) title_->Update();
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_NE(std::dynamic_pointer_cast<game::GameForm>(App().frmGame_), nullptr);
}

TEST_F(TitleWorld, ADebugBuildMayShiftTheLoadedGamesClock) {
  auto shift = ContinueToTheClockShift();
  ASSERT_NE(shift, nullptr);
  EXPECT_EQ(shift->type_, 138);
  EXPECT_EQ(title_->GetState(), TitleForm::STATE_MENU);
  const int64_t offset = App().save_->lngs[AppData::SAVEL_OFFSETTIME];
  shift->value1_ = 3;
  Answer(0);
  title_->Update();
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_OFFSETTIME], offset + 3 * 3600000);
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_BEGIN_TIME], AppData::GetTimeMillis());
  EXPECT_EQ(title_->GetState(), TitleForm::STATE_CLOSE);
}

TEST_F(TitleWorld, ACorruptSaveLoadsTheMirrorAndWritesItBack) {
  SetSlotUsed();
  const ByteArray mirror = GameSave(999);
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, ByteArray{1, 2, 3});
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE_MIRROR, mirror);
  title_->ContinueGame();
  Wait();
  Step();
  ASSERT_EQ(title_->GetState(), TitleForm::STATE_CLOSE) << TopText();
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], 999);
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(mirror));
}

TEST_F(TitleWorld, TheBackupIsOfferedOnceAndThenTheLoadFails) {
  const auto [broken, backup] = ContinueToTheRestoreQuestion();
  EXPECT_EQ(TopText(), "ロードに失敗しました\n１つ前のデータへ戻しますか？");
  EXPECT_EQ(App().save_, nullptr);
  Answer(0);  // はい: the two records swap and the load runs again
  Step();
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(backup));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE_BACKUP)), Vec(broken));
  Step();
  EXPECT_EQ(TopText(), "ロードに失敗しました") << "offered once per visit";
  EXPECT_EQ(title_->GetState(), TitleForm::STATE_MENU);
}

// Notes, for every file write of records 1 and 3, whether the writing
// thread holds the save lock.
class SaveLockProbe : public orvel::FileIo {
 public:
  int OpenForWrite(const std::filesystem::path& path) override {
    const std::string name = path.filename().string();
    for (const int32_t record : {AppData::RSSYS_SAVE1, AppData::RSSYS_SAVE_BACKUP}) {
      if (name.find(RecordStore::GetFileName(AppData::RS_SYSTEM, record).ToUtf8()) != std::string::npos) {
        std::lock_guard lock(mutex_);
        writes_.emplace_back(record, AppData::GetInstance().HoldsSaveLock());
      }
    }
    return orvel::FileIo::OpenForWrite(path);
  }
  std::vector<std::pair<int32_t, bool>> Writes() {
    std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<int32_t, bool>> writes_;
};

TEST_F(TitleWorld, RecoveredAndRestoredRecordsAreWrittenUnderTheSaveLock) {
  SetSlotUsed();
  const ByteArray mirror = GameSave(999);
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, ByteArray{1, 2, 3});
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE_MIRROR, mirror);
  auto probe = std::make_shared<SaveLockProbe>();
  orvel::FileIo::Install(probe);
  const sys::ScopeGuard uninstall([] { orvel::FileIo::Install(nullptr); });
  title_->ContinueGame();
  Wait();
  Step();
  ASSERT_EQ(title_->GetState(), TitleForm::STATE_CLOSE) << TopText();
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(mirror));
  std::vector<std::pair<int32_t, bool>> writes = probe->Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], std::make_pair(AppData::RSSYS_SAVE1, true)) << "the mirror written back";
  EXPECT_FALSE(App().HoldsSaveLock()) << "released afterwards";
}

// A data folder that takes no file: a full disk (ENOSPC) or a read-only
// folder (EROFS, which the tests' user would otherwise write through).
class FullDisk : public orvel::FileIo {
 public:
  explicit FullDisk(int err = ENOSPC) : err_(err) {}
  int OpenForWrite(const std::filesystem::path& path) override { ThrowErrno(err_, "cannot write", path); }

 private:
  int err_;
};

// The title's steps on a data folder that takes no write: the game that was
// saved is played, whatever of its bookkeeping could not be written.
TEST_F(TitleWorld, AFullDataFolderStillContinuesTheSavedGame) {
  struct Case {
    const char* what;
    bool damagedRecord;  // record 1 damaged, its mirror good
  };
  for (const Case& c : {Case{"record 1", false}, Case{"the mirror, not written back", true}}) {
    SCOPED_TRACE(c.what);
    title_->ChangeState(TitleForm::STATE_MENU);
    SetSlotUsed();
    const ByteArray broken{1, 2, 3};
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, c.damagedRecord ? broken : GameSave(4321));
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE_MIRROR, GameSave(999));
    orvel::FileIo::Install(std::make_shared<FullDisk>());
    const sys::ScopeGuard uninstall([] { orvel::FileIo::Install(nullptr); });
    // Entering the title writes the system save too.
    ASSERT_NO_THROW(title_->Init());
    title_->ContinueGame();
    Wait();
    Step();
    ASSERT_EQ(title_->GetState(), TitleForm::STATE_CLOSE) << TopText();
    EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], c.damagedRecord ? 999 : 4321);
    if (c.damagedRecord) {
      EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(broken));
    }
  }
}

// Data folders left in hostile states, each started as the device starts
// (the boot's system save, then the title's continue): each ends in the
// newest good game, or the backup offered, or "no save data" when no record
// holds a game, and never offers a new game over a good one.
TEST_F(TitleWorld, AHostileDataFolderEndsInTheNewestGoodGame) {
  namespace fs = std::filesystem;
  const ByteArray newer = GameSave(2), older = GameSave(1), broken{1, 2, 3};
  auto systemSave = [] {
    auto p = AppData::NewSystemSave();
    p->ints[AppData::SYSSAVEI_SAVE1_DATE] = 20240101;
    return p->ToByteArray();
  };
  const auto folder = temp_.Path() / "data" / "rs";
  const auto file = [&folder](int32_t record) {
    return folder / RecordStore::GetFileName(AppData::RS_SYSTEM, record).ToUtf8();
  };
  struct Case {
    const char* what;
    std::function<void()> spoil;  // after every record holds its game
    int err;                      // writes fail with it; 0: they go through
    int64_t money;                // the game played; -1: the text below
    const char* text;
  };
  const Case cases[] = {
      {"every record", [] {}, 0, 2, nullptr},
      {"record 1 missing", [&] { fs::remove(file(1)); }, 0, 2, nullptr},
      {"records 0 to 4 missing, a lone mirror",
       [&] {
         for (int32_t r = 0; r <= 4; ++r) fs::remove(file(r));
       },
       0, 2, nullptr},
      {"record 1 a folder",
       [&] {
         fs::remove(file(1));
         fs::create_directory(file(1));
       },
       0, 2, nullptr},
      {"record 1 a link to the backup",
       [&] {
         fs::remove(file(1));
         fs::create_symlink(file(3), file(1));
       },
       0, 2, nullptr},
      {"record 1 damaged on a full disk", [&] { testsupport::WriteFileBytes(file(1), {9, 9, 9}); }, ENOSPC, 2,
       nullptr},
      {"record 1 damaged in a read-only folder", [&] { testsupport::WriteFileBytes(file(1), {9, 9, 9}); }, EROFS, 2,
       nullptr},
      {"a full disk, the mirror missing", [&] { fs::remove(file(5)); }, ENOSPC, 2, nullptr},
      {"a read-only folder, the system save and its copies missing",
       [&] {
         for (const int32_t r : {0, 2, 4}) fs::remove(file(r));
       },
       EROFS, 2, nullptr},
      {"record 1 and its mirror damaged",
       [&] {
         RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, broken);
         RecordStore::WriteRecord(0, AppData::RSSYS_SAVE_MIRROR, broken);
       },
       0, -1, "ロードに失敗しました\n１つ前のデータへ戻しますか？"},
      {"no game in any record",
       [&] {
         for (const int32_t r : {1, 3, 5}) fs::remove(file(r));
         auto p = AppData::NewSystemSave();
         RecordStore::WriteRecord(0, AppData::RSSYS_SYSSAVE, p->ToByteArray());
       },
       0, -1, "セーブデータがありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordStore::OpenRecordStore(AppData::RS_SYSTEM)->RemoveAllRecord();
    for (const int32_t r : {0, 2, 4}) RecordStore::WriteRecord(0, r, systemSave());
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, newer);
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE_MIRROR, newer);
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE_BACKUP, older);
    c.spoil();
    App().save_.reset();
    if (c.err != 0) orvel::FileIo::Install(std::make_shared<FullDisk>(c.err));
    const sys::ScopeGuard uninstall([] { orvel::FileIo::Install(nullptr); });
    game::BootForm boot;
    game::BootFormTestPeer::LoadSystemSave(boot);
    title_->ChangeState(TitleForm::STATE_MENU);
    ASSERT_NO_THROW(title_->Init());
    title_->ContinueGame();
    Wait();
    Step();
    if (c.money >= 0) {
      ASSERT_EQ(title_->GetState(), TitleForm::STATE_CLOSE) << TopText();
      EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], c.money);
    } else {
      EXPECT_EQ(TopText(), c.text);
      EXPECT_EQ(App().save_, nullptr) << "nothing played, no new game started";
      if (std::string(c.text).starts_with("ロードに失敗しました\n")) {
        // はい: the backup, the older game, is played.
        Answer(0);
        Step();
        Step();
        ASSERT_NE(App().save_, nullptr) << TopText();
        EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], 1);
      } else {
        Answer(-1);
      }
    }
  }
}

TEST_F(TitleWorld, TheBackupExchangeRunsUnderTheSaveLock) {
  SetSlotUsed();
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, ByteArray{1, 2, 3});
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE_BACKUP, ByteArray{4, 5, 6, 7});
  title_->ContinueGame();
  Wait();
  Step();
  ASSERT_EQ(TopText(), "ロードに失敗しました\n１つ前のデータへ戻しますか？");
  auto probe = std::make_shared<SaveLockProbe>();
  orvel::FileIo::Install(probe);
  const sys::ScopeGuard uninstall([] { orvel::FileIo::Install(nullptr); });
  Answer(0);
  Step();
  const std::vector<std::pair<int32_t, bool>> expected{{AppData::RSSYS_SAVE1, true},
                                                       {AppData::RSSYS_SAVE_BACKUP, true}};
  EXPECT_EQ(probe->Writes(), expected);
  EXPECT_FALSE(App().HoldsSaveLock());
}

TEST_F(TitleWorld, HoldingPoundFor81UpdatesOpensSupport) {
  Canvas& canvas = Canvas::GetInstance();
  canvas.KeyDown(Canvas::KEY_POUND, false);
  for (int i = 1; i <= 80; ++i) {
    canvas.DecideKeyState();
    title_->Update();
  }
  // Released for one update: the count starts again.
  canvas.KeyUp(Canvas::KEY_POUND);
  canvas.DecideKeyState();
  title_->Update();
  canvas.KeyDown(Canvas::KEY_POUND, false);
  for (int i = 1; i <= 80; ++i) {
    canvas.DecideKeyState();
    title_->Update();
  }
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_EQ(std::dynamic_pointer_cast<game::SpForm>(FormManager::GetInstance().GetTopForm()), nullptr);
  canvas.DecideKeyState();
  title_->Update();
  canvas.KeyUp(Canvas::KEY_POUND);
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_NE(std::dynamic_pointer_cast<game::SpForm>(FormManager::GetInstance().GetTopForm()), nullptr);
}

TEST(TitleRanking, APlaceIsTheTextBeforeTheSlash) {
  EXPECT_EQ(TitleForm::RankPlace(u"12/3000"), 12);
  EXPECT_EQ(TitleForm::RankPlace(u"7"), 7);
  EXPECT_EQ(TitleForm::RankPlace(u""), 0);
  EXPECT_EQ(TitleForm::RankPlace(u"x/1"), 0);
}

TEST_F(TitleWorld, TheRankingRiseComparesWithTheLastVisit) {
  auto& strs = App().sysSave_->strs;
  strs[AppData::SYSSAVES_RANK_PLAYSCORE] = String(u"10/500");
  strs[AppData::SYSSAVES_RANK_PLAYSCORE_OLD] = String(u"25/500");
  strs[AppData::SYSSAVES_RANK_CHALLENGE] = String(u"8/90");
  strs[AppData::SYSSAVES_RANK_CHALLENGE_OLD] = String(u"3/90");
  title_->Init();
  EXPECT_EQ(title_->GetRankingUp()[0], 15);
  EXPECT_EQ(title_->GetRankingUp()[1], -5);
  ASSERT_EQ(title_->GetRankList(), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(title_->GetRankTexts()[0][1], String(u"10位"));
  EXPECT_EQ(title_->GetRankTexts()[0][2], String(u"+15"));
  EXPECT_EQ(title_->GetRankTexts()[1][2], String(u"")) << "a fall shows no rise";
  // The current texts become the old ones, also in the stored system save.
  auto stored = AppData::NewSystemSave();
  stored->Load(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(stored->strs[AppData::SYSSAVES_RANK_PLAYSCORE_OLD], String(u"10/500"));
  EXPECT_EQ(stored->strs[AppData::SYSSAVES_RANK_CHALLENGE_OLD], String(u"8/90"));
}

TEST_F(TitleWorld, EveryVisitRebuildsTheCharactersFromTheirLines) {
  AppData& app = App();
  app.characterSource_ = orvel::StringArray{CharacterRow().Line(), CharacterRow().Set(0, "Ben Ono").Line()};
  title_->Init();
  ASSERT_EQ(app.characters_.Length(), 2);
  const auto first = app.characters_[0];
  EXPECT_EQ(app.characters_[1]->name_, String(u"Ben Ono"));
  first->name_ = String(u"changed in play");
  title_->Init();
  ASSERT_EQ(app.characters_.Length(), 2);
  EXPECT_NE(app.characters_[0], first);
  EXPECT_EQ(app.characters_[0]->name_, String(u"Aki Mori"));
}

TEST_F(TitleWorld, StartOnAnEmptySlotOpensTheNewGameScreenAndItsChoiceStartsTheWorker) {
  Canvas& canvas = Canvas::GetInstance();
  canvas.KeyDown(Canvas::KEY_SELECT, true);
  canvas.DecideKeyState();
  title_->Update();
  canvas.KeyUp(Canvas::KEY_SELECT);
  FormManager::GetInstance().ExecuteInitAndFinish();
  auto screen = Top();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen, title_->newGameDialog_);
  EXPECT_EQ(screen->type_, 56);
  EXPECT_EQ(screen->arg1_, 0) << "the current slot";
  // The screen closes with a leader; the game is built on the worker.
  screen->chara_ = std::make_shared<game::Character>(8);
  screen->Pop(1);
  FormManager::GetInstance().ExecuteInitAndFinish();
  Step();
  EXPECT_EQ(title_->newGameDialog_->result_, -1);
  Step();
  // Without master data no game can be built: the title says so and stays.
  EXPECT_EQ(TopText(), "ゲーム開始に失敗しました");
  EXPECT_EQ(title_->GetState(), TitleForm::STATE_MENU);
  EXPECT_EQ(App().save_, nullptr);
}

TEST(TitleCodes, ADataCodeIsLettersAndDigits) {
  EXPECT_EQ(TitleForm::CheckCode(u"Ab12\b"), String(u"Ab12"));
  EXPECT_EQ(TitleForm::CheckCode(u"123456789012"), String(u"123456789012"));
  for (const char16_t* bad : {u"", u"1234567890123", u"a b", u"a&b=c", u"<co=1>", u"ａ1", u"../x"}) {
    EXPECT_TRUE(TitleForm::CheckCode(bad).IsNull()) << String(bad).ToUtf8();
  }
  EXPECT_TRUE(TitleForm::CheckCode(String()).IsNull());
}

// The title's transfers at the service stand-in. The title plays as one
// player (the service instance); another player, on a device of its own,
// sends what the title reads and reads what the title sends. The stand-in
// counts every request that reaches it, the title's and the other player's.
class TitleAtStandin : public TitleWorld, public standintest::StandinRun<> {
 protected:
  void SetUp() override {
    TitleWorld::SetUp();
    if (HasFatalFailure()) return;
    Start("title", standin::ServiceScripts());
    orvel::Config::POST_MARK = true;
    // The client waits on the clock while the stand-in answers in real
    // time: from here on time moves only when the test moves it.
    held_ = std::make_shared<testsupport::HeldClock>(clock_->NowMillis());
    sys::Clock::Install(held_);
    other_ = LogIn();
    me_ = LogIn();
  }
  void TearDown() override {
    sys::Clock::Install(clock_);
    TitleWorld::TearDown();
  }
  // A request as p's client; the code it was refused with, or 0. The title's
  // player is the service instance again afterwards.
  template <typename F>
  int32_t On(const Player& p, F&& request) {
    const int32_t refused = As(p, std::forward<F>(request));
    OrvelBase::SetInstance(me_.client);
    return refused;
  }
  // The data code p's upload of payload waits under.
  std::string SendFrom(const Player& p, const ByteArray& payload) {
    std::string code;
    EXPECT_EQ(On(p, [&](standintest::KitClient& c) { code = c.ConnectMigrationStart(payload).ToUtf8(); }), 0);
    return code;
  }
  // The payload p reads under code, or the code the read was refused with.
  std::pair<int32_t, std::vector<uint8_t>> ReadFrom(const Player& p, const std::string& code) {
    std::vector<uint8_t> payload;
    const int32_t refused =
        On(p, [&](standintest::KitClient& c) { payload = Vec(c.ConnectMigrationRead(String::FromUtf8(code))); });
    return {refused, payload};
  }
  // The transfer under code as p sees it: 0 waiting, 1 taken, -1 nothing.
  int32_t StateFor(const Player& p, const std::string& code) {
    int32_t state = -100;
    EXPECT_EQ(On(p, [&](standintest::KitClient& c) { state = c.ConnectMigrationState(String::FromUtf8(code)); }), 0);
    return state;
  }
  // The device locked on a transfer of its own records that waits at the
  // stand-in, as a send leaves it. Gives the code.
  std::string LockOnAWaitingTransfer() {
    App().SaveSystem();
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, GameSave(5));
    const std::string code = SendFrom(me_, MigrationData::Make());
    MigrationState() = 0;
    App().sysSave_->strs[AppData::SYSSAVES_MIGRATION_CODE] = String::FromUtf8(code);
    return code;
  }
  // Opens the cancel question with the cancel label.
  void PressCancel() {
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSoftLabel(1, AppData::softLabels_[TitleForm::SOFTLABEL_CANCEL]);
    Press(Canvas::KEY_SOFT2);
    Wait();
  }
  int64_t Requests() const { return server_->RequestsSeen(); }

  std::shared_ptr<testsupport::HeldClock> held_;
  Player me_, other_;
};

TEST_F(TitleAtStandin, SendingUploadsBothRecordsAndLocksTheDevice) {
  SetSlotUsed();
  App().SaveSystem();
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, GameSave(5));
  const ByteArray expected = MigrationData::Make();
  ASSERT_TRUE(title_->ThreadStart(TitleForm::THMODE_MIG_START, String()));
  Wait();
  Step();
  EXPECT_EQ(MigrationState(), 0);
  EXPECT_TRUE(title_->IsMigration());
  const std::string code = App().sysSave_->strs[AppData::SYSSAVES_MIGRATION_CODE].ToUtf8();
  ASSERT_EQ(code.size(), 12u) << "the code the stand-in drew: " << code;
  // The stand-in keeps both records waiting under that code, as this
  // player's transfer.
  EXPECT_EQ(StateFor(me_, code), 0);
  EXPECT_EQ(StateFor(other_, code), -1) << "not another player's";
  const auto [refused, payload] = ReadFrom(other_, code);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(payload, Vec(expected));
  auto stored = AppData::NewSystemSave();
  stored->Load(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(stored->ints[AppData::SYSSAVEI_MIGRATION_STATE], 0);
  EXPECT_EQ(stored->strs[AppData::SYSSAVES_MIGRATION_CODE], String::FromUtf8(code));
}

TEST_F(TitleWorld, ACodeTheServiceMustNotShowFailsTheUpload) {
  Online();
  SetSlotUsed();
  App().SaveSystem();
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, GameSave(5));
  {
    std::lock_guard lock(Service().mutex);
    Service().startAnswer = "OK\n<co=255,0,0>x";
  }
  title_->ThreadStart(TitleForm::THMODE_MIG_START, String());
  Wait();
  Step();
  {
    std::lock_guard lock(Service().mutex);
    Service().startAnswer = "OK\nAbc123";
  }
  EXPECT_EQ(MigrationState(), -1);
  EXPECT_EQ(TopText(), "エラーが発生しました");
}

// Send on a device where no game was saved: the player is told there is no
// game data to send, nothing reaches the service and the device stays
// unlocked. A game save that is there but damaged is still a failure.
TEST_F(TitleWorld, SendingWithoutAGameSaveSaysThereIsNoGameDataToSend) {
  Online();
  const struct {
    const char* what;
    int game;  // 0 no record 1, 1 the empty place of a first start, 2 damaged
    const char* told;
  } cases[] = {
      {"no game save", 0, "送るゲームデータがありません"},
      {"the empty place of a first start", 1, "送るゲームデータがありません"},
      {"a damaged game save", 2, "エラーが発生しました"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordStore::OpenRecordStore(0)->RemoveAllRecord();
    App().SaveSystem();
    if (c.game == 1) RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, ByteArray(0));
    if (c.game == 2) RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, ByteArray{1, 2, 3});
    title_->ThreadStart(TitleForm::THMODE_MIG_START, String());
    Wait();
    Step();
    EXPECT_EQ(TopText(), c.told);
    EXPECT_EQ(MigrationState(), -1);
    EXPECT_FALSE(title_->IsMigration());
    {
      std::lock_guard lock(Service().mutex);
      EXPECT_TRUE(Service().modes.empty()) << "nothing was sent";
    }
    Answer(0);
  }
}

TEST_F(TitleAtStandin, ALockedDevicePollsEveryTenSecondsAndMinusOneUnlocks) {
  const std::string code = LockOnAWaitingTransfer();
  const int64_t before = Requests();
  auto polls = [&] { return Requests() - before; };
  Step();  // takes the first poll time
  held_->Advance(10000);
  Step();
  EXPECT_EQ(polls(), 0) << "not before more than 10 s";
  held_->Advance(1);
  Step();
  EXPECT_EQ(polls(), 1);
  Step();  // the answer 0, the transfer waiting, is the state already held
  EXPECT_EQ(MigrationState(), 0);
  EXPECT_TRUE(title_->IsMigration());
  // A week on the service's clock: the transfer expires there, and the next
  // poll's -1 unlocks the device.
  server_->SetClockOffsetMillis(standin::kCodeLifeMillis);
  held_->Advance(10001);
  Step();
  Step();
  EXPECT_EQ(polls(), 2);
  EXPECT_EQ(MigrationState(), -1);
  EXPECT_FALSE(title_->IsMigration());
}

TEST_F(TitleAtStandin, ReceivingWritesBothRecordsAndRestartsThroughTheBoot) {
  const ByteArray sys = [] {
    auto p = AppData::NewSystemSave();
    p->strs[AppData::SYSSAVES_TEAM_NAME] = String(u"Moved");
    return p->ToByteArray();
  }();
  const ByteArray game = GameSave(31);
  const MigrationData::Records records{sys, game};
  const std::string code = SendFrom(other_, MigrationData::Make(records));
  bool rebooted = false;
  game::MyMigration::RebootHook = [&rebooted] { rebooted = true; };
  const int64_t before = Requests();
  ASSERT_TRUE(title_->ThreadStart(TitleForm::THMODE_MIG_READ, String::FromUtf8(code)));
  Wait();
  Step();
  EXPECT_TRUE(rebooted) << TopText();
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE)), Vec(sys));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(game));
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_TEAM_NAME], String(u"Moved"));
  EXPECT_EQ(Requests() - before, 2) << "read, then complete";
  EXPECT_EQ(StateFor(other_, code), 1) << "the sender sees its transfer taken";
  EXPECT_NE(ReadFrom(other_, code).first, 0) << "the code reads nothing afterwards";
}

TEST_F(TitleWorld, WrittenRecordsRestartTheGameEvenWhenCompleteFails) {
  Online();
  const MigrationData::Records records{AppData::NewSystemSave()->ToByteArray(), GameSave(12)};
  const ByteArray payload = MigrationData::Make(records);
  {
    std::lock_guard lock(Service().mutex);
    Service().readAnswer = "OK\n" + std::string(payload.Data(), payload.Data() + payload.Length());
    Service().stateAnswer = "NG\n7\nbusy";
  }
  bool rebooted = false;
  game::MyMigration::RebootHook = [&rebooted] { rebooted = true; };
  title_->ThreadStart(TitleForm::THMODE_MIG_READ, u"Abc123");
  Wait();
  Step();
  EXPECT_TRUE(rebooted) << TopText();
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(records[1]));
}

TEST_F(TitleAtStandin, BadReceivedDataWritesNothingAndCompletesNothing) {
  const ByteArray oldGame = GameSave(1);
  RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, oldGame);
  App().SaveSystem();
  const ByteArray oldSys = RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE);
  // Only the system save: one piece.
  const ByteArray one = [] {
    const ByteArray stored = MigrationData::Stored(AppData::NewSystemSave()->ToByteArray());
    ByteArray out(stored.Length() + 4);
    out[3] = static_cast<uint8_t>(stored.Length());
    out[2] = static_cast<uint8_t>(stored.Length() >> 8);
    for (int32_t i = 0; i < stored.Length(); ++i) out[i + 4] = stored[i];
    return out;
  }();
  const std::string code = SendFrom(other_, one);
  const int64_t before = Requests();
  title_->ThreadStart(TitleForm::THMODE_MIG_READ, String::FromUtf8(code));
  Wait();
  Step();
  EXPECT_EQ(TopText(), "エラーが発生しました");
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE)), Vec(oldSys));
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(oldGame));
  EXPECT_EQ(Requests() - before, 1) << "no complete after a refused payload";
  EXPECT_EQ(StateFor(other_, code), 0) << "the transfer still waits";
}

TEST_F(TitleAtStandin, AnEnteredCodeIsCheckedBeforeAnythingIsAsked) {
  const int64_t before = Requests();
  game::TitleFormTestPeer::Entered(*title_, u"a&mode=cancel");
  EXPECT_EQ(TopText(), "ﾃﾞｰﾀｺｰﾄﾞが正しくありません");
  EXPECT_EQ(title_->GetThreadState(), TitleForm::THSTATE_NONE);
  game::TitleFormTestPeer::Entered(*title_, String());  // the panel was closed
  EXPECT_EQ(title_->GetThreadState(), TitleForm::THSTATE_NONE);
  EXPECT_EQ(Requests(), before);
}

TEST_F(TitleWorld, APackedPayloadIsExpandedBeforeItIsRead) {
  Online();
  const MigrationData::Records records{AppData::NewSystemSave()->ToByteArray(), GameSave(77)};
  const ByteArray packed = orvel::Compressor::Compress(MigrationData::Make(records));
  {
    std::lock_guard lock(Service().mutex);
    Service().readAnswer = "OK\nZIP" + std::string(packed.Data(), packed.Data() + packed.Length());
  }
  title_->ThreadStart(TitleForm::THMODE_MIG_READ, u"Abc123");
  Wait();
  Step();
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(records[1]));
}

TEST_F(TitleAtStandin, CancelAnsweredYesUnlocksWithTheServicesAnswer) {
  const std::string code = LockOnAWaitingTransfer();
  PressCancel();
  ASSERT_EQ(TopText(), "データ移行を中止します");
  Answer(0);  // はい
  Step();
  EXPECT_EQ(title_->GetThreadMode(), TitleForm::THMODE_MIG_CANCEL);
  Step();
  EXPECT_EQ(MigrationState(), -1);
  auto stored = AppData::NewSystemSave();
  stored->Load(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(stored->ints[AppData::SYSSAVEI_MIGRATION_STATE], -1);
  // The stand-in dropped the transfer: nothing waits, nothing reads.
  EXPECT_EQ(StateFor(me_, code), -1);
  EXPECT_NE(ReadFrom(other_, code).first, 0);
}

TEST_F(TitleAtStandin, CancelAskedWithNoSendsNothing) {
  const std::string code = LockOnAWaitingTransfer();
  const int64_t before = Requests();
  PressCancel();
  EXPECT_EQ(TopText(), "データ移行を中止します");
  Answer(1);  // いいえ
  Step();
  EXPECT_EQ(Requests(), before);
  EXPECT_EQ(MigrationState(), 0);
  EXPECT_EQ(StateFor(me_, code), 0) << "the transfer still waits";
}

TEST_F(TitleWorld, ACancelAnsweredWhileAPollRunsFollowsThePoll) {
  auto requests = HoldAPollAndAskToCancel("OK\n0");
  Canvas& canvas = Canvas::GetInstance();
  // The cancel answered while the poll still runs.
  Answer(0);  // はい
  canvas.DecideKeyState();
  title_->Update();
  EXPECT_TRUE(title_->IsThreadRunning()) << "the poll is not interrupted";
  EXPECT_EQ(title_->GetThreadMode(), TitleForm::THMODE_MIG_STATE);
  EXPECT_EQ(requests(), 1u);
  {
    std::lock_guard lock(Service().mutex);
    Service().hold = false;
  }
  Service().released.notify_all();
  Wait();
  Step();  // the poll's answer 0 is taken
  EXPECT_EQ(MigrationState(), 0);
  Step();  // then the cancel starts and runs
  EXPECT_EQ(title_->GetThreadMode(), TitleForm::THMODE_MIG_CANCEL);
  EXPECT_EQ(requests(), 2u);
  Step();
  EXPECT_EQ(MigrationState(), -1) << "the cancel's answer unlocks the device";
  EXPECT_FALSE(title_->IsMigration());
}

// The poll has answered but its answer is not taken yet when the cancel is
// confirmed: the answer is taken first, and a transfer it found taken is not
// cancelled.
TEST_F(TitleWorld, ACancelConfirmedAfterThePollAnsweredTakesThatAnswerFirst) {
  auto requests = HoldAPollAndAskToCancel("OK\n1");  // the transfer was taken
  Canvas& canvas = Canvas::GetInstance();
  {
    std::lock_guard lock(Service().mutex);
    Service().hold = false;
  }
  Service().released.notify_all();
  Wait();  // the poll has its answer; nothing has taken it
  // The worker's waits on the service moved the virtual time on, as far as
  // the machine was slow; back at the poll's start no next poll is due.
  clock_->Set(pollStart_);
  Answer(0);  // はい
  canvas.DecideKeyState();
  title_->Update();
  Step();
  Step();
  EXPECT_EQ(MigrationState(), 1) << "the poll's answer is kept";
  EXPECT_EQ(requests(), 1u) << "no cancel for a transfer already taken";
}

// --- dialogs closed with the back label ----------------------------------------------------

TEST_F(TitleWorld, TheRestoreQuestionClosedWithBackSwapsNothingAndTheMenuGoesOn) {
  const auto [broken, backup] = ContinueToTheRestoreQuestion();
  ASSERT_EQ(TopText(), "ロードに失敗しました\n１つ前のデータへ戻しますか？");
  Back();
  Step();
  EXPECT_EQ(game::TitleFormTestPeer::Dialog(*title_), nullptr) << "the closed question leaves the slot";
  EXPECT_FALSE(title_->IsThreadRunning());
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(broken)) << "no swap";
  EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE_BACKUP)), Vec(backup));
  // The menu answers: start loads again and, the backup never tried, the
  // question comes again.
  Press(TitleForm::KEY_SELECT);
  EXPECT_EQ(title_->GetThreadMode(), TitleForm::THMODE_GAME);
  Wait();
  Step();
  EXPECT_EQ(TopText(), "ロードに失敗しました\n１つ前のデータへ戻しますか？");
}

TEST_F(TitleAtStandin, TheCancelQuestionClosedWithBackSendsNothingAndTheCancelKeyAsksAgain) {
  const std::string code = LockOnAWaitingTransfer();
  const int64_t before = Requests();
  PressCancel();
  ASSERT_EQ(TopText(), "データ移行を中止します");
  const auto first = Top();
  Back();
  Step();
  Step();
  EXPECT_EQ(Requests(), before) << "no cancel sent";
  EXPECT_EQ(MigrationState(), 0);
  EXPECT_TRUE(title_->IsMigration());
  PressCancel();
  ASSERT_EQ(TopText(), "データ移行を中止します");
  EXPECT_NE(Top(), first) << "a second question";
  Answer(0);  // はい
  Step();
  EXPECT_EQ(title_->GetThreadMode(), TitleForm::THMODE_MIG_CANCEL);
  Step();
  EXPECT_EQ(MigrationState(), -1);
  EXPECT_EQ(StateFor(me_, code), -1) << "cancelled at the stand-in";
}

TEST_F(TitleWorld, TheSendAndQuitQuestionsClosedWithBackDoNothingAndLeaveTheSlot) {
  struct Case {
    const char* what;
    int32_t state;
    int32_t key;  // opens the question
  } cases[] = {
      {"the send question", TitleForm::STATE_MIGRATION, TitleForm::KEY_SELECT},
      {"the quit question", TitleForm::STATE_MENU, Canvas::KEY_SOFT2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    title_->ChangeState(c.state);
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSoftLabel(1, AppData::softLabels_[TitleForm::SOFTLABEL_END]);
    Press(c.key);
    ASSERT_NE(game::TitleFormTestPeer::Dialog(*title_), nullptr) << TopText();
    Back();
    Step();
    EXPECT_EQ(game::TitleFormTestPeer::Dialog(*title_), nullptr);
    EXPECT_FALSE(title_->IsThreadRunning()) << "nothing sent";
    EXPECT_EQ(title_->GetState(), c.state);
    EXPECT_EQ(FormManager::GetInstance().GetTopForm(), title_) << "the application goes on";
  }
}

TEST_F(TitleWorld, TheClockShiftClosedWithoutAnAnswerShiftsNothing) {
  auto shift = ContinueToTheClockShift();
  ASSERT_NE(shift, nullptr);
  ASSERT_EQ(shift->type_, 138);
  const int64_t offset = App().save_->lngs[AppData::SAVEL_OFFSETTIME];
  shift->value1_ = 3;
  shift->Pop(-1);  // popped with no answer
  FormManager::GetInstance().ExecuteInitAndFinish();
  title_->Update();
  EXPECT_EQ(game::TitleFormTestPeer::Dialog(*title_), nullptr);
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_OFFSETTIME], offset);
  EXPECT_EQ(title_->GetState(), TitleForm::STATE_MENU);
}

// --- the played slot ----------------------------------------------------------------------

TEST_F(TitleWorld, AnotherStoredSlotPlaysSlotZeroAndLeavesTheSystemSaveCopies) {
  // A system save received from elsewhere may name any slot; records 2 and
  // 4 hold the system-save copies, 3 the backup.
  const struct {
    const char* what;
    int32_t slot;
    bool corrupt;  // record 1 is damaged: the mirror is loaded and written back
    int64_t money;
  } cases[] = {
      {"slot 1, record 1 good", 1, false, 111},
      {"slot 2, record 1 good", 2, false, 111},
      {"slot 1, record 1 corrupt", 1, true, 999},
      {"slot 3, record 1 corrupt", 3, true, 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppData& app = App();
    for (int32_t r : {AppData::RSSYS_SAVE1 + 1, AppData::RSSYS_SAVE1 + 3}) {
      RecordStore::WriteRecord(0, r, app.sysSave_->ToByteArray());
    }
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1 + 2, GameSave(333));
    const ByteArray backup = RecordStore::ReadRecord(0, AppData::RSSYS_SAVE_BACKUP);
    const ByteArray mirror = GameSave(999);
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE1, c.corrupt ? ByteArray{1, 2, 3} : GameSave(111));
    RecordStore::WriteRecord(0, AppData::RSSYS_SAVE_MIRROR, mirror);
    for (int32_t s = 0; s <= 3; ++s) app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE + s] = 20240101;
    app.sysSave_->ints[AppData::SYSSAVEI_CURRENT_SAVE] = c.slot;
    title_->Init();
    title_->ContinueGame();
    Wait();
    Step();
    ASSERT_EQ(title_->GetState(), TitleForm::STATE_CLOSE) << TopText();
    EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], c.money);
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_CURRENT_SAVE], 0);
    if (c.corrupt) {
      EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE1)), Vec(mirror));
    }
    // The copies follow the written system save; neither holds a game.
    for (int32_t r : {AppData::RSSYS_SAVE1 + 1, AppData::RSSYS_SAVE1 + 3}) {
      const ByteArray copy = RecordStore::ReadRecord(0, r);
      EXPECT_NE(Vec(copy), Vec(mirror)) << "record " << r;
      EXPECT_NO_THROW(AppData::NewSystemSave()->Load(copy)) << "record " << r;
    }
    EXPECT_EQ(Vec(RecordStore::ReadRecord(0, AppData::RSSYS_SAVE_BACKUP)), Vec(backup));
  }
}

}  // namespace
}  // namespace gametest
