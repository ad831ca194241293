/*
 * Produces pseudo-random numbers from four state words, which Next moves along by one while mixing
 * the first and last into a new last word; equal seeds repeat the same sequence.
 */
#include "framework/runtime/lang/Xorshift128.h"

#include "engine/sys/Exception.h"
#include "engine/sys/Random.h"

namespace orvel {

Xorshift128::Xorshift128() { SetSeed(sys::Random::TickCount() & 0x7FFFFFFF); }

void Xorshift128::SetSeed(int32_t seed) {
  SetSeed(static_cast<uint32_t>(seed & 0x7FFFFFFF), 362436069u, 521288629u, 88675123u);
}

void Xorshift128::SetSeed(uint32_t seedX, uint32_t seedY, uint32_t seedZ, uint32_t seedW) {
  // Shifts and xors of zeros give only zeros, so this state could never leave 0.
  if (seedX == 0 && seedY == 0 && seedZ == 0 && seedW == 0) {
    throw sys::ArgumentException(sys::String(u"The seed of Xorshift128 must not be all zero."));
  }
  _x = seedX;
  _y = seedY;
  _z = seedZ;
  _w = seedW;
}

int32_t Xorshift128::Next() {
  const uint32_t t = _x ^ (_x << 11);
  _x = _y;
  _y = _z;
  _z = _w;
  _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
  return static_cast<int32_t>(_w);
}

}  // namespace orvel
