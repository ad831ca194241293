#pragma once
// Randomness of the stand-in: every id and secret it draws comes from
// OpenSSL's generator, never from a seeded or built-in source.

#include <cstdint>
#include <span>

namespace standin {

// Fills out; raises std::runtime_error when the generator fails.
void RandomBytes(std::span<uint8_t> out);
// A uniform value in [0, n) for n above 0 (rejection sampling, no bias).
uint32_t RandomBelow(uint32_t n);

}  // namespace standin
