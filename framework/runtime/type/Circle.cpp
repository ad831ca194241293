#include "framework/runtime/type/Circle.h"

#include "framework/io/serial/StreamUtil.h"

#include "framework/runtime/type/CircleF.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

sys::String Circle::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + JString::ValueOf(Position.X) + sys::String(" Y:") + JString::ValueOf(Position.Y) +
         sys::String(" H:") + JString::ValueOf(Position.H) + sys::String(" Radius:") + JString::ValueOf(Radius) +
         sys::String(" )");
}

Circle::operator CircleF() const {
  return CircleF(static_cast<float>(Position.X), static_cast<float>(Position.Y),
                 static_cast<float>(Position.H), static_cast<float>(Radius), empty_);
}

void Circle::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteInt(stream, Position.X);
  StreamUtil::WriteInt(stream, Position.Y);
  StreamUtil::WriteInt(stream, Position.H);
  StreamUtil::WriteInt(stream, Radius);
}

void Circle::Deserialize(const std::shared_ptr<InputStream>& stream) {
  Position.X = StreamUtil::ReadInt(stream);
  Position.Y = StreamUtil::ReadInt(stream);
  Position.H = StreamUtil::ReadInt(stream);
  Radius = StreamUtil::ReadInt(stream);
}

}  // namespace orvel
