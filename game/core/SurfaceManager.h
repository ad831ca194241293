#pragma once
// The game's surface manager: the game view where the forms draw, the pad
// with the soft keys (it covers the whole screen; its height only shapes the
// game view), the front overlay over the pad and the banner strip
// (GameBanner) below them, as wide as the screen and as high as the banner
// ad: at the screen's bottom edge while the banner is on, which takes its
// height from the screen, and just below the screen while it is off. It lays them out whenever the framework asks, draws them and then
// the touch feedback above every surface, which it advances once a repaint.
//
// Layout (pixels): the pad's wanted height eases from its plain height (90
// pad units) at a screen aspect of 55 % to its tall height (65) at 65 %,
// bounded below by 40 units and above by what the game view leaves; the game
// view, of its own scale times 240 by 280, takes the rest above the pad,
// centred across. A layout change that resizes the pad or the game view
// ends their touch effects.

#include <cstdint>
#include <memory>

#include "framework/app/SurfaceManagerBase.h"

namespace game {

class SurfaceManager : public orvel::SurfaceManagerBase {
 public:
  // What a layout is computed from.
  struct LayoutInput {
    int32_t appW = 0, appH = 0;  // the application area
    int32_t canW = 0, canH = 0;  // the canvas (Canvas::GetWidth2, GetHeight2)
    bool sideways = false;       // landscape or desktop build
    bool wide = false;           // wide_ of the manager
    bool adEnable = false;       // ADMOB_ENABLE
    int32_t adSize = 0;          // AD_SIZE
    int32_t adHeight = 0;        // the banner's height
    float autoRatio = 100;       // IApplication::GetScaleRatio(true)
    float viewRatio = 100;       // IApplication::GetScaleRatio(false)
    int32_t viewportW = 240;     // the design viewport's width
    int32_t statusBarHeight = 0;
    bool layoutMode = false;
  };
  struct Rect {
    int32_t x = 0, y = 0, width = 0, height = 0;
  };
  struct Layout {
    float viewScale = 100;  // scaleRatio_ of the game view
    float padScale = 100;   // scaleRatio_ of the pad
    int32_t padHeight = 0;  // the pad's share of the screen height
    Rect view, pad, banner;
  };

  SurfaceManager() = default;

  // Creates the manager once and registers it with the canvas; a second
  // call does nothing. The surface list is the game view, the pad, the
  // front overlay and the banner strip, in that order (view_, gpad_,
  // gfront_, gban_; a surface a test placed there before is kept).
  static void Setup();
  // Loads the game view's and the pad's pictures from the packaged
  // system.dat; without it (or with a broken one) they draw without them.
  static void LoadImages();
  static SurfaceManager* GetInstance() { return instance_.get(); }
  // Forgets the manager and the surfaces (tests only).
  static void ResetForTest();

  static Layout ComputeLayout(const LayoutInput& in);

  void AdjustSurfaceLayout() override;
  // Switches the banner on once the online client has started (never in
  // the editor or during a screen capture), then lets the canvas show,
  // hide or resize it.
  static void UpdateAdMobView();
  // The surfaces, then the touch effects above them, then one effect step.
  void Draw(orvel::Graphics& g) override;
  // The component outlines, only while the pad shows touch ranges and the
  // pad or the game view is touched.
  void DrawComponents(orvel::Graphics& g) override;

  void SetLayoutMode(bool enable) { layoutMode_ = enable; }
  bool IsLayoutMode() const { return layoutMode_; }
  bool IsWide() const { return wide_; }

  static inline std::shared_ptr<orvel::SurfaceBase> view_;
  static inline std::shared_ptr<orvel::SurfaceBase> gpad_;
  static inline std::shared_ptr<orvel::SurfaceBase> gban_;
  static inline std::shared_ptr<orvel::SurfaceBase> gfront_;

 private:
  static inline std::shared_ptr<SurfaceManager> instance_;
  bool wide_ = false;
  bool layoutMode_ = false;
};

}  // namespace game
