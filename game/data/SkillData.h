#pragma once
// A skill of the skill table. The pilot records size their skill rows by
// the table and check the skill ids they read against it.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class SkillData : public BaseData {
 public:
  static constexpr int32_t TYPE_PASSIVE = 0;
  static constexpr int32_t TYPE_ACTIVE = 1;

  SkillData() = default;

  int32_t type_ = TYPE_PASSIVE;
};

using SkillDataPtr = std::shared_ptr<SkillData>;

}  // namespace game
