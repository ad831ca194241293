/*
 * Does for float margins what Padding does for integer ones: equality, hash, text, streaming and
 * the conversion back to integers. Left, Top, Right, Bottom is the order in both Serialize and
 * Deserialize, and changing it in one alone would swap margins.
 */
#include "framework/runtime/type/PaddingF.h"

#include "framework/io/serial/StreamUtil.h"

#include "engine/sys/IntMath.h"
#include "framework/runtime/type/Padding.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/type/ValueSupport.h"

namespace orvel {

bool PaddingF::Equals(const PaddingF& o) const {
  using valuesupport::FieldEquals;
  // Stricter than == for empty values: the margins still count here, so two empty paddings holding
  // different margins are not Equal although == says they are.
  return FieldEquals(Left, o.Left) && FieldEquals(Top, o.Top) && FieldEquals(Right, o.Right) &&
         FieldEquals(Bottom, o.Bottom) && empty_ == o.empty_;
}

int32_t PaddingF::GetHashCode() const {
  if (empty_) return 0;
  return valuesupport::CombineHash(Left, Top, Right, Bottom);
}

sys::String PaddingF::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( Left:") + JString::ValueOf(Left) + sys::String(" Top:") + JString::ValueOf(Top) +
         sys::String(" Right:") + JString::ValueOf(Right) + sys::String(" Bottom:") +
         JString::ValueOf(Bottom) + sys::String(" )");
}

// Explicit because fractions are lost: 2.9 becomes 2 and -2.9 becomes -2. The opposite conversion,
// from Padding, is implicit.
PaddingF::operator Padding() const {
  return Padding(sys::FloatTo<int32_t>(Left), sys::FloatTo<int32_t>(Top), sys::FloatTo<int32_t>(Right),
                 sys::FloatTo<int32_t>(Bottom), empty_);
}

void PaddingF::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteFloat(stream, Left);
  StreamUtil::WriteFloat(stream, Top);
  StreamUtil::WriteFloat(stream, Right);
  StreamUtil::WriteFloat(stream, Bottom);
}

void PaddingF::Deserialize(const std::shared_ptr<InputStream>& stream) {
  Left = StreamUtil::ReadFloat(stream);
  Top = StreamUtil::ReadFloat(stream);
  Right = StreamUtil::ReadFloat(stream);
  Bottom = StreamUtil::ReadFloat(stream);
}

}  // namespace orvel
