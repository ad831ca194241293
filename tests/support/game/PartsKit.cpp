/*
 * Fills the game data with a few tables small enough for a test to know by heart, then lets the
 * test add records of its own. SetUp lays down categories, attributes and reinforcement groups
 * over the script world's data. The Add methods build one record each, hand it to Put with its id
 * and return the shared pointer, so a test can still change a record that is in its table.
 */
#include "tests/support/game/PartsKit.h"

namespace gametest {

void PartsWorld::SetUp() {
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
    // Attributes 0 to 2 have an icon equal to their index; 33 on the last one shows whether a
    // caller reads the icon or the index.
    attribute->armsIcon_ = a == 3 ? 33 : a;
    app.attributeData_[a] = attribute;
  }
  app.reinforceGroupData_ = sys::Array<std::shared_ptr<game::ReinforceGroupData>>(3);
  for (int32_t g = 0; g < 3; ++g) {
    // The third column is the group before this one: group 2 reads "2, group, 1, 0" and group 0
    // gets -1, which ends the chain.
    app.reinforceGroupData_[g] = std::make_shared<game::ReinforceGroupData>(
        orvel::String::FromUtf8(std::to_string(g) + "\tgroup\t" + std::to_string(g - 1) + "\t0"));
  }
}

std::shared_ptr<game::PartsData> PartsWorld::AddModel(const RowKit& row) {
  auto model = std::make_shared<game::PartsData>(row.Line());
  Put(App().partsData_, model->id_, model);
  return model;
}

std::shared_ptr<game::SpecialEffectData> PartsWorld::AddEffect(int32_t id, int32_t partsSpeck, int32_t flag) {
  auto effect = std::make_shared<game::SpecialEffectData>();
  effect->id_ = id;
  effect->partsSpeck_ = partsSpeck;
  effect->flag_ = flag;
  Put(App().specialEffectData_, id, effect);
  return effect;
}

std::shared_ptr<game::ItemData> PartsWorld::AddMaterial(int32_t id, int32_t group, const char* rows) {
  auto item = std::make_shared<game::ItemData>();
  item->id_ = id;
  item->category_ = game::ItemData::CATEGORY_MATERIAL;
  item->reinforceTable_ = sys::Array<game::IntTable>(group + 1);
  // Groups below the asked one get a table of no rows instead of a null entry: group 2 makes three
  // tables, of which 0 and 1 are empty.
  for (int32_t g = 0; g <= group; ++g) item->reinforceTable_[g] = game::IntTable(0);
  item->reinforceTable_[group] = game::EventData::ReadScript(orvel::String::FromUtf8(rows));
  Put(App().itemData_, id, item);
  return item;
}

std::vector<int32_t> PartsWorld::Ints(const game::IntArray& a) {
  std::vector<int32_t> out;
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) out.push_back(a[i]);
  return out;
}

}  // namespace gametest
