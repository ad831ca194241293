// The base screen's worker in its arena and login modes against a loopback
// service, the update applying what it fetched, and the opening's tasks
// that start it.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/ArenaLog.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::GameForm;

constexpr int32_t kMe = 1234567;  // the loopback hub's friend id
// The row's record number and the pupil's pupilNumber_ both use this constant, so the login finds
// the answered row to be that of the pupil made by MakePupil.
constexpr int32_t kPupilNumber = 2;
constexpr const char* kArena = "t_gamedata_arena";
constexpr const char* kChallenge = "t_gamedata_chal";

// A row of the service's answer with its record number.
std::string Row(int32_t number, const std::vector<std::pair<std::string, std::string>>& values) {
  // The number of pairs goes before the pairs themselves: one field such as v0 gives a count of 1.
  // The count must match the pairs that follow, so it is taken from the vector instead of being
  // passed in.
  std::string row = Int32(900) + Int32(kMe) + Int32(number) + Int32(static_cast<int32_t>(values.size()));
  for (const auto& [name, value] : values) row += Sized(name) + Sized(value);
  return Sized(row);
}

std::string TableOf(const Request& r) { return servicetest::PlainValue(r.query, "tbname"); }
std::string ModeOf(const Request& r) { return servicetest::PlainValue(r.query, "mode"); }

// Fixture with a base screen that has reached the pub and a loopback service that answers its
// requests. The worker fetches on its own thread and leaves a state behind; the next Frame applies
// the result and sets the state back to THSTATE_NONE. Tests that must look between these two steps
// call ThreadStart, WaitForWorker and Frame themselves, the others use Run.
class BaseWorker : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();  // made first: its start builds the service addresses
    online_ = std::make_unique<OnlineScope>();
    PutSavableGame(app, AppData::CHARA_LEADER + 2);
    AddNewGameFloorModels(app);
    app.hangar_ = std::make_shared<game::Hangar>();
    app.hangar_->NewGame();
    // The expected gold depends on the rank, so it is fixed here: the login test's 650 for 8 units
    // holds for rank 1.
    app.save_->ints[AppData::SAVEI_RANK] = 1;
    // Items 0 to 3 are known.
    app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(4);
    // The known ids decide which gifts a login may hand out: an entry for item 99 has no data here
    // and is dropped, one for item 1 is kept.
    for (int32_t i = 0; i < 4; ++i) {
      app.itemData_[i] = std::make_shared<game::ItemData>();
      app.itemData_[i]->id_ = i;
    }
    game::GameView::GetInstance().SetSize(240, 280);
    FormManager::GetInstance().SetTargetFps(20);
    // Into the pub, where every frame takes the worker's outcome.
    base_ = std::make_shared<GameForm>();
    app.frmGame_ = base_;
    FormManager::GetInstance().Push(base_);
    // A pushed form is set up here and not inside Push, so this has to run before the first Frame.
    FormManager::GetInstance().ExecuteInitAndFinish();
    // The entry's worker holds the darkening picture for counted frames.
    EXPECT_TRUE(testsupport::SpinUntil([&] { return base_->ThState() != GameForm::THSTATE_RUN; }, [&] { Frame(); }));
    // The spin may end right after the worker stops, before an update has seen it. One more frame
    // takes that outcome and brings the screen to the pub.
    Frame();
    ASSERT_EQ(base_->state_, GameForm::STATE_PUB);
    // The entry may have sent requests of its own. Clearing them lets the tests count from zero.
    Log().Clear();
  }
  // The worker is waited for first, because it belongs to the form that is finished and released
  // next. The app and the fixture both hold the form, so both pointers are dropped before the
  // service scope ends and the world is torn down.
  void TearDown() override {
    WaitForWorker();
    base_->Finish();
    App().frmGame_.reset();
    base_.reset();
    FormManager::ResetForTest();
    online_.reset();
    GameWorld::TearDown();
  }
  // One turn of the main loop without drawing: keys, update, then the calls queued for the UI
  // thread. The update's own result is returned.
  bool Frame() {
    orvel::Canvas::GetInstance().DecideKeyState();
    const bool result = base_->Update();
    app_.ExecuteUIMethods();
    return result;
  }
  // Runs the queued UI calls while it waits but no Update, so the worker's final THSTATE_OK or
  // THSTATE_NG can still be read afterwards. A Frame would already have consumed it.
  void WaitForWorker() {
    EXPECT_TRUE(testsupport::SpinUntil([&] { return base_->ThState() != GameForm::THSTATE_RUN; },
                                       [&] { app_.ExecuteUIMethods(); }));
  }
  // Runs the mode to its end and lets one frame take the outcome.
  void Run(int32_t mode) {
    // The last step of this helper sets up a form that the frame may have pushed, so a test can
    // look at the top form right after Run.
    base_->ThreadStart(mode);
    WaitForWorker();
    Frame();
    FormManager::GetInstance().ExecuteInitAndFinish();
  }
  // The save refers to the pupil by character id, the service by pupil number. Both are set, since
  // a login needs the first to find the pupil and the second to ask for its record.
  std::shared_ptr<game::Character> MakePupil() {
    auto pupil = App().characters_[AppData::CHARA_LEADER + 1];
    pupil->pupilNumber_ = kPupilNumber;
    Int(AppData::SAVEI_CURRENT_PUPIL) = pupil->id_;
    return pupil;
  }
  // Keeps the order of sending, so index 0 is the earlier request. Other scripts and other tables
  // are left out, which lets a test count arena, invitation and pupil requests apart.
  static std::vector<Request> Table(const std::string& table) {
    std::vector<Request> out;
    for (const auto& r : Requests()) {
      if (r.script == "gamedata.php" && TableOf(r) == table) out.push_back(r);
    }
    return out;
  }
  // An attack whose log has been sent but whose score has not: sendLog_ is set and sendScore_ is
  // left alone. That makes it a result the arena worker still has to send. The two scores mirror
  // each other, 12 won and 12 lost.
  std::shared_ptr<game::ArenaLog> AddUnsentOffence() {
    auto log = std::make_shared<game::ArenaLog>(game::ArenaLog::Offence);
    log->vsFriendid_ = 55;
    log->key_ = 9;
    log->myScore_ = 12;
    log->vsScore_ = -12;
    log->sendLog_ = true;
    App().arenaLog_[AppData::ARENALOG_OFFENCE].push_back(log);
    return log;
  }
  // Gives null when the top form is of another kind, for example the base itself, so callers
  // assert on it before use.
  std::shared_ptr<game::SubForm> TopSubForm() {
    return std::dynamic_pointer_cast<game::SubForm>(FormManager::GetInstance().GetTopForm());
  }
  // Forms pushed but not yet set up are settled first, otherwise they would appear above the base
  // later. Each Pop is settled too before the top is read again. The loop also ends on an empty
  // stack.
  void PopToBase() {
    FormManager& forms = FormManager::GetInstance();
    forms.ExecuteInitAndFinish();
    while (forms.GetTopForm() && forms.GetTopForm() != base_) {
      forms.Pop(forms.GetTopForm());
      forms.ExecuteInitAndFinish();
    }
  }
  // Returns a reference into the save, so tests both set and read slots through it.
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  // Copies the login summary in its order: mercenary count, helper count, gold, points, medals. A
  // null array gives an empty vector, so a comparison fails with a message instead of reading a
  // missing array.
  std::vector<int32_t> Info() {
    const auto& info = App().pupilLoginInfo_;
    std::vector<int32_t> out;
    for (int32_t i = 0; !info.IsNull() && i < info.Length(); ++i) out.push_back(info[i]);
    return out;
  }

  std::unique_ptr<OnlineScope> online_;
  std::shared_ptr<GameForm> base_;
};

// The kept score lies between 0 and 5000, and the service is told the difference instead of a new
// total. For 5200 the score becomes 5000 and the change is 5000 - 5200 = -200; for -30 it becomes
// 0 and the change is +30. 4000 is in range and needs no write.
TEST_F(BaseWorker, TheArenaScoreIsReadKeptInRangeAndTheServerToldTheChange) {
  const struct {
    const char* answer;  // the arena row's v0; null for no row
    int32_t score;
    const char* write;   // the change written back; null for none
  } cases[] = {
      {"5200", 5000, "v0-200"},
      {"-30", 0, "v0+30"},
      {"4000", 4000, nullptr},
      {nullptr, 1234, nullptr},  // no record: the score stays
      {"lots", 1234, nullptr},   // no number: the score stays
  };
  for (const auto& c : cases) {
    Log().Clear();
    // None of the answers is 1234, so finding it afterwards proves that the score was left alone.
    Int(AppData::SAVEI_ARENA_SERVER_SCORE) = 1234;
    // With the flag still set from the case before, the worker would not fetch at all, as the end
    // of this test shows.
    base_->initialArenaUpdate_ = false;
    // A bare OK is a successful answer without rows, which differs from a failed request: the
    // fetch counts as done.
    AnswerTable("gamedata.php", kArena, c.answer ? "OK\n" + Row(0, {{"v0", c.answer}}) : std::string("OK\n"));
    Run(GameForm::THMODE_ARENA);
    const std::string label = c.answer ? c.answer : "<none>";
    EXPECT_EQ(base_->ThState(), GameForm::THSTATE_NONE) << label;
    EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), c.score) << label;
    EXPECT_TRUE(base_->initialArenaUpdate_) << label << ": fetched once, also without a record";
    const auto sent = Table(kArena);
    // The count is asserted before the second request is indexed. A write adds one request to the
    // read.
    ASSERT_EQ(sent.size(), c.write ? 2u : 1u) << label;
    EXPECT_EQ(ModeOf(sent[0]), "get") << label;
    if (c.write) {
      EXPECT_EQ(ModeOf(sent[1]), "set") << label;
      EXPECT_NE(sent[1].body.find(c.write), std::string::npos) << label;
    }
  }
  // Fetched once in this run: the next arena run only sends.
  Log().Clear();
  // The last case left the flag set, and no arena log waits to be sent, so this run has nothing to
  // ask of the arena table.
  Run(GameForm::THMODE_ARENA);
  EXPECT_TRUE(Table(kArena).empty());
  EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), 1234);
}

// The server's 4900 already contains the pending loss, so without it the score is 4900 + 300 =
// 5200, which is cut to 5000. The change of -200 brings the server to 4700, which is 5000 less the
// 300 still undecided.
TEST_F(BaseWorker, TheArenaScoreLeavesOutTheUndecidedDefences) {
  // An attack of a moment ago still waits for its revenge: its loss of 300
  // is counted apart from the server's value.
  auto log = std::make_shared<game::ArenaLog>(game::ArenaLog::Defence);
  // The age of the attack decides whether it is still open. With the present time it stays
  // undecided through the run, which the check of decision_ confirms.
  log->timestamp_ = AppData::GetTimeMillis();
  log->myScore_ = -300;
  App().arenaLog_[AppData::ARENALOG_DEFENCE].push_back(log);
  AnswerTable("gamedata.php", kArena, "OK\n" + Row(0, {{"v0", "4900"}}));
  Run(GameForm::THMODE_ARENA);
  ASSERT_FALSE(log->decision_);
  EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), 5000);
  const auto sent = Table(kArena);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[1].body.find("v0-200"), std::string::npos);
}

TEST_F(BaseWorker, ThreeFailedSendsEndTheArenaWorkerWhichTheBaseIgnores) {
  const auto log = AddUnsentOffence();
  AnswerTable("gamedata.php", kArena, "NG\n");
  // Run is not used here, because its frame would clear THSTATE_NG before it could be read.
  base_->ThreadStart(GameForm::THMODE_ARENA);
  WaitForWorker();
  EXPECT_EQ(base_->ThState(), GameForm::THSTATE_NG);
  // Exactly three also means that the score was not fetched after the failures, as that would be a
  // fourth request to this table.
  EXPECT_EQ(Table(kArena).size(), 3u) << "tried three times";
  Frame();
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_EQ(base_->ThState(), GameForm::THSTATE_NONE);
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), base_) << "no question, no screen";
  // The flag and the log keep their values, so a later arena run still has both the fetch and the
  // send to do.
  EXPECT_FALSE(base_->initialArenaUpdate_);
  EXPECT_FALSE(log->sendScore_);
  EXPECT_EQ(base_->state_, GameForm::STATE_PUB);
}

// Follows one login from the worker's fetch to the update that applies it. The starting values are
// chosen so that each limit matters: points, medals, items, character values and invitation bonus
// all receive more than, or something other than, what they may take.
TEST_F(BaseWorker, ALoginClaimsThePupilsGiftsAndAppliesThemWithTheirLimits) {
  auto pupil = MakePupil();
  pupil->giftMedal_ = 50;
  pupil->mercenaryCount_ = 3;
  pupil->helperCount_ = 4;
  Int(AppData::SAVEI_FRIEND_INVITE_TOTAL) = 1;
  Int(AppData::SAVEI_FRIEND_INVITE_BONUS_TOTAL) = 3;
  // Of the item entries, 1,2 and 1,3 add up to five of item 1. The unknown id 99, the unreadable
  // x, the amount 0 and the amount 100000 are all dropped without spoiling the rest.
  Answer("gamedata.php", "OK\n" + Row(kPupilNumber, {{"mercenary", "5"},
                                                     {"helper", "4"},
                                                     {"gift_gold", "8"},
                                                     {"gift_point", "6"},
                                                     {"gift_medal", "170"},
                                                     {"s_gift_items", "1,2&1,3&99,1&x&2,0&3,100000"},
                                                     {"es1", "1"},
                                                     {"es2", "-2"},
                                                     {"es3", "3"}}));
  AnswerTable("gamedata.php", kChallenge, "OK\n" + Row(0, {{"f_invite", "4"}}));
  const auto start = std::chrono::steady_clock::now();
  base_->ThreadStart(GameForm::THMODE_LOGIN);
  WaitForWorker();
  // The worker lasts at least half a second even when the service answers at once. Only the thread
  // is timed, before any frame runs.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(base_->ThState(), GameForm::THSTATE_OK);
  // Only fetched so far: the game state waits for the update.
  EXPECT_EQ(pupil->giftMedal_, 50);
  Frame();
  EXPECT_EQ(base_->ThState(), GameForm::THSTATE_NONE);

  // Rank 1: 8 units of gold give 650; 6 points on a new day count 5; 50 + 170
  // medal points give 2 medals and keep 20; the mercenary count grew, but
  // the login brought gifts, so it pays no gold of its own.
  EXPECT_EQ(Info(), (std::vector<int32_t>{5, 4, 650, 5, 2}));
  EXPECT_EQ(pupil->giftMedal_, 20);
  // A negative value is raised to 0, so es2 with -2 is stored as 0 while 1 and 3 pass unchanged.
  EXPECT_EQ(pupil->estimation_, (std::array<int32_t, 3>{1, 0, 3}));
  // The save slots keep the counts from before this login, 3 and 4, while the pupil takes the new
  // ones, 5 and 4. The growth can be told from the two.
  EXPECT_EQ(Int(AppData::SAVEI_PUPIL_MERCENARY), 3);
  EXPECT_EQ(Int(AppData::SAVEI_PUPIL_HELPER), 4);
  EXPECT_EQ(pupil->mercenaryCount_, 5);
  EXPECT_EQ(pupil->helperCount_, 4);
  // The first slot holds the points received today, 6, the second the points granted for them, 5.
  // Both are needed to work out a further login on the same day.
  EXPECT_EQ(Int(AppData::SAVEI_LAST_PUPILLOGIN_BUF), 6);
  EXPECT_EQ(Int(AppData::SAVEI_LAST_PUPILLOGIN_PTS), 5);
  const auto date = App().GetCalendar(AppData::GetTimeMillis(), true);
  // The day is packed into one number, so 2024, 3 and 5 would give 20240305, and two logins can be
  // compared by day with one test.
  EXPECT_EQ(Int(AppData::SAVEI_LAST_PUPILLOGIN_DAY), date[0] * 10000 + date[1] * 100 + date[2]);
  EXPECT_EQ(App().pupilLoginItems_, (std::vector<std::array<int32_t, 2>>{{1, 5}}));
  // Three more invitations, two of them within the bonus of five.
  EXPECT_EQ(Int(AppData::SAVEI_FRIEND_INVITE_TOTAL), 4);
  EXPECT_EQ(Int(AppData::SAVEI_FRIEND_INVITE_BONUS_TOTAL), 5);
  EXPECT_EQ(Int(AppData::SAVEI_FRIEND_INVITE_BONUS_UP), 2);

  // The pupil's record was read, then its gifts cleared in one write.
  std::vector<Request> own = Table("");
  // One read and one write: clearing the gifts together means there is no state on the service in
  // which only some are cleared.
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(ModeOf(own[0]), "get");
  EXPECT_NE(own[0].body.find("s_gift_items"), std::string::npos);
  EXPECT_EQ(ModeOf(own[1]), "set");
  for (const char* field : {"gift_gold", "gift_point", "gift_medal", "s_gift_items"}) {
    EXPECT_NE(own[1].body.find(field), std::string::npos) << field;
  }
  EXPECT_EQ(own[1].body.find("mercenary"), std::string::npos) << "the counts are not written";
}

// Points are valued on the day's sum and not per login, and the part already granted is taken off.
// Gold for grown counts is paid when the login brought no gifts.
TEST_F(BaseWorker, ASecondLoginOnTheSameDayGrantsTheDifferenceAndGrownCountsPayGold) {
  auto pupil = MakePupil();
  pupil->mercenaryCount_ = 3;
  pupil->helperCount_ = 4;
  AnswerTable("gamedata.php", kChallenge, "OK\n");
  Answer("gamedata.php", "OK\n" + Row(kPupilNumber, {{"mercenary", "3"}, {"helper", "4"}, {"gift_point", "6"}}));
  Run(GameForm::THMODE_LOGIN);
  EXPECT_EQ(Info(), (std::vector<int32_t>{3, 4, 0, 5, 0}));
  // 9 more points make 15 received today, worth 10: 5 more. The counts
  // grew by 2 but points came, so no count gold.
  Answer("gamedata.php", "OK\n" + Row(kPupilNumber, {{"mercenary", "5"}, {"helper", "4"}, {"gift_point", "9"}}));
  Run(GameForm::THMODE_LOGIN);
  EXPECT_EQ(Info(), (std::vector<int32_t>{5, 4, 0, 5, 0}));
  EXPECT_EQ(Int(AppData::SAVEI_LAST_PUPILLOGIN_PTS), 10);
  // Only grown counts: 10 gold for each, missing gift fields count 0.
  Answer("gamedata.php", "OK\n" + Row(kPupilNumber, {{"mercenary", "6"}, {"helper", "7"}}));
  Run(GameForm::THMODE_LOGIN);
  // The counts grew from 5 to 6 and from 4 to 7, together 4, which gives 40 gold.
  EXPECT_EQ(Info(), (std::vector<int32_t>{6, 7, 40, 0, 0}));
  EXPECT_EQ(Int(AppData::SAVEI_PUPIL_MERCENARY), 5);
  EXPECT_EQ(Int(AppData::SAVEI_PUPIL_HELPER), 4);
}

TEST_F(BaseWorker, WithoutAPupilOnlyTheInvitationsAreAskedAndTheirTotalMayFall) {
  Int(AppData::SAVEI_CURRENT_PUPIL) = -1;
  Int(AppData::SAVEI_FRIEND_INVITE_TOTAL) = 6;
  Int(AppData::SAVEI_FRIEND_INVITE_BONUS_TOTAL) = 2;
  // Filled with ones so that the zeros expected later prove that the login wrote a new summary,
  // even without a pupil.
  App().pupilLoginInfo_ = game::IntArray{1, 1, 1, 1, 1};
  AnswerTable("gamedata.php", kChallenge, "OK\n" + Row(0, {{"f_invite", "4"}}));
  Run(GameForm::THMODE_LOGIN);
  EXPECT_TRUE(Table("").empty()) << "no pupil request";
  EXPECT_EQ(Table(kChallenge).size(), 1u);
  EXPECT_EQ(Info(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
  // The total follows the service down from 6 to 4, but the bonus total stays at 2: a fall takes
  // back no bonus and grants none.
  EXPECT_EQ(Int(AppData::SAVEI_FRIEND_INVITE_TOTAL), 4);
  EXPECT_EQ(Int(AppData::SAVEI_FRIEND_INVITE_BONUS_TOTAL), 2);
  EXPECT_EQ(Int(AppData::SAVEI_FRIEND_INVITE_BONUS_UP), 0);
  // A failed invitation request is passed over: the login still succeeds.
  AnswerTable("gamedata.php", kChallenge, "NG\n");
  Run(GameForm::THMODE_LOGIN);
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), base_);
  EXPECT_EQ(Int(AppData::SAVEI_FRIEND_INVITE_TOTAL), 4);
}

TEST_F(BaseWorker, AFailedLoginAsksWhetherToRetryAndAppliesNothing) {
  auto pupil = MakePupil();
  pupil->giftMedal_ = 30;
  App().pupilLoginInfo_ = game::IntArray{0, 0, 0, 0, 0};
  Answer("gamedata.php", "NG\n");
  // The invitations would succeed if asked, so the unchanged total and the missing request show
  // that the login stopped at the pupil's record.
  AnswerTable("gamedata.php", kChallenge, "OK\n" + Row(0, {{"f_invite", "4"}}));
  base_->ThreadStart(GameForm::THMODE_LOGIN);
  WaitForWorker();
  EXPECT_EQ(base_->ThState(), GameForm::THSTATE_NG);
  const int32_t frame = base_->frame_;
  Frame();
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_EQ(base_->ThState(), GameForm::THSTATE_NONE);
  const auto dialog = TopSubForm();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->dialogId_, GameForm::DLGID_LOGIN_RETRY);
  EXPECT_EQ(dialog->GetText().ToUtf8(), "エラーが発生しました\nリトライしますか？");
  ASSERT_EQ(dialog->GetButtons().Length(), 2);
  EXPECT_EQ(dialog->GetButtons()[0].ToUtf8(), "はい");
  EXPECT_EQ(dialog->GetButtons()[1].ToUtf8(), "いいえ");
  EXPECT_EQ(base_->dialog_, dialog);
  EXPECT_EQ(base_->frame_, frame + 1) << "the update ended after the push";
  EXPECT_EQ(Info(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(pupil->giftMedal_, 30);
  EXPECT_EQ(Int(AppData::SAVEI_FRIEND_INVITE_TOTAL), 0);
  EXPECT_TRUE(Table(kChallenge).empty()) << "the failure ended the login";
}

// The opening works through its tasks within one update until one of them starts a worker.
// openTask_ then stands just past that task: 1 after the arena, 2 after the login, and higher when
// neither was due.
TEST_F(BaseWorker, TheOpeningStartsTheArenaAndTheLoginOnlyWhenDue) {
  const struct {
    const char* name;
    int32_t initialSend;
    bool pending, fetched, offline, loginDone;
    int32_t mode;  // the worker started, -1 none
  } cases[] = {
      {"never sent a team", 0, true, false, false, true, -1},
      {"not fetched yet", 1, false, false, false, true, GameForm::THMODE_ARENA},
      {"fetched, nothing to send", 1, false, true, false, true, -1},
      {"fetched, results to send", 1, true, true, false, true, GameForm::THMODE_ARENA},
      {"arena offline", 1, true, false, true, true, -1},
      {"first login", 0, false, false, false, false, GameForm::THMODE_LOGIN},
      {"login offline", 0, false, false, true, false, -1},
  };
  AnswerTable("gamedata.php", kChallenge, "OK\n");
  for (const auto& c : cases) {
    App().arenaLog_[AppData::ARENALOG_OFFENCE].clear();
    if (c.pending) {
      auto log = AddUnsentOffence();
      log->sendScore_ = false;
    }
    Int(AppData::SAVEI_ARENA_INITIAL_SEND) = c.initialSend;
    base_->initialArenaUpdate_ = c.fetched;
    App().isLoginPupil_ = c.loginDone;
    orvel::OrvelBase::SetOfflineMode(c.offline);
    base_->ChangeState(GameForm::STATE_OPEN);
    // Puts the opening at the frame where its tasks run, so a single Frame is enough to reach
    // them.
    base_->openFrame_ = 11;
    Frame();
    if (c.mode == -1) {
      EXPECT_EQ(base_->ThState(), GameForm::THSTATE_NONE) << c.name;
      EXPECT_GT(base_->openTask_, 2) << c.name << ": the tasks went on";
    } else {
      // No frame has run since the start, so the state differs from THSTATE_NONE whether the
      // worker is still running or has already ended. The check does not depend on its speed.
      EXPECT_NE(base_->ThState(), GameForm::THSTATE_NONE) << c.name;
      EXPECT_EQ(base_->thMode_, c.mode) << c.name;
      EXPECT_EQ(base_->openTask_, c.mode == GameForm::THMODE_ARENA ? 1 : 2) << c.name << ": the update ended";
    }
    EXPECT_TRUE(App().isLoginPupil_) << c.name << ": one login a run, also offline";
    // The worker's outcome is taken and any form it opened is removed, so the next case starts
    // with an idle worker and the base on top.
    WaitForWorker();
    Frame();
    PopToBase();
    orvel::OrvelBase::SetOfflineMode(false);
  }
}

}  // namespace
}  // namespace gametest
