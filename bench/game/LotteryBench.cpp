// The lottery's sample draw: the worker's whole run of 1,000 tries when
// nothing stops it early, against the 700 ms the lottery's loading lasts
// (14 updates of 50 ms) before it asks the draw to stop, in the same run.
//
// The world is a new game over the demo content's master data with prize
// pools of its own (materials, tools, the content's enabled part models and
// aircraft models), the lots of the content and an aircraft lot. The
// counters: `limit_ms` is the loading window, `draws_in_limit` how many
// whole draws fit in it (at least 1 to keep it), `samples` the samples a
// draw found. A run whose draw finds fewer than 3 samples fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/game/BenchMain.h"
#include "bench/game/NewGameWorld.h"
#include "game/core/AppData.h"
#include "game/data/LotData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormLottery.h"
#include "tests/support/game/LotteryPools.h"

namespace {

using game::AppData;
using Lottery = game::SubForm::Lottery;

constexpr double kLoadingWindowMillis = 700.0;

class LotteryWorld : public benchkit::NewGameWorld {
 public:
  LotteryWorld() : NewGameWorld("skybase-lottery-bench") { testsupport::LotteryPools::Install(AppData::GetInstance()); }
};

benchkit::LateWorld<LotteryWorld> gWorld;

LotteryWorld& World() { return gWorld.Get(); }

void BM_LotterySampleDraw(benchmark::State& state) {
  World();
  const auto& lots = AppData::GetInstance().lotData_;
  const auto id = static_cast<int32_t>(state.range(0));
  const auto lot = !lots.IsNull() && id < lots.Length() ? lots[id] : nullptr;
  if (!lot) {
    state.SkipWithError("the lot is missing");
    return;
  }
  size_t samples = 0;
  for (auto _ : state) {
    // Never stopped: every one of the 1,000 tries runs.
    const Lottery::SampleMap drawn =
        Lottery::DrawSamples([&lot] { return Lottery::MakeLotterySampleItem(*lot); }, [] { return false; });
    samples += drawn.size();
    if (drawn.size() < 3) {
      state.SkipWithError("the draw found fewer than 3 samples");
      return;
    }
  }
  const double draws = static_cast<double>(state.iterations());
  state.counters["limit_ms"] = kLoadingWindowMillis;
  state.counters["draws_in_limit"] =
      benchmark::Counter(draws * kLoadingWindowMillis / 1000.0, benchmark::Counter::kIsRate);
  state.counters["samples"] = static_cast<double>(samples) / draws;
}

BENCHMARK(BM_LotterySampleDraw)
    ->Arg(game::LotData::ID_ITEM)
    ->Arg(game::LotData::ID_PLANE)
    ->Arg(game::LotData::ID_PARTS)
    ->Arg(game::LotData::ID_PLANE_DX)
    ->Unit(benchmark::kMillisecond);

}  // namespace
