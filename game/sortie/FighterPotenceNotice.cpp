// A battle unit's notice of the skills whose passive effect took effect in
// a recomputation: the bottom screen of the form stack hears of it when it
// is the battle screen (with the point the hit being resolved lands) or the
// field screen.

#include <memory>
#include <vector>

#include "framework/forms/FormManagerBase.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"

namespace game {

void Fighter::announcePotence(const std::vector<std::shared_ptr<SkillData>>& skills) {
  const auto* forms = orvel::FormManagerBase::GetInstance();
  if (!forms || forms->GetFormsNum() == 0) return;
  const auto screen = forms->GetForm(0);
  if (!screen) return;
  const auto unit = unit_.lock();
  if (screen->GetId() == AppData::FORMID_BATTLE) {
    if (const auto battle = std::dynamic_pointer_cast<BattleForm>(screen)) {
      battle->OnPutPotence(unit, skills, enchantPotenceImpactPoint_);
    }
  } else if (screen->GetId() == AppData::FORMID_FIELD) {
    if (const auto field = std::dynamic_pointer_cast<FieldForm>(screen)) field->OnPutPotence(unit, skills);
  }
}

}  // namespace game
