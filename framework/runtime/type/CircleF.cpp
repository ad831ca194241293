#include "framework/runtime/type/CircleF.h"

#include "framework/io/serial/StreamUtil.h"

#include "engine/sys/IntMath.h"
#include "framework/runtime/type/Circle.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

sys::String CircleF::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + JString::ValueOf(Position.X) + sys::String(" Y:") +
         JString::ValueOf(Position.Y) + sys::String(" H:") + JString::ValueOf(Position.H) +
         sys::String(" Radius:") + JString::ValueOf(Radius) + sys::String(" )");
}

CircleF::operator Circle() const {
  return Circle(sys::FloatTo<int32_t>(Position.X), sys::FloatTo<int32_t>(Position.Y),
                sys::FloatTo<int32_t>(Position.H), sys::FloatTo<int32_t>(Radius), empty_);
}

void CircleF::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteFloat(stream, Position.X);
  StreamUtil::WriteFloat(stream, Position.Y);
  StreamUtil::WriteFloat(stream, Position.H);
  StreamUtil::WriteFloat(stream, Radius);
}

void CircleF::Deserialize(const std::shared_ptr<InputStream>& stream) {
  Position.X = StreamUtil::ReadFloat(stream);
  Position.Y = StreamUtil::ReadFloat(stream);
  Position.H = StreamUtil::ReadFloat(stream);
  Radius = StreamUtil::ReadFloat(stream);
}

}  // namespace orvel
