#include "framework/runtime/type/CylinderF.h"

#include "framework/io/serial/StreamUtil.h"

#include "engine/sys/IntMath.h"
#include "framework/runtime/type/Cylinder.h"
#include "framework/runtime/type/TypeText.h"

namespace orvel {

sys::String CylinderF::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + typetext::Float(GetX()) + sys::String(" Y:") + typetext::Float(GetY()) +
         sys::String(" H:") + typetext::Float(GetH()) + sys::String(" Height:") + typetext::Float(Height) +
         sys::String(" Radius:") + typetext::Float(GetRadius()) + sys::String(" )");
}

CylinderF::operator Cylinder() const {
  return Cylinder(sys::FloatTo<int32_t>(GetX()), sys::FloatTo<int32_t>(GetY()), sys::FloatTo<int32_t>(GetH()),
                  sys::FloatTo<int32_t>(GetRadius()), sys::FloatTo<int32_t>(Height), empty_);
}

void CylinderF::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  if (empty_) sys::ThrowNullReference();
  StreamUtil::WriteFloat(stream, Circle.Position.X);
  StreamUtil::WriteFloat(stream, Circle.Position.Y);
  StreamUtil::WriteFloat(stream, Circle.Position.H);
  StreamUtil::WriteFloat(stream, Circle.Radius);
  StreamUtil::WriteFloat(stream, Height);
}

void CylinderF::Deserialize(const std::shared_ptr<InputStream>& stream) {
  Circle.Position.X = StreamUtil::ReadFloat(stream);
  Circle.Position.Y = StreamUtil::ReadFloat(stream);
  Circle.Position.H = StreamUtil::ReadFloat(stream);
  Circle.Radius = StreamUtil::ReadFloat(stream);
  Height = StreamUtil::ReadFloat(stream);
}

}  // namespace orvel
