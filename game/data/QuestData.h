#pragma once
// A quest of the quest table: its scripts by stage of the quest and its state.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class QuestData : public BaseData {
 public:
  static constexpr int32_t STATE_COMPLETED = 3;

  QuestData() = default;

  IntTable findsScript_ = IntTable(0);
  IntTable execsScript_ = IntTable(0);
  IntTable successScript_ = IntTable(0);
  IntTable failureScript_ = IntTable(0);
  IntTable bossScript_ = IntTable(0);
  IntTable bossWinScript_ = IntTable(0);
  IntTable bossLoseScript_ = IntTable(0);
  IntTable goalScript_ = IntTable(0);
  int32_t state_ = STATE_UNFINDED;
};

using QuestDataPtr = std::shared_ptr<QuestData>;

}  // namespace game
