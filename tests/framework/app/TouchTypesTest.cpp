// Touch values, events, options and areas as values.
#include <gtest/gtest.h>

#include "framework/app/MotionEvent.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/app/TouchValue.h"

namespace orvel {

// Truth does not follow the number: a value made from false is false, yet one made from the
// integer 0 is true, although both hold 0. Replacing the int 0 with false would change its
// meaning.
TEST(TouchTypes, TouchValuesFromBoolsAndInts) {
  const TouchValue off = false;
  const TouchValue zero = 0;
  EXPECT_FALSE(off);
  EXPECT_EQ(off.Value, 0);
  EXPECT_TRUE(zero);
  EXPECT_EQ(static_cast<int32_t>(TouchValue(42)), 42);
  EXPECT_EQ(TouchValue(-7).ToString(), String(u"-7"));
}

TEST(TouchTypes, PositiveTypesAndTheirNames) {
  // Runs one past each end of the listed types, so unknown numbers such as -1 must come out as not
  // positive.
  for (int32_t type = -1; type <= 14; ++type) {
    const bool positive = type == 0 || type == 2 || type == 4 || type == 7 || type == 8 || type == 9;
    EXPECT_EQ(TouchEvent::IsPositive(type), positive) << type;
  }
  auto area = std::make_shared<TouchComponent>();
  area->id = 3;
  area->value = 9;
  EXPECT_EQ(TouchEvent(TouchEvent::TYPE_CLICK, area).ToString(), String(u"TouchEvent:TYPE_CLICK (3,9)"));
  // A pinch has no name of its own in the text form and falls back to NONE with its number.
  EXPECT_EQ(TouchEvent(TouchEvent::TYPE_PINCH, area).ToString(), String(u"TouchEvent:NONE[12] (3,9)"));
  EXPECT_EQ(TouchEvent(TouchEvent::TYPE_ON, area).ToString(), String(u"TouchEvent:TYPE_ON (3,9)"));
}

// Coordinates are stored as x, y pairs, so pointer 1 has its y at index 3, which is 4. The delta
// array is empty, and asking for pointer 1 must give 0 instead of reading past it.
TEST(TouchTypes, AMotionEventWithoutDeltasAnswersZero) {
  const MotionEvent e(MotionEvent::ACTION_MOVE, IntArray{0, 1}, FloatArray{1, 2, 3, 4}, FloatArray());
  EXPECT_EQ(e.GetDeltaX(1), 0);
  EXPECT_EQ(e.GetDeltaTime(), 0);
  EXPECT_EQ(e.GetY(1), 4);
}

TEST(TouchTypes, OptionPoolFlagsKeysAndButton) {
  TouchOption::ResetForTest();
  const auto a = TouchOption::Create();
  const auto b = TouchOption::Create();
  EXPECT_EQ(TouchOption::Buffer().size(), 2u) << "every option locked: the pool grows";
  // Clearing Lock is what gives an option back to the pool; until then Create() adds a new one.
  a->Lock = false;
  EXPECT_EQ(TouchOption::Create(), a) << "the first released option is reused";
  // The setters differ: a second Keys() replaces the first, while Collision() adds bits, so 1 and
  // then 2 give 3.
  b->Keys(1).Keys(4);
  EXPECT_EQ(b->keys.Length(), 1);
  EXPECT_EQ(b->keys[0], 4);
  b->Collision(1).Collision(2).Flag(8).DenyFlag(0);
  EXPECT_EQ(b->collisionBits, 3);
  b->Button(0, 1, 2, 3, 100);
  EXPECT_FALSE(b->button.IsNull());
  // A negative button number removes the binding.
  b->Button(-1, 0, 0, 0, 0);
  EXPECT_TRUE(b->button.IsNull());
  TouchOption::ResetForTest();
}

// Without an option the priority is 1, or -10 when held, but the top flag gives 3 even under a
// hold. A denied flag counts as not set, so THROUGH denied by THROUGH does not let the touch
// through.
TEST(TouchTypes, PrioritiesFollowTheFlagAloneAndTheHold) {
  struct Case {
    int32_t flag;  // -1: no option
    int32_t deny;
    int32_t hasCount;
    int32_t priority;
    bool through;
  } const cases[] = {
      {-1, 0, 0, 1, false},
      {-1, 0, 1, -10, false},
      {TouchOption::FLAG_TOP_PRIORITY, 0, 1, 3, false},
      {TouchOption::FLAG_MAX_PRIORITY, 0, 0, 2, false},
      {TouchOption::FLAG_MIN_PRIORITY, 0, 0, 0, false},
      {TouchOption::FLAG_THROUGH, TouchOption::FLAG_THROUGH, 0, 1, false},
      {TouchOption::FLAG_THROUGH, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    TouchComponent area;
    area.hasCount = c.hasCount;
    if (c.flag != -1) {
      area.option = std::make_shared<TouchOption>();
      area.option->Flag(c.flag).DenyFlag(c.deny);
    }
    EXPECT_EQ(area.GetPriority(), c.priority) << c.flag << "/" << c.hasCount;
    EXPECT_EQ(area.Check(TouchOption::FLAG_THROUGH), c.through) << c.flag;
  }
}

// Both halves are negative on purpose: the sign bits of one must not spill into the other when
// they are packed into 64 bits.
TEST(TouchTypes, KeysSplitIntoIdAndValue) {
  const int64_t key = TouchComponent::GetKey(-2, -5);
  EXPECT_EQ(TouchComponent::GetId(key), -2);
  EXPECT_EQ(TouchComponent::GetValue(key), -5);
}

}  // namespace orvel
