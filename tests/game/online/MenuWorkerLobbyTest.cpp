// The lobby's worker bodies against a loopback service: the partner who took
// the signal, a friend standing in once the signal has waited 30 minutes,
// the rival teams of a lobby departure (two challenge records a team), the
// join that takes a signal still raised, and a partner whose pilots do not
// read, which fails the departure.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/model/LobbyPlayer.h"
#include "game/online/MenuWorkerBodies.h"
#include "tests/game/online/WorkerServiceKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::SubForm;
using orvel::String;
namespace lobby = game::lobby;

constexpr int64_t kMinute = 60 * 1000;

class LobbyWorker : public WorkerService {
 protected:
  std::shared_ptr<SubForm> Lobby() {
    auto screen = std::make_shared<SubForm>(SubForm::TYPE_LOBBY);
    screen->stage_ = std::make_shared<game::StageData>();
    screen->stage_->id_ = 5;
    screen->stage_->stageNo_ = 9;
    return screen;
  }
  // The fetch answer of the rows a request asks for, each from make.
  template <class Make>
  static std::string AnswerAsked(const SentRequest& r, Make make) {
    std::string out = "OK\n";
    for (const auto& row : r.rows.count("get") ? r.rows.at("get") : std::vector<SentRow>{}) out += make(row);
    return out;
  }
};

TEST_F(LobbyWorker, ThePartnerIsWhoTookTheSignalOrAFriendOnceItWaitedHalfAnHour) {
  const struct {
    const char* what;
    int32_t state;
    int64_t raisedAgo;
    int32_t partner;  // -1: none
    bool asksFriends;
  } cases[] = {
      {"taken by a player", 2, 0, 66, false},
      {"raised 29 minutes ago", 1, 29 * kMinute, -1, false},
      {"raised 31 minutes ago", 1, 31 * kMinute, 55, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::lock_guard lock(State().mutex);
      State().seen.clear();
    }
    App().save_->lngs[AppData::SAVEL_LOBBY_SIGNAL_TIME] = AppData::GetTimeMillis() - c.raisedAgo;
    Handle([&](const SentRequest& r) -> std::string {
      if (r.script == "friend/friend_get.php") return "OK\n55|Kite|3|0|0,56|Asks|1|0|0";
      return AnswerAsked(r, [&](const SentRow& row) {
        if (row.friendId == 4711) return Fetched(4711, {{"signal_state", std::to_string(c.state)}, {"coop", "66"}});
        if (row.friendId == 66) return Fetched(66, {{"t_user.name", "Partner"}, {"rank", "8"}});
        // A friend of the arena's forms, live, on another stage.
        return Fetched(row.friendId, {{"chara_code", "3"}, {"plane_code", "3"}, {"ban", "0"}, {"is_alive", "1"},
                                      {"reg_friend", "1"}, {"stage", "40"}, {"t_user.name", "Kite"}});
      });
    });
    const auto partner = SubForm::GetMyCoop();
    EXPECT_EQ(partner ? partner->GetFriendId() : -1, c.partner);
    EXPECT_EQ(!Seen("friend/friend_get.php").empty(), c.asksFriends);
    if (c.asksFriends) {
      const auto fetches = Seen("gamedata.php");
      EXPECT_FALSE(fetches.back().Asks("get", 56)) << "only friends, not requests";
    }
  }
}

TEST_F(LobbyWorker, ThePartnerIsNoneWhenTheServiceHasNoRecord) {
  Handle([](const SentRequest&) { return std::string("OK\n"); });
  EXPECT_EQ(SubForm::GetMyCoop(), nullptr);
}

TEST_F(LobbyWorker, RivalsMakeOneTeamOfTwoRecordsFromEachPairPicked) {
  const std::string pair = TeamData({Pilot(u"A", 3), Pilot(u"B", 4)});
  const struct {
    int32_t rivals;
    int32_t teams;
  } cases[] = {{1, 0}, {3, 1}, {5, 2}, {7, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rivals);
    App().challengeOtherTeams_ = sys::Array<sys::Array<std::shared_ptr<Character>>>(0);
    Handle([&](const SentRequest& r) -> std::string {
      if (r.query.at("mode") == "search") {
        EXPECT_EQ(r.query.at("tbname"), "t_gamedata_chal");
        EXPECT_EQ(r.query.at("value"), "stage,9");
        EXPECT_EQ(r.query.at("count"), "5");
        std::string out = "OK\n" + Found(4711, {"4711", "1", "x", "Me"});
        for (int32_t i = 0; i < c.rivals; ++i) {
          out += Found(11 + i, {std::to_string(11 + i), "2", "x", "Rival" + std::to_string(i)});
        }
        return out;
      }
      EXPECT_EQ(r.rows.count("set"), 0u) << "nothing goes into the rivals' rows";
      EXPECT_FALSE(r.Asks("get", 4711)) << "never the player's own record";
      return AnswerAsked(r, [&](const SentRow& row) { return Fetched(row.friendId, {{"d0", pair}}); });
    });
    const auto screen = Lobby();
    SubForm::ThreadFrame frame(screen.get(), SubForm::THMODE_DEPARTURE, nullptr);
    EXPECT_TRUE(lobby::DepartureTeams(frame).empty()) << "alone: no partner";
    const auto& teams = App().challengeOtherTeams_;
    ASSERT_EQ(teams.Length(), c.teams);
    for (const auto& team : teams) {
      ASSERT_EQ(team.Length(), 4);
      for (const auto& pilot : team) {
        ASSERT_NE(pilot, nullptr);
        EXPECT_EQ(pilot->type_, Character::TYPE_NETWORK);
        ASSERT_NE(pilot->plane_, nullptr);
      }
      EXPECT_EQ(team[0]->belongTeamId_, team[1]->belongTeamId_);
      EXPECT_EQ(team[2]->belongTeamId_, team[3]->belongTeamId_);
      EXPECT_NE(team[0]->belongTeamId_, team[2]->belongTeamId_);
      EXPECT_EQ(team[0]->name_, String(u"A"));
      EXPECT_EQ(team[3]->name_, String(u"B"));
    }
  }
}

TEST_F(LobbyWorker, AJoinTakesASignalStillRaisedAndBringsThePartnersPilots) {
  const std::string pair = TeamData({Pilot(u"Co", 6), Pilot(u"Op", 2)});
  for (const int32_t state : {1, 2}) {
    SCOPED_TRACE(state);
    {
      std::lock_guard lock(State().mutex);
      State().seen.clear();
    }
    App().challengeCoop_.reset();
    Handle([&](const SentRequest& r) -> std::string {
      if (r.query.at("mode") == "search") return "OK\n";
      return AnswerAsked(r, [&](const SentRow& row) {
        return Fetched(row.friendId, {{"signal_state", std::to_string(state)}, {"d0", pair}}, row.number);
      });
    });
    auto partner = std::make_shared<game::LobbyPlayer>();
    partner->friendId_ = 77;
    partner->number_ = 0;
    partner->teamName_ = String(u"Partners");
    const auto screen = Lobby();
    SubForm::ThreadFrame frame(screen.get(), SubForm::THMODE_DEPARTURE,
                               std::make_shared<game::DepartureArgument>(1, partner));
    const auto pilots = lobby::DepartureTeams(frame);
    ASSERT_EQ(pilots.size(), 2u);
    EXPECT_EQ(pilots[0]->name_, String(u"Co"));
    EXPECT_EQ(pilots[0]->belongTeamId_, 77);
    EXPECT_EQ(pilots[0]->belongTeam_, String(u"Partners"));
    EXPECT_EQ(App().challengeCoop_, partner);
    bool took = false;
    for (const auto& r : Seen("gamedata.php")) {
      for (const auto& row : r.rows.count("set") ? r.rows.at("set") : std::vector<SentRow>{}) {
        if (row.friendId != 77) continue;
        took = true;
        EXPECT_EQ(row.entries.at("signal_state"), "2");
        EXPECT_EQ(row.entries.at("coop"), "4711");
      }
    }
    EXPECT_EQ(took, state == 1) << "a signal already taken keeps its partner";
  }
}

TEST_F(LobbyWorker, APartnerWhosePilotsDoNotReadFailsTheDeparture) {
  const std::string three = TeamData({Pilot(u"A", 3), Pilot(u"B", 4), Pilot(u"C", 5)});
  for (const std::string& d0 : {std::string(), std::string("\x00\x00\x00\x01", 4), three}) {
    App().challengeCoop_.reset();
    Handle([&](const SentRequest& r) -> std::string {
      if (r.query.at("mode") == "search") return "OK\n";
      return AnswerAsked(r, [&](const SentRow& row) {
        return d0.empty() ? Fetched(row.friendId, {}, row.number) : Fetched(row.friendId, {{"d0", d0}}, row.number);
      });
    });
    auto partner = std::make_shared<game::LobbyPlayer>();
    partner->friendId_ = 77;
    const auto screen = Lobby();
    SubForm::ThreadFrame frame(screen.get(), SubForm::THMODE_DEPARTURE,
                               std::make_shared<game::DepartureArgument>(0, partner));
    EXPECT_THROW(lobby::DepartureTeams(frame), orvel::IllegalFileException);
    EXPECT_EQ(App().challengeCoop_, nullptr);
  }
}

TEST_F(LobbyWorker, TheListTakesTheSignallingPlayersFirstAndFallsBackToFriends) {
  // Twenty players ask for a partner: they fill the list, newest signal first.
  Handle([](const SentRequest& r) -> std::string {
    std::string out = "OK\n" + Found(4711, {"4711", "1", "x", "Me"});
    for (int32_t i = 0; i < 20; ++i) out += Found(100 + i, {std::to_string(100 + i), "2", "x", "P"});
    return out;
  });
  const auto screen = Lobby();
  App().save_->ints[AppData::SAVEI_CHALLENGE_WANTED] = 0;
  {
    SubForm::ThreadFrame frame(screen.get(), SubForm::THMODE_LOBBY_UPDATE, nullptr);
    lobby::Update(frame);
    const auto answer = std::dynamic_pointer_cast<game::LobbyAnswer>(frame.Result());
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->records.Length(), 20) << "all but the player's own";
    EXPECT_EQ(answer->records[0]->GetFriendId(), 100);
    EXPECT_EQ(answer->partner, nullptr) << "no partner asked for while the player does not wait";
  }
  const auto searches = Seen("gamedata.php");
  ASSERT_EQ(searches.size(), 1u) << "enough signalling players: no other search";
  EXPECT_EQ(searches[0].query.at("order"), "signal_date DESC");
  EXPECT_NE(searches[0].query.at("where").find("signal_state=1"), std::string::npos);
  EXPECT_EQ(searches[0].query.at("count"), "20");

  // Nobody on the stage: a friend on another stage stands in.
  Handle([](const SentRequest& r) -> std::string {
    if (r.script == "friend/friend_get.php") return "OK\n55|Kite|3|0|0";
    if (r.query.at("mode") == "search") return "OK\n";
    return "OK\n" + Fetched(55, {{"chara_code", "3"}, {"plane_code", "3"}, {"ban", "0"}, {"is_alive", "1"},
                                  {"reg_friend", "1"}, {"stage", "40"}});
  });
  SubForm::ThreadFrame frame(screen.get(), SubForm::THMODE_LOBBY_UPDATE, nullptr);
  lobby::Update(frame);
  const auto answer = std::dynamic_pointer_cast<game::LobbyAnswer>(frame.Result());
  ASSERT_NE(answer, nullptr);
  ASSERT_EQ(answer->records.Length(), 1);
  EXPECT_EQ(answer->records[0]->GetFriendId(), 55);
}

TEST_F(LobbyWorker, RaisingTheSignalDatesItAndLoweringClearsIt) {
  lobby::RaiseSignal(*std::make_unique<SubForm::ThreadFrame>(nullptr, SubForm::THMODE_LOBBY_WANTED, nullptr));
  const int64_t raised = App().save_->lngs[AppData::SAVEL_LOBBY_SIGNAL_TIME];
  EXPECT_GE(raised, AppData::GetTimeMillis() - 1000);
  lobby::LowerSignal(*std::make_unique<SubForm::ThreadFrame>(nullptr, SubForm::THMODE_LOBBY_WANTED_CANCEL, nullptr));
  const auto sent = Seen("gamedata.php");
  ASSERT_EQ(sent.size(), 2u);
  const SentRow& up = sent[0].rows.at("set").at(0);
  EXPECT_EQ(up.friendId, 4711);
  EXPECT_EQ(up.entries.at("signal_state"), "1");
  EXPECT_EQ(up.entries.at("signal_date"), "now()");
  const SentRow& down = sent[1].rows.at("set").at(0);
  EXPECT_EQ(down.entries.at("signal_state"), "0");
  EXPECT_EQ(down.entries.count("signal_date"), 0u);
}

}  // namespace
}  // namespace gametest
