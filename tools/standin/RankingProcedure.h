#pragma once
// The account server's score registration, "ranking/accessRankData.php": a
// form post of "keyword1" the encoded product id (mode "2"), "keyword2" the
// encoded user object id (mode "3"), "keyword3" the ranking type (decimal,
// 0 to 2147483647) and "keyword4" the score (1 to 18 decimal digits). The
// answer is the registration's receipt (32 lower-case hex digits drawn at
// random), or the empty text when anything is refused: a missing or extra
// field, a value that is no token of its mode, a foreign product, a type
// or score that is not plain decimal digits. Nothing is written then.
//
// Encoded values are the account server's tokens: AES-256-GCM under the
// server's key, the mode bound in as associated data, written as the
// 12-byte nonce, the ciphertext and the 16-byte tag in unpadded base64url.
// A token of one mode never opens as another, and a changed byte opens as
// nothing.
//
// Every registration is kept with its receipt; a player's score in a
// ranking is the best one registered.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/Scripts.h"

namespace standin {

inline constexpr std::string_view kRankingProcedure = "ranking/accessRankData.php";

// The account server's token key.
using AccountKey = std::array<uint8_t, 32>;

// The token of a value in a mode; raises std::runtime_error when the
// cipher fails.
std::string SealAccountToken(const AccountKey& key, std::string_view mode, std::string_view value);
// The value of a token of that mode; none for anything else.
std::optional<std::string> OpenAccountToken(const AccountKey& key, std::string_view mode, std::string_view token);

// What an account-server procedure sees of one post.
struct AccountPost {
  // "keyword1", "keyword2", ... in order.
  const std::vector<std::string>& keywords;
  Service& service;
  const AccountKey& key;
  // The product the server serves.
  int32_t productId;
};
// A procedure's answer is its response body.
using AccountProcedure = std::function<std::string(const AccountPost&)>;
using AccountProcedures = std::map<std::string, AccountProcedure, std::less<>>;

// The registration's answer to one post.
std::string AccessRankData(const AccountPost& post);
// Adds kRankingProcedure to an account server's procedures.
void AddRankingProcedure(AccountProcedures& procedures);

// A player's best registered score in a ranking; none before the first.
// The caller holds the database's lock.
std::optional<int64_t> BestRankScore(Database& db, int32_t productId, std::string_view userObjectId, int64_t type);

}  // namespace standin
