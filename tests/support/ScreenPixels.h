#pragma once
// Reads the software render device's screen back in tests: pixels with y
// down (the device keeps rows bottom first) and the bounds of what is lit.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"

namespace testsupport {

// The screen pixel at (x, y), y down.
inline engine::Color32 ScreenAt(int32_t x, int32_t y) {
  const auto& s = engine::RenderDevice::Instance().GetScreen();
  return s->Data()[static_cast<std::size_t>(s->GetHeight() - 1 - y) * static_cast<std::size_t>(s->GetWidth()) +
                   static_cast<std::size_t>(x)];
}

// The bounds of the pixels that are not black: left, top, right (exclusive),
// bottom (exclusive); {1 << 30, 1 << 30, -1, -1} when nothing is lit.
inline std::array<int32_t, 4> ScreenLitBounds() {
  const auto& s = engine::RenderDevice::Instance().GetScreen();
  std::array<int32_t, 4> b{1 << 30, 1 << 30, -1, -1};
  for (int32_t y = 0; y < s->GetHeight(); ++y) {
    for (int32_t x = 0; x < s->GetWidth(); ++x) {
      const engine::Color32 p = ScreenAt(x, y);
      if ((p.r | p.g | p.b) == 0) continue;
      b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1), std::max(b[3], y + 1)};
    }
  }
  return b;
}

}  // namespace testsupport
