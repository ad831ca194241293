/*
 * Stateless lookups from SDL's numbers to the engine's, used by the event translation and the
 * window host. Each lookup has its own answer for input it does not know: NONE for keys, -1 for
 * buttons and an empty name for axes. Callers test the last two before they build an event.
 */
#include "engine/host/SdlMapping.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {

namespace {

// What a digit or punctuation key types with Shift on the US layout.
int32_t Shifted(int32_t key) {
  // The strings pair up by position: '3' is at index 2 of the first, and index 2 of the second is
  // '#'. The assertion compares lengths only, so an edit must keep the order in step as well.
  static constexpr std::string_view plain = "1234567890-=[]\\;'`,./";
  static constexpr std::string_view shifted = "!@#$%^&*()_+{}|:\"~<>?";
  static_assert(plain.size() == shifted.size());
  // The cast to char loses nothing, as the caller passes just 32 to 126. Letters and space are not
  // found and come back unchanged.
  const size_t i = plain.find(static_cast<char>(key));
  return i == std::string_view::npos ? key : static_cast<unsigned char>(shifted[i]);
}

}  // namespace

int32_t KeyCodeFromSdl(int32_t sdlKey, int32_t sdlMod) {
  namespace k = keycode;
  // Printable keys share their ASCII value (SDL reports letters in lower case).
  if (sdlKey >= 32 && sdlKey < 127) return (sdlMod & KMOD_SHIFT) != 0 ? Shifted(sdlKey) : sdlKey;
  // Delete is 127 and so falls outside the printable range above. SDL's codes for keys without a
  // character have a high bit set and cannot collide with that range.
  switch (sdlKey) {
    case SDLK_BACKSPACE: return k::BACKSPACE;
    case SDLK_TAB: return k::TAB;
    case SDLK_RETURN: return k::RETURN;
    case SDLK_ESCAPE: return k::ESCAPE;
    case SDLK_DELETE: return k::DELETE_KEY;
    // The engine's keypad digits run on from KEYPAD0, but SDL numbers keypad 0 after 9, so one
    // offset would not fit them all.
    case SDLK_KP_0: return k::KEYPAD0;
    case SDLK_KP_1: return k::KEYPAD0 + 1;
    case SDLK_KP_2: return k::KEYPAD0 + 2;
    case SDLK_KP_3: return k::KEYPAD0 + 3;
    case SDLK_KP_4: return k::KEYPAD0 + 4;
    case SDLK_KP_5: return k::KEYPAD0 + 5;
    case SDLK_KP_6: return k::KEYPAD0 + 6;
    case SDLK_KP_7: return k::KEYPAD0 + 7;
    case SDLK_KP_8: return k::KEYPAD0 + 8;
    case SDLK_KP_9: return k::KEYPAD0 + 9;
    case SDLK_KP_PERIOD: return k::KEYPAD_PERIOD;
    case SDLK_KP_DIVIDE: return k::KEYPAD_DIVIDE;
    case SDLK_KP_MULTIPLY: return k::KEYPAD_MULTIPLY;
    case SDLK_KP_MINUS: return k::KEYPAD_MINUS;
    case SDLK_KP_PLUS: return k::KEYPAD_PLUS;
    case SDLK_KP_ENTER: return k::KEYPAD_ENTER;
    case SDLK_KP_EQUALS: return k::KEYPAD_EQUALS;
    case SDLK_UP: return k::UP_ARROW;
    case SDLK_DOWN: return k::DOWN_ARROW;
    case SDLK_RIGHT: return k::RIGHT_ARROW;
    case SDLK_LEFT: return k::LEFT_ARROW;
    case SDLK_INSERT: return k::INSERT;
    case SDLK_HOME: return k::HOME;
    case SDLK_END: return k::END;
    case SDLK_PAGEUP: return k::PAGE_UP;
    case SDLK_PAGEDOWN: return k::PAGE_DOWN;
    // The engine's function keys are consecutive, F12 being F1 + 11, while SDL's numbers jump
    // between F12 and F13.
    case SDLK_F1: return k::F1;
    case SDLK_F2: return k::F1 + 1;
    case SDLK_F3: return k::F1 + 2;
    case SDLK_F4: return k::F1 + 3;
    case SDLK_F5: return k::F1 + 4;
    case SDLK_F6: return k::F1 + 5;
    case SDLK_F7: return k::F1 + 6;
    case SDLK_F8: return k::F1 + 7;
    case SDLK_F9: return k::F1 + 8;
    case SDLK_F10: return k::F1 + 9;
    case SDLK_F11: return k::F1 + 10;
    case SDLK_F12: return k::F1 + 11;
    case SDLK_F13: return k::F1 + 12;
    case SDLK_F14: return k::F1 + 13;
    case SDLK_F15: return k::F1 + 14;
    case SDLK_RSHIFT: return k::RIGHT_SHIFT;
    case SDLK_LSHIFT: return k::LEFT_SHIFT;
    case SDLK_RCTRL: return k::RIGHT_CONTROL;
    case SDLK_LCTRL: return k::LEFT_CONTROL;
    case SDLK_RALT: return k::RIGHT_ALT;
    case SDLK_LALT: return k::LEFT_ALT;
    default: return k::NONE;
  }
}

int32_t JoystickButtonFromSdl(int32_t sdlButton) {
  // Face buttons by position: 0 bottom, 1 right, 2 left, 3 top; then the
  // shoulders, back, start and the stick presses.
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_BACK: return 6;
    case SDL_CONTROLLER_BUTTON_START: return 7;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
    // The pad's directions end here too; the window host handles them before it asks.
    default: return -1;
  }
}

// Go by the pairing, not by the constants' names: the right stick feeds RIGHT_TRIGGER with x and
// RIGHT_STICK_HORIZONTAL with y. RIGHT_STICK_VERTICAL and DPAD_HORIZONTAL are missing here because
// the window host feeds them from the pad.
std::string_view AxisFromSdl(int32_t sdlAxis) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return axis::LEFT_STICK_HORIZONTAL;
    case SDL_CONTROLLER_AXIS_LEFTY: return axis::LEFT_STICK_VERTICAL;
    case SDL_CONTROLLER_AXIS_RIGHTX: return axis::RIGHT_TRIGGER;
    case SDL_CONTROLLER_AXIS_RIGHTY: return axis::RIGHT_STICK_HORIZONTAL;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return axis::LEFT_TRIGGER_AXIS;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return axis::RIGHT_TRIGGER_AXIS;
    default: return {};
  }
}

// Raw values run from -32768 to 32767, so the lowest would give slightly less than -1 without the
// clamp.
float AxisValueFromSdl(int32_t raw) {
  return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace engine
