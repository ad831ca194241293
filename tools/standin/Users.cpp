/*
 * Keeps player accounts in SQLite over one shared connection, with mutex_ admitting one thread at
 * a time. Create draws and stores a pair of ids, Find turns a user id's text back into that pair,
 * and Retire makes Find stop answering for it while the row stays. The mutex is not recursive, so
 * a thread holding Lock() must not call the members that lock for themselves.
 */
#include "tools/standin/Users.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "tools/standin/Random.h"

namespace standin {

namespace {

constexpr int32_t kFriendIdLeast = 100000000;
constexpr int32_t kFriendIdMost = 999999999;
// Draws that meet a taken id before one is free: with ids drawn from two
// billion, reaching this means something else is wrong.
constexpr int kDraws = 64;

}  // namespace

Users::Users(Database& db) : db_(db) {
  db_.Execute(
      "CREATE TABLE IF NOT EXISTS users ("
      " user_id INTEGER PRIMARY KEY,"
      " friend_id INTEGER NOT NULL UNIQUE,"
      " created_ms INTEGER NOT NULL,"
      " last_login_ms INTEGER NOT NULL,"
      " name TEXT NOT NULL DEFAULT '',"
      " country TEXT NOT NULL DEFAULT '',"
      " ban INTEGER NOT NULL DEFAULT 0,"
      " reg_friend INTEGER NOT NULL DEFAULT 0)");
  // A database file of an earlier stand-in lacks the player's card.
  bool hasCard = false;
  {
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so its columns are checked
    // separately. The braces end this statement before ALTER TABLE changes the table.
    Statement columns = db_.Prepare("SELECT 1 FROM pragma_table_info('users') WHERE name = 'reg_friend'");
    hasCard = columns.Step();
  }
  if (!hasCard) {
    // SQLite adds a NOT NULL column only with a non-null default, which rows already there then
    // show.
    db_.Execute(
        "ALTER TABLE users ADD COLUMN name TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE users ADD COLUMN country TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE users ADD COLUMN ban INTEGER NOT NULL DEFAULT 0;"
        "ALTER TABLE users ADD COLUMN reg_friend INTEGER NOT NULL DEFAULT 0");
  }
  db_.Execute(
      "CREATE TABLE IF NOT EXISTS retired_users ("
      " user_id INTEGER PRIMARY KEY,"
      " retired_ms INTEGER NOT NULL)");
}

std::optional<int32_t> Users::ParseUserId(std::string_view text) {
  // INT32_MAX has 10 digits, so longer text cannot fit. The first-digit test refuses signs, zero
  // and leading zeros, which leaves one spelling per id.
  if (text.empty() || text.size() > 10 || text[0] < '1' || text[0] > '9') return std::nullopt;
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars reports 2147483648 as out of range; in "12a" it stops at the letter, which the end
  // test catches.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

std::optional<Identity> Users::Find(std::string_view userIdText) {
  const std::optional<int32_t> id = ParseUserId(userIdText);
  if (!id) return std::nullopt;
  std::lock_guard lock(mutex_);
  Statement s = db_.Prepare(
      "SELECT user_id, friend_id FROM users WHERE user_id = ?1"
      " AND NOT EXISTS (SELECT 1 FROM retired_users r WHERE r.user_id = users.user_id)");
  s.Bind(1, *id);
  if (!s.Step()) return std::nullopt;
  return Identity{static_cast<int32_t>(s.Int(0)), static_cast<int32_t>(s.Int(1))};
}

Identity Users::Create(int64_t nowMillis) {
  std::lock_guard lock(mutex_);
  for (int attempt = 0; attempt < kDraws; ++attempt) {
    Identity who;
    // 1 .. INT32_MAX: 0 and negative ids read as "none" on the client.
    who.userId = static_cast<int32_t>(RandomBelow(std::numeric_limits<int32_t>::max()) + 1);
    // 999999999 - 100000000 + 1 gives 900000000 possible friend ids, both ends included.
    who.friendId = kFriendIdLeast + static_cast<int32_t>(RandomBelow(kFriendIdMost - kFriendIdLeast + 1));
    // The INSERT itself tests both ids against the unique columns, so no look-up is needed first.
    // A clash on either one draws both again.
    Statement s = db_.Prepare(
        "INSERT INTO users (user_id, friend_id, created_ms, last_login_ms) VALUES (?1, ?2, ?3, ?3)");
    s.Bind(1, who.userId).Bind(2, who.friendId).Bind(3, nowMillis);
    try {
      s.Step();
      return who;
    } catch (const ConstraintError&) {
      // A taken id: draw again.
    }
  }
  throw std::runtime_error("no free id found");
}

void Users::Retire(int32_t userId, int64_t nowMillis) {
  std::lock_guard lock(mutex_);
  // Retiring twice keeps the first retired_ms.
  Statement s = db_.Prepare("INSERT OR IGNORE INTO retired_users (user_id, retired_ms) VALUES (?1, ?2)");
  s.Bind(1, userId).Bind(2, nowMillis);
  s.Step();
}

void Users::SetName(int32_t userId, std::string_view name, std::string_view country) {
  std::lock_guard lock(mutex_);
  // reg_friend tells a registered empty name from none registered. An id that is not in the table
  // changes no row and raises nothing.
  Statement s = db_.Prepare("UPDATE users SET name = ?2, country = ?3, reg_friend = 1 WHERE user_id = ?1");
  s.Bind(1, userId).Bind(2, name).Bind(3, country);
  s.Step();
}

void Users::SetBan(int32_t userId, bool banned) {
  std::lock_guard lock(mutex_);
  Statement s = db_.Prepare("UPDATE users SET ban = ?2 WHERE user_id = ?1");
  s.Bind(1, userId).Bind(2, int64_t{banned ? 1 : 0});
  s.Step();
}

std::optional<PlayerCard> Users::Card(int32_t friendId) {
  std::lock_guard lock(mutex_);
  Statement s = db_.Prepare("SELECT name, country, ban, reg_friend FROM users WHERE friend_id = ?1");
  s.Bind(1, friendId);
  if (!s.Step()) return std::nullopt;
  return PlayerCard{s.Text(0), s.Text(1), s.Int(2) != 0, s.Int(3) != 0};
}

void Users::NoteLogin(int32_t userId, int64_t nowMillis) {
  std::lock_guard lock(mutex_);
  // Create fills last_login_ms with the creation time, so the column holds a value before the
  // first call here.
  Statement s = db_.Prepare("UPDATE users SET last_login_ms = ?2 WHERE user_id = ?1");
  s.Bind(1, userId).Bind(2, nowMillis);
  s.Step();
}

}  // namespace standin
