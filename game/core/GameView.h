#pragma once
// The game's main touch surface: its touch-value types. A touch value is one
// int whose high 16 bits name a type and whose low 16 bits (signed) carry an
// index or value.

#include <cstdint>

namespace game {

class GameView {
 public:
  static constexpr int32_t VALUE_KEY = 0x10000;
  static constexpr int32_t VALUE_SELECT = 0x20000;
  static constexpr int32_t VALUE_SELMENU = 0x30000;
  static constexpr int32_t VALUE_SCROLL = 0x40000;
  static constexpr int32_t VALUE_BUILDCATEGORY = 0x50000;
  static constexpr int32_t VALUE_QUALITY = 0x60000;
  static constexpr int32_t VALUE_GAMESPEED = 0x70000;
  static constexpr int32_t VALUE_BGM_VOLUME = 0x80000;
  static constexpr int32_t VALUE_SE_VOLUME = 0x90000;
  static constexpr int32_t VALUE_CURRENCY = 0xA0000;
  static constexpr int32_t VALUE_ORIENTATION = 0xB0000;
  static constexpr int32_t VALUE_SELECT2 = 0xC0000;
  static constexpr int32_t VALUE_PAGE = 0xE0000;
  static constexpr int32_t VALUE_SELECTS = 0xF0000;
  static constexpr int32_t VALUE_SELECT_1_2 = 0x100000;
  static constexpr int32_t VALUE_CARD = 0x110000;
  static constexpr int32_t VALUE_VIBRATION = 0x120000;
  static constexpr int32_t VALUE_PLANEINFO_SUB_SELECT = 0x130000;
  static constexpr int32_t VALUE_PLANEINFO_SUB_SCROLL = 0x140000;
  static constexpr int32_t VALUE_SCROLL_SELECT = 0x150000;
  static constexpr int32_t VALUE_FOCUS = 0x160000;
  static constexpr int32_t VALUE_DUMMY = 0x170000;

  GameView() = delete;
};

}  // namespace game
