// Small rules the screens show beside the widgets: the menu screens' removal,
// the pop-up script queue, the cleaning wait, the play time, the card
// combo's ratio and log, and two medal costs.

#include <algorithm>

#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

constexpr int64_t SWEEP_WAIT_MS = 21600000;  // six hours

}  // namespace

bool AppDataDrawing::RemoveAllMenuForms() {
  FormManager& manager = FormManager::GetInstance();
  // A popped form stays on the stack until it has finished, so the indices
  // hold while the walk goes down.
  for (int32_t i = manager.GetFormsNum() - 1; i >= 0; --i) {
    const FormPtr form = manager.GetForm(i);
    if (!form || form->GetId() != FORMID_SUB) continue;
    const auto* sub = dynamic_cast<const SubForm*>(form.get());
    if (sub != nullptr && sub->IsMenu()) manager.Pop(form);
  }
  return true;
}

void AppDataEvents::AddPopupScriptBuffer(const IntArray& script, int32_t popId, const String& popMsg) {
  AddPopupScriptBuffer(-1, script, popId, popMsg, -1, 0);
}

void AppDataEvents::AddPopupScriptBuffer(int32_t key, const IntArray& script, int32_t popId, const String& popMsg) {
  AddPopupScriptBuffer(key, script, popId, popMsg, -1, 0);
}

void AppDataEvents::AddPopupScriptBuffer(const IntArray& script, int32_t popId, const String& popMsg, int32_t charaId) {
  AddPopupScriptBuffer(-1, script, popId, popMsg, charaId, 0);
}

int32_t AppDataDrawing::GetQualityLevel() const { return save_->ints[SAVEI_QUALITY]; }

int64_t AppDataDrawing::GetRemainingSweepTime() const {
  return std::max<int64_t>(save_->lngs[SAVEL_SWEEP_TIME] + SWEEP_WAIT_MS - GetTimeMillis(), 0);
}

int64_t AppDataDrawing::GetPlayTime() const {
  if (!save_) return sysSave_->lngs[SYSSAVEL_SAVE1_PLAYTIME];
  return save_->lngs[SAVEL_PLAYTIME] + GetTimeMillis() - save_->lngs[SAVEL_BEGIN_TIME];
}

int32_t AppDataDrawing::GetCardComboDamageRatio(int32_t level) { return level < 1 ? 100 : 105 + 5 * level; }

void AppDataDrawing::AddCardLog(int32_t type, int32_t value) {
  IntArray& ints = save_->ints;
  ints[SAVEI_LASTUSE_CARD_TYPE3] = ints[SAVEI_LASTUSE_CARD_TYPE2];
  ints[SAVEI_LASTUSE_CARD_VALUE3] = ints[SAVEI_LASTUSE_CARD_VALUE2];
  ints[SAVEI_LASTUSE_CARD_TYPE2] = ints[SAVEI_LASTUSE_CARD_TYPE1];
  ints[SAVEI_LASTUSE_CARD_VALUE2] = ints[SAVEI_LASTUSE_CARD_VALUE1];
  ints[SAVEI_LASTUSE_CARD_TYPE1] = type;
  ints[SAVEI_LASTUSE_CARD_VALUE1] = value;
}

int32_t AppDataDrawing::GetChallengeMedal() const { return save_->ints[SAVEI_CHALLENGE_MEDAL] * 6 + 4; }

int32_t AppDataDrawing::GetPickMedalCost(int32_t /*stage*/, int32_t lockLevel) { return lockLevel <= 5 ? 3 : 5; }

}  // namespace game
