#include "game/sortie/RunwayForm.h"

#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/model/Airplane.h"
#include "game/model/DelayEvent.h"

namespace game {

RunwayForm::RunwayForm() : orvel::FormBase(AppData::FORMID_RUNWAY) {}

RunwayForm::RunwayForm(int32_t type) : orvel::FormBase(AppData::FORMID_RUNWAY), type_(type) {}

bool RunwayForm::Finish() {
  if (delayEvent_) {
    const auto event = delayEvent_;
    delayEvent_.reset();
    AppData& app = AppData::GetInstance();
    if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = event->chara_;
    app.ExecuteScript(event->script_, true, event->args_, event->argi_, event->line_);
  }
  return true;
}

void RunwayForm::GotoBattle() {
  FormManager::GetInstance().ChangeCurrentForm(AppData::GetInstance().frmBattle_, false);
}

}  // namespace game
