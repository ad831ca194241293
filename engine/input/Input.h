#pragma once
// The engine's input state of one frame: keys (with controller buttons), mouse,
// touches and named axes. The host starts each frame with BeginFrame and then
// feeds it the frame's events (from the window system or from a script); the
// application reads it during the frame.
//
// A press and its release that arrive within one frame are never lost: the key
// (button, touch) is seen held (began) in that frame and released in the next.
//
// Positions are in screen pixels with the origin at the bottom left and y
// growing upwards, as the engine reports them.

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

// Names of the axes the engine's input settings define.
namespace axis {
// Mouse wheel: 0.1 per notch turned up this frame, negative when turned down.
inline constexpr std::string_view MOUSE_SCROLL_WHEEL = "Mouse ScrollWheel";
// Controller axes, each in [-1, 1] (triggers [0, 1]).
inline constexpr std::string_view LEFT_STICK_HORIZONTAL = "leftstick1horizontal";  // right +
inline constexpr std::string_view LEFT_STICK_VERTICAL = "leftstick1vertical";      // down +
// On this engine the pad's vertical direction (down +) is read under this name.
inline constexpr std::string_view DPAD_HORIZONTAL = "dpad1_horizontal";
// The pad's horizontal direction (right +) is read under this name.
inline constexpr std::string_view RIGHT_STICK_VERTICAL = "rightstick1vertical";
// Right stick horizontal (right +).
inline constexpr std::string_view RIGHT_TRIGGER = "joystick1_right_trigger";
// Right stick vertical (down +).
inline constexpr std::string_view RIGHT_STICK_HORIZONTAL = "rightstick1horizontal";
inline constexpr std::string_view LEFT_TRIGGER_AXIS = "axis13";   // 0 .. 1
inline constexpr std::string_view RIGHT_TRIGGER_AXIS = "axis12";  // 0 .. 1
}  // namespace axis

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int32_t fingerId = 0;     // small number, the lowest free one when the finger went down
  float x = 0, y = 0;       // position (bottom-left origin)
  float deltaX = 0, deltaY = 0;  // movement since the previous frame
  float deltaTime = 0;      // seconds since the touch last changed
  TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton : int32_t { Left = 0, Right = 1, Middle = 2 };

class InputState {
 public:
  static constexpr int32_t MOUSE_BUTTON_COUNT = 3;

  // Starts a new frame: clears this frame's edges and the wheel, retires ended
  // touches, makes moved touches stationary and applies releases that arrived
  // in the frame of their press.
  void BeginFrame(float deltaTime);

  // Events. Key codes outside [0, KEY_CODE_LIMIT) are ignored. A key-down of a
  // key already held (auto-repeat) changes nothing.
  void KeyDown(int32_t keyCode);
  void KeyUp(int32_t keyCode);
  void MouseMove(float x, float y);
  void MouseButtonDown(MouseButton button);
  void MouseButtonUp(MouseButton button);
  void MouseWheel(float notches);  // positive: turned up (away from the user)
  // Touches are named by the source's own id; the state gives each a finger id.
  void TouchBegin(int64_t sourceId, float x, float y);
  void TouchMove(int64_t sourceId, float x, float y);
  void TouchEnd(int64_t sourceId, float x, float y);
  void TouchCancel(int64_t sourceId);
  void JoystickButtonDown(int32_t button) { KeyDown(keycode::JoystickButton(button)); }
  void JoystickButtonUp(int32_t button) { KeyUp(keycode::JoystickButton(button)); }
  void SetAxis(std::string_view name, float value);
  // Releases every key, button, touch and axis (focus lost, device removed).
  void ReleaseAll();

  // Text entry (UTF-8), as the window system's input method delivers it. The
  // application switches it on while a text field takes the keyboard; while
  // it is off, typed text and compositions are dropped. Committed text of a
  // frame is appended and read in that frame; the composition (the input
  // method's text not yet committed, empty when none) stays until it changes.
  // Switching text entry off drops the composition.
  void StartTextInput() { textInput_ = true; }
  void StopTextInput();
  bool IsTextInputActive() const { return textInput_; }
  void TextInput(std::string_view utf8);
  void TextComposition(std::string_view utf8);

  // Queries of this frame.
  bool GetKey(int32_t keyCode) const;
  bool GetKeyDown(int32_t keyCode) const;
  bool GetKeyUp(int32_t keyCode) const;
  // Some key, controller button or mouse button is held.
  bool AnyKey() const;
  bool AnyKeyDown() const;
  bool GetMouseButton(MouseButton b) const { return mouseHeld_[Index(b)]; }
  bool GetMouseButtonDown(MouseButton b) const { return mouseDown_[Index(b)]; }
  bool GetMouseButtonUp(MouseButton b) const { return mouseUp_[Index(b)]; }
  float MouseX() const { return mouseX_; }
  float MouseY() const { return mouseY_; }
  float MouseWheelNotches() const { return wheel_; }
  // A named axis; the wheel axis reads the wheel; unknown names give 0.
  float GetAxis(std::string_view name) const;
  int32_t TouchCount() const { return static_cast<int32_t>(touches_.size()); }
  // Touches in the order their fingers went down. Throws
  // sys::IndexOutOfRangeException outside [0, TouchCount()).
  const Touch& GetTouch(int32_t index) const;
  const std::vector<Touch>& Touches() const { return touches_; }
  // The text committed in this frame and the current composition (UTF-8).
  const std::string& InputString() const { return inputString_; }
  const std::string& CompositionString() const { return composition_; }

  // When off, only the first finger down is reported; later ones are ignored
  // until every finger is up.
  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  bool IsMultiTouchEnabled() const { return multiTouch_; }

 private:
  struct TouchSlot {
    Touch touch;
    int64_t sourceId = 0;
    bool beganThisFrame = false;
    bool pendingEnd = false;
    bool pendingCancel = false;
  };
  static int32_t Index(MouseButton b) { return static_cast<int32_t>(b); }
  TouchSlot* FindTouch(int64_t sourceId);
  void SyncTouches();

  std::bitset<keycode::KEY_CODE_LIMIT> held_, down_, up_, pendingUp_;
  std::array<bool, MOUSE_BUTTON_COUNT> mouseHeld_{}, mouseDown_{}, mouseUp_{}, mousePendingUp_{};
  float mouseX_ = 0, mouseY_ = 0, wheel_ = 0;
  std::map<std::string, float, std::less<>> axes_;
  std::vector<TouchSlot> slots_;
  std::vector<Touch> touches_;
  bool multiTouch_ = true;
  bool textInput_ = false;
  std::string inputString_;
  std::string composition_;
};

// The process's one input state, which the host updates and the application
// reads (UI thread only).
class Input {
 public:
  static InputState& State();
  static void ResetForTest();
};

}  // namespace engine
