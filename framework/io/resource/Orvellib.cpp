#include "framework/io/resource/Orvellib.h"

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/ResourceModule.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/math/Graph.h"

namespace orvel {

namespace {

float UiScale() {
  const IApplication* app = IApplication::GetCurrentApp();
  return app != nullptr ? app->GetScaleRatio(false) / 100 : 1;
}

}  // namespace

void Orvellib::Load(const ResourceModule& module) {
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(module, String(u"orvellib"));
  resource_ = std::move(pack);
}

std::shared_ptr<Seb> Orvellib::GetSeb(int32_t index) {
  if (!resource_ || resource_->seb.IsNull() || index < 0 || index >= resource_->seb.Length()) return nullptr;
  return resource_->seb[index];
}

void Orvellib::ResetForTest() {
  resource_.reset();
  lastConnectingTime_ = 0;
  connectingFrame_ = 0;
  autosaveFrame_ = 0;
  autosaveX_ = autosaveY_ = 0;
  AutoCancelJoystick = true;
}

void Orvellib::DrawConnectingAnim(Graphics& g, bool bg) {
  SurfaceBase* s = SurfaceManagerBase::CurrentSurface();
  const float x = s != nullptr ? static_cast<float>(s->GetGameWidth() / 2) : static_cast<float>(g.GetWidth() / 2);
  const float y = s != nullptr ? static_cast<float>(s->GetGameHeight() / 2) : static_cast<float>(g.GetHeight() / 2);
  DrawConnectingAnim(g, x, y, bg);
}

void Orvellib::DrawConnectingAnim(Graphics& g, float x, float y, bool bg) {
  const int64_t now = JSystem::CurrentTimeMillis();
  if (now - lastConnectingTime_ > 10000) {
    lastConnectingTime_ = now;
    connectingFrame_ = 0;
  } else {
    const int64_t steps = (now - lastConnectingTime_) / 100;
    connectingFrame_ += static_cast<int32_t>(steps);
    lastConnectingTime_ += steps * 100;
  }
  if (bg) {
    if (const auto back = ConnectingBg()) back->Draw(g, x, y);
  }
  const auto anim = ConnectingAnim();
  if (!anim) return;
  g.PushMatrix(Matrix::RotateTemporary(static_cast<float>((connectingFrame_ * 30) % 360), 0, 0));
  const auto pop = sys::ScopeGuard([&g] { g.PopMatrix(); });
  anim->Draw(g, x, y, 0, -1);
}

void Orvellib::DrawAutoSaveAnim(Graphics& g, bool bg, bool scaling) {
  const float s = scaling ? UiScale() : 1;
  g.PushMatrix(Matrix::ScaleTemporary(s, s, 0, 0));
  const auto popScale = sys::ScopeGuard([&g] { g.PopMatrix(); });
  autosaveFrame_ = (autosaveFrame_ + 1) % 12;
  const auto x = static_cast<float>(autosaveX_), y = static_cast<float>(autosaveY_);
  if (bg) g.FillRect(s * (x - 30), s * y, 61, 61, Graphics::GetColorOfRGB(0, 0, 0, 128));
  if (const auto anim = ConnectingAnim()) {
    g.PushMatrix(Matrix::ScaleTemporary(0.5f, 0.5f, 0, 0));
    g.PushMatrix(Matrix::RotateTemporary(static_cast<float>((autosaveFrame_ * 30) % 360), 0, 0));
    const auto pop = sys::ScopeGuard([&g] {
      g.PopMatrix();
      g.PopMatrix();
    });
    anim->Draw(g, s * x, s * (y + 37), 0, -1);
  }
  if (const auto mark = AutoSave()) mark->Draw(g, s * x, s * y, 0, -1);
}

void Orvellib::_drawButtons(Graphics& g, float x, float y, int32_t buttonFrame, int32_t layer, bool autoKeyReverse,
                            bool force) {
  Canvas& canvas = Canvas::GetInstance();
  if (Config::APPLI_TYPE.load() == Config::APPLITYPE_STEAM && !canvas.HasJoystick() && buttonFrame != 7 && !force) {
    return;
  }
  int32_t frame = buttonFrame;
  if (autoKeyReverse) {
    if (frame == 1) {
      frame = canvas.GetJoystickKeyCancel();
    } else if (frame == 0) {
      frame = canvas.GetJoystickKeyOK();
    }
  }
  if (layer == 1 && frame >= 16 && frame <= 19) frame += 16;
  std::shared_ptr<Seb> bank;
  switch (canvas.GetJoystickButtonType()) {
    case Canvas::JOYSTICK_BUTTON_SWITCH: bank = ButtonsSwitch(); break;
    case Canvas::JOYSTICK_BUTTON_XBOX: bank = ButtonsXbox(); break;
    case Canvas::JOYSTICK_BUTTON_PS4: bank = ButtonsPs4(); break;
    default: break;
  }
  if (bank) bank->Draw(g, x, y, frame, 0);
  if (AutoCancelJoystick) {
    if (FormManagerBase* fm = FormManagerBase::GetInstance()) {
      if (const FormPtr current = fm->GetCurrentForm()) current->SetAutoCancelJoystick(buttonFrame);
    }
  }
}

void Orvellib::DrawNewText(Graphics& g, float x, float y, int32_t frame, float scale) {
  const auto bank = NewText();
  if (!bank) return;
  const bool scaled = scale != 1;
  if (scaled) g.PushMatrix(Matrix::ScaleTemporary(scale, scale, 0, 0));
  const auto pop = sys::ScopeGuard([&g, scaled] {
    if (scaled) g.PopMatrix();
  });
  bank->Draw(g, x, y, frame % 16, -1);
}

void Orvellib::DrawTouchEffect(Graphics& g, float x, float y, int32_t frame, int32_t maxFrame) {
  if (maxFrame < 2) maxFrame = 1;
  const int32_t a = Graph::Easing(255, 0, maxFrame, frame, 0);
  if (a <= 0 || !resource_ || resource_->img.IsNull() || IMG_TOUCH_EFFECT >= resource_->img.Length()) return;
  const float e = Graph::Easing(1.0f, 1.5f, static_cast<float>(maxFrame), static_cast<float>(frame), 0.0f);
  const float d = UiScale() * e * 80;
  g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
  const auto reset = sys::ScopeGuard([&g] { g.SetRenderMode(Graphics::OP_REPL, 255, 0); });
  g.DrawScaledImage(resource_->GetImage(IMG_TOUCH_EFFECT), x - d / 2, y - d / 2, d, d, 0, 0, 80, 80);
}

}  // namespace orvel
