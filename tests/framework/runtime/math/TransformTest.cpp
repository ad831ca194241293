/*
 * Checks a 4x4 float matrix that moves, scales, rotates and projects points into a view. Most
 * tests build a matrix by a few calls and then send a point through it, because the resulting
 * point shows the order in which the operations took effect. The elements are numbered row by row
 * and points are treated as columns, so the x translation sits at index 3. Other tests cover
 * rejected arguments, element access by index or array, and calls that write into the caller's
 * variables.
 */
#include "framework/runtime/math/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/sys/Exception.h"
#include "framework/runtime/math/Vector3D.h"

namespace orvel {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Vector3D Apply(const Transform& t, float x, float y, float z) {
  Vector3D out;
  t.TransVector(Vector3D(x, y, z), out);
  return out;
}

// Compares with a tolerance because the sine and cosine of 90 degrees do not come out as exact 1
// and 0 in float arithmetic.
void ExpectVector(const Vector3D& v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v.GetX(), x, 1e-5f) << what;
  EXPECT_NEAR(v.GetY(), y, 1e-5f) << what;
  EXPECT_NEAR(v.GetZ(), z, 1e-5f) << what;
}

TEST(TransformTest, OperationsArePostMultiplied) {
  Transform t;
  t.Translate(1, 2, 3);
  ExpectVector(Apply(t, 0, 0, 0), 1, 2, 3, "translate");

  Transform s;
  s.Scale(2, 2, 2);
  s.Translate(1, 0, 0);  // applied to the point first, then scaled
  // The origin is first moved to (1, 0, 0) and then doubled. The other order would give (1, 0, 0).
  ExpectVector(Apply(s, 0, 0, 0), 2, 0, 0, "scale then translate");

  Transform r;
  r.Translate(10, 0, 0);
  r.Rotate(0, 0, 1, 90);
  // The point turns to (0, 1, 0) first and is then moved by 10 along x.
  ExpectVector(Apply(r, 1, 0, 0), 10, 1, 0, "translate then rotate");
}

TEST(TransformTest, RotateNormalisesTheAxis) {
  Transform a;
  a.Rotate(0, 0, 2, 90);
  Transform b;
  b.Rotate(0, 0, 1, 90);
  for (int32_t i = 0; i < 16; ++i) EXPECT_NEAR(a.Get(i), b.Get(i), 1e-6f) << "element " << i;
  ExpectVector(Apply(a, 1, 0, 0), 0, 1, 0, "x axis to y axis");
  Transform y;
  y.Rotate(0, 1, 0, 90);
  // A positive angle about y takes +x to -z, the right-handed sense.
  ExpectVector(Apply(y, 1, 0, 0), 0, 0, -1, "about y");
}

TEST(TransformTest, ArgumentChecks) {
  Transform t;
  EXPECT_THROW(t.Translate(kInf, 0, 0), sys::ArgumentException);
  EXPECT_THROW(t.Scale(0, -kInf, 0), sys::ArgumentException);
  EXPECT_THROW(t.Rotate(0, 0, kInf, 10), sys::ArgumentException);
  EXPECT_THROW(t.Rotate(0, 0, 1, kInf), sys::ArgumentException);
  EXPECT_THROW(t.Rotate(0, 0, 0, 10), sys::ArgumentException);
  // A zero axis fails either way, but the type depends on the angle: with 10 degrees it is an
  // ArgumentException, with 0 degrees an ArithmeticException.
  EXPECT_THROW(t.Rotate(0, 0, 0, 0), sys::ArithmeticException);
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(t.Get(i), Transform::identityMatrix[i]) << "failed calls change nothing";
  t.Translate(kNaN, 0, 0);  // not-a-number passes
  EXPECT_TRUE(std::isnan(t.Get(3)));
}

TEST(TransformTest, TransposeMovesElements) {
  Transform t;
  t.Set(3, 5);
  // Index 6 is row 1, column 2, which moves to row 2, column 1, and that is 2 * 4 + 1 = 9.
  t.Set(6, 7);
  t.Transpose();
  EXPECT_EQ(t.Get(12), 5);
  EXPECT_EQ(t.Get(3), 0);
  EXPECT_EQ(t.Get(9), 7);
}

TEST(TransformTest, MultiplyIsThisTimesOther) {
  Transform a;
  a.Scale(2, 3, 4);
  Transform b;
  b.Translate(1, 1, 1);
  a.Multiply(b);
  // The right-hand matrix acts first: the origin goes to (1, 1, 1) and is then scaled to (2, 3,
  // 4).
  ExpectVector(Apply(a, 0, 0, 0), 2, 3, 4, "scale of translated origin");
  Transform c(b);
  c.Multiply(Transform());
  ExpectVector(Apply(c, 0, 0, 0), 1, 1, 1, "identity");
}

TEST(TransformTest, ArrayAndIndexAccess) {
  Transform t;
  // An array shorter than 16 replaces the leading elements. One of 17 is refused, and a
  // default-constructed array counts as null.
  sys::FloatArray in{1, 2, 3};
  t.Set(in);
  EXPECT_EQ(t.Get(0), 1);
  EXPECT_EQ(t.Get(2), 3);
  EXPECT_EQ(t.Get(5), 1);  // the rest unchanged
  sys::FloatArray out(16);
  t.Get(out);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(out[15], 1);
  EXPECT_THROW(t.Set(sys::FloatArray(17)), sys::IndexOutOfRangeException);
  EXPECT_THROW(t.Get(sys::FloatArray()), sys::NullReferenceException);
  EXPECT_THROW(t.Get(16), sys::IndexOutOfRangeException);
  EXPECT_THROW(t.Set(-1, 0), sys::IndexOutOfRangeException);
  t.SetIdentity();
  EXPECT_EQ(t.Get(0), 1);
  EXPECT_EQ(t.Get(1), 0);
}

TEST(TransformTest, TransVectorFormsReadTheIncomingValues) {
  Transform t;
  t.Translate(1, 2, 3);
  t.Rotate(0, 0, 1, 90);  // (x, y, z) -> (-y, x, z), then translated
  float x = 1, y = 0, z = 0;
  t.TransVector(x, y, z);
  EXPECT_NEAR(x, 1, 1e-6f);
  EXPECT_NEAR(y, 3, 1e-6f);
  EXPECT_NEAR(z, 3, 1e-6f);
  float px = 0, py = 1;
  // The missing z is taken as 0: (0, 1) turns to (-1, 0), and adding (1, 2) gives (0, 2).
  t.TransVectorXY(px, py);
  EXPECT_NEAR(px, 0, 1e-6f);
  EXPECT_NEAR(py, 2, 1e-6f);
  float qx = 2, qz = 5;
  // Here y is taken as 0: x becomes 0 + 1 = 1 and z becomes 5 + 3 = 8.
  t.TransVectorXZ(qx, qz);
  EXPECT_NEAR(qx, 1, 1e-6f);
  EXPECT_NEAR(qz, 8, 1e-6f);
  Vector3D v(1, 0, 0);
  t.TransVector(v, v);  // in place
  ExpectVector(v, 1, 3, 3, "in place");
}

TEST(TransformTest, LookAtBuildsViewAndNormalisesUpInPlace) {
  Transform t;
  Vector3D up(0, 2, 0);
  // The third argument is also an output: it goes in with length 2 and comes back with length 1,
  // so a caller's own vector changes.
  t.LookAt(Vector3D(0, 0, 5), Vector3D(0, 0, 0), up);
  ExpectVector(up, 0, 1, 0, "up normalised");
  // The position maps to the origin; the looked-at point lies ahead on +z.
  ExpectVector(Apply(t, 0, 0, 5), 0, 0, 0, "eye");
  ExpectVector(Apply(t, 0, 0, 0), 0, 0, 5, "target");
  // f = (0,0,-1), s = f x up = (1,0,0), u = (0,1,0): rows s, -u, f.
  ExpectVector(Apply(t, 1, 0, 5), 1, 0, 0, "right");
  ExpectVector(Apply(t, 0, 1, 5), 0, -1, 0, "up is negated");
}

TEST(TransformTest, InvertAndRotateQuatLeaveTheMatrix) {
  Transform t;
  t.Translate(1, 2, 3);
  // Copied after the translation, so a reset to identity would show up as a difference too.
  const Transform before(t);
  t.Invert();
  t.RotateQuat(0, 0, 1, 1);
  t.RotateQuat(Vector3D(1, 0, 0), 0.5f);
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(t.Get(i), before.Get(i)) << i;
}

}  // namespace
}  // namespace orvel
