// Speed of one depth-list sort of 2,000 records with 0, 20, 100 and 300
// registered floor outlines: the resolver runs on every sort. The peer is the
// bare sort of the same records with the resolver switched off, the layer the
// resolver feeds.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/core/AppData.h"
#include "game/core/ZExtension.h"

namespace {

constexpr int32_t kRecords = 2000;

// Records scattered over a 240-wide field 600 rows deep, the first
// `outlines` of them with a wall of slope 1/2 at their foot.
void Fill(game::AppData& app, int32_t outlines) {
  app.ClearZSortObjects(0);
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % n);
  };
  for (int32_t i = 0; i < kRecords; ++i) {
    const int32_t x = next(240), row = next(600);
    const int32_t id = app.InsertGameObject(0, game::AppData::GOBJTYPE_COM, i, row * 200 + next(200), 0, 0, x, row);
    if (i < outlines) game::ZExtension::Add(0, x, row * 200, 0, 0, 20 + next(20), 2000 + next(2000), id);
  }
}

void Run(benchmark::State& state, bool resolver) {
  game::AppData app;
  game::ZExtension::SetEnable(resolver);
  const auto outlines = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Fill(app, outlines);
    state.ResumeTiming();
    app.Zsort(0);
    benchmark::DoNotOptimize(app.gameObjects_[0][0][game::AppData::GOBJP_DEPTH]);
  }
  game::ZExtension::SetEnable(true);
  game::ZExtension::Clear();
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Zsort(benchmark::State& state) { Run(state, true); }
void BM_Zsort_PeerBareSort(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_Zsort)->Arg(0)->Arg(20)->Arg(100)->Arg(300);
BENCHMARK(BM_Zsort_PeerBareSort)->Arg(0)->Arg(20)->Arg(100)->Arg(300);

}  // namespace
