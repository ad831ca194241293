// A game save cut short, by a failing file layer at any step or by killing
// the saving process at any moment, leaves a game that the next start
// recovers whole: the boot's system save with its fallbacks, then the
// title's continue with its own, give back exactly the old game or exactly
// the new one, never a mix of the two and never a failure.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/BootForm.h"
#include "game/boot/TitleForm.h"
#include "game/battle/command/Card.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/online/CoinManager.h"
#include "game/online/OrvelService.h"
#include "tests/game/boot/BootFormTestPeer.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/KilledChild.h"
#include "tests/support/MarkingIo.h"
#include "tests/support/StoppingFileIo.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::TitleForm;
using orvel::ByteArray;
using orvel::RecordStore;
using orvel::String;
using testsupport::StoppingIo;

std::vector<uint8_t> Bytes(const ByteArray& a) {
  return a.IsNull() ? std::vector<uint8_t>{} : std::vector<uint8_t>(a.begin(), a.end());
}
ByteArray ToArray(const std::vector<uint8_t>& bytes) {
  ByteArray a(static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), a.begin());
  return a;
}

// One played game, told apart from the others by each of these.
struct Game {
  const char* tag;
  int64_t money;
  const char16_t* leader;
  size_t aircraft;
  std::vector<uint8_t> record;  // the game record its save writes
};

using testsupport::MarkingIo;

// Names, in order, each file operation that StoppingIo counts as a step,
// as its kind and the file it works on: "open <file>", "write <file>",
// "sync <file>", "close <file>", "rename <file>" and "link <file>" with
// the name they give, "folder sync" alone.
class StepTrace : public orvel::FileIo {
 public:
  int OpenForWrite(const std::filesystem::path& path) override {
    steps.push_back("open " + path.filename().string());
    const int fd = orvel::FileIo::OpenForWrite(path);
    files_[fd] = path.filename().string();
    return fd;
  }
  std::size_t Write(int fd, const uint8_t* data, std::size_t size) override {
    steps.push_back("write " + files_[fd]);
    return orvel::FileIo::Write(fd, data, size);
  }
  void Sync(int fd) override {
    steps.push_back("sync " + files_[fd]);
    orvel::FileIo::Sync(fd);
  }
  void Close(int fd) override {
    steps.push_back("close " + files_[fd]);
    files_.erase(fd);
    orvel::FileIo::Close(fd);
  }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    steps.push_back("rename " + to.filename().string());
    orvel::FileIo::Rename(from, to);
  }
  void Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    steps.push_back("link " + to.filename().string());
    orvel::FileIo::Link(from, to);
  }
  void SyncFolder(const std::filesystem::path& folder) override {
    steps.push_back("folder sync");
    orvel::FileIo::SyncFolder(folder);
  }

  std::vector<std::string> steps;

 private:
  std::map<int, std::string> files_;
};

// The game's folders, its tables and a clock that stands still, so a game
// loaded and saved again writes the same record. Each "start" forgets the
// whole state, as a new process would, and keeps the files.
class SaveCut : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    Start();
    AppData& app = App();
    // A first start: the boot makes the store and a fresh system save.
    game::BootForm boot;
    game::BootFormTestPeer::LoadSystemSave(boot);
    for (Game* g : {&c_, &a_, &b_}) {
      auto leader = std::make_shared<Character>(0);
      leader->type_ = Character::TYPE_PC;
      leader->name_ = String(g->leader);
      app.NewGame(0, leader);
      app.save_->lngs[AppData::SAVEL_MONEY] = g->money;
      app.airplanes_.clear();
      for (size_t i = 0; i < g->aircraft; ++i) {
        auto plane = std::make_shared<game::Airplane>(app.airplaneData_[0]);
        plane->id_ = -1;
        app.airplanes_.push_back(plane);
      }
      app.SaveGame(false, true);
      g->record = Bytes(Record(AppData::RSSYS_SAVE1));
      ASSERT_FALSE(g->record.empty()) << g->tag;
    }
  }
  void TearDown() override {
    CloseTitle();
    orvel::OrvelBase::SetInstance(nullptr);
    orvel::OrvelBase::SetOfflineMode(false);
    GameWorld::TearDown();
  }

  // The state of a new process over the same folders, with the tables the
  // boot would load: characters 0 to 9, one aircraft model, the floor
  // models 0 to 7.
  void Start() {
    CloseTitle();
    EnterGameFolders(temp_.Path());
    orvel::ClockTime::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::Config::POST_MARK = false;
    orvel::OrvelBase::SetOfflineMode(true);
    AppData& app = App();
    sys::Array<std::shared_ptr<Character>> charas(10);
    for (int32_t i = 0; i < charas.Length(); ++i) {
      charas[i] = std::make_shared<Character>(i);
      charas[i]->name_ = String(u"P") + orvel::JString::ValueOf(i);
    }
    app.characters_ = charas;
    PutAircraftModelZero(app);
    PutFloorModels(app, 8);
    StartServices();
  }
  // The services a start makes afresh; none here.
  virtual void StartServices() {}
  void CloseTitle() {
    if (title_) title_->Finish();
    title_.reset();
    if (auto dialog = orvel::Dialog::Current()) dialog->Finish();
  }

  // Puts the game's record on disk as its save writes it: the save of
  // `last`, then the save of `current` over it.
  void Saved(const Game& last, const Game& current) {
    for (const Game* g : {&last, &current}) {
      App().LoadGame(0, ToArray(g->record));
      App().SaveGame(false, true);
    }
  }

  // The next start: the boot's system save, then the title's continue and
  // its fallbacks. Names the game loaded, or says what failed.
  std::string Recover() {
    Start();
    game::BootForm boot;
    game::BootFormTestPeer::LoadSystemSave(boot);
    AppData& app = App();
    title_ = std::make_shared<TitleForm>();
    app.frmTitle_ = title_;
    game::FormManager::GetInstance().Push(title_);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    if (!testsupport::SpinUntil([&] { return title_->IsMusicDone(); }, [&] { app_.ExecuteUIMethods(); })) {
      return "the title's music did not end";
    }
    title_->ContinueGame();
    if (!Wait()) return "the title's worker did not end";
    orvel::Canvas::GetInstance().DecideKeyState();
    title_->Update();
    if (!Wait()) return "the title's worker did not end";
    if (title_->GetState() != TitleForm::STATE_CLOSE || !app.save_) {
      auto top = std::dynamic_pointer_cast<game::SubForm>(game::FormManager::GetInstance().GetTopForm());
      return "no game: " + (top ? top->GetText().ToUtf8() : std::string("no dialog"));
    }
    // Which game came back, told by each of its marks alone.
    const auto leader = app.characters_[Character::ID_LEADER];
    std::string which;
    for (const Game* g : {&a_, &b_, &c_}) {
      const bool money = app.save_->lngs[AppData::SAVEL_MONEY] == g->money;
      const bool name = leader && leader->name_ == String(g->leader);
      const bool planes = app.airplanes_.size() == g->aircraft;
      if (money || name || planes) {
        if (!(money && name && planes)) {
          return std::string("a mix with game ") + g->tag + ": money " +
                 std::to_string(app.save_->lngs[AppData::SAVEL_MONEY]) + ", leader " +
                 (leader ? leader->name_.ToUtf8() : std::string("none")) + ", " +
                 std::to_string(app.airplanes_.size()) + " aircraft";
        }
        which = g->tag;
      }
    }
    if (which.empty()) return "none of the games";
    // Saved again, the game writes its own record to the byte.
    app.SaveGame(false, true);
    const Game& g = which == "A" ? a_ : which == "B" ? b_ : c_;
    if (Bytes(Record(AppData::RSSYS_SAVE1)) != g.record) return "game " + which + " saved again differs";
    return which;
  }
  bool Wait() {
    return testsupport::SpinUntil([&] { return !title_->IsThreadRunning(); }, [&] { app_.ExecuteUIMethods(); });
  }
  static ByteArray Record(int32_t r) { return RecordStore::ReadRecord(AppData::RS_SYSTEM, r); }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(7'000'000);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<TitleForm> title_;
  Game c_{"C", 3333, u"Charlie", 2, {}};
  Game a_{"A", 1111, u"Alpha", 1, {}};
  Game b_{"B", 2222, u"Bravo", 3, {}};
};

TEST_F(SaveCut, ASaveCutAtAnyFileStepRecoversTheOldOrTheNewGame) {
  // The steps of the save of B over A, uncut: the step that renames the
  // new record 1 into place splits the cuts that leave A's record 1 (the
  // title continues with it) from those that leave B's.
  const auto trace = std::make_shared<StepTrace>();
  Saved(c_, a_);
  App().LoadGame(0, ToArray(b_.record));
  // The load hands its system save to the save worker: its steps are not
  // the save's.
  orvel::SaveWriter::Instance().AwaitIdle();
  orvel::FileIo::Install(trace);
  App().SaveGame(false, true);
  orvel::FileIo::Install(nullptr);
  const std::string recordFile =
      std::filesystem::path(RecordStore::GetFileName(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1).ToUtf8())
          .filename()
          .string();
  const std::string mirrorTemporary =
      orvel::FileIo::TemporaryOf(
          std::filesystem::path(RecordStore::GetFileName(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_MIRROR).ToUtf8())
              .filename())
          .string();
  const std::string backupFile =
      std::filesystem::path(RecordStore::GetFileName(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_BACKUP).ToUtf8())
          .filename()
          .string();
  const auto& steps = trace->steps;
  const auto renamed = std::find(steps.begin(), steps.end(), "rename " + recordFile);
  ASSERT_NE(renamed, steps.end()) << "record 1 is renamed into place";
  ASSERT_EQ(std::count(steps.begin(), steps.end(), "rename " + recordFile), 1);
  const size_t recordRenamed = static_cast<size_t>(renamed - steps.begin());
  // The backup is the stored file linked under a second name, before the
  // record is replaced.
  const auto linked = std::find(steps.begin(), steps.end(), "link " + orvel::FileIo::TemporaryOf(backupFile).string());
  ASSERT_NE(linked, steps.end()) << "the backup is linked";
  EXPECT_LT(linked, renamed);

  const struct Case {
    const char* name;
    StoppingIo::How how;
    bool retry;  // the game goes on and saves again before the next start
  } cases[] = {{"failed", StoppingIo::How::Fail, false},
               {"killed", StoppingIo::How::Die, false},
               {"failed, then saved again", StoppingIo::How::Fail, true}};
  for (const Case& c : cases) {
    size_t step = 0;
    for (;; ++step) {
      ASSERT_LT(step, 1000u) << "the save never got through";
      SCOPED_TRACE(std::string(c.name) + " at step " + std::to_string(step));
      Saved(c_, a_);
      App().LoadGame(0, ToArray(b_.record));
      orvel::SaveWriter::Instance().AwaitIdle();
      const auto io = StoppingIo::AtStep(step, c.how);
      orvel::FileIo::Install(io);
      bool reported = true;  // the save said it was done
      bool saidSaved = false;  // its failure said the game was saved
      try {
        App().SaveGame(false, true);
      } catch (const testsupport::Crash&) {
        reported = false;
      } catch (const sys::Exception& e) {
        reported = false;
        saidSaved = e.Message().StartsWith(u"The game was saved;");
      }
      orvel::FileIo::Install(nullptr);
      if (c.retry) App().SaveGame(false, true);
      const std::string got = Recover();
      if (reported || c.retry) {
        EXPECT_EQ(got, "B") << (c.retry ? "the save after a failed one" : "a save that reported success");
      } else {
        // Cut at or before the rename, record 1 is still A's; after it, B's.
        // The mirror's file is written beside the record's before either is
        // renamed: a write of it that fails still lets the record go in,
        // where a process dying there leaves the record A's.
        const bool mirrorFailed = c.how == StoppingIo::How::Fail && step < steps.size() &&
                                  steps[step].ends_with(" " + mirrorTemporary);
        EXPECT_EQ(got, step <= recordRenamed && !mirrorFailed ? "A" : "B")
            << "record 1 is renamed at step " << recordRenamed << "; the step is " << (step < steps.size() ? steps[step] : std::string("past the last"));
        // A failure tells whether the game it was saving went in.
        if (c.how == StoppingIo::How::Fail) {
          EXPECT_EQ(saidSaved, got == "B") << steps[std::min(step, steps.size() - 1)];
        }
      }
      if (!io->Stopped()) break;
    }
    // The backup, the record, its mirror and the system save each took
    // their steps, and every step of the save was cut once.
    EXPECT_GT(step, 24u) << c.name;
    EXPECT_EQ(step, steps.size()) << c.name;
  }
}

TEST_F(SaveCut, AnArenaAutosaveCutAtAnyWriteStepRecoversTheOldOrTheNewHand) {
  using Hand = std::vector<std::pair<int32_t, int32_t>>;
  const auto hand = [this] {
    Hand h;
    for (const auto& card : App().cards_) h.push_back({card->type_, card->value_});
    return h;
  };
  App().LoadGame(0, ToArray(a_.record));
  const Hand old = hand();
  // B is the game after an arena battle: a card was used and another dealt.
  const Hand dealt{{game::Card::TYPE_SKILL, 2}, {game::Card::TYPE_HEAL, 4}, {game::Card::TYPE_ATTACK, 5},
                   {game::Card::TYPE_TROUBLE, 1}, {game::Card::TYPE_ATTACK, 3}};
  ASSERT_NE(old, dealt);
  App().LoadGame(0, ToArray(b_.record));
  App().cards_.clear();
  for (const auto& [type, value] : dealt) App().cards_.push_back(std::make_shared<game::Card>(type, value));
  App().SaveGame(false, true);
  b_.record = Bytes(Record(AppData::RSSYS_SAVE1));

  for (const StoppingIo::How how : {StoppingIo::How::Fail, StoppingIo::How::Die}) {
    size_t step = 0;
    int32_t seen[2] = {0, 0};
    for (;; ++step) {
      ASSERT_LT(step, 1000u) << "the autosave never got through";
      SCOPED_TRACE(std::string(how == StoppingIo::How::Fail ? "failed" : "killed") + " at step " +
                   std::to_string(step));
      Saved(c_, a_);
      App().LoadGame(0, ToArray(b_.record));
      orvel::SaveWriter::Instance().AwaitIdle();
      const auto io = StoppingIo::AtStep(step, how);
      orvel::FileIo::Install(io);
      try {
        App().AutoSave();
      } catch (const testsupport::Crash&) {
        // the process died here
      } catch (const sys::Exception&) {
        // the file layer failed here
      }
      orvel::FileIo::Install(nullptr);
      const std::string got = Recover();
      ASSERT_TRUE(got == "A" || got == "B") << got;
      EXPECT_EQ(hand(), got == "A" ? old : dealt);
      ++seen[got == "B" ? 1 : 0];
      if (!io->Stopped()) break;
    }
    EXPECT_GT(seen[0], 0) << "some cuts keep the old hand";
    EXPECT_GT(seen[1], 0) << "others the new one";
  }
}

// The medal wallet travels in the game save: a save cut at any step gives
// back the old game with its old wallet or the new one with its new wallet,
// whole (sets and change log), so no medal earned before the last save that
// went through is lost.
// With the game's service hub, whose game-save block carries the wallet;
// each start makes the hub and the wallet afresh, as a new process would.
class WalletSaveCut : public SaveCut {
 protected:
  void StartServices() override {
    game::MyCoin::ResetForTest();
    game::OrvelService::GetInstance();
  }
  void TearDown() override {
    SaveCut::TearDown();
    game::MyCoin::ResetForTest();
  }
};

TEST_F(WalletSaveCut, AWalletSaveCutAtAnyWriteStepLosesNoMedals) {
  struct Wallet {
    int32_t free, pay;
    size_t log;
    bool operator==(const Wallet&) const = default;
  };
  const auto wallet = [] {
    game::MyCoin& coin = game::MyCoin::GetInstance();
    return Wallet{coin.GetFreeCoin(), coin.GetPayCoin(), coin.GetLog().size()};
  };
  const game::CoinPack pack{5, String(u"order-5"), true};
  // A holds 30 free medals and a pack of 20; B earned 15 more and spent 8
  // of the pack's.
  App().LoadGame(0, ToArray(a_.record));
  game::MyCoin::GetInstance().NewGame(0);
  App().AddMedal(30, game::MyCoin::LOGTYPE_GAME, game::IntArray(0));
  game::MyCoin::GetInstance().AddCoin(20, &pack, game::MyCoin::LOGTYPE_SHOP, game::IntArray(0));
  const Wallet before = wallet();
  App().SaveGame(false, true);
  a_.record = Bytes(Record(AppData::RSSYS_SAVE1));
  App().LoadGame(0, ToArray(b_.record));
  game::MyCoin::GetInstance().NewGame(0);
  App().AddMedal(30, game::MyCoin::LOGTYPE_GAME, game::IntArray(0));
  game::MyCoin::GetInstance().AddCoin(20, &pack, game::MyCoin::LOGTYPE_SHOP, game::IntArray(0));
  App().AddMedal(15, game::MyCoin::LOGTYPE_GAME, game::IntArray(0));
  ASSERT_TRUE(game::MyCoin::GetInstance().UseCoin(8, game::MyCoin::LOGTYPE_GAME, game::IntArray(0)));
  const Wallet after = wallet();
  ASSERT_EQ(after, (Wallet{45, 12, 4}));
  App().SaveGame(false, true);
  b_.record = Bytes(Record(AppData::RSSYS_SAVE1));

  for (const StoppingIo::How how : {StoppingIo::How::Fail, StoppingIo::How::Die}) {
    size_t step = 0;
    int32_t seen[2] = {0, 0};
    for (;; ++step) {
      ASSERT_LT(step, 1000u) << "the save never got through";
      SCOPED_TRACE(std::string(how == StoppingIo::How::Fail ? "failed" : "killed") + " at step " +
                   std::to_string(step));
      Saved(c_, a_);
      App().LoadGame(0, ToArray(b_.record));
      orvel::SaveWriter::Instance().AwaitIdle();
      const auto io = StoppingIo::AtStep(step, how);
      orvel::FileIo::Install(io);
      bool reported = true;
      try {
        App().SaveGame(false, true);
      } catch (const testsupport::Crash&) {
        reported = false;
      } catch (const sys::Exception&) {
        reported = false;
      }
      orvel::FileIo::Install(nullptr);
      const std::string got = Recover();
      ASSERT_TRUE(got == "A" || got == "B") << got;
      EXPECT_EQ(wallet(), got == "A" ? before : after) << "the wallet of the game recovered";
      if (reported) {
        EXPECT_EQ(got, "B") << "a save that reported success keeps its medals";
      }
      ++seen[got == "B" ? 1 : 0];
      if (!io->Stopped()) break;
    }
    EXPECT_GT(seen[0], 0) << "some cuts keep the old wallet";
    EXPECT_GT(seen[1], 0) << "others the new one";
  }
}

// The kill test forks its children from a process that no other case has
// run in: a thread an earlier case left running could hold a lock at the
// fork, which the child would then wait on for good.
class SaveKill : public SaveCut {
 protected:
  // Kills a child that saves B and A in turn for ever, `rounds` times at
  // moments spread over one round of its file operations, and recovers the
  // game after each kill. On `theWorker` each save runs as a frame update
  // runs it, holding the save lock, so its files are written by the save
  // worker while the child goes on to pack the next save.
  void KillRounds(int rounds, bool theWorker) {
    auto saved = [this, theWorker] {
      if (theWorker) App().Lock();
      Saved(b_, a_);
      if (theWorker) App().Unlock();
    };
    int marks = 0;
    orvel::FileIo::Install(std::make_shared<MarkingIo>([&] { ++marks; }));
    saved();
    orvel::SaveWriter::Instance().AwaitIdle();
    orvel::FileIo::Install(nullptr);
    ASSERT_GT(marks, 12);

    std::mt19937 moments(20240611);
    std::uniform_int_distribution<int> moment(1, marks);
    int seen[2] = {0, 0};
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("kill " + std::to_string(round));
      CloseTitle();
      const int at = moment(moments);
      ASSERT_TRUE(testsupport::AwaitOnlyThread()) << "threads still run at the fork";
      const std::string killed = testsupport::KillAfterMarks(
          [&saved](const testsupport::Tell& tell) {
            orvel::FileIo::Install(std::make_shared<MarkingIo>(tell));
            for (;;) saved();
          },
          at);
      ASSERT_EQ(killed, "");
      const std::string got = Recover();
      ASSERT_TRUE(got == "A" || got == "B") << got;
      ++seen[got == "B" ? 1 : 0];
    }
    // The kills fell on both sides of the records' replacement.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
  }
};

TEST_F(SaveKill, ASavingProcessKilledAtAnyMomentRecoversTheOldOrTheNewGame) { KillRounds(200, false); }

// Its own suite, so that it forks from a fresh process too.
class SaveKillOnTheWorker : public SaveKill {};

TEST_F(SaveKillOnTheWorker, AProcessKilledWhileTheSaveWorkerWritesRecoversTheOldOrTheNewGame) {
  KillRounds(100, true);
}

// System saves of a frame go to the save worker as game saves do, in
// order: a process killed anywhere in a run of rounds, each a system save
// and then a game save handed over behind it, leaves records that the
// next start reads as one moment of the run. Round n marks its system save
// with n and its game with money n, and the game save's own system part
// carries both, so the system save read is of the game's round (n, with
// the summary of game n or, cut between the record and its system part,
// of game n - 1) or of the round after it (its system save in, its game
// not yet).
class SaveKillSystemOnTheWorker : public SaveKill {
 protected:
  // One round as a frame update makes it, holding the save lock.
  void Round(int64_t n) {
    AppData& app = App();
    app.Lock();
    app.sysSave_->lngs[AppData::SYSSAVEL_NET_PLAYSCORE] = n;
    app.SaveSystem();
    app.save_->lngs[AppData::SAVEL_MONEY] = n;
    app.SaveGame(false, true);
    app.Unlock();
  }
  // The money of the game the title's continue would load: the record,
  // else its mirror, else the preference copy; -1 when none loads.
  static int64_t GameMoney() {
    const std::function<ByteArray()> reads[] = {
        [] { return Record(AppData::RSSYS_SAVE1); },
        [] { return Record(AppData::RSSYS_SAVE_MIRROR); },
        [] { return orvel::OrvelPlugin::GetPreference(u"save"); },
    };
    for (const auto& read : reads) {
      try {
        auto save = AppData::NewGameSave();
        save->Load(read());
        return save->lngs[AppData::SAVEL_MONEY];
      } catch (const std::exception&) {
        // The next copy.
      }
    }
    return -1;
  }
};

TEST_F(SaveKillSystemOnTheWorker, AKillBetweenAHandedOverSystemSaveAndTheNextGameSaveLeavesAConsistentPair) {
  int marks = 0;
  orvel::FileIo::Install(std::make_shared<MarkingIo>([&] { ++marks; }));
  Round(0);
  orvel::SaveWriter::Instance().AwaitIdle();
  orvel::FileIo::Install(nullptr);
  ASSERT_GT(marks, 12);

  std::mt19937 moments(20261230);
  std::uniform_int_distribution<int> moment(1, 2 * marks);
  int between = 0;  // kills that left a round's system save in and its game not yet
  for (int kill = 0; kill < 60; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    // Every kill starts from round 0 on the disk.
    Start();
    {
      game::BootForm boot;
      game::BootFormTestPeer::LoadSystemSave(boot);
    }
    App().LoadGame(0, ByteArray());
    Round(0);
    orvel::SaveWriter::Instance().AwaitIdle();
    ASSERT_TRUE(testsupport::AwaitOnlyThread()) << "threads still run at the fork";
    const std::string killed = testsupport::KillAfterMarks(
        [this](const testsupport::Tell& tell) {
          orvel::FileIo::Install(std::make_shared<MarkingIo>(tell));
          for (int64_t n = 1;; ++n) Round(n);
        },
        moment(moments));
    ASSERT_EQ(killed, "");
    Start();
    game::BootForm boot;
    game::BootFormTestPeer::LoadSystemSave(boot);
    const AppData& app = App();
    const int64_t game = GameMoney();
    const int64_t system = app.sysSave_->lngs[AppData::SYSSAVEL_NET_PLAYSCORE];
    const int64_t summary = orvel::JLong::ParseLong(app.sysSave_->strs[AppData::SYSSAVES_SAVE1_MONEY]);
    ASSERT_GE(game, 0) << "no game loads";
    const bool sameRound = system == game && (summary == game || summary == game - 1);
    const bool nextRound = system == game + 1 && summary == game;
    EXPECT_TRUE(sameRound || nextRound) << "game " << game << ", system save " << system << ", summary " << summary;
    if (nextRound) ++between;
  }
  // Some kills fell between a round's system save and its game save.
  EXPECT_GT(between, 0);
}

}  // namespace
}  // namespace gametest
