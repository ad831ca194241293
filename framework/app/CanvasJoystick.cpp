// The canvas's controller state: sampling the buttons once per key
// decision, the axes, the queries, the controller types and the screen
// cursor.
#include <cmath>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/KInput.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

namespace kc = engine::keycode;
namespace ax = engine::axis;

// The engine key code of each button with a key of its own (X and Y are the
// engine's buttons 3 and 2); 0 for the pad, sticks and triggers.
constexpr int32_t JOYSTICK_CODE[Canvas::JOYSTICK_INDEX_MAX] = {
    kc::JoystickButton(0), kc::JoystickButton(1), kc::JoystickButton(3), kc::JoystickButton(2), 0, 0,
    kc::JoystickButton(4), kc::JoystickButton(5),
};

// controllerIndex_ is a position in this table, so the order here is the order in which
// ChangeControllerType steps through the types.
constexpr int32_t CONTROLLER_TABLE[] = {Canvas::CONTROLLER_TYPE_JOYSTICK, Canvas::CONTROLLER_TYPE_SCREENCURSOR};

// An empty name marks an index that has no axis. The sign turns the wanted direction positive, and
// logged asks GetJoystickAxis to log each nonzero reading.
struct AxisEntry {
  std::string_view name;
  float sign;
  bool logged;
};

// The axis of an index, in the editor and elsewhere.
AxisEntry axisOf(int32_t index, bool editor) {
  // Two opposite directions can share one axis with opposite signs. Outside the editor 12 and 14
  // do: a raw -0.8 reads as 0.8 for 12 and -0.8 for 14, so only 12 passes the 0.5 test in
  // GetJoystickButton. The same engine axis may serve other indexes in the editor, where
  // RIGHT_STICK_VERTICAL belongs to 21, so check both halves of an entry when changing it.
  switch (index) {
    case 8: return editor ? AxisEntry{ax::RIGHT_TRIGGER, -1, false} : AxisEntry{ax::LEFT_TRIGGER_AXIS, 1, false};
    case 9: return editor ? AxisEntry{ax::RIGHT_TRIGGER, 1, false} : AxisEntry{ax::RIGHT_TRIGGER_AXIS, 1, false};
    case 12: return editor ? AxisEntry{ax::DPAD_HORIZONTAL, -1, false} : AxisEntry{ax::RIGHT_STICK_VERTICAL, -1, false};
    case 13: return editor ? AxisEntry{"dpad1_vertical", 1, false} : AxisEntry{ax::DPAD_HORIZONTAL, -1, true};
    case 14: return editor ? AxisEntry{ax::DPAD_HORIZONTAL, 1, false} : AxisEntry{ax::RIGHT_STICK_VERTICAL, 1, false};
    case 15: return editor ? AxisEntry{"dpad1_vertical", -1, false} : AxisEntry{ax::DPAD_HORIZONTAL, 1, true};
    case 16: return {ax::LEFT_STICK_HORIZONTAL, 1, false};
    case 17: return {ax::LEFT_STICK_VERTICAL, 1, false};
    case 20: return editor ? AxisEntry{ax::RIGHT_STICK_HORIZONTAL, 1, false} : AxisEntry{ax::RIGHT_TRIGGER, 1, false};
    case 21: return editor ? AxisEntry{ax::RIGHT_STICK_VERTICAL, 1, false} : AxisEntry{ax::RIGHT_STICK_HORIZONTAL, 1, false};
    default: return {{}, 0, false};
  }
}

size_t slot(int32_t index) { return static_cast<size_t>(sys::Mod(index, Canvas::JOYSTICK_INDEX_MAX)); }

}  // namespace

// Press counts and the down and up flags are not touched here; resetJoystickState clears those.
void Canvas::InitJoystick() {
  joystickPointerAsobi_ = 0.1f;
  joystickPointer_ = {0, 0, 0};
  // Glyphs are shown only where a controller is the expected input. The
  // emulation switch is read on the UI thread, so a canvas made on another
  // thread before the application runs keeps glyphs only on a console.
  if (Config::IsConsole() || (IApplication::CheckUiThread() && Language::IsJoystickEmulation())) {
    joystickButtonDraw_.emplace();
  } else {
    joystickButtonDraw_.reset();
  }
  joystickKeyReverse_ = false;
  joystickButtonType_ = JOYSTICK_BUTTON_SWITCH;
  hasJoystick_ = false;
}

// Clearing the counts as well as the flags makes a button that is still held look newly pressed at
// the next sampling, while one released in between gives no up flag.
void Canvas::resetJoystickState() {
  joystickPress_.fill(0);
  joystickDown_.fill(false);
  joystickUp_.fill(false);
}

// The sampling only ever sets these flags, so they must be cleared here before the next one or an
// old press or release would be seen again. The counts stay, since they carry the length of the
// hold.
void Canvas::updateJoystickStateEnded() {
  joystickDown_.fill(false);
  joystickUp_.fill(false);
}

void Canvas::updateJoystickStateBegin() {
  FormManagerBase* manager = FormManagerBase::GetInstance();
  for (int32_t index = 0; index < JOYSTICK_INDEX_MAX; ++index) {
    bool held = GetJoystickButton(index, false);
    // With the form editor in use, the C and Z keys stand in for ZR and ZL.
    if (!held && Config::USE_FORMEDITOR.load()) {
      if (index == JOYSTICK_INDEX_ZR) held = KInput::GetKey(kc::C);
      if (index == JOYSTICK_INDEX_ZL) held = KInput::GetKey(kc::Z);
    }
    const size_t i = static_cast<size_t>(index);
    int32_t& c = joystickPress_[i];
    if (held) {
      // The down flag is raised on the first sampling, then held back until the count reaches the
      // repeat interval, then raised on every sampling. With an interval of 10, samplings 1 and 11
      // onwards raise it, while 2 to 10 only count.
      if (c > 0 && c < defaultKeyRepeatInterval_) {
        ++c;
      } else {
        joystickDown_[i] = true;
        // Only a fresh press records the top form; repeats keep the form on which the press began,
        // even if another has come to the top since.
        if (c == 0) {
          const FormPtr top = manager != nullptr ? manager->GetTopForm() : nullptr;
          if (index == JOYSTICK_INDEX_Y) pressedYButtonForm_ = top;
          if (index == JOYSTICK_INDEX_X) pressedXButtonForm_ = top;
        }
        ++c;
      }
      // Releasing the button does not clear this; it stays set until InitJoystick.
      hasJoystick_ = true;
    } else {
      // A count above zero means the button was held at the previous sampling, so the up flag is
      // raised once per release.
      if (c > 0) joystickUp_[i] = true;
      c = 0;
    }
  }
}

bool Canvas::GetJoystickButton(int32_t index, bool /*ignoreKeyCode*/) const {
  const int32_t i = sys::Mod(index, JOYSTICK_INDEX_MAX);
  const int32_t code = JOYSTICK_CODE[i];
  if (code != 0) return KInput::GetKey(code);
  // These buttons have no key code and are read from their axis, held only when strictly above
  // 0.5.
  if (i == 8 || i == 9 || (i >= 12 && i <= 15)) return GetJoystickAxis(i) > 0.5f;
  return false;
}

// The index is not wrapped here, unlike in the button queries; one without an axis gives 0 and the
// engine is not asked.
float Canvas::GetJoystickAxis(int32_t index) const {
  const AxisEntry entry = axisOf(index, Config::OMBRA_EDITOR.load());
  if (entry.name.empty()) return 0;
  const float value = engine::Input::State().GetAxis(entry.name) * entry.sign;
  if (entry.logged && value != 0) {
    Log::Info(String::FromUtf8(std::string(entry.name)) + String(u" ") + JString::ValueOf(value), nullptr);
  }
  return value;
}

int32_t Canvas::GetJoystickPressCount(int32_t index) const {
  // Sampling goes on while the joystick is disabled; it is the queries that report 0.
  if (!Config::JOYSTICK_ENABLE.load()) return 0;
  return joystickPress_[slot(index)];
}

bool Canvas::GetJoystickHoldDown(int32_t index, int32_t frame) {
  if (joystickGuarded()) return false;
  const int32_t count = GetJoystickPressCount(index);
  if (Config::PRINT.load() && count >= 1) {
    Log::Info(String(u"GetJoystickHoldDown(") + JString::ValueOf(index) + String(u")    ") + JString::ValueOf(count) +
              String(u"/") + JString::ValueOf(frame), nullptr);
  }
  // This stays true for as long as the hold lasts, not just on the sampling that reaches the frame
  // count.
  return count >= frame;
}

float Canvas::GetJoystickAnalog(int32_t index, bool asobi) const {
  if (!Config::JOYSTICK_ENABLE.load()) return 0;
  const float v = GetJoystickAxis(index);
  // Values inside the dead zone become exactly 0 and the rest pass unscaled, which lets
  // GetJoystickAnalogPress test for anything above 0. Without asobi, the slightest drift counts as
  // a press there.
  if (asobi && std::fabs(v) < JOYSTICK_AXIS_ASOBI) return 0;
  return v;
}

bool Canvas::GetJoystickAnalogPress(int32_t index, bool asobi) {
  if (joystickGuarded()) return false;
  return std::fabs(GetJoystickAnalog(index, asobi)) > 0;
}

int32_t Canvas::GetJoystick2Keycode(int32_t index) const {
  if (index == JOYSTICK_INDEX_ZR) return assignedKeyCodeZR_;
  if (index == JOYSTICK_INDEX_ZL) return assignedKeyCodeZL_;
  return 0;
}

void Canvas::SetJoystickKeyCode(int32_t zl, int32_t zr) {
  assignedKeyCodeZL_ = zl;
  assignedKeyCodeZR_ = zr;
}

std::optional<std::array<float, 3>> Canvas::GetJoystickPointer(bool enableAsobi) const {
  // The third element is measured against the threshold, 0.1 after InitJoystick. The pointer is
  // zeroed by that and by a controller type change, so this gives nothing until it is filled
  // again.
  if (enableAsobi && joystickPointer_[2] < joystickPointerAsobi_) return std::nullopt;
  return joystickPointer_;
}

void Canvas::ChangeControllerType() {
  // The 2 must match the length of CONTROLLER_TABLE, as GetControllerType indexes the table
  // without a check.
  controllerIndex_ = (controllerIndex_ + 1) % 2;
  joystickPointer_ = {0, 0, 0};
}

// A type that is not in the table leaves both the current type and the pointer unchanged.
void Canvas::SetControllerType(int32_t controllerType) {
  for (size_t i = 0; i < std::size(CONTROLLER_TABLE); ++i) {
    if (CONTROLLER_TABLE[i] == controllerType) {
      controllerIndex_ = static_cast<int32_t>(i);
      joystickPointer_ = {0, 0, 0};
      return;
    }
  }
}

int32_t Canvas::GetControllerType() const { return CONTROLLER_TABLE[controllerIndex_]; }

void Canvas::InitScreenCursor() {
  screenPointer_ = {0, 0};
  screenCursor_ = {0, 0};
  screenCursorResumptionFrame_ = 0;
  screenCursorDrawFrame_ = 0;
}

// The pointer keeps the position as given, while the cursor gets the clamped one, so the two can
// differ near the edges.
void Canvas::SetScreenPointer(float pointerX, float pointerY) {
  screenPointer_ = {pointerX, pointerY};
  SetScreenCursor(pointerX, pointerY);
}

void Canvas::SetScreenCursor(float cursorX, float cursorY) {
  constexpr auto LIMIT = static_cast<float>(SIDE_LIMIT);
  float x = std::max(cursorX, LIMIT);
  float y = std::max(cursorY, LIMIT);
  const auto right = static_cast<float>(GetWidth() - SIDE_LIMIT);
  const auto bottom = static_cast<float>(GetHeight() - SIDE_LIMIT);
  // The upper bound is applied last and so wins on a canvas narrower than two margins. With a
  // margin of 10, a width of 100 turns 120 into 90, and a width of 15 gives 5.
  if (x >= right) x = right;
  if (y >= bottom) y = bottom;
  screenCursor_ = {x, y};
}

// Only the cursor moves; screenPointer_ keeps the last position passed to SetScreenPointer.
void Canvas::JumpScreenCursor(float cursorX, float cursorY) {
  SetScreenCursor(cursorX, cursorY);
  screenCursorResumptionFrame_ = SCREENCURSOR_RESUME_MAX;
}

std::optional<std::array<float, 2>> Canvas::GetScreenCursor() const {
  // There is no screen cursor in joystick mode, so callers must handle an empty result.
  if (IsJoystick()) return std::nullopt;
  return screenCursor_;
}

}  // namespace orvel
