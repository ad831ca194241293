// SDL events into the input state, without a window: the left button is a
// finger on the letterboxed screen, and keys keep the code they went down as.

#include "engine/host/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

namespace k = keycode;

SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // A 320x180 screen in a 640x400 window: twice the size, bars of 20 points
  // above and below.
  WindowGeometry geometry{640, 400, 320, 180};
  InputState in;
  SdlInput input;

  void Apply(const SDL_Event& e) { EXPECT_TRUE(input.Apply(e, geometry, in)); }
  void NextFrame() { in.BeginFrame(1.0f / 60); }
};

TEST_F(SdlInputTest, TheLeftButtonPressedDraggedAndReleasedIsOneFinger) {
  Apply(Motion(100, 70));
  EXPECT_EQ(in.TouchCount(), 0) << "a mouse moved without a button touches nothing";
  Apply(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 70));
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(in.GetTouch(0).x, 50);   // window 100 -> screen 50
  EXPECT_FLOAT_EQ(in.GetTouch(0).y, 155);  // window 70 -> 25 from the top of 180
  EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left)) << "the mouse is the mouse as well";
  EXPECT_FLOAT_EQ(in.MouseX(), 50);
  EXPECT_FLOAT_EQ(in.MouseY(), 155);

  NextFrame();
  Apply(Motion(140, 90));
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(in.GetTouch(0).x, 70);
  EXPECT_FLOAT_EQ(in.GetTouch(0).y, 145);
  EXPECT_FLOAT_EQ(in.GetTouch(0).deltaX, 20);
  EXPECT_FLOAT_EQ(in.GetTouch(0).deltaY, -10);

  NextFrame();
  Apply(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 160, 90));
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(in.GetTouch(0).x, 80);
  EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left));

  NextFrame();
  EXPECT_EQ(in.TouchCount(), 0);
  Apply(Motion(200, 90));
  EXPECT_EQ(in.TouchCount(), 0) << "the finger went up with the button";
}

// A synthetic click (xdotool) presses and releases within one frame: the
// finger is seen down in that frame and up in the next.
TEST_F(SdlInputTest, AClickWithinOneFrameIsATap) {
  Apply(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 200));
  Apply(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 200));
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(in.GetTouch(0).x, 150);
  EXPECT_FLOAT_EQ(in.GetTouch(0).y, 90);
  NextFrame();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  NextFrame();
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST_F(SdlInputTest, OnlyTheLeftButtonOfTheRealMouseIsAFinger) {
  for (const Uint8 button : {Uint8{SDL_BUTTON_RIGHT}, Uint8{SDL_BUTTON_MIDDLE}, Uint8{SDL_BUTTON_X1}}) {
    SCOPED_TRACE(std::to_string(button));
    Apply(Button(SDL_MOUSEBUTTONDOWN, button, 100, 70));
    Apply(Motion(120, 70));
    EXPECT_EQ(in.TouchCount(), 0);
    Apply(Button(SDL_MOUSEBUTTONUP, button, 120, 70));
    NextFrame();
  }
  EXPECT_FALSE(in.GetMouseButton(MouseButton::Right));
  // The mouse SDL makes of a finger is dropped: the finger comes itself.
  Apply(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 70, SDL_TOUCH_MOUSEID));
  Apply(Motion(130, 70, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));
  EXPECT_FLOAT_EQ(in.MouseX(), 60) << "the last real mouse position stays";
}

TEST_F(SdlInputTest, TheMouseFingerAndARealFingerAreTwoTouches) {
  Apply(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 70));
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 0;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  Apply(finger);
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_FLOAT_EQ(in.GetTouch(1).x, 160);
  EXPECT_FLOAT_EQ(in.GetTouch(1).y, 90);
  NextFrame();
  Apply(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 70));
  NextFrame();
  ASSERT_EQ(in.TouchCount(), 1) << "the real finger stays down";
  EXPECT_FLOAT_EQ(in.GetTouch(0).x, 160);
}

// Focus lost: the input state lets go of everything and the host forgets the
// finger, so a drag after it moves no touch and the release lifts none.
TEST_F(SdlInputTest, ForgettingDropsTheFingerAndTheHeldKeys) {
  Apply(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 70));
  Apply(Key(SDL_KEYDOWN, SDLK_3, KMOD_LSHIFT));
  NextFrame();
  in.ReleaseAll();
  input.Forget();
  NextFrame();
  NextFrame();
  Apply(Motion(200, 70));
  Apply(Key(SDL_KEYUP, SDLK_3, KMOD_NONE));
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_FALSE(in.GetKey(k::HASH));
  Apply(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 70));
  ASSERT_EQ(in.TouchCount(), 1) << "the next press is a new finger";
  EXPECT_FLOAT_EQ(in.GetTouch(0).x, 100);
}

// Key presses of the keys the game reads, one per frame, each checked while
// held and after its release.
TEST_F(SdlInputTest, KeysReachTheStateAsTheCodesTheGameReads) {
  const struct Case {
    const char* name;
    std::vector<SDL_Event> down, up;
    int32_t code;
  } cases[] = {
      // Shift+3 types the pound key; here Shift is let go of first.
      {"shift+3", {Key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT), Key(SDL_KEYDOWN, SDLK_3, KMOD_LSHIFT)},
       {Key(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE), Key(SDL_KEYUP, SDLK_3, KMOD_NONE)}, k::HASH},
      {"rshift+3", {Key(SDL_KEYDOWN, SDLK_3, KMOD_RSHIFT)}, {Key(SDL_KEYUP, SDLK_3, KMOD_RSHIFT)}, k::HASH},
      {"shift+8", {Key(SDL_KEYDOWN, SDLK_8, KMOD_LSHIFT)}, {Key(SDL_KEYUP, SDLK_8, KMOD_NONE)}, k::ASTERISK},
      {"a layout's own # key", {Key(SDL_KEYDOWN, SDLK_HASH, KMOD_NONE)}, {Key(SDL_KEYUP, SDLK_HASH, KMOD_NONE)},
       k::HASH},
      {"keypad /", {Key(SDL_KEYDOWN, SDLK_KP_DIVIDE, KMOD_NUM)}, {Key(SDL_KEYUP, SDLK_KP_DIVIDE, KMOD_NUM)},
       k::KEYPAD_DIVIDE},
      {"keypad *", {Key(SDL_KEYDOWN, SDLK_KP_MULTIPLY, KMOD_NONE)},
       {Key(SDL_KEYUP, SDLK_KP_MULTIPLY, KMOD_NONE)}, k::KEYPAD_MULTIPLY},
      {"keypad 5", {Key(SDL_KEYDOWN, SDLK_KP_5, KMOD_NUM)}, {Key(SDL_KEYUP, SDLK_KP_5, KMOD_NUM)}, k::KEYPAD0 + 5},
      // Shift pressed after the key does not change the key held.
      {"3 then shift", {Key(SDL_KEYDOWN, SDLK_3, KMOD_NONE), Key(SDL_KEYDOWN, SDLK_3, KMOD_LSHIFT, 1)},
       {Key(SDL_KEYUP, SDLK_3, KMOD_LSHIFT)}, k::ALPHA0 + 3},
      {"return", {Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE)}, {Key(SDL_KEYUP, SDLK_RETURN, KMOD_NONE)}, k::RETURN},
      {"up", {Key(SDL_KEYDOWN, SDLK_UP, KMOD_NONE)}, {Key(SDL_KEYUP, SDLK_UP, KMOD_NONE)}, k::UP_ARROW},
      {"shift+z", {Key(SDL_KEYDOWN, SDLK_z, KMOD_LSHIFT)}, {Key(SDL_KEYUP, SDLK_z, KMOD_LSHIFT)}, k::Z},
      {"backspace", {Key(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE)}, {Key(SDL_KEYUP, SDLK_BACKSPACE, KMOD_NONE)},
       k::BACKSPACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const SDL_Event& e : c.down) Apply(e);
    EXPECT_TRUE(in.GetKeyDown(c.code));
    NextFrame();
    EXPECT_TRUE(in.GetKey(c.code));
    for (const SDL_Event& e : c.up) Apply(e);
    EXPECT_TRUE(in.GetKeyUp(c.code));
    EXPECT_FALSE(in.GetKey(c.code));
    for (int32_t other : {k::ALPHA0 + 3, k::ALPHA0 + 8, k::HASH, k::ASTERISK}) {
      if (other != c.code) {
        EXPECT_FALSE(in.GetKey(other)) << other;
      }
    }
    NextFrame();
    EXPECT_FALSE(in.AnyKey()) << "every key went up";
  }
}

TEST_F(SdlInputTest, OtherEventsAreLeftToTheWindow) {
  SDL_Event e{};
  for (const Uint32 type : {Uint32{SDL_QUIT}, Uint32{SDL_WINDOWEVENT}, Uint32{SDL_CONTROLLERBUTTONDOWN}}) {
    e.type = type;
    EXPECT_FALSE(input.Apply(e, geometry, in)) << type;
  }
}

}  // namespace
}  // namespace engine
