// The lobby's rows as the service gives them, on the worker: the lobby
// list of a stage and the co-operation partner. The challenge record is
// one row per player in "t_gamedata_chal" (friend id, number 0).

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/app/Config.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/online/MenuWorkerLobbyRows.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"

namespace game {

namespace lobbyrows {

using orvel::GameDataRecord;

String Decimal(int64_t v) { return orvel::JLong::ToString(v); }

// The filter of both lobby searches; signalling adds signal_state=1. QualifyingFriends repeats the
// tests on ban, is_alive, reg_friend and the two upload codes by hand, so a change here belongs
// there too.
String Condition(bool signalling) {
  return u"pid=" + Decimal(orvel::Config::PID.load()) + u", ban=" + Decimal(0) +
         (signalling ? u", is_alive=1, reg_friend=1, signal_state=1, chara_code=" : u", is_alive=1, reg_friend=1, chara_code=") +
         Decimal(Character::UPLOAD_CODE) + u", plane_code=" + Decimal(Airplane::UPLOAD_CODE);
}

// The check comes first so that an unset friend id is not compared; without one, no row counts as
// the player's own.
bool IsOwn(const GameDataRecord& record) {
  OrvelService& service = OrvelService::GetInstance();
  return service.CheckFriendId() && record.GetFriendId() == service.GetFriendIdInt();
}

bool CanSend() { return !orvel::OrvelBase::OfflineMode() && OrvelService::GetInstance().CheckUserId(); }

// Fetches the friends' rows by id rather than by search, so the filter has to be applied here to
// the answers. Ids in skip are left out before anything is asked.
std::vector<GameDataRecord> QualifyingFriends(const std::vector<int32_t>& skip) {
  std::vector<GameDataRecord> asks;
  for (const auto& f : MyFriend::GetInstance().CgiGetFriendList()) {
    const String& id = f.GetFriendId();
    if (String::IsNullOrEmpty(id)) continue;
    int32_t friendId = 0;
    try {
      friendId = orvel::JInteger::ParseInt(id);
    } catch (const std::exception&) {
      continue;  // no player's id
    }
    if (std::find(skip.begin(), skip.end(), friendId) != skip.end()) continue;
    // stage is fetched but not tested below, so a friend at another stage still qualifies.
    asks.emplace_back(friendId, 0, u"s_info, t_user.name, chara_code, plane_code, rank, stage, ban, is_alive, reg_friend",
                      true);
  }
  std::vector<GameDataRecord> kept;
  if (asks.empty()) return kept;
  for (auto& answer : OrvelService::GetInstance().ConnectGameData(TABLE, asks)) {
    if (!answer.Exist()) continue;
    // A missing column reads as -1, which matches neither the 0 wanted for ban nor the 1 wanted
    // for the flags, so an incomplete row is dropped.
    int32_t chara = -1, plane = -1, ban = -1, alive = -1, registered = -1;
    answer.TryGetInteger(u"chara_code", chara, -1);
    answer.TryGetInteger(u"plane_code", plane, -1);
    answer.TryGetInteger(u"ban", ban, -1);
    answer.TryGetInteger(u"is_alive", alive, -1);
    answer.TryGetInteger(u"reg_friend", registered, -1);
    if (chara == Character::UPLOAD_CODE && plane == Airplane::UPLOAD_CODE && ban == 0 && alive == 1 &&
        registered == 1) {
      kept.push_back(std::move(answer));
    }
  }
  return kept;
}

}  // namespace lobbyrows

// Fills the list in up to three passes, going on only while rows are short: players signalling at
// this stage, newest signal first, then others at the stage, then friends. The result keeps that
// order and may be empty.
sys::Array<std::shared_ptr<orvel::GameDataRecord>> SubForm::GetLobbyList(int32_t stageNo) {
  using orvel::GameDataRecord;
  OrvelService& service = OrvelService::GetInstance();
  std::vector<GameDataRecord> list;
  std::vector<int32_t> ids;
  const auto take = [&](GameDataRecord record) {
    // The id is read before the record is moved away. Later passes use ids to avoid listing a
    // player twice.
    ids.push_back(record.GetFriendId());
    list.push_back(std::move(record));
  };
  for (auto& record : service.ConnectGameDataSearch(lobbyrows::TABLE, u"friendid, rank, s_info, t_user.name",
                                                    lobbyrows::Condition(true), u"signal_date DESC", u"stage", stageNo,
                                                    stageNo, stageNo, LOBBY_LIST_MAX, 0)) {
    if (!lobbyrows::IsOwn(record)) take(std::move(record));
  }
  // A size of 1 to 7, the ends half as likely as the others.
  const int32_t a = Util::Random(7);
  // With an even draw of 0 to 6, sizes 1 and 7 come up 1 time in 14 each, 2 and 6 take the other
  // halves and come up 3 times in 14, and 3 to 5 come up 2 times in 14.
  int32_t size = a + 1;
  if (a == 0 && Util::Random(2) == 0) size = 2;
  if (size == 7 && Util::Random(2) == 0) size = 6;
  // size is a target for filling up, not a cap: four signalling players stay four when size is 3.
  if (static_cast<int32_t>(list.size()) < size) {
    for (auto& record : service.ConnectGameDataSearch(lobbyrows::TABLE, u"friendid, rank, s_info, t_user.name",
                                                      lobbyrows::Condition(false), String(), u"stage", stageNo,
                                                      stageNo, stageNo, size, 0)) {
      if (static_cast<int32_t>(list.size()) >= size) break;
      if (lobbyrows::IsOwn(record)) continue;
      // Rows dropped here are not replaced: with size 5 and two signalling players, five rows that
      // include those two and the player's own add only two, for a list of four.
      if (std::find(ids.begin(), ids.end(), record.GetFriendId()) != ids.end()) continue;
      take(std::move(record));
    }
  }
  // Half the size rounded down, but at least 1: 7 gives 3, and 1 gives 1.
  const size_t least = static_cast<size_t>(std::max(size / 2, 1));
  if (list.size() < least) {
    std::vector<GameDataRecord> friends = lobbyrows::QualifyingFriends(ids);
    while (list.size() < least && !friends.empty()) {
      const auto at = friends.begin() + Util::Random(static_cast<int32_t>(friends.size()));
      take(std::move(*at));
      // Removed once taken, so an entry is not drawn twice and the loop ends when the friends run
      // out.
      friends.erase(at);
    }
  }
  sys::Array<std::shared_ptr<GameDataRecord>> out(static_cast<int32_t>(list.size()));
  for (size_t i = 0; i < list.size(); ++i) out[static_cast<int32_t>(i)] = std::make_shared<GameDataRecord>(list[i]);
  return out;
}

// Null covers several cases the caller cannot tell apart: no row of one's own, a partner whose row
// is missing, a wait that is not over, or no friend who qualifies.
std::shared_ptr<orvel::GameDataRecord> SubForm::GetMyCoop() {
  using orvel::GameDataRecord;
  OrvelService& service = OrvelService::GetInstance();
  const GameDataRecord own =
      service.ConnectGameData(lobbyrows::TABLE, GameDataRecord(service.GetFriendIdInt(), 0, u"signal_state, coop", true));
  if (!own.Exist()) return nullptr;
  int32_t state = 0;
  own.TryGetInteger(u"signal_state", state, 0);
  // In state 2 the coop column is used as the partner's friend id and settles the answer alone; no
  // friend stands in if that row is missing.
  if (state == 2) {
    int32_t coop = -1;
    own.TryGetInteger(u"coop", coop, -1);
    GameDataRecord partner =
        service.ConnectGameData(lobbyrows::TABLE, GameDataRecord(coop, 0, u"s_info, t_user.name, rank", true));
    return partner.Exist() ? std::make_shared<GameDataRecord>(std::move(partner)) : nullptr;
  }
  int64_t raised = 0;
  {
    const AppData& app = AppData::GetInstance();
    raised = app.save_->lngs[AppData::SAVEL_LOBBY_SIGNAL_TIME];
  }
  // The saved signal time is in milliseconds like the clock. A wait of exactly the limit still
  // gives null; only a longer one lets a friend stand in.
  if (AppData::GetTimeMillis() - raised <= lobbyrows::FRIEND_STANDS_IN_AFTER) return nullptr;
  std::vector<GameDataRecord> friends = lobbyrows::QualifyingFriends({});
  if (friends.empty()) return nullptr;
  return std::make_shared<GameDataRecord>(friends[static_cast<size_t>(Util::Random(static_cast<int32_t>(friends.size())))]);
}

}  // namespace game
