#pragma once
// A game world for the aircraft tests: aircraft models, part models and
// categories placed at their ids, hangar floors at grid cells, and byte
// helpers for the records.

#include <functional>
#include <memory>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/FloorData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {

class AircraftWorld : public ScriptWorld {
 protected:
  static constexpr int32_t CATEGORY_ARMS = 1;

  // A model with all specks 0, no parts and no special effects, changed by
  // edit; it replaces the model at that id.
  std::shared_ptr<game::AirplaneData> AddModel(int32_t id, const std::function<void(game::AirplaneData&)>& edit = {});

  std::shared_ptr<game::PartsData> AddPartModel(int32_t id, int32_t category, bool arms);

  void AddCategory(int32_t id, int32_t flag);

  static game::PartsPtr NewPart(const std::shared_ptr<game::PartsData>& model) {
    return std::make_shared<game::Parts>(model);
  }

  // A built floor of the floor model at a grid cell of the hangar.
  game::HangarFloorPtr AddFloor(int32_t row, int32_t column, int32_t floorModel);

  // Pilots uploaded in this game's layouts: the save's data version 16 and
  // one job.
  void UseUploadLayouts() {
    Int(game::AppData::SAVEI_SAVEDATA_VERSION) = 16;
    App().jobData_ = sys::Array<std::shared_ptr<game::JobData>>(1);
    App().jobData_[0] = std::make_shared<game::JobData>();
  }

  static orvel::ByteArray Bytes(const std::function<void(const orvel::OutputStreamPtr&)>& write);
  static orvel::InputStreamPtr Reader(const orvel::ByteArray& bytes);

 private:
  template <class T>
  static void Grow(sys::Array<T>& table, int32_t id) {
    const int32_t length = table.IsNull() ? 0 : table.Length();
    if (length > id) return;
    sys::Array<T> grown(id + 1);
    for (int32_t i = 0; i < length; ++i) grown[i] = table[i];
    table = grown;
  }
  template <class T>
  static void Place(sys::Array<std::shared_ptr<T>>& table, int32_t id, const std::shared_ptr<T>& record) {
    Grow(table, id);
    table[id] = record;
  }
};

// A world whose pilots are uploaded in this game's layouts; Pilot() flies a
// model-1 aircraft one level above its own.
class UploadWorld : public AircraftWorld {
 protected:
  void SetUp() override {
    AircraftWorld::SetUp();
    UseUploadLayouts();
    model_ = AddModel(1);
  }
  std::shared_ptr<game::Character> Pilot(const char16_t* name, int32_t level) {
    auto c = std::make_shared<game::Character>(-1);
    c->name_ = sys::String(name);
    c->job_ = 0;
    c->level_ = level;
    c->plane_ = std::make_shared<game::Airplane>(model_);
    c->plane_->level_ = level + 1;
    return c;
  }

  std::shared_ptr<game::AirplaneData> model_;
};

}  // namespace gametest
