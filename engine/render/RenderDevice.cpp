/*
 * Draws triangles, quads, lines, meshes and textured rectangles in software into the current
 * target. A primitive or mesh call transforms its vertices into the shared list devices_, planDraw
 * decides from the target's depth and stencil records which work can be dropped, and drawBands
 * runs the raster over horizontal bands, one on the calling thread and the others on the pool. The
 * plan already updates those records for the coming writes, so transforming, planning and drawing
 * must keep this order. DrawTexture uses the bands with a pass of its own and no plan; Clear
 * resets the records that the plans rely on.
 */
#include "engine/render/RenderDevice.h"

#include "engine/render/BlurEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>

#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Raster.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "engine/sys/ThreadPool.h"

namespace engine {

namespace {

using detail::ClipRect;
using detail::DevVertex;
using detail::FragmentStage;
using detail::Pass;

// Composite of 4x4 matrices in double precision, so that a pixel matrix over
// the whole target maps coordinates onto pixels without rounding drift.
struct DMat {
  // Row-major: row i, column j is m[i * 4 + j], so the translation sits in m[3], m[7] and m[11].
  double m[16];
  static DMat From(const Matrix4x4& a) {
    DMat r{};
    for (int i = 0; i < 16; ++i) r.m[i] = a.m[i];
    return r;
  }
  DMat operator*(const DMat& b) const {
    DMat r{};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        double s = 0;
        for (int k = 0; k < 4; ++k) s += m[i * 4 + k] * b.m[k * 4 + j];
        r.m[i * 4 + j] = s;
      }
    return r;
  }
};


}  // namespace

// ---------------------------------------------------------------------------

RenderDevice::RenderDevice(int32_t screenWidth, int32_t screenHeight) {
  screen_ = std::make_shared<RenderTexture>(screenWidth, screenHeight, 24);
  target_ = screen_;
  pass_.rs.bindColor = true;  // before any SetPass: vertex colours, opaque
  detail::PrepareTests(pass_);
  mainCamera_ = std::make_unique<Camera>(*this);
  // The screen is the target already; this call is made for the viewport, the clip and the scratch
  // size, which the draw calls rely on.
  SetRenderTarget(nullptr);
  // The built-in image-effect shaders.
  BlurEffect::InstallShader();
  LoadPixelMatrix();
}

// The camera's destructor removes it from cameras_, so it has to go while that list still exists,
// whatever the order of the members.
RenderDevice::~RenderDevice() { mainCamera_.reset(); }

void RenderDevice::SetBandCount(int32_t bands, int32_t minBandPixels) {
  bands_ = std::clamp(bands, 1, kMaxBands);
  minBandPixels_ = std::max(0, minBandPixels);
  // The caller draws one band itself, so workers and extra scratches number one less: 4 bands need
  // 3 of each. Going back to one band keeps an existing pool for later.
  if (bands_ > 1) {
    if (!pool_) pool_ = std::make_unique<sys::ThreadPool>(bands_ - 1);
    pool_->SetMaxThreads(bands_ - 1);
    bandScratch_.resize(static_cast<size_t>(bands_ - 1));
  }
}

void RenderDevice::drawBands(const ClipRect& clip, float yLo, float yHi, const BandDraw& draw) {
  ClipRect reach = clip;
  // Rows outside the call's vertices hold no pixel centre of it; without
  // finite bounds the whole clip is reached.
  if (std::isfinite(yLo) && std::isfinite(yHi)) {
    // A row of margin on both sides absorbs rounding: yLo 10.2 and yHi 12.7 give rows 9 to 13,
    // with y1 = 14 exclusive.
    reach.y0 = std::max(clip.y0, SaturatingFloor(yLo) - 1);
    reach.y1 = std::min(clip.y1, SaturatingFloor(yHi) + 2);
  }
  const int32_t rows = reach.y1 - reach.y0;
  const int64_t pixels = int64_t(std::max(0, rows)) * std::max(0, reach.x1 - reach.x0);
  const int32_t bands = std::min(bands_, rows);
  // Small calls are drawn on the calling thread. A call that misses the clip has rows <= 0 and
  // ends here too; the raster then gets the whole clip, just as it does without bands.
  if (bands <= 1 || pixels < minBandPixels_) {
    draw(clip, scratch_);
    return;
  }
  auto band = [&](int32_t k) {
    ClipRect c = reach;
    // Neighbouring bands compute their common edge with the same formula, so no row is left out or
    // drawn twice: 10 rows in 3 bands split at 0, 3, 6 and 10. The product is taken in 64 bits
    // because rows times k could pass the 32-bit range.
    c.y0 = reach.y0 + static_cast<int32_t>(int64_t(rows) * k / bands);
    c.y1 = reach.y0 + static_cast<int32_t>(int64_t(rows) * (k + 1) / bands);
    return c;
  };
  std::vector<std::exception_ptr> errors(static_cast<size_t>(bands));
  {
    // The workers read this frame's locals: they are joined however the
    // caller's band ends.
    sys::ScopeGuard join([this] { pool_->WaitIdle(); });
    for (int32_t k = 1; k < bands; ++k) {
      // Each worker has its own rows, its own scratch and its own slot in errors, so the bands
      // need no lock among themselves. k is captured by value because the loop variable moves on
      // while the item waits.
      pool_->QueueUserWorkItem([&, k] {
        // The band's errors travel to the caller, which rethrows them.
        try {
          draw(band(k), bandScratch_[static_cast<size_t>(k - 1)]);
        } catch (...) {
          errors[static_cast<size_t>(k)] = std::current_exception();
        }
      });
    }
    draw(band(0), scratch_);
  }
  // By now the guard has waited for the workers, so the slots are final. When several workers
  // failed, the lowest band wins. An exception from the caller's own band does not get here: it
  // leaves through the guard above.
  for (const auto& e : errors) {
    if (e) std::rethrow_exception(e);
  }
}

// Gives a pixel box around the vertices in devices_, cut to the clip. planDepth widens the depth
// record by it, so the box may be too large but must not be too small; hence the margins and the
// fallback to the whole clip.
detail::ClipRect RenderDevice::reachOf(const ClipRect& clip) const {
  float xLo = INFINITY, xHi = -INFINITY, yLo = INFINITY, yHi = -INFINITY;
  for (const DevVertex& d : devices_) {
    xLo = std::min(xLo, d.x), xHi = std::max(xHi, d.x);
    yLo = std::min(yLo, d.y), yHi = std::max(yHi, d.y);
  }
  ClipRect r = clip;
  // Without finite bounds (NaN drops out of min and max) the whole clip.
  for (const DevVertex& d : devices_) {
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return r;
  }
  if (devices_.empty()) return {};
  r.x0 = std::max(clip.x0, SaturatingFloor(xLo) - 1);
  r.x1 = std::min(clip.x1, SaturatingFloor(xHi) + 2);
  r.y0 = std::max(clip.y0, SaturatingFloor(yLo) - 1);
  r.y1 = std::min(clip.y1, SaturatingFloor(yHi) + 2);
  if (r.x0 >= r.x1 || r.y0 >= r.y1) return {};
  return r;
}

void RenderDevice::transformAll(const float m[12], std::span<const Vertex> v, float& yLo, float& yHi) {
  devices_.resize(v.size());
  yLo = INFINITY, yHi = -INFINITY;
  for (size_t i = 0; i < v.size(); ++i) {
    devices_[i] = Transform(m, v[i].position, v[i].color, v[i].uv);
    yLo = std::min(yLo, devices_[i].y);
    yHi = std::max(yHi, devices_[i].y);
    // Once yLo is NaN it stays NaN, because std::min returns its first argument when the
    // comparison is false. drawBands then sees a bound that is not finite and stops narrowing the
    // rows.
    if (!(devices_[i].y == devices_[i].y)) yLo = NAN;  // min and max drop NaN
  }
}

namespace {

// The ceiling comes from the floor of the negated value: 2.3 gives -floor(-2.3) = 3.
inline int32_t CeilInt(float v) { return -SaturatingFloor(-v); }

}  // namespace

// Tells whether four vertices form an axis-aligned rectangle of one depth and one colour whose
// pixels all pass the alpha test, and gives the pixels it covers. The callers replace per-pixel
// work on the strength of a true answer, so a doubtful case returns false. True with an empty box
// means a proper rectangle that covers no pixel centre within the clip.
bool RenderDevice::flatQuadPixels(const DevVertex* q, ClipRect& out) const {
  if (q == nullptr) return false;
  const float xl = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), xr = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
  const float yb = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), yt = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
  // The comparisons are negated so that a NaN also ends here.
  if (!(xr > xl) || !(yt > yb) || !std::isfinite(xr - xl) || !std::isfinite(yt - yb)) return false;
  // Each vertex on its own corner and 0-2 a diagonal: the two triangles are
  // the rectangle's halves and cover its pixel centres once.
  int corners = 0;
  for (int k = 0; k < 4; ++k) {
    const bool left = q[k].x == xl, right = q[k].x == xr, bottom = q[k].y == yb, top = q[k].y == yt;
    // Equal flags mean that the vertex lies on neither side, as it cannot lie on both once xr >
    // xl. The bits 0 to 3 then mark bottom left, bottom right, top left and top right, and 15
    // means that four different corners were seen.
    if (left == right || bottom == top) return false;
    corners |= 1 << ((left ? 0 : 1) + (bottom ? 0 : 2));
    if (q[k].z != q[0].z || q[k].r != q[0].r || q[k].g != q[0].g || q[k].b != q[0].b || q[k].a != q[0].a) {
      return false;
    }
  }
  if (corners != 15 || q[0].x == q[2].x || q[0].y == q[2].y || !std::isfinite(q[0].z)) return false;
  const Pass& p = pass_;
  if (p.alphaTest) {
    // Without a texture to sample (a missing one samples white) every
    // fragment has the vertex alpha.
    if (p.rs.program == TextureProgram::BlendColor || (p.rs.program != TextureProgram::VertexColor && p.texture)) {
      return false;
    }
    const uint8_t alpha = p.rs.program == TextureProgram::Texture ? uint8_t{255} : detail::ToByte(q[0].a);
    if (!p.alphaOk[alpha]) return false;
  }
  // The pixel centres the fill rule gives the rectangle, within the clip.
  ClipRect r;
  // Pixel centres lie at .5. A centre on the left edge is in and one on the right edge out, while
  // vertically the bottom edge is out and the top edge in: 2.5 to 4.5 covers columns 2 and 3, but
  // rows 3 and 4.
  r.x0 = std::max(clip_.x0, CeilInt(xl - 0.5f));
  r.x1 = std::min(clip_.x1, CeilInt(xr - 0.5f));
  r.y0 = std::max(clip_.y0, SaturatingFloor(yb - 0.5f) + 1);
  r.y1 = std::min(clip_.y1, SaturatingFloor(yt - 0.5f) + 1);
  if (r.x0 >= r.x1 || r.y0 >= r.y1) r = {};
  out = r;
  return true;
}

// Succeeds when the quad is flat and passes the depth test in all its pixels, so that its stencil
// writes fill exactly the rectangle `out`. A partly hidden quad returns false and is left to the
// span loop.
bool RenderDevice::stencilWriteRect(const DevVertex* q, ClipRect& out) const {
  ClipRect r;
  if (!flatQuadPixels(q, r)) return false;
  const RenderTexture& t = *target_;
  if (t.HasDepth() && !pass_.rs.zTestAlways) {
    const float z = q[0].z;
    // Pixels outside those written since the last clear hold its value.
    const std::optional<RenderTexture::DepthRecord>& record = t.GetDepthRecord();
    // Outside the written box, or when nothing was written since the clear, one comparison with
    // the clear value settles the test for the whole quad. Otherwise the depth rows are read.
    if (shortcuts_ && record &&
        (record->Uniform() || r.x1 <= record->x0 || r.x0 >= record->x1 || r.y1 <= record->y0 || r.y0 >= record->y1)) {
      if (!(z <= record->value)) return false;
      out = r;
      return true;
    }
    for (int32_t y = r.y0; y < r.y1; ++y) {
      const float* depth = t.DepthData() + static_cast<size_t>(y) * t.GetWidth();
      bool pass = true;
      // Equal depth passes. The row is combined without a branch per pixel, and the result is
      // tested once at its end.
      for (int32_t x = r.x0; x < r.x1; ++x) pass &= z <= depth[x];
      if (!pass) return false;
    }
  }
  out = r;
  return true;
}

// The stencil comes first, because planDepth builds on the pass, the clip and the everyPixel flag
// settled there. When the stencil test lets nothing through, no depth is written and the depth
// record stays as it is.
RenderDevice::DrawPlan RenderDevice::planDraw(const DevVertex* quad) {
  DrawPlan plan = planStencil(quad);
  if (plan.draw) {
    planDepth(plan, quad);
    // The record covers this call's own writes too.
    const std::optional<RenderTexture::DepthRecord>& record = target_->GetDepthRecord();
    if (shortcuts_ && record && target_->HasDepth()) plan.depthFloor = record->Floor();
  }
  return plan;
}

// Keeps the depth record true for the writes this call is about to make, and saves work when a
// quad over the whole target writes a depth that is already there. It reads the transformed
// vertices in devices_, so they must belong to this call.
void RenderDevice::planDepth(DrawPlan& plan, const DevVertex* quad) {
  RenderTexture& t = *target_;
  if (!t.HasDepth() || !plan.pass->rs.zWrite) return;
  // The raster's depth sums keep a depth that is not zero exactly (a zero
  // may change sign), so the quad writes z into every pixel.
  ClipRect r;
  // Such a quad acts as a depth clear: it covers the whole target, ignores the old depth, and
  // neither the stencil nor the alpha test holds back a pixel.
  const bool clears = shortcuts_ && plan.everyPixel && plan.pass->rs.zTestAlways && flatQuadPixels(quad, r) &&
                      r.x0 == 0 && r.y0 == 0 && r.x1 == t.GetWidth() && r.y1 == t.GetHeight() && quad[0].z != 0.0f;
  // A copy, since SetDepthRecord below replaces the target's record while the state before this
  // call is still needed.
  const std::optional<RenderTexture::DepthRecord> record = t.GetDepthRecord();
  if (!clears) {
    if (!shortcuts_ || !record) {
      // Without a record to extend, nothing can be said about the buffer after this write, so
      // later calls have to read the depths themselves.
      t.ForgetDepthRecord();
      return;
    }
    // The pixels written since the clear grow by what this call can reach.
    // Every vertex of one finite depth writes exactly that depth (a zero
    // may change sign, which no test tells apart); other calls leave the
    // written depths unknown.
    RenderTexture::DepthRecord wider = *record;
    const ClipRect reach = reachOf(plan.clip);
    if (reach.x0 < reach.x1 && reach.y0 < reach.y1) {
      // Minus infinity stands for an unknown depth. It survives the std::min below, so one call of
      // unknown depth keeps the nearest value unknown until the record is replaced.
      float written = -INFINITY;
      if (!devices_.empty() && std::isfinite(devices_[0].z)) {
        written = devices_[0].z;
        for (const DevVertex& d : devices_) {
          if (!(d.z == written)) {
            written = -INFINITY;
            break;
          }
        }
      }
      if (wider.Uniform()) {
        wider.x0 = reach.x0, wider.y0 = reach.y0, wider.x1 = reach.x1, wider.y1 = reach.y1;
        wider.nearest = written;
      } else {
        // The record holds one box, so it grows to enclose both: writes in columns 0..10 and
        // 50..60 give 0..60. Counting untouched pixels as written is harmless; the reverse would
        // let a later call trust a clear value that is gone.
        wider.x0 = std::min(wider.x0, reach.x0), wider.y0 = std::min(wider.y0, reach.y0);
        wider.x1 = std::max(wider.x1, reach.x1), wider.y1 = std::max(wider.y1, reach.y1);
        wider.nearest = std::min(wider.nearest, written);
      }
    }
    t.SetDepthRecord(wider);
    return;
  }
  const float z = quad[0].z;
  // After this call the whole buffer holds z, so the written box starts empty again.
  t.SetDepthRecord({z, 0, 0, 0, 0});
  // Only if the last clear had this same z do the pixels outside the old box already hold what the
  // quad writes.
  if (!record || record->value != z) return;
  // plan.pass points to pass_ unless planStencil has already made a changed copy, which must be
  // kept. The changes go into planned_ because pass_ is the active state for the calls after this
  // one.
  if (plan.pass != &planned_) planned_ = *plan.pass;
  plan.pass = &planned_;
  const RenderState& rs = planned_.rs;
  // These factors give 0 x source + 1 x destination, which leaves the colour as it was.
  const bool colorNoop = !rs.colorWrite || (rs.blend && rs.srcColor == BlendFactor::Zero &&
                                            rs.dstColor == BlendFactor::One && rs.srcAlpha == BlendFactor::Zero &&
                                            rs.dstAlpha == BlendFactor::One);
  const bool depthOnly = colorNoop && (!rs.stencil || !t.HasStencil());
  // Nothing was written since a clear to this z, so the depth write can be left out. If the call
  // has no colour or stencil effect either, nothing of it remains to draw.
  if (record->Uniform()) {
    planned_.rs.zWrite = false;
    if (depthOnly) plan.draw = false;
  } else if (depthOnly) {
    // Only the depth remains, the same z in every pixel however a span is
    // cut, so the clip shrinks to the pixels written since the last clear.
    plan.clip.x0 = std::max(plan.clip.x0, record->x0), plan.clip.x1 = std::min(plan.clip.x1, record->x1);
    plan.clip.y0 = std::max(plan.clip.y0, record->y0), plan.clip.y1 = std::min(plan.clip.y1, record->y1);
  }
}

// Replaces the per-pixel stencil test and write where the target's stencil is known to be one
// rectangle of one value in a field of another. The call is then dropped, limited to the rectangle
// or drawn without a stencil, and its writes go into the record or straight into the buffer. In
// the other cases pass_ stays in use and the span loop does the work.
RenderDevice::DrawPlan RenderDevice::planStencil(const DevVertex* quad) {
  DrawPlan plan;
  plan.pass = &pass_;
  plan.clip = clip_;
  const RenderState& rs = pass_.rs;
  RenderTexture& t = *target_;
  if (!rs.stencil || !t.HasStencil()) return plan;
  plan.everyPixel = false;
  using StencilRect = RenderTexture::StencilRect;
  const StencilRect* shape = t.GetStencilRect();
  // The pixels that pass the stencil test: all, none, the rectangle's, or
  // another set (only the buffer can tell).
  enum class Passing { All, None, Rect, Other } passing = Passing::Other;
  if (shortcuts_ && rs.stencilComp == CompareFunc::Always) {
    passing = Passing::All;
  } else if (shortcuts_ && shape) {
    // Apart from Always, a pixel passes where the reference differs from the stored value. With 1
    // inside and 0 outside, a reference of 0 passes only inside, giving Rect, and a reference of 1
    // only outside, which is not a rectangle and so counts as Other.
    const bool in = rs.stencilRef != shape->inside, out = rs.stencilRef != shape->outside;
    passing = in && out ? Passing::All : in ? Passing::Rect : out ? Passing::Other : Passing::None;
  }
  ClipRect written;
  const bool writes = rs.stencilPass == StencilOp::Replace;
  // stencilWriteRect runs only for a replacing call that passes everywhere, and it fills `written`
  // for the code below. A replacing call limited to the rectangle is left to the span loop.
  if (passing == Passing::Other || (passing == Passing::Rect && writes) ||
      (passing == Passing::All && writes && !stencilWriteRect(quad, written))) {
    // The span loop tests and writes the buffer; bands only read its form.
    (void)t.StencilData();
    return plan;
  }
  if (passing == Passing::None) {
    plan.draw = false;
    return plan;
  }
  // From here on the stencil is handled by the plan, so the copy of the pass has it switched off.
  // The active pass keeps its stencil for the next call.
  planned_ = pass_;
  planned_.rs.stencil = false;
  plan.pass = &planned_;
  plan.scissored = true;
  plan.everyPixel = passing == Passing::All;
  // Rows outside the rectangle are cut off by the clip; the columns travel separately as the
  // scissor handed to the fragment stage.
  if (passing == Passing::Rect) {
    plan.clip.y0 = std::max(plan.clip.y0, shape->y0);
    plan.clip.y1 = std::min(plan.clip.y1, shape->y1);
    plan.scissor = {shape->x0, shape->x1};
    return plan;
  }
  // An empty `written` means that the quad covers no pixel centre within the clip, so the stencil
  // stays as it is.
  if (!writes || written.x0 >= written.x1) return plan;
  // Every pixel of `written` takes the reference value.
  const uint8_t ref = rs.stencilRef;
  const bool whole = written.x0 == 0 && written.y0 == 0 && written.x1 == t.GetWidth() && written.y1 == t.GetHeight();
  const StencilRect w{written.x0, written.y0, written.x1, written.y1, ref, ref};
  // One rectangle can describe the result only if the old one is empty or fully covered. On equal
  // rows, writing columns 10..40 hides an old rectangle at 20..30, but not one at 30..50; that
  // case fills the buffer below.
  auto covers = [&w](const StencilRect& a) { return w.x0 <= a.x0 && w.y0 <= a.y0 && w.x1 >= a.x1 && w.y1 >= a.y1; };
  if (whole) {
    t.SetStencilRect({0, 0, 0, 0, ref, ref});
  } else if (shape && (shape->Empty() || covers(*shape))) {
    t.SetStencilRect({w.x0, w.y0, w.x1, w.y1, ref, shape->outside});
  } else if (shape && ref == shape->inside && w.x0 >= shape->x0 && w.y0 >= shape->y0 && w.x1 <= shape->x1 &&
             w.y1 <= shape->y1) {
    // Written inside the rectangle with the value it holds: no change.
  } else {
    // The raster will not write the stencil for this call, so the values are put into the buffer
    // here, before the drawing.
    uint8_t* const stencil = t.StencilData();
    for (int32_t y = w.y0; y < w.y1; ++y) {
      std::fill_n(stencil + static_cast<size_t>(y) * t.GetWidth() + w.x0, w.x1 - w.x0, ref);
    }
  }
  return plan;
}

namespace {
std::unique_ptr<RenderDevice>& InstanceSlot() {
  static std::unique_ptr<RenderDevice> d;
  return d;
}
}  // namespace

RenderDevice& RenderDevice::Instance() {
  auto& d = InstanceSlot();
  if (!d) d = std::make_unique<RenderDevice>();
  return *d;
}

// The new device is built before the old one is destroyed. References taken from Instance()
// earlier, and cameras made with the old device, must not be used afterwards.
void RenderDevice::ResetForTest() { InstanceSlot() = std::make_unique<RenderDevice>(); }

void RenderDevice::SetScreenSize(int32_t width, int32_t height) {
  // The comparison needs the old screen texture, so it comes before the replacement. Binding null
  // then selects the new screen and its full viewport; another target stays bound.
  const bool onScreen = target_ == screen_;
  screen_ = std::make_shared<RenderTexture>(width, height, 24);
  if (onScreen) SetRenderTarget(nullptr);
}

int32_t RenderDevice::GetScreenWidth() const { return screen_->GetWidth(); }
int32_t RenderDevice::GetScreenHeight() const { return screen_->GetHeight(); }

void RenderDevice::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
  target_ = target ? std::move(target) : screen_;
  // A new target resets the viewport to its full size, so a caller with a viewport of its own must
  // set it afterwards. The matrices are left alone.
  viewport_ = {0, 0, static_cast<float>(target_->GetWidth()), static_cast<float>(target_->GetHeight())};
  UpdateClip();
}

bool RenderDevice::HasStencil() const { return target_->HasStencil(); }

void RenderDevice::PushMatrix() { matrixStack_.emplace_back(projection_, modelView_); }

void RenderDevice::PopMatrix() {
  if (matrixStack_.empty()) {
    throw sys::InvalidOperationException(sys::String("PopMatrix without a matching PushMatrix."));
  }
  projection_ = matrixStack_.back().first;
  modelView_ = matrixStack_.back().second;
  matrixStack_.pop_back();
}

void RenderDevice::LoadPixelMatrix() {
  // The size is taken at the time of the call; after a change of target the matrix has to be
  // loaded again.
  LoadPixelMatrix(0, static_cast<float>(target_->GetWidth()), 0, static_cast<float>(target_->GetHeight()));
}

void RenderDevice::LoadPixelMatrix(float left, float right, float bottom, float top) {
  projection_ = Matrix4x4::Ortho(left, right, bottom, top);
  modelView_ = Matrix4x4::Identity();
}

void RenderDevice::Viewport(const Rect& r) {
  viewport_ = r;
  UpdateClip();
}

void RenderDevice::UpdateClip() {
  // Rounds to the nearest pixel edge. The far edge is rounded from the sum, not from the width, so
  // adjoining viewports share an edge: x 0.4 with width 10.2 gives columns 0 up to 11, exclusive.
  auto toInt = [](float v) { return SaturatingFloor(v + 0.5f); };
  clip_.x0 = std::max(0, toInt(viewport_.x));
  clip_.y0 = std::max(0, toInt(viewport_.y));
  clip_.x1 = std::min(target_->GetWidth(), toInt(viewport_.x + viewport_.width));
  clip_.y1 = std::min(target_->GetHeight(), toInt(viewport_.y + viewport_.height));
  scratch_.Fit(target_->GetWidth(), target_->GetHeight());
}

RenderDevice::Saved RenderDevice::SaveState() const {
  return {target_, viewport_, projection_, modelView_};
}

void RenderDevice::RestoreState(Saved s) {
  // Assigned directly, since SetRenderTarget would reset the viewport to the whole target. The
  // clip is not saved but derived again by UpdateClip. The active pass is not part of the saved
  // state either.
  target_ = s.target;
  viewport_ = s.viewport;
  projection_ = s.projection;
  modelView_ = s.modelView;
  UpdateClip();
}

// ---------------------------------------------------------------------------

void RenderDevice::ResolvePass(Pass& p, const Material& m) {
  const Shader& sh = *m.GetShader();
  // State and constants are copied into the pass, so a later change to the material shows only
  // after another SetPass. Just the sampler is renewed by the draw calls.
  p.rs = sh.GetState();
  p.texture = nullptr;
  if (p.rs.program != TextureProgram::VertexColor) p.texture = m.GetMainTexture();
  SetSampler(p);
  auto resolve = [&](const ConstantSource& c) {
    if (c.fromColorProperty) return m.GetColor(c.colorProperty);
    float v[4];
    // Each channel is chosen on its own: a named float property, or the literal where the name is
    // empty.
    for (int i = 0; i < 4; ++i) v[i] = c.channelProperty[i].empty() ? c.literal[i] : m.GetFloat(c.channelProperty[i]);
    return Color(v[0], v[1], v[2], v[3]);
  };
  p.constant1 = {255, 255, 255, 255};
  p.mixAlpha = 255;
  if (p.rs.program == TextureProgram::BlendColor) {
    p.constant1 = ToColor32(resolve(p.rs.constant1));
    p.mixAlpha = ToColor32(resolve(p.rs.constant2)).a;
  }
  detail::PrepareTests(p);
}

void RenderDevice::SetSampler(Pass& p) {
  if (p.texture) {
    p.sampler = MakeSampler(*p.texture);
  } else {
    // A missing main texture samples as the declared default, white.
    static const Color32 kWhite{255, 255, 255, 255};
    p.sampler = {&kWhite, 1, 1, false, false};
  }
}

void RenderDevice::RefreshSampler() {
  // The texture may have been resized, reloaded or refiltered since SetPass.
  if (pass_.texture) pass_.sampler = MakeSampler(*pass_.texture);
}

bool RenderDevice::SetPass(const Material& material, int32_t pass) {
  // Pass 0 is the only one; another index leaves the active pass untouched.
  if (pass != 0) return false;
  ResolvePass(pass_, material);
  return true;
}

// ---------------------------------------------------------------------------
// Vertex stage

void RenderDevice::DeviceMatrix(const Matrix4x4& model, float out[12]) const {
  // Viewport: NDC -1..1 onto the viewport rectangle; depth passes through.
  DMat vp{};
  // For a viewport at x 100 with width 200 the scale is 100 and the offset 200, so NDC -1 lands on
  // 100 and 1 on 300.
  vp.m[0] = viewport_.width * 0.5;
  vp.m[3] = viewport_.x + viewport_.width * 0.5;
  vp.m[5] = viewport_.height * 0.5;
  vp.m[7] = viewport_.y + viewport_.height * 0.5;
  vp.m[10] = 1;
  vp.m[15] = 1;
  const DMat d = vp * DMat::From(projection_) * DMat::From(modelView_) * DMat::From(model);
  // The bottom row is left out, so Transform does no perspective division. The product must be
  // affine, as it is with orthographic projections.
  for (int i = 0; i < 12; ++i) out[i] = static_cast<float>(d.m[i]);
}

DevVertex RenderDevice::Transform(const float m[12], const Vector3& p, const Color& c,
                                  const Vector2& uv) const {
  DevVertex d;
  d.x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
  d.y = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7];
  d.z = m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11];
  if (pass_.rs.bindColor) {
    d.r = c.r, d.g = c.g, d.b = c.b, d.a = c.a;
  } else {
    d.r = d.g = d.b = d.a = 1.0f;
  }
  if (pass_.rs.bindTexcoord) {
    d.u = uv.x, d.v = uv.y;
  } else {
    d.u = d.v = 0.0f;
  }
  return d;
}

// The three primitive calls take the same course: renew the sampler, transform into devices_,
// plan, draw in bands. devices_ must stay unchanged until drawBands returns, because the workers
// read it.
void RenderDevice::DrawTriangles(std::span<const Vertex> v) {
  RefreshSampler();
  float m[12];
  DeviceMatrix(Matrix4x4::Identity(), m);
  float yLo, yHi;
  transformAll(m, v, yLo, yHi);
  const std::vector<DevVertex>& d = devices_;
  const DrawPlan plan = planDraw(nullptr);
  if (!plan.draw) return;
  drawBands(plan.clip, yLo, yHi, [&](const ClipRect& clip, detail::Scratch& scratch) {
    const FragmentStage fragments(*plan.pass, *target_, scratch, simd_, plan.Scissor(), plan.depthFloor);
    // The bound skips an incomplete last triangle: 7 vertices draw two.
    for (size_t i = 0; i + 2 < d.size(); i += 3) detail::RasterTriangle(d[i], d[i + 1], d[i + 2], clip, fragments);
  });
}

void RenderDevice::DrawQuads(std::span<const Vertex> v) {
  RefreshSampler();
  float m[12];
  DeviceMatrix(Matrix4x4::Identity(), m);
  float yLo, yHi;
  transformAll(m, v, yLo, yHi);
  const std::vector<DevVertex>& d = devices_;
  // The quad shortcuts reason about a single rectangle, so a call with 8 vertices passes null and
  // takes the general path.
  const DrawPlan plan = planDraw(d.size() == 4 ? d.data() : nullptr);
  if (!plan.draw) return;
  drawBands(plan.clip, yLo, yHi, [&](const ClipRect& clip, detail::Scratch& scratch) {
    const FragmentStage fragments(*plan.pass, *target_, scratch, simd_, plan.Scissor(), plan.depthFloor);
    for (size_t i = 0; i + 3 < d.size(); i += 4) detail::RasterQuad(&d[i], clip, fragments);
  });
}

void RenderDevice::DrawLines(std::span<const Vertex> v) {
  RefreshSampler();
  float m[12];
  DeviceMatrix(Matrix4x4::Identity(), m);
  float yLo, yHi;
  transformAll(m, v, yLo, yHi);
  const std::vector<DevVertex>& d = devices_;
  const DrawPlan plan = planDraw(nullptr);
  if (!plan.draw) return;
  drawBands(plan.clip, yLo, yHi, [&](const ClipRect& clip, detail::Scratch& scratch) {
    const FragmentStage fragments(*plan.pass, *target_, scratch, simd_, plan.Scissor(), plan.depthFloor);
    for (size_t i = 0; i + 1 < d.size(); i += 2) detail::RasterLine(d[i], d[i + 1], clip, fragments);
  });
}

void RenderDevice::Begin(PrimitiveMode mode) {
  if (inBlock_) throw sys::InvalidOperationException(sys::String("Begin inside an open Begin/End block."));
  inBlock_ = true;
  blockMode_ = mode;
  block_.clear();
}

void RenderDevice::AddVertex(float x, float y, float z) {
  if (!inBlock_) throw sys::InvalidOperationException(sys::String("AddVertex outside Begin/End."));
  // The vertex takes the colour and texture coordinates pending at this moment, so they have to be
  // set before it. Begin does not reset them.
  block_.push_back({{x, y, z}, pendingColor_, pendingUv_});
}

void RenderDevice::End() {
  if (!inBlock_) throw sys::InvalidOperationException(sys::String("End without Begin."));
  // Closed before the drawing, so an exception from a draw call does not leave the block open.
  // Vertices left over in that case are cleared by the next Begin.
  inBlock_ = false;
  switch (blockMode_) {
    case PrimitiveMode::Triangles:
      DrawTriangles(block_);
      break;
    case PrimitiveMode::Quads:
      DrawQuads(block_);
      break;
    case PrimitiveMode::Lines:
      DrawLines(block_);
      break;
  }
  block_.clear();
}

void RenderDevice::DrawMeshNow(const Mesh& mesh, const Matrix4x4& model) {
  RefreshSampler();
  float m[12];
  DeviceMatrix(model, m);
  const auto& pos = mesh.GetVertices();
  const auto& uvs = mesh.GetUVs();
  const auto& cols = mesh.GetColors();
  const auto& tri = mesh.GetTriangles();
  // A channel counts only with one entry per vertex; otherwise the colour is white and the texture
  // coordinates are zero.
  const bool hasUv = uvs.size() == pos.size(), hasColor = cols.size() == pos.size();
  devices_.resize(pos.size());
  float yLo = INFINITY, yHi = -INFINITY;
  for (size_t i = 0; i < pos.size(); ++i) {
    devices_[i] = Transform(m, pos[i], hasColor ? cols[i] : Color(1, 1, 1, 1), hasUv ? uvs[i] : Vector2{});
    yLo = std::min(yLo, devices_[i].y);
    yHi = std::max(yHi, devices_[i].y);
    if (!(devices_[i].y == devices_[i].y)) yLo = NAN;
  }
  const std::vector<DevVertex>& d = devices_;
  // One quad as the triangles a-b-c, a-c-d.
  std::array<DevVertex, 4> quad{};
  // The indices 0 1 2 0 2 3 match: the second triangle repeats a and c of the first, and the
  // fourth corner is the last index, at position 5. Such a mesh gets the same plan as a quad from
  // DrawQuads.
  bool oneQuad = tri.size() == 6 && tri[3] == tri[0] && tri[4] == tri[2];
  for (int k = 0; k < 4 && oneQuad; ++k) {
    const int32_t index = tri[size_t(k == 3 ? 5 : k)];
    oneQuad = index >= 0 && size_t(index) < d.size();
    if (oneQuad) quad[size_t(k)] = d[size_t(index)];
  }
  const DrawPlan plan = planDraw(oneQuad ? quad.data() : nullptr);
  if (!plan.draw) return;
  drawBands(plan.clip, yLo, yHi, [&](const ClipRect& clip, detail::Scratch& scratch) {
    const FragmentStage fragments(*plan.pass, *target_, scratch, simd_, plan.Scissor(), plan.depthFloor);
    size_t i = 0;
    // Looks six indices ahead. A pair advances by 3 here and 3 in the loop step, a single triangle
    // by 3; a last triangle without a successor is left to the loop below.
    for (; i + 5 < tri.size(); i += 3) {
      // A quad as the triangles a-b-c and a-c-d, the way sprite batches are
      // built, is rasterised as a pair.
      if (tri[i + 3] == tri[i] && tri[i + 4] == tri[i + 2]) {
        detail::RasterTrianglePair(d[size_t(tri[i])], d[size_t(tri[i + 1])], d[size_t(tri[i + 2])],
                                   d[size_t(tri[i + 5])], clip, fragments);
        i += 3;
      } else {
        detail::RasterTriangle(d[size_t(tri[i])], d[size_t(tri[i + 1])], d[size_t(tri[i + 2])], clip, fragments);
      }
    }
    for (; i + 2 < tri.size(); i += 3) {
      detail::RasterTriangle(d[size_t(tri[i])], d[size_t(tri[i + 1])], d[size_t(tri[i + 2])], clip, fragments);
    }
  });
}

// ---------------------------------------------------------------------------

void RenderDevice::DrawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture, const Rect& uv,
                               const Color& tint, bool alphaBlend, const RectInt* clip) {
  // Its own pass and clip, so the active ones stay as they are.
  Pass gui;
  gui.rs.program = TextureProgram::TextureTimesPrimary;
  gui.rs.bindColor = true;
  // As the pass writes no depth, the target's depth record stays true although no plan is made.
  gui.rs.zWrite = false;
  gui.rs.zTestAlways = true;
  gui.rs.blend = alphaBlend;
  // The colour is weighted by the source alpha, while alpha accumulates: 0.5 drawn over 0.5 gives
  // 0.5 + 0.5 x 0.5 = 0.75.
  gui.rs.srcColor = BlendFactor::SrcAlpha;
  gui.rs.dstColor = BlendFactor::OneMinusSrcAlpha;
  gui.rs.srcAlpha = BlendFactor::One;
  gui.rs.dstAlpha = BlendFactor::OneMinusSrcAlpha;
  detail::PrepareTests(gui);
  gui.texture = texture;
  SetSampler(gui);
  ClipRect area{0, 0, target_->GetWidth(), target_->GetHeight()};
  if (clip) {
    area.x0 = std::max(area.x0, clip->x);
    area.y0 = std::max(area.y0, clip->y);
    // Summed in 64 bits, because a large x plus the width could overflow before std::min cuts it
    // to the target.
    area.x1 = static_cast<int32_t>(std::min<int64_t>(area.x1, int64_t(clip->x) + clip->width));
    area.y1 = static_cast<int32_t>(std::min<int64_t>(area.y1, int64_t(clip->y) + clip->height));
  }
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  // The corners are given directly in target pixels; the matrices and the viewport have no part in
  // this call.
  const DevVertex q[4] = {{x0, y0, 0, tint.r, tint.g, tint.b, tint.a, u0, v0},
                          {x1, y0, 0, tint.r, tint.g, tint.b, tint.a, u1, v0},
                          {x1, y1, 0, tint.r, tint.g, tint.b, tint.a, u1, v1},
                          {x0, y1, 0, tint.r, tint.g, tint.b, tint.a, u0, v1}};
  const bool finite = std::isfinite(y0) && std::isfinite(y1);
  const float yLo = finite ? std::min(y0, y1) : NAN, yHi = finite ? std::max(y0, y1) : NAN;
  drawBands(area, yLo, yHi, [&](const ClipRect& c, detail::Scratch& scratch) {
    detail::RasterQuad(q, c, FragmentStage(gui, *target_, scratch, simd_));
  });
}

namespace {

// n copies of v: blocks of 16 copied whole, which the compiler stores as
// vectors (a loop of single 4-byte stores it leaves as it is).
template <class T>
void FillBlocks(T* p, size_t n, T v) {
  T block[16];
  std::fill(std::begin(block), std::end(block), v);
  size_t i = 0;
  // For n = 35, two block copies set 32 elements and the loop below the last 3.
  for (; i + 16 <= n; i += 16) std::memcpy(p + i, block, sizeof block);
  for (; i < n; ++i) p[i] = v;
}

}  // namespace

void RenderDevice::Clear(bool clearDepth, bool clearColor, const Color& color, bool clearStencil) {
  RenderTexture& t = *target_;
  // Depth rows to clear: all, or only those written since a clear to the
  // far depth.
  ClipRect depthArea{0, 0, t.GetWidth(), t.GetHeight()};
  if (clearDepth && t.HasDepth()) {
    const std::optional<RenderTexture::DepthRecord> record = t.GetDepthRecord();
    // The box limits the work only if the last clear was to the far depth. After a clear to
    // another value, the pixels outside the box need filling as well.
    if (shortcuts_ && record && record->value == kFarDepth) {
      if (record->Uniform()) clearDepth = false;
      depthArea = {record->x0, record->y0, record->x1, record->y1};
    }
    t.SetDepthRecord({});
  }
  // The bands only read the stencil's form.
  if (clearStencil && t.HasStencil() && !shortcuts_) (void)t.StencilData();
  const Color32 c = ToColor32(color);
  const size_t w = static_cast<size_t>(t.GetWidth());
  // Bands of whole rows, like a draw call over the whole target.
  const ClipRect all{0, 0, t.GetWidth(), t.GetHeight()};
  // The NaN bounds make drawBands take all rows. The area is the whole target, so a smaller
  // viewport does not limit a clear.
  drawBands(all, NAN, NAN, [&](const ClipRect& band, detail::Scratch&) {
    const size_t first = static_cast<size_t>(band.y0) * w, last = static_cast<size_t>(band.y1) * w;
    if (clearColor) FillBlocks(t.MutableData() + first, last - first, c);
    if (clearDepth && t.HasDepth()) {
      for (int32_t y = std::max(band.y0, depthArea.y0); y < std::min(band.y1, depthArea.y1); ++y) {
        FillBlocks(t.DepthData() + static_cast<size_t>(y) * w + depthArea.x0, size_t(depthArea.x1 - depthArea.x0),
                   kFarDepth);
      }
    }
    if (clearStencil && t.HasStencil() && !shortcuts_) {
      std::fill(t.StencilData() + first, t.StencilData() + last, uint8_t{0});
    }
  });
  // With shortcuts on, clearing the stencil only replaces the record, and the rows need no fill
  // here.
  if (clearStencil && shortcuts_) t.SetStencilRect({});
}

void RenderDevice::ReadPixels(const RectInt& source, Texture2D& dst, int32_t dx, int32_t dy) const {
  const RenderTexture& t = *target_;
  // Worked example: with source.x = -3 and dx = 10, copying starts at source column 0 and
  // destination column 13.
  int32_t x0 = std::max(0, source.x), y0 = std::max(0, source.y);
  const int64_t x1 = std::min<int64_t>(t.GetWidth(), int64_t(source.x) + source.width);
  const int64_t y1 = std::min<int64_t>(t.GetHeight(), int64_t(source.y) + source.height);
  // A block wholly outside the target copies nothing and raises nothing, even if the destination
  // position would not fit.
  if (x1 <= x0 || y1 <= y0) return;
  // Cutting the source moves the destination with it.
  dx += x0 - source.x;
  dy += y0 - source.y;
  const int32_t w = static_cast<int32_t>(x1 - x0), h = static_cast<int32_t>(y1 - y0);
  if (dx < 0 || dy < 0 || int64_t(dx) + w > dst.GetWidth() || int64_t(dy) + h > dst.GetHeight()) {
    throw sys::ArgumentException(sys::String("ReadPixels: the block does not fit the destination texture."));
  }
  // The texture is read whole, changed and set again, so the pixels around the block keep their
  // values.
  std::vector<Color32> all = dst.GetPixels32();
  for (int32_t r = 0; r < h; ++r) {
    std::memcpy(all.data() + static_cast<size_t>(dy + r) * dst.GetWidth() + dx,
                t.Data() + static_cast<size_t>(y0 + r) * t.GetWidth() + x0, static_cast<size_t>(w) * 4);
  }
  dst.SetPixels32(all);
}

std::shared_ptr<Texture2D> RenderDevice::CaptureScreen() const {
  // Size and pixels come from screen_, so the result is the screen even while another target is
  // bound.
  auto tex = std::make_shared<Texture2D>(screen_->GetWidth(), screen_->GetHeight(), TextureFormat::ARGB32);
  const size_t n = static_cast<size_t>(screen_->GetWidth()) * screen_->GetHeight();
  tex->SetPixels32(std::span<const Color32>(screen_->Data(), n));
  return tex;
}

void RenderDevice::RenderCameras() {
  // Sorting a copy keeps the loop valid when a callback creates or destroys cameras, which changes
  // cameras_. A camera created meanwhile is not in the copy. The stable sort keeps cameras of
  // equal depth in their order of registration.
  std::vector<Camera*> order = cameras_;
  std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) { return a->GetDepth() < b->GetDepth(); });
  for (Camera* c : order) {
    // A camera's post-render may destroy another camera: only the cameras
    // still registered render.
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) continue;
    if (c->IsEnabled()) c->Render();
  }
}

}  // namespace engine
