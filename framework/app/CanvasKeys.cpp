// The canvas's key model: key checks with the input guard, presses from
// code, clearing and the input reports.
#include <algorithm>
#include <limits>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/KInput.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/UIComponent.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JSystem.h"

namespace orvel {

namespace {
// A timed guard counts only while the clock is at most this far before its end. With the end at
// 50000, times 40000 to 49999 guard and 39999 does not, so a clock set back by more than that
// can't lock input for long.
constexpr int32_t MAX_GUARD_MS = 10000;
constexpr int32_t MARKER_BITS = Canvas::KEY_GAMEPAD;

// Controller key names to button indexes; the first row whose name lies
// inside a mask decides.
struct KeyToJoystick {
  int32_t key;
  int32_t index;
};
// Order decides for combined masks: one holding both A and B gives 0. Indexes 12 to 15 have no
// row, so no key resolves to them here.
constexpr KeyToJoystick KEY_TO_JOYSTICK[] = {
    {Canvas::KEY_A, 0},           {Canvas::KEY_B, 1},
    {Canvas::KEY_X, 2},           {Canvas::KEY_Y, 3},
    {Canvas::KEY_L, 6},           {Canvas::KEY_R, 7},
    {Canvas::KEY_ZL, 8},          {Canvas::KEY_ZR, 9},
    {Canvas::KEY_PLUS, 10},       {Canvas::KEY_MINUS, 11},
    {Canvas::KEY_LSTICK_LEFT, 16}, {Canvas::KEY_LSTICK_UP, 17},
    {Canvas::KEY_LSTICK_RIGHT, 18}, {Canvas::KEY_LSTICK_DOWN, 19},
    {Canvas::KEY_RSTICK_LEFT, 20}, {Canvas::KEY_RSTICK_UP, 21},
    {Canvas::KEY_RSTICK_RIGHT, 22}, {Canvas::KEY_RSTICK_DOWN, 23},
};

// Must pass before an index is cast to size_t; the -1 that GetJoystickIndex gives for "no button"
// fails here.
bool validIndex(int32_t index) { return index >= 0 && index < Canvas::JOYSTICK_BUTTON_NUM; }
}  // namespace

// Compares the whole value, so a mask that joins up or down with other keys is not counted.
void Canvas::countUpDown(int32_t key) {
  if (key == KEY_DOWN || key == KEY_UP) ++checkUpDownKeyCount_;
}

// Shared by the state, pulse and repeat checks, which test the guard first. The interval reaches
// only the keypad's repeat check.
bool Canvas::checkKeypad(Check kind, int32_t key, int32_t interval) {
  Keypad& pad = CurrentKeypad();
  auto ask = [&](int32_t bits) {
    switch (kind) {
      case Check::State: return pad.CheckKeyState(bits);
      case Check::Pulse: return pad.CheckKeyPulse(bits);
      case Check::Repeat: return pad.CheckKeyRepeat(bits, interval);
    }
    return false;
  };
  // The two triggers also answer for a soft key, which is asked first. They skip the button table,
  // so their own bits go to the keypad.
  if (key == KEY_ZR || key == KEY_ZL) {
    if (ask(key == KEY_ZR ? KEY_SOFT4 : KEY_SOFT3)) return true;
    return ask(key);
  }
  if ((key & MARKER_BITS) != 0) {
    const int32_t index = GetJoystickIndex(key);
    // A key found in the table is answered by the controller alone and does not fall back to the
    // keypad; a marked key without a row goes on to the keypad.
    if (index != -1) {
      // A pulse reads the button's up flag and a repeat its down flag.
      switch (kind) {
        case Check::State: return GetJoystickPress(index);
        case Check::Pulse: return GetJoystickUp(index);
        case Check::Repeat: return GetJoystickDown(index);
      }
    }
  }
  // Select also counts as held while the A button is, or B when the two are reversed. The nested
  // call ends at once because neither of those is KEY_SELECT; if it says no, select's own bits are
  // still asked.
  if (kind == Check::State && key == KEY_SELECT && keyStateSelectToAButton_ &&
      CheckKeyState(joystickKeyReverse_ ? KEY_B : KEY_A)) {
    return true;
  }
  return ask(key);
}

bool Canvas::CheckKeyState(int32_t key) {
  if (CheckInputGuard()) return false;
  return checkKeypad(Check::State, key, 0);
}

// Counts before the guard is tested, so a blocked check still adds to the up/down count.
// CheckKeyState is the one check here that does not count.
bool Canvas::CheckKeyPulse(int32_t key) {
  countUpDown(key);
  if (CheckInputGuard()) return false;
  return checkKeypad(Check::Pulse, key, 0);
}

bool Canvas::GetKeyPulse(int32_t key) {
  countUpDown(key);
  if (CheckInputGuard()) return false;
  return CurrentKeypad().GetKeyPulse(key);
}

bool Canvas::CheckKeyRepeat(int32_t key, int32_t interval) {
  countUpDown(key);
  if (CheckInputGuard()) return false;
  return checkKeypad(Check::Repeat, key, interval);
}

bool Canvas::CheckKeyDouble(int32_t key, int32_t interval) {
  countUpDown(key);
  if (CheckInputGuard()) return false;
  return CurrentKeypad().CheckKeyDouble(key, interval);
}

// ---- Presses from code ----

void Canvas::KeyDown(int32_t key, bool pulse) {
  if (key == -1) return;
  // Presses from code go to the focus keypad, which may belong to a modal component, while the
  // checks above read CurrentKeypad().
  GetFocusKeypad().PressWork(key, pulse, beginPhysicalInput_);
  if (surfaceManager_ != nullptr) surfaceManager_->OnKeyDown(key);
}

void Canvas::KeyUp(int32_t key) {
  if (key == -1) return;
  GetFocusKeypad().ReleaseWork(key, beginPhysicalInput_);
  if (surfaceManager_ != nullptr) surfaceManager_->OnKeyUp(key);
}

// Tells the surfaces of the press and then the release within the same call, after the keypad has
// taken the click.
void Canvas::KeyClick(int32_t key) {
  if (key == -1) return;
  GetFocusKeypad().ClickWork(key, beginPhysicalInput_);
  if (surfaceManager_ != nullptr) {
    surfaceManager_->OnKeyDown(key);
    surfaceManager_->OnKeyUp(key);
  }
}

void Canvas::KeyClickImmediate(int32_t key) {
  if (key == -1) return;
  GetFocusKeypad().ClickImmediate(key, beginPhysicalInput_);
  if (surfaceManager_ != nullptr) {
    surfaceManager_->OnKeyDown(key);
    surfaceManager_->OnKeyUp(key);
  }
}

// ---- Guards ----

void Canvas::SetInputGuard(int64_t ms) { inputGuardTime_ = JSystem::CurrentTimeMillis() + ms; }

// The list holds weak references, so guarding does not keep a form alive. A form is entered once
// however often it is guarded, and one call with false lifts it.
void Canvas::SetInputGuard(const std::shared_ptr<FormBase>& form, bool guard) {
  // A null form would compare equal to entries whose form is gone, since their lock() is null too.
  if (form == nullptr) return;
  auto same = [&](const std::weak_ptr<FormBase>& entry) { return entry.lock() == form; };
  const auto found = std::find_if(inputGuardForms_.begin(), inputGuardForms_.end(), same);
  if (guard) {
    if (found == inputGuardForms_.end()) inputGuardForms_.push_back(form);
  } else {
    inputGuardForms_.erase(std::remove_if(inputGuardForms_.begin(), inputGuardForms_.end(), same),
                           inputGuardForms_.end());
  }
}

// Tries the any-key, timed and form guards in turn and clears the ones that have run out, so
// asking changes state.
bool Canvas::CheckInputGuard() {
  // Holds until a check finds no key down, then switches itself off.
  if (inputGuardAnyKey_) {
    if (KInput::AnyKey()) return true;
    inputGuardAnyKey_ = false;
  }
  // Zero stands for no timed guard. Set to 500 ms at time 1000, it blocks from 1000 to 1499 and is
  // cleared by the first check at 1500 or later.
  if (inputGuardTime_ != 0) {
    const int64_t now = JSystem::CurrentTimeMillis();
    if (now < inputGuardTime_ && now >= inputGuardTime_ - MAX_GUARD_MS) return true;
    inputGuardTime_ = 0;
  }
  // A form that is finished, or gone, guards nothing any more.
  for (auto it = inputGuardForms_.rbegin(); it != inputGuardForms_.rend();) {
    const auto form = it->lock();
    if (form == nullptr || form->GetProcessMode() == FormManagerBase::MODE_FINISH) {
      // The base of the next reverse iterator points at the current entry. Erasing returns the
      // entry after it, and turned back into a reverse iterator that names the one before, so none
      // is skipped.
      it = std::make_reverse_iterator(inputGuardForms_.erase(std::next(it).base()));
    } else {
      ++it;
    }
  }
  if (inputGuardForms_.empty()) return false;
  FormManagerBase* manager = FormManagerBase::GetInstance();
  // A listed form blocks input only while it is the top form; covered by another form, it blocks
  // nothing.
  const FormPtr top = manager != nullptr ? manager->GetTopForm() : nullptr;
  if (top == nullptr) return false;
  return std::any_of(inputGuardForms_.begin(), inputGuardForms_.end(),
                     [&](const std::weak_ptr<FormBase>& entry) { return entry.lock() == top; });
}

void Canvas::ClearKeyBuffer() {
  // The lambda carries a bare pointer to the canvas, which must still exist when it runs.
  IApplication::RunOnUiThread([this] { clearKeyBufferOnUiThread(); }, true);
}

void Canvas::clearKeyBufferOnUiThread() {
  CurrentKeypad().ClearKeyBuffer();
  if (surfaceManager_ != nullptr) {
    for (const auto& surface : surfaceManager_->GetSurfaceList()) {
      surface->ClearTouchEvent();
      surface->SetTouch(false);
    }
  }
  invalidTouch_ = true;
  // Fingers the engine reports as cancelled end as one cancel event.
  const auto& touches = engine::Input::State().Touches();
  // Holds pointers into the engine's touch list, so they are good only while that list stays
  // unchanged.
  std::vector<const engine::Touch*> cancelled;
  for (const auto& touch : touches) {
    if (touch.phase == engine::TouchPhase::Canceled) cancelled.push_back(&touch);
  }
  if (cancelled.empty()) return;
  const auto count = static_cast<int32_t>(cancelled.size());
  IntArray ids(count);
  // Positions are x, y pairs: the second finger's lie at 2 and 3. The deltas take three places a
  // finger and are not filled in here.
  FloatArray positions(count * 2);
  FloatArray deltas(count * 3);
  const int32_t height = engine::Engine::GetScreenHeight();
  for (int32_t i = 0; i < count; ++i) {
    const engine::Touch& t = *cancelled[static_cast<size_t>(i)];
    ids[i] = t.fingerId;
    positions[2 * i] = static_cast<float>(sys::ToInt(t.x));
    // The vertical axis is turned over: on a screen 1080 high, an engine y of 1000 becomes 80.
    positions[2 * i + 1] = static_cast<float>(sys::ToInt(static_cast<float>(height) - t.y));
  }
  OnTouchEvent(MotionEvent(MotionEvent::ACTION_CANCEL, ids, positions, deltas));
}

// ---- Reports ----

bool Canvas::IsPointingDevice() const {
  return lastInputDevice_ == InputDevices::Touch || lastInputDevice_ == InputDevices::Mouse;
}

bool Canvas::IsAnyInput() const {
  // During a replay the recorded input answers alone, and real keys and touches are ignored.
  if (ActionReplay::Mode.load() == ActionReplay::MODE_REPLAY) return isReplayInput_;
  if (KInput::AnyKey() || KInput::AnyJoystick() || engine::Input::State().TouchCount() > 0) return true;
  return isReplayInput_;
}

bool Canvas::IsFingerTouch() const {
  if (ActionReplay::Mode.load() == ActionReplay::MODE_REPLAY || engine::Input::State().TouchCount() == 0) {
    return isReplayInput_;
  }
  return true;
}

bool Canvas::IsJoystickEnable() { return Config::JOYSTICK_ENABLE.load(); }

// Can be true only in the editor. The right mouse button is enough by itself, while a control key
// also needs IsMetaKeyEnable().
bool Canvas::IsGameSkip() const {
  if (!Config::OMBRA_EDITOR.load()) return false;
  const engine::InputState& in = engine::Input::State();
  if (in.GetMouseButton(engine::MouseButton::Right)) return true;
  if (in.GetKey(engine::keycode::LEFT_CONTROL) || in.GetKey(engine::keycode::RIGHT_CONTROL)) {
    return IApplication::IsMetaKeyEnable();
  }
  return false;
}

void Canvas::Vibrator(bool flag) {
  // The cast picks the overload; a plain 100 would convert equally well to bool and int64_t and be
  // ambiguous. False starts nothing and does not stop a running vibration.
  if (flag) Vibrator(int64_t{100});
}

void Canvas::Vibrator(int64_t ms) {
  LongArray pattern(2);
  pattern[0] = 0;
  pattern[1] = ms;
  Vibrator(pattern);
}

void Canvas::Vibrator(const LongArray& pattern) { OrvelPlugin::Vibrator(pattern); }

// ---- Controller state ----

int32_t Canvas::GetJoystickIndex(int32_t key) {
  if ((key & MARKER_BITS) == 0) return -1;
  for (const auto& row : KEY_TO_JOYSTICK) {
    // All bits of the row must be in the key, so sharing just the marker bit is no match.
    if ((row.key & key) == row.key) return row.index;
  }
  return -1;
}

// The plain flags come first, so CheckInputGuard, which may clear guards, runs only when they let
// input through.
bool Canvas::joystickGuarded() {
  return invalidJoystick_ || !Config::JOYSTICK_ENABLE.load() || CheckInputGuard() || CheckJoystickGuard();
}

// The press table holds numbers, where above zero means held; the up and down tables hold plain
// flags.
bool Canvas::GetJoystickPress(int32_t index) {
  if (!validIndex(index) || joystickGuarded()) return false;
  return joystickPress_[static_cast<size_t>(index)] > 0;
}

bool Canvas::GetJoystickDown(int32_t index) {
  if (!validIndex(index) || joystickGuarded()) return false;
  return joystickDown_[static_cast<size_t>(index)];
}

bool Canvas::GetJoystickUp(int32_t index) {
  if (!validIndex(index) || joystickGuarded()) return false;
  return joystickUp_[static_cast<size_t>(index)];
}

// Finds the keypad of the highest-ranking modal component that is visible and enabled, or the
// canvas's own when there is none. The reference may point into a component, so ask again rather
// than keep it.
Keypad& Canvas::GetFocusKeypad() {
  Keypad* focus = &keypad_;
  FormManagerBase* manager = FormManagerBase::GetInstance();
  if (manager == nullptr) return *focus;
  try {
    // Starts at the lowest value so that a component with a negative layer can still win.
    int32_t best = std::numeric_limits<int32_t>::min();
    const int32_t count = manager->GetFormsNum();
    const FormPtr top = manager->GetTopForm();
    for (int32_t i = 0; i < count; ++i) {
      const FormPtr form = manager->GetForm(i);
      if (form == nullptr) continue;
      const bool onTop = form == top;
      for (const UIComponentPtr& c : form->Components()) {
        if (c == nullptr || !c->Visible() || !c->Enable || c->KeyInputMode != KeyInputModes::Modal) continue;
        const bool floating = c->DisplayMode == DisplayModes::Float;
        // On the forms below the top only floating components take keys.
        if (!onTop && !floating) continue;
        // Floating components rank 1000 higher: one on layer 5 scores 1005 and beats a fixed one
        // on layer 900.
        const int32_t order = c->Layer + (floating ? 1000 : 0);
        Keypad* keypad = c->GetKeypad();
        // On a tie the later component wins, so later forms go before earlier ones. A component
        // without a keypad must not raise the best score, or it would shut out lower ones that
        // have one.
        if (order >= best && keypad != nullptr) {
          focus = keypad;
          best = order;
        }
      }
    }
  } catch (const std::exception&) {
    // A walk that fails answers what it found so far.
  }
  return *focus;
}

}  // namespace orvel
