// The random rewards of AppData that need no master data: weighted choice and
// the money, research points and medals of a reward at the player's rank.
// Every draw comes from the shared generator in the order written here, so a
// reseeded generator gives the same rewards.

#include <algorithm>
#include <limits>

#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace game {

namespace {

int32_t ToInt32Saturated(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// k + r2 + k x r1 / 100, r1 drawn before r2.
int32_t DrawScaled(int64_t k, int32_t spread) {
  const int64_t r1 = Util::Random(50);
  const int64_t r2 = Util::Random(spread);
  return ToInt32Saturated(k + r2 + k * r1 / 100);
}

}  // namespace

int32_t AppDataRules::RandomChoice(const IntArray& ratio) { return Util::RandomChoice(ratio); }

int32_t AppDataRules::RandomChoice(const IntArray& ratio, int32_t ratioTotal) {
  // The 64-bit walk: a running sum of large weights cannot wrap.
  return Util::RandomChoice(ratio, int64_t{ratioTotal});
}

int64_t AppDataRules::RandomChoiceMoney() const {
  int64_t b = int64_t{save_->ints[SAVEI_RANK]} * 300 + 1200;
  // The excess above each threshold counts half.
  if (b > 5000) b = 5000 + (b - 5000) / 2;
  if (b > 20000) b = 20000 + (b - 20000) / 2;
  const int64_t r = Util::Random(50);
  return (b + b * r / 100) / 50 * 50;
}

int32_t AppDataRules::RandomChoicePoint() const { return DrawScaled(int64_t{save_->ints[SAVEI_RANK]} / 3 + 1, 3); }

int32_t AppDataRules::RandomChoiceMedal() const { return DrawScaled(int64_t{save_->ints[SAVEI_RANK]} / 10 + 1, 2); }

}  // namespace game
