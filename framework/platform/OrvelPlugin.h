#pragma once
// The Android plug-in of the framework as the rest of the system asks it.
// This build has no Android side: every member gives the answer the
// framework uses off the device.

#include <cstdint>

namespace orvel {

class OrvelPlugin {
 public:
  OrvelPlugin() = delete;

  // On the device the plug-in keeps the trusted clock and this returns
  // true; off the device it does nothing and returns false.
  static bool SetClockTime(int64_t time, int32_t precision);
  // The plug-in's clock on the device; off the device the device time.
  static int64_t GetClockTime();
};

}  // namespace orvel
