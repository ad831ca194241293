#include "engine/render/detail/Raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "engine/render/Sampler.h"
#include "engine/render/detail/Fragment.h"

namespace engine::detail {

namespace {

// x on the edge p-q (p below q) at height yc. Both triangles that share an
// edge evaluate it with the same endpoints in the same order, so the edge
// gives the same x to both and no pixel is drawn twice or missed.
inline float EdgeX(const float px, const float py, const float qx, const float qy, float yc) {
  return px + (yc - py) * (qx - px) / (qy - py);
}

inline int32_t CeilInt(float v) { return -SaturatingFloor(-v); }

bool tryRasterRect(const DevVertex* q, const ClipRect& clip, const FragmentStage& fragments) {
  // An axis-aligned rectangle of one colour and one depth whose texture
  // coordinates follow the axes: drawn as rows directly. Covers exactly the
  // pixels that its two triangles would.
  const float xl = std::min({q[0].x, q[1].x, q[2].x, q[3].x});
  const float xr = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
  const float yb = std::min({q[0].y, q[1].y, q[2].y, q[3].y});
  const float yt = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
  if (!(xr > xl) || !(yt > yb) || !std::isfinite(xr - xl) || !std::isfinite(yt - yb)) return false;
  const DevVertex* bl = nullptr;
  const DevVertex* br = nullptr;
  const DevVertex* tl = nullptr;
  const DevVertex* tr = nullptr;
  for (int k = 0; k < 4; ++k) {
    const bool left = q[k].x == xl, right = q[k].x == xr, bottom = q[k].y == yb, top = q[k].y == yt;
    if (left == right || bottom == top) return false;
    const DevVertex** slot = left ? (bottom ? &bl : &tl) : (bottom ? &br : &tr);
    if (*slot) return false;
    *slot = &q[k];
  }
  // The diagonal of the two triangles must be a real diagonal (0-2).
  if (q[0].x == q[2].x || q[0].y == q[2].y) return false;
  const DevVertex& c0 = q[0];
  for (int k = 1; k < 4; ++k) {
    if (q[k].z != c0.z || q[k].r != c0.r || q[k].g != c0.g || q[k].b != c0.b || q[k].a != c0.a) return false;
  }
  if (bl->u != tl->u || br->u != tr->u || bl->v != br->v || tl->v != tr->v) return false;

  const int32_t yFirst = std::max(clip.y0, SaturatingFloor(yb - 0.5f) + 1);
  const int32_t yLast = std::min(clip.y1 - 1, SaturatingFloor(yt - 0.5f));
  const int32_t xFirst = std::max(clip.x0, CeilInt(xl - 0.5f));
  const int32_t xLast = std::min(clip.x1 - 1, CeilInt(xr - 0.5f) - 1);
  if (xFirst > xLast || yFirst > yLast) return true;
  Span s{};
  s.z = c0.z;
  s.dz = 0;
  s.flat = true;
  s.flatColor = {ToByte(c0.r), ToByte(c0.g), ToByte(c0.b), ToByte(c0.a)};
  s.du = (br->u - bl->u) / (xr - xl);
  s.u = bl->u + (static_cast<float>(xFirst) + 0.5f - xl) * s.du;
  s.dv = 0;
  const float dvy = (tl->v - bl->v) / (yt - yb);
  fragments.ShadeRect({yFirst, yLast, xFirst, xLast - xFirst + 1, bl->v, yb, dvy}, s);
  return true;
}

}  // namespace

namespace {

// A triangle's plane interpolants and rows, set up once; row(y) gives the
// span of row y. Single triangles and pairs run the same arithmetic, so a
// triangle gives the same pixels either way.
class TriangleRows {
 public:
  TriangleRows(const DevVertex& a, const DevVertex& b, const DevVertex& c, const ClipRect& clip) : a_(a) {
    const float area2 = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::fabs(area2) > 0.0f) || !std::isfinite(area2)) return;
    const float inv = 1.0f / area2;
    const float e1y = c.y - a.y, e2y = b.y - a.y, e1x = b.x - a.x, e2x = c.x - a.x;
    auto gx = [&](float fa, float fb, float fc) { return ((fb - fa) * e1y - (fc - fa) * e2y) * inv; };
    auto gy = [&](float fa, float fb, float fc) { return ((fc - fa) * e1x - (fb - fa) * e2x) * inv; };
    Span& s = s_;
    s = Span{};
    s.dz = gx(a.z, b.z, c.z);
    dzy_ = gy(a.z, b.z, c.z);
    s.flat = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b &&
             a.a == b.a && a.a == c.a;
    if (s.flat) {
      s.flatColor = {ToByte(a.r), ToByte(a.g), ToByte(a.b), ToByte(a.a)};
    } else {
      s.dr = gx(a.r, b.r, c.r), dry_ = gy(a.r, b.r, c.r);
      s.dg = gx(a.g, b.g, c.g), dgy_ = gy(a.g, b.g, c.g);
      s.db = gx(a.b, b.b, c.b), dby_ = gy(a.b, b.b, c.b);
      s.da = gx(a.a, b.a, c.a), day_ = gy(a.a, b.a, c.a);
    }
    s.du = gx(a.u, b.u, c.u);
    duy_ = gy(a.u, b.u, c.u);
    s.dv = gx(a.v, b.v, c.v);
    dvy_ = gy(a.v, b.v, c.v);

    v0_ = &a, v1_ = &b, v2_ = &c;
    if (v1_->y < v0_->y) std::swap(v0_, v1_);
    if (v2_->y < v1_->y) std::swap(v1_, v2_);
    if (v1_->y < v0_->y) std::swap(v0_, v1_);

    // Rows whose centre lies above the lowest and at or below the highest vertex.
    yFirst_ = std::max(clip.y0, SaturatingFloor(v0_->y - 0.5f) + 1);
    yLast_ = std::min(clip.y1 - 1, SaturatingFloor(v2_->y - 0.5f));
  }

  int32_t First() const { return yFirst_; }
  int32_t Last() const { return yLast_; }
  // The plane's steps along a row (in the span) and across rows.
  const Span& Steps() const { return s_; }
  float Dzy() const { return dzy_; }
  float Duy() const { return duy_; }
  float Dvy() const { return dvy_; }

  // The pixels of row y (x0, n and the interpolants at x0); n = 0 when the
  // row holds none.
  SpanRow Row(int32_t y, const ClipRect& clip) const {
    SpanRow out;
    if (y < yFirst_ || y > yLast_) return out;
    const float yc = static_cast<float>(y) + 0.5f;
    float xa = EdgeX(v0_->x, v0_->y, v2_->x, v2_->y, yc);
    float xb = yc <= v1_->y ? EdgeX(v0_->x, v0_->y, v1_->x, v1_->y, yc) : EdgeX(v1_->x, v1_->y, v2_->x, v2_->y, yc);
    if (xa > xb) std::swap(xa, xb);
    // Centres from the left edge (included) to the right edge (excluded).
    const int32_t xFirst = std::max(clip.x0, CeilInt(xa - 0.5f));
    const int32_t xLast = std::min(clip.x1 - 1, CeilInt(xb - 0.5f) - 1);
    if (xFirst > xLast) return out;
    const DevVertex& a = a_;
    const Span& s = s_;
    const float ox = static_cast<float>(xFirst) + 0.5f - a.x, oy = yc - a.y;
    Span& sp = out.s;
    sp = s;
    sp.z = a.z + s.dz * ox + dzy_ * oy;
    if (!s.flat) {
      sp.r = a.r + s.dr * ox + dry_ * oy;
      sp.g = a.g + s.dg * ox + dgy_ * oy;
      sp.b = a.b + s.db * ox + dby_ * oy;
      sp.a = a.a + s.da * ox + day_ * oy;
    }
    sp.u = a.u + s.du * ox + duy_ * oy;
    sp.v = a.v + s.dv * ox + dvy_ * oy;
    out.x0 = xFirst;
    out.n = xLast - xFirst + 1;
    return out;
  }

 private:
  const DevVertex& a_;
  Span s_{};
  float dzy_ = 0, dry_ = 0, dgy_ = 0, dby_ = 0, day_ = 0, duy_ = 0, dvy_ = 0;
  const DevVertex* v0_ = nullptr;
  const DevVertex* v1_ = nullptr;
  const DevVertex* v2_ = nullptr;
  int32_t yFirst_ = 1, yLast_ = 0;  // no rows
};

}  // namespace

void RasterTriangle(const DevVertex& a, const DevVertex& b, const DevVertex& c, const ClipRect& clip,
                    const FragmentStage& fragments) {
  const TriangleRows t(a, b, c, clip);
  for (int32_t y = t.First(); y <= t.Last(); ++y) {
    const SpanRow r = t.Row(y, clip);
    if (r.n > 0) fragments.ShadeSpan(y, r.x0, r.n, r.s);
  }
}

namespace {

// A quad of a mesh (a-b-c, a-c-d) that is an axis-aligned rectangle and
// whose rows all take the sprite path with the same texel columns however a
// row is split between the two triangles: its rows are composited as one
// rectangle, with the pixels of the pair.
// - The vertical edges have no slope, so they give their x exactly; the
//   diagonal a-c, monotone in y, stays between them on the first and the
//   last row, so every row's two spans are the rectangle's columns cut once.
// - The gradients of z and v along a row and of z and u across rows are
//   exact zeros and both triangles share vertex a, the step of u and the
//   step of v across rows: a span starting at column x of row y has
//   u = a.u + du (x + 0.5 - a.x) and v = a.v + dvy (y + 0.5 - a.y) in either
//   triangle, and one depth.
// - Pixel x of a span starting at column xs reads texel column(xs) + x - xs;
//   column(x) - x is checked to be one constant over the rectangle, so every
//   split reads the same texels.
bool tryPairRect(const DevVertex& a, const DevVertex& b, const DevVertex& c, const DevVertex& d,
                 const TriangleRows& first, const TriangleRows& second, const ClipRect& clip,
                 const FragmentStage& fragments) {
  const DevVertex* const q[4] = {&a, &b, &c, &d};
  const float xl = std::min({a.x, b.x, c.x, d.x}), xr = std::max({a.x, b.x, c.x, d.x});
  const float yb = std::min({a.y, b.y, c.y, d.y}), yt = std::max({a.y, b.y, c.y, d.y});
  if (!(xr > xl) || !(yt > yb) || !std::isfinite(xr - xl) || !std::isfinite(yt - yb)) return false;
  int corners = 0;
  for (const DevVertex* v : q) {
    const bool left = v->x == xl, right = v->x == xr, bottom = v->y == yb, top = v->y == yt;
    if (left == right || bottom == top) return false;
    corners |= 1 << ((left ? 0 : 1) + (bottom ? 0 : 2));
    if (v->r != a.r || v->g != a.g || v->b != a.b || v->a != a.a || v->z != a.z) return false;
  }
  if (corners != 15 || a.x == c.x || a.y == c.y) return false;
  const Span& s1 = first.Steps();
  const Span& s2 = second.Steps();
  auto same = [](float p, float r) { return std::bit_cast<uint32_t>(p) == std::bit_cast<uint32_t>(r); };
  if (s1.dz != 0.0f || s2.dz != 0.0f || first.Dzy() != 0.0f || second.Dzy() != 0.0f) return false;
  if (s1.dv != 0.0f || s2.dv != 0.0f || first.Duy() != 0.0f || second.Duy() != 0.0f) return false;
  if (!same(s1.du, s2.du) || !same(first.Dvy(), second.Dvy())) return false;
  // A zero depth keeps the sign that each row's sums give it.
  if (a.z == 0.0f && std::signbit(a.z) && fragments.WritesDepth()) return false;
  const int32_t y0 = first.First(), y1 = first.Last();
  if (second.First() != y0 || second.Last() != y1 || y0 > y1) return false;
  const DevVertex& lo = a.y < c.y ? a : c;
  const DevVertex& hi = a.y < c.y ? c : a;
  for (const int32_t y : {y0, y1}) {
    const float xd = EdgeX(lo.x, lo.y, hi.x, hi.y, static_cast<float>(y) + 0.5f);
    if (!(xd >= xl && xd <= xr)) return false;
  }
  const int32_t xFirst = std::max(clip.x0, CeilInt(xl - 0.5f));
  const int32_t xLast = std::min(clip.x1 - 1, CeilInt(xr - 0.5f) - 1);
  if (xFirst > xLast) return true;
  Span s = s1;
  s.z = a.z + 0.0f;
  s.dz = 0.0f;
  if (!fragments.FlatRows(s, xLast - xFirst + 1, y0, y1)) {
    int32_t column0 = 0;
    if (!fragments.NearestColumns(s, a.u, s1.du, a.x, xFirst, xLast, column0)) return false;
    fragments.NearestRows(a.v, first.Dvy(), a.y, y0, y1, column0);
  }
  SpanRow row;
  row.x0 = xFirst;
  row.n = xLast - xFirst + 1;
  row.s = s;
  fragments.ShadeRows(row, fragments.RowBuffer(), y1 - y0 + 1);
  return true;
}

}  // namespace

void RasterTrianglePair(const DevVertex& a, const DevVertex& b, const DevVertex& c, const DevVertex& d,
                        const ClipRect& clip, const FragmentStage& fragments) {
  const TriangleRows first(a, b, c, clip), second(a, c, d, clip);
  if (tryPairRect(a, b, c, d, first, second, clip, fragments)) return;
  // Rows whose two spans join into one sprite row wait in a batch of equal
  // columns and depth; the others are shaded at once, the first triangle's
  // span before the second's. Every pixel still sees the first triangle
  // before the second, and rows share no pixel, so the pixels are those of
  // the two triangles drawn one after the other.
  RowSource* const batch = fragments.RowBuffer();
  int32_t count = 0;
  SpanRow batchRow;
  auto flush = [&] {
    if (count > 0) fragments.ShadeRows(batchRow, batch, count);
    count = 0;
  };
  const int32_t yFirst = std::min(first.First(), second.First());
  const int32_t yLast = std::max(first.Last(), second.Last());
  for (int32_t y = yFirst; y <= yLast; ++y) {
    const SpanRow ra = first.Row(y, clip), rb = second.Row(y, clip);
    if (ra.n == 0 && rb.n == 0) continue;
    SpanRow joined;
    RowSource src;
    if (fragments.JoinSpans(y, ra, rb, joined, src)) {
      if (count > 0 && !FragmentStage::SameRows(batchRow, joined)) flush();
      if (count == 0) batchRow = joined;
      batch[count++] = src;
      continue;
    }
    if (ra.n > 0) fragments.ShadeSpan(y, ra.x0, ra.n, ra.s);
    if (rb.n > 0) fragments.ShadeSpan(y, rb.x0, rb.n, rb.s);
  }
  flush();
}

void RasterQuad(const DevVertex* q, const ClipRect& clip, const FragmentStage& fragments) {
  if (tryRasterRect(q, clip, fragments)) return;
  RasterTriangle(q[0], q[1], q[2], clip, fragments);
  RasterTriangle(q[0], q[2], q[3], clip, fragments);
}

void RasterLine(const DevVertex& a0, const DevVertex& b0, const ClipRect& clip, const FragmentStage& fragments) {
  const float dx = b0.x - a0.x, dy = b0.y - a0.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  const bool xMajor = std::fabs(dx) >= std::fabs(dy);
  const DevVertex* a = &a0;
  const DevVertex* b = &b0;
  if ((xMajor ? b->x < a->x : b->y < a->y)) std::swap(a, b);
  const float major0 = xMajor ? a->x : a->y, major1 = xMajor ? b->x : b->y;
  const float len = major1 - major0;
  if (!(len > 0.0f)) return;
  // One pixel per centre on the major axis, the start included, the end not.
  const int32_t first = CeilInt(major0 - 0.5f), last = CeilInt(major1 - 0.5f) - 1;
  Span s{};
  s.flat = a->r == b->r && a->g == b->g && a->b == b->b && a->a == b->a;
  s.flatColor = {ToByte(a->r), ToByte(a->g), ToByte(a->b), ToByte(a->a)};
  for (int32_t i = std::max(first, xMajor ? clip.x0 : clip.y0);
       i <= std::min(last, (xMajor ? clip.x1 : clip.y1) - 1); ++i) {
    const float t = (static_cast<float>(i) + 0.5f - major0) / len;
    const float minor = xMajor ? a->y + t * (b->y - a->y) : a->x + t * (b->x - a->x);
    const int32_t m = SaturatingFloor(minor);
    const int32_t x = xMajor ? i : m, y = xMajor ? m : i;
    if (x < clip.x0 || x >= clip.x1 || y < clip.y0 || y >= clip.y1) continue;
    auto lerp = [t](float p, float q) { return p + (q - p) * t; };
    s.z = lerp(a->z, b->z);
    s.r = lerp(a->r, b->r), s.g = lerp(a->g, b->g), s.b = lerp(a->b, b->b), s.a = lerp(a->a, b->a);
    s.u = lerp(a->u, b->u), s.v = lerp(a->v, b->v);
    fragments.ShadeSpan(y, x, 1, s);
  }
}

}  // namespace engine::detail
