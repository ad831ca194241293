#pragma once
// The tables of the friend, arena-log, score and gift scripts, and what the
// scripts and the seed loader share of them. Every member works on the
// database as it is: the caller holds Users::Lock() and, for several
// writes, a Transaction.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/Database.h"

namespace standin {

// BEGIN IMMEDIATE .. COMMIT, rolled back unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

namespace tables {

// A player the friend service can name: known, not retired.
struct LivePlayer {
  std::string name;  // empty: no name registered
  bool registered = false;
};
std::optional<LivePlayer> FindLive(Database& db, int32_t friendId);

// friends: each friendship twice, once from either side, with its start.
// friend_requests: a request from one player to another, not answered.
// friend_minutes: the play minutes each player last reported.
void EnsureFriendTables(Database& db);
void AddFriends(Database& db, int32_t a, int32_t b, int64_t nowMillis);
void AddFriendRequest(Database& db, int32_t from, int32_t to, int64_t nowMillis);
void SetFriendMinute(Database& db, int32_t friendId, int32_t minute);

// arena_logs: one attack, keyed by its attacker, its defender and the
// attacker's key; the time in seconds of the stand-in's clock.
struct ArenaLogRow {
  int32_t attacker = 0;
  int32_t defender = 0;
  int32_t key = 0;
  int32_t result = 0;
  int32_t attackerScore = 0;
  int32_t defenderScore = 0;
  int64_t seconds = 0;
  std::string info;
  std::string data;
};
void EnsureArenaLogTable(Database& db);
// A log of the same attacker, defender and key is replaced.
void PutArenaLog(Database& db, const ArenaLogRow& log);

// scores: a player's best score of a ranking mode per day of the stand-in's
// clock (UTC). gift_codes and gift_taken: the codes, their answer lines and
// who redeemed which.
void EnsureScoreTables(Database& db);
void PutGift(Database& db, std::string_view code, const std::vector<std::string>& lines);
// The day a score counts for: the stand-in's clock in whole days (UTC).
inline int64_t ScoreDay(int64_t nowMillis) { return nowMillis / (int64_t{86400} * 1000); }
// Keeps the score as the player's best of that mode on that day.
void PutScore(Database& db, int32_t friendId, int32_t mode, int64_t day, int64_t score);

// Failed look-ups (a search or a gift code that names nothing) of one kind
// by one player: after kMissesMost within kMissWindowMillis, further
// look-ups of that kind are refused until the oldest leaves the window.
inline constexpr int kMissesMost = 20;
inline constexpr int64_t kMissWindowMillis = 3600 * 1000;
void EnsureMissTable(Database& db);
bool TooManyMisses(Database& db, std::string_view kind, int32_t friendId, int64_t nowMillis);
void NoteMiss(Database& db, std::string_view kind, int32_t friendId, int64_t nowMillis);

}  // namespace tables

}  // namespace standin
