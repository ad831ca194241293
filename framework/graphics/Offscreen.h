#pragma once
// An offscreen render target: an engine camera that renders into a render
// texture, the image that shows that texture, and two contexts that draw
// into it: a static one whose meshes stay until they are lost or redrawn,
// and a dynamic one its owner may redraw every frame. After the camera has
// rendered, the offscreen draws the meshes of both into the texture, the
// dynamic content before static content of the same queue.
//
// A layout callback gives the size in design pixels, the format and the
// filter; the pixel density multiplies the size and is lowered when the
// device cannot hold the texture (the limit is measured once, on the first
// texture above 1024). Texture sizes are powers of two of at least 32; the
// image's standard size is the texture size divided by the density.
//
// isEmpty: the texture holds no complete picture (from creation, a resize,
// a clear, lost meshes or a static draw until the next dynamic pass has
// drawn); owners show the image only while it is false.
//
// Every frame the application asks each live offscreen's layout after the
// update (AfterUpdateAll), then renders the enabled cameras before the GUI
// events: an offscreen's camera is enabled from creation to disposal, and
// its post-render offers the dynamic content one redraw per frame update.
//
// Engine work runs on the UI thread; calls from another thread hand
// themselves to it and wait. Every operation on a disposed offscreen does
// nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/runtime/lang/Base.h"

namespace engine {
class BlurEffect;
class Camera;
class RenderTexture;
}  // namespace engine

namespace orvel {

class Graphics;
class Image;
class Material;
class TouchComponent;
class UIComponent;

class Offscreen : public std::enable_shared_from_this<Offscreen> {
 public:
  // Draws into g; for the dynamic pass true means new content was drawn and
  // false keeps the previous frame's.
  using RenderMethod = std::function<bool(Graphics& g, Offscreen& offscreen)>;
  using MultiRenderMethod = std::function<void(Graphics& g, Offscreen& offscreen, int32_t id)>;
  // Width and height in design pixels, format and filter (-1: default).
  using GetLayoutMethod = std::function<void(int32_t& width, int32_t& height, int32_t& format, int32_t& filter)>;

  static constexpr int32_t MIN_SIZE = 32;

  static std::shared_ptr<Offscreen> CreateOffscreen(RenderMethod dynamicRender, RenderMethod staticRender,
                                                    GetLayoutMethod layout, int32_t order, int32_t density);
  // Every live offscreen, the last created first.
  static void DisposeAll();
  // Renders `render` once into the image (its size, format and filter) on a
  // temporary offscreen cleared to transparent black.
  static void Render(const std::shared_ptr<orvel::Image>& image, const RenderMethod& render);
  // The density lowered while the size it gives exceeds the measured limit.
  static int32_t AdjustDensity(int32_t width, int32_t height, int32_t density);
  // -1 until measured.
  static int32_t GetResolutionMax() { return resolutionMax_; }
  static void SetLowDepthScaling(float scale) { lowDepthScaling_ = scale; }
  static float GetLowDepthScaling() { return lowDepthScaling_; }
  static int32_t GetDepthBits() { return depthBits_; }
  static void SetDepthBits(int32_t bits) { depthBits_ = bits; }
  static bool IsRendering() { return rendering_; }
  static int32_t GetLiveCount() { return static_cast<int32_t>(offscreenList_.size()); }
  // Forgets the measured limit and the density warning.
  static void ResetForTest();

  Offscreen();
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  const std::shared_ptr<orvel::Image>& Image() const { return image_; }
  bool IsEmpty() const { return isEmpty_; }
  int32_t Density() const { return density_; }
  int32_t UseDensity() const { return useDensity_; }
  int32_t Width() const;
  int32_t Height() const;
  int32_t GetWidth() const { return Width(); }
  int32_t GetHeight() const { return Height(); }
  bool Blur() const { return blur_; }
  // Turning the blur on the first time adds the camera's blur effect; a
  // missing effect shader raises sys::InvalidOperationException.
  void SetBlur(bool blur);
  int32_t BlurCount() const { return blurCount_; }
  void SetBlurCount(int32_t count) { blurCount_ = count; }
  bool UseLowDepthScaling() const { return useLowDepthScaling_; }
  void SetUseLowDepthScaling(bool use) { useLowDepthScaling_ = use; }
  // The touch areas the image held when the last render that drew began.
  const std::vector<std::shared_ptr<TouchComponent>>& GetTouchComponentBuffer() const {
    return touchComponentBuffer_;
  }
  Graphics* GetDynamicGraphics() const { return graDynamics_.get(); }
  Graphics* GetStaticGraphics() const { return graStatics_.get(); }
  engine::Camera* GetCamera() const { return camera_.get(); }

  // False without an image, after disposal, or when the texture already has
  // that size and format (only the filter and alpha type are updated).
  bool Resize(int32_t width, int32_t height, int32_t format, int32_t filterMode, bool force);

  void SetStaticsTransform(float x, float y, float depth, float scaleX, float scaleY);
  void SetStaticsTransform(const engine::Matrix4x4& matrix);
  void SetMultiStaticsTransform(int32_t id, int32_t x, int32_t y, int32_t depth, float scaleX, float scaleY);
  void SetMultiStaticsTransform(int32_t id, const engine::Matrix4x4& matrix);
  void SetDynamicsTransform(float x, float y, float depth, float scaleX, float scaleY);
  void SetDynamicsTransform(const engine::Matrix4x4& matrix);
  const engine::Matrix4x4& GetDynamicsTransform() const { return dynamicTransform_; }

  void RenderStatics();
  // Redraws the static meshes in place: the removals queued in them are
  // taken out and `method` (when given) appends to what they keep.
  void RenderAlterStatics(const RenderMethod& method);
  void RenderMultiStatics(int32_t id, const MultiRenderMethod& method);
  // Makes the camera render at once (one post-render).
  void Render();
  void Clear(int32_t r, int32_t g, int32_t b, int32_t a);
  void Clear(int32_t color);
  // Draws what the dynamic context has batched so far and begins anew.
  void Flush();
  void Dispose();
  bool IsDisposed() const { return dispose_; }

  // The engine's step after every frame update: the layout again, and the
  // dynamic content may render once more (in the next camera pass).
  void AfterUpdate();
  // AfterUpdate of every live offscreen, the first created first; a layout
  // that raises is logged and the others go on.
  static void AfterUpdateAll();

  RenderMethod DynamicRender;
  RenderMethod StaticRedner;
  GetLayoutMethod GetLayout;

 private:
  void placeRenderTasks();
  static engine::Matrix4x4 placement(float x, float y, float depth, float scaleX, float scaleY, int32_t density);
  static int32_t measureResolutionMax();
  void postRender();
  void copyToImage();

  std::unique_ptr<engine::Camera> camera_;
  std::shared_ptr<engine::RenderTexture> texture_;
  std::shared_ptr<orvel::Image> image_;
  bool isEmpty_ = true;
  bool clear_ = true;
  bool dispose_ = false;
  std::vector<engine::Matrix4x4> staticTransform_{engine::Matrix4x4::Identity()};
  engine::Matrix4x4 staticTransformGen_ = engine::Matrix4x4::Identity();
  engine::Matrix4x4 dynamicTransform_ = engine::Matrix4x4::Identity();
  bool staticRenderd_ = false;
  std::unique_ptr<Graphics> graDynamics_;
  std::unique_ptr<Graphics> graStatics_;
  bool useLowDepthScaling_ = true;
  std::vector<std::shared_ptr<Material>> lastRenderMaterials_;
  int32_t density_ = 1;
  int32_t useDensity_ = 1;
  bool postRenderLock_ = false;
  std::unique_ptr<engine::BlurEffect> blurObject_;
  bool blur_ = false;
  int32_t blurFrame_ = 0;
  int32_t blurCount_ = 2;
  bool guiSkip_ = false;
  int32_t format_ = -1;
  int32_t filter_ = -1;
  std::vector<std::shared_ptr<TouchComponent>> touchComponentBuffer_;
  int32_t touchComponentCount_ = 0;

  static inline std::vector<Offscreen*> offscreenList_;
  static inline bool rendering_ = false;
  static inline int32_t depthBits_ = 0;
  static inline float lowDepthScaling_ = 1;
  static inline bool warning_ = false;
  static inline int32_t resolutionMax_ = -1;
};

// Attaches an offscreen to a UI component: the target exists only while the
// holder is enabled and the component is in at least one container, and
// renders through the component's layout, static and dynamic operations.
// Changing Enable, Density or Order makes the target again.
class UIOffscreen {
 public:
  explicit UIOffscreen(UIComponent& com);
  ~UIOffscreen();
  UIOffscreen(const UIOffscreen&) = delete;
  UIOffscreen& operator=(const UIOffscreen&) = delete;

  bool Enable() const { return enable_; }
  void SetEnable(bool enable);
  int32_t Density() const { return density_; }
  void SetDensity(int32_t density);
  int32_t Order() const { return order_; }
  void SetOrder(int32_t order);
  const std::shared_ptr<Offscreen>& Object() const { return object_; }
  // The offscreen's image, or null without an offscreen.
  std::shared_ptr<orvel::Image> Image() const;
  explicit operator Offscreen*() const { return object_.get(); }

  void ResetOffscreen();

 private:
  void disposeObject();

  UIComponent& com_;
  int32_t order_ = 0;
  int32_t density_ = 1;
  bool enable_ = false;
  std::shared_ptr<Offscreen> object_;
};

}  // namespace orvel
