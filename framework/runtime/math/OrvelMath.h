#pragma once
// The framework's plane geometry toolbox: hit tests of points, rectangles,
// circles, boxes, triangles, polygons and segments, crossing points, angles,
// normals, triangle circles, ballistic arcs, integer roots and powers, a key
// sort of integer rows, a perspective projection of one point and a pixel
// line.
//
// Functions on PointF and on plain coordinates work in the plane (x, y).
// Functions on Vector3D work on the ground plane (x, z) and ignore the height
// y, except CheckHitPointBox. Angles are in degrees.
//
// Nothing here keeps state between calls: results that the system hands
// out in shared buffers (TransPoint, GetNormalVector2D) are returned as
// values, so every function may run on any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/sys/Array.h"
#include "framework/runtime/math/Hit.h"
#include "framework/runtime/math/Vector3D.h"
#include "framework/runtime/type/Point.h"
#include "framework/runtime/type/PointF.h"

namespace orvel {

class Rect;
class RectF;
class CircleF;
class Transform;

class OrvelMath {
 public:
  OrvelMath() = default;

  static constexpr float PI = 3.1415927f;

  // ---- Points and areas -------------------------------------------------

  // rcx < x < rcx + rcw and rcy < y < rcy + rch: the edges are outside
  // (unlike Rect::Contains).
  static bool CheckHitPointRect(int32_t x, int32_t y, int32_t rcx, int32_t rcy, int32_t rcw, int32_t rch);
  static bool CheckHitPointRect(float x, float y, float rcx, float rcy, float rcw, float rch);
  // The same on the components; the empty flags are not looked at.
  static bool CheckHitPointRect(const Point& p, const Rect& rc);
  static bool CheckHitPointRect(const PointF& p, const RectF& rc);

  // Squared distance on x/z (or X/Y) within r squared, the rim included.
  static bool CheckHitPointCircle(const Vector3D& pos1, const Vector3D& pos2, float r);
  static bool CheckHitPointCircle(const PointF& p, const CircleF& circle);
  static bool CheckHitCircle(const Vector3D& pos1, float rad1, const Vector3D& pos2, float rad2);
  static bool CheckHitCircle(const CircleF& c1, const CircleF& c2);

  // min <= point <= max on all three components, bounds included.
  static bool CheckHitPointBox(const Vector3D& point, const Vector3D& min, const Vector3D& max);
  static bool CheckHitPointBox(const PointF& point, const PointF& min, const PointF& max);

  // Either winding, edges included.
  static bool CheckHitPointTriangle(const Vector3D& p, const Vector3D& v1, const Vector3D& v2, const Vector3D& v3);
  static bool CheckHitPointTriangle(const PointF& p, const PointF& v1, const PointF& v2, const PointF& v3);

  // Overlap of two rectangles; touching edges count.
  static bool CheckHitRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                           int32_t h2);
  static bool CheckHitRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);
  // Arrays of x, y, w, h.
  static bool CheckHitRect(const sys::IntArray& rect1, const sys::IntArray& rect2);
  static bool CheckHitRect(const RectF& rect1, const RectF& rect2);

  // ---- Segments -----------------------------------------------------------

  // Bounding test: false when both ends of segment b lie strictly beyond the
  // same side of segment a's x range or of its y range.
  static bool CheckLineCrossRough(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2);
  static bool CheckLineCrossRough(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x,
                                  float b2y);
  // Straddle test: each segment's ends lie on different sides of the other's
  // line, or on it.
  static bool CheckLineCrossLeftRight(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2);
  static bool CheckLineCrossLeftRight(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y,
                                      float b2x, float b2y);
  // The rough test, then the straddle test.
  static bool CheckHitLinePlane(const Vector3D& a1, const Vector3D& a2, const Vector3D& b1, const Vector3D& b2);
  static bool CheckHitLinePlane(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2);
  static bool CheckHitLinePlane(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x,
                                float b2y);
  // True when an end lies strictly inside the rectangle, or the segment meets
  // its top, bottom, left or right edge (tested in that order).
  static bool CheckHitLineRect(const Vector3D& p1, const Vector3D& p2, float rcx, float rcy, float rcw, float rch);
  static bool CheckHitLineRect(const PointF& p1, const PointF& p2, float rcx, float rcy, float rcw, float rch);

  // Whether segment AB crosses segment CD (parallel segments never do). On a
  // crossing its point (truncated in the int form) is copied into the first
  // cross.Length elements of cross when cross is given; a cross array longer
  // than 2 raises ArgumentException after the crossing was found.
  static bool CheckHitLine(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy, int32_t dx,
                           int32_t dy, const sys::IntArray& cross = {});
  static bool CheckHitLine(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy,
                           const sys::FloatArray& cross = {});
  // The crossing with the height of a, DeltaTime 1; a miss otherwise.
  static Hit CheckHitLine(const PointF& a, const PointF& b, const PointF& c, const PointF& d);

  // Whether the segment pos1 + t vec1 (t in 0..1) enters the circle (pos2, r)
  // on x/z. Only the entering crossing counts: a segment that starts inside
  // the circle does not hit it. On a hit, cross (when given) becomes the
  // entry point (x, 0, z).
  static bool CheckHitLineCircle(const Vector3D& pos1, const Vector3D& vec1, const Vector3D& pos2, float r,
                                 Vector3D* cross = nullptr);
  // The entry point p1 + t (p2 - p1) (height included) with DeltaTime t.
  static Hit CheckHitLineCircle(const PointF& p1, const PointF& p2, const CircleF& circle);

  // ---- Crossing points and projections -----------------------------------

  // The crossing of the infinite lines v1-v2 and v3-v4 as (cx, 0, cy).
  // Parallel lines give infinities or NaN.
  static Vector3D GetCrossLine(float v1x, float v1y, float v2x, float v2y, float v3x, float v3y, float v4x,
                               float v4y);
  static void GetCrossLine(float v1x, float v1y, float v2x, float v2y, float v3x, float v3y, float v4x, float v4y,
                           float& cx, float& cy);
  // On the x and z of each vector.
  static Vector3D GetCrossLine(const Vector3D& v1, const Vector3D& v2, const Vector3D& v3, const Vector3D& v4);
  // PointF (cx, cy, 0).
  static PointF GetCrossLine(const PointF& v1, const PointF& v2, const PointF& v3, const PointF& v4);
  // The foot (x, 0, z) of the perpendicular from p to the line a1-a2 on x/z;
  // none when a1 and a2 coincide on x/z.
  static std::optional<Vector3D> GetCrossPlane(const Vector3D& a1, const Vector3D& a2, const Vector3D& p);
  // The foot a1 + (a2 - a1) t (height included), DeltaTime 1; a miss when a1
  // and a2 coincide on X/Y.
  static Hit GetCrossPlane(const PointF& a1, const PointF& a2, const PointF& p);

  // Screen position {x, y, depth} of a point seen through viewMatrix with
  // the view angle in degrees. viewMatrix is translated by (x, y, z) in
  // place and keeps that translation.
  static std::array<float, 3> TransPoint(float x, float y, float z, Transform& viewMatrix, int32_t viewAngle);

  // ---- Polygons, angles and directions -----------------------------------

  // Whether (x, z) lies inside the convex polygon v (either winding). A point
  // on the line of the first edge counts as outside, on any other edge as
  // inside; a polygon of no vertices contains every point.
  static bool IsContainPoint(const sys::Array<Vector3D>& v, float x, float z);
  static bool IsContainPoint(const sys::Array<PointF>& v, float x, float y);

  // Bearing of (x, z) from +z toward +x in [0, 360); (0, 0) gives 0.
  static float VecToAngle(float x, float z);
  // Angle from v1 to v2 in [0, 360]; a zero vector gives NaN.
  static float VecToAngle(float v1x, float v1y, float v2x, float v2y);
  static float GetDifferenceAngle(float angle1, float angle2);
  // Sign (1, -1 or 0) of (py - y1) x2 + (y1 - y2) px + (y2 - py) x1.
  static int32_t GetLineSide(float px, float py, float x1, float y1, float x2, float y2);
  // (p2 - p1) x (p3 - p1) normalised; collinear points raise
  // ArithmeticException (Vector3D::Normalize).
  static Vector3D GetNormalVector(const Vector3D& p1, const Vector3D& p2, const Vector3D& p3);
  // (dy, -dx) / length of the segment; unscaled when the length is 0.
  static std::array<float, 2> GetNormalVector2D(float x1, float y1, float x2, float y2);
  static PointF GetNormalVector2D(const PointF& v1, const PointF& v2);

  // (B - A).(D - C)
  static int32_t DotProduct(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy, int32_t dx,
                            int32_t dy);
  static float DotProduct(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
  // (B - A).(C - A)
  static int32_t DotProduct(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy);
  static float DotProduct(float ax, float ay, float bx, float by, float cx, float cy);
  // v1.v2
  static float DotProduct(float v1x, float v1y, float v2x, float v2y);
  static float GetDistance(float x1, float y1, float x2, float y2);
  static float GetDistanceSq(float x1, float y1, float x2, float y2);

  // ---- Triangles --------------------------------------------------------
  // The circle functions write {centre x, centre y, radius} into vout and
  // return it, or return a new array of 3 when vout is not given.
  // Degenerate triangles give infinities or NaN.

  static float GetTriangleArea(float ax, float ay, float bx, float by, float cx, float cy);
  static sys::FloatArray GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                            const sys::FloatArray& vout = {});
  static sys::FloatArray GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                                const sys::FloatArray& vout = {});
  // side 0: the excircle touching AB, 1: touching BC, 2: touching CA; any
  // other side: the incircle. Without side: side 0.
  static sys::FloatArray GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, int32_t side,
                                           const sys::FloatArray& vout);
  static sys::FloatArray GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                           int32_t side);
  static sys::FloatArray GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                           const sys::FloatArray& vout);
  static sys::FloatArray GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy);

  // ---- Ballistics ---------------------------------------------------------

  // Launch angle that carries a shot of `speed` over `distance`; NaN when it
  // cannot reach. A negative or NaN ratio raises as FastMath::Asin does.
  static float GetArrivalAngle(float speed, float gravity, float distance);
  static float GetArrivalDistance(float speed, float gravity, float angle);
  static float GetArrivalSpeed(float gravity, float angle, float distance);

  // ---- Integers and numbers ---------------------------------------------

  // x to the power y in wrapping 32-bit arithmetic; 1 when y < 1.
  static int32_t Pow(int32_t x, int32_t y);
  // Integer square root: the floor of the root, except that c = n^2 - 1
  // (n >= 2) gives n; 0 and below give 0 or small values as the system's
  // Newton steps do. Exact for every 64-bit input.
  static int64_t Sqrt(int64_t c);
  // Cube root by Newton's method in double precision.
  static float Cbrt(float c);
  // Ascending, in place (bubble sort).
  static void Sort(const sys::IntArray& list);
  // Sorts the rows in place by their element at index target, ascending
  // (not stable). Returns data when upOrDown is true, otherwise a new array
  // with the rows in descending order (data itself stays ascending).
  static sys::Array<sys::IntArray> QSort(const sys::Array<sys::IntArray>& data, int32_t target, bool upOrDown);

  // The pixels of the line from (x1, y1) to (x2, y2), both included
  // (Bresenham). isXInc tells whether x moves on every step.
  static std::vector<Point> GetLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool& isXInc);
  static std::vector<Point> GetLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
};

}  // namespace orvel
