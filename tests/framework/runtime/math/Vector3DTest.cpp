/*
 * Checks the length, product and sum operations of a three-component float vector. Normalize, Add
 * and Cross write into the object they are called on, while the operators return new vectors and
 * Dot returns a number.
 */
#include "framework/runtime/math/Vector3D.h"

#include <gtest/gtest.h>

#include "engine/sys/Exception.h"

namespace orvel {
namespace {

void ExpectVector(const Vector3D& v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v.GetX(), x, 1e-6f) << what;
  EXPECT_NEAR(v.GetY(), y, 1e-6f) << what;
  EXPECT_NEAR(v.GetZ(), z, 1e-6f) << what;
}

TEST(Vector3DTest, NormalizeDividesByLength) {
  Vector3D v(3, 0, 4);
  v.Normalize();
  // The length is 5, so 3 / 5 = 0.6 and 4 / 5 = 0.8.
  ExpectVector(v, 0.6f, 0, 0.8f, "(3, 0, 4)");
  Vector3D w(0, -2, 0);
  w.Normalize();
  ExpectVector(w, 0, -1, 0, "(0, -2, 0)");
}

TEST(Vector3DTest, NormalizeOfZeroVectorFails) {
  Vector3D v;
  EXPECT_THROW(v.Normalize(), sys::ArithmeticException);
}

// A computed length of 0 is not enough to make Normalize throw. Unlike the true zero vector above,
// this one must come back unchanged.
TEST(Vector3DTest, NormalizeKeepsVectorWhoseLengthUnderflows) {
  Vector3D v(1e-30f, 0, 0);  // the square underflows to 0
  v.Normalize();
  EXPECT_EQ(v.GetX(), 1e-30f);
}

TEST(Vector3DTest, CrossAndDot) {
  Vector3D c;
  c.Cross(Vector3D(1, 0, 0), Vector3D(0, 1, 0));
  ExpectVector(c, 0, 0, 1, "x cross y");
  Vector3D a(1, 2, 3);
  a.Cross(Vector3D(4, 5, 6));  // this x v, reading this before it changes
  // Using the new x of -3 for y would give 3 * 4 + 3 * 6 = 30 instead of 6.
  ExpectVector(a, -3, 6, -3, "(1,2,3) x (4,5,6)");
  EXPECT_EQ(Vector3D::Dot(Vector3D(1, 2, 3), Vector3D(4, 5, 6)), 32.0f);
  EXPECT_EQ(Vector3D(1, 2, 3).Dot(Vector3D(-1, 0, 1)), 2.0f);
}

TEST(Vector3DTest, ArithmeticGivesNewVectorsAndAddChangesInPlace) {
  const Vector3D a(1, 2, 3);
  const Vector3D b(4, 5, 6);
  ExpectVector(a + b, 5, 7, 9, "a + b");
  ExpectVector(b - a, 3, 3, 3, "b - a");
  ExpectVector(a * 2, 2, 4, 6, "a * 2");
  ExpectVector(b / 2, 2, 2.5f, 3, "b / 2");
  ExpectVector(a, 1, 2, 3, "a unchanged");
  Vector3D c(a);
  c.Add(b);
  c.Add(1, 1, 1);
  ExpectVector(c, 6, 8, 10, "Add");
}

}  // namespace
}  // namespace orvel
