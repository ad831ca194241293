#include "game/sortie/FieldForm.h"

#include "game/core/AppData.h"

namespace game {

FieldForm::FieldForm() : orvel::FormBase(AppData::FORMID_FIELD) {}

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
