// The delivery's closing over the stopped plane: the shopkeeper who flew
// it in is back in the shop, the delivery event runs above the scene, and
// the fade to black prepares the base screen's fade-in below. It stands
// with the base because it reaches into the base screen.

#include <exception>

#include "framework/runtime/util/Log.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/model/Airplane.h"
#include "game/sortie/RunwayForm.h"

namespace game {

bool RunwayForm::UpdateDeliverEnd() {
  AppData& app = AppData::GetInstance();
  ++deliverEndFrame_;
  if (deliverEndFrame_ == 1) {
    if (!app.characters_.IsNull() && AppData::CHARA_PLANE_SHOP < app.characters_.Length()) {
      if (const auto keeper = GameForm::GetRoomObject(RoomObject::TYPE_SHOP, app.characters_[AppData::CHARA_PLANE_SHOP])) {
        keeper->FlagOff(RoomObject::FLAG_INVISIBLE);
      }
    }
    try {
      app.ExecEvent(firstDelver_ ? AppData2::EVENT_DELIVER_AIRPLANE_FIRST : AppData2::EVENT_DELIVER_AIRPLANE,
                    airplane_ ? airplane_->GetName() : String());
    } catch (const std::exception& e) {
      // The closing goes on without the event's screens.
      orvel::Log::Info(u"RunwayForm: delivery event", e);
    }
  }
  if (deliverEndFrame_ == 10 || deliverSkip_) {
    SetFade();
    FormManager& forms = FormManager::GetInstance();
    const int32_t at = forms.GetFormIndex(this);
    if (at >= 1 && forms.GetForm(at - 1) == app.frmGame_) {
      if (auto* base = dynamic_cast<GameForm*>(app.frmGame_.get())) base->SetFade(-1, false, true);
    }
  }
  return true;
}

}  // namespace game
