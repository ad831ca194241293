// The program: the framework's application component running the engine's
// frame loop, with the viewer's test scene as its first screen, in a
// phone-shaped portrait window or headless:
//   skybase [--headless] [--frames N] [--screenshot out.png] [--width W]
//           [--height H] [--window WxH]
// Headless runs N frames (default 1) on a virtual clock; --screenshot writes
// the last frame.

#include <iostream>
#include <memory>
#include <string>

#include "app/common/RunCommand.h"
#include "app/viewer/ViewerScene.h"
#include "engine/font/FreeTypeFont.h"
#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"

namespace {

// The viewer's scene as a form: it follows the pointer in its update and
// draws itself in its draw.
class SceneForm final : public orvel::FormBase {
 public:
  SceneForm() : orvel::FormBase(0), scene_(engine::FontSettings::GetDefaultPath()) {}
  bool Init() override {
    scene_.OnComponentCreate();
    return true;
  }
  bool Update() override {
    scene_.OnFrameUpdate();
    return true;
  }
  void Draw(orvel::Graphics&) override { scene_.OnGuiEvent(engine::GuiEvent{}); }

 private:
  viewer::ViewerScene scene_;
};

// The one surface: the whole screen, showing the form stack.
class GameSurface final : public orvel::SurfaceBase {
 public:
  explicit GameSurface(orvel::FormManagerBase& forms) : forms_(forms) {}
  void Draw(orvel::Graphics& g) override { forms_.Draw(g); }
  bool IsGameSurface() override { return true; }

 private:
  orvel::FormManagerBase& forms_;
};

class Surfaces final : public orvel::SurfaceManagerBase {
 public:
  explicit Surfaces(orvel::FormManagerBase& forms) { GetSurfaceList().push_back(std::make_shared<GameSurface>(forms)); }
  void AdjustSurfaceLayout() override {
    GetSurfaceList().front()->SetSize(engine::Engine::GetScreenWidth(), engine::Engine::GetScreenHeight());
  }
};

class Main final : public orvel::IApplication {
 public:
  Main() { Init(this); }
  ~Main() override {
    orvel::Canvas::GetInstance().SetSurfaceManager(nullptr);
    Init(nullptr);
  }

  const orvel::Config::Overrides* GetConfiguration() const override {
    static const orvel::Config::Overrides config{
        {u"OMBRA_EDITOR", false}, {u"APPLI_NAME", orvel::String(u"Skybase")},
        {u"GUI_DIALOG", true},    {u"GUI_INPUTPANEL", true},
    };
    return &config;
  }
  void OnCreate() override {
    SetViewport(240, 280);
    orvel::Canvas::GetInstance().SetSurfaceManager(&surfaces_);
    forms_.Push(std::make_shared<SceneForm>());
  }
  void OnUpdate() override { forms_.Execute(); }
  void OnDraw() override { forms_.OnDraw(); }

 private:
  orvel::FormManagerBase forms_;
  Surfaces surfaces_{forms_};
};

}  // namespace

int main(int argc, char** argv) {
  app::RunCommand defaults;
  defaults.width = 540;  // a phone's portrait screen
  defaults.height = 960;
  defaults.windowWidth = 360;
  defaults.windowHeight = 640;
  const auto command = app::ParseRunCommand("skybase", argc, argv, defaults);
  if (!command) return 2;
  try {
    Main application;
    return app::Run("skybase", application, *command, "Skybase");
  } catch (const std::exception& e) {
    std::cerr << "skybase: " << e.what() << "\n";
    return 1;
  }
}
