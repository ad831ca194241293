/*
 * Seeds three engines alike and lets process-wide atomic switches decide the seed and the engine
 * that answers.
 */
#include "framework/runtime/lang/JRandom.h"

#include <atomic>

#include "framework/runtime/lang/JSystem.h"
#include "engine/sys/IntMath.h"

namespace orvel {
namespace {

std::atomic<bool> gFix{false};
std::atomic<int32_t> gLogic{static_cast<int32_t>(JRandom::Logics::Default)};

// The fix switch is read only when seeding, so SetFix leaves existing sequences alone until the
// next SetSeed. Otherwise the low 32 bits count: 4294967301 gives 5.
int32_t SeedOf(int64_t seed) { return gFix.load() ? 0 : static_cast<int32_t>(seed); }

}  // namespace

JRandom::JRandom() : JRandom(JSystem::CurrentTimeMillis()) {}

JRandom::JRandom(int64_t seed) : random_(SeedOf(seed)), random2018_(SeedOf(seed)), randomXor_(SeedOf(seed)) {}

void JRandom::SetSeed(int64_t seed) {
  const int32_t s = SeedOf(seed);
  random_ = sys::Random(s);
  random2018_ = Random2018(s);
  randomXor_ = Xorshift128(s);
}

int32_t JRandom::NextInt() {
  // Read on each draw, so SetLogic also redirects generators that already exist.
  switch (gLogic.load()) {
    case static_cast<int32_t>(Logics::Xorshift128):
      return randomXor_.Next();
    case static_cast<int32_t>(Logics::Ombra2018):
      return random2018_.Next();
    default:
      return random_.Next();
  }
}

int32_t JRandom::NextInt(int32_t n) {
  const int32_t v = NextInt();
  // Zero cannot be a divisor, so it selects the raw value.
  if (n == 0) return v;
  return sys::Mod(v, n);  // -1 gives 0
}

// Widens a single 32-bit draw, so the result stays within the int32_t range.
int64_t JRandom::NextLong() { return NextInt(); }

JRandom::Logics JRandom::Logic() { return static_cast<Logics>(gLogic.load()); }
void JRandom::SetLogic(Logics logic) { gLogic.store(static_cast<int32_t>(logic)); }
bool JRandom::Fix() { return gFix.load(); }
void JRandom::SetFix(bool fix) { gFix.store(fix); }

}  // namespace orvel
