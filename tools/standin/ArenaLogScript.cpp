// "arena_log.php": the attacks of the arena. The attacker's client adds a
// log of each attack ("add"); the attacked player's client lists the
// attacks on it from a time on ("list"), reads the attacker's team of one
// ("data") and clears them ("clear"). The "friendid" of every mode names
// the caller and must be its own.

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

void AppendInt(std::string& out, int64_t value) {
  const auto v = static_cast<uint32_t>(static_cast<int32_t>(value));
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift & 0xFF));
}

// A refused request: the code to answer.
struct Refused {
  int32_t code;
};

class Query {
 public:
  explicit Query(const Call& call) : call_(call) {}
  // A decimal int32; missing: code 5, not one: code 6.
  int32_t Int(const char* key) const {
    const std::string* text = call_.request.Find(key);
    if (!text) throw Refused{code::kParamMissing};
    const std::optional<int64_t> v = gamedata::ParseInteger(*text);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) {
      throw Refused{code::kParamNg};
    }
    return static_cast<int32_t>(*v);
  }
  // The client leaves an empty text out of the query.
  std::string Text(const char* key) const {
    const std::string* text = call_.request.Find(key);
    return text ? *text : std::string();
  }

 private:
  const Call& call_;
};

Answer Add(Call& call, Database& db, const Query& q, int32_t me) {
  tables::ArenaLogRow log;
  log.attacker = me;
  log.defender = q.Int("vs_friendid");
  log.key = q.Int("key");
  log.result = q.Int("result");
  log.attackerScore = q.Int("my_score");
  log.defenderScore = q.Int("vs_score");
  log.info = q.Text("info");
  log.data = call.request.body;
  log.seconds = call.service.NowMillis() / 1000;
  if (log.defender == me || !tables::FindLive(db, log.defender)) throw Refused{code::kParamNg};
  tables::PutArenaLog(db, log);
  return Answer::Ok("");
}

// One piece a log from the time on, oldest first, as the attacked player
// reads it: the attacker, the key, the result, its own score change, the
// attacker's, the time in seconds and the attacker's info text.
Answer List(Database& db, const Query& q, int32_t me) {
  const int64_t from = q.Int("time");
  Statement s = db.Prepare(
      "SELECT attacker, key, result, defender_score, attacker_score, seconds, info FROM arena_logs"
      " WHERE defender = ?1 AND seconds >= ?2 ORDER BY seconds, attacker, key");
  s.Bind(1, int64_t{me}).Bind(2, from);
  std::vector<std::string> pieces;
  while (s.Step()) {
    std::string piece;
    for (int column = 0; column < 6; ++column) AppendInt(piece, s.Int(column));
    const std::string info = s.Text(6);
    AppendInt(piece, static_cast<int64_t>(info.size()));
    piece += info;
    pieces.push_back(std::move(piece));
  }
  return Answer::Pieces(pieces);
}

Answer Clear(Database& db, int32_t me) {
  Statement s = db.Prepare("DELETE FROM arena_logs WHERE defender = ?1");
  s.Bind(1, int64_t{me});
  s.Step();
  return Answer::Ok("");
}

// The attacker's team of one attack on the caller; nothing when there is
// no such log.
Answer Data(Database& db, const Query& q, int32_t me) {
  Statement s = db.Prepare("SELECT data FROM arena_logs WHERE attacker = ?1 AND defender = ?2 AND key = ?3");
  s.Bind(1, int64_t{q.Int("vs_friendid")}).Bind(2, int64_t{me}).Bind(3, int64_t{q.Int("key")});
  return Answer::Ok(s.Step() ? s.Blob(0) : std::string());
}

Answer ArenaLog(Call& call) {
  const std::string* mode = call.request.Find("mode");
  const std::string* friendId = call.request.Find("friendid");
  if (!mode || !friendId) return Answer::Error(code::kParamMissing, kMissing);
  // A log names its caller: the friend id must be the caller's own.
  if (*friendId != std::to_string(call.user->friendId)) return Answer::Error(code::kParamNg, kBad);
  const int32_t me = call.user->friendId;
  const Query q(call);
  auto lock = call.service.GetUsers().Lock();
  Database& db = call.service.GetDatabase();
  tables::EnsureArenaLogTable(db);
  try {
    if (*mode == "add") return Add(call, db, q, me);
    if (*mode == "list") return List(db, q, me);
    if (*mode == "clear") return Clear(db, me);
    if (*mode == "data") return Data(db, q, me);
    return Answer::Error(code::kParamNg, kBad);
  } catch (const Refused& r) {
    return Answer::Error(r.code, r.code == code::kParamMissing ? kMissing : kBad);
  }
}

}  // namespace

void AddArenaLogScripts(ScriptRegistry& scripts) {
  scripts.Add("arena_log.php", Access::KnownUser, ArenaLog);
}

}  // namespace standin
