/*
 * Draws random bytes from OpenSSL or, while a replay seed is set, from one process-wide mt19937_64
 * behind a mutex. RandomBelow goes through RandomBytes, so a seed governs both.
 */
#include "tools/standin/Random.h"

#include <openssl/rand.h>

#include <limits>
#include <mutex>
#include <random>
#include <stdexcept>

namespace standin {

namespace {

struct Replay {
  std::mutex mutex;
  std::optional<std::mt19937_64> generator;
};

Replay& ReplayState() {
  static Replay replay;
  return replay;
}

}  // namespace

void UseReplaySeed(std::optional<uint64_t> seed) {
  Replay& replay = ReplayState();
  const std::lock_guard lock(replay.mutex);
  if (seed) {
    replay.generator.emplace(*seed);
  } else {
    replay.generator.reset();
  }
}

void RandomBytes(std::span<uint8_t> out) {
  if (out.empty()) return;
  {
    Replay& replay = ReplayState();
    const std::lock_guard lock(replay.mutex);
    if (replay.generator) {
      // One 64-bit draw per byte, of which the top 8 bits are kept. Changing this changes what a
      // seed replays.
      for (uint8_t& b : out) b = static_cast<uint8_t>((*replay.generator)() >> 56);
      return;
    }
  }
  if (out.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
    throw std::runtime_error("the random generator failed");
  }
}

uint32_t RandomBelow(uint32_t n) {
  if (n == 0) throw std::invalid_argument("RandomBelow(0)");
  // Values from `limit` up would favour the low residues; draw again.
  const uint32_t limit = std::numeric_limits<uint32_t>::max() - std::numeric_limits<uint32_t>::max() % n;
  // For n = 10, limit is 4294967290: the six values from there to 4294967295 are drawn again,
  // leaving each residue equally likely.
  for (;;) {
    uint8_t b[4];
    RandomBytes(b);
    const uint32_t v = uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
    if (v < limit) return v % n;
  }
}

}  // namespace standin
