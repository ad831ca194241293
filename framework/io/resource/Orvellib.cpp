/*
 * Draws the framework's shared pictures, such as policy links, waiting animations, controller
 * buttons and the touch effect, from one resource pack held in resource_. Load fills the pack; a
 * draw method whose bank is missing skips that picture instead of failing. The policy links are
 * drawn and made touchable in the same call, so picture and touch area share one position. The
 * animations keep their frame counters between calls, and changes to the graphics state are undone
 * by scope guards, also when drawing throws.
 */
#include "framework/io/resource/Orvellib.h"

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Image.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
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

// The app's ratio is a percentage, so 100 gives 1; without an app the factor is 1.
float UiScale() {
  const IApplication* app = IApplication::GetCurrentApp();
  return app != nullptr ? app->GetScaleRatio(false) / 100 : 1;
}

}  // namespace

void Orvellib::Load(const ResourceModule& module) {
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(module, String(u"orvellib"));
  if (!pack->img.IsNull()) {
    // The pack's pictures are drawn for the life of the run: only those that
    // load again when next drawn may leave the cache. A picture the pack
    // decoded at once keeps no bytes, and its expiry would dispose it for good.
    for (int32_t i = 0; i < pack->img.Length(); ++i) {
      if (pack->img[i] && pack->img[i]->HasSource()) pack->img[i]->SetExpiration(true, 40);
    }
  }
  // The pack is swapped in only once it has loaded, so a Load that throws leaves the previous pack
  // in use.
  resource_ = std::move(pack);
}

ResourceModule& Orvellib::FrameworkModule() {
  // Built on the first call and then shared by all callers.
  static ResourceModule module(String(u"OrvelFramework"));
  return module;
}

void Orvellib::LoadAtStart() {
  // A failed load is only logged, so the start goes on without the pack's pictures.
  try {
    Load(FrameworkModule());
  } catch (const std::exception& e) {
    Log::Info(u"Orvellib: " + sys::ExceptionText(e), nullptr);
  }
}

// ---- Links ----

namespace {

// Registers the link's area (10 units around it) on the current surface;
// releasing on it opens the link.
void registerLink(Graphics& g, int32_t touchId, float px, float py, int32_t w, int32_t h, int32_t value,
                  String (*link)()) {
  SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
  if (surface == nullptr) return;
  auto option = TouchOption::Create(TouchOption::FLAG_SAME_ID);
  // The callback outlives this call, so it holds the plain function pointer by value. The address
  // is built on release and thus uses the settings of that moment.
  option->OnTouchEvent([link](TouchEvent& e) {
    if (e.type == TouchEvent::TYPE_UP) Canvas::OpenBrowser(link());
  });
  // The touch area is in surface coordinates, so the drawing origin is added. With px 50, origin
  // 20 and width 100 it starts at 60 and is 120 wide, ending at 180.
  surface->AddTouchComponent(touchId, sys::ToInt(px) + g.GetOriginX() - 10, sys::ToInt(py) + g.GetOriginY() - 10,
                             w + 20, h + 20, value, option);
}

// The id and value must be the pair given to registerLink, or the held state would not belong to
// that link.
bool isHeld(int32_t touchId, int32_t value) {
  const SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
  return surface != nullptr && surface->CheckTouch(touchId, value);
}

}  // namespace

String Orvellib::PrivacyPolicyLink() {
  return Config::PRIVACY_POLICY_SITE.Get() + u"priv.html?pid=" + JString::ValueOf(Config::PID.load());
}

String Orvellib::CurrencyPolicyLink() {
  return Config::SETTLEMENT_SITE.Get() + u"/iphone/settlement/app_gm" + JString::ValueOf(Config::PID.load()) +
         u"_settlement.html";
}

void Orvellib::DrawPrivacyPolicy(Graphics& g, float x, float y, int32_t touchId, int32_t anchor) {
  const auto bank = PrivacyPolicy();
  if (!bank) return;
  const Rect r = bank->GetBRect();
  const auto p = Graphics::GetAnchorPositionF(x, y, static_cast<float>(r.Width), static_cast<float>(r.Height), anchor);
  bank->Draw(g, p[0], p[1], isHeld(touchId, 310) ? 1 : 0, -1);
  registerLink(g, touchId, p[0], p[1], r.Width, r.Height, 310, &PrivacyPolicyLink);
}

void Orvellib::DrawCurrencyPolicy(Graphics& g, float x, float y, int32_t style, int32_t touchId, int32_t anchor) {
  // When the link is not shown, no touch area is registered either.
  const bool shown = Config::OMBRA_EDITOR.load() || Config::DEBUG.load() ||
                     (Config::APPLI_TYPE.load() == Config::APPLITYPE_IPHONE && Language::Japanese());
  if (!shown) return;
  const auto bank = CurrencyPolicy();
  if (!bank) return;
  // Each style owns two frames, normal and held: style 1 uses 2 and 3. Measuring the normal one
  // keeps the link in place while it is held.
  const Rect r = bank->GetBRect(style * 2);
  const auto p = Graphics::GetAnchorPositionF(x, y, static_cast<float>(r.Width), static_cast<float>(r.Height), anchor);
  bank->Draw(g, p[0], p[1], style * 2 + (isHeld(touchId, 561) ? 1 : 0), -1);
  const int32_t previous = g.GetColor();
  const auto restoreColour = sys::ScopeGuard([&g, previous] { g.SetColor(previous); });
  g.SetColor(Graphics::GetColorOfRGB(0, 0, 0));
  const float m = static_cast<float>(sys::ToInt(p[1]) + r.Height / 2);
  if (style != 0) {
    g.PushFont(5);
    const auto pop = sys::ScopeGuard([&g] { g.PopFont(); });
    g.DrawString(String(u"資金決済法に"), p[0] + 4, m - 3, Graphics::ANCHOR_MIDDLE);
    g.DrawString(String(u"基づく表示"), p[0] + 4, m + 5, Graphics::ANCHOR_MIDDLE);
  } else {
    g.PushFont(8);
    const auto pop = sys::ScopeGuard([&g] { g.PopFont(); });
    g.DrawString(String(u"資金決済法に基づく表示"), p[0] + static_cast<float>(r.Width / 2), m + 1,
                 Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_CENTER);
  }
  registerLink(g, touchId, p[0], p[1], r.Width, r.Height, 561, &CurrencyPolicyLink);
}

std::shared_ptr<Seb> Orvellib::GetSeb(int32_t index) {
  // Also covers calls made before a pack is loaded.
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
  // After more than ten seconds without a draw the animation starts again at frame 0.
  if (now - lastConnectingTime_ > 10000) {
    lastConnectingTime_ = now;
    connectingFrame_ = 0;
  } else {
    // Only whole 100 ms steps are used up and the rest is carried over: after 250 ms the frame
    // moves by 2 and 50 ms remain. The speed therefore does not depend on how often this is drawn.
    const int64_t steps = (now - lastConnectingTime_) / 100;
    connectingFrame_ += static_cast<int32_t>(steps);
    lastConnectingTime_ += steps * 100;
  }
  if (bg) {
    if (const auto back = ConnectingBg()) back->Draw(g, x, y);
  }
  const auto anim = ConnectingAnim();
  if (!anim) return;
  // At 30 degrees a step, a full turn takes 12 steps, or 1.2 seconds.
  g.PushMatrix(Matrix::RotateTemporary(static_cast<float>((connectingFrame_ * 30) % 360), 0, 0));
  const auto pop = sys::ScopeGuard([&g] { g.PopMatrix(); });
  anim->Draw(g, x, y, 0, -1);
}

void Orvellib::DrawAutoSaveAnim(Graphics& g, bool bg, bool scaling) {
  const float s = scaling ? UiScale() : 1;
  g.PushMatrix(Matrix::ScaleTemporary(s, s, 0, 0));
  const auto popScale = sys::ScopeGuard([&g] { g.PopMatrix(); });
  // This counter moves once per draw, not by the clock, so drawing it twice in a frame doubles its
  // speed.
  autosaveFrame_ = (autosaveFrame_ + 1) % 12;
  const auto x = static_cast<float>(autosaveX_), y = static_cast<float>(autosaveY_);
  if (bg) g.FillRect(s * (x - 30), s * y, 61, 61, Graphics::GetColorOfRGB(0, 0, 0, 128));
  if (const auto anim = ConnectingAnim()) {
    g.PushMatrix(Matrix::ScaleTemporary(0.5f, 0.5f, 0, 0));
    g.PushMatrix(Matrix::RotateTemporary(static_cast<float>((autosaveFrame_ * 30) % 360), 0, 0));
    // Both matrices pushed in this block are popped at its end, so the mark below is drawn with
    // the outer scale alone.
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
  // On Steam without a joystick only frame 7 or a forced call is drawn; leaving here also skips
  // the notice to the form below.
  if (Config::APPLI_TYPE.load() == Config::APPLITYPE_STEAM && !canvas.HasJoystick() && buttonFrame != 7 && !force) {
    return;
  }
  int32_t frame = buttonFrame;
  // The two cases exclude each other, so a 1 that is mapped to 0 is not mapped a second time.
  if (autoKeyReverse) {
    if (frame == 1) {
      frame = canvas.GetJoystickKeyCancel();
    } else if (frame == 0) {
      frame = canvas.GetJoystickKeyOK();
    }
  }
  // Layer 1 has its own pictures for these four frames: 16 to 19 become 32 to 35.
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
    // The form is told the frame the caller asked for, not the remapped one, and also when the
    // joystick type has no bank.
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
  // The guard exists in both cases but pops only what was pushed, which keeps the matrix stack
  // balanced.
  const auto pop = sys::ScopeGuard([&g, scaled] {
    if (scaled) g.PopMatrix();
  });
  bank->Draw(g, x, y, frame % 16, -1);
}

void Orvellib::DrawTouchEffect(Graphics& g, float x, float y, int32_t frame, int32_t maxFrame) {
  // Keeps the duration given to the easing at 1 or more.
  if (maxFrame < 2) maxFrame = 1;
  const int32_t a = Graph::Easing(255, 0, maxFrame, frame, 0);
  if (a <= 0 || !resource_ || resource_->img.IsNull() || IMG_TOUCH_EFFECT >= resource_->img.Length()) return;
  const float e = Graph::Easing(1.0f, 1.5f, static_cast<float>(maxFrame), static_cast<float>(frame), 0.0f);
  // The picture grows from 80 to 120 units at a UI scale of 1 while it fades; subtracting half of
  // d keeps it centred on the touch.
  const float d = UiScale() * e * 80;
  g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
  const auto reset = sys::ScopeGuard([&g] { g.SetRenderMode(Graphics::OP_REPL, 255, 0); });
  g.DrawScaledImage(resource_->GetImage(IMG_TOUCH_EFFECT), x - d / 2, y - d / 2, d, d, 0, 0, 80, 80);
}

}  // namespace orvel
