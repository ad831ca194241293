// The end of a sortie on the field map.

#include "game/core/AppData.h"
#include "game/sortie/FieldForm.h"

namespace game {

void FieldForm::ChangeResult(int32_t result) {
  AppData& app = AppData::GetInstance();
  if (app.save_) {
    const int32_t outcome = result == RESULT_GOAL ? 1 : result == RESULT_TIMELIMIT ? 2 : 0;
    app.save_->ints[AppData::SAVEI_ADVENTURE_RESULT] = outcome;
  }
  result_ = result;
  resultFrame_ = 0;
  state_ = STATE_RESULT;
}

}  // namespace game
