#pragma once
// The Android platform's runtime, locale and time-zone classes as the
// framework asks them ("java.lang.Runtime", "java.util.Locale",
// "java.util.TimeZone"). On the device platform each query is one closure on
// the UI thread (the caller waits) that calls the classes through the
// AndroidBridge; off it the query gives the framework's fixed answer on the
// calling thread (it touches no engine object, so a caller whose UI thread
// is not running still gets it): locale "ja" "JP", zone "Asia/Tokyo",
// offsets from the built-in zone table (0 for an id it lacks), memory 0.

#include <atomic>
#include <cstdint>
#include <span>
#include <utility>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JavaPlugin {
 public:
  // One row of the zone offset table: a zone id and its standard offset in
  // milliseconds (east of UTC positive).
  struct UtcOffsetEntry {
    const char16_t* id;
    int64_t offset;
  };

  // Marks the class set up (the device's class handles are opened by name
  // at each call). Called by OrvelPlugin::Init; the locale, zone and offset
  // queries call it when it has not run.
  static void Init();
  static bool IsInit() { return init_.load(); }

  // Free and total memory of the Android runtime in bytes; off the device
  // the managed heap figures, which this build reports as 0.
  static int64_t FreeMemory();
  static int64_t TotalMemory();

  // The device's zone id; off the device "Asia/Tokyo".
  static String GetDefaultTimeZone();
  // The standard (raw) offset in milliseconds of a zone id; off the device
  // the offset of the zone offset table, 0 for an id it does not hold.
  static int64_t GetUtcOffset(const String& timezone);
  // The device locale's language and country; off the device "ja" and "JP".
  static std::pair<String, String> GetDefaultLocale();
  // The zone offset table: the 623 ids of the phone platform's zone list
  // with their standard offsets, sorted by offset, then by id.
  static std::span<const UtcOffsetEntry> CreateUtcOffsetTable();

 private:
  static inline std::atomic<bool> init_{false};
};

}  // namespace orvel
