#pragma once
// The platform's subtractive generator started at another read position
// (31 instead of 21), which gives a different sequence from the same seed.

#include <cstdint>

#include "engine/sys/Random.h"

namespace orvel {

class Random2018 : public sys::Random {
 public:
  Random2018() { SetSecondIndex(31); }
  explicit Random2018(int32_t seed) : sys::Random(seed) { SetSecondIndex(31); }
};

}  // namespace orvel
