/*
 * Answers plane geometry questions with closed formulas on coordinates, and adds a few integer,
 * root, sorting and pixel line routines. Overloads taking vectors or points mostly unpack their
 * components and pass them to one shared formula, so a change to a helper such as InTriangle,
 * LineRect or CrossLine reaches several public functions. Segment tests build on each other: the
 * rectangle test calls the two-stage segment test, which calls Side. The circle functions take
 * their lengths and area from Measure and deliver through Out3. No data is kept between calls, but
 * some functions write into arrays, vectors or matrices that the caller passes in.
 */
#include "framework/runtime/math/OrvelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Transform.h"
#include "framework/runtime/type/CircleF.h"
#include "framework/runtime/type/Rect.h"
#include "framework/runtime/type/RectF.h"

namespace orvel {

namespace {

// Wrapping int arithmetic spelled out, so that no sanitizer mistakes the
// system's overflow rules for a fault.
int32_t WAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t WSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t WMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// Copies the leading `cross.Length` elements of a two-element scratch result
// into the caller's array, as the platform's array copy does: a destination
// longer than the source is refused before anything is copied.
template <class T>
void CopyCross(const T (&scratch)[2], const sys::Array<T>& cross) {
  // A null array means the caller wants just the yes or no answer, so this must come before the
  // length is read.
  if (cross.IsNull()) return;
  const int32_t n = cross.Length();
  if (n > 2) {
    throw sys::ArgumentException(
        sys::String("Source array was not long enough. Check the source index, length, and the array's lower bounds."));
  }
  // A one-element array receives x alone and an empty one receives nothing.
  for (int32_t i = 0; i < n; ++i) cross[i] = scratch[i];
}

// side(p, q1, q2) of the straddle test.
float Side(float px, float py, float q1x, float q1y, float q2x, float q2y) {
  // Cross product whose sign names the side of the line q1-q2 that p is on; zero means on the
  // line. With q1 (0, 0) and q2 (10, 0), the point (5, 3) gives -30 and (5, -3) gives 30.
  // GetLineSide uses the opposite sign.
  return (q1y - q2y) * (q1x - px) + (q1x - q2x) * (py - q1y);
}

// The entering parameter of the segment start + t v against the circle
// (centre, r), or NaN when there is none in 0..1.
float EnterCircle(float sx, float sy, float vx, float vy, float cx, float cy, float r) {
  // Solves |start + t v - centre| = r as the quadratic a t^2 + b t + c = 0. Start (-5, 0), v (10,
  // 0) and radius 3 at the origin give a = 100, b = -100, c = 16, disc = 3600 and t = 0.2, the
  // point (-3, 0).
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // A vector of length zero would make a zero and the division below meaningless.
  if (vx == 0 && vy == 0) return kNaN;
  const float dx = sx - cx;
  const float dy = sy - cy;
  const float b = 2 * (vx * dx + vy * dy);
  const float a = vx * vx + vy * vy;
  const float c = (dx * dx + dy * dy) - r * r;
  const float disc = b * b - 4 * a * c;
  // Negative means the infinite line passes the circle by. Zero is a tangent and goes on as a hit.
  if (disc < 0) return kNaN;
  // Since a is positive, the root with the minus sign is the smaller one, where the line goes in.
  // For a start inside the circle it is negative and falls out of the range check.
  const float t = (-b - FastMath::Sqrt(disc)) / (2 * a);
  if (t >= 0 && t <= 1) return t;
  return kNaN;
}

// Crossing of two infinite lines.
void CrossLine(float v1x, float v1y, float v2x, float v2y, float v3x, float v3y, float v4x, float v4y, float& cx,
               float& cy) {
  const float rx = v2x - v1x;
  const float ry = v2y - v1y;
  const float qx = v4x - v3x;
  const float qy = v4y - v3y;
  // Cross product of the two directions. It is zero for parallel lines, and no test stops the
  // division that follows.
  const float den = rx * qy - ry * qx;
  // Fraction of the way from v1 to v2, not limited to 0..1 because the lines are infinite. For (0,
  // 0)-(10, 0) and (4, -2)-(4, 6), den is 80 and s is 32 / 80 = 0.4, giving (4, 0).
  const float s = ((v3x - v1x) * qy - (v3y - v1y) * qx) / den;
  cx = v1x + s * rx;
  cy = v1y + s * ry;
}

// The point-in-convex-polygon test on vertices given as (x, y) pairs.
template <class Vertex>
bool ContainPoint(const sys::Array<Vertex>& v, float x, float y, float (*vx)(const Vertex&),
                  float (*vy)(const Vertex&)) {
  // The accessors vx and vy pick the two plane coordinates, so one loop serves both vertex types.
  // The point is inside when it lies on the same side of all edges, which holds for convex
  // outlines alone.
  const int32_t n = v.Length();
  if (n == 0) return true;
  auto dAt = [&](int32_t i) { return std::pair<float, float>(x - vx(v[i]), y - vy(v[i])); };
  float k0 = 0;
  for (int32_t i = 0; i < n; ++i) {
    const auto [dx, dy] = dAt(i);
    // The modulo closes the outline by joining the last vertex to the first.
    const auto [nx, ny] = dAt((i + 1) % n);
    // Both d vectors run from a vertex to the point, so their difference is the edge reversed. The
    // reversal is the same for each edge and does not disturb the comparison of signs.
    const float ex = nx - dx;
    const float ey = ny - dy;
    const float k = dx * ey - dy * ex;
    // The first edge fixes the expected sign. In the square (0, 0), (10, 0), (10, 10), (0, 10),
    // the point (5, 12) gives 120, 50 and then -20, which ends the test. If k0 is zero, a nonzero
    // k of either sign rejects the point.
    if (i == 0) {
      k0 = k;
    } else if ((k0 >= 0 && k < 0) || (k0 <= 0 && k > 0)) {
      return false;
    }
  }
  return true;
}

// These four are plain functions so that their addresses fit the function pointer parameters of
// ContainPoint.
float V3X(const Vector3D& v) { return v.GetX(); }
float V3Z(const Vector3D& v) { return v.GetZ(); }
float PFX(const PointF& p) { return p.X; }
float PFY(const PointF& p) { return p.Y; }

// Each length carries the letter of the corner opposite to it. The circle functions depend on this
// pairing when they weight corner A by a, B by b and C by c.
struct Triangle {
  float a, b, c;  // |BC|, |CA|, |AB|
  float s;        // twice the area
};

Triangle Measure(float ax, float ay, float bx, float by, float cx, float cy) {
  Triangle t{};
  t.a = FastMath::Sqrt((cx - bx) * (cx - bx) + (cy - by) * (cy - by));
  t.b = FastMath::Sqrt((ax - cx) * (ax - cx) + (ay - cy) * (ay - cy));
  t.c = FastMath::Sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
  // Without the absolute value, the sign would follow the winding of the corners and areas and
  // radii could turn negative.
  t.s = std::fabs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
  return t;
}

// Elements 0 to 2 are written, so an array supplied by the caller needs room for three; longer
// ones keep their remaining elements.
sys::FloatArray Out3(const sys::FloatArray& vout, float x, float y, float r) {
  sys::FloatArray out = vout.IsNull() ? sys::FloatArray(3) : vout;
  out[0] = x;
  out[1] = y;
  out[2] = r;
  return out;
}

}  // namespace

// ---- Points and areas -------------------------------------------------------

bool OrvelMath::CheckHitPointRect(int32_t x, int32_t y, int32_t rcx, int32_t rcy, int32_t rcw, int32_t rch) {
  // The strict comparisons leave a rectangle at 0 of width 10 with x from 1 to 9. WAdd lets the
  // far edge wrap, so a rectangle reaching past the int range gets a far edge at the negative end.
  return rcx < x && x < WAdd(rcx, rcw) && rcy < y && y < WAdd(rcy, rch);
}

bool OrvelMath::CheckHitPointRect(float x, float y, float rcx, float rcy, float rcw, float rch) {
  return rcx < x && x < rcx + rcw && rcy < y && y < rcy + rch;
}

bool OrvelMath::CheckHitPointRect(const Point& p, const Rect& rc) {
  return rc.X < p.X && p.X < rc.GetRight() && rc.Y < p.Y && p.Y < rc.GetBottom();
}

bool OrvelMath::CheckHitPointRect(const PointF& p, const RectF& rc) {
  return rc.X < p.X && p.X < rc.GetRight() && rc.Y < p.Y && p.Y < rc.GetBottom();
}

bool OrvelMath::CheckHitPointCircle(const Vector3D& pos1, const Vector3D& pos2, float r) {
  const float dx = pos2.GetX() - pos1.GetX();
  const float dz = pos2.GetZ() - pos1.GetZ();
  // Comparing squares saves the root and gives the same answer for a radius of zero or more.
  return dx * dx + dz * dz <= r * r;
}

bool OrvelMath::CheckHitPointCircle(const PointF& p, const CircleF& circle) {
  const float dx = circle.GetX() - p.X;
  const float dy = circle.GetY() - p.Y;
  return dx * dx + dy * dy <= circle.Radius * circle.Radius;
}

bool OrvelMath::CheckHitCircle(const Vector3D& pos1, float rad1, const Vector3D& pos2, float rad2) {
  const float dx = pos2.GetX() - pos1.GetX();
  const float dz = pos2.GetZ() - pos1.GetZ();
  // The radii are added before squaring: circles of radius 3 and 2 whose centres are 5 apart
  // compare 25 with 25 and count as touching.
  const float r = rad1 + rad2;
  return dx * dx + dz * dz <= r * r;
}

bool OrvelMath::CheckHitCircle(const CircleF& c1, const CircleF& c2) {
  const float dx = c2.GetX() - c1.GetX();
  const float dy = c2.GetY() - c1.GetY();
  const float r = c1.Radius + c2.Radius;
  return dx * dx + dy * dy <= r * r;
}

bool OrvelMath::CheckHitPointBox(const Vector3D& point, const Vector3D& min, const Vector3D& max) {
  return min.GetX() <= point.GetX() && point.GetX() <= max.GetX() && min.GetY() <= point.GetY() &&
         point.GetY() <= max.GetY() && min.GetZ() <= point.GetZ() && point.GetZ() <= max.GetZ();
}

// The height H is tested along with X and Y, unlike in the other PointF tests of this group.
bool OrvelMath::CheckHitPointBox(const PointF& point, const PointF& min, const PointF& max) {
  return min.X <= point.X && point.X <= max.X && min.Y <= point.Y && point.Y <= max.Y && min.H <= point.H &&
         point.H <= max.H;
}

namespace {
// Takes the vectors from the point to the corners and compares the signs of their cross products
// in turn. The point (1, 1) in (0, 0), (4, 0), (0, 4) gives 4, 8 and 4. Accepting either all signs
// up or all down makes the winding irrelevant, and the zeros admit the edges.
bool InTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3) {
  const float ax = x1 - px, ay = y1 - py;
  const float bx = x2 - px, by = y2 - py;
  const float cx = x3 - px, cy = y3 - py;
  const float ab = ax * by - ay * bx;
  const float bc = bx * cy - by * cx;
  const float ca = cx * ay - cy * ax;
  return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}
}  // namespace

bool OrvelMath::CheckHitPointTriangle(const Vector3D& p, const Vector3D& v1, const Vector3D& v2,
                                      const Vector3D& v3) {
  return InTriangle(p.GetX(), p.GetZ(), v1.GetX(), v1.GetZ(), v2.GetX(), v2.GetZ(), v3.GetX(), v3.GetZ());
}

bool OrvelMath::CheckHitPointTriangle(const PointF& p, const PointF& v1, const PointF& v2, const PointF& v3) {
  return InTriangle(p.X, p.Y, v1.X, v1.Y, v2.X, v2.Y, v3.X, v3.Y);
}

bool OrvelMath::CheckHitRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                             int32_t h2) {
  // Two ranges overlap when each starts no later than the other ends, checked once for x and once
  // for y. A rectangle at 0 of width 10 therefore meets one that starts at 10.
  return x2 <= WAdd(x1, w1) && x1 <= WAdd(x2, w2) && y1 <= WAdd(y2, h2) && y2 <= WAdd(y1, h1);
}

bool OrvelMath::CheckHitRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
  return x2 <= x1 + w1 && x1 <= x2 + w2 && y1 <= y2 + h2 && y2 <= y1 + h1;
}

bool OrvelMath::CheckHitRect(const sys::IntArray& rect1, const sys::IntArray& rect2) {
  // Elements 0 to 3 of both arrays are read, so each needs at least four.
  return CheckHitRect(rect1[0], rect1[1], rect1[2], rect1[3], rect2[0], rect2[1], rect2[2], rect2[3]);
}

bool OrvelMath::CheckHitRect(const RectF& rect1, const RectF& rect2) {
  return rect1.X <= rect2.GetRight() && rect1.Y <= rect2.GetBottom() && rect1.GetRight() >= rect2.X &&
         rect1.GetBottom() >= rect2.Y;
}

// ---- Segments ---------------------------------------------------------------

bool OrvelMath::CheckLineCrossRough(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x,
                                    float b2y) {
  // Only the extent of a is sorted out; checking both ends of b against it amounts to asking
  // whether the two bounding boxes overlap, with touching boxes accepted.
  const float minX = std::min(a1x, a2x), maxX = std::max(a1x, a2x);
  const float minY = std::min(a1y, a2y), maxY = std::max(a1y, a2y);
  if ((b1x > maxX && b2x > maxX) || (b1x < minX && b2x < minX)) return false;
  if ((b1y > maxY && b2y > maxY) || (b1y < minY && b2y < minY)) return false;
  return true;
}

bool OrvelMath::CheckLineCrossRough(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2) {
  return CheckLineCrossRough(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y);
}

bool OrvelMath::CheckLineCrossLeftRight(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y,
                                        float b2x, float b2y) {
  // A positive product means both ends are strictly on one side of the other line. An end on the
  // line makes the product zero and passes, and so do two segments on one common line, however far
  // apart.
  if (Side(b1x, b1y, a1x, a1y, a2x, a2y) * Side(b2x, b2y, a1x, a1y, a2x, a2y) > 0) return false;
  if (Side(a1x, a1y, b1x, b1y, b2x, b2y) * Side(a2x, a2y, b1x, b1y, b2x, b2y) > 0) return false;
  return true;
}

bool OrvelMath::CheckLineCrossLeftRight(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2) {
  return CheckLineCrossLeftRight(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y);
}

bool OrvelMath::CheckHitLinePlane(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x,
                                  float b2y) {
  // Both tests are needed. The segments (0, 0)-(1, 0) and (5, 0)-(6, 0) lie on one line, so the
  // straddle test accepts them; the bounding test rejects them because 5 and 6 are both beyond 1.
  return CheckLineCrossRough(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y) &&
         CheckLineCrossLeftRight(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y);
}

bool OrvelMath::CheckHitLinePlane(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2) {
  return CheckHitLinePlane(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y);
}

bool OrvelMath::CheckHitLinePlane(const Vector3D& a1, const Vector3D& a2, const Vector3D& b1, const Vector3D& b2) {
  return CheckHitLinePlane(a1.GetX(), a1.GetZ(), a2.GetX(), a2.GetZ(), b1.GetX(), b1.GetZ(), b2.GetX(), b2.GetZ());
}

namespace {
bool LineRect(float x1, float y1, float x2, float y2, float rcx, float rcy, float rcw, float rch) {
  // A segment wholly inside meets none of the four edges, so the ends have to be tested first. An
  // end exactly on an edge fails this strict test and is picked up by the edge tests below.
  if (OrvelMath::CheckHitPointRect(x1, y1, rcx, rcy, rcw, rch) ||
      OrvelMath::CheckHitPointRect(x2, y2, rcx, rcy, rcw, rch)) {
    return true;
  }
  const float r = rcx + rcw;
  const float b = rcy + rch;
  return OrvelMath::CheckHitLinePlane(x1, y1, x2, y2, rcx, rcy, r, rcy) ||  // top
         OrvelMath::CheckHitLinePlane(x1, y1, x2, y2, rcx, b, r, b) ||      // bottom
         OrvelMath::CheckHitLinePlane(x1, y1, x2, y2, rcx, rcy, rcx, b) ||  // left
         OrvelMath::CheckHitLinePlane(x1, y1, x2, y2, r, rcy, r, b);        // right
}
}  // namespace

bool OrvelMath::CheckHitLineRect(const Vector3D& p1, const Vector3D& p2, float rcx, float rcy, float rcw,
                                 float rch) {
  return LineRect(p1.GetX(), p1.GetZ(), p2.GetX(), p2.GetZ(), rcx, rcy, rcw, rch);
}

bool OrvelMath::CheckHitLineRect(const PointF& p1, const PointF& p2, float rcx, float rcy, float rcw, float rch) {
  return LineRect(p1.X, p1.Y, p2.X, p2.Y, rcx, rcy, rcw, rch);
}

bool OrvelMath::CheckHitLine(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy, int32_t dx,
                             int32_t dy, const sys::IntArray& cross) {
  // Solves A + s (B - A) = C + t (D - C) for s and t. For A (0, 0), B (10, 0), C (4, -2), D (4,
  // 6), den is 80, t is 20 / 80 = 0.25 and s is 32 / 80 = 0.4, so the segments cross at (4, 0).
  const int32_t rx = WSub(bx, ax), ry = WSub(by, ay);
  const int32_t qx = WSub(dx, cx), qy = WSub(dy, cy);
  const int32_t wx = WSub(cx, ax), wy = WSub(cy, ay);
  const int32_t den = WSub(WMul(rx, qy), WMul(ry, qx));
  // Covers segments on the same line as well: they report no crossing even if they overlap.
  if (den == 0) return false;
  // t is the position along CD and s, further down, the position along AB. Both must lie in 0..1,
  // ends included, for the segments themselves to meet and not just their lines.
  const float t = static_cast<float>(WSub(WMul(wx, ry), WMul(wy, rx))) / static_cast<float>(den);
  if (t > 1 || t < 0) return false;
  const float s = static_cast<float>(WSub(WMul(wx, qy), WMul(wy, qx))) / static_cast<float>(den);
  if (s < 0 || s > 1) return false;
  // When a segment is vertical, its x is taken as it is. The product with s could come out just
  // under a whole number, and the conversion to int below would then drop it by one. The lines for
  // y do the same for horizontal segments.
  const float x = cx == dx ? static_cast<float>(cx)
                  : ax == bx ? static_cast<float>(ax)
                             : static_cast<float>(ax) + s * static_cast<float>(rx);
  const float y = cy == dy ? static_cast<float>(cy)
                  : ay == by ? static_cast<float>(ay)
                             : static_cast<float>(ay) + s * static_cast<float>(ry);
  const int32_t scratch[2] = {sys::FloatTo<int32_t>(x), sys::FloatTo<int32_t>(y)};
  // Reached on a crossing alone, so a miss leaves the caller's array as it was.
  CopyCross(scratch, cross);
  return true;
}

bool OrvelMath::CheckHitLine(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy,
                             const sys::FloatArray& cross) {
  const float rx = bx - ax, ry = by - ay;
  const float qx = dx - cx, qy = dy - cy;
  const float wx = cx - ax, wy = cy - ay;
  const float den = rx * qy - ry * qx;
  if (den == 0) return false;
  const float t = (wx * ry - wy * rx) / den;
  if (t > 1 || t < 0) return false;
  const float s = (wx * qy - wy * qx) / den;
  if (s < 0 || s > 1) return false;
  // As in the int form, a coordinate shared by both ends of a segment is returned exactly instead
  // of being rebuilt from s with rounding.
  const float x = cx == dx ? cx : ax == bx ? ax : ax + s * rx;
  const float y = cy == dy ? cy : ay == by ? ay : ay + s * ry;
  const float scratch[2] = {x, y};
  CopyCross(scratch, cross);
  return true;
}

Hit OrvelMath::CheckHitLine(const PointF& a, const PointF& b, const PointF& c, const PointF& d) {
  // Two elements are the most that CopyCross accepts, and they are read after a hit only.
  const sys::FloatArray cross(2);
  if (!CheckHitLine(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y, cross)) return Hit::Miss();
  return Hit(cross[0], cross[1], a.H, 1.0f);
}

bool OrvelMath::CheckHitLineCircle(const Vector3D& pos1, const Vector3D& vec1, const Vector3D& pos2, float r,
                                   Vector3D* cross) {
  const float t = EnterCircle(pos1.GetX(), pos1.GetZ(), vec1.GetX(), vec1.GetZ(), pos2.GetX(), pos2.GetZ(), r);
  // NaN is the miss signal of EnterCircle. It has to be tested with isnan, because a comparison
  // with NaN is false.
  if (std::isnan(t)) return false;
  if (cross != nullptr) cross->Set(pos1.GetX() + vec1.GetX() * t, 0, pos1.GetZ() + vec1.GetZ() * t);
  return true;
}

Hit OrvelMath::CheckHitLineCircle(const PointF& p1, const PointF& p2, const CircleF& circle) {
  const PointF v = p2 - p1;
  const float t = EnterCircle(p1.X, p1.Y, v.X, v.Y, circle.GetX(), circle.GetY(), circle.Radius);
  if (std::isnan(t)) return Hit::Miss();
  return Hit(p1 + v * t, t);
}

// ---- Crossing points and projections ----------------------------------------

Vector3D OrvelMath::GetCrossLine(float v1x, float v1y, float v2x, float v2y, float v3x, float v3y, float v4x,
                                 float v4y) {
  float cx = 0, cy = 0;
  CrossLine(v1x, v1y, v2x, v2y, v3x, v3y, v4x, v4y, cx, cy);
  return {cx, 0, cy};
}

void OrvelMath::GetCrossLine(float v1x, float v1y, float v2x, float v2y, float v3x, float v3y, float v4x,
                             float v4y, float& cx, float& cy) {
  CrossLine(v1x, v1y, v2x, v2y, v3x, v3y, v4x, v4y, cx, cy);
}

Vector3D OrvelMath::GetCrossLine(const Vector3D& v1, const Vector3D& v2, const Vector3D& v3, const Vector3D& v4) {
  return GetCrossLine(v1.GetX(), v1.GetZ(), v2.GetX(), v2.GetZ(), v3.GetX(), v3.GetZ(), v4.GetX(), v4.GetZ());
}

PointF OrvelMath::GetCrossLine(const PointF& v1, const PointF& v2, const PointF& v3, const PointF& v4) {
  float cx = 0, cy = 0;
  CrossLine(v1.X, v1.Y, v2.X, v2.Y, v3.X, v3.Y, v4.X, v4.Y, cx, cy);
  return {cx, cy, 0};
}

std::optional<Vector3D> OrvelMath::GetCrossPlane(const Vector3D& a1, const Vector3D& a2, const Vector3D& p) {
  const float ex = a2.GetX() - a1.GetX();
  const float ez = a2.GetZ() - a1.GetZ();
  const float len2 = ex * ex + ez * ez;
  if (len2 == 0) return std::nullopt;
  // Dot product of the segment with the vector to p, over the squared length, gives the foot as a
  // fraction of the segment. For a1 (0, 0), a2 (10, 0) and p (4, 7) it is 40 / 100 = 0.4. It is
  // not clamped: p (15, 7) gives 1.5, a foot beyond a2.
  const float t = (ex * (p.GetX() - a1.GetX()) + ez * (p.GetZ() - a1.GetZ())) / len2;
  return Vector3D(a1.GetX() + ex * t, 0, a1.GetZ() + ez * t);
}

Hit OrvelMath::GetCrossPlane(const PointF& a1, const PointF& a2, const PointF& p) {
  const PointF e = a2 - a1;
  const float len2 = e.X * e.X + e.Y * e.Y;
  if (len2 == 0) return Hit::Miss();
  // Same projection as the Vector3D form, on X and Y. The fraction t shapes the position but is
  // not reported, as the result carries a fixed 1.
  const float t = (e.X * (p.X - a1.X) + e.Y * (p.Y - a1.Y)) / len2;
  return Hit(a1 + e * t, 1.0f);
}

std::array<float, 3> OrvelMath::TransPoint(float x, float y, float z, Transform& viewMatrix, int32_t viewAngle) {
  // The halving is done in integers, so an odd angle loses its half degree: 45 is treated as 22.
  const float tan = FastMath::Tan(static_cast<float>(sys::Div(viewAngle, 2)));
  viewMatrix.Translate(x, y, z);
  Vector3D seen;
  // The translation has already put the point into the matrix, so sending the origin through it
  // yields the point as seen from the view.
  viewMatrix.TransVector(Vector3D(0, 0, 0), seen);
  // Scale at which half the view angle spans 120 units on screen: for 90 degrees the tangent is 1
  // and f is 120.
  const float f = 120.0f / tan;
  const float sx = seen.GetX() * f / seen.GetZ();
  const float sy = seen.GetY() * f / seen.GetZ();
  // Adding 120 moves the centre of the view from (0, 0) to (120, 120). The depth is handed back
  // unscaled, and as the divisor above it must not be zero for a finite position.
  return {sx + 120.0f, sy + 120.0f, seen.GetZ()};
}

// ---- Polygons, angles and directions ----------------------------------------

bool OrvelMath::IsContainPoint(const sys::Array<Vector3D>& v, float x, float z) {
  return ContainPoint<Vector3D>(v, x, z, &V3X, &V3Z);
}

bool OrvelMath::IsContainPoint(const sys::Array<PointF>& v, float x, float y) {
  return ContainPoint<PointF>(v, x, y, &PFX, &PFY);
}

float OrvelMath::VecToAngle(float x, float z) {
  // Passing x before z measures the angle from the z axis: (0, 1) gives 0 and (1, 0) gives 90.
  // (-1, 0) first gives -90, which the next line turns into 270.
  double deg = std::atan2(static_cast<double>(x), static_cast<double>(z)) * 180.0 / std::numbers::pi;
  if (deg < 0) deg += 360.0;
  return static_cast<float>(deg);
}

float OrvelMath::VecToAngle(float v1x, float v1y, float v2x, float v2y) {
  // Scales a vector to length one in place, on the by-value parameters, so the caller sees no
  // change. Vectors already within the tolerance are left alone, which spares them the root and a
  // further rounding.
  auto unit = [](float& x, float& y) {
    const float len2 = x * x + y * y;
    if (!(len2 > 0.9999f && len2 < 1.0001f)) {
      const float len = FastMath::Sqrt(len2);
      x /= len;
      y /= len;
    }
  };
  unit(v1x, v1y);
  unit(v2x, v2y);
  float dot = v1x * v2x + v1y * v2y;
  // Must come before the clamp and Acos, so that the NaN from a zero vector is returned directly
  // and never used as a cosine.
  if (std::isnan(dot)) return dot;
  // Rounding can push the product of two unit vectors slightly past 1 or -1, where no arc cosine
  // exists.
  dot = std::clamp(dot, -1.0f, 1.0f);
  const float a = FastMath::Acos(dot);
  // The arc cosine covers 0 to 180 only, so the cross product decides the half turn. From (1, 0)
  // to (0, 1) the result is 90; to (0, -1) the cross term is 1 and the result is 360 - 90 = 270.
  return v1y * v2x - v1x * v2y > 0 ? 360.0f - a : a;
}

float OrvelMath::GetDifferenceAngle(float angle1, float angle2) {
  // Goes the short way round by moving angle1 one full turn toward angle2. From 350 to 10 the
  // plain difference is 340, so 350 becomes -10 and the result is 20. One turn is the whole
  // correction, so both angles are expected within the same 360 degree range.
  const float d = std::fabs(angle2 - angle1);
  if (d > 180.0f) {
    return angle2 < angle1 ? std::fabs(angle2 - (angle1 - 360.0f)) : std::fabs(angle2 - (angle1 + 360.0f));
  }
  return d;
}

int32_t OrvelMath::GetLineSide(float px, float py, float x1, float y1, float x2, float y2) {
  // Expanded cross product of the line direction and the vector to p. For the line (0, 0)-(10, 0)
  // and the point (5, 3) it is 30, so the result is 1.
  const float v = (py - y1) * x2 + (y1 - y2) * px + (y2 - py) * x1;
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

Vector3D OrvelMath::GetNormalVector(const Vector3D& p1, const Vector3D& p2, const Vector3D& p3) {
  Vector3D n;
  // The order of the factors sets the direction: exchanging p2 and p3 turns the normal round.
  n.Cross(p2 - p1, p3 - p1);
  n.Normalize();
  return n;
}

std::array<float, 2> OrvelMath::GetNormalVector2D(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float len = FastMath::Sqrt(dx * dx + dy * dy);
  // Avoids dividing zero by zero. For other input the direction is turned a quarter: (0, 0)-(10,
  // 0) gives (0, -1).
  if (len == 0) return {dy, -dx};
  return {dy / len, -dx / len};
}

PointF OrvelMath::GetNormalVector2D(const PointF& v1, const PointF& v2) {
  const auto n = GetNormalVector2D(v1.X, v1.Y, v2.X, v2.Y);
  return {n[0], n[1], 0};
}

int32_t OrvelMath::DotProduct(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy, int32_t dx,
                              int32_t dy) {
  return WAdd(WMul(WSub(bx, ax), WSub(dx, cx)), WMul(WSub(by, ay), WSub(dy, cy)));
}

float OrvelMath::DotProduct(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
  return (bx - ax) * (dx - cx) + (by - ay) * (dy - cy);
}

int32_t OrvelMath::DotProduct(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy) {
  // Passing A again as the start of the second vector reduces the three-point form to the
  // four-point one.
  return DotProduct(ax, ay, bx, by, ax, ay, cx, cy);
}

float OrvelMath::DotProduct(float ax, float ay, float bx, float by, float cx, float cy) {
  return DotProduct(ax, ay, bx, by, ax, ay, cx, cy);
}

float OrvelMath::DotProduct(float v1x, float v1y, float v2x, float v2y) { return v1x * v2x + v1y * v2y; }

float OrvelMath::GetDistance(float x1, float y1, float x2, float y2) {
  return FastMath::Sqrt(GetDistanceSq(x1, y1, x2, y2));
}

float OrvelMath::GetDistanceSq(float x1, float y1, float x2, float y2) {
  return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

// ---- Triangles ----------------------------------------------------------------

float OrvelMath::GetTriangleArea(float ax, float ay, float bx, float by, float cx, float cy) {
  return Measure(ax, ay, bx, by, cx, cy).s * 0.5f;
}

sys::FloatArray OrvelMath::GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                              const sys::FloatArray& vout) {
  const Triangle t = Measure(ax, ay, bx, by, cx, cy);
  // The incentre is the average of the corners weighted by the opposite sides, and the radius is
  // the area over half the perimeter. For (0, 0), (4, 0), (0, 3) the sides are 5, 3 and 4 and the
  // sum is 12, giving centre (1, 1) and radius 6 / 6 = 1.
  const float sum = t.a + t.b + t.c;
  return Out3(vout, (t.a * ax + t.b * bx + t.c * cx) / sum, (t.a * ay + t.b * by + t.c * cy) / sum,
              (t.s * 0.5f) / (sum * 0.5f));
}

sys::FloatArray OrvelMath::GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                                  const sys::FloatArray& vout) {
  const Triangle t = Measure(ax, ay, bx, by, cx, cy);
  const float a2 = t.a * t.a, b2 = t.b * t.b, c2 = t.c * t.c;
  // Weights of the corners for the circumcentre; a right angle gets weight 0. For (0, 0), (4, 0),
  // (0, 3) they are 0, 288 and 288, which puts the centre at (2, 1.5), the middle of the longest
  // side.
  const float wa = a2 * (b2 + c2 - a2);
  const float wb = b2 * (c2 + a2 - b2);
  const float wc = c2 * (a2 + b2 - c2);
  const float half = t.s / 2;
  // The three weights add up to 16 times the squared area, so this is their sum without another
  // addition: 16 * 36 = 576 in the example. The radius there is 60 / 24 = 2.5.
  const float f = 16 * (half * half);
  return Out3(vout, (wa * ax + wb * bx + wc * cx) / f, (wa * ay + wb * by + wc * cy) / f,
              t.a * t.b * t.c / (4 * half));
}

sys::FloatArray OrvelMath::GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                             int32_t side, const sys::FloatArray& vout) {
  Triangle t = Measure(ax, ay, bx, by, cx, cy);
  // Negating one length turns the incircle formula into that of the circle outside that side. For
  // (0, 0), (4, 0), (0, 3) and side 0, c becomes -4 and the sum 4, so the centre is (3, -3) and
  // the radius 12 / 4 = 3, touching AB from below.
  switch (side) {
    case 0: t.c = -t.c; break;
    case 1: t.a = -t.a; break;
    case 2: t.b = -t.b; break;
    default: break;
  }
  const float sum = t.a + t.b + t.c;
  return Out3(vout, (t.a * ax + t.b * bx + t.c * cx) / sum, (t.a * ay + t.b * by + t.c * cy) / sum, t.s / sum);
}

sys::FloatArray OrvelMath::GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                             int32_t side) {
  // The empty array handle makes Out3 allocate the result.
  return GetEscribedCircle(ax, ay, bx, by, cx, cy, side, sys::FloatArray());
}

sys::FloatArray OrvelMath::GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                             const sys::FloatArray& vout) {
  return GetEscribedCircle(ax, ay, bx, by, cx, cy, 0, vout);
}

sys::FloatArray OrvelMath::GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy) {
  return GetEscribedCircle(ax, ay, bx, by, cx, cy, 0, sys::FloatArray());
}

// ---- Ballistics -----------------------------------------------------------------

float OrvelMath::GetArrivalAngle(float speed, float gravity, float distance) {
  // This ratio is the sine of twice the launch angle. Speed 10, gravity 10 and distance 5 give
  // 0.5, whose arc sine is 30, so the angle is 15. Above 1 no angle reaches the target, and the
  // test keeps such values away from Asin.
  const float q = gravity * distance / (speed * speed);
  if (q > 1) return std::numeric_limits<float>::quiet_NaN();
  // Halving the arc sine yields the flatter of the two possible arcs, at most 45 degrees.
  return FastMath::Asin(q) * 0.5f;
}

float OrvelMath::GetArrivalDistance(float speed, float gravity, float angle) {
  // Level range, 2 v^2 sin cos / g: speed 10 and gravity 10 at 45 degrees reach 10.
  // GetArrivalSpeed inverts this relation and gets the speed 10 back from that distance.
  return FastMath::Cos(angle) * speed * FastMath::Sin(angle) * speed * 2 / gravity;
}

float OrvelMath::GetArrivalSpeed(float gravity, float angle, float distance) {
  return FastMath::Sqrt(distance / (FastMath::Sin(2 * angle) / gravity));
}

// ---- Integers and numbers ---------------------------------------------------------

int32_t OrvelMath::Pow(int32_t x, int32_t y) {
  // Squaring gives the same wrapped product as y multiplications (the
  // product modulo 2^32 does not depend on the grouping) in log y steps.
  uint32_t result = 1;
  // Unsigned, because overflow of a signed product would be undefined while this one wraps.
  uint32_t base = static_cast<uint32_t>(x);
  for (uint32_t e = y < 1 ? 0u : static_cast<uint32_t>(y); e != 0; e >>= 1) {
    // Multiplies in the powers that match the set bits of y. For 3 to the power 5 the result
    // becomes 3 at bit 0, skips 9, and ends at 3 * 81 = 243.
    if (e & 1u) result *= base;
    base *= base;
  }
  return static_cast<int32_t>(result);
}

int64_t OrvelMath::Sqrt(int64_t c) {
  if (c == 0) return 0;
  // Start where a search of a = 1, 2, 3 ... for the first a with a * a >= c
  // stops (1 for c < 1), found directly: the ceiling of the root.
  int64_t a = 1;
  if (c > 1) {
    // A double holds 53 bits of precision, so for a large c this may miss the floor of the root;
    // the two loops below move it into place.
    auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(c)));
    // 128 bits are needed because the square of r + 1 can exceed the 64-bit range when c is near
    // its maximum.
    const auto sq = [](int64_t v) { return static_cast<unsigned __int128>(v) * static_cast<unsigned __int128>(v); };
    const auto uc = static_cast<unsigned __int128>(c);
    while (r > 0 && sq(r) > uc) --r;
    while (sq(r + 1) <= uc) ++r;
    a = sq(r) == uc ? r : r + 1;  // r is now the floor of the root
  }
  // Ten Newton steps with truncating division; they fix the result, which
  // alternates between n - 1 and n for c = n^2 - 1 and ends on n.
  for (int i = 0; i < 10; ++i) a = sys::Div<int64_t>(a + sys::Div<int64_t>(c, a), 2);
  return a;
}

float OrvelMath::Cbrt(float c) {
  // Newton's method converges quadratically; far from 1 it first shrinks by
  // a third per step, so a few hundred steps reach any float. Near a large
  // root the step can stop shrinking and swing between two neighbouring
  // doubles whose distance exceeds the tolerance; the cap ends that swing
  // instead of looping for ever.
  constexpr int kMaxSteps = 10000;
  const double cd = c;
  double a = 1.0;
  double next = a;
  for (int step = 0; step < kMaxSteps; ++step) {
    // Newton step for a^3 = c. With c = -8 the start 1 goes to (2 - 8) / 3 = -2, and the next step
    // stays there and ends the loop.
    next = (2 * a + cd / (a * a)) / 3;
    // Written as a negation so that a NaN difference also leaves the loop, where a plain "less
    // than" test would run on to the cap.
    if (!(std::fabs(next - a) > 1e-11)) break;
    a = next;
  }
  return static_cast<float>(next);
}

void OrvelMath::Sort(const sys::IntArray& list) {
  const int32_t n = list.Length();
  int32_t* d = list.Data();
  for (int32_t i = 0; i < n - 1; ++i) {
    // Runs from the end and carries the smallest remaining value down to index i, so everything up
    // to i is final after the pass. [3, 1, 2] becomes [1, 3, 2] and then [1, 2, 3]. Lists of no or
    // one element skip both loops.
    for (int32_t j = n - 1; j > i; --j) {
      if (d[j - 1] > d[j]) std::swap(d[j - 1], d[j]);
    }
  }
}

namespace {

using Rows = sys::Array<sys::IntArray>;

// Each row that is compared must have an element at index target.
int32_t Key(const Rows& a, int32_t row, int32_t target) { return a[row][target]; }

// Index of the larger key among row i and the first row after it whose key
// differs; -1 when all keys in i..j are equal.
int32_t Pivot(const Rows& a, int32_t i, int32_t j, int32_t target) {
  // Taking the larger of two different keys guarantees that Partition finds at least one smaller
  // key and one that is not smaller. Neither part is then empty, which QuickSort needs to make
  // progress.
  for (int32_t k = i + 1; k <= j; ++k) {
    const int32_t ki = Key(a, i, target);
    const int32_t kk = Key(a, k, target);
    if (kk != ki) return kk > ki ? k : i;
  }
  return -1;
}

int32_t Partition(const Rows& a, int32_t i, int32_t j, int32_t x, int32_t target) {
  // Moves keys below x to the front and returns the first index of the rest. Keys 5, 5, 3 with x =
  // 5 become 3, 5, 5 and the result is 1. Whole rows are exchanged, so their other elements travel
  // with the key.
  int32_t l = i;
  int32_t r = j;
  while (r >= l) {
    while (l <= j && Key(a, l, target) < x) ++l;
    while (r >= i && Key(a, r, target) >= x) --r;
    if (r < l) break;
    std::swap(a[l], a[r]);
    ++l;
    --r;
  }
  return l;
}

// The recursive quick sort written with an explicit stack of ranges, so that
// long runs of descending keys cannot exhaust the call stack. The ranges are
// disjoint, so the order in which they are sorted does not change the result.
void QuickSort(const Rows& a, int32_t first, int32_t last, int32_t target) {
  std::vector<std::pair<int32_t, int32_t>> pending{{first, last}};
  while (!pending.empty()) {
    auto [i, j] = pending.back();
    pending.pop_back();
    while (i != j) {
      const int32_t p = Pivot(a, i, j, target);
      // All keys in the range are equal, so it is already in order.
      if (p == -1) break;
      const int32_t k = Partition(a, i, j, Key(a, p, target), target);
      // The lower part waits on the stack while this loop goes on with the upper one. Both are
      // shorter than the range they came from, so the loop ends.
      pending.emplace_back(i, k - 1);
      i = k;
    }
  }
}

}  // namespace

sys::Array<sys::IntArray> OrvelMath::QSort(const sys::Array<sys::IntArray>& data, int32_t target, bool upOrDown) {
  const int32_t n = data.Length();
  // An empty array gives the range 0..-1. Pivot then has nothing to compare and returns -1, so no
  // row is touched.
  QuickSort(data, 0, n - 1, target);
  if (upOrDown) return data;
  sys::Array<sys::IntArray> reversed(n);
  for (int32_t k = 0; k < n; ++k) reversed[k] = data[n - 1 - k];
  return reversed;
}

std::vector<Point> OrvelMath::GetLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool& isXInc) {
  // Distances and the error term in 64 bits: the same steps as 32-bit
  // arithmetic wherever that does not overflow, and still exact where it would.
  const int64_t dx = std::abs(static_cast<int64_t>(x2) - x1);
  const int64_t dy = std::abs(static_cast<int64_t>(y2) - y1);
  const int32_t sx = x2 < x1 ? -1 : 1;
  const int32_t sy = y2 < y1 ? -1 : 1;
  std::vector<Point> points;
  // The longer axis moves by one on each step, so the number of points is known exactly
  // beforehand.
  points.reserve(static_cast<std::size_t>(std::max(dx, dy)) + 1);
  int32_t x = x1;
  int32_t y = y1;
  isXInc = dx >= dy;
  if (isXInc) {
    // The sign of e tells whether the shorter axis is due for a step; doubling keeps the term
    // whole. From (0, 0) to (4, 2), e starts at 0 and alternates with -4, giving (0, 0), (1, 1),
    // (2, 1), (3, 2), (4, 2).
    int64_t e = 2 * dy - dx;
    for (;;) {
      points.emplace_back(x, y, 0);
      // Testing after the point is stored but before the step includes the end point, yields one
      // point when both ends coincide, and keeps x from stepping past x2.
      if (x == x2) break;
      x += sx;
      if (e >= 0) {
        y += sy;
        e += 2 * (dy - dx);
      } else {
        e += 2 * dy;
      }
    }
  } else {
    // Mirror of the branch above for lines steeper than 45 degrees, with y moving on each step and
    // x following the error term.
    int64_t e = 2 * dx - dy;
    for (;;) {
      points.emplace_back(x, y, 0);
      if (y == y2) break;
      y += sy;
      if (e >= 0) {
        x += sx;
        e += 2 * (dx - dy);
      } else {
        e += 2 * dx;
      }
    }
  }
  return points;
}

std::vector<Point> OrvelMath::GetLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  bool isXInc = false;
  return GetLine(x1, y1, x2, y2, isXInc);
}

}  // namespace orvel
