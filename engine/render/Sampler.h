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
  // One axis of a bilinear sample: the two texels around the point (wrapped)
  // and the 8-bit weight of the second.
  struct Tap {
    int32_t i0, i1, f;
  };
  Tap TapX(float u) const {
    const Tap t = tapAt(u, width);
    return {WrapX(t.i0), WrapX(t.i0 + 1), t.f};
  }
  Tap TapY(float v) const {
    const Tap t = tapAt(v, height);
    return {WrapY(t.i0), WrapY(t.i0 + 1), t.f};
  }
  // The four texels c00 c10 (lower row) c01 c11 (upper row) weighted by fx
  // along the row and fy across, rounded to nearest.
  static Color32 Mix(Color32 c00, Color32 c10, Color32 c01, Color32 c11, int32_t fx, int32_t fy) {
    const int32_t wx0 = 256 - fx, wy0 = 256 - fy;
    auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
      const int32_t s = (a * wx0 + b * fx) * wy0 + (c * wx0 + d * fx) * fy;
      return static_cast<uint8_t>((s + 32768) >> 16);
    };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
            mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)};
  }
  // Fixed-point bilinear with 8-bit weights; exact at texel centres.
  Color32 Bilinear(float u, float v) const {
    const Tap x = TapX(u), y = TapY(v);
    const Color32* ra = data + static_cast<size_t>(y.i0) * width;
    const Color32* rb = data + static_cast<size_t>(y.i1) * width;
    return Mix(ra[x.i0], ra[x.i1], rb[x.i0], rb[x.i1], x.f, y.f);
  }
  Color32 Sample(float u, float v) const { return bilinear ? Bilinear(u, v) : Nearest(u, v); }

 private:
  // The texel at or below t * size - 0.5 (unwrapped) and the weight of the next.
  static Tap tapAt(float t, int32_t size) {
    const float st = t * static_cast<float>(size) - 0.5f;
    const int32_t t0 = SaturatingFloor(st);
    int32_t f = std::isfinite(st) ? static_cast<int32_t>((st - static_cast<float>(t0)) * 256.0f) : 0;
    f = f < 0 ? 0 : (f > 255 ? 255 : f);
    return {t0, t0 + 1, f};
  }
};

inline SamplerView MakeSampler(const Texture& t) {
  return {t.Data(), t.GetWidth(), t.GetHeight(), t.GetWrapMode() == TextureWrapMode::Repeat,
          t.GetFilterMode() != FilterMode::Point};
}

}  // namespace engine
