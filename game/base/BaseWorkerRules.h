#pragma once
// The arithmetic behind the base worker's arena and login results, free of
// the service and of the game state so that it can be checked alone. The
// worker fetches; the base screen's update feeds what came back through
// these functions and writes the game state.
//
// What the service returns was written by other players' clients, so every
// value read from it is taken as untrusted: a missing field counts as 0, a
// field that is no number counts as missing, and each value is clamped to
// the range its use can take (the bounds below).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/sys/String.h"

namespace game::baseworker {

// Bounds of the server's values. Gold arrives in units of 100 gold and
// medals in medal points (100 make a medal); every bound lies above what a
// login can grant, so the clamp changes no honest result.
constexpr int64_t GIFT_GOLD_UNITS_MAX = 1000000;
constexpr int64_t GIFT_POINT_MAX = 9999;
constexpr int64_t GIFT_MEDAL_POINTS_MAX = 5000;
constexpr int64_t COUNT_MAX = 2147483647;  // mercenary and helper counts, estimations
constexpr int64_t INVITE_MAX = 2147483647;
// A gift entry asking for more than this many pieces is dropped, and the
// pieces summed for one item stop there.
constexpr int32_t GIFT_ITEM_COUNT_MAX = 999;
// The raw points received on one day are kept up to this many.
constexpr int32_t DAY_RECEIVED_MAX = 9999;
constexpr int32_t ARENA_SCORE_MAX = 5000;

// A decimal integer with an optional sign, blanks around it allowed; none
// for empty text, any other character or a value beyond 64 bits.
std::optional<int64_t> ParseServerNumber(std::u16string_view text);
// A server field's value: 0 when it is missing (none), else clamped.
int64_t ServerValue(std::optional<int64_t> value, int64_t lo, int64_t hi);

// The gold of a login: 100 per gift unit, the part above half the maximum
// counted half, and never more than the maximum.
int32_t LoginGold(int64_t giftUnits, int32_t goldMax);

// The points a day's received total is worth with the point maximum P:
// with H = P / 2, the first H points count fully and each further H points
// cost twice as many received points as the H before.
int32_t DayPointTotal(int32_t received, int32_t pointMax);

// The day's point book after a login: the date kept, the raw points
// received that day, the diminished total granted that day, and what this
// login grants.
struct DayPoints {
  int32_t day = 0;
  int32_t received = 0;
  int32_t total = 0;
  int32_t granted = 0;
};
// A later date starts a new book; an earlier one (a clock set back) keeps
// the book of the date already kept, so setting the clock back grants no
// second day. The grant is at most the point maximum and never negative.
DayPoints LoginDayPoints(int32_t today, const DayPoints& book, int64_t received, int32_t pointMax);

// Whole medals from the pupil's medal points plus those received, at most
// medalMax (none when that is 0 or below); the points below one medal are
// kept (0-99).
struct Medals {
  int32_t medals = 0;
  int32_t giftMedal = 0;
};
Medals LoginMedals(int32_t giftMedal, int64_t receivedPoints, int32_t medalMax);

// The gold for grown pupil counts: 10 per count gained in total, the part
// above half the gold maximum counted half, at most the maximum, cut down
// to a multiple of 10; 0 unless either count grew and it reaches 10.
int32_t CountGrowthGold(int32_t oldMercenary, int32_t oldHelper, int32_t mercenary, int32_t helper,
                        int32_t goldMax);

// The friend-invitation book after the service reported the total f: the
// stored total follows f (also downwards); a rise adds to the bonus, never
// past max in all.
struct Invites {
  int32_t total = 0;
  int32_t bonusTotal = 0;
  int32_t bonusUp = 0;
};
Invites ApplyInvites(const Invites& book, int64_t f, int32_t max);

// The arena score from the server's v0 less the undecided defences' scores,
// brought into 0 to ARENA_SCORE_MAX; change is what was added to do that,
// which the server is asked to add too.
struct ArenaScore {
  int32_t score = 0;
  int64_t change = 0;
};
ArenaScore FixArenaScore(int64_t v0, int64_t undecided);
// The write that changes v0 by change: "v0+30", "v0-200"; null for 0.
sys::String ArenaChangeText(int64_t change);

// Item gifts {item id, count}: entries split by "&", each an id and a count
// split by ",". An entry that is not two numbers, names an item known()
// refuses, or asks for fewer than 1 or more than GIFT_ITEM_COUNT_MAX pieces
// is skipped.
using GiftItem = std::array<int32_t, 2>;
std::vector<GiftItem> ParseGiftItems(std::u16string_view text, const std::function<bool(int32_t)>& known);
// Adds the gifts to the list, summed by item id (at most
// GIFT_ITEM_COUNT_MAX per item); new ids are appended in order.
void AddGiftItems(std::vector<GiftItem>& list, const std::vector<GiftItem>& gifts);

}  // namespace game::baseworker
