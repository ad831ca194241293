// A frame of the UI thread while a game save's files are written and
// flushed in the background costs what the same frame costs without one.
//
// The frame is the UI thread's work of a busy screen: the squadron's 500
// aircraft and 2,000 weapons (SquadronWorld.h) written out as their records,
// as a list screen or an upload packs them. BM_SaveFrame runs that frame
// while a save the frame loop made is in flight: whenever the save worker
// has finished, the next frame hands over another save (outside the timing,
// which BM_GameSave measures), so nearly every timed frame runs beside the
// worker's writes and flushes. Its peer runs the same frames with no save.
// The counter `in_flight` is the share of frames that ran with a write
// pending.

#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <optional>

#include "bench/game/SquadronWorld.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"

namespace {

using benchkit::SquadronWorld;
using game::AppData;

std::optional<SquadronWorld> gWorld;

SquadronWorld& World() {
  if (!gWorld) gWorld.emplace("skybase-save-frame-bench", 500, 2000);
  return *gWorld;
}

// One frame's work; the packed size, so the work is not dropped.
int64_t Frame(const std::shared_ptr<orvel::ByteArrayOutputStream>& os) {
  AppData& app = AppData::GetInstance();
  os->Reset();
  for (const auto& plane : app.airplanes_) plane->Serialize(os);
  for (const auto& part : app.parts_) part->Serialize(os);
  return os->Size();
}

void BM_SaveFrame(benchmark::State& state) {
  World();
  AppData& app = AppData::GetInstance();
  orvel::SaveWriter& writer = orvel::SaveWriter::Instance();
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  int64_t frames = 0;
  int64_t inFlight = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    if (writer.IsIdle()) {
      state.PauseTiming();
      app.Lock();
      app.SaveGame(false, true);
      app.Unlock();
      state.ResumeTiming();
    }
    bytes += Frame(os);
    ++frames;
    if (!writer.IsIdle()) ++inFlight;
  }
  // Past the timed loop: the last save's files, and its failure if any.
  writer.AwaitIdle();
  try {
    writer.RaiseFailure();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  benchmark::DoNotOptimize(bytes);
  state.counters["in_flight"] = benchmark::Counter(frames > 0 ? static_cast<double>(inFlight) / frames : 0.0);
}
BENCHMARK(BM_SaveFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveFrame_PeerNoSave(benchmark::State& state) {
  World();
  orvel::SaveWriter::Instance().AwaitIdle();
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  int64_t bytes = 0;
  for (auto _ : state) bytes += Frame(os);
  benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_SaveFrame_PeerNoSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return benchkit::RunThenRemove(argc, argv, gWorld); }
