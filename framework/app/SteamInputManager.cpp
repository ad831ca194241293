/*
 * Draws the desktop buttons and hands their touch areas to the caller. A draw call looks up the
 * sprite, asks the current surface whether the area is touched to choose the pressed look, then
 * passes the scaled rectangle, a touch value and a TouchOption to the caller's delegate. Clicks
 * come back later through the handler stored in that option, so a handler works from captured
 * values and static members, not from the draw call's locals. The static state is the cached
 * review answer and the press time shared by the controller and keyboard buttons.
 */
#include "framework/app/SteamInputManager.h"

#include <vector>

#include "engine/render/Texture.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/Joystick.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/forms/TrophyManagementForm.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/Sprite.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/lang/Language.h"

namespace orvel {

namespace {

bool onDesktop() { return Config::Platform() == Platforms::x86; }

// The id and the value must both match, so buttons sharing an id are told apart by their touch
// value. Without a current surface nothing counts as touched.
bool touched(int32_t id, int32_t value) {
  const SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
  return surface != nullptr && surface->CheckTouch(id, value);
}

// A touched button: tinted half white and 1.1 times as large.
class PressedLook {
 public:
  // The flag is kept so that the destructor pops exactly what was pushed here, in reverse order.
  // An unpressed button touches neither stack.
  PressedLook(Graphics& g, bool pressed) : g_(g), pressed_(pressed) {
    if (!pressed_) return;
    g_.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 128);
    g_.PushMatrix(Matrix::ScaleTemporary(1.1f, 1.1f, 0, 0));
  }
  ~PressedLook() {
    if (!pressed_) return;
    g_.PopMatrix();
    g_.PopBlendMode();
  }
  // A copy would pop the blend mode and the matrix a second time.
  PressedLook(const PressedLook&) = delete;
  PressedLook& operator=(const PressedLook&) = delete;

 private:
  Graphics& g_;
  bool pressed_;
};

void drawScaled(Graphics& g, Seb& bank, int32_t x, int32_t y, float s) {
  g.PushMatrix(Matrix::ScaleTemporary(s, s, 0, 0));
  sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  bank.Draw(g, static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

// The scan finishes before any pixel is changed, so an early return leaves the texture untouched.
// A white pixel (1, 1, 1, alpha 0.5) becomes (0, 0, 0, alpha 0.5), while one visible channel at
// 0.85 stops the whole conversion. A second call on a converted glyph returns in the scan, because
// its pixels are now dark.
void SteamInputManager::Button::CreateVisibility(const std::shared_ptr<Image>& img) {
  if (img == nullptr || img->GetImage() == nullptr) return;
  engine::Texture2D& texture = *img->GetImage();
  std::vector<engine::Color> pixels = texture.GetPixels();
  for (const engine::Color& c : pixels) {
    if (c.a > 0 && (c.r < 0.9f || c.g < 0.9f || c.b < 0.9f)) return;
  }
  for (engine::Color& c : pixels) {
    if (c.a <= 0) continue;
    c.r = 1 - c.r;
    c.g = 1 - c.g;
    c.b = 1 - c.b;
  }
  texture.SetPixels(pixels);
  texture.Apply();
}

std::shared_ptr<Image> SteamInputManager::GetMouseButtonImage(int32_t /*button*/) {
  const std::shared_ptr<Seb> bank = Orvellib::RightClick();
  const std::shared_ptr<ResourceManager> pack = Orvellib::Resource();
  if (!bank || !pack) return nullptr;
  const Sprite sprite(bank->GetSprite(0, 0));
  if (!sprite) return nullptr;
  return pack->GetImage(sprite.TexId());
}

// Both buttons call this for every event, so it must run before the handler filters for clicks.
// With an enter at 10000 ms, a hold event at 13000 does nothing and one at 13001 opens the form.
void SteamInputManager::debugLongPress(const TouchEvent& e) {
  if (!Config::DEBUG.load()) return;
  const int64_t now = sys::Clock::Current().NowMillis();
  if (e.type == TouchEvent::TYPE_ENTER) {
    downButtonTime_ = now;
  } else if (e.type == TouchEvent::TYPE_ON && now - downButtonTime_ >= 3001) {
    if (FormManagerBase* manager = FormManagerBase::GetInstance()) {
      manager->Push(std::make_shared<TrophyManagementForm>());
    }
    // Restarting the count keeps a continued hold from pushing another form on each following
    // event; the next one needs a further 3001 ms.
    downButtonTime_ = now;
  }
}

void SteamInputManager::drawPadButton(Graphics& g, int32_t x, int32_t y, int32_t id, const AddTouchDelegate& method,
                                      bool keyboard) {
  if (!onDesktop()) return;
  // Both buttons take their touch area from the controller button's picture.
  const std::shared_ptr<Seb> pad = Orvellib::ButtonGamePad();
  const std::shared_ptr<Seb> bank = keyboard ? Orvellib::ButtonKeyboard() : pad;
  if (!pad || !bank) return;
  const Sprite sprite(pad->GetSprite(0, 0));
  if (!sprite) return;
  const int32_t value = keyboard ? TOUCH_KEYBOARD : TOUCH_GAMEPAD;
  // The guard lives to the end of the function, so the delegate also runs with this origin in
  // place.
  g.PushOrigin(0, 0, false);
  sys::ScopeGuard popOrigin([&g] { g.PopOrigin(); });
  {
    // The inner block ends the pressed look before the delegate is called, so the 1.1 enlargement
    // is not active while the area is registered.
    const PressedLook look(g, touched(id, value));
    drawScaled(g, *bank, x, y, 0.5f);
  }
  const TouchOption::Ptr option = TouchOption::Create();
  option->Margin(15, 15, 15, 15);
  // The flag is captured by value because the handler outlives this call. A click on the
  // controller button has no action here.
  option->OnTouchEvent([keyboard](TouchEvent& e) {
    debugLongPress(e);
    if (!keyboard || e.type != TouchEvent::TYPE_CLICK) return;
    Canvas::OpenBrowser(Config::CONTROLLER_MAP_PAGE.Get() + u"?_lh=" + Language::GetLanguageCode() +
                        u"#controlmap");
  });
  if (method) {
    // Halving matches the 0.5 drawing scale. A sprite at (-40, -30) sized 80 by 60, drawn at (100,
    // 50), gives the area (80, 35) sized 40 by 30.
    method(g, id, x + sprite.X() / 2, y + sprite.Y() / 2, sprite.W() / 2, sprite.H() / 2, value, option);
  }
  if (keyboard) return;
  const IApplication* app = IApplication::GetCurrentApp();
  // The ratio is a percentage, with 100 standing in when there is no application. At 200, x = 114
  // gives 200 * (114 - 14) / 100 = 200.
  const float r = app != nullptr ? app->GetScaleRatio(false) : 100.0f;
  Canvas::GetInstance().SetJoystickButtonDraw(Canvas::JOYSTICK_INDEX_ZL, sys::ToInt(r * static_cast<float>(x - 14) / 100),
                                              sys::ToInt(r * static_cast<float>(y - 14) / 100), 24, 100);
}

void SteamInputManager::DrawButton(Graphics& g, int32_t x, int32_t y, int32_t id, const AddTouchDelegate& method) {
  drawPadButton(g, x, y, id, method, false);
}

void SteamInputManager::DrawKeyboardButton(Graphics& g, int32_t x, int32_t y, int32_t id,
                                           const AddTouchDelegate& method) {
  drawPadButton(g, x, y, id, method, true);
}

void SteamInputManager::DrawReviewButton(Graphics& g, int32_t x, int32_t y, float scale, int32_t anchor, int32_t id,
                                         const AddTouchDelegate& method, int32_t button) {
  if (!onDesktop()) return;
  // The preference is read once and cached, since this runs on every draw. State 1 returns before
  // anything is drawn or registered.
  if (steamThanksState_ == -1) steamThanksState_ = PlayerPrefs::GetInt(String(PREF_STEAM_REVIEW), 0);
  if (steamThanksState_ == 1) return;
  const std::shared_ptr<Seb> bank = Orvellib::ButtonReview();
  if (!bank) return;
  const Sprite sprite(bank->GetSprite(0, 0));
  if (!sprite) return;
  const float s = scale * 0.15f;
  // Moves the anchored edge to the sprite's middle. With scale 1 and a width of 400, s is 0.15, so
  // a left-anchored x of 10 becomes 10 + 30 = 40. With neither flag the coordinate stays as given;
  // with both, left wins over right and top over bottom.
  if ((anchor & Graphics::ANCHOR_LEFT) != 0) {
    x += sys::ToInt(s * static_cast<float>(sprite.W() / 2));
  } else if ((anchor & Graphics::ANCHOR_RIGHT) != 0) {
    x -= sys::ToInt(s * static_cast<float>(sprite.W() / 2));
  }
  if ((anchor & Graphics::ANCHOR_TOP) != 0) {
    y += sys::ToInt(s * static_cast<float>(sprite.H() / 2));
  } else if ((anchor & Graphics::ANCHOR_BOTTOM) != 0) {
    y -= sys::ToInt(s * static_cast<float>(sprite.H() / 2));
  }
  g.PushOrigin(0, 0, false);
  sys::ScopeGuard popOrigin([&g] { g.PopOrigin(); });
  {
    const PressedLook look(g, touched(id, TOUCH_REVIEW));
    drawScaled(g, *bank, x, y, s);
  }
  const TouchOption::Ptr option = TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY);
  option->Margin(5, 5, 5, 5).Button(button, 0, 0, 0, 67).OnTouchEvent([](TouchEvent& e) {
    if (e.type != TouchEvent::TYPE_CLICK) return;
    // The cached state hides the button from the next draw on, and the saved preference does so in
    // later runs. Both are set before the browser is opened.
    steamThanksState_ = 1;
    PlayerPrefs::SetInt(String(PREF_STEAM_REVIEW), 1);
    PlayerPrefs::Save();
    const String product = Config::MAINPRODUCT_ID.Get();
    Canvas::OpenBrowser(Config::DESKTOP_STORE_PAGE.Get() + (product.IsNull() ? String(u"") : product));
  });
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (method) {
    method(g, id, x + sys::ToInt(s * static_cast<float>(sprite.X())), y + sys::ToInt(s * static_cast<float>(sprite.Y())),
           sys::ToInt(s * static_cast<float>(sprite.W())), sys::ToInt(s * static_cast<float>(sprite.H())), TOUCH_REVIEW,
           option);
  }
  // A button of -1, the default, means no controller glyph. Otherwise the glyph goes to the
  // sprite's top right corner: x = 40, sprite X = -200 and W = 400 at s = 0.15 give 70.
  if (button != -1 && !Config::FRAMEWORK.load()) {
    Joystick::ShowButton(g, static_cast<Joystick::Buttons>(button),
                         sys::ToInt(s * static_cast<float>(sprite.W() + sprite.X()) + fx),
                         sys::ToInt(fy + s * static_cast<float>(sprite.Y())), 67);
  }
}

void SteamInputManager::Button::Update() {
  pulse_ = false;
  X = Y = 0;
  State = false;
}

// Each accessor owns a function-local static, built on its first call and returned by reference
// afterwards, so there is no initialisation order to respect and pointers to a button stay valid.
#define ORVEL_STEAM_BUTTON(Class, Field, Name)        \
  SteamInputManager::Class& SteamInputManager::Buttons::Field() { \
    static Class button(String(Name));                  \
    return button;                                      \
  }
// The name string can differ from the accessor: SoftL is named "L", Select "A" and Back "B".
ORVEL_STEAM_BUTTON(DigialButton, Up, u"Up")
ORVEL_STEAM_BUTTON(DigialButton, Down, u"Down")
ORVEL_STEAM_BUTTON(DigialButton, Left, u"Left")
ORVEL_STEAM_BUTTON(DigialButton, Right, u"Right")
ORVEL_STEAM_BUTTON(DigialButton, SoftL, u"L")
ORVEL_STEAM_BUTTON(DigialButton, SoftR, u"R")
ORVEL_STEAM_BUTTON(DigialButton, TriggerL, u"TriggerL")
ORVEL_STEAM_BUTTON(DigialButton, TriggerR, u"TriggerR")
ORVEL_STEAM_BUTTON(DigialButton, Start, u"Start")
ORVEL_STEAM_BUTTON(DigialButton, Option, u"Option")
ORVEL_STEAM_BUTTON(DigialButton, Select, u"A")
ORVEL_STEAM_BUTTON(DigialButton, Back, u"B")
ORVEL_STEAM_BUTTON(DigialButton, X, u"X")
ORVEL_STEAM_BUTTON(DigialButton, Y, u"Y")
ORVEL_STEAM_BUTTON(AnalogButton, StickL, u"StickL")
ORVEL_STEAM_BUTTON(AnalogButton, StickR, u"StickR")
#undef ORVEL_STEAM_BUTTON

}  // namespace orvel
