/*
 * Translates key names to key codes and back. Both directions share one table for the special keys
 * and compute the regular families: f1 to f15, the keypad digits and single printable characters.
 * Input that fits none of these gives nullopt.
 */
#include "engine/input/KeyName.h"

#include <charconv>

#include "engine/input/KeyCode.h"

namespace engine {

namespace {

struct NamedKey {
  std::string_view name;
  int32_t code;
};

// Names match exactly, case included. Each code appears once, so a name found here survives the
// trip to a code and back.
constexpr NamedKey kNamedKeys[] = {
    {"return", keycode::RETURN},
    {"space", keycode::SPACE},
    {"escape", keycode::ESCAPE},
    {"backspace", keycode::BACKSPACE},
    {"tab", keycode::TAB},
    {"delete", keycode::DELETE_KEY},
    {"up", keycode::UP_ARROW},
    {"down", keycode::DOWN_ARROW},
    {"left", keycode::LEFT_ARROW},
    {"right", keycode::RIGHT_ARROW},
    {"home", keycode::HOME},
    {"end", keycode::END},
    {"pageup", keycode::PAGE_UP},
    {"pagedown", keycode::PAGE_DOWN},
    {"insert", keycode::INSERT},
    {"lshift", keycode::LEFT_SHIFT},
    {"rshift", keycode::RIGHT_SHIFT},
    {"lctrl", keycode::LEFT_CONTROL},
    {"rctrl", keycode::RIGHT_CONTROL},
    {"lalt", keycode::LEFT_ALT},
    {"ralt", keycode::RIGHT_ALT},
    {"kp/", keycode::KEYPAD_DIVIDE},
    {"kp*", keycode::KEYPAD_MULTIPLY},
    {"kp-", keycode::KEYPAD_MINUS},
    {"kp+", keycode::KEYPAD_PLUS},
    {"kp.", keycode::KEYPAD_PERIOD},
    {"kpenter", keycode::KEYPAD_ENTER},
};

// Accepts s only if all of it is a number in lo..hi, so "1x" and an empty string fail; out is
// written only on success.
bool smallNumber(std::string_view s, int32_t lo, int32_t hi, int32_t& out) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

std::optional<int32_t> KeyCodeOfName(std::string_view name) {
  if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
    const char c = name[0];
    // Letters share one code for both cases: "Q" and "q" both give 113.
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
  }
  for (const NamedKey& n : kNamedKeys) {
    if (n.name == name) return n.code;
  }
  int32_t n = 0;
  // "f12" gives 282 + 12 - 1 = 293. A lone "f" was already returned above as a letter.
  if (name.size() >= 2 && name[0] == 'f' && smallNumber(name.substr(1), 1, 15, n)) return keycode::F1 + n - 1;
  if (name.size() == 3 && name.substr(0, 2) == "kp" && smallNumber(name.substr(2), 0, 9, n)) {
    return keycode::KEYPAD0 + n;
  }
  return std::nullopt;
}

std::optional<std::string> KeyNameOf(int32_t code) {
  for (const NamedKey& n : kNamedKeys) {
    if (n.code == code) return std::string(n.name);
  }
  if (code >= keycode::F1 && code < keycode::F1 + 15) return "f" + std::to_string(code - keycode::F1 + 1);
  if (code >= keycode::KEYPAD0 && code <= keycode::KEYPAD0 + 9) return "kp" + std::to_string(code - keycode::KEYPAD0);
  // Space and delete lie outside this range and get their names from the table. Upper-case codes
  // are refused because KeyCodeOfName never produces them.
  if (code > ' ' && code < 127 && !(code >= 'A' && code <= 'Z')) return std::string(1, static_cast<char>(code));
  return std::nullopt;
}

}  // namespace engine
