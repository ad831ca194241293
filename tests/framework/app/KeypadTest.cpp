/*
 * Drives a Keypad through raw presses, releases and clicks and checks what its queries answer once
 * DecideKeyState has turned that input into a frame. Raw input gathers between two decisions, and
 * the state, pulse, repeat and double-press checks then read the decided result and the history of
 * earlier frames. Order therefore matters: input first, then the decision, then the check. Some
 * checks consume what they report, so the sequence of the expectations is part of several tests.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Keypad.h"

namespace orvel {
namespace {

constexpr int32_t K = Canvas::KEY_SELECT;
constexpr int32_t OTHER = Canvas::KEY_LEFT;

// One decided frame: the keys held during it (pressed before the decision
// when they were up, released before it when they are not in `held`).
void frame(Keypad& pad, int32_t held) {
  // The raw held keys are compared with the wanted ones, so a key that stays down gets no second
  // press. Going from K to K | OTHER presses OTHER alone.
  const int32_t was = pad.GetKeypadState();
  if (was & ~held) pad.ReleaseWork(was & ~held, false);
  if (held & ~was) pad.PressWork(held & ~was, true, false);
  pad.DecideKeyState();
}

// The first held frame fires at once, then nothing until the key has been down for the interval,
// and from there each frame fires. With interval 10 that is frame 1, silence on 2 to 10, then 11 =
// 1 + 10 onward. Intervals 1 and 0 leave no silent frame.
TEST(KeypadRepeat, FiresOnTheFirstFrameThenAfterTheInterval) {
  const struct {
    const char* label;
    int32_t interval;
    int32_t holdFrames;
    std::set<int32_t> trueFrames;
  } cases[] = {
      {"interval 10 on a 15-frame hold", 10, 15, {1, 11, 12, 13, 14, 15}},
      {"interval 2", 2, 5, {1, 3, 4, 5}},
      {"interval 1 repeats every frame", 1, 4, {1, 2, 3, 4}},
      {"interval 0 repeats every frame", 0, 3, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Keypad pad;
    for (int32_t f = 1; f <= c.holdFrames; ++f) {
      frame(pad, K);
      EXPECT_EQ(pad.CheckKeyRepeat(K, c.interval), c.trueFrames.count(f) == 1) << "frame " << f;
    }
    // One decided frame without the key must end the repeat, even for interval 0.
    frame(pad, 0);
    EXPECT_FALSE(pad.CheckKeyRepeat(K, c.interval)) << "released";
  }
}

// Frames 11 and 12 would fire for K alone with interval 10. They stay silent here because the
// repeat needs history entries that hold K and no other key.
TEST(KeypadRepeat, AnotherKeyHeldStopsTheRepeatAfterTheFirstFrame) {
  Keypad pad;
  for (int32_t f = 1; f <= 12; ++f) {
    frame(pad, K | OTHER);
    EXPECT_EQ(pad.CheckKeyRepeat(K, 10), f == 1) << "frame " << f;
  }
}

TEST(KeypadRepeat, TheHistoryRingIsReadAgainBeyondSixtyFrames) {
  // With interval 70 the test reaches past the 60 entries and reads the
  // newest again: it fires once every entry of the ring holds the key.
  Keypad pad;
  for (int32_t f = 1; f <= 60; ++f) {
    frame(pad, K);
    // Frame 60 fires although the interval is 70, because by then all 60 entries hold the key.
    EXPECT_EQ(pad.CheckKeyRepeat(K, 70), f == 1 || f == 60) << "frame " << f;
  }
}

// Intervals beyond the ring must neither overflow nor read outside it. All three values fire on
// frame 1 and again from frame 60, the first frame on which the ring is full of K.
TEST(KeypadRepeat, AHugeIntervalActsLikeTheWholeRing) {
  for (int32_t interval : {62, 1000, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(interval);
    Keypad pad;
    // Runs one frame past the full ring to show that the repeat stays on once it has started.
    for (int32_t f = 1; f <= 61; ++f) {
      frame(pad, K);
      EXPECT_EQ(pad.CheckKeyRepeat(K, interval), f == 1 || f >= 60) << "frame " << f;
    }
  }
  // The double press is given the largest interval as well: press, one free frame, press must
  // still be found.
  Keypad pad;
  frame(pad, K);
  frame(pad, 0);
  frame(pad, K);
  EXPECT_TRUE(pad.CheckKeyDouble(K, std::numeric_limits<int32_t>::max()));
}

TEST(KeypadRepeat, InvalidKeyRepeatAnswersTheHeldState) {
  Keypad pad;
  frame(pad, K);
  frame(pad, K);
  // Frame 2 of a hold lies inside the interval, so the normal answer is false. This makes the
  // change after the switch visible.
  ASSERT_FALSE(pad.CheckKeyRepeat(K, 10));
  Keypad::SetInvalidKeyRepeat(true);
  // The switch is static and shared by all keypads, so the guard turns it off again however the
  // test ends.
  sys::ScopeGuard restore([] { Keypad::SetInvalidKeyRepeat(false); });
  EXPECT_TRUE(pad.CheckKeyRepeat(K, 10));
  EXPECT_FALSE(pad.CheckKeyRepeat(OTHER, 10));
}

// A double press needs an earlier press of exactly this key, with at most `interval` free frames
// between the two. With interval 4, four free frames still count and five do not. Another key held
// together with the first press spoils it.
TEST(KeypadDouble, SecondPressCountsOnlyWithinTheInterval) {
  const struct {
    const char* label;
    int32_t firstPress;
    int32_t freeFrames;
    int32_t interval;
    bool expected;
  } cases[] = {
      {"two free frames", K, 2, 4, true},
      {"one free frame", K, 1, 4, true},
      {"four free frames", K, 4, 4, true},
      {"five free frames", K, 5, 4, false},
      {"six free frames", K, 6, 4, false},
      {"another key held with the first press", K | OTHER, 2, 4, false},
      {"only another key before the gap", OTHER, 2, 4, false},
      {"interval 0", K, 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Keypad pad;
    frame(pad, c.firstPress);
    // The free frames are decided too, since the history advances by decisions and not by time.
    for (int32_t f = 0; f < c.freeFrames; ++f) frame(pad, 0);
    frame(pad, K);
    EXPECT_EQ(pad.CheckKeyDouble(K, c.interval), c.expected);
    frame(pad, K);
    EXPECT_FALSE(pad.CheckKeyDouble(K, c.interval)) << "only the first frame of the press answers";
  }
}

// A click leaves no key held, yet the next decision reports it as state and pulse for one frame.
// GetKeyPulse leaves the pulse in place, while CheckKeyPulse removes it, so the peeks have to come
// first.
TEST(KeypadPulse, TheFirstConsumingCheckTakesThePulse) {
  Keypad pad;
  pad.ClickWork(K, false);
  EXPECT_EQ(pad.GetKeypadState(), 0) << "a click holds nothing";
  pad.DecideKeyState();
  EXPECT_TRUE(pad.GetKeyPulse(K)) << "peeking does not consume";
  EXPECT_TRUE(pad.GetKeyPulse(K));
  EXPECT_TRUE(pad.CheckKeyState(K));
  EXPECT_TRUE(pad.CheckKeyPulse(K));
  EXPECT_FALSE(pad.CheckKeyPulse(K)) << "consumed by the first check";
  EXPECT_FALSE(pad.GetKeyPulse(K));
  pad.DecideKeyState();
  EXPECT_FALSE(pad.CheckKeyState(K)) << "a click gives one decided frame";
}

// One pressed bit in the mask is enough for a true answer: KEY_UP was not pressed, K was. The
// check takes K's pulse and leaves OTHER's for its own check.
TEST(KeypadPulse, AMaskConsumesAllItsBits) {
  Keypad pad;
  pad.PressWork(K | OTHER, true, false);
  pad.DecideKeyState();
  EXPECT_TRUE(pad.CheckKeyPulse(K | Canvas::KEY_UP));
  EXPECT_FALSE(pad.CheckKeyPulse(K));
  EXPECT_TRUE(pad.CheckKeyPulse(OTHER)) << "bits outside the mask stay";
}

// Several inputs can fall before one decision. A press and release in that span still yields one
// held frame with a pulse, so a short tap is not lost.
TEST(KeypadPulse, PressesWithoutPulseAndRepressesBeforeTheDecision) {
  struct Step {
    enum { Down, DownSilent, Up } kind;
  };
  const struct {
    const char* label;
    std::vector<Step> beforeDecision;
    bool held;
    bool pulse;
  } cases[] = {
      {"press without pulse", {{Step::DownSilent}}, true, false},
      {"a second press with pulse brings it back", {{Step::DownSilent}, {Step::Down}}, true, true},
      {"press and release", {{Step::Down}, {Step::Up}}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Keypad pad;
    for (const Step& s : c.beforeDecision) {
      if (s.kind == Step::Up) {
        pad.ReleaseWork(K, false);
      } else {
        // The second argument asks for a pulse; DownSilent holds the key without one.
        pad.PressWork(K, s.kind == Step::Down, false);
      }
    }
    pad.DecideKeyState();
    EXPECT_EQ(pad.CheckKeyState(K), c.held);
    EXPECT_EQ(pad.CheckKeyPulse(K), c.pulse);
  }
}

// A pulse marks the change from up to down between decided frames. K was down in the last decided
// frame and is down in this one, so the quick release in between leaves no trace.
TEST(KeypadPulse, AHeldKeyReleasedAndPressedBetweenDecisionsMakesNoNewPulse) {
  Keypad pad;
  frame(pad, K);
  ASSERT_TRUE(pad.CheckKeyPulse(K));
  pad.ReleaseWork(K, false);
  pad.PressWork(K, true, false);
  pad.DecideKeyState();
  EXPECT_TRUE(pad.CheckKeyState(K));
  EXPECT_FALSE(pad.CheckKeyPulse(K));
}

TEST(KeypadBack, TheBackPressIsAFlagNotBits) {
  Keypad pad;
  pad.PressWork(0x8001, true, false);
  pad.DecideKeyState();
  EXPECT_FALSE(pad.CheckKeyPulse(Keypad::KEY_BACK)) << "bits 0x8001 are not the back press";

  pad.SetKeyBackWork();
  pad.DecideKeyState();
  // Unlike ordinary keys, whose pulse survives GetKeyPulse, the back press is used up by the peek,
  // and the check after it finds nothing.
  EXPECT_TRUE(pad.GetKeyPulse(Keypad::KEY_BACK)) << "peeking still clears the back flag";
  EXPECT_FALSE(pad.CheckKeyPulse(Keypad::KEY_BACK));

  pad.SetKeyBackWork();
  pad.DecideKeyState();
  EXPECT_TRUE(pad.CheckKeyPulse(Keypad::KEY_BACK));
  EXPECT_FALSE(pad.CheckKeyPulse(Keypad::KEY_BACK)) << "once per decided frame";
  pad.DecideKeyState();
  EXPECT_FALSE(pad.CheckKeyPulse(Keypad::KEY_BACK));
}

// No release is sent for the soft keys. The second decision drops them by itself, while K, pressed
// in the same call, stays down until it is released.
TEST(KeypadSoftKeys, SoftKeysHoldForOneDecisionOnly) {
  Keypad pad;
  pad.PressWork(Canvas::KEY_SOFT1 | Canvas::KEY_SOFT2 | K, true, false);
  pad.DecideKeyState();
  EXPECT_TRUE(pad.CheckKeyState(Canvas::KEY_SOFT1));
  EXPECT_TRUE(pad.CheckKeyState(Canvas::KEY_SOFT2));
  pad.DecideKeyState();
  EXPECT_FALSE(pad.CheckKeyState(Canvas::KEY_SOFT1 | Canvas::KEY_SOFT2));
  EXPECT_TRUE(pad.CheckKeyState(K)) << "other keys stay held";
}

TEST(KeypadClear, ClearsHistoryAndStateButKeepsTheFlags) {
  Keypad pad;
  frame(pad, K);
  pad.SetKeyBackWork();
  // The silent press leaves a pulse suppression for OTHER, which the end of the test looks for
  // after the clear.
  pad.PressWork(OTHER, false, true);
  pad.ClearKeyBuffer();
  EXPECT_EQ(pad.GetKeyState(), 0);
  EXPECT_EQ(pad.GetKeypadState(), 0);
  EXPECT_FALSE(pad.CheckKeyPulse(K));
  EXPECT_FALSE(pad.CheckKeyRepeat(K, 1));
  // The clear removed OTHER's held bit, so a new click is needed to see it again. A click normally
  // brings a pulse; here the earlier suppression still holds it back.
  pad.ClickWork(OTHER, false);
  pad.DecideKeyState();
  EXPECT_TRUE(pad.CheckKeyPulse(Keypad::KEY_BACK)) << "the back press survives the clear";
  EXPECT_TRUE(pad.CheckKeyState(OTHER));
  EXPECT_FALSE(pad.CheckKeyPulse(OTHER)) << "the pulse suppression survives the clear";
}

TEST(KeypadText, AFreshKeypadAnswersNothing) {
  Keypad pad;
  EXPECT_EQ(pad.ToString(), String(u"[default] 0"));
  // A mask of -1 has every bit set, so these checks would find any key that a new keypad wrongly
  // reported.
  EXPECT_FALSE(pad.CheckKeyState(-1));
  EXPECT_FALSE(pad.CheckKeyPulse(-1));
  EXPECT_FALSE(pad.CheckKeyRepeat(-1, 10));
  EXPECT_FALSE(pad.CheckKeyDouble(-1, 4));
  // ClickImmediate takes effect without DecideKeyState, and the text at once shows K's bit as a
  // decimal number, 1048576 = 1 << 20.
  pad.ClickImmediate(K, true);
  EXPECT_EQ(pad.ToString(), String(u"[default] ") + String(u"1048576"));
  EXPECT_TRUE(pad.IsPhysicalInput());
}

}  // namespace
}  // namespace orvel
