/*
 * Checks the basic runtime types: arrays that behave as shared references, integer maths with a
 * defined result for every input tried, exceptions that know their type name, and a clock that
 * tests can replace. Most cases sit at the edges, such as null, zero divisors, the ends of the
 * integer ranges and NaN.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/sys/Array.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"

TEST(Array, NullSharedAndChecked) {
  // A default-constructed array is null, not empty, so even asking for its length raises.
  sys::IntArray null;
  EXPECT_TRUE(null.IsNull());
  EXPECT_THROW(null.Length(), sys::NullReferenceException);

  sys::IntArray a(3);
  sys::IntArray b = a;  // shares
  b[1] = 7;
  EXPECT_EQ(a[1], 7);
  EXPECT_TRUE(ReferenceEquals(a, b));
  EXPECT_THROW(a[3], sys::IndexOutOfRangeException);
  EXPECT_THROW(sys::IntArray(-1), sys::OverflowException);

  // Clone copies the elements, so writing 8 to c leaves a's 7 alone, unlike the plain copy b
  // above.
  sys::IntArray c = a.Clone();
  c[1] = 8;
  EXPECT_EQ(a[1], 7);
  EXPECT_FALSE(ReferenceEquals(a, c));
  EXPECT_TRUE(SequenceEqual(a, sys::IntArray{0, 7, 0}));
}

TEST(Array, BoolElementsAreAddressable) {
  sys::BoolArray flags(2);
  // Binding a bool& needs real bool storage; the packed bits of std::vector<bool> would not
  // compile here.
  bool& f = flags[1];
  f = true;
  EXPECT_TRUE(flags[1]);
  EXPECT_FALSE(flags[0]);
}

// Plain C++ leaves both cases undefined, and many processors trap on them. Here a zero divisor
// gives 0 for quotient and remainder, and INT_MIN / -1, whose true result is one above INT_MAX,
// wraps to INT_MIN. Other quotients truncate toward zero: -7 / 2 is -3, remainder -1.
TEST(IntMath, DivisionByZeroAndOverflowNeverTrap) {
  struct Case {
    int32_t a, b, div, mod;
  };
  const Case cases[] = {
      {7, 2, 3, 1},  {-7, 2, -3, -1}, {7, 0, 0, 0}, {0, 0, 0, 0},
      {INT_MIN, -1, INT_MIN, 0}, {INT_MIN, 1, INT_MIN, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sys::Div(c.a, c.b), c.div) << c.a << "/" << c.b;
    EXPECT_EQ(sys::Mod(c.a, c.b), c.mod) << c.a << "%" << c.b;
  }
  EXPECT_EQ(sys::Div<int64_t>(LLONG_MIN, -1), LLONG_MIN);
}

// A bare cast of NaN or an out-of-range double is undefined in C++, so ToInt must settle these
// cases itself: NaN becomes 0 and the rest stop at the nearer end.
TEST(IntMath, FloatToIntTruncatesAndSaturates) {
  struct Case {
    double v;
    int32_t want;
  };
  const Case cases[] = {{1.9, 1},         {-1.9, -1},        {NAN, 0},
                        {1e20, INT_MAX},  {-1e20, INT_MIN},  {INFINITY, INT_MAX},
                        {-INFINITY, INT_MIN}, {2147483647.5, INT_MAX}};
  for (const auto& c : cases) EXPECT_EQ(sys::ToInt(c.v), c.want) << c.v;
  EXPECT_EQ(sys::ToLong(1e30), LLONG_MAX);
}

TEST(IntMath, SaturatingNarrowingKeepsTheNearestEnd) {
  const std::pair<int64_t, int32_t> cases[] = {{0, 0},
                                               {-5, -5},
                                               {INT_MAX, INT_MAX},
                                               {int64_t{INT_MAX} + 1, INT_MAX},
                                               {int64_t{INT_MIN} - 1, INT_MIN},
                                               {LLONG_MAX, INT_MAX},
                                               {LLONG_MIN, INT_MIN}};
  for (const auto& [v, want] : cases) EXPECT_EQ(sys::Saturate32(v), want) << v;
}

TEST(IntMath, WrapAroundIsDefined) {
  // volatile makes the addition happen at run time instead of being folded. Signed overflow is
  // undefined in standard C++, so wrapping depends on how the compiler is set up.
  volatile int32_t big = INT_MAX;
  EXPECT_EQ(big + 1, INT_MIN);
}

TEST(Exception, TypeNamesAndText) {
  sys::ArgumentException e(u"bad");
  EXPECT_EQ(e.TypeName(), sys::String(u"System.ArgumentException"));
  EXPECT_EQ(e.ToString(), sys::String(u"System.ArgumentException: bad"));
  EXPECT_STREQ(e.what(), "bad");
  // Through a std::exception reference the name must still be that of the thrown type, not of the
  // static one.
  const std::exception& base = e;
  EXPECT_EQ(sys::ExceptionTypeName(base), sys::String(u"System.ArgumentException"));
  std::runtime_error r("boom");
  EXPECT_EQ(sys::ExceptionTypeName(r), sys::String(u"std.runtime_error"));
}

// ThreadAbortException does not derive from std::exception, so a general handler inside running
// code cannot swallow an abort. Giving it that base would break this.
TEST(Exception, ThreadAbortPassesCatchAll) {
  bool caughtByCatchAll = false, reachedOuter = false;
  try {
    try {
      throw sys::ThreadAbortException();
    } catch (const std::exception&) {
      caughtByCatchAll = true;
    }
  } catch (const sys::ThreadAbortException&) {
    reachedOuter = true;
  }
  EXPECT_FALSE(caughtByCatchAll);
  EXPECT_TRUE(reachedOuter);
}

TEST(Clock, VirtualClockMovesOnSleepWithoutWaiting) {
  auto clock = std::make_shared<sys::VirtualClock>(1000);
  sys::ScopedClock scoped(clock);
  const auto realStart = std::chrono::steady_clock::now();
  // Sleeping just advances the virtual time, 1000 + 60000 = 61000, while the real clock checked
  // below barely moves.
  sys::Clock::Current().SleepMillis(60000);
  EXPECT_EQ(sys::Clock::Current().NowMillis(), 61000);
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5));
}
