#pragma once
// The row compositor of the sprite paths: texels of one row (read in place or
// through a table of texel indices), an optional tint, the depth test and
// write, and replacing or standard alpha blending into the target. One
// scalar loop and one vector loop (Highway, chosen at run time for the
// processor) give the same pixels. Internal to the render device.

#include <cstdint>
#include <bit>

#include "engine/render/RenderTypes.h"

namespace engine::detail {

// Rows of pixels to composite: the same columns x0 .. x0 + n - 1 of several
// rows of the target, each with its own texel row.
struct CompositeJob {
  Color32* colors = nullptr;  // pixel x0 of row 0 of the target
  float* depth = nullptr;     // the same in the depth buffer, or null without one
  size_t stride = 0;          // pixels from one target row to the next
  const int32_t* index = nullptr;  // pixel i takes texels[index[i]]; null: texels[i]
  // With an index table: texels[0 .. rowTexels - 1] of every row may be read
  // (the texture's row), which lets the vector loop fetch a group whose
  // texels lie within one group's width by one load and a permutation; 0:
  // only the indexed texels are read.
  int32_t rowTexels = 0;
  int32_t n = 0;
  float z0 = 0, dz = 0;  // the depth of pixel i is z0 + dz * i
  bool depthTest = false;
  bool depthWrite = false;
  // "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha"; otherwise the
  // fragment replaces the target.
  bool blend = false;
  // With blend: "Blend SrcAlpha One" instead, each channel (alpha too)
  // d + s * a / 255 rounded, saturated at 255.
  bool add = false;
  bool tinted = false;
  Color32 tint{255, 255, 255, 255};  // each channel times tint / 255, rounded
  const bool* alphaOk = nullptr;     // the alpha test's table, or null
};

// One row of a job: target row y and its texels.
struct RowSource {
  int32_t y;
  const Color32* texels;
};

// The order of a fragment: tint, alpha test, depth test, depth write, colour.
// `simd` false runs the scalar loop.
void CompositeRows(const CompositeJob& job, const RowSource* rows, int32_t count, bool simd);

// Bilinear mixing in two passes with SamplerView::Mix's exact result. Mix
// sums (a wx0 + b fx) wy0 + (c wx0 + d fx) fy, which is the same integer as
// wx0 (a wy0 + c fy) + fx (b wy0 + d fy): the vertical mix of each texel
// column is done once per row, then each pixel mixes two columns.
// MixColumns: columns 0 .. width - 1 of rows ra (weight 256 - fy) and rb
// (fy), four channels per column. MixRow: pixel i mixes columns i0[i]
// (weight 256 - f[i]) and i1[i] (f[i]), rounded to nearest. `simd` false
// runs the scalar loops (the same results).
void MixColumns(const Color32* ra, const Color32* rb, int32_t width, int32_t fy, uint32_t* columns, bool simd);
void MixRow(const uint32_t* columns, const int32_t* i0, const int32_t* i1, const int32_t* f, int32_t n, Color32* out,
            bool simd);

// Exact round(v / 255) for 0 <= v <= 65025, the rounding of every blend:
// with t = v + 128, (t + (t >> 8)) >> 8.
inline uint32_t Div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

inline uint8_t Mul8(uint8_t a, uint8_t b) { return static_cast<uint8_t>(Div255(uint32_t(a) * b)); }

// "Blend SrcAlpha One" on one pixel: min(255, d + round(s * a / 255)) per
// channel, which is the exact blend min(255, round((s a + 255 d) / 255)).
inline Color32 BlendAdd(Color32 s, Color32 d) {
  const uint32_t a = s.a;
  auto add = [a](uint8_t sc, uint8_t dc) {
    const uint32_t v = dc + Div255(sc * a);
    return static_cast<uint8_t>(v > 255u ? 255u : v);
  };
  return {add(s.r, d.r), add(s.g, d.g), add(s.b, d.b), add(s.a, d.a)};
}

// "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha" on one pixel, two
// channels per 32-bit lane pair; each lane rounds exactly as Div255 does.
inline Color32 BlendStandard(Color32 s, Color32 d) {
  const uint32_t sv = std::bit_cast<uint32_t>(s), dv = std::bit_cast<uint32_t>(d);
  const uint32_t a = s.a, ia = 255u - a;
  auto div = [](uint32_t t) {
    t += 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  };
  // Lanes r and b: s * a + d * (1 - a).
  const uint32_t rb = div((sv & 0x00FF00FFu) * a + (dv & 0x00FF00FFu) * ia);
  // Lanes g and alpha: g takes s.g * a, alpha takes s.a * 1.
  const uint32_t src = ((sv >> 8) & 0xFFu) * a | ((a * 255u) << 16);
  const uint32_t ga = div(src + ((dv >> 8) & 0x00FF00FFu) * ia);
  return std::bit_cast<Color32>(rb | (ga << 8));
}

}  // namespace engine::detail
