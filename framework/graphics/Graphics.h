#pragma once
// The drawing context passed to every draw operation. Here: the packed
// colour words and their conversions to and from the engine's float colour.

#include <cstdint>

#include "engine/render/RenderTypes.h"

namespace orvel {

class Graphics {
 public:
  // The packed word (alpha in bits 31..24, then red, green, blue): each
  // channel c becomes (c * 255 + 0.001) truncated toward zero and clamped to
  // 0..255, so 0.5 gives 127 and NaN gives 0.
  static int32_t ColorToArgb(const engine::Color& color) noexcept;
  // Each channel byte divided by 255, alpha included.
  static engine::Color ArgbToColor(int32_t argb) noexcept;
  // The opaque word 0xFF000000 with r, g and b, each clamped to 0..255.
  static int32_t GetColorOfRGB(int32_t r, int32_t g, int32_t b) noexcept;
};

}  // namespace orvel
