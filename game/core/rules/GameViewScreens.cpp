// GameView: the handlers that act on particular screens. The main menu's
// entries, the lottery banner, the card-reset and recovery buttons of the
// field map and the battle, the chat button, the press or key that the field
// map and the battle take at once, and the sub-screens that keep their areas
// under a selection screen.
#include <cstdint>
#include <memory>

#include "framework/app/Canvas.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/TouchEvent.h"
#include "framework/forms/FormManagerBase.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/online/MyLobi.h"
#include "game/sortie/FieldForm.h"

namespace game {

using orvel::Canvas;
using orvel::TouchComponent;
using orvel::TouchEvent;

namespace {

int32_t Low(int32_t value) { return static_cast<int16_t>(value & 0xFFFF); }

Canvas& Keys() { return Canvas::GetInstance(); }

}  // namespace

void GameView::OnTouchMainMenu(int32_t type, int32_t v, TouchEvent& e) {
  if (type != TouchEvent::TYPE_ENTER && type != TouchEvent::TYPE_UP) return;
  const TouchComponent& c = *e.component;
  if (GetComponentId(ID_SUBMENU) == nullptr) {
    Set(v, &c);
    if (type == TouchEvent::TYPE_UP) Keys().KeyClick(Canvas::KEY_SELECT);
    return;
  }
  orvel::FormManagerBase* manager = orvel::FormManagerBase::GetInstance();
  if (manager == nullptr) return;
  std::shared_ptr<orvel::FormBase> menu;
  for (const auto& form : manager->GetForms()) {
    const auto* sub = dynamic_cast<const SubForm*>(form.get());
    if (sub != nullptr && sub->type_ == SubForm::TYPE_MAIN_MENU) {
      menu = form;
      break;
    }
  }
  if (menu == nullptr || Get(menu.get(), v) == Low(v)) return;
  // Sliding onto another entry closes the open sub-menu.
  if (const auto top = manager->GetTopForm(); top != nullptr && top != menu) top->Pop();
  Set(menu.get(), v, &c);
}

void GameView::OnTouchLotteryBanner(int32_t type) {
  if (type != TouchEvent::TYPE_UP) return;
  auto lottery = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY_SELECT);
  lottery->arg1_ = 1;
  AppData::GetInstance().Push(lottery);
}

void GameView::OnTouchCardReset(int32_t type) {
  if (type != TouchEvent::TYPE_UP) return;
  orvel::FormBase* top = GetTouchValueAccessor();
  if (top == nullptr) return;
  if (top->GetId() == AppData::FORMID_FIELD) {
    if (auto* field = dynamic_cast<FieldForm*>(top)) field->TouchCardReset = true;
  } else if (top->GetId() == AppData::FORMID_BATTLE) {
    if (auto* battle = dynamic_cast<BattleForm*>(top)) battle->TouchCardReset = true;
  }
}

void GameView::OnTouchRecovery(int32_t type, int32_t v) {
  if (type != TouchEvent::TYPE_UP) return;
  orvel::FormBase* top = GetTouchValueAccessor();
  if (top == nullptr) return;
  if (top->GetId() == AppData::FORMID_FIELD) {
    if (auto* field = dynamic_cast<FieldForm*>(top)) field->TouchRecovery = v;
  } else if (top->GetId() == AppData::FORMID_BATTLE) {
    if (auto* battle = dynamic_cast<BattleForm*>(top)) battle->TouchRecovery = v;
  }
}

void GameView::OnTouchChat(int32_t type) {
  if (type == TouchEvent::TYPE_UP) MyLobi::GetInstance().Open(orvel::LobiManager::TYPE_CHAT, MyLobi::CHAT_NUMBER_GENERAL);
}

// A key going down ends a selection mark; the field map's timing gauge and
// the battle's shutter take the moment of the press from here, as they take
// a touch's.
void GameView::OnKeyDown(int32_t key) {
  ClearMarker();
  orvel::FormBase* top = GetTouchValueAccessor();
  if (auto* field = dynamic_cast<FieldForm*>(top); field != nullptr && field->GetId() == AppData::FORMID_FIELD) {
    field->OnKeyDown(key);
  } else if (auto* battle = dynamic_cast<BattleForm*>(top);
             battle != nullptr && battle->GetId() == AppData::FORMID_BATTLE) {
    battle->OnKeyDown(key);
  }
}

void GameView::OnReceiveTouchEvent(const orvel::MotionEvent& evt) {
  SurfaceBase::OnReceiveTouchEvent(evt);
  if (evt.GetAction() != orvel::MotionEvent::ACTION_DOWN || evt.GetPointerCount() == 0) return;
  const float y = evt.GetY();
  if (y < static_cast<float>(GetY()) || y > static_cast<float>(GetY() + GetHeight())) return;
  if (auto* field = dynamic_cast<FieldForm*>(GetTouchValueAccessor());
      field != nullptr && field->GetId() == AppData::FORMID_FIELD) {
    field->OnKeyDown(Canvas::KEY_SELECT);
  }
  // The field map's key may have changed the top form.
  if (auto* battle = dynamic_cast<BattleForm*>(GetTouchValueAccessor());
      battle != nullptr && battle->GetId() == AppData::FORMID_BATTLE) {
    battle->OnKeyDown(Canvas::KEY_SELECT);
  }
}

bool GameView::CanForceRegistTouch(orvel::FormBase* form) {
  const auto* top = dynamic_cast<const SubForm*>(GetTouchValueAccessor());
  const int32_t t = top != nullptr ? top->type_ : -1;
  const bool selection =
      t == SubForm::TYPE_ARMS_SELECT || t == SubForm::TYPE_TARGET_SELECT || t == SubForm::TYPE_CARD_SELECT;
  // The field map while a skill's movement is being chosen.
  bool movement = false;
  if (form != nullptr && form->GetId() == AppData::FORMID_FIELD) {
    const CommandBox& box = CommandBox::GetInstance();
    movement = box.mode_ == CommandBox::MODE_CARD_SKILL && box.skill_ != nullptr && box.skill_->movementPer_ != -1;
  }
  if ((selection || movement) && form != nullptr && form->CheckMainWindow()) return true;
  const auto* sub = dynamic_cast<const SubForm*>(form);
  return top != nullptr && sub != nullptr && top->IsMenu() && sub->IsMenu();
}

}  // namespace game
