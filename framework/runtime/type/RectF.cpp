/*
 * Compares, hashes, prints, converts and streams a float rectangle. Equals looks at the stored
 * components and the flag, while the hash and the text settle an empty value first and ignore its
 * components.
 */
#include "framework/runtime/type/RectF.h"

#include "framework/io/serial/StreamUtil.h"

#include "engine/sys/IntMath.h"
#include "framework/runtime/type/Rect.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/type/ValueSupport.h"

namespace orvel {

bool RectF::Equals(const RectF& o) const {
  using valuesupport::FieldEquals;
  // Differs from == in two ways: NaN matches NaN here, and two empty rectangles must also agree in
  // their components.
  return FieldEquals(X, o.X) && FieldEquals(Y, o.Y) && FieldEquals(Width, o.Width) &&
         FieldEquals(Height, o.Height) && empty_ == o.empty_;
}

int32_t RectF::GetHashCode() const {
  if (empty_) return 0;
  // 0 and -0 compare equal, and the helper feeds both into the hash as zero bits.
  return valuesupport::CombineHash(X, Y, Width, Height);
}

sys::String RectF::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + JString::ValueOf(X) + sys::String(" Y:") + JString::ValueOf(Y) +
         sys::String(" Width:") + JString::ValueOf(Width) + sys::String(" Height:") +
         JString::ValueOf(Height) + sys::String(" )");
}

RectF::operator Rect() const {
  // Position and size are truncated separately, so the far edge can shift: X 1.6 with Width 1.6
  // ends at 3.2, but the result is 1 and 1, ending at 2.
  return Rect(sys::FloatTo<int32_t>(X), sys::FloatTo<int32_t>(Y), sys::FloatTo<int32_t>(Width),
              sys::FloatTo<int32_t>(Height), empty_);
}

void RectF::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteFloat(stream, X);
  StreamUtil::WriteFloat(stream, Y);
  StreamUtil::WriteFloat(stream, Width);
  StreamUtil::WriteFloat(stream, Height);
}

void RectF::Deserialize(const std::shared_ptr<InputStream>& stream) {
  X = StreamUtil::ReadFloat(stream);
  Y = StreamUtil::ReadFloat(stream);
  Width = StreamUtil::ReadFloat(stream);
  Height = StreamUtil::ReadFloat(stream);
}

}  // namespace orvel
