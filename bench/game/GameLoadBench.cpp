// Speed of loading a game save against packing the same game, at three
// squadron sizes (aircraft/weapons: 100/400, 500/2,000, 1,500/6,000; the
// argument is the number of aircraft, four weapons each). BM_GameLoad is
// AppData::LoadGame as the title's continue runs it over the record's bytes
// already read: the record unpacked, the play state read into a fresh
// state and swapped in, the records' states, the derived state and the
// repairs, and the system save packed and handed to the save worker. Its
// peer is the save's packing of the same game: the game-state blocks
// written and the record packed, with nothing stored. The goal is a load within twice the packing for the same
// bytes at every size, so bytes_per_second (the record's bytes) and
// items_per_second (aircraft and weapons) stay level across the sizes when
// both grow linearly.
// CPU time (the second column of the results file) is the figure the goal
// is read against: the system save's write and flush are the save worker's.
// Releasing the previous game stays on the UI thread: on a thread of its
// own its frees meet the next load's allocations in the heap and the load
// measured two to three times dearer.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/game/BenchMain.h"
#include "bench/game/SquadronWorld.h"
#include "engine/sys/ProcessStart.h"
#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"

namespace {

using benchkit::SquadronWorld;
using game::AppData;

constexpr int32_t kPartsPerPlane = 4;

// The game's block writer is the save's own step; the peer runs it without
// the rest of the save.
struct PackStep : game::AppDataSaves {
  using AppDataSaves::writeGameBlocks;
};

benchkit::LateWorld<SquadronWorld> gWorld;

// The world of `planes` aircraft, made again when the size changes.
SquadronWorld& World(int32_t planes) {
  if (!gWorld || gWorld->Planes() != planes) gWorld.Remake("skybase-load-bench", planes, planes * kPartsPerPlane);
  return *gWorld;
}

void Report(benchmark::State& state, const SquadronWorld& world) {
  const int64_t bytes = world.Record().Length();
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * (world.Planes() + world.Parts()));
  state.counters["record_bytes"] = benchmark::Counter(static_cast<double>(bytes));
}

void BM_GameLoad(benchmark::State& state) {
  // The heap's policy of a run: each load takes the memory the last one freed.
  sys::SetHeapBounds();
  SquadronWorld& world = World(static_cast<int32_t>(state.range(0)));
  AppData& app = AppData::GetInstance();
  const int32_t slot = AppData::currentSaveSlot_;
  for (auto _ : state) app.LoadGame(slot, world.Record());
  if (app.airplanes_.size() != static_cast<size_t>(world.Planes()) ||
      app.parts_.size() != static_cast<size_t>(world.Parts())) {
    state.SkipWithError("the load did not bring the squadron back");
  }
  Report(state, world);
}
BENCHMARK(BM_GameLoad)->Arg(100)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);

void BM_GameLoad_PeerSavePack(benchmark::State& state) {
  SquadronWorld& world = World(static_cast<int32_t>(state.range(0)));
  AppData& app = AppData::GetInstance();
  int64_t packed = 0;
  for (auto _ : state) {
    (app.*&PackStep::writeGameBlocks)();
    const orvel::ByteArray data = app.save_->ToByteArray();
    packed = data.Length();
    benchmark::DoNotOptimize(data.Data());
  }
  if (packed != world.Record().Length()) state.SkipWithError("the packing did not give the record's length");
  Report(state, world);
}
BENCHMARK(BM_GameLoad_PeerSavePack)->Arg(100)->Arg(500)->Arg(1500)->Unit(benchmark::kMillisecond);

}  // namespace
