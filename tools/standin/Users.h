#pragma once
// The players the stand-in knows: a user id (a random positive int32) and a
// friend id (a random 9-digit number), both drawn at random so that neither
// can be guessed from another's, each unique.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "tools/standin/Database.h"

namespace standin {

struct Identity {
  int32_t userId = 0;
  int32_t friendId = 0;
};

// What other players see of a player: the registered name and country
// (empty until registered), the ban mark and whether a name was registered.
struct PlayerCard {
  std::string name;
  std::string country;
  bool banned = false;
  bool registered = false;
};

class Users {
 public:
  // Makes the table when the database has none.
  explicit Users(Database& db);

  // The player whose user id is exactly the decimal text (no sign, no
  // leading zero, in range); none for anything else.
  std::optional<Identity> Find(std::string_view userIdText);
  // A player with fresh ids, stored.
  Identity Create(int64_t nowMillis);
  void NoteLogin(int32_t userId, int64_t nowMillis);
  // The player's account ends: Find no longer names it, so a login with its
  // id gets a new identity. Its ids stay taken and are never drawn again.
  void Retire(int32_t userId, int64_t nowMillis);

  // Registers the player's name and country (reg_friend becomes 1).
  void SetName(int32_t userId, std::string_view name, std::string_view country);
  void SetBan(int32_t userId, bool banned);
  // The player of that friend id (retired ones too), or none.
  std::optional<PlayerCard> Card(int32_t friendId);

  // Held by everything that works on the database in several statements
  // (game-data requests run in a transaction): the connection is shared,
  // so another thread's statement would otherwise join that transaction.
  // The members above take it themselves.
  std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

  // The user id as the text the stand-in accepts, or none.
  static std::optional<int32_t> ParseUserId(std::string_view text);

 private:
  Database& db_;
  std::mutex mutex_;
};

}  // namespace standin
