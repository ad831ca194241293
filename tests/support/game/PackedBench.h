#pragma once
// A bench whose screens draw the demo content's pictures on the software
// screen: the render device and the materials start afresh (a screen keeps
// cameras of the device it is made on), the build's picture packs and the
// game view's own pictures (its arrows and sliders) load as the boot loads
// them, and g_ is a drawing context begun on the GUI group.
// Bench is the bench it extends (the menu bench or one built on it).

#include "engine/render/RenderDevice.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/core/SurfaceManager.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {

template <class Bench>
class PackedBench : public Bench {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    Bench::SetUp();
    if (this->HasFatalFailure()) return;
    LoadPicturePacks(this->App(), BuiltAssets());
    game::SurfaceManager::LoadImages();
    orvel::Graphics::InitGUIGroup();
    g_.Init();
  }
  void TearDown() override {
    g_.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    Bench::TearDown();
    // The view's and the pad's pictures outlive a bench; a bench without
    // them must not find them.
    game::GamePad::ResetForTest();
    game::GameView::ResetForTest();
  }
  // The screen cleared to opaque black and the context begun afresh.
  void Clear() {
    ClearScreen();
    g_.Init();
  }

  orvel::Graphics g_;
};

}  // namespace gametest
