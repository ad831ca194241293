// The appearance terms of the models that the guild, the shops and the
// lottery offer once the player has come far enough.

#include <algorithm>
#include <climits>

#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/TechnologyData.h"

namespace game {

namespace {

// The level of technology i; 0 for a technology the table lacks.
int32_t TechnologyLevel(int32_t i) {
  // Null table, index out of range and empty slot all read as level 0, so a demand of level 0 is
  // met even for a technology the table lacks.
  const auto& table = AppData::GetInstance().technologyData_;
  if (table.IsNull() || i < 0 || i >= table.Length() || !table[i]) return 0;
  return table[i]->level_;
}

bool PlanComplete(int32_t plan) {
  const auto& items = AppData::GetInstance().itemData_;
  if (items.IsNull() || plan < 0 || plan >= items.Length() || !items[plan]) return false;
  return items[plan]->state_ == ItemData::STATE_COMPLETE;
}

int32_t GuildRank() {
  const auto& save = AppData::GetInstance().save_;
  return save ? save->ints[AppData::SAVEI_RANK] : 0;
}

}  // namespace

// A plan other than -1 decides alone: rank and technologies are not looked at then. Without a
// plan, the rank and each technology must hold, and a negative rank or level demands nothing.
bool ItemData::CheckAppearTerm(bool isAppearTerm, int32_t appearGuildRank, const sys::Array<int8_t>& appearTechnology,
                               int32_t appearPlan) {
  if (!isAppearTerm) return false;
  if (appearPlan != -1) return PlanComplete(appearPlan);
  if (appearGuildRank >= 0 && GuildRank() < appearGuildRank) return false;
  for (int32_t i = 0; !appearTechnology.IsNull() && i < appearTechnology.Length(); ++i) {
    if (appearTechnology[i] >= 0 && appearTechnology[i] > TechnologyLevel(i)) return false;
  }
  return true;
}

// Measures the distance to the term: above 0 the player still falls short, at 0 or below the
// demands are met on balance. INT_MIN marks a model that has no appearance term.
int32_t ItemData::GetAppearTermScore(bool isAppearTerm, int32_t appearGuildRank,
                                     const sys::Array<int8_t>& appearTechnology, int32_t appearPlan) {
  if (!isAppearTerm) return INT_MIN;
  int32_t sum = 0;
  if (appearGuildRank >= 0) {
    const int32_t d = appearGuildRank - GuildRank();
    // A rank gap counts for a third, but at least one point either way: 7 ranks short adds 2, 1
    // short adds 1, 1 beyond adds -1.
    if (d > 0) sum += std::max(d / 3, 1);
    if (d < 0) sum += std::min(-(-d / 3), -1);
  }
  for (int32_t i = 0; !appearTechnology.IsNull() && i < appearTechnology.Length(); ++i) {
    // Levels to spare in one technology offset a lack in another. Demands of 5 and 1 at level 3
    // each give 2 - 2 = 0, although CheckAppearTerm refuses them.
    if (appearTechnology[i] >= 0) sum += appearTechnology[i] - TechnologyLevel(i);
  }
  if (appearPlan == -1) return sum;
  // With a plan, the sign follows CheckAppearTerm: a complete plan turns 4 into 0 and keeps -3, an
  // incomplete one turns -3 into 1 and keeps 4.
  if (PlanComplete(appearPlan)) return sum > 0 ? 0 : sum;
  return sum < 2 ? 1 : sum;
}

}  // namespace game
