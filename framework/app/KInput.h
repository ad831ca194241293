#pragma once
// The per-frame sample of the engine's input that the key model reads.
// Here: the frame's any-key and any-controller flags.

#include <atomic>

namespace orvel {

class KInput {
 public:
  KInput() = delete;

  // Some key or mouse button is held in this frame.
  static bool AnyKey() { return anyKey_.load(); }
  static void SetAnyKey(bool any) { anyKey_.store(any); }
  // Some controller button is held or some controller axis is off centre.
  static bool AnyJoystick() { return anyJoystick_.load(); }
  static void SetAnyJoystick(bool any) { anyJoystick_.store(any); }

 private:
  static inline std::atomic<bool> anyKey_{false};
  static inline std::atomic<bool> anyJoystick_{false};
};

}  // namespace orvel
