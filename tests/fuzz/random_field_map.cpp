// Route maps of generated field stages from any seed, size and topography.
// Properties: every attempt ends, and a map it gives holds only the cell
// values, one start, one goal, and the goal distance and route-cell count it
// reports.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace {

void Check(const game::IntTable& map, int32_t width, int32_t height, const game::IntArray& info) {
  if (map.Length() < 1 || map.Length() > height) std::abort();
  int32_t starts = 0;
  int32_t goals = 0;
  int32_t filled = 0;
  for (int32_t r = 0; r < map.Length(); ++r) {
    if (map[r].IsNull() || map[r].Length() < 1 || map[r].Length() > width) std::abort();
    for (const int32_t v : map[r]) {
      if (v < -1 || v > 2) std::abort();
      starts += v == 1;
      goals += v == 2;
      filled += v != -1;
    }
  }
  if (starts != 1 || goals != 1) std::abort();
  if (info[0] <= 4 || info[1] < 1 || info[1] > filled) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 11) return 0;
  int64_t seed = 0;
  std::memcpy(&seed, data, sizeof seed);
  const int32_t width = 1 + data[8] % 64;
  const int32_t height = 1 + data[9] % 33;
  const int32_t topography = data[10] % 4;  // 3 names no topography
  game::Util::Randomize(seed);
  // Attempts continue the shared generator; a few reach a map often
  // enough to check one.
  for (int attempt = 0; attempt < 8; ++attempt) {
    game::IntArray info{-1, -1};
    const game::IntTable map = game::AppData::CreateRandomMap(width, height, topography, info);
    if (map.IsNull()) continue;
    Check(map, width, height, info);
    break;
  }
  return 0;
}
