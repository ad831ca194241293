#pragma once
// The screen's density and pixel size as the framework reads them: from
// Android's display metrics on the device platform, fixed defaults
// elsewhere (density 1.6, 240 dots per inch, the engine's screen size). The
// application host refreshes them with Update() (UI thread); they are filled
// first when the class is first used.

#include <cstdint>

#include "engine/sys/String.h"

namespace orvel {

class DisplayMetrics {
 public:
  // The logical density, 1.0 at 160 dots per inch.
  static float Density();
  static void SetDensity(float density);
  static int32_t DensityDPI();
  static void SetDensityDPI(int32_t dpi);
  // The usable size in pixels, scaled by the resolution scale ratio.
  static int32_t HeightPixels();
  static void SetHeightPixels(int32_t pixels);
  static int32_t WidthPixels();
  static void SetWidthPixels(int32_t pixels);
  static float ScaledDensity();
  static void SetScaledDensity(float density);
  static float XDPI();
  static void SetXDPI(float dpi);
  static float YDPI();
  static void SetYDPI(float dpi);

  // Refreshes the seven values. A failure of an Android call passes to the
  // caller after the Android objects are released.
  static void Update();

  // The release text as one number: major x 100 + minor x 10 + patch, a
  // missing part counting 0 ("4.4" 440, "4.4.2" 442, "10" 1000).
  static int32_t ReleaseNumber(const sys::String& release);
};

}  // namespace orvel
