#pragma once
// The ordered list of touch surfaces (first drawn first). Here: the list and
// the key-down and key-up hooks of presses made from code.
//
// UI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/SurfaceBase.h"

namespace orvel {

class SurfaceManagerBase {
 public:
  virtual ~SurfaceManagerBase() = default;

  std::vector<std::shared_ptr<SurfaceBase>>& GetSurfaceList() { return surfaceList_; }

  // Forwards to every surface from the last (topmost) to the first.
  void OnKeyDown(int32_t key) {
    for (auto it = surfaceList_.rbegin(); it != surfaceList_.rend(); ++it) (*it)->OnKeyDown(key);
  }
  // Surfaces have no key-up operation: nothing is forwarded.
  void OnKeyUp(int32_t /*key*/) {}

 private:
  std::vector<std::shared_ptr<SurfaceBase>> surfaceList_;
};

}  // namespace orvel
