#pragma once
// A thing placed in a scene: x across, y depth towards the viewer, h height
// above the ground.

#include <memory>

namespace game {

class Viewport;

class GameObject {
 public:
  virtual ~GameObject() = default;

  // The view the object is shown in; empty when it is in none.
  virtual std::shared_ptr<Viewport> GetViewport() const = 0;

  float x_ = 0;
  float y_ = 0;
  float h_ = 0;
  // The height without the idle bob.
  float baseH_ = 0;
};

}  // namespace game
