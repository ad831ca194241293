#include "game/menus/SubForm.h"

#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JThread.h"
#include "game/core/AppData.h"
#include "game/model/DelayEvent.h"

namespace game {

SubForm::SubForm() : SubForm(TYPE_TALK) {}

SubForm::SubForm(int32_t type) : MyFormBase(AppData::FORMID_SUB), type_(type) { untilActiveHide_ = true; }

SubForm::SubForm(int32_t type, int32_t x, int32_t y) : MyFormBase(AppData::FORMID_SUB), type_(type), x_(x), y_(y) {
  untilActiveHide_ = true;
}

SubForm::~SubForm() = default;

bool SubForm::Finish() {
  // The selection screens of the battle keep the game view's touch effects.
  if (type_ < 51 || type_ > 54) MyFormBase::Finish();
  releaseEvents();
  if (delayEvent_) {
    const auto event = delayEvent_;
    delayEvent_.reset();
    AppData& app = AppData::GetInstance();
    if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = event->chara_;
    app.ExecuteScript(event->script_, true, event->args_, event->argi_, event->line_);
  }
  return true;
}

bool SubForm::Resume() {
  MyFormBase::Resume();
  return true;
}

int32_t SubForm::GetHashCode() const { return MyFormBase::GetHashCode(); }

String SubForm::ToString() const { return String(u"SubForm:") + orvel::JString::ValueOf(type_); }

}  // namespace game
