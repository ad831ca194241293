// The friend service's scripts under "friend/". A player's entry is the
// name it registered (the players' table) and the minutes it last
// reported; friendships and requests are links between two players' friend
// ids. Entries go out as "id|name|state|minute|updated": the name URL-encoded
// (UTF-8), the state 1 (a request to the caller), 2 (a request of the
// caller), 3 (a friend) or 0 (no link), updated always 0.

#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "tools/standin/Scripts.h"
#include "tools/standin/Tables.h"
#include "tools/standin/Where.h"

namespace standin {

namespace {

constexpr const char* kBad = "パラメータが正しくありません";
constexpr const char* kMissing = "パラメータが足りません";
constexpr std::string_view kSearchMiss = "friend_search";

// The friend service's error codes.
constexpr int32_t kFriendFull = 200;
constexpr int32_t kAlreadyApplied = 202;
constexpr int32_t kAlreadyFriends = 203;
constexpr int32_t kNoRequest = 205;

// The most friends a client may ask for with "max".
constexpr int64_t kFriendMaxMost = 100;

constexpr int32_t kStateApply = 1;
constexpr int32_t kStateApplyWait = 2;
constexpr int32_t kStateFriend = 3;

std::string UrlEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '*') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

std::string Entry(int32_t friendId, std::string_view name, int32_t state, int64_t minute) {
  return std::to_string(friendId) + "|" + UrlEncoded(name) + "|" + std::to_string(state) + "|" +
         std::to_string(minute) + "|0";
}

// A friend id as decimal text (1 and up), or none.
std::optional<int32_t> FriendIdOf(const std::string* text) {
  if (!text) return std::nullopt;
  const std::optional<int64_t> id = gamedata::ParseInteger(*text);
  if (!id || *id <= 0 || *id > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(*id);
}

int64_t Minute(Database& db, int32_t friendId) {
  Statement s = db.Prepare("SELECT minute FROM friend_minutes WHERE friend_id = ?1");
  s.Bind(1, int64_t{friendId});
  return s.Step() ? s.Int(0) : 0;
}

bool Exists(Database& db, const char* sql, int32_t a, int32_t b) {
  Statement s = db.Prepare(sql);
  s.Bind(1, int64_t{a}).Bind(2, int64_t{b});
  return s.Step();
}

bool AreFriends(Database& db, int32_t a, int32_t b) {
  return Exists(db, "SELECT 1 FROM friends WHERE friend_id = ?1 AND other_id = ?2", a, b);
}

bool Asked(Database& db, int32_t from, int32_t to) {
  return Exists(db, "SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2", from, to);
}

// The state of other as the caller sees it.
int32_t StateOf(Database& db, int32_t caller, int32_t other) {
  if (AreFriends(db, caller, other)) return kStateFriend;
  if (Asked(db, other, caller)) return kStateApply;
  if (Asked(db, caller, other)) return kStateApplyWait;
  return 0;
}

// Friends of a live player that are live themselves.
int64_t FriendCount(Database& db, int32_t friendId) {
  Statement s = db.Prepare(
      "SELECT COUNT(*) FROM friends f JOIN users u ON u.friend_id = f.other_id WHERE f.friend_id = ?1"
      " AND NOT EXISTS (SELECT 1 FROM retired_users r WHERE r.user_id = u.user_id)");
  s.Bind(1, int64_t{friendId});
  s.Step();
  return s.Int(0);
}

// "max" as the client sends it: FRIEND_MAX, from 1 up to kFriendMaxMost.
std::optional<int64_t> MaxOf(const Call& call) {
  const std::string* text = call.request.Find("max");
  if (!text) return std::nullopt;
  const std::optional<int64_t> max = gamedata::ParseInteger(*text);
  if (!max || *max < 1 || *max > kFriendMaxMost) return std::nullopt;
  return max;
}

Answer FullAnswer(bool own) {
  return Answer::Error(kFriendFull, own ? "フレンドの数が上限に達しています&ﾌﾚﾝﾄﾞは<friend_max>人まで登録できます"
                                        : "<0>さんのフレンドの数が上限に達しています&ﾌﾚﾝﾄﾞは<friend_max>人まで登録できます");
}

// The other player a request names: live and registered, not the caller.
// Else the answer that refuses it.
std::optional<Answer> CheckOther(Call& call, std::optional<int32_t>& other) {
  if (!call.request.Find("friendid")) return Answer::Error(code::kParamMissing, kMissing);
  other = FriendIdOf(call.request.Find("friendid"));
  if (!other || *other == call.user->friendId) return Answer::Error(code::kParamNg, kBad);
  const auto player = tables::FindLive(call.service.GetDatabase(), *other);
  if (!player || !player->registered) return Answer::Error(code::kParamNg, kBad);
  return std::nullopt;
}

// The caller must have registered a name for everything but its own entry,
// its lists, counts and the random player.
std::optional<Answer> CheckCallerRegistered(Call& call) {
  const auto me = tables::FindLive(call.service.GetDatabase(), call.user->friendId);
  if (!me || !me->registered) return Answer::Error(code::kNg, "ニックネームが登録されていません");
  return std::nullopt;
}

struct Locked {
  std::unique_lock<std::mutex> lock;
  Database& db;
};

Locked Lock(Call& call) {
  Locked l{call.service.GetUsers().Lock(), call.service.GetDatabase()};
  tables::EnsureFriendTables(l.db);
  tables::EnsureMissTable(l.db);
  return l;
}

// name (optional): the nickname, registered; m (optional): the own minutes.
Answer Regist(Call& call) {
  const std::string* name = call.request.Find("name");
  const std::string* m = call.request.Find("m");
  if (!name && !m) return Answer::Error(code::kParamMissing, kMissing);
  std::optional<int64_t> minute;
  if (m) {
    minute = gamedata::ParseInteger(*m);
    if (!minute || *minute < 0 || *minute > std::numeric_limits<int32_t>::max()) {
      return Answer::Error(code::kParamNg, kBad);
    }
  }
  if (name && name->find_first_not_of(" \t\r\n") == std::string::npos) return Answer::Error(code::kParamNg, kBad);
  auto [lock, db] = Lock(call);
  Transaction transaction(db);
  if (name) {
    Statement s = db.Prepare("UPDATE users SET name = ?2, reg_friend = 1 WHERE friend_id = ?1");
    s.Bind(1, int64_t{call.user->friendId}).Bind(2, std::string_view(*name));
    s.Step();
  }
  if (minute) tables::SetFriendMinute(db, call.user->friendId, static_cast<int32_t>(*minute));
  transaction.Commit();
  return Answer::Ok("");
}

// The caller's friends, then the requests it received, then those it sent.
Answer Get(Call& call) {
  auto [lock, db] = Lock(call);
  const int32_t me = call.user->friendId;
  static constexpr const char* kLive =
      " AND NOT EXISTS (SELECT 1 FROM retired_users r WHERE r.user_id = u.user_id)"
      " ORDER BY at, u.friend_id";
  const std::string friends = std::string(
                                  "SELECT u.friend_id, u.name, COALESCE(m.minute, 0), f.since_ms AS at FROM friends f"
                                  " JOIN users u ON u.friend_id = f.other_id"
                                  " LEFT JOIN friend_minutes m ON m.friend_id = u.friend_id WHERE f.friend_id = ?1") +
                              kLive;
  const std::string received = std::string(
                                   "SELECT u.friend_id, u.name, COALESCE(m.minute, 0), q.sent_ms AS at"
                                   " FROM friend_requests q JOIN users u ON u.friend_id = q.from_id"
                                   " LEFT JOIN friend_minutes m ON m.friend_id = u.friend_id WHERE q.to_id = ?1") +
                               kLive;
  const std::string sent = std::string(
                               "SELECT u.friend_id, u.name, COALESCE(m.minute, 0), q.sent_ms AS at"
                               " FROM friend_requests q JOIN users u ON u.friend_id = q.to_id"
                               " LEFT JOIN friend_minutes m ON m.friend_id = u.friend_id WHERE q.from_id = ?1") +
                           kLive;
  std::string answer;
  for (const auto& [sql, state] : {std::pair{&friends, kStateFriend}, std::pair{&received, kStateApply},
                                   std::pair{&sent, kStateApplyWait}}) {
    Statement s = db.Prepare(*sql);
    s.Bind(1, int64_t{me});
    while (s.Step()) {
      if (!answer.empty()) answer += ",";
      answer += Entry(static_cast<int32_t>(s.Int(0)), s.Text(1), state, s.Int(2));
    }
  }
  return Answer::Ok(answer);
}

// A search that names nobody answers an empty "OK": the client reads that
// as no player, where an error answer or an empty body would be a failure.
Answer Search(Call& call) {
  auto [lock, db] = Lock(call);
  if (auto refused = CheckCallerRegistered(call)) return *refused;
  const std::string* text = call.request.Find("friendid");
  if (!text) return Answer::Error(code::kParamMissing, kMissing);
  const int32_t me = call.user->friendId;
  const int64_t now = call.service.NowMillis();
  if (tables::TooManyMisses(db, kSearchMiss, me, now)) {
    return Answer::Error(code::kNg, "しばらく時間をおいてから検索してください");
  }
  const std::optional<int32_t> id = FriendIdOf(text);
  const auto found = id ? tables::FindLive(db, *id) : std::nullopt;
  if (!found || !found->registered) {
    tables::NoteMiss(db, kSearchMiss, me, now);
    return Answer::Ok("");
  }
  return Answer::Ok(Entry(*id, found->name, *id == me ? 0 : StateOf(db, me, *id), Minute(db, *id)));
}

Answer Apply(Call& call) {
  auto [lock, db] = Lock(call);
  if (auto refused = CheckCallerRegistered(call)) return *refused;
  std::optional<int32_t> other;
  if (auto refused = CheckOther(call, other)) return *refused;
  const std::optional<int64_t> max = MaxOf(call);
  if (!max) return Answer::Error(call.request.Find("max") ? code::kParamNg : code::kParamMissing, kBad);
  const int32_t me = call.user->friendId;
  if (AreFriends(db, me, *other)) return Answer::Error(kAlreadyFriends, "<0>さんとは既にフレンドです");
  if (Asked(db, me, *other)) return Answer::Error(kAlreadyApplied, "<0>さんには既に申請しています");
  if (Asked(db, *other, me)) return Answer::Error(kAlreadyApplied, "<0>さんから申請が届いています");
  if (FriendCount(db, me) >= *max) return FullAnswer(true);
  if (FriendCount(db, *other) >= *max) return FullAnswer(false);
  tables::AddFriendRequest(db, me, *other, call.service.NowMillis());
  return Answer::Ok("");
}

Answer Approve(Call& call) {
  auto [lock, db] = Lock(call);
  if (auto refused = CheckCallerRegistered(call)) return *refused;
  std::optional<int32_t> other;
  if (auto refused = CheckOther(call, other)) return *refused;
  const std::optional<int64_t> max = MaxOf(call);
  if (!max) return Answer::Error(call.request.Find("max") ? code::kParamNg : code::kParamMissing, kBad);
  const int32_t me = call.user->friendId;
  if (AreFriends(db, me, *other)) return Answer::Error(kAlreadyFriends, "<0>さんとは既にフレンドです");
  if (!Asked(db, *other, me)) return Answer::Error(kNoRequest, "<0>さんからの申請がありません");
  if (FriendCount(db, me) >= *max) return FullAnswer(true);
  if (FriendCount(db, *other) >= *max) return FullAnswer(false);
  Transaction transaction(db);
  Statement s = db.Prepare("DELETE FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
  s.Bind(1, int64_t{*other}).Bind(2, int64_t{me});
  s.Step();
  tables::AddFriends(db, me, *other, call.service.NowMillis());
  transaction.Commit();
  return Answer::Ok("");
}

// Refuses a request received or ends a friendship; either way nothing is
// left between the two (a request the caller sent goes too). Nothing to
// undo is no failure.
Answer Refuse(Call& call) {
  auto [lock, db] = Lock(call);
  if (auto refused = CheckCallerRegistered(call)) return *refused;
  const std::string* text = call.request.Find("friendid");
  if (!text) return Answer::Error(code::kParamMissing, kMissing);
  const std::optional<int32_t> other = FriendIdOf(text);
  if (!other || *other == call.user->friendId) return Answer::Error(code::kParamNg, kBad);
  const int32_t me = call.user->friendId;
  Transaction transaction(db);
  for (const char* sql : {"DELETE FROM friends WHERE (friend_id = ?1 AND other_id = ?2)"
                          " OR (friend_id = ?2 AND other_id = ?1)",
                          "DELETE FROM friend_requests WHERE (from_id = ?1 AND to_id = ?2)"
                          " OR (from_id = ?2 AND to_id = ?1)"}) {
    Statement s = db.Prepare(sql);
    s.Bind(1, int64_t{me}).Bind(2, int64_t{*other});
    s.Step();
  }
  transaction.Commit();
  return Answer::Ok("");
}

// The friends of any player; with all 1 also the requests it received.
// A friend id that names nobody has 0.
Answer Num(Call& call) {
  const std::string* text = call.request.Find("friendid");
  const std::string* all = call.request.Find("all");
  if (!text || !all) return Answer::Error(code::kParamMissing, kMissing);
  if (*all != "0" && *all != "1") return Answer::Error(code::kParamNg, kBad);
  const std::optional<int32_t> id = FriendIdOf(text);
  if (!id) return Answer::Error(code::kParamNg, kBad);
  auto [lock, db] = Lock(call);
  if (!tables::FindLive(db, *id)) return Answer::Ok("0");
  int64_t count = FriendCount(db, *id);
  if (*all == "1") {
    Statement s = db.Prepare(
        "SELECT COUNT(*) FROM friend_requests q JOIN users u ON u.friend_id = q.from_id WHERE q.to_id = ?1"
        " AND NOT EXISTS (SELECT 1 FROM retired_users r WHERE r.user_id = u.user_id)");
    s.Bind(1, int64_t{*id});
    s.Step();
    count += s.Int(0);
  }
  return Answer::Ok(std::to_string(count));
}

// One registered player at random with no link to the caller; an empty
// answer when there is none.
Answer Random(Call& call) {
  auto [lock, db] = Lock(call);
  Statement s = db.Prepare(
      "SELECT u.friend_id, u.name FROM users u WHERE u.reg_friend = 1 AND u.friend_id != ?1"
      " AND NOT EXISTS (SELECT 1 FROM retired_users r WHERE r.user_id = u.user_id)"
      " AND NOT EXISTS (SELECT 1 FROM friends f WHERE f.friend_id = ?1 AND f.other_id = u.friend_id)"
      " AND NOT EXISTS (SELECT 1 FROM friend_requests q WHERE (q.from_id = ?1 AND q.to_id = u.friend_id)"
      "  OR (q.from_id = u.friend_id AND q.to_id = ?1))"
      " ORDER BY RANDOM() LIMIT 1");
  s.Bind(1, int64_t{call.user->friendId});
  if (!s.Step()) return Answer::Ok("");
  const auto id = static_cast<int32_t>(s.Int(0));
  return Answer::Ok(Entry(id, s.Text(1), 0, Minute(db, id)));
}

}  // namespace

void AddFriendScripts(ScriptRegistry& scripts) {
  scripts.Add("friend/regist_friend.php", Access::KnownUser, Regist);
  scripts.Add("friend/friend_get.php", Access::KnownUser, Get);
  scripts.Add("friend/friend_search.php", Access::KnownUser, Search);
  scripts.Add("friend/friend_apply.php", Access::KnownUser, Apply);
  scripts.Add("friend/friend_approve.php", Access::KnownUser, Approve);
  scripts.Add("friend/friend_refuse.php", Access::KnownUser, Refuse);
  scripts.Add("friend/friend_num.php", Access::KnownUser, Num);
  scripts.Add("friend/friend_random.php", Access::KnownUser, Random);
}

}  // namespace standin
