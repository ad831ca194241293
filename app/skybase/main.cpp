// The program: the game's application (game::Main) in the engine's frame
// loop, starting on the boot screen, in a phone-shaped portrait window or
// headless:
//   skybase [--headless] [--frames N] [--screenshot out.png] [--width W]
//           [--height H] [--window WxH] [--tap FRAME:X:Y]...
//           [--key FRAME:KEY[:FRAMES]]...
// Headless runs N frames (default 1) on a virtual clock; --screenshot writes
// the last frame; each --tap touches the screen at X:Y (screen points, origin
// top left) at frame FRAME, so a headless run can pass the terms window;
// each --key holds a key from frame FRAME for FRAMES frames. The packaged
// files are read from SKYBASE_ASSETS_DIR (run.sh
// points it at the demo content the build writes).

#include <cstdlib>
#include <iostream>

#include "app/common/RunCommand.h"
#include "game/core/Main.h"

int main(int argc, char** argv) {
  app::RunCommand defaults;
  defaults.width = 540;  // a phone's portrait screen
  defaults.height = 960;
  defaults.windowWidth = 360;
  defaults.windowHeight = 640;
  const auto command = app::ParseRunCommand("skybase", argc, argv, defaults);
  if (!command) return 2;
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
