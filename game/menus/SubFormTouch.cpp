// The screen's side of the touch areas: the cursor fields their touch values
// read and set, the touches on battle targets, and the form stack's
// questions (main window, back key).

#include <cstdint>

#include "framework/app/Canvas.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "game/battle/field/BattleTarget.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffect.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

// The kind of a touch value: its high 16 bits.
constexpr int32_t KindOf(int32_t type) { return type & ~0xFFFF; }

// Bits 8-15 and bits 0-7 of value, each a signed byte.
constexpr int32_t HighByte(int32_t value) { return static_cast<int8_t>((value >> 8) & 0xFF); }
constexpr int32_t LowByte(int32_t value) { return static_cast<int8_t>(value & 0xFF); }

// Two cursors as one touch value: each cut to a signed byte, the first in
// bits 8-15, read back as a signed 16-bit number.
constexpr int32_t BytePair(int32_t high, int32_t low) {
  return static_cast<int16_t>(static_cast<uint16_t>((static_cast<uint8_t>(high) << 8) | static_cast<uint8_t>(low)));
}

// The target and card choices hand touches to the screen below them.
bool IsTargetChoice(int32_t type) { return type == SubForm::TYPE_TARGET_SELECT || type == SubForm::TYPE_CARD_SELECT; }

// The bottom screen of the stack when it is another screen: a choice
// opened at the bottom has nothing to hand its touches to and keeps them.
orvel::FormBase* TargetChoiceOwner(const SubForm& self) {
  const orvel::FormPtr bottom = FormManager::GetInstance().GetForm(0);
  return bottom && bottom.get() != &self ? bottom.get() : nullptr;
}

// Entry 0 (sub cursor) or 1 (sub scroll) of the pair of the aircraft
// information's tab shown; the arrays are indexed as they stand.
int32_t& PlaneInfoEntry(SubForm& form, int32_t entry) {
  const int32_t tab = form.tabs_[form.scrollValue_];
  if (tab < 0 || static_cast<size_t>(tab) >= form.qlist1_.size()) throw sys::IndexOutOfRangeException();
  return form.qlist1_[static_cast<size_t>(tab)][entry];
}

}  // namespace

int32_t SubForm::GetTouchValue(int32_t type, int32_t index) {
  if (IsTargetChoice(type_)) {
    if (orvel::FormBase* owner = TargetChoiceOwner(*this)) return owner->GetTouchValue(type, index);
  }
  const int32_t kind = KindOf(type);
  switch (kind) {
    case GameView::VALUE_SELECT: return select_;
    case GameView::VALUE_SCROLL: return scrollValue_;
    case GameView::VALUE_SELECT2: return select2_;
    case GameView::VALUE_PAGE: return page_;
    case GameView::VALUE_SELECTS: return BytePair(selects_[0], selects_[1]);
    case GameView::VALUE_SELECT_1_2: return BytePair(select_, select2_);
    case GameView::VALUE_PLANEINFO_SUB_SELECT: return PlaneInfoEntry(*this, 0);
    case GameView::VALUE_PLANEINFO_SUB_SCROLL: return PlaneInfoEntry(*this, 1);
    case GameView::VALUE_SCROLL_SELECT: return scrollSelect_;
    case GameView::VALUE_FOCUS: return focus_;
    default: return MyFormBase::GetTouchValue(kind, index);
  }
}

void SubForm::SetTouchValue(int32_t type, int32_t value) {
  if (IsTargetChoice(type_)) {
    if (orvel::FormBase* owner = TargetChoiceOwner(*this)) {
      owner->SetTouchValue(type, value);
      return;
    }
  }
  const int32_t kind = KindOf(type);
  switch (kind) {
    case GameView::VALUE_SELECT: select_ = value; break;
    case GameView::VALUE_SCROLL:
      scrollValue_ = value;
      scrollSelect_ = 0;
      break;
    case GameView::VALUE_SELECT2: select2_ = value; break;
    case GameView::VALUE_PAGE: page_ = value; break;
    case GameView::VALUE_SELECTS:
      selects_[0] = HighByte(value);
      selects_[1] = LowByte(value);
      break;
    case GameView::VALUE_SELECT_1_2:
      select_ = HighByte(value);
      select2_ = LowByte(value);
      break;
    case GameView::VALUE_PLANEINFO_SUB_SELECT: PlaneInfoEntry(*this, 0) = value; break;
    case GameView::VALUE_PLANEINFO_SUB_SCROLL: PlaneInfoEntry(*this, 1) = value; break;
    case GameView::VALUE_SCROLL_SELECT: scrollSelect_ = value; break;
    case GameView::VALUE_FOCUS: focus_ = value; break;
    default: MyFormBase::SetTouchValue(kind, value); break;
  }
}

bool SubForm::OnTouchEvent(orvel::TouchEvent& e) {
  if (IsTargetChoice(type_)) {
    const AppData& app = AppData::GetInstance();
    const orvel::FormPtr bottom = FormManager::GetInstance().GetForm(0);
    if (bottom && (bottom == app.frmField_ || bottom == app.frmBattle_)) {
      if (auto* screen = dynamic_cast<MyFormBase*>(bottom.get())) return screen->OnTouchEvent(e);
    }
  }
  if (!e.component || e.component->id != GameView::ID_TARGET) return true;
  OnTouchTarget(e.type, e.component->value, e);
  return false;
}

void SubForm::OnTouchTarget(int32_t type, int32_t v, orvel::TouchEvent& e) {
  switch (type) {
    case orvel::TouchEvent::TYPE_UP:
    case orvel::TouchEvent::TYPE_ENTER:
      GameView::Set(v, e.component.get());
      if (type == orvel::TouchEvent::TYPE_UP) orvel::Canvas::GetInstance().KeyClick(orvel::Canvas::KEY_USER1);
      break;
    case orvel::TouchEvent::TYPE_DOWN: {
      // The cell's row and its index within the row, as the drawing
      // registered them.
      const int32_t row = LowByte(v);
      const int32_t index = HighByte(v);
      if (row < 0 || static_cast<size_t>(row) >= battleTargets_.size()) return;
      const auto& cells = battleTargets_[static_cast<size_t>(row)];
      if (index < 0 || static_cast<size_t>(index) >= cells.size() || !cells[static_cast<size_t>(index)]) return;
      const std::shared_ptr<BattleTarget>& target = cells[static_cast<size_t>(index)];
      // The range stays marked while the finger is down.
      const auto effect = GameView::GetInstance().AddEffect(TouchEffect::ID_TARGET, 0, 0, -1, nullptr);
      effect->arg_ = TargetTouch{target, AppData::GetInstance().GetTargetRange(*target, true)};
      break;
    }
    default: break;
  }
}

bool SubForm::CheckMainWindow() const { return type_ == TYPE_LOTTERY || type_ == TYPE_LOBBY; }

}  // namespace game
