// The field map's hand-over into a battle and its return from a won one.

#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"

namespace game {

bool FieldForm::Init() {
  if (returnFromBattle_) {
    ReturnFromBattle();
  } else {
    PlaceOtherTeams();
  }
  return true;
}

void FieldForm::EnterBattle(const std::shared_ptr<FieldChip>& chip, const std::shared_ptr<FieldGroup>& group) {
  AppData& app = AppData::GetInstance();
  auto* battle = dynamic_cast<BattleForm*>(app.frmBattle_.get());
  if (!group || !battle) return;
  battleChip_ = chip;
  encountUp_ = true;
  battle->groups_ = {myGroup_, group};
  battle->card_ = std::move(card_);
  card_.reset();
  FormManager::GetInstance().ChangeCurrentForm(app.frmBattle_, false);
}

void FieldForm::ReturnFromBattle() {
  returnFromBattle_ = false;
  for (const auto& unit : myGroup_->unitList_) {
    if (!unit || !unit->fighter_) continue;
    if (unit->fighter_->state_ == Fighter::STATE_LEAVE) unit->fighter_->state_ = Fighter::STATE_NORMAL;
    unit->fighter_->SetActionInfo();
  }
  CommandBox& box = CommandBox::GetInstance();
  box.Init(CommandBox::SCENE_FIELD);
  box.SetMode(CommandBox::MODE_COMMAND);
  box.SetVisible(false);
  auto* battle = dynamic_cast<BattleForm*>(AppData::GetInstance().frmBattle_.get());
  if (battle) {
    card_ = std::move(battle->card_);
    battle->card_.reset();
  }
  if (card_) {
    box.CardUse(card_, true);
    card_.reset();
  }
}

}  // namespace game
