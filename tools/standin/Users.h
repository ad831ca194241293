#pragma once
// The players the stand-in knows: a user id (a random positive int32) and a
// friend id (a random 9-digit number), both drawn at random so that neither
// can be guessed from another's, each unique.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "tools/standin/Database.h"

namespace standin {

struct Identity {
  int32_t userId = 0;
  int32_t friendId = 0;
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

  // The user id as the text the stand-in accepts, or none.
  static std::optional<int32_t> ParseUserId(std::string_view text);

 private:
  Database& db_;
  std::mutex mutex_;
};

}  // namespace standin
