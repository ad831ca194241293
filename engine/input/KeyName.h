#pragma once
// Key names as people write them (command lines, recordings): one printable
// character ("#", "a", "5"; letters in either case), or a name: return,
// space, escape, backspace, tab, delete, up, down, left, right, home, end,
// pageup, pagedown, insert, lshift, rshift, lctrl, rctrl, lalt, ralt, f1 ..
// f15, kp0 .. kp9, kp/, kp*, kp-, kp+, kp., kpenter.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The engine key code (KeyCode.h) of a key's name; none for another text.
std::optional<int32_t> KeyCodeOfName(std::string_view name);

// The name KeyCodeOfName takes back to `code`: the lower-case letter, the
// character or the name; none for a code without one (an upper-case
// letter's code, a controller button).
std::optional<std::string> KeyNameOf(int32_t code);

}  // namespace engine
