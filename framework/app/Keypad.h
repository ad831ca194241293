#pragma once
// The key state of one key receiver: the canvas's own keypad, or the keypad
// of a UI component that takes key input modally.
//
// Key bits arrive at any time of a frame (down, up, click); once per logic
// frame the owner calls DecideKeyState, which turns them into one stable
// state for the whole frame, the newly pressed keys (pulses) and one entry of
// a 60-decision history from which repeats and double presses are judged.
// Checks see the state of the last decision; every key argument is a mask
// and asks about any of its bits.
//
// UI thread only; no lock. The canvas's key operations write the work fields
// through the accessors below (KeyDown, KeyUp, KeyClick, KeyClickImmediate).

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class FormBase;

class Keypad : public sys::Object {
 public:
  static constexpr int32_t KEYBUFFER_SIZE = 60;
  // The name of the back press: tested through the back flag, never as bits.
  static constexpr int32_t KEY_BACK = 0x8001;
  static constexpr int32_t KEY_SOFT1 = 0x200000;
  static constexpr int32_t KEY_SOFT2 = 0x400000;

  Keypad() = default;
  // The owner is used only in the keypad's text.
  explicit Keypad(std::weak_ptr<FormBase> form) : form_(std::move(form)) {}

  // While true every repeat check answers the plain held state; the key
  // merge sets it for a frame in which the mouse wheel stands in for an
  // arrow key.
  static bool InvalidKeyRepeat() { return invalidKeyRepeat_.load(); }
  static void SetInvalidKeyRepeat(bool invalid) { invalidKeyRepeat_.store(invalid); }

  void DecideKeyState();

  int32_t GetKeyState() const { return keyState_; }
  bool CheckKeyState(int32_t key) const { return (keyState_ & key) != 0; }
  // Consumes: the first check of a pulse in a frame sees it. A mask of
  // several bits consumes all of them. KEY_BACK answers and clears the back
  // flag.
  bool CheckKeyPulse(int32_t key);
  // As CheckKeyPulse without consuming the bits (KEY_BACK still clears the
  // back flag).
  bool GetKeyPulse(int32_t key);
  // Fires on the first frame of a press, pauses interval - 1 frames, then
  // fires every frame while held alone.
  bool CheckKeyRepeat(int32_t key, int32_t interval) const;
  // True in the first frame of a press whose previous press ended at most
  // `interval` decisions before the free frame in between.
  bool CheckKeyDouble(int32_t key, int32_t interval) const;
  // The keys held at this moment, not the decided state.
  int32_t GetKeypadState() const { return keyStateWork_; }
  // Clears the history and the key state; the pulse-suppression bits, the
  // back flags and the physical-input flags keep their values.
  void ClearKeyBuffer();

  bool IsPhysicalInput() const { return physicalInput_; }

  // Writers used by the canvas's key operations and the key merge.
  void PressWork(int32_t key, bool pulse, bool physical);
  // A key row of the merge went down: the bits are held, nothing else.
  void HoldWork(int32_t key, bool physical) {
    keyStateWork_ |= key;
    physicalInputWork_ = physical;
  }
  void ReleaseWork(int32_t key, bool physical);
  void ClickWork(int32_t key, bool physical);
  void ClickImmediate(int32_t key, bool physical);
  void SetKeyBackWork() { keyBackWork_ = true; }

  String ToString() const override;

 private:
  // The history entry `back` decisions ago, 1 being the current frame.
  int32_t history(int32_t back) const;

  static inline std::atomic<bool> invalidKeyRepeat_{false};

  std::weak_ptr<FormBase> form_;
  int32_t keyBufIndex_ = 0;
  std::array<int32_t, KEYBUFFER_SIZE> keyBuffer_{};
  int32_t keyStateWork_ = 0;
  int32_t keyState_ = 0;
  int32_t keyPulse_ = 0;
  int32_t keyPulseInvalid_ = 0;
  int32_t keyEventState_ = 0;
  bool keyBack_ = false;
  bool keyBackWork_ = false;
  bool physicalInputWork_ = false;
  bool physicalInput_ = false;
};

// One raw key press or release of an engine key code.
class KeyEvent : public sys::Object {
 public:
  static constexpr int32_t ACTION_DOWN = 0;
  static constexpr int32_t ACTION_UP = 1;
  static constexpr int32_t KEYCODE_HOME = 278;   // home
  static constexpr int32_t KEYCODE_BACK = 27;    // escape
  static constexpr int32_t KEYCODE_FOCUS = 311;  // left Windows key

  KeyEvent(int32_t action, int32_t keyCode) : action_(action), keyCode_(keyCode) {}
  int32_t GetAction() const { return action_; }
  int32_t GetKeyCode() const { return keyCode_; }
  int32_t GetRepeatCount() const { return 0; }

 private:
  int32_t action_;
  int32_t keyCode_;
};

}  // namespace orvel
