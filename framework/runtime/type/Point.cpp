/*
 * Holds the parts of an integer point that need square roots, floats, text or streams. Normalize
 * builds on GetLength and on the conversion to PointF, so its result is a float point even when
 * nothing is divided.
 */
#include "framework/runtime/type/Point.h"

#include "framework/io/serial/StreamUtil.h"

#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/type/PointF.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

sys::String Point::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + JString::ValueOf(X) + sys::String(" Y:") + JString::ValueOf(Y) +
         sys::String(" H:") + JString::ValueOf(H) + sys::String(" )");
}

Point::operator PointF() const {
  return PointF(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(H), empty_);
}

// X * X + Y * Y must fit in 32 bits before it is widened: (30000, 30000) sums to 1,800,000,000 and
// fits.
float Point::GetLength() const { return FastMath::Sqrt(static_cast<float>(X * X + Y * Y)); }

PointF Point::Normalize() const {
  const float len = GetLength();
  // (3, 4, 7) has length 5 and gives (0.6, 0.8, 7). The test keeps a zero length from being used
  // as a divisor.
  if (len > 0) return PointF(static_cast<float>(X) / len, static_cast<float>(Y) / len, static_cast<float>(H));
  return static_cast<PointF>(*this);
}

void Point::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteInt(stream, X);
  StreamUtil::WriteInt(stream, Y);
  StreamUtil::WriteInt(stream, H);
}

void Point::Deserialize(const std::shared_ptr<InputStream>& stream) {
  X = StreamUtil::ReadInt(stream);
  Y = StreamUtil::ReadInt(stream);
  H = StreamUtil::ReadInt(stream);
}

}  // namespace orvel
