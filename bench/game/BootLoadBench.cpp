// Speed of the boot's loading part (BootForm::Load) over the demo content
// pack the build writes: every record pack, the stage, creature and aircraft
// archives, the sounds, the bullet size files, the master-data archive, the
// take data and the pictographs. The boot's budget is 300 ms besides its
// fixed pauses, and this is the part of it that does the work.
//
// A sampling thread reads the step code the loader stores before each step
// and gives the time spent under each code as a counter ("ms_<code>", per
// load), so a slow step shows by its code. The peer reads the same packaged
// files whole into memory with standard streams: the floor of any loader.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "bench/game/BenchMain.h"
#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "game/boot/BootForm.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SKYBASE_DEMO_ASSETS;

// The packaged files Load opens, under the assets' "Data" folder (the boot
// packs "load" and "connect" belong to the boot screen's Init, the friend and
// line-up packs to their screens), and the sound folder's files.
const char* const kLoadedFiles[] = {
    "com.dat",    "body.dat",   "head.dat",     "cap.dat",      "resident.dat", "sound.dat", "title.dat",
    "deco.dat",   "game.dat",   "billing.dat",  "pub.dat",      "hangar.dat",   "battle.dat", "field.dat",
    "mapchip.dat", "stage.dat", "runway.dat",   "creature.dat", "airplane.dat", "parts.dat", "lottery.dat",
    "bullet.dat", "effect.dat", "result.dat",   "xls.dat",
};

// The files of the list, and every sound file the sound folder holds.
std::vector<fs::path> LoadedPaths() {
  std::vector<fs::path> paths;
  for (const char* name : kLoadedFiles) paths.push_back(kAssets / "Data" / name);
  if (fs::is_directory(kAssets / "Data" / "sound")) {
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Data" / "sound")) {
      if (entry.is_regular_file()) paths.push_back(entry.path());
    }
  }
  return paths;
}

// A game world over the demo pack: the engine's folders under a temporary
// folder of its own, the packaged files from the build's pack, a fresh
// system save in a fresh store.
class DemoWorld {
 public:
  DemoWorld() : root_(fs::temp_directory_path() / ("boot_load_bench_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
    orvel::Config::OMBRA_EDITOR = false;
    orvel::Config::GUI_DIALOG = true;
    orvel::IApplication::SetDataPath(orvel::String::FromUtf8((root_ / "data").string()));
    engine::DataFolders::SetPersistentDataPath(root_ / "persistent");
    engine::DataFolders::SetDeviceRoot(root_ / "device");
    engine::PreferenceStore::SetFolder(root_ / "prefs");
    engine::PackagedAssets::SetRoot(kAssets);
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    game::MyConfig::InstallScrambleSettings();
    game::AppData& app = game::AppData::GetInstance();
    orvel::RecordStore::CreateRecordStore();
    app.InitSystemSaveData();
  }
  ~DemoWorld() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  DemoWorld(const DemoWorld&) = delete;
  DemoWorld& operator=(const DemoWorld&) = delete;

 private:
  fs::path root_;
};

// Made by the first benchmark that needs it, removed by main.
benchkit::LateWorld<DemoWorld> gWorld;

DemoWorld& World() { return gWorld.Get(); }

// Time under each step code while it runs, from a thread that spins on the
// code the loader stores.
class StepSampler {
 public:
  explicit StepSampler(const game::BootForm& boot) : boot_(boot) {
    thread_ = std::thread([this] { run(); });
  }
  ~StepSampler() { Stop(); }
  StepSampler(const StepSampler&) = delete;
  StepSampler& operator=(const StepSampler&) = delete;

  void SetSampling(bool on) { sampling_ = on; }
  // Ends the thread; the nanoseconds spent under each step code.
  std::map<int32_t, int64_t> Stop() {
    if (thread_.joinable()) {
      stop_ = true;
      thread_.join();
    }
    return spent_;
  }

 private:
  void run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!stop_) {
      const auto now = Clock::now();
      if (sampling_) spent_[boot_.GetErrLine()] += std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count();
      last = now;
    }
  }

  const game::BootForm& boot_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> sampling_{false};
  std::map<int32_t, int64_t> spent_;
  std::thread thread_;
};

void BM_BootLoad(benchmark::State& state) {
  World();
  game::BootForm boot;
  StepSampler sampler(boot);
  for (auto _ : state) {
    orvel::TextLayout::ClearPictographs();
    sampler.SetSampling(true);
    boot.Load(1);
    sampler.SetSampling(false);
  }
  const auto spent = sampler.Stop();
  if (boot.GetLoadCnt() != game::BootForm::LOAD_STEPS) {
    state.SkipWithError("the load did not count every step");
    return;
  }
  for (const auto& [code, ns] : spent) {
    state.counters["ms_" + std::to_string(code)] =
        benchmark::Counter(static_cast<double>(ns) / 1e6 / static_cast<double>(state.iterations()));
  }
}

void BM_BootLoad_PeerReadFiles(benchmark::State& state) {
  const std::vector<fs::path> paths = LoadedPaths();
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const fs::path& path : paths) {
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        state.SkipWithError(("cannot read " + path.string()).c_str());
        return;
      }
      std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      bytes += static_cast<int64_t>(data.size());
      benchmark::DoNotOptimize(data.data());
    }
  }
  state.SetBytesProcessed(bytes);
}

}  // namespace

BENCHMARK(BM_BootLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootLoad_PeerReadFiles)->Unit(benchmark::kMillisecond);

// The game's singletons hold engine objects that static destructors would
// meet in no order we control, so, as the program does, the process ends
// without them once the temporary folder is gone.
int main(int argc, char** argv) {
  const int status = benchkit::RunBenchmarks(argc, argv);
  std::cout.flush();
  std::cerr.flush();
  std::quick_exit(status);
}
