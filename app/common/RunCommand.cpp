/*
 * Turns a command line into a checked RunCommand and carries it out with engine::Host, in a window
 * or headless. ParseRunCommand reads the options in one pass, then checks how they combine, and
 * loads a recording last. Run builds an input script from taps, keys and texts, or from a recorded
 * run, lets the host play it, and afterwards writes what the RunRecorder collected. When a
 * replayed run ended by quitting and a next one exists, the process replaces itself, with changed
 * arguments that are parsed afresh.
 */
#include "app/common/RunCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/RunRecorder.h"
#include "engine/sys/Exception.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/ProcessStart.h"

namespace app {

namespace {

// The whole of `s` has to be the number: from_chars stops at the first other character, so "12a"
// fails on `end`, and empty or overflowing text fails on `ec`. A plus sign or a leading blank is
// refused too. `out` is written only on success.
bool parseInt(std::string_view s, int32_t lo, int32_t hi, int32_t& out) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// FRAME:X:Y, each a non-negative integer.
bool parseTap(std::string_view s, Tap& tap) {
  // A third colon ends up in the last part, where parseInt refuses it: "3:100:200" gives frame 3,
  // x 100, y 200, while "1:2:3:4" fails on "3:4".
  const auto a = s.find(':');
  if (a == std::string_view::npos) return false;
  const auto b = s.find(':', a + 1);
  if (b == std::string_view::npos) return false;
  return parseInt(s.substr(0, a), 0, 100000000, tap.frame) && parseInt(s.substr(a + 1, b - a - 1), 0, 8191, tap.x) &&
         parseInt(s.substr(b + 1), 0, 8191, tap.y);
}

// FRAME:KEY[:FRAMES]. KEY may itself be ":": a last part of digits after a
// non-empty key is FRAMES.
// `unknown` gets a KEY that is no key's name.
bool parseKey(std::string_view s, KeyPress& key, std::string& unknown) {
  const auto a = s.find(':');
  if (a == std::string_view::npos || !parseInt(s.substr(0, a), 0, 100000000, key.frame)) return false;
  std::string_view rest = s.substr(a + 1);
  key.frames = 1;
  // The last colon splits off FRAMES unless it is the first character, which belongs to the key.
  // From "5:a:3" `rest` is "a:3": key "a" for 3 frames. From "5:::2" it is "::2": key ":" for 2
  // frames. From "5::" it is ":", so b is 0 and the key is ":" for 1 frame.
  if (const auto b = rest.rfind(':'); b != std::string_view::npos && b > 0) {
    if (!parseInt(rest.substr(b + 1), 1, 100000000, key.frames)) return false;
    rest = rest.substr(0, b);
  }
  const auto code = KeyCodeOfName(rest);
  if (!code) {
    // A rest that is empty or still has a colon is a malformed argument rather than a misspelt
    // name, so `unknown` stays empty and the caller prints just the expected form.
    if (!rest.empty() && rest.find(':') == std::string_view::npos) unknown = rest;
    return false;
  }
  key.key = *code;
  return true;
}

// Only the first colon separates, so TEXT may hold colons itself: "4:a:b" commits "a:b" at frame
// 4.
bool parseText(std::string_view s, TextEntry& entry) {
  const auto a = s.find(':');
  if (a == std::string_view::npos || !parseInt(s.substr(0, a), 0, 100000000, entry.frame)) return false;
  entry.text = std::string(s.substr(a + 1));
  return !entry.text.empty();
}

// Has the whole-string rule of parseInt in 64 bits, for 0 to 2^50. Refusing negatives keeps -1
// free to mean that no clock was given.
bool parseClock(std::string_view s, int64_t& out) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > (int64_t{1} << 50)) return false;
  out = v;
  return true;
}

// `w` may already be written when the height is refused; the caller drops the whole command then,
// so a half-set size goes nowhere.
bool parseSize(std::string_view s, int32_t& w, int32_t& h) {
  const auto x = s.find('x');
  return x != std::string_view::npos && parseInt(s.substr(0, x), 1, 8192, w) &&
         parseInt(s.substr(x + 1), 1, 8192, h);
}

// Why the recording cannot be written to `path` when the run ends (it is
// written beside itself as `path`.part and moved over), empty when it can:
// asked before the run, so that a person's play is not lost at its end.
std::string recordTargetProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "--record cannot write " + path + ": it is a folder";
  const std::string part = path + ".part";
  const bool existed = fs::exists(part, ec);
  {
    // Append mode creates a missing file but keeps the content of an existing one, which plain
    // output mode would empty. The inner block closes the probe before the file is removed.
    std::ofstream probe(part, std::ios::binary | std::ios::app);
    if (!probe) return "--record cannot write " + path + ": " + std::strerror(errno);
  }
  if (!existed) fs::remove(part, ec);
  return {};
}

// What the program takes, as --help prints it.
void printUsage(std::ostream& out, std::string_view program, bool withFont, bool online) {
  const std::string indent(program.size() + 8, ' ');
  out << "usage: " << program << " [--headless] [--frames N] [--screenshot out.png] [--width W] [--height H]\n"
            << indent << "[--window WxH] [--tap FRAME:X:Y]... [--key FRAME:KEY[:FRAMES]]... [--text FRAME:TEXT]..."
            << "\n" << indent << "[--profile] [--clock MS] [--record FILE [--record-run K] [--shot FRAME]...] [--replay FILE [--run K] [--shots DIR]]"
            << (withFont ? " [--font path]" : "") << (online ? " [--service-profile FILE]" : "") << "\n"
            << "--tap (headless, repeatable) taps at X:Y in screen points, origin top left, at frame FRAME\n"
            << "--key (headless, repeatable) holds KEY from frame FRAME for FRAMES frames (default 1); KEY is a\n"
            << "  character (#, a, 5) or return, space, escape, backspace, tab, delete, up, down, left, right,\n"
            << "  home, end, pageup, pagedown, insert, lshift, rshift, lctrl, rctrl, lalt, ralt, f1..f15,\n"
            << "  kp0..kp9, kp/, kp*, kp-, kp+, kp., kpenter\n"
            << "--text (headless, repeatable) commits TEXT (UTF-8) at frame FRAME into the focused text field\n"
            << "--profile (headless) prints the mean and 99th-percentile processor and wall time of a frame's update\n"
            << "  and repaint when the run ends\n"
            << "--clock MS (headless, or with --record) starts the virtual clock at MS milliseconds\n"
            << "--record FILE writes the run's input as a recording when it ends (--record-run K numbers it;\n"
            << "  --shot FRAME, repeatable, shoots frame FRAME besides the screen changes)\n"
            << "--replay FILE plays run K (--run K, default 1) of a recording; --shots DIR (headless) writes\n"
            << "  its shots as DIR/NAME.png\n"
            << (online ? "--service-profile names the online service to use; without it the program is offline\n"
                       : "");
}

// Returning nullopt_t lets a caller's `return usage(...)` both report the problem and yield the
// empty command.
std::nullopt_t usage(std::string_view program, bool withFont, bool online, const std::string& problem) {
  std::cerr << program << ": " << problem << "\n";
  printUsage(std::cerr, program, withFont, online);
  return std::nullopt;
}

}  // namespace

std::optional<RunCommand> ParseRunCommand(std::string_view program, int argc, const char* const* argv,
                                          RunCommand defaults) {
  RunCommand a = std::move(defaults);
  // Both flags are read before the loop, since --font overwrites `a.font`. They decide which
  // options exist: a program without them answers --font or --service-profile with "unknown
  // argument".
  const bool withFont = !a.font.empty();
  const bool online = a.online;
  a.arguments.assign(argv, argv + argc);
  // Both run numbers default to 1, so their values cannot tell an explicit 1 from none; these
  // flags can.
  bool recordRunGiven = false, runGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string_view v;
    // Steps `i` onto the option's value and puts it in `v`; false when the arguments end first.
    // Whatever follows is taken as the value, even if it begins with "--". It has to be called
    // before `v` is parsed, which the || in the conditions below ensures.
    const auto value = [&] {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      printUsage(std::cout, program, withFont, online);
      // A fresh command, so nothing parsed so far gets into the answer. Later arguments stay
      // unread, while a bad one before --help has already been refused.
      RunCommand help;
      help.help = true;
      return help;
    } else if (arg == "--headless") {
      a.headless = true;
    } else if (arg == "--frames") {
      if (!value() || !parseInt(v, 0, 100000000, a.frames)) return usage(program, withFont, online, "--frames needs a count");
    } else if (arg == "--width") {
      if (!value() || !parseInt(v, 1, 4096, a.width)) return usage(program, withFont, online, "--width needs 1 to 4096");
    } else if (arg == "--height") {
      if (!value() || !parseInt(v, 1, 4096, a.height)) return usage(program, withFont, online, "--height needs 1 to 4096");
    } else if (arg == "--window") {
      if (!value() || !parseSize(v, a.windowWidth, a.windowHeight)) {
        return usage(program, withFont, online, "--window needs WxH");
      }
    } else if (arg == "--screenshot") {
      if (!value() || v.empty()) return usage(program, withFont, online, "--screenshot needs a path");
      a.screenshot = v;
    } else if (arg == "--tap") {
      Tap tap;
      if (!value() || !parseTap(v, tap)) return usage(program, withFont, online, "--tap needs FRAME:X:Y");
      a.taps.push_back(tap);
    } else if (arg == "--key") {
      KeyPress key;
      std::string unknown;
      if (!value() || !parseKey(v, key, unknown)) {
        return usage(program, withFont, online,
                     "--key needs FRAME:KEY[:FRAMES]" + (unknown.empty() ? "" : ": no key is named \"" + unknown + "\""));
      }
      a.keys.push_back(key);
    } else if (arg == "--text") {
      TextEntry entry;
      if (!value() || !parseText(v, entry)) return usage(program, withFont, online, "--text needs FRAME:TEXT");
      a.texts.push_back(entry);
    } else if (arg == "--profile") {
      a.profile = true;
    } else if (arg == "--clock") {
      if (!value() || !parseClock(v, a.clockMillis)) return usage(program, withFont, online, "--clock needs milliseconds");
    } else if (arg == "--record") {
      if (!value() || v.empty()) return usage(program, withFont, online, "--record needs a file");
      a.record = v;
    } else if (arg == "--record-run") {
      if (!value() || !parseInt(v, 1, 1000000, a.recordRun)) return usage(program, withFont, online, "--record-run needs a run number");
      recordRunGiven = true;
    } else if (arg == "--shot") {
      int32_t frame = 0;
      if (!value() || !parseInt(v, 0, 100000000, frame)) return usage(program, withFont, online, "--shot needs a frame");
      a.shotFrames.push_back(frame);
    } else if (arg == "--replay") {
      if (!value() || v.empty()) return usage(program, withFont, online, "--replay needs a file");
      a.replay = v;
    } else if (arg == "--run") {
      if (!value() || !parseInt(v, 1, 1000000, a.run)) return usage(program, withFont, online, "--run needs a run number");
      runGiven = true;
    } else if (arg == "--shots") {
      if (!value() || v.empty()) return usage(program, withFont, online, "--shots needs a folder");
      a.shots = v;
    } else if (online && arg == "--service-profile") {
      if (!value() || v.empty()) return usage(program, withFont, online, "--service-profile needs a file");
      a.serviceProfile = v;
    } else if (withFont && arg == "--font") {
      if (!value() || v.empty()) return usage(program, withFont, online, "--font needs a path");
      a.font = v;
    } else {
      return usage(program, withFont, online, "unknown argument " + std::string(arg));
    }
  }
  // Combinations are checked after the loop so that the order of options does not matter: --tap
  // may stand before the --headless it needs.
  if (!a.taps.empty() && !a.headless) return usage(program, withFont, online, "--tap needs --headless");
  if (!a.keys.empty() && !a.headless) return usage(program, withFont, online, "--key needs --headless");
  if (!a.texts.empty() && !a.headless) return usage(program, withFont, online, "--text needs --headless");
  if (a.profile && !a.headless) return usage(program, withFont, online, "--profile needs --headless");
  // A window keeps the real time unless it records.
  if (a.clockMillis >= 0 && !a.headless && a.record.empty()) {
    return usage(program, withFont, online, "--clock needs --headless or --record");
  }
  if (recordRunGiven && a.record.empty()) return usage(program, withFont, online, "--record-run needs --record");
  if (!a.shotFrames.empty() && a.record.empty()) return usage(program, withFont, online, "--shot needs --record");
  if (!a.record.empty()) {
    if (const std::string problem = recordTargetProblem(a.record); !problem.empty()) {
      return usage(program, withFont, online, problem);
    }
  }
  if (a.replay.empty()) {
    if (runGiven) return usage(program, withFont, online, "--run needs --replay");
    if (!a.shots.empty()) return usage(program, withFont, online, "--shots needs --replay");
  } else {
    if (!a.taps.empty() || !a.keys.empty() || !a.texts.empty()) {
      return usage(program, withFont, online, "--replay plays the recording's input: it takes no --tap, --key or --text");
    }
    if (a.clockMillis >= 0) return usage(program, withFont, online, "--replay runs on the recording's clock: it takes no --clock");
    if (!a.record.empty()) return usage(program, withFont, online, "--record and --replay cannot be used together");
    if (!a.shots.empty() && !a.headless) return usage(program, withFont, online, "--shots needs --headless");
  }
  for (const Tap& t : a.taps) {
    if (t.x >= a.width || t.y >= a.height) {
      return usage(program, withFont, online,
                   "--tap " + std::to_string(t.x) + ":" + std::to_string(t.y) + " is outside the " +
                       std::to_string(a.width) + "x" + std::to_string(a.height) + " screen");
    }
  }
  // Input or a shot at a frame the run never reaches would be lost without
  // a word.
  if (const int32_t runFrames = a.frames >= 0 ? a.frames : (a.headless ? 1 : -1); runFrames >= 0) {
    // Without --frames a headless run has 1 frame, while a window has no limit and skips these
    // checks. With --frames 10 the frames are 0 to 9, so a tap at 10 is refused. Only the starting
    // frame counts: a tap at 9 passes though its touch ends at 10.
    const auto late = [&](const char* option, int32_t frame) {
      return usage(program, withFont, online,
                   std::string(option) + " at frame " + std::to_string(frame) + " is never reached: " +
                       (runFrames == 0 ? std::string("the run has no frames")
                                       : "the run's last frame is " + std::to_string(runFrames - 1)));
    };
    for (const Tap& t : a.taps) {
      if (t.frame >= runFrames) return late("--tap", t.frame);
    }
    for (const KeyPress& k : a.keys) {
      if (k.frame >= runFrames) return late("--key", k.frame);
    }
    for (const TextEntry& t : a.texts) {
      if (t.frame >= runFrames) return late("--text", t.frame);
    }
    for (const int32_t frame : a.shotFrames) {
      if (frame >= runFrames) return late("--shot", frame);
    }
  }
  // Read once the options are known to fit together. Errors here lie in the file or the run
  // number, so the usage is not printed.
  if (!a.replay.empty()) {
    try {
      a.recording = engine::Recording::ReadFile(a.replay);
    } catch (const sys::Exception& e) {
      std::cerr << program << ": " << e.Message().ToUtf8() << "\n";
      return std::nullopt;
    }
    // `run` counts from 1: a recording of 3 runs takes 1 to 3, and one without runs refuses even
    // the default 1. Run indexes with run - 1 and relies on this check.
    if (a.run > static_cast<int32_t>(a.recording.runs.size())) {
      std::cerr << program << ": " << a.replay << " has " << a.recording.runs.size() << " runs, no run " << a.run
                << "\n";
      return std::nullopt;
    }
  }
  return a;
}

std::vector<std::string> NextRunArguments(const std::vector<std::string>& arguments, int32_t run) {
  std::vector<std::string> out = arguments;
  // Starts behind the program name and stops one short of the end, so that there is a value to
  // overwrite. For run 2, {skybase, --replay, f, --run, 1} becomes {skybase, --replay, f, --run,
  // 2}.
  for (size_t i = 1; i + 1 < out.size(); ++i) {
    if (out[i] == "--run") {
      out[i + 1] = std::to_string(run);
      return out;
    }
  }
  // For run 2, {skybase, --replay, f} becomes {skybase, --run, 2, --replay, f}. An empty list has
  // no program name to step over.
  out.insert(out.begin() + (out.empty() ? 0 : 1), {"--run", std::to_string(run)});
  return out;
}

engine::InputScript TapScript(const std::vector<Tap>& taps, int32_t screenHeight) {
  // In frame order, so a finger lifted at frame F is lifted before a tap of F
  // puts it down again.
  std::vector<Tap> ordered = taps;
  // Stable, so taps of one frame keep their command-line order. Taps at frames 3 and 4 give begin
  // 3, end 4, begin 4, end 5.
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

void AddKeys(engine::InputScript& script, const std::vector<KeyPress>& keys) {
  // Per frame the releases first, so a key let go at frame F and pressed
  // again at F is down after F.
  std::vector<std::pair<int32_t, const KeyPress*>> downs, ups;
  for (const KeyPress& k : keys) {
    downs.emplace_back(k.frame, &k);
    ups.emplace_back(k.frame + k.frames, &k);
  }
  const auto byFrame = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::stable_sort(downs.begin(), downs.end(), byFrame);
  std::stable_sort(ups.begin(), ups.end(), byFrame);
  size_t d = 0, u = 0;
  // Merges the two sorted lists, where <= lets a release win a tie. A key held from frame 5 for 3
  // frames and again from 8 for 1 gives down 5, up 8, down 8, up 9. `frames` must be at least 1,
  // as parseKey ensures: with 0 a key's release would come before its own press.
  while (d < downs.size() || u < ups.size()) {
    if (u < ups.size() && (d == downs.size() || ups[u].first <= downs[d].first)) {
      script.KeyUp(ups[u].first, ups[u].second->key);
      ++u;
    } else {
      script.KeyDown(downs[d].first, downs[d].second->key);
      ++d;
    }
  }
}

FrameProfile ProfileSummary(std::vector<double> cpuSeconds, std::vector<double> wallSeconds) {
  FrameProfile p;
  auto figures = [](std::vector<double>& v, double& mean, double& p99) {
    // Frame 0 has to go before the sort, while it is still at the front. A single sample is kept,
    // so a run of one frame still has figures; without samples they stay 0.
    if (v.size() > 1) v.erase(v.begin());
    if (v.empty()) return size_t{0};
    double sum = 0;
    for (double t : v) sum += t;
    mean = sum / static_cast<double>(v.size()) * 1000;
    std::sort(v.begin(), v.end());
    // The smallest time that at least 99 % of the frames do not exceed.
    const size_t rank = (v.size() * 99 + 99) / 100;
    // The rank is 99 % of the count, rounded up, and counts from 1: 100 samples give 9999 / 100 =
    // 99 and read v[98]; 60 samples give 6039 / 100 = 60 and read the largest.
    p99 = v[rank - 1] * 1000;
    return v.size();
  };
  p.frames = figures(cpuSeconds, p.cpuMeanMs, p.cpuP99Ms);
  figures(wallSeconds, p.wallMeanMs, p.wallP99Ms);
  return p;
}

namespace {

// What went wrong, as a person reads it: the message without the
// exception's type.
std::string problemOf(const std::exception& e) {
  // The types with more to tell are tried first. A failed create_directories, for instance, reads
  // as the system's message, a colon and the path.
  if (const auto* known = dynamic_cast<const sys::Exception*>(&e)) return known->Message().ToUtf8();
  if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
    return file->code().message() + ": " + file->path1().string();
  }
  return e.what();
}

// Writes the recorded run to the command's file and says where its clock
// ended; false (printed) when it cannot be written.
bool writeRecording(std::string_view program, const engine::RunRecorder& recorder, const std::string& path) {
  // Run calls this outside its own try block, so a failure to write is caught here and turned into
  // false.
  try {
    engine::Recording recording;
    recording.runs.push_back(recorder.Run());
    // A run K > 1 is written numbered K, to be appended to a recording of
    // K - 1 runs without its header line.
    recording.WriteFile(path, recorder.RunNumber());
    const engine::RecordedRun& run = recorder.Run();
    std::cout << program << ": recorded run " << recorder.RunNumber() << " (" << run.frames << " frames, "
              << run.shots.size() << " shots, clock " << run.clockMillis << " to " << run.endClockMillis
              << " ms) to " << path << std::endl;
    return true;
  } catch (const std::exception& e) {
    std::cerr << program << ": " << problemOf(e) << "\n";
    return false;
  }
}

// Replaces the process by the program replaying run `run`; answers only
// when that fails (printed).
void replayInFreshProcess(std::string_view program, const RunCommand& command, int32_t run) {
  const std::vector<std::string> arguments = NextRunArguments(command.arguments, run);
  std::vector<char*> argv;
  // The pointers lead into the strings of `arguments`, which must stay alive and unchanged until
  // execv. The null entry added below ends the list for it.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // execv replaces the process image without running exit handlers, so text still in a buffer
  // would be lost.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  // This path names the running binary itself, so the restart depends neither on argv[0] nor on
  // the search path.
  execv("/proc/self/exe", argv.data());
  std::cerr << program << ": cannot start the replay of run " << run << ": " << std::strerror(errno) << "\n";
}

}  // namespace

int Run(std::string_view program, engine::Component& component, const RunCommand& command,
        const std::string& title) {
  sys::SetHeapBounds();
  const bool replaying = !command.replay.empty();
  // Points into `command`, which therefore has to outlive the run.
  const engine::RecordedRun* replayed =
      replaying ? &command.recording.runs.at(static_cast<size_t>(command.run - 1)) : nullptr;
  // Declared outside the try block's branches because the window options take its address, so it
  // must live until RunWindowed returns; the headless options copy it.
  const engine::InputScript replayScript = replayed ? replayed->Script() : engine::InputScript();
  // Outside the try, so that the recorded input outlives a failing host. A clock of -1, meaning
  // not given, becomes a start at 0.
  std::optional<engine::RunRecorder> recorder;
  if (!command.record.empty()) {
    recorder.emplace(command.recordRun, std::max<int64_t>(command.clockMillis, 0));
    recorder->ShootAt(command.shotFrames);
  }
  int code = 0;
  try {
    engine::Host host(component);
    std::vector<engine::ScreenshotRequest> shots;
    if (!command.screenshot.empty()) shots.push_back({-1, command.screenshot});
    if (command.headless) {
      engine::HeadlessOptions o;
      o.frames = command.frames < 0 ? 1 : command.frames;
      o.width = command.width;
      o.height = command.height;
      o.clockStartMillis = std::max<int64_t>(command.clockMillis, 0);
      if (replayed) {
        // --frames can shorten a replay but not stretch it: of 500 recorded frames, --frames 120
        // plays 120 and --frames 900 plays 500. Screen size and clock start come from the
        // recording and override the command's.
        o.frames = command.frames < 0 ? replayed->frames : std::min(command.frames, replayed->frames);
        o.width = replayed->width;
        o.height = replayed->height;
        o.clockStartMillis = replayed->clockMillis;
        o.script = replayScript;
        if (!command.shots.empty()) {
          // Creates missing parent folders too. A failure throws before the first frame runs.
          std::filesystem::create_directories(command.shots);
          for (const engine::RecordedShot& s : replayed->shots) {
            shots.push_back({s.frame, (std::filesystem::path(command.shots) / (s.name + ".png")).string()});
          }
        }
      } else {
        o.script = TapScript(command.taps, command.height);
        AddKeys(o.script, command.keys);
        for (const TextEntry& t : command.texts) o.script.Text(t.frame, t.text);
      }
      o.screenshots = shots;
      o.recorder = recorder ? &*recorder : nullptr;
      std::vector<double> cpu, wall;
      if (command.profile) {
        // The vectors are captured by reference and filled during RunHeadless, so they are
        // declared outside this block.
        o.frameTimes = [&cpu, &wall](int32_t, double c, double w) {
          cpu.push_back(c);
          wall.push_back(w);
        };
      }
      host.RunHeadless(o);
      if (command.profile) {
        const FrameProfile p = ProfileSummary(std::move(cpu), std::move(wall));
        char line[256];
        std::snprintf(line, sizeof line,
                      ": profile of %zu frames at %dx%d: processor %.2f ms mean, %.2f ms 99th percentile; "
                      "wall %.2f ms mean, %.2f ms 99th percentile",
                      p.frames, o.width, o.height, p.cpuMeanMs, p.cpuP99Ms, p.wallMeanMs, p.wallP99Ms);
        std::cout << program << line << std::endl;
      }
      // A run ended by a signal answers as a process the signal ended.
      if (const int signal = engine::Host::StopSignal(); signal != 0) code = 128 + signal;
    } else {
      engine::WindowOptions o;
      o.frames = command.frames;
      o.width = command.width;
      o.height = command.height;
      o.windowWidth = command.windowWidth;
      o.windowHeight = command.windowHeight;
      o.title = title;
      o.screenshots = shots;
      o.recorder = recorder ? &*recorder : nullptr;
      o.clockStartMillis = std::max<int64_t>(command.clockMillis, 0);
      if (replayed) {
        o.frames = command.frames < 0 ? replayed->frames : std::min(command.frames, replayed->frames);
        o.width = replayed->width;
        o.height = replayed->height;
        o.clockStartMillis = replayed->clockMillis;
        o.script = &replayScript;
      }
      host.RunWindowed(o);
    }
  } catch (const std::exception& e) {
    std::cerr << program << ": " << problemOf(e) << "\n";
    code = 1;
  }
  // The input of a run whose screenshots failed is still kept.
  if (recorder && recorder->IsEnded() && !writeRecording(program, *recorder, command.record)) code = 1;
  // With 3 runs in the recording, runs 1 and 2 can lead on and run 3 ends the chain. An error, a
  // signal or an end without a quit stops it too.
  if (replayed && code == 0 && engine::Host::LastRunQuit() &&
      command.run < static_cast<int32_t>(command.recording.runs.size())) {
    replayInFreshProcess(program, command, command.run + 1);
    return 1;
  }
  return code;
}

}  // namespace app
