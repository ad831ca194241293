#include "framework/runtime/type/Cylinder.h"

#include "framework/io/serial/StreamUtil.h"

#include "framework/runtime/type/CylinderF.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

sys::String Cylinder::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + JString::ValueOf(GetX()) + sys::String(" Y:") + JString::ValueOf(GetY()) +
         sys::String(" H:") + JString::ValueOf(GetH()) + sys::String(" Height:") + JString::ValueOf(Height) +
         sys::String(" Radius:") + JString::ValueOf(GetRadius()) + sys::String(" )");
}

Cylinder::operator CylinderF() const {
  return CylinderF(static_cast<float>(GetX()), static_cast<float>(GetY()), static_cast<float>(GetH()),
                   static_cast<float>(GetRadius()), static_cast<float>(Height), empty_);
}

void Cylinder::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteInt(stream, Circle.Position.X);
  StreamUtil::WriteInt(stream, Circle.Position.Y);
  StreamUtil::WriteInt(stream, Circle.Position.H);
  StreamUtil::WriteInt(stream, Circle.Radius);
  StreamUtil::WriteInt(stream, Height);
}

void Cylinder::Deserialize(const std::shared_ptr<InputStream>& stream) {
  Circle.Position.X = StreamUtil::ReadInt(stream);
  Circle.Position.Y = StreamUtil::ReadInt(stream);
  Circle.Position.H = StreamUtil::ReadInt(stream);
  Circle.Radius = StreamUtil::ReadInt(stream);
  Height = StreamUtil::ReadInt(stream);
}

}  // namespace orvel
