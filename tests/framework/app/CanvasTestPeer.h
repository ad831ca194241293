#pragma once
// The tests' view inside the canvas.

#include <cstddef>
#include <vector>

#include "framework/app/Canvas.h"

namespace orvel {

class CanvasTestPeer {
 public:
  static const std::vector<String>& BackLabels(const Canvas& c) { return c.backSoftLabels_; }
  static const std::vector<String>& MenuLabels(const Canvas& c) { return c.menuSoftLabels_; }
  static void SetJoystick(Canvas& c, int32_t index, int32_t press, bool down, bool up) {
    c.joystickPress_[static_cast<size_t>(index)] = press;
    c.joystickDown_[static_cast<size_t>(index)] = down;
    c.joystickUp_[static_cast<size_t>(index)] = up;
  }
  // The controller is silent in the first two frames; without an
  // application the frame count stays 0, so the tests move the guard back.
  static void EndJoystickStartGuard(Canvas& c) { c.inputGuardJoystickAppFrame_ = -2; }
  static void SetSelectToAButton(Canvas& c, bool on) { c.keyStateSelectToAButton_ = on; }
  static void SetGlyphLife(Canvas& c, size_t record, int32_t life) {
    (*c.joystickButtonDraw_)[record][Canvas::JOYSTICK_BUTTONDRAW_LIFE] = life;
  }
  static void SetScreenCursorDrawFrame(Canvas& c, int32_t frame) { c.screenCursorDrawFrame_ = frame; }
};

}  // namespace orvel
