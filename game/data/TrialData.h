#pragma once
// A daily-trial task: its count range and the medals at both ends.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;

class TrialData : public BaseData {
 public:
  static constexpr int32_t ID_DEPARTURE = 0;
  static constexpr int32_t ID_COMPOSE = 1;
  static constexpr int32_t ID_NEW_WORLD = 2;
  static constexpr int32_t ID_CASKET = 3;
  static constexpr int32_t ID_TRAINING = 4;
  static constexpr int32_t ID_QUEST = 5;
  static constexpr int32_t ID_PHOTO = 6;

  TrialData() = default;

  String name_;
  // {lowest count, highest count or -1}; {medal at lowest, at highest or -1}.
  IntArray counts_ = IntArray{1, -1};
  IntArray medals_ = IntArray{0, -1};
};

using TrialDataPtr = std::shared_ptr<TrialData>;

}  // namespace game
