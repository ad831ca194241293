#include "engine/host/SdlInput.h"

#include <SDL.h>

#include "engine/host/Letterbox.h"
#include "engine/host/SdlMapping.h"
#include "engine/input/Input.h"

namespace engine {

void WindowToEngine(const WindowGeometry& g, float wx, float wy, float& x, float& y) {
  float sx = 0, sy = 0;
  Letterbox::Fit(g.windowWidth, g.windowHeight, g.screenWidth, g.screenHeight)
      .ToScreen(wx, wy, g.screenWidth, g.screenHeight, sx, sy);
  x = sx;
  y = static_cast<float>(g.screenHeight) - sy;
}

bool SdlInput::Apply(const SDL_Event& e, const WindowGeometry& g, InputState& in) {
  const auto mouseTo = [&](int32_t wx, int32_t wy, float& x, float& y) {
    WindowToEngine(g, static_cast<float>(wx), static_cast<float>(wy), x, y);
    in.MouseMove(x, y);
  };
  float x = 0, y = 0;
  switch (e.type) {
    case SDL_KEYDOWN: {
      if (e.key.repeat) return true;
      const int32_t code = KeyCodeFromSdl(e.key.keysym.sym, e.key.keysym.mod);
      pressedAs_[e.key.keysym.sym] = code;
      in.KeyDown(code);
      return true;
    }
    case SDL_KEYUP: {
      const auto pressed = pressedAs_.find(e.key.keysym.sym);
      if (pressed == pressedAs_.end()) {
        in.KeyUp(KeyCodeFromSdl(e.key.keysym.sym, e.key.keysym.mod));
      } else {
        in.KeyUp(pressed->second);
        pressedAs_.erase(pressed);
      }
      return true;
    }
    case SDL_TEXTINPUT: in.TextInput(e.text.text); return true;
    case SDL_TEXTEDITING: in.TextComposition(e.edit.text); return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      mouseTo(e.motion.x, e.motion.y, x, y);
      if (fingerDown_) in.TouchMove(MOUSE_FINGER, x, y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      mouseTo(e.button.x, e.button.y, x, y);
      const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
      if (b < 0) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down) {
        in.MouseButtonDown(static_cast<MouseButton>(b));
      } else {
        in.MouseButtonUp(static_cast<MouseButton>(b));
      }
      if (b == 0 && down && !fingerDown_) {
        fingerDown_ = true;
        in.TouchBegin(MOUSE_FINGER, x, y);
      } else if (b == 0 && !down && fingerDown_) {
        fingerDown_ = false;
        in.TouchEnd(MOUSE_FINGER, x, y);
      }
      return true;
    }
    case SDL_MOUSEWHEEL:
      in.MouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      WindowToEngine(g, e.tfinger.x * static_cast<float>(g.windowWidth),
                     e.tfinger.y * static_cast<float>(g.windowHeight), x, y);
      const auto id = static_cast<int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) in.TouchBegin(id, x, y);
      if (e.type == SDL_FINGERMOTION) in.TouchMove(id, x, y);
      if (e.type == SDL_FINGERUP) in.TouchEnd(id, x, y);
      return true;
    }
    default: return false;
  }
}

void SdlInput::Forget() {
  pressedAs_.clear();
  fingerDown_ = false;
}

}  // namespace engine
