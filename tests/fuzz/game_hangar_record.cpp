// The hangar's record of the game save: the grid, each floor with its
// slots and params, and the work orders of workshops and laboratories.
// Properties: damage gives the system's errors only; a record that loads
// can be written, and what is written reads back into the same bytes; the
// floors' update runs on whatever loaded (events, screens and effects
// included) and leaves a hangar that can still be written.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace {

std::shared_ptr<sys::VirtualClock>& TheClock() {
  static auto clock = std::make_shared<sys::VirtualClock>(5'000'000'000);
  return clock;
}

// Floor models 0 to 7 (model 4 the store), two aircraft, a loose part,
// three characters and item records 0 to 3 with one stack each, on a
// clock that only moves when told.
game::AppData& World() {
  game::AppData& app = game::AppData::GetInstance();
  if (!app.save_) {
    sys::Clock::Install(TheClock());
    orvel::ClockTime::ResetForTest();
    app.sysSave_.reset();
    app.save_ = game::AppData::NewGameSave();
    app.save_->ints[game::AppData::SAVEI_SAVEDATA_VERSION] = 16;
    app.save_->ints[game::AppData::SAVEI_RANK] = 3;
    sys::Array<std::shared_ptr<game::FloorData>> floors(8);
    for (int32_t i = 0; i < floors.Length(); ++i) {
      floors[i] = std::make_shared<game::FloorData>();
      floors[i]->id_ = i;
    }
    floors[4]->flag_ = game::FloorData::FLAG_STORE;
    floors[4]->data_ = game::IntTable{game::IntArray{10}};
    app.floorData_ = floors;
    auto planeModel = std::make_shared<game::AirplaneData>();
    planeModel->id_ = 0;
    app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{planeModel};
    app.airplanes_ = {std::make_shared<game::Airplane>(planeModel), std::make_shared<game::Airplane>(planeModel)};
    auto partsModel = std::make_shared<game::PartsData>();
    partsModel->id_ = 0;
    app.partsData_ = sys::Array<std::shared_ptr<game::PartsData>>{partsModel};
    app.parts_ = {std::make_shared<game::Parts>(partsModel)};
    sys::Array<std::shared_ptr<game::Character>> charas(3);
    for (int32_t i = 0; i < charas.Length(); ++i) charas[i] = std::make_shared<game::Character>(i);
    app.characters_ = charas;
    sys::Array<std::shared_ptr<game::ItemData>> items(4);
    app.itemIndexTable_ = game::IntTable(4);
    for (int32_t i = 0; i < items.Length(); ++i) {
      items[i] = std::make_shared<game::ItemData>();
      items[i]->id_ = i;
      items[i]->analyzeRatio_ = 30 * i;
      items[i]->analyzeItem_ = i == 3 ? 1 : -1;
      app.itemIndexTable_[i] = game::IntArray{i};
      auto stack = std::make_shared<game::Item>(items[i]);
      stack->id_ = i;
      stack->stock_ = 50;
      app.items_.push_back(stack);
    }
    app.itemData_ = items;
    auto tech = std::make_shared<game::TechnologyData>();
    tech->levelups_ = game::IntTable{game::IntArray{2, 3}};
    app.technologyData_ = sys::Array<std::shared_ptr<game::TechnologyData>>{tech};
  }
  return app;
}

std::vector<uint8_t> Write(const game::Hangar& hangar) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  hangar.Serialize(os);
  const auto bytes = os->ToByteArray();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The record read into a new hangar with both second passes; null when it
// is refused.
std::shared_ptr<game::Hangar> Load(std::span<const uint8_t> bytes) {
  auto hangar = std::make_shared<game::Hangar>();
  game::DataPack::BeginDeserialize();
  try {
    hangar->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(orvel::ByteArray::From(bytes)));
    hangar->DeserializeFinal();
    game::DataPack::EndDeserialize();
  } catch (const std::exception&) {
    game::DataPack::BeginDeserialize();
    return nullptr;
  }
  return hangar;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = World();
  const auto hangar = Load(std::span<const uint8_t>(data, size));
  if (!hangar) return 0;
  std::vector<uint8_t> first;
  try {
    first = Write(*hangar);
  } catch (const std::exception&) {
    std::abort();  // a record that loads can be saved
  }
  const auto again = Load(first);
  if (!again || Write(*again) != first) std::abort();
  // A few updates a minute apart, drawing from a fixed seed.
  game::Util::Randomize(1);
  app.hangar_ = hangar;
  for (int32_t i = 0; i < 3; ++i) {
    TheClock()->Advance(60000);
    try {
      hangar->Update();
    } catch (const std::exception&) {
      // An end screen needs a form stack, which this world has none of.
    }
  }
  try {
    Write(*hangar);
  } catch (const std::exception&) {
    std::abort();
  }
  // What the updates shed (effects, stock) does not pile up over inputs.
  app.hangar_.reset();
  app.ClearEffect3D();
  app.effect_.clear();
  for (const auto& stack : app.items_) stack->stock_ = 50;
  return 0;
}
