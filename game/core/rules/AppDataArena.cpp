// Arena scores: an opponent's class, the money bonus of a win and the score
// changes of both sides.

#include <algorithm>

#include "framework/io/serial/Property.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/model/ArenaTeam.h"

namespace game {

namespace {
constexpr int32_t SCORE_MAX = 5000;
}  // namespace

// Turns the opponent's strength into three classes: 30 points per pilot plus the score, minus 120,
// so a four-pilot team is compared at its plain score. With an own score of 1000, a value up to
// 950 gives 0, 951 to 1099 gives 1 and 1100 upwards gives 2.
int32_t AppDataEvents::GetArenaRate(const ArenaTeam& team) const {
  const int64_t l = static_cast<int64_t>(team.pilots_.size()) * 30 + team.score_ - 120;
  const int64_t s = GetArenaScore();
  if (l <= s - 50) return 0;
  if (l < s + 100) return 1;
  return 2;
}

int64_t AppDataEvents::GetArenaBonus(const ArenaTeam& team) const {
  int64_t b = static_cast<int64_t>(team.pilots_.size()) * (int64_t{team.teamRank_} * 500) / 4;
  const int32_t score = GetArenaScore();
  if (score > 0) {
    const int32_t rate = orvel::Graph::Easing(10, 100, score, team.score_, -40);
    if (rate <= 99) b = b * rate / 100;
  }
  // Each step halves only what lies above it, and later steps see the already reduced value: 30000
  // becomes 17500, then 13750, which the last two steps leave alone.
  for (const int64_t step : {int64_t{5000}, int64_t{10000}, int64_t{20000}, int64_t{50000}}) {
    if (b > step) b = step + (b - step) / 2;
  }
  // Rounds down to a multiple of 50; the floor of 500 also covers a team without pilots.
  return std::max<int64_t>(b / 50 * 50, 500);
}

int32_t AppDataEvents::GetArenaResultScore(int32_t score, int32_t count, int32_t targetScore, int32_t targetMembers,
                                     bool win) {
  const int32_t divisor = orvel::Graph::Easing(12, 25, 25, count, 0);
  const int32_t cap = orvel::Graph::Easing(99, 31, 25, count, -80);
  const int64_t own = std::max(score, 0);
  const int64_t diff = std::max(targetScore, 0) + (win ? 400 : -400) - own;
  // Truncates towards zero, so a small difference gives 0; the limits below then turn that into at
  // least 1 for a win and -1 for a loss.
  const int64_t q = divisor == 0 ? 0 : diff / divisor;
  if (win) {
    int64_t gain = q * targetMembers / 4;
    gain = std::max<int64_t>(std::min<int64_t>(gain, cap), 1);
    if (own + gain > SCORE_MAX) gain = std::max<int64_t>(SCORE_MAX - own, 0);
    return static_cast<int32_t>(gain);
  }
  int64_t loss = std::min<int64_t>(q, -1);
  loss = std::max<int64_t>(loss, -cap);
  // Must come last: with an own score of 0 it cancels even the minimum loss of 1.
  loss = std::max<int64_t>(loss, -own);
  return static_cast<int32_t>(loss);
}

std::array<int32_t, 2> AppDataEvents::GetArenaResultScores(const ArenaTeam& team, bool win) const {
  // The second call mirrors the first with win inverted; it uses a fixed count of 99 and four
  // members for the player's side.
  return {GetArenaResultScore(GetArenaScore(), save_->ints[SAVEI_ARENA_COUNT], team.score_,
                              static_cast<int32_t>(team.pilots_.size()), win),
          GetArenaResultScore(team.score_, 99, GetArenaScore(), 4, !win)};
}

}  // namespace game
