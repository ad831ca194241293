#pragma once
// Links a data transfer to the player's studio account on the account
// server, so that a new device finds the data code again through the
// account. Both requests carry the account's user object id as their body
// and need a linked account; failures are logged and answer nothing.

#include <array>
#include <optional>

#include "framework/runtime/lang/Base.h"

namespace game {

class OrvelAccountConnect {
 public:
  OrvelAccountConnect() = delete;
  // Links the data code to the account: true when the server answered.
  static bool SendOrvelAccountMigData(const orvel::String& passward);
  // The account's linked transfer: the sending user id, the data code and
  // the upload time in seconds since 1970; none without one.
  static std::optional<std::array<orvel::String, 3>> GetOrvelAccountMigData();
  // The server's answer as that transfer ("", "-99" and anything not of
  // three ","-separated fields give none).
  static std::optional<std::array<orvel::String, 3>> ParseMigData(const orvel::String& answer);
};

}  // namespace game
