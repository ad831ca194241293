// The departure's body on a real worker against a loopback service: the
// order of its requests for a plain sortie and for a lobby sortie (alone,
// joining a lobby player, or with the partner who took the signal), a
// challenge area that sends neither the pilot-exchange records nor the
// challenge record, an arena sortie that records the attack before the
// game is saved, and a team name that changed since it was last sent,
// registered once right after the arena's check and kept in both saves,
// while a team without a nickname has none to tell.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/LobbyPlayer.h"
#include "game/online/MenuWorkerBodies.h"
#include "game/online/MyFriend.h"
#include "tests/game/online/WorkerServiceKit.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using orvel::String;

// These labels take a place in the expected step lists for the two bodies that SetUp replaces with
// recorders, so a step that sends no request here can still be checked for its position.
constexpr const char* kExchange = "exchange records";
constexpr const char* kCounts = "friend counts";

// Runs the real departure on its worker, with the player logged in as 4711. The loopback service
// logs the requests and the recorders log their own position among them; Steps() merges both logs
// into one list of strings that a test compares whole.
class DepartureWorker : public WorkerService {
 protected:
  void SetUp() override {
    WorkerService::SetUp();
    PutSavableGame(App(), 3);
    Int(AppData::SAVEI_SAVEDATA_VERSION) = 16;
    area_ = std::make_shared<game::AreaData>();
    area_->id_ = 2;
    Put(App().areaData_, 2, area_);
    stage_ = std::make_shared<game::StageData>();
    stage_->id_ = 5;
    stage_->stageNo_ = 9;
    stage_->area_ = 2;
    Put(App().stageData_, 5, stage_);
    // The player has a nickname whose team name the service already has, a
    // record never sent in full and an arena team due for its first
    // registration.
    game::MyFriend::GetInstance().SetFriendName(String(u"Nick"));
    App().sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME] = App().GetTeamName(String());
    Int(AppData::SAVEI_SEND_CHALREC_OK) = 0;
    Int(AppData::SAVEI_RANK) = 15;
    Int(AppData::SAVEI_ARENA_BEFORE_SEND) = 0;
    App().Off(AppData::FLAG_ARENA);
    App().battleTeam_ = {Pilot(u"Lead", 5), nullptr, nullptr, nullptr};
    App().battleTeam_[0]->state_ = game::Character::STATE_MEMBER;
    // A recorder notes how many requests the service had seen when it ran, which is its position
    // in the sequence: 1 means after the first request and before the second. It runs on the
    // worker, so it takes the mutex that also guards the request log.
    const auto mark = [this](const char* step) {
      return [this, step](SubForm::ThreadFrame&) {
        std::lock_guard lock(State().mutex);
        marks_.emplace_back(static_cast<int32_t>(State().seen.size()), step);
      };
    };
    game::InstallMenuWorkerBodies(mark(kExchange), mark(kCounts));
  }
  void TearDown() override {
    // The installed recorders capture this fixture, so they have to go before it is destroyed.
    SubForm::ResetThreadBodiesForTest();
    WorkerService::TearDown();
  }

  std::shared_ptr<SubForm> Plan(int32_t type) {
    auto screen = std::make_shared<SubForm>(type);
    screen->area_ = area_;
    screen->stage_ = type == SubForm::TYPE_ARENA_PLAN ? nullptr : stage_;
    return screen;
  }
  // Runs the departure on its worker, serving the work it hands to this
  // thread, the UI thread; the state it ended in.
  int32_t Depart(const std::shared_ptr<SubForm>& screen, std::shared_ptr<sys::Object> arg = nullptr) {
    {
      // Marks of an earlier departure in the same test would be merged with the new requests, so
      // they go before the worker starts.
      std::lock_guard lock(State().mutex);
      marks_.clear();
    }
    screen->ThreadStart(SubForm::THMODE_DEPARTURE, std::move(arg));
    const auto run = screen->threadFrame_.Get();
    EXPECT_TRUE(testsupport::SpinUntil([&run] { return run->Done(); }, [] {
      if (orvel::IApplication* app = orvel::IApplication::GetCurrentApp()) app->ExecuteUIMethods();
    }));
    // The exception is rethrown only to get its message into the report. The state is still
    // returned, so the caller's own check on it fails as well.
    if (screen->thExp_) {
      try {
        std::rethrow_exception(screen->thExp_);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "the departure failed: " << e.what();
      }
    }
    return screen->thState_.load();
  }
  // Each request as table, mode and the owners of the rows it writes, with
  // the pilot-exchange and friend-count steps where they ran.
  std::vector<std::string> Steps() {
    std::vector<std::string> steps;
    const auto seen = Seen();
    std::vector<std::pair<int32_t, std::string>> marks;
    {
      std::lock_guard lock(State().mutex);
      marks = marks_;
    }
    // The loop goes one past the last request so that a recorder that ran after it is still
    // listed. In a plain sortie the marks are 1 and 2 with two requests: team, exchange records
    // (1), challenge record, friend counts (2).
    for (size_t i = 0; i <= seen.size(); ++i) {
      for (const auto& [at, step] : marks) {
        if (at == static_cast<int32_t>(i)) steps.push_back(step);
      }
      if (i == seen.size()) break;
      const SentRequest& r = seen[i];
      // Game-data requests share one script, so the table tells them apart; other requests go by
      // their script path.
      std::string step = r.script == "gamedata.php" ? r.query.at("tbname") : r.script;
      if (r.query.count("mode")) step += " " + r.query.at("mode");
      // Only written rows add their owner. A combined request that writes row 77 and also reads
      // rows therefore shows as "set,get 77", and a pure read shows no id at all.
      for (const char* group : {"set", "upd"}) {
        for (const auto& row : r.rows.count(group) ? r.rows.at(group) : std::vector<SentRow>{}) {
          step += " " + std::to_string(row.friendId);
        }
      }
      steps.push_back(step);
    }
    return steps;
  }
  // Answers by the request's mode: a request without one, such as the name registration, gets a
  // bare OK, a search finds the two rivals 11 and 12, and any other gets one record for each row
  // it reads, under that row's own key and with the given pair as d0. A pure write has no such
  // rows and gets OK alone.
  static std::string Answer(const SentRequest& r, const std::string& pair) {
    if (r.query.count("mode") == 0) return "OK\n";
    if (r.query.at("mode") == "search") {
      return "OK\n" + Found(11, {"11", "2", "x", "Rival"}) + Found(12, {"12", "2", "x", "Rival"});
    }
    std::string out = "OK\n";
    for (const auto& row : r.rows.count("get") ? r.rows.at("get") : std::vector<SentRow>{}) {
      out += Fetched(row.friendId, {{"signal_state", "1"}, {"d0", pair}, {"defensed", "0"}}, row.number);
    }
    return out;
  }

  std::shared_ptr<game::AreaData> area_;
  std::shared_ptr<game::StageData> stage_;
  // The given steps that ran, each with the number of requests made before
  // it (under State().mutex).
  std::vector<std::pair<int32_t, std::string>> marks_;
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(orvel::ClockTime::GetTime());
  // Declared after clock_ because members are initialised in order and this one takes the finished
  // pointer.
  sys::ScopedClock scoped_{clock_};
};

TEST_F(DepartureWorker, TheStepsGoInTheirOrderAndAChallengeAreaSkipsTheRecords) {
  const std::string pair = TeamData({Pilot(u"A", 3), Pilot(u"B", 4)});
  Handle([pair](const SentRequest& r) { return Answer(r, pair); });
  const std::string rivals = "t_gamedata_chal search";
  const std::string rivalPilots = "t_gamedata_chal get";
  const std::string team = "t_gamedata_arena set 4711";
  const std::string record = "t_gamedata_chal set 4711";
  // Each row spells out the full sequence. Joining a lobby player (kind 1) adds a read and then a
  // write to that player's row 77, while the partner who took the signal (kind 0) leads to a write
  // to the player's own row 4711. In a challenge area the list ends with the team.
  const struct {
    const char* what;
    int32_t type;
    bool challengeArea;
    int32_t kind;  // of the lobby player; -1 alone
    std::vector<std::string> steps;
  } cases[] = {
      {"a plain sortie", SubForm::TYPE_ADVENTURE_PLAN, false, -1, {team, kExchange, record, kCounts}},
      {"a lobby sortie alone", SubForm::TYPE_LOBBY, false, -1, {rivals, rivalPilots, team, kExchange, record, kCounts}},
      {"joining a lobby player",
       SubForm::TYPE_LOBBY,
       false,
       1,
       {rivals, rivalPilots, "t_gamedata_chal get", "t_gamedata_chal set,get 77", team, kExchange, record, kCounts}},
      {"with the partner who took the signal",
       SubForm::TYPE_LOBBY,
       false,
       0,
       {rivals, rivalPilots, "t_gamedata_chal set,get 4711", team, kExchange, record, kCounts}},
      {"a plain sortie in a challenge area", SubForm::TYPE_ADVENTURE_PLAN, true, -1, {team}},
      {"a lobby sortie in a challenge area",
       SubForm::TYPE_LOBBY,
       true,
       1,
       {rivals, rivalPilots, "t_gamedata_chal get", "t_gamedata_chal set,get 77", team}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::lock_guard lock(State().mutex);
      State().seen.clear();
    }
    // A departure outside a challenge area leaves the first flag at 1, so both go back to their
    // SetUp values or the next case would start from another state.
    Int(AppData::SAVEI_SEND_CHALREC_OK) = 0;
    Int(AppData::SAVEI_ARENA_BEFORE_SEND) = 0;
    // The area object is shared by the area table and the screen, so changing its type here
    // reaches both.
    area_->type_ = c.challengeArea ? game::AreaData::TYPE_CHALLENGE : game::AreaData::TYPE_NORMAL;
    std::shared_ptr<sys::Object> arg;
    if (c.kind >= 0) {
      auto partner = std::make_shared<game::LobbyPlayer>();
      // Differs from the player's 4711, so the owner in a step tells whose row was written.
      partner->friendId_ = 77;
      arg = std::make_shared<game::DepartureArgument>(c.kind, partner);
    }
    ASSERT_EQ(Depart(Plan(c.type), arg), SubForm::THSTATE_OK);
    EXPECT_EQ(Steps(), c.steps);
    // The flag follows the challenge record: it stays 0 where that record is not sent.
    EXPECT_EQ(Int(AppData::SAVEI_SEND_CHALREC_OK), c.challengeArea ? 0 : 1);
  }
}

TEST_F(DepartureWorker, AnArenaSortieRecordsTheAttackThenSavesTheGameWithIt) {
  Handle([](const SentRequest& r) { return Answer(r, ""); });
  App().On(AppData::FLAG_ARENA);
  Int(AppData::SAVEI_ARENA_INITIAL_SEND) = 1;
  const auto screen = Plan(SubForm::TYPE_ARENA_PLAN);
  screen->arenaTeam_ = std::make_shared<game::ArenaTeam>();
  screen->arenaTeam_->friendId_ = 31;
  screen->arenaTeam_->teamName_ = String(u"Foes");
  ASSERT_EQ(Depart(screen), SubForm::THSTATE_OK);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"t_gamedata_arena get", "t_gamedata_arena set 4711",
                                               "t_gamedata_arena set 31"}))
      << "the opponent's check, the team, the attack; no exchange records, no challenge record, no friend counts";
  // The save is read back only once the writer has finished; an earlier read could miss it.
  orvel::SaveWriter::Instance().AwaitIdle();
  const auto saved = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  ASSERT_FALSE(saved.IsNull()) << "the game is saved";
  // The departure already put the attack into the log in memory. Clearing it first means that the
  // entry found after loading can only come from the save.
  App().arenaLog_[1].clear();
  App().LoadGame(0, saved);
  ASSERT_EQ(App().arenaLog_[1].size(), 1u) << "the save holds the attack's log";
  EXPECT_EQ(App().arenaLog_[1][0]->vsFriendid_, 31);
}

TEST_F(DepartureWorker, AChangedTeamNameIsRegisteredOnceAfterTheArenaCheckAndKeptInBothSaves) {
  const std::string pair = TeamData({Pilot(u"A", 3)});
  Handle([pair](const SentRequest& r) { return Answer(r, pair); });
  const std::string regist = "friend/regist_friend.php";
  const std::string team = "t_gamedata_arena set 4711";
  const struct {
    const char* what;
    int32_t type;
    bool renamed;
    std::vector<std::string> steps;
    // Null leaves the nickname alone, so the other rows can omit it. An empty text is not null: it
    // makes the case of a team without a nickname.
    const char16_t* nickname = nullptr;  // the saved one, when set
  } cases[] = {
      {"the name the service has: nothing to tell", SubForm::TYPE_ADVENTURE_PLAN, false,
       {team, kExchange, "t_gamedata_chal set 4711", kCounts}},
      {"no nickname: nothing to tell, whatever was sent", SubForm::TYPE_ADVENTURE_PLAN, false,
       {team, kExchange, "t_gamedata_chal set 4711", kCounts}, u""},
      {"renamed, a plain sortie", SubForm::TYPE_ADVENTURE_PLAN, true,
       {regist, team, kExchange, "t_gamedata_chal set 4711", kCounts}},
      {"renamed, a lobby sortie: before the rivals", SubForm::TYPE_LOBBY, true,
       {regist, "t_gamedata_chal search", "t_gamedata_chal get", team, kExchange, "t_gamedata_chal set 4711", kCounts}},
      {"renamed, an arena sortie: after the opponent's check", SubForm::TYPE_ARENA_PLAN, true,
       {"t_gamedata_arena get", regist, team, "t_gamedata_arena set 31"}},
  };
  // The hub of the fixture, counting the saves it is asked for.
  struct CountingHub : servicetest::LoggedInClient<game::OrvelService> {
    using LoggedInClient::LoggedInClient;
    // Counts instead of writing, so a case can tell one save from two.
    void Save() override { ++saves; }
    int32_t saves = 0;
  };
  // The same object is installed as both the game's service and the base service, so saves asked
  // for through either are counted together.
  const auto hub = std::make_shared<CountingHub>(Server().Url("/"), u"4711");
  game::OrvelService::InstallForTest(hub);
  orvel::OrvelBase::SetInstance(hub);
  // Numbers the new names Wing1, Wing2 and Wing3. A repeated name would equal the one the previous
  // case registered and would no longer be a change.
  int32_t round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::lock_guard lock(State().mutex);
      State().seen.clear();
    }
    Int(AppData::SAVEI_SEND_CHALREC_OK) = 0;
    Int(AppData::SAVEI_ARENA_BEFORE_SEND) = 0;
    Int(AppData::SAVEI_ARENA_INITIAL_SEND) = 1;
    const String nickname = App().save_->strs[AppData::SAVES_NAME];
    const String kept = App().sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME];
    // With "Old" as the name last sent, the current team name differs from it, so a missing
    // request is due to the empty nickname and not to equal names.
    if (c.nickname) {
      App().save_->strs[AppData::SAVES_NAME] = String(c.nickname);
      App().sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME] = String(u"Old");
    }
    const String before = App().sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME];
    if (c.renamed) App().save_->strs[AppData::SAVES_NAME] = String(u"Wing") + orvel::JString::ValueOf(++round);
    // The name expected in the system save afterwards: without a nickname it stays what was sent
    // before, otherwise it is the current team name.
    const String name = c.nickname ? before : App().GetTeamName(String());
    // Checks the case's own setup: a renamed team must really differ from what was sent, and an
    // unchanged one must not.
    ASSERT_EQ(c.renamed, name != before);
    ASSERT_TRUE(!c.nickname || App().GetTeamName(String()) != before) << "the team-name form differs from what was sent";
    const auto screen = Plan(c.type);
    if (c.type == SubForm::TYPE_ARENA_PLAN) {
      App().On(AppData::FLAG_ARENA);
      screen->arenaTeam_ = std::make_shared<game::ArenaTeam>();
      screen->arenaTeam_->friendId_ = 31;
      screen->arenaTeam_->teamName_ = String(u"Foes");
    } else {
      App().Off(AppData::FLAG_ARENA);
    }
    ASSERT_EQ(Depart(screen), SubForm::THSTATE_OK);
    EXPECT_EQ(Steps(), c.steps);
    const auto sent = Seen(regist);
    ASSERT_EQ(sent.size(), c.renamed ? 1u : 0u);
    if (c.renamed) {
      EXPECT_EQ(sent[0].query.count("m"), 0u) << "minute -1 sends no minutes";
      EXPECT_EQ(sent[0].query.at("name"), name.ToUtf8());
    }
    EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME], name);
    // The cases without a rename have to come first: "Nick" holds only until the first
    // registration replaces it with Wing1.
    EXPECT_EQ(game::MyFriend::GetInstance().GetFriendName(), c.renamed ? name : String(u"Nick"))
        << "the friend save keeps the registered name";
    EXPECT_EQ(hub->saves, c.renamed ? 1 : 0) << "the service's saves are written once";
    hub->saves = 0;
    // The next case takes its starting names from these saves, so the originals go back.
    if (c.nickname) {
      App().save_->strs[AppData::SAVES_NAME] = nickname;
      App().sysSave_->strs[AppData::SYSSAVES_SEND_TEAMNAME] = kept;
    }
  }
}

}  // namespace
}  // namespace gametest
