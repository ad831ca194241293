// Graphics: the shape primitives.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshManager.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/OrvelMath.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// Each primitive works out its corner points and hands them to drawShape, which submits them once
// per render pass, as an indexed mesh or as an immediate vertex list. Primitives that build their
// own points keep a fixed order, FillClipRect aside: begin the render matrix, which may move the
// origin, update the clip, transform the points, draw, count. The overloads with a colour set it,
// call the plain version and put the old one back. DrawLine also leaves its edges in
// lastLinePoints_, from which the next line of a line graph closes the joint.
constexpr int32_t kQuads = static_cast<int32_t>(engine::PrimitiveMode::Quads);
constexpr int32_t kTriangles = static_cast<int32_t>(engine::PrimitiveMode::Triangles);
constexpr int32_t kLines = static_cast<int32_t>(engine::PrimitiveMode::Lines);
constexpr int32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr int32_t kTriangleIndices[3] = {0, 1, 2};
// Corners 0 to 3 are the outer rectangle and 4 to 7 the inner one. Each side takes two triangles,
// the first side being 0 1 5 and 0 5 4.
constexpr int32_t kRectIndices[24] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};

// Scratch shared by every call (the primitives are not re-entrant).
struct Scratch {
  // drawShape reads these through spans, so they must not be refilled before it returns.
  std::vector<engine::Vector3> mesh, gui;
  std::vector<int32_t> indices;
  std::vector<float> angles;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

// The colour overloads: the colour holds for one call.
template <class F>
void withColor(Graphics& g, int32_t color, F&& draw) {
  const int32_t saved = g.GetColor();
  g.SetColor(color);
  draw();
  g.SetColor(saved);
}

// Normalises an arc: start within [0, 360), arc within [0, 360].
void normaliseArc(float& start, float& arc) {
  // The arc is clamped, not reduced modulo 360, so that a full turn stays 360 instead of becoming
  // 0.
  arc = std::clamp(arc, -360.0f, 360.0f);
  start = std::fmod(start, 360.0f);
  if (start < 0) start += 360;
  // A negative arc is turned round to run from its far end: start 90 with arc -30 becomes start 60
  // with arc 30.
  if (arc < 0) {
    start += arc;
    arc = -arc;
  }
}

// a0 = start, then the multiples of step after it, capped at end.
void arcAngles(float start, float end, float step, std::vector<float>& out) {
  out.clear();
  out.push_back(start);
  // An empty arc yields the start angle alone, from which the callers build no triangle.
  if (!(start < end)) return;
  float a = step * (1 + std::trunc((start + step) / step));
  if (a < start) a += step;
  for (;;) {
    // The last angle is exactly end, and is added once: with step 8 and end 30, 24 is followed by
    // 30 and not by 32.
    const float capped = std::min(a, end);
    out.push_back(capped);
    if (capped >= end) break;
    a += step;
  }
}

}  // namespace

// Called once per shape, however many passes it takes. FillRoundRect adds seven, because each of
// its parts counts itself.
void Graphics::countShape() {
  if (Config::COUNT_ENABLE.load()) ++Config::drawShapeCount_;
}

// meshVerts and meshIdx serve the mesh builder; guiVerts, already laid out for guiMode, serves the
// immediate draw. No point is transformed here, so callers pass GetTransPointGL or GetTransRectGL
// results. guiTriangle is an extra that appears in GUI mode only.
void Graphics::drawShape(std::span<const engine::Vector3> meshVerts, std::span<const int32_t> meshIdx,
                         std::span<const engine::Vector3> guiVerts, int32_t guiMode, const char16_t* logName,
                         std::span<const engine::Vector3> guiTriangle) {
  const engine::Color current = ArgbToColor(color_);
  auto passes = GetRenderPass(current);
  for (RenderPass& pass : passes) {
    const engine::Color c = pass.BeginShape().front();
    const auto ending = sys::ScopeGuard([&pass] { pass.End(); });
    MaterialManager& mm = MaterialManager::GetInstance();
    const std::shared_ptr<orvel::Material> material =
        pass.Material ? mm.GetMaterial(*pass.Material, nullptr)
                      : mm.GetMaterial(*this, nullptr, c.a, false, -1, false, false, false);
    if (!IsRenderGUIMode()) {
      // Outside GUI mode a mesh manager is required; the throw still ends the pass through its
      // guard.
      MeshManager* manager = GetMeshManager();
      if (manager == nullptr) throw sys::InvalidOperationException(String(u"メッシュマネージャーがありません"));
      MeshBuilder& builder = manager->GetMeshBuilder(material);
      builder.ReadyAddition();
      for (const engine::Vector3& v : meshVerts) builder.AddVertex(v, c);
      if (!meshIdx.empty()) builder.AddIndicies(meshIdx);
    } else {
      material->SetPass(0);
      engine::RenderDevice& d = engine::RenderDevice::Instance();
      d.Begin(static_cast<engine::PrimitiveMode>(guiMode));
      d.SetVertexColor(c);
      for (const engine::Vector3& v : guiVerts) d.AddVertex(v.x, v.y, v.z);
      d.End();
      if (!guiTriangle.empty()) {
        // The extra triangle needs its own Begin and End, since guiMode may be another kind of
        // primitive.
        d.Begin(engine::PrimitiveMode::Triangles);
        d.SetVertexColor(c);
        for (const engine::Vector3& v : guiTriangle) d.AddVertex(v.x, v.y, v.z);
        d.End();
      }
      if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(String(logName), 1);
    }
  }
}

void Graphics::FillRect(float x, float y, float width, float height) {
  report("FillRect", x, y, width, height);
  // May change x and y, so it has to come before the corners are worked out. The guard ends the
  // matrix even if drawShape throws.
  beginRenderMatrix(x, y);
  const auto closing = sys::ScopeGuard([this] { endRenderMatrix(); });
  UpdateGLClip();
  std::array<engine::Vector3, 4> v;
  GetTransRectGL(x, y, width, height, v, true, nullptr);
  drawShape(v, kQuadIndices, v, kQuads, u"* FillRect");
  countShape();
}

void Graphics::FillRect(float x, float y, float width, float height, int32_t color) {
  withColor(*this, color, [&] { FillRect(x, y, width, height); });
}

// Draws in white and takes its arguments as they are: no render matrix is begun, the clip is not
// updated, and the shape is neither reported nor counted.
void Graphics::FillClipRect(float x, float y, float width, float height) {
  std::array<engine::Vector3, 4> v;
  GetTransRectGL(x, y, width, height, v, false, nullptr);
  const int32_t saved = color_;
  SetColor(WHITE);
  const auto restore = sys::ScopeGuard([this, saved] { SetColor(saved); });
  drawShape(v, kQuadIndices, v, kQuads, u"* FillClipRect");
}

void Graphics::DrawRect(float x, float y, float width, float height) {
  report("DrawRect", x, y, width, height);
  beginRenderMatrix(x, y);
  const auto closing = sys::ScopeGuard([this] { endRenderMatrix(); });
  UpdateGLClip();
  std::array<engine::Vector3, 4> outer, inner;
  // Makes a border one unit thick that includes the far row and column: x 10 with width 20 gives
  // outer edges at 10 and 31 and inner ones at 11 and 30.
  GetTransRectGL(x, y, width + 1, height + 1, outer, true, nullptr);
  GetTransRectGL(x + 1, y + 1, width - 1, height - 1, inner, true, nullptr);
  Scratch& s = scratch();
  s.mesh.assign(outer.begin(), outer.end());
  s.mesh.insert(s.mesh.end(), inner.begin(), inner.end());
  s.gui.clear();
  for (size_t k = 0; k < 4; ++k) {
    // Wraps round, so that the fourth side leads back to corner 0.
    const size_t k1 = (k + 1) % 4;
    s.gui.insert(s.gui.end(), {outer[k], outer[k1], inner[k1], inner[k]});
  }
  drawShape(s.mesh, kRectIndices, s.gui, kQuads, u"* DrawRect");
  countShape();
}

void Graphics::DrawRect(float x, float y, float width, float height, int32_t color) {
  withColor(*this, color, [&] { DrawRect(x, y, width, height); });
}

void Graphics::DrawLine(float x1, float y1, float x2, float y2, float lineWidth) {
  report("DrawLine", x1, y1, x2, y2);
  // A level or upright line of width 1 is a rectangle that includes both ends: x from 10 to 20 is
  // 11 wide. A line graph may not take this path, because it does not record lastLinePoints_ for
  // the next joint.
  if (lineWidth == 1 && !beginLineGraph_ && (x2 - x1 == 0 || y2 - y1 == 0)) {
    FillRect(x1, y1, (x2 - x1) + 1, (y2 - y1) + 1);
    return;
  }
  float sx = x1, sy = y1;
  beginRenderMatrix(sx, sy);
  const auto closing = sys::ScopeGuard([this] { endRenderMatrix(); });
  // The end follows the start by the same offset, so the line keeps its length and direction.
  const float ex = sx + (x2 - x1), ey = sy + (y2 - y1);
  UpdateGLClip();
  const float dx = ex - sx, dy = ey - sy;
  const float len = std::sqrt(dx * dx + dy * dy);
  // A line too short to have a direction gets a zero normal, which gives a quad without area
  // instead of a division by zero.
  const float nx = len > 0.00001f ? dy / len : 0, ny = len > 0.00001f ? -dx / len : 0;
  // Divides the width between the two sides: 3 gives h = 1, so one unit on the a side and two on
  // the b side. A width of 1 lies wholly on the b side.
  const float h = std::trunc(lineWidth / 2);
  const float ax = -nx * h, ay = -ny * h, bx = nx * (lineWidth - h), by = ny * (lineWidth - h);
  std::array<engine::Vector3, 4> v = {engine::Vector3{sx + ax, sy + ay, 0}, engine::Vector3{ex + ax, ey + ay, 0},
                                      engine::Vector3{ex + bx, ey + by, 0}, engine::Vector3{sx + bx, sy + by, 0}};
  GetTransPointGL(v);
  // The joint with the previous line of a line graph (drawn at once only):
  // where this line's a-edges (or b-edges) cross the previous ones, the
  // triangle over the outer corner.
  std::array<engine::Vector3, 3> joint;
  size_t jointSize = 0;
  // A joint needs this line to start exactly where the last one ended. Entries 0 to 3 are the last
  // line's ends, 4 to 7 its a-edge and 8 to 11 its b-edge.
  if (beginLineGraph_ && IsRenderGUIMode() && lastLinePoints_.size() == 12 && lastLinePoints_[2] == x1 &&
      lastLinePoints_[3] == y1) {
    const std::vector<float>& lp = lastLinePoints_;
    const sys::FloatArray cross(2);
    std::array<float, 4> tri{};
    // Edges that cross lie on the inside of the bend, so the gap is on the other side: crossing
    // a-edges are joined to the two b corners, and crossing b-edges to the two a corners.
    if (OrvelMath::CheckHitLine(x1 + ax, y1 + ay, x2 + ax, y2 + ay, lp[4], lp[5], lp[6], lp[7], cross)) {
      tri = {x1 + bx, y1 + by, lp[10], lp[11]};
      jointSize = 3;
    } else if (OrvelMath::CheckHitLine(x1 + bx, y1 + by, x2 + bx, y2 + by, lp[8], lp[9], lp[10], lp[11], cross)) {
      tri = {x1 + ax, y1 + ay, lp[6], lp[7]};
      jointSize = 3;
    }
    if (jointSize != 0) {
      // The crossing was found in the caller's coordinates; the offset and the transform are
      // applied only to the finished triangle.
      const float shiftX = sx - x1, shiftY = sy - y1;
      joint = {engine::Vector3{cross[0] + shiftX, cross[1] + shiftY, 0}, engine::Vector3{tri[0] + shiftX, tri[1] + shiftY, 0},
               engine::Vector3{tri[2] + shiftX, tri[3] + shiftY, 0}};
      GetTransPointGL(joint);
    }
  }
  drawShape(v, kQuadIndices, v, kQuads, u"* DrawLine", std::span<const engine::Vector3>(joint.data(), jointSize));
  // Written after the joint, which still reads the previous line from it. The values stay in the
  // caller's coordinates so that the next x1 and y1 can be compared with them directly.
  lastLinePoints_ = {x1, y1, x2, y2, x1 + ax, y1 + ay, x2 + ax, y2 + ay, x1 + bx, y1 + by, x2 + bx, y2 + by};
  countShape();
}

void Graphics::DrawLine(float x1, float y1, float x2, float y2, float lineWidth, int32_t color) {
  withColor(*this, color, [&] { DrawLine(x1, y1, x2, y2, lineWidth); });
}

void Graphics::FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  report("FillTriangle", x1, y1, x2, y2);
  float sx = x1, sy = y1;
  beginRenderMatrix(sx, sy);
  const auto closing = sys::ScopeGuard([this] { endRenderMatrix(); });
  UpdateGLClip();
  // The other corners follow the first one. x1 and y1 must keep the caller's values for this,
  // hence the separate sx and sy.
  x2 += sx - x1;
  y2 += sy - y1;
  x3 += sx - x1;
  y3 += sy - y1;
  const auto p1 = GetTransPointGL(sx, sy), p2 = GetTransPointGL(x2, y2), p3 = GetTransPointGL(x3, y3);
  const engine::Vector3 v[3] = {{p1[0], p1[1], 0}, {p2[0], p2[1], 0}, {p3[0], p3[1], 0}};
  drawShape(v, kTriangleIndices, v, kTriangles, u"* FillTriangle");
  countShape();
}

void Graphics::FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int32_t color) {
  withColor(*this, color, [&] { FillTriangle(x1, y1, x2, y2, x3, y3); });
}

void Graphics::FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  FillTriangle(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
               static_cast<float>(x3), static_cast<float>(y3));
}

void Graphics::FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t color) {
  withColor(*this, color, [&] { FillTriangle(x1, y1, x2, y2, x3, y3); });
}

// Builds a band of inner and outer points in pairs. lineWidth reaches inwards from the ellipse
// that fills the rectangle.
void Graphics::DrawArc(float x, float y, float width, float height, float startAngle, float arcAngle,
                       float lineWidth) {
  report("DrawArc", x, y, width, height);
  beginRenderMatrix(x, y);
  const auto closing = sys::ScopeGuard([this] { endRenderMatrix(); });
  normaliseArc(startAngle, arcAngle);
  const float end = startAngle + arcAngle;
  UpdateGLClip();
  const float cx = x + width / 2, cy = y + height / 2, rx = width / 2, ry = height / 2;
  // Larger ellipses get more segments: 100 by 100 gives (400 / 50 + 1) * 8 + 8 = 80, a step of 4.5
  // degrees, while a size near zero gives 16, a step of 22.5.
  const float n = std::trunc(((width + height) * 2 / 50 + 1) * 8 + 8);
  Scratch& s = scratch();
  arcAngles(startAngle, end, 360.0f / n, s.angles);
  s.mesh.clear();
  s.indices.clear();
  s.gui.clear();
  for (size_t i = 0; i < s.angles.size(); ++i) {
    const float a = s.angles[i], cs = FastMath::Cos(a), sn = FastMath::Sin(a);
    // The sine is subtracted because y grows downwards here, which makes angles run anticlockwise.
    const auto in = GetTransPointGL(cx + (rx - lineWidth) * cs, cy - (ry - lineWidth) * sn);
    const auto out = GetTransPointGL(cx + rx * cs, cy - ry * sn);
    s.mesh.push_back({in[0], in[1], 0});
    s.mesh.push_back({out[0], out[1], 0});
    if (i == 0) continue;
    // Pair i sits at 2i (inner) and 2i + 1 (outer), so u is the previous outer point: i = 1 gives
    // the triangles 0 1 3 and 0 3 2.
    const auto u = static_cast<int32_t>(2 * i - 1);
    s.indices.insert(s.indices.end(), {u - 1, u, u + 2, u - 1, u + 2, u + 1});
    const size_t p = s.mesh.size() - 4;
    s.gui.insert(s.gui.end(), {s.mesh[p], s.mesh[p + 2], s.mesh[p + 3], s.mesh[p + 1]});
  }
  // With no width the quads have no area, so the immediate draw reads each four points as two line
  // segments along the arc.
  drawShape(s.mesh, s.indices, s.gui, lineWidth == 0 ? kLines : kQuads, u"* DrawArc");
  countShape();
}

void Graphics::FillArc(float x, float y, float width, float height, float startAngle, float arcAngle) {
  report("FillArc", x, y, width, height);
  beginRenderMatrix(x, y);
  const auto closing = sys::ScopeGuard([this] { endRenderMatrix(); });
  normaliseArc(startAngle, arcAngle);
  const float end = startAngle + arcAngle;
  UpdateGLClip();
  const float cx = x + width / 2, cy = y + height / 2, rx = width / 2, ry = height / 2;
  Scratch& s = scratch();
  // The step is 8 degrees at any size, unlike in DrawArc.
  arcAngles(startAngle, end, 8, s.angles);
  s.mesh.clear();
  s.indices.clear();
  s.gui.clear();
  const auto c = GetTransPointGL(cx, cy);
  s.mesh.push_back({c[0], c[1], 0});
  for (size_t i = 0; i < s.angles.size(); ++i) {
    const float a = s.angles[i];
    const auto p = GetTransPointGL(cx + rx * FastMath::Cos(a), cy - ry * FastMath::Sin(a));
    s.mesh.push_back({p[0], p[1], 0});
    if (i == 0) continue;
    // Vertex 0 is the centre and angle i sits at i + 1, so i = 1 gives the triangle 0 1 2; the GUI
    // list below repeats the same points without indices.
    const auto k = static_cast<int32_t>(i - 1);
    s.indices.insert(s.indices.end(), {0, k + 1, k + 2});
    s.gui.insert(s.gui.end(), {s.mesh[0], s.mesh[i], s.mesh[i + 1]});
  }
  drawShape(s.mesh, s.indices, s.gui, kTriangles, u"* FillArc");
  countShape();
}

void Graphics::FillArc(float x, float y, float width, float height, float startAngle, float arcAngle, int32_t color) {
  withColor(*this, color, [&] { FillArc(x, y, width, height, startAngle, arcAngle); });
}

void Graphics::ClearRect(float x, float y, float width, float height) {
  report("ClearRect", x, y, width, height);
  // An ordinary fill in the canvas's back colour, so the clip and the render passes apply to it as
  // well.
  withColor(*this, Canvas::GetInstance().GetBackColor(), [&] { FillRect(x, y, width, height); });
}

void Graphics::FillRoundRect(float x, float y, float width, float height, float r) {
  report("FillRoundRect", x, y, width, height);
  // Each corner is a quarter of a circle whose box is 2r wide, starting at 90, 0, 270 and 180
  // degrees.
  const float d = 2 * r;
  FillArc(x, y, d, d, 90, 90);
  FillArc(x + width - d, y, d, d, 0, 90);
  FillArc(x + width - d, y + height - d, d, d, 270, 90);
  FillArc(x, y + height - d, d, d, 180, 90);
  // The side strips stop short of the corners and the middle takes the full height, so the parts
  // do not overlap. For 100 by 40 with r 10 the strips are 10 by 20 and the middle 80 by 40. r
  // must not exceed half of either side, or a size here turns negative.
  FillRect(x, y + r, r, height - d);
  FillRect(x + r, y, width - d, height);
  FillRect(x + width - r, y + r, r, height - d);
}

void Graphics::FillRoundRect(float x, float y, float width, float height, float r, int32_t color) {
  withColor(*this, color, [&] { FillRoundRect(x, y, width, height, r); });
}

}  // namespace orvel
