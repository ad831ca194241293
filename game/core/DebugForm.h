#pragma once
// Development switches: whether the emblems of the depth-sorted lists are
// looked up with their surface value (off draws every emblem with surface 0).

namespace game {

class DebugForm {
 public:
  static inline bool SURFACE_ENABLE = true;
};

}  // namespace game
