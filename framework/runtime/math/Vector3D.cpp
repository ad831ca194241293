#include "framework/runtime/math/Vector3D.h"

#include "framework/io/serial/StreamUtil.h"

#include "engine/sys/Exception.h"
#include "framework/runtime/math/FastMath.h"

namespace orvel {

void Vector3D::Normalize() {
  if (x_ == 0 && y_ == 0 && z_ == 0) {
    throw sys::ArithmeticException(sys::String("Vector3D.Normalize: zero vector"));
  }
  const float len = FastMath::Sqrt((x_ * x_ + y_ * y_) + z_ * z_);
  if (len == 0) return;
  x_ /= len;
  y_ /= len;
  z_ /= len;
}

void Vector3D::Cross(const Vector3D& u, const Vector3D& v) {
  const float x = u.y_ * v.z_ - u.z_ * v.y_;
  const float y = u.z_ * v.x_ - u.x_ * v.z_;
  const float z = u.x_ * v.y_ - u.y_ * v.x_;
  Set(x, y, z);
}

void Vector3D::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  StreamUtil::WriteFloat(stream, x_);
  StreamUtil::WriteFloat(stream, y_);
  StreamUtil::WriteFloat(stream, z_);
}

void Vector3D::Deserialize(const std::shared_ptr<InputStream>& stream) {
  x_ = StreamUtil::ReadFloat(stream);
  y_ = StreamUtil::ReadFloat(stream);
  z_ = StreamUtil::ReadFloat(stream);
}

}  // namespace orvel
