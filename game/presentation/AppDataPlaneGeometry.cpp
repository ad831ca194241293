// Plane geometry of the floor plans: quarter turns of grid offsets, pixel
// rounding, triangle circles, the point-in-polygon test and the int sort.

#include <cmath>
#include <utility>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/OrvelMath.h"
#include "game/core/AppData.h"

namespace game {

namespace {

// Works on its arguments alone, with no state kept between calls. RotaryMotion gets its pixel
// value through RoundFloat, and the three circle methods pass their corners to OrvelMath and
// repack the first three floats of the result here. The polygon test sums signed edge crossings,
// while Sort reorders the caller's own array.
std::array<float, 3> Circle(const sys::FloatArray& c) { return {c[0], c[1], c[2]}; }

}  // namespace

// For (3, 1), dir 1 gives (-1, 3), dir 2 gives (-3, -1) and dir 3 gives (1, -3). Values outside 0
// to 3 are not wrapped but turn like 3.
std::array<int32_t, 2> AppDataScene::RotatePoint(int32_t x, int32_t y, int32_t dir) const {
  switch (dir) {
    case 0:
      return {x, y};
    case 1:
      return {-y, x};
    case 2:
      return {-x, -y};
    default:
      return {y, -x};
  }
}

int32_t AppDataScene::RotaryMotion(int32_t angle, int32_t scale) const {
  const float v = orvel::FastMath::Sin(static_cast<float>(angle)) * static_cast<float>(scale);
  if (v == 0.0f) return 0;
  return RoundFloat(v);
}

int32_t AppDataScene::RoundFloat(float value) {
  // Rounds the magnitude and puts the sign back, so halves go away from zero: 2.5 to 3 and -2.5 to
  // -3. The sum is done in double because in float a value just under 0.5 could round up to 1.
  const int32_t whole = sys::ToInt(std::fabs(static_cast<double>(value)) + 0.5);
  return value < 0 ? -whole : whole;
}

std::array<float, 3> AppDataScene::GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy) {
  return Circle(orvel::OrvelMath::GetInscribedCircle(ax, ay, bx, by, cx, cy));
}

std::array<float, 3> AppDataScene::GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy) {
  return Circle(orvel::OrvelMath::GetCircumscribedCircle(ax, ay, bx, by, cx, cy));
}

std::array<float, 3> AppDataScene::GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                                int32_t side) {
  return Circle(orvel::OrvelMath::GetEscribedCircle(ax, ay, bx, by, cx, cy, side));
}

// Counts edges crossing the level of y at or to the right of x, signed by direction. A nonzero sum
// means inside, whichever way the vertices run.
bool AppDataScene::CheckPointInPolygon(int32_t x, int32_t y, const IntTable& aPoint) const {
  if (aPoint.IsNull() || aPoint.Length() == 0) return false;
  const int32_t n = aPoint.Length();
  int32_t px = aPoint[0][0];
  int32_t py = aPoint[0][1];
  // A vertex exactly on the level counts as the upper-value side, so two edges meeting there are
  // not both counted when the outline passes through.
  bool up = py >= y;
  bool right = px >= x;
  int32_t sum = 0;
  // Running to n inclusive brings vertex 0 back through i % n and closes the outline.
  for (int32_t i = 1; i <= n; ++i) {
    const IntArray& q = aPoint[i % n];
    const int32_t qx = q[0];
    const int32_t qy = q[1];
    const bool up2 = qy >= y;
    const bool right2 = qx >= x;
    if (up != up2) {
      // An edge wholly on one side of x needs no division; only one that straddles x has its
      // crossing worked out.
      bool counted = right && right2;
      if (right != right2) {
        // The crossing's x, worked in 64 bits so that far vertices cannot
        // wrap the product; up != up2 keeps qy - py away from 0.
        const int64_t cross =
            int64_t{px} + (int64_t{y} - py) * (int64_t{qx} - px) / (int64_t{qy} - py);
        counted = cross >= x;
      }
      if (counted) sum += up ? -1 : 1;
    }
    px = qx;
    py = qy;
    up = up2;
    right = right2;
  }
  return sum != 0;
}

void AppDataScene::Sort(const IntArray& list) {
  if (list.IsNull()) return;
  IntArray a = list;
  const int32_t n = a.Length();
  // Each pass carries the smallest remaining value down to index i: {3, 1, 2} becomes {1, 3, 2},
  // then {1, 2, 3}.
  for (int32_t i = 0; i < n - 1; ++i) {
    for (int32_t j = n - 1; j > i; --j) {
      if (a[j] < a[j - 1]) std::swap(a[j], a[j - 1]);
    }
  }
}

}  // namespace game
