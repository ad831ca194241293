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

#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/RecordStore.h"
#include "bench/game/BenchFolders.h"
#include "bench/game/BenchTables.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/Character.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace {

namespace fs = std::filesystem;
using game::AppData;

constexpr int32_t kPlanes = 500;
constexpr int32_t kParts = 2000;

// The squadron's game over a fresh record store in a folder of its own.
class SquadronWorld {
 public:
  SquadronWorld() : folders_("skybase-save-bench") {
    AppData& app = AppData::GetInstance();
    orvel::RecordStore::CreateRecordStore();
    app.InitSystemSaveData();
    app.save_ = AppData::NewGameSave();
    app.save_->strs[AppData::SAVES_NAME] = orvel::String(u"Wing");
    Tables(app);
    sys::Array<std::shared_ptr<game::Character>> pilots(10);
    for (int32_t i = 0; i < pilots.Length(); ++i) {
      pilots[i] = std::make_shared<game::Character>(i);
      pilots[i]->name_ = orvel::String(u"Pilot");
    }
    app.characters_ = pilots;
    for (int32_t i = 0; i < kPlanes; ++i) {
      auto plane = std::make_shared<game::Airplane>(app.airplaneData_[0]);
      plane->id_ = i;
      plane->specialEffects_ = {{1, 10, 0, 1}, {2, 5, 1, 0}};
      for (int32_t k = 0; k < 6; ++k) plane->scorchingList_.push_back({k, 1, k * 3, -k});
      app.airplanes_.push_back(plane);
    }
    for (int32_t i = 0; i < kParts; ++i) {
      auto part = std::make_shared<game::Parts>(app.partsData_[1]);
      part->SetQuality(i % 4);
      part->level_ = 1 + i % 99;
      part->exp_ = i;
      part->reinforceSlot_[0].itemId_ = 12;
      part->reinforceSlot_[0].specks_ =
          game::Parts::IntTable{game::Parts::IntArray{12, 6}, game::Parts::IntArray{14, 3}};
      part->specialEffects_ = sys::Array<game::Parts::IntArray>{game::Parts::IntArray{4, 15, 1, 0}};
      app.parts_.push_back(part);
    }
    // The first save makes the record the later ones keep as their backup.
    app.SaveGame(false, true);
    record_ = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1 + AppData::currentSaveSlot_);
  }
  ~SquadronWorld() {
    // The game state goes first: its destructor reads a clock that is gone at exit.
    AppData::ResetForTest();
    orvel::RecordStore::ResetForTest();
  }
  SquadronWorld(const SquadronWorld&) = delete;
  SquadronWorld& operator=(const SquadronWorld&) = delete;

  const orvel::ByteArray& Record() const { return record_; }
  const fs::path& Root() const { return folders_.Root(); }

 private:
  // One aircraft model and a weapon of a weapon category with two
  // material slots.
  static void Tables(AppData& app) {
    auto model = std::make_shared<game::AirplaneData>();
    model->id_ = 0;
    model->name_ = orvel::String(u"Kite");
    model->speck_[game::AirplaneData::SPECK_AP] = 300;
    model->speck_[game::AirplaneData::SPECK_STRENGTH] = 100;
    app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{model};
    benchkit::InstallGunTables(app, 1);
  }

  benchkit::BenchFolders folders_;
  orvel::ByteArray record_;
};

// Made by the first benchmark that needs it, kept for the run.
std::optional<SquadronWorld> gWorld;

SquadronWorld& World() {
  if (!gWorld) gWorld.emplace();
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
