#pragma once
// How a window's SDL events of the keyboard, mouse, fingers and text become
// the engine's input state (Input.h); the window host feeds it every event.
//
// The application reads a phone's screen, so the left mouse button is a
// finger too: pressed it puts one down (source id MOUSE_FINGER), moved while
// held it drags it, released it lifts it. The mouse is reported as the mouse
// as well, as a phone reports a finger. Mouse events SDL makes of fingers are
// dropped: the fingers arrive themselves.
//
// Fingers reach the input state under small ids of their own (the lowest
// free from 0 when a finger goes down), so a recorded run names them as a
// replay can.
//
// Keys are the engine codes of SDL's keys (SdlMapping.h), with Shift: Shift+3
// is the pound key. A key is released as the code it went down as, whichever
// modifier was let go of first.

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "engine/host/InputScript.h"

union SDL_Event;

namespace engine {

class InputState;

// Where the window shows the screen: the window's size in points (the unit of
// SDL's mouse positions) and the screen's in pixels.
struct WindowGeometry {
  int32_t windowWidth = 0, windowHeight = 0;
  int32_t screenWidth = 0, screenHeight = 0;
};

class SdlInput {
 public:
  // The touch source id of the left mouse button's finger; the drivers'
  // finger ids are 32-bit numbers and never reach it.
  static constexpr int64_t MOUSE_FINGER = std::numeric_limits<int64_t>::min();

  // Applies a key, text, mouse, wheel or finger event; answers false, and does
  // nothing, for other events.
  bool Apply(const SDL_Event& e, const WindowGeometry& geometry, InputState& in);
  // The engine input of such an event, appended to `out` (frame 0); answers
  // false for other events.
  bool Translate(const SDL_Event& e, const WindowGeometry& geometry, std::vector<ScriptEvent>& out);

  // Forgets the held keys and the mouse's finger, after the input state let
  // go of everything (focus lost).
  void Forget();

 private:
  int32_t fingerDown(int64_t source);  // the finger's id, a fresh one when it is new
  int32_t fingerOf(int64_t source);    // the finger's id, -1 when it is not down

  std::map<int32_t, int32_t> pressedAs_;  // SDL key -> the engine code it went down as
  std::map<int64_t, int32_t> fingers_;    // source id -> finger id
  bool fingerDown_ = false;
};

// A window point to engine coordinates (pixels, origin bottom left).
void WindowToEngine(const WindowGeometry& geometry, float wx, float wy, float& x, float& y);

}  // namespace engine
