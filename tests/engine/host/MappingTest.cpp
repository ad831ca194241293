#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/host/Letterbox.h"
#include "engine/host/SdlMapping.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

TEST(Letterbox, FitsTheScreenCentredWithBars) {
  struct Case {
    int32_t ww, wh, sw, sh;
    Letterbox expected;
  } cases[] = {
      {960, 540, 960, 540, {0, 0, 960, 540}},     // same size
      {1920, 1080, 960, 540, {0, 0, 1920, 1080}},  // twice
      {1000, 1000, 960, 540, {0, 219, 1000, 562}},  // bars top and bottom
      {1200, 540, 960, 540, {120, 0, 960, 540}},   // bars left and right
      {0, 540, 960, 540, {0, 0, 0, 0}},            // minimised window
  };
  for (const Case& c : cases) {
    const Letterbox b = Letterbox::Fit(c.ww, c.wh, c.sw, c.sh);
    SCOPED_TRACE(std::to_string(c.ww) + "x" + std::to_string(c.wh));
    EXPECT_EQ(b.x, c.expected.x);
    EXPECT_EQ(b.y, c.expected.y);
    EXPECT_EQ(b.width, c.expected.width);
    EXPECT_EQ(b.height, c.expected.height);
  }
}

TEST(Letterbox, MapsWindowPointsToScreenPixels) {
  const Letterbox b = Letterbox::Fit(1200, 540, 480, 270);  // 2x, bars of 120
  float x = 0, y = 0;
  b.ToScreen(120, 0, 480, 270, x, y);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  b.ToScreen(1080, 540, 480, 270, x, y);
  EXPECT_FLOAT_EQ(x, 480);
  EXPECT_FLOAT_EQ(y, 270);
  b.ToScreen(20, 100, 480, 270, x, y);  // in the bar: outside the screen
  EXPECT_FLOAT_EQ(x, -50);
  EXPECT_FLOAT_EQ(y, 50);
}

TEST(SdlMapping, KeysBecomeEngineKeyCodes) {
  namespace k = keycode;
  const struct {
    int32_t sdl, engine;
  } cases[] = {
      {SDLK_a, k::A},           {SDLK_z, k::Z},           {SDLK_0, k::ALPHA0},
      {SDLK_9, k::ALPHA0 + 9},  {SDLK_SPACE, k::SPACE},   {SDLK_RETURN, k::RETURN},
      {SDLK_ESCAPE, k::ESCAPE}, {SDLK_BACKSPACE, k::BACKSPACE}, {SDLK_MINUS, k::MINUS},
      {SDLK_EQUALS, k::EQUALS}, {SDLK_KP_0, k::KEYPAD0},  {SDLK_KP_9, 265},
      {SDLK_KP_ENTER, k::KEYPAD_ENTER}, {SDLK_KP_PLUS, k::KEYPAD_PLUS},
      {SDLK_KP_MINUS, k::KEYPAD_MINUS}, {SDLK_KP_MULTIPLY, k::KEYPAD_MULTIPLY},
      {SDLK_KP_DIVIDE, k::KEYPAD_DIVIDE}, {SDLK_UP, k::UP_ARROW}, {SDLK_DOWN, k::DOWN_ARROW},
      {SDLK_LEFT, k::LEFT_ARROW}, {SDLK_RIGHT, k::RIGHT_ARROW}, {SDLK_HOME, k::HOME},
      {SDLK_F6, k::F6},         {SDLK_F11, k::F11},       {SDLK_F12, k::F12},
      {SDLK_LSHIFT, k::LEFT_SHIFT}, {SDLK_RSHIFT, k::RIGHT_SHIFT},
      {SDLK_LCTRL, k::LEFT_CONTROL}, {SDLK_RCTRL, k::RIGHT_CONTROL},
      {SDLK_CAPSLOCK, k::NONE}, {SDLK_PRINTSCREEN, k::NONE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyCodeFromSdl(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);
  }
}

TEST(SdlMapping, ControllerButtonsAndAxes) {
  EXPECT_EQ(JoystickButtonFromSdl(SDL_CONTROLLER_BUTTON_A), 0);
  EXPECT_EQ(JoystickButtonFromSdl(SDL_CONTROLLER_BUTTON_Y), 3);
  EXPECT_EQ(JoystickButtonFromSdl(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), 4);
  EXPECT_EQ(JoystickButtonFromSdl(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), 5);
  EXPECT_EQ(JoystickButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_UP), -1);  // read as an axis
  EXPECT_EQ(AxisFromSdl(SDL_CONTROLLER_AXIS_LEFTX), axis::LEFT_STICK_HORIZONTAL);
  EXPECT_EQ(AxisFromSdl(SDL_CONTROLLER_AXIS_TRIGGERLEFT), axis::LEFT_TRIGGER_AXIS);
  EXPECT_EQ(AxisFromSdl(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), axis::RIGHT_TRIGGER_AXIS);
  EXPECT_TRUE(AxisFromSdl(SDL_CONTROLLER_AXIS_MAX).empty());
  EXPECT_FLOAT_EQ(AxisValueFromSdl(32767), 1);
  EXPECT_FLOAT_EQ(AxisValueFromSdl(-32768), -1);  // clamped
  EXPECT_FLOAT_EQ(AxisValueFromSdl(0), 0);
}

}  // namespace
}  // namespace engine
