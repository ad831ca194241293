/*
 * Gives integer margins their hash, text and stream form, and widens them to PaddingF. The empty
 * flag decides the hash and text and stops a write, yet it is not part of the streamed data.
 */
#include "framework/runtime/type/Padding.h"

#include "framework/io/serial/StreamUtil.h"

#include "framework/runtime/type/PaddingF.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/type/ValueSupport.h"

namespace orvel {

int32_t Padding::GetHashCode() const {
  // == treats two empty values as equal whatever their margins hold, so they must share one hash.
  if (empty_) return 0;
  return valuesupport::CombineHash(Left, Top, Right, Bottom);
}

sys::String Padding::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( Left:") + JString::ValueOf(Left) + sys::String(" Top:") + JString::ValueOf(Top) +
         sys::String(" Right:") + JString::ValueOf(Right) + sys::String(" Bottom:") + JString::ValueOf(Bottom) +
         sys::String(" )");
}

// Passing the flag on keeps an empty padding empty. Margins beyond 2^24 in magnitude may be
// rounded, as a float cannot hold every such integer.
Padding::operator PaddingF() const {
  return PaddingF(static_cast<float>(Left), static_cast<float>(Top), static_cast<float>(Right),
                  static_cast<float>(Bottom), empty_);
}

void Padding::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteInt(stream, Left);
  StreamUtil::WriteInt(stream, Top);
  StreamUtil::WriteInt(stream, Right);
  StreamUtil::WriteInt(stream, Bottom);
}

void Padding::Deserialize(const std::shared_ptr<InputStream>& stream) {
  Left = StreamUtil::ReadInt(stream);
  Top = StreamUtil::ReadInt(stream);
  Right = StreamUtil::ReadInt(stream);
  Bottom = StreamUtil::ReadInt(stream);
}

}  // namespace orvel
