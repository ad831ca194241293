// Speed of listing every route of a move card on the field map, as the map
// does when a card is chosen: a 30 x 30 chip map of rows of cells joined by
// ways, each row linked to the next one at every other cell, searched from
// a cell in the middle for a card of 6 and of 12 cells. The peer is the
// walking-distance map of the same field from the same cell, which the map
// layer and the radar build for the same choice: the ratio shows what the
// search costs beside it. The counters give the routes listed and how many
// searches fit one 50 ms logic frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/LetterMap.h"

namespace {

constexpr int32_t kSize = 30;
constexpr int32_t kStart = 14;

// Even rows: cells joined by ways; odd rows: a way down at every fourth
// column, so that the cells of neighbouring rows meet at every other cell.
std::vector<std::string> Rows() {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < kSize; ++y) {
    std::string row;
    for (int32_t x = 0; x < kSize; ++x) {
      if (y % 2 == 0) {
        row += x % 2 == 0 ? 'o' : '-';
      } else {
        row += x % 4 == 0 ? '=' : '.';
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// The field map over that field with its marker on the middle cell. The
// game state goes with the run, since at exit its destructor would read a
// clock that is already gone.
struct World {
  World() {
    game::AppData& app = game::AppData::GetInstance();
    auto area = std::make_shared<game::AreaData>();
    area->id_ = 0;
    app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area};
    auto stage = std::make_shared<game::StageData>();
    stage->area_ = 0;
    gametest::PutLetterMap(*stage, Rows());
    field = std::make_shared<game::Field>();
    field->Init(area, stage);
    map = std::make_shared<game::FieldForm>();
    map->field_ = field;
    const auto centre = game::Field::GetCellCenter(kStart, kStart);
    map->unitX_ = centre[0];
    map->unitPosY_ = centre[1];
  }
  ~World() {
    map.reset();
    field.reset();
    game::AppData::ResetForTest();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  int64_t Routes() const {
    int64_t n = 0;
    for (const auto& row : map->routeMap_) {
      for (const auto& routes : row) n += static_cast<int64_t>(routes.size());
    }
    return n;
  }

  std::shared_ptr<game::Field> field;
  std::shared_ptr<game::FieldForm> map;
};

void PerFrame(benchmark::State& state) {
  state.counters["per_50ms_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.05, benchmark::Counter::kIsRate);
}

void BM_MakeRoute(benchmark::State& state) {
  World world;
  const auto dist = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    world.map->MakeRoute(dist);
    benchmark::DoNotOptimize(world.map->routeMap_.data());
  }
  const int64_t routes = world.Routes();
  if (routes == 0) state.SkipWithError("no route was listed");
  state.counters["routes"] = static_cast<double>(routes);
  PerFrame(state);
}
BENCHMARK(BM_MakeRoute)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_MakeRoute_PeerUpdateDistMap(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    // A new origin each time, so that the map is computed.
    world.map->distMapBeginX_ = 2147483647;
    world.map->UpdateDistMap(kStart, kStart);
    benchmark::DoNotOptimize(world.map->distMap_.data());
  }
  const auto& dist = world.map->distMap_;
  if (dist.empty() || dist[kStart][kStart] != 0 || dist[0][0] == -1) state.SkipWithError("no distance was made");
  PerFrame(state);
}
BENCHMARK(BM_MakeRoute_PeerUpdateDistMap)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
