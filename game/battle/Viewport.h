#pragma once
// One view of a battle or field scene: its id, its place on the screen and
// its camera, through which perspective views project their scene points.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"

namespace game {

class Field;
class FieldUnit;

class Viewport {
 public:
  static constexpr int32_t CAM_X = 0;
  static constexpr int32_t CAM_Y = 1;
  static constexpr int32_t CAM_H = 2;
  // Entries of lightnings_: {kind, frame, x, y, age, ratio}; kind 1 is a
  // bolt, any other a spark; ratio is the parallax percent of a distant
  // bolt, 0 near.
  static constexpr int32_t LIGHTNING_KIND = 0;
  static constexpr int32_t LIGHTNING_FRAME = 1;
  static constexpr int32_t LIGHTNING_X = 2;
  static constexpr int32_t LIGHTNING_Y = 3;
  static constexpr int32_t LIGHTNING_AGE = 4;
  static constexpr int32_t LIGHTNING_RATIO = 5;
  static constexpr int32_t LIGHTNING_BOLT = 1;

  Viewport() = default;

  void SetViewportRect(int32_t x, int32_t y, int32_t width, int32_t height) { rect_ = {x, y, width, height}; }
  // {x, y, width, height} on the screen.
  const std::array<int32_t, 4>& GetViewRect() const { return rect_; }
  // {x, y, h} of the camera.
  const std::array<float, 3>& GetCamera() const { return camera_; }

  int32_t id_ = 0;
  bool perspective_ = false;
  std::array<float, 3> camera_{};
  // The point the camera looks at, {x, y, h}.
  std::array<float, 3> cameraAt_{};
  // Horizontal scroll added to the camera x.
  float scroll_ = 0;
  // Depth extent of the ground.
  int32_t groundWidth_ = 0;
  // How far the scene scrolls along x per frame.
  int32_t scrollSpeed_ = 0;
  // Starts a camera shake unless a stronger one runs.
  void SetShake(int32_t scale) {
    if (shake_ && shakeScale_ > scale) return;
    shake_ = true;
    shakeScale_ = scale;
    shakeFrame_ = 0;
  }
  bool shake_ = false;
  int32_t shakeScale_ = 0;
  int32_t shakeFrame_ = 0;
  std::shared_ptr<Field> field_;
  std::vector<std::shared_ptr<FieldUnit>> units_;
  std::vector<sys::Array<int32_t>> lightnings_;

 private:
  std::array<int32_t, 4> rect_{};
};

using ViewportPtr = std::shared_ptr<Viewport>;

}  // namespace game
