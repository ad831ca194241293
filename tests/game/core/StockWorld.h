#pragma once
// Belongings for the stock and shop tests: item records placed at their ids
// with an owned stack per quality, part models, and a base whose storage
// floors give the store its capacity.

#include <algorithm>
#include <memory>
#include <vector>

#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/core/GameWorld.h"

namespace gametest {

class StockWorld : public ScriptWorld {
 protected:
  static constexpr int32_t QUALITIES = 3;
  static constexpr int32_t PARTS_CATEGORY = 0;
  static constexpr int32_t ARMS_CATEGORY = 1;

  // Item id with its category, flags, price and value; a stack of 0 at each
  // quality.
  std::shared_ptr<game::ItemData> AddItemRecord(int32_t id, int32_t category, int32_t flag, int64_t price = 0,
                                                int32_t value = 0) {
    game::AppData& app = App();
    auto record = std::make_shared<game::ItemData>();
    record->id_ = id;
    record->category_ = category;
    record->flag_ = flag;
    record->price_ = price;
    record->value_ = value;
    // One item of a currency stands for one unit of its count.
    record->data_ = game::IntTable{game::IntArray{1}};
    Grow(app.itemData_, id);
    Grow(app.itemIndexTable_, id);
    app.itemData_[id] = record;
    game::IntArray row(QUALITIES);
    for (int32_t q = 0; q < QUALITIES; ++q) {
      row[q] = static_cast<int32_t>(app.items_.size());
      // The game's set-up makes a stack for every quality of the row.
      auto item = std::make_shared<game::Item>(record);
      item->quality_ = q;
      item->id_ = row[q];
      item->stock_ = 0;
      app.items_.push_back(item);
    }
    app.itemIndexTable_[id] = row;
    return record;
  }

  std::shared_ptr<game::PartsData> AddPartsModel(int32_t id, bool arms, int64_t price = 0, int32_t value = 0) {
    game::AppData& app = App();
    auto model = std::make_shared<game::PartsData>();
    model->id_ = id;
    model->category_ = arms ? ARMS_CATEGORY : PARTS_CATEGORY;
    model->price_ = price;
    if (value > 0) model->appearTechnology_ = sys::Array<int8_t>{static_cast<int8_t>(value)};
    AddPartsCategories();
    model->name_ = orvel::String(u"Part");
    Grow(app.partsData_, id);
    app.partsData_[id] = model;
    return model;
  }

  // Categories 0 (parts) and 1 (weapons) when the table lacks them.
  void AddPartsCategories() {
    game::AppData& app = App();
    Grow(app.partsCategoryData_, ARMS_CATEGORY);
    for (int32_t c : {PARTS_CATEGORY, ARMS_CATEGORY}) {
      if (app.partsCategoryData_[c]) continue;
      auto category = std::make_shared<game::PartsCategoryData>();
      category->id_ = c;
      category->flag_ = c == ARMS_CATEGORY ? game::PartsCategoryData::FLAG_ARMS : 0;
      app.partsCategoryData_[c] = category;
    }
  }

  std::shared_ptr<game::Parts> NewParts(int32_t modelId) {
    return std::make_shared<game::Parts>(App().partsData_[modelId]);
  }

  // One built storage floor holding capacity goods; returns the floor.
  game::HangarFloorPtr AddStoreFloor(int32_t capacity, int32_t state = game::HangarFloor::STATE_BUILT) {
    game::AppData& app = App();
    if (!app.hangar_) app.hangar_ = std::make_shared<game::Hangar>();
    auto data = std::make_shared<game::FloorData>();
    data->flag_ = game::FloorData::FLAG_STORE;
    data->data_ = game::IntTable(1);
    data->data_[0] = game::IntArray{capacity};
    auto& floors = app.hangar_->floors_;
    // Each storage floor is a model of its own, so each keeps its capacity.
    const int32_t model = 4 + floors.Length();
    data->id_ = model;
    sys::Array<std::shared_ptr<game::FloorData>> models(std::max(app.floorData_.Length(), model + 1));
    for (int32_t i = 0; i < app.floorData_.Length(); ++i) models[i] = app.floorData_[i];
    models[model] = data;
    app.floorData_ = models;
    auto floor = std::make_shared<game::HangarFloor>();
    floor->modelId_ = model;
    floor->state_ = state;
    sys::Array<sys::Array<game::HangarFloorPtr>> grown(floors.Length() + 1);
    for (int32_t i = 0; i < floors.Length(); ++i) grown[i] = floors[i];
    grown[floors.Length()] = sys::Array<game::HangarFloorPtr>{floor};
    floors = grown;
    return floor;
  }

  int64_t Stock(int32_t itemId, int32_t quality) { return App().GetStockItem(itemId, quality); }
  game::Item& Stack(int32_t itemId, int32_t quality) { return *App().GetItem(itemId, quality); }

 private:
  template <class T>
  static void Grow(sys::Array<T>& table, int32_t id) {
    if (table.Length() > id) return;
    sys::Array<T> grown(id + 1);
    for (int32_t i = 0; i < table.Length(); ++i) grown[i] = table[i];
    table = grown;
  }
};

}  // namespace gametest
