#pragma once
// A campaign: the scripts of its first and later successes and failures.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class CampaignData : public BaseData {
 public:
  CampaignData() = default;

  IntTable successFirstScript_ = IntTable(0);
  IntTable successNormalScript_ = IntTable(0);
  IntTable failureFirstScript_ = IntTable(0);
  IntTable failureNormalScript_ = IntTable(0);
};

using CampaignDataPtr = std::shared_ptr<CampaignData>;

}  // namespace game
