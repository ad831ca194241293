#pragma once
// The screen's density as the framework reads it. The application host
// refreshes it with Update(); off the device the fixed default applies.

namespace orvel {

class DisplayMetrics {
 public:
  // The logical density, 1.0 at 160 dots per inch.
  static float Density();
  static void SetDensity(float density);
  // Refreshes the values: off the device the density is 1.6.
  static void Update();
};

}  // namespace orvel
