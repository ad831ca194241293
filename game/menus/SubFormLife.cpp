// The screen's life cycle as every screen type shares it: set-up, the
// common head of the update, the drawing's dispatch and the cursor value.

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/lang/JSystem.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"

namespace game {

bool SubForm::Init() {
  MyFormBase::Init();
  frame_ = 0;
  reserveBaseSave();
  if (type_ == TYPE_KIYAKU) SetSoftLabel(0, 0, -1, -1);
  if (type_ == TYPE_DIALOG || type_ == TYPE_DIALOG_INSTALL) SetSoftLabel(0, SOFTLABEL_BACK, -1, -1);
  if (type_ == TYPE_NO_MYMENU) SetSoftLabel(0, 0, -1, -1);
  if (type_ == TYPE_CREATE_PC) initCreatePc();
  if (type_ == TYPE_LOGIN_NEWS) initLoginNews();
  if (type_ == TYPE_FLOOR_INFO) initFloorInfo();
  return true;
}

void SubForm::reserveBaseSave() const {
  if (type_ < 0 || type_ >= configData_.Length()) return;
  const IntArray& row = configData_[type_];
  if (row.IsNull() || row.Length() <= 5 || row[5] != 1) return;
  const auto forms = FormManager::GetInstance().GetForms();
  if (forms.empty() || !forms[0] || forms[0]->GetId() != AppData::FORMID_GAME) return;
  if (auto* base = dynamic_cast<GameForm*>(forms[0].get())) base->ReserveAutoSave = true;
}

bool SubForm::Update() {
  MyFormBase::Update();
  if (wait_ >= 1) {
    FormManager::GetInstance().DrawAllForms();
    --wait_;
    if (wait_ > 0) return true;
  }
  loopCounter_ = loopCounter_ == 2147483646 ? 0 : loopCounter_ + 1;
  // A talk window drops the input of its first 299 ms, so a tap that
  // closed the window before it does not also page this one.
  if (touchInvalidTime_ != 0 && orvel::JSystem::CurrentTimeMillis() - touchInvalidTime_ <= 299) {
    orvel::Canvas::GetInstance().ClearKeyBuffer();
  }
  switch (type_) {
    case TYPE_KIYAKU: return UpdateKiyaku();
    case TYPE_DIALOG:
    case TYPE_NO_MYMENU:
    case TYPE_DIALOG_INSTALL: return UpdateDialog();
    case TYPE_CREATE_PC: return updateCreatePc();
    case TYPE_LOGIN_NEWS: return updateLoginNews();
    case TYPE_FLOOR_INFO: return updateFloorInfo();
    default: return true;
  }
}

void SubForm::Draw(orvel::Graphics& g) {
  MyFormBase::Draw(g);
  switch (type_) {
    case TYPE_KIYAKU: DrawKiyaku(g); break;
    default: break;
  }
}

int32_t SubForm::GetTouchValue(int32_t type, int32_t index) {
  if ((type & ~0xFFFF) == GameView::VALUE_SELECT) return select_;
  return MyFormBase::GetTouchValue(type, index);
}

void SubForm::SetTouchValue(int32_t type, int32_t value) {
  if ((type & ~0xFFFF) == GameView::VALUE_SELECT) {
    select_ = value;
    return;
  }
  MyFormBase::SetTouchValue(type, value);
}

std::array<int32_t, 4> SubForm::FillCaption(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                            int32_t color) {
  g.SetColor(color);
  g.FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  return {x, y, w, h};
}

std::array<int32_t, 4> SubForm::FillCaption4(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                             int32_t color1, int32_t color2, int32_t color3, int32_t color4) {
  const int32_t outlines[3] = {color1, color2, color3};
  for (int32_t i = 0; i < 3; ++i) {
    g.SetColor(outlines[i]);
    g.DrawRect(static_cast<float>(x + i), static_cast<float>(y + i), static_cast<float>(w - 1 - 2 * i),
               static_cast<float>(h - 1 - 2 * i));
  }
  g.SetColor(color4);
  g.FillRect(static_cast<float>(x + 3), static_cast<float>(y + 3), static_cast<float>(w - 6),
             static_cast<float>(h - 6));
  return {x, y, w, h};
}

}  // namespace game
