/*
 * Takes an enchantment off a fighter and, if the fighter has a live unit, starts the effect that
 * shows the loss. The overload by skill id finds the record and hands it to the overload by
 * record, which removes it and then chooses the effect's place: beside the status box while the
 * field map is the top form, otherwise in the battle form's view. The result tells only whether
 * the record was removed, so a missing unit, box or place costs the effect and still returns true.
 */
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"

namespace game {

// Removes the first match only. It returns straight from the loop, so the walk never goes on over
// a list that has just changed.
bool AppDataBattle::DelEnchant(Fighter& fighter, int32_t skillId) {
  for (const auto& enchant : fighter.enchants_) {
    if (enchant->skillId_ != skillId) continue;
    // The record leaves the list it is found in.
    const auto found = enchant;
    return DelEnchant(fighter, found);
  }
  return false;
}

bool AppDataBattle::DelEnchant(Fighter& fighter, const std::shared_ptr<Fighter::Enchant>& enchant) {
  if (!fighter.DelEnchant(enchant)) return false;
  const auto unit = fighter.unit_.lock();
  if (!unit) return true;
  // The icon of the skill, else of the item (1000 up).
  const int32_t effectId = enchant->skillId_ != -1 ? enchant->skillId_
                           : enchant->itemId_ != -1 ? enchant->itemId_ + 1000
                                                    : -1;
  const auto top = FormManager::GetInstance().GetTopForm();
  if (const auto* field = dynamic_cast<const FieldForm*>(top.get())) {
    const auto box = unit->GetStatusBox();
    if (!box) return true;
    App().AddEffectEnchantLost(field->viewScreen_, nullptr, box->x_ + box->GetWidth() / 2, box->GetHeight() / 2, 0, 200000,
                         effectId, -27, 0, 0, 0);
    return true;
  }
  auto* battle = dynamic_cast<BattleForm*>(frmBattle_.get());
  if (battle == nullptr) return true;
  const auto body = battle->GetRenderFighter(unit);
  const auto place = battle->GetEffectPosition(unit);
  if (!place) return true;
  int32_t x = (*place)[0], y = (*place)[1], h = (*place)[2];
  const int32_t depth = (*place)[3];
  int32_t bottom = 0;
  if (battle->state_ == BattleForm::STATE_BATTLE) {
    bottom = h - 10000;
  } else if (unit->GetGroupType() == FieldGroup::TYPE_ENEMY) {
    // From the balloon of the map token, falling to the foot of its cell.
    if (!unit->token_) return true;
    const auto b = unit->token_->GetFukidashiPosition();
    x = b[0];
    y = b[1];
    h = b[2];
    const size_t cell = static_cast<size_t>(unit->index_);
    // A negative index turns into a huge size_t and fails this test like one past the end; both
    // take 0 as the cell's top.
    const int32_t cellTop = cell < battle->unitCells_.size() ? battle->unitCells_[cell][1] : 0;
    bottom = y - cellTop - BattleForm::CELL_H;
  } else if (unit == battle->activeUnit_) {
    if (!body) return true;
    const auto b = body->GetFukidashiPosition();
    x = b[0];
    y = b[1];
    // With a balloon height of 200 the icon starts at 190 and falls to 130.
    h = b[2] - 10;
    bottom = b[2] - 70;
  } else {
    bottom = h - 27;
  }
  App().AddEffectEnchantLost(battle->GetEffectView(unit), body, x, y, h, depth, effectId, bottom, 0, 0, 0);
  return true;
}

}  // namespace game
