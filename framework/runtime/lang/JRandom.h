#pragma once
// JRandom: the system's pseudo-random generator. It holds three engines built
// from one seed; the process-wide Logic chooses which one answers, and the
// fix switch replaces every seed by 0 so that a recorded play can be replayed
// with the same sequence. One generator is used from one thread at a time.

#include <cstdint>

#include "engine/sys/Random.h"
#include "framework/runtime/lang/Random2018.h"
#include "framework/runtime/lang/Xorshift128.h"

namespace orvel {

class JRandom {
 public:
  enum class Logics : int32_t { Default = 0, Ombra2018 = 1, Xorshift128 = 2 };

  // Seeded with the current time in milliseconds.
  JRandom();
  // Only the low 32 bits of the seed count (0 while fixed).
  explicit JRandom(int64_t seed);

  // New engines exactly as the constructor builds them.
  void SetSeed(int64_t seed);
  // The next value of the chosen engine; only that engine advances.
  int32_t NextInt();
  // n = 0: the raw value; n = -1: 0; otherwise the remainder of the raw value
  // by n, with the sign of the raw value.
  int32_t NextInt(int32_t n);
  int64_t NextLong();

  static Logics Logic();
  static void SetLogic(Logics logic);
  static bool Fix();
  static void SetFix(bool fix);

 private:
  sys::Random random_;
  Random2018 random2018_;
  Xorshift128 randomXor_;
};

}  // namespace orvel
