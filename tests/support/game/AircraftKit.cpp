/*
 * Fills the tables of the game state that App() returns, putting each new record at the index
 * given by its id. Place and Grow lengthen a table when needed and leave skipped entries unset.
 * Returned records are shared with the tables, so a test can go on changing them.
 */
#include "tests/support/game/AircraftKit.h"

namespace gametest {

std::shared_ptr<game::AirplaneData> AircraftWorld::AddModel(int32_t id,
                                                            const std::function<void(game::AirplaneData&)>& edit) {
  auto model = std::make_shared<game::AirplaneData>();
  model->id_ = id;
  model->name_ = orvel::String(u"Model");
  model->modelNumber_ = orvel::String(u"M");
  model->colorPattern_ = game::AirplaneData::COLORPAT_SOLID;
  model->color_ = 0;  // the table's reader never leaves the model's colour at -1
  if (edit) edit(*model);
  // The slot comes from the `id` argument, so an edit that changes id_ does not move the record.
  Place(App().airplaneData_, id, model);
  return model;
}

std::shared_ptr<game::PartsData> AircraftWorld::AddPartModel(int32_t id, int32_t category, bool arms) {
  auto model = std::make_shared<game::PartsData>();
  model->id_ = id;
  model->category_ = category;
  // A part is a weapon by its category; the category keeps an earlier
  // record's settings when it exists.
  auto& categories = App().partsCategoryData_;
  // The length is tested first, so a category past the end is never indexed. With 3 entries and
  // category 5, AddCategory grows the table to 6, which this reference sees.
  if (category >= categories.Length() || !categories[category]) AddCategory(category, 0);
  // The flag sits on the category, so it also arms parts added to it earlier; a false `arms` does
  // not clear it.
  if (arms) categories[category]->flag_ |= game::PartsCategoryData::FLAG_ARMS;
  model->name_ = orvel::String(u"Part");
  Place(App().partsData_, id, model);
  return model;
}

void AircraftWorld::AddCategory(int32_t id, int32_t flag) {
  auto record = std::make_shared<game::PartsCategoryData>();
  record->id_ = id;
  record->flag_ = flag;
  record->equipMax_ = -1;  // no limit
  Place(App().partsCategoryData_, id, record);
}

game::HangarFloorPtr AircraftWorld::AddFloor(int32_t row, int32_t column, int32_t floorModel) {
  game::AppData& app = App();
  if (!app.hangar_) app.hangar_ = std::make_shared<game::Hangar>();
  auto& floors = app.hangar_->floors_;
  if (floors.Length() <= row) Grow(floors, row);
  // A row needs an array of its own before its length is read. With no rows yet, AddFloor(2, 3, 1)
  // makes three, leaves 0 and 1 unset and gives row 2 four cells.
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

orvel::ByteArray AircraftWorld::Bytes(const std::function<void(const orvel::OutputStreamPtr&)>& write) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  write(os);
  return os->ToByteArray();
}

orvel::InputStreamPtr AircraftWorld::Reader(const orvel::ByteArray& bytes) {
  return std::make_shared<orvel::ByteArrayInputStream>(bytes);
}

}  // namespace gametest
