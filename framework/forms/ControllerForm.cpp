/*
 * Shows two screen-centred windows over a dimmed screen: a help for the screen cursor that can be
 * closed, and a restart notice that cannot. Start pushes the help at most once per run, guarded by
 * a shared flag. The help's Update then checks each frame whether to pop it.
 */
#include "framework/forms/ControllerForm.h"

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"

namespace orvel {

void ControllerForm::Start() {
  // exchange sets the flag and returns its old value in one step, so of two simultaneous calls
  // only one goes on.
  if (disp.exchange(true)) return;
  IApplication* app = IApplication::GetCurrentApp();
  FormManagerBase* fm = app ? app->GetFormManager() : FormManagerBase::GetInstance();
  if (fm) fm->Push(std::make_shared<ControllerForm>());
}

bool ControllerForm::Init() {
  LibraryFormBase::Init();
  frame_ = 0;
  SetSoftLabel(String(u""), String(u"戻る"), String(), String());
  return true;
}

bool ControllerForm::Update() {
  LibraryFormBase::Update();
  frame_ = (frame_ + 1) % FRAME_MAX;
  Canvas& canvas = Canvas::GetInstance();
  // Leaving cursor mode closes the help too, without any key on this form.
  if (!canvas.IsScreenCursor() || canvas.CheckKeyPulse(Canvas::KEY_SELECT) || IsPushSoftLabel(String(u"戻る"))) {
    if (FormManagerBase* fm = GetFormManager()) fm->Pop(SelfOnStack());
  }
  return true;
}

bool ControllerForm::OnTouchEvent(TouchEvent& e) {
  if (e.component && e.component->id == ID_DLGCMD) OnTouchDlgCmd(e.type, e.component->value, e);
  return false;
}

void ControllerForm::Draw(Graphics& g) {
  LibraryFormBase::Draw(g);
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  g.SetOrigin(0, 0);
  sys::ScopeGuard restore([&] { g.SetOrigin(originX, originY); });
  const std::array<int32_t, 2> screen = GetScreenSize();
  DrawDimmer(g, screen[0], screen[1], 128);
  // With the 8 added below, the window starts 147 left of and 77 above the centre, half of its 294
  // by 154.
  const int32_t x0 = screen[0] / 2 - 155, y0 = screen[1] / 2 - 85;
  // The help window of the screen cursor.
  DrawWindow(g, x0 + 8, y0 + 8, 294, 154, String());
  DrawTextBox(g, LT(String(HELP_TEXT)), static_cast<float>(x0 + 24), static_cast<float>(y0 + 16 + 21), 263, 80,
              Graphics::GetColorOfRGB(30, 30, 30), 6, 0);
  AddTouch(ID_DLGCMD, nullptr);
}

bool GameoverForm::Init() {
  LibraryFormBase::Init();
  frame_ = 0;
  // All four labels are blank, so no way back is offered.
  SetSoftLabel(String(u""), String(u""), String(u""), String(u""));
  return true;
}

bool GameoverForm::Update() {
  LibraryFormBase::Update();
  frame_ = (frame_ + 1) % FRAME_MAX;
  return true;
}

void GameoverForm::Draw(Graphics& g) {
  LibraryFormBase::Draw(g);
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  g.SetOrigin(0, 0);
  sys::ScopeGuard restore([&] { g.SetOrigin(originX, originY); });
  const std::array<int32_t, 2> screen = GetScreenSize();
  DrawDimmer(g, screen[0], screen[1], 192);
  const int32_t x = screen[0] / 2 - 100, y = screen[1] / 2 - 55;
  DrawWindow(g, x, y, 200, 110, LT(String(u"メッセージ")));
  // The text area starts 21 below the window's top, and 21 + 89 fills its height of 110.
  DrawTextBox(g, LT(String(u"ゲームを再起動して下さい。")), static_cast<float>(x), static_cast<float>(y + 21), 200, 89,
              COLOR_TEXT, 6, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
}

}  // namespace orvel
