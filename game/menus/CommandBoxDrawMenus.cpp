// The part of the command box's drawing that reads the form on top: the box
// is live under its own screen, and under the card-choice and target-choice
// screens while it offers what they choose.
#include <memory>

#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"

namespace game {

CommandBox::DrawTop CommandBox::GetDrawTop(bool active) const {
  const auto top = FormManager::GetInstance().GetTopForm();
  const int32_t id = top ? top->GetId() : -1;
  const int32_t ownId = scene_ == SCENE_BATTLE ? AppData::FORMID_BATTLE : AppData::FORMID_FIELD;
  const auto* menu = id == AppData::FORMID_SUB ? dynamic_cast<const SubForm*>(top.get()) : nullptr;
  const int32_t type = menu ? menu->type_ : -1;
  DrawTop answer;
  answer.own = id == ownId;
  const bool cardChoice = type == SubForm::TYPE_CARD_SELECT;
  // Under its own screen the caller's flag holds; the choice screens make
  // the box live while it offers what they choose.
  answer.active = answer.own && active;
  if (cardChoice) answer.active = mode_ == MODE_CARD || mode_ == MODE_CARD_SKILL;
  if (type == SubForm::TYPE_TARGET_SELECT) answer.active = mode_ == MODE_TARGET;
  answer.cards = id == AppData::FORMID_BATTLE || id == AppData::FORMID_FIELD || cardChoice;
  return answer;
}

}  // namespace game
