#pragma once
// Randomness of the stand-in: every id and secret it draws comes from
// OpenSSL's generator, never from a built-in source. The one exception is a
// replay seed set for a recorded play-through: a replay against a fresh
// database must be handed the same ids and keys as the recording was, so
// every draw then comes from a generator seeded with it. Its ids and
// secrets are guessable, which the loopback-only stand-in of a test run can
// afford and a service that others reach could not.

#include <cstdint>
#include <optional>
#include <span>

namespace standin {

// Fills out; raises std::runtime_error when the generator fails.
void RandomBytes(std::span<uint8_t> out);
// A uniform value in [0, n) for n above 0 (rejection sampling, no bias).
uint32_t RandomBelow(uint32_t n);
// Every later draw of the process comes from a generator seeded with `seed`
// (none: from OpenSSL's again). Set before the server starts.
void UseReplaySeed(std::optional<uint64_t> seed);

}  // namespace standin
