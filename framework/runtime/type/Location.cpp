/*
 * Renders a grid cell as text and moves it through a stream as three integers in the order Xi, Yi,
 * Hi, which writer and reader must share because nothing in the data says which is which.
 */
#include "framework/runtime/type/Location.h"

#include "framework/io/serial/StreamUtil.h"

#include "framework/runtime/lang/JString.h"

namespace orvel {

sys::String Location::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( Xi:") + JString::ValueOf(Xi) + sys::String(" Yi:") + JString::ValueOf(Yi) +
         sys::String(" Hi:") + JString::ValueOf(Hi) + sys::String(" )");
}

void Location::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteInt(stream, Xi);
  StreamUtil::WriteInt(stream, Yi);
  StreamUtil::WriteInt(stream, Hi);
}

void Location::Deserialize(const std::shared_ptr<InputStream>& stream) {
  Xi = StreamUtil::ReadInt(stream);
  Yi = StreamUtil::ReadInt(stream);
  Hi = StreamUtil::ReadInt(stream);
}

}  // namespace orvel
