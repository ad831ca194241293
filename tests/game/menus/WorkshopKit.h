#pragma once
// What the workshop and laboratory screens work on, made over the menu
// bench's new game: an idle floor of a model, an owned aircraft of the
// demo content's first model with a given number of part slots, loose
// parts of the content's part models, analysable item stacks, and a save
// and load of the whole game.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/io/store/RecordStore.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace gametest {

struct WorkshopKit {
  using AppData = game::AppData;

  // A finished idle floor of model (2 workshop, 3 laboratory).
  static game::HangarFloorPtr Floor(int32_t model) {
    return AppData::GetInstance().hangar_->BuildFloor(model, nullptr, true, 0);
  }
  // An idle floor of model: one that is, else the first of the model with
  // its task dropped, else a new one (so that repeated openings build no
  // floor after floor).
  static game::HangarFloorPtr Idle(int32_t model) {
    const auto& hangar = AppData::GetInstance().hangar_;
    if (auto idle = hangar->GetIdleFloor(model)) return idle;
    const auto floors = hangar->GetFloors(model, true);
    if (floors.empty()) return Floor(model);
    floors[0]->laboTask_.workData_.clear();
    floors[0]->laboTask_.Stop();
    return floors[0];
  }
  // An owned aircraft of the content's first model, all its part slots
  // empty; the second form gives the model `slots` part slots.
  static std::shared_ptr<game::Airplane> Plane() { return Plane(FirstModel()->speck_[game::AirplaneData::SPECK_PARTS]); }
  static std::shared_ptr<game::AirplaneData> FirstModel() {
    const auto& table = AppData::GetInstance().airplaneData_;
    for (int32_t i = 0; i < table.Length(); ++i) {
      if (table[i]) return table[i];
    }
    return nullptr;
  }
  static std::shared_ptr<game::Airplane> Plane(int32_t slots) {
    AppData& app = AppData::GetInstance();
    const auto model = FirstModel();
    model->speck_[game::AirplaneData::SPECK_PARTS] = slots;
    auto plane = std::make_shared<game::Airplane>(model);
    for (int32_t i = 0; i < plane->parts_[0].Length(); ++i) plane->parts_[0][i] = nullptr;
    plane->Regist();
    app.airplanes_.push_back(plane);
    return plane;
  }
  // The part models of the content that are no weapons, in table order.
  static std::vector<std::shared_ptr<game::PartsData>> PartModels() {
    std::vector<std::shared_ptr<game::PartsData>> models;
    const auto& table = AppData::GetInstance().partsData_;
    for (int32_t i = 0; i < table.Length(); ++i) {
      if (table[i] && std::make_shared<game::Parts>(table[i])->IsParts()) models.push_back(table[i]);
    }
    return models;
  }
  // A loose part of the k-th part model (cycling over them).
  static game::PartsPtr Loose(size_t k) {
    const auto models = PartModels();
    auto part = std::make_shared<game::Parts>(models[k % models.size()]);
    AppData::GetInstance().AddStockParts(part, false);
    return part;
  }
  // Makes the stack at index analysable, finding found items of the
  // stack at foundIndex (none for -1) at a success ratio, and gives it
  // stock pieces.
  static std::shared_ptr<game::Item> Analysable(size_t index, int32_t ratio, int32_t foundIndex, int64_t stock) {
    AppData& app = AppData::GetInstance();
    const auto& item = app.items_[index];
    const auto& record = item->GetData();
    record->analyzeItem_ = foundIndex < 0 ? -1 : app.items_[static_cast<size_t>(foundIndex)]->itemId_;
    record->analyzeItemNum_ = 2;
    record->analyzeRatio_ = ratio;
    record->analyzeCost_ = 5000;
    record->analyzePotentType_ = -1;
    item->AddStock(stock - item->GetStock());
    return item;
  }
  // Every part the player owns: loose, and fitted to the aircraft.
  static std::vector<game::PartsPtr> OwnedParts() {
    const AppData& app = AppData::GetInstance();
    std::vector<game::PartsPtr> owned(app.parts_.begin(), app.parts_.end());
    for (const auto& plane : app.airplanes_) {
      for (int32_t i = 0; plane && i < plane->parts_[0].Length(); ++i) {
        if (plane->parts_[0][i]) owned.push_back(plane->parts_[0][i]);
      }
    }
    return owned;
  }
  // The game saved and loaded again, as a later start loads it.
  static void SaveAndLoad() {
    AppData& app = AppData::GetInstance();
    app.SaveGame(false, true);
    const auto record = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
    app.LoadGame(0, record);
  }
};

}  // namespace gametest
