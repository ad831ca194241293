#pragma once
// One touch area that a screen registers on a surface while it draws: an id,
// a rectangle in the surface's local units, the value handed back on touch
// (by convention a kind in the high 16 bits, an index in the low 16) and an
// optional TouchOption. Areas are pooled per surface and live for one
// registration pass unless a touch (the surface locks them) or an offscreen
// image (hasCount) holds them.
//
// Two areas with the same id and value are the same area from frame to
// frame: touch points and event look-ups compare keys (GetKey).

#include <cstdint>
#include <limits>
#include <memory>

#include "framework/app/TouchOption.h"

namespace orvel {

class SurfaceBase;
class UIComponent;

class TouchComponent {
 public:
  static constexpr int32_t PAINT_UNSET = std::numeric_limits<int32_t>::max();

  TouchComponent() = default;
  // Copies the area; the option is copied as TouchOption(copy). Locked, no
  // hold.
  TouchComponent(const TouchComponent& other);
  TouchComponent& operator=(const TouchComponent&) = delete;

  void Init();
  void SetPaint(int32_t px, int32_t py) { paintX = px; paintY = py; }
  void SetPaint(int32_t px, int32_t py, int32_t frame) { SetPaint(px, py); paintFrame = frame; }

  int64_t GetKey() const { return GetKey(id, value); }
  static int64_t GetKey(int32_t id, int32_t value) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) | static_cast<uint32_t>(value));
  }
  static int32_t GetId(int64_t key) { return static_cast<int32_t>(static_cast<uint64_t>(key) >> 32); }
  static int32_t GetValue(int64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key)); }

  bool Check(int32_t bit) const { return option != nullptr && option->Check(bit); }
  // 3 top, 2 max, 0 min (from the option's flag alone), else 1, or -10 while
  // an offscreen image holds the area.
  int32_t GetPriority() const;
  // The half-open rectangle test in local units.
  bool Contains(int32_t px, int32_t py) const { return x <= px && px < x + width && y <= py && py < y + height; }

  SurfaceBase* surface_ = nullptr;  // not owned: the surface owns its pool
  int32_t id = -1;
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t value = 0;
  TouchOption::Ptr option;
  int32_t paintX = PAINT_UNSET;
  int32_t paintY = PAINT_UNSET;
  int32_t paintFrame = 0;
  bool isLock = false;
  int32_t hasCount = 0;
  // The UI component that was current when the area was registered.
  std::weak_ptr<UIComponent> component;
};

using TouchComponentPtr = std::shared_ptr<TouchComponent>;

}  // namespace orvel
