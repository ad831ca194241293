// The arena's worker bodies: the opponent search and the revenge target's
// team, the ranking, and the departure's busy check, team registration and
// bookkeeping. The arena team record is one row per player in
// "t_gamedata_arena" (friend id, number 0).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/app/Config.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/GameDataRecord.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/online/FriendData.h"
#include "game/online/MenuWorkerBodies.h"
#include "game/online/MenuWorkerLobbyRows.h"
#include "game/online/OrvelService.h"

namespace game::arena {

namespace {

using orvel::GameDataRecord;
using orvel::JInteger;

constexpr const char16_t* kTable = AppData::ARENA_TABLE;
// RegistTeam writes this code into the player's row and TeamCondition filters on it, so both have
// to use the same constant for registered teams to be found.
constexpr int32_t kPlaneCode = Airplane::UPLOAD_CODE;

String Decimal(int64_t v) { return orvel::JLong::ToString(v); }

// Runs request once more when its first attempt fails; a second failure is
// the run's.
template <class F>
auto Twice(F&& request) {
  try {
    return request();
  } catch (const sys::ThreadAbortException&) {
    // An abort goes straight through, so a worker being stopped does not send its request again.
    throw;
  } catch (const std::exception&) {
    // The whole callable runs again, including any part that succeeded the first time, so it must
    // be repeatable.
    return request();
  }
}

// The score range the search looks in above the player's score.
int32_t SearchRange(int32_t score) {
  // The mixed comparisons leave no gap between whole scores: 499 gives 100, 500 and 999 give 150,
  // 1000 gives 200, 1500 and 1999 give 250, and 2000 gives 300.
  if (score <= 499) return 100;
  if (score < 1000) return 150;
  if (score < 1500) return 200;
  if (score <= 1999) return 250;
  return 300;
}

// The live arena teams of this product, of the current pilot and plane
// forms.
String TeamCondition() {
  // Opponents appends further conditions to this text, each starting with its own comma.
  return u"pid=" + Decimal(orvel::Config::PID.load()) + u", ban=" + Decimal(0) +
         u", is_alive=1, reg_friend=1, chara_code=" + Decimal(Character::UPLOAD_CODE) + u", plane_code=" +
         Decimal(kPlaneCode);
}

// The pilots of an arena team's data, each with its aircraft; the first is
// the team's leader.
void ReadPilots(ArenaTeam& team, const ByteArray& data) {
  // The exception makes TeamOf mark the team as not existing instead of returning one without
  // pilots.
  if (data.IsNull()) throw orvel::IllegalFileException(u"arena team: no pilots");
  team.DeserializeTeamData(std::make_shared<orvel::ByteArrayInputStream>(data));
}

// The name a team of no record shows: its friend's name when the player
// has that friend, else the friend id.
String AbsentTeamName(int32_t friendId) {
  const String id = Decimal(friendId);
  if (const FriendData* friends = FriendData::GetInstance()) {
    for (const auto& f : friends->GetFriendList()) {
      if (f.GetFriendId() == id) return f.GetName();
    }
  }
  return id;
}

// Turns one answer into a team. A missing or unreadable record still yields a team, with exist_
// false, so one bad row does not fail the whole search; only an abort gets out of the try block.
std::shared_ptr<ArenaTeam> TeamOf(const GameDataRecord& record) {
  auto team = std::make_shared<ArenaTeam>();
  team->friendId_ = record.GetFriendId();
  if (!record.Exist()) {
    team->teamName_ = AbsentTeamName(team->friendId_);
    team->exist_ = false;
    return team;
  }
  try {
    record.TryGetString(u"t_user.name", team->teamName_, String(u""));
    int32_t score = 0;
    record.TryGetInteger(u"v0", score, 0);
    // The score comes from the server's row, so it is brought into the valid range before anything
    // calculates with it.
    team->score_ = std::clamp(score, 0, ArenaTeam::SCORE_MAX);
    record.TryGetInteger(u"rank", team->teamRank_, 0);
    int32_t defensed = 0;
    record.TryGetInteger(u"defensed", defensed, 0);
    // The column holds seconds and the team milliseconds. The widening comes first because
    // 1700000000 * 1000 does not fit into 32 bits.
    team->defensed_ = int64_t{defensed} * 1000;
    // The rows of the score search do not carry the two code columns. The defaults suit them, as
    // TeamCondition has already limited that search to these codes.
    record.TryGetInteger(u"chara_code", team->chara_code, Character::UPLOAD_CODE);
    record.TryGetInteger(u"plane_code", team->plane_code, kPlaneCode);
    ReadPilots(*team, record.GetData(u"d0"));
  } catch (const sys::ThreadAbortException&) {
    throw;
  } catch (const std::exception&) {
    team->exist_ = false;
  }
  return team;
}

// Only the pilots come from the server; name, rank and score are those kept in the log. An empty
// answer gives an empty list, while pilot data that does not read throws out of the run, since
// Twice covers just the request.
std::vector<std::shared_ptr<ArenaTeam>> RevengeTeam(const ArenaLog& log) {
  const ByteArray data = Twice([&log] { return OrvelService::GetInstance().ConnectArenaLogData(log); });
  if (data.IsNull() || data.Length() == 0) return {};
  auto team = std::make_shared<ArenaTeam>();
  team->friendId_ = log.vsFriendid_;
  team->teamName_ = log.teamName_;
  team->teamRank_ = log.teamRank_;
  team->score_ = log.score_;
  ReadPilots(*team, data);
  return {team};
}

std::vector<std::shared_ptr<ArenaTeam>> Opponents(int32_t requestFriendId) {
  OrvelService& service = OrvelService::GetInstance();
  const int32_t score = AppData::GetInstance().GetArenaScore();
  const int32_t range = SearchRange(score);
  String where = TeamCondition();
  // Leaves out teams attacked within the last interval. The limit is divided by 1000 to match the
  // column's seconds: at 1000000 ms with an interval of 300000, defensed may be at most 700.
  if (!MyConfig::ARENA_DEFENSE_DISABLE.load()) {
    where += u", defensed <= " + Decimal((orvel::ClockTime::GetTime() - ArenaTeam::DEFENSED_INTERVAL) / 1000);
  }
  if (!MyConfig::ARENA_TEST.load()) where += u", friendid!=" + Decimal(service.GetFriendIdInt());
  const std::vector<GameDataRecord> answers = Twice([&] {
    // A named player's row is fetched directly, so neither the score range nor the conditions in
    // where apply to it; -1 means that no player was named.
    if (requestFriendId != -1) {
      return service.ConnectGameData(
          kTable, std::vector<GameDataRecord>{GameDataRecord(
                      requestFriendId, 0, u"friendid, v0, d0, rank, s_info, t_user.name, defensed, chara_code, plane_code",
                      false)});
    }
    // The search starts at the player's own score: 1200 has a range of 200, so the three bounds
    // passed are 1200, 1300 and 1400.
    std::vector<GameDataRecord> found = service.ConnectGameDataSearch(
        kTable, u"friendid, v0, rank, s_info, t_user.name", where, String(), u"v0", score, score + range / 2,
        score + range, 4, 2);
    if (found.empty()) return found;
    // The found rows hold their columns as values; only their pilots are
    // asked for, so that nothing is written into other players' rows.
    std::vector<GameDataRecord> asks;
    for (const auto& row : found) asks.emplace_back(row.GetFriendId(), row.GetNumber(), u"d0", false);
    const std::vector<GameDataRecord> pilots = service.ConnectGameData(kTable, asks);
    // Answers are matched to the found rows by position, so asks must keep the order of found.
    for (size_t i = 0; i < found.size() && i < pilots.size(); ++i) {
      if (!pilots[i].Exist()) {
        // The row has gone between the two requests; taking over the empty answer sends it down
        // TeamOf's branch for missing records.
        found[i] = pilots[i];
      } else {
        found[i].Add(u"d0", pilots[i].GetData(u"d0"));
      }
    }
    return found;
  });
  std::vector<std::shared_ptr<ArenaTeam>> teams;
  for (const auto& record : answers) teams.push_back(TeamOf(record));
  return teams;
}

// The battle team's members who fly for the arena: those with an aircraft,
// the leader first.
sys::Array<std::shared_ptr<Character>> ArenaMembers(const AppData& app) {
  std::vector<std::shared_ptr<Character>> members;
  for (const auto& pilot : app.battleTeam_) {
    if (pilot && pilot->plane_ && pilot->state_ == Character::STATE_MEMBER) members.push_back(pilot);
  }
  const auto leader = app.GetLeader();
  const auto at = std::find(members.begin(), members.end(), leader);
  // Moves the leader to the front and keeps the order of the others: A, B, L, C becomes L, A, B,
  // C. A leader who was filtered out above is not added, and the first remaining pilot then stands
  // in front.
  if (leader && at != members.end()) std::rotate(members.begin(), at, at + 1);
  sys::Array<std::shared_ptr<Character>> out(static_cast<int32_t>(members.size()));
  for (size_t i = 0; i < members.size(); ++i) out[static_cast<int32_t>(i)] = members[i];
  return out;
}

}  // namespace

// Copies its inputs from the screen, sends the requests outside WithScreen, and hands the finished
// teams back in a second call. An arenaLog_ selects the revenge target and takes precedence over a
// requested friend id.
void Search(SubFormWorker::ThreadFrame& frame) {
  std::shared_ptr<ArenaLog> log;
  int32_t requestFriendId = -1;
  if (!frame.WithScreen([&](SubForm& s) {
        log = s.arenaLog_;
        requestFriendId = s.arenaRequestFriendId_;
      })) {
    return;
  }
  std::vector<std::shared_ptr<ArenaTeam>> teams = log ? RevengeTeam(*log) : Opponents(requestFriendId);
  for (const auto& team : teams) {
    // RevengeTeam does not set exist_, so a log is enough to accept its team; the test for pilots
    // keeps front() from being called on an empty list.
    if ((log || team->exist_) && !team->pilots_.empty()) team->pilots_.front()->type_ = Character::TYPE_PC;
  }
  frame.WithScreen([&teams](SubForm& s) { s.arenaNewTeams_ = std::move(teams); });
}

void Ranking(SubFormWorker::ThreadFrame& frame) {
  OrvelService& service = OrvelService::GetInstance();
  const auto lists = service.ConnectGameDataRanking(
      kTable, service.GetFriendIdInt(), u"friendid, number, v0, t_user.name, rank, s_info",
      u"pid=" + Decimal(orvel::Config::PID.load()) + u", ban=0, is_alive=1", u"v0",
      JInteger::ToString(SubForm::ARENATOPRANK_MAX), true, String());
  std::vector<std::vector<std::shared_ptr<SubForm::ArenaRankingRecord>>> ranking;
  // Both lists are always added, even when empty, so the screen can rely on index 0 for the first
  // and 1 for the second.
  for (const auto* list : {&lists.first, &lists.second}) {
    auto& rows = ranking.emplace_back();
    for (const auto& record : *list) {
      auto row = std::make_shared<SubForm::ArenaRankingRecord>();
      row->friendId_ = record.GetFriendId();
      record.TryGetInteger(u"v0", row->score_, 0);
      record.TryGetString(u"t_user.name", row->teamName_, String());
      record.TryGetInteger(u"rank", row->teamRank_, 0);
      // A different column from "rank", which RegistTeam writes from the player's own rank;
      // "_rank" is not among the values it registers.
      record.TryGetInteger(u"_rank", row->rank_, 0);
      // Has to come before the members are read, because MakeMembers is given the name.
      if (row->teamName_.IsNull()) row->teamName_ = AppData::CommaSeparate(row->friendId_);
      String info;
      // Another player's text: one that does not read shows the row
      // without its leader.
      if (record.TryGetString(u"s_info", info, String())) {
        try {
          const auto members = ArenaLog::MakeMembers(info, row->teamName_, row->friendId_);
          // The first member is the leader because RegistTeam builds s_info from ArenaMembers,
          // which puts the leader first.
          if (!members.IsNull() && members.Length() > 0) row->leader_ = members[0];
        } catch (const orvel::IllegalFileException&) {
          row->leader_.reset();
        }
      }
      rows.push_back(std::move(row));
    }
  }
  frame.WithScreen([&ranking](SubForm& s) { s.arenaRankingNew_ = std::move(ranking); });
}

// Asks again just before departure, as the opponent may have been attacked since the search. A
// revenge is not checked, and a missing value reads as 0, which counts as free.
void CheckOpponent(SubFormWorker::ThreadFrame& frame) {
  std::shared_ptr<ArenaTeam> team;
  bool plan = false;
  if (!frame.WithScreen([&](SubForm& s) {
        plan = s.type_ == SubForm::TYPE_ARENA_PLAN && !s.arenaLog_;
        team = s.arenaTeam_;
      }) ||
      !plan || !team) {
    return;
  }
  GameDataRecord record(team->friendId_, 0, true);
  record.Add(u"defensed");
  const GameDataRecord answer = OrvelService::GetInstance().ConnectGameData(kTable, record);
  int32_t defensed = 0;
  answer.TryGetInteger(u"defensed", defensed, 0);
  team->defensed_ = int64_t{defensed} * 1000;
  if (MyConfig::ARENA_DEFENSE_DISABLE.load()) return;
  // Strictly greater, in line with the "<=" of the search: at 1000000 ms with an interval of
  // 300000, a stamp of 700000 is free and 701000 is busy. The exception ends the run with a
  // message for the player.
  if (team->defensed_ > orvel::ClockTime::GetTime() - ArenaTeam::DEFENSED_INTERVAL) {
    throw SubForm::UserException(SubForm::LT(String(u"相手が他のチームと対戦中です")));
  }
}

void RegistTeam(SubFormWorker::ThreadFrame& frame) {
  bool plan = false;
  if (!frame.WithScreen([&plan](SubForm& s) { plan = s.type_ == SubForm::TYPE_ARENA_PLAN; })) return;
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  const bool arenaOpen = app.Check(AppData::FLAG_ARENA);
  // Two registrations are remembered separately. With the arena still closed, a player of rank 15
  // or more is registered once, marked by SAVEI_ARENA_BEFORE_SEND. Once it is open, the next
  // departure registers again and sets SAVEI_ARENA_INITIAL_SEND; after that only departures from
  // the arena plan send the team.
  const bool initial = !arenaOpen && ints[AppData::SAVEI_ARENA_BEFORE_SEND] == 0 && ints[AppData::SAVEI_RANK] >= 15;
  const bool firstSend = ints[AppData::SAVEI_ARENA_INITIAL_SEND] == 0;
  const bool due = plan || (arenaOpen && firstSend);
  if (!initial && !due) return;
  OrvelService& service = OrvelService::GetInstance();
  // Offline nothing would go: the registration waits for a later departure
  // rather than being remembered as done.
  if (!lobbyrows::CanSend()) return;
  if (!initial && firstSend) service.ConnectArenaLogClear();
  const auto members = ArenaMembers(app);
  const int32_t rank = ints[AppData::SAVEI_RANK];
  GameDataRecord record(service.GetFriendIdInt(), 0, true);
  record.Add(u"s_info", ArenaLog::MakeInfo(app.GetTeamName(String()), rank, app.GetArenaScore(), members));
  record.Add(u"rank", rank);
  record.Add(u"members", members.Length());
  record.Add(u"chara_code", Character::UPLOAD_CODE);
  record.Add(u"plane_code", kPlaneCode);
  record.Add(u"is_alive", 1);
  // The early registration derives its score from the rank, and the first one after it sends the
  // real score. Later ones leave v0 out, so that updating the team does not overwrite the score in
  // the row.
  if (initial) {
    record.Add(u"v0", AppData::GetArenaScoreFromRank(rank));
  } else if (firstSend) {
    record.Add(u"v0", app.GetArenaScore());
  }
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  ArenaTeam::SerializeTeamData(os, std::vector<std::shared_ptr<Character>>(members.begin(), members.end()));
  record.Add(u"d0", os->ToByteArray());
  service.ConnectGameData(kTable, record);
  // Set only after the request has returned: if it throws, the flag stays 0 and a later departure
  // tries again.
  ints[initial ? AppData::SAVEI_ARENA_BEFORE_SEND : AppData::SAVEI_ARENA_INITIAL_SEND] = 1;
}

void RecordDeparture(SubFormWorker::ThreadFrame& frame) {
  std::shared_ptr<ArenaTeam> team;
  std::shared_ptr<ArenaLog> log;
  bool plan = false;
  if (!frame.WithScreen([&](SubForm& s) {
        plan = s.type_ == SubForm::TYPE_ARENA_PLAN;
        team = s.arenaTeam_;
        log = s.arenaLog_;
      }) ||
      !plan || !team) {
    return;
  }
  AppData& app = AppData::GetInstance();
  if (log) {
    // The log entry and the saved score change under one lock, so another holder of it does not
    // see one without the other.
    std::lock_guard<std::recursive_mutex> lock(app.arenaLogLock_);
    auto& ints = app.save_->ints;
    // Calculated from the server score as it stands before this result is added below; swapping
    // the two steps would change the outcome.
    log->revengeScore_ =
        AppData::GetArenaResultScore(ints[AppData::SAVEI_ARENA_SERVER_SCORE], ints[AppData::SAVEI_ARENA_COUNT],
                                     team->score_, static_cast<int32_t>(team->pilots_.size()), false);
    log->isRevenge_ = true;
    log->decision_ = true;
    ints[AppData::SAVEI_ARENA_SERVER_SCORE] += log->revengeScore_;
    // A revenge ends here: it neither stamps the opponent as attacked nor adds an offence entry.
    return;
  }
  GameDataRecord record(team->friendId_, 0, true);
  // Stored in seconds, with the rest dropped: 700999 ms becomes 700. This is the stamp that
  // Opponents and CheckOpponent compare with the interval.
  record.Add(u"defensed", orvel::ClockTime::GetTime() / 1000);
  OrvelService::GetInstance().ConnectGameData(kTable, record);
  sys::Array<std::shared_ptr<Character>> members(static_cast<int32_t>(app.battleTeam_.size()));
  // Copies every slot at its own index, empty ones included, unlike ArenaMembers, which filters
  // and reorders. The entry is added after the request, so a failed stamp leaves no offence log.
  for (size_t i = 0; i < app.battleTeam_.size(); ++i) members[static_cast<int32_t>(i)] = app.battleTeam_[i];
  app.AddArenaOffenceLog(*team, members);
}

}  // namespace game::arena
