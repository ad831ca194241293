#pragma once
// Marsaglia's xorshift generator with 128 bits of state.

#include <cstdint>

namespace orvel {

class Xorshift128 {
 public:
  // Seeded with the millisecond tick count since start-up.
  Xorshift128();
  explicit Xorshift128(int32_t seed) { SetSeed(seed); }

  // The seed with its sign bit cleared, then three fixed words.
  void SetSeed(int32_t seed);
  // Raises ArgumentException when all four words are 0.
  void SetSeed(uint32_t seedX, uint32_t seedY, uint32_t seedZ, uint32_t seedW);
  // The next 32 bits, read as a signed int (so it can be negative).
  int32_t Next();

 private:
  uint32_t _x = 0;
  uint32_t _y = 0;
  uint32_t _z = 0;
  uint32_t _w = 0;
};

}  // namespace orvel
