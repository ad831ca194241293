#pragma once
// A skill of the skill table: its kind, its icon, its costs and limits per
// table level, and whether it is a bad status. The pilot records size their
// skill rows by the table and check the skill ids they read against it.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class SkillData : public BaseData {
 public:
  static constexpr int32_t TYPE_PASSIVE = 0;
  static constexpr int32_t TYPE_ACTIVE = 1;

  static constexpr int32_t FLAG_BAD = 2;

  SkillData() = default;

  // Used as a command: it has a fuel cost or a use limit at its first level
  // (-1 for none). A missing or empty list counts as none.
  bool IsSing() const {
    auto first = [](const sys::Array<int32_t>& list) { return !list.IsNull() && list.Length() > 0 ? list[0] : -1; };
    return first(fuels_) >= 0 || first(countsMax_) >= 0;
  }
  // A bad status.
  bool IsBadEnchant() const { return Check(FLAG_BAD); }

  String name_;
  int32_t type_ = TYPE_PASSIVE;
  // Frame of the common set's skill icon bank.
  int32_t icon_ = 0;
  // FUEL cost and uses per sortie at each table level.
  sys::Array<int32_t> fuels_;
  sys::Array<int32_t> countsMax_;
};

using SkillDataPtr = std::shared_ptr<SkillData>;

}  // namespace game
