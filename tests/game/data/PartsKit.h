#pragma once
// A game world for the part tests: part categories (0 plain parts with two
// material slots and specks 2 and 4, 1 counted weapons with magazine 6,
// 2 parts without material slots), attack attributes 0 to 3 (3 with arms
// icon 33), reinforcement groups 0 <- 1 <- 2, special effects and materials
// made to order, and part models loaded from PartsRow lines.

#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/data/AttributeData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/ReinforceGroupData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Parts.h"
#include "tests/game/core/GameWorld.h"
#include "tests/game/data/DataKit.h"
#include "tests/support/Bytes.h"

namespace gametest {

class PartsWorld : public ScriptWorld {
 protected:
  static constexpr int32_t PLAIN = 0;
  static constexpr int32_t ARMS = 1;
  static constexpr int32_t NO_SLOT = 2;

  void SetUp() override {
    ScriptWorld::SetUp();
    game::AppData& app = App();
    app.partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>(3);
    for (int32_t c = 0; c < 3; ++c) {
      auto category = std::make_shared<game::PartsCategoryData>();
      category->id_ = c;
      category->materialSlot_ = c == NO_SLOT ? 0 : 2;
      category->magazine_ = c == ARMS ? 6 : 0;
      category->icon_ = 10 + c;
      category->specks_ = game::IntArray{game::PartsData::SPECK_HP, game::PartsData::SPECK_SPEED};
      category->reinforceGroup_ = c == ARMS ? 2 : 0;
      if (c == ARMS) {
        category->flag_ = game::PartsCategoryData::FLAG_ARMS;
      }
      app.partsCategoryData_[c] = category;
    }
    app.attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>(4);
    for (int32_t a = 0; a < 4; ++a) {
      auto attribute = std::make_shared<game::AttributeData>();
      attribute->flag_ = game::AttributeData::FLAG_ATTACK;
      attribute->armsIcon_ = a == 3 ? 33 : a;
      app.attributeData_[a] = attribute;
    }
    app.reinforceGroupData_ = sys::Array<std::shared_ptr<game::ReinforceGroupData>>(3);
    for (int32_t g = 0; g < 3; ++g) {
      app.reinforceGroupData_[g] = std::make_shared<game::ReinforceGroupData>(
          orvel::String::FromUtf8(std::to_string(g) + "\tgroup\t" + std::to_string(g - 1) + "\t0"));
    }
  }

  // The model of a PartsRow line, placed at its id.
  std::shared_ptr<game::PartsData> AddModel(const RowKit& row) {
    auto model = std::make_shared<game::PartsData>(row.Line());
    Put(App().partsData_, model->id_, model);
    return model;
  }

  // A special effect on a part speck, flat or bad as asked.
  std::shared_ptr<game::SpecialEffectData> AddEffect(int32_t id, int32_t partsSpeck, int32_t flag = 0) {
    auto effect = std::make_shared<game::SpecialEffectData>();
    effect->id_ = id;
    effect->partsSpeck_ = partsSpeck;
    effect->flag_ = flag;
    Put(App().specialEffectData_, id, effect);
    return effect;
  }

  // A material whose rows for group `group` are `rows` ("9,0,30&12,4,0,5").
  std::shared_ptr<game::ItemData> AddMaterial(int32_t id, int32_t group, const char* rows) {
    auto item = std::make_shared<game::ItemData>();
    item->id_ = id;
    item->category_ = game::ItemData::CATEGORY_MATERIAL;
    item->reinforceTable_ = sys::Array<game::IntTable>(group + 1);
    for (int32_t g = 0; g <= group; ++g) item->reinforceTable_[g] = game::IntTable(0);
    item->reinforceTable_[group] = game::EventData::ReadScript(orvel::String::FromUtf8(rows));
    Put(App().itemData_, id, item);
    return item;
  }

  // The elements, for comparisons; empty for a null array.
  static std::vector<int32_t> Ints(const game::IntArray& a) {
    std::vector<int32_t> out;
    for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) out.push_back(a[i]);
    return out;
  }

  template <class T>
  static void Put(sys::Array<std::shared_ptr<T>>& table, int32_t id, const std::shared_ptr<T>& record) {
    if (table.IsNull() || table.Length() <= id) {
      sys::Array<std::shared_ptr<T>> grown(id + 1);
      for (int32_t i = 0; !table.IsNull() && i < table.Length(); ++i) grown[i] = table[i];
      table = grown;
    }
    table[id] = record;
  }
};

}  // namespace gametest
