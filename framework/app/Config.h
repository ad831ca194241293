#pragma once
// Build and run-time switches of the framework. Every field is static with the
// framework's default; the game's configuration overrides them at start.

#include <atomic>
#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Config {
 public:
  // Logging through Log is written.
  static inline std::atomic<bool> PRINT{true};
  // Texts read and written by the data streams also pass the save-text
  // translation.
  static inline std::atomic<bool> SAVEDATA_LOCALIZE{false};
};

}  // namespace orvel
