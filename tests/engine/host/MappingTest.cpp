/*
 * Checks the plain functions between a window and the engine: where the engine's screen sits
 * inside a window, how a window point becomes a screen point, and which engine key, button or axis
 * an SDL code stands for. The functions are fed constants, so no window is opened.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/host/Letterbox.h"
#include "engine/host/SdlMapping.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

// The smaller of the two scales wins, and what is left over is split between both sides. For
// 1000x1000 the scale is 1000 / 960: the height is 562.5, cut to 562, and y is (1000 - 562) / 2 =
// 219. A window with no width gives an empty box.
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
  // The far corner maps to the screen's full size, one past the last pixel: (1080 - 120) / 2 =
  // 480.
  b.ToScreen(1080, 540, 480, 270, x, y);
  EXPECT_FLOAT_EQ(x, 480);
  EXPECT_FLOAT_EQ(y, 270);
  // Points are not clamped: (20 - 120) / 2 = -50, so a caller can tell that the point lies in the
  // bar.
  b.ToScreen(20, 100, 480, 270, x, y);  // in the bar: outside the screen
  EXPECT_FLOAT_EQ(x, -50);
  EXPECT_FLOAT_EQ(y, 50);
}

TEST(SdlMapping, KeysBecomeEngineKeyCodes) {
  namespace k = keycode;
  // SDL numbers the keypad from 1 to 9 with 0 last, while the engine counts up from KEYPAD0, so
  // one offset cannot serve both KP_0 and KP_9. Keys without an engine code give NONE.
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

// SDL names a key by what it types alone; with Shift the engine has the
// symbol it types (the pad's pound and asterisk keys among them).
TEST(SdlMapping, ShiftGivesTheSymbolAKeyTypes) {
  namespace k = keycode;
  // mod is a set of bits: either Shift key counts, also with others set, while Ctrl, Num Lock and
  // Caps Lock without it change nothing. The symbols are those of a US keyboard, and plain
  // characters such as '!' serve as engine codes.
  const struct {
    int32_t sdl, mod, engine;
  } cases[] = {
      {SDLK_3, KMOD_LSHIFT, k::HASH},       {SDLK_3, KMOD_RSHIFT, k::HASH},
      {SDLK_3, KMOD_LSHIFT | KMOD_NUM, k::HASH},
      {SDLK_8, KMOD_LSHIFT, k::ASTERISK},   {SDLK_EQUALS, KMOD_LSHIFT, k::PLUS},
      {SDLK_SEMICOLON, KMOD_RSHIFT, k::COLON}, {SDLK_6, KMOD_LSHIFT, k::CARET},
      {SDLK_1, KMOD_LSHIFT, '!'},          {SDLK_0, KMOD_LSHIFT, ')'},
      {SDLK_SLASH, KMOD_LSHIFT, '?'},      {SDLK_BACKSLASH, KMOD_LSHIFT, '|'},
      {SDLK_QUOTE, KMOD_LSHIFT, '"'},      {SDLK_BACKQUOTE, KMOD_LSHIFT, '~'},
      // Without Shift, or with other modifiers only, the key is itself.
      {SDLK_3, KMOD_NONE, k::ALPHA0 + 3},  {SDLK_3, KMOD_LCTRL, k::ALPHA0 + 3},
      {SDLK_3, KMOD_NUM | KMOD_CAPS, k::ALPHA0 + 3},
      {SDLK_HASH, KMOD_NONE, k::HASH},     {SDLK_ASTERISK, KMOD_NONE, k::ASTERISK},
      // Letters stay lower case; keys that are not printable ignore Shift.
      {SDLK_a, KMOD_LSHIFT, k::A},         {SDLK_SPACE, KMOD_LSHIFT, k::SPACE},
      {SDLK_KP_DIVIDE, KMOD_LSHIFT, k::KEYPAD_DIVIDE}, {SDLK_KP_3, KMOD_LSHIFT, k::KEYPAD0 + 3},
      {SDLK_RETURN, KMOD_LSHIFT, k::RETURN}, {SDLK_LSHIFT, KMOD_LSHIFT, k::LEFT_SHIFT},
      {SDLK_UP, KMOD_LSHIFT, k::UP_ARROW},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyCodeFromSdl(c.sdl, c.mod), c.engine) << SDL_GetKeyName(c.sdl) << " mod " << c.mod;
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
  // SDL_CONTROLLER_AXIS_MAX is the number of axes, not an axis, so it has no name to give.
  EXPECT_TRUE(AxisFromSdl(SDL_CONTROLLER_AXIS_MAX).empty());
  EXPECT_FLOAT_EQ(AxisValueFromSdl(32767), 1);
  // -32768 / 32767 is a little below -1, because the negative side has one step more.
  EXPECT_FLOAT_EQ(AxisValueFromSdl(-32768), -1);  // clamped
  EXPECT_FLOAT_EQ(AxisValueFromSdl(0), 0);
}

}  // namespace
}  // namespace engine
