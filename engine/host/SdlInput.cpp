/*
 * Translates SDL events into ScriptEvents, which Apply puts into the input state at once and the
 * window host passes on itself. Window positions go through the letterbox first, so mouse and
 * fingers share one coordinate system. Between calls it remembers which code each key went down
 * as, which id each finger holds and whether the left button's finger is down, so events must
 * arrive in order.
 */
#include "engine/host/SdlInput.h"

#include <SDL.h>

#include "engine/host/Letterbox.h"
#include "engine/host/SdlMapping.h"
#include "engine/input/Input.h"

namespace engine {

// The letterbox yields a y counted from the top of the screen, which is turned over here: with a
// screen 1920 high, 20 from the top becomes 1900.
void WindowToEngine(const WindowGeometry& g, float wx, float wy, float& x, float& y) {
  float sx = 0, sy = 0;
  Letterbox::Fit(g.windowWidth, g.windowHeight, g.screenWidth, g.screenHeight)
      .ToScreen(wx, wy, g.screenWidth, g.screenHeight, sx, sy);
  x = sx;
  y = static_cast<float>(g.screenHeight) - sy;
}

namespace {

ScriptEvent Event(ScriptEvent::Kind kind, int32_t code = 0, float x = 0, float y = 0) {
  ScriptEvent e;
  e.kind = kind;
  e.code = code;
  e.x = x;
  e.y = y;
  return e;
}

}  // namespace

// A source that is already down keeps its id. Otherwise ids are tried from 0 until a whole pass
// finds no clash; one pass is not enough, as the map is ordered by source. With ids 1 and 0 stored
// in that order, the first pass moves on to 1, the second to 2, and the third confirms 2.
int32_t SdlInput::fingerDown(int64_t source) {
  if (const auto it = fingers_.find(source); it != fingers_.end()) return it->second;
  int32_t id = 0;
  for (bool taken = true; taken; ) {
    taken = false;
    for (const auto& [s, f] : fingers_) {
      if (f == id) {
        taken = true;
        ++id;
      }
    }
  }
  fingers_[source] = id;
  return id;
}

int32_t SdlInput::fingerOf(int64_t source) {
  const auto it = fingers_.find(source);
  return it == fingers_.end() ? -1 : it->second;
}

bool SdlInput::Apply(const SDL_Event& e, const WindowGeometry& g, InputState& in) {
  std::vector<ScriptEvent> events;
  if (!Translate(e, g, events)) return false;
  for (const ScriptEvent& event : events) ApplyInputEvent(event, in);
  return true;
}

// True means the event was of a handled type, even if nothing was appended, as for a key repeat.
bool SdlInput::Translate(const SDL_Event& e, const WindowGeometry& g, std::vector<ScriptEvent>& out) {
  using K = ScriptEvent::Kind;
  const auto mouseTo = [&](int32_t wx, int32_t wy, float& x, float& y) {
    WindowToEngine(g, static_cast<float>(wx), static_cast<float>(wy), x, y);
    out.push_back(Event(K::MouseMove, 0, x, y));
  };
  const auto touch = [&](K kind, int64_t source, float x, float y) {
    const int32_t id = kind == K::TouchBegin ? fingerDown(source) : fingerOf(source);
    if (id < 0) return;  // a finger that went down before the window saw it
    out.push_back(Event(kind, id, x, y));
    // The id is freed after its last event was built, so the next finger down may take it.
    if (kind == K::TouchEnd) fingers_.erase(source);
  };
  float x = 0, y = 0;
  switch (e.type) {
    case SDL_KEYDOWN: {
      if (e.key.repeat) return true;
      const int32_t code = KeyCodeFromSdl(e.key.keysym.sym, e.key.keysym.mod);
      // With Shift+3 the code stored is that of '#', and the later key-up reports '#' even if
      // Shift was released first.
      pressedAs_[e.key.keysym.sym] = code;
      out.push_back(Event(K::KeyDown, code));
      return true;
    }
    case SDL_KEYUP: {
      const auto pressed = pressedAs_.find(e.key.keysym.sym);
      // No press is on record, for instance after Forget, so the current modifiers decide the
      // code.
      if (pressed == pressedAs_.end()) {
        out.push_back(Event(K::KeyUp, KeyCodeFromSdl(e.key.keysym.sym, e.key.keysym.mod)));
      } else {
        out.push_back(Event(K::KeyUp, pressed->second));
        pressedAs_.erase(pressed);
      }
      return true;
    }
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING: {
      ScriptEvent t = Event(e.type == SDL_TEXTINPUT ? K::Text : K::Composition);
      t.name = e.type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
      out.push_back(std::move(t));
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      mouseTo(e.motion.x, e.motion.y, x, y);
      if (fingerDown_) touch(K::TouchMove, MOUSE_FINGER, x, y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      mouseTo(e.button.x, e.button.y, x, y);
      const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
      // Other buttons still move the mouse, but give no button event.
      if (b < 0) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      out.push_back(Event(down ? K::MouseDown : K::MouseUp, b));
      // The flag keeps begin and end paired: a release after Forget gives a MouseUp but no
      // TouchEnd.
      if (b == 0 && down && !fingerDown_) {
        fingerDown_ = true;
        touch(K::TouchBegin, MOUSE_FINGER, x, y);
      } else if (b == 0 && !down && fingerDown_) {
        fingerDown_ = false;
        touch(K::TouchEnd, MOUSE_FINGER, x, y);
      }
      return true;
    }
    case SDL_MOUSEWHEEL:
      out.push_back(Event(K::Wheel, 0,
                          e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is point
      // 400.
      WindowToEngine(g, e.tfinger.x * static_cast<float>(g.windowWidth),
                     e.tfinger.y * static_cast<float>(g.windowHeight), x, y);
      const auto id = static_cast<int64_t>(e.tfinger.fingerId);
      touch(e.type == SDL_FINGERDOWN ? K::TouchBegin : e.type == SDL_FINGERMOTION ? K::TouchMove : K::TouchEnd, id, x,
            y);
      return true;
    }
    default: return false;
  }
}

// Fingers still on the glass are ignored from here until they go down again.
void SdlInput::Forget() {
  pressedAs_.clear();
  fingers_.clear();
  fingerDown_ = false;
}

}  // namespace engine
