#pragma once
// Texel fetch and sampling shared by the raster loops and the texture API.
// Inline so that the span loops pay no call per pixel.

#include <cmath>
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

// floor() to int for any float: NaN gives 0, huge values saturate well
// inside the int range so that wrap arithmetic cannot overflow.
inline int32_t SaturatingFloor(float v) {
  if (!(v == v)) return 0;
  if (v >= 1.0e9f) return 1000000000;
  if (v <= -1.0e9f) return -1000000000;
  const int32_t i = static_cast<int32_t>(v);
  return (static_cast<float>(i) > v) ? i - 1 : i;
}

struct SamplerView {
  const Color32* data;
  int32_t width;
  int32_t height;
  bool repeat;
  bool bilinear;

  int32_t WrapX(int32_t x) const {
    if (repeat) {
      x %= width;
      return x < 0 ? x + width : x;
    }
    return x < 0 ? 0 : (x >= width ? width - 1 : x);
  }
  int32_t WrapY(int32_t y) const {
    if (repeat) {
      y %= height;
      return y < 0 ? y + height : y;
    }
    return y < 0 ? 0 : (y >= height ? height - 1 : y);
  }
  Color32 Fetch(int32_t x, int32_t y) const {
    return data[static_cast<size_t>(WrapY(y)) * static_cast<size_t>(width) + WrapX(x)];
  }
  Color32 Nearest(float u, float v) const {
    return Fetch(SaturatingFloor(u * static_cast<float>(width)),
                 SaturatingFloor(v * static_cast<float>(height)));
  }
  // Fixed-point bilinear with 8-bit weights; exact at texel centres.
  Color32 Bilinear(float u, float v) const {
    const float sx = u * static_cast<float>(width) - 0.5f;
    const float sy = v * static_cast<float>(height) - 0.5f;
    const int32_t x0 = SaturatingFloor(sx), y0 = SaturatingFloor(sy);
    int32_t fx = std::isfinite(sx) ? static_cast<int32_t>((sx - static_cast<float>(x0)) * 256.0f) : 0;
    int32_t fy = std::isfinite(sy) ? static_cast<int32_t>((sy - static_cast<float>(y0)) * 256.0f) : 0;
    fx = fx < 0 ? 0 : (fx > 255 ? 255 : fx);
    fy = fy < 0 ? 0 : (fy > 255 ? 255 : fy);
    const int32_t xa = WrapX(x0), xb = WrapX(x0 + 1);
    const size_t ya = static_cast<size_t>(WrapY(y0)) * width, yb = static_cast<size_t>(WrapY(y0 + 1)) * width;
    const Color32 c00 = data[ya + xa], c10 = data[ya + xb], c01 = data[yb + xa], c11 = data[yb + xb];
    const int32_t wx0 = 256 - fx, wy0 = 256 - fy;
    auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
      const int32_t s = (a * wx0 + b * fx) * wy0 + (c * wx0 + d * fx) * fy;
      return static_cast<uint8_t>((s + 32768) >> 16);
    };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
            mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)};
  }
  Color32 Sample(float u, float v) const { return bilinear ? Bilinear(u, v) : Nearest(u, v); }
};

inline SamplerView MakeSampler(const Texture& t) {
  return {t.Data(), t.GetWidth(), t.GetHeight(), t.GetWrapMode() == TextureWrapMode::Repeat,
          t.GetFilterMode() != FilterMode::Point};
}

}  // namespace engine
