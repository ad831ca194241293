#pragma once
// Touch feedback: a short animation where the player touched (a ghost of the
// touched element that grows and fades within 400 ms), and the list of the
// running ones. Effect objects are pooled and never freed, so touches
// allocate nothing once the pool is as large as the most effects that ever
// ran together.
//
// UI thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {
class SurfaceBase;
class TouchComponent;
}  // namespace orvel

namespace game {

class TouchEffect {
 public:
  static constexpr int32_t ID_BUTTON = 0;
  static constexpr int32_t ID_ROOMOBJ = 1;
  static constexpr int32_t ID_FIELD_CELL = 2;
  static constexpr int32_t ID_FIELD_ARW = 3;
  static constexpr int32_t ID_CARD = 4;
  static constexpr int32_t ID_TARGET = 5;
  static constexpr int32_t ID_TAB = 6;
  static constexpr int32_t ID_LOT_BTN = 7;
  static constexpr int32_t ID_GRADATION_BOX = 8;
  static constexpr int32_t ID_PLANE = 9;
  // An effect ends at the first step 400 ms or more after its start.
  static constexpr int64_t LIFE_MILLIS = 400;

  // The image data of the kinds that redraw an image region: the drawn
  // width and height, then the source x, y, width and height.
  struct ImageArg {
    int32_t image = 0;
    std::array<float, 6> region{};
  };

  void Init(orvel::SurfaceBase* surface, int32_t id, float x, float y, const orvel::TouchComponent* component,
            std::any arg = {});
  // True when the effect has ended; otherwise moves it by its velocity.
  bool Frame();

  orvel::SurfaceBase* surface_ = nullptr;  // not owned: surfaces live for the process
  float x_ = 0, y_ = 0;
  float vx_ = 0, vy_ = 0;
  float ax_ = 0, ay_ = 0;
  int64_t time_ = 0;
  // The component key (id in the high 32 bits, value in the low 32), 0 none.
  int64_t key_ = 0;
  int32_t id_ = 0;
  std::any arg_;
  std::any var_;
  int64_t lastFrameTime_ = 0;
};

class TouchEffectManager {
 public:
  static TouchEffectManager& GetInstance();
  static void ResetForTest();

  // Starts an effect from the pool (a new object only when every pooled one
  // runs); callers may then set its arg_ and velocities.
  TouchEffect* AddEffect(orvel::SurfaceBase* surface, int32_t id, float x, float y,
                         const orvel::TouchComponent* component, std::any arg = {});
  void RemoveSurface(const orvel::SurfaceBase* surface);
  void RemoveId(int32_t id);
  void Clear() { effects_.clear(); }
  // Steps every running effect, last first, and drops the ended ones.
  void Frame();
  const std::vector<TouchEffect*>& Effects() const { return effects_; }
  size_t PoolSize() const { return effectsBuffer_.size(); }

 private:
  std::vector<std::unique_ptr<TouchEffect>> effectsBuffer_;
  std::vector<TouchEffect*> effects_;
};

}  // namespace game
