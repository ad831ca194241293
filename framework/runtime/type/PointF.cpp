/*
 * Implements the float point: building it from a 3D vector, comparing, hashing, scaling to a
 * length, streaming and truncating to Point. Length and normalising work on X and Y only, while H
 * passes through Normalize untouched.
 */
#include "framework/runtime/type/PointF.h"

#include "framework/io/serial/StreamUtil.h"

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Vector3D.h"
#include "framework/runtime/type/Point.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/type/ValueSupport.h"

namespace orvel {

PointF::PointF(const Vector3D& vec) : X(vec.GetX()), Y(vec.GetZ()), H(vec.GetY()) {}

PointF::PointF(const Vector3D* vec) {
  if (vec) {
    *this = PointF(*vec);
  } else {
    // The components keep their zero defaults, so the result matches Null field by field.
    empty_ = true;
  }
}

bool PointF::Equals(const PointF& o) const {
  using valuesupport::FieldEquals;
  return FieldEquals(X, o.X) && FieldEquals(Y, o.Y) && FieldEquals(H, o.H) && empty_ == o.empty_;
}

// Scaling by ten lets the first decimal count: (0.5, 1, 0) hashes to 15. Points with equal sums
// collide, as (1, 0, 0) and (0, 1, 0) do.
int32_t PointF::GetHashCode() const { return sys::FloatTo<int32_t>(X * 10 + Y * 10 + H * 10); }

sys::String PointF::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + JString::ValueOf(X) + sys::String(" Y:") + JString::ValueOf(Y) +
         sys::String(" H:") + JString::ValueOf(H) + sys::String(" )");
}

PointF::operator Point() const {
  return Point(sys::FloatTo<int32_t>(X), sys::FloatTo<int32_t>(Y), sys::FloatTo<int32_t>(H));
}

float PointF::GetLength() const { return FastMath::Sqrt(X * X + Y * Y); }

// (3, 4, 2) set to 10 passes through (0.6, 0.8, 2) and ends as (6, 8, 20). With X and Y both zero
// there is no direction to stretch, so they stay zero and only H is scaled.
void PointF::SetLength(float value) { *this = Normalize() * value; }

PointF PointF::Normalize() const {
  const float len = GetLength();
  if (len > 0) return PointF(X / len, Y / len, H);
  return *this;
}

void PointF::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteFloat(stream, X);
  StreamUtil::WriteFloat(stream, Y);
  StreamUtil::WriteFloat(stream, H);
}

void PointF::Deserialize(const std::shared_ptr<InputStream>& stream) {
  X = StreamUtil::ReadFloat(stream);
  Y = StreamUtil::ReadFloat(stream);
  H = StreamUtil::ReadFloat(stream);
}

}  // namespace orvel
