// The engine viewer. Shows the test scene in a window, or runs headless:
//   viewer [--width W] [--height H] [--window WxH] [--frames N]
//          [--screenshot out.png] [--font path] [--headless] [--tap FRAME:X:Y]...
// Headless runs N frames (default 1) on a virtual clock; --screenshot writes
// the last frame. In a window --frames limits the run and --screenshot writes
// the window as shown when the run ends. --tap scripts a headless touch.

#include <iostream>

#include "app/common/RunCommand.h"
#include "app/viewer/ViewerScene.h"
#include "engine/font/FreeTypeFont.h"

int main(int argc, char** argv) {
  app::RunCommand defaults;
  defaults.width = 960;
  defaults.height = 540;
  defaults.font = engine::FontSettings::GetDefaultPath();
  const auto command = app::ParseRunCommand("viewer", argc, argv, defaults);
  if (!command) return 2;
  if (command->help) return 0;
  try {
    viewer::ViewerScene scene(command->font);
    return app::Run("viewer", scene, *command, "Skybase viewer");
  } catch (const std::exception& e) {
    std::cerr << "viewer: " << e.what() << "\n";
    return 1;
  }
}
