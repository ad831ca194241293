#pragma once
// The account server's score registration, "ranking/accessRankData.php": a
// form post of "keyword1" the product id's token (mode "2"), "keyword2" the
// user object id's token (mode "3"), "keyword3" the ranking type (decimal,
// 0 to 2147483647) and "keyword4" the score (1 to 18 decimal digits). The
// tokens are the account server's own (account::TokenBox, as its
// encryption procedure seals them). The answer is the registration's
// receipt (32 lower-case hex digits drawn at random), or the empty text
// when anything is refused: a missing field or a "keyword5", a value that
// is no token of its mode, a foreign product, a type or score that is not
// plain decimal digits. Nothing is written then.
//
// Every registration is kept with its receipt, in one transaction; a
// player's score in a ranking is the best one registered, and a score's
// rank is one more than the other players whose best is higher (ties share
// a rank).
//
// Its pages, for a GET and a POST, read the same registrations:
// kRankingPage (keyword1 the product id's token in mode "1", keyword2 the
// user object id's token in mode "3" or empty, keyword3 the type) lists the
// type's best 100 players (rank, account name or "ゲスト", score), the
// caller's row marked `class="mine"` and added below when it is not among
// them; kRankingResultPage (keyword the token in mode "4" of the receipt,
// optionally followed by "#" and the value as tapped) shows that
// registration's type, score and rank; kScoreRankingPage (keyword the user
// object id's token or empty) lists every type with its top score and
// players, and the caller's rank and best in each. A token that does not
// open, a foreign product, a bad type or an unknown receipt answers
// account::NotOpened().

#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/standin/AccountServer.h"

namespace standin {

class Database;

// The procedure's name on the account server (its path is "ncmb/" + name).
inline constexpr std::string_view kRankingProcedure = "ranking/accessRankData.php";

// The pages' paths on the account server.
inline constexpr std::string_view kRankingPage = "web/ranking.php";
inline constexpr std::string_view kRankingResultPage = "web/retSetRanking.php";
inline constexpr std::string_view kScoreRankingPage = "web/scoreRanking.php";

// Adds kRankingProcedure and the pages to the account server's routes; raises
// std::invalid_argument when one is there already.
void AddRankingProcedure(account::AccountRoutes& routes);

// A player's best registered score in a ranking; none before the first.
// The caller holds the service's users lock.
std::optional<int64_t> BestRankScore(Database& db, int32_t productId, std::string_view userObjectId, int64_t type);

}  // namespace standin
