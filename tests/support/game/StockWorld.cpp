/*
 * Puts item records, part models and storage floors into the tables of App(), where an entry's
 * index is its id. A table too short for an id is grown first with its old entries kept, so ids
 * may come in any order and leave gaps. Items take two steps: itemIndexTable_ gives, by id and
 * quality, the position in items_ where the stack lies.
 */
#include "tests/support/game/StockWorld.h"

namespace gametest {

// With items_ empty, id 5 grows both tables to 6 entries and gets the row {0, 1, 2}; the next
// record added gets {3, 4, 5}. Adding an id again replaces its record and row but leaves the
// earlier stacks in items_.
std::shared_ptr<game::ItemData> StockWorld::AddItemRecord(int32_t id, int32_t category, int32_t flag, int64_t price,
                                                          int32_t value) {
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
    // Read before the push_back below, so it is the position the new stack will take.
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

std::shared_ptr<game::PartsData> StockWorld::AddPartsModel(int32_t id, bool arms, int64_t price, int32_t value) {
  game::AppData& app = App();
  auto model = std::make_shared<game::PartsData>();
  model->id_ = id;
  model->category_ = arms ? ARMS_CATEGORY : PARTS_CATEGORY;
  model->price_ = price;
  // The entry is an int8_t, so value can be at most 127.
  if (value > 0) model->appearTechnology_ = sys::Array<int8_t>{static_cast<int8_t>(value)};
  AddPartsCategories();
  model->name_ = orvel::String(u"Part");
  Grow(app.partsData_, id);
  app.partsData_[id] = model;
  return model;
}

void StockWorld::AddPartsCategories() {
  game::AppData& app = App();
  Grow(app.partsCategoryData_, ARMS_CATEGORY);
  for (int32_t c : {PARTS_CATEGORY, ARMS_CATEGORY}) {
    // A category already in the table stays as it is, so repeated calls add nothing.
    if (app.partsCategoryData_[c]) continue;
    auto category = std::make_shared<game::PartsCategoryData>();
    category->id_ = c;
    category->flag_ = c == ARMS_CATEGORY ? game::PartsCategoryData::FLAG_ARMS : 0;
    app.partsCategoryData_[c] = category;
  }
}

game::HangarFloorPtr StockWorld::AddStoreFloor(int32_t capacity, int32_t state) {
  game::AppData& app = App();
  if (!app.hangar_) {
    // A grid of only the storage floors added here, row by row.
    app.hangar_ = std::make_shared<game::Hangar>();
    app.hangar_->floors_ = sys::Array<sys::Array<game::HangarFloorPtr>>(0);
  }
  auto data = std::make_shared<game::FloorData>();
  data->flag_ = game::FloorData::FLAG_STORE;
  data->data_ = game::IntTable(1);
  data->data_[0] = game::IntArray{capacity};
  auto& floors = app.hangar_->floors_;
  // Each storage floor is a model of its own, so each keeps its capacity.
  const int32_t model = 4 + floors.Length();
  // The first floor in an empty hangar gets model 4, the second 5.
  data->id_ = model;
  // Never shorter than the present table: for model 4, a table of 3 becomes 5 long and one of 10
  // stays 10.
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
  // floors is a reference, so this puts the longer grid into the hangar itself.
  floors = grown;
  return floor;
}

}  // namespace gametest
