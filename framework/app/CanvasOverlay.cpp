// The canvas's overlays: touch ripples, the records of controller-button
// glyphs, text on a box and the debug read-outs.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/host/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/SteamInputManager.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"

namespace orvel {

namespace {

String boolText(bool b) { return b ? String(u"True") : String(u"False"); }

// Two decimals, so -0.5 reads "-0.50". A number too long for the buffer is cut short by snprintf,
// not written past its end.
String axisText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return String::FromUtf8(buf);
}

}  // namespace

// ---- Touch ripples ----

void Canvas::AddTouchEffect(float x, float y) {
  // With the effect rate at zero or below, or without a list, the touch leaves no ripple.
  if (Config::TOUCH_EFFECT_FPS.load() <= 0 || !touchEffects_) return;
  touchEffects_->push_back({sys::ToInt(x), sys::ToInt(y), 0});
}

// Ages each ripple by one frame per call, so a ripple's life is counted in draws, not in time. At
// a rate of 30 the half is 15: the ripple is drawn with frames 1 to 14 and removed on the
// fifteenth call.
void Canvas::DrawTouchEffect(Graphics& g) {
  const int32_t fps = Config::TOUCH_EFFECT_FPS.load();
  if (fps < 1 || !touchEffects_ || touchEffects_->empty()) return;
  const int32_t half = fps / 2;
  std::vector<TouchEffect>& effects = *touchEffects_;
  // Runs from the back so that an erase shifts only entries already handled. The test comes before
  // the decrement, which lets the unsigned index stop at zero.
  for (size_t i = effects.size(); i-- > 0;) {
    TouchEffect& e = effects[i];
    ++e[TOUCHEFFECT_WORK_FRAME];
    if (e[TOUCHEFFECT_WORK_FRAME] < half) {
      Orvellib::DrawTouchEffect(g, static_cast<float>(e[TOUCHEFFECT_WORK_X]), static_cast<float>(e[TOUCHEFFECT_WORK_Y]),
                                e[TOUCHEFFECT_WORK_FRAME], half);
    } else {
      effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// ---- Controller-button glyphs ----

void Canvas::SetJoystickButtonDraw(int32_t button, int32_t x, int32_t y, int32_t registerID, int32_t scale) {
  // A record is known by its button and registerID together: a known pair is shown again at its
  // new place, a new pair is added.
  if (!joystickButtonDraw_) return;
  if (Config::APPLI_TYPE.load() == Config::APPLITYPE_STEAM) {
    if (!SteamInputManager::HasController()) {
      // Without a desktop controller only the buttons that stand for mouse
      // and keyboard actions are shown.
      const String& right = showSoftLabel_[SOFT_KEY_2];
      // The label must read "back" or "menu", the latter in full-width or half-width letters, for
      // the R glyph to be shown without a controller.
      const bool backLabel = !right.IsNull() && (right == u"戻る" || right == u"メニュー" || right == u"ﾒﾆｭｰ");
      if (!(button == JOYSTICK_INDEX_X || button == JOYSTICK_INDEX_Y || (button == JOYSTICK_INDEX_R && backLabel))) {
        return;
      }
    }
    // Moves the position from the application's area to the whole screen, in which that area is
    // centred: 1920 wide with a 1280 wide application adds 320 to x. Without an application the
    // shift is zero.
    if (steamOffsetEnable_) {
      const IApplication* app = IApplication::GetCurrentApp();
      const int32_t w = engine::Engine::GetScreenWidth(), h = engine::Engine::GetScreenHeight();
      x += (w - (app != nullptr ? app->GetWidth() : w)) / 2;
      y += (h - (app != nullptr ? app->GetHeight() : h)) / 2;
    }
  }
  for (ButtonDraw& d : *joystickButtonDraw_) {
    // A known pair takes only the new position and is shown; its life and its scale stay as they
    // were.
    if (d[JOYSTICK_BUTTONDRAW_BUTTON] == button && d[JOYSTICK_BUTTONDRAW_REGISTER] == registerID) {
      d[JOYSTICK_BUTTONDRAW_DISP] = 1;
      d[JOYSTICK_BUTTONDRAW_X] = x;
      d[JOYSTICK_BUTTONDRAW_Y] = y;
      return;
    }
  }
  // The values must stand in the order of the JOYSTICK_BUTTONDRAW_ indexes, since the records are
  // read by index.
  joystickButtonDraw_->push_back({button, registerID, 1, x, y, JOYSTICK_BUTTON_DRAWLIFE_MAX, scale});
  // Reached for new records only, so the top form hears of a pair when it is first added and not
  // at each refresh.
  if (FormManagerBase* manager = FormManagerBase::GetInstance()) {
    if (const FormPtr top = manager->GetTopForm()) top->SetAutoCancelJoystick(button);
  }
}

// Hides the records but keeps them, so a later SetJoystickButtonDraw finds the pair again with its
// life and scale.
void Canvas::ResetJoystickButtonDraw() {
  if (!joystickButtonDraw_) return;
  for (ButtonDraw& d : *joystickButtonDraw_) d[JOYSTICK_BUTTONDRAW_DISP] = 0;
}

// Gives full life to hidden records too, so they are at full strength when next shown.
void Canvas::RaiseJoystickButtonDraw() {
  if (!joystickButtonDraw_) return;
  for (ButtonDraw& d : *joystickButtonDraw_) d[JOYSTICK_BUTTONDRAW_LIFE] = JOYSTICK_BUTTON_DRAWLIFE_MAX;
}

// Takes one step of life from the shown records of this button, whatever their registerID. Life
// stops at zero, where DrawJoystickButtons leaves the glyph out until RaiseJoystickButtonDraw
// restores it.
void Canvas::lowerJoystickButtonDrawLife(int32_t button) {
  if (!joystickButtonDraw_) return;
  for (ButtonDraw& d : *joystickButtonDraw_) {
    if (d[JOYSTICK_BUTTONDRAW_BUTTON] == button && d[JOYSTICK_BUTTONDRAW_DISP] == 1) {
      d[JOYSTICK_BUTTONDRAW_LIFE] = std::max(0, d[JOYSTICK_BUTTONDRAW_LIFE] - 1);
    }
  }
}

void Canvas::DrawJoystickButtons(Graphics& g) {
  if (!joystickButtonDraw_) return;
  float a = 1;
  // The desktop build sizes the glyphs by the application's ratio: 450 gives 4.5 * 240 / 1080 = 1,
  // and 100, also used without an application, gives about 0.22.
  if (Config::APPLI_TYPE.load() == Config::APPLITYPE_STEAM) {
    const IApplication* app = IApplication::GetCurrentApp();
    a = (app != nullptr ? app->GetScaleRatio(false) : 100.0f) / 100 * 240 / 1080;
  }
  // The glyphs pulse for 24 of every 192 cursor frames.
  const float b = screenCursorDrawFrame_ < 168 ? a : a * 1.1f;
  const bool outer = b != 1;
  if (outer) g.PushMatrix(Matrix::ScaleTemporary(b, b, 0, 0));
  // Pops the outer matrix on the way out, even when a draw throws, and after the inner guard of
  // the loop has popped its own.
  sys::ScopeGuard popOuter([&g, outer] {
    if (outer) g.PopMatrix();
  });
  for (const ButtonDraw& d : *joystickButtonDraw_) {
    if (d[JOYSTICK_BUTTONDRAW_DISP] != 1 || d[JOYSTICK_BUTTONDRAW_LIFE] <= 0) continue;
    // The scale is a percentage: 50 draws at half size, and 100 needs no matrix.
    const bool scaled = d[JOYSTICK_BUTTONDRAW_SCALE] != 100;
    if (scaled) {
      const float s = static_cast<float>(d[JOYSTICK_BUTTONDRAW_SCALE]) / 100;
      g.PushMatrix(Matrix::ScaleTemporary(s, s, 0, 0));
    }
    // Runs at the end of each turn of the loop, so one glyph's render mode and scale do not reach
    // the next.
    sys::ScopeGuard pop([&g, scaled] {
      g.SetRenderMode();
      if (scaled) g.PopMatrix();
    });
    // The life left sets how strongly the glyph is added to the picture, on a range from 0 to 255.
    g.SetRenderMode(Graphics::OP_ADD, Graph::Easing(0, 255, JOYSTICK_BUTTON_DRAWLIFE_MAX, d[JOYSTICK_BUTTONDRAW_LIFE], 0));
    Orvellib::DrawButtons(g, static_cast<float>(d[JOYSTICK_BUTTONDRAW_X]), static_cast<float>(d[JOYSTICK_BUTTONDRAW_Y]),
                          d[JOYSTICK_BUTTONDRAW_BUTTON], 0, true);
  }
}

// ---- Screen cursor ----

void Canvas::DrawScreenCursor(Graphics& g) {
  // Counts from 0 to 191 before any early return, because DrawJoystickButtons takes its pulse from
  // this counter even while no cursor is drawn.
  if (++screenCursorDrawFrame_ >= 192) screenCursorDrawFrame_ = 0;
  if (!Config::JOYSTICK_ENABLE.load() || IsJoystick()) return;
  try {
    int32_t x = sys::ToInt(screenCursor_[0]);
    int32_t y = sys::ToInt(screenCursor_[1]);
    // The cursor position is kept relative to the canvas, so here it gets the same centring shift
    // as the glyphs.
    if (Config::APPLI_TYPE.load() == Config::APPLITYPE_STEAM) {
      x += (engine::Engine::GetScreenWidth() - GetWidth()) / 2;
      y += (engine::Engine::GetScreenHeight() - GetHeight()) / 2;
    }
    FormManagerBase* manager = FormManagerBase::GetInstance();
    const FormPtr top = manager != nullptr ? manager->GetTopForm() : nullptr;
    // Stays -1 unless the top form maps the confirming button as expected: A to keypad enter, or B
    // to backspace when the two are reversed. The press test then skips that button.
    int32_t i = -1;
    if (top != nullptr) {
      if (joystickKeyReverse_) {
        if (top->JoystickBKeycode() == engine::keycode::BACKSPACE) i = 1;
      } else if (top->JoystickAKeycode() == engine::keycode::KEYPAD_ENTER) {
        i = 0;
      }
    }
    // The Y button also shows the cursor as pressed, provided the top form maps it to keypad
    // enter.
    const bool pressed = (i != -1 && GetJoystickButton(i, false)) ||
                         (top != nullptr && GetJoystickButton(JOYSTICK_INDEX_Y, false) &&
                          top->JoystickYKeycode() == engine::keycode::KEYPAD_ENTER);
    const std::shared_ptr<Seb> cursor = Orvellib::ScreenCursor();
    if (!cursor) return;
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    const int32_t frame = pressed ? 1 : 0;
    cursor->Draw(g, fx, fy, frame, Orvellib::SCREEN_CURSOR_FINGER);
    // Each repaint uses the count and then lowers it: from 12 the first highlight is drawn with 12
    // and the last with 1, after which the plain cursor remains.
    if (screenCursorResumptionFrame_ >= 1) {
      // The jump highlight shrinks and fades over the frames left, one a
      // repaint.
      const int32_t k = screenCursorResumptionFrame_--;
      // Size, between 1 and 12 times, and strength, between 0 and 160, follow the same 12-step
      // curve, so they run out together.
      const float s = Graph::Easing(1.0f, 12.0f, 12.0f, static_cast<float>(k), -80.0f);
      const int32_t alpha = Graph::Easing(0, 160, 12, k, -80);
      g.PushMatrix(Matrix::ScaleTemporary(s, s, 0, 0));
      sys::ScopeGuard pop([&g] {
        g.SetRenderMode();
        g.PopMatrix();
      });
      g.SetRenderMode(Graphics::OP_ADD, alpha);
      // Drawn a second time at the same point, over the normal cursor, with the additive mode set
      // above.
      cursor->Draw(g, fx, fy, frame, Orvellib::SCREEN_CURSOR_FINGER);
    }
  } catch (const std::exception&) {
    // A cursor that fails to draw is left out of this frame.
  }
}

// ---- Text and debug read-outs ----

void Canvas::DrawStringBG(Graphics& g, const String& text, float x, float y, int32_t fontSize, int32_t textColor,
                          int32_t bgColor, int32_t anchor) {
  // Measured with the font now set in g, so the caller must have pushed one that fits fontSize,
  // which sets only the height of the box.
  const auto w = static_cast<float>(g.StringWidth(text));
  // With a right anchor x is the right edge: x 1000 and width 200 start the box at 800. For other
  // anchors the box starts at x.
  g.FillRect((anchor & Graphics::ANCHOR_RIGHT) != 0 ? x - w : x, y + 1, w, static_cast<float>(fontSize), bgColor);
  g.SetColor(textColor);
  g.DrawString(text, x, y, anchor);
}

void Canvas::DrawDebugInfo(Graphics& g, int32_t dx, int32_t dy) {
  if (!Config::DEBUG.load()) return;
  // -1 asks for the default place. The text is anchored right, so x is the right edge, by default
  // 8 in from the canvas's edge.
  const auto x = static_cast<float>(dx == -1 ? GetWidth() - 8 : dx);
  const int32_t y0 = dy == -1 ? 112 : dy;
  g.SetColor(0, 0, 255);
  g.PushFont(36);
  sys::ScopeGuard pop([&g] { g.PopFont(); });
  const int32_t white = Graphics::GetColorOfRGB(255, 255, 255);
  const int32_t box = Graphics::GetColorOfRGB(0, 0, 0, 128);
  auto line = [&](int32_t i, const String& text) {
    DrawStringBG(g, text, x, static_cast<float>(y0 + 38 * i), 36, white, box, Graphics::ANCHOR_RIGHT);
  };
  try {
    line(0, u"Screen(" + JString::ValueOf(engine::Engine::GetScreenWidth()) + u"," +
                JString::ValueOf(engine::Engine::GetScreenHeight()) + u")");
    // The engine reports no typed text per frame.
    line(1, u"Keyboard[]");
    line(2, u"hasJoystick_[" + boolText(hasJoystick_) + u"]");
    if (!Config::JOYSTICK_ENABLE.load()) return;
    struct Row {
      const char16_t* name;
      int32_t index;
      bool axis;
    };
    // The button rows use the indexes of KEY_TO_JOYSTICK and add the D-pad at 12 to 15.
    static constexpr Row rows[] = {
        {u"L-Stick-LR", 16, true}, {u"L-Stick-UD", 17, true}, {u"R-Stick-LR", 20, true},
        {u"R-Stick-UD", 21, true}, {u"Button A", 0, false},   {u"Button B", 1, false},
        {u"Button X", 2, false},   {u"Button Y", 3, false},   {u"Button L", 6, false},
        {u"Button R", 7, false},   {u"Button ZL", 8, false},  {u"Button ZR", 9, false},
        {u"Button +", 10, false},  {u"Button -", 11, false},  {u"D-Pad Left", 12, false},
        {u"D-Pad Up", 13, false},  {u"D-Pad Right", 14, false}, {u"D-Pad Down", 15, false},
    };
    // The first three lines are taken by the fixed read-outs above.
    int32_t i = 3;
    for (const Row& r : rows) {
      const String value = r.axis ? axisText(GetJoystickAxis(r.index))
                                  : String(GetJoystickButton(r.index, false) ? u"o" : u"x");
      line(i++, String(r.name) + u"[" + value + u"]");
    }
  } catch (const std::exception&) {
    // A read-out that fails ends quietly.
  }
}

// Lists the forms by index, one line each. The font follows the application's ratio, 12 at a ratio
// of 100, and the line step grows with it.
void Canvas::DrawDebugForm(Graphics& g) {
  if (!Config::DEBUG.load()) return;
  const IApplication* app = IApplication::GetCurrentApp();
  const int32_t fontSize = sys::ToInt((app != nullptr ? app->GetScaleRatio(false) : 100.0f) * 12 / 100);
  g.PushFont(fontSize);
  sys::ScopeGuard pop([&g] { g.PopFont(); });
  FormManagerBase* manager = FormManagerBase::GetInstance();
  if (manager == nullptr) return;
  g.SetColor(Graphics::WHITE);
  const int32_t white = Graphics::WHITE;
  const int32_t box = Graphics::GetColorOfRGB(0, 0, 0, 128);
  try {
    float y = 112;
    const int32_t count = manager->GetFormsNum();
    for (int32_t i = 0; i < count; ++i) {
      if (const FormPtr form = manager->GetForm(i)) {
        const String text = form->ToString() + u"    SoftKey(" + form->GetLeftSoftLabel() + u"," +
                            form->GetRightSoftLabel() + u")";
        DrawStringBG(g, text, 8, y, fontSize, white, box, Graphics::ANCHOR_LEFT);
      }
      // Stands outside the test, so an empty slot leaves a blank line and the other forms keep the
      // line of their index.
      y += static_cast<float>(fontSize + 2);
    }
  } catch (const std::exception&) {
    // A read-out that fails ends quietly.
  }
}

}  // namespace orvel
