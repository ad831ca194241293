/*
 * Paints UI content into a power-of-two render texture and copies the result into an ordinary
 * image. The camera's post-render callback drives a frame: postRender repaints the static content
 * if it is stale, runs the dynamic render, merges the layer meshes of both by queue, applies the
 * blur and copies the picture. AfterUpdate asks the layout for the size, rebuilds the target when
 * needed and lifts the lock that limits postRender to one run. Offscreens that are not disposed
 * stand in a shared list of raw pointers, and UIOffscreen ties one to a component.
 */
#include "framework/graphics/Offscreen.h"

#include <algorithm>
#include <cmath>

#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MeshBuilder.h"
#include "framework/graphics/MeshManager.h"
#include "framework/graphics/UIComponent.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/Profiler.h"

namespace orvel {
namespace {

// Runs the work at once on the UI thread, otherwise hands it there and waits.
template <class F>
auto onUiThread(F&& work) {
  using R = std::invoke_result_t<F&>;
  // Work already on the UI thread runs directly rather than waiting for that same thread.
  if (IApplication::CheckUiThread()) return work();
  if constexpr (std::is_void_v<R>) {
    IApplication::RunOnUiThread([&] { work(); }, true);
  } else {
    // The result type must be default constructible. Capturing by reference works because the call
    // waits for the work to finish.
    R result{};
    IApplication::RunOnUiThread([&] { result = work(); }, true);
    return result;
  }
}

constexpr int32_t kDepthBits = 24;
const engine::Color kTransparent{0, 0, 0, 0};

engine::RenderTextureFormat renderFormat(int32_t format) {
  return static_cast<engine::RenderTextureFormat>(Image::GetRenderTextureFormat(format));
}

bool alphaFormat(int32_t format) { return Image::IsAlphaFormat(format); }

// The managers of a context draw into the offscreen's target under its
// camera.
void bindManagers(Graphics& g, Offscreen* offscreen, bool dynamic) {
  // Replaces the manager in slot 0 alone; any further ones stay as they are.
  auto& list = g.MeshManList();
  if (!list.empty()) list[0] = std::make_unique<MeshManager>(g, offscreen, dynamic);
  if (dynamic) g.SetOffscreen(offscreen);
}

}  // namespace

Offscreen::Offscreen() = default;

// Dispose has usually removed the entry already, and erasing an absent pointer does nothing.
// Without this, an offscreen dropped undisposed would leave a dangling pointer in the list.
Offscreen::~Offscreen() { std::erase(offscreenList_, this); }

void Offscreen::ResetForTest() {
  // -1 means not measured yet, so the next large request measures again.
  resolutionMax_ = -1;
  warning_ = false;
}

std::shared_ptr<Offscreen> Offscreen::CreateOffscreen(RenderMethod dynamicRender, RenderMethod staticRender,
                                                      GetLayoutMethod layout, int32_t order, int32_t density) {
  return onUiThread([&]() -> std::shared_ptr<Offscreen> {
    auto o = std::make_shared<Offscreen>();
    o->camera_ = std::make_unique<engine::Camera>(engine::RenderDevice::Instance());
    // Order 0 gives camera depth -100, and each step of the order moves it by one.
    o->camera_->SetDepth(static_cast<float>(order - 100));
    // The camera never clears by itself: an unchanged frame keeps the
    // previous picture, and clearing is asked for explicitly.
    o->camera_->SetClearFlags(engine::Camera::ClearFlags::Nothing);
    // Enabled: the application's camera pass renders it every frame, and
    // its post-render offers the dynamic content a redraw.
    o->camera_->SetEnabled(true);
    if (density < 1) density = 1;
    o->DynamicRender = std::move(dynamicRender);
    o->StaticRedner = std::move(staticRender);
    o->GetLayout = std::move(layout);
    o->density_ = density;
    o->useDensity_ = density;
    offscreenList_.push_back(o.get());
    Offscreen* raw = o.get();
    // A raw pointer, because a shared one would form a cycle from the offscreen through its camera
    // back to itself and keep it alive. The offscreen owns the camera.
    o->camera_->SetPostRender([raw](engine::Camera&) { raw->postRender(); });
    // Placeholders: Resize refuses to work without an image, and the forced call below replaces
    // both.
    o->texture_ = std::make_shared<engine::RenderTexture>(1, 1, kDepthBits);
    o->image_ = std::make_shared<orvel::Image>(std::make_shared<engine::Texture2D>(1, 1));
    o->image_->SetName(u"Offscreen");
    // Without a layout the size stays 0 by 0, and Resize raises it to the minimum.
    int32_t w = 0, h = 0, format = -1, filter = -1;
    if (o->GetLayout) o->GetLayout(w, h, format, filter);
    o->useDensity_ = AdjustDensity(w, h, o->density_);
    o->Resize(w * o->useDensity_, h * o->useDensity_, format, filter, true);
    // The image reports its size in layout units: a target 1024 wide at density 2 counts as 512.
    if (o->useDensity_ > 1) {
      o->image_->SetStandardResolution(o->Width() / o->useDensity_, o->Height() / o->useDensity_);
    }
    // Made after Resize, so that it is bound to the final image; Resize itself makes the dynamic
    // context.
    o->graStatics_ = std::make_unique<Graphics>(o->image_, o->camera_.get());
    bindManagers(*o->graStatics_, raw, false);
    return o;
  });
}

void Offscreen::DisposeAll() {
  // Dispose erases from offscreenList_, so the loop walks a copy, newest first.
  const std::vector<Offscreen*> live = offscreenList_;
  for (auto it = live.rbegin(); it != live.rend(); ++it) (*it)->Dispose();
}

void Offscreen::Render(const std::shared_ptr<orvel::Image>& image, const RenderMethod& render) {
  // Without an image or its texture there is nothing to draw into, and the call returns quietly.
  if (!image || !image->GetTexture2D()) return;
  onUiThread([&] {
    IApplication* app = IApplication::GetCurrentApp();
    if (app != nullptr && app->IsRendering()) {
      Log::Info(u"Offscreen#Render:アプリケーションがレンダリング中の為、この関数は実行出来ません。", nullptr);
    }
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    // Uses density 1, so one target pixel becomes one image pixel. A null render counts as drawn
    // and leaves the image cleared.
    auto temp = CreateOffscreen(
        [&](Graphics& g, Offscreen& o) {
          o.Clear(0);
          return render ? render(g, o) : true;
        },
        nullptr, [w, h](int32_t& width, int32_t& height, int32_t& format, int32_t& filter) {
          width = w;
          height = h;
          format = -1;
          filter = -1;
        },
        0, 1);
    // Disposes the temporary target even when the render throws.
    const auto dispose = sys::ScopeGuard([&] { temp->Dispose(); });
    // It renders here alone, not in a frame's camera pass.
    temp->camera_->SetEnabled(false);
    temp->image_->SetAlphaType(image->GetAlphaType());
    // Runs the camera, whose post-render callback paints and leaves the finished pixels in
    // texture_.
    temp->Render();
    // The image's rows are the top rows of the power-of-two target.
    const auto& src = temp->texture_;
    const auto& dst = image->GetTexture2D();
    const int32_t tw = src->GetWidth(), th = src->GetHeight();
    const int32_t cw = std::min(w, tw), ch = std::min(h, th);
    // Starts from the image's present pixels, so whatever lies outside the copied area keeps its
    // content.
    std::vector<engine::Color32> pixels = dst->GetPixels32();
    // Rows are stored bottom first, so both offsets count from the top edge: with a target of 128
    // rows and an image of 100, image row 0 comes from target row 28.
    for (int32_t row = 0; row < ch; ++row) {
      for (int32_t col = 0; col < cw; ++col) {
        pixels[static_cast<size_t>(dst->GetHeight() - ch + row) * static_cast<size_t>(dst->GetWidth()) +
               static_cast<size_t>(col)] =
            src->Data()[static_cast<size_t>(th - ch + row) * static_cast<size_t>(tw) + static_cast<size_t>(col)];
      }
    }
    dst->SetPixels32(pixels);
    dst->Apply();
  });
}

int32_t Offscreen::Width() const { return texture_ ? texture_->GetWidth() : 0; }
int32_t Offscreen::Height() const { return texture_ ? texture_->GetHeight() : 0; }

// ---- Size ----

int32_t Offscreen::measureResolutionMax() {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  engine::Camera probe(d);
  probe.SetEnabled(false);
  probe.SetClearFlags(engine::Camera::ClearFlags::SolidColor);
  probe.SetBackgroundColor(kTransparent);
  probe.SetPostRender([&d](engine::Camera&) { d.Clear(false, true, engine::Color{1, 0, 1, 1}); });
  // Tries 8192, 4096 and 2048; when all three fail, the result is 1024, which has not been tried.
  int32_t limit = 8192;
  for (int32_t attempt = 0; attempt < 3; ++attempt) {
    // The probe needs no depth buffer.
    auto texture = std::make_shared<engine::RenderTexture>(limit, limit, 0);
    probe.SetTargetTexture(texture);
    probe.SetOrthographicSize(static_cast<float>(texture->GetHeight()) / 2);
    probe.Render();
    // Detached before the texture is read and released at the end of the pass.
    probe.SetTargetTexture(nullptr);
    const int32_t w = texture->GetWidth(), h = texture->GetHeight();
    // The size of the created texture is checked as well as its content, and a size counts only if
    // the painted magenta can be read back exactly.
    if (w >= limit && h >= 32) {
      // The block at (0, height - 32), its pixel (5, 32 - 6): rows bottom first.
      const engine::Color32 p = texture->Data()[static_cast<size_t>(h - 6) * static_cast<size_t>(w) + 5];
      if (p.r == 255 && p.g == 0 && p.b == 255 && p.a == 255) return limit;
    }
    limit /= 2;
  }
  return limit;
}

int32_t Offscreen::AdjustDensity(int32_t width, int32_t height, int32_t density) {
  // The product is formed in 64 bits so that a large size cannot overflow. Up to 1024 nothing is
  // measured, which spares small targets the probing.
  if (resolutionMax_ == -1 && (static_cast<int64_t>(width) * density > 1024 ||
                               static_cast<int64_t>(height) * density > 1024)) {
    resolutionMax_ = onUiThread([] { return measureResolutionMax(); });
  }
  // Still unmeasured means that both sides fit within 1024, so the density stands.
  if (resolutionMax_ == -1) return density;
  const int32_t old = density;
  // With a limit of 8192, width 3000 at density 3 needs 9000 and drops to density 2 with 6000.
  // Density 1 is kept even if the plain size is above the limit.
  while (density > 1 && (static_cast<int64_t>(width) * density > resolutionMax_ ||
                         static_cast<int64_t>(height) * density > resolutionMax_)) {
    --density;
  }
  // Logged once for all offscreens, and in debug mode alone.
  if (density != old && Config::DEBUG.load() && !warning_) {
    Log::Info(u"オフスクリーンの解像度が最大サイズを超えたため、density が " + JString::ValueOf(old) + u" から " +
                  JString::ValueOf(density) + u" へ低下しました。",
              nullptr);
    warning_ = true;
  }
  return density;
}

// True means that the target was rebuilt; false covers a disposed offscreen as well as an
// unchanged size and format.
bool Offscreen::Resize(int32_t width, int32_t height, int32_t format, int32_t filterMode, bool force) {
  return onUiThread([&]() -> bool {
    if (!image_ || dispose_) return false;
    // -1 asks for the default, here for the filter and below for the format.
    if (filterMode == -1) filterMode = static_cast<int32_t>(Image::DEFAULT_FILTER);
    width = std::max(Image::GetPowerOf2Value(width), MIN_SIZE);
    height = std::max(Image::GetPowerOf2Value(height), MIN_SIZE);
    if (format == -1) format = static_cast<int32_t>(Image::Format::ARGB32);
    const int32_t alphaType = alphaFormat(format) ? 1 : 0;
    // With the same size and format the texture and its picture stay, and just the filter and the
    // alpha type are updated.
    if (!force && texture_ && width == texture_->GetWidth() && height == texture_->GetHeight() &&
        texture_->GetFormat() == renderFormat(format)) {
      if (filterMode != filter_) {
        filter_ = filterMode;
        texture_->SetFilterMode(static_cast<engine::FilterMode>(filterMode));
        image_->SetFilterMode(static_cast<Image::Filter>(filterMode));
      }
      image_->SetAlphaType(alphaType);
      return false;
    }
    // The camera lets go of the old texture before it is replaced.
    camera_->SetTargetTexture(nullptr);
    texture_ = std::make_shared<engine::RenderTexture>(width, height, kDepthBits, renderFormat(format));
    texture_->SetFilterMode(static_cast<engine::FilterMode>(filterMode));
    format_ = format;
    filter_ = filterMode;
    // The old image object is disposed, not reused, so whoever keeps the picture must fetch it
    // again after a rebuild.
    if (image_) image_->Dispose();
    // The picture of a target without alpha is opaque wherever it was
    // drawn or not: its copy drops the alpha the render texture keeps.
    const engine::TextureFormat pictureFormat =
        alphaType == 1 ? engine::TextureFormat::ARGB32 : engine::TextureFormat::RGB24;
    image_ = std::make_shared<orvel::Image>(
        std::make_shared<engine::Texture2D>(texture_->GetWidth(), texture_->GetHeight(), pictureFormat));
    image_->SetName(u"Offscreen");
    image_->SetAlphaType(alphaType);
    image_->SetFilterMode(static_cast<Image::Filter>(filterMode));
    // Half the height as the view size and the centre as the position make one unit one pixel,
    // with the origin in a corner: a 512 by 256 target gets size 128 at (256, 128) and sees 0 to
    // 512 by 0 to 256.
    camera_->SetOrthographicSize(static_cast<float>(texture_->GetHeight() / 2));
    const engine::Vector3& at = camera_->GetPosition();
    camera_->SetPosition({static_cast<float>(texture_->GetWidth() / 2), static_cast<float>(texture_->GetHeight() / 2),
                          at.z});
    camera_->SetTargetTexture(texture_);
    // The dynamic context is bound to the image, so a new image needs a new one.
    if (graDynamics_) graDynamics_->Dispose(false);
    graDynamics_ = std::make_unique<Graphics>(image_, camera_.get());
    bindManagers(*graDynamics_, this, true);
    if (graStatics_) {
      // The static context is kept and bound again; clearing the flag makes the next postRender
      // paint its content anew.
      graStatics_->Init(image_, camera_.get());
      staticRenderd_ = false;
    }
    isEmpty_ = true;
    // Makes the next postRender clear both the colour and the depth of the new target.
    clear_ = true;
    return true;
  });
}

void Offscreen::AfterUpdateAll() {
  // A copy, because a layout can change the list during the walk.
  const std::vector<Offscreen*> live = offscreenList_;
  for (Offscreen* o : live) {
    // A layout may dispose of another offscreen, or let it go.
    if (std::find(offscreenList_.begin(), offscreenList_.end(), o) == offscreenList_.end()) continue;
    try {
      o->AfterUpdate();
    } catch (const std::exception& e) {
      // One failing layout leaves the other targets to their frames.
      Log::Info(u"Offscreen#AfterUpdate:" + sys::ExceptionText(e), nullptr);
    }
  }
}

void Offscreen::AfterUpdate() {
  if (!image_ || dispose_ || !GetLayout) return;
  int32_t w = 0, h = 0, format = -1, filter = -1;
  GetLayout(w, h, format, filter);
  // Worked out from the requested density each time, so a density lowered for a large size rises
  // again when the layout shrinks.
  useDensity_ = AdjustDensity(w, h, density_);
  Resize(w * useDensity_, h * useDensity_, format, filter, false);
  // Set after Resize, which may have put a new image in place.
  if (useDensity_ > 1) image_->SetStandardResolution(Width() / useDensity_, Height() / useDensity_);
  // Lets the next camera pass render once more.
  postRenderLock_ = false;
}

// ---- Placements ----

engine::Matrix4x4 Offscreen::placement(float x, float y, float depth, float scaleX, float scaleY, int32_t density) {
  // The layout's y runs down and the engine's up, hence the minus. The scale acts before the
  // shift, so it does not stretch the offset: x 10, y 20, depth 5 at density 2 shifts by (20, -40,
  // -5).
  return engine::Matrix4x4::Translate(x * static_cast<float>(density), -y * static_cast<float>(density), -depth) *
         engine::Matrix4x4::Scale(scaleX, scaleY, 1);
}

void Offscreen::SetStaticsTransform(float x, float y, float depth, float scaleX, float scaleY) {
  SetStaticsTransform(placement(x, y, depth, scaleX, scaleY, useDensity_));
}

void Offscreen::SetStaticsTransform(const engine::Matrix4x4& matrix) {
  // Kept as the default for managers without an entry of their own, and written over the matrices
  // set for single ids.
  staticTransformGen_ = matrix;
  std::fill(staticTransform_.begin(), staticTransform_.end(), matrix);
}

void Offscreen::SetMultiStaticsTransform(int32_t id, int32_t x, int32_t y, int32_t depth, float scaleX,
                                         float scaleY) {
  SetMultiStaticsTransform(id, placement(static_cast<float>(x), static_cast<float>(y), static_cast<float>(depth),
                                         scaleX, scaleY, useDensity_));
}

void Offscreen::SetMultiStaticsTransform(int32_t id, const engine::Matrix4x4& matrix) {
  if (id < 0) return;
  // Ids skipped on the way take the general matrix: setting id 2 first makes three entries, of
  // which 0 and 1 are the general one. postRender uses the position as the index into the static
  // managers.
  if (static_cast<size_t>(id) >= staticTransform_.size()) {
    staticTransform_.resize(static_cast<size_t>(id) + 1, staticTransformGen_);
  }
  staticTransform_[static_cast<size_t>(id)] = matrix;
}

void Offscreen::SetDynamicsTransform(float x, float y, float depth, float scaleX, float scaleY) {
  SetDynamicsTransform(placement(x, y, depth, scaleX, scaleY, useDensity_));
}

// Read by Flush, postRender and placeRenderTasks, so it can still be changed inside the dynamic
// render.
void Offscreen::SetDynamicsTransform(const engine::Matrix4x4& matrix) { dynamicTransform_ = matrix; }

// ---- Drawing ----

void Offscreen::RenderStatics() {
  if (!graStatics_ || dispose_) return;
  if (StaticRedner) {
    Canvas& canvas = Canvas::GetInstance();
    if (Graphics* g = canvas.BeginPaint(graStatics_.get(), -1)) {
      // Ends the paint on every way out, including a throwing render; the altering and multi
      // paints below do the same.
      const auto closing = sys::ScopeGuard([&] { canvas.EndPaint(g, -1); });
      // Density 2 gives Scale(200).
      if (useDensity_ > 1) g->Scale(static_cast<float>(useDensity_) * 100);
      StaticRedner(*g, *this);
    }
  }
  // Set even without a static render, so that postRender does not come back here each frame.
  staticRenderd_ = true;
  isEmpty_ = true;
}

void Offscreen::RenderAlterStatics(const RenderMethod& method) {
  if (!graStatics_ || dispose_) return;
  Canvas& canvas = Canvas::GetInstance();
  // A null method is meaningful: postRender passes one to run an altering paint that takes out
  // queued removals and draws nothing new.
  if (Graphics* g = canvas.BeginAlterStaticRender(graStatics_.get(), -1)) {
    const auto closing = sys::ScopeGuard([&] { canvas.EndAlterStaticRender(g, -1); });
    if (useDensity_ > 1) g->Scale(static_cast<float>(useDensity_) * 100);
    if (method) method(*g, *this);
  }
  isEmpty_ = false;
}

void Offscreen::RenderMultiStatics(int32_t id, const MultiRenderMethod& method) {
  // Leaves staticRenderd_ alone, so stale static content is still repainted by postRender.
  if (!graStatics_ || dispose_) return;
  Canvas& canvas = Canvas::GetInstance();
  if (Graphics* g = canvas.BeginPaint(graStatics_.get(), id)) {
    const auto closing = sys::ScopeGuard([&] { canvas.EndPaint(g, id); });
    if (useDensity_ > 1) g->Scale(static_cast<float>(useDensity_) * 100);
    if (method) method(*g, *this, id);
  }
  isEmpty_ = true;
}

void Offscreen::Render() {
  onUiThread([&] {
    if (!image_ || dispose_) return;
    // Lifted first; after a render in the same frame postRender would otherwise return at once.
    // camera_->Render() reaches it through the callback.
    postRenderLock_ = false;
    camera_->Render();
  });
}

void Offscreen::Clear(int32_t r, int32_t g, int32_t b, int32_t a) { Clear(Graphics::GetColorOfRGB(r, g, b, a)); }

void Offscreen::Clear(int32_t color) {
  if (!image_ || dispose_) return;
  engine::Color c = Graphics::ArgbToColor(color);
  // A format without alpha has to stay opaque, whatever alpha the colour carries.
  if (!alphaFormat(format_)) c.a = 1;
  isEmpty_ = true;
  // Clears the colour and leaves the depth, on the target the device is using at that moment.
  onUiThread([&] { engine::RenderDevice::Instance().Clear(false, true, c); });
}

void Offscreen::Flush() {
  if (!image_ || dispose_ || !graDynamics_) return;
  Profiler::Controller sample(u"Offscreen.Flush");
  if (MeshManager* manager = graDynamics_->GetMeshManager()) {
    // Draws what has been painted so far and opens a new batch in the same paint. BeginMesh starts
    // the depth over and disposes the manager's records, so a record made before the flush can no
    // longer be deleted.
    manager->EndMesh();
    manager->RenderMesh(dynamicTransform_);
    manager->BeginMesh();
  }
}

void Offscreen::SetBlur(bool blur) {
  if (blur == blur_) return;
  blur_ = blur;
  // The effect is made on first use and kept; later calls just switch it on and off.
  if (blur && !blurObject_) {
    auto shader = engine::BlurEffect::FindShader();
    if (!shader) throw sys::InvalidOperationException(u"BlurEffectConeTaps.shader が見つかりません");
    blurObject_ = std::make_unique<engine::BlurEffect>(std::move(shader));
  }
  if (blurObject_) {
    blurObject_->SetIterations(1);
    blurObject_->SetBlurSpread(1.0f);
    blurObject_->SetEnabled(blur);
  }
  // The count of unchanged frames starts over, so the blur runs its full number of passes again.
  blurFrame_ = 0;
  if (blur) {
    // Sharp texts and balloons over a blurred picture would not match it.
    guiSkip_ = true;
    if (image_) image_->ClearRenderTasks();
  }
}

void Offscreen::Dispose() {
  onUiThread([&] {
    if (dispose_) return;
    // Set first, so that a nested call returns at once and the other methods stop working on this
    // object. texture_ stays, and Width and Height keep their last values.
    dispose_ = true;
    if (camera_) {
      camera_->SetEnabled(false);
      camera_->SetTargetTexture(nullptr);
    }
    std::erase(offscreenList_, this);
    if (image_) image_->Dispose();
    if (graDynamics_) graDynamics_->Dispose(false);
    if (graStatics_) graStatics_->Dispose(false);
    // Dropping the callbacks releases whatever they captured.
    DynamicRender = nullptr;
    StaticRedner = nullptr;
    GetLayout = nullptr;
    isEmpty_ = true;
  });
}

void Offscreen::copyToImage() {
  const auto& texture = image_->GetTexture2D();
  // The copy takes exactly width times height pixels, so an image of another size is left as it
  // is.
  if (!texture || texture->GetWidth() != texture_->GetWidth() || texture->GetHeight() != texture_->GetHeight()) return;
  texture->SetPixels32(std::span<const engine::Color32>(
      texture_->Data(), static_cast<size_t>(texture_->GetWidth()) * static_cast<size_t>(texture_->GetHeight())));
  texture->Apply();
}

void Offscreen::postRender() {
  // The lock stops a second run until AfterUpdate or Render lifts it.
  if (!image_ || dispose_ || postRenderLock_) return;
  if (IApplication* app = IApplication::GetCurrentApp()) {
    // Returns before the lock is set, so a later pass can still render once the form change is
    // over.
    if (FormManagerBase* forms = app->GetFormManager(); forms != nullptr && forms->IsFormChanging()) return;
  }
  postRenderLock_ = true;
  Profiler::Controller sample(u"Offscreen");
  rendering_ = true;
  const auto done = sys::ScopeGuard([] { rendering_ = false; });
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  if (clear_) {
    d.Clear(true, true, kTransparent);
    clear_ = false;
  }
  if (graDynamics_ && graDynamics_->GetMeshManager() && graDynamics_->GetMeshManager()->CheckBrokenMesh()) {
    isEmpty_ = true;
  }
  if (graStatics_) {
    // Managers are checked one by one, but a single disposed material or image repaints the static
    // content as a whole.
    for (auto& manager : graStatics_->MeshManList()) {
      if (manager != nullptr && manager->CheckBrokenMesh()) {
        staticRenderd_ = false;
        isEmpty_ = true;
      }
    }
  }
  // Static content is painted before the dynamic paint begins, so the two paints do not nest.
  if (!staticRenderd_) RenderStatics();
  if (graStatics_) {
    const auto& managers = graStatics_->MeshManList();
    if (std::any_of(managers.begin(), managers.end(),
                    [](const auto& manager) { return manager != nullptr && manager->AlterStaticMesh; })) {
      RenderAlterStatics(nullptr);
    }
  }
  bool drawn = true;
  Canvas& canvas = Canvas::GetInstance();
  Graphics* g = canvas.BeginPaint(graDynamics_.get(), -1);
  if (g == nullptr) return;
  // The render records its texts, balloons and touch areas afresh; a render
  // that keeps the picture keeps the previous ones.
  const Image::RenderTaskCounts tasks = image_->GetRenderTaskCounts();
  const auto& touchTasks = image_->GetTouchTasks();
  // The buffer just grows and is reused. Copying the shared pointers keeps the previous components
  // alive after the image has cleared its tasks.
  if (touchComponentBuffer_.size() < static_cast<size_t>(tasks.Touch)) {
    touchComponentBuffer_.resize(static_cast<size_t>(tasks.Touch));
  }
  for (int32_t i = 0; i < tasks.Touch; ++i) touchComponentBuffer_[static_cast<size_t>(i)] = touchTasks[i].Component;
  touchComponentCount_ = tasks.Touch;
  image_->ClearRenderTasks();
  {
    // The block closes the paint before the layer meshes are read below.
    const auto closing = sys::ScopeGuard([&] { canvas.EndPaint(g, -1); });
    if (useDensity_ > 1) g->Scale(static_cast<float>(useDensity_) * 100);
    if (DynamicRender) drawn = DynamicRender(*g, *this);
  }
  isEmpty_ = false;
  if (!drawn) {
    // The previous picture stays; its images stay in use.
    if (blur_ && blurObject_ && blurObject_->IsEnabled() && ++blurFrame_ >= blurCount_ + 1) {
      blurObject_->SetEnabled(false);
    }
    // Putting the old counts back makes the earlier texts, balloons and touch areas count again.
    image_->SetRenderTaskCounts(tasks);
    for (const auto& m : lastRenderMaterials_) {
      if (!m) continue;
      m->NotAccessFrame = 0;
      // The kept picture still shows these images: the cache must not
      // release them as undrawn.
      if (m->GetImage()) m->GetImage()->MarkUsed();
    }
    return;
  }
  // A new picture needs blurring again, with a fresh count.
  if (blur_ && blurObject_ && !blurObject_->IsEnabled()) {
    blurObject_->SetEnabled(true);
    blurFrame_ = 0;
  } else if (!blur_) {
    // Texts return with the first new picture drawn without blur, not at the SetBlur call, since
    // the kept picture may still be blurred.
    guiSkip_ = false;
  }
  // The image let go of the areas of the previous render: their holds end.
  // The option's hold was taken with the component's and ends with it.
  for (int32_t i = 0; i < touchComponentCount_; ++i) {
    std::shared_ptr<TouchComponent>& held = touchComponentBuffer_[static_cast<size_t>(i)];
    if (held) {
      held->hasCount -= 1;
      if (held->option) held->option->hasCount -= 1;
    }
    held.reset();
  }
  touchComponentCount_ = 0;
  // The meshes are drawn again over the picture (owners clear it in their
  // dynamic render), the dynamic content before the static content.
  d.Clear(true, false, kTransparent);
  // From here on a new picture is drawn, and the list is refilled with its materials for later
  // frames that keep it.
  lastRenderMaterials_.clear();
  // Slot 0 is the dynamic content, then each static mesh manager.
  struct Slot {
    MeshManager* manager;
    engine::Matrix4x4 matrix;
    int32_t next = 0;
  };
  std::vector<Slot> slots;
  // The dynamic context's camera depth moves its content, and with it the
  // static slots, in depth; 16-bit depth buffers scale it down.
  float depth = static_cast<float>(graDynamics_->GetCameraDepth());
  // Truncated towards zero, so that the shift stays a whole number.
  if (depthBits_ <= 16 && useLowDepthScaling_) depth = std::trunc(depth * lowDepthScaling_);
  const engine::Matrix4x4 D = engine::Matrix4x4::Translate(0, 0, depth);
  // The depth shift acts first and the placement after it.
  slots.push_back({graDynamics_->GetMeshManager(), dynamicTransform_ * D});
  if (graStatics_) {
    auto& list = graStatics_->MeshManList();
    for (size_t i = 0; i < list.size(); ++i) {
      // Managers without a matrix of their own use the general one.
      const engine::Matrix4x4& P = i < staticTransform_.size() ? staticTransform_[i] : staticTransformGen_;
      slots.push_back({list[i].get(), P * D});
    }
  }
  // Merged by queue; on a tie the lower slot (dynamic before static).
  int32_t lastLayer = 0;
  bool anyDrawn = false;
  // Each list is already ascending, so comparing the next entry of each slot is enough. Dynamic
  // 3000, 103000 and static 3000, 4000 are drawn as dynamic 3000, static 3000, static 4000,
  // dynamic 103000.
  for (;;) {
    Slot* chosen = nullptr;
    for (Slot& slot : slots) {
      if (slot.manager == nullptr || slot.next >= slot.manager->GetLayerMeshCount()) continue;
      const int32_t queue = slot.manager->LayerMeshes()[static_cast<size_t>(slot.next)].Queue;
      if (chosen == nullptr ||
          queue < chosen->manager->LayerMeshes()[static_cast<size_t>(chosen->next)].Queue) {
        chosen = &slot;
      }
    }
    if (chosen == nullptr) break;
    Profiler::Controller draw(u"DrawMesh");
    const auto& meshes = chosen->manager->LayerMeshes();
    const int32_t queue = meshes[static_cast<size_t>(chosen->next)].Queue;
    // Draws the whole run of equal queues from this slot before another slot gets its turn.
    while (chosen->next < chosen->manager->GetLayerMeshCount() &&
           meshes[static_cast<size_t>(chosen->next)].Queue == queue) {
      const MeshManager::LayerMesh& entry = meshes[static_cast<size_t>(chosen->next++)];
      if (entry.Layer == nullptr || entry.Layer->GetIndexCount() == 0) continue;
      // The layer is compared across slots, so dynamic and static meshes of one layer share a
      // depth buffer and hide each other by depth. The first mesh needs no clear.
      if (anyDrawn && entry.Layer->layer != lastLayer) d.Clear(true, false, kTransparent);
      anyDrawn = true;
      lastLayer = entry.Layer->layer;
      entry.Material->NotAccessFrame = 0;
      entry.Material->SetPass(0);
      for (const MeshBuilder::Group& group : entry.Layer->groups) {
        if (group.indexCount > 0 && group.mesh) d.DrawMeshNow(*group.mesh, chosen->matrix);
      }
      if (entry.Material->GetImage()) entry.Material->GetImage()->MarkUsed();
      // Remembered so that a later frame that keeps the picture can mark these materials and
      // images as used.
      lastRenderMaterials_.push_back(entry.Material);
    }
  }
  // The copy comes last, so the image receives the blurred texture.
  if (!guiSkip_) placeRenderTasks();
  if (blurObject_) blurObject_->Apply(*texture_);
  copyToImage();
}

// The recorded positions are in the dynamic context's space; the drawing of
// the image places them in the image's (engine y upwards, tasks downwards).
void Offscreen::placeRenderTasks() {
  const auto place = [this](float& x, float& y) {
    // The y is negated on the way in and out: with a shift of (20, -40), a task at (10, 5) becomes
    // point (10, -5), moves to (30, -45) and ends at (30, 45). Tasks are changed in place, so this
    // must run once per recorded render.
    const engine::Vector3 p = dynamicTransform_.MultiplyPoint({x, -y, 0});
    x = p.x;
    y = -p.y;
  };
  const auto& texts = image_->GetTextRenderTasks();
  for (int32_t i = 0; i < image_->GetTextRenderTasksNum(); ++i) place(texts[i].X, texts[i].Y);
  const auto& balloons = image_->GetBalloonRenderTasks();
  for (int32_t i = 0; i < image_->GetBalloonRenderTasksNum(); ++i) place(balloons[i].X, balloons[i].Y);
}

// ---- UIOffscreen ----

UIOffscreen::UIOffscreen(UIComponent& com) : com_(com) {}

// The target's callbacks refer to the component: it must not outlive it.
UIOffscreen::~UIOffscreen() { disposeObject(); }

// An equal value does nothing; a change disposes the target and builds a new one, so an image
// fetched earlier is disposed. The density and order setters work the same way.
void UIOffscreen::SetEnable(bool enable) {
  if (enable == enable_) return;
  enable_ = enable;
  ResetOffscreen();
}

void UIOffscreen::SetDensity(int32_t density) {
  if (density == density_) return;
  density_ = density;
  ResetOffscreen();
}

void UIOffscreen::SetOrder(int32_t order) {
  if (order == order_) return;
  order_ = order;
  ResetOffscreen();
}

// Null while disabled or while the component has no container.
std::shared_ptr<Image> UIOffscreen::Image() const { return object_ ? object_->Image() : nullptr; }

void UIOffscreen::disposeObject() {
  if (!object_) return;
  // Moved out first, so object_ is already null while Dispose runs.
  const std::shared_ptr<Offscreen> object = std::move(object_);
  object->Dispose();
}

void UIOffscreen::ResetOffscreen() {
  disposeObject();
  if (!enable_ || com_.GetContainerCount() == 0) return;
  // The callbacks hold the component as a raw pointer. CreateOffscreen calls the layout at once,
  // so OffscreenLayout runs while object_ is still null.
  UIComponent* com = &com_;
  object_ = Offscreen::CreateOffscreen(
      [com](Graphics& g, Offscreen& o) { return com->DynamicRender(g, o); },
      [com](Graphics& g, Offscreen& o) { return com->StaticRender(g, o); },
      [com](int32_t& width, int32_t& height, int32_t& format, int32_t& filter) {
        com->OffscreenLayout(width, height, format, filter);
      },
      order_, density_);
  // postRender then applies the camera depth in full even with a 16-bit depth buffer.
  object_->SetUseLowDepthScaling(false);
}

}  // namespace orvel
