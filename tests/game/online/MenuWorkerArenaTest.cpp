// The arena's worker bodies against a loopback service: the opponent search
// looks above the player's score by its range and reads the teams it finds,
// a revenge loads the log's team, each tried once more after a failure, the
// ranking names a nameless row by its friend id, and the departure finds an
// opponent attacked less than three hours ago busy and books the attack or
// the revenge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormThread.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/online/MenuWorkerBodies.h"
#include "game/online/MyFriend.h"
#include "tests/game/online/WorkerServiceKit.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using game::AppData;
using game::ArenaTeam;
using game::Character;
using game::MyConfig;
using game::SubForm;
using orvel::String;
namespace arena = game::arena;

// Fixture that calls the arena worker bodies against the loopback service of WorkerService. Most
// tests fill a SubForm, run a body on it through Work, then compare the requests the service saw
// with the fields the body left on the form. What the form holds picks the path through
// arena::Search: an arenaLog_ makes it a revenge, an arenaRequestFriendId_ asks for one named
// team, and neither makes it a search by score.
class ArenaWorker : public WorkerService {
 protected:
  void SetUp() override {
    WorkerService::SetUp();
    // Both switches are static and outlive a test. Tests change them row by row without putting
    // them back, so they are cleared here and again in TearDown to keep one test's last row out of
    // the next.
    MyConfig::ARENA_TEST = false;
    MyConfig::ARENA_DEFENSE_DISABLE = false;
  }
  void TearDown() override {
    MyConfig::ARENA_TEST = false;
    MyConfig::ARENA_DEFENSE_DISABLE = false;
    WorkerService::TearDown();
  }
  // Runs a body on this thread for a screen of type.
  template <class Body>
  static void Work(SubForm& screen, int32_t mode, Body body) {
    // The body runs synchronously, so the screen can be read as soon as Work returns, and an
    // exception from the body passes straight to the test. The frame lives on this stack for the
    // length of the call.
    SubForm::ThreadFrame frame(&screen, mode, nullptr);
    body(frame);
  }
};

// The upper bound is the score plus a range, the lower bound the score plus half of it. At 499 the
// range is 100, giving 549 to 599; at 500 it is 150, giving 575 to 650. At 1999 it is 250 and at
// 2000 it is 300. The rows sit on both sides of the steps at 500 and 2000, so a step moved by one
// point shows up.
TEST_F(ArenaWorker, TheSearchLooksAboveTheScoreByItsRange) {
  const struct {
    int32_t score;
    const char* low;
    const char* high;
  } cases[] = {{499, "549", "599"}, {500, "575", "650"}, {1999, "2124", "2249"}, {2000, "2150", "2300"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    Int(AppData::SAVEI_ARENA_SERVER_SCORE) = c.score;
    {
      // The list of seen requests carries over from row to row. Without emptying it, the count of
      // one search below would fail from the second row on.
      std::lock_guard lock(State().mutex);
      State().seen.clear();
    }
    SubForm screen(SubForm::TYPE_DIALOG);
    Work(screen, SubForm::THMODE_ARENA_SEARCH, arena::Search);
    const auto searches = Seen("gamedata.php");
    // A search that finds no team must not be followed by a fetch of pilots, so exactly one
    // request is expected.
    ASSERT_EQ(searches.size(), 1u) << "nothing found, nothing fetched";
    auto q = searches[0].query;
    EXPECT_EQ(q["tbname"], "t_gamedata_arena");
    EXPECT_EQ(q["mode"], "search");
    EXPECT_EQ(q["value"], "v0," + std::to_string(c.score));
    EXPECT_EQ(q["low"], c.low);
    EXPECT_EQ(q["high"], c.high);
    EXPECT_EQ(q["count"], "4");
    EXPECT_EQ(q["logic"], "2");
    EXPECT_TRUE(screen.arenaNewTeams_.empty());
  }
}

// The where text has a fixed beginning and two optional conditions. Switching the defence off
// drops the condition on the last attack, and the arena test drops the one that leaves out the
// player's own id, 4711. The last row has both switches on, so both conditions are gone there or
// not independently of each other.
TEST_F(ArenaWorker, TheSearchLeavesOutTeamsAttackedLatelyAndThePlayersOwnUnlessSwitchedOff) {
  const struct {
    const char* what;
    bool defenseOff;
    bool test;
    bool busyClause;
    bool ownClause;
  } cases[] = {
      {"both conditions", false, false, true, true},
      {"defence switched off", true, false, false, true},
      {"the arena test", false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MyConfig::ARENA_DEFENSE_DISABLE = c.defenseOff;
    MyConfig::ARENA_TEST = c.test;
    {
      std::lock_guard lock(State().mutex);
      State().seen.clear();
    }
    SubForm screen(SubForm::TYPE_DIALOG);
    // The condition is sent in whole seconds, while the clock and the interval are in
    // milliseconds. This is taken before the body runs, so the body's own value can't be smaller;
    // the two seconds allowed above it cover the time the body takes to build its request.
    const int64_t before = (orvel::ClockTime::GetTime() - ArenaTeam::DEFENSED_INTERVAL) / 1000;
    Work(screen, SubForm::THMODE_ARENA_SEARCH, arena::Search);
    const std::string where = Seen("gamedata.php").at(0).query.at("where");
    // Position 0 makes this a check of the beginning, so the optional conditions have to come
    // after these fixed ones.
    EXPECT_EQ(where.find("pid=25,ban=0,is_alive=1,reg_friend=1,chara_code=3,plane_code=3"), 0u) << where;
    const size_t busy = where.find("defensed <= ");
    EXPECT_EQ(busy != std::string::npos, c.busyClause) << where;
    if (busy != std::string::npos) {
      // The searched text "defensed <= " is 12 characters long, so the number starts at busy + 12.
      // stoll stops at the first character that is not a digit, so a condition following the
      // number does no harm.
      const int64_t since = std::stoll(where.substr(busy + 12));
      EXPECT_GE(since, before);
      EXPECT_LE(since, before + 2);
    }
    EXPECT_EQ(where.find("friendid!=4711") != std::string::npos, c.ownClause) << where;
  }
}

// Search works in two steps: the search answers with the basic values of the teams, then one get
// asks for the pilots of all of them. Team 31 gets readable pilots and team 32 a text that can't
// be read. The unreadable one keeps its place in the list with exist_ false, so it neither shifts
// nor spoils its neighbour.
TEST_F(ArenaWorker, FoundTeamsComeWithTheirPilotsAndABadOneStaysAbsent) {
  const std::string pilots = TeamData({Pilot(u"Lead", 9), Pilot(u"Wing", 4)});
  Handle([&](const SentRequest& r) -> std::string {
    if (r.query.at("mode") == "search") {
      return "OK\n" + Found(31, {"31", "6000", "12", "info", "Aces"}) + Found(32, {"32", "700", "3", "x", "Bad"});
    }
    // Only the pilots are asked for: nothing goes into other players' rows.
    EXPECT_EQ(r.rows.count("set"), 0u);
    EXPECT_TRUE(r.Asks("get", 31) && r.Asks("get", 32));
    return "OK\n" + Fetched(31, {{"d0", pilots}}) + Fetched(32, {{"d0", "no pilots"}});
  });
  SubForm screen(SubForm::TYPE_DIALOG);
  Work(screen, SubForm::THMODE_ARENA_SEARCH, arena::Search);
  ASSERT_EQ(screen.arenaNewTeams_.size(), 2u);
  const ArenaTeam& aces = *screen.arenaNewTeams_[0];
  EXPECT_TRUE(aces.exist_);
  EXPECT_EQ(aces.friendId_, 31);
  EXPECT_EQ(aces.teamName_, String(u"Aces"));
  // The service sent 6000, which is above the limit, so the value shown is the limit itself.
  EXPECT_EQ(aces.score_, ArenaTeam::SCORE_MAX) << "the score is clamped";
  EXPECT_EQ(aces.teamRank_, 12);
  EXPECT_EQ(aces.defensed_, 0) << "absent, it takes its default";
  EXPECT_EQ(aces.chara_code, Character::UPLOAD_CODE);
  ASSERT_EQ(aces.pilots_.size(), 2u);
  EXPECT_EQ(aces.pilots_[0]->type_, Character::TYPE_PC) << "the first pilot leads";
  EXPECT_EQ(aces.pilots_[1]->type_, Character::TYPE_NETWORK);
  EXPECT_EQ(aces.pilots_[1]->belongTeam_, String(u"Aces"));
  ASSERT_NE(aces.pilots_[1]->plane_, nullptr);
  const ArenaTeam& bad = *screen.arenaNewTeams_[1];
  EXPECT_FALSE(bad.exist_);
  EXPECT_TRUE(bad.pilots_.empty());
}

// The answer of arena_log.php holds nothing but pilots, so the team's id, name and score have to
// come from the log entry on the form. An answer without data is not a failure: the body returns
// normally and leaves the list of teams empty.
TEST_F(ArenaWorker, ARevengeLoadsTheLogsTeamOrNoneWithoutData) {
  const std::string pilots = TeamData({Pilot(u"Lead", 9)});
  for (const bool withData : {true, false}) {
    SCOPED_TRACE(withData ? "with data" : "without");
    Handle([&](const SentRequest& r) -> std::string {
      EXPECT_EQ(r.script, "arena_log.php");
      return withData ? "OK\n" + pilots : "OK\n";
    });
    SubForm screen(SubForm::TYPE_DIALOG);
    // A log entry on the form turns the same search mode into a revenge. Its opponent id 77 and
    // key 5 go into the request to name the battle whose team is wanted.
    screen.arenaLog_ = std::make_shared<game::ArenaLog>(game::ArenaLog::Defence);
    screen.arenaLog_->vsFriendid_ = 77;
    screen.arenaLog_->key_ = 5;
    screen.arenaLog_->teamName_ = String(u"Foes");
    screen.arenaLog_->score_ = 900;
    Work(screen, SubForm::THMODE_ARENA_SEARCH, arena::Search);
    // This loop does not empty the list of seen requests, so the newest one is read from the end.
    const auto sent = Seen("arena_log.php");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().query.at("mode"), "data");
    EXPECT_EQ(sent.back().query.at("vs_friendid"), "77");
    EXPECT_EQ(sent.back().query.at("key"), "5");
    if (!withData) {
      EXPECT_TRUE(screen.arenaNewTeams_.empty());
      continue;
    }
    ASSERT_EQ(screen.arenaNewTeams_.size(), 1u);
    const ArenaTeam& team = *screen.arenaNewTeams_[0];
    EXPECT_EQ(team.friendId_, 77);
    EXPECT_EQ(team.score_, 900);
    ASSERT_EQ(team.pilots_.size(), 1u);
    EXPECT_EQ(team.pilots_[0]->type_, Character::TYPE_PC);
    EXPECT_EQ(team.pilots_[0]->belongTeam_, String(u"Foes"));
  }
}

// The answer holds two sized blocks, the top places and then the player's own row, which become
// arenaRankingNew_[0] and [1]. rank_ is the place in the ranking, while teamRank_ is the rank
// column: the nameless row has place 1 and team rank 40. Its missing name is replaced by its
// friend id with digit grouping, 12345 becoming "12,345".
TEST_F(ArenaWorker, TheRankingNamesANamelessRowByItsFriendId) {
  const auto leader = Pilot(u"Ace", 7);
  // The leader is read from the part after the bar. The own row's "not an info|x" has a bar too,
  // but no readable leader behind it, which must give a null leader and not fail the whole
  // ranking.
  const std::string info = "Wolves,3,800|" + leader->ToChallengeInfo().ToUtf8();
  // Builds one row in the service's binary form: friend id, a zero, the place, then the values in
  // the order of the get list checked below, from friendid to s_info.
  const auto row = [&](int32_t friendId, int32_t place, const std::vector<std::string>& values) {
    std::string r = Be32(friendId) + Be32(0) + Be32(place);
    for (const auto& v : values) r += v == "<none>" ? Be32(-1) : Sized(v);
    return r;
  };
  Handle([&](const SentRequest& r) -> std::string {
    EXPECT_EQ(r.query.at("mode"), "rank");
    EXPECT_EQ(r.query.at("tbname"), "t_gamedata_arena");
    EXPECT_EQ(r.query.at("friendid"), "4711");
    EXPECT_EQ(r.query.at("get"), "friendid,number,v0,t_user.name,rank,s_info");
    EXPECT_EQ(r.query.at("where"), "pid=25,ban=0,is_alive=1");
    EXPECT_EQ(r.query.at("column"), "v0");
    EXPECT_EQ(r.query.at("order"), "DESC");
    EXPECT_EQ(r.query.at("top"), "30");
    EXPECT_EQ(r.query.at("self"), "1");
    return "OK\n" +
           Sized(Be32(2) + row(12345, 1, {"12345", "0", "2400", "<none>", "40", "<none>"}) +
                 row(8, 2, {"8", "0", "2100", "Wolves", "3", info})) +
           Sized(Be32(1) + row(4711, 57, {"4711", "0", "300", "Me", "5", "not an info|x"}));
  });
  SubForm screen(SubForm::TYPE_DIALOG);
  Work(screen, SubForm::THMODE_ARENA_RANKING, arena::Ranking);
  ASSERT_EQ(screen.arenaRankingNew_.size(), 2u);
  ASSERT_EQ(screen.arenaRankingNew_[0].size(), 2u);
  const auto& nameless = *screen.arenaRankingNew_[0][0];
  EXPECT_EQ(nameless.teamName_, String(u"12,345"));
  EXPECT_EQ(nameless.rank_, 1);
  EXPECT_EQ(nameless.score_, 2400);
  EXPECT_EQ(nameless.teamRank_, 40);
  EXPECT_EQ(nameless.leader_, nullptr);
  const auto& wolves = *screen.arenaRankingNew_[0][1];
  EXPECT_EQ(wolves.teamName_, String(u"Wolves"));
  ASSERT_NE(wolves.leader_, nullptr);
  EXPECT_EQ(wolves.leader_->name_, String(u"Ace"));
  ASSERT_EQ(screen.arenaRankingNew_[1].size(), 1u);
  const auto& own = *screen.arenaRankingNew_[1][0];
  EXPECT_EQ(own.rank_, 57);
  EXPECT_EQ(own.leader_, nullptr) << "a text that does not read shows no leader";
}

// The limit is exclusive: 179 minutes are busy, 180 are free. With the defence switched off, even
// an attack one minute ago does not count.
TEST_F(ArenaWorker, AnOpponentAttackedWithinThreeHoursIsBusy) {
  constexpr int64_t kMinute = 60 * 1000;
  const struct {
    const char* what;
    int64_t ago;
    bool defenseOff;
    bool busy;
  } cases[] = {
      {"2 h 59 min ago", 179 * kMinute, false, true},
      {"3 h ago", 180 * kMinute, false, false},
      {"a day ago", 1440 * kMinute, false, false},
      {"a minute ago, defence switched off", kMinute, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MyConfig::ARENA_DEFENSE_DISABLE = c.defenseOff;
    // The service keeps whole seconds, so the division drops up to 999 ms and the attack looks
    // that much older. This can't tip a row over: the 180-minute row only moves further to the
    // free side, and the 179-minute row has a full minute to spare.
    const int64_t seconds = (orvel::ClockTime::GetTime() - c.ago) / 1000;
    Handle([&](const SentRequest& r) -> std::string {
      EXPECT_TRUE(r.Asks("get", 31));
      return "OK\n" + Fetched(31, {{"defensed", std::to_string(seconds)}});
    });
    SubForm screen(SubForm::TYPE_ARENA_PLAN);
    screen.arenaTeam_ = std::make_shared<ArenaTeam>();
    screen.arenaTeam_->friendId_ = 31;
    SubForm::ThreadFrame frame(&screen, SubForm::THMODE_DEPARTURE, nullptr);
    // The busy case is caught by hand, not with EXPECT_THROW, because the message shown to the
    // player is checked as well. A normal return reaches ADD_FAILURE.
    if (c.busy) {
      try {
        arena::CheckOpponent(frame);
        ADD_FAILURE() << "not busy";
      } catch (const SubForm::UserException& e) {
        EXPECT_EQ(e.Message(), SubForm::LT(String(u"相手が他のチームと対戦中です")));
      }
    } else {
      EXPECT_NO_THROW(arena::CheckOpponent(frame));
    }
    // The time read is stored on the team in milliseconds whether or not the check throws, so it
    // is written before the decision.
    EXPECT_EQ(screen.arenaTeam_->defensed_, seconds * 1000);
  }
}

// Before the arena opens, a team of rank 15 is registered once, with a score worked out from its
// rank, and SAVEI_ARENA_BEFORE_SEND remembers it. Once the arena is open, registration depends on
// the arena plan screen. The first sortie sends the saved server score and clears the arena log;
// later ones send the team without v0, so the score on the service is not touched.
TEST_F(ArenaWorker, TheTeamIsRegisteredFirstAtRankFifteenThenOnEveryArenaSortie) {
  const struct {
    const char* what;
    int32_t rank;
    bool arenaOpen;
    bool plan;
    int32_t beforeSend;
    int32_t initialSend;
    bool sent;
    bool cleared;
    const char* v0;  // "" for none
  } cases[] = {
      {"rank 14 before the arena, outside it", 14, false, false, 0, 0, false, false, ""},
      {"rank 15 before the arena", 15, false, false, 0, 0, true, false, "rank"},
      {"rank 15 again", 15, false, false, 1, 0, false, false, ""},
      {"the first arena sortie", 20, true, true, 1, 0, true, true, "score"},
      {"a later arena sortie", 20, true, true, 1, 1, true, false, ""},
      {"outside the arena once it opened", 20, true, false, 1, 1, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::lock_guard lock(State().mutex);
      State().seen.clear();
    }
    if (c.arenaOpen) {
      App().On(AppData::FLAG_ARENA);
    } else {
      App().Off(AppData::FLAG_ARENA);
    }
    Int(AppData::SAVEI_RANK) = c.rank;
    Int(AppData::SAVEI_ARENA_SERVER_SCORE) = 1234;
    Int(AppData::SAVEI_ARENA_BEFORE_SEND) = c.beforeSend;
    Int(AppData::SAVEI_ARENA_INITIAL_SEND) = c.initialSend;
    auto member = Pilot(u"Lead", 9);
    member->state_ = Character::STATE_MEMBER;
    App().battleTeam_ = {};
    // Slot 0 stays empty on purpose. The row sent must count the pilots present, so members is 1
    // although the pilot sits in the second slot.
    App().battleTeam_[1] = member;
    SubForm screen(c.plan ? SubForm::TYPE_ARENA_PLAN : SubForm::TYPE_DIALOG);
    SubForm::ThreadFrame frame(&screen, SubForm::THMODE_DEPARTURE, nullptr);
    arena::RegistTeam(frame);
    const auto rows = Seen("gamedata.php");
    ASSERT_EQ(rows.size(), c.sent ? 1u : 0u);
    const auto logs = Seen("arena_log.php");
    // The log is cleared together with the first arena sortie and in no other row of the table.
    EXPECT_EQ(!logs.empty() && logs[0].query.at("mode") == "clear", c.cleared);
    if (!c.sent) continue;
    EXPECT_EQ(rows[0].query.at("tbname"), "t_gamedata_arena");
    const SentRow& row = rows[0].rows.at("set").at(0);
    EXPECT_EQ(row.friendId, 4711);
    EXPECT_EQ(row.entries.at("rank"), std::to_string(c.rank));
    EXPECT_EQ(row.entries.at("members"), "1");
    EXPECT_EQ(row.entries.at("is_alive"), "1");
    EXPECT_EQ(row.entries.count("d0"), 1u);
    // Works out the expected score column: from the rank before the arena opens, 1234 as set above
    // for the first sortie, and an empty text where the column must be absent.
    const std::string v0 = std::string(c.v0) == "rank"    ? std::to_string(AppData::GetArenaScoreFromRank(c.rank))
                           : std::string(c.v0) == "score" ? std::string("1234")
                                                          : std::string();
    EXPECT_EQ(row.entries.count("v0") ? row.entries.at("v0") : std::string(), v0);
    // Each phase sets its own mark and leaves the other alone. With the arena closed, the first
    // mark becomes 1 and the second keeps its value; with it open, it is the other way round.
    EXPECT_EQ(Int(AppData::SAVEI_ARENA_BEFORE_SEND), c.arenaOpen ? c.beforeSend : 1);
    EXPECT_EQ(Int(AppData::SAVEI_ARENA_INITIAL_SEND), c.arenaOpen ? 1 : c.initialSend);
  }
}

// Rank 15 with the mark at 0 is the state in which an online departure registers the team. Offline
// nothing goes out, so the mark has to stay 0; setting it here would lose the one registration
// before the arena opens.
TEST_F(ArenaWorker, OfflineTheRegistrationIsNotRememberedAsDone) {
  Int(AppData::SAVEI_RANK) = 15;
  Int(AppData::SAVEI_ARENA_BEFORE_SEND) = 0;
  App().Off(AppData::FLAG_ARENA);
  orvel::OrvelBase::SetOfflineMode(true);
  SubForm screen(SubForm::TYPE_DIALOG);
  SubForm::ThreadFrame frame(&screen, SubForm::THMODE_DEPARTURE, nullptr);
  arena::RegistTeam(frame);
  orvel::OrvelBase::SetOfflineMode(false);
  EXPECT_TRUE(Seen().empty());
  EXPECT_EQ(Int(AppData::SAVEI_ARENA_BEFORE_SEND), 0) << "the next departure online registers the team";
}

// Runs the whole departure through ThreadStart, not a single body, to show the order of its steps.
// The opponent was attacked a minute ago, so the check must stop the run before the team is
// registered, the log is cleared or the save exchange is called.
TEST_F(ArenaWorker, ABusyOpponentEndsTheDepartureBeforeAnythingElse) {
  const int64_t seconds = (orvel::ClockTime::GetTime() - 60 * 1000) / 1000;
  Handle([&](const SentRequest&) { return "OK\n" + Fetched(31, {{"defensed", std::to_string(seconds)}}); });
  bool exchanged = false;
  game::InstallMenuWorkerBodies([&exchanged](SubForm::ThreadFrame&) { exchanged = true; });
  // Declared after exchanged, so it is destroyed first: the installed bodies, which hold a
  // reference to that variable, are gone before the variable is.
  const sys::ScopeGuard reset([] { SubForm::ResetThreadBodiesForTest(); });
  // Rank 20, the open arena and the mark at 0 are the state of a first arena sortie, which would
  // send a row and clear the log. That is what gives the missing requests below their meaning.
  Int(AppData::SAVEI_RANK) = 20;
  App().On(AppData::FLAG_ARENA);
  Int(AppData::SAVEI_ARENA_INITIAL_SEND) = 0;
  const auto screen = std::make_shared<SubForm>(SubForm::TYPE_ARENA_PLAN);
  screen->arenaTeam_ = std::make_shared<ArenaTeam>();
  screen->arenaTeam_->friendId_ = 31;
  screen->ThreadStart(SubForm::THMODE_DEPARTURE, nullptr);
  const auto run = screen->threadFrame_.Get();
  // The worker hands some of its work to this thread, the UI thread.
  ASSERT_TRUE(testsupport::SpinUntil([&run] { return run->Done(); }, [] {
    if (orvel::IApplication* app = orvel::IApplication::GetCurrentApp()) app->ExecuteUIMethods();
  }));
  EXPECT_EQ(screen->thState_.load(), SubForm::THSTATE_NG);
  // The worker's exception does not cross threads by itself; it is kept in thExp_. Rethrowing it
  // here shows that its type survived, which sets a message for the player apart from other
  // failures.
  EXPECT_THROW(std::rethrow_exception(screen->thExp_), SubForm::UserException);
  EXPECT_EQ(Seen("gamedata.php").size(), 1u) << "only the check went";
  EXPECT_TRUE(Seen("arena_log.php").empty());
  EXPECT_EQ(Int(AppData::SAVEI_ARENA_INITIAL_SEND), 0) << "the team is not registered";
  EXPECT_FALSE(exchanged);
}

// A retry starts the whole attempt again, not just the request that failed. If the fetch at place
// 1 fails, the second attempt begins with a new search, giving search, get, search, get. A second
// failure is not retried, and its exception reaches the caller with no team left on the form.
TEST_F(ArenaWorker, EachSearchIsTriedOnceMoreAfterAFailure) {
  const std::string pilots = TeamData({Pilot(u"Lead", 9)});
  enum Kind { kSearch, kRevenge, kNamed };
  const struct {
    const char* what;
    Kind kind;
    // Requests that fail, by their place in the order sent.
    std::vector<size_t> failing;
    std::vector<std::string> sent;  // script:mode of each request
    bool found;
  } cases[] = {
      {"the search fails once", kSearch, {0}, {"search", "search", "get"}, true},
      {"the fetch of the found teams fails once", kSearch, {1}, {"search", "get", "search", "get"}, true},
      {"the search fails twice", kSearch, {0, 1}, {"search", "search"}, false},
      {"the fetch fails in both attempts", kSearch, {1, 3}, {"search", "get", "search", "get"}, false},
      {"the revenge's data fails once", kRevenge, {0}, {"data", "data"}, true},
      {"the revenge's data fails twice", kRevenge, {0, 1}, {"data", "data"}, false},
      {"the named team fails once", kNamed, {0}, {"get", "get"}, true},
      {"the named team fails twice", kNamed, {0, 1}, {"get", "get"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::lock_guard lock(State().mutex);
      State().seen.clear();
    }
    // Counts requests over both attempts, so the places in failing start at 0 with the first
    // request of the row. For {1, 3} the two searches at 0 and 2 succeed and the two fetches fail.
    size_t at = 0;
    Handle([&](const SentRequest& r) -> std::string {
      const size_t place = at++;
      // Failures are decided before the kind of request is looked at, so a place can fail whatever
      // it asks for.
      for (const size_t f : c.failing) {
        if (f == place) return "NG\n500\nbusy";
      }
      if (r.script == "arena_log.php") return "OK\n" + pilots;
      if (r.query.at("mode") == "search") return "OK\n" + Found(31, {"31", "800", "12", "info", "Aces"});
      return "OK\n" + Fetched(31, {{"t_user.name", "Aces"}, {"v0", "800"}, {"d0", pilots}});
    });
    SubForm screen(SubForm::TYPE_DIALOG);
    // The form is set up for one of the three paths; for kSearch it is left as it is.
    if (c.kind == kRevenge) {
      screen.arenaLog_ = std::make_shared<game::ArenaLog>(game::ArenaLog::Defence);
      screen.arenaLog_->vsFriendid_ = 31;
    }
    if (c.kind == kNamed) screen.arenaRequestFriendId_ = 31;
    if (c.found) {
      Work(screen, SubForm::THMODE_ARENA_SEARCH, arena::Search);
      ASSERT_EQ(screen.arenaNewTeams_.size(), 1u);
      EXPECT_EQ(screen.arenaNewTeams_[0]->friendId_, 31);
      EXPECT_EQ(screen.arenaNewTeams_[0]->pilots_.size(), 1u);
    } else {
      EXPECT_THROW(Work(screen, SubForm::THMODE_ARENA_SEARCH, arena::Search), std::exception);
      EXPECT_TRUE(screen.arenaNewTeams_.empty());
    }
    std::vector<std::string> modes;
    for (const auto& r : Seen()) modes.push_back(r.query.at("mode"));
    EXPECT_EQ(modes, c.sent);
  }
}

// The same double failure as above, but through the worker thread. There is no caller to throw to,
// so the run has to end in THSTATE_NG with the exception kept on the form. Two requests show that
// the retry happened and that nothing followed it.
TEST_F(ArenaWorker, ASecondFailureOfTheSearchEndsTheRunInFailure) {
  Handle([](const SentRequest&) { return std::string("NG\n500\nbusy"); });
  game::InstallMenuWorkerBodies(nullptr);
  const sys::ScopeGuard reset([] { SubForm::ResetThreadBodiesForTest(); });
  const auto screen = std::make_shared<SubForm>(SubForm::TYPE_DIALOG);
  screen->ThreadStart(SubForm::THMODE_ARENA_SEARCH, nullptr);
  const auto run = screen->threadFrame_.Get();
  ASSERT_TRUE(testsupport::SpinUntil([&run] { return run->Done(); }, [] {
    if (orvel::IApplication* app = orvel::IApplication::GetCurrentApp()) app->ExecuteUIMethods();
  }));
  EXPECT_EQ(screen->thState_.load(), SubForm::THSTATE_NG);
  EXPECT_NE(screen->thExp_, nullptr);
  EXPECT_EQ(Seen("gamedata.php").size(), 2u);
}

// A team asked for by its id takes a single get that brings basic values and pilots together, so
// no search goes first. The defensed value of 1000 seconds becomes 1000000 ms on the team.
TEST_F(ArenaWorker, ANamedTeamIsOneRowAskedForItsNineColumns) {
  const std::string pilots = TeamData({Pilot(u"Lead", 9), Pilot(u"Wing", 4)});
  Handle([&](const SentRequest&) {
    return "OK\n" + Fetched(52, {{"friendid", "52"},
                                 {"v0", "1300"},
                                 {"d0", pilots},
                                 {"rank", "21"},
                                 {"s_info", "x"},
                                 {"t_user.name", "Kites"},
                                 {"defensed", "1000"},
                                 {"chara_code", "3"},
                                 {"plane_code", "3"}});
  });
  SubForm screen(SubForm::TYPE_DIALOG);
  screen.arenaRequestFriendId_ = 52;
  Work(screen, SubForm::THMODE_ARENA_SEARCH, arena::Search);
  const auto sent = Seen("gamedata.php");
  ASSERT_EQ(sent.size(), 1u) << "no search before it";
  EXPECT_EQ(sent[0].query.at("mode"), "get");
  EXPECT_EQ(sent[0].query.at("tbname"), "t_gamedata_arena");
  ASSERT_EQ(sent[0].rows.size(), 1u);
  const auto& rows = sent[0].rows.at("get");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].friendId, 52);
  EXPECT_EQ(rows[0].number, 0);
  std::vector<std::string> columns;
  // In a get, a column is named with an empty value. The names are compared in alphabetical order,
  // the order in which the entries come out, not the order of the answer above.
  for (const auto& [name, value] : rows[0].entries) {
    columns.push_back(name);
    EXPECT_EQ(value, "") << name << " is asked for, not written";
  }
  EXPECT_EQ(columns, (std::vector<std::string>{"chara_code", "d0", "defensed", "friendid", "plane_code", "rank",
                                               "s_info", "t_user.name", "v0"}));
  ASSERT_EQ(screen.arenaNewTeams_.size(), 1u);
  const ArenaTeam& team = *screen.arenaNewTeams_[0];
  EXPECT_TRUE(team.exist_);
  EXPECT_EQ(team.teamName_, String(u"Kites"));
  EXPECT_EQ(team.score_, 1300);
  EXPECT_EQ(team.teamRank_, 21);
  EXPECT_EQ(team.defensed_, 1000000);
  ASSERT_EQ(team.pilots_.size(), 2u);
  EXPECT_EQ(team.pilots_[0]->type_, Character::TYPE_PC);
}

// A missing record is not a failure: one team is still left on the form, with exist_ false and no
// pilots. Its name comes from the friend list if the id is there, as for 52, and is otherwise the
// id as text, as for 53.
TEST_F(ArenaWorker, ATeamWithoutARecordIsNamedAfterTheFriendOfItsId) {
  Handle([](const SentRequest& r) -> std::string {
    if (r.script == "friend/friend_get.php") return "OK\n52|Kite|3|5|0,";
    return "OK\n";  // no row answers: the record does not exist
  });
  const auto friends = game::MyFriend::GetInstance().CgiGetFriendList();
  ASSERT_EQ(friends.size(), 1u);
  // The friend's name as the friend list shows it.
  const String kite = friends[0].GetName();
  const struct {
    int32_t friendId;
    String name;
  } cases[] = {{52, kite}, {53, String(u"53")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.friendId);
    SubForm screen(SubForm::TYPE_DIALOG);
    screen.arenaRequestFriendId_ = c.friendId;
    Work(screen, SubForm::THMODE_ARENA_SEARCH, arena::Search);
    ASSERT_EQ(screen.arenaNewTeams_.size(), 1u);
    const ArenaTeam& team = *screen.arenaNewTeams_[0];
    EXPECT_FALSE(team.exist_);
    EXPECT_EQ(team.friendId_, c.friendId);
    EXPECT_EQ(team.teamName_, c.name);
    EXPECT_TRUE(team.pilots_.empty());
  }
}

// The loss is booked at departure, so a revenge that is broken off already counts as lost. It goes
// into the saved score and into the log entry, which is also marked as decided. No request is sent
// and no offence is logged, unlike an attack.
TEST_F(ArenaWorker, ARevengeTakesItsLossAtOnceAndSendsNothing) {
  Int(AppData::SAVEI_ARENA_SERVER_SCORE) = 1000;
  Int(AppData::SAVEI_ARENA_COUNT) = 5;
  SubForm screen(SubForm::TYPE_ARENA_PLAN);
  screen.arenaTeam_ = std::make_shared<ArenaTeam>();
  screen.arenaTeam_->friendId_ = 31;
  screen.arenaTeam_->score_ = 1200;
  screen.arenaTeam_->pilots_ = {Pilot(u"Lead", 9), Pilot(u"Wing", 4)};
  screen.arenaLog_ = std::make_shared<game::ArenaLog>(game::ArenaLog::Defence);
  const size_t offences = App().arenaLog_[AppData::ARENALOG_OFFENCE].size();
  Work(screen, SubForm::THMODE_DEPARTURE, arena::RecordDeparture);
  // The expected loss is worked out from the values set above: own score 1000, arena count 5, the
  // opponent's score 1200 and its 2 pilots, not won. The saved score can't be used here, since the
  // body has already changed it.
  const int32_t loss = AppData::GetArenaResultScore(1000, 5, 1200, 2, false);
  ASSERT_LT(loss, 0) << "a revenge counts as lost until it is fought";
  EXPECT_EQ(screen.arenaLog_->revengeScore_, loss);
  EXPECT_TRUE(screen.arenaLog_->isRevenge_);
  EXPECT_TRUE(screen.arenaLog_->decision_);
  EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), 1000 + loss);
  EXPECT_TRUE(Seen().empty());
  EXPECT_EQ(App().arenaLog_[AppData::ARENALOG_OFFENCE].size(), offences);
}

// Without a log entry on the form the departure is an attack. It first writes the time of the
// attack into the opponent's row and adds the offence to the player's log only after the service
// accepts that. A refusal throws, leaves the log as it was and is not retried.
TEST_F(ArenaWorker, AnAttackMarksTheOpponentAttackedThenLogsTheOffence) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "the mark is refused" : "the mark goes");
    {
      std::lock_guard lock(State().mutex);
      State().seen.clear();
    }
    Handle([refused](const SentRequest&) { return std::string(refused ? "NG\n500\nrefused" : "OK\n"); });
    auto member = Pilot(u"Lead", 9);
    member->state_ = Character::STATE_MEMBER;
    App().battleTeam_ = {};
    App().battleTeam_[0] = member;
    Int(AppData::SAVEI_ARENA_SERVER_SCORE) = 1000;
    SubForm screen(SubForm::TYPE_ARENA_PLAN);
    screen.arenaTeam_ = std::make_shared<ArenaTeam>();
    screen.arenaTeam_->friendId_ = 31;
    screen.arenaTeam_->teamName_ = String(u"Aces");
    screen.arenaTeam_->score_ = 1200;
    screen.arenaTeam_->pilots_ = {Pilot(u"Foe", 9)};
    // Read anew in each pass, because the accepted pass adds an entry that the refused one would
    // otherwise count as its own.
    const size_t offences = App().arenaLog_[AppData::ARENALOG_OFFENCE].size();
    const int64_t before = orvel::ClockTime::GetTime() / 1000;
    if (refused) {
      EXPECT_THROW(Work(screen, SubForm::THMODE_DEPARTURE, arena::RecordDeparture), std::exception);
    } else {
      Work(screen, SubForm::THMODE_DEPARTURE, arena::RecordDeparture);
    }
    const auto sent = Seen("gamedata.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query.at("tbname"), "t_gamedata_arena");
    EXPECT_EQ(sent[0].query.at("mode"), "set") << "written whether the row exists or not";
    const SentRow& row = sent[0].rows.at("set").at(0);
    EXPECT_EQ(row.friendId, 31);
    EXPECT_EQ(row.number, 0);
    // The opponent's row belongs to another player, so the time of the attack is the one column
    // written to it.
    ASSERT_EQ(row.entries.size(), 1u);
    // The time goes out in seconds. Its lower limit was taken before the body ran, and two seconds
    // are allowed for the run.
    const int64_t defensed = std::stoll(row.entries.at("defensed"));
    EXPECT_GE(defensed, before);
    EXPECT_LE(defensed, before + 2);
    EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), 1000) << "the score changes with the battle's result";
    const auto& logs = App().arenaLog_[AppData::ARENALOG_OFFENCE];
    ASSERT_EQ(logs.size(), offences + (refused ? 0 : 1)) << "the offence is logged only after the mark";
    if (refused) continue;
    EXPECT_EQ(logs.back()->vsFriendid_, 31);
    EXPECT_EQ(logs.back()->type_, game::ArenaLog::Offence);
  }
}

}  // namespace
}  // namespace gametest
