/*
 * Fills a database that has no users yet from a seed. LoadSeed checks the whole seed first, then
 * takes the users' lock, makes sure the tables exist and inserts everything in one transaction.
 * The insert helpers repeat none of the checks and rely on Check having passed. A database with a
 * user in it is left alone.
 */
#include "tools/standin/SeedLoader.h"

#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/standin/GameData.h"
#include "tools/standin/Random.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Tables.h"
#include "tools/standin/Where.h"

namespace standin {

namespace {

using gamedata::ColumnKind;

constexpr int32_t kFriendIdLeast = 100000000;
constexpr int32_t kFriendIdMost = 999999999;
// How many user ids AddPlayer draws for one player before it gives up.
constexpr int kDraws = 64;

[[noreturn]] void Refuse(const std::string& what) { throw std::invalid_argument("seed: " + what); }

std::string Id(int32_t friendId) { return std::to_string(friendId); }

// A player mapped to false may still own rows, arena logs and scores, but cannot appear in a link.
struct Checked {
  // Friend id to whether the player has a name.
  std::map<int32_t, bool> players;
};

// Looks only at the seed and the table descriptions, not at the database, and throws at the first
// problem. Players are collected first, so another record may name a player wherever its line
// stood in the file.
Checked Check(const seed::Seed& seed) {
  Checked c;
  for (const seed::Player& p : seed.players) {
    if (p.friendId < kFriendIdLeast || p.friendId > kFriendIdMost) Refuse("player " + Id(p.friendId) + " has no 9-digit id");
    if (p.minute < 0) Refuse("player " + Id(p.friendId) + " has negative minutes");
    if (!c.players.emplace(p.friendId, !p.name.empty()).second) Refuse("player " + Id(p.friendId) + " given twice");
  }
  // Links need a name on both sides, because the friend service does not know a player without
  // one.
  const auto named = [&](int32_t id, const std::string& what) {
    const auto it = c.players.find(id);
    if (it == c.players.end() || !it->second) Refuse(what + " names " + Id(id) + ", no named player of the seed");
  };
  for (const seed::Link& l : seed.links) {
    const std::string what = l.kind == seed::Link::Kind::Friends ? "friends" : "request";
    if (l.from == l.to) Refuse(what + " of " + Id(l.from) + " with itself");
    named(l.from, what);
    named(l.to, what);
  }
  for (const seed::Row& r : seed.rows) {
    const std::string what = "row " + r.table + " " + Id(r.friendId) + " " + std::to_string(r.number);
    const std::optional<gamedata::Table> table = gamedata::TableNamed(&r.table);
    if (!table) Refuse(what + ": no such table");
    if (!c.players.count(r.friendId)) Refuse(what + ": no player of the seed");
    // Starts afresh for each row. A column given twice would appear twice in the INSERT that
    // AddRow builds.
    std::set<std::string> seen;
    for (const seed::Cell& cell : r.cells) {
      const gamedata::Column* column = gamedata::FindColumn(*table, cell.column);
      // AddRow looks the column up again and uses the result unchecked, so an unknown one has to
      // stop here.
      if (!column || !column->stored) Refuse(what + ": \"" + cell.column + "\" is no stored column");
      if (!seen.insert(cell.column).second) Refuse(what + ": \"" + cell.column + "\" given twice");
      const seed::Value::Kind kind = cell.value.kind;
      // Nothing is converted: an integer cell for a text column is refused even if its digits
      // would do as text. Null fits every kind of column.
      const bool fits = kind == seed::Value::Kind::Null ||
                        (column->kind == ColumnKind::Number && kind == seed::Value::Kind::Integer) ||
                        (column->kind == ColumnKind::Text && kind == seed::Value::Kind::Text) ||
                        (column->kind == ColumnKind::Data && kind == seed::Value::Kind::Data);
      if (!fits) Refuse(what + ": \"" + cell.column + "\" holds a value of another kind");
    }
  }
  for (const seed::ArenaLog& a : seed.arenaLogs) {
    const std::string what = "arenalog " + Id(a.attacker) + " " + Id(a.defender);
    if (a.attacker == a.defender) Refuse(what + ": an attack on itself");
    if (!c.players.count(a.attacker) || !c.players.count(a.defender)) Refuse(what + ": no player of the seed");
  }
  std::set<std::string> codes;
  for (const seed::Gift& g : seed.gifts) {
    if (g.code.empty()) Refuse("a gift without its code");
    if (!codes.insert(g.code).second) Refuse("gift \"" + g.code + "\" given twice");
  }
  for (const seed::Score& sc : seed.scores) {
    const std::string what = "score " + Id(sc.friendId) + " " + std::to_string(sc.mode);
    if (!c.players.count(sc.friendId)) Refuse(what + ": no player of the seed");
    // Days count backwards from the clock's day, so a negative number would lie in the future.
    if (sc.daysAgo < 0) Refuse(what + ": a day to come");
    if (sc.score < 0) Refuse(what + ": a negative score");
  }
  return c;
}

// The friend id comes from the seed, while the user id is drawn at random, so two loads of one
// seed give the players different user ids.
void AddPlayer(Database& db, const seed::Player& p, int64_t nowMillis) {
  for (int attempt = 0; attempt < kDraws; ++attempt) {
    // As a login's: 1 .. INT32_MAX.
    const auto userId = static_cast<int64_t>(RandomBelow(std::numeric_limits<int32_t>::max())) + 1;
    // ?3 is bound once and used twice, which makes the creation and the last login the same
    // moment.
    Statement s = db.Prepare(
        "INSERT INTO users (user_id, friend_id, created_ms, last_login_ms, name, country, ban, reg_friend)"
        " VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7)");
    s.Bind(1, userId)
        .Bind(2, int64_t{p.friendId})
        .Bind(3, nowMillis)
        .Bind(4, std::string_view(p.name))
        .Bind(5, std::string_view(p.country))
        .Bind(6, int64_t{p.banned ? 1 : 0})
        .Bind(7, int64_t{p.name.empty() ? 0 : 1});
    try {
      s.Step();
      // Runs after the insert has succeeded, so a draw that hit a taken id leaves no minutes
      // behind.
      tables::SetFriendMinute(db, p.friendId, p.minute);
      return;
    } catch (const ConstraintError&) {
      // A taken user id: draw again.
    }
  }
  throw std::runtime_error("no free id found");
}

void AddRow(Database& db, const seed::Row& r, int32_t productId) {
  // Dereferenced without a test, as Check has refused every row with an unknown table.
  const gamedata::Table table = *gamedata::TableNamed(&r.table);
  // The names are the fixed columns' own (checked above), never the seed's.
  std::string sql = "INSERT OR REPLACE INTO " + std::string(gamedata::SqlTable(table)) + " (friend_id, number, pid";
  std::string params = "?1, ?2, ?3";
  // 1 to 3 are the friend id, the number and the product id, so cells start at 4. Two cells give
  // "VALUES (?1, ?2, ?3, ?4, ?5)".
  int index = 4;
  for (const seed::Cell& cell : r.cells) {
    sql += ", " + std::string(gamedata::FindColumn(table, cell.column)->name);
    params += ", ?" + std::to_string(index++);
  }
  Statement s = db.Prepare(sql + ") VALUES (" + params + ")");
  s.Bind(1, int64_t{r.friendId}).Bind(2, int64_t{r.number}).Bind(3, int64_t{productId});
  // Starts over at 4 and walks the cells in the same order as above, so each value meets its own
  // column.
  index = 4;
  for (const seed::Cell& cell : r.cells) {
    const seed::Value& v = cell.value;
    switch (v.kind) {
      case seed::Value::Kind::Null: s.BindNull(index); break;
      case seed::Value::Kind::Integer: s.Bind(index, v.integer); break;
      case seed::Value::Kind::Text: s.Bind(index, std::string_view(v.bytes)); break;
      // The client's flag byte 0: the bytes follow as they are.
      case seed::Value::Kind::Data: s.BindBlob(index, std::string(1, '\0') + v.bytes); break;
    }
    ++index;
  }
  s.Step();
}

}  // namespace

bool LoadSeed(const seed::Seed& seed, Service& service, int32_t productId) {
  // Comes before the lock and the test for users, so a bad seed throws even when the database is
  // already filled, and nothing has been changed by then.
  Check(seed);
  // Read once, so all records of the load share one time and every score counts back from the same
  // day, even if midnight passes meanwhile.
  const int64_t now = service.NowMillis();
  // Held until the return, so nobody else who takes this lock can add a user between the test
  // below and the commit.
  auto lock = service.GetUsers().Lock();
  Database& db = service.GetDatabase();
  {
    // The block ends this statement's life before the tables are made and the transaction begins.
    Statement any = db.Prepare("SELECT 1 FROM users LIMIT 1");
    if (any.Step()) return false;
  }
  EnsureGameDataTables(db);
  tables::EnsureFriendTables(db);
  tables::EnsureArenaLogTable(db);
  tables::EnsureScoreTables(db);
  // The tables above are made outside the transaction; from here on the seed's records go in
  // together or, if one throws, Commit is not reached.
  Transaction transaction(db);
  for (const seed::Player& p : seed.players) AddPlayer(db, p, now);
  for (const seed::Link& l : seed.links) {
    if (l.kind == seed::Link::Kind::Friends) {
      tables::AddFriends(db, l.from, l.to, now);
    } else {
      tables::AddFriendRequest(db, l.from, l.to, now);
    }
  }
  for (const seed::Row& r : seed.rows) AddRow(db, r, productId);
  for (const seed::ArenaLog& a : seed.arenaLogs) {
    tables::PutArenaLog(db, {a.attacker, a.defender, a.key, a.result, a.attackerScore, a.defenderScore, a.seconds,
                             a.info, a.data});
  }
  for (const seed::Gift& g : seed.gifts) tables::PutGift(db, g.code, g.lines);
  // The day is stored as a number: if ScoreDay gave 20000, a score 3 days ago would go to day
  // 19997.
  for (const seed::Score& sc : seed.scores) tables::PutScore(db, sc.friendId, sc.mode, tables::ScoreDay(now) - sc.daysAgo, sc.score);
  transaction.Commit();
  return true;
}

}  // namespace standin
