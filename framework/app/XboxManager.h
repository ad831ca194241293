#pragma once
// The console store's layer. This build has no console store: the calls of
// the application component stay in place and do nothing.
//
// Static members only. UI thread.

#include <atomic>
#include <cstdint>

namespace orvel {

class Graphics;

class XboxManager {
 public:
  XboxManager() = delete;

  static void Create() {}
  static void Update() {}
  static void DrawGamerTag(Graphics& /*g*/) {}
  static void DrawGamerTag(Graphics& /*g*/, int32_t /*offsetX*/, int32_t /*offsetY*/) {}
  static void Initialize() { initialized_.store(true); }
  static bool IsInitialized() { return initialized_.load(); }
  // The application's quit: outside the editor the store stops executing.
  static void Finish();
  static bool IsStopExecution() { return stopExecution_.load(); }

  static void ResetForTest() {
    initialized_.store(false);
    stopExecution_.store(false);
  }

 private:
  static inline std::atomic<bool> initialized_{false};
  static inline std::atomic<bool> stopExecution_{false};
};

// The desktop store's engine behaviour: never initialised in this build.
class SteamManager {
 public:
  SteamManager() = delete;
  static bool Initialized() { return false; }
};

}  // namespace orvel
