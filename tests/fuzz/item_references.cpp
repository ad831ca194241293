// The save and upload records of an item stack, and object references read
// in their two passes, against small tables and owner lists (items 0 to 3 of
// the first two kinds, aircraft models 0 and 1 with one owned aircraft, two
// pilots, two loose parts of model 5). The first byte picks the reader.
// Properties: damage gives the system's errors only, never an out-of-range
// read; a record or reference that loads writes bytes that load again and
// write the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace {

// Runs its body once per process: the save it creates is also the flag that makes later calls
// return at the first test. The tables and owner lists therefore outlive an input, and whatever
// one input changed in them the next would meet.
void World() {
  game::AppData& app = game::AppData::GetInstance();
  if (app.save_) return;
  app.sysSave_.reset();
  app.save_ = game::AppData::NewGameSave();
  app.save_->ints[game::AppData::SAVEI_SAVEDATA_VERSION] = 16;
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(4);
  for (int32_t i = 0; i < app.itemData_.Length(); ++i) {
    app.itemData_[i] = std::make_shared<game::ItemData>();
    app.itemData_[i]->id_ = i;
    // Categories alternate: items 0 and 2 get category 0, items 1 and 3 get category 1.
    app.itemData_[i]->category_ = i % 2;
  }
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>(2);
  for (int32_t i = 0; i < app.airplaneData_.Length(); ++i) {
    app.airplaneData_[i] = std::make_shared<game::AirplaneData>();
    app.airplaneData_[i]->id_ = i;
    app.airplaneData_[i]->speck_[game::AirplaneData::SPECK_AP] = 100;
    app.airplaneData_[i]->speck_[game::AirplaneData::SPECK_STRENGTH] = 100;
  }
  // The one owned aircraft is of model 1 but sits at position 0, so a list position and a model id
  // cannot be mistaken for each other unnoticed.
  app.airplanes_ = {std::make_shared<game::Airplane>(app.airplaneData_[1])};
  app.characters_ = sys::Array<std::shared_ptr<game::Character>>(2);
  for (int32_t i = 0; i < app.characters_.Length(); ++i) app.characters_[i] = std::make_shared<game::Character>(i);
  app.partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>(1);
  app.partsCategoryData_[0] = std::make_shared<game::PartsCategoryData>();
  // Only slot 5 is given a record, so ids 0 to 4 are within the table's length but have no model
  // set here.
  app.partsData_ = sys::Array<std::shared_ptr<game::PartsData>>(6);
  app.partsData_[5] = std::make_shared<game::PartsData>();
  app.partsData_[5]->id_ = 5;
  // Two separate objects share one model record, so the model id alone does not tell which part is
  // meant.
  app.parts_ = {std::make_shared<game::Parts>(app.partsData_[5]), std::make_shared<game::Parts>(app.partsData_[5])};
}

// Comparing the lengths first keeps b[i] in range; two empty arrays count as the same.
bool Same(const orvel::ByteArray& a, const orvel::ByteArray& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

orvel::InputStreamPtr In(const orvel::ByteArray& bytes) { return std::make_shared<orvel::ByteArrayInputStream>(bytes); }

orvel::ByteArray WriteItem(const game::Item& item, bool upload) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  if (upload) {
    item.SerializeUpload(os);
  } else {
    item.Serialize(os);
  }
  return os->ToByteArray();
}

// The flag must match the one the bytes were written with. Errors pass through to the caller,
// which decides whether they are allowed.
game::Item ReadItem(const orvel::ByteArray& bytes, bool upload) {
  game::Item item;
  if (upload) {
    item.DeserializeUpload(In(bytes));
  } else {
    item.Deserialize(In(bytes));
  }
  return item;
}

void Items(const orvel::ByteArray& bytes, bool upload) {
  game::Item first;
  try {
    first = ReadItem(bytes, upload);
  } catch (const sys::Exception&) {
    return;
  }
  const orvel::ByteArray written = WriteItem(first, upload);
  // The comparison is with the first writing, not with the input. This read stands outside the
  // try, so an error on bytes the item itself wrote ends the run as a failure.
  if (!Same(WriteItem(ReadItem(written, upload), upload), written)) std::abort();
}

// Both passes over one stream of references, up to eight of them.
std::vector<game::DataPackPtr> ReadPacks(const orvel::ByteArray& bytes) {
  const auto in = In(bytes);
  std::vector<game::DataPackPtr> packs;
  game::DataPack::BeginDeserialize();
  // Bytes left are checked only between references, so one cut short is met inside Deserialize.
  // Empty input gives an empty list.
  for (int32_t i = 0; i < 8 && in->Remaining() > 0; ++i) {
    auto pack = std::make_shared<game::DataPack>();
    pack->Deserialize(in);
    packs.push_back(pack);
  }
  game::DataPack::EndDeserialize();
  return packs;
}

orvel::ByteArray WritePacks(const std::vector<game::DataPackPtr>& packs) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  for (const auto& pack : packs) pack->Serialize(os);
  return os->ToByteArray();
}

void References(const orvel::ByteArray& bytes) {
  std::vector<game::DataPackPtr> first;
  orvel::ByteArray written;
  try {
    first = ReadPacks(bytes);
    // Writing is inside the try as well, so a system error here counts as a refusal, unlike in
    // Items.
    written = WritePacks(first);
  } catch (const sys::Exception&) {
    // An error in ReadPacks skips its EndDeserialize, so the pass is begun anew before the next
    // input.
    game::DataPack::BeginDeserialize();
    return;
  }
  if (game::DataPack::GetPendingCount() != 0) std::abort();
  // At most eight references were written, so the cap in ReadPacks cannot cut the second reading
  // short.
  if (!Same(WritePacks(ReadPacks(written)), written)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no reader to pick, and size - 1 below would wrap around.
  if (size == 0) return 0;
  World();
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data + 1, size - 1));
  // For example, a first byte of 7 gives 1, the upload record, and 5 gives 2, the references.
  switch (data[0] % 3) {
    case 0: Items(bytes, false); break;
    case 1: Items(bytes, true); break;
    default: References(bytes); break;
  }
  return 0;
}
