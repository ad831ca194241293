/*
 * Holds the random generator to fixed sequences for given seeds, so anything that replays draws
 * from a stored seed keeps its results. It also checks the bounds of the draws and where the
 * default seed comes from.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/Random.h"

namespace {

struct SeedCase {
  int32_t seed;
  int32_t first[3];
};

TEST(Random, KnownSequencesOfTheSubtractiveMethod) {
  const SeedCase cases[] = {
      {0, {1559595546, 1755192844, 1649316166}},
      {12345, {143337951, 150666398, 1663795458}},
      {-12345, {143337951, 150666398, 1663795458}},  // the sign of the seed is dropped
  };
  for (const auto& c : cases) {
    sys::Random r(c.seed);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.Next(), c.first[i]) << "seed " << c.seed << " draw " << i;
  }
}

// INT32_MIN has no positive counterpart in 32 bits, so dropping its sign needs a special case.
TEST(Random, MostNegativeSeedIsTakenAsTheLargestInt) {
  sys::Random a(INT32_MIN);
  sys::Random b(INT32_MAX);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Next(), b.Next());
}

TEST(Random, BoundedDrawsStayInRange) {
  sys::Random r(7);
  for (int i = 0; i < 1000; ++i) {
    const int32_t v = r.Next(10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  // The bound is exclusive, yet 0 is accepted and gives 0; only a negative bound raises.
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_THROW(r.Next(-1), sys::ArgumentOutOfRangeException);
}

TEST(Random, DefaultSeedComesFromTheInstalledClock) {
  // Must be installed before fromClock is built, because the seed is read in the constructor.
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(0));
  // The virtual clock's tick count is 0 at start-up.
  sys::Random fromClock;
  sys::Random fromZero(0);
  EXPECT_EQ(fromClock.Next(), fromZero.Next());
}

}  // namespace
