#include "framework/app/KInput.h"

#include <algorithm>
#include <string_view>

#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"

namespace orvel {

namespace {

// The controller buttons and axes whose use counts as controller input, in
// the order they are tested.
constexpr int32_t ANY_JOYSTICK_BUTTONS[] = {13, 14, 15, 12, 0, 1, 2, 3, 6, 7, 8, 9, 10, 11};
constexpr int32_t ANY_JOYSTICK_AXES[] = {16, 17, 20, 21};

}  // namespace

void KInput::Update() {
  const engine::InputState& in = engine::Input::State();
  anyKey_.store(in.AnyKey());
  wheel_.store(0);
  anyKeyboard_.store(false);
  if (Config::OMBRA_EDITOR.load() || Config::IsXbox()) wheel_.store(in.GetAxis(engine::axis::MOUSE_SCROLL_WHEEL));

  Canvas& canvas = Canvas::GetInstance();
  const bool joystick =
      std::any_of(std::begin(ANY_JOYSTICK_BUTTONS), std::end(ANY_JOYSTICK_BUTTONS),
                  [&](int32_t index) { return canvas.GetJoystickButton(index, true); }) ||
      std::any_of(std::begin(ANY_JOYSTICK_AXES), std::end(ANY_JOYSTICK_AXES),
                  [&](int32_t index) { return canvas.GetJoystickAxis(index) != 0; });
  anyJoystick_.store(joystick);
  if (joystick) canvas.SetCurrentInputDevice(Canvas::InputDevices::Joystick);

  // Off the device no status-bar correction applies.
  if (canvas.IsFingerTouch() && in.TouchCount() > 0) {
    const engine::Touch& t = in.GetTouch(0);
    const int32_t height = engine::Engine::GetScreenHeight();
    if (canvas.CheckInGameView(sys::ToInt(t.x), height - sys::ToInt(t.y))) {
      canvas.SetCurrentInputDevice(Canvas::InputDevices::Touch);
    } else if (canvas.GetPendingInputDevice() == Canvas::InputDevices::Unknown) {
      canvas.SetCurrentInputDevice(Canvas::InputDevices::Keyboard);
    }
  }
}

bool KInput::GetKey(int32_t keyCode) { return engine::Input::State().GetKey(keyCode); }
bool KInput::GetKeyDown(int32_t keyCode) { return engine::Input::State().GetKeyDown(keyCode); }
bool KInput::GetKeyUp(int32_t keyCode) { return engine::Input::State().GetKeyUp(keyCode); }

}  // namespace orvel
