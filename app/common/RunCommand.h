#pragma once
// The command line the programs share, and the run it asks for:
//   <program> [--headless] [--frames N] [--screenshot out.png] [--width W]
//             [--height H] [--window WxH] [--font path]
// Headless runs N frames (default 1) on a virtual clock; --screenshot writes
// the last frame. In a window --frames limits the run and --screenshot writes
// the window as shown when the run ends. --font is taken only by programs
// that name a font.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/host/Component.h"

namespace app {

struct RunCommand {
  bool headless = false;
  int32_t frames = -1;  // -1: until closed (in a window), 1 headless
  int32_t width = 0, height = 0;
  int32_t windowWidth = 0, windowHeight = 0;
  std::string screenshot;
  std::string font;  // empty for programs without a font choice
};

// The command `argv` gives over `defaults` (whose font, when not empty, makes
// --font valid). A bad argument prints the problem and the usage to standard
// error and gives none.
std::optional<RunCommand> ParseRunCommand(std::string_view program, int argc, const char* const* argv,
                                          RunCommand defaults);

// Runs the component as the command says, in a window titled `title` or
// headless. A failure is printed; the result is the process's exit code.
int Run(std::string_view program, engine::Component& component, const RunCommand& command,
        const std::string& title);

}  // namespace app
