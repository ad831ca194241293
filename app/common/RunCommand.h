#pragma once
// The command line the programs share, and the run it asks for:
//   <program> [--headless] [--frames N] [--screenshot out.png] [--width W]
//             [--height H] [--window WxH] [--tap FRAME:X:Y]...
//             [--key FRAME:KEY[:FRAMES]]... [--text FRAME:TEXT]... [--profile]
//             [--clock MS] [--record FILE [--record-run K] [--shot FRAME]...]
//             [--replay FILE [--run K] [--shots DIR]]
//             [--font path] [--service-profile FILE]
// --help (or -h) prints the usage and runs nothing. Headless runs N frames
// (default 1), numbered from 0, on a virtual clock; --screenshot writes the
// last frame. A --tap, --key, --text or --shot at a frame the run does not
// reach is refused. Each --tap (headless only, repeatable) touches the screen
// at X:Y in screen points (the screenshot's pixels, origin top left) at the
// start of frame FRAME and lifts the finger there at the start of the next.
// Each --key (headless only, repeatable) presses KEY (KeyCodeOfName) at the
// start of frame FRAME and lets it go FRAMES frames later (default 1). Each
// --text (headless only, repeatable) commits TEXT (UTF-8, not empty) at the
// start of frame FRAME as an input method would, into the text field that
// has the focus then (a name typed into the text-entry panel). In a
// window --frames limits the run and --screenshot writes
// the window as shown when the run ends. --font is taken only by programs
// that name a font. --profile (headless only) prints, when the run ends, the
// mean and the 99th percentile of the processor time of a frame's update
// and repaint (ProfileSummary). --service-profile is taken only by programs
// that talk to the online service: the file names the service to use
// (without it they start offline).
//
// Recording and replay (engine/host/Recording.h for the file):
// --clock MS (headless, or in a window that records; not with --replay)
// starts the virtual clock at MS milliseconds (default 0). --record FILE writes, when the run ends, the run
// as a recording of one run: headless the scripted --tap/--key/--text input;
// in a window the person's input (keys, text, mouse, fingers and controller
// as the window turns them into engine input), the window then running on a virtual
// clock that moves one frame time per frame (paced to real time for the
// display), so a headless replay sees the same times. --record-run K numbers
// the recorded run K (default 1) and names its shots "K-NN-Name", so that
// the run of a second recording, made with --record-run 2 and --clock at the
// end clock of the first (the comment "# run 1 ends at clock MS" in the
// first file, also printed when the run ends), is appended to the first
// with its header line left out. Each --shot FRAME (with --record,
// repeatable) adds a shot of frame FRAME to the recording, named by the
// screen on top (RunRecorder::ShootAt). --replay FILE plays run K (--run K,
// default 1) of a recording, headless or in a window: its input applied at
// its frames, on a virtual clock from its clock start, for its frame count
// (headless --frames, when given, limits it); it refuses --tap, --key, --text,
// --clock and --record. When the run ends by the application quitting and the
// recording has a run K+1, the program replays it in a fresh process of
// itself (the same arguments with --run K+1); the last run's exit code ends
// it. --shots DIR (headless, with --replay) writes each shot of the run as
// DIR/NAME.png after the repaint of its frame. A recording that cannot be
// read is an error naming its line, before anything runs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Component.h"
#include "engine/host/InputScript.h"
#include "engine/host/Recording.h"
#include "engine/input/KeyName.h"

namespace app {

// A scripted tap of a headless run, in screen points (origin top left).
struct Tap {
  int32_t frame = 0;
  int32_t x = 0, y = 0;
  bool operator==(const Tap&) const = default;
};

// A scripted key of a headless run: pressed at the start of frame `frame`
// and let go at the start of frame `frame + frames`.
struct KeyPress {
  int32_t frame = 0;
  int32_t key = 0;  // engine key code (engine/input/KeyCode.h)
  int32_t frames = 1;
  bool operator==(const KeyPress&) const = default;
};

// The engine key code of a key's name on the command line (engine/input/KeyName.h).
using engine::KeyCodeOfName;

// Text of a headless run, committed at the start of frame `frame`.
struct TextEntry {
  int32_t frame = 0;
  std::string text;  // UTF-8
  bool operator==(const TextEntry&) const = default;
};

struct RunCommand {
  bool help = false;  // --help or -h: the usage was printed, nothing runs
  bool headless = false;
  int32_t frames = -1;  // -1: until closed (in a window), 1 headless
  int32_t width = 0, height = 0;
  int32_t windowWidth = 0, windowHeight = 0;
  std::string screenshot;
  std::string font;  // empty for programs without a font choice
  std::vector<Tap> taps;  // headless only
  std::vector<KeyPress> keys;  // headless only
  std::vector<TextEntry> texts;  // headless only
  bool profile = false;        // headless only
  // The program talks to the online service: --service-profile is valid.
  bool online = false;
  std::string serviceProfile;  // empty: none given
  int64_t clockMillis = -1;    // --clock, -1 when not given (headless only)
  std::string record;          // --record FILE, empty for none
  int32_t recordRun = 1;       // --record-run
  std::vector<int32_t> shotFrames;  // --shot, frames the recording shoots besides its screen changes
  std::string replay;          // --replay FILE, empty for none
  int32_t run = 1;             // --run, the run of the recording to replay
  std::string shots;           // --shots DIR (headless replay)
  engine::Recording recording;  // read from --replay's file
  std::vector<std::string> arguments;  // argv, for the fresh process of the next run
};

// The figures --profile prints: the frames' count, the mean and the 99th
// percentile (the smallest time at or above 99 % of the frames) of their
// processor times and of their wall times, in milliseconds. Frame 0 (the
// creation's first repaint) is left out when there are others.
struct FrameProfile {
  size_t frames = 0;
  double cpuMeanMs = 0, cpuP99Ms = 0, wallMeanMs = 0, wallP99Ms = 0;
};
FrameProfile ProfileSummary(std::vector<double> cpuSeconds, std::vector<double> wallSeconds);

// The command `argv` gives over `defaults` (whose font, when not empty, makes
// --font valid, and whose `online` --service-profile). A bad argument prints the problem and the usage to standard
// error and gives none; so does a --replay file that cannot be read (the
// problem alone, with the line).
std::optional<RunCommand> ParseRunCommand(std::string_view program, int argc, const char* const* argv,
                                          RunCommand defaults);

// The input script of `taps` on a screen `screenHeight` pixels high: a touch
// begins at the tap's frame and ends at the next, in engine coordinates (y up).
engine::InputScript TapScript(const std::vector<Tap>& taps, int32_t screenHeight);
// Adds the key presses to `script`: each key goes down at its frame and up
// `frames` later, the ups of a frame before its downs.
void AddKeys(engine::InputScript& script, const std::vector<KeyPress>& keys);

// Runs the component as the command says, in a window titled `title` or
// headless. A failure is printed; the result is the process's exit code
// (128 + the signal for a headless run that SIGINT or SIGTERM ended). A
// replayed run that the application quits, when the recording has a next
// run, does not return: the process goes on as the program replaying it
// (execv of /proc/self/exe with NextRunArguments; same data folder).
int Run(std::string_view program, engine::Component& component, const RunCommand& command,
        const std::string& title);

// The arguments of the process that replays run `run`: `arguments` with its
// --run value replaced, or --run added after the program.
std::vector<std::string> NextRunArguments(const std::vector<std::string>& arguments, int32_t run);

}  // namespace app
