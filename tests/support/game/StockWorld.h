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
#include "tests/support/game/GameWorld.h"

namespace gametest {

class StockWorld : public ScriptWorld {
 protected:
  static constexpr int32_t QUALITIES = 3;
  static constexpr int32_t PARTS_CATEGORY = 0;
  static constexpr int32_t ARMS_CATEGORY = 1;

  // Item id with its category, flags, price and value; a stack of 0 at each
  // quality.
  std::shared_ptr<game::ItemData> AddItemRecord(int32_t id, int32_t category, int32_t flag, int64_t price = 0,
                                                int32_t value = 0);

  std::shared_ptr<game::PartsData> AddPartsModel(int32_t id, bool arms, int64_t price = 0, int32_t value = 0);

  // Categories 0 (parts) and 1 (weapons) when the table lacks them.
  void AddPartsCategories();

  std::shared_ptr<game::Parts> NewParts(int32_t modelId) {
    return std::make_shared<game::Parts>(App().partsData_[modelId]);
  }

  // One built storage floor holding capacity goods; returns the floor.
  game::HangarFloorPtr AddStoreFloor(int32_t capacity, int32_t state = game::HangarFloor::STATE_BUILT);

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
