// The screens the field map's events open over it: the medal unlock of a
// lock judge, the question of a rescue without a quest and the town. They
// stand with the menus because they make SubForms; the frame loop reads the
// dialogs' answers.

#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/sortie/FieldForm.h"

namespace game {

void FieldForm::OfferMedalPick() {
  if (state_ != STATE_EVENT || eventMode_ != EVENTMODE_JUDGE_DICE || diceState_ != DICESTATE_KEY) return;
  const int32_t stage = field_ && field_->stage_ ? field_->stage_->id_ : -1;
  const int32_t cost = AppData::GetPickMedalCost(stage, judgeDiceTerms_);
  const String text =
      GameText::ReplacePlain(GameText::LT(u"<0>を使って\n鍵を開けますか？"), {String(GameText::MEDAL_NAME)});
  dialog_ = SubForm::MakeMedalDialogYesNo(text, cost, SubForm::DLGID_MEDALPICK);
  orvel::FormBase::Push(dialog_);
}

void FieldForm::OpenRescueDialog() {
  Push(GameText::LT(u"救助しますか？\n※退却します"), GameText::LT(u"はい\tいいえ"));
  dialog_->dialogId_ = SubForm::DLGID_RESCUE;
}

void FieldForm::OpenTownScreen() {
  auto town = std::make_shared<SubForm>(SubForm::TYPE_TOWN);
  if (field_) {
    town->area_ = field_->area_;
    town->stage_ = field_->stage_;
    town->town_ = field_->GetTown();
  }
  orvel::FormBase::Push(town);
}

}  // namespace game
