#pragma once
// The game's surface as a test sees it: one surface the size of the screen
// whose drawing is the form stack's, so the form manager's repaint draws the
// forms inside the touch registration, as the game's view does.

#include <memory>

#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"

namespace testsupport {

class FormSurface final : public orvel::SurfaceBase {
 public:
  explicit FormSurface(orvel::FormManagerBase& forms) : forms_(forms) {}
  void Draw(orvel::Graphics& g) override { forms_.Draw(g); }
  bool IsGameSurface() override { return true; }

 private:
  orvel::FormManagerBase& forms_;
};

// Holds one FormSurface, laid out over the whole (width x height) screen.
class FormSurfaceManager final : public orvel::SurfaceManagerBase {
 public:
  FormSurfaceManager(orvel::FormManagerBase& forms, int32_t width, int32_t height)
      : surface_(std::make_shared<FormSurface>(forms)), width_(width), height_(height) {
    GetSurfaceList().push_back(surface_);
  }
  void AdjustSurfaceLayout() override { surface_->SetSize(width_, height_); }
  FormSurface& Surface() { return *surface_; }

 private:
  std::shared_ptr<FormSurface> surface_;
  int32_t width_, height_;
};

}  // namespace testsupport
