// The program: the framework's application component running the engine's
// frame loop, with the viewer's test scene as its first screen, in a
// phone-shaped portrait window or headless:
//   skybase [--headless] [--frames N] [--screenshot out.png] [--width W]
//           [--height H] [--window WxH]
// Headless runs N frames (default 1) on a virtual clock; --screenshot writes
// the last frame.

#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/viewer/ViewerScene.h"
#include "engine/font/FreeTypeFont.h"
#include "engine/host/Host.h"
#include "framework/app/IApplication.h"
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

class Main final : public orvel::IApplication {
 public:
  Main() { Init(this); }
  ~Main() override { Init(nullptr); }

  const orvel::Config::Overrides* GetConfiguration() const override {
    static const orvel::Config::Overrides config{
        {u"OMBRA_EDITOR", false}, {u"APPLI_NAME", orvel::String(u"Skybase")},
        {u"GUI_DIALOG", true},    {u"GUI_INPUTPANEL", true},
    };
    return &config;
  }
  void OnCreate() override {
    SetViewport(240, 280);
    forms_.Push(std::make_shared<SceneForm>());
  }
  void OnUpdate() override { forms_.Execute(); }
  void OnDraw() override { forms_.OnDraw(); }

 private:
  orvel::FormManagerBase forms_;
};

struct Args {
  bool headless = false;
  int32_t frames = -1;
  int32_t width = 540, height = 960;  // a phone's portrait screen
  int32_t windowWidth = 360, windowHeight = 640;
  std::string screenshot;
};

bool ParseInt(std::string_view s, int32_t lo, int32_t hi, int32_t& out) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool ParseSize(std::string_view s, int32_t& w, int32_t& h) {
  const auto x = s.find('x');
  return x != std::string_view::npos && ParseInt(s.substr(0, x), 1, 8192, w) &&
         ParseInt(s.substr(x + 1), 1, 8192, h);
}

int Usage(const std::string& problem) {
  std::cerr << "skybase: " << problem << "\n"
            << "usage: skybase [--headless] [--frames N] [--screenshot out.png] [--width W] [--height H]\n"
            << "               [--window WxH]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string_view v;
    const auto value = [&] {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    if (arg == "--headless") {
      a.headless = true;
    } else if (arg == "--frames") {
      if (!value() || !ParseInt(v, 0, 100000000, a.frames)) return Usage("--frames needs a count");
    } else if (arg == "--width") {
      if (!value() || !ParseInt(v, 1, 4096, a.width)) return Usage("--width needs 1 to 4096");
    } else if (arg == "--height") {
      if (!value() || !ParseInt(v, 1, 4096, a.height)) return Usage("--height needs 1 to 4096");
    } else if (arg == "--window") {
      if (!value() || !ParseSize(v, a.windowWidth, a.windowHeight)) return Usage("--window needs WxH");
    } else if (arg == "--screenshot") {
      if (!value() || v.empty()) return Usage("--screenshot needs a path");
      a.screenshot = v;
    } else {
      return Usage("unknown argument " + std::string(arg));
    }
  }
  try {
    Main app;
    engine::Host host(app);
    std::vector<engine::ScreenshotRequest> shots;
    if (!a.screenshot.empty()) shots.push_back({-1, a.screenshot});
    if (a.headless) {
      engine::HeadlessOptions o;
      o.frames = a.frames < 0 ? 1 : a.frames;
      o.width = a.width;
      o.height = a.height;
      o.screenshots = shots;
      host.RunHeadless(o);
    } else {
      engine::WindowOptions o;
      o.frames = a.frames;
      o.width = a.width;
      o.height = a.height;
      o.windowWidth = a.windowWidth;
      o.windowHeight = a.windowHeight;
      o.title = "Skybase";
      o.screenshots = shots;
      host.RunWindowed(o);
    }
  } catch (const std::exception& e) {
    std::cerr << "skybase: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
