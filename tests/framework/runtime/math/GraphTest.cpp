/*
 * Checks the curve helpers: eased and linear moves, quadratic Bezier points and a decelerating
 * step curve. One table usually drives both the int and the float form, with the float result
 * truncated to compare it with the int. The cases also pin what happens outside the curve: frames
 * before the start or past the end, lengths of 0 and overshoot.
 */
#include "framework/runtime/math/Graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvel {
namespace {

// The expected value is the int result; the other forms are derived from it in the loop. The
// listed values fit progress + sin(pi * progress) * edging / 314.16: at frame 5 of 10 with edging
// 100 this is 0.5 + 0.318, so a move from 0 to 100 gives 81.
struct EasingCase {
  int32_t v0, v1, length, frame, edging, expected;
};

// Every form of Easing gives the same curve: the 64-bit form equals the int
// form and the float form truncates to it.
TEST(GraphTest, EasingTable) {
  const EasingCase cases[] = {
      {.v0 = 0, .v1 = 100, .length = 10, .frame = 5, .edging = 0, .expected = 50},
      {.v0 = 0, .v1 = 100, .length = 10, .frame = 5, .edging = 100, .expected = 81},
      {.v0 = 0, .v1 = 100, .length = 10, .frame = 5, .edging = -100, .expected = 18},
      {.v0 = 100, .v1 = 0, .length = 10, .frame = 5, .edging = 100, .expected = 18},
      {.v0 = 0, .v1 = 100, .length = 10, .frame = 1, .edging = 100, .expected = 19},
      {.v0 = 0, .v1 = 100, .length = 10, .frame = 9, .edging = 100, .expected = 99},
      {.v0 = 0, .v1 = 100, .length = 4, .frame = 3, .edging = 0, .expected = 75},
      {.v0 = 0, .v1 = 100, .length = 10, .frame = 5, .edging = 200, .expected = 100},
      {.v0 = 0, .v1 = 100, .length = 10, .frame = -1, .edging = 100, .expected = 0},
      {.v0 = 0, .v1 = 100, .length = 10, .frame = 10, .edging = 100, .expected = 100},
      {.v0 = 0, .v1 = 100, .length = 10, .frame = 11, .edging = 100, .expected = 100},
      // A length of 0 or less ends the move at once.
      {.v0 = 7, .v1 = 9, .length = 0, .frame = 0, .edging = 0, .expected = 9},
      {.v0 = 7, .v1 = 9, .length = -3, .frame = 0, .edging = 0, .expected = 9},
      // Ease-in beyond -100 undershoots and is held at the start.
      {.v0 = 0, .v1 = 100, .length = 10, .frame = 5, .edging = -400, .expected = 0},
      {.v0 = 100, .v1 = 0, .length = 10, .frame = 5, .edging = -400, .expected = 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Easing(" << c.v0 << ", " << c.v1 << ", " << c.length
                                    << ", " << c.frame << ", " << c.edging << ")");
    EXPECT_EQ(Graph::Easing(c.v0, c.v1, c.length, c.frame, c.edging), c.expected);
    // The int64_t arguments select the 64-bit overload; the edging stays an int there.
    EXPECT_EQ(Graph::Easing(int64_t{c.v0}, int64_t{c.v1}, int64_t{c.length}, int64_t{c.frame},
                            c.edging),
              int64_t{c.expected});
    const float f = Graph::Easing(float(c.v0), float(c.v1), float(c.length), float(c.frame),
                                  float(c.edging));
    // Truncation, not rounding, is what links the two forms: 81.83 must match 81.
    EXPECT_EQ(std::trunc(f), float(c.expected)) << f;
  }
}

TEST(GraphTest, EasingFloatKeepsFraction) {
  // The sine is 1 at half way, so the whole edging term is added: 0.5 + 0.3183.
  EXPECT_NEAR(Graph::Easing(0.0f, 1.0f, 10.0f, 5.0f, 100.0f), 0.5f + 100.0f / 314.15927f, 1e-6f);
  EXPECT_FLOAT_EQ(Graph::Easing(0.0f, 1.0f, 4.0f, 1.0f, 0.0f), 0.25f);
}

TEST(GraphTest, EasingWideRangesDoNotWrap) {
  // An overshoot beyond the int range saturates and is held at the end
  // instead of wrapping around to the start.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Edging 200 at half way gives about 1.137 times kMax, which no int32 can hold. The second call
  // leaves the range at the other end: the move runs down from kMax and ease-in pushes it above
  // its start.
  EXPECT_EQ(Graph::Easing(0, kMax, 10, 5, 200), kMax);
  EXPECT_EQ(Graph::Easing(kMax, 0, 10, 5, -400), kMax);
  const int64_t big = int64_t{1} << 40;
  EXPECT_EQ(Graph::Easing(int64_t{0}, big, int64_t{4}, int64_t{2}, 0), big / 2);
}

// t runs from 0 to 4096 for the whole curve, so 1024 is a quarter of the way.
struct BezierCase {
  int32_t t, x, y;
};

// At t = 1024 the weights are 9/16, 6/16 and 1/16: x = 50 * 6/16 + 100 / 16 = 25 and y = 100 *
// 6/16 = 37.5, which the int form cuts to 37.
TEST(GraphTest, BezierTable) {
  const BezierCase cases[] = {{0, 0, 0}, {1024, 25, 37}, {2048, 50, 50}, {4096, 100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t);
    const IntArray p = Graph::Bezier(0, 0, 50, 100, 100, 0, c.t);
    ASSERT_EQ(p.Length(), 2);
    EXPECT_EQ(p[0], c.x);
    EXPECT_EQ(p[1], c.y);
    const FloatArray f = Graph::BezierF(0, 0, 50, 100, 100, 0, c.t);
    ASSERT_EQ(f.Length(), 2);
    EXPECT_EQ(std::trunc(f[0]), float(c.x));
    EXPECT_EQ(std::trunc(f[1]), float(c.y));
  }
}

TEST(GraphTest, BezierFloatAndNegativeValues) {
  const FloatArray f = Graph::BezierF(0, 0, 50, 100, 100, 0, 1024);
  EXPECT_FLOAT_EQ(f[0], 25.0f);
  EXPECT_FLOAT_EQ(f[1], 37.5f);
  // Integer division truncates toward zero: -37.5 gives -37.
  const IntArray p = Graph::Bezier(0, 0, -50, -100, -100, 0, 1024);
  EXPECT_EQ(p[0], -25);
  EXPECT_EQ(p[1], -37);
}

// The returned array must be the very one passed in, not an equal copy, so a caller can reuse a
// buffer and read from either name.
TEST(GraphTest, BezierWritesIntoGivenResult) {
  IntArray buffer(2);
  const IntArray r = Graph::Bezier(0, 0, 50, 100, 100, 0, 2048, buffer);
  EXPECT_TRUE(ReferenceEquals(r, buffer));
  EXPECT_EQ(buffer[0], 50);
  EXPECT_EQ(buffer[1], 50);
  FloatArray fbuffer(2);
  const FloatArray fr = Graph::BezierF(0, 0, 50, 100, 100, 0, 4096, fbuffer);
  EXPECT_TRUE(ReferenceEquals(fr, fbuffer));
  EXPECT_FLOAT_EQ(fbuffer[0], 100.0f);
}

// The index into byFrame is the frame number, so entries beyond length check that the value stops
// moving.
struct LerpCase {
  int32_t v1, v2, length;
  std::vector<int32_t> byFrame;  // frames 0, 1, 2, ...
};

// Each step is one share smaller than the last. For (0, 100, 4) the shares are 4, 3, 2 and 1 of
// 10, which gives 40, 70 and 90; from frame 3 on the value stays at 90.
TEST(GraphTest, LerpTable) {
  const LerpCase cases[] = {
      {0, 100, 4, {0, 40, 70, 90, 90, 90}},
      {0, 55, 10, {0, 10, 19, 27, 34, 40, 45, 49, 52, 54, 54, 54}},
      {100, 0, 4, {100, 60, 30, 10, 10}},
      {5, 9, 0, {5, 5}},  // no frames: stays at the start
  };
  for (const auto& c : cases) {
    for (size_t frame = 0; frame < c.byFrame.size(); ++frame) {
      SCOPED_TRACE(testing::Message() << "Lerp(" << c.v1 << ", " << c.v2 << ", " << c.length
                                      << ", " << frame << ")");
      EXPECT_EQ(Graph::Lerp(c.v1, c.v2, c.length, int32_t(frame)), c.byFrame[frame]);
    }
    // A frame before the start gives the start value.
    EXPECT_EQ(Graph::Lerp(c.v1, c.v2, c.length, -5), c.v1);
  }
}

}  // namespace
}  // namespace orvel
