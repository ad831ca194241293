#pragma once
// The small master tables the part and aircraft benchmarks stand on: one
// aircraft model; two part categories (the second holds weapons), four
// attacking attributes and one gun model at the given id of the part table.

#include <cstdint>
#include <memory>
#include <string>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"

namespace benchkit {

// The aircraft model of id 0: "Kite", 300 AP, strength 100.
inline std::shared_ptr<game::AirplaneData> KiteModel() {
  auto model = std::make_shared<game::AirplaneData>();
  model->id_ = 0;
  model->name_ = orvel::String(u"Kite");
  model->speck_[game::AirplaneData::SPECK_AP] = 300;
  model->speck_[game::AirplaneData::SPECK_STRENGTH] = 100;
  return model;
}

inline void InstallGunTables(game::AppData& app, int32_t gunId) {
  app.partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>(2);
  for (int32_t c = 0; c < 2; ++c) {
    auto category = std::make_shared<game::PartsCategoryData>();
    category->id_ = c;
    category->materialSlot_ = 2;
    category->magazine_ = 6;
    category->flag_ = c == 1 ? game::PartsCategoryData::FLAG_ARMS : 0;
    app.partsCategoryData_[c] = category;
  }
  app.attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>(4);
  for (int32_t a = 0; a < 4; ++a) {
    app.attributeData_[a] = std::make_shared<game::AttributeData>();
    app.attributeData_[a]->flag_ = game::AttributeData::FLAG_ATTACK;
  }
  app.partsData_ = sys::Array<std::shared_ptr<game::PartsData>>(gunId + 1);
  app.partsData_[gunId] = std::make_shared<game::PartsData>(orvel::String::FromUtf8(
      std::to_string(gunId) +
      "\tGun\t1\t0\t1\t\t0\t-1\t\t-1\t0\t0\t0\t1\t-1\t-1\t\t\t0\t1000\t\t-1\t0\t\t\t2\t0\t0\t1\t"
      "1,0,0,0,0,0,0,0,0,0,6,1,40,1,100,0,1,0\t1\t\t\t-1\t\t0\t\t\t\tA gun.\t0"));
}

}  // namespace benchkit
