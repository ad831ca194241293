// The friend details cache: one FriendInfo per friend id, filled from the
// service's challenge and arena tables and refreshed when it is older than a
// few minutes. Workers write it and the UI thread reads it while drawing, so
// it sits behind one lock, never held across a request, and readers get
// copies.

#include <algorithm>
#include <mutex>
#include <vector>

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/GameDataRecord.h"
#include "game/data/Character.h"
#include "game/model/ArenaLog.h"
#include "game/online/FriendForm.h"
#include "game/online/FriendInfo.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {

using orvel::GameDataRecord;

// Ages past which an entry is asked for again: the list's refresh of all
// and the refresh of one searched or random player.
constexpr int64_t LIST_REFRESH_AGE = 300000;
constexpr int64_t ONE_REFRESH_AGE = 180000;

const char16_t* const TABLE_CHALLENGE = u"t_gamedata_chal";
const char16_t* const TABLE_ARENA = u"t_gamedata_arena";

std::mutex g_infoLock;
// Under g_infoLock.
FriendInfo* Find(std::vector<FriendInfo>& list, int32_t friendId) {
  for (FriendInfo& e : list) {
    if (e.FriendId == friendId) return &e;
  }
  return nullptr;
}

FriendInfo& GetOrCreate(std::vector<FriendInfo>& list, int32_t friendId) {
  if (FriendInfo* e = Find(list, friendId)) return *e;
  list.emplace_back(friendId);
  return list.back();
}

// A friend id read as a number; none for an id that is no decimal.
std::optional<int32_t> IdOf(const Friend& player) {
  if (String::IsNullOrEmpty(player.GetFriendId())) return std::nullopt;
  try {
    return orvel::JInteger::ParseInt(player.GetFriendId());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool Stale(std::vector<FriendInfo>& list, int32_t friendId, int64_t now, int64_t age) {
  std::lock_guard lock(g_infoLock);
  const FriendInfo* e = Find(list, friendId);
  return e == nullptr || now - e->Timestamp > age;
}

bool HasLeader(std::vector<FriendInfo>& list, int32_t friendId) {
  std::lock_guard lock(g_infoLock);
  const FriendInfo* e = Find(list, friendId);
  return e != nullptr && e->Leader != nullptr;
}

int32_t IntOr(const GameDataRecord& row, const char16_t* name, int32_t def) {
  return row.GetData(name).IsNull() ? def : row.GetInteger(name);
}
int64_t LongOr(const GameDataRecord& row, const char16_t* name, int64_t def) {
  return row.GetData(name).IsNull() ? def : row.GetValue(name);
}

// The leader of a challenge row's "s_info" ("head|pilot|..."): a network
// pilot of the player's team, or none when the text names no pilot. The
// text comes from another player: one that does not read gives no leader
// and leaves the rest of the refresh alone.
std::shared_ptr<Character> ChallengeLeader(const String& info, const Friend& player, int32_t friendId) {
  const std::u16string_view text = info.View();
  const size_t bar = text.find(u'|');
  if (bar == std::u16string_view::npos) return nullptr;
  const size_t end = text.find(u'|', bar + 1);
  const std::u16string_view part =
      text.substr(bar + 1, end == std::u16string_view::npos ? std::u16string_view::npos : end - bar - 1);
  if (part.empty()) return nullptr;
  try {
    auto leader = std::make_shared<Character>(-1);
    leader->FromChallengeInfo(String(std::u16string(part)));
    leader->belongTeam_ = player.GetName();
    leader->belongTeamId_ = friendId;
    return leader;
  } catch (const std::exception& e) {
    orvel::Log::Info(u"friend leader", e);
    return nullptr;
  }
}

std::shared_ptr<Character> ArenaLeader(const String& info, const Friend& player, int32_t friendId) {
  try {
    const auto members = ArenaLog::MakeMembers(info, player.GetName(), friendId);
    return members.Length() > 0 ? members[0] : nullptr;
  } catch (const std::exception& e) {
    orvel::Log::Info(u"friend arena team", e);
    return nullptr;
  }
}

// Fills the entry of a challenge row that holds "s_info".
void FillChallenge(std::vector<FriendInfo>& list, const GameDataRecord& row, const Friend& player, int32_t friendId, int64_t now) {
  const std::shared_ptr<Character> leader = ChallengeLeader(row.GetString(u"s_info"), player, friendId);
  const int32_t rank = IntOr(row, u"rank", -1);
  const int64_t points = LongOr(row, u"playpoint", 0);
  const int32_t stage = IntOr(row, u"advstg", -1);
  std::lock_guard lock(g_infoLock);
  FriendInfo& e = GetOrCreate(list, friendId);
  e.Rank = rank;
  e.Playoint = points;
  e.Stage = stage;
  e.Timestamp = now;
  if (leader) e.Leader = leader;
}

GameDataRecord ChallengeRow(int32_t friendId) {
  GameDataRecord row(friendId, 0, true);
  for (const char16_t* name : {u"s_info", u"rank", u"playpoint", u"advstg"}) row.Add(name);
  return row;
}

}  // namespace

std::optional<FriendInfo> FriendForm::GetFriendInfo(int32_t friendId) {
  std::lock_guard lock(g_infoLock);
  const FriendInfo* e = Find(friendInfoList_, friendId);
  return e ? std::optional<FriendInfo>(*e) : std::nullopt;
}

void FriendForm::UpdateFriendInfo() {
  if (orvel::OrvelBase::OfflineMode()) return;
  FriendData& friends = MyFriend::GetInstance();
  std::vector<Friend> players = friends.GetFriendList();
  for (const Friend& f : friends.GetApplyList()) players.push_back(f);
  const int64_t now = orvel::ClockTime::GetTime();

  std::vector<int32_t> ids;
  std::vector<GameDataRecord> rows;
  for (const Friend& player : players) {
    const std::optional<int32_t> id = IdOf(player);
    if (!id || !Stale(friendInfoList_, *id, now, LIST_REFRESH_AGE)) continue;
    ids.push_back(*id);
    rows.push_back(ChallengeRow(*id));
  }
  if (rows.empty()) return;

  OrvelService& service = OrvelService::GetInstance();
  for (const GameDataRecord& row : service.ConnectGameData(TABLE_CHALLENGE, rows)) {
    if (!row.Exist() || row.GetString(u"s_info").IsNull()) continue;
    for (const Friend& player : players) {
      if (IdOf(player) == row.GetFriendId()) FillChallenge(friendInfoList_, row, player, row.GetFriendId(), now);
    }
  }

  for (size_t i = 0; i < rows.size(); ++i) {
    GameDataRecord arena(ids[i], 0, false);
    for (const char16_t* name : {u"friendid", u"v0", u"defensed", u"chara_code", u"plane_code", u"rank"}) arena.Add(name);
    if (!HasLeader(friendInfoList_, ids[i])) arena.Add(u"s_info");
    rows[i] = arena;
  }
  for (const GameDataRecord& row : service.ConnectGameData(TABLE_ARENA, rows)) {
    if (!row.Exist()) continue;
    const int32_t id = row.GetFriendId();
    const int32_t score = IntOr(row, u"v0", 0);
    const int64_t defensed = LongOr(row, u"defensed", 0) * 1000;  // the table keeps seconds
    const int32_t charaCode = IntOr(row, u"chara_code", 0);
    const int32_t planeCode = IntOr(row, u"plane_code", 0);
    const std::optional<int32_t> rank =
        row.GetData(u"rank").IsNull() ? std::nullopt : std::optional<int32_t>(row.GetInteger(u"rank"));
    const String info = row.GetString(u"s_info");
    for (const Friend& player : players) {
      if (IdOf(player) != id) continue;
      const std::shared_ptr<Character> leader =
          !info.IsNull() && !HasLeader(friendInfoList_, id) ? ArenaLeader(info, player, id) : nullptr;
      std::lock_guard lock(g_infoLock);
      FriendInfo& e = GetOrCreate(friendInfoList_, id);
      e.ArenaScore_ = score;
      e.ArenaDefensed_ = defensed;
      e.ArenaCharaCode_ = charaCode;
      e.ArenaPlaneCode_ = planeCode;
      if (rank) e.Rank = std::max(e.Rank, *rank);
      e.ArenaExist_ = true;
      e.Timestamp = now;
      if (!e.Leader && leader) e.Leader = leader;
    }
  }
}

void FriendForm::UpdateFriendInfo(const std::optional<Friend>& player) {
  if (!player || orvel::OrvelBase::OfflineMode()) return;
  const std::optional<int32_t> id = IdOf(*player);
  const int64_t now = orvel::ClockTime::GetTime();
  if (!id || !Stale(friendInfoList_, *id, now, ONE_REFRESH_AGE)) return;
  const std::vector<GameDataRecord> answer =
      OrvelService::GetInstance().ConnectGameData(TABLE_CHALLENGE, std::vector<GameDataRecord>{ChallengeRow(*id)});
  if (answer.empty() || !answer.front().Exist() || answer.front().GetString(u"s_info").IsNull()) return;
  FillChallenge(friendInfoList_, answer.front(), *player, *id, now);
}

void FriendForm::ResetFriendInfoForTest() {
  std::lock_guard lock(g_infoLock);
  friendInfoList_.clear();
}

}  // namespace game
