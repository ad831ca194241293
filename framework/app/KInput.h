#pragma once
// The per-frame sample of the engine's input that the key model reads:
// whether some key, keyboard key or controller input is held in this frame,
// and the mouse wheel. Update runs once per engine frame from the
// application's frame update; UI thread.

#include <atomic>
#include <cstdint>

namespace orvel {

class KInput {
 public:
  KInput() = delete;

  static constexpr int32_t STATE_NONE = 0;
  static constexpr int32_t STATE_DOWN = 1;
  static constexpr int32_t STATE_PRESS = 2;
  static constexpr int32_t STATE_UP = -1;

  // Samples the frame: the any-key flag, the wheel (only in the editor), the
  // controller, and the device a touch came from.
  static void Update();

  // Some key or mouse button is held in this frame.
  static bool AnyKey() { return anyKey_.load(); }
  static void SetAnyKey(bool any) { anyKey_.store(any); }
  // Some controller button is held or some controller axis is off centre.
  static bool AnyJoystick() { return anyJoystick_.load(); }
  static void SetAnyJoystick(bool any) { anyJoystick_.store(any); }
  // Some keyboard key of a key row is held in this frame (set by the merge).
  static bool AnyKeyboard() { return anyKeyboard_.load(); }
  static void SetAnyKeyboard(bool any) { anyKeyboard_.store(any); }

  // The engine's key queries: held, went down, went up in this frame.
  static bool GetKey(int32_t keyCode);
  static bool GetKeyDown(int32_t keyCode);
  static bool GetKeyUp(int32_t keyCode);
  static float GetMouseWheel() { return wheel_.load(); }
  static bool IsMouseWheelMove() { return false; }

 private:
  static inline std::atomic<bool> anyKey_{false};
  static inline std::atomic<bool> anyJoystick_{false};
  static inline std::atomic<bool> anyKeyboard_{false};
  static inline std::atomic<float> wheel_{0};
};

}  // namespace orvel
