// Graphics: the one textured quad every image draw ends in (the GUI texture
// call, a cached batch, or the render passes), and grayscale copies.

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/graphics/Balloon.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlas.h"
#include "framework/graphics/Offscreen.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshBuilder.h"
#include "framework/graphics/MeshManager.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// A source block and a destination rectangle become one quad that takes one of three routes: the
// device's texture call, an append to the meshes of the previous draw, or the full render passes.
// On the way _drawBitmap scales the block to texture pixels, redirects it to an atlas or a gray
// copy, and trims it. The render cache carries the image, source rectangle and mesh builders from
// one call to the next, so the order in which it is compared and filled matters. Recorded touch
// areas are registered before the quad; recorded texts and balloons are replayed after it.
int32_t Key(float v) { return sys::ToInt(v + 0.1f); }

// The file-name part of a name without its extension.
String BaseName(const String& name) {
  if (name.IsNull()) return String(u"");
  std::u16string_view v = name.View();
  // The folder part goes first so that a dot in a folder name is not taken for the extension:
  // ui.v2/icon.a.png gives icon.a.
  if (const auto slash = v.find_last_of(u'/'); slash != std::u16string_view::npos) v.remove_prefix(slash + 1);
  if (const auto dot = v.find_last_of(u'.'); dot != std::u16string_view::npos) v = v.substr(0, dot);
  return String(std::u16string(v));
}

// The colour is left out for a builder without vertex colours.
void AddQuad(MeshBuilder& builder, std::span<const engine::Vector3, 4> v, float u0, float v0, float du, float dv,
             const engine::Color& c) {
  if (builder.HasVertexColor()) {
    builder.AddQuad(v, u0, v0, du, dv, c);
  } else {
    builder.AddQuad(v, u0, v0, du, dv);
  }
}

}  // namespace

// Finds or makes the gray copy of one source block. The key is the caller's image and the block in
// whole pixels, atlas offset included, while the pixels come from the atlas or the image itself.
// sx and sy become 0 on success because the copy holds nothing but the block. Null means there was
// nothing to copy, and _drawBitmap then draws nothing.
std::shared_ptr<Image> Graphics::grayscaleOf(const std::shared_ptr<Image>& image, const std::shared_ptr<Image>& from,
                                             float& sx, float& sy, float sw, float sh) {
  const int32_t kx = Key(sx), ky = Key(sy), kw = Key(sw), kh = Key(sh);
  for (auto it = grayscaleImages_.begin(); it != grayscaleImages_.end(); ++it) {
    if (it->Source != image || it->X != kx || it->Y != ky || it->Width != kw || it->Height != kh) continue;
    if (it->Image && !it->Image->IsDisposed()) {
      sx = sy = 0;
      return it->Image;
    }
    // The copy was disposed, so its record goes and a new one is made below. The loop must stop
    // here, because erase invalidates the iterator.
    grayscaleImages_.erase(it);
    break;
  }
  const auto& texture = from->GetImage();
  if (!texture || kw < 1 || kh < 1) return nullptr;
  // The block inside the texture (rows bottom first); pixels outside it stay
  // transparent.
  auto copy = std::make_shared<engine::Texture2D>(kw, kh);
  std::vector<engine::Color> pixels(static_cast<size_t>(kw) * static_cast<size_t>(kh), engine::Color{0, 0, 0, 0});
  const int32_t th = texture->GetHeight(), tw = texture->GetWidth();
  for (int32_t row = 0; row < kh; ++row) {
    // Both textures count rows from the bottom: with a texture 256 high and ky 10, row 0 is read
    // from 245 and, in a block 4 high, written to row 3.
    const int32_t ty = th - 1 - (ky + row);  // texture row of source row `row` from the top
    if (ty < 0 || ty >= th) continue;
    for (int32_t col = 0; col < kw; ++col) {
      const int32_t tx = kx + col;
      if (tx < 0 || tx >= tw) continue;
      engine::Color c = texture->GetPixel(tx, ty);
      // A plain average with alpha left alone: 0.9, 0.6 and 0.3 give 0.6 in all three channels.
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
  // The cache releases a copy once it goes undrawn for a while; its record
  // is then rebuilt on the next request.
  gray->SetExpiration(true, 20);
  grayscaleImages_.push_back({image, gray, kx, ky, kw, kh});
  sx = sy = 0;
  return gray;
}

// Every step from the scaling to the trimming rewrites sx, sy, swidth or sheight, or the image
// they refer to, so the steps cannot change places. dx and dy likewise may differ before and after
// beginRenderMatrix.
void Graphics::_drawBitmap(const std::shared_ptr<Image>& image, float dx, float dy, float width, float height,
                           float sx, float sy, float swidth, float sheight) {
  ImageCheckUse(image.get());
  RectangleF gravity;
  const RectangleF* gravityRect = nullptr;
  if (beginFill_) {
    // Holds the rectangle as the caller gave it, so it is set before beginRenderMatrix can move dx
    // and dy.
    gravity.Set(dx, dy, dx + width, dy + height);
    gravityRect = &gravity;
  }
  // Logical units to texture pixels; the pieces of a block-form image
  // arrive in texture pixels already.
  const bool rescale = !image->HasOptimize() || image->IsOptimizeSprite();
  if (rescale && image->GetStandardWidth() > 0) {
    // An image 200 pixels wide with a standard width of 100 gives r = 2: a block at 10 that is 50
    // wide becomes one at 20 that is 100 wide.
    const float r = static_cast<float>(image->GetWidth()) / static_cast<float>(image->GetStandardWidth());
    sx *= r;
    swidth *= r;
  }
  if (rescale && image->GetStandardHeight() > 0) {
    const float r = static_cast<float>(image->GetHeight()) / static_cast<float>(image->GetStandardHeight());
    sy *= r;
    sheight *= r;
  }
  // Where recorded tasks are placed: the source in the image's own texture
  // pixels (before the atlas offset or a grayscale copy move it).
  const RectangleF taskSource(sx, sy, sx + swidth, sy + sheight);
  std::shared_ptr<Image> t = image;
  if (image->HasValidAtlasRegion()) {
    const ImageAtlasRegion& region = *image->GetAtlasRegion();
    if (region.Atlas != nullptr && region.Atlas->GetImage()) {
      t = region.Atlas->GetImage();
      // The atlas image takes over the alpha type of the image drawn from it, which the cache
      // comparison and the materials read from t.
      t->SetAlphaType(image->GetAlphaType());
      sx += static_cast<float>(region.X);
      sy += static_cast<float>(region.Y);
    }
  }
  // Comes after the atlas step, so that the block is cut from the texture that holds it.
  if (blendMode_ == BLEND_GRAYSCALE && t->GetImage()) t = grayscaleOf(image, t, sx, sy, swidth, sheight);
  // Leaves before any render state is pushed, so there is nothing to undo.
  if (!t || !t->GetImage()) return;
  const engine::Texture2D& texture = *t->GetImage();

  const int32_t ownQueue = image->GetRenderQueue();
  if (ownQueue != 0) PushRenderQueue(ownQueue + renderQueue_);
  beginRenderMatrix(dx, dy);
  // Undoes the two pushes in reverse order on every exit from here on, and clears the flag in case
  // GetTransRectGL throws while it is set.
  const auto closing = sys::ScopeGuard([this, ownQueue] {
    callDrawBitmap_ = false;
    endRenderMatrix();
    if (ownQueue != 0) PopRenderQueue();
  });
  // Stands ahead of the test for an empty block, so touch areas are registered even when no quad
  // is drawn.
  if (isGUI_ && image->GetTouchTasksNum() > 0) replayTouchTasks(*image, dx, dy, taskSource.left, taskSource.top);

  const RectangleF taskDest(dx, dy, dx + width, dy + height);
  // Whenever the quad was drawn: the statistics, the stamp and the replays.
  const auto drawn = [&](float area) {
    noteImageDrawn(*image, area);
    if (!isGUI_) return;
    if (image->GetTextRenderTasksNum() > 0) replayTextTasks(*image, taskDest, taskSource);
    if (image->GetBalloonRenderTasksNum() > 0 && image->IsRenderBalloon()) {
      replayBalloonTasks(*image, taskDest, taskSource);
    }
  };

  MeshManager* manager = IsRenderGUIMode() ? nullptr : GetMeshManager();
  RenderCache& cache = renderCache_;
  const int32_t alphaType = t->GetAlphaType();
  // Has to be worked out before the fields are overwritten. The manager takes part because the
  // remembered builders were obtained from it.
  const bool same = !cache.Empty && cache.Image == t && cache.AlphaType == alphaType && cache.Manager == manager;
  cache.Image = t;
  cache.AlphaType = alphaType;
  // After a mismatch the cache counts as filled again only at the end of this method, so a draw
  // that returns early or throws is not taken for a finished one.
  if (!same) cache.Empty = true;
  float area = swidth * sheight;
  if (!same || cache.Source != std::array<float, 4>{sx, sy, swidth, sheight}) {
    cache.Source = {sx, sy, swidth, sheight};
    // Trims the block to the image: sx -10 with a width of 50 leaves 40 from column 0, and sx 80
    // in an image 100 wide leaves at most 20. Only the source is trimmed; dst keeps its full size.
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
      // The block starts 0.005 inside its edge and ends 0.01 inside, which keeps sampling off the
      // neighbouring pixels.
      const float l = left + 0.005f, tp = top + 0.005f, rw = w - 0.015f, rh = h - 0.015f;
      const float uMin = l / tw, uMax = uMin + rw / tw;
      // v runs from the bottom: top 10 and height 20 in a texture 100 high give vMin = 0.7001 and
      // vMax = 0.89995.
      const float vMin = (th - rh - tp) / th, vMax = vMin + rh / th;
      cache.SourceRect.Set(uMin, vMin, uMax, vMax);
    }
  }
  // Valid may come from an earlier draw of the same block. An empty block is neither counted nor
  // followed by text and balloon replays.
  if (!cache.Valid) return;
  const float uMin = cache.SourceRect.left, vMin = cache.SourceRect.top;
  const float uMax = cache.SourceRect.right, vMax = cache.SourceRect.bottom;
  const float e = imageExpand_ / 2;
  RectangleF dst(dx - e, dy - e, dx + width + e, dy + height + e);

  // The texture call takes an upright rectangle in white, so a forced material, a local matrix or
  // a figure clip goes through the passes instead. Grayscale qualifies because the copy's pixels
  // are gray already.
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
    // Turns y round to the device's upward axis: on a screen 720 high, a group top of 100 and a
    // gui.bottom of 50 give 570.
    const engine::Rect rect{gl + gui.left, screenH - (gt + gui.bottom), gui.Width(), gui.Height()};
    const engine::RectInt clip{guiGroupRect_.left, sys::ToInt(screenH) - guiGroupRect_.bottom, guiGroupRect_.Width(),
                               guiGroupRect_.Height()};
    d.DrawTexture(rect, t->GetImage(), {uMin, vMin, uMax - uMin, vMax - vMin}, {1, 1, 1, 1},
                  image->GetAlphaType() != Image::ALPHATYPE_OPAQUE, &clip);
    if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(image, 1);
    drawn(area);
    return;
  }

  std::array<engine::Vector3, 4> corners;
  // The quad is appended to the builders remembered from the last full draw, in the colours of its
  // passes. The block may differ from last time, as the texture coordinates come from the updated
  // SourceRect.
  if (same && manager != nullptr && cache.Count > 0) {
    callDrawBitmap_ = true;
    GetTransRectGL(dst, corners, gravityRect);
    callDrawBitmap_ = false;
    for (int32_t i = 0; i < cache.Count; ++i) {
      AddQuad(*cache.Meshes[static_cast<size_t>(i)], corners, uMin, vMin, uMax - uMin, vMax - vMin,
              cache.Colors[static_cast<size_t>(i)]);
    }
    drawn(area);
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
    // The quad has one colour throughout, so the first entry is enough.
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
        // The corners go round from the source's top left, where v is largest.
        const engine::Vertex v[4] = {{corners[0], c, {uMin, vMax}},
                                     {corners[1], c, {uMax, vMax}},
                                     {corners[2], c, {uMax, vMin}},
                                     {corners[3], c, {uMin, vMin}}};
        d.DrawQuads(v);
        if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(image, 1);
        // The guard ends the pass on this way out too.
        continue;
      }
      throw sys::InvalidOperationException(String(u"メッシュマネージャーがありません"));
    }
    MeshBuilder& builder = manager->GetMeshBuilder(material);
    if (i < cache.Meshes.size()) cache.Meshes[i] = &builder;
    AddQuad(builder, corners, uMin, vMin, uMax - uMin, vMax - vMin, c);
  }
  cache.Image = image;
  // The cache must be complete before the replays, which draw through this same Graphics.
  cache.Empty = false;
  drawn(area);
}

// Draws the texts recorded in the image afresh, clipped to the quad. Colour, font, localize
// setting and clip are put back on leaving, also on a throw.
void Graphics::replayTextTasks(const Image& image, const RectangleF& dst, const RectangleF& src) {
  ClipRect(dst.left, dst.top, dst.Width(), dst.Height(), true);
  const int32_t color = color_;
  const std::shared_ptr<Font> font = font_;
  Font::PushLocalizeSetting(false);
  const auto restore = sys::ScopeGuard([&] {
    SetColor(color);
    SetFont(font);
    Font::PopLocalizeSetting();
    PopClip();
  });
  // One factor serves both axes so that letters keep their proportions: a 100 by 50 block drawn at
  // 300 by 100 gives min(3, 2) = 2.
  const float s = std::min(dst.Width() / src.Width(), dst.Height() / src.Height());
  const auto& tasks = image.GetTextRenderTasks();
  for (int32_t i = 0; i < image.GetTextRenderTasksNum(); ++i) {
    const Image::TextRenderTask& task = tasks[i];
    // Each task gets a Font of its own, so resizing does not touch the recorded one; a task
    // without a font uses a default-constructed one.
    auto taskFont = std::make_shared<Font>();
    if (task.Font) {
      taskFont->Copy(*task.Font);
      taskFont->SetSize(sys::ToInt(s * static_cast<float>(task.Font->GetHeight()) + 0.01f), false);
    }
    SetFont(taskFont);
    SetColor(task.Color);
    DrawString(nullptr, task.Text, dst.left + s * (task.X - src.left), dst.top + s * (task.Y - src.top),
               task.Anchor);
  }
}

// Places and scales balloons as replayTextTasks does texts, but passes the scale on through the
// balloon itself.
void Graphics::replayBalloonTasks(const Image& image, const RectangleF& dst, const RectangleF& src) {
  ClipRect(dst.left, dst.top, dst.Width(), dst.Height(), true);
  Font::PushLocalizeSetting(false);
  const auto restore = sys::ScopeGuard([this] {
    Font::PopLocalizeSetting();
    PopClip();
  });
  const float s = std::min(dst.Width() / src.Width(), dst.Height() / src.Height());
  const auto& tasks = image.GetBalloonRenderTasks();
  for (int32_t i = 0; i < image.GetBalloonRenderTasksNum(); ++i) {
    const Image::BalloonRenderTask& task = tasks[i];
    if (!task.Balloon) continue;
    engine::Matrix4x4 matrix = engine::Matrix4x4::Identity();
    if (task.Offscreen != nullptr) {
      // The engine's y runs upwards, the balloon's downwards.
      matrix = task.Offscreen->GetDynamicsTransform();
      matrix(1, 3) = -matrix(1, 3);
    }
    Balloon& balloon = *task.Balloon;
    // The changed scale lasts for one Draw: 1.5 with s = 2 becomes 3, and goes back to 1.5 even if
    // Draw throws.
    const float scale2 = balloon.GetScale2();
    balloon.SetScale2(scale2 * s);
    const auto back = sys::ScopeGuard([&] { balloon.SetScale2(scale2); });
    balloon.Draw(*this, dst.left + s * (task.X - src.left), dst.top + s * (task.Y - src.top), matrix);
  }
}

// Touch areas registered while drawing into the image are registered again
// where the image is drawn, as copies the image does not hold.
void Graphics::replayTouchTasks(const Image& image, float dx, float dy, float sx, float sy) {
  const auto& tasks = image.GetTouchTasks();
  for (int32_t i = 0; i < image.GetTouchTasksNum(); ++i) {
    const Image::TouchTask& task = tasks[i];
    // A component its surface already has is not added a second time.
    if (task.Surface == nullptr || !task.Component || task.Surface->ExistTouchComponent(*task.Component)) continue;
    auto copy = std::make_shared<TouchComponent>(*task.Component);
    copy->hasCount = 0;
    if (copy->option) copy->option->hasCount = 0;
    // The area moves with the image but is not scaled: x 30 with a source left of 10, drawn at
    // 200, lands at 220.
    copy->x = sys::ToInt(dx + static_cast<float>(copy->x) - sx);
    copy->y = sys::ToInt(dy + static_cast<float>(copy->y) - sy);
    task.Surface->AddTouchComponent(copy);
  }
}

// Reaches the balloons recorded in render_ up to now; one recorded later gets no mask from this
// call.
void Graphics::MaskBalloon(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!render_) return;
  const auto& tasks = render_->GetBalloonRenderTasks();
  for (int32_t i = 0; i < render_->GetBalloonRenderTasksNum(); ++i) {
    if (tasks[i].Balloon) tasks[i].Balloon->AddMask(x, y, width, height);
  }
}

int32_t Graphics::GetOffscreenDensity() const { return offscreen_ != nullptr ? offscreen_->UseDensity() : 1; }

}  // namespace orvel
