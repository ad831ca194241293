#pragma once
// One view of a battle or field scene: its id, its place on the screen and
// its camera, through which perspective views project their scene points.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/sys/Array.h"

namespace game {

class Field;
class FieldUnit;
class Fighter;

class Viewport : public std::enable_shared_from_this<Viewport> {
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

  // --- set-up and scene steps (Viewport.cpp) ---
  enum class ViewTypes : int32_t { Command = 0, Battle = 1 };
  // Shows exactly the units (each bound to this view, its fighter's trail
  // reset), keeps the rectangle in percent of the view screen, places the
  // camera (following stops), resets the scroll and the lightning; a
  // running shake stays. The view must be held by a shared pointer for the
  // units to find it. Without visible the view is shown.
  Viewport& Init(const std::vector<std::shared_ptr<FieldUnit>>& units, int32_t xp, int32_t yp, int32_t wp,
                 int32_t hp, bool perspective, float camX, float camY, float camH, int32_t scrollSpeed,
                 ViewTypes viewType) {
    return Init(units, xp, yp, wp, hp, perspective, camX, camY, camH, scrollSpeed, true, viewType);
  }
  Viewport& Init(const std::vector<std::shared_ptr<FieldUnit>>& units, int32_t xp, int32_t yp, int32_t wp,
                 int32_t hp, bool perspective, float camX, float camY, float camH, int32_t scrollSpeed, bool visible,
                 ViewTypes viewType);
  // Whether the view is drawn and moved.
  void SetVisible(bool visible) { visible_ = visible; }
  bool visible_ = true;
  void AddUnit(const std::shared_ptr<FieldUnit>& unit);
  void RemoveAllUnits();
  void SetViewportRatio(int32_t xp, int32_t yp, int32_t wp, int32_t hp) {
    viewRatio_ = {xp, yp, wp, hp};
    isViewRatio_ = true;
  }
  // The camera follows the fighter at the offset {x, y, h} while follow.
  void SetCameraFollow(std::shared_ptr<Fighter> target, float x, float y, float h, bool follow) {
    cameraTarget_ = std::move(target);
    cameraFollowOffset_ = {x, y, h};
    isCameraFollow_ = follow;
  }
  std::shared_ptr<Fighter> cameraTarget_;
  std::array<float, 3> cameraFollowOffset_{};
  void SetCamera(float x, float y, float h) {
    camera_ = {x, y, h};
    isCameraFollow_ = false;
  }
  // One scene step: BeginUpdate at its start, EndUpdate at its end (which
  // does nothing without a BeginUpdate): the scroll advances by
  // scrollSpeed_ and a shake ages.
  void BeginUpdate();
  void EndUpdate();
  std::array<int32_t, 4> viewRatio_{};
  bool isViewRatio_ = true;
  ViewTypes viewType_ = ViewTypes::Command;
  bool update_ = false;
  float scrollLast_ = 0;
  bool isCameraFollow_ = false;
  int32_t altitudeMinOffset_ = 0;
  // The view faces the player's side (the command phase's player view).
  bool dir_ = false;
  // --- end of set-up and scene steps ---

 private:
  std::array<int32_t, 4> rect_{};
};

using ViewportPtr = std::shared_ptr<Viewport>;

}  // namespace game
