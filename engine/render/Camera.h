#pragma once
// An orthographic camera. It renders into its target texture, or the screen
// when it has none: Render() makes the target current with the camera's
// view-projection, clears it when asked and runs the post-render callback,
// in which the owner draws (meshes with DrawMeshNow, immediate primitives).
// The camera does not clear by itself unless its clear flags say so.

#include <functional>
#include <memory>

#include "engine/render/RenderTypes.h"

namespace engine {

class RenderDevice;
class RenderTexture;

class Camera {
 public:
  enum class ClearFlags { Nothing, SolidColor, Depth };

  // Registers with the device, which must outlive the camera.
  explicit Camera(RenderDevice& device);
  ~Camera();
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  float GetOrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
  const Vector3& GetPosition() const { return position_; }
  void SetPosition(const Vector3& p) { position_ = p; }
  // Cameras render in ascending depth (RenderDevice::RenderCameras).
  float GetDepth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  ClearFlags GetClearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags f) { clearFlags_ = f; }
  const Color& GetBackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }
  void SetPostRender(std::function<void(Camera&)> callback) { postRender_ = std::move(callback); }

  // Size of the target in pixels (the screen without a target texture).
  int32_t GetPixelWidth() const;
  int32_t GetPixelHeight() const;

  // World to view: the camera looks along +z, so the depth of a point is its
  // z minus the camera's z. Projection: the orthographic box of half height
  // GetOrthographicSize() and the target's aspect ratio.
  Matrix4x4 GetViewMatrix() const;
  Matrix4x4 GetProjectionMatrix() const;
  Matrix4x4 GetViewProjection() const { return GetProjectionMatrix() * GetViewMatrix(); }

  // Renders now. The device's target, viewport and matrices are restored
  // afterwards, also when the callback raises.
  void Render();

  RenderDevice& GetDevice() const { return device_; }

 private:
  RenderDevice& device_;
  float orthographicSize_ = 5.0f;
  Vector3 position_{0, 0, -10};
  float depth_ = 0;
  bool enabled_ = true;
  ClearFlags clearFlags_ = ClearFlags::Nothing;
  Color background_{0, 0, 0, 0};
  std::shared_ptr<RenderTexture> target_;
  std::function<void(Camera&)> postRender_;
};

}  // namespace engine
