// The result screen a floor's work order opens at its end.

#include <memory>

#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"

namespace game {

void HangarFloor::openFinishScreen(int32_t type, int32_t value1) {
  auto form = std::make_shared<SubForm>(type);
  form->floor_ = weak_from_this().lock();
  form->value1_ = value1;
  AppData::GetInstance().Push(form);
}

}  // namespace game
