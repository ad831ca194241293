// The screens the base screen opens: its main menu, the save, the bottom
// bar's belongings and aircraft information, the sortie's field selection
// and the arena log; and what the base asks of the screens above it. They
// stand with the menus because they make or read SubForms.

#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"

namespace game {

namespace {


// The bottom bar's buttons, by select_.
constexpr int32_t SELECT_BELONGINGS = 0;
constexpr int32_t SELECT_AIRPLANE_INFO = 1;
constexpr int32_t SELECT_FLOOR_INFO = 2;

}  // namespace

// Makes the menu on the first call only; later openings push the same SubForm again.
void GameForm::makeMenu() {
  if (!menu_) menu_ = std::make_shared<SubForm>(SubForm::TYPE_MAIN_MENU, 5, 39);
}

bool GameForm::pushMenu() {
  makeMenu();
  return Push(menu_);
}

bool GameForm::pushSave() { return Push(std::make_shared<SubForm>(SubForm::TYPE_SAVE)); }

// Returns false, with nothing pushed, when the chosen button has nothing to show.
bool GameForm::pushSelectScreen() {
  AppData& app = AppData::GetInstance();
  if (select_ == SELECT_BELONGINGS) return Push(std::make_shared<SubForm>(SubForm::TYPE_BELONGINGS));
  // One aircraft is enough, owned or still counted in SAVEI_GET_AIRPLANE: none owned and a count
  // of 1 opens the screen. The sum is taken in 64 bits so that it cannot overflow.
  if (select_ == SELECT_AIRPLANE_INFO &&
      static_cast<int64_t>(app.airplanes_.size()) + app.save_->ints[AppData::SAVEI_GET_AIRPLANE] >= 1) {
    return Push(std::make_shared<SubForm>(SubForm::TYPE_AIRPLANE_INFO));
  }
  if (select_ == SELECT_FLOOR_INFO && app.hangar_) {
    // The workshops, then the laboratories.
    std::vector<std::shared_ptr<DataPack>> floors;
    // The order of the models here is the order of the floors in the screen's list.
    for (const int32_t model : {HangarFloor::MODEL_WORKSHOP, HangarFloor::MODEL_LABORATORY}) {
      for (const auto& floor : app.hangar_->GetFloors(model, false)) floors.push_back(std::make_shared<DataPack>(floor));
    }
    if (floors.empty()) return false;
    auto info = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
    info->ary1_ = std::move(floors);
    return Push(info);
  }
  return false;
}

// Goes through AppData's Push, where the other screens here use the form's own.
bool GameForm::pushFieldSelect() { return AppData::GetInstance().Push(std::make_shared<SubForm>(SubForm::TYPE_FIELD_SELECT)); }

bool GameForm::pushArenaLog() { return Push(std::make_shared<SubForm>(SubForm::TYPE_ARENA_LOG)); }

bool GameForm::pushLoginBonus() { return Push(std::make_shared<SubForm>(SubForm::TYPE_LOGIN)); }

bool GameForm::pushLoginNews() {
  auto news = std::make_shared<SubForm>(SubForm::TYPE_LOGIN_NEWS);
  // Cloned, so that the screen's list is separate from the array GetCalendar returned.
  news->list1_ = AppData::GetInstance().GetCalendar(AppData::GetTimeMillis(), true).Clone();
  return Push(news);
}

bool GameForm::pushCompensation() { return Push(std::make_shared<SubForm>(SubForm::TYPE_COMPENSATION)); }

bool GameForm::pushLoginRetry() {
  auto dialog =
      SubForm::MakeDialog(GameText::LT(u"エラーが発生しました\nリトライしますか？"), GameText::LT(u"はい\tいいえ"));
  // AnswerDialog takes the question from dialog_ and picks its case by dialogId_, so both are set
  // before the push. A yes starts the login thread again.
  dialog->dialogId_ = DLGID_LOGIN_RETRY;
  dialog_ = dialog;
  return Push(dialog);
}

// Starts at index 1, so the lowest form is not judged; with no form above it the answer is true.
// Unusable forms are passed over, and one usable form that is no menu SubForm makes it false.
bool GameForm::onlyMenusAbove() const {
  const auto forms = FormManager::GetInstance().GetForms();
  for (size_t i = 1; i < forms.size(); ++i) {
    if (!orvel::FormManagerBase::CheckUsable(forms[i])) continue;
    const auto* sub = dynamic_cast<const SubForm*>(forms[i].get());
    if (sub == nullptr || !sub->IsMenu()) return false;
  }
  return true;
}

// One town window anywhere in the stack is enough, the lowest form included. A null entry casts to
// null and is passed over.
bool GameForm::IsHangarInfo() const {
  for (const auto& form : FormManager::GetInstance().GetForms()) {
    const auto* sub = dynamic_cast<const SubForm*>(form.get());
    if (sub != nullptr && sub->IsTownWindow()) return true;
  }
  return false;
}

}  // namespace game
