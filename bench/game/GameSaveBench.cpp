// Speed of one manual game save of a squadron of 500 aircraft and 2,000
// owned weapons (SquadronWorld.h), as the UI thread pays for it.
//
// BM_GameSave is the save a frame update makes (AppData::SaveGame while
// the update holds the save lock): the blocks packed, the record and the
// system save packed, and the files handed to the save worker. The bound is
// 5 ms a save. The worker's write is waited for outside the timing, so
// each save hands over to an idle worker.
//
// Its peer is the same save made outside a frame update, which writes its
// files itself: the previous record kept as the backup, the record and its
// mirror written and the system save updated, every file replaced
// atomically and flushed. BM_WaitedSave_PeerRawWriteFsync is the floor of
// that save: the same record bytes written once to a plain file and
// fsynced.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <exception>

#include "bench/game/BenchMain.h"
#include "bench/game/SquadronWorld.h"
#include "framework/io/store/SaveWriter.h"
#include "game/core/AppData.h"

namespace {

using benchkit::SquadronWorld;
using game::AppData;

constexpr int32_t kPlanes = 500;
constexpr int32_t kParts = 2000;

// Made by the first benchmark that needs it, kept for the run.
benchkit::LateWorld<SquadronWorld> gWorld;

SquadronWorld& World() { return gWorld.Get("skybase-save-bench", kPlanes, kParts); }

// A failed write skips the run: a figure of a save that did not happen
// means nothing.
bool Written(benchmark::State& state) {
  orvel::SaveWriter::Instance().AwaitIdle();
  try {
    orvel::SaveWriter::Instance().RaiseFailure();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return false;
  }
  if (AppData::saveLine_ != 31) {
    state.SkipWithError("the save did not write its record");
    return false;
  }
  return true;
}

void BM_GameSave(benchmark::State& state) {
  SquadronWorld& world = World();
  AppData& app = AppData::GetInstance();
  AppData::saveLine_ = 0;
  for (auto _ : state) {
    // The frame update holds the save lock while its screen saves.
    app.Lock();
    app.SaveGame(false, true);
    app.Unlock();
    state.PauseTiming();
    const bool written = Written(state);
    AppData::saveLine_ = 0;
    state.ResumeTiming();
    if (!written) break;
  }
  state.SetBytesProcessed(state.iterations() * world.Record().Length());
  state.counters["record_bytes"] = benchmark::Counter(static_cast<double>(world.Record().Length()));
}
BENCHMARK(BM_GameSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WaitedSave(benchmark::State& state) {
  SquadronWorld& world = World();
  AppData& app = AppData::GetInstance();
  AppData::saveLine_ = 0;
  for (auto _ : state) app.SaveGame(false, true);
  Written(state);
  state.SetBytesProcessed(state.iterations() * world.Record().Length());
}
BENCHMARK(BM_WaitedSave)->Name("BM_GameSave_PeerWaitedSave")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WaitedSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WaitedSave_PeerRawWriteFsync(benchmark::State& state) {
  SquadronWorld& world = World();
  const orvel::ByteArray& data = world.Record();
  const auto file = world.Root() / "raw";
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
BENCHMARK(BM_WaitedSave_PeerRawWriteFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
