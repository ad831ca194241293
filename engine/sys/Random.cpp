/*
 * Generates a number sequence fixed by its seed. Seed fills a table of 55 entries, and
 * InternalSample subtracts the entries at two circling indexes and stores the result back. Next
 * and NextDouble each use one sample, so an added or dropped call shifts all later values.
 */
#include "engine/sys/Random.h"

#include <climits>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"

namespace sys {
namespace {
constexpr int32_t kBig = INT32_MAX;  // 2147483647
constexpr int32_t kSeed = 161803398;
}  // namespace

int32_t Random::TickCount() {
  // The platform's tick count is a wrapping 32-bit millisecond counter.
  const int64_t ms = Clock::Current().MonotonicNanos() / 1000000;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

Random::Random() { Seed(TickCount()); }

Random::Random(int32_t seed) { Seed(seed); }

void Random::Seed(int32_t seed) {
  // INT32_MIN has no positive counterpart; seeds 5 and -5 give the same sequence.
  const int32_t d = seed == INT32_MIN ? kBig : (seed < 0 ? -seed : seed);
  int32_t mj = kSeed - d;
  state_[55] = mj;
  int32_t mk = 1;
  int32_t ii = 0;
  for (int32_t i = 1; i < 55; ++i) {
    // Steps of 21 modulo 55 (21, 42, 8, ...) reach each of the positions 1 to 54 once.
    ii += 21;
    if (ii >= 55) ii -= 55;
    state_[ii] = mk;
    mk = mj - mk;
    if (mk < 0) mk += kBig;
    mj = state_[ii];
  }
  for (int32_t k = 0; k < 4; ++k) {
    for (int32_t i = 1; i < 56; ++i) {
      int32_t n = i + 30;
      if (n >= 55) n -= 55;
      state_[i] -= state_[1 + n];
      if (state_[i] < 0) state_[i] += kBig;
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

int32_t Random::InternalSample() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  int32_t r = state_[inext_] - state_[inextp_];
  // Keeps samples below kBig, so NextDouble stays below 1.0.
  if (r == kBig) --r;
  if (r < 0) r += kBig;
  state_[inext_] = r;
  return r;
}

int32_t Random::Next() { return InternalSample(); }

int32_t Random::Next(int32_t maxValue) {
  if (maxValue < 0) ThrowArgumentOutOfRange("maxValue");
  return static_cast<int32_t>(NextDouble() * maxValue);
}

double Random::NextDouble() { return InternalSample() * (1.0 / kBig); }

}  // namespace sys
