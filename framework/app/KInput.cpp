#include "framework/app/KInput.h"

#include <algorithm>
#include <string_view>

#include "engine/input/Input.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"

namespace orvel {

namespace {

// The controller axes whose deflection counts as controller input.
constexpr std::string_view ANY_JOYSTICK_AXES[] = {
    engine::axis::LEFT_STICK_HORIZONTAL, engine::axis::LEFT_STICK_VERTICAL,
    engine::axis::RIGHT_STICK_HORIZONTAL, engine::axis::RIGHT_STICK_VERTICAL};

}  // namespace

void KInput::Update() {
  const engine::InputState& in = engine::Input::State();
  anyKey_.store(in.AnyKey());
  wheel_.store(0);
  anyKeyboard_.store(false);
  if (Config::OMBRA_EDITOR.load() || Config::IsXbox()) wheel_.store(in.GetAxis(engine::axis::MOUSE_SCROLL_WHEEL));

  // The controller's buttons are sampled by the controller state; its
  // sticks count here.
  const bool joystick = std::any_of(std::begin(ANY_JOYSTICK_AXES), std::end(ANY_JOYSTICK_AXES),
                                    [&](std::string_view name) { return in.GetAxis(name) != 0; });
  anyJoystick_.store(joystick);
  if (joystick) Canvas::GetInstance().SetCurrentInputDevice(Canvas::InputDevices::Joystick);
}

bool KInput::GetKey(int32_t keyCode) { return engine::Input::State().GetKey(keyCode); }
bool KInput::GetKeyDown(int32_t keyCode) { return engine::Input::State().GetKeyDown(keyCode); }
bool KInput::GetKeyUp(int32_t keyCode) { return engine::Input::State().GetKeyUp(keyCode); }

}  // namespace orvel
