/*
 * Keeps a camera registered with its device for as long as it lives, and turns its settings into
 * the matrices and the clear of one rendering. Render binds the target first and computes the
 * projection from that target's size, so the callback draws with matching matrices.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Camera::Camera(RenderDevice& device) : device_(device) { device_.cameras_.push_back(this); }

Camera::~Camera() {
  auto& list = device_.cameras_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int32_t Camera::GetPixelWidth() const { return target_ ? target_->GetWidth() : device_.GetScreenWidth(); }
int32_t Camera::GetPixelHeight() const { return target_ ? target_->GetHeight() : device_.GetScreenHeight(); }

Matrix4x4 Camera::GetViewMatrix() const {
  // The right factor applies first: the camera moves to the origin, then z is negated. With the
  // camera at z -10, a point at z 0 goes to 10 and then to -10.
  return Matrix4x4::Scale(1, 1, -1) * Matrix4x4::Translate(-position_.x, -position_.y, -position_.z);
}

Matrix4x4 Camera::GetProjectionMatrix() const {
  const float aspect = static_cast<float>(GetPixelWidth()) / static_cast<float>(GetPixelHeight());
  const float h = orthographicSize_, w = orthographicSize_ * aspect;
  return Matrix4x4::Ortho(-w, w, -h, h);
}

void Camera::Render() {
  // The state is captured before the target changes.
  struct Restore {
    RenderDevice& d;
    RenderDevice::Saved s;
    ~Restore() { d.RestoreState(std::move(s)); }
  } restore{device_, device_.SaveState()};
  device_.SetRenderTarget(target_);
  device_.LoadProjectionMatrix(GetProjectionMatrix());
  device_.SetModelView(GetViewMatrix());
  switch (clearFlags_) {
    case ClearFlags::SolidColor:
      device_.Clear(true, true, background_, true);
      break;
    case ClearFlags::Depth:
      device_.Clear(true, false, background_, true);
      break;
    case ClearFlags::Nothing:
      break;
  }
  if (postRender_) postRender_(*this);
}

}  // namespace engine
