#include "framework/graphics/Graphics.h"

#include <algorithm>

#include "engine/sys/IntMath.h"

namespace orvel {

namespace {

uint32_t ChannelByte(float c) {
  return static_cast<uint32_t>(std::clamp(sys::ToInt(c * 255.0f + 0.001f), 0, 255));
}

float ChannelFloat(int32_t argb, int shift) {
  return static_cast<float>((static_cast<uint32_t>(argb) >> shift) & 0xFFu) / 255.0f;
}

}  // namespace

int32_t Graphics::ColorToArgb(const engine::Color& color) noexcept {
  return static_cast<int32_t>(ChannelByte(color.a) << 24 | ChannelByte(color.r) << 16 | ChannelByte(color.g) << 8 |
                              ChannelByte(color.b));
}

engine::Color Graphics::ArgbToColor(int32_t argb) noexcept {
  return {ChannelFloat(argb, 16), ChannelFloat(argb, 8), ChannelFloat(argb, 0), ChannelFloat(argb, 24)};
}

int32_t Graphics::GetColorOfRGB(int32_t r, int32_t g, int32_t b) noexcept {
  const auto channel = [](int32_t c) { return static_cast<uint32_t>(std::clamp(c, 0, 255)); };
  return static_cast<int32_t>(0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b));
}

}  // namespace orvel
