// Arena logs: closing defences, and sending and fetching through the
// online service.

#include <algorithm>
#include <map>

#include "framework/io/serial/Property.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/online/OrvelService.h"

namespace game {

using LogLock = std::lock_guard<std::recursive_mutex>;

// Closes each undecided defence whose revenge time has run out. Setting decision_ makes this
// happen once per log and also makes the log eligible for SendArena.
void AppDataEvents::UpdateArenaLog() {
  LogLock lock(arenaLogLock_);
  for (const auto& log : arenaLog_[ARENALOG_DEFENCE]) {
    if (log->decision_ || log->GetRevangeRemainTime() != 0) continue;
    log->decision_ = log->isRevenge_ = true;
    // With both scores equal, SendArena adds a difference of 0 for this log, but still marks it as
    // sent.
    log->revengeScore_ = log->myScore_;
    int32_t& score = save_->ints[SAVEI_ARENA_SERVER_SCORE];
    // The sum is widened to 64 bits before it is clamped, so it cannot overflow: 30 with a change
    // of -50 ends at 0.
    score = static_cast<int32_t>(std::clamp<int64_t>(int64_t{score} + log->revengeScore_, 0, 5000));
  }
}

std::shared_ptr<ArenaLog> AppDataEvents::GetArenaChallenger() const {
  LogLock lock(arenaLogLock_);
  const auto& list = arenaLog_[ARENALOG_DEFENCE];
  // The list is walked from its end, so of several undecided attacks the last in the list is
  // returned, and null when there is none.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!(*it)->decision_) return *it;
  }
  return nullptr;
}

// Tells whether SendArena has work. A defence counts only once it is decided, whereas an offence
// counts until both its score and its log have gone out.
bool AppDataEvents::IsSendArena() const {
  LogLock lock(arenaLogLock_);
  for (const auto& log : arenaLog_[ARENALOG_OFFENCE]) {
    if (!log->sendScore_ || !log->sendLog_) return true;
  }
  for (const auto& log : arenaLog_[ARENALOG_DEFENCE]) {
    if (log->decision_ && !log->sendScore_) return true;
  }
  return false;
}

// Sends in two stages, first the summed scores and then the logs one by one. The lock is held only
// while lists are read or flags are set, not during the service calls, so other threads can reach
// the logs meanwhile.
void AppDataEvents::SendArena() {
  OrvelService& service = OrvelService::GetInstance();
  const int32_t me = service.GetFriendIdInt();
  // One sum per friend id, so several battles with the same opponent become one row: own changes
  // of +20 and -5 are sent as +15.
  std::map<int32_t, int64_t> sums;
  std::vector<std::shared_ptr<ArenaLog>> scored;
  {
    LogLock lock(arenaLogLock_);
    for (const auto& log : arenaLog_[ARENALOG_OFFENCE]) {
      if (log->sendScore_) continue;
      sums[me] += log->myScore_;
      sums[log->vsFriendid_] += log->vsScore_;
      scored.push_back(log);
    }
    for (const auto& log : arenaLog_[ARENALOG_DEFENCE]) {
      if (!log->decision_ || log->sendScore_) continue;
      sums[me] += log->revengeScore_ - log->myScore_;
      scored.push_back(log);
    }
  }
  if (!sums.empty()) {
    std::vector<orvel::GameDataRecord> rows;
    for (const auto& [friendId, sum] : sums) {
      // A sum of 0 needs no row, but its logs are still in scored and get marked below.
      if (sum == 0) continue;
      orvel::GameDataRecord row(friendId, 0, false);
      // The value is an expression relative to the column, such as v0+15 or v0-11. ToString
      // supplies the minus sign, so only the plus has to be added.
      row.Add(u"v0", String(u"v0") + (sum > 0 ? u"+" : u"") + orvel::JLong::ToString(sum));
      rows.push_back(std::move(row));
    }
    service.ConnectGameData(ARENA_TABLE, rows);
    {
      LogLock lock(arenaLogLock_);
      // Set only after the service call has returned; if that call throws, the logs stay unsent
      // and are summed again next time.
      for (const auto& log : scored) log->sendScore_ = true;
    }
    SaveGame(false, true);
  }
  // Holding shared pointers keeps each log alive through the calls below even if the list drops it
  // in the meantime.
  std::vector<std::shared_ptr<ArenaLog>> unsent;
  {
    LogLock lock(arenaLogLock_);
    const auto& list = arenaLog_[ARENALOG_OFFENCE];
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (!(*it)->sendLog_) unsent.push_back(*it);
    }
  }
  for (const auto& log : unsent) {
    service.ConnectArenaLogInsert(*log);
    {
      LogLock lock(arenaLogLock_);
      log->sendLog_ = true;
    }
    // Saving after each log records the progress, so a failure on a later one does not send the
    // earlier ones again.
    SaveGame(false, true);
  }
}

int32_t AppDataEvents::UpdateServerArenaLog() {
  // Stays 0 when no defence is held. Otherwise it is the time of the last entry, which the sort
  // further down keeps as the newest.
  int64_t time = 0;
  {
    LogLock lock(arenaLogLock_);
    if (!arenaLog_[ARENALOG_DEFENCE].empty()) time = arenaLog_[ARENALOG_DEFENCE].back()->timestamp_;
  }
  const auto arrived = OrvelService::GetInstance().ConnectArenaLogList(time);
  int32_t added = 0;
  {
    LogLock lock(arenaLogLock_);
    auto& list = arenaLog_[ARENALOG_DEFENCE];
    // The service answers from the last timestamp held, so a fetch can bring
    // a log again; one battle is one attacker, one key and one time.
    const auto held = [&list](const ArenaLog& log) {
      return std::any_of(list.begin(), list.end(), [&](const auto& o) {
        return o->vsFriendid_ == log.vsFriendid_ && o->key_ == log.key_ && o->timestamp_ == log.timestamp_;
      });
    };
    for (const auto& log : arrived) {
      // Since accepted logs join the list at once, this also drops a log that occurs twice within
      // one answer.
      if (!log || held(*log)) continue;
      ++added;
      // Another player's text that does not read leaves the log without
      // an unpacked team; its scores still count.
      try {
        log->UnpackInfo();
      } catch (const std::exception&) {
      }
      list.push_back(log);
    }
    if (list.size() > static_cast<size_t>(ARENALOG_MAX)) list.erase(list.begin(), list.end() - ARENALOG_MAX);
    // Keeps the newest log at the back, where the next fetch takes its time from; logs with equal
    // times stay in their present order.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->timestamp_ < b->timestamp_; });
  }
  // Runs after the merge so that fetched attacks whose revenge time is already over are closed
  // before the save.
  UpdateArenaLog();
  if (added > 0) SaveGame(false, true);
  return added;
}

std::shared_ptr<ArenaLog> AppDataEvents::AddArenaOffenceLog(const ArenaTeam& team,
                                                      const sys::Array<std::shared_ptr<Character>>& myMembers) {
  auto log = std::make_shared<ArenaLog>(ArenaLog::Offence);
  log->vsFriendid_ = team.friendId_;
  log->myInfo_ = ArenaLog::MakeInfo(GetTeamName(String()), save_->ints[SAVEI_RANK], GetArenaScore(), myMembers);
  sys::Array<std::shared_ptr<Character>> theirs(static_cast<int32_t>(team.pilots_.size()));
  for (size_t i = 0; i < team.pilots_.size(); ++i) theirs[static_cast<int32_t>(i)] = team.pilots_[i];
  log->vsInfo_ = ArenaLog::MakeInfo(team.teamName_, team.teamRank_, team.score_, theirs);
  log->timestamp_ = orvel::ClockTime::GetTime();
  std::vector<std::shared_ptr<Character>> flying;
  // Only members with a plane go into the serialized team data, while myInfo_ above is made from
  // the full member array.
  for (const auto& c : myMembers) {
    if (c && c->plane_) flying.push_back(c);
  }
  auto data = std::make_shared<orvel::ByteArrayOutputStream>();
  ArenaTeam::SerializeTeamData(data, flying);
  log->data_ = data->ToByteArray();
  log->result_ = 0;
  // The log starts with the scores of a defeat for both sides, matching result_ 0.
  const auto scores = GetArenaResultScores(team, false);
  log->myScore_ = scores[0];
  log->vsScore_ = scores[1];
  // The opponent's name stands unchanged in the text, so a name holding ","
  // or "|" does not read back: the log is kept without an unpacked team, as
  // a fetched attack with such a text is, and its scores still count.
  try {
    log->UnpackInfo();
  } catch (const std::exception&) {
  }
  LogLock lock(arenaLogLock_);
  auto& list = arenaLog_[ARENALOG_OFFENCE];
  // A key has to be unique only per opponent. The check, the draw and the insertion share one
  // lock, so no other holder of it can take the key in between.
  const auto taken = [&](int32_t key) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& o) { return o->vsFriendid_ == log->vsFriendid_ && o->key_ == key; });
  };
  do {
    log->key_ = Util::Random(100000);
  } while (taken(log->key_));
  list.push_back(log);
  if (list.size() > static_cast<size_t>(ARENALOG_MAX)) list.erase(list.begin(), list.end() - ARENALOG_MAX);
  return log;
}

}  // namespace game
