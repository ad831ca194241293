#pragma once
// A group of units on the field: its side, its unit slots (a slot may be
// empty) and the group it faces.

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class FieldUnit;

class FieldGroup {
 public:
  static constexpr int32_t TYPE_MY = 0;
  static constexpr int32_t TYPE_ENEMY = 1;
  static constexpr int32_t TYPE_OTHER = 2;

  int32_t type_ = TYPE_MY;
  std::vector<std::shared_ptr<FieldUnit>> units_;
  // The opposing group.
  std::weak_ptr<FieldGroup> target_;
};

using FieldGroupPtr = std::shared_ptr<FieldGroup>;

}  // namespace game
