// Graphics: the GL render bracket, engine-side clipping, depth and the mesh
// managers of a context.

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshManager.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// Batches GUI drawing between paired begin and end calls, and keeps the stencil clip and the
// drawing depth in step with it. Primitives collect in the mesh managers until a flush renders
// them under one matrix, draws the queued texts, clears depth and reopens the managers. Clip
// changes go through the same flush, because the stencil is shared by everything drawn and must
// not change under primitives still waiting. Rectangular clips and figure clips share that
// stencil, and while a figure clip is active the rectangle updates stand aside. Fill brackets are
// counted and open a render bracket only at the outermost level.
void logDrawCall(const char16_t* name) {
  if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(String(name), 1);
}

// One quad in pixel coordinates of the whole target (y up).
void pixelQuad(float l, float b, float r, float t, float z, const engine::Color& c) {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  const engine::Vertex v[4] = {
      {{l, t, z}, c, {0, 1}}, {{r, t, z}, c, {1, 1}}, {{r, b, z}, c, {1, 0}}, {{l, b, z}, c, {0, 0}}};
  d.DrawQuads(v);
}

}  // namespace

// ---- The bracket ----

void Graphics::BeginGLRender(bool clipEnable) {
  if (!isGUI_) return;
  // A nested begin first draws what is pending, because the batch is rendered with glMatrix_,
  // which is reset to identity below.
  if (glRender_) {
    FlushGLRender(false);
  } else {
    for (auto& manager : meshManList_) {
      if (manager != nullptr) manager->BeginMesh();
    }
    glRender_ = true;
  }
  ++glRenderNest_;
  glMatrix_ = engine::Matrix4x4::Identity();
  renderCache_.Reset();
  PushClipEnable(clipEnable);
}

void Graphics::EndGLRender(bool force) {
  if (!isGUI_ || !glRender_) {
    renderCache_.Reset();
    return;
  }
  PopClipEnable();
  --glRenderNest_;
  // Inner ends only lower the count; the outermost one, or a forced one at any depth, flushes and
  // closes. The flags are reset by the guard after the flush, since FlushGLRender returns at once
  // when glRender_ is false.
  if (glRenderNest_ <= 0 || force) {
    // The bracket is closed even when the flush fails.
    const auto closing = sys::ScopeGuard([this] {
      glRenderNest_ = 0;
      glRender_ = false;
    });
    FlushGLRender(false);
  }
  renderCache_.Reset();
}

// The division is done in integers and truncates toward zero before the cast, so the result moves
// in whole steps: a cameraDepth of 14999 gives 0, 15000 gives -1 and -30000 gives 2. The product
// with -100 must fit in an int.
float Graphics::flushZ(int32_t cameraDepth) { return static_cast<float>(cameraDepth * -100 / 1500000); }

void Graphics::FlushGLRender(bool /*meshOnly*/) {
  if (!isGUI_ || !glRender_) return;
  const engine::Matrix4x4 matrix = glMatrix_ * engine::Matrix4x4::Translate(0, 0, flushZ(cameraDepth_));
  for (auto& manager : meshManList_) {
    if (manager == nullptr) continue;
    manager->EndMesh();
    manager->RenderMesh(matrix);
  }
  // Texts are drawn after the meshes of every manager, and depth is cleared only after both, so
  // the next batch does not meet depth values left by this one.
  drawQueuedTexts();
  GLClear(true, false, false, -1);
  for (auto& manager : meshManList_) {
    if (manager != nullptr) manager->BeginMesh();
  }
}

void Graphics::GLClear(bool clearDepth, bool clearColor, bool clearStencil, int32_t color) {
  auto material = MaterialManager::GetInstance().GetMaterial(*this, clearDepth, clearColor, clearStencil);
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  float w = static_cast<float>(d.GetScreenWidth()), h = static_cast<float>(d.GetScreenHeight());
  // The size comes from the render target if there is one, then from the camera, and otherwise
  // from the screen.
  if (render_) {
    w = static_cast<float>(render_->GetWidth());
    h = static_cast<float>(render_->GetHeight());
  } else if (camera_ != nullptr) {
    w = static_cast<float>(camera_->GetPixelWidth());
    h = static_cast<float>(camera_->GetPixelHeight());
  }
  // A color of -1 selects BLACK; callers that clear only depth or stencil pass it.
  const engine::Color c = ArgbToColor(color == -1 ? BLACK : color);
  if (isGUI_) {
    d.PushMatrix();
    const auto restore = sys::ScopeGuard([&d] { d.PopMatrix(); });
    d.LoadPixelMatrix();
    d.Viewport({0, 0, w, h});
    material->SetPass(0);
    pixelQuad(0, 0, w, h, -100, c);
    logDrawCall(u"* GLClear");
    return;
  }
  material->SetPass(0);
  constexpr float z = 1499901;
  if (!clearMesh_) {
    clearMesh_ = std::make_unique<engine::Mesh>();
    const engine::Vector3 v[4] = {{0, 0, z}, {w, 0, z}, {w, h, z}, {0, h, z}};
    const int32_t tris[6] = {0, 1, 2, 0, 2, 3};
    clearMesh_->SetVertices(v);
    clearMesh_->SetTriangles(tris);
  }
  // The four vertices share one color, so comparing the first is enough. The squared distance lets
  // rounding noise through but catches real changes: 1/255 in one channel gives about 1.5e-5, far
  // above 1e-10, and the colors are uploaded again.
  if (clearColor) {
    const auto& colors = clearMesh_->GetColors();
    const auto differs = [&c](const engine::Color& o) {
      const float dr = o.r - c.r, dg = o.g - c.g, db = o.b - c.b, da = o.a - c.a;
      return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
    };
    if (colors.empty() || differs(colors.front())) {
      const engine::Color all[4] = {c, c, c, c};
      clearMesh_->SetColors(all);
    }
  }
  d.DrawMeshNow(*clearMesh_, engine::Matrix4x4::Identity());
  if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(material.get(), 1);
}

// ---- Engine-side clipping ----

void Graphics::writeClipStencil() {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  auto material = MaterialManager::GetInstance().GetMaterial(*this, nullptr, 1, true, -1, false, false, false);
  const float screenW = static_cast<float>(d.GetScreenWidth()), screenH = static_cast<float>(d.GetScreenHeight());
  d.PushMatrix();
  const auto restore = sys::ScopeGuard([&d] { d.PopMatrix(); });
  d.LoadPixelMatrix();
  d.Viewport({0, 0, screenW, screenH});
  material->SetPass(0);
  const auto l = static_cast<float>(clipRegionGL_.left), t = static_cast<float>(clipRegionGL_.top);
  const auto w = static_cast<float>(clipRegionGL_.Width()), h = static_cast<float>(clipRegionGL_.Height());
  // Clip regions count y downward from the top while pixelQuad counts it upward, so the rectangle
  // is flipped. With a screen height of 600, top 50 and height 100, the quad spans y 450 to 550.
  // The region is read from clipRegionGL_, which callers must set first.
  pixelQuad(l, screenH - t - h, l + w, screenH - t, 0, {1, 1, 1, 1});
}

bool Graphics::IsClipEffective() const {
  if (!clipEnable_) return false;
  if (useFigureClip_ || setFigureClip_) return true;
  // The rectangle matters only if it cuts something off: on a target 800 wide, a right edge of 800
  // has no effect and 799 does.
  return clipRegion_.left > 0 || clipRegion_.top > 0 || clipRegion_.right < width_ || clipRegion_.bottom < height_;
}

void Graphics::UpdateGLClip() {
  if (useFigureClip_ || setFigureClip_) return;
  // clipRegionGL_ remembers the last region handled, so an unchanged clip costs no flush or
  // stencil write.
  if (isClipRegionGL_ && clipRegionGL_.Equals(&clipRegion_)) return;
  clipRegionGL_ = clipRegion_;
  isClipRegionGL_ = true;
  // A clip of the whole target needs no stencil: no material tests it then,
  // and what was batched under an earlier clip still finds that one there.
  if (!IsClipEffective()) return;
  if (IsRenderGUIMode()) {
    GLClear(true, false, true, -1);
    writeClipStencil();
    logDrawCall(u"* UpdateGLClip");
  } else if (isGUI_ && glRender_) {
    // What was batched under the old clip is drawn under it; the new region
    // then holds the stencil for the primitives that follow.
    FlushGLRender(true);
    GLClear(true, false, true, -1);
    writeClipStencil();
  }
}

void Graphics::SetFigureClipBegin(bool clear) {
  if (!CheckClip()) return;
  // Pending primitives go out first, while the stencil they were batched under still exists; the
  // clear below wipes it.
  if (isGUI_ && glRender_) FlushGLRender(true);
  setFigureClip_ = true;
  isFigureClipMask_ = false;
  GLClear(true, false, true, -1);
  // Without clear, the stencil starts out holding the current clip rectangle; with clear, it
  // starts empty.
  if (!clear) {
    clipRegionGL_ = clipRegion_;
    writeClipStencil();
    logDrawCall(u"* SetFigureClipBegin");
  }
  renderCache_.Reset();
}

void Graphics::SetFigureClipEnd() {
  if (!clipEnable_) return;
  // The batched figure is drawn before the flags switch from defining the clip to using it.
  if (isGUI_ && glRender_) FlushGLRender(true);
  setFigureClip_ = false;
  useFigureClip_ = true;
  isFigureClipMask_ = false;
  renderCache_.Reset();
}

void Graphics::ClearFigureClip() {
  if (!clipEnable_) return;
  useFigureClip_ = false;
  // Forgetting the remembered region makes the next UpdateGLClip handle the clip again even if the
  // rectangle is the same, since the figure clip has replaced the stencil contents.
  isClipRegionGL_ = false;
  renderCache_.Reset();
}

// ---- GUI groups ----

void Graphics::UpdateGUIGroup() {
  if (useFigureClip_ || setFigureClip_) return;
  if (guiBeginGroup_ && isGuiGroupRect_ && guiGroupRect_.Equals(&clipRegion_)) return;
  guiGroupRect_ = clipRegion_;
  isGuiGroupRect_ = true;
  guiBeginGroup_ = true;
}

// ---- Fill bracket ----

void Graphics::BeginFill() {
  // Only the outermost fill clears the points and opens the render bracket; nested calls just
  // raise the count.
  if (beginFillCount_ == 0) {
    beginFill_ = true;
    gravityPoints_.clear();
    BeginGLRender(true);
  }
  ++beginFillCount_;
}

void Graphics::EndFill() {
  // An end without a matching begin is ignored, so the count never drops below zero.
  if (beginFillCount_ <= 0) return;
  if (--beginFillCount_ == 0) {
    beginFill_ = false;
    EndGLRender(false);
  }
}

// ---- Depth ----

void Graphics::SetDepth(float depth) {
  // The offset is added before scaling: with scale 10, offset 2 and depth 3, the manager gets 50.
  // setDepthValue_ keeps the plain 3.
  if (MeshManager* m = GetMeshManager()) m->SetDepth(sys::ToInt(depthScale_ * (depthOffset_ + depth)), false);
  setDepthValue_ = depth;
}

void Graphics::SetDepthOffset(float offset) {
  depthOffset_ = offset;
  if (MeshManager* m = GetMeshManager()) m->SetDepth(sys::ToInt(depthScale_ * offset), false);
  setDepthValue_ = 0;
}

void Graphics::PushDepthOffset() { depthOffsetStack_.Push(depthOffset_); }

void Graphics::PushDepthOffset(float offset) {
  PushDepthOffset();
  depthOffset_ += offset;
  if (MeshManager* m = GetMeshManager()) m->SetDepth(sys::ToInt(depthScale_ * depthOffset_), false);
}

void Graphics::PopDepthOffset() {
  // If Pop yields null, the current offset stays.
  if (const float* saved = depthOffsetStack_.Pop()) depthOffset_ = *saved;
}

int32_t Graphics::GetDepthBits() const { return DepthBits; }

void Graphics::BeginMeshRecord() {
  if (MeshManager* m = GetMeshManager()) m->BeginMeshRecord();
}

std::shared_ptr<MeshRecord> Graphics::EndMeshRecord() {
  MeshManager* m = GetMeshManager();
  return m != nullptr ? m->EndMeshRecord() : nullptr;
}

void Graphics::BeginLineGraph() {
  // Points are dropped at both begin and end, so none carry over from one line graph to the next.
  lastLinePoints_.clear();
  beginLineGraph_ = true;
}

void Graphics::EndLineGraph() {
  lastLinePoints_.clear();
  beginLineGraph_ = false;
}

}  // namespace orvel
