/*
 * Checks the geometry, ballistics and integer helpers of OrvelMath, mainly through one large table
 * of calls with the numbers they must give. A row holds its call as a function, so the table is
 * built first and evaluated row by row in TableOfResults, with NaN as a legal expectation.
 * Behaviour that a single number cannot show gets its own test: exceptions, arrays written in
 * place, identity of returned arrays, wrapping arithmetic and whole sequences of points. The
 * square root and power tests compare against slower and simpler calculations written here.
 */
#include "framework/runtime/math/OrvelMath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>
#include <algorithm>

#include "engine/sys/Exception.h"
#include "framework/runtime/math/Transform.h"
#include "framework/runtime/type/CircleF.h"
#include "framework/runtime/type/Rect.h"
#include "framework/runtime/type/RectF.h"

namespace orvel {
namespace {

using M = OrvelMath;
using V = Vector3D;
using P = PointF;

// In the expected column this demands a NaN result. It needs its own branch in TableOfResults,
// since NaN is not near or equal to any number, itself included.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row per listed result: the call, its value, and what it must be.
// Booleans are 1 and 0; results with several components take one row each.
struct Case {
  // Printed when the row fails. A text that starts with two spaces belongs to the call named above
  // it and looks at another part of that result.
  const char* call;
  // Runs only when the test reaches the row, so building the table calls none of the tested
  // functions.
  std::function<double()> actual;
  // A double holds every int32 exactly, so the int results of Pow fit here without loss.
  double expected;
};

// Keeps yes/no results in the same numeric column as the rest; 1 and 0 lie far outside the
// tolerance of each other.
double B(bool b) { return b ? 1 : 0; }

// The 3-4-5 right triangle A(0, 0), B(4, 0), C(0, 3): a = 5, b = 3, c = 4,
// twice the area 12.
constexpr float kTri[6] = {0, 0, 4, 0, 0, 3};
// The index k picks one element of the result: 0 and 1 are the centre, 2 is the radius. The side
// goes through unchanged, so rows can also pass a number that is no side.
double TriCircle(sys::FloatArray (*f)(float, float, float, float, float, float, int32_t), int side, int k) {
  return f(kTri[0], kTri[1], kTri[2], kTri[3], kTri[4], kTri[5], side)[k];
}
// The radius is twice the area over the perimeter, 12 / (5 + 3 + 4) = 1. With the right angle at
// the origin the centre is then (1, 1).
double Inscribed(int k) { return M::GetInscribedCircle(kTri[0], kTri[1], kTri[2], kTri[3], kTri[4], kTri[5])[k]; }
// In a right triangle the centre is the middle of the longest side, here (2, 1.5) between B and C,
// and the radius is half of that side, 2.5.
double Circum(int k) { return M::GetCircumscribedCircle(kTri[0], kTri[1], kTri[2], kTri[3], kTri[4], kTri[5])[k]; }
// The radius is 12 / (perimeter - 2 * side length): 12 / (12 - 8) = 3 for AB, 12 / (12 - 10) = 6
// for BC and 12 / (12 - 6) = 2 for CA.
double Escribed(int side, int k) {
  // GetEscribedCircle is overloaded, so a bare name would be ambiguous as an argument to a reader.
  // The cast names the form that takes a side and returns its own array.
  return TriCircle(static_cast<sys::FloatArray (*)(float, float, float, float, float, float, int32_t)>(
                       &M::GetEscribedCircle),
                   side, k);
}

// Returns one coordinate of the crossing in the int form. The segments (0,0)-(3,3) and (0,3)-(3,0)
// meet at 1.5, which this form cuts to 1.
double IntCross(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                int k) {
  // No listed crossing has a coordinate of -99, so a row fails visibly if the call reports a miss
  // and writes nothing. The return value itself is checked by rows of their own.
  sys::IntArray cross{-99, -99};
  M::CheckHitLine(ax, ay, bx, by, cx, cy, dx, dy, cross);
  return cross[k];
}

// The same steps as IntCross with float arguments, which select the float overload; there the
// crossing at 1.5 keeps its fraction.
double FloatCross(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy, int k) {
  sys::FloatArray cross{-99, -99};
  M::CheckHitLine(ax, ay, bx, by, cx, cy, dx, dy, cross);
  return cross[k];
}

// The order of the corners matters for points on the border. The first edge runs along y = 0 and
// the last one back along x = 0; the rows expect (5, 0) outside and (0, 5) inside. For (5, 5) the
// winding makes no difference, which a row with the corners reversed checks.
sys::Array<PointF> Square() { return {P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0)}; }
// The same square laid on x/z. The constant y of 5 must play no part in the result.
sys::Array<Vector3D> SquareXZ() { return {V(0, 5, 0), V(10, 5, 0), V(10, 5, 10), V(0, 5, 10)}; }

// The rows live in a static local, so they are built on the first call and kept; the caller
// receives a reference that stays valid.
const std::vector<Case>& GeometryTable() {
  // Borders are treated differently from test to test, and the rows pin it: a point on a
  // rectangle's edge is outside for CheckHitPointRect, while circles, boxes and two rectangles
  // that merely touch are hits. The circle rows use whole distances: (0, 0) to (3, 4) is 5, and
  // (0, 0) to (6, 8) is 10 = 2 + 8. In the circle and triangle rows a Vector3D is taken on x/z, so
  // stray y values must not matter; in the box rows y counts.
  static const std::vector<Case> cases = {
      // Points and areas.
      {"CheckHitPointRect(5, 5, 0, 0, 10, 10) ints", [] { return B(M::CheckHitPointRect(5, 5, 0, 0, 10, 10)); }, 1},
      {"CheckHitPointRect(0, 5, 0, 0, 10, 10) ints: left edge is outside",
       [] { return B(M::CheckHitPointRect(0, 5, 0, 0, 10, 10)); }, 0},
      {"CheckHitPointRect(10, 5, 0, 0, 10, 10) ints: right edge is outside",
       [] { return B(M::CheckHitPointRect(10, 5, 0, 0, 10, 10)); }, 0},
      {"CheckHitPointRect(5, 10, 0, 0, 10, 10) ints: bottom edge is outside",
       [] { return B(M::CheckHitPointRect(5, 10, 0, 0, 10, 10)); }, 0},
      {"CheckHitPointRect(0.5, 0.5, 0, 0, 1, 1) floats",
       [] { return B(M::CheckHitPointRect(0.5f, 0.5f, 0.f, 0.f, 1.f, 1.f)); }, 1},
      {"CheckHitPointRect(0.5, 0, 0, 0, 1, 1) floats: top edge is outside",
       [] { return B(M::CheckHitPointRect(0.5f, 0.f, 0.f, 0.f, 1.f, 1.f)); }, 0},
      {"CheckHitPointRect(Point(0, 5), Rect(0, 0, 10, 10))",
       [] { return B(M::CheckHitPointRect(Point(0, 5, 0), Rect(0, 0, 10, 10))); }, 0},
      {"Rect(0, 0, 10, 10).Contains(0, 5), for contrast", [] { return B(Rect(0, 0, 10, 10).Contains(0, 5)); }, 1},
      {"CheckHitPointRect(Point(5, 5), empty Rect(0, 0, 10, 10)): flags ignored",
       [] { return B(M::CheckHitPointRect(Point(5, 5, 0), Rect(0, 0, 10, 10, true))); }, 1},
      {"CheckHitPointRect(PointF(9.5, 0.5), RectF(0, 0, 10, 10))",
       [] { return B(M::CheckHitPointRect(P(9.5f, 0.5f, 0), RectF(0, 0, 10, 10))); }, 1},
      {"CheckHitPointRect(PointF(10, 5), RectF(0, 0, 10, 10))",
       [] { return B(M::CheckHitPointRect(P(10, 5, 0), RectF(0, 0, 10, 10))); }, 0},
      {"CheckHitPointCircle(V(0, 99, 0), V(3, -5, 4), 5): rim counts, y ignored",
       [] { return B(M::CheckHitPointCircle(V(0, 99, 0), V(3, -5, 4), 5)); }, 1},
      {"CheckHitPointCircle(V(0, 0, 0), V(3, 0, 4), 4.99)",
       [] { return B(M::CheckHitPointCircle(V(0, 0, 0), V(3, 0, 4), 4.99f)); }, 0},
      {"CheckHitPointCircle(PointF(3, 4), CircleF(0, 0, r 5))",
       [] { return B(M::CheckHitPointCircle(P(3, 4, 0), CircleF(0, 0, 0, 5))); }, 1},
      {"CheckHitPointCircle(PointF(3, 4.01), CircleF(0, 0, r 5))",
       [] { return B(M::CheckHitPointCircle(P(3, 4.01f, 0), CircleF(0, 0, 0, 5))); }, 0},
      {"CheckHitCircle(V(0, 0, 0), 2, V(6, 100, 8), 8): touching",
       [] { return B(M::CheckHitCircle(V(0, 0, 0), 2, V(6, 100, 8), 8)); }, 1},
      {"CheckHitCircle(V(0, 0, 0), 2, V(6, 0, 8), 7.9)",
       [] { return B(M::CheckHitCircle(V(0, 0, 0), 2, V(6, 0, 8), 7.9f)); }, 0},
      {"CheckHitCircle(CircleF(0, 0, r 1), CircleF(3, 0, r 2)): touching",
       [] { return B(M::CheckHitCircle(CircleF(0, 0, 0, 1), CircleF(3, 0, 0, 2))); }, 1},
      {"CheckHitCircle(CircleF(0, 0, r 1), CircleF(3.1, 0, r 2))",
       [] { return B(M::CheckHitCircle(CircleF(0, 0, 0, 1), CircleF(3.1f, 0, 0, 2))); }, 0},
      {"CheckHitPointBox(V(1, 2, 3), V(1, 0, 0), V(1, 2, 3)): bounds included",
       [] { return B(M::CheckHitPointBox(V(1, 2, 3), V(1, 0, 0), V(1, 2, 3))); }, 1},
      {"CheckHitPointBox(V(1, 2.01, 3), V(1, 0, 0), V(1, 2, 3)): y counts",
       [] { return B(M::CheckHitPointBox(V(1, 2.01f, 3), V(1, 0, 0), V(1, 2, 3))); }, 0},
      {"CheckHitPointBox(PointF(0, 0, 5), PointF(0, 0, 0), PointF(0, 0, 4)): H counts",
       [] { return B(M::CheckHitPointBox(P(0, 0, 5), P(0, 0, 0), P(0, 0, 4))); }, 0},
      {"CheckHitPointBox(PointF(0, 0, 5), PointF(0, 0, 0), PointF(0, 0, 5))",
       [] { return B(M::CheckHitPointBox(P(0, 0, 5), P(0, 0, 0), P(0, 0, 5))); }, 1},
      {"CheckHitPointTriangle(V(2, 50, 2), x/z triangle (0,0) (10,0) (0,10))",
       [] { return B(M::CheckHitPointTriangle(V(2, 50, 2), V(0, 0, 0), V(10, 0, 0), V(0, 0, 10))); }, 1},
      {"CheckHitPointTriangle(V(6, 0, 6), same triangle)",
       [] { return B(M::CheckHitPointTriangle(V(6, 0, 6), V(0, 0, 0), V(10, 0, 0), V(0, 0, 10))); }, 0},
      {"CheckHitPointTriangle(V(5, 0, 0), on an edge)",
       [] { return B(M::CheckHitPointTriangle(V(5, 0, 0), V(0, 0, 0), V(10, 0, 0), V(0, 0, 10))); }, 1},
      {"CheckHitPointTriangle(PointF(2, 2), other winding)",
       [] { return B(M::CheckHitPointTriangle(P(2, 2, 0), P(0, 0, 0), P(0, 10, 0), P(10, 0, 0))); }, 1},
      {"CheckHitPointTriangle(PointF(-0.1, 2))",
       [] { return B(M::CheckHitPointTriangle(P(-0.1f, 2, 0), P(0, 0, 0), P(0, 10, 0), P(10, 0, 0))); }, 0},
      {"CheckHitRect(0, 0, 10, 10, 10, 0, 5, 5) ints: touching edges",
       [] { return B(M::CheckHitRect(0, 0, 10, 10, 10, 0, 5, 5)); }, 1},
      {"CheckHitRect(0, 0, 10, 10, 11, 0, 5, 5) ints", [] { return B(M::CheckHitRect(0, 0, 10, 10, 11, 0, 5, 5)); },
       0},
      {"CheckHitRect(0, 0, 10, 10, 0, -6, 5, 5) ints", [] { return B(M::CheckHitRect(0, 0, 10, 10, 0, -6, 5, 5)); },
       0},
      {"CheckHitRect(0, 0, 1, 1, 1, 1, 1, 1) floats: touching corners",
       [] { return B(M::CheckHitRect(0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f)); }, 1},
      {"CheckHitRect(0, 0, 1, 1, 1.01, 0, 1, 1) floats",
       [] { return B(M::CheckHitRect(0.f, 0.f, 1.f, 1.f, 1.01f, 0.f, 1.f, 1.f)); }, 0},
      {"CheckHitRect({0, 0, 10, 10}, {10, 0, 5, 5}) arrays",
       [] { return B(M::CheckHitRect(sys::IntArray{0, 0, 10, 10}, sys::IntArray{10, 0, 5, 5})); }, 1},
      {"CheckHitRect({0, 0, 10, 10}, {3, 11, 5, 5}) arrays",
       [] { return B(M::CheckHitRect(sys::IntArray{0, 0, 10, 10}, sys::IntArray{3, 11, 5, 5})); }, 0},
      {"CheckHitRect(RectF(0, 0, 10, 10), RectF(10, 10, 5, 5))",
       [] { return B(M::CheckHitRect(RectF(0, 0, 10, 10), RectF(10, 10, 5, 5))); }, 1},
      {"CheckHitRect(RectF(0, 0, 10, 10), RectF(-5.5, 0, 5, 5))",
       [] { return B(M::CheckHitRect(RectF(0, 0, 10, 10), RectF(-5.5f, 0, 5, 5))); }, 0},

      // Segments.
      {"CheckLineCrossRough (0,0)-(10,0) vs (11,-1)-(12,1): beyond x",
       [] { return B(M::CheckLineCrossRough(P(0, 0, 0), P(10, 0, 0), P(11, -1, 0), P(12, 1, 0))); }, 0},
      {"CheckLineCrossRough (0,0)-(10,0) vs (5,1)-(6,2): beyond y",
       [] { return B(M::CheckLineCrossRough(0, 0, 10, 0, 5, 1, 6, 2)); }, 0},
      {"CheckLineCrossRough (0,0)-(10,0) vs (-1,1)-(11,-1)",
       [] { return B(M::CheckLineCrossRough(0, 0, 10, 0, -1, 1, 11, -1)); }, 1},
      {"CheckLineCrossRough (0,0)-(10,10) vs (20,0)-(20,1): beyond x",
       [] { return B(M::CheckLineCrossRough(0, 0, 10, 10, 20, 0, 20, 1)); }, 0},
      {"CheckLineCrossLeftRight (0,0)-(10,0) vs (5,-5)-(5,5)",
       [] { return B(M::CheckLineCrossLeftRight(P(0, 0, 0), P(10, 0, 0), P(5, -5, 0), P(5, 5, 0))); }, 1},
      {"CheckLineCrossLeftRight (0,0)-(10,0) vs (5,1)-(5,5): one side",
       [] { return B(M::CheckLineCrossLeftRight(0, 0, 10, 0, 5, 1, 5, 5)); }, 0},
      {"CheckLineCrossLeftRight (0,0)-(10,0) vs (20,-5)-(20,5): a on one side of b",
       [] { return B(M::CheckLineCrossLeftRight(0, 0, 10, 0, 20, -5, 20, 5)); }, 0},
      {"CheckLineCrossLeftRight (0,0)-(10,0) vs (5,0)-(5,5): end on the line",
       [] { return B(M::CheckLineCrossLeftRight(0, 0, 10, 0, 5, 0, 5, 5)); }, 1},
      {"CheckLineCrossLeftRight (0,0)-(10,0) vs (20,0)-(30,0): collinear",
       [] { return B(M::CheckLineCrossLeftRight(0, 0, 10, 0, 20, 0, 30, 0)); }, 1},
      {"CheckHitLinePlane (0,0)-(10,0) vs (20,0)-(30,0): collinear apart",
       [] { return B(M::CheckHitLinePlane(0, 0, 10, 0, 20, 0, 30, 0)); }, 0},
      {"CheckHitLinePlane (0,0)-(10,0) vs (5,0)-(15,0): collinear overlapping",
       [] { return B(M::CheckHitLinePlane(P(0, 0, 0), P(10, 0, 0), P(5, 0, 0), P(15, 0, 0))); }, 1},
      {"CheckHitLinePlane V x/z (0,0)-(10,0) vs (5,-5)-(5,5)",
       [] { return B(M::CheckHitLinePlane(V(0, 9, 0), V(10, 9, 0), V(5, 0, -5), V(5, 0, 5))); }, 1},
      {"CheckHitLinePlane V x/z (0,0)-(10,0) vs (5,1)-(5,5)",
       [] { return B(M::CheckHitLinePlane(V(0, 0, 0), V(10, 0, 0), V(5, -9, 1), V(5, -9, 5))); }, 0},
      {"CheckHitLineRect PointF end inside",
       [] { return B(M::CheckHitLineRect(P(5, 5, 0), P(50, 50, 0), 0, 0, 10, 10)); }, 1},
      {"CheckHitLineRect PointF through the rectangle",
       [] { return B(M::CheckHitLineRect(P(-5, 5, 0), P(15, 5, 0), 0, 0, 10, 10)); }, 1},
      {"CheckHitLineRect PointF ending on the left edge",
       [] { return B(M::CheckHitLineRect(P(0, 5, 0), P(-5, 5, 0), 0, 0, 10, 10)); }, 1},
      {"CheckHitLineRect PointF beside the rectangle",
       [] { return B(M::CheckHitLineRect(P(-5, -5, 0), P(-1, 20, 0), 0, 0, 10, 10)); }, 0},
      {"CheckHitLineRect V end inside on x/z",
       [] { return B(M::CheckHitLineRect(V(5, 100, 5), V(50, 0, 50), 0, 0, 10, 10)); }, 1},
      {"CheckHitLineRect V beside on x/z",
       [] { return B(M::CheckHitLineRect(V(20, 0, 5), V(30, 0, 5), 0, 0, 10, 10)); }, 0},
      {"CheckHitLine ints (0,0)-(10,0) vs (5,-5)-(5,5)",
       [] { return B(M::CheckHitLine(0, 0, 10, 0, 5, -5, 5, 5)); }, 1},
      {"  its cross x", [] { return IntCross(0, 0, 10, 0, 5, -5, 5, 5, 0); }, 5},
      {"  its cross y", [] { return IntCross(0, 0, 10, 0, 5, -5, 5, 5, 1); }, 0},
      {"CheckHitLine ints parallel", [] { return B(M::CheckHitLine(0, 0, 10, 0, 0, 1, 10, 1)); }, 0},
      {"CheckHitLine ints collinear", [] { return B(M::CheckHitLine(0, 0, 10, 0, 5, 0, 15, 0)); }, 0},
      {"CheckHitLine ints meeting at an end", [] { return B(M::CheckHitLine(0, 0, 10, 0, 10, 0, 10, 5)); }, 1},
      {"  its cross x", [] { return IntCross(0, 0, 10, 0, 10, 0, 10, 5, 0); }, 10},
      {"CheckHitLine ints ending short", [] { return B(M::CheckHitLine(0, 0, 10, 0, 11, -5, 11, 5)); }, 0},
      {"CheckHitLine ints CD short of AB's line", [] { return B(M::CheckHitLine(0, 0, 10, 0, 5, 1, 5, 5)); }, 0},
      {"CheckHitLine ints (0,0)-(3,3) vs (0,3)-(3,0): cross x truncated",
       [] { return IntCross(0, 0, 3, 3, 0, 3, 3, 0, 0); }, 1},
      {"  cross y truncated", [] { return IntCross(0, 0, 3, 3, 0, 3, 3, 0, 1); }, 1},
      {"CheckHitLine floats (0,0)-(3,3) vs (0,3)-(3,0): cross x",
       [] { return FloatCross(0, 0, 3, 3, 0, 3, 3, 0, 0); }, 1.5},
      {"  cross y", [] { return FloatCross(0, 0, 3, 3, 0, 3, 3, 0, 1); }, 1.5},
      {"CheckHitLine floats parallel", [] { return B(M::CheckHitLine(0.f, 0.f, 1.f, 1.f, 0.f, 1.f, 1.f, 2.f)); },
       0},
      {"CheckHitLine PointF: cross X",
       [] { return M::CheckHitLine(P(0, 0, 7), P(10, 0, 9), P(5, -5, 1), P(5, 5, 1)).CrossPoint.X; }, 5},
      {"  cross Y", [] { return M::CheckHitLine(P(0, 0, 7), P(10, 0, 9), P(5, -5, 1), P(5, 5, 1)).CrossPoint.Y; },
       0},
      {"  cross H taken from a",
       [] { return M::CheckHitLine(P(0, 0, 7), P(10, 0, 9), P(5, -5, 1), P(5, 5, 1)).CrossPoint.H; }, 7},
      {"  DeltaTime", [] { return M::CheckHitLine(P(0, 0, 7), P(10, 0, 9), P(5, -5, 1), P(5, 5, 1)).DeltaTime; },
       1},
      {"CheckHitLine PointF parallel: DeltaTime",
       [] { return M::CheckHitLine(P(0, 0, 0), P(10, 0, 0), P(0, 1, 0), P(10, 1, 0)).DeltaTime; }, kNaN},
      {"CheckHitLineCircle V (-10,0)+(20,0) vs circle (0,0) r 5",
       [] { return B(M::CheckHitLineCircle(V(-10, 0, 0), V(20, 0, 0), V(0, 0, 0), 5)); }, 1},
      {"  entry x",
       [] {
         // The 9s are a filler that no expected component equals. The second vector is a
         // displacement, not an end point: from x = -10 it moves 20 along x and meets the circle
         // of radius 5 first at x = -5, not at 5.
         V cross(9, 9, 9);
         M::CheckHitLineCircle(V(-10, 3, 0), V(20, 0, 0), V(0, 0, 0), 5, &cross);
         return cross.GetX();
       },
       -5},
      {"  entry y is 0",
       [] {
         // The start has y = 3 and the filler is 9, so a result of 0 shows that y is set on its
         // own and neither copied nor left alone.
         V cross(9, 9, 9);
         M::CheckHitLineCircle(V(-10, 3, 0), V(20, 0, 0), V(0, 0, 0), 5, &cross);
         return cross.GetY();
       },
       0},
      {"CheckHitLineCircle V starting inside",
       [] { return B(M::CheckHitLineCircle(V(0, 0, 0), V(20, 0, 0), V(0, 0, 0), 5)); }, 0},
      {"CheckHitLineCircle V of zero length",
       [] { return B(M::CheckHitLineCircle(V(-5, 0, 0), V(0, 7, 0), V(0, 0, 0), 5)); }, 0},
      {"CheckHitLineCircle V ending short", [] { return B(M::CheckHitLineCircle(V(-10, 0, 0), V(4, 0, 0), V(0, 0, 0), 5)); },
       0},
      {"CheckHitLineCircle V moving away", [] { return B(M::CheckHitLineCircle(V(10, 0, 0), V(10, 0, 0), V(0, 0, 0), 5)); },
       0},
      {"CheckHitLineCircle V passing by on z",
       [] { return B(M::CheckHitLineCircle(V(-10, 0, 6), V(20, 0, 0), V(0, 0, 0), 5)); }, 0},
      {"CheckHitLineCircle PointF: DeltaTime",
       [] { return M::CheckHitLineCircle(P(-10, 0, 2), P(10, 0, 6), CircleF(0, 0, 0, 5)).DeltaTime; }, 0.25},
      {"  cross X", [] { return M::CheckHitLineCircle(P(-10, 0, 2), P(10, 0, 6), CircleF(0, 0, 0, 5)).CrossPoint.X; },
       -5},
      {"  cross H follows t",
       [] { return M::CheckHitLineCircle(P(-10, 0, 2), P(10, 0, 6), CircleF(0, 0, 0, 5)).CrossPoint.H; }, 3},
      {"CheckHitLineCircle PointF starting inside: IsHit",
       [] { return B(M::CheckHitLineCircle(P(1, 0, 0), P(10, 0, 0), CircleF(0, 0, 0, 5)).IsHit()); }, 0},

      // Crossing points and projections.
      {"GetCrossLine floats (0,0)-(10,10) x (0,10)-(10,0): x", [] { return M::GetCrossLine(0, 0, 10, 10, 0, 10, 10, 0).GetX(); },
       5},
      {"  y is 0", [] { return M::GetCrossLine(0, 0, 10, 10, 0, 10, 10, 0).GetY(); }, 0},
      {"  z", [] { return M::GetCrossLine(0, 0, 10, 10, 0, 10, 10, 0).GetZ(); }, 5},
      {"GetCrossLine out (0,0)-(2,0) x (5,-1)-(5,1): beyond the segments, cx",
       [] {
         // The lines count as endless: the crossing at x = 5 is accepted although the first
         // segment ends at 2.
         float cx = 0, cy = 9;
         M::GetCrossLine(0, 0, 2, 0, 5, -1, 5, 1, cx, cy);
         return cx;
       },
       5},
      {"  cy",
       [] {
         // cy starts at 9 because the expected 0 would otherwise look the same as a value that was
         // never written.
         float cx = 0, cy = 9;
         M::GetCrossLine(0, 0, 2, 0, 5, -1, 5, 1, cx, cy);
         return cy;
       },
       0},
      {"GetCrossLine out of parallel lines: cx not finite",
       [] {
         // Here the start value is 0, which is finite, so the row can pass only if the call
         // overwrites it. Parallel lines are not reported in any other way by this form.
         float cx = 0, cy = 0;
         M::GetCrossLine(0, 0, 1, 0, 0, 1, 1, 1, cx, cy);
         return B(std::isfinite(cx));
       },
       0},
      {"GetCrossLine V on x/z: x", [] { return M::GetCrossLine(V(0, 7, 0), V(10, 7, 10), V(0, 0, 10), V(10, 0, 0)).GetX(); },
       5},
      {"  z", [] { return M::GetCrossLine(V(0, 7, 0), V(10, 7, 10), V(0, 0, 10), V(10, 0, 0)).GetZ(); }, 5},
      {"GetCrossLine PointF: Y", [] { return M::GetCrossLine(P(0, 0, 3), P(10, 10, 3), P(0, 10, 3), P(10, 0, 3)).Y; },
       5},
      {"  H is 0", [] { return M::GetCrossLine(P(0, 0, 3), P(10, 10, 3), P(0, 10, 3), P(10, 0, 3)).H; }, 0},
      {"GetCrossPlane V foot x", [] { return M::GetCrossPlane(V(0, 0, 0), V(10, 0, 0), V(3, 9, 4))->GetX(); }, 3},
      {"  foot y is 0", [] { return M::GetCrossPlane(V(0, 0, 0), V(10, 0, 0), V(3, 9, 4))->GetY(); }, 0},
      {"  foot z", [] { return M::GetCrossPlane(V(0, 0, 0), V(10, 0, 0), V(3, 9, 4))->GetZ(); }, 0},
      {"GetCrossPlane V with a1 = a2 on x/z: none",
       [] { return B(M::GetCrossPlane(V(1, 5, 1), V(1, 0, 1), V(3, 0, 4)).has_value()); }, 0},
      {"GetCrossPlane PointF foot X", [] { return M::GetCrossPlane(P(0, 0, 0), P(10, 0, 10), P(3, 4, 0)).CrossPoint.X; },
       3},
      {"  foot H follows t", [] { return M::GetCrossPlane(P(0, 0, 0), P(10, 0, 10), P(3, 4, 0)).CrossPoint.H; }, 3},
      {"  DeltaTime", [] { return M::GetCrossPlane(P(0, 0, 0), P(10, 0, 10), P(3, 4, 0)).DeltaTime; }, 1},
      {"GetCrossPlane PointF with a1 = a2 on X/Y: IsHit",
       [] { return B(M::GetCrossPlane(P(1, 1, 0), P(1, 1, 5), P(3, 4, 0)).IsHit()); }, 0},
      {"TransPoint(1, 2, 4, identity, 91): x (91 / 2 = 45 in ints)",
       [] {
         // Half of 91 is taken in ints as 45, whose tangent is 1. The listed results fit a centre
         // of 120 and a scale of 30 at depth 4: 120 + 1 * 30 = 150 and 120 + 2 * 30 = 180. Halving
         // to 45.5 would shift x by about half a unit, far beyond the tolerance.
         Transform t;
         return M::TransPoint(1, 2, 4, t, 91)[0];
       },
       150},
      {"  y",
       [] {
         // Each row starts with its own Transform, because the call changes the matrix and a
         // shared one would carry the last translation along.
         Transform t;
         return M::TransPoint(1, 2, 4, t, 91)[1];
       },
       180},
      {"  depth",
       [] {
         // Under the identity the depth is the z that was passed in.
         Transform t;
         return M::TransPoint(1, 2, 4, t, 91)[2];
       },
       4},
      {"  the caller's matrix keeps the translation",
       [] {
         // The matrix is an in-out argument: the call leaves the point's translation in it, and
         // element 11 holds the z part. Code that needs the old matrix must keep a copy.
         Transform t;
         M::TransPoint(1, 2, 4, t, 91);
         return t.Get(11);
       },
       4},

      // Polygons, angles and directions.
      {"IsContainPoint square (5, 5)", [] { return B(M::IsContainPoint(Square(), 5, 5)); }, 1},
      {"IsContainPoint square (0, 5): on the last edge", [] { return B(M::IsContainPoint(Square(), 0, 5)); }, 1},
      {"IsContainPoint square (11, 5)", [] { return B(M::IsContainPoint(Square(), 11, 5)); }, 0},
      {"IsContainPoint square (5, 0): on the first edge", [] { return B(M::IsContainPoint(Square(), 5, 0)); }, 0},
      {"IsContainPoint square wound the other way (5, 5)",
       [] { return B(M::IsContainPoint(sys::Array<P>{P(0, 10, 0), P(10, 10, 0), P(10, 0, 0), P(0, 0, 0)}, 5, 5)); },
       1},
      {"IsContainPoint of no vertices", [] { return B(M::IsContainPoint(sys::Array<P>(0), 1e6f, -3)); }, 1},
      {"IsContainPoint V square on x/z (5, 5)", [] { return B(M::IsContainPoint(SquareXZ(), 5, 5)); }, 1},
      {"IsContainPoint V square on x/z (5, -1)", [] { return B(M::IsContainPoint(SquareXZ(), 5, -1)); }, 0},
      {"VecToAngle(0, 1)", [] { return M::VecToAngle(0, 1); }, 0},
      {"VecToAngle(1, 0)", [] { return M::VecToAngle(1, 0); }, 90},
      {"VecToAngle(0, -1)", [] { return M::VecToAngle(0, -1); }, 180},
      {"VecToAngle(-1, 0)", [] { return M::VecToAngle(-1, 0); }, 270},
      {"VecToAngle(-1, 1)", [] { return M::VecToAngle(-1, 1); }, 315},
      {"VecToAngle(0, 0)", [] { return M::VecToAngle(0, 0); }, 0},
      {"VecToAngle((1, 0), (0, 1))", [] { return M::VecToAngle(1, 0, 0, 1); }, 90},
      {"VecToAngle((0, 1), (1, 0))", [] { return M::VecToAngle(0, 1, 1, 0); }, 270},
      {"VecToAngle((2, 0), (0, 3)): normalised first", [] { return M::VecToAngle(2, 0, 0, 3); }, 90},
      {"VecToAngle((1, 0), (-1, 0))", [] { return M::VecToAngle(1, 0, -1, 0); }, 180},
      {"VecToAngle((0, 2), (0, 5))", [] { return M::VecToAngle(0, 2, 0, 5); }, 0},
      {"VecToAngle((0, 0), (1, 0))", [] { return M::VecToAngle(0, 0, 1, 0); }, kNaN},
      {"GetDifferenceAngle(10, 350)", [] { return M::GetDifferenceAngle(10, 350); }, 20},
      {"GetDifferenceAngle(350, 10)", [] { return M::GetDifferenceAngle(350, 10); }, 20},
      {"GetDifferenceAngle(30, 100)", [] { return M::GetDifferenceAngle(30, 100); }, 70},
      {"GetLineSide(0, 1, 0, 0, 1, 0)", [] { return M::GetLineSide(0, 1, 0, 0, 1, 0); }, 1},
      {"GetLineSide(0, -1, 0, 0, 1, 0)", [] { return M::GetLineSide(0, -1, 0, 0, 1, 0); }, -1},
      {"GetLineSide(5, 0, 0, 0, 1, 0)", [] { return M::GetLineSide(5, 0, 0, 0, 1, 0); }, 0},
      {"GetNormalVector((0,0,0), (2,0,0), (0,3,0)): z",
       [] { return M::GetNormalVector(V(0, 0, 0), V(2, 0, 0), V(0, 3, 0)).GetZ(); }, 1},
      {"  x", [] { return M::GetNormalVector(V(0, 0, 0), V(2, 0, 0), V(0, 3, 0)).GetX(); }, 0},
      {"GetNormalVector2D(0, 0, 3, 4) x", [] { return M::GetNormalVector2D(0.f, 0.f, 3.f, 4.f)[0]; }, 0.8},
      {"  y", [] { return M::GetNormalVector2D(0.f, 0.f, 3.f, 4.f)[1]; }, -0.6},
      {"GetNormalVector2D of zero length: unscaled", [] { return M::GetNormalVector2D(1.f, 1.f, 1.f, 1.f)[0]; }, 0},
      {"GetNormalVector2D PointF Y", [] { return M::GetNormalVector2D(P(0, 0, 5), P(3, 4, 5)).Y; }, -0.6},
      {"  H is 0", [] { return M::GetNormalVector2D(P(0, 0, 5), P(3, 4, 5)).H; }, 0},
      {"DotProduct ints (B - A).(D - C)", [] { return M::DotProduct(0, 0, 2, 3, 1, 1, 5, 2); }, 11},
      {"DotProduct floats (B - A).(D - C)", [] { return M::DotProduct(0.f, 0.f, 2.f, 3.f, 1.f, 1.f, 5.f, 2.5f); },
       12.5},
      {"DotProduct ints (B - A).(C - A)", [] { return M::DotProduct(1, 1, 3, 4, 5, 2); }, 11},
      {"DotProduct floats (B - A).(C - A)", [] { return M::DotProduct(1.f, 1.f, 3.f, 1.f, 1.f, 4.f); }, 0},
      {"DotProduct v1.v2", [] { return M::DotProduct(2.f, 3.f, 4.f, 5.f); }, 23},
      {"GetDistance(0, 0, 3, 4)", [] { return M::GetDistance(0, 0, 3, 4); }, 5},
      {"GetDistanceSq(1, 1, 4, 5)", [] { return M::GetDistanceSq(1, 1, 4, 5); }, 25},

      // Triangles.
      {"GetTriangleArea 3-4-5", [] { return M::GetTriangleArea(0, 0, 4, 0, 0, 3); }, 6},
      {"GetTriangleArea the other winding", [] { return M::GetTriangleArea(0, 0, 0, 3, 4, 0); }, 6},
      {"GetInscribedCircle x", [] { return Inscribed(0); }, 1},
      {"  y", [] { return Inscribed(1); }, 1},
      {"  radius", [] { return Inscribed(2); }, 1},
      {"GetCircumscribedCircle x", [] { return Circum(0); }, 2},
      {"  y", [] { return Circum(1); }, 1.5},
      {"  radius", [] { return Circum(2); }, 2.5},
      {"GetEscribedCircle side 0 (touching AB) x", [] { return Escribed(0, 0); }, 3},
      {"  y", [] { return Escribed(0, 1); }, -3},
      {"  radius", [] { return Escribed(0, 2); }, 3},
      {"GetEscribedCircle side 1 (touching BC) x", [] { return Escribed(1, 0); }, 6},
      {"  y", [] { return Escribed(1, 1); }, 6},
      {"  radius", [] { return Escribed(1, 2); }, 6},
      {"GetEscribedCircle side 2 (touching CA) x", [] { return Escribed(2, 0); }, -2},
      {"  y", [] { return Escribed(2, 1); }, 2},
      {"  radius", [] { return Escribed(2, 2); }, 2},
      {"GetEscribedCircle side 5 is the incircle: radius", [] { return Escribed(5, 2); }, 1},
      {"  x", [] { return Escribed(5, 0); }, 1},
      {"GetEscribedCircle without side is side 0: y",
       [] { return M::GetEscribedCircle(kTri[0], kTri[1], kTri[2], kTri[3], kTri[4], kTri[5])[1]; }, -3},

      // Ballistics.
      {"GetArrivalAngle(10, 10, 10)", [] { return M::GetArrivalAngle(10, 10, 10); }, 45},
      {"GetArrivalAngle(10, 10, 5)", [] { return M::GetArrivalAngle(10, 10, 5); }, 15},
      {"GetArrivalAngle(10, 10, 11): out of reach", [] { return M::GetArrivalAngle(10, 10, 11); }, kNaN},
      {"GetArrivalDistance(10, 10, 45)", [] { return M::GetArrivalDistance(10, 10, 45); }, 10},
      {"GetArrivalDistance(10, 10, 15)", [] { return M::GetArrivalDistance(10, 10, 15); }, 5},
      {"GetArrivalSpeed(10, 45, 10)", [] { return M::GetArrivalSpeed(10, 45, 10); }, 10},

      // Integers and numbers.
      {"Pow(3, 0)", [] { return M::Pow(3, 0); }, 1},
      {"Pow(5, -1)", [] { return M::Pow(5, -1); }, 1},
      {"Pow(3, 4)", [] { return M::Pow(3, 4); }, 81},
      {"Pow(-2, 3)", [] { return M::Pow(-2, 3); }, -8},
      {"Pow(2, 31) wraps", [] { return M::Pow(2, 31); }, INT32_MIN},
      {"Pow(2, 32) wraps to 0", [] { return M::Pow(2, 32); }, 0},
      {"Pow(3, 21) wraps", [] { return M::Pow(3, 21); }, 1870418611},
      {"Sqrt(0)", [] { return static_cast<double>(M::Sqrt(0)); }, 0},
      {"Sqrt(1)", [] { return static_cast<double>(M::Sqrt(1)); }, 1},
      {"Sqrt(15)", [] { return static_cast<double>(M::Sqrt(15)); }, 4},
      {"Sqrt(16)", [] { return static_cast<double>(M::Sqrt(16)); }, 4},
      {"Sqrt(17)", [] { return static_cast<double>(M::Sqrt(17)); }, 4},
      {"Sqrt(26)", [] { return static_cast<double>(M::Sqrt(26)); }, 5},
      {"Cbrt(27)", [] { return M::Cbrt(27); }, 3},
      {"Cbrt(-8)", [] { return M::Cbrt(-8); }, -2},
      {"Cbrt(0.001)", [] { return M::Cbrt(0.001f); }, 0.1},
      {"Cbrt(NaN)", [] { return M::Cbrt(std::numeric_limits<float>::quiet_NaN()); }, kNaN},
  };
  // The Sqrt rows are not plain floors: 15 gives 4, for the reason shown at LinearSearchSqrt.
  // Pow(5, -1) gives 1, as an exponent of 0 does, and 3^21 = 10460353203 leaves 1870418611 once 2
  // * 2^32 is taken off. The arrival angles fit half the arcsine of 10 * distance / 100: for 5
  // this is asin(0.5) / 2 = 15 degrees, and for 11 the value 1.1 has no arcsine, hence NaN.
  return cases;
}

TEST(OrvelMathTest, TableOfResults) {
  for (const Case& c : GeometryTable()) {
    const double got = c.actual();
    // The choice depends on the expected value, so a NaN that turns up where a number was listed
    // still fails in the other branch.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(got)) << c.call << " gave " << got;
    } else {
      // The tolerance is 1e-4 up to a magnitude of 1 and relative above that. For Pow(3, 21) this
      // allows about 187000 either way; the exact comparison of powers is in
      // PowBySquaringEqualsRepeatedMultiplication.
      EXPECT_NEAR(got, c.expected, 1e-4 * std::max(1.0, std::fabs(c.expected))) << c.call;
    }
  }
}

// Goes through the ways to make a Hit. A hit needs both an assigned value and a DeltaTime that is
// not NaN.
TEST(OrvelMathTest, HitValues) {
  const Hit none;
  EXPECT_FALSE(none.IsHit()) << "a default Hit is not assigned";
  // The time is 0 and not NaN, so the miss must come from the missing assignment and cannot be
  // told from DeltaTime alone.
  EXPECT_EQ(none.DeltaTime, 0);

  // A bool converts implicitly, which lets a yes/no test return a Hit directly. Such a hit has no
  // crossing point, so its coordinates are NaN and must not be used.
  const Hit yes = true;
  EXPECT_TRUE(yes.IsHit());
  EXPECT_EQ(yes.DeltaTime, 1);
  EXPECT_TRUE(std::isnan(yes.CrossPoint.X) && std::isnan(yes.CrossPoint.Y) && std::isnan(yes.CrossPoint.H));

  // A false is an assigned value, so here the NaN time is what marks the miss.
  const Hit no = false;
  EXPECT_FALSE(no.IsHit());
  EXPECT_TRUE(!no);
  EXPECT_TRUE(std::isnan(no.DeltaTime));

  const Hit at(1, 2, 3, 0.5f);
  EXPECT_TRUE(static_cast<bool>(at));
  EXPECT_EQ(at.CrossPoint, PointF(1, 2, 3));
  // A valid crossing point does not make up for a NaN time: the time decides.
  const Hit nanTime(PointF(1, 2, 3), std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(nanTime.IsHit()) << "an assigned Hit with a NaN parameter is a miss";
}

TEST(OrvelMathTest, CheckHitLineCopiesAsManyElementsAsTheCrossArrayHolds) {
  // The crossing is (5, 0). With room for one element only its x is delivered, and that is no
  // error.
  sys::IntArray one{-1};
  EXPECT_TRUE(OrvelMath::CheckHitLine(0, 0, 10, 0, 5, -5, 5, 5, one));
  EXPECT_EQ(one[0], 5);

  // The result has two elements, so an array of three is refused. The check comes before any
  // copying, which leaves the first element at -1.
  sys::FloatArray three{-1, -1, -1};
  EXPECT_THROW(OrvelMath::CheckHitLine(0.f, 0.f, 10.f, 0.f, 5.f, -5.f, 5.f, 5.f, three), sys::ArgumentException);
  EXPECT_EQ(three[0], -1) << "nothing is copied when the array is too long";

  sys::IntArray kept{-1, -1};
  // The lines are parallel, so there is no crossing to deliver and the caller's earlier values
  // survive.
  EXPECT_FALSE(OrvelMath::CheckHitLine(0, 0, 10, 0, 0, 1, 10, 1, kept));
  EXPECT_EQ(kept[0], -1) << "a miss leaves the array alone";
  // Too long an array is refused only after a crossing was found.
  EXPECT_FALSE(OrvelMath::CheckHitLine(0, 0, 10, 0, 0, 1, 10, 1, sys::IntArray(5)));
}

TEST(OrvelMathTest, CheckHitLineIntFormWrapsLikeTheSystem) {
  // The cross products overflow 32 bits here and wrap; the result must be
  // the wrapped one, and nothing may trap.
  const int32_t big = 1 << 20;
  sys::IntArray cross{0, 0};
  // Taken exactly, the two segments cross at the origin, so a 64-bit calculation would report a
  // hit. The product is 2^42, whose low 32 bits are all 0, and a denominator of 0 is treated as
  // parallel.
  const bool hit = OrvelMath::CheckHitLine(-big, 0, big, 0, 0, -big, 0, big, cross);
  // den = (2^21)(2^21) wraps to 0: no crossing.
  EXPECT_FALSE(hit);
}

// The integer root as the system defined it: a linear search for the first
// a >= 1 with a * a >= c, then ten Newton steps with truncating division.
int64_t LinearSearchSqrt(int64_t c) {
  // Without this exit the first step would turn a from 1 into (1 + 0) / 2 = 0, and the next one
  // would divide by 0.
  if (c == 0) return 0;
  // For a negative c the condition below fails at once, so the steps start from a = 1.
  int64_t a = 1;
  while (a * a < c) ++a;
  // The fixed number of steps shapes the result. For c = 15 the search stops at 4 and the steps
  // then give 3, 4, 3, 4 and so on, ending on 4 after the tenth. For c = 17 it stops at 5 and the
  // steps settle on 4. Another count or a stop on no change could alter the values just below
  // squares.
  for (int i = 0; i < 10; ++i) a = sys::Div<int64_t>(a + sys::Div<int64_t>(c, a), 2);
  return a;
}

// The range covers negative inputs, 0 and every value up to 300000, so each square in it is tested
// together with its neighbours.
TEST(OrvelMathTest, SqrtMatchesTheLinearSearchOnSmallInputs) {
  for (int64_t c = -1000; c <= 300000; ++c) {
    const int64_t expected = LinearSearchSqrt(c);
    const int64_t got = OrvelMath::Sqrt(c);
    if (got != expected) {
      ADD_FAILURE() << "Sqrt(" << c << ") = " << got << ", expected " << expected;
      // Stops at the first difference, since one mistake would probably repeat for many inputs and
      // flood the output.
      break;
    }
  }
}

// The linear search would need billions of steps for these inputs, so the results are written out.
// They follow the pattern of the small ones: n * n - 1 gives n, as 15 gives 4, while n * n - 2
// gives n - 1, as 14 gives 3.
TEST(OrvelMathTest, SqrtOfLargeInputsIsTheFloorExceptBelowSquares) {
  const int64_t top = 3037000499;  // the largest n with n * n in a signed 64-bit value
  struct Row {
    int64_t c;
    int64_t expected;
  };
  std::vector<Row> rows = {
      {top * top, top},
      {top * top - 1, top},
      {top * top + 1, top},
      {INT64_MAX, top},
      {int64_t{1} << 62, int64_t{1} << 31},
      {(int64_t{1} << 62) - 1, int64_t{1} << 31},
      {(int64_t{1} << 62) - 2, (int64_t{1} << 31) - 1},
      {INT64_MIN, 0},
  };
  // Each n contributes the values around its own square and the last one before the next square.
  // The largest, 3000000000, still keeps n * n + 2 * n below the int64 maximum.
  for (int64_t n : {int64_t{1000003}, int64_t{94906265}, int64_t{2147483647}, int64_t{3000000000}}) {
    rows.push_back({n * n - 2, n - 1});
    rows.push_back({n * n - 1, n});
    rows.push_back({n * n, n});
    rows.push_back({n * n + n, n});
    rows.push_back({n * n + 2 * n, n + 1});  // (n + 1)^2 - 1
  }
  for (const Row& r : rows) {
    // This input is compared with LinearSearchSqrt instead of the number in its row. The search is
    // quick here, because it ends at once for a negative c.
    if (r.c == INT64_MIN) {
      EXPECT_EQ(OrvelMath::Sqrt(r.c), LinearSearchSqrt(r.c)) << "Sqrt(" << r.c << ")";
      continue;
    }
    EXPECT_EQ(OrvelMath::Sqrt(r.c), r.expected) << "Sqrt(" << r.c << ")";
  }
}

TEST(OrvelMathTest, CbrtEndsForEveryMagnitude) {
  // Far from 1 the iteration first shrinks by a third per step; near a large
  // root the double steps can swing between neighbours: both must end.
  // 648112309796864 has a root near 86500, where neighbouring doubles lie
  // more than the tolerance apart: a plain loop never ends there.
  for (float c : {648112309796864.0f, 373764931977216.0f, FLT_MAX, -FLT_MAX, 1e30f, 123456789.0f, -3.5f}) {
    const float got = OrvelMath::Cbrt(c);
    // The allowed error is one part in 100000 of the root, with a tiny absolute part added.
    // std::cbrt serves as the reference for both signs.
    EXPECT_NEAR(got, std::cbrt(c), std::fabs(std::cbrt(c)) * 1e-5f + 1e-9f) << "Cbrt(" << c << ")";
  }
  // Kept out of the loop above because std::cbrt returns infinity for this input, whereas NaN is
  // expected here.
  EXPECT_TRUE(std::isnan(OrvelMath::Cbrt(std::numeric_limits<float>::infinity())))
      << "infinity turns into NaN on the second step, which stops";
}

// Checks exact wrapping results, including odd and even exponents and negative bases.
TEST(OrvelMathTest, PowBySquaringEqualsRepeatedMultiplication) {
  for (int32_t x : {-7, -2, 3, 10, 65537, INT32_MAX}) {
    // Unsigned, because unsigned overflow is defined to wrap modulo 2^32 while signed overflow is
    // undefined in C++. For example 65537 * 65537 = 4295098369 leaves 131073.
    uint32_t product = 1;
    // Going to 70 takes the powers well past 32 bits. For -2 the product is 0 from y = 32 on and
    // must stay so.
    for (int32_t y = 0; y <= 70; ++y) {
      EXPECT_EQ(OrvelMath::Pow(x, y), static_cast<int32_t>(product)) << "Pow(" << x << ", " << y << ")";
      // Multiplied after the comparison, so that the product belongs to the current y and y = 0 is
      // compared with 1.
      product *= static_cast<uint32_t>(x);
    }
  }
}

TEST(OrvelMathTest, SortIsAscendingInPlace) {
  // The list holds a duplicate and both ends of the int range; a comparison by subtraction would
  // overflow on those two.
  sys::IntArray list{5, 1, 4, 1, -3, INT32_MIN, INT32_MAX};
  OrvelMath::Sort(list);
  EXPECT_EQ(list.ToVector(), (std::vector<int32_t>{INT32_MIN, -3, 1, 1, 4, 5, INT32_MAX}));
  // An empty array is accepted, whereas a default-constructed one stands for null and throws.
  OrvelMath::Sort(sys::IntArray(0));  // nothing to do
  EXPECT_THROW(OrvelMath::Sort(sys::IntArray()), sys::NullReferenceException);
}

// Collects the sort column in row order, so a test can compare the keys without fixing the order
// of rows that share a key.
std::vector<int32_t> Keys(const sys::Array<sys::IntArray>& rows, int32_t target) {
  std::vector<int32_t> keys;
  for (const auto& row : rows) keys.push_back(row[target]);
  return keys;
}

TEST(OrvelMathTest, QSortSortsRowsByTheirTargetElement) {
  // Two rows share the key 10. The checks look only at their keys, so which of them comes first is
  // left open.
  sys::Array<sys::IntArray> data{sys::IntArray{1, 30}, sys::IntArray{2, 10}, sys::IntArray{3, 20},
                                 sys::IntArray{4, 10}};
  // Ascending order sorts in place and returns the given array itself.
  const auto up = OrvelMath::QSort(data, 1, true);
  EXPECT_TRUE(ReferenceEquals(up, data));
  EXPECT_EQ(Keys(data, 1), (std::vector<int32_t>{10, 10, 20, 30}));
  EXPECT_EQ(data[3][0], 1) << "whole rows move, not only their keys";

  // Descending order sorts the given array ascending as before and returns a second, reversed one.
  // Callers have to use the return value, as the array they passed in is not in descending order.
  const auto down = OrvelMath::QSort(data, 1, false);
  EXPECT_FALSE(ReferenceEquals(down, data));
  EXPECT_EQ(Keys(down, 1), (std::vector<int32_t>{30, 20, 10, 10}));
  EXPECT_EQ(Keys(data, 1), (std::vector<int32_t>{10, 10, 20, 30})) << "the given array stays ascending";
  // Rows are shared between the two arrays, so a change to an element through one of them is seen
  // through the other.
  EXPECT_TRUE(ReferenceEquals(down[0], data[3])) << "the reversed array holds the same rows";
}

// 20000 rows in the worst kinds of order for a simple quicksort: fully descending, then only three
// different keys. The test must finish without exhausting the stack or crawling.
TEST(OrvelMathTest, QSortHandlesLongDescendingAndEqualRuns) {
  constexpr int32_t n = 20000;
  sys::Array<sys::IntArray> data(n);
  // Element 0 runs from 20000 down to 1, so after sorting row i must hold i + 1. Element 1 repeats
  // 0, 1 and 2, which makes long runs of equal keys for the second sort.
  for (int32_t i = 0; i < n; ++i) data[i] = sys::IntArray{n - i, i % 3};
  OrvelMath::QSort(data, 0, true);
  for (int32_t i = 0; i < n; ++i) ASSERT_EQ(data[i][0], i + 1) << "row " << i;
  // Sorts the already reordered rows again by the other element; only the order of the keys is
  // checked.
  OrvelMath::QSort(data, 1, true);
  const auto keys = Keys(data, 1);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  sys::Array<sys::IntArray> same{sys::IntArray{7}, sys::IntArray{7}, sys::IntArray{7}};
  OrvelMath::QSort(same, 0, true);
  EXPECT_EQ(Keys(same, 0), (std::vector<int32_t>{7, 7, 7}));
  OrvelMath::QSort(sys::Array<sys::IntArray>(0), 0, true);
}

// The second row of shortRow has no element 1. A missing row and a missing table both raise the
// null error instead, so the three kinds of bad input are told apart.
TEST(OrvelMathTest, QSortFailures) {
  sys::Array<sys::IntArray> shortRow{sys::IntArray{1, 2}, sys::IntArray{3}};
  EXPECT_THROW(OrvelMath::QSort(shortRow, 1, true), sys::IndexOutOfRangeException);
  sys::Array<sys::IntArray> missingRow{sys::IntArray{1}, sys::IntArray()};
  EXPECT_THROW(OrvelMath::QSort(missingRow, 0, true), sys::NullReferenceException);
  EXPECT_THROW(OrvelMath::QSort(sys::Array<sys::IntArray>(), 0, true), sys::NullReferenceException);
}

TEST(OrvelMathTest, GetLineWalksThePixels) {
  // xInc is the expected direction flag: true when x is the axis that advances by one per point,
  // which includes equal distances and a single point.
  struct Row {
    int32_t x1, y1, x2, y2;
    bool xInc;
    std::vector<std::pair<int32_t, int32_t>> points;
  };
  // The other axis goes to the nearest pixel: from (0, 0) to (3, 1) y is 0.33 at x = 1 and 0.67 at
  // x = 2, hence 0 and 1. The second row walks the same pixels backwards. The points include both
  // ends.
  const std::vector<Row> rows = {
      {.x1 = 0, .y1 = 0, .x2 = 3, .y2 = 1, .xInc = true, .points = {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {.x1 = 3, .y1 = 1, .x2 = 0, .y2 = 0, .xInc = true, .points = {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {.x1 = 0, .y1 = 0, .x2 = 1, .y2 = 3, .xInc = false, .points = {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {.x1 = 0, .y1 = 0, .x2 = -2, .y2 = -2, .xInc = true, .points = {{0, 0}, {-1, -1}, {-2, -2}}},
      {.x1 = 2, .y1 = 2, .x2 = 2, .y2 = 2, .xInc = true, .points = {{2, 2}}},
      {.x1 = 5, .y1 = 0, .x2 = 5, .y2 = -3, .xInc = false, .points = {{5, 0}, {5, -1}, {5, -2}, {5, -3}}},
  };
  for (const Row& r : rows) {
    // Starts as the opposite of the expected flag, so the row fails if GetLine does not set it.
    bool xInc = !r.xInc;
    const std::vector<Point> line = OrvelMath::GetLine(r.x1, r.y1, r.x2, r.y2, xInc);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const Point& p : line) {
      EXPECT_FALSE(p.IsEmpty());
      EXPECT_EQ(p.H, 0);
      // Points are reduced to pairs so that a whole line can be compared at once, with the order
      // of the points included.
      got.emplace_back(p.X, p.Y);
    }
    EXPECT_EQ(got, r.points) << "(" << r.x1 << ", " << r.y1 << ") to (" << r.x2 << ", " << r.y2 << ")";
    EXPECT_EQ(xInc, r.xInc) << "(" << r.x1 << ", " << r.y1 << ") to (" << r.x2 << ", " << r.y2 << ")";
  }
  EXPECT_EQ(OrvelMath::GetLine(0, 0, 100, 37).size(), 101u) << "max(dx, dy) + 1 points";
}

TEST(OrvelMathTest, IsContainPointOnLargePolygons) {
  // Twelve vertices: more than the small work arrays of the polygon test.
  sys::Array<PointF> dodecagon(12);
  // Holds the same corners on x/z, so both overloads are tried on one shape.
  sys::Array<Vector3D> onGround(12);
  for (int32_t i = 0; i < 12; ++i) {
    // Corners lie every 30 degrees on a circle of radius 10, starting at (10, 0). The edges come
    // as near as 10 * cos(15 degrees) = 9.66 to the centre.
    const double a = i * std::numbers::pi / 6;
    dodecagon[i] = PointF(static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a)), 0);
    onGround[i] = Vector3D(dodecagon[i].X, 0, dodecagon[i].Y);
  }
  EXPECT_TRUE(OrvelMath::IsContainPoint(dodecagon, 0, 0));
  EXPECT_TRUE(OrvelMath::IsContainPoint(dodecagon, 9, 0));
  // Each coordinate alone is below 10, but the point is about 14 from the centre, so a test of the
  // bounding square would wrongly accept it.
  EXPECT_FALSE(OrvelMath::IsContainPoint(dodecagon, 9.9f, 9.9f));
  EXPECT_TRUE(OrvelMath::IsContainPoint(onGround, -4, 4));
  EXPECT_FALSE(OrvelMath::IsContainPoint(onGround, 0, 11));
  // A null polygon throws, unlike the polygon without vertices in the table, which counts as
  // containing the point.
  EXPECT_THROW(OrvelMath::IsContainPoint(sys::Array<PointF>(), 0, 0), sys::NullReferenceException);
}

// One array serves all three calls in turn. Each radius is checked right after its call, because
// the next call overwrites it.
TEST(OrvelMathTest, TriangleCirclesWriteIntoTheGivenArray) {
  sys::FloatArray vout(3);
  const sys::FloatArray got = OrvelMath::GetInscribedCircle(0, 0, 4, 0, 0, 3, vout);
  EXPECT_TRUE(ReferenceEquals(got, vout));
  EXPECT_FLOAT_EQ(vout[2], 1);
  EXPECT_TRUE(ReferenceEquals(OrvelMath::GetEscribedCircle(0, 0, 4, 0, 0, 3, 1, vout), vout));
  EXPECT_FLOAT_EQ(vout[2], 6);
  EXPECT_TRUE(ReferenceEquals(OrvelMath::GetCircumscribedCircle(0, 0, 4, 0, 0, 3, vout), vout));
  EXPECT_FLOAT_EQ(vout[2], 2.5f);
  // Without vout each call makes its own array.
  EXPECT_FALSE(ReferenceEquals(OrvelMath::GetInscribedCircle(0, 0, 4, 0, 0, 3),
                               OrvelMath::GetInscribedCircle(0, 0, 4, 0, 0, 3)));
  // A degenerate triangle is not guarded: the radius is not finite.
  EXPECT_FALSE(std::isfinite(OrvelMath::GetCircumscribedCircle(0, 0, 1, 1, 2, 2)[2]));
}

// Failures here must be exceptions of the named type, not NaN results.
TEST(OrvelMathTest, FailuresRaisedAsTheSystemDoes) {
  // The value q is 10 * -20 / 100 = -2. Below -1 the call throws, whereas the table expects NaN
  // for a q of 1.1, so the two sides are not alike.
  EXPECT_THROW(OrvelMath::GetArrivalAngle(10, 10, -20), sys::ArithmeticException) << "q < -1";
  // A speed and the factor beside it are both 0, so q is 0 / 0.
  EXPECT_THROW(OrvelMath::GetArrivalAngle(0, 0, 10), sys::ArgumentException) << "q is NaN";
  EXPECT_THROW(OrvelMath::GetNormalVector(Vector3D(0, 0, 0), Vector3D(1, 1, 1), Vector3D(2, 2, 2)),
               sys::ArithmeticException)
      << "collinear points have no normal";
  Transform t;
  EXPECT_THROW(OrvelMath::TransPoint(std::numeric_limits<float>::infinity(), 0, 0, t, 90), sys::ArgumentException);
  // Element 3 is the x translation of a fresh matrix. It must still be 0, which shows that the
  // argument is checked before the matrix is touched.
  EXPECT_FLOAT_EQ(t.Get(3), 0) << "nothing happens to the matrix before the failure";
  // The first array ends before its fourth element, so reading that element raises the index
  // error.
  EXPECT_THROW(OrvelMath::CheckHitRect(sys::IntArray{0, 0, 1}, sys::IntArray{0, 0, 1, 1}),
               sys::IndexOutOfRangeException);
}

}  // namespace
}  // namespace orvel
