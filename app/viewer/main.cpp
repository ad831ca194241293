// The engine viewer. Shows the test scene in a window, or runs headless:
//   viewer [--width W] [--height H] [--window WxH] [--frames N]
//          [--screenshot out.png] [--font path] [--headless]
// Headless runs N frames (default 1) on a virtual clock; --screenshot writes
// the last frame. In a window --frames limits the run and --screenshot writes
// the window as shown when the run ends.

#include <charconv>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "app/viewer/ViewerScene.h"
#include "engine/font/FreeTypeFont.h"
#include "engine/host/Host.h"

namespace {

struct Args {
  bool headless = false;
  int32_t frames = -1;
  int32_t width = 960, height = 540;
  int32_t windowWidth = 0, windowHeight = 0;
  std::string screenshot;
  std::string font = engine::FontSettings::GetDefaultPath();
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
  std::cerr << "viewer: " << problem << "\n"
            << "usage: viewer [--headless] [--frames N] [--screenshot out.png] [--width W] [--height H]\n"
            << "              [--window WxH] [--font path]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--headless") {
      a.headless = true;
    } else if (arg == "--frames") {
      if (!value(v) || !ParseInt(v, 0, 100000000, a.frames)) return Usage("--frames needs a count");
    } else if (arg == "--width") {
      if (!value(v) || !ParseInt(v, 1, 4096, a.width)) return Usage("--width needs 1 to 4096");
    } else if (arg == "--height") {
      if (!value(v) || !ParseInt(v, 1, 4096, a.height)) return Usage("--height needs 1 to 4096");
    } else if (arg == "--window") {
      if (!value(v) || !ParseSize(v, a.windowWidth, a.windowHeight)) return Usage("--window needs WxH");
    } else if (arg == "--screenshot") {
      if (!value(v) || v.empty()) return Usage("--screenshot needs a path");
      a.screenshot = v;
    } else if (arg == "--font") {
      if (!value(v) || v.empty()) return Usage("--font needs a path");
      a.font = v;
    } else {
      return Usage("unknown argument " + std::string(arg));
    }
  }

  try {
    viewer::ViewerScene scene(a.font);
    engine::Host host(scene);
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
      o.title = "Skybase viewer";
      o.screenshots = shots;
      host.RunWindowed(o);
    }
  } catch (const std::exception& e) {
    std::cerr << "viewer: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
