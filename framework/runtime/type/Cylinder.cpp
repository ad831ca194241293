#include "framework/runtime/type/Cylinder.h"

#include "framework/io/serial/StreamUtil.h"

#include "framework/runtime/type/CylinderF.h"
#include "framework/runtime/type/TypeText.h"

namespace orvel {

sys::String Cylinder::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + typetext::Int(GetX()) + sys::String(" Y:") + typetext::Int(GetY()) +
         sys::String(" H:") + typetext::Int(GetH()) + sys::String(" Height:") + typetext::Int(Height) +
         sys::String(" Radius:") + typetext::Int(GetRadius()) + sys::String(" )");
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
