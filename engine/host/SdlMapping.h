#pragma once
// How SDL's keys and game-controller inputs become the engine's key codes and
// axes. Takes SDL's numbers as plain integers so callers need no SDL headers.

#include <cstdint>
#include <string_view>

namespace engine {

// The engine key code of an SDL key code (SDL_Keycode) with SDL's modifier
// mask (SDL_Keymod), or keycode::NONE. SDL names a key by what it types
// without modifiers; with Shift a digit or punctuation key is the symbol it
// types on the US layout, so Shift+3 is keycode::HASH and Shift+8
// keycode::ASTERISK. Letters stay lower case.
int32_t KeyCodeFromSdl(int32_t sdlKey, int32_t sdlMod = 0);

// The engine's controller button of an SDL game-controller button, or -1 for
// the pad's directions (read as axes) and buttons the engine does not number.
int32_t JoystickButtonFromSdl(int32_t sdlButton);

// The engine axis fed by an SDL game-controller axis, and its value in [-1, 1]
// (triggers [0, 1]) of SDL's raw value; an empty name for axes not used.
std::string_view AxisFromSdl(int32_t sdlAxis);
float AxisValueFromSdl(int32_t raw);

}  // namespace engine
