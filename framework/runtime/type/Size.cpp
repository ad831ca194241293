/*
 * Prints, widens and streams an integer width and height. The stream holds Width and then Height,
 * an order that Serialize and Deserialize must share.
 */
#include "framework/runtime/type/Size.h"

#include "framework/io/serial/StreamUtil.h"

#include "framework/runtime/type/SizeF.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

sys::String Size::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( Width:") + JString::ValueOf(Width) + sys::String(" Height:") + JString::ValueOf(Height) +
         sys::String(" )");
}

// The flag goes along with the numbers, so an empty Size becomes an empty SizeF instead of a
// zero-sized one.
Size::operator SizeF() const { return SizeF(static_cast<float>(Width), static_cast<float>(Height), empty_); }

void Size::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteInt(stream, Width);
  StreamUtil::WriteInt(stream, Height);
}

void Size::Deserialize(const std::shared_ptr<InputStream>& stream) {
  Width = StreamUtil::ReadInt(stream);
  Height = StreamUtil::ReadInt(stream);
}

}  // namespace orvel
