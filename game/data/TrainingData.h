#pragma once
// A kind of pilot training, found when its terms hold or a script finds it.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class TrainingData : public BaseData {
 public:
  TrainingData() = default;

  // Found (new when it was unfound); its script runs with pop-ups and the
  // name as the text argument.
  void Find();

  String name_;
  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
  IntTable execsScript_ = IntTable(0);
};

using TrainingDataPtr = std::shared_ptr<TrainingData>;

}  // namespace game
