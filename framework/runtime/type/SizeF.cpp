/*
 * Compares, hashes, prints and streams a float width and height, with Width ahead of Height in
 * both stream directions.
 */
#include "framework/runtime/type/SizeF.h"

#include "framework/io/serial/StreamUtil.h"

#include "engine/sys/IntMath.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/type/ValueSupport.h"

namespace orvel {

// NaN matches NaN here, unlike under ==, and the flags must agree as well.
bool SizeF::Equals(const SizeF& o) const {
  using valuesupport::FieldEquals;
  return FieldEquals(Width, o.Width) && FieldEquals(Height, o.Height) && empty_ == o.empty_;
}

// The scaling by ten lets the first decimal count: 1.25 by 2 gives 12.5 + 20 = 32.5, which is cut
// to 32.
int32_t SizeF::GetHashCode() const { return sys::FloatTo<int32_t>(Width * 10 + Height * 10); }

sys::String SizeF::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( Width:") + JString::ValueOf(Width) + sys::String(" Height:") +
         JString::ValueOf(Height) + sys::String(" )");
}

void SizeF::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteFloat(stream, Width);
  StreamUtil::WriteFloat(stream, Height);
}

void SizeF::Deserialize(const std::shared_ptr<InputStream>& stream) {
  Width = StreamUtil::ReadFloat(stream);
  Height = StreamUtil::ReadFloat(stream);
}

}  // namespace orvel
