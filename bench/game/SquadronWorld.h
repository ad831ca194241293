#pragma once
// A squadron's game over a fresh record store in a folder of its own: a
// number of aircraft (each with two special effects and six scorch marks)
// and owned weapons (each with a filled reinforcement slot and a special
// effect), ten pilots, one aircraft model and the gun tables, saved once so
// that the record exists. One world at a time: the game state is the
// process's one AppData.

#include <cstdint>
#include <memory>
#include <string>

#include "bench/game/BenchFolders.h"
#include "bench/game/BenchTables.h"
#include "framework/io/store/RecordStore.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace benchkit {

class SquadronWorld {
 public:
  SquadronWorld(const std::string& folder, int32_t planes, int32_t parts)
      : folders_(folder), planes_(planes), parts_(parts) {
    game::AppData& app = game::AppData::GetInstance();
    orvel::RecordStore::CreateRecordStore();
    app.InitSystemSaveData();
    app.save_ = game::AppData::NewGameSave();
    app.save_->strs[game::AppData::SAVES_NAME] = orvel::String(u"Wing");
    Tables(app);
    sys::Array<std::shared_ptr<game::Character>> pilots(10);
    for (int32_t i = 0; i < pilots.Length(); ++i) {
      pilots[i] = std::make_shared<game::Character>(i);
      pilots[i]->name_ = orvel::String(u"Pilot");
    }
    app.characters_ = pilots;
    for (int32_t i = 0; i < planes; ++i) {
      auto plane = std::make_shared<game::Airplane>(app.airplaneData_[0]);
      plane->id_ = i;
      plane->specialEffects_ = {{1, 10, 0, 1}, {2, 5, 1, 0}};
      for (int32_t k = 0; k < 6; ++k) plane->scorchingList_.push_back({k, 1, k * 3, -k});
      app.airplanes_.push_back(plane);
    }
    for (int32_t i = 0; i < parts; ++i) {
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
    record_ = orvel::RecordStore::ReadRecord(game::AppData::RS_SYSTEM,
                                             game::AppData::RSSYS_SAVE1 + game::AppData::currentSaveSlot_);
  }
  ~SquadronWorld() {
    // The game state goes first: its destructor reads a clock that is gone at exit.
    game::AppData::ResetForTest();
    orvel::RecordStore::ResetForTest();
  }
  SquadronWorld(const SquadronWorld&) = delete;
  SquadronWorld& operator=(const SquadronWorld&) = delete;

  // The game save's record as the first save wrote it.
  const orvel::ByteArray& Record() const { return record_; }
  const std::filesystem::path& Root() const { return folders_.Root(); }
  int32_t Planes() const { return planes_; }
  int32_t Parts() const { return parts_; }

 private:
  // One aircraft model and a weapon of a weapon category with two
  // material slots.
  static void Tables(game::AppData& app) {
    app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{KiteModel()};
    InstallGunTables(app, 1);
  }

  BenchFolders folders_;
  int32_t planes_;
  int32_t parts_;
  orvel::ByteArray record_;
};

}  // namespace benchkit
