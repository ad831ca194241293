#include "framework/runtime/type/CylinderF.h"

#include "framework/io/serial/StreamUtil.h"

#include "engine/sys/IntMath.h"
#include "framework/runtime/type/Cylinder.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

sys::String CylinderF::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + JString::ValueOf(GetX()) + sys::String(" Y:") + JString::ValueOf(GetY()) +
         sys::String(" H:") + JString::ValueOf(GetH()) + sys::String(" Height:") + JString::ValueOf(Height) +
         sys::String(" Radius:") + JString::ValueOf(GetRadius()) + sys::String(" )");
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
