// The command box's card cursor on the field map: the map shows the routes
// of the selected card's reach, so this body stands with the map.
#include <algorithm>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"
#include "game/data/SkillData.h"
#include "game/sortie/FieldForm.h"

namespace game {

void CommandBox::SetCardSelect(int32_t index) {
  cardSelect_ = index;
  if (scene_ != SCENE_FIELD || index < 0) return;
  AppData& app = AppData::GetInstance();
  auto* map = dynamic_cast<FieldForm*>(app.frmField_.get());
  if (map == nullptr || static_cast<size_t>(index) >= app.cards_.size()) return;
  const auto& card = app.cards_[static_cast<size_t>(index)];
  if (!card) return;
  int32_t dist = card->value_;
  // The routes shown are those of the move the card will make: a moving
  // skill never shrinks it below one cell.
  if (mode_ == MODE_CARD_SKILL && skill_ && skill_->movementPer_ != -1)
    dist = std::max(dist * skill_->movementPer_ / 100, 1);
  map->MakeRoute(dist);
}

}  // namespace game
