/*
 * Covers array copying, the millisecond clock and property lookup of JSystem. Copies are checked
 * for overlap within one array and for argument errors that must leave the target untouched. Time
 * comes from the installed virtual clock, so the expected values are exact.
 */
#include <gtest/gtest.h>

#include "engine/sys/Clock.h"
#include "engine/device/SystemInfo.h"
#include "framework/runtime/lang/JSystem.h"

using namespace orvel;

TEST(JSystemTest, ArraycopyCopiesAndHandlesOverlap) {
  struct Case {
    const char* label;
    int32_t srcPos, dstPos, length;
    std::vector<int32_t> want;  // the array after copying onto itself
  };
  // Overlap has to work in both directions. For the shift up, a plain front-to-back loop would
  // spread the first element and give 1, 1, 1, 1, 1; for the shift down, a back-to-front loop
  // would fill the array with 5.
  const Case cases[] = {
      {"shift up by one", 0, 1, 4, {1, 1, 2, 3, 4}},
      {"shift down by one", 1, 0, 4, {2, 3, 4, 5, 5}},
      {"same place", 1, 1, 3, {1, 2, 3, 4, 5}},
      {"nothing", 0, 3, 0, {1, 2, 3, 4, 5}},
      {"disjoint", 0, 3, 2, {1, 2, 3, 1, 2}},
  };
  for (const auto& c : cases) {
    IntArray a{1, 2, 3, 4, 5};
    JSystem::Arraycopy(a, c.srcPos, a, c.dstPos, c.length);
    EXPECT_EQ(a.ToVector(), c.want) << c.label;
  }
  StringArray src{u"a", u"b"};
  StringArray dst(3);
  JSystem::Arraycopy(src, 0, dst, 1, 2);
  // Slots outside the copied range keep their initial null string.
  EXPECT_TRUE(dst[0].IsNull());
  EXPECT_EQ(dst[2], u"b");
}

TEST(JSystemTest, ArraycopyRejectsBadRangesAndCopiesNothing) {
  IntArray src{1, 2, 3};
  IntArray dst{0, 0, 0};
  EXPECT_THROW(JSystem::Arraycopy(IntArray(), 0, dst, 0, 1), sys::ArgumentNullException);
  EXPECT_THROW(JSystem::Arraycopy(src, 0, IntArray(), 0, 1), sys::ArgumentNullException);
  EXPECT_THROW(JSystem::Arraycopy(src, -1, dst, 0, 1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(JSystem::Arraycopy(src, 0, dst, -1, 1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(JSystem::Arraycopy(src, 0, dst, 0, -1), sys::ArgumentOutOfRangeException);
  // Negative arguments raise the out-of-range error, but a range that runs past an end, here 1 + 3
  // > 3, raises the plain argument error.
  EXPECT_THROW(JSystem::Arraycopy(src, 1, dst, 0, 3), sys::ArgumentException);
  EXPECT_THROW(JSystem::Arraycopy(src, 0, dst, 2, 2), sys::ArgumentException);
  // INT32_MAX + 1 doesn't fit in 32 bits, so the bounds check must not rely on a sum that could
  // wrap to a negative number.
  EXPECT_THROW(JSystem::Arraycopy(src, INT32_MAX, dst, 0, 1), sys::ArgumentException);
  EXPECT_EQ(dst.ToVector(), (std::vector<int32_t>{0, 0, 0}));
}

TEST(JSystemTest, ClockAndProperties) {
  auto clock = std::make_shared<sys::VirtualClock>(1700000000123);
  sys::ScopedClock scoped(clock);
  EXPECT_EQ(JSystem::CurrentTimeMillis(), 1700000000123);
  clock->Advance(5);
  EXPECT_EQ(JSystem::CurrentTimeMillis(), 1700000000128);

  EXPECT_EQ(JSystem::GetProperty(u"Platform"), engine::SystemInfo::DeviceModel());
  EXPECT_EQ(JSystem::GetProperty(u"microedition.platform"), engine::SystemInfo::DeviceModel());
  EXPECT_FALSE(JSystem::GetProperty(u"Platform").IsEmpty());
  // Keys are case-sensitive. An unknown key, and even a null one, gives a null string rather than
  // an error.
  EXPECT_TRUE(JSystem::GetProperty(u"platform").IsNull());
  EXPECT_TRUE(JSystem::GetProperty(u"user.name").IsNull());
  EXPECT_TRUE(JSystem::GetProperty(String()).IsNull());
}
