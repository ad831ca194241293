#pragma once
// A world for the framework's screens: a virtual clock, the test
// application (its UI thread the test's), a fresh canvas and language, the
// render device at the engine's screen size and one form manager. Frames
// run as the host runs them; Render paints the stack headless and writes
// the software device's screen as a PNG.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/host/Engine.h"
#include "engine/host/Png.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/lang/Language.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace formstest {

using namespace orvel;

class ScreenWorld {
 public:
  // Screens are drawn on the engine's 960 by 540 screen at a UI scale of
  // 200 (480 by 270 design units).
  ScreenWorld()
      : clock_(std::make_shared<sys::VirtualClock>(1'000'000)), scoped_(clock_),
        app_(std::make_unique<testsupport::TestApplication>()) {
    engine::Engine::ResetForTest();
    engine::RenderDevice::ResetForTest();
    engine::RenderDevice::Instance().SetScreenSize(engine::Engine::GetScreenWidth(), engine::Engine::GetScreenHeight());
    MaterialManager::ResetForTest();
    Canvas::ResetForTest();
    Language::ResetForTest();
    app_->SetScaleRatio(200);
    fm_ = std::make_unique<FormManagerBase>();
  }
  ~ScreenWorld() {
    fm_.reset();
    Canvas::ResetForTest();
    MaterialManager::ResetForTest();
    Language::ResetForTest();
    app_.reset();
    engine::Engine::ResetForTest();
  }

  // The queue, the frame update, then the repaint's re-arming of drawn forms.
  void Frame() {
    app_->SetTotalFrames(++frames_);
    app_->ExecuteUIMethods();
    fm_->Execute();
    for (const FormPtr& form : fm_->GetForms()) {
      if (form->GetProcessMode() == FormManagerBase::MODE_DRAW) form->SetProcessMode(FormManagerBase::MODE_PREUPDATE);
    }
  }
  // A key click seen by the next frame's update, then a frame without it
  // (a key held over two frames pulses once).
  void Press(int32_t key) {
    Canvas::GetInstance().KeyClick(key);
    Frame();
    Frame();
  }
  // Paints the stack and writes the screen to `path` (under the test's
  // temporary folder unless SKYBASE_SCREEN_PNG_DIR names a folder to keep
  // them in).
  std::filesystem::path Render(const std::string& name) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    Graphics::InitGUIGroup();
    Canvas& canvas = Canvas::GetInstance();
    Graphics* g = canvas.BeginPaint();
    if (g != nullptr) {
      // Design units to pixels, as the game's surface draws.
      g->Scale(app_->GetScaleRatio(false));
      fm_->Draw(*g);
      canvas.EndPaint();
    }
    Graphics::EndGUIGroup();
    const auto& screen = engine::RenderDevice::Instance().GetScreen();
    const char* keep = std::getenv("SKYBASE_SCREEN_PNG_DIR");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : temp_.Path();
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / (name + ".png");
    engine::WritePng(path.string(),
                     engine::FrameView{screen->GetWidth(), screen->GetHeight(), screen->GetWidth() * 4,
                                       reinterpret_cast<const uint8_t*>(screen->Data()), true});
    return path;
  }
  // The share of lit (non-black) pixels of the last render, 0 to 1.
  static double LitShare() {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    const std::size_t n = static_cast<std::size_t>(s->GetWidth()) * static_cast<std::size_t>(s->GetHeight());
    std::size_t lit = 0;
    for (std::size_t i = 0; i < n; ++i) lit += (s->Data()[i].r | s->Data()[i].g | s->Data()[i].b) != 0 ? 1 : 0;
    return static_cast<double>(lit) / static_cast<double>(n);
  }

  std::shared_ptr<sys::VirtualClock> clock_;
  sys::ScopedClock scoped_;
  testsupport::TempFolder temp_;
  std::unique_ptr<testsupport::TestApplication> app_;
  std::unique_ptr<FormManagerBase> fm_;
  int32_t frames_ = 0;
};

// The same world as a fixture.
class ScreenFixture : public ::testing::Test {
 protected:
  ScreenWorld world_;
  FormManagerBase& fm_ = *world_.fm_;
  void Frame() { world_.Frame(); }
  void Press(int32_t key) { world_.Press(key); }
  std::filesystem::path Render(const std::string& name) { return world_.Render(name); }
};

// Config::GUI_DIALOG for one scope.
class GuiDialogs {
 public:
  explicit GuiDialogs(bool on) : saved_(Config::GUI_DIALOG.load()) { Config::GUI_DIALOG = on; }
  ~GuiDialogs() { Config::GUI_DIALOG = saved_; }
  GuiDialogs(const GuiDialogs&) = delete;
  GuiDialogs& operator=(const GuiDialogs&) = delete;

 private:
  bool saved_;
};

}  // namespace formstest
