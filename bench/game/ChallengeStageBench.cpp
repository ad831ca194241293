// Speed of generating a challenge stage of stage number 100, the largest
// (about 60 x 13 cells): random map, chips, checkpoints with their enemies
// and events, as the challenge menu makes it before a sortie. The limit is
// the 50 ms logic frame: the counter gives how many generations fit one.

#include <benchmark/benchmark.h>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/StageData.h"
#include "tests/support/game/ChallengeKit.h"

namespace {

// The game state for one run; it goes with the run, since at exit its
// destructor would read a clock that is already gone.
struct World {
  World() {
    game::AppData& app = game::AppData::GetInstance();
    app.save_ = game::AppData::NewGameSave();
    gametest::PutChallengeWorld(app);
    gametest::PutCheckpointCreatures(app);
  }
  ~World() { game::AppData::ResetForTest(); }
  World(const World&) = delete;
  World& operator=(const World&) = delete;
};

void BM_MakeChallengeStage(benchmark::State& state) {
  const World world;
  int32_t seed = 0;
  int64_t cells = 0;
  for (auto _ : state) {
    game::Util::Randomize(++seed);
    game::StageData stage;
    stage.MakeChallenge(100, game::AreaData::LANDFORM_MEADOW, 0);
    cells += int64_t{stage.width_} * stage.height_;
    benchmark::DoNotOptimize(stage.mapchips_);
  }
  state.counters["cells"] = benchmark::Counter(static_cast<double>(cells) / static_cast<double>(state.iterations()));
  state.counters["per_50ms_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.05, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MakeChallengeStage)->Unit(benchmark::kMillisecond);

}  // namespace
