#pragma once
// Prize pools for the lottery over the demo content, the content's own
// prize items taken out of the draw (the pools' items are the only ones a
// test counts): materials and tools with their stacks, the
// content's enabled part models (the factory flag makes every part
// acquirable), aircraft models of their own (common ones and rare ones,
// each of its own image and container) and the aircraft lot the content
// lacks, and its two tickets as plain tools.

#include <cstdint>
#include <memory>
#include <string>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/LotData.h"
#include "game/data/PartsData.h"
#include "game/model/Item.h"

namespace testsupport {

struct LotteryPools {
  // Ids of the records the pools add.
  static constexpr int32_t FIRST_MATERIAL = 940;
  static constexpr int32_t FIRST_TOOL = 950;
  static constexpr int32_t ITEMS = 8;
  static constexpr int32_t PARTS = 12;
  static constexpr int32_t COMMON_PLANES = 6;
  static constexpr int32_t RARE_PLANES = 6;

  template <class T>
  static void Put(sys::Array<std::shared_ptr<T>>& table, int32_t id, const std::shared_ptr<T>& record) {
    if (table.IsNull() || table.Length() <= id) {
      sys::Array<std::shared_ptr<T>> grown(id + 1);
      for (int32_t i = 0; !table.IsNull() && i < table.Length(); ++i) grown[i] = table[i];
      table = grown;
    }
    table[id] = record;
  }
  template <class T>
  static void Append(sys::Array<std::shared_ptr<T>>& row, const std::shared_ptr<T>& record) {
    Put(row, row.IsNull() ? 0 : row.Length(), record);
  }

  // An item record of the lotteries with its stacks (none in stock).
  static std::shared_ptr<game::ItemData> AddItem(game::AppData& app, int32_t id, int32_t category, int32_t icon) {
    auto record = std::make_shared<game::ItemData>();
    record->id_ = id;
    record->category_ = category;
    record->icon_ = icon;
    record->name_ = orvel::String(u"景品") + orvel::String(std::to_string(id).c_str());
    record->isLottery_ = true;
    record->state_ = game::BaseData::STATE_FINDED;
    record->value_ = 0;
    record->lotValue_ = 0;
    record->composeDurability_ = -1;
    Put(app.itemData_, id, record);
    if (app.itemDataTable_.IsNull() || app.itemDataTable_.Length() <= category) {
      sys::Array<sys::Array<std::shared_ptr<game::ItemData>>> grown(category + 1);
      for (int32_t i = 0; !app.itemDataTable_.IsNull() && i < app.itemDataTable_.Length(); ++i) {
        grown[i] = app.itemDataTable_[i];
      }
      app.itemDataTable_ = grown;
    }
    Append(app.itemDataTable_[category], record);
    if (app.itemIndexTable_.IsNull() || app.itemIndexTable_.Length() <= id) {
      game::IntTable grown(id + 1);
      for (int32_t i = 0; !app.itemIndexTable_.IsNull() && i < app.itemIndexTable_.Length(); ++i) {
        grown[i] = app.itemIndexTable_[i];
      }
      app.itemIndexTable_ = grown;
    }
    game::IntArray row(3);
    for (int32_t q = 0; q < 3; ++q) {
      row[q] = static_cast<int32_t>(app.items_.size());
      auto item = std::make_shared<game::Item>(record);
      item->quality_ = q;
      item->id_ = row[q];
      item->stock_ = 0;
      app.items_.push_back(item);
    }
    app.itemIndexTable_[id] = row;
    return record;
  }

  // Once per game: a second call finds the pools in place.
  static void Install(game::AppData& app) {
    const auto& items = app.itemData_;
    if (!items.IsNull() && FIRST_MATERIAL < items.Length() && items[FIRST_MATERIAL]) return;
    for (const auto& record : items) {
      if (record) record->isLottery_ = false;
    }
    for (int32_t i = 0; i < ITEMS; ++i) {
      AddItem(app, FIRST_MATERIAL + i, game::ItemData::CATEGORY_MATERIAL, 100 + i);
      AddItem(app, FIRST_TOOL + i, game::ItemData::CATEGORY_ITEM, 200 + i);
    }
    // The tickets as plain tools, out of the pools.
    for (const int32_t id : {game::LotData::ITEM_PARTS_TICKET, game::LotData::ITEM_PLANE_TICKET}) {
      auto ticket = AddItem(app, id, game::ItemData::CATEGORY_ITEM, 300 + id);
      ticket->isLottery_ = false;
      ticket->name_ = orvel::String(id == game::LotData::ITEM_PARTS_TICKET ? u"パーツ券" : u"飛行機券");
    }
    app.On(game::AppData::FLAG_FACTORY);
    int32_t parts = 0;
    for (int32_t c = 0; !app.partsDataTable_.IsNull() && c < app.partsDataTable_.Length() && parts < PARTS; ++c) {
      const auto& row = app.partsDataTable_[c];
      for (int32_t i = 0; !row.IsNull() && i < row.Length() && parts < PARTS; ++i) {
        const auto& d = row[i];
        if (!d || !d->isEnable_) continue;
        d->isLottery_ = true;
        d->state_ = game::BaseData::STATE_FINDED;
        d->appearTechnology_ = sys::Array<int8_t>(0);
        ++parts;
      }
    }
    const int32_t first = app.airplaneData_.IsNull() ? 0 : app.airplaneData_.Length();
    for (int32_t k = 0; k < COMMON_PLANES + RARE_PLANES; ++k) {
      auto model = std::make_shared<game::AirplaneData>();
      model->id_ = first + k;
      model->name_ = orvel::String(u"籤機") + orvel::String(std::to_string(k).c_str());
      model->modelNumber_ = model->name_;
      model->type_ = game::AirplaneData::TYPE_FIGHTER;
      model->image_ = k;
      model->container_ = k % 4;
      model->isLottery_ = true;
      model->state_ = game::BaseData::STATE_FINDED;
      model->appearTechnology_ = sys::Array<int8_t>{-1, -1};
      model->rare_ = k < COMMON_PLANES ? 0 : 1;
      Put(app.airplaneData_, first + k, model);
    }
    if (!RecordAt(app, game::LotData::ID_PLANE)) {
      auto lot = std::make_shared<game::LotData>();
      lot->id_ = game::LotData::ID_PLANE;
      lot->type_ = game::LotData::TYPE_AIRPLANE;
      lot->name_ = orvel::String(u"飛行機くじ");
      Put(app.lotData_, game::LotData::ID_PLANE, lot);
    }
  }
  static std::shared_ptr<game::LotData> RecordAt(game::AppData& app, int32_t id) {
    return !app.lotData_.IsNull() && id < app.lotData_.Length() ? app.lotData_[id] : nullptr;
  }
};

}  // namespace testsupport
