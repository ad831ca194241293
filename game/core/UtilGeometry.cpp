// The small geometry of Util: hit tests, angles, vectors, the drawing-matrix
// inverse and the there-and-back easing.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Matrix.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/math/OrvelMath.h"
#include "framework/runtime/math/Vector3D.h"
#include "game/core/Util.h"

namespace game {

using orvel::FastMath;

namespace {

// The sign tells the turn from a to b: positive from +x toward +y, negative the other way, 0 for
// parallel or zero-length vectors. The arc and containment tests rest on this sign.
float Cross(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

// The segment test on points i and i + 1 of two point lists.
bool EdgesTouch(const sys::FloatArray& p1, int32_t i, const sys::FloatArray& p2, int32_t j) {
  // Coordinates lie in x, y pairs, so point i starts at index 2 * i. Point i + 1 is read too, so
  // callers must stop one point before the end.
  return Util::CheckHitLinePlane(p1[i * 2], p1[i * 2 + 1], p1[i * 2 + 2], p1[i * 2 + 3], p2[j * 2], p2[j * 2 + 1],
                                 p2[j * 2 + 2], p2[j * 2 + 3]);
}

}  // namespace

bool Util::CheckHitLineArc(float x1, float y1, float x2, float y2, float cx, float cy, float cr, float arc1x,
                           float arc1y, float arc2x, float arc2y, orvel::Vector3D* cross) {
  // Points of the line are (x1, y1) + t * (dx, dy); putting them into the circle's equation gives
  // a * t² + b * t + c = 0. From (-10, 0) to (10, 0) with radius 5 around the origin, a = 400, b =
  // -400, c = 75, so t is 0.25 and 0.75, the points x = -5 and x = 5.
  const float dx = x2 - x1, dy = y2 - y1;
  const float fx = x1 - cx, fy = y1 - cy;
  const float a = dx * dx + dy * dy;
  const float b = 2 * (dx * fx + dy * fy);
  const float c = fx * fx + fy * fy - cr * cr;
  const float disc = b * b - 4 * a * c;
  // A negative discriminant means the line misses the circle; a is 0 for a segment of no length,
  // which would divide by zero below.
  if (disc < 0 || a == 0) return false;
  const float root = FastMath::Sqrt(disc);
  const float u1x = arc1x - cx, u1y = arc1y - cy;
  const float u2x = arc2x - cx, u2y = arc2y - cy;
  // A sweep under half a turn has a positive cross product, and a point on it must be both past
  // the start and before the end. Between a half and a full turn it is negative, and either
  // condition is enough.
  const bool minor = Cross(u1x, u1y, u2x, u2y) >= 0;
  // As a is positive, the smaller t comes first, so cross receives the hit nearer to (x1, y1) when
  // both qualify.
  for (const float t : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
    if (!(t >= 0 && t <= 1)) continue;
    const float px = x1 + t * dx, py = y1 + t * dy;
    const float s1 = Cross(u1x, u1y, px - cx, py - cy);
    const float s2 = Cross(u2x, u2y, px - cx, py - cy);
    const bool onArc = minor ? (s1 >= 0 && s2 <= 0) : (s1 >= 0 || s2 <= 0);
    if (!onArc) continue;
    // The plane's y goes into the vector's third component. Without a hit, cross stays untouched.
    if (cross != nullptr) cross->Set(px, 0, py);
    return true;
  }
  return false;
}

bool Util::CheckHitLineArc(float x1, float y1, float x2, float y2, float cx, float cy, float cr, float startAngle,
                           float arcAngle, orvel::Vector3D* cross) {
  // The side tests need the arc to run toward growing angles, so a negative sweep is turned round:
  // start 90 with sweep -30 becomes start 60 with sweep 30.
  if (arcAngle < 0) {
    startAngle += arcAngle;
    arcAngle = -arcAngle;
  }
  if (arcAngle > 360) arcAngle = 360;
  const float endAngle = startAngle + arcAngle;
  // Angle 0 is the point at cy - cr and 90 the one at cx + cr, so growing angles turn the way
  // Cross counts as positive.
  return CheckHitLineArc(x1, y1, x2, y2, cx, cy, cr, cx + FastMath::Sin(startAngle) * cr,
                         cy - FastMath::Cos(startAngle) * cr, cx + FastMath::Sin(endAngle) * cr,
                         cy - FastMath::Cos(endAngle) * cr, cross);
}

bool Util::CheckHitCircle(float x1, float y1, float vx1, float vy1, float radius1, float x2, float y2, float vx2,
                          float vy2, float radius2, orvel::Vector3D* cross) {
  // Only relative motion matters: circle 2 is held still and circle 1 gets the velocity
  // difference. Adding the radii reduces circle 1 to a point.
  return orvel::OrvelMath::CheckHitLineCircle(orvel::Vector3D(x1, 0, y1), orvel::Vector3D(vx1 - vx2, 0, vy1 - vy2),
                                              orvel::Vector3D(x2, 0, y2), radius1 + radius2, cross);
}

bool Util::CheckHitLinePlane(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x, float b2y) {
  // The boxes must be compared first, because collinear segments give 0 in both side tests below.
  // (0, 0)-(1, 0) and (2, 0)-(3, 0) would otherwise count as a hit.
  if (std::max(a1x, a2x) < std::min(b1x, b2x) || std::max(b1x, b2x) < std::min(a1x, a2x)) return false;
  if (std::max(a1y, a2y) < std::min(b1y, b2y) || std::max(b1y, b2y) < std::min(a1y, a2y)) return false;
  const auto sideA = [&](float px, float py) { return (a1y - a2y) * (a1x - px) + (a1x - a2x) * (py - a1y); };
  // Both ends of b strictly on one side of a's line rule out a hit; a product of 0 is an end on
  // the line, and touching counts.
  if (sideA(b1x, b1y) * sideA(b2x, b2y) > 0) return false;
  const auto sideB = [&](float px, float py) { return (py - b1y) * (b1x - b2x) + (b1x - px) * (b1y - b2y); };
  return sideB(a1x, a1y) * sideB(a2x, a2y) <= 0;
}

bool Util::CheckHitLines(const sys::FloatArray& points1, int32_t count1, const sys::FloatArray& points2,
                         int32_t count2) {
  if (count1 < 2) return false;
  for (int32_t i = 0; i < count1 / 2; ++i) {
    // Each segment owns two points, four floats, so neighbouring segments share none: four points
    // make two separate lines. CheckContainPolygons instead chains its points.
    const int32_t a = i * 4;
    for (int32_t j = 0; j < count2 / 2; ++j) {
      const int32_t b = j * 4;
      if (CheckHitLinePlane(points1[a], points1[a + 1], points1[a + 2], points1[a + 3], points2[b], points2[b + 1],
                            points2[b + 2], points2[b + 3])) {
        return true;
      }
    }
  }
  return false;
}

bool Util::IsContainPoint(const sys::FloatArray& points, int32_t count, float x, float z) {
  if (count < 1) return true;
  // The modulo closes the outline from the last point to the first. The point must keep to one
  // side of each edge, which suits convex outlines only; comparing with the first edge's sign
  // allows either winding.
  const auto side = [&](int32_t i) {
    const int32_t k = (i + 1) % count;
    const float vx = points[i * 2], vz = points[i * 2 + 1];
    return Cross(x - vx, z - vz, vx - points[k * 2], vz - points[k * 2 + 1]);
  };
  const float c0 = side(0);
  for (int32_t i = 1; i < count; ++i) {
    const float ci = side(i);
    if ((c0 >= 0 && ci < 0) || (c0 <= 0 && ci > 0)) return false;
  }
  return true;
}

bool Util::CheckContainPolygons(const sys::FloatArray& points1, int32_t count1, const sys::FloatArray& points2,
                                int32_t count2) {
  for (int32_t i = 0; i + 1 < count1; ++i) {
    for (int32_t j = 0; j + 1 < count2; ++j) {
      if (EdgesTouch(points1, i, points2, j)) return true;
    }
  }
  // When one shape lies wholly within the other no edges touch, so corners are tested as well.
  // Fewer than three points enclose no area, and IsContainPoint would answer true for an empty
  // list.
  if (count2 >= 3) {
    for (int32_t i = 0; i < count1; ++i) {
      if (IsContainPoint(points2, count2, points1[i * 2], points1[i * 2 + 1])) return true;
    }
  }
  if (count1 >= 3) {
    for (int32_t j = 0; j < count2; ++j) {
      if (IsContainPoint(points1, count1, points2[j * 2], points2[j * 2 + 1])) return true;
    }
  }
  return false;
}

bool Util::CheckHitLinePoint(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (x < x1 || x > x2) return false;
  if (y < std::min(y1, y2) || y > std::max(y1, y2)) return false;
  // Comparing slopes by cross-multiplication needs no division, so vertical lines work too: (2, 1)
  // on (0, 0)-(4, 2) gives 4 * 1 == 2 * 2. The equation holds along the endless line, hence the
  // range checks before it.
  return (x2 - x1) * (y - y1) == (x - x1) * (y2 - y1);
}

bool Util::CheckHitCylinder(float x, float y, float vx, float vy, float r, float px, float py) {
  const float vv = vx * vx + vy * vy;
  if (vv == 0) return false;
  // t is not clamped, so the strip reaches endlessly both ways along v: from (0, 0) with v (10, 0)
  // and r 2, the point (25, 1) hits at t = 2.5.
  const float t = ((px - x) * vx + (py - y) * vy) / vv;
  return GetDistanceSq(x + t * vx, y + t * vy, px, py) <= r * r;
}

std::optional<std::array<int32_t, 2>> Util::GetCrossIsometriPlane(int32_t a1x, int32_t a1y, int32_t a2x, int32_t a2y,
                                                                  int32_t px, int32_t py) {
  // The perpendicular foot is found with x halved and doubled again at the end, so the x returned
  // is even. For (0, 0)-(8, 4) and the point (8, 0), t = 16 / 32 = 0.5 and the result is (4, 2).
  // The foot may lie beyond either end.
  const int64_t h1 = a1x / 2;
  const int64_t dx = a2x / 2 - h1;
  const int64_t dy = static_cast<int64_t>(a2y) - a1y;
  const int64_t len2 = dx * dx + dy * dy;
  if (len2 == 0) return std::nullopt;
  const float t = static_cast<float>((px / 2 - h1) * dx + (py - a1y) * dy) / static_cast<float>(len2);
  const int64_t x = 2 * (h1 + sys::ToInt(t * static_cast<float>(dx)));
  const int64_t y = a1y + sys::ToInt(t * static_cast<float>(dy));
  return std::array<int32_t, 2>{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

std::array<float, 2> Util::GetTriangleCenter(float x1, float y1, float x2, float y2, float x3, float y3) {
  return {((x2 - x1) + (x3 - x1)) / 3 + x1, ((y2 - y1) + (y3 - y1)) / 3 + y1};
}

// The result is as long as the segment, not of unit length; direction (1, 0) gives (0, -1).
std::array<float, 2> Util::GetNormalVector(float x1, float y1, float x2, float y2) { return {y2 - y1, -(x2 - x1)}; }

float Util::GetDistanceSq(float x1, float y1, float x2, float y2) {
  return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

float Util::GetVectorScaleSq(std::span<const float> vec) {
  float sum = 0;
  for (const float v : vec) sum += v * v;
  return sum;
}

float Util::GetVectorScale(std::span<const float> vec) {
  const float sq = GetVectorScaleSq(vec);
  return sq > 0 ? FastMath::Sqrt(sq) : 0;
}

float Util::VecToAngle(float x1, float y1, float z1, float x2, float y2, float z2) {
  const float s1 = x1 * x1 + y1 * y1 + z1 * z1;
  const float s2 = x2 * x2 + y2 * y2 + z2 * z2;
  // Vectors shorter than about 0.03 have no usable direction. The negated comparison also catches
  // NaN.
  if (!(s1 >= 0.001f) || !(s2 >= 0.001f)) return 0;
  const float cosine = (x1 * x2 + y1 * y2 + z1 * z2) / (FastMath::Sqrt(s1) * FastMath::Sqrt(s2));
  // Huge components can overflow to infinity and make the quotient NaN, which the clamp would let
  // through; rounding just past 1 is what the clamp handles.
  if (std::isnan(cosine)) return 0;
  return FastMath::Acos(std::clamp(cosine, -1.0f, 1.0f));
}

std::array<float, 2> Util::RotatePoint(float x, float y, float angle) {
  const float c = FastMath::Cos(angle), s = FastMath::Sin(angle);
  return {c * x - s * y, c * y + s * x};
}

float Util::AdjustAngle(float angle) {
  // The remainder keeps the sign of angle, so -90 stays -90 and needs the added turn to become
  // 270.
  const float r = std::fmod(angle, 360.0f);
  return r < 0 ? r + 360 : r;
}

int32_t Util::AdjustAngle(int32_t angle) {
  const int32_t r = angle % 360;
  return r < 0 ? r + 360 : r;
}

int32_t Util::GetCircularDifference(int32_t a, int32_t b, int32_t max) {
  int32_t d = b - a;
  // The result is the shorter signed way from a to b: 350 to 10 with max 360 gives 20, not -340.
  // With max 0 it is the plain difference.
  if (max != 0) d = sys::Mod(d, max);
  if (d > max / 2) d -= max;
  if (d < -max / 2) d += max;
  return d;
}

float Util::GetCircularDifference(float a, float b, float max) {
  // Unlike the integer overload, max must not be 0 here, as the remainder would be NaN.
  float d = std::fmod(b - a, max);
  if (d > max / 2) d -= max;
  if (d < -max / 2) d += max;
  return d;
}

orvel::Matrix Util::GetInvertMatrix(const orvel::Matrix& mtx) {
  std::array<float, 9> m = mtx.GetValues();
  // Column steps that turn m into the identity turn the identity into the inverse, so each step is
  // applied to both arrays. A first row of 2 0 10 over identity rows ends as 0.5 0 -5.
  std::array<float, 9> inv = orvel::Matrix::identityMatrix_;
  const auto at = [](std::array<float, 9>& v, int32_t r, int32_t c) -> float& { return v[static_cast<size_t>(r * 3 + c)]; };
  for (int32_t j = 0; j < 3; ++j) {
    // The column with the largest entry in row j becomes the pivot column, so
    // a zero on the diagonal (a quarter turn, a mirror) does not stop the
    // reduction.
    int32_t pivot = j;
    for (int32_t k = j + 1; k < 3; ++k) {
      if (std::fabs(at(m, j, k)) > std::fabs(at(m, j, pivot))) pivot = k;
    }
    if (pivot != j) {
      for (int32_t r = 0; r < 3; ++r) {
        std::swap(at(m, r, j), at(m, r, pivot));
        std::swap(at(inv, r, j), at(inv, r, pivot));
      }
    }
    // The matrix must be invertible: a singular one leaves a pivot of 0 here, and the result is
    // not finite.
    const float scale = 1.0f / at(m, j, j);
    for (int32_t r = 0; r < 3; ++r) {
      at(m, r, j) *= scale;
      at(inv, r, j) *= scale;
    }
    for (int32_t k = 0; k < 3; ++k) {
      if (k == j) continue;
      // The factor is copied first because the loop overwrites this entry when r reaches j.
      const float f = at(m, j, k);
      for (int32_t r = 0; r < 3; ++r) {
        at(m, r, k) -= f * at(m, r, j);
        at(inv, r, k) -= f * at(inv, r, j);
      }
    }
  }
  orvel::Matrix out;
  out.SetValues(inv);
  return out;
}

int32_t Util::Easing2(int32_t start, int32_t turn, int32_t length, int32_t frame, int32_t edging) {
  // An odd length gives its extra frame to the way back: length 5 makes 2 frames out and 3 back,
  // and frame 3 is frame 1 of the return.
  const int32_t half = length / 2;
  if (frame <= half) return orvel::Graph::Easing(start, turn, half, frame, edging);
  return orvel::Graph::Easing(turn, start, length - half, frame - half, -edging);
}

float Util::Easing2(float start, float turn, float length, float frame, float edging) {
  const float half = length * 0.5f;
  if (frame <= half) return orvel::Graph::Easing(start, turn, half, frame, edging);
  return orvel::Graph::Easing(turn, start, length - half, frame - half, -edging);
}

int32_t Util::GetNumFigures(int64_t value) {
  // Negating as unsigned keeps the lowest int64_t value valid, which has no positive counterpart.
  // The sign is not counted, and 0 has one digit.
  uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  int32_t digits = 1;
  while (v >= 10) {
    v /= 10;
    ++digits;
  }
  return digits;
}

// Halves round away from zero, since ToInt truncates: 2.5 gives 3 and -2.5 gives -3.
int32_t Util::Around(float v) { return v > 0 ? sys::ToInt(v + 0.5f) : sys::ToInt(v - 0.5f); }

}  // namespace game
