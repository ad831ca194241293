// The view screen that a view's percentages refer to: it depends on the
// screen at the bottom of the form stack, which lies above the views.

#include <array>
#include <cstdint>

#include "framework/forms/FormManagerBase.h"
#include "game/base/GameForm.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/GameView.h"

namespace game {

std::array<int32_t, 4> Viewport::GetViewScreen() {
  const orvel::FormManagerBase* manager = orvel::FormManagerBase::GetInstance();
  if (manager != nullptr && manager->GetFormsNum() > 0) {
    const auto bottom = manager->GetForm(0);
    if (const auto* battle = dynamic_cast<const BattleForm*>(bottom.get())) return battle->GetViewScreen();
    if (const auto* base = dynamic_cast<const GameForm*>(bottom.get())) return base->GetViewScreen();
  }
  GameView& view = GameView::GetInstance();
  return {0, 0, view.GetGameWidth(), view.GetGameHeight()};
}

}  // namespace game
