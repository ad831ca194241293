#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"

namespace engine {

namespace {

// Exact round(v / 255) for 0 <= v <= 65025.
inline uint32_t Div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

inline uint8_t Mul8(uint8_t a, uint8_t b) { return static_cast<uint8_t>(Div255(uint32_t(a) * b)); }

inline uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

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

// Composite of 4x4 matrices in double precision, so that a pixel matrix over
// the whole target maps coordinates onto pixels without rounding drift.
struct DMat {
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

// x on the edge p-q (p below q) at height yc. Both triangles that share an
// edge evaluate it with the same endpoints in the same order, so the edge
// gives the same x to both and no pixel is drawn twice or missed.
inline float EdgeX(const float px, const float py, const float qx, const float qy, float yc) {
  return px + (yc - py) * (qx - px) / (qy - py);
}

inline int32_t CeilInt(float v) { return -SaturatingFloor(-v); }

}  // namespace

// ---------------------------------------------------------------------------

RenderDevice::RenderDevice(int32_t screenWidth, int32_t screenHeight) {
  screen_ = std::make_shared<RenderTexture>(screenWidth, screenHeight, 24);
  target_ = screen_;
  pass_.rs.bindColor = true;  // before any SetPass: vertex colours, opaque
  pass_.alphaOk.fill(true);
  mainCamera_ = std::make_unique<Camera>(*this);
  SetRenderTarget(nullptr);
  LoadPixelMatrix();
}

RenderDevice::~RenderDevice() { mainCamera_.reset(); }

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

void RenderDevice::ResetForTest() { InstanceSlot() = std::make_unique<RenderDevice>(); }

void RenderDevice::SetScreenSize(int32_t width, int32_t height) {
  const bool onScreen = target_ == screen_;
  screen_ = std::make_shared<RenderTexture>(width, height, 24);
  if (onScreen) SetRenderTarget(nullptr);
}

int32_t RenderDevice::GetScreenWidth() const { return screen_->GetWidth(); }
int32_t RenderDevice::GetScreenHeight() const { return screen_->GetHeight(); }

void RenderDevice::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
  target_ = target ? std::move(target) : screen_;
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
  auto toInt = [](float v) { return SaturatingFloor(v + 0.5f); };
  clipX0_ = std::max(0, toInt(viewport_.x));
  clipY0_ = std::max(0, toInt(viewport_.y));
  clipX1_ = std::min(target_->GetWidth(), toInt(viewport_.x + viewport_.width));
  clipY1_ = std::min(target_->GetHeight(), toInt(viewport_.y + viewport_.height));
  if (static_cast<size_t>(target_->GetWidth()) > frag_.size()) frag_.resize(target_->GetWidth());
}

RenderDevice::Saved RenderDevice::SaveState() const {
  return {target_, viewport_, projection_, modelView_};
}

void RenderDevice::RestoreState(Saved s) {
  target_ = s.target;
  viewport_ = s.viewport;
  projection_ = s.projection;
  modelView_ = s.modelView;
  UpdateClip();
}

// ---------------------------------------------------------------------------

void RenderDevice::ResolvePass(Pass& p, const Material& m) {
  const Shader& sh = *m.GetShader();
  p.rs = sh.GetState();
  p.texture = nullptr;
  if (p.rs.program != TextureProgram::VertexColor) p.texture = m.GetMainTexture();
  SetSampler(p);
  auto resolve = [&](const ConstantSource& c) {
    if (c.fromColorProperty) return m.GetColor(c.colorProperty);
    float v[4];
    for (int i = 0; i < 4; ++i) v[i] = c.channelProperty[i].empty() ? c.literal[i] : m.GetFloat(c.channelProperty[i]);
    return Color(v[0], v[1], v[2], v[3]);
  };
  p.constant1 = {255, 255, 255, 255};
  p.mixAlpha = 255;
  if (p.rs.program == TextureProgram::BlendColor) {
    p.constant1 = ToColor32(resolve(p.rs.constant1));
    p.mixAlpha = ToColor32(resolve(p.rs.constant2)).a;
  }
  p.alphaTest = p.rs.alphaFunc != CompareFunc::Always;
  for (int a = 0; a < 256; ++a) p.alphaOk[a] = CompareAlpha(p.rs.alphaFunc, a / 255.0f, p.rs.alphaRef);
  p.standardAlpha = p.rs.blend && p.rs.blendOp == BlendOp::Add && p.rs.srcColor == BlendFactor::SrcAlpha &&
                    p.rs.dstColor == BlendFactor::OneMinusSrcAlpha && p.rs.srcAlpha == BlendFactor::One &&
                    p.rs.dstAlpha == BlendFactor::OneMinusSrcAlpha;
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
  if (pass != 0) return false;
  ResolvePass(pass_, material);
  return true;
}

// ---------------------------------------------------------------------------
// Vertex stage

void RenderDevice::DeviceMatrix(const Matrix4x4& model, float out[12]) const {
  // Viewport: NDC -1..1 onto the viewport rectangle; depth passes through.
  DMat vp{};
  vp.m[0] = viewport_.width * 0.5;
  vp.m[3] = viewport_.x + viewport_.width * 0.5;
  vp.m[5] = viewport_.height * 0.5;
  vp.m[7] = viewport_.y + viewport_.height * 0.5;
  vp.m[10] = 1;
  vp.m[15] = 1;
  const DMat d = vp * DMat::From(projection_) * DMat::From(modelView_) * DMat::From(model);
  for (int i = 0; i < 12; ++i) out[i] = static_cast<float>(d.m[i]);
}

RenderDevice::DevVertex RenderDevice::Transform(const float m[12], const Vector3& p, const Color& c,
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

void RenderDevice::DrawTriangles(std::span<const Vertex> v) {
  RefreshSampler();
  float m[12];
  DeviceMatrix(Matrix4x4::Identity(), m);
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    RasterTriangle(Transform(m, v[i].position, v[i].color, v[i].uv),
                   Transform(m, v[i + 1].position, v[i + 1].color, v[i + 1].uv),
                   Transform(m, v[i + 2].position, v[i + 2].color, v[i + 2].uv));
  }
}

void RenderDevice::DrawQuads(std::span<const Vertex> v) {
  RefreshSampler();
  float m[12];
  DeviceMatrix(Matrix4x4::Identity(), m);
  DevVertex q[4];
  for (size_t i = 0; i + 3 < v.size(); i += 4) {
    for (int k = 0; k < 4; ++k) q[k] = Transform(m, v[i + k].position, v[i + k].color, v[i + k].uv);
    if (TryRasterRect(q)) continue;
    RasterTriangle(q[0], q[1], q[2]);
    RasterTriangle(q[0], q[2], q[3]);
  }
}

void RenderDevice::DrawLines(std::span<const Vertex> v) {
  RefreshSampler();
  float m[12];
  DeviceMatrix(Matrix4x4::Identity(), m);
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    RasterLine(Transform(m, v[i].position, v[i].color, v[i].uv),
               Transform(m, v[i + 1].position, v[i + 1].color, v[i + 1].uv));
  }
}

void RenderDevice::Begin(PrimitiveMode mode) {
  if (inBlock_) throw sys::InvalidOperationException(sys::String("Begin inside an open Begin/End block."));
  inBlock_ = true;
  blockMode_ = mode;
  block_.clear();
}

void RenderDevice::AddVertex(float x, float y, float z) {
  if (!inBlock_) throw sys::InvalidOperationException(sys::String("AddVertex outside Begin/End."));
  block_.push_back({{x, y, z}, pendingColor_, pendingUv_});
}

void RenderDevice::End() {
  if (!inBlock_) throw sys::InvalidOperationException(sys::String("End without Begin."));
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
  const bool hasUv = uvs.size() == pos.size(), hasColor = cols.size() == pos.size();
  auto vert = [&](int32_t i) {
    return Transform(m, pos[i], hasColor ? cols[i] : Color(1, 1, 1, 1), hasUv ? uvs[i] : Vector2{});
  };
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    RasterTriangle(vert(tri[i]), vert(tri[i + 1]), vert(tri[i + 2]));
  }
}

// ---------------------------------------------------------------------------
// Raster stage

void RenderDevice::RasterTriangle(const DevVertex& a, const DevVertex& b, const DevVertex& c) {
  const float area2 = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(area2) > 0.0f) || !std::isfinite(area2)) return;
  const float inv = 1.0f / area2;
  const float e1y = c.y - a.y, e2y = b.y - a.y, e1x = b.x - a.x, e2x = c.x - a.x;
  auto gx = [&](float fa, float fb, float fc) { return ((fb - fa) * e1y - (fc - fa) * e2y) * inv; };
  auto gy = [&](float fa, float fb, float fc) { return ((fc - fa) * e1x - (fb - fa) * e2x) * inv; };
  Span s{};
  s.dz = gx(a.z, b.z, c.z);
  const float dzy = gy(a.z, b.z, c.z);
  s.flat = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b &&
           a.a == b.a && a.a == c.a;
  float dry = 0, dgy = 0, dby = 0, day = 0;
  if (s.flat) {
    s.flatColor = {ToByte(a.r), ToByte(a.g), ToByte(a.b), ToByte(a.a)};
  } else {
    s.dr = gx(a.r, b.r, c.r), dry = gy(a.r, b.r, c.r);
    s.dg = gx(a.g, b.g, c.g), dgy = gy(a.g, b.g, c.g);
    s.db = gx(a.b, b.b, c.b), dby = gy(a.b, b.b, c.b);
    s.da = gx(a.a, b.a, c.a), day = gy(a.a, b.a, c.a);
  }
  s.du = gx(a.u, b.u, c.u);
  const float duy = gy(a.u, b.u, c.u);
  s.dv = gx(a.v, b.v, c.v);
  const float dvy = gy(a.v, b.v, c.v);

  const DevVertex* v0 = &a;
  const DevVertex* v1 = &b;
  const DevVertex* v2 = &c;
  if (v1->y < v0->y) std::swap(v0, v1);
  if (v2->y < v1->y) std::swap(v1, v2);
  if (v1->y < v0->y) std::swap(v0, v1);

  // Rows whose centre lies above the lowest and at or below the highest vertex.
  const int32_t yFirst = std::max(clipY0_, SaturatingFloor(v0->y - 0.5f) + 1);
  const int32_t yLast = std::min(clipY1_ - 1, SaturatingFloor(v2->y - 0.5f));
  for (int32_t y = yFirst; y <= yLast; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    float xa = EdgeX(v0->x, v0->y, v2->x, v2->y, yc);
    float xb = yc <= v1->y ? EdgeX(v0->x, v0->y, v1->x, v1->y, yc) : EdgeX(v1->x, v1->y, v2->x, v2->y, yc);
    if (xa > xb) std::swap(xa, xb);
    // Centres from the left edge (included) to the right edge (excluded).
    const int32_t xFirst = std::max(clipX0_, CeilInt(xa - 0.5f));
    const int32_t xLast = std::min(clipX1_ - 1, CeilInt(xb - 0.5f) - 1);
    if (xFirst > xLast) continue;
    const float ox = static_cast<float>(xFirst) + 0.5f - a.x, oy = yc - a.y;
    Span sp = s;
    sp.z = a.z + s.dz * ox + dzy * oy;
    if (!s.flat) {
      sp.r = a.r + s.dr * ox + dry * oy;
      sp.g = a.g + s.dg * ox + dgy * oy;
      sp.b = a.b + s.db * ox + dby * oy;
      sp.a = a.a + s.da * ox + day * oy;
    }
    sp.u = a.u + s.du * ox + duy * oy;
    sp.v = a.v + s.dv * ox + dvy * oy;
    ShadeSpan(y, xFirst, xLast - xFirst + 1, sp);
  }
}

bool RenderDevice::TryRasterRect(const DevVertex* q) {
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

  const int32_t yFirst = std::max(clipY0_, SaturatingFloor(yb - 0.5f) + 1);
  const int32_t yLast = std::min(clipY1_ - 1, SaturatingFloor(yt - 0.5f));
  const int32_t xFirst = std::max(clipX0_, CeilInt(xl - 0.5f));
  const int32_t xLast = std::min(clipX1_ - 1, CeilInt(xr - 0.5f) - 1);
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
  for (int32_t y = yFirst; y <= yLast; ++y) {
    s.v = bl->v + (static_cast<float>(y) + 0.5f - yb) * dvy;
    ShadeSpan(y, xFirst, xLast - xFirst + 1, s);
  }
  return true;
}

void RenderDevice::RasterLine(const DevVertex& a0, const DevVertex& b0) {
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
  for (int32_t i = std::max(first, xMajor ? clipX0_ : clipY0_);
       i <= std::min(last, (xMajor ? clipX1_ : clipY1_) - 1); ++i) {
    const float t = (static_cast<float>(i) + 0.5f - major0) / len;
    const float minor = xMajor ? a->y + t * (b->y - a->y) : a->x + t * (b->x - a->x);
    const int32_t m = SaturatingFloor(minor);
    const int32_t x = xMajor ? i : m, y = xMajor ? m : i;
    if (x < clipX0_ || x >= clipX1_ || y < clipY0_ || y >= clipY1_) continue;
    auto lerp = [t](float p, float q) { return p + (q - p) * t; };
    s.z = lerp(a->z, b->z);
    s.r = lerp(a->r, b->r), s.g = lerp(a->g, b->g), s.b = lerp(a->b, b->b), s.a = lerp(a->a, b->a);
    s.u = lerp(a->u, b->u), s.v = lerp(a->v, b->v);
    ShadeSpan(y, x, 1, s);
  }
}

// ---------------------------------------------------------------------------
// Fragment stage: colours for the whole span first (one loop per program),
// then the tests, depth and stencil writes and blending.

// The common sprite: one texture row per span (axis-aligned), untinted,
// replaced or alpha-blended, no stencil. Sampling, tests and blending run in
// one loop with the texture position stepped in 16.16 fixed point.
bool RenderDevice::FastSpan(int32_t y, int32_t x0, int32_t n, const Span& s) {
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

  RenderTexture& t = *target_;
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

void RenderDevice::ShadeSpan(int32_t y, int32_t x0, int32_t n, const Span& s) {
  if (FastSpan(y, x0, n, s)) return;
  Color32* frag = frag_.data();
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

  RenderTexture& t = *target_;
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

// ---------------------------------------------------------------------------

void RenderDevice::DrawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture, const Rect& uv,
                               const Color& tint, bool alphaBlend, const RectInt* clip) {
  struct Restore {
    RenderDevice& d;
    Pass pass;
    int32_t x0, y0, x1, y1;
    ~Restore() {
      d.pass_ = std::move(pass);
      d.clipX0_ = x0, d.clipY0_ = y0, d.clipX1_ = x1, d.clipY1_ = y1;
    }
  } restore{*this, pass_, clipX0_, clipY0_, clipX1_, clipY1_};
  Pass gui;
  gui.rs.program = TextureProgram::TextureTimesPrimary;
  gui.rs.bindColor = true;
  gui.rs.zWrite = false;
  gui.rs.zTestAlways = true;
  gui.rs.blend = alphaBlend;
  gui.rs.srcColor = BlendFactor::SrcAlpha;
  gui.rs.dstColor = BlendFactor::OneMinusSrcAlpha;
  gui.rs.srcAlpha = BlendFactor::One;
  gui.rs.dstAlpha = BlendFactor::OneMinusSrcAlpha;
  gui.standardAlpha = alphaBlend;
  gui.alphaOk.fill(true);
  gui.texture = texture;
  SetSampler(gui);
  pass_ = std::move(gui);
  clipX0_ = 0, clipY0_ = 0, clipX1_ = target_->GetWidth(), clipY1_ = target_->GetHeight();
  if (clip) {
    clipX0_ = std::max(clipX0_, clip->x);
    clipY0_ = std::max(clipY0_, clip->y);
    clipX1_ = static_cast<int32_t>(std::min<int64_t>(clipX1_, int64_t(clip->x) + clip->width));
    clipY1_ = static_cast<int32_t>(std::min<int64_t>(clipY1_, int64_t(clip->y) + clip->height));
  }
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  const DevVertex q[4] = {{x0, y0, 0, tint.r, tint.g, tint.b, tint.a, u0, v0},
                          {x1, y0, 0, tint.r, tint.g, tint.b, tint.a, u1, v0},
                          {x1, y1, 0, tint.r, tint.g, tint.b, tint.a, u1, v1},
                          {x0, y1, 0, tint.r, tint.g, tint.b, tint.a, u0, v1}};
  if (!TryRasterRect(q)) {
    RasterTriangle(q[0], q[1], q[2]);
    RasterTriangle(q[0], q[2], q[3]);
  }
}

void RenderDevice::Clear(bool clearDepth, bool clearColor, const Color& color, bool clearStencil) {
  RenderTexture& t = *target_;
  const size_t n = static_cast<size_t>(t.GetWidth()) * t.GetHeight();
  if (clearColor) std::fill(t.MutableData(), t.MutableData() + n, ToColor32(color));
  if (clearDepth && t.HasDepth()) std::fill(t.DepthData(), t.DepthData() + n, kFarDepth);
  if (clearStencil && t.HasStencil()) std::fill(t.StencilData(), t.StencilData() + n, uint8_t{0});
}

void RenderDevice::ReadPixels(const RectInt& source, Texture2D& dst, int32_t dx, int32_t dy) const {
  const RenderTexture& t = *target_;
  int32_t x0 = std::max(0, source.x), y0 = std::max(0, source.y);
  const int64_t x1 = std::min<int64_t>(t.GetWidth(), int64_t(source.x) + source.width);
  const int64_t y1 = std::min<int64_t>(t.GetHeight(), int64_t(source.y) + source.height);
  if (x1 <= x0 || y1 <= y0) return;
  // Cutting the source moves the destination with it.
  dx += x0 - source.x;
  dy += y0 - source.y;
  const int32_t w = static_cast<int32_t>(x1 - x0), h = static_cast<int32_t>(y1 - y0);
  if (dx < 0 || dy < 0 || int64_t(dx) + w > dst.GetWidth() || int64_t(dy) + h > dst.GetHeight()) {
    throw sys::ArgumentException(sys::String("ReadPixels: the block does not fit the destination texture."));
  }
  std::vector<Color32> all = dst.GetPixels32();
  for (int32_t r = 0; r < h; ++r) {
    std::memcpy(all.data() + static_cast<size_t>(dy + r) * dst.GetWidth() + dx,
                t.Data() + static_cast<size_t>(y0 + r) * t.GetWidth() + x0, static_cast<size_t>(w) * 4);
  }
  dst.SetPixels32(all);
}

std::shared_ptr<Texture2D> RenderDevice::CaptureScreen() const {
  auto tex = std::make_shared<Texture2D>(screen_->GetWidth(), screen_->GetHeight(), TextureFormat::ARGB32);
  const size_t n = static_cast<size_t>(screen_->GetWidth()) * screen_->GetHeight();
  tex->SetPixels32(std::span<const Color32>(screen_->Data(), n));
  return tex;
}

void RenderDevice::RenderCameras() {
  std::vector<Camera*> order = cameras_;
  std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) { return a->GetDepth() < b->GetDepth(); });
  for (Camera* c : order) {
    if (c->IsEnabled()) c->Render();
  }
}

}  // namespace engine
