// The field map's moves: the move choice a card starts, the route search
// and the camera.
#include <algorithm>

#include "game/battle/command/Card.h"
#include "game/data/SkillData.h"
#include "game/sortie/FieldForm.h"

namespace game {

void FieldForm::MoveSelectMode(const std::shared_ptr<Card>& card, const std::shared_ptr<SkillData>& skill) {
  int32_t steps = card ? card->value_ : 0;
  if (skill && skill->movementPer_ != -1) steps = steps * skill->movementPer_ / 100;
  moveDist_ = std::max(steps, 1);
}

}  // namespace game
