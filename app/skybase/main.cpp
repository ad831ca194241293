// The program: the game's application (game::Main) in the engine's frame
// loop, starting on the boot screen, in a phone-shaped portrait window or
// headless:
//   skybase [--headless] [--frames N] [--screenshot out.png] [--width W]
//           [--height H] [--window WxH] [--tap FRAME:X:Y]...
//           [--key FRAME:KEY[:FRAMES]]... [--text FRAME:TEXT]... [--profile]
//           [--clock MS] [--record FILE [--record-run K]]
//           [--replay FILE [--run K] [--shots DIR]] [--service-profile FILE]
// Headless runs N frames (default 1) on a virtual clock; --screenshot writes
// the last frame; each --tap touches the screen at X:Y (screen points, origin
// top left) at frame FRAME, so a headless run can pass the terms window;
// each --key holds a key from frame FRAME for FRAMES frames; --profile prints
// the frames' mean and 99th-percentile time of update and repaint;
// --record writes the run (the window's input, or the scripted input
// headless) as a recording and --replay plays one, run after run when the
// player quit between them (app/common/RunCommand.h);
// --service-profile points the online client at the service the file names
// (the stand-in writes one), without it the client starts offline. The packaged
// files are read from SKYBASE_ASSETS_DIR (run.sh points it at the demo
// content the build writes), else from the build's own assets folder beside
// the program's folder, where the build writes them.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/common/RunCommand.h"
#include "app/skybase/ServiceProfile.h"
#include "engine/assets/PackagedAssets.h"
#include "game/core/Main.h"

namespace {

// The folder of packaged files; false (with the reason printed) when it
// holds none, since the game could only show its loading error then.
bool FindPackagedFiles() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* set = std::getenv("SKYBASE_ASSETS_DIR"); !set || !*set) {
    // The program is <build>/app/skybase/skybase; the build writes <build>/assets.
    const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path().parent_path() / "assets";
    if (!ec && fs::is_directory(beside, ec)) engine::PackagedAssets::SetRoot(beside);
  }
  const fs::path root = engine::PackagedAssets::GetRoot();
  if (fs::is_directory(root, ec) && !fs::is_empty(root, ec)) return true;
  std::cerr << "skybase: no packaged files in " << root.string()
            << ": set SKYBASE_ASSETS_DIR to the demo content the build writes, or start with ./run.sh\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  app::RunCommand defaults;
  defaults.width = game::Main::SCREEN_WIDTH;
  defaults.height = game::Main::SCREEN_HEIGHT;
  defaults.windowWidth = 360;
  defaults.windowHeight = 640;
  defaults.online = true;
  const auto command = app::ParseRunCommand("skybase", argc, argv, defaults);
  if (!command) return 2;
  if (command->help) return 0;
  if (!command->serviceProfile.empty()) {
    auto profile = app::ReadServiceProfile(command->serviceProfile);
    if (!profile) {
      std::cerr << "skybase: the service profile " << command->serviceProfile << " cannot be read\n";
      return 1;
    }
    game::MyConfig::UseServiceProfile(std::move(profile));
  }
  if (!FindPackagedFiles()) return 1;
  int code = 1;
  try {
    game::Main application;
    code = app::Run("skybase", application, *command, "Skybase");
  } catch (const std::exception& e) {
    std::cerr << "skybase: " << e.what() << "\n";
  }
  // The game's singletons hold engine objects and workers of the game may
  // still be parked in their last sleep: the process ends without running
  // static destructors, which would meet them in no order we control.
  std::cout.flush();
  std::cerr.flush();
  std::quick_exit(code);
}
