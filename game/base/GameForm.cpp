#include "game/base/GameForm.h"

#include <climits>

#include "framework/graphics/Offscreen.h"
#include "game/core/AppData.h"

namespace game {

GameForm::GameForm() : orvel::FormBase(AppData::FORMID_GAME) {}

void GameForm::ResetOffscreen() {
  qCam_[static_cast<size_t>(GetSceneType())] = {INT_MAX, INT_MAX};
  if (offscreen_) offscreen_->Clear(0, 0, 0, 0);
}

}  // namespace game
