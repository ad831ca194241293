/*
 * Hashes, prints, widens, scales and streams an integer rectangle. The empty flag short-circuits
 * the hash and the text, travels along in the conversion to RectF and stops Serialize, but is not
 * part of the stream. Deserialize has to read the components in the order Serialize writes them.
 */
#include "framework/runtime/type/Rect.h"

#include "framework/io/serial/StreamUtil.h"

#include "framework/runtime/type/RectF.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/type/ValueSupport.h"

namespace orvel {

int32_t Rect::GetHashCode() const {
  if (empty_) return 0;
  // A non-empty rectangle of zeros still differs from the empty hash: 17 multiplied by 31 four
  // times gives 15699857.
  return valuesupport::CombineHash(X, Y, Width, Height);
}

sys::String Rect::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + JString::ValueOf(X) + sys::String(" Y:") + JString::ValueOf(Y) +
         sys::String(" Width:") + JString::ValueOf(Width) + sys::String(" Height:") + JString::ValueOf(Height) +
         sys::String(" )");
}

Rect::operator RectF() const {
  // A float holds integers exactly only up to 2^24, so 16777217 becomes 16777216.
  return RectF(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Width),
               static_cast<float>(Height), empty_);
}

// Each component is widened before the multiplication, so fractions survive: a Width of 3 times
// 0.5 gives 1.5.
RectF operator*(const Rect& r, float s) {
  return {static_cast<float>(r.X) * s, static_cast<float>(r.Y) * s, static_cast<float>(r.Width) * s,
          static_cast<float>(r.Height) * s};
}

RectF operator/(const Rect& r, float s) {
  return {static_cast<float>(r.X) / s, static_cast<float>(r.Y) / s, static_cast<float>(r.Width) / s,
          static_cast<float>(r.Height) / s};
}

void Rect::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteInt(stream, X);
  StreamUtil::WriteInt(stream, Y);
  StreamUtil::WriteInt(stream, Width);
  StreamUtil::WriteInt(stream, Height);
}

void Rect::Deserialize(const std::shared_ptr<InputStream>& stream) {
  X = StreamUtil::ReadInt(stream);
  Y = StreamUtil::ReadInt(stream);
  Width = StreamUtil::ReadInt(stream);
  Height = StreamUtil::ReadInt(stream);
}

}  // namespace orvel
