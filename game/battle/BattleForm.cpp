#include "game/battle/BattleForm.h"

#include "game/core/AppData.h"

namespace game {

BattleForm::BattleForm() : orvel::FormBase(AppData::FORMID_BATTLE) {}

void BattleForm::OnPutPotence(const std::shared_ptr<FieldUnit>& unit,
                              const std::vector<std::shared_ptr<SkillData>>& skills,
                              const sys::Array<int32_t>& impactPoint) {
  potenceNotices_.push_back({unit, skills, impactPoint});
}

// Events 2 to 4 act on the battle's units; a battle without units takes none.
bool BattleForm::OnEffectEvent(const EffectEvent& /*evt*/) { return false; }

}  // namespace game
