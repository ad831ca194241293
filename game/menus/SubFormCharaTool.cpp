// A tool used on the shown pilot of the tool's pilot screen: the tool is
// spent at once, then an animation counted in updates applies its effect
// step by step, so that the drawing can show each status climbing.

#include <algorithm>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

// The effect entry's target for energy and for the aura; a status is its
// own index.
constexpr int32_t kToolTargetEnergy = -1;
constexpr int32_t kToolTargetAura = -2;
// The update of the animation that plays the sound and takes the first step.
constexpr int32_t kToolFirstStep = 15;
// Sound effects of a use that changes something and of one that does not.
constexpr int32_t kToolSeEffect = 6;
constexpr int32_t kToolSeNoEffect = 7;
// The highest aura level.
constexpr int32_t kToolAuraMax = 9;

}  // namespace

void SubForm::startToolUse(const std::shared_ptr<Character>& pilot) {
  mode_ = 1;
  frame3_ = 0;
  switch1_ = false;
  qlist1_.clear();
  if (itemData_) itemData_->AddStock(-1);
  list2_ = IntArray(Character::STATUS_END);
  for (int32_t i = 0; i < Character::STATUS_END; ++i) list2_[i] = pilot->GetStatus(i);
  const IntArray effect = itemData_ ? itemData_->toolUseEffect_ : IntArray(0);
  if (effect.IsNull() || effect.Length() < 2) return;
  const int32_t kind = effect[0];
  const int32_t low = effect[1];
  const bool ranged = effect.Length() > 2;
  const int32_t high = ranged ? effect[2] : low;
  int32_t amount = low;
  if (ranged) amount += Util::Random(high - low + 1);
  int32_t target = kind;
  if (kind >= ItemData::USEEFF_TOUGH && kind <= ItemData::USEEFF_LUCK) {
    // A status draws again, leaning to the middle of its range.
    if (ranged) {
      const int32_t r = Util::Random(100);
      amount = r < 10 ? low : r > 89 ? high : low + (high - low) * (r - 10) / 80;
    }
  } else if (kind == ItemData::USEEFF_AURA) {
    amount = std::min(amount, kToolAuraMax - pilot->auraLevel_);
    target = kToolTargetAura;
    if (amount < 1) return;
  } else if (kind == ItemData::USEEFF_ENERGY) {
    amount = pilot->GetEnergyMax() - pilot->energy_;
    target = kToolTargetEnergy;
    if (amount < 1) return;
  } else {
    return;
  }
  qlist1_.push_back(IntArray{target, amount, amount});
}

void SubForm::stepToolAnimation() {
  const int32_t step = frame3_ + 1;  // this update's place in the animation
  ++frame3_;
  if (step < kToolFirstStep) return;
  if (step == kToolFirstStep) AppData::GetInstance().PlaySe(qlist1_.empty() ? kToolSeNoEffect : kToolSeEffect);
  const int32_t since = step - kToolFirstStep;
  bool left = false;
  for (IntArray& entry : qlist1_) {
    if (!chara_ || entry[1] <= 0) continue;
    Character& pilot = *chara_;
    if (entry[0] == kToolTargetEnergy) {
      const int32_t max = pilot.GetEnergyMax();
      const int32_t add = std::min(std::max(max / 10, 1), entry[1]);
      pilot.energy_ = std::min(pilot.energy_ + add, max);
      entry[1] -= add;
    } else if (entry[0] == kToolTargetAura) {
      if (since % 5 == 0) {
        pilot.AddAura(1);
        entry[1] -= 1;
      }
    } else if (since % 2 == 0) {
      pilot.status_[entry[0]] = static_cast<int16_t>(pilot.status_[entry[0]] + 1);
      entry[1] -= 1;
    }
    if (entry[1] > 0) left = true;
  }
  if (!left) switch1_ = true;
}

}  // namespace game
