/*
 * Runs the SQL for the friend, arena-log, score and gift tables, and holds the guard that rolls
 * back unfinished work. The Ensure functions must run before those that use their tables, as
 * SQLite refuses to prepare a statement on a missing table; FindLive needs the two tables the
 * Users constructor makes. The functions in tables take no lock and open no transaction, so writes
 * that must stand or fall together need a Transaction around them.
 */
#include "tools/standin/Tables.h"

#include <exception>

namespace standin {

// BEGIN IMMEDIATE takes SQLite's write lock at once, so a competing writer shows up here and not
// halfway through the work. SQLite does not nest BEGIN: one Transaction must end before the next
// starts on the same connection.
Transaction::Transaction(Database& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (done_) return;
  try {
    db_.Execute("ROLLBACK");
  } catch (const std::exception&) {
    // Nothing more can be undone.
  }
}

void Transaction::Commit() {
  db_.Execute("COMMIT");
  // Set after COMMIT has returned: if COMMIT throws, the destructor still rolls back.
  done_ = true;
}

namespace tables {

// Retiring leaves the row in users, so the NOT EXISTS part is what hides a retired player.
std::optional<LivePlayer> FindLive(Database& db, int32_t friendId) {
  Statement s = db.Prepare(
      "SELECT u.name, u.reg_friend FROM users u WHERE u.friend_id = ?1"
      " AND NOT EXISTS (SELECT 1 FROM retired_users r WHERE r.user_id = u.user_id)");
  s.Bind(1, int64_t{friendId});
  if (!s.Step()) return std::nullopt;
  return LivePlayer{s.Text(0), s.Int(1) != 0};
}

void EnsureFriendTables(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS friends ("
      " friend_id INTEGER NOT NULL, other_id INTEGER NOT NULL, since_ms INTEGER NOT NULL,"
      " PRIMARY KEY (friend_id, other_id));"
      "CREATE TABLE IF NOT EXISTS friend_requests ("
      " from_id INTEGER NOT NULL, to_id INTEGER NOT NULL, sent_ms INTEGER NOT NULL,"
      " PRIMARY KEY (from_id, to_id));"
      "CREATE TABLE IF NOT EXISTS friend_minutes (friend_id INTEGER PRIMARY KEY, minute INTEGER NOT NULL)");
}

void AddFriends(Database& db, int32_t a, int32_t b, int64_t nowMillis) {
  // Writes (a, b), then (b, a), so either player's friends are found by friend_id alone. A pair
  // already stored keeps its first since_ms.
  for (const auto& [one, other] : {std::pair{a, b}, std::pair{b, a}}) {
    Statement s = db.Prepare("INSERT OR IGNORE INTO friends (friend_id, other_id, since_ms) VALUES (?1, ?2, ?3)");
    s.Bind(1, int64_t{one}).Bind(2, int64_t{other}).Bind(3, nowMillis);
    s.Step();
  }
}

void AddFriendRequest(Database& db, int32_t from, int32_t to, int64_t nowMillis) {
  // The key has a direction: requests from 5 to 7 and from 7 to 5 are two rows. Sending again
  // keeps the first sent_ms.
  Statement s = db.Prepare("INSERT OR IGNORE INTO friend_requests (from_id, to_id, sent_ms) VALUES (?1, ?2, ?3)");
  s.Bind(1, int64_t{from}).Bind(2, int64_t{to}).Bind(3, nowMillis);
  s.Step();
}

void SetFriendMinute(Database& db, int32_t friendId, int32_t minute) {
  Statement s = db.Prepare("INSERT OR REPLACE INTO friend_minutes (friend_id, minute) VALUES (?1, ?2)");
  s.Bind(1, int64_t{friendId}).Bind(2, int64_t{minute});
  s.Step();
}

void EnsureArenaLogTable(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS arena_logs ("
      " attacker INTEGER NOT NULL, defender INTEGER NOT NULL, key INTEGER NOT NULL,"
      " result INTEGER NOT NULL, attacker_score INTEGER NOT NULL, defender_score INTEGER NOT NULL,"
      " seconds INTEGER NOT NULL, info TEXT NOT NULL, data BLOB NOT NULL,"
      " PRIMARY KEY (attacker, defender, key))");
}

void PutArenaLog(Database& db, const ArenaLogRow& log) {
  Statement s = db.Prepare(
      "INSERT OR REPLACE INTO arena_logs (attacker, defender, key, result, attacker_score, defender_score,"
      " seconds, info, data) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  s.Bind(1, int64_t{log.attacker})
      .Bind(2, int64_t{log.defender})
      .Bind(3, int64_t{log.key})
      .Bind(4, int64_t{log.result})
      .Bind(5, int64_t{log.attackerScore})
      .Bind(6, int64_t{log.defenderScore})
      .Bind(7, log.seconds)
      .Bind(8, std::string_view(log.info))
      .BindBlob(9, log.data);
  s.Step();
}

void EnsureScoreTables(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS scores ("
      " friend_id INTEGER NOT NULL, mode INTEGER NOT NULL, day INTEGER NOT NULL, score INTEGER NOT NULL,"
      " PRIMARY KEY (friend_id, mode, day));"
      "CREATE TABLE IF NOT EXISTS gift_codes (code TEXT PRIMARY KEY, lines TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS gift_taken ("
      " code TEXT NOT NULL, friend_id INTEGER NOT NULL, PRIMARY KEY (code, friend_id))");
}

void PutScore(Database& db, int32_t friendId, int32_t mode, int64_t day, int64_t score) {
  // MAX compares the stored score with the new one: with 500 stored, 300 leaves 500 and 700
  // replaces it.
  Statement s = db.Prepare(
      "INSERT INTO scores (friend_id, mode, day, score) VALUES (?1, ?2, ?3, ?4)"
      " ON CONFLICT (friend_id, mode, day) DO UPDATE SET score = MAX(score, excluded.score)");
  s.Bind(1, int64_t{friendId}).Bind(2, int64_t{mode}).Bind(3, day).Bind(4, score);
  s.Step();
}

void PutGift(Database& db, std::string_view code, const std::vector<std::string>& lines) {
  std::string joined;
  // Puts a line break between entries and none at the end. An entry must not hold a break itself,
  // or it could not be told from two.
  for (size_t i = 0; i < lines.size(); ++i) joined += (i == 0 ? "" : "\n") + lines[i];
  Statement s = db.Prepare("INSERT OR REPLACE INTO gift_codes (code, lines) VALUES (?1, ?2)");
  s.Bind(1, code).Bind(2, std::string_view(joined));
  s.Step();
}

void EnsureMissTable(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS lookup_misses ("
      " kind TEXT NOT NULL, friend_id INTEGER NOT NULL, at_ms INTEGER NOT NULL)");
}

bool TooManyMisses(Database& db, std::string_view kind, int32_t friendId, int64_t nowMillis) {
  // Drops expired misses of all kinds and players. This has to come before the count, which has no
  // time condition of its own. At nowMillis 4000000 the limit is 400000: a miss at 400000 goes,
  // one at 400001 still counts.
  Statement gone = db.Prepare("DELETE FROM lookup_misses WHERE at_ms <= ?1");
  gone.Bind(1, nowMillis - kMissWindowMillis);
  gone.Step();
  Statement s = db.Prepare("SELECT COUNT(*) FROM lookup_misses WHERE kind = ?1 AND friend_id = ?2");
  s.Bind(1, kind).Bind(2, int64_t{friendId});
  s.Step();
  // COUNT gives a row even when nothing matches, so the Step needs no check. 19 misses pass, 20
  // refuse.
  return s.Int(0) >= kMissesMost;
}

void NoteMiss(Database& db, std::string_view kind, int32_t friendId, int64_t nowMillis) {
  // The table has no unique key, so two misses in the same millisecond count as two.
  Statement s = db.Prepare("INSERT INTO lookup_misses (kind, friend_id, at_ms) VALUES (?1, ?2, ?3)");
  s.Bind(1, kind).Bind(2, int64_t{friendId}).Bind(3, nowMillis);
  s.Step();
}

}  // namespace tables

}  // namespace standin
