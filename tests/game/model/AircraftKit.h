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
#include "game/data/FloorData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "tests/game/core/GameWorld.h"

namespace gametest {

class AircraftWorld : public ScriptWorld {
 protected:
  static constexpr int32_t CATEGORY_ARMS = 1;

  // A model with all specks 0, no parts and no special effects, changed by
  // edit; it replaces the model at that id.
  std::shared_ptr<game::AirplaneData> AddModel(int32_t id,
                                               const std::function<void(game::AirplaneData&)>& edit = {}) {
    auto model = std::make_shared<game::AirplaneData>();
    model->id_ = id;
    model->name_ = orvel::String(u"Model");
    model->modelNumber_ = orvel::String(u"M");
    model->colorPattern_ = game::AirplaneData::COLORPAT_SOLID;
    if (edit) edit(*model);
    Place(App().airplaneData_, id, model);
    return model;
  }

  std::shared_ptr<game::PartsData> AddPartModel(int32_t id, int32_t category, bool arms) {
    auto model = std::make_shared<game::PartsData>();
    model->id_ = id;
    model->category_ = category;
    // A part is a weapon by its category; the category keeps an earlier
    // record's settings when it exists.
    auto& categories = App().partsCategoryData_;
    if (category >= categories.Length() || !categories[category]) AddCategory(category, 0);
    if (arms) categories[category]->flag_ |= game::PartsCategoryData::FLAG_ARMS;
    model->name_ = orvel::String(u"Part");
    Place(App().partsData_, id, model);
    return model;
  }

  void AddCategory(int32_t id, int32_t flag) {
    auto record = std::make_shared<game::PartsCategoryData>();
    record->id_ = id;
    record->flag_ = flag;
    record->equipMax_ = -1;  // no limit
    Place(App().partsCategoryData_, id, record);
  }

  static game::PartsPtr NewPart(const std::shared_ptr<game::PartsData>& model) {
    return std::make_shared<game::Parts>(model);
  }

  // A built floor of the floor model at a grid cell of the hangar.
  game::HangarFloorPtr AddFloor(int32_t row, int32_t column, int32_t floorModel) {
    game::AppData& app = App();
    if (!app.hangar_) app.hangar_ = std::make_shared<game::Hangar>();
    auto& floors = app.hangar_->floors_;
    if (floors.Length() <= row) Grow(floors, row);
    if (floors[row].IsNull()) floors[row] = sys::Array<game::HangarFloorPtr>(0);
    if (floors[row].Length() <= column) Grow(floors[row], column);
    Grow(app.floorData_, floorModel);
    if (!app.floorData_[floorModel]) {
      app.floorData_[floorModel] = std::make_shared<game::FloorData>();
      app.floorData_[floorModel]->id_ = floorModel;
    }
    auto floor = std::make_shared<game::HangarFloor>();
    floor->modelId_ = floorModel;
    floor->xi_ = column;
    floor->yi_ = row;
    floors[row][column] = floor;
    return floor;
  }

  static orvel::ByteArray Bytes(const std::function<void(const orvel::OutputStreamPtr&)>& write) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    write(os);
    return os->ToByteArray();
  }
  static orvel::InputStreamPtr Reader(const orvel::ByteArray& bytes) {
    return std::make_shared<orvel::ByteArrayInputStream>(bytes);
  }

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

}  // namespace gametest
