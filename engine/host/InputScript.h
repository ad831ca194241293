#pragma once
// Input for a headless run, frame by frame. Events of a frame are applied in
// the order they were added, at the start of that frame (frames count from 0),
// before the frame's update. Positions are in screen pixels with the origin at
// the bottom left, as the input state reports them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct ScriptEvent {
  enum class Kind : int32_t {
    KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Wheel,
    TouchBegin, TouchMove, TouchEnd, TouchCancel, Axis,
    Focus, Pause, Quit, Text, Composition,
  };
  Kind kind = Kind::KeyDown;
  int32_t code = 0;     // key code, mouse button, or touch id
  float x = 0, y = 0;   // position, wheel notches (x) or axis value (x)
  bool flag = false;    // focused / paused
  std::string name;     // axis name, or the text (UTF-8) of Text and Composition
};

class InputScript {
 public:
  // Each adder throws sys::ArgumentOutOfRangeException for a negative frame.
  InputScript& KeyDown(int32_t frame, int32_t keyCode);
  InputScript& KeyUp(int32_t frame, int32_t keyCode);
  InputScript& JoystickDown(int32_t frame, int32_t button);
  InputScript& JoystickUp(int32_t frame, int32_t button);
  InputScript& MouseMove(int32_t frame, float x, float y);
  InputScript& MouseDown(int32_t frame, MouseButton button);
  InputScript& MouseUp(int32_t frame, MouseButton button);
  InputScript& Wheel(int32_t frame, float notches);
  InputScript& TouchBegin(int32_t frame, int32_t touchId, float x, float y);
  InputScript& TouchMove(int32_t frame, int32_t touchId, float x, float y);
  InputScript& TouchEnd(int32_t frame, int32_t touchId, float x, float y);
  InputScript& TouchCancel(int32_t frame, int32_t touchId);
  InputScript& Axis(int32_t frame, std::string name, float value);
  InputScript& Focus(int32_t frame, bool focused);
  InputScript& Pause(int32_t frame, bool paused);
  InputScript& Quit(int32_t frame);
  // Text committed by the input method, and the input method's composition
  // (UTF-8; an empty composition ends it).
  InputScript& Text(int32_t frame, std::string utf8);
  InputScript& Composition(int32_t frame, std::string utf8);

  std::vector<ScriptEvent> EventsAt(int32_t frame) const;
  bool IsEmpty() const { return events_.empty(); }

 private:
  InputScript& Add(int32_t frame, ScriptEvent e);
  std::multimap<int32_t, ScriptEvent> events_;  // equal keys keep insertion order
};

// Applies an input event (keys, mouse, touches, axes, text) to `in`; focus,
// pause and quit are the host's and do nothing here.
void ApplyInputEvent(const ScriptEvent& e, InputState& in);

}  // namespace engine
