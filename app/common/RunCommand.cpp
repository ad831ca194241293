#include "app/common/RunCommand.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <vector>

#include "engine/host/Host.h"

namespace app {

namespace {

bool parseInt(std::string_view s, int32_t lo, int32_t hi, int32_t& out) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// FRAME:X:Y, each a non-negative integer.
bool parseTap(std::string_view s, Tap& tap) {
  const auto a = s.find(':');
  if (a == std::string_view::npos) return false;
  const auto b = s.find(':', a + 1);
  if (b == std::string_view::npos) return false;
  return parseInt(s.substr(0, a), 0, 100000000, tap.frame) && parseInt(s.substr(a + 1, b - a - 1), 0, 8191, tap.x) &&
         parseInt(s.substr(b + 1), 0, 8191, tap.y);
}

bool parseSize(std::string_view s, int32_t& w, int32_t& h) {
  const auto x = s.find('x');
  return x != std::string_view::npos && parseInt(s.substr(0, x), 1, 8192, w) &&
         parseInt(s.substr(x + 1), 1, 8192, h);
}

std::nullopt_t usage(std::string_view program, bool withFont, const std::string& problem) {
  const std::string indent(program.size() + 8, ' ');
  std::cerr << program << ": " << problem << "\n"
            << "usage: " << program << " [--headless] [--frames N] [--screenshot out.png] [--width W] [--height H]\n"
            << indent << "[--window WxH] [--tap FRAME:X:Y]..." << (withFont ? " [--font path]" : "") << "\n"
            << "--tap (headless, repeatable) taps at X:Y in screen points, origin top left, at frame FRAME\n";
  return std::nullopt;
}

}  // namespace

std::optional<RunCommand> ParseRunCommand(std::string_view program, int argc, const char* const* argv,
                                          RunCommand defaults) {
  RunCommand a = std::move(defaults);
  const bool withFont = !a.font.empty();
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
      if (!value() || !parseInt(v, 0, 100000000, a.frames)) return usage(program, withFont, "--frames needs a count");
    } else if (arg == "--width") {
      if (!value() || !parseInt(v, 1, 4096, a.width)) return usage(program, withFont, "--width needs 1 to 4096");
    } else if (arg == "--height") {
      if (!value() || !parseInt(v, 1, 4096, a.height)) return usage(program, withFont, "--height needs 1 to 4096");
    } else if (arg == "--window") {
      if (!value() || !parseSize(v, a.windowWidth, a.windowHeight)) {
        return usage(program, withFont, "--window needs WxH");
      }
    } else if (arg == "--screenshot") {
      if (!value() || v.empty()) return usage(program, withFont, "--screenshot needs a path");
      a.screenshot = v;
    } else if (arg == "--tap") {
      Tap tap;
      if (!value() || !parseTap(v, tap)) return usage(program, withFont, "--tap needs FRAME:X:Y");
      a.taps.push_back(tap);
    } else if (withFont && arg == "--font") {
      if (!value() || v.empty()) return usage(program, withFont, "--font needs a path");
      a.font = v;
    } else {
      return usage(program, withFont, "unknown argument " + std::string(arg));
    }
  }
  if (!a.taps.empty() && !a.headless) return usage(program, withFont, "--tap needs --headless");
  for (const Tap& t : a.taps) {
    if (t.x >= a.width || t.y >= a.height) {
      return usage(program, withFont,
                   "--tap " + std::to_string(t.x) + ":" + std::to_string(t.y) + " is outside the " +
                       std::to_string(a.width) + "x" + std::to_string(a.height) + " screen");
    }
  }
  return a;
}

engine::InputScript TapScript(const std::vector<Tap>& taps, int32_t screenHeight) {
  // In frame order, so a finger lifted at frame F is lifted before a tap of F
  // puts it down again.
  std::vector<Tap> ordered = taps;
  std::stable_sort(ordered.begin(), ordered.end(), [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
  engine::InputScript script;
  for (const Tap& t : ordered) {
    // Screen point Y (down from the top) is engine y = height - Y, so the GUI
    // sees the pointer at Y again.
    const auto x = static_cast<float>(t.x);
    const auto y = static_cast<float>(screenHeight - t.y);
    script.TouchBegin(t.frame, 0, x, y).TouchEnd(t.frame + 1, 0, x, y);
  }
  return script;
}

int Run(std::string_view program, engine::Component& component, const RunCommand& command,
        const std::string& title) {
  try {
    engine::Host host(component);
    std::vector<engine::ScreenshotRequest> shots;
    if (!command.screenshot.empty()) shots.push_back({-1, command.screenshot});
    if (command.headless) {
      engine::HeadlessOptions o;
      o.frames = command.frames < 0 ? 1 : command.frames;
      o.width = command.width;
      o.height = command.height;
      o.screenshots = shots;
      o.script = TapScript(command.taps, command.height);
      host.RunHeadless(o);
    } else {
      engine::WindowOptions o;
      o.frames = command.frames;
      o.width = command.width;
      o.height = command.height;
      o.windowWidth = command.windowWidth;
      o.windowHeight = command.windowHeight;
      o.title = title;
      o.screenshots = shots;
      host.RunWindowed(o);
    }
  } catch (const std::exception& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
