#pragma once
// A bench whose screens draw the demo content's pictures on the software
// screen: the render device and the materials start afresh (a screen keeps
// cameras of the device it is made on), the build's picture packs and the
// game view's own pictures (its arrows and sliders) load as the boot loads
// them, and g_ is a drawing context begun on the GUI group.
// Bench is the bench it extends (the menu bench or one built on it).

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/host/Frame.h"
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
  // The picture under a strip of labelHeight that names it in 12 points, as
  // the contact sheets label their cells (the screen is cleared for the
  // strip).
  engine::FrameImage Labelled(const std::string& label, const engine::FrameImage& shot, int32_t labelHeight = 16) {
    Clear();
    g_.SetColor(230, 230, 236);
    g_.PushFont(12);
    g_.DrawString(orvel::String::FromUtf8(label), 3.0f, 2.0f, orvel::Graphics::ANCHOR_LEFT | orvel::Graphics::ANCHOR_TOP);
    g_.PopFont();
    const engine::FrameImage strip = CaptureScreen(shot.Width(), labelHeight);
    engine::FrameImage cell(shot.Width(), labelHeight + shot.Height());
    for (int32_t y = 0; y < strip.Height(); ++y) std::copy_n(strip.Row(y), strip.Stride(), cell.Row(y));
    for (int32_t y = 0; y < shot.Height(); ++y) std::copy_n(shot.Row(y), shot.Stride(), cell.Row(labelHeight + y));
    return cell;
  }

  orvel::Graphics g_;
};

}  // namespace gametest
