// A program on the shared command line for the replay's process tests: it
// quits when 'q' goes down, and at its end appends to the file
// $REPLAY_PROBE_LOG one line "pid P frames N clock C keys K" (the process,
// the frames it ran, the clock at its first frame, the keys it saw go down).
// A run that saw 'e' go down ends with exit code 7.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/common/RunCommand.h"
#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/sys/Clock.h"

namespace {

class QuitProbe : public engine::Component {
 public:
  int32_t frames = 0;
  int64_t firstClock = -1;
  std::string keys;
  bool sawE = false;

  void OnFrameUpdate() override {
    ++frames;
    if (firstClock < 0) firstClock = sys::Clock::Current().NowMillis();
    const engine::InputState& in = engine::Input::State();
    for (const char k : std::string("qez")) {
      if (in.GetKeyDown(k)) keys += k;
    }
    if (in.GetKeyDown('e')) sawE = true;
    if (in.GetKeyDown('q')) engine::Engine::Quit();
  }
  void OnQuit() override {
    const char* path = std::getenv("REPLAY_PROBE_LOG");
    if (!path) return;
    std::ofstream(path, std::ios::app) << "pid " << getpid() << " frames " << frames << " clock " << firstClock
                                       << " keys " << (keys.empty() ? "-" : keys) << "\n";
  }
};

}  // namespace

int main(int argc, char** argv) {
  app::RunCommand defaults;
  defaults.width = 64;
  defaults.height = 32;
  const auto command = app::ParseRunCommand("replay_probe", argc, argv, defaults);
  if (!command) return 2;
  QuitProbe probe;
  const int code = app::Run("replay_probe", probe, *command, "replay probe");
  return code == 0 && probe.sawE ? 7 : code;
}
