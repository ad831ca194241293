/*
 * Builds a script of input events keyed by frame and plays single events into an input state. The
 * adders pack their arguments into the shared fields of ScriptEvent and go through Add, which
 * checks the frame and returns the script for chaining. EventsAt hands back one frame's events in
 * the order they were added, and ApplyInputEvent unpacks the same fields again. The packing and
 * the unpacking of a kind must therefore change together.
 */
#include "engine/host/InputScript.h"

#include "engine/sys/Exception.h"

namespace engine {

using K = ScriptEvent::Kind;

namespace {
// The fields mean different things by kind, so the defaults leave those a kind does not use at
// zero; name is set by the adders that need it.
ScriptEvent Ev(K kind, int32_t code = 0, float x = 0, float y = 0, bool flag = false) {
  ScriptEvent e;
  e.kind = kind;
  e.code = code;
  e.x = x;
  e.y = y;
  e.flag = flag;
  return e;
}
}  // namespace

InputScript& InputScript::Add(int32_t frame, ScriptEvent e) {
  // The one check for all adders. It stands before the insertion, so a refused event leaves the
  // script unchanged.
  if (frame < 0) throw sys::ArgumentOutOfRangeException(sys::String("Frame must not be negative."));
  events_.emplace(frame, std::move(e));
  return *this;
}

InputScript& InputScript::KeyDown(int32_t f, int32_t k) { return Add(f, Ev(K::KeyDown, k)); }
InputScript& InputScript::KeyUp(int32_t f, int32_t k) { return Add(f, Ev(K::KeyUp, k)); }
InputScript& InputScript::JoystickDown(int32_t f, int32_t b) {
  // Joystick buttons have no event kind of their own: they become key codes and are applied as
  // keys.
  return KeyDown(f, keycode::JoystickButton(b));
}
InputScript& InputScript::JoystickUp(int32_t f, int32_t b) {
  return KeyUp(f, keycode::JoystickButton(b));
}
InputScript& InputScript::MouseMove(int32_t f, float x, float y) {
  return Add(f, Ev(K::MouseMove, 0, x, y));
}
InputScript& InputScript::MouseDown(int32_t f, MouseButton b) {
  return Add(f, Ev(K::MouseDown, static_cast<int32_t>(b)));
}
InputScript& InputScript::MouseUp(int32_t f, MouseButton b) {
  return Add(f, Ev(K::MouseUp, static_cast<int32_t>(b)));
}
// The notches travel in x, where ApplyInputEvent reads them.
InputScript& InputScript::Wheel(int32_t f, float notches) { return Add(f, Ev(K::Wheel, 0, notches)); }
InputScript& InputScript::TouchBegin(int32_t f, int32_t id, float x, float y) {
  return Add(f, Ev(K::TouchBegin, id, x, y));
}
InputScript& InputScript::TouchMove(int32_t f, int32_t id, float x, float y) {
  return Add(f, Ev(K::TouchMove, id, x, y));
}
InputScript& InputScript::TouchEnd(int32_t f, int32_t id, float x, float y) {
  return Add(f, Ev(K::TouchEnd, id, x, y));
}
InputScript& InputScript::TouchCancel(int32_t f, int32_t id) { return Add(f, Ev(K::TouchCancel, id)); }
InputScript& InputScript::Axis(int32_t f, std::string name, float value) {
  // The value travels in x and the axis name in name; Text and Composition below use name for
  // their text.
  ScriptEvent e = Ev(K::Axis, 0, value);
  e.name = std::move(name);
  return Add(f, std::move(e));
}
InputScript& InputScript::Focus(int32_t f, bool focused) {
  return Add(f, Ev(K::Focus, 0, 0, 0, focused));
}
InputScript& InputScript::Pause(int32_t f, bool paused) {
  return Add(f, Ev(K::Pause, 0, 0, 0, paused));
}
InputScript& InputScript::Quit(int32_t f) { return Add(f, Ev(K::Quit)); }
InputScript& InputScript::Text(int32_t f, std::string utf8) {
  ScriptEvent e = Ev(K::Text);
  e.name = std::move(utf8);
  return Add(f, std::move(e));
}
InputScript& InputScript::Composition(int32_t f, std::string utf8) {
  ScriptEvent e = Ev(K::Composition);
  e.name = std::move(utf8);
  return Add(f, std::move(e));
}

std::vector<ScriptEvent> InputScript::EventsAt(int32_t frame) const {
  std::vector<ScriptEvent> out;
  // Finds the frame's whole group at once; a frame without events gives an empty range and so an
  // empty vector. The events are copied, which leaves the script usable for another run.
  auto [first, last] = events_.equal_range(frame);
  for (auto it = first; it != last; ++it) out.push_back(it->second);
  return out;
}

void ApplyInputEvent(const ScriptEvent& e, InputState& in) {
  switch (e.kind) {
    case K::KeyDown: in.KeyDown(e.code); break;
    case K::KeyUp: in.KeyUp(e.code); break;
    case K::MouseMove: in.MouseMove(e.x, e.y); break;
    // Undoes the cast made in MouseDown, since code holds the button as a plain number.
    case K::MouseDown: in.MouseButtonDown(static_cast<MouseButton>(e.code)); break;
    case K::MouseUp: in.MouseButtonUp(static_cast<MouseButton>(e.code)); break;
    case K::Wheel: in.MouseWheel(e.x); break;
    case K::TouchBegin: in.TouchBegin(e.code, e.x, e.y); break;
    case K::TouchMove: in.TouchMove(e.code, e.x, e.y); break;
    case K::TouchEnd: in.TouchEnd(e.code, e.x, e.y); break;
    case K::TouchCancel: in.TouchCancel(e.code); break;
    case K::Axis: in.SetAxis(e.name, e.x); break;
    case K::Text: in.TextInput(e.name); break;
    case K::Composition: in.TextComposition(e.name); break;
    // Named one by one without a default, so a compiler that warns about unhandled enum values can
    // point out a new kind.
    case K::Focus:
    case K::Pause:
    case K::Quit: break;
  }
}

}  // namespace engine
