#pragma once
// The answer of a hit test built on PointF: whether something was hit, where,
// and at which parameter of the tested segment (0 at its start, 1 at its end,
// 1 where the test has no parameter). A miss has a NaN parameter.

#include <cmath>
#include <concepts>
#include <limits>

#include "framework/runtime/type/PointF.h"

namespace orvel {

class Hit {
 public:
  PointF CrossPoint;
  float DeltaTime = 0;

  // All zero and not assigned: not a hit.
  constexpr Hit() = default;
  // A hit without a place (isHit) or a miss. Only a real bool converts, so
  // that a number is never taken for a hit by accident.
  template <class B>
    requires std::same_as<B, bool>
  constexpr Hit(B isHit)  // NOLINT(google-explicit-constructor): the system converts bools
      : CrossPoint(kNaN, kNaN, kNaN), DeltaTime(isHit ? 1.0f : kNaN), assign_(true) {}
  constexpr Hit(const PointF& cross, float deltaTime) : CrossPoint(cross), DeltaTime(deltaTime), assign_(true) {}
  constexpr Hit(float x, float y, float h, float deltaTime)
      : CrossPoint(x, y, h), DeltaTime(deltaTime), assign_(true) {}

  // A miss: no place and a NaN parameter.
  static constexpr Hit Miss() { return Hit(false); }

  bool IsHit() const { return assign_ && !std::isnan(DeltaTime); }
  explicit operator bool() const { return IsHit(); }

 private:
  static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  bool assign_ = false;
};

}  // namespace orvel
