#pragma once
// A thing placed in a scene: x across, y depth towards the viewer, h height
// above the ground.

namespace game {

class GameObject {
 public:
  virtual ~GameObject() = default;

  float x_ = 0;
  float y_ = 0;
  float h_ = 0;
};

}  // namespace game
