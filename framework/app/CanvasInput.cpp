// The canvas's per-frame input: the key merge that turns the engine's keys
// into key events and decides the keypad once per logic frame, the key rows'
// down and up handling with the back and menu soft keys, and the touches
// turned into motion events at the GUI's pointer events.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/Clock.h"
#include "engine/sys/IntMath.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/KInput.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/StringEx.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/type/Point.h"

namespace orvel {

namespace {

namespace kc = engine::keycode;

// The shift keys are the soft keys with a controller or the meta key; the
// control keys only in the editor's paint mode.
bool shiftIsSoftKey() { return Config::JOYSTICK_ENABLE.load() || IApplication::IsMetaKeyEnable(); }
// Needs the meta key enabled too, so when this holds shiftIsSoftKey() holds as well and both key
// pairs map to the soft keys. With a controller enabled only shift does.
bool controlIsSoftKey() {
  return !Config::JOYSTICK_ENABLE.load() && IApplication::IsPaintModeEnable() && IApplication::IsMetaKeyEnable();
}

// One pointer list of a motion event under construction.
struct Pointers {
  // The three lists run in parallel: pointer k owns ids[k], positions[2k] and [2k + 1], and
  // deltas[3k] to [3k + 2]. Add and Clear change them together, and Event relies on that layout.
  std::vector<int32_t> ids;
  std::vector<float> positions;  // x, y per pointer
  std::vector<float> deltas;     // dx, dy, dt per pointer

  bool Empty() const { return ids.empty(); }
  void Add(int32_t id, float x, float y, const std::array<float, 3>& delta) {
    ids.push_back(id);
    positions.insert(positions.end(), {x, y});
    deltas.insert(deltas.end(), delta.begin(), delta.end());
  }
  void Clear() {
    ids.clear();
    positions.clear();
    deltas.clear();
  }
  // The pointers from `first` on.
  MotionEvent Event(int32_t action, size_t first = 0, size_t count = SIZE_MAX) const {
    // SIZE_MAX stands for "to the end" and is tested on its own, because first + SIZE_MAX would
    // wrap: with first = 1 it gives 0. `first` must not exceed ids.size(), or end - first wraps
    // too.
    const size_t end = count == SIZE_MAX ? ids.size() : std::min(ids.size(), first + count);
    const auto n = static_cast<int32_t>(end - first);
    IntArray id(n);
    FloatArray pos(n * 2);
    FloatArray del(n * 3);
    for (int32_t i = 0; i < n; ++i) {
      const size_t k = first + static_cast<size_t>(i);
      id[i] = ids[k];
      pos[2 * i] = positions[2 * k];
      pos[2 * i + 1] = positions[2 * k + 1];
      for (int32_t j = 0; j < 3; ++j) del[3 * i + j] = deltas[3 * k + static_cast<size_t>(j)];
    }
    return MotionEvent(action, id, pos, del);
  }
  // ACTION_POINTER_DOWN or ACTION_POINTER_UP with each pointer's index
  // (finger id & 31) in bits 8 and up; the index stays below 32, so the
  // shift never overflows.
  int32_t PointerAction(int32_t base, size_t first) const {
    // Finger 2 alone, for example, adds 2 << 8 = 0x200 to the base action.
    int32_t action = base;
    for (size_t k = first; k < ids.size(); ++k) action |= (ids[k] & 31) << 8;
    return action;
  }
};

// The product type names the engine the program runs on: the desktop store
// build runs on a desktop engine, the editor on the developer's desktop, the
// phone types on a phone.
bool enginePhone() {
  return !Config::OMBRA_EDITOR.load() && Config::APPLI_TYPE.load() != Config::APPLITYPE_STEAM;
}
bool engineAndroid() { return enginePhone() && Config::APPLI_TYPE.load() == Config::APPLITYPE_ANDROID; }

// An emulated pointer event of the mouse: pointers 0, 1, ... at the given x,
// y pairs, without deltas.
MotionEvent mouseEvent(int32_t action, std::initializer_list<float> xy) {
  // The values must come in whole pairs, since pos is sized from the pair count: {x0, y, x1, y}
  // gives 4 / 2 = 2 pointers with ids 0 and 1.
  const auto n = static_cast<int32_t>(xy.size() / 2);
  IntArray ids(n);
  FloatArray pos(n * 2);
  int32_t i = 0;
  for (const float v : xy) pos[i++] = v;
  for (int32_t k = 0; k < n; ++k) ids[k] = k;
  return MotionEvent(action, ids, pos, FloatArray(), true);
}

}  // namespace

// The answer is a bit number, which OnKeyDown and OnKeyUp shift into a keypad mask, or -1 for a
// key without a keypad bit. Callers must test for -1 before shifting. Of the digits, only those of
// the numeric keypad map here.
int32_t Canvas::GetKeyID(int32_t keyCode) {
  if (keyCode >= kc::KEYPAD0 && keyCode <= kc::KEYPAD0 + 9) return keyCode - kc::KEYPAD0;
  switch (keyCode) {
    case kc::ASTERISK:
    case kc::KEYPAD_MULTIPLY: return KEYID_ASTERISK;
    case kc::HASH:
    case kc::KEYPAD_DIVIDE: return KEYID_POUND;
    case kc::LEFT_ARROW: return KEYID_LEFT;
    case kc::UP_ARROW: return KEYID_UP;
    case kc::RIGHT_ARROW: return KEYID_RIGHT;
    case kc::DOWN_ARROW: return KEYID_DOWN;
    case kc::RETURN:
    case kc::SPACE:
    case kc::KEYPAD_ENTER: return KEYID_SELECT;
    case kc::LEFT_SHIFT: return shiftIsSoftKey() ? KEYID_SOFT1 : -1;
    case kc::RIGHT_SHIFT: return shiftIsSoftKey() ? KEYID_SOFT2 : -1;
    case kc::LEFT_CONTROL: return controlIsSoftKey() ? KEYID_SOFT1 : -1;
    case kc::RIGHT_CONTROL: return controlIsSoftKey() ? KEYID_SOFT2 : -1;
    case kc::Z:
    case kc::F11: return KEYID_SOFT3;
    case kc::C:
    case kc::F12: return KEYID_SOFT4;
    // Even when this gives -1, OnKeyDown still runs its back handling, because that part tests the
    // key code and not the id.
    case kc::BACKSPACE: return Config::USE_FORMEDITOR.load() ? -1 : KEYID_B_BACK;
    default: return -1;
  }
}

// ---- The merge ----

void Canvas::DecideKeyState() {
  if (Config::JOYSTICK_ENABLE.load()) {
    updateJoystickStateEnded();
    updateJoystickStateBegin();
  }
  // Published before the merge, which is what writes the work value, so lastInputDevice_ shows the
  // device found by the previous merge.
  lastInputDevice_ = lastInputDeviceWork_;
  if (IApplication::CheckUiThread()) {
    mergeKeys();
  } else {
    IApplication::RunOnUiThread([this] { mergeKeys(); }, true);
  }
  // Cleared only after the merge, since wheelPresses reads the count to choose between the
  // vertical and the horizontal arrows.
  checkUpDownKeyCount_ = 0;
}

// The result is 1 or 2 and nothing else: in mode 1 the wheel presses arrow keys through
// wheelPresses, in mode 2 it drives the emulated pinch. Any other wish of the surface falls back
// to 1.
int32_t Canvas::GetMouseWheelMode() const {
  // The first surface's wish decides; otherwise the wheel drives the arrow
  // keys (no form here has a world view or an offscreen layout to zoom).
  if (surfaceManager_ != nullptr && !surfaceManager_->GetSurfaceList().empty()) {
    const int32_t mode = surfaceManager_->GetSurfaceList().front()->GetMouseWheelMode();
    if (mode == 1 || mode == 2) return mode;
  }
  return 1;
}

// Takes coordinates with y counted from the top, as mouseStep converts them. The right and bottom
// edges are outside: a surface at x 100 with width 200 accepts 100 to 299. Without a surface
// nothing is inside.
bool Canvas::CheckInGameView(int32_t x, int32_t y) const {
  if (surfaceManager_ == nullptr || surfaceManager_->GetSurfaceList().empty()) return false;
  const SurfaceBase& s = *surfaceManager_->GetSurfaceList().front();
  return x >= s.GetX() && x < s.GetX() + s.GetWidth() && y >= s.GetY() && y < s.GetY() + s.GetHeight();
}

// Answers whether this frame's wheel movement presses key k. Orientation 1 of the first surface
// forces the vertical arrows, 0 chooses by state, and any other value gives the horizontal ones.
// In the chosen pair a negative wheel presses down or right, a positive one up or left.
bool Canvas::wheelPresses(int32_t k, bool chord) {
  const float wheel = KInput::GetMouseWheel();
  int32_t orientation = 0;
  if (surfaceManager_ != nullptr && !surfaceManager_->GetSurfaceList().empty()) {
    orientation = surfaceManager_->GetSurfaceList().front()->GetMouseWheelOrientation();
  }
  // With orientation 0 the vertical arrows need a counted up/down check since the last merge, no
  // shift and control chord, and no lock from an earlier horizontal scroll.
  const bool vertical =
      orientation == 0 ? checkUpDownKeyCount_ > 0 && !chord && !verticalWheelScrollLock_ : orientation == 1;
  if (vertical) {
    if ((k == kc::DOWN_ARROW && wheel < 0) || (k == kc::UP_ARROW && wheel > 0)) {
      Keypad::SetInvalidKeyRepeat(true);
      return true;
    }
    return false;
  }
  if ((k == kc::RIGHT_ARROW && wheel < 0) || (k == kc::LEFT_ARROW && wheel > 0)) {
    Keypad::SetInvalidKeyRepeat(true);
    // Despite its name the lock keeps the wheel on the horizontal arrows. Without it the direction
    // could flip in mid-scroll when the up/down count changes. mergeKeys lifts it when the top
    // form is no longer the one stored here, or when a key or controller is used.
    if (!chord) {
      verticalWheelScrollLock_ = true;
      FormManagerBase* manager = FormManagerBase::GetInstance();
      verticalWheelScrollDialog_ = manager != nullptr ? manager->GetTopForm() : nullptr;
    }
    return true;
  }
  return false;
}

// Tells whether the controller presses the row that starts with firstCode. f and g are the left
// stick's axes, with positive g meaning down, and h and l are the ZL and ZR states as 0 or 1.
// Directions use the current button state, while the other buttons use GetJoystickUp, the same
// test that sends OnKeyUp in mergeKeys. Such a row therefore goes down on the button's release and
// up again at a later merge.
bool Canvas::controllerPressesRow(int32_t firstCode, int32_t enterIndex, int32_t backIndex, float f, float g, float h,
                                  float l, const std::shared_ptr<FormBase>& top) {
  const bool joystickType = IsJoystick();
  switch (firstCode) {
    // An index of -1 means the top form has given that button another key code, so it must not act
    // as back here.
    case kc::BACKSPACE: return backIndex != -1 && GetJoystickUp(backIndex);
    case kc::M:
      // X counts only when the form recorded for the press is still the top one, so a press made
      // on one form does not act on another that opened before the release.
      return !IsRemocon() && GetJoystickUp(JOYSTICK_INDEX_X) && top != nullptr && top->JoystickXKeycode() == kc::M &&
             PressedXButtonForm() == top;
    case kc::KEYPAD_ENTER: {
      if (!joystickType) return false;
      bool pressed = enterIndex != -1 && GetJoystickUp(enterIndex);
      // Y can be a second enter button, if the top form maps it so and is the form the press was
      // recorded for.
      if (GetJoystickUp(JOYSTICK_INDEX_Y) && top != nullptr && top->JoystickYKeycode() == kc::KEYPAD_ENTER) {
        pressed = pressed || PressedYButtonForm() == top;
      }
      return pressed;
    }
    // The stick has to pass half its travel; exactly 0.5 does not press. The direction buttons
    // work without the stick.
    case kc::UP_ARROW: return joystickType && (g < -0.5f || GetJoystickButton(JOYSTICK_INDEX_Up));
    case kc::DOWN_ARROW: return joystickType && (g > 0.5f || GetJoystickButton(JOYSTICK_INDEX_Down));
    case kc::RIGHT_ARROW: return joystickType && (f > 0.5f || GetJoystickButton(JOYSTICK_INDEX_Right));
    case kc::LEFT_ARROW: return joystickType && (f < -0.5f || GetJoystickButton(JOYSTICK_INDEX_Left));
    case kc::F11: return h > 0.5f;
    case kc::F12: return l > 0.5f;
    case kc::RIGHT_SHIFT: return GetJoystickUp(JOYSTICK_INDEX_R);
    case kc::LEFT_SHIFT: return GetJoystickUp(JOYSTICK_INDEX_L);
    default: return false;
  }
}

// One merge goes in a fixed order: clear the per-frame flags, compare each key row with its last
// state and send the changes, then zoom, controller buttons and mouse, and last let the keypad
// decide. Work sent to the keypad after that last step would miss this frame's decision.
void Canvas::mergeKeys() {
  Keypad::SetInvalidKeyRepeat(false);
  isReplayInput_ = false;
  const engine::InputState& in = engine::Input::State();
  FormManagerBase* manager = FormManagerBase::GetInstance();
  const FormPtr top = manager != nullptr ? manager->GetTopForm() : nullptr;
  if (verticalWheelScrollLock_ &&
      (verticalWheelScrollDialog_.lock() != top || KInput::AnyJoystick() || KInput::AnyKey())) {
    verticalWheelScrollLock_ = false;
    verticalWheelScrollDialog_.reset();
  }
  // OnInputUpdate ignores touches while this flag is set, so it is dropped only once no finger and
  // no left button is down; a press already under way stays ignored to its end.
  if (in.TouchCount() == 0 && !in.GetMouseButton(engine::MouseButton::Left)) invalidTouch_ = false;

  const bool joystick = Config::JOYSTICK_ENABLE.load();
  // With the controller disabled all four values are 0, which stays below every threshold used
  // further on.
  const float f = joystick ? GetJoystickAxis(JOYSTICK_INDEX_StickLLeft) : 0;
  const float g = joystick ? GetJoystickAxis(JOYSTICK_INDEX_StickLUp) : 0;
  const float h = joystick && GetJoystickUp(JOYSTICK_INDEX_ZL) ? 1.0f : 0.0f;
  const float l = joystick && GetJoystickUp(JOYSTICK_INDEX_ZR) ? 1.0f : 0.0f;

  // Key rows and controller buttons go to the focused keypad through this one-entry list. A call
  // with a null list goes to the canvas's own keypad_ instead.
  decideKeyStateKeypads_.assign(1, &GetFocusKeypad());
  const int32_t wheelMode = GetMouseWheelMode();
  // A and B act as enter and back only while the top form leaves them at those codes; otherwise
  // the index is -1 and the row ignores the button. With joystickKeyReverse_ set the two change
  // roles, so B enters and A goes back.
  const int32_t aIndex = top == nullptr || top->JoystickAKeycode() == kc::KEYPAD_ENTER ? JOYSTICK_INDEX_A : -1;
  const int32_t bIndex = top == nullptr || top->JoystickBKeycode() == kc::BACKSPACE ? JOYSTICK_INDEX_B : -1;
  const int32_t enterIndex = joystickKeyReverse_ ? bIndex : aIndex;
  const int32_t backIndex = joystickKeyReverse_ ? aIndex : bIndex;
  IApplication* guiApp = IApplication::GetCurrentApp();
  // The cancel comes before panelOpen is worked out, so a mode changed by it already counts in
  // this merge.
  if (guiApp != nullptr && guiApp->GetGUI_Mode() != IApplication::GUI_MODE_NONE && KInput::GetKey(kc::ESCAPE)) {
    guiApp->CancelGUI_Dialog();
    SetInputGuardKey();
  }
  // While a built-in panel is open only the arrows and return reach the keys.
  const bool panelOpen = guiApp != nullptr && guiApp->GetGUI_Mode() != IApplication::GUI_MODE_NONE;

  // A row lists key codes that act as one key, and events carry the row's first code whichever of
  // them was pressed. onValidKeys_ keeps each row's last state by position, so a change in the
  // number of rows resets every state to up.
  const auto& rows = ValidKeys();
  if (onValidKeys_.size() != rows.size()) onValidKeys_.assign(rows.size(), false);
  const bool chord = (KInput::GetKey(kc::LEFT_SHIFT) && KInput::GetKey(kc::LEFT_CONTROL)) ||
                     (KInput::GetKey(kc::RIGHT_SHIFT) && KInput::GetKey(kc::RIGHT_CONTROL));
  const bool screenCursor = IsScreenCursor();
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<int32_t>& row = rows[r];
    bool pressed = false;
    for (const int32_t k : row) {
      const bool arrow = k == kc::UP_ARROW || k == kc::DOWN_ARROW || k == kc::LEFT_ARROW || k == kc::RIGHT_ARROW;
      // The skipped keys only lose their keyboard and wheel input. The controller is asked after
      // this loop, so it can still press the row.
      if (panelOpen && !arrow && k != kc::RETURN) continue;
      if (screenCursor && (arrow || k == kc::KEYPAD_ENTER || k == kc::A || k == kc::D || k == kc::S || k == kc::W ||
                           k == kc::RETURN)) {
        continue;
      }
      const bool held = KInput::GetKey(k);
      bool hit = false;
      if (held) {
        KInput::SetAnyKeyboard(true);
        lastInputDeviceWork_ = InputDevices::Keyboard;
        if (k == kc::LEFT_SHIFT || k == kc::RIGHT_SHIFT) {
          // A shift key held with the control key of its side is a chord,
          // not a soft key.
          const bool control = KInput::GetKey(k == kc::LEFT_SHIFT ? kc::LEFT_CONTROL : kc::RIGHT_CONTROL);
          if (!control) {
            hit = true;
          } else if (wheelMode != 2) {
            hit = wheelPresses(k, chord);
          }
        } else {
          hit = true;
        }
      } else if (wheelMode != 2) {
        // A key that is not held can still be pressed by the wheel. Mode 2 is left out because
        // there the wheel belongs to the pinch, and it would move the selection and zoom at once.
        hit = wheelPresses(k, chord);
      }
      if (hit) {
        pressed = true;
        // The break after this keeps the count at one per row and merge, however many keys of the
        // row are held.
        ++pressKeyboardCount_;
        break;
      }
    }
    const int32_t first = row.front();
    if (joystick) pressed = controllerPressesRow(first, enterIndex, backIndex, f, g, h, l, top) || pressed;
    // True only around events from real keys and buttons. OnKeyDown and OnKeyUp pass it on to the
    // keypad, so it must be cleared again before anything else can send key events.
    beginPhysicalInput_ = true;
    // Only changes are sent: a row held for three merges gives one down at the first and one up at
    // the fourth.
    if (!onValidKeys_[r] && pressed) {
      // Set before OnKeyDown so that keyGate sees it. From then on the developer keys pass on a
      // device without a controller too.
      if (first == kc::KEYPAD_ENTER) hasKeyboard_ = true;
      onValidKeys_[r] = true;
      OnKeyDown(first, KeyEvent(KeyEvent::ACTION_DOWN, first), &decideKeyStateKeypads_);
    } else if (onValidKeys_[r] && !pressed) {
      onValidKeys_[r] = false;
      OnKeyUp(first, KeyEvent(KeyEvent::ACTION_UP, first), &decideKeyStateKeypads_);
    }
    beginPhysicalInput_ = false;
  }
  // The editor's F6 cycles the controller glyph sets.
  if (Config::OMBRA_EDITOR.load() && KInput::GetKeyUp(kc::F6)) ChangeJoystickButtonType();
  float r = 0;
  if (joystick) {
    // Holds the stick's x, y and length: 0.6 and 0.8 give a length of 1.
    if (IsJoystick()) joystickPointer_ = {f, g, std::sqrt(f * f + g * g)};
    r = GetJoystickAxis(JOYSTICK_INDEX_StickRUp);
  }
  r = zoomKeys(r, panelOpen);
  const float z = wheelMode == 2 ? r : 0;
  // Values under 0.5 count as rest, so a slightly off-centre stick starts no pinch. The step
  // scales with the screen width: a held plus key gives z = -1, which moves the finger +20 pixels
  // at width 1920 and +10 at 960.
  if (std::fabs(z) >= 0.5f) {
    pinchStep(z * -20 * static_cast<float>(engine::Engine::GetScreenWidth()) / 1920);
  } else {
    endIdlePinch();
  }
  if (joystick) {
    if (GetJoystickUp(JOYSTICK_INDEX_Minus)) {
      // The minus button switches debug mode in builds that started in it.
      if (bootFirstDebug_) {
        Config::DEBUG = !Config::DEBUG.load();
        Config::SHOW_FPS = Config::DEBUG.load();
      }
      if (Config::DEBUG.load()) RaiseJoystickButtonDraw();
    }
    beginPhysicalInput_ = true;
    // These are the buttons' own key codes, apart from the rows above; code 0 means none. Down is
    // sent before up, so a button that reports both in one merge still gives them in order.
    for (int32_t index = 0; index < JOYSTICK_INDEX_MAX; ++index) {
      const int32_t code = GetJoystick2Keycode(index);
      if (code != 0 && GetJoystickDown(index)) OnKeyDown(code, KeyEvent(KeyEvent::ACTION_DOWN, code), &decideKeyStateKeypads_);
      if (GetJoystickUp(index)) {
        if (code != 0) OnKeyUp(code, KeyEvent(KeyEvent::ACTION_UP, code), &decideKeyStateKeypads_);
        // Runs for buttons without a key code too, because the drawn button state does not depend
        // on the key mapping.
        lowerJoystickButtonDrawLife(index);
      }
    }
    beginPhysicalInput_ = false;
  }
  // On a phone engine the pointer input comes from the touches in OnInputUpdate, so the mouse is
  // left out there.
  if (!enginePhone()) mouseStep(wheelMode);
  // Has to follow every hold and release of this merge, including those mouseStep sends for the
  // right button.
  CurrentKeypad().DecideKeyState();
  if (KInput::AnyKeyboard() || KInput::AnyJoystick() || in.TouchCount() > 0) {
    if (IApplication* app = IApplication::GetCurrentApp()) app->SetMouseCursor(Point::Null);
  }
}

// ---- Zoom and the mouse ----

float Canvas::zoomKeys(float r, bool panelOpen) const {
  // A negative result spreads the pinch and a positive one closes it, as the caller multiplies by
  // -20. Keys override the stick, and minus is tested after plus, so it wins when both are held.
  const engine::InputState& in = engine::Input::State();
  // The wheel has the opposite sign and a smaller scale: a scroll of 0.1 becomes -1, the same as a
  // held plus key.
  if (enginePhone() && r == 0) r = in.GetAxis(engine::axis::MOUSE_SCROLL_WHEEL) * -10;
  if (panelOpen) return r;
  if (KInput::GetKey(kc::PLUS) || KInput::GetKey(kc::KEYPAD_PLUS)) r = -1;
  if (KInput::GetKey(kc::MINUS) || KInput::GetKey(kc::KEYPAD_MINUS)) r = 1;
  if (engineAndroid() && r == 0) {
    // Keyboards without a plus key zoom in with colon or equals.
    if (KInput::GetKey(kc::COLON) || KInput::GetKey(kc::EQUALS)) r = -1;
  } else if (Config::OMBRA_EDITOR.load() && r == 0) {
    if (KInput::GetKey(kc::EQUALS) || KInput::GetKey(kc::CARET)) r = -1;
  }
  return r;
}

// Puts down two emulated pointers at the same height, first the left one alone and then both, the
// order in which two real fingers would arrive. Only the second pointer moves afterwards.
void Canvas::startPinch(float x0, float x1, float y) {
  onMousePinch_ = true;
  onMousePinchPointer_ = {x0, y, x1, y};
  OnTouchEvent(mouseEvent(MotionEvent::ACTION_DOWN, {x0, y}));
  OnTouchEvent(mouseEvent(MotionEvent::ACTION_POINTER_2_DOWN, {x0, y, x1, y}));
}

void Canvas::movePinch(float d) {
  std::array<float, 4>& p = onMousePinchPointer_;
  // The moving finger never passes the fixed one, so the distance cannot turn negative: with
  // fingers at 460 and 470 a step of -20 stops at 460.
  p[2] = std::max(p[2] + d, p[0]);
  OnTouchEvent(mouseEvent(MotionEvent::ACTION_MOVE, {p[0], p[1], p[2], p[3]}));
  // endIdlePinch measures its wait from here, so every step keeps the gesture open.
  onMousePinchTime_ = sys::Clock::Current().NowMillis();
}

// Opens the pinch on the first step and only moves it after that, so a run of steps forms one
// gesture.
void Canvas::pinchStep(float d) {
  if (!onMousePinch_) {
    const int32_t w = engine::Engine::GetScreenWidth();
    const int32_t cx = w / 2;
    const int32_t cy = engine::Engine::GetScreenHeight() / 2;
    // At width 1920 the reach is 500 and the centre 960: a negative step starts with fingers at
    // 460 and 1460, any other at 960 and 1460.
    const int32_t reach = sys::Div(w * 500, 1920);
    // Zooming in starts with the fingers apart, zooming out with them
    // together at the centre.
    const int32_t x0 = d < 0 ? cx - reach : cx;
    startPinch(static_cast<float>(x0), static_cast<float>(cx + reach), static_cast<float>(cy));
  }
  movePinch(d);
}

// Wheel ticks and key steps come with gaps, so the second finger is lifted only after 500 ms
// without a step. Ending at the first idle frame would break one zoom into many gestures.
void Canvas::endIdlePinch() {
  if (!onMousePinch_ || sys::Clock::Current().NowMillis() - onMousePinchTime_ <= 499) return;
  const std::array<float, 4>& p = onMousePinchPointer_;
  OnTouchEvent(mouseEvent(MotionEvent::ACTION_POINTER_2_UP, {p[0], p[1], p[2], p[3]}));
  onMousePinch_ = false;
}

// Runs in four stages: screen capture, replay in the editor, the left button as a one-finger
// touch, and the wheel as a pinch. Each later stage uses the values the earlier ones may have
// replaced.
void Canvas::mouseStep(int32_t wheelMode) {
  const engine::InputState& in = engine::Input::State();
  // The editor's paint tool takes the mouse while shift is held.
  const bool skipMouse = Config::OMBRA_EDITOR.load() && !Config::JOYSTICK_ENABLE.load() &&
                         IApplication::IsPaintModeEnable() &&
                         (KInput::GetKey(kc::LEFT_SHIFT) || KInput::GetKey(kc::RIGHT_SHIFT));
  FormManagerBase* manager = FormManagerBase::GetInstance();
  bool capture = false;
  // The request is used up at once, so it gives at most one capture. The pause is lifted first,
  // and nothing is captured while the manager is still busy with another capture.
  if (cpatureStart_) {
    cpatureStart_ = false;
    if (manager != nullptr) manager->SetPause(false);
    capture = manager == nullptr || !manager->IsCapturing();
  }
  bool left = in.GetMouseButton(engine::MouseButton::Left);
  bool right = in.GetMouseButton(engine::MouseButton::Right);
  float mouseX = in.MouseX(), mouseY = in.MouseY();
  float wheel = wheelMode == 2 ? KInput::GetMouseWheel() : 0;
  if (Config::OMBRA_EDITOR.load()) {
    const bool paused = manager != nullptr && manager->IsPause();
    const bool capturing = manager != nullptr && manager->IsCapturing();
    // A replayed record replaces the live buttons, position and wheel for the whole step, so
    // everything below treats it like real input.
    if (const std::optional<ActionReplay::Record> r = ActionReplay::FrameStep(paused, capturing, capture)) {
      left = r->button[0];
      right = r->button[1];
      mouseX = r->position[0];
      mouseY = r->position[1];
      wheel = wheelMode == 2 ? r->wheel : 0;
      isReplayInput_ = left || right;
    }
  }
  if (capture) {
    const int32_t screenW = engine::Engine::GetScreenWidth(), screenH = engine::Engine::GetScreenHeight();
    if (Config::PRINT.load()) {
      Log::Info(u"Screen(" + JString::ValueOf(screenW) + u"," + JString::ValueOf(screenH) + u")", nullptr);
    }
    if (manager != nullptr && surfaceManager_ != nullptr && !surfaceManager_->GetSurfaceList().empty()) {
      // Store sizes get their own table; other screens the default one.
      StringArray table;
      if (screenW == 1280 && screenH == 720) {
        table = StringArray(1);
        table[0] = String(u"1280:720,_1280_720_switch");
      } else if (screenW == 1920 && screenH == 1080) {
        table = StringArray(1);
        table[0] = String(u"1920:1080,_1920_1080_androidLand");
      }
      manager->Capture(surfaceManager_->GetSurfaceList()[0], table, nullptr, false, false);
    }
  }
  // Placed after the capture and the replay so that both go on while the paint tool holds the
  // mouse.
  if (skipMouse) return;
  const float px = mouseX;
  // The engine counts mouse y from the bottom and the canvas from the top: at height 1080 a mouseY
  // of 1000 becomes 80. The stored onMousePosition_ stays in engine coordinates.
  const float py = static_cast<float>(engine::Engine::GetScreenHeight()) - mouseY;
  if (left || right) {
    // A click outside the game view does not change a device already known; only an unknown one
    // becomes the keyboard.
    if (CheckInGameView(sys::ToInt(px), sys::ToInt(py))) {
      lastInputDeviceWork_ = InputDevices::Mouse;
    } else if (lastInputDeviceWork_ == InputDevices::Unknown) {
      lastInputDeviceWork_ = InputDevices::Keyboard;
    }
  }
  const bool rightArea =
      surfaceManager_ != nullptr && surfaceManager_->CheckTouchRightComponent(sys::ToInt(px), sys::ToInt(py));
  if (onMousePinch_ && (left || right)) {
    // A press ends the emulated pinch without its fingers going up.
    onMousePinch_ = false;
    if (surfaceManager_ != nullptr) {
      // The surfaces still hold the two emulated pointers, which get no up event here, so their
      // lists are emptied before the real press arrives.
      for (const auto& surface : surfaceManager_->GetSurfaceList()) surface->ClearTouchLists();
    }
  }
  std::optional<int32_t> action;
  if (left || (right && rightArea)) {
    onMousePinch_ = false;
    // onMouseButton_ is -1 while up and 0 while down, so the first pressed frame gives the down
    // and later ones can only give moves.
    if (onMouseButton_ == -1) {
      onMouseButton_ = 0;
      onMouseBeginPosition_ = {mouseX, mouseY, 0};
      onMousePosition_ = onMouseBeginPosition_;
      AddTouchEffect(px, py);
      action = MotionEvent::ACTION_DOWN;
    } else {
      // Compares whole pixels with the last reported position: 10.2 to 10.9 sends nothing, 10.9 to
      // 11.0 sends a move. The position is stored only when a move is sent, so a slow drag adds up
      // instead of being lost.
      const int32_t dx = sys::ToInt(mouseX) - sys::ToInt(onMousePosition_[0]);
      const int32_t dy = sys::ToInt(mouseY) - sys::ToInt(onMousePosition_[1]);
      if (dx * dx + dy * dy >= 1) {
        onMousePosition_ = {mouseX, mouseY, 0};
        action = MotionEvent::ACTION_MOVE;
      }
    }
  } else if (onMouseButton_ != -1) {
    onMousePosition_ = {mouseX, mouseY, 0};
    onMouseButton_ = -1;
    action = MotionEvent::ACTION_UP;
  }
  if (action) {
    MotionEvent evt = mouseEvent(*action, {px, py});
    // This can be true for down and move only. An up is sent just when the right button is
    // released or has left the area, so the up event does not carry the flag.
    evt.isRightClick = rightArea && right;
    OnTouchEvent(evt);
  }
  const bool wasRight = onMouseRight_;
  onMouseRight_ = right;
  if (Config::JOYSTICK_ENABLE.load()) {
    // The right button stands for the controller's ZR, keypad 4.
    constexpr int32_t keypad4 = kc::KEYPAD0 + 4;
    // The edge is found from the last frame's state, so holding the button sends a single down.
    // The null list sends it to keypad_, not to the focused keypad.
    if (right && !wasRight) OnKeyDown(keypad4, KeyEvent(KeyEvent::ACTION_DOWN, keypad4), nullptr);
    if (!right && wasRight) OnKeyUp(keypad4, KeyEvent(KeyEvent::ACTION_UP, keypad4), nullptr);
  }
  // While a button is held the wheel neither starts, moves nor ends a pinch.
  if (right || onMouseButton_ != -1) return;
  if (wheel == 0) {
    endIdlePinch();
    return;
  }
  if (!onMousePinch_) {
    const int32_t w = engine::Engine::GetScreenWidth();
    const IApplication* app = IApplication::GetCurrentApp();
    // The left margin of an app centred on the screen: width 1920 with an app of 1280 gives 320,
    // so the fingers start at 320 and 820.
    const int32_t ox = (w - (app != nullptr ? app->GetWidth() : w)) / 2;
    int32_t x1 = ox + 500;
    // Leaves room on the right of narrow screens: at width 640 and margin 0 the finger would start
    // at 500, past the limit of 440, and is put at 439.
    if (x1 >= w - 200) x1 = w - 201;
    startPinch(static_cast<float>(ox), static_cast<float>(x1),
               static_cast<float>(engine::Engine::GetScreenHeight() / 2));
  }
  movePinch(wheel * 200);
}

// Finds the soft key that currently shows one of the labels, or -1. Only the shown text is
// lower-cased, so the labels passed in must be lower case already. Null texts never match.
int32_t Canvas::softKeyOfLabels(const std::vector<String>& labels) const {
  static constexpr int32_t SOFT_KEYS[] = {KEY_SOFT1, KEY_SOFT2, KEY_SOFT3, KEY_SOFT4};
  std::array<String, 4> shown;
  for (size_t i = 0; i < shown.size(); ++i) {
    shown[i] = showSoftLabel_[i].IsNull() ? String() : StringEx::ToLowerCase(showSoftLabel_[i]);
  }
  // The order of the labels decides, not that of the keys: if soft key 1 shows the second label
  // and soft key 2 the first, the answer is KEY_SOFT2.
  for (const String& label : labels) {
    for (size_t i = 0; i < shown.size(); ++i) {
      if (!shown[i].IsNull() && shown[i] == label) return SOFT_KEYS[i];
    }
  }
  return -1;
}

namespace {

bool isFormEditorDigit(int32_t keyCode) {
  return (keyCode >= kc::ALPHA0 && keyCode <= kc::ALPHA0 + 9) || keyCode == kc::HASH || keyCode == kc::ASTERISK ||
         (keyCode >= kc::KEYPAD0 && keyCode <= kc::KEYPAD0 + 9) || keyCode == kc::KEYPAD_DIVIDE ||
         keyCode == kc::KEYPAD_MULTIPLY;
}

}  // namespace

// Steps shared by a row going down and up: the form editor's digits are
// swallowed, and the developer keys wait for a keyboard or controller on
// the device. Answers whether the key goes on; `handled` is the answer when
// it does not.
bool Canvas::keyGate(int32_t keyCode, bool& handled) const {
  if (Config::USE_FORMEDITOR.load() && !Config::OMBRA_EDITOR.load() && isFormEditorDigit(keyCode)) {
    FormManagerBase* manager = FormManagerBase::GetInstance();
    const FormPtr top = manager != nullptr ? manager->GetTopForm() : nullptr;
    if (top != nullptr && top->IsSubFormEx()) {
      // Reports the digit as handled although nothing was done with it, so the caller takes it as
      // used up.
      handled = true;
      return false;
    }
  }
  if ((keyCode == kc::E || keyCode == kc::Q || keyCode == kc::F11 || keyCode == kc::F12) && !hasKeyboard_ &&
      !hasJoystick_ && OrvelPlugin::IsDevicePlatform()) {
    handled = false;
    return false;
  }
  return true;
}

// A key takes two independent paths: its keypad bit, if it has one, and the menu or back action.
// Disabling a bit stops only the first path.
bool Canvas::OnKeyDown(int32_t keyCode, const KeyEvent& evt, const std::vector<Keypad*>* keypads) {
  bool handled = true;
  if (!keyGate(keyCode, handled)) return handled;
  if (surfaceManager_ != nullptr) surfaceManager_->OnKeyDown(keyCode, evt);
  // Repeats reach the surfaces through the call above but go no further, so holding a key neither
  // holds the keypad bit anew nor goes back several times.
  if (evt.GetRepeatCount() != 0) return true;
  const int32_t id = GetKeyID(keyCode);
  if (id != -1) {
    const int32_t bit = static_cast<int32_t>(1u << id);
    if ((bit & disableKeyBits_) == 0) {
      if (keypads == nullptr) {
        keypad_.HoldWork(bit, beginPhysicalInput_);
      } else {
        for (Keypad* pad : *keypads) pad->HoldWork(bit, beginPhysicalInput_);
      }
      if (surfaceManager_ != nullptr) surfaceManager_->OnKeyDown(bit);
    }
  }
  const bool menu = keyCode == kc::M;
  IApplication* app = IApplication::GetCurrentApp();
  if ((menu || keyCode == kc::BACKSPACE || keyCode == kc::ESCAPE) && !(app && app->IsTermination())) {
    // A visible soft key with a matching label takes the menu or back key. Only when none is shown
    // does back go to the form manager, and then not while the input guard is on; menu does
    // nothing in that case.
    const int32_t softKey = softKeyOfLabels(menu ? menuSoftLabels_ : backSoftLabels_);
    if (!menu) GetFocusKeypad().SetKeyBackWork();
    if (softKey != -1) {
      KeyDown(softKey, true);
    } else if (!menu) {
      FormManagerBase* manager = app != nullptr ? app->GetFormManager() : FormManagerBase::GetInstance();
      if (manager != nullptr && !CheckInputGuard()) manager->ProcessBackKey(keyCode == kc::ESCAPE);
    }
  }
  return true;
}

// Mirrors the keypad half of OnKeyDown with the same gate and bit tests. The surfaces get only the
// bit here, and menu and back act on the down alone.
bool Canvas::OnKeyUp(int32_t keyCode, const KeyEvent& evt, const std::vector<Keypad*>* keypads) {
  bool handled = true;
  if (!keyGate(keyCode, handled)) return handled;
  if (evt.GetRepeatCount() != 0) return true;
  const int32_t id = GetKeyID(keyCode);
  if (id == -1) return true;
  const int32_t bit = static_cast<int32_t>(1u << id);
  if ((bit & disableKeyBits_) != 0) return true;
  if (keypads == nullptr) {
    keypad_.ReleaseWork(bit, beginPhysicalInput_);
  } else {
    for (Keypad* pad : *keypads) pad->ReleaseWork(bit, beginPhysicalInput_);
  }
  if (surfaceManager_ != nullptr) surfaceManager_->OnKeyUp(bit);
  return true;
}

// ---- Touches ----

void Canvas::OnInputUpdate() {
  const engine::InputState& in = engine::Input::State();
  // Touches in the first frames are dropped, and so are those under the two ignore flags. No event
  // is sent for them and no finger is recorded.
  if (invalidTouch_ || in.TouchCount() == 0 || IApplication::TotalFrames() < 11 || touchCancel_) return;
  const int32_t height = engine::Engine::GetScreenHeight();
  Pointers downs, moves, ups, cancels;
  for (const engine::Touch& t : in.Touches()) {
    const float x = t.x, y = t.y;
    const auto px = static_cast<float>(sys::ToInt(x));
    // Positions become whole pixels with y from the top, while the deltas and the stored records
    // keep the engine's upward y.
    const auto py = static_cast<float>(height - sys::ToInt(y));
    std::array<float, 3> delta{t.deltaX, t.deltaY, t.deltaTime};
    if (t.phase == engine::TouchPhase::Began) onTouchPointer_[t.fingerId] = {x, y, 0, 0};
    // A finger that began while input was ignored has no record and keeps the deltas the engine
    // reported.
    if (auto found = onTouchPointer_.find(t.fingerId); found != onTouchPointer_.end()) {
      std::array<float, 4>& rec = found->second;
      if (t.deltaX * t.deltaX + t.deltaY * t.deltaY >= 1) {
        rec[2] = t.deltaX;
        rec[3] = t.deltaY;
      } else {
        rec[2] = (x - rec[0]) * t.deltaTime;
        rec[3] = (y - rec[1]) * t.deltaTime;
      }
      rec[0] = x;
      rec[1] = y;
      delta[0] = rec[2];
      delta[1] = rec[3];
    }
    switch (t.phase) {
      case engine::TouchPhase::Began: downs.Add(t.fingerId, px, py, delta); break;
      case engine::TouchPhase::Moved: moves.Add(t.fingerId, px, py, delta); break;
      case engine::TouchPhase::Ended:
        ups.Add(t.fingerId, px, py, delta);
        onTouchPointer_.erase(t.fingerId);
        break;
      case engine::TouchPhase::Canceled:
        cancels.Add(t.fingerId, px, py, delta);
        onTouchPointer_.erase(t.fingerId);
        break;
      // A resting finger enters no list, so a move event names only the fingers that moved in this
      // frame.
      case engine::TouchPhase::Stationary: break;
    }
  }
  // Debug cancel: three fingers end every touch, and touches stay ignored
  // until no finger is down.
  if (Config::DEBUG.load() && in.TouchCount() > 2) {
    touchCancel_ = true;
    downs.Clear();
    moves.Clear();
    ups.Clear();
    cancels.Clear();
    for (const engine::Touch& t : in.Touches()) {
      // A finger that began in this frame has sent no down yet, as the list of downs was just
      // emptied, so it needs no cancel.
      if (t.phase == engine::TouchPhase::Began) continue;
      cancels.Add(t.fingerId, static_cast<float>(sys::ToInt(t.x)), static_cast<float>(height - sys::ToInt(t.y)),
                  {t.deltaX, t.deltaY, t.deltaTime});
      onTouchPointer_.erase(t.fingerId);
    }
  }
  // Worked out after the debug cancel, which may have emptied the list. It decides whether the
  // first finger of a list starts or ends the gesture or is one more pointer of it.
  const bool noMoves = moves.Empty();
  if (!downs.Empty()) {
    size_t rest = 0;
    // Two fingers landing together with no moves give ACTION_DOWN for the first and a pointer down
    // for the second. If another finger moves in the same frame, both go into one pointer down.
    if (noMoves) {
      AddTouchEffect(downs.positions[0], downs.positions[1]);
      OnTouchEvent(downs.Event(MotionEvent::ACTION_DOWN, 0, 1));
      rest = 1;
    }
    if (rest < downs.ids.size()) {
      OnTouchEvent(downs.Event(downs.PointerAction(MotionEvent::ACTION_POINTER_DOWN, rest), rest));
    }
  }
  if (!moves.Empty()) OnTouchEvent(moves.Event(MotionEvent::ACTION_MOVE));
  if (!cancels.Empty()) OnTouchEvent(cancels.Event(MotionEvent::ACTION_CANCEL));
  if (!ups.Empty()) {
    // The first finger's ACTION_UP goes last, because it closes the gesture: three fingers lifted
    // together without moves give a pointer up for the second and third, then the up for the
    // first.
    const size_t rest = noMoves ? 1 : 0;
    if (rest < ups.ids.size()) OnTouchEvent(ups.Event(ups.PointerAction(MotionEvent::ACTION_POINTER_UP, rest), rest));
    if (noMoves) OnTouchEvent(ups.Event(MotionEvent::ACTION_UP, 0, 1));
  }
}

// ---- Controller guard ----

bool Canvas::CheckJoystickGuard() {
  // The guard holds while any controller input is active and then for two frames. If the first
  // call that finds it idle comes at frame 100, frames 100 and 101 are still guarded and 102 is
  // free. The frame is taken at that call, so the wait depends on this being called regularly.
  if (inputGuardJoystick_) {
    if (KInput::AnyJoystick()) return true;
    inputGuardJoystick_ = false;
    inputGuardJoystickAppFrame_ = IApplication::TotalFrames();
  }
  return IApplication::TotalFrames() - inputGuardJoystickAppFrame_ < 2;
}

}  // namespace orvel
