// Speed of expanding a stage's field map: a 60 x 13 source map of winding
// paths with ground and scenery chips and an event distribution, as the
// field screen builds it on its first frame. The counter gives how many
// expansions fit one 50 ms logic frame.

#include <benchmark/benchmark.h>

#include <string>

#include "game/data/StageData.h"

namespace {

// Every row a path, linked to the next row at every fourth column.
std::string SourceMap(int32_t width, int32_t height) {
  std::string map;
  for (int32_t y = 0; y < height; ++y) {
    if (y > 0) map += "@";
    for (int32_t x = 0; x < width; ++x) {
      if (x > 0) map += "&";
      const bool path = y % 2 == 0 || x % 4 == 0;
      map += path ? "-1,0,-1" : "-1,-1,-1";
    }
  }
  return map;
}

game::StageData Stage() {
  const std::string line = "0\tLong\t3\t0\t0\t100\t-1\t-1\t-1\t0\t-1\t0\t1,3\t\t\t-1\t\t\t\t" + SourceMap(60, 13) +
                           "\t100&0&&1,2,3@30&1&&4,5@50&0&0,1,2&6\t20&2&&7,8@10&0&&9\t0,30&4,10&5,-1&6,-1\t-1\t\t" +
                           "600\t60\t0";
  return game::StageData(1, orvel::String::FromUtf8(line));
}

void BM_StageExpandMap(benchmark::State& state) {
  const game::StageData stage = Stage();
  for (auto _ : state) benchmark::DoNotOptimize(stage.ExpandMap());
  state.counters["per_50ms_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.05,
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StageExpandMap)->Unit(benchmark::kMillisecond);

}  // namespace

