// Speed of one manual game save of a squadron of 500 aircraft (each with
// two special effects and six scorch marks) and 2,000 owned weapons (each
// with a filled reinforcement slot and a special effect): AppData::SaveGame
// as the game runs it, so the blocks packed, the previous record kept as
// the backup, the record and its mirror written and the system save
// updated, every file replaced atomically in the record store over a
// temporary folder. The bound is 5 ms a save.
//
// The peer writes the same record bytes once to a plain file and fsyncs
// it: the least that keeping the save on the disk costs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench/game/SquadronWorld.h"
#include "game/core/AppData.h"

namespace {

namespace fs = std::filesystem;
using game::AppData;

constexpr int32_t kPlanes = 500;
constexpr int32_t kParts = 2000;

using benchkit::SquadronWorld;

// Made by the first benchmark that needs it, kept for the run.
std::optional<SquadronWorld> gWorld;

SquadronWorld& World() {
  if (!gWorld) gWorld.emplace("skybase-save-bench", kPlanes, kParts);
  return *gWorld;
}

void BM_GameSave(benchmark::State& state) {
  SquadronWorld& world = World();
  AppData& app = AppData::GetInstance();
  AppData::saveLine_ = 0;
  for (auto _ : state) app.SaveGame(false, true);
  if (AppData::saveLine_ != 31) state.SkipWithError("the save did not write its record");
  state.SetBytesProcessed(state.iterations() * world.Record().Length());
  state.counters["record_bytes"] = benchmark::Counter(static_cast<double>(world.Record().Length()));
}
BENCHMARK(BM_GameSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameSave_PeerRawWriteFsync(benchmark::State& state) {
  SquadronWorld& world = World();
  const orvel::ByteArray& data = world.Record();
  const fs::path file = world.Root() / "raw";
  const auto size = static_cast<size_t>(data.Length());
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      state.SkipWithError("open failed");
      break;
    }
    size_t done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd, data.Data() + done, size - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    if (done != size) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * data.Length());
}
BENCHMARK(BM_GameSave_PeerRawWriteFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The world is removed before the statics it reaches are destroyed.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gWorld.reset();
  return 0;
}
