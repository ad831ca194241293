#pragma once
// A pilot job of the job table.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class JobData : public BaseData {
 public:
  JobData() = default;

  IntTable findsScript_ = IntTable(0);
};

using JobDataPtr = std::shared_ptr<JobData>;

}  // namespace game
