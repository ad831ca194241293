#include "engine/render/detail/Fragment.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/render/RenderTexture.h"

namespace engine::detail {

namespace {

// Exact round(v / 255) for 0 <= v <= 65025.
inline uint32_t Div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

inline uint8_t Mul8(uint8_t a, uint8_t b) { return static_cast<uint8_t>(Div255(uint32_t(a) * b)); }

inline uint32_t FactorValue(BlendFactor f, uint8_t srcA) {
  switch (f) {
    case BlendFactor::Zero:
      return 0;
    case BlendFactor::One:
      return 255;
    case BlendFactor::SrcAlpha:
      return srcA;
    case BlendFactor::OneMinusSrcAlpha:
      return 255u - srcA;
  }
  return 0;
}

inline uint8_t BlendChannel(uint8_t s, uint8_t d, uint32_t fs, uint32_t fd, BlendOp op) {
  if (op == BlendOp::Add) {
    const uint32_t v = s * fs + d * fd;
    return v >= 65025u ? 255 : static_cast<uint8_t>(Div255(v));
  }
  const int32_t v = static_cast<int32_t>(d * fd) - static_cast<int32_t>(s * fs);
  return v <= 0 ? 0 : static_cast<uint8_t>(Div255(static_cast<uint32_t>(v)));
}

// "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha" on one pixel, two
// channels per 32-bit lane pair; each lane rounds exactly as Div255 does.
inline Color32 BlendStandard(Color32 s, Color32 d) {
  uint32_t sv, dv;
  std::memcpy(&sv, &s, 4);
  std::memcpy(&dv, &d, 4);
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
  const uint32_t out = rb | (ga << 8);
  return std::bit_cast<Color32>(out);
}

bool CompareAlpha(CompareFunc f, float a, float ref) {
  switch (f) {
    case CompareFunc::Always:
      return true;
    case CompareFunc::Greater:
      return a > ref;
    case CompareFunc::GEqual:
      return a >= ref;
    case CompareFunc::LEqual:
      return a <= ref;
    case CompareFunc::NotEqual:
      return a != ref;
  }
  return true;
}

}  // namespace

void PrepareTests(Pass& p) {
  p.alphaTest = p.rs.alphaFunc != CompareFunc::Always;
  for (int a = 0; a < 256; ++a) p.alphaOk[a] = CompareAlpha(p.rs.alphaFunc, a / 255.0f, p.rs.alphaRef);
  p.standardAlpha = p.rs.blend && p.rs.blendOp == BlendOp::Add && p.rs.srcColor == BlendFactor::SrcAlpha &&
                    p.rs.dstColor == BlendFactor::OneMinusSrcAlpha && p.rs.srcAlpha == BlendFactor::One &&
                    p.rs.dstAlpha == BlendFactor::OneMinusSrcAlpha;
}

// Colours for the whole span first (one loop per program), then the tests,
// depth and stencil writes and blending.

// The common sprite: one texture row per span (axis-aligned), untinted,
// replaced or alpha-blended, no stencil. Sampling, tests and blending run in
// one loop with the texture position stepped in 16.16 fixed point.
bool FragmentStage::fastSpan(int32_t y, int32_t x0, int32_t n, const Span& s) const {
  const Pass& p = pass_;
  const RenderState& rs = p.rs;
  if (s.dv != 0.0f || p.rs.stencil || !rs.colorWrite) return false;
  if (!(rs.program == TextureProgram::Texture ||
        (rs.program == TextureProgram::TextureTimesPrimary && s.flat && s.flatColor == Color32(255, 255, 255, 255))))
    return false;
  const bool standard = p.standardAlpha;
  if (rs.blend && !standard) return false;
  const SamplerView tex = p.sampler;
  const double w = tex.width;
  double u0 = static_cast<double>(s.u) * w;
  const double du = static_cast<double>(s.du) * w;
  int32_t row;
  if (tex.bilinear) {
    // Bilinear reduces to one texel per pixel only when every sample lands on
    // a texel centre: one texel per pixel along the row, none across.
    const double sv = static_cast<double>(s.v) * tex.height - 0.5;
    u0 -= 0.5;
    if (du != 1.0 || !(std::fabs(sv) < 1.0e6) || sv != std::floor(sv) || u0 != std::floor(u0)) return false;
    row = tex.WrapY(static_cast<int32_t>(sv));
    u0 += 0.5;  // sample the texel whose square holds the centre
  } else {
    row = tex.WrapY(SaturatingFloor(s.v * static_cast<float>(tex.height)));
  }
  const double uEnd = u0 + du * n;
  if (!(std::fabs(u0) < 1.0e6 && std::fabs(uEnd) < 1.0e6)) return false;
  int64_t U = static_cast<int64_t>(std::floor(u0 * 65536.0));
  const int64_t dU = static_cast<int64_t>(std::floor(du * 65536.0 + 0.5));
  const Color32* texRow = tex.data + static_cast<size_t>(row) * tex.width;

  RenderTexture& t = target_;
  const size_t base = static_cast<size_t>(y) * t.GetWidth() + x0;
  Color32* const dst = t.MutableData() + base;
  float* const depth = t.HasDepth() ? t.DepthData() + base : nullptr;
  const bool depthTest = depth && !rs.zTestAlways;
  const bool depthWrite = depth && rs.zWrite;
  const bool alphaTest = p.alphaTest;
  const bool* const alphaOk = p.alphaOk.data();
  const float z0 = s.z, dz = s.dz;
  const bool repeat = tex.repeat;
  const int32_t tw = tex.width;
  // When every position of the span lies inside the row, no wrap is needed.
  const int64_t firstX = U >> 16, lastX = (U + dU * (n - 1)) >> 16;
  const bool inside = std::min(firstX, lastX) >= 0 && std::max(firstX, lastX) < tw;
  for (int32_t i = 0; i < n; ++i, U += dU) {
    int32_t x = static_cast<int32_t>(U >> 16);
    if (!inside) {
      if (repeat) {
        x %= tw;
        if (x < 0) x += tw;
      } else {
        x = x < 0 ? 0 : (x >= tw ? tw - 1 : x);
      }
    }
    const Color32 c = texRow[x];
    if (alphaTest && !alphaOk[c.a]) continue;
    if (depth) {
      const float z = z0 + dz * static_cast<float>(i);
      if (depthTest && !(z <= depth[i])) continue;
      if (depthWrite) depth[i] = z;
    }
    if (!standard || c.a == 255) {
      dst[i] = c;
    } else if (c.a != 0) {
      dst[i] = BlendStandard(c, dst[i]);
    }
  }
  return true;
}

void FragmentStage::ShadeSpan(int32_t y, int32_t x0, int32_t n, const Span& s) const {
  if (fastSpan(y, x0, n, s)) return;
  Color32* frag = scratch_;
  const Pass& p = pass_;
  const SamplerView& tex = p.sampler;

  auto primary = [&](int32_t i) -> Color32 {
    if (s.flat) return s.flatColor;
    const float fi = static_cast<float>(i);
    return {ToByte(s.r + s.dr * fi), ToByte(s.g + s.dg * fi), ToByte(s.b + s.db * fi), ToByte(s.a + s.da * fi)};
  };
  auto sampleAll = [&] {
    if (!tex.bilinear && s.dv == 0.0f) {
      // One texture row for the whole span (axis-aligned sprites).
      const Color32* row =
          tex.data + static_cast<size_t>(tex.WrapY(SaturatingFloor(s.v * static_cast<float>(tex.height)))) * tex.width;
      const float w = static_cast<float>(tex.width);
      float u = s.u * w;
      const float du = s.du * w;
      for (int32_t i = 0; i < n; ++i, u += du) frag[i] = row[tex.WrapX(SaturatingFloor(u))];
    } else {
      float u = s.u, v = s.v;
      for (int32_t i = 0; i < n; ++i, u += s.du, v += s.dv) frag[i] = tex.Sample(u, v);
    }
  };

  switch (p.rs.program) {
    case TextureProgram::VertexColor:
      for (int32_t i = 0; i < n; ++i) frag[i] = primary(i);
      break;
    case TextureProgram::Texture:
      sampleAll();
      break;
    case TextureProgram::TextureTimesPrimary:
      sampleAll();
      if (!(s.flat && s.flatColor == Color32(255, 255, 255, 255))) {
        for (int32_t i = 0; i < n; ++i) {
          const Color32 c = primary(i);
          Color32& f = frag[i];
          f = {Mul8(f.r, c.r), Mul8(f.g, c.g), Mul8(f.b, c.b), Mul8(f.a, c.a)};
        }
      }
      break;
    case TextureProgram::BlendColor: {
      sampleAll();
      const Color32 k = p.constant1;
      const uint32_t m = p.mixAlpha, mi = 255u - m;
      for (int32_t i = 0; i < n; ++i) {
        const Color32 t = frag[i];
        // Stage 1: constant * texture alpha.
        const Color32 s1{Mul8(k.r, t.a), Mul8(k.g, t.a), Mul8(k.b, t.a), Mul8(k.a, t.a)};
        // Stage 2: previous lerp(constant) texture = previous*m + texture*(1-m).
        auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(Div255(a * m + b * mi)); };
        const Color32 s2{mix(s1.r, t.r), mix(s1.g, t.g), mix(s1.b, t.b), mix(s1.a, t.a)};
        // Stage 3: previous * primary.
        const Color32 c = primary(i);
        frag[i] = {Mul8(s2.r, c.r), Mul8(s2.g, c.g), Mul8(s2.b, c.b), Mul8(s2.a, c.a)};
      }
      break;
    }
  }

  RenderTexture& t = target_;
  const size_t base = static_cast<size_t>(y) * t.GetWidth() + x0;
  // Everything the loop reads is copied into locals first: the byte stores
  // into the target may alias any object, which would force reloads.
  Color32* const dst = t.MutableData() + base;
  float* const depth = t.HasDepth() ? t.DepthData() + base : nullptr;
  uint8_t* const stencil = t.HasStencil() && p.rs.stencil ? t.StencilData() + base : nullptr;
  const RenderState& rs = p.rs;
  const bool alphaTest = p.alphaTest;
  const bool* const alphaOk = p.alphaOk.data();
  const bool depthTest = depth && !rs.zTestAlways;
  const bool depthWrite = depth && rs.zWrite;
  const bool stencilTest = stencil && rs.stencilComp != CompareFunc::Always;
  const bool stencilWrite = stencil && rs.stencilPass == StencilOp::Replace;
  const uint8_t ref = rs.stencilRef;
  const bool colorWrite = rs.colorWrite;
  enum class Mode { Replace, Standard, General } mode =
      !rs.blend ? Mode::Replace : p.standardAlpha ? Mode::Standard : Mode::General;
  const BlendFactor sc = rs.srcColor, dc = rs.dstColor, sa = rs.srcAlpha, da = rs.dstAlpha;
  const BlendOp op = rs.blendOp;
  const float z0 = s.z, dz = s.dz;
  for (int32_t i = 0; i < n; ++i) {
    const Color32 c = frag[i];
    if (alphaTest && !alphaOk[c.a]) continue;
    if (stencilTest && !(ref != stencil[i])) continue;  // the one comparison besides Always
    if (depth) {
      const float z = z0 + dz * static_cast<float>(i);
      if (depthTest && !(z <= depth[i])) continue;
      if (depthWrite) depth[i] = z;
    }
    if (stencilWrite) stencil[i] = ref;
    if (!colorWrite) continue;
    switch (mode) {
      case Mode::Replace:
        dst[i] = c;
        break;
      case Mode::Standard:
        if (c.a == 255) {
          dst[i] = c;
        } else if (c.a != 0) {
          dst[i] = BlendStandard(c, dst[i]);
        }
        break;
      case Mode::General: {
        const Color32 d = dst[i];
        const uint32_t fs = FactorValue(sc, c.a), fd = FactorValue(dc, c.a);
        const uint32_t fsa = FactorValue(sa, c.a), fda = FactorValue(da, c.a);
        dst[i] = {BlendChannel(c.r, d.r, fs, fd, op), BlendChannel(c.g, d.g, fs, fd, op),
                  BlendChannel(c.b, d.b, fs, fd, op), BlendChannel(c.a, d.a, fsa, fda, op)};
        break;
      }
    }
  }
}

}  // namespace engine::detail
