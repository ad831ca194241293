// Graphics: the one textured quad every image draw ends in (the GUI texture
// call, a cached batch, or the render passes), and grayscale copies.

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshBuilder.h"
#include "framework/graphics/MeshManager.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

int32_t Key(float v) { return sys::ToInt(v + 0.1f); }

// The file-name part of a name without its extension.
String BaseName(const String& name) {
  if (name.IsNull()) return String(u"");
  std::u16string_view v = name.View();
  if (const auto slash = v.find_last_of(u'/'); slash != std::u16string_view::npos) v.remove_prefix(slash + 1);
  if (const auto dot = v.find_last_of(u'.'); dot != std::u16string_view::npos) v = v.substr(0, dot);
  return String(std::u16string(v));
}

void AddQuad(MeshBuilder& builder, std::span<const engine::Vector3, 4> v, float u0, float v0, float du, float dv,
             const engine::Color& c) {
  if (builder.HasVertexColor()) {
    builder.AddQuad(v, u0, v0, du, dv, c);
  } else {
    builder.AddQuad(v, u0, v0, du, dv);
  }
}

}  // namespace

std::shared_ptr<Image> Graphics::grayscaleOf(const std::shared_ptr<Image>& image, float& sx, float& sy, float sw,
                                             float sh) {
  const int32_t kx = Key(sx), ky = Key(sy), kw = Key(sw), kh = Key(sh);
  for (auto it = grayscaleImages_.begin(); it != grayscaleImages_.end(); ++it) {
    if (it->Source != image || it->X != kx || it->Y != ky || it->Width != kw || it->Height != kh) continue;
    if (it->Image && !it->Image->IsDisposed()) {
      sx = sy = 0;
      return it->Image;
    }
    grayscaleImages_.erase(it);
    break;
  }
  const auto& texture = image->GetImage();
  if (!texture || kw < 1 || kh < 1) return nullptr;
  // The block inside the texture (rows bottom first); pixels outside it stay
  // transparent.
  auto copy = std::make_shared<engine::Texture2D>(kw, kh);
  std::vector<engine::Color> pixels(static_cast<size_t>(kw) * static_cast<size_t>(kh), engine::Color{0, 0, 0, 0});
  const int32_t th = texture->GetHeight(), tw = texture->GetWidth();
  for (int32_t row = 0; row < kh; ++row) {
    const int32_t ty = th - 1 - (ky + row);  // texture row of source row `row` from the top
    if (ty < 0 || ty >= th) continue;
    for (int32_t col = 0; col < kw; ++col) {
      const int32_t tx = kx + col;
      if (tx < 0 || tx >= tw) continue;
      engine::Color c = texture->GetPixel(tx, ty);
      const float mean = (c.r + c.g + c.b) / 3;
      pixels[static_cast<size_t>(kh - 1 - row) * static_cast<size_t>(kw) + static_cast<size_t>(col)] = {mean, mean,
                                                                                                      mean, c.a};
    }
  }
  copy->SetPixels(pixels);
  copy->SetFilterMode(texture->GetFilterMode());
  auto gray = std::make_shared<Image>(copy);
  gray->SetName(BaseName(image->GetName()) + String(u"_grayscale"));
  gray->SetAlphaType(image->GetAlphaType());
  grayscaleImages_.push_back({image, gray, kx, ky, kw, kh});
  sx = sy = 0;
  return gray;
}

void Graphics::_drawBitmap(const std::shared_ptr<Image>& image, float dx, float dy, float width, float height,
                           float sx, float sy, float swidth, float sheight) {
  ImageCheckUse(image.get());
  RectangleF gravity;
  const RectangleF* gravityRect = nullptr;
  if (beginFill_) {
    gravity.Set(dx, dy, dx + width, dy + height);
    gravityRect = &gravity;
  }
  // Logical units to texture pixels.
  if (image->GetStandardWidth() > 0) {
    const float r = static_cast<float>(image->GetWidth()) / static_cast<float>(image->GetStandardWidth());
    sx *= r;
    swidth *= r;
  }
  if (image->GetStandardHeight() > 0) {
    const float r = static_cast<float>(image->GetHeight()) / static_cast<float>(image->GetStandardHeight());
    sy *= r;
    sheight *= r;
  }
  std::shared_ptr<Image> t = image;
  if (blendMode_ == BLEND_GRAYSCALE && image->GetImage()) t = grayscaleOf(image, sx, sy, swidth, sheight);
  if (!t || !t->GetImage()) return;
  const engine::Texture2D& texture = *t->GetImage();

  const int32_t ownQueue = image->GetRenderQueue();
  if (ownQueue != 0) PushRenderQueue(ownQueue + renderQueue_);
  beginRenderMatrix(dx, dy);
  const auto closing = sys::ScopeGuard([this, ownQueue] {
    callDrawBitmap_ = false;
    endRenderMatrix();
    if (ownQueue != 0) PopRenderQueue();
  });

  MeshManager* manager = IsRenderGUIMode() ? nullptr : GetMeshManager();
  RenderCache& cache = renderCache_;
  const int32_t alphaType = t->GetAlphaType();
  const bool same = !cache.Empty && cache.Image == t && cache.AlphaType == alphaType && cache.Manager == manager;
  cache.Image = t;
  cache.AlphaType = alphaType;
  if (!same) cache.Empty = true;
  float area = swidth * sheight;
  if (!same || cache.Source != std::array<float, 4>{sx, sy, swidth, sheight}) {
    cache.Source = {sx, sy, swidth, sheight};
    float w = sx < 0 ? swidth + sx : swidth;
    const float left = std::max(sx, 0.0f);
    if (left + w > static_cast<float>(t->GetWidth())) w = static_cast<float>(t->GetWidth()) - left;
    float h = sy < 0 ? sheight + sy : sheight;
    const float top = std::max(sy, 0.0f);
    if (top + h > static_cast<float>(t->GetHeight())) h = static_cast<float>(t->GetHeight()) - top;
    cache.Valid = w > 0 && h > 0;
    area = w * h;
    if (cache.Valid) {
      const auto tw = static_cast<float>(texture.GetWidth()), th = static_cast<float>(texture.GetHeight());
      const float l = left + 0.005f, tp = top + 0.005f, rw = w - 0.015f, rh = h - 0.015f;
      const float uMin = l / tw, uMax = uMin + rw / tw;
      const float vMin = (th - rh - tp) / th, vMax = vMin + rh / th;
      cache.SourceRect.Set(uMin, vMin, uMax, vMax);
    }
  }
  if (!cache.Valid) return;
  const float uMin = cache.SourceRect.left, vMin = cache.SourceRect.top;
  const float uMax = cache.SourceRect.right, vMax = cache.SourceRect.bottom;
  const float e = imageExpand_ / 2;
  RectangleF dst(dx - e, dy - e, dx + width + e, dy + height + e);

  if (IsRenderGUIMode() && renderIsReplace_ && (blendMode_ == BLEND_NONE || blendMode_ == BLEND_GRAYSCALE) &&
      !renderForceMaterial_ && localMatrixIndex_ == -1 && !useFigureClip_ && !setFigureClip_) {
    // The immediate GUI's texture call, in the coordinates of the group
    // that follows the clip region (the group clips).
    UpdateGUIGroup();
    RectangleF gui;
    GetTransRectGUI(dst, gui);
    engine::RenderDevice& d = engine::RenderDevice::Instance();
    const auto screenH = static_cast<float>(d.GetScreenHeight());
    const auto gl = static_cast<float>(guiGroupRect_.left), gt = static_cast<float>(guiGroupRect_.top);
    const engine::Rect rect{gl + gui.left, screenH - (gt + gui.bottom), gui.Width(), gui.Height()};
    const engine::RectInt clip{guiGroupRect_.left, sys::ToInt(screenH) - guiGroupRect_.bottom, guiGroupRect_.Width(),
                               guiGroupRect_.Height()};
    d.DrawTexture(rect, t->GetImage(), {uMin, vMin, uMax - uMin, vMax - vMin}, {1, 1, 1, 1},
                  image->GetAlphaType() != Image::ALPHATYPE_OPAQUE, &clip);
    if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(image, 1);
    noteImageDrawn(*image, area);
    return;
  }

  std::array<engine::Vector3, 4> corners;
  if (same && manager != nullptr && cache.Count > 0) {
    callDrawBitmap_ = true;
    GetTransRectGL(dst, corners, gravityRect);
    callDrawBitmap_ = false;
    for (int32_t i = 0; i < cache.Count; ++i) {
      AddQuad(*cache.Meshes[static_cast<size_t>(i)], corners, uMin, vMin, uMax - uMin, vMax - vMin,
              cache.Colors[static_cast<size_t>(i)]);
    }
    noteImageDrawn(*image, area);
    return;
  }

  UpdateGLClip();
  callDrawBitmap_ = true;
  GetTransRectGL(dst, corners, gravityRect);
  callDrawBitmap_ = false;
  auto passes = GetRenderPass(t.get());
  cache.Count = std::min(static_cast<int32_t>(passes.size()), 5);
  cache.Manager = manager;
  MaterialManager& mm = MaterialManager::GetInstance();
  for (size_t i = 0; i < passes.size(); ++i) {
    RenderPass& pass = passes[i];
    const engine::Color c = pass.Begin().front();
    const auto ending = sys::ScopeGuard([&pass] { pass.End(); });
    if (i < cache.Colors.size()) cache.Colors[i] = c;
    const std::shared_ptr<Material> material =
        pass.Material ? mm.GetMaterial(*pass.Material, t)
                      : mm.GetMaterial(*this, t, c.a, false, pass.OpaqueTransOrder(), false, false, false);
    if (manager == nullptr) {
      if (IsRenderGUIMode()) {
        material->SetPass(0);
        engine::RenderDevice& d = engine::RenderDevice::Instance();
        const engine::Vertex v[4] = {{corners[0], c, {uMin, vMax}},
                                     {corners[1], c, {uMax, vMax}},
                                     {corners[2], c, {uMax, vMin}},
                                     {corners[3], c, {uMin, vMin}}};
        d.DrawQuads(v);
        if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(image, 1);
        continue;
      }
      throw sys::InvalidOperationException(String(u"メッシュマネージャーがありません"));
    }
    MeshBuilder& builder = manager->GetMeshBuilder(material);
    if (i < cache.Meshes.size()) cache.Meshes[i] = &builder;
    AddQuad(builder, corners, uMin, vMin, uMax - uMin, vMax - vMin, c);
  }
  cache.Image = image;
  cache.Empty = false;
  noteImageDrawn(*image, area);
}

}  // namespace orvel
