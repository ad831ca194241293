#include "game/base/GameForm.h"

#include <climits>

#include "framework/graphics/Offscreen.h"
#include "game/core/AppData.h"
#include "game/model/Item.h"

namespace game {

GameForm::GameForm() : MyFormBase(AppData::FORMID_GAME) {
  // A stock change redraws the base screen's picture, whichever base screen
  // the game state holds then.
  Item::StockRedrawHook = [](AppData& app) {
    if (auto* base = dynamic_cast<GameForm*>(app.frmGame_.get())) base->ResetOffscreen();
  };
}

void GameForm::ResetOffscreen() {
  qCam_[static_cast<size_t>(GetSceneType())] = {INT_MAX, INT_MAX};
  if (offscreen_) offscreen_->Clear(0, 0, 0, 0);
}

}  // namespace game
