#include "game/sortie/ResultForm.h"

#include <utility>

#include "engine/sys/IntMath.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"

namespace game {

ResultForm::ResultForm() : MyFormBase(AppData::FORMID_RESULT) { Reset(); }

bool ResultForm::Update() {
  MyFormBase::Update();
  if (next_) {
    FormManager::GetInstance().ChangeCurrentForm(next_, false);
  } else {
    orvel::FormBase::Pop();
  }
  return true;
}

void ResultForm::Start(std::shared_ptr<orvel::FormBase> next, int32_t resultType, std::shared_ptr<AreaData> field,
                       std::shared_ptr<StageData> stage, std::shared_ptr<Quest> quest) {
  Reset();
  next_ = std::move(next);
  resultType_ = resultType;
  field_ = std::move(field);
  stage_ = std::move(stage);
  quest_ = std::move(quest);
}

void ResultForm::AddUnit(const std::shared_ptr<FieldUnit>& unit, int32_t exp) {
  fighters_.push_back({unit && unit->fighter_ ? unit->fighter_->pilot_ : nullptr, exp, unit});
}

void ResultForm::AddPilot(const std::shared_ptr<Character>& pilot, int32_t exp) { fighters_.push_back({pilot, exp, {}}); }

void ResultForm::SetExp(int32_t exp) {
  const int64_t ratio = AppData::GetInstance().GetReviseExpRatio();
  exp_ = sys::Saturate32(ratio * exp / 100);
}

void ResultForm::AddItem(const std::shared_ptr<DataPack>& data, bool head) {
  if (head) {
    items_.insert(items_.begin(), data);
  } else {
    items_.push_back(data);
  }
}

void ResultForm::Reset() {
  fighters_.clear();
  items_.clear();
  next_.reset();
}

}  // namespace game
