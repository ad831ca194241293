// Packed element numbers: any int splits, builds an object of its kind or
// none, and the object packs back to its kind and id. Properties: ids the
// small tables lack give the system's errors only; a built object packs to a
// number of the same kind and id, and splitting that number again agrees.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/DataPack.h"

namespace {

// Three records of each kind; parts of one category that takes qualities
// and attributes.
void SetUpTables(game::AppData& app) {
  app.save_ = game::AppData::NewGameSave();
  app.On(game::AppData::FLAG_RANDOM_PARAM);
  sys::Array<std::shared_ptr<game::ItemData>> items(3);
  sys::Array<std::shared_ptr<game::PartsData>> parts(3);
  sys::Array<std::shared_ptr<game::AirplaneData>> planes(3);
  for (int32_t i = 0; i < 3; ++i) {
    items[i] = std::make_shared<game::ItemData>();
    items[i]->id_ = i;
    items[i]->flag_ = i == 1 ? game::ItemData::FLAG_QUALITY : 0;
    parts[i] = std::make_shared<game::PartsData>();
    parts[i]->id_ = i;
    parts[i]->isAttributeChange_ = i != 2;
    planes[i] = std::make_shared<game::AirplaneData>();
    planes[i]->id_ = i;
  }
  auto category = std::make_shared<game::PartsCategoryData>();
  category->materialSlot_ = 1;
  app.partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>{category};
  sys::Array<std::shared_ptr<game::AttributeData>> attributes(12);
  for (int32_t i = 0; i < attributes.Length(); ++i) attributes[i] = std::make_shared<game::AttributeData>();
  app.attributeData_ = attributes;
  app.itemData_ = items;
  app.partsData_ = parts;
  app.airplaneData_ = planes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  static const bool ready = (SetUpTables(app), true);
  static_cast<void>(ready);
  if (size < 4) return 0;
  int32_t value;
  std::memcpy(&value, data, 4);
  // A bonus row of the quality tables (callers pass one of their rows).
  const int32_t rows = game::AppData::QUALITY_RATIOS[game::AppData::QUALITYRATIO_PARTS].Length();
  const int32_t bonus = size > 4 ? data[4] % rows : 0;
  const int32_t priority = size > 5 ? static_cast<int8_t>(data[5]) % 13 : -1;
  const int32_t ratio = size > 6 ? static_cast<int8_t>(data[6]) : -1;
  const auto info = game::AppData::UnpackElementsInfo(value);
  if (value == -1) {
    if (info) std::abort();
    return 0;
  }
  if (!info) std::abort();
  for (const bool random : {false, true}) {
    std::shared_ptr<game::DataPack> pack;
    try {
      pack = random ? app.UnpackElements(value, bonus, priority, ratio) : app.UnpackElements(value);
    } catch (const sys::Exception&) {
      // an id the tables lack
      if ((*info)[3] < 3) std::abort();
      continue;
    }
    const int32_t kind = (*info)[0];
    if (kind < 0 || kind > 2) {
      if (pack) std::abort();
      continue;
    }
    if (!pack) std::abort();
    const auto back = game::AppData::UnpackElementsInfo(game::AppData::PackElements(*pack));
    if (!back || (*back)[0] != kind || (*back)[3] != (*info)[3]) std::abort();
    // A quality or attribute the number gives is the object's, where the
    // record takes it.
    if (kind == game::AppData::ELEMENT_PARTS && (*info)[1] != -1 && (*info)[3] != 2 && (*back)[1] != (*info)[1]) {
      std::abort();
    }
  }
  return 0;
}
