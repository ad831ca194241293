#include "game/base/GameForm.h"

#include <climits>

#include "engine/sys/Exception.h"
#include "framework/graphics/Offscreen.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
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

std::vector<std::shared_ptr<RoomObject>> GameForm::GetRoomObjects(int32_t type, int32_t scene) {
  const AppData& app = AppData::GetInstance();
  std::vector<std::shared_ptr<RoomObject>> none;
  const std::vector<std::shared_ptr<RoomObject>>* list = nullptr;
  if (scene == RoomObject::SCENE_PUB) {
    list = &app.pubObjects_;
  } else if (scene == RoomObject::SCENE_HANGAR) {
    list = app.hangar_ ? &app.hangar_->roomObjects_ : &none;
  } else {
    throw sys::ArgumentOutOfRangeException(u"no room-object scene " + orvel::JInteger::ToString(scene));
  }
  std::vector<std::shared_ptr<RoomObject>> found;
  for (const auto& obj : *list) {
    if (obj && obj->type_ == type) found.push_back(obj);
  }
  return found;
}

void GameForm::ResetOffscreen() {
  qCam_[static_cast<size_t>(GetSceneType())] = {INT_MAX, INT_MAX};
  if (offscreen_) offscreen_->Clear(0, 0, 0, 0);
}

}  // namespace game
