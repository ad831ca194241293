#pragma once
// The squadron the save benchmarks save: 500 aircraft (each with two
// special effects and six scorch marks) and 2,000 owned weapons (each with
// a filled reinforcement slot and a special effect), over a fresh record
// store in a folder of its own, saved once so that later saves keep a
// backup.

#include <filesystem>
#include <memory>

#include "bench/game/BenchFolders.h"
#include "bench/game/BenchTables.h"
#include "framework/io/store/RecordStore.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/Character.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace benchkit {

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
    InstallGunTables(app, 1);
  }

  BenchFolders folders_;
  orvel::ByteArray record_;
};

}  // namespace benchkit
