#pragma once
// One camera onto the field: a rectangle of the screen, the field units
// shown through it, a camera {x, y, h} in field coordinates and its motion
// per frame (following a target with easing, a scroll counter, a decaying
// vertical shake), and the lightning flashes of a thunder field. The view
// draws nothing itself: its users read its rectangle, camera, scroll and
// lists and draw through them.
//
// Per frame: BeginUpdate, then the owner's logic, then EndUpdate. UI thread
// only; views are held by shared pointers so that their units can find
// them.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"

namespace game {

class Field;
class FieldUnit;
class GameObject;

class Viewport : public std::enable_shared_from_this<Viewport> {
 public:
  // The side the view faces. Its values differ from Fighter's directions,
  // so the two are separate types.
  enum Direction : int32_t { DIR_LEFT = 0, DIR_RIGHT = 1 };
  static constexpr int32_t DEFAULT_SCROLL_SPEED = 8;
  static constexpr int32_t CAM_X = 0;
  static constexpr int32_t CAM_Y = 1;
  static constexpr int32_t CAM_H = 2;
  // A camera this high or higher looks at the sky.
  static constexpr float SKY_HEIGHT = 1500;
  // Lightning records, int[LIGHTNING_END]: {type, picture class, x, y, age
  // in frames, scroll}. Scroll 0 places the record in field coordinates;
  // scroll 1 makes x an offset from the view's centre from which the
  // renderer takes a hundredth of (camera x + scroll_).
  static constexpr int32_t LIGHTNINGTYPE_SPARK = 0;
  static constexpr int32_t LIGHTNINGTYPE_THUNDER = 1;
  static constexpr int32_t LIGHTNING_TYPE = 0;
  static constexpr int32_t LIGHTNING_CLASS = 1;
  static constexpr int32_t LIGHTNING_X = 2;
  static constexpr int32_t LIGHTNING_Y = 3;
  static constexpr int32_t LIGHTNING_FRAME = 4;
  static constexpr int32_t LIGHTNING_SCROLL = 5;
  static constexpr int32_t LIGHTNING_END = 6;
  enum class ViewTypes : int32_t { Command = 0, Battle = 1 };

  // The number the next view takes as its id_.
  static inline std::atomic<int32_t> VIEWPORT_NUMBER{0};

  Viewport() : Viewport(nullptr) {}
  explicit Viewport(std::shared_ptr<Field> field);

  // --- set-up ---
  // In this order: the units replaced, the rectangle kept in percent of
  // the view screen, the camera placed (following stops), perspective,
  // scroll reset, view type, visibility, altitudeMinOffset_ -40, no
  // lightning. A running shake stays.
  Viewport& Init(const std::vector<std::shared_ptr<FieldUnit>>& units, int32_t xp, int32_t yp, int32_t wp,
                 int32_t hp, bool perspective, float camX, float camY, float camH, int32_t scrollSpeed,
                 ViewTypes viewType) {
    return Init(units, xp, yp, wp, hp, perspective, camX, camY, camH, scrollSpeed, true, viewType);
  }
  Viewport& Init(const std::vector<std::shared_ptr<FieldUnit>>& units, int32_t xp, int32_t yp, int32_t wp,
                 int32_t hp, bool perspective, float camX, float camY, float camH, int32_t scrollSpeed, bool visible,
                 ViewTypes viewType);

  // --- units ---
  // A unit of the player's side turns the view to the right, any other to
  // the left; the unit is bound to this view and its fighter's vapour trail
  // restarts. Null units are ignored.
  void AddUnit(const std::shared_ptr<FieldUnit>& unit);
  void AddUnits(const std::vector<std::shared_ptr<FieldUnit>>& units);
  void RemoveUnit(const std::shared_ptr<FieldUnit>& unit);
  void RemoveAllUnits();
  void SetUnits(const std::vector<std::shared_ptr<FieldUnit>>& units);
  void SetUnit(const std::shared_ptr<FieldUnit>& unit);

  // --- rectangle ---
  void SetViewportRatio(int32_t xp, int32_t yp, int32_t wp, int32_t hp) {
    viewRatio_ = {xp, yp, wp, hp};
    isViewRatio_ = true;
  }
  void SetViewportRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    viewRatio_ = {x, y, width, height};
    isViewRatio_ = false;
  }
  // {x, y, width, height} on the screen: the pixel rectangle, or the
  // percentages of the bottom form's view screen (GetViewScreen), edges
  // rounded so that neighbouring views share them.
  std::array<int32_t, 4> GetViewRect() const;
  // The view screen the percentages refer to: the battle's or the base's
  // while it is the bottom form, else the whole game view.
  static std::array<int32_t, 4> GetViewScreen();
  int32_t GetAltitudeMin() const;

  // --- camera ---
  void SetCamera(float x, float y, float h) { SetCamera(nullptr, x, y, h); }
  // With a target the camera stands at the offset from the target's x, y
  // and base height. Following stops.
  void SetCamera(const std::shared_ptr<GameObject>& target, float x, float y, float h);
  void AddCamera(float addX, float addY, float addH);
  // Following starts toward the target (may be none) at the offset
  // {x, y, h}, or toward that point without a target; follow is the
  // divisor of each step. The camera stays put until the frame ends.
  void SetCameraFollow(const std::shared_ptr<GameObject>& target, float x, float y, float h, int32_t follow);
  void SetPerspective(bool perspective) { perspective_ = perspective; }
  void SetVisible(bool visible) { visible_ = visible; }
  // The camera with the shake applied (only the height shakes).
  std::array<float, 3> GetCamera() const;
  // The camera after one step of following; camera_ stays.
  std::array<float, 3> GetNextCameraPosition() const;
  bool IsSky() const { return camera_[CAM_H] >= SKY_HEIGHT; }

  // --- shake ---
  // Vibrates the device (when the setting is on and scale > 0) and starts
  // a shake unless a stronger one runs.
  void SetShake(int32_t scale);
  // The amplitude of a shake of scale at frame; the length follows the
  // running shake's scale.
  float GetCameraShakeScale(int32_t scale, int32_t frame) const;

  // --- frame ---
  void BeginUpdate();
  // Only after a BeginUpdate: the camera follows, the scroll advances (the
  // view's level trails, escape effects and scrolling effects move back
  // against it) and a thunder field's lightning ages and spawns.
  void EndUpdate();

  int32_t id_ = 0;
  std::shared_ptr<Field> field_;
  std::vector<std::shared_ptr<FieldUnit>> units_;
  std::array<int32_t, 4> viewRatio_{};
  bool isViewRatio_ = true;
  // The rectangle GetViewRect computed last.
  mutable std::array<int32_t, 4> viewRect_{};
  bool perspective_ = false;
  bool update_ = false;
  bool visible_ = true;
  Direction dir_ = DIR_RIGHT;
  // The background places the ground rows of this view with it.
  int32_t groundWidth_ = 60;
  int32_t altitudeMinOffset_ = 0;
  bool isShake_ = false;
  int32_t shakeScale_ = 0;
  int32_t shakeFrame_ = 0;
  int32_t scrollLast_ = 0;
  int32_t scroll_ = 0;
  int32_t scrollSpeed_ = 0;
  std::array<float, 3> camera_{};
  // A camera velocity the action scene adds each step while the view does
  // not follow, and a saved copy of it.
  std::array<float, 3> cameraSpeed_{};
  std::array<float, 3> cameraSpeedOrigin_{};
  // Not owned: a bullet that holds this view may be the target.
  std::weak_ptr<GameObject> cameraTarget_;
  // The offset from the target, or the point to move to without one.
  std::array<float, 3> cameraAt_{};
  int32_t cameraFollowSpeed_ = 1;
  bool isCameraFollow_ = false;
  std::vector<sys::Array<int32_t>> lightnings_;
  ViewTypes viewType_ = ViewTypes::Command;

 private:
  // The goal of following: the target's place plus cameraAt_, cameraAt_
  // without a target, the camera itself for a target of another view.
  std::array<float, 3> followGoal() const;
  void scrollObjects(int32_t diff);
  void updateLightning();
  // Following was given a target, which may have expired.
  bool hasTarget_ = false;
};

using ViewportPtr = std::shared_ptr<Viewport>;

}  // namespace game
