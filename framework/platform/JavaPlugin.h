#pragma once
// The Android platform's runtime, locale and time-zone classes as the
// framework asks them. This build has no Android side: every query gives the
// fixed answer the framework uses off the device.

#include <cstdint>
#include <utility>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JavaPlugin {
 public:
  // Free and total memory of the Android runtime in bytes; off the device
  // the managed heap figures, which this build reports as 0.
  static int64_t FreeMemory();
  static int64_t TotalMemory();
  // The device's default locale as (language, country); off the device
  // ("ja", "JP").
  static std::pair<String, String> GetDefaultLocale();
};

}  // namespace orvel
