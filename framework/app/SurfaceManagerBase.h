#pragma once
// The ordered list of touch surfaces (first drawn first). Once per drawn
// frame it runs the touch step of all surfaces together, so that areas of
// different surfaces compete by priority for one touch; every paint it opens
// and closes registration on all surfaces and draws them. The game derives
// its manager from it and lays the surfaces out in AdjustSurfaceLayout.
//
// Order: drawing goes first to last; key forwarding, registration and the end
// of the touch step go last to first.
//
// UI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/SurfaceBase.h"

namespace orvel {

class Graphics;
class KeyEvent;

class SurfaceManagerBase {
 public:
  SurfaceManagerBase() = default;
  virtual ~SurfaceManagerBase() = default;
  SurfaceManagerBase(const SurfaceManagerBase&) = delete;
  SurfaceManagerBase& operator=(const SurfaceManagerBase&) = delete;

  std::vector<std::shared_ptr<SurfaceBase>>& GetSurfaceList() { return surfaceList_; }
  // The surface being drawn; null outside Draw.
  static SurfaceBase* CurrentSurface() { return currentSurface_; }

  // Positions and sizes the surfaces; nothing in the base.
  virtual void AdjustSurfaceLayout() {}
  // AdjustSurfaceLayout, then on the desktop build the application's area
  // is centred in the window.
  void DoAdjustSurfaceLayout();

  // ---- Registration bracket ----
  void ClearTouchComponent();
  // Releases every pooled option without a hold, then opens registration on
  // every surface.
  void BeginTouchRegist(Graphics& g);
  void EndTouchRegist(Graphics& g);

  // The touch step of all surfaces (below the paint of the top form, before
  // its update); the form stack runs it once per frame.
  virtual void DoEvents();
  // Whether an area accepting right clicks lies under the screen point.
  bool CheckTouchRightComponent(int32_t x, int32_t y);

  // ---- Keys ----
  // Forwards to every surface from the last (topmost) to the first.
  void OnKeyDown(int32_t key);
  void OnKeyDown(int32_t keyCode, const KeyEvent& evt);
  void OnKeyUp(int32_t keyCode, const KeyEvent& evt);
  // Surfaces have no key-up operation of their own: nothing is forwarded.
  void OnKeyUp(int32_t /*key*/) {}

  // ---- Drawing ----
  // Every surface in list order, each from a reset render state (inside the
  // direct-render bracket when auto GL render is on); a failure ends the
  // drawing and goes on to the caller, with the current surface cleared and
  // the bracket closed. Then the paint tool's rectangles.
  virtual void Draw(Graphics& g);
  // The developer view of the registered areas, in screen pixels: a
  // translucent cyan fill and a red outline each.
  virtual void DrawComponents(Graphics& g);
  // Wraps each surface's drawing (and each form's, in the form stack) in the
  // GL render bracket; off unless switched on.
  static void SetAutoGLRender(bool use, bool clipEnable) {
    autoGLRender_ = use;
    autoGLRenderClipEnable_ = clipEnable;
  }
  static bool IsAutoGLRender() { return autoGLRender_; }

  // [x, y, width, height] of the union of the surfaces; zeros without one.
  std::array<int32_t, 4> GetBoundingRect() const;
  static bool IsDrawAutoSafeArea();
  // The platform's safe-area insets while the bottom bar is drawn, else
  // none.
  static void UpdateAutoSafeArea();
  // Safe-area inset (index mod 4) times 3; 0 without insets.
  static int32_t GetAutoSafeArea(int32_t safeIndex);

  // Screen rotation is handled by the platform.
  void CheckScreenRotation() {}
  void CheckScreenRotation(bool /*skip*/) {}
  void DisposeRotatingBuffer() {}
  bool CheckRotatingBuffer() const { return false; }
  bool CheckNativeRotation() const { return true; }
  bool IsRotating() const { return false; }

  // ---- The developer paint tool (rectangles as two corner points) ----
  using PaintPoints = std::array<std::array<float, 2>, 2>;
  // [x, y, w, h] of the corners.
  static std::array<int32_t, 4> GetPaintRect(const PaintPoints& points);
  // The four handles: top left, top right, bottom right, bottom left.
  static std::array<std::array<int32_t, 2>, 4> GetPaintHandlePoint(const PaintPoints& points);
  // The nearest handle at most 6 units away (the last one wins ties); both
  // indices -1 when none.
  bool GetSelectPaintPoint(int32_t x, int32_t y, int32_t& rectIndex, int32_t& handleIndex) const;
  std::vector<PaintPoints>& GetPaintRects() { return paintRects_; }
  int32_t GetCurrentPaintRect() const { return currentPaintRect_; }

 private:
  // All surfaces' areas, sorted by priority (stable).
  void gatherAreas(bool processTouchDown);
  void paintToolInput();
  void drawPaintTool(Graphics& g);
  // The editor's notch side follows a click near the screen's left or right
  // edge.
  static void editorNotchSide();
  static void drawSafeAreaBar(Graphics& g);
  static void drawNotchFrame(Graphics& g);

  std::vector<std::shared_ptr<SurfaceBase>> surfaceList_;
  std::vector<TouchComponentPtr> components_;
  size_t componentCount_ = 0;
  std::vector<PaintPoints> paintRects_;
  int32_t currentPaintRect_ = -1;
  int32_t currentPaintPoint_ = -1;
  static inline SurfaceBase* currentSurface_ = nullptr;
  static inline bool autoGLRender_ = false;
  static inline bool autoGLRenderClipEnable_ = false;
  static inline std::vector<int32_t> safeArea_;
};

}  // namespace orvel
