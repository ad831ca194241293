/*
 * Fits a screen into a window without changing its proportions, and maps window points back
 * through that rectangle.
 */
#include "engine/host/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(int32_t ww, int32_t wh, int32_t sw, int32_t sh) {
  Letterbox b;
  if (ww <= 0 || wh <= 0 || sw <= 0 || sh <= 0) return b;
  // Compare ww/sw with wh/sh without rounding.
  if (int64_t{ww} * sh <= int64_t{wh} * sw) {
    // The width limits here: a 960 by 540 screen in a 1000 by 1000 window gets 1000 by 562, at y
    // 219.
    b.width = ww;
    b.height = static_cast<int32_t>(int64_t{ww} * sh / sw);
  } else {
    b.height = wh;
    b.width = static_cast<int32_t>(int64_t{wh} * sw / sh);
  }
  // Integer division can give 0 in a very thin window; one pixel keeps ToScreen's division valid.
  b.width = std::max(b.width, 1);
  b.height = std::max(b.height, 1);
  b.x = (ww - b.width) / 2;
  b.y = (wh - b.height) / 2;
  return b;
}

void Letterbox::ToScreen(float wx, float wy, int32_t sw, int32_t sh, float& sx, float& sy) const {
  if (width <= 0 || height <= 0) {
    sx = sy = 0;
    return;
  }
  sx = (wx - static_cast<float>(x)) * static_cast<float>(sw) / static_cast<float>(width);
  sy = (wy - static_cast<float>(y)) * static_cast<float>(sh) / static_cast<float>(height);
}

}  // namespace engine
