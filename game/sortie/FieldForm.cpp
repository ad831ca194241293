#include "game/sortie/FieldForm.h"

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"

namespace game {

FieldForm::FieldForm() : MyFormBase(AppData::FORMID_FIELD) {}

String FieldForm::ToString() const {
  return String(u"FieldForm:") + orvel::JString::ValueOf(state_) + u"," + orvel::JString::ValueOf(errFunc_) + u"," +
         orvel::JString::ValueOf(errLine_);
}

bool FieldForm::Resume() { return MyFormBase::Resume(); }

bool FieldForm::Finish() { return true; }

int32_t FieldForm::GetUnitScale(Fighter& token) {
  const int32_t w = token.GetRenderRect(100)[2];
  return std::min(sys::Div(std::max(w - 60, 0) / 5 * 100 + 2000, w), 100);
}

void FieldForm::OnPutPotence(const std::shared_ptr<FieldUnit>& unit,
                             const std::vector<std::shared_ptr<SkillData>>& skills) {
  potenceNotices_.push_back({unit, skills});
}

void FieldForm::Dispose() {
  potenceNotices_ = {};
  viewScreen_.reset();
  myGroup_ = std::make_shared<FieldGroup>();
}

}  // namespace game
