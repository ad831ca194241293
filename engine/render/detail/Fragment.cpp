#include "engine/render/detail/Fragment.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/render/RenderTexture.h"
#include "engine/render/detail/Composite.h"

namespace engine::detail {

namespace {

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

// Stages 1 and 2 of the BlendColor program on texel t: constant k times the
// texel's alpha, then that lerp(constant) the texel, m being the mix alpha.
// Stage 3 multiplies by the primary colour.
inline Color32 BlendColorStages(Color32 t, Color32 k, uint32_t m) {
  const uint32_t mi = 255u - m;
  const Color32 s1{Mul8(k.r, t.a), Mul8(k.g, t.a), Mul8(k.b, t.a), Mul8(k.a, t.a)};
  auto mix = [m, mi](uint8_t a, uint8_t b) { return static_cast<uint8_t>(Div255(a * m + b * mi)); };
  return {mix(s1.r, t.r), mix(s1.g, t.g), mix(s1.b, t.b), mix(s1.a, t.a)};
}

// Spans shorter than this are composited by the scalar loop.
constexpr int32_t kShortSpan = 64;

}  // namespace

void PrepareTests(Pass& p) {
  p.alphaTest = p.rs.alphaFunc != CompareFunc::Always;
  for (int a = 0; a < 256; ++a) p.alphaOk[a] = CompareAlpha(p.rs.alphaFunc, a / 255.0f, p.rs.alphaRef);
  p.standardAlpha = p.rs.blend && p.rs.blendOp == BlendOp::Add && p.rs.srcColor == BlendFactor::SrcAlpha &&
                    p.rs.dstColor == BlendFactor::OneMinusSrcAlpha && p.rs.srcAlpha == BlendFactor::One &&
                    p.rs.dstAlpha == BlendFactor::OneMinusSrcAlpha;
  p.additive = p.rs.blend && p.rs.blendOp == BlendOp::Add && p.rs.srcColor == BlendFactor::SrcAlpha &&
               p.rs.dstColor == BlendFactor::One && p.rs.srcAlpha == BlendFactor::SrcAlpha &&
               p.rs.dstAlpha == BlendFactor::One;
}

void Scratch::Fit(int32_t width, int32_t height) {
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  if (rows.size() < h) rows.resize(h);
  if (cutRows.size() < h) cutRows.resize(h);
  if (colors.size() >= w) return;
  colors.resize(w);
  index.resize(w);
  index2.resize(w);
  weight.resize(w);
}

FragmentStage::FragmentStage(const Pass& pass, RenderTexture& target, Scratch& scratch, bool simd,
                             const StencilScissor* scissor, float depthFloor)
    : pass_(pass), target_(target), scratch_(scratch), simd_(simd), depthFloor_(depthFloor) {
  if (scissor != nullptr) {
    scissorX0_ = scissor->x0;
    scissorX1_ = scissor->x1;
    spanExact_ = true;
  }
  const RenderState& rs = pass.rs;
  // "Blend Zero One" gives every channel back as it was (d * 255 / 255 is
  // exactly d, whichever the operation).
  colorNoop_ = !rs.colorWrite || (rs.blend && rs.srcColor == BlendFactor::Zero && rs.dstColor == BlendFactor::One &&
                                  rs.srcAlpha == BlendFactor::Zero && rs.dstAlpha == BlendFactor::One);
  fastPass_ = !rs.stencil && rs.colorWrite &&
              (rs.program == TextureProgram::Texture || rs.program == TextureProgram::TextureTimesPrimary) &&
              !(rs.blend && !pass.standardAlpha && !pass.additive);
  flatPass_ = !rs.stencil && rs.colorWrite && rs.program == TextureProgram::VertexColor &&
              !(rs.blend && !pass.standardAlpha && !pass.additive);
  scratch.Fit(target.GetWidth(), target.GetHeight());
}

FragmentStage::Cut FragmentStage::cut(int32_t x0, int32_t n) const {
  const int64_t lo = std::clamp<int64_t>(int64_t(scissorX0_) - x0, 0, n);
  const int64_t hi = std::clamp<int64_t>(int64_t(scissorX1_) - x0, lo, n);
  return {static_cast<int32_t>(lo), static_cast<int32_t>(hi)};
}

// The common sprite: one texture row per span (axis-aligned), untinted,
// replaced or alpha-blended, no stencil. The texture position steps in 16.16
// fixed point from the span's first pixel.
bool FragmentStage::fastState(const Span& s) const {
  // Its 16.16 texel steps are not the span loop's float steps.
  return fastPass_ && !spanExact_ && s.dv == 0.0f &&
         (pass_.rs.program == TextureProgram::Texture || (s.flat && s.flatColor == Color32(255, 255, 255, 255)));
}

bool FragmentStage::fastColumns(const Span& s, int32_t n, Columns& out) const {
  const SamplerView& tex = pass_.sampler;
  const double w = tex.width;
  double u0 = static_cast<double>(s.u) * w;
  const double du = static_cast<double>(s.du) * w;
  if (tex.bilinear) {
    // Bilinear reduces to one texel per pixel only when every sample lands on
    // a texel centre: one texel per pixel along the row (and none across, in
    // fastRow).
    u0 -= 0.5;
    if (du != 1.0 || u0 != std::floor(u0)) return false;
    u0 += 0.5;  // sample the texel whose square holds the centre
  }
  const double uEnd = u0 + du * n;
  if (!(std::fabs(u0) < 1.0e6 && std::fabs(uEnd) < 1.0e6)) return false;
  // Both are below 2^40 here (|du| < 2e6 as n >= 1), where truncation
  // corrected by one is floor.
  auto floorBounded = [](double v) {
    const int64_t i = static_cast<int64_t>(v);
    return static_cast<double>(i) > v ? i - 1 : i;
  };
  int64_t U = floorBounded(u0 * 65536.0);
  const int64_t dU = floorBounded(du * 65536.0 + 0.5);
  const int32_t tw = tex.width;
  // When every position of the span lies inside the row, no wrap is needed.
  const int64_t firstX = U >> 16, lastX = (U + dU * (n - 1)) >> 16;
  const bool inside = std::min(firstX, lastX) >= 0 && std::max(firstX, lastX) < tw;
  if (inside && dU == 65536) {
    out = {true, static_cast<int32_t>(firstX)};
    return true;
  }
  int32_t* const index = scratch_.index.data();
  const bool repeat = tex.repeat;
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
    index[i] = x;
  }
  out = {false, 0};
  return true;
}

bool FragmentStage::fastRow(const Span& s, int32_t& row) const {
  const SamplerView& tex = pass_.sampler;
  if (tex.bilinear) {
    const double sv = static_cast<double>(s.v) * tex.height - 0.5;
    if (!(std::fabs(sv) < 1.0e6) || sv != std::floor(sv)) return false;
    row = tex.WrapY(static_cast<int32_t>(sv));
  } else {
    row = tex.WrapY(SaturatingFloor(s.v * static_cast<float>(tex.height)));
  }
  return true;
}

CompositeJob FragmentStage::job(int32_t x0, int32_t n, const Span& s, const int32_t* index, bool tinted) const {
  const RenderState& rs = pass_.rs;
  RenderTexture& t = target_;
  CompositeJob job;
  job.colors = t.MutableData() + x0;
  job.depth = t.HasDepth() ? t.DepthData() + x0 : nullptr;
  job.stride = static_cast<size_t>(t.GetWidth());
  job.index = index;
  // Indexed rows start at their texture row (see the callers).
  job.rowTexels = index ? pass_.sampler.width : 0;
  job.n = n;
  job.z0 = s.z;
  job.dz = s.dz;
  // A row of one depth (z0 + dz with dz zero) at or nearer than every
  // stored depth passes the test at every pixel.
  job.depthTest = !rs.zTestAlways && !(s.dz == 0.0f && s.z + s.dz <= depthFloor_);
  job.depthWrite = rs.zWrite;
  job.blend = rs.blend;
  job.add = pass_.additive;
  job.tinted = tinted;
  job.tint = s.flatColor;
  job.alphaOk = pass_.alphaTest ? pass_.alphaOk.data() : nullptr;
  return job;
}

// Rectangles that the sprite path cannot take but whose pixels the row
// compositor can still give: tinted, or bilinear off the texel centres,
// replacing or alpha-blended, without stencil. The texture columns of every
// row are the same, so they (and for bilinear their weights) are computed
// once, stepping u in float exactly as the span loop does.
bool FragmentStage::generalRect(const RectRows& r, Span s) const {
  const Pass& p = pass_;
  const RenderState& rs = p.rs;
  // BlendColor (the text of labels) with nearest sampling: its first two
  // stages per texel, its third as the tint.
  const bool blendColor = rs.program == TextureProgram::BlendColor && !p.sampler.bilinear;
  if (!(rs.program == TextureProgram::Texture || rs.program == TextureProgram::TextureTimesPrimary || blendColor)) {
    return false;
  }
  if (!s.flat || s.dv != 0.0f || !rs.colorWrite || (rs.blend && !p.standardAlpha && !p.additive)) return false;
  if (rs.stencil && target_.HasStencil()) return false;
  const bool tinted = rs.program != TextureProgram::Texture && !(s.flatColor == Color32(255, 255, 255, 255));
  const SamplerView& tex = p.sampler;
  const int32_t n = r.n;
  // Columns are found for the whole span, then cut to the scissor.
  const Cut c = cut(r.x0, n);
  const int32_t k = c.lo, m = c.hi - c.lo;
  int32_t* const index = scratch_.index.data();
  auto rowV = [&r](int32_t y) { return r.vBase + (static_cast<float>(y) + 0.5f - r.yBase) * r.dvy; };
  if (!tex.bilinear) {
    const float w = static_cast<float>(tex.width);
    float u = s.u * w;
    const float du = s.du * w;
    bool contiguous = true;
    for (int32_t i = 0; i < n; ++i, u += du) {
      index[i] = tex.WrapX(SaturatingFloor(u));
      contiguous = contiguous && index[i] == index[0] + i;
    }
    if (blendColor) {
      Color32* const colors = scratch_.colors.data();
      const CompositeJob rowJob = job(r.x0 + k, m, s, nullptr, tinted);
      const bool plainBlend = p.constant1 == Color32(255, 255, 255, 255) && p.mixAlpha == 255;
      for (int32_t y = r.y0; y <= r.y1; ++y) {
        s.v = rowV(y);
        const int32_t texRow = tex.WrapY(SaturatingFloor(s.v * static_cast<float>(tex.height)));
        const Color32* row = tex.data + static_cast<size_t>(texRow) * tex.width;
        if (plainBlend) {
          // A white constant mixed whole: both stages give the texel's alpha
          // in every channel.
          for (int32_t i = 0; i < m; ++i) {
            const uint8_t a = row[index[k + i]].a;
            colors[i] = {a, a, a, a};
          }
        } else {
          for (int32_t i = 0; i < m; ++i) colors[i] = BlendColorStages(row[index[k + i]], p.constant1, p.mixAlpha);
        }
        const RowSource src{y, colors};
        CompositeRows(rowJob, &src, 1, simd_);
      }
      return true;
    }
    RowSource* const rows = scratch_.rows.data();
    int32_t count = 0;
    for (int32_t y = r.y0; y <= r.y1; ++y) {
      s.v = rowV(y);
      const Color32* row =
          tex.data + static_cast<size_t>(tex.WrapY(SaturatingFloor(s.v * static_cast<float>(tex.height)))) * tex.width;
      rows[count++] = {y, contiguous ? row + index[0] + k : row};
    }
    CompositeRows(job(r.x0 + k, m, s, contiguous ? nullptr : index + k, tinted), rows, count, simd_);
    return true;
  }
  int32_t* const index2 = scratch_.index2.data();
  int32_t* const weight = scratch_.weight.data();
  float u = s.u;
  for (int32_t i = 0; i < n; ++i, u += s.du) {
    const SamplerView::Tap t = tex.TapX(u);
    index[i] = t.i0, index2[i] = t.i1, weight[i] = t.f;
  }
  Color32* const colors = scratch_.colors.data();
  const CompositeJob rowJob = job(r.x0 + k, m, s, nullptr, tinted);
  // A texture no wider than about twice the span (magnified, or drawn near
  // its size) mixes each row's columns vertically once for all its pixels.
  const bool columnsFirst = tex.width <= 2 * n + 16;
  if (columnsFirst && scratch_.mixColumns.size() < static_cast<size_t>(tex.width) * 4) {
    scratch_.mixColumns.resize(static_cast<size_t>(tex.width) * 4);
  }
  for (int32_t y = r.y0; y <= r.y1; ++y) {
    s.v = rowV(y);
    const SamplerView::Tap ty = tex.TapY(s.v);
    const Color32* ra = tex.data + static_cast<size_t>(ty.i0) * tex.width;
    const Color32* rb = tex.data + static_cast<size_t>(ty.i1) * tex.width;
    if (columnsFirst) {
      MixColumns(ra, rb, tex.width, ty.f, scratch_.mixColumns.data(), simd_);
      MixRow(scratch_.mixColumns.data(), index + k, index2 + k, weight + k, m, colors, simd_);
    } else {
      for (int32_t i = 0; i < m; ++i) {
        const int32_t j = k + i;
        colors[i] = SamplerView::Mix(ra[index[j]], ra[index2[j]], rb[index[j]], rb[index2[j]], weight[j], ty.f);
      }
    }
    const RowSource row{y, colors};
    CompositeRows(rowJob, &row, 1, simd_);
  }
  return true;
}

void FragmentStage::ShadeRect(const RectRows& r, Span s) const {
  auto rowV = [&r](int32_t y) { return r.vBase + (static_cast<float>(y) + 0.5f - r.yBase) * r.dvy; };
  // A rectangle's depth does not step, so its cut rows keep their depths.
  const Cut c = cut(r.x0, r.n);
  if (c.lo >= c.hi) return;
  const int32_t k = c.lo, m = c.hi - c.lo;
  Columns cols;
  if (fastState(s) && fastColumns(s, r.n, cols)) {
    const SamplerView& tex = pass_.sampler;
    const int32_t* index = cols.contiguous ? nullptr : scratch_.index.data() + k;
    const int32_t first = cols.contiguous ? cols.first + k : 0;
    // Rows off the texel centres (bilinear) take the span loop; rows never
    // share a pixel, so their order does not matter.
    RowSource* const rows = scratch_.rows.data();
    int32_t count = 0;
    if (!tex.bilinear) {
      // fastRow of a nearest texture, which takes every row; rowV(y) is the
      // same sum as NearestRows's v.
      NearestRows(r.vBase, r.dvy, r.yBase, r.y0, r.y1, first);
      CompositeRows(job(r.x0 + k, m, s, index, false), rows, r.y1 - r.y0 + 1, simd_);
      return;
    }
    for (int32_t y = r.y0; y <= r.y1; ++y) {
      s.v = rowV(y);
      int32_t row;
      if (fastRow(s, row)) {
        rows[count++] = {y, tex.data + static_cast<size_t>(row) * tex.width + first};
      } else {
        shadeGeneral(y, r.x0, r.n, s);
      }
    }
    CompositeRows(job(r.x0 + k, m, s, index, false), rows, count, simd_);
    return;
  }
  if (generalRect(r, s)) return;
  if (FlatRows(s, r.n, r.y0, r.y1)) {
    CompositeRows(job(r.x0 + k, m, s, nullptr, false), scratch_.rows.data(), r.y1 - r.y0 + 1, simd_);
    return;
  }
  for (int32_t y = r.y0; y <= r.y1; ++y) {
    s.v = rowV(y);
    ShadeSpan(y, r.x0, r.n, s);
  }
}

namespace {
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
}  // namespace

bool FragmentStage::JoinSpans(int32_t y, const SpanRow& a, const SpanRow& b, SpanRow& out, RowSource& src) const {
  const SpanRow* left = &a;
  const SpanRow* right = &b;
  if (a.n == 0) {
    left = &b, right = nullptr;
  } else if (b.n == 0) {
    right = nullptr;
  } else if (b.x0 < a.x0) {
    std::swap(left, right);
  }
  if (left->n == 0 || (right && left->x0 + left->n != right->x0)) return false;
  // The conditions of ShadeSpan's sprite path, with one depth for the row:
  // z0 + dz * i is z0 for every pixel only when dz is zero.
  auto sprite = [&](const SpanRow& r, int32_t& row, Columns& cols) {
    return r.s.dz == 0.0f && fastState(r.s) && fastRow(r.s, row) && fastColumns(r.s, r.n, cols) && cols.contiguous;
  };
  int32_t row = 0;
  Columns cols{};
  if (!sprite(*left, row, cols)) return false;
  if (right) {
    int32_t row2 = 0;
    Columns cols2{};
    if (!sprite(*right, row2, cols2) || row2 != row || cols2.first != cols.first + left->n) return false;
    if (!SameBits(right->s.z, left->s.z) || !SameBits(right->s.dz, left->s.dz)) return false;
  }
  out = *left;
  out.n = left->n + (right ? right->n : 0);
  const SamplerView& tex = pass_.sampler;
  src = {y, tex.data + static_cast<size_t>(row) * tex.width + cols.first};
  return true;
}

bool FragmentStage::SameRows(const SpanRow& a, const SpanRow& b) {
  return a.x0 == b.x0 && a.n == b.n && SameBits(a.s.z, b.s.z) && SameBits(a.s.dz, b.s.dz);
}

// An origin on a whole pixel, with every position of x0 .. x1 below 2^22:
// x + 0.5 - origin is then exactly (x - origin) + 0.5 in float.
bool FragmentStage::runFromMemo(RunMemo& memo, float base, float step, float origin, int32_t x0, int32_t x1,
                                int32_t form, bool& known) const {
  constexpr float kExact = 4.0e6f;
  known = false;
  if (!(std::fabs(origin) < kExact) || origin != std::floor(origin) || std::abs(x0) >= 4000000 ||
      std::abs(x1) >= 4000000) {
    return false;
  }
  const int32_t o = static_cast<int32_t>(origin);
  const RunMemo key{std::bit_cast<uint32_t>(base), std::bit_cast<uint32_t>(step), x0 - o, x1 - o, form};
  known = memo.form == form && memo.base == key.base && memo.step == key.step && memo.k0 == key.k0 &&
          memo.k1 == key.k1;
  if (!known) {
    memo = key;
    memo.form = -1;  // filled in by the caller's answer
  }
  return true;
}

bool FragmentStage::NearestColumns(Span s, float u0, float du, float ox, int32_t x0, int32_t x1,
                                   int32_t& column0) const {
  if (pass_.sampler.bilinear || !fastState(s)) return false;
  s.du = du;
  bool known = false;
  const bool memo = runFromMemo(columnMemo_, u0, du, ox, x0, x1, 0, known);
  if (known) {
    column0 = columnMemo_.first;
    return columnMemo_.ok;
  }
  bool ok = true;
  for (int32_t x = x0; x <= x1 && ok; ++x) {
    s.u = u0 + du * (static_cast<float>(x) + 0.5f - ox);
    Columns cols;
    if (!fastColumns(s, 1, cols) || !cols.contiguous) {
      ok = false;
    } else {
      if (x == x0) column0 = cols.first;
      ok = cols.first == column0 + (x - x0);
    }
  }
  if (memo) {
    columnMemo_.form = 0;
    columnMemo_.ok = ok;
    columnMemo_.first = column0;
  }
  return ok;
}

void FragmentStage::NearestRows(float v0, float dvy, float oy, int32_t y0, int32_t y1, int32_t column) const {
  const SamplerView& tex = pass_.sampler;
  const float h = static_cast<float>(tex.height);
  RowSource* const rows = scratch_.rows.data();
  const size_t stride = static_cast<size_t>(tex.width);
  bool known = false;
  const bool memo = runFromMemo(rowMemo_, v0, dvy, oy, y0, y1, 0, known);
  if (known && rowMemo_.ok) {
    // Texel rows that step by one whole row (up or down) per target row.
    const Color32* p = tex.data + static_cast<size_t>(rowMemo_.first) * stride + column;
    const ptrdiff_t step = rowMemo_.delta * static_cast<ptrdiff_t>(stride);
    for (int32_t y = y0; y <= y1; ++y, p += step) rows[y - y0] = {y, p};
    return;
  }
  int32_t first = 0, delta = 0, previous = 0;
  bool linear = true;
  for (int32_t y = y0; y <= y1; ++y) {
    const float v = v0 + dvy * (static_cast<float>(y) + 0.5f - oy);
    const int32_t row = tex.WrapY(SaturatingFloor(v * h));
    rows[y - y0] = {y, tex.data + static_cast<size_t>(row) * stride + column};
    if (y == y0) {
      first = row;
    } else if (y == y0 + 1) {
      delta = row - previous;
      linear = delta == 1 || delta == -1;
    } else {
      linear = linear && row - previous == delta;
    }
    previous = row;
  }
  if (memo) {
    rowMemo_.form = 0;
    rowMemo_.ok = linear && y1 > y0;
    rowMemo_.first = first;
    rowMemo_.delta = delta;
  }
}

bool FragmentStage::FlatRows(const Span& s, int32_t n, int32_t y0, int32_t y1) const {
  if (!flatPass_ || !s.flat) return false;
  Color32* const colors = scratch_.colors.data();
  std::fill(colors, colors + n, s.flatColor);
  RowSource* const rows = scratch_.rows.data();
  for (int32_t y = y0; y <= y1; ++y) rows[y - y0] = {y, colors};
  return true;
}

bool FragmentStage::WritesDepth() const { return pass_.rs.zWrite && target_.HasDepth(); }

void FragmentStage::ShadeRows(const SpanRow& r, const RowSource* rows, int32_t count) const {
  const Cut c = cut(r.x0, r.n);
  if (c.lo >= c.hi) return;
  if (c.lo == 0 && c.hi == r.n) {
    CompositeRows(job(r.x0, r.n, r.s, nullptr, false), rows, count, simd_);
    return;
  }
  // Joined rows have one depth (dz 0), so the cut keeps it.
  RowSource* const cutRows = scratch_.cutRows.data();
  for (int32_t i = 0; i < count; ++i) cutRows[i] = {rows[i].y, rows[i].texels + c.lo};
  CompositeRows(job(r.x0 + c.lo, c.hi - c.lo, r.s, nullptr, false), cutRows, count, simd_);
}

void FragmentStage::ShadeSpan(int32_t y, int32_t x0, int32_t n, const Span& s) const {
  const Cut c = cut(x0, n);
  if (c.lo >= c.hi) return;
  Columns cols;
  int32_t row;
  // A span cut at its start keeps its depths on the sprite path only when
  // they do not step; otherwise the span loop gives them.
  if ((c.lo == 0 || s.dz == 0.0f) && fastState(s) && fastRow(s, row) && fastColumns(s, n, cols)) {
    const int32_t k = c.lo, m = c.hi - c.lo;
    const SamplerView& tex = pass_.sampler;
    const RowSource src{y, tex.data + static_cast<size_t>(row) * tex.width + (cols.contiguous ? cols.first + k : 0)};
    // Triangle rows are short and meet their neighbours mid-row: vector loads
    // just after the neighbour's scalar tail stores would wait for them, so
    // short rows stay on the scalar loop.
    CompositeRows(job(x0 + k, m, s, cols.contiguous ? nullptr : scratch_.index.data() + k, false), &src, 1,
                  simd_ && m >= kShortSpan);
    return;
  }
  if (spanExact_ && spanLoopColumns(y, x0, c, s)) return;
  shadeGeneral(y, x0, n, s);
}

bool FragmentStage::spanLoopColumns(int32_t y, int32_t x0, const Cut& c, const Span& s) const {
  const Pass& p = pass_;
  const SamplerView& tex = p.sampler;
  // The span loop's one-row case (nearest, dv 0); a tint needs a flat colour.
  if (!fastPass_ || tex.bilinear || s.dv != 0.0f || (c.lo > 0 && s.dz != 0.0f)) return false;
  if (p.rs.program == TextureProgram::TextureTimesPrimary && !s.flat) return false;
  const bool tinted =
      p.rs.program == TextureProgram::TextureTimesPrimary && !(s.flatColor == Color32(255, 255, 255, 255));
  // The texel columns exactly as the span loop steps them, from the span's
  // first pixel.
  int32_t* const index = scratch_.index.data();
  const float w = static_cast<float>(tex.width);
  float u = s.u * w;
  const float du = s.du * w;
  for (int32_t i = 0; i < c.hi; ++i, u += du) index[i] = tex.WrapX(SaturatingFloor(u));
  const Color32* row =
      tex.data + static_cast<size_t>(tex.WrapY(SaturatingFloor(s.v * static_cast<float>(tex.height)))) * tex.width;
  const int32_t m = c.hi - c.lo;
  const RowSource src{y, row};
  CompositeRows(job(x0 + c.lo, m, s, index + c.lo, tinted), &src, 1, simd_ && m >= kShortSpan);
  return true;
}

bool FragmentStage::shadeWithoutColor(int32_t y, int32_t x0, const Cut& c, const Span& s) const {
  const Pass& p = pass_;
  const RenderState& rs = p.rs;
  if (!colorNoop_) return false;
  if (p.alphaTest) {
    // A flat span's alpha is known without sampling when there is no
    // texture to sample (a missing one samples white).
    int32_t alpha = -1;
    if (s.flat && (rs.program == TextureProgram::VertexColor || rs.program == TextureProgram::TextureTimesPrimary)) {
      alpha = s.flatColor.a;
    }
    if (s.flat && rs.program == TextureProgram::Texture) alpha = 255;
    if (rs.program != TextureProgram::VertexColor && p.texture) alpha = -1;
    if (alpha < 0) return false;
    if (!p.alphaOk[static_cast<size_t>(alpha)]) return true;  // no fragment passes
  }
  RenderTexture& t = target_;
  const size_t base = static_cast<size_t>(y) * t.GetWidth() + x0;
  float* const depth = t.HasDepth() ? t.DepthData() + base : nullptr;
  uint8_t* const stencil = t.HasStencil() && rs.stencil ? t.StencilData() + base : nullptr;
  const bool depthTest = depth && !rs.zTestAlways, depthWrite = depth && rs.zWrite;
  const bool stencilTest = stencil && rs.stencilComp != CompareFunc::Always;
  const bool stencilWrite = stencil && rs.stencilPass == StencilOp::Replace;
  if (!depthWrite && !stencilWrite) return true;  // the fragments change nothing
  const float z0 = s.z, dz = s.dz;
  if (!stencilTest && !stencilWrite) {
    // Only the depth test and write remain (a depth clear).
    if (!depthTest) {
      for (int32_t i = c.lo; i < c.hi; ++i) depth[i] = z0 + dz * static_cast<float>(i);
    } else {
      for (int32_t i = c.lo; i < c.hi; ++i) {
        const float z = z0 + dz * static_cast<float>(i);
        depth[i] = z <= depth[i] ? z : depth[i];
      }
    }
    return true;
  }
  const uint8_t ref = rs.stencilRef;
  for (int32_t i = c.lo; i < c.hi; ++i) {
    if (stencilTest && !(ref != stencil[i])) continue;
    if (depth) {
      const float z = z0 + dz * static_cast<float>(i);
      if (depthTest && !(z <= depth[i])) continue;
      if (depthWrite) depth[i] = z;
    }
    if (stencilWrite) stencil[i] = ref;
  }
  return true;
}

// Colours for the whole span first (one loop per program), then the tests,
// depth and stencil writes and blending of the pixels in the scissor.
void FragmentStage::shadeGeneral(int32_t y, int32_t x0, int32_t n, const Span& s) const {
  Color32* frag = scratch_.colors.data();
  const Pass& p = pass_;
  const Cut cutPixels = cut(x0, n);
  if (cutPixels.lo >= cutPixels.hi) return;
  // Nothing reads the colours: only the stencil and depth remain.
  if (shadeWithoutColor(y, x0, cutPixels, s)) return;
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
      for (int32_t i = 0; i < n; ++i) {
        const Color32 s2 = BlendColorStages(frag[i], p.constant1, p.mixAlpha);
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
  for (int32_t i = cutPixels.lo; i < cutPixels.hi; ++i) {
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
