/*
 * Drives InputState with raw key, mouse, touch, axis and text events and checks what it reports
 * within a frame and after the next. BeginFrame marks the frame boundary: it ends one-frame facts
 * such as a press edge, a wheel turn or typed text, while held keys, named axes and an open
 * composition carry over. Events sent between two BeginFrame calls therefore belong to one frame,
 * and the order of calls in a test is part of what it checks. One test uses the shared
 * Input::State() and resets it itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/sys/Exception.h"

namespace engine {
namespace {

// One frame of key events and what the state must show afterwards.
struct KeyFrame {
  std::string events;  // 'd' key down, 'u' key up, in order
  bool held, down, up;
};

// The name doubles as the suffix of the generated test name, so it must be unique and made of
// letters, digits or underscores.
struct KeyCase {
  const char* name;
  std::vector<KeyFrame> frames;
};

// googletest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyEdges : public ::testing::TestWithParam<KeyCase> {};

// Replays each frame's events on a key and on a mouse button, then compares the three flags. The
// flags are read after the whole frame's events, so they describe the frame's sum and not single
// events.
TEST_P(KeyEdges, HeldDownAndUpPerFrame) {
  // Two separate states, so that AnyKey below answers for the key alone.
  InputState keys;
  InputState mouse;
  const int32_t code = keycode::RETURN;
  int32_t index = 0;
  for (const KeyFrame& f : GetParam().frames) {
    keys.BeginFrame(1.0f / 60);
    mouse.BeginFrame(1.0f / 60);
    for (char e : f.events) {
      if (e == 'd') {
        keys.KeyDown(code);
        mouse.MouseButtonDown(MouseButton::Right);
      } else {
        keys.KeyUp(code);
        mouse.MouseButtonUp(MouseButton::Right);
      }
    }
    SCOPED_TRACE("frame " + std::to_string(index++));
    EXPECT_EQ(keys.GetKey(code), f.held);
    EXPECT_EQ(keys.GetKeyDown(code), f.down);
    EXPECT_EQ(keys.GetKeyUp(code), f.up);
    EXPECT_EQ(keys.AnyKey(), f.held);
    // Mouse buttons follow the same rules.
    EXPECT_EQ(mouse.GetMouseButton(MouseButton::Right), f.held);
    EXPECT_EQ(mouse.GetMouseButtonDown(MouseButton::Right), f.down);
    EXPECT_EQ(mouse.GetMouseButtonUp(MouseButton::Right), f.up);
    EXPECT_FALSE(mouse.GetMouseButton(MouseButton::Left));
  }
}

// The order inside a frame matters. For a key that was up, "dud" shows only a press, as the second
// press swallows the release still waiting for the next frame. For a key already held, "ud" shows
// both edges and the key stays held.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyEdges,
    ::testing::Values(
        KeyCase{"PressHoldRelease",
                {{"d", true, true, false}, {"", true, false, false}, {"u", false, false, true},
                 {"", false, false, false}}},
        // A tap inside one frame is held in that frame and released in the next.
        KeyCase{"TapWithinOneFrame",
                {{"du", true, true, false}, {"", false, false, true}, {"", false, false, false}}},
        KeyCase{"TapThenPressAgainWithinOneFrame",
                {{"dud", true, true, false}, {"", true, false, false}, {"u", false, false, true}}},
        // Auto-repeat of a held key is no new press.
        KeyCase{"RepeatWhileHeld",
                {{"d", true, true, false}, {"d", true, false, false}, {"dd", true, false, false}}},
        KeyCase{"ReleaseWithoutPress", {{"u", false, false, false}, {"", false, false, false}}},
        KeyCase{"ReleaseAndPressInOneFrame",
                {{"d", true, true, false}, {"ud", true, true, true}, {"", true, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputState, KeyCodesOutsideTheRangeAreIgnored) {
  InputState s;
  s.BeginFrame(0);
  // One below the range, the first code past it and one far beyond.
  for (int32_t code : {-1, keycode::KEY_CODE_LIMIT, 1 << 30}) {
    s.KeyDown(code);
    EXPECT_FALSE(s.GetKey(code)) << code;
    EXPECT_FALSE(s.GetKeyDown(code)) << code;
  }
  EXPECT_FALSE(s.AnyKey());
}

TEST(InputState, JoystickButtonsAreKeyCodes) {
  InputState s;
  s.BeginFrame(0);
  s.JoystickButtonDown(3);
  EXPECT_TRUE(s.GetKey(keycode::JoystickButton(3)));
  // Pins the number itself: button 3 is key code 333, so the buttons count from 330.
  EXPECT_TRUE(s.GetKey(333));
  EXPECT_TRUE(s.AnyKey());
  EXPECT_TRUE(s.AnyKeyDown());
}

TEST(InputState, WheelAxisCountsOneTenthPerNotchForOneFrame) {
  InputState s;
  s.BeginFrame(0);
  s.MouseWheel(1);
  s.MouseWheel(2);
  // Notches within a frame add up: 1 + 2 = 3, at 0.1 each.
  EXPECT_FLOAT_EQ(s.GetAxis(axis::MOUSE_SCROLL_WHEEL), 0.3f);
  EXPECT_FLOAT_EQ(s.MouseWheelNotches(), 3);
  s.BeginFrame(0);
  EXPECT_FLOAT_EQ(s.GetAxis(axis::MOUSE_SCROLL_WHEEL), 0);
}

TEST(InputState, NamedAxesKeepTheirValueUntilChanged) {
  InputState s;
  s.BeginFrame(0);
  s.SetAxis(axis::LEFT_STICK_HORIZONTAL, -0.75f);
  // Unlike the wheel, a stick value has to survive the frame change. The literal name below must
  // reach the same axis as the constant.
  s.BeginFrame(0);
  EXPECT_FLOAT_EQ(s.GetAxis("leftstick1horizontal"), -0.75f);
  EXPECT_FLOAT_EQ(s.GetAxis("no such axis"), 0);
  s.SetAxis(axis::LEFT_STICK_HORIZONTAL, 0.25f);
  EXPECT_FLOAT_EQ(s.GetAxis(axis::LEFT_STICK_HORIZONTAL), 0.25f);
}

// The fixed step of half a second makes the expected deltaTime values exact.
class Touches : public ::testing::Test {
 protected:
  void Frame(float dt = 0.5f) { s.BeginFrame(dt); }
  InputState s;
};

TEST_F(Touches, PhasesPositionsAndDeltasOverFrames) {
  Frame();
  s.TouchBegin(77, 10, 20);
  ASSERT_EQ(s.TouchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(s.GetTouch(0).fingerId, 0);

  Frame();
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);
  s.TouchMove(77, 13, 16);
  // Two moves in one frame give one change, measured from where the frame began: (10, 20) to (15,
  // 10) is 5 and -10, not the 2 and -6 of the last move.
  s.TouchMove(77, 15, 10);
  const Touch moved = s.GetTouch(0);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(moved.x, 15);
  EXPECT_FLOAT_EQ(moved.y, 10);
  EXPECT_FLOAT_EQ(moved.deltaX, 5);
  EXPECT_FLOAT_EQ(moved.deltaY, -10);
  EXPECT_FLOAT_EQ(moved.deltaTime, 0.5f);

  Frame();
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(s.GetTouch(0).deltaX, 0);
  Frame();
  EXPECT_FLOAT_EQ(s.GetTouch(0).deltaTime, 1.0f);  // two frames without change
  s.TouchEnd(77, 15, 10);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);

  // An ended touch is still listed in the frame it ends in and leaves the list with the next.
  Frame();
  EXPECT_EQ(s.TouchCount(), 0);
}

TEST_F(Touches, FingerIdsAreTheLowestFreeNumbers) {
  Frame();
  s.TouchBegin(1000, 0, 0);
  s.TouchBegin(2000, 5, 5);
  EXPECT_EQ(s.GetTouch(0).fingerId, 0);
  EXPECT_EQ(s.GetTouch(1).fingerId, 1);
  Frame();
  s.TouchEnd(1000, 0, 0);
  // The ended finger is still reported this frame, so its id is not reused yet.
  s.TouchBegin(3000, 9, 9);
  EXPECT_EQ(s.GetTouch(2).fingerId, 2);
  Frame();
  ASSERT_EQ(s.TouchCount(), 2);
  s.TouchBegin(4000, 1, 1);
  // Finger 1000 is gone by now, so number 0 is free again. The new touch is still last in the
  // list, which shows that list position and fingerId are different things.
  EXPECT_EQ(s.GetTouch(2).fingerId, 0);
}

// Both phases must be seen, so the end waits one frame. The position does not wait: x is already
// 42 while the phase is still Began.
TEST_F(Touches, TapWithinOneFrameBeginsThenEnds) {
  Frame();
  s.TouchBegin(5, 40, 50);
  s.TouchEnd(5, 42, 50);
  ASSERT_EQ(s.TouchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(s.GetTouch(0).x, 42);
  Frame();
  ASSERT_EQ(s.TouchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(s.TouchCount(), 0);
}

TEST_F(Touches, CancelAndUnknownSources) {
  Frame();
  s.TouchBegin(1, 0, 0);
  Frame();
  s.TouchCancel(1);
  s.TouchMove(99, 3, 3);  // never began: ignored
  s.TouchEnd(99, 3, 3);
  ASSERT_EQ(s.TouchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Canceled);
  s.TouchMove(1, 8, 8);  // a cancelled touch takes no more events
  EXPECT_FLOAT_EQ(s.GetTouch(0).x, 0);
}

// The second finger stays unknown, so its move leaves the first touch untouched. It is accepted
// only with a new TouchBegin, once the first touch has left the list.
TEST_F(Touches, SingleTouchModeIgnoresFurtherFingers) {
  s.SetMultiTouchEnabled(false);
  Frame();
  s.TouchBegin(1, 0, 0);
  s.TouchBegin(2, 5, 5);
  EXPECT_EQ(s.TouchCount(), 1);
  Frame();
  s.TouchMove(2, 9, 9);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);
  s.TouchEnd(1, 0, 0);
  Frame();
  s.TouchBegin(2, 5, 5);
  ASSERT_EQ(s.TouchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).fingerId, 0);
}

TEST_F(Touches, GetTouchOutsideTheListThrows) {
  Frame();
  EXPECT_THROW(s.GetTouch(0), sys::IndexOutOfRangeException);
  s.TouchBegin(1, 0, 0);
  EXPECT_THROW(s.GetTouch(-1), sys::IndexOutOfRangeException);
  EXPECT_THROW(s.GetTouch(1), sys::IndexOutOfRangeException);
}

TEST(InputState, ReleaseAllLetsGoOfEverything) {
  InputState s;
  s.BeginFrame(0);
  s.KeyDown(keycode::A);
  s.MouseButtonDown(MouseButton::Left);
  s.TouchBegin(1, 0, 0);
  s.SetAxis(axis::LEFT_STICK_VERTICAL, 1);
  // Puts the release in a later frame than the presses. As the tap cases show, a key released in
  // the frame of its press still counts as held there.
  s.BeginFrame(0);
  s.ReleaseAll();
  EXPECT_FALSE(s.GetKey(keycode::A));
  EXPECT_TRUE(s.GetKeyUp(keycode::A));
  EXPECT_TRUE(s.GetMouseButtonUp(MouseButton::Left));
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FLOAT_EQ(s.GetAxis(axis::LEFT_STICK_VERTICAL), 0);
  EXPECT_FALSE(s.AnyKey());
}

TEST(InputState, ProcessStateResets) {
  Input::State().BeginFrame(0);
  Input::State().KeyDown(keycode::Z);
  EXPECT_TRUE(Input::State().GetKey(keycode::Z));
  // The state is shared by the whole process, so a key left down here would leak into later tests.
  // It is fetched anew after the reset.
  Input::ResetForTest();
  EXPECT_FALSE(Input::State().GetKey(keycode::Z));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Walks through one session: events before the start are dropped, a commit clears the composition,
// and stopping discards an unfinished one.
TEST(TextEntry, TypedTextAndCompositionArriveOnlyWhileTextEntryIsOn) {
  InputState in;
  in.TextInput("a");
  in.TextComposition("や");
  EXPECT_EQ(in.InputString(), "");
  EXPECT_EQ(in.CompositionString(), "");

  in.StartTextInput();
  in.TextComposition("やまだ");
  EXPECT_EQ(in.CompositionString(), "やまだ");
  in.TextInput("山田");
  in.TextInput("!");
  EXPECT_EQ(in.InputString(), "山田!") << "one frame's commits are appended";
  EXPECT_EQ(in.CompositionString(), "") << "a commit ends its composition";

  in.BeginFrame(0.016f);
  EXPECT_EQ(in.InputString(), "") << "typed text lasts one frame";
  in.TextComposition("た");
  in.BeginFrame(0.016f);
  EXPECT_EQ(in.CompositionString(), "た") << "a composition lasts until it changes";
  in.StopTextInput();
  EXPECT_FALSE(in.IsTextInputActive());
  EXPECT_EQ(in.CompositionString(), "");
}

}  // namespace
}  // namespace engine
