#pragma once
// The game tables that the targets reading other players' pilots share: a
// pilot's wire forms name jobs, skills and items by number, and read only
// against tables that hold them.

#include <cstdint>
#include <memory>

#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/model/Item.h"

namespace fuzz {

// No save; three jobs, twenty skills, fifty item ids of which 40 holds a
// record and a stack of quality 0.
inline void PilotTables(game::AppData& app) {
  app.save_.reset();
  app.jobData_ = sys::Array<std::shared_ptr<game::JobData>>(3);
  for (int32_t i = 0; i < 3; ++i) app.jobData_[i] = std::make_shared<game::JobData>();
  app.skillData_ = sys::Array<std::shared_ptr<game::SkillData>>(20);
  for (int32_t i = 0; i < 20; ++i) app.skillData_[i] = std::make_shared<game::SkillData>();
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(50);
  app.itemData_[40] = std::make_shared<game::ItemData>();
  app.itemData_[40]->id_ = 40;
  app.itemIndexTable_ = sys::Array<game::IntArray>(50);
  app.itemIndexTable_[40] = game::IntArray{0};
  app.items_ = {std::make_shared<game::Item>(app.itemData_[40], 0)};
}

}  // namespace fuzz
