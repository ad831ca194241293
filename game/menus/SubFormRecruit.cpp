// The fee of the mercenary request screen.

#include "game/menus/SubFormRecruit.h"

namespace game {

const std::array<std::vector<int32_t>, 2> SubForm::MERCENARYREQUIRECOST = {{
    {25, 100, 50, 75},
    {10, 25, 50, 75, 100},
}};

int32_t SubForm::GetMercenaryRequireCost(int32_t category, int32_t index) const {
  if (category < 0 || category >= static_cast<int32_t>(MERCENARYREQUIRECOST.size())) return 0;
  const std::vector<int32_t>& weights = MERCENARYREQUIRECOST[static_cast<size_t>(category)];
  if (index < 0 || index >= static_cast<int32_t>(weights.size())) return 0;
  // 32-bit steps from the left, as the fee has always been counted.
  return value1_ * weights[static_cast<size_t>(index)] / 5000 * 50;
}

int32_t SubForm::GetMercenaryRequireCost() const {
  int32_t fee = 0;
  for (int32_t category = 0; category < 2; ++category) {
    if (list1_.IsNull() || list1_.Length() <= category) break;
    fee += GetMercenaryRequireCost(category, list1_[category]);
  }
  return fee;
}

void SubForm::Recruit::init() {}

bool SubForm::Recruit::update() { return true; }

}  // namespace game
