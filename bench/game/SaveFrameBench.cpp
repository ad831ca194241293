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
//
// BM_SystemSaveFrame is the same frame making a system save as a screen
// does (the pad's mode, the terms' acceptance, an error-log line): the
// record packed on the UI thread and its file handed to the save worker,
// timed with the frame; a save handed over while an earlier one still
// waits takes its place. Its peers are the same frame with no save
// (`BM_SystemSaveFrame_PeerNoSave`) and the same frame writing and flushing the system save
// before it goes on (`BM_SystemSaveFrame_PeerWaitedSave`), which is what a frame paid when
// the save waited for its file.

#include <benchmark/benchmark.h>

#include <exception>
#include <memory>

#include "bench/game/BenchMain.h"
#include "bench/game/SquadronWorld.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"

namespace {

using benchkit::SquadronWorld;
using game::AppData;

benchkit::LateWorld<SquadronWorld> gWorld;

SquadronWorld& World() { return gWorld.Get("skybase-save-frame-bench", 500, 2000); }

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
BENCHMARK(BM_SaveFrame_PeerNoSave)->Name("BM_SystemSaveFrame_PeerNoSave")->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame with a system save: under the save lock, as a frame update
// holds it, the save hands its file over; outside it, the save writes it.
void SystemSaveFrames(benchmark::State& state, bool ofFrame) {
  World();
  AppData& app = AppData::GetInstance();
  orvel::SaveWriter& writer = orvel::SaveWriter::Instance();
  writer.AwaitIdle();
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  int64_t bytes = 0;
  int64_t frame = 0;
  for (auto _ : state) {
    if (ofFrame) app.Lock();
    app.sysSave_->lngs[AppData::SYSSAVEL_NET_PLAYSCORE] = ++frame;
    app.SaveSystem();
    if (ofFrame) app.Unlock();
    bytes += Frame(os);
  }
  writer.AwaitIdle();
  try {
    writer.RaiseFailure();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  // The last frame's save is the one on the disk.
  auto stored = AppData::NewSystemSave();
  stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  if (stored->lngs[AppData::SYSSAVEL_NET_PLAYSCORE] != frame) state.SkipWithError("the last system save is missing");
  benchmark::DoNotOptimize(bytes);
}

void BM_SystemSaveFrame(benchmark::State& state) { SystemSaveFrames(state, true); }
BENCHMARK(BM_SystemSaveFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SystemSaveFrame_PeerWaitedSave(benchmark::State& state) { SystemSaveFrames(state, false); }
BENCHMARK(BM_SystemSaveFrame_PeerWaitedSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
