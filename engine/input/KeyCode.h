#pragma once
// The engine's key codes. Printable keys use their lower-case ASCII value;
// the rest follow the engine's own numbering. Controller buttons are key codes
// too: controller button n is JOYSTICK_BUTTON_0 + n.

#include <cstdint>

namespace engine::keycode {

inline constexpr int32_t NONE = 0;
inline constexpr int32_t BACKSPACE = 8;
inline constexpr int32_t TAB = 9;
inline constexpr int32_t RETURN = 13;
inline constexpr int32_t ESCAPE = 27;
inline constexpr int32_t SPACE = 32;
inline constexpr int32_t HASH = 35;
inline constexpr int32_t ASTERISK = 42;
inline constexpr int32_t PLUS = 43;
inline constexpr int32_t COMMA = 44;
inline constexpr int32_t MINUS = 45;
inline constexpr int32_t PERIOD = 46;
inline constexpr int32_t SLASH = 47;
inline constexpr int32_t ALPHA0 = 48;  // digits 0 .. 9 are 48 .. 57
inline constexpr int32_t COLON = 58;
inline constexpr int32_t SEMICOLON = 59;
inline constexpr int32_t EQUALS = 61;
inline constexpr int32_t LEFT_BRACKET = 91;
inline constexpr int32_t BACKSLASH = 92;
inline constexpr int32_t RIGHT_BRACKET = 93;
inline constexpr int32_t CARET = 94;
inline constexpr int32_t BACKQUOTE = 96;
inline constexpr int32_t A = 97;  // letters a .. z are 97 .. 122
inline constexpr int32_t C = 99;
inline constexpr int32_t D = 100;
inline constexpr int32_t E = 101;
inline constexpr int32_t M = 109;
inline constexpr int32_t Q = 113;
inline constexpr int32_t S = 115;
inline constexpr int32_t W = 119;
inline constexpr int32_t X = 120;
inline constexpr int32_t Z = 122;
inline constexpr int32_t DELETE_KEY = 127;
inline constexpr int32_t KEYPAD0 = 256;  // keypad 0 .. 9 are 256 .. 265
inline constexpr int32_t KEYPAD_PERIOD = 266;
inline constexpr int32_t KEYPAD_DIVIDE = 267;
inline constexpr int32_t KEYPAD_MULTIPLY = 268;
inline constexpr int32_t KEYPAD_MINUS = 269;
inline constexpr int32_t KEYPAD_PLUS = 270;
inline constexpr int32_t KEYPAD_ENTER = 271;
inline constexpr int32_t KEYPAD_EQUALS = 272;
inline constexpr int32_t UP_ARROW = 273;
inline constexpr int32_t DOWN_ARROW = 274;
inline constexpr int32_t RIGHT_ARROW = 275;
inline constexpr int32_t LEFT_ARROW = 276;
inline constexpr int32_t INSERT = 277;
inline constexpr int32_t HOME = 278;
inline constexpr int32_t END = 279;
inline constexpr int32_t PAGE_UP = 280;
inline constexpr int32_t PAGE_DOWN = 281;
inline constexpr int32_t F1 = 282;  // F1 .. F15 are 282 .. 296
inline constexpr int32_t F6 = 287;
inline constexpr int32_t F11 = 292;
inline constexpr int32_t F12 = 293;
inline constexpr int32_t F15 = 296;
inline constexpr int32_t RIGHT_SHIFT = 303;
inline constexpr int32_t LEFT_SHIFT = 304;
inline constexpr int32_t RIGHT_CONTROL = 305;
inline constexpr int32_t LEFT_CONTROL = 306;
inline constexpr int32_t RIGHT_ALT = 307;
inline constexpr int32_t LEFT_ALT = 308;
inline constexpr int32_t JOYSTICK_BUTTON_0 = 330;  // controller buttons 0 .. 19
inline constexpr int32_t JOYSTICK_BUTTON_COUNT = 20;

// The highest key code plus one; every key code lies in [0, KEY_CODE_LIMIT).
inline constexpr int32_t KEY_CODE_LIMIT = JOYSTICK_BUTTON_0 + JOYSTICK_BUTTON_COUNT;

constexpr int32_t JoystickButton(int32_t n) { return JOYSTICK_BUTTON_0 + n; }

}  // namespace engine::keycode
