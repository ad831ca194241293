// Graphics: indexed triangle lists with or without an image, and the two
// image operations built on them (a repeated image, an angular sweep).

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshBuilder.h"
#include "framework/graphics/MeshManager.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/OrvelMath.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// Flat arrays of vertices, texture coordinates and indices are checked, transformed and copied
// into static buffers, then submitted once per render pass, to a mesh builder or straight to the
// render device. The repeat and arc draws only work out geometry and hand it to DrawPolygons. The
// arc draw cuts the image's rectangle along two rays from its centre and fans triangles over the
// outline between them, marking dropped corners with a NaN angle. As the buffers are static, one
// polygon draw must finish before another begins.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Buffers shared by every call (polygon drawing is not re-entrant).
struct PolygonScratch {
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector2> uvs;
  std::vector<engine::Color> colors;
  std::vector<engine::Vertex> gui;
  // Kept apart from the buffers above because DrawImageArc passes them as spans to DrawPolygons,
  // which refills the others while still reading these.
  std::vector<float> fanVerts, fanUvs;
  std::vector<int32_t> fanIndices;
};
PolygonScratch& scratch() {
  static PolygonScratch s;
  return s;
}

// True tells the caller to return without drawing; the log line depends on Config::PRINT.
bool LogNullImage(const std::shared_ptr<Image>& image) {
  if (image) return false;
  if (Config::PRINT.load()) Log::Info(String(u"[drawImage] image=null"), nullptr);
  return true;
}

// One record of a sweep: position, angle, texture position.
struct SweepPoint {
  // angle is NaN for a corner outside the sweep; u and v are in texture pixels.
  float x = 0, y = 0, angle = 0, u = 0, v = 0;
};

}  // namespace

void Graphics::DrawPolygons(const std::shared_ptr<Image>& image, std::span<const float> verticies,
                            std::span<const float> texCoords, std::span<const int32_t> colors,
                            std::span<const int32_t> indicies, std::span<const float> pivot) {
  report("DrawPolygons", static_cast<float>(verticies.size() / 3), static_cast<float>(indicies.size()), 0, 0, nullptr,
         image.get());
  const size_t n = verticies.size() / 3;
  // Checked before any render state is pushed, and relied on by the lookups below: 12 floats give
  // n = 4, so index 4 throws.
  for (const int32_t index : indicies) {
    if (index < 0 || static_cast<size_t>(index) >= n) {
      throw sys::IndexOutOfRangeException(u"Index was outside the bounds of the array.");
    }
  }
  const bool textured = image && !texCoords.empty();
  if (textured && texCoords.size() < 2 * n) throw sys::IndexOutOfRangeException(u"Index was outside the bounds of the array.");
  if (!colors.empty() && colors.size() < n) throw sys::IndexOutOfRangeException(u"Index was outside the bounds of the array.");

  float px = 0, py = 0;
  if (pivot.size() >= 2) {
    px = pivot[0];
    py = pivot[1];
  } else {
    // Without a pivot the smallest x and y are used, moved in by half of imageExpand_: vertices at
    // x 10, 20 and 30 with imageExpand_ 2 give px = 11.
    px = py = std::numeric_limits<float>::max();
    for (size_t k = 0; k < n; ++k) {
      px = std::min(px, verticies[3 * k]);
      py = std::min(py, verticies[3 * k + 1]);
    }
    px += imageExpand_ / 2;
    py += imageExpand_ / 2;
  }
  float mx = px, my = py;
  // The call may move the point it is given, and the vertices then follow by the same offset: a
  // pivot moved from 10 to 0 gives shiftX = -10.
  beginRenderMatrix(mx, my);
  const auto closing = sys::ScopeGuard([this] { endRenderMatrix(); });
  const float shiftX = mx - px, shiftY = my - py;

  if (image) ImageCheckUse(image.get());
  PolygonScratch& s = scratch();
  s.positions.resize(n);
  s.uvs.assign(n, engine::Vector2{});
  s.colors.resize(n);
  const engine::Texture2D* texture = image ? image->GetImage().get() : nullptr;
  // An image without a texture is still drawn, but as an untextured shape.
  const bool useUv = textured && texture != nullptr;
  if (useUv) {
    const auto tw = static_cast<float>(texture->GetWidth()), th = static_cast<float>(texture->GetHeight());
    // texCoords count rows from the top while v runs from the bottom: row 64 in a texture 256 high
    // gives (256 - 64) / 256 = 0.75.
    for (size_t k = 0; k < n; ++k) s.uvs[k] = {texCoords[2 * k] / tw, (th - texCoords[2 * k + 1]) / th};
  }
  for (size_t k = 0; k < n; ++k) {
    const auto p = GetTransPointGL(verticies[3 * k] + shiftX, verticies[3 * k + 1] + shiftY);
    s.positions[k] = {p[0], p[1], verticies[3 * k + 2]};
    if (!colors.empty()) {
      s.colors[k] = ArgbToColor(colors[k]);
    } else {
      s.colors[k] = image ? engine::Color{1, 1, 1, 1} : ArgbToColor(color_);
    }
  }
  // The image's own queue is added for this draw alone. Its guard is declared after the matrix
  // guard, so the queue is popped before the matrix ends, also on a throw.
  const int32_t ownQueue = useUv ? image->GetRenderQueue() : 0;
  if (ownQueue != 0) PushRenderQueue(renderQueue_ + ownQueue);
  const auto popQueue = sys::ScopeGuard([this, ownQueue] {
    if (ownQueue != 0) PopRenderQueue();
  });
  UpdateGLClip();
  const std::shared_ptr<Image> t = useUv ? image : nullptr;
  auto passes = GetRenderPass(t.get(), s.colors);
  MaterialManager& mm = MaterialManager::GetInstance();
  for (RenderPass& pass : passes) {
    const std::span<const engine::Color> c = t ? pass.Begin() : pass.BeginShape();
    const auto ending = sys::ScopeGuard([&pass] { pass.End(); });
    // The material takes a single alpha, so the vertex alphas are averaged: 1, 1, 1 and 0 give
    // 0.75. Values just under 1 are snapped so that rounding does not leave an opaque polygon
    // below it.
    float alpha = 0;
    for (size_t k = 0; k < n; ++k) alpha += c[k].a;
    alpha = n > 0 ? alpha / static_cast<float>(n) : 1;
    if (alpha >= 0.999f) alpha = 1;
    const std::shared_ptr<Material> material =
        pass.Material ? mm.GetMaterial(*pass.Material, t)
                      : mm.GetMaterial(*this, t, c, alpha, false, pass.OpaqueTransOrder(), false, false, false);
    if (!IsRenderGUIMode()) {
      MeshManager* manager = GetMeshManager();
      if (manager == nullptr) throw sys::InvalidOperationException(String(u"メッシュマネージャーがありません"));
      MeshBuilder& builder = manager->GetMeshBuilder(material);
      builder.ReadyAddition();
      for (size_t k = 0; k < n; ++k) {
        if (useUv) {
          builder.AddVertex(s.positions[k], s.uvs[k].x, s.uvs[k].y, c[k]);
        } else {
          builder.AddVertex(s.positions[k], c[k]);
        }
      }
      builder.AddIndicies(indicies);
    } else {
      material->SetPass(0);
      s.gui.clear();
      // This draw takes no index list, so shared vertices are repeated: a quad of 4 vertices and 6
      // indices becomes 6 entries.
      for (const int32_t index : indicies) {
        const auto k = static_cast<size_t>(index);
        s.gui.push_back({s.positions[k], c[k], s.uvs[k]});
      }
      engine::RenderDevice::Instance().DrawTriangles(s.gui);
      if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(image, 1);
    }
  }
  if (useUv) {
    float area = 0;
    // The area is measured in the texture, not on the screen. Each triangle is truncated by
    // itself, so two of 10.5 add up to 20; one or two leftover indices are ignored.
    for (size_t i = 0; i + 2 < indicies.size(); i += 3) {
      const auto a = static_cast<size_t>(indicies[i]), b = static_cast<size_t>(indicies[i + 1]),
                 c = static_cast<size_t>(indicies[i + 2]);
      area += std::trunc(OrvelMath::GetTriangleArea(texCoords[2 * a], texCoords[2 * a + 1], texCoords[2 * b],
                                                    texCoords[2 * b + 1], texCoords[2 * c], texCoords[2 * c + 1]));
    }
    noteImageDrawn(*image, area);
  } else if (Config::COUNT_ENABLE.load()) {
    ++Config::drawShapeCount_;
  }
}

void Graphics::DrawImageRepeat(const std::shared_ptr<Image>& image, float x, float y, int32_t sx, int32_t sy,
                               int32_t width, int32_t height) {
  if (LogNullImage(image)) return;
  ImageCheckUse(image.get());
  // Coordinates past the texture's edge repeat the image only in this mode: a width of 160 over 64
  // pixels runs u from 0 to 2.5. The mode stays set after the call.
  if (image->GetImage()) image->GetImage()->SetWrapMode(engine::TextureWrapMode::Repeat);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const auto fx = static_cast<float>(sx), fy = static_cast<float>(sy);
  const float verts[12] = {x, y, 0, x + w, y, 0, x + w, y + h, 0, x, y + h, 0};
  const float uvs[8] = {fx, fy, fx + w, fy, fx + w, fy + h, fx, fy + h};
  static constexpr int32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  DrawPolygons(image, verts, uvs, {}, kQuad, {});
}

void Graphics::DrawImageArc(const std::shared_ptr<Image>& image, float x, float y, float startAngle, float arcAngle) {
  if (LogNullImage(image)) return;
  ImageCheckUse(image.get());
  DrawImageArc(image, x, y, 0, 0, image->GetWidth(), image->GetHeight(), startAngle, arcAngle);
}

// Angles are in degrees, with 0 to the right and growing anticlockwise. A sweep from 0 to 90 fans
// from the centre over the middle of the right edge, the top right corner and the middle of the
// top edge.
void Graphics::DrawImageArc(const std::shared_ptr<Image>& image, float x, float y, int32_t sx, int32_t sy,
                            int32_t width, int32_t height, float startAngle, float arcAngle) {
  if (LogNullImage(image)) return;
  report("DrawImageArc", x, y, static_cast<float>(width), static_cast<float>(height), nullptr, image.get());
  ImageCheckUse(image.get());
  const float a = std::min(std::abs(arcAngle), 360.0f);
  // Written as a negation so that a NaN arc returns as well.
  if (!(a >= 0.1f)) return;
  const float e = imageExpand_;
  const float rl = x - e / 2, rt = y - e / 2, rw = static_cast<float>(width) + e, rh = static_cast<float>(height) + e;
  const float rr = rl + rw, rb = rt + rh;
  const auto fsx = static_cast<float>(sx), fsy = static_cast<float>(sy);
  const auto fw = static_cast<float>(width), fh = static_cast<float>(height);
  PolygonScratch& s = scratch();
  // The unexpanded corner is passed explicitly because a partial fan need not reach the
  // rectangle's top left.
  const float pivot[2] = {x, y};
  if (a >= 360) {
    // A full turn would start and end on one edge point: the whole rectangle.
    const float verts[12] = {rl, rt, 0, rr, rt, 0, rr, rb, 0, rl, rb, 0};
    const float uvs[8] = {fsx, fsy, fsx + fw, fsy, fsx + fw, fsy + fh, fsx, fsy + fh};
    static constexpr int32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawPolygons(image, verts, uvs, {}, kQuad, pivot);
    return;
  }
  const float sweep = std::fmod(a, 360.0f);
  // A negative arc is drawn forwards from its far end: start 90 with arc -30 becomes start 60 with
  // a sweep of 30.
  float start = arcAngle < 0 ? startAngle + arcAngle : startAngle;
  while (start < 0) start += 360;

  // Slots 0 to 3 are the corners, 4 the start and 5 the end, until the sort reorders them.
  std::array<SweepPoint, 6> p;
  p[0] = {rl, rt, 0, fsx, fsy};
  p[1] = {rr, rt, 0, fsx + fw, fsy};
  p[2] = {rr, rb, 0, fsx + fw, fsy + fh};
  p[3] = {rl, rb, 0, fsx, fsy + fh};
  const float cx = rl + rw / 2, cy = rt + rh / 2;
  const float tx = fsx + fw / 2 - 0.01f, ty = fsy + fh / 2 - 0.01f;
  // The half unit of slack keeps hits that rounding puts just outside the rectangle.
  const auto accepted = [&](float qx, float qy) {
    return !std::isnan(qx) && !std::isnan(qy) && OrvelMath::CheckHitPointRect(qx, qy, rl - 0.5f, rt - 0.5f, rw + 1, rh + 1);
  };
  // Tries the left or right side the ray points to, then the top or bottom. In a 100 by 20
  // rectangle at 60 degrees the right side would be met 86.6 above the centre, which is rejected;
  // the top is met 5.8 to the right. The texture point follows the same direction from the texture
  // centre.
  const auto edgePoint = [&](float angle, SweepPoint& out) {
    const float cs = FastMath::Cos(angle), sn = FastMath::Sin(angle);
    const float dx = cs, dy = -sn;
    float qx = kNaN, qy = kNaN, ux = kNaN, uy = kNaN;
    if (cs != 0) {
      const float side = cs < 0 ? rl : rr, texSide = cs < 0 ? fsx : fsx + fw;
      OrvelMath::GetCrossLine(cx, cy, cx + dx, cy + dy, side, rt, side, rb, qx, qy);
      OrvelMath::GetCrossLine(tx, ty, tx + dx, ty + dy, texSide, fsy, texSide, fsy + fh, ux, uy);
      if (accepted(qx, qy)) {
        out = {qx, qy, 0, ux, uy};
        return true;
      }
    }
    if (sn != 0) {
      const float side = sn > 0 ? rt : rb, texSide = sn > 0 ? fsy : fsy + fh;
      OrvelMath::GetCrossLine(cx, cy, cx + dx, cy + dy, rl, side, rr, side, qx, qy);
      OrvelMath::GetCrossLine(tx, ty, tx + dx, ty + dy, fsx, texSide, fsx + fw, texSide, ux, uy);
      if (accepted(qx, qy)) {
        out = {qx, qy, 0, ux, uy};
        return true;
      }
    }
    return false;
  };
  if (!edgePoint(start, p[4]) || !edgePoint(start + sweep, p[5])) return;
  for (SweepPoint& q : p) q.angle = OrvelMath::VecToAngle(q.x - cx, q.y - cy);
  const float base = p[4].angle;
  for (SweepPoint& q : p) q.angle -= base;
  const float end = p[5].angle;
  for (size_t i = 0; i < 4; ++i) {
    const float ang = p[i].angle;
    // A negative end means the sweep passes the point where angles wrap. With the start at 350 and
    // the end at 20, end is -330: a corner at 10 becomes -340 and stays, one at 100 becomes -250
    // and goes.
    const bool keep = end > 0 ? (ang >= 0 && ang <= end) : (ang >= 0 || ang <= end);
    if (!keep) p[i].angle = kNaN;
  }
  // Makes the kept angles ascend, -340 and -330 becoming 20 and 30; NaN fails the test and stays
  // NaN.
  for (SweepPoint& q : p) {
    if (q.angle < 0) q.angle += 360;
  }
  const SweepPoint endPoint = p[5];
  // NaN is sorted last explicitly, since a plain less-than is no valid ordering with NaN present.
  std::stable_sort(p.begin(), p.end(), [](const SweepPoint& l, const SweepPoint& r) {
    if (std::isnan(l.angle)) return false;
    if (std::isnan(r.angle)) return true;
    return l.angle < r.angle;
  });
  // m is at most 5, so p[m] stays inside the array. With one corner kept the order is start,
  // corner, end, then NaN: m is 3 and slot 3 repeats the end point, which adds a triangle without
  // area. With four corners kept, slot 5 is simply rewritten.
  size_t m = 0;
  for (size_t i = 0; i < 5; ++i) m += std::isnan(p[i].angle) ? 0 : 1;
  p[m] = endPoint;
  s.fanVerts.assign({cx, cy, 0});
  s.fanUvs.assign({tx, ty});
  for (size_t i = 0; i <= m; ++i) {
    s.fanVerts.insert(s.fanVerts.end(), {p[i].x, p[i].y, 0});
    s.fanUvs.insert(s.fanUvs.end(), {p[i].u, p[i].v});
  }
  s.fanIndices.clear();
  // Vertex 0 is the centre and m + 1 outline points follow, so the highest index used, m + 1, is
  // the last vertex.
  for (int32_t k = 1; k <= static_cast<int32_t>(m); ++k) s.fanIndices.insert(s.fanIndices.end(), {0, k, k + 1});
  DrawPolygons(image, s.fanVerts, s.fanUvs, {}, s.fanIndices, pivot);
}

}  // namespace orvel
