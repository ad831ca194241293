#pragma once
// Picture decoding and PNG encoding for textures. Pixels are RGBA8 stored
// bottom row first, like every texture of the render device.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct DecodedImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Color32> pixels;  // bottom row first
};

// Decodes PNG, JPEG or GIF (first frame). The declared size is checked against
// kMaxTextureSize before any pixel is allocated; damaged, truncated or
// unknown data raises ArgumentException.
DecodedImage DecodeImage(std::span<const uint8_t> data);

// PNG bytes of an RGBA8 picture given bottom row first.
std::vector<uint8_t> EncodePng(const Color32* pixels, int32_t width, int32_t height);

}  // namespace engine
