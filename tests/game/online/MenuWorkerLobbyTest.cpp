// The lobby's worker bodies against a loopback service: the challenge
// record the entry uploads and the departure's refresh of it, the lobby list
// filled up by a second search, the partner who took the signal, a friend
// standing in once the signal has waited 30 minutes, the rival teams of a
// lobby departure (two challenge records a team, never the player's or the
// lobby player's), the join that takes a signal still raised, the partner
// whose departure lowers the player's signal, and a partner whose pilots do
// not read, which fails the departure.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/service/OrvelBase.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/model/LobbyPlayer.h"
#include "game/online/MenuWorkerBodies.h"
#include "game/online/MyFriend.h"
#include "game/online/UploadedPilots.h"
#include "tests/game/online/WorkerServiceKit.h"
#include "tests/support/Bytes.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::SubForm;
using orvel::String;
namespace lobby = game::lobby;

// Signal ages in these tests are in milliseconds, like AppData::GetTimeMillis, so 31 * kMinute is
// 1,860,000.
constexpr int64_t kMinute = 60 * 1000;

// A test installs a handler with Handle, runs a worker body or a SubForm lookup, then compares the
// requests returned by Seen with what the game kept in App. The player's own id is 4711
// throughout. App and the request log outlive one round of a loop, so a test that loops over cases
// has to reset whatever it later checks.
class LobbyWorker : public WorkerService {
 protected:
  std::shared_ptr<SubForm> Lobby() {
    auto screen = std::make_shared<SubForm>(SubForm::TYPE_LOBBY);
    screen->stage_ = std::make_shared<game::StageData>();
    // The two stage numbers differ on purpose: searches and the "stage" column carry stageNo_, 9,
    // while "advstg" carries id_, 5. Equal values would hide a mix-up.
    screen->stage_->id_ = 5;
    screen->stage_->stageNo_ = 9;
    return screen;
  }
  // The lobby player 77, of the team "Partners".
  static std::shared_ptr<game::LobbyPlayer> Partner() {
    auto partner = std::make_shared<game::LobbyPlayer>();
    partner->friendId_ = 77;
    partner->number_ = 0;
    partner->teamName_ = String(u"Partners");
    return partner;
  }
  // The departure's lobby steps from a lobby screen, departing as `kind`
  // with `partner` (1 joining the lobby player, 0 with the partner who took
  // the player's signal).
  std::vector<std::shared_ptr<game::Character>> DepartWith(int32_t kind,
                                                           const std::shared_ptr<game::LobbyPlayer>& partner) {
    // The frame gets a plain pointer to the screen, so the screen is declared first and outlives
    // it.
    const auto screen = Lobby();
    SubForm::ThreadFrame frame(screen.get(), SubForm::THMODE_DEPARTURE,
                               std::make_shared<game::DepartureArgument>(kind, partner));
    return lobby::DepartureTeams(frame);
  }
  // The fetch answer of the rows a request asks for, each from make.
  template <class Make>
  static std::string AnswerAsked(const SentRequest& r, Make make) {
    // A request without a "get" group yields just the OK line, because at() would throw on the
    // absent key. The answer follows the order of the rows asked for, and make decides the columns
    // of each.
    std::string out = "OK\n";
    for (const auto& row : r.rows.count("get") ? r.rows.at("get") : std::vector<SentRow>{}) out += make(row);
    return out;
  }
  // Empties the request log under the mutex that guards it. Tests that count requests or take the
  // first one call this for every case, or they would see those of the case before.
  static void Forget() {
    std::lock_guard lock(State().mutex);
    State().seen.clear();
  }
  // The pilots a sent "d0" carries, read as another player reads them.
  static std::vector<std::shared_ptr<Character>> SentPilots(const SentRow& row) {
    // Goes the opposite way to the upload: the column's sent text becomes bytes again, and
    // ReadTeam then parses them with the limit for challenge records. It throws if the row has no
    // "d0".
    const auto sent = orvel::OrvelBase::FromDBValue(u"t_gamedata", u"d0", testsupport::BytesOf(row.entries.at("d0")));
    return game::uploaded::ReadTeam(sent, game::uploaded::CHALLENGE_PILOTS_MAX, {});
  }
  // The rows of a group in a request; none when it has no such group.
  static std::vector<SentRow> RowsOf(const SentRequest& r, const std::string& group) {
    return r.rows.count(group) ? r.rows.at(group) : std::vector<SentRow>{};
  }
  // The system save is created when there is none and otherwise kept, so calling this in a loop
  // changes just the score.
  void SetHighScore(int64_t score) {
    if (!App().sysSave_) App().InitSystemSaveData();
    App().SetHighScore(score);
  }
};

// The cases sit on both sides of the 30 minute limit. State 2 gives the player named in "coop";
// state 1 gives nobody at 29 minutes and a friend at 31.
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
    // Dating the signal back from the present moment gives it the wanted age without any waiting.
    // This is the local time in the save, not a column of the record.
    App().save_->lngs[AppData::SAVEL_LOBBY_SIGNAL_TIME] = AppData::GetTimeMillis() - c.raisedAgo;
    Handle([&](const SentRequest& r) -> std::string {
      // The third field separates the two entries: 55 has 3 and is a friend, 56 has 1 and is still
      // a request, so 56 must not be fetched later.
      if (r.script == "friend/friend_get.php") return "OK\n55|Kite|3|0|0,56|Asks|1|0|0";
      return AnswerAsked(r, [&](const SentRow& row) {
        // The record names 66 in all three cases. With state 1 that id has to be ignored, which
        // the 29 minute case proves by expecting no partner.
        if (row.friendId == 4711) return Fetched(4711, {{"signal_state", std::to_string(c.state)}, {"coop", "66"}});
        if (row.friendId == 66) return Fetched(66, {{"t_user.name", "Partner"}, {"rank", "8"}});
        // A friend of the arena's forms, live, on another stage.
        return Fetched(row.friendId, {{"chara_code", "3"}, {"plane_code", "3"}, {"ban", "0"}, {"is_alive", "1"},
                                      {"reg_friend", "1"}, {"stage", "40"}, {"t_user.name", "Kite"}});
      });
    });
    const auto partner = SubForm::GetMyCoop();
    // A null partner is mapped to -1, the table's mark for none.
    EXPECT_EQ(partner ? partner->GetFriendId() : -1, c.partner);
    EXPECT_EQ(!Seen("friend/friend_get.php").empty(), c.asksFriends);
    if (c.asksFriends) {
      // The fetch of the friends' records is the last request to this script, so back() is the one
      // that must leave out 56.
      const auto fetches = Seen("gamedata.php");
      EXPECT_FALSE(fetches.back().Asks("get", 56)) << "only friends, not requests";
    }
  }
}

// An OK answer without rows is not an error: the lookup returns null and does not throw.
TEST_F(LobbyWorker, ThePartnerIsNoneWhenTheServiceHasNoRecord) {
  Handle([](const SentRequest&) { return std::string("OK\n"); });
  EXPECT_EQ(SubForm::GetMyCoop(), nullptr);
}

// A team takes two records, so the number of teams is the number of rivals halved and rounded
// down: 7 rivals give 3 teams and one is left over, 1 rival gives none.
TEST_F(LobbyWorker, RivalsMakeOneTeamOfTwoRecordsFromEachPairPicked) {
  const std::string pair = TeamData({Pilot(u"A", 3), Pilot(u"B", 4)});
  const struct {
    int32_t rivals;
    int32_t teams;
  } cases[] = {{1, 0}, {3, 1}, {5, 2}, {7, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rivals);
    // Emptied for each case, so that teams left by the case before cannot satisfy the checks.
    App().challengeOtherTeams_ = sys::Array<sys::Array<std::shared_ptr<Character>>>(0);
    Handle([&](const SentRequest& r) -> std::string {
      if (r.query.at("mode") == "search") {
        EXPECT_EQ(r.query.at("tbname"), "t_gamedata_chal");
        EXPECT_EQ(r.query.at("value"), "stage,9");
        EXPECT_EQ(r.query.at("count"), "5");
        // The player's own row comes first in the answer, so a body that did not skip it would
        // pair it up at once. The handler also ignores the count asked for: with 7 rivals it
        // returns 8 rows.
        std::string out = "OK\n" + Found(4711, {"4711", "1", "x", "Me"});
        for (int32_t i = 0; i < c.rivals; ++i) {
          out += Found(11 + i, {std::to_string(11 + i), "2", "x", "Rival" + std::to_string(i)});
        }
        return out;
      }
      EXPECT_EQ(r.rows.count("set"), 0u) << "nothing goes into the rivals' rows";
      EXPECT_FALSE(r.Asks("get", 4711)) << "never the player's own record";
      // Each record holds the pilots A and B, so a team built from two records reads A, B, A, B.
      return AnswerAsked(r, [&](const SentRow& row) { return Fetched(row.friendId, {{"d0", pair}}); });
    });
    const auto screen = Lobby();
    // The null argument is a departure without a partner. The rival teams are still made, but
    // through App and not through the returned pilots.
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
      // Places 0 and 1 come from one record and places 2 and 3 from the other. Pilots of one
      // record share an owner id, and the two owners must differ, so no record is used twice in a
      // team.
      EXPECT_EQ(team[0]->belongTeamId_, team[1]->belongTeamId_);
      EXPECT_EQ(team[2]->belongTeamId_, team[3]->belongTeamId_);
      EXPECT_NE(team[0]->belongTeamId_, team[2]->belongTeamId_);
      EXPECT_EQ(team[0]->name_, String(u"A"));
      EXPECT_EQ(team[3]->name_, String(u"B"));
    }
  }
}

// Kind 1 joins the lobby player, whose record may have changed since the list was shown. In state
// 1 the player takes the signal; in state 2 it is already taken and the row is left alone, yet the
// pilots come along in both.
TEST_F(LobbyWorker, AJoinTakesASignalStillRaisedAndBringsThePartnersPilots) {
  const std::string pair = TeamData({Pilot(u"Co", 6), Pilot(u"Op", 2)});
  for (const int32_t state : {1, 2}) {
    SCOPED_TRACE(state);
    {
      std::lock_guard lock(State().mutex);
      State().seen.clear();
    }
    // Cleared so that the later comparison shows this round's departure set the partner.
    App().challengeCoop_.reset();
    Handle([&](const SentRequest& r) -> std::string {
      // An empty search leaves no rivals, so the other requests concern the partner.
      if (r.query.at("mode") == "search") return "OK\n";
      return AnswerAsked(r, [&](const SentRow& row) {
        return Fetched(row.friendId, {{"signal_state", std::to_string(state)}, {"d0", pair}}, row.number);
      });
    });
    const auto partner = Partner();
    const auto pilots = DepartWith(1, partner);
    ASSERT_EQ(pilots.size(), 2u);
    EXPECT_EQ(pilots[0]->name_, String(u"Co"));
    // The pilots are labelled with the id and team name of the lobby player passed in, here 77 and
    // "Partners".
    EXPECT_EQ(pilots[0]->belongTeamId_, 77);
    EXPECT_EQ(pilots[0]->belongTeam_, String(u"Partners"));
    EXPECT_EQ(App().challengeCoop_, partner);
    // The write may sit in any of the requests, so all of them are scanned for a "set" row of
    // player 77. State 1 must produce one that names 4711 as the partner, state 2 none.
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

// A departure must not go on without its partner's pilots, so unreadable data has to reach the
// caller as an IllegalFileException.
TEST_F(LobbyWorker, APartnerWhosePilotsDoNotReadFailsTheDeparture) {
  const std::string three = TeamData({Pilot(u"A", 3), Pilot(u"B", 4), Pilot(u"C", 5)});
  // The length 4 is needed because the text starts with a zero byte: built from the bare literal,
  // the string would be empty and repeat the first case. The last entry is well formed but holds
  // three pilots where a partner brings two.
  for (const std::string& d0 : {std::string(), std::string("\x00\x00\x00\x01", 4), three}) {
    App().challengeCoop_.reset();
    Handle([&](const SentRequest& r) -> std::string {
      if (r.query.at("mode") == "search") return "OK\n";
      return AnswerAsked(r, [&](const SentRow& row) {
        // The empty string stands for a row that lacks the "d0" column altogether, not for a
        // column with an empty value.
        return d0.empty() ? Fetched(row.friendId, {}, row.number) : Fetched(row.friendId, {{"d0", d0}}, row.number);
      });
    });
    EXPECT_THROW(DepartWith(0, Partner()), orvel::IllegalFileException);
    // The partner may be stored only after the pilots were read; stored earlier, it would remain
    // in App after the failed departure.
    EXPECT_EQ(App().challengeCoop_, nullptr);
  }
}

TEST_F(LobbyWorker, TheListTakesTheSignallingPlayersFirstAndFallsBackToFriends) {
  // Twenty players ask for a partner: they fill the list, newest signal first.
  Handle([](const SentRequest& r) -> std::string {
    // The answer has 21 rows, the player's own first, which leaves 20 for the list.
    std::string out = "OK\n" + Found(4711, {"4711", "1", "x", "Me"});
    for (int32_t i = 0; i < 20; ++i) out += Found(100 + i, {std::to_string(100 + i), "2", "x", "P"});
    return out;
  });
  // The list size is drawn at random, but the seeds tried in the test of the second search give at
  // most 7. Twenty signalling players exceed that, so this test needs no fixed seed, and the
  // result shows that they are not cut down to the size.
  const auto screen = Lobby();
  // While this is 0 the update does not look for a partner, so the search stays the one request to
  // count.
  App().save_->ints[AppData::SAVEI_CHALLENGE_WANTED] = 0;
  {
    SubForm::ThreadFrame frame(screen.get(), SubForm::THMODE_LOBBY_UPDATE, nullptr);
    lobby::Update(frame);
    const auto answer = std::dynamic_pointer_cast<game::LobbyAnswer>(frame.Result());
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->records.Length(), 20) << "all but the player's own";
    // Id 100 is the first row after the player's, so the service's order, newest signal first, is
    // kept.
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
    // The friend is on stage 40 while the screen shows stage 9: friends are accepted whatever
    // their stage.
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
  // The temporary frame lives until the end of the full statement, so the reference is valid for
  // the whole call. Its screen is null, as neither signal body needs one here.
  lobby::RaiseSignal(*std::make_unique<SubForm::ThreadFrame>(nullptr, SubForm::THMODE_LOBBY_WANTED, nullptr));
  const int64_t raised = App().save_->lngs[AppData::SAVEL_LOBBY_SIGNAL_TIME];
  // The one second allowance covers the time that passes between raising the signal and this
  // check.
  EXPECT_GE(raised, AppData::GetTimeMillis() - 1000);
  lobby::LowerSignal(*std::make_unique<SubForm::ThreadFrame>(nullptr, SubForm::THMODE_LOBBY_WANTED_CANCEL, nullptr));
  const auto sent = Seen("gamedata.php");
  ASSERT_EQ(sent.size(), 2u);
  const SentRow& up = sent[0].rows.at("set").at(0);
  EXPECT_EQ(up.friendId, 4711);
  EXPECT_EQ(up.entries.at("signal_state"), "1");
  // The record's date is the text now(), separate from the local time in the save that the 30
  // minute wait is measured with.
  EXPECT_EQ(up.entries.at("signal_date"), "now()");
  const SentRow& down = sent[1].rows.at("set").at(0);
  EXPECT_EQ(down.entries.at("signal_state"), "0");
  // Lowering writes the state and leaves the date column out of the request.
  EXPECT_EQ(down.entries.count("signal_date"), 0u);
}

// The record takes its pilots from the first two places of the battle team and drops one without
// an aircraft. The third place never moves up: with Lead grounded, Wing goes alone.
TEST_F(LobbyWorker, TheEntryUploadsTheLeadingPilotsThatFlyAndRemembersWhatWentUp) {
  const struct {
    const char* what;
    bool firstFlies;
    bool offline;
    std::vector<String> sent;  // the names the record carries
  } cases[] = {
      {"both leading places fly", true, false, {u"Lead", u"Wing"}},
      {"a leader without aircraft stays home", false, false, {u"Wing"}},
      {"offline nothing goes and nothing is remembered", true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Forget();
    Handle([](const SentRequest&) { return std::string("OK\n"); });
    Int(AppData::SAVEI_BODY_EMBELM) = 12;
    Int(AppData::SAVEI_RANK) = 7;
    SetHighScore(98765);
    // The remembered values start at 0 and 1, unlike anything this case uploads, so a missing
    // update shows up in the checks at the end.
    Int(AppData::SAVEI_SEND_CHALREC_OK) = 0;
    Long(AppData::SAVEL_SEND_CHALREC_PLAYPOINT) = 1;
    Int(AppData::SAVEI_SEND_CHALREC_RANK) = 1;
    Int(AppData::SAVEI_SEND_CHALREC_ADVSTG) = 1;
    App().save_->ints[AppData::SAVEI_CHALLENGE_WANTED] = 0;
    // Third has an aircraft and must still stay out of the record, and the null fourth place must
    // be tolerated.
    App().battleTeam_ = {Pilot(u"Lead", 5), Pilot(u"Wing", 4), Pilot(u"Third", 3), nullptr};
    if (!c.firstFlies) App().battleTeam_[0]->plane_.reset();
    orvel::OrvelBase::SetOfflineMode(c.offline);
    const auto screen = Lobby();
    SubForm::ThreadFrame frame(screen.get(), SubForm::THMODE_LOBBY_ENTER, nullptr);
    lobby::Enter(frame);
    // The offline mode is static and would carry over into later cases. It is switched back before
    // the ASSERT, which leaves the test at once when it fails.
    orvel::OrvelBase::SetOfflineMode(false);
    ASSERT_NE(std::dynamic_pointer_cast<game::LobbyAnswer>(frame.Result()), nullptr) << "then the lobby's list";
    if (c.offline) {
      EXPECT_TRUE(Seen("gamedata.php").empty());
      // The flag and the upload go together: had the flag become 1 here, a later refresh would
      // leave out "s_info".
      EXPECT_EQ(Int(AppData::SAVEI_SEND_CHALREC_OK), 0) << "the next departure online sends the full record";
      continue;
    }
    const auto sent = Seen("gamedata.php");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].query.at("mode"), "set") << "the upload goes before the list is searched";
    EXPECT_EQ(sent[0].query.at("tbname"), "t_gamedata_chal");
    const auto rows = RowsOf(sent[0], "set");
    ASSERT_EQ(rows.size(), 1u);
    const SentRow& up = rows[0];
    EXPECT_EQ(up.friendId, 4711);
    EXPECT_EQ(up.number, 0);
    // The text is the emblem number followed by one "|" section for each pilot sent, with single
    // quotes around the whole: '12|Lead's section|Wing's section'. The closing quote is added in
    // the comparison.
    std::string info = "'12";
    for (const auto& name : c.sent) {
      for (const auto& pilot : App().battleTeam_) {
        if (pilot && pilot->name_ == name) info += "|" + pilot->ToChallengeInfo().ToUtf8();
      }
    }
    EXPECT_EQ(up.entries.at("s_info"), info + "'") << "a text, quoted";
    // "playpoint" is the high score, and the two stage columns take different fields of the stage:
    // 5 is its id_, 9 its stageNo_.
    const std::map<std::string, std::string> plain = {{"rank", "7"},       {"playpoint", "98765"}, {"advstg", "5"},
                                                      {"stage", "9"},      {"chara_code", "3"},    {"plane_code", "3"},
                                                      {"is_alive", "1"}};
    for (const auto& [column, value] : plain) {
      // The count is asserted first so that a missing column is reported by name instead of ending
      // in an exception from at().
      ASSERT_EQ(up.entries.count(column), 1u) << column;
      EXPECT_EQ(up.entries.at(column), value) << column;
    }
    const auto pilots = SentPilots(up);
    std::vector<String> names;
    for (const auto& p : pilots) names.push_back(p->name_);
    EXPECT_EQ(names, c.sent);
    // After a successful upload the save holds the sent score, rank and stage, which RefreshRecord
    // compares with the current ones to decide whether to send again.
    EXPECT_EQ(Int(AppData::SAVEI_SEND_CHALREC_OK), 1);
    EXPECT_EQ(Long(AppData::SAVEL_SEND_CHALREC_PLAYPOINT), 98765);
    EXPECT_EQ(Int(AppData::SAVEI_SEND_CHALREC_RANK), 7);
    EXPECT_EQ(Int(AppData::SAVEI_SEND_CHALREC_ADVSTG), 5);
  }
}

// The refresh compares three remembered values with the current ones, and any single difference
// triggers it: 400 remembered against 500 now is enough. A cleared flag triggers it even when all
// three match, and then "s_info" goes along. Without a nickname nothing is sent, even with the
// flag cleared.
TEST_F(LobbyWorker, TheDeparturesRefreshSendsOnlyWhatChangedAndSwallowsAFailure) {
  // The player stands at high score 500 and rank 7, on the screen's stage 5.
  const struct {
    const char* what;
    bool nickname;
    int32_t sentOk;
    int64_t sentScore;
    int32_t sentRank;
    int32_t sentStage;
    bool fails;
    bool sends;
    bool withInfo;
  } cases[] = {
      {"no nickname", false, 0, 1, 1, 1, false, false, false},
      {"nothing changed", true, 1, 500, 7, 5, false, false, false},
      {"a higher score", true, 1, 400, 7, 5, false, true, false},
      {"another rank", true, 1, 500, 6, 5, false, true, false},
      {"another stage", true, 1, 500, 7, 4, false, true, false},
      {"never sent in full", true, 0, 500, 7, 5, false, true, true},
      {"the service fails", true, 0, 400, 6, 4, true, true, true},
  };
  // The list of characters must reach the leader's index before the next line can assign to it.
  AddCharacters(AppData::CHARA_LEADER + 1);
  App().characters_[AppData::CHARA_LEADER] = Pilot(u"Chief", 8);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Forget();
    // The answer "6" is the service's failure in the last case. The departure must carry on
    // regardless, so the body may not let an exception out.
    Handle([&](const SentRequest&) { return std::string(c.fails ? "6\n" : "OK\n"); });
    game::MyFriend::GetInstance().SetFriendName(c.nickname ? String(u"Nick") : String(u""));
    Int(AppData::SAVEI_BODY_EMBELM) = 3;
    Int(AppData::SAVEI_RANK) = 7;
    SetHighScore(500);
    Int(AppData::SAVEI_SEND_CHALREC_OK) = c.sentOk;
    Long(AppData::SAVEL_SEND_CHALREC_PLAYPOINT) = c.sentScore;
    Int(AppData::SAVEI_SEND_CHALREC_RANK) = c.sentRank;
    Int(AppData::SAVEI_SEND_CHALREC_ADVSTG) = c.sentStage;
    const auto screen = Lobby();
    SubForm::ThreadFrame frame(screen.get(), SubForm::THMODE_DEPARTURE, nullptr);
    EXPECT_NO_THROW(lobby::RefreshRecord(frame));
    const auto sent = Seen("gamedata.php");
    ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
    // The values are remembered only after a successful send. After a failure the old ones stay
    // (0, 400, 6 and 4 in the last case), so the next refresh still finds a difference and tries
    // again.
    const bool remembered = c.sends && !c.fails;
    EXPECT_EQ(Int(AppData::SAVEI_SEND_CHALREC_OK), remembered ? 1 : c.sentOk);
    EXPECT_EQ(Long(AppData::SAVEL_SEND_CHALREC_PLAYPOINT), remembered ? 500 : c.sentScore);
    EXPECT_EQ(Int(AppData::SAVEI_SEND_CHALREC_RANK), remembered ? 7 : c.sentRank);
    EXPECT_EQ(Int(AppData::SAVEI_SEND_CHALREC_ADVSTG), remembered ? 5 : c.sentStage);
    if (!c.sends) continue;
    EXPECT_EQ(sent[0].query.at("tbname"), "t_gamedata_chal");
    const auto rows = RowsOf(sent[0], "set");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].friendId, 4711);
    // The whole map is compared, so a further column in the request, such as the pilots in "d0",
    // would fail the test.
    std::map<std::string, std::string> expected = {{"rank", "7"}, {"playpoint", "500"}, {"advstg", "5"}};
    if (c.withInfo) {
      // Here the section comes from the leader in characters_, while the entry's upload takes its
      // sections from battleTeam_.
      expected["s_info"] = "'3|" + App().characters_[AppData::CHARA_LEADER]->ToChallengeInfo().ToUtf8() + "'";
    }
    EXPECT_EQ(rows[0].entries, expected);
  }
}

// The list has a random size. Signalling players go in first, and a second search fills the
// remaining places, skipping the player and anyone already listed.
TEST_F(LobbyWorker, TooFewSignallingPlayersAreMadeUpByASearchOfTheStagesOtherPlayers) {
  // One player signals; the other search finds the player, that one again,
  // then others in the order the service gives them.
  Handle([](const SentRequest& r) -> std::string {
    // The two searches are told apart by their condition: the one for signalling players mentions
    // "signal_state", the other does not.
    if (r.query.at("where").find("signal_state") != std::string::npos) {
      return "OK\n" + Found(4711, {"4711", "1", "x", "Me"}) + Found(100, {"100", "2", "x", "Signals"});
    }
    std::string out = "OK\n" + Found(4711, {"4711", "1", "x", "Me"}) + Found(100, {"100", "2", "x", "Signals"});
    // The second answer always has 11 rows, more than any size drawn, so cutting the list to its
    // size is left to the game.
    for (int32_t i = 0; i < 9; ++i) out += Found(201 + i, {std::to_string(201 + i), "2", "x", "Other"});
    return out;
  });
  const std::string plain = "pid=" + std::to_string(orvel::Config::PID.load()) +
                            ",ban=0,is_alive=1,reg_friend=1,chara_code=3,plane_code=3";
  std::set<int32_t> sizes;
  for (int64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    Forget();
    // Seeding right before the call makes the drawn size depend on this seed alone, so a failing
    // seed can be repeated.
    game::Util::Randomize(seed);
    const auto list = SubForm::GetLobbyList(9);
    std::vector<int32_t> ids;
    for (const auto& r : list) ids.push_back(r->GetFriendId());
    const auto searches = Seen("gamedata.php");
    ASSERT_GE(searches.size(), 1u);
    EXPECT_TRUE(Seen("friend/friend_get.php").empty()) << "the list is full without friends";
    if (searches.size() == 1) {
      // With a size of 1 the signalling player fills the list and no second search is sent, so
      // there is no count to read the size from.
      EXPECT_EQ(ids, std::vector<int32_t>{100}) << "a list of one is already full";
      continue;
    }
    ASSERT_EQ(searches.size(), 2u);
    const auto& other = searches[1].query;
    EXPECT_EQ(other.at("where"), plain);
    EXPECT_EQ(other.count("order") ? other.at("order") : std::string(), "");
    EXPECT_EQ(other.at("value"), "stage,9");
    // The second search asks for the full size, not just for the places still free, and so reveals
    // the number drawn.
    const int32_t size = std::stoi(other.at("count"));
    ASSERT_GE(size, 2);
    ASSERT_LE(size, 7);
    sizes.insert(size);
    // For a size of 3 the list is 100, 201, 202: the signalling player, then the first two others.
    std::vector<int32_t> expected = {100};
    for (int32_t i = 0; i < size - 1; ++i) expected.push_back(201 + i);
    EXPECT_EQ(ids, expected) << "appended in order, without the player or a repeat, up to the size";
  }
  // Size 1 is absent because those rounds skip the insert. The 60 seeds have to be enough for each
  // other size to turn up.
  EXPECT_EQ(sizes, (std::set<int32_t>{2, 3, 4, 5, 6, 7})) << "every size beyond one is drawn";
}

// The service offers partner 66 in both rounds. While the player does not wait, the answer has no
// partner and the player's own record is not even requested.
TEST_F(LobbyWorker, TheUpdateAsksForThePartnerOnlyWhileThePlayerWaitsForOne) {
  for (const int32_t wanted : {0, 1}) {
    SCOPED_TRACE(wanted);
    Forget();
    App().save_->ints[AppData::SAVEI_CHALLENGE_WANTED] = wanted;
    Handle([](const SentRequest& r) -> std::string {
      if (r.query.at("mode") == "search") return "OK\n" + Found(100, {"100", "2", "x", "Signals"});
      return AnswerAsked(r, [](const SentRow& row) {
        if (row.friendId == 4711) return Fetched(4711, {{"signal_state", "2"}, {"coop", "66"}});
        return Fetched(row.friendId, {{"t_user.name", "Partner"}, {"rank", "8"}});
      });
    });
    // The fixed seed gives both rounds the same list size, so they differ in the wanted flag
    // alone.
    game::Util::Randomize(1);
    const auto screen = Lobby();
    SubForm::ThreadFrame frame(screen.get(), SubForm::THMODE_LOBBY_UPDATE, nullptr);
    lobby::Update(frame);
    const auto answer = std::dynamic_pointer_cast<game::LobbyAnswer>(frame.Result());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->partner ? answer->partner->GetFriendId() : -1, wanted == 1 ? 66 : -1);
    bool askedOwn = false;
    for (const auto& r : Seen("gamedata.php")) askedOwn = askedOwn || r.Asks("get", 4711);
    EXPECT_EQ(askedOwn, wanted == 1);
  }
}

// The search returns the player and the lobby player 77 ahead of the others. If either counted as
// a rival, the first case would find a pair for 11 and make a team.
TEST_F(LobbyWorker, RivalsAreNeitherThePlayerNorTheLobbyPlayer) {
  const std::string pair = TeamData({Pilot(u"A", 3), Pilot(u"B", 4)});
  const struct {
    const char* what;
    std::vector<int32_t> others;  // besides the player and the lobby player
    int32_t teams;
  } cases[] = {
      {"one other player: no pair", {11}, 0},
      {"two others: one team of them", {11, 12}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Forget();
    App().challengeOtherTeams_ = sys::Array<sys::Array<std::shared_ptr<Character>>>(0);
    Handle([&](const SentRequest& r) -> std::string {
      if (r.query.at("mode") == "search") {
        std::string out = "OK\n" + Found(4711, {"4711", "1", "x", "Me"}) + Found(77, {"77", "2", "x", "Partner"});
        for (const int32_t id : c.others) out += Found(id, {std::to_string(id), "2", "x", "Rival"});
        return out;
      }
      return AnswerAsked(r, [&](const SentRow& row) {
        return Fetched(row.friendId, {{"signal_state", "1"}, {"d0", pair}}, row.number);
      });
    });
    EXPECT_EQ(DepartWith(1, Partner()).size(), 2u) << "the lobby player's pilots";
    const auto& teams = App().challengeOtherTeams_;
    ASSERT_EQ(teams.Length(), c.teams);
    // Collecting the owner ids shows who is in the teams without relying on the order in which
    // rivals were picked.
    std::set<int64_t> owners;
    for (const auto& team : teams) {
      for (const auto& pilot : team) owners.insert(pilot->belongTeamId_);
    }
    EXPECT_EQ(owners, (c.teams ? std::set<int64_t>{11, 12} : std::set<int64_t>{}));
    int32_t rivalFetches = 0;
    for (const auto& r : Seen("gamedata.php")) {
      // Searches are passed over, and what remains is the fetch that asks for 11. The partner's
      // own fetch does not contain 11 and is not counted.
      if (r.query.at("mode") == "search" || !r.Asks("get", 11)) continue;
      ++rivalFetches;
      EXPECT_FALSE(r.Asks("get", 77)) << "the lobby player is no rival";
    }
    // This also covers the first case: a single rival cannot form a team, so its record is not
    // fetched at all.
    EXPECT_EQ(rivalFetches, c.teams);
  }
}

// Kind 0 departs with the player who answered the signal. The player's own signal has served its
// purpose and is lowered in the same request that reads the partner's pilots, so the two cannot go
// out separately.
TEST_F(LobbyWorker, DepartingWithThePartnerWhoTookTheSignalLowersItInThePilotsRequest) {
  const std::string pair = TeamData({Pilot(u"Co", 6), Pilot(u"Op", 2)});
  Handle([&](const SentRequest& r) -> std::string {
    if (r.query.at("mode") == "search") return "OK\n";
    return AnswerAsked(r, [&](const SentRow& row) { return Fetched(row.friendId, {{"d0", pair}}, row.number); });
  });
  const auto partner = Partner();
  const auto pilots = DepartWith(0, partner);
  ASSERT_EQ(pilots.size(), 2u);
  EXPECT_EQ(pilots[1]->name_, String(u"Op"));
  EXPECT_EQ(pilots[1]->belongTeam_, String(u"Partners"));
  EXPECT_EQ(App().challengeCoop_, partner);
  std::vector<SentRequest> touching;
  for (const auto& r : Seen("gamedata.php")) {
    // Searches belong to the rivals and are left out, which keeps the requests that read or write
    // records.
    if (r.query.at("mode") != "search") touching.push_back(r);
  }
  ASSERT_EQ(touching.size(), 1u) << "one request: the partner's pilots and the player's signal";
  const SentRequest& r = touching[0];
  const auto asks = RowsOf(r, "get");
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].friendId, 77);
  // A "get" row lists the wanted columns with empty values. The exact comparison proves that "d0"
  // is the one column read, whereas a join also depends on the partner's signal state.
  EXPECT_EQ(asks[0].entries, (std::map<std::string, std::string>{{"d0", ""}})) << "its signal is not read";
  const auto sets = RowsOf(r, "set");
  ASSERT_EQ(sets.size(), 1u) << "the partner's row is not written";
  EXPECT_EQ(sets[0].friendId, 4711);
  EXPECT_EQ(sets[0].number, 0);
  // One column is written: the state goes to 0, while "coop" and the signal's date are not
  // touched.
  EXPECT_EQ(sets[0].entries, (std::map<std::string, std::string>{{"signal_state", "0"}}));
  EXPECT_TRUE(RowsOf(r, "upd").empty());
}

}  // namespace
}  // namespace gametest
