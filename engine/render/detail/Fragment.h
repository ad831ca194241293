#pragma once
// The fragment stage of the render device: the colours of a row of pixels
// (vertex colour, texture sampling, the texture programs), then the alpha
// test, the stencil and depth tests and writes, the colour mask and blending
// into the target. Internal to the render device.

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Sampler.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/Composite.h"
#include "engine/render/detail/Span.h"

namespace engine {
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::detail {

// The active material pass as the fragment stage reads it.
struct Pass {
  RenderState rs;
  std::shared_ptr<const Texture> texture;
  SamplerView sampler{};
  Color32 constant1{255, 255, 255, 255};
  uint8_t mixAlpha = 255;  // alpha of the second constant of BlendColor
  std::array<bool, 256> alphaOk{};
  bool alphaTest = false;
  bool standardAlpha = false;
  bool additive = false;  // "Blend SrcAlpha One" with the same factors for alpha
};

// Fills the pass's alpha-test table and its standard-blend shortcut from its
// render state.
void PrepareTests(Pass& p);

// Working rows of the fragment stage: at least a row of the target long, and
// a row source per target row.
struct Scratch {
  std::vector<Color32> colors;
  std::vector<int32_t> index, index2, weight;
  std::vector<RowSource> rows, cutRows;
  std::vector<uint32_t> mixColumns;  // bilinear columns, four channels each, a texture row long
  void Fit(int32_t width, int32_t height);
};

// The rows of an axis-aligned rectangle: pixels x0 .. x0 + n - 1 of rows
// y0 .. y1 (inclusive), the texture v of row y being
// vBase + (y + 0.5 - yBase) * dvy.
struct RectRows {
  int32_t y0, y1, x0, n;
  float vBase, yBase, dvy;
};

// A pass whose stencil test the device does itself (the stencil holds one
// rectangle, or a value every pixel passes): only columns x0 <= x < x1 are
// written, and only by the paths that give the pixels of the span loop,
// which a stencil pass takes; so a draw under a clip looks the same
// whichever form the stencil has. Every span keeps the interpolants and
// texel columns the raster gave it from its own first pixel and is cut only
// then. (Rows need no such care: nothing a row computes depends on the
// clip's rows, so the device cuts rows in the raster's clip.)
struct StencilScissor {
  int32_t x0 = INT32_MIN, x1 = INT32_MAX;
};

// Shades rows into one target with one pass. `simd` false keeps every row on
// the scalar loops (the same pixels). `scissor`: see StencilScissor.
class FragmentStage {
 public:
  // `depthFloor`: no depth the draw tests against is below it (its own
  // writes included), so a row of one depth at or nearer than it passes the
  // depth test whole and the row compositor skips reading the depths.
  FragmentStage(const Pass& pass, RenderTexture& target, Scratch& scratch, bool simd,
                const StencilScissor* scissor = nullptr, float depthFloor = -INFINITY);

  // Pixels x0 .. x0 + n - 1 of row y, which lie inside the target.
  void ShadeSpan(int32_t y, int32_t x0, int32_t n, const Span& s) const;
  // Every row of a rectangle whose span s (flat, dv = 0) is the same for each
  // row but for v; the same pixels as ShadeSpan row by row, with the set-up
  // done once.
  void ShadeRect(const RectRows& r, Span s) const;

  // Rows of triangle pairs. JoinSpans: the spans a and b of row y (either
  // may be empty) meet and both take the sprite path with contiguous texel
  // columns of the same texture row and one flat depth; then `out` is the
  // joined span and `src` its texel row, and the row composites like the
  // two spans. SameRows: joined rows that ShadeRows may composite together.
  bool JoinSpans(int32_t y, const SpanRow& a, const SpanRow& b, SpanRow& out, RowSource& src) const;
  static bool SameRows(const SpanRow& a, const SpanRow& b);
  void ShadeRows(const SpanRow& r, const RowSource* rows, int32_t count) const;
  // Room for a row source per target row.
  RowSource* RowBuffer() const { return scratch_.rows.data(); }
  // Spans of whole rectangles of a mesh, whose u at pixel x is
  // u0 + du (x + 0.5 - ox) and whose v at row y is v0 + dvy (y + 0.5 - oy).
  // NearestColumns: every one-pixel span of s at x0 .. x1 takes the sprite
  // path with nearest sampling, reading texel column0 + x - x0 in place.
  // NearestRows: the row sources of rows y0 .. y1 from texel `column` on,
  // into RowBuffer(). WritesDepth: the depth stored keeps the bits of z.
  bool NearestColumns(Span s, float u0, float du, float ox, int32_t x0, int32_t x1, int32_t& column0) const;
  void NearestRows(float v0, float dvy, float oy, int32_t y0, int32_t y1, int32_t column) const;
  bool WritesDepth() const;
  // FlatRows: a flat span s of n pixels whose colour the row compositor
  // gives as the span loop does (vertex colour, replaced or alpha-blended,
  // no stencil); then the row sources of rows y0 .. y1, all reading one row
  // of that colour, are in RowBuffer().
  bool FlatRows(const Span& s, int32_t n, int32_t y0, int32_t y1) const;

 private:
  // Texel columns of a span on the sprite path: contiguous from `first`, or
  // through scratch.index.
  struct Columns {
    bool contiguous;
    int32_t first;
  };
  // The pixels lo .. hi - 1 of a span of n pixels from x0 lie in the scissor.
  struct Cut {
    int32_t lo, hi;
  };
  Cut cut(int32_t x0, int32_t n) const;
  bool fastState(const Span& s) const;
  bool fastColumns(const Span& s, int32_t n, Columns& out) const;
  bool fastRow(const Span& s, int32_t& row) const;
  CompositeJob job(int32_t x0, int32_t n, const Span& s, const int32_t* index, bool tinted) const;
  bool generalRect(const RectRows& r, Span s) const;
  void shadeGeneral(int32_t y, int32_t x0, int32_t n, const Span& s) const;
  // A span whose colour writes change nothing and whose alpha test is known
  // for the whole span: only the stencil and depth remain, in one loop over
  // the row. False when colours are needed.
  bool shadeWithoutColor(int32_t y, int32_t x0, const Cut& c, const Span& s) const;
  // Under a StencilScissor: a nearest sprite span with the span loop's
  // texel columns, through the row compositor. False when it does not apply.
  bool spanLoopColumns(int32_t y, int32_t x0, const Cut& c, const Span& s) const;

  const Pass& pass_;
  RenderTexture& target_;
  Scratch& scratch_;
  bool simd_;
  int32_t scissorX0_ = INT32_MIN, scissorX1_ = INT32_MAX;
  bool spanExact_ = false;  // only the paths that give the span loop's pixels
  float depthFloor_ = -INFINITY;
  bool colorNoop_;  // no colour write, or one that leaves every pixel as it is
  bool fastPass_;  // the pass's part of the sprite path's conditions
  bool flatPass_;  // the pass's part of FlatRows's conditions
  // The last answer of NearestColumns or NearestRows for an origin on a
  // whole pixel: then the texture coordinate of pixel x (row y) depends only
  // on x - origin, so quads of a batch that share their texture coordinates
  // share the answer. `form` tells the two row formulas apart.
  struct RunMemo {
    uint32_t base = 0, step = 0;
    int32_t k0 = 0, k1 = -1, form = -1;
    bool ok = false;
    int32_t first = 0, delta = 0;
  };
  bool runFromMemo(RunMemo& memo, float base, float step, float origin, int32_t x0, int32_t x1, int32_t form,
                   bool& known) const;
  mutable RunMemo columnMemo_, rowMemo_;
};

}  // namespace engine::detail
