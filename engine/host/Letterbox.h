#pragma once
// How the screen is shown in a window: scaled by one factor to fit, centred,
// with bars on the sides or at the top and bottom.

#include <cstdint>

namespace engine {

struct Letterbox {
  int32_t x = 0, y = 0, width = 0, height = 0;  // the screen's rectangle in the window

  static Letterbox Fit(int32_t windowWidth, int32_t windowHeight, int32_t screenWidth,
                       int32_t screenHeight);
  // A window point to screen pixels (top-left origin); points outside the
  // rectangle map outside the screen.
  void ToScreen(float wx, float wy, int32_t screenWidth, int32_t screenHeight, float& sx,
                float& sy) const;
};

}  // namespace engine
