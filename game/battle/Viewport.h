#pragma once
// One view of a battle or field scene: its id, its place on the screen and
// its camera, through which perspective views project their scene points.

#include <array>
#include <cstdint>
#include <memory>

namespace game {

class Viewport {
 public:
  static constexpr int32_t CAM_X = 0;
  static constexpr int32_t CAM_Y = 1;
  static constexpr int32_t CAM_H = 2;

  Viewport() = default;

  void SetViewportRect(int32_t x, int32_t y, int32_t width, int32_t height) { rect_ = {x, y, width, height}; }
  // {x, y, width, height} on the screen.
  const std::array<int32_t, 4>& GetViewRect() const { return rect_; }
  // {x, y, h} of the camera.
  const std::array<float, 3>& GetCamera() const { return camera_; }

  int32_t id_ = 0;
  bool perspective_ = false;
  std::array<float, 3> camera_{};

 private:
  std::array<int32_t, 4> rect_{};
};

using ViewportPtr = std::shared_ptr<Viewport>;

}  // namespace game
