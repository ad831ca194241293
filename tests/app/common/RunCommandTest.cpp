/*
 * Checks how command-line arguments become a RunCommand and how such a command drives a headless
 * run. The parsing tests go through Parse, which adds the program name and default screen size and
 * returns the result, along with what was written to stderr; a refusal is an empty optional plus a
 * message there. TapScript and ProfileSummary are called directly. The RunCommandRun tests fill in
 * a RunCommand by hand and give it to app::Run with a recorder component, then compare the
 * recorder's log with the expected frames. That fixture resets engine and input state before and
 * after its tests.
 */
#include "app/common/RunCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace app {
namespace {

// Captures stderr on each call, whether or not the caller asks for it. GoogleTest allows one
// capture per stream at a time, so a caller must not hold a stderr capture of its own around this;
// capturing stdout is fine. When errors is given, its old content is replaced, not appended to.
std::optional<RunCommand> Parse(std::vector<std::string> args, std::string* errors = nullptr, bool online = false) {
  // The name must go in before the pointers are taken: argv borrows the strings' buffers, and an
  // insertion afterwards could move or reallocate them. args is a by-value copy that lives until
  // the return, so the pointers hold through the parse.
  args.insert(args.begin(), "skybase");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  RunCommand defaults;
  defaults.width = 540;
  defaults.height = 960;
  defaults.online = online;
  ::testing::internal::CaptureStderr();
  // argv has no closing null pointer, unlike the array main receives, so the count is the parser's
  // only bound.
  auto command = ParseRunCommand("skybase", static_cast<int>(argv.size()), argv.data(), defaults);
  const std::string err = ::testing::internal::GetCapturedStderr();
  if (errors) *errors = err;
  return command;
}

TEST(RunCommandTap, ParsesRepeatedTapsInScreenPoints) {
  // Frames 400 puts the tap at 150 inside the run. The points 0:0 and 539:959 are the two extreme
  // corners of the default 540x960 screen, so both ends of the range are accepted.
  const auto command = Parse({"--headless", "--tap", "150:270:700", "--frames", "400", "--tap", "0:0:0",
                              "--tap", "9:539:959"});
  ASSERT_TRUE(command);
  // Taps keep the order of the command line (150, 0, 9); they are not sorted by frame here.
  EXPECT_EQ(command->taps, (std::vector<Tap>{{150, 270, 700}, {0, 0, 0}, {9, 539, 959}}));
  EXPECT_EQ(command->frames, 400);
  EXPECT_TRUE(Parse({"--headless"})->taps.empty());
}

TEST(RunCommandHelp, PrintsTheUsageAndRunsNothing) {
  for (const char* asked : {"--help", "-h"}) {
    std::string errors;
    ::testing::internal::CaptureStdout();
    // The frame count "x" is no number, yet the call must succeed with an empty stderr: once help
    // is asked for, the arguments after it raise no complaint.
    const auto command = Parse({"--headless", asked, "--frames", "x"}, &errors);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(command) << asked;
    EXPECT_TRUE(command->help) << asked;
    EXPECT_NE(out.find("usage: skybase"), std::string::npos) << asked;
    EXPECT_EQ(errors, "") << asked;
  }
  EXPECT_FALSE(Parse({"--headless"})->help);
}

TEST(RunCommandTap, RefusesBadTapsWithTheProblemAndTheUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  // A point must lie in 0 to width-1 and 0 to height-1: x 540 is refused at width 540, and y 30 at
  // height 30. The case with --height after --tap shows that the bounds can only be checked once
  // all arguments are read. A trailing space or an empty number is a format error, not a zero.
  const Case cases[] = {
      {{"--headless", "--tap"}, "--tap needs FRAME:X:Y"},
      {{"--headless", "--tap", "1:2"}, "--tap needs FRAME:X:Y"},
      {{"--headless", "--tap", "1:2:3:4"}, "--tap needs FRAME:X:Y"},
      {{"--headless", "--tap", "-1:2:3"}, "--tap needs FRAME:X:Y"},
      {{"--headless", "--tap", "1:x:3"}, "--tap needs FRAME:X:Y"},
      {{"--headless", "--tap", "1::3"}, "--tap needs FRAME:X:Y"},
      {{"--headless", "--tap", "1:2:3 "}, "--tap needs FRAME:X:Y"},
      // The screen is 540x960 unless --width and --height say otherwise, in
      // whatever order they come.
      {{"--headless", "--tap", "1:540:3"}, "--tap 540:3 is outside the 540x960 screen"},
      {{"--headless", "--tap", "1:20:30", "--height", "30"}, "--tap 20:30 is outside the 540x30 screen"},
      // A window takes the pointer from the player.
      {{"--tap", "1:2:3"}, "--tap needs --headless"},
  };
  for (const Case& c : cases) {
    std::string errors;
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_FALSE(Parse(c.args, &errors)) << shown;
    // The closing newline matters: it makes the problem the end of its line, so a message that
    // goes on with further detail does not pass for the short one.
    EXPECT_NE(errors.find("skybase: " + c.problem + "\n"), std::string::npos) << shown << errors;
    EXPECT_NE(errors.find("[--tap FRAME:X:Y]"), std::string::npos) << shown << errors;
  }
}

// The last frame is the frame count minus one: with --frames 10, a tap at 9 is taken and one at 10
// refused. With --frames 0 there is no last frame, hence the separate wording. The text case gives
// --frames after the input, so this check also has to wait for the whole command line.
TEST(RunCommandFrames, RefusesInputThatTheRunNeverReaches) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  // Frames count from 0; a headless run without --frames has one.
  const Case cases[] = {
      {{"--headless", "--tap", "1:2:3"}, "--tap at frame 1 is never reached: the run's last frame is 0"},
      {{"--headless", "--frames", "10", "--tap", "9:2:3", "--tap", "10:2:3"},
       "--tap at frame 10 is never reached: the run's last frame is 9"},
      {{"--headless", "--frames", "5", "--key", "5:a"}, "--key at frame 5 is never reached: the run's last frame is 4"},
      {{"--headless", "--text", "3:abc", "--frames", "2"}, "--text at frame 3 is never reached: the run's last frame is 1"},
      {{"--headless", "--frames", "0", "--tap", "0:2:3"}, "--tap at frame 0 is never reached: the run has no frames"},
  };
  for (const Case& c : cases) {
    std::string errors;
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_FALSE(Parse(c.args, &errors)) << shown;
    EXPECT_NE(errors.find("skybase: " + c.problem + "\n"), std::string::npos) << shown << errors;
  }
  // The last frame takes input; a key may be let go after the run.
  EXPECT_TRUE(Parse({"--headless", "--frames", "10", "--tap", "9:2:3", "--key", "9:a:50", "--text", "9:x"}));
}

TEST(RunCommandTap, TapsBeginAndEndATouchInEngineCoordinatesInFrameOrder) {
  // Given out of order: the tap of frame 3 comes after the one of frame 2
  // lifts its finger at frame 3.
  const auto script = TapScript({{3, 5, 6}, {2, 10, 2}}, 32);
  using Kind = engine::ScriptEvent::Kind;
  // Lists one frame's events in the order the script yields them, which is part of what is tested.
  // A kind other than begin or end shows up as "?" and fails the comparison instead of being
  // dropped.
  const auto at = [&](int32_t frame) {
    std::vector<std::string> seen;
    for (const auto& e : script.EventsAt(frame)) {
      seen.push_back(std::string(e.kind == Kind::TouchBegin ? "begin " : e.kind == Kind::TouchEnd ? "end " : "? ") +
                     std::to_string(int(e.x)) + "," + std::to_string(int(e.y)));
    }
    return seen;
  };
  EXPECT_EQ(at(1), std::vector<std::string>{});
  // Engine y runs upwards, so with height 32 the screen point (10, 2) becomes 32 - 2 = 30, and (5,
  // 6) becomes 26.
  EXPECT_EQ(at(2), std::vector<std::string>{"begin 10,30"});
  // The old finger must lift before the new one lands in the same frame, otherwise two touches
  // would overlap.
  EXPECT_EQ(at(3), (std::vector<std::string>{"end 10,30", "begin 5,26"}));
  EXPECT_EQ(at(4), std::vector<std::string>{"end 5,26"});
}

TEST(RunCommandKey, ParsesKeysByCharacterOrNameWithAnOptionalHold) {
  namespace k = engine::keycode;
  struct Case {
    std::string arg;
    KeyPress key;
  };
  // The hold defaults to one frame. A colon can itself be the key: in "3::" the second colon is
  // the key, and in "3:::4" the third one separates it from a hold of 4. Letters ignore case, so
  // "A" and "a" give the same code.
  const Case cases[] = {
      {"340:#:100", {340, k::HASH, 100}},
      {"0:a", {0, k::A, 1}},
      {"7:A:2", {7, k::A, 2}},
      {"3:5", {3, k::ALPHA0 + 5, 1}},
      {"3::", {3, k::COLON, 1}},
      {"3:::4", {3, k::COLON, 4}},
      {"9:return", {9, k::RETURN, 1}},
      {"9:kp/:3", {9, k::KEYPAD_DIVIDE, 3}},
      {"9:kp7", {9, k::KEYPAD0 + 7, 1}},
      {"9:f12", {9, k::F12, 1}},
      {"9:down:60", {9, k::DOWN_ARROW, 60}},
  };
  for (const Case& c : cases) {
    const auto command = Parse({"--headless", "--frames", "400", "--key", c.arg});
    ASSERT_TRUE(command) << c.arg;
    EXPECT_EQ(command->keys, std::vector<KeyPress>{c.key}) << c.arg;
  }
  const auto two = Parse({"--headless", "--frames", "3", "--key", "1:x", "--key", "2:y:3"});
  ASSERT_TRUE(two);
  // The plain 'y' works as the expected value because a letter's key code is its lowercase
  // character code.
  EXPECT_EQ(two->keys, (std::vector<KeyPress>{{1, k::X, 1}, {2, 'y', 3}}));
}

TEST(RunCommandKey, RefusesBadKeysWithTheProblemAndTheUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  // Several cases name frame 1 or 5 without --frames, though such a run has only frame 0. The
  // format problem must be reported all the same. A hold of 0 is refused, so the shortest is 1.
  // The two-byte UTF-8 character is quoted whole in its message, not cut to its first byte.
  const Case cases[] = {
      {{"--headless", "--key"}, "--key needs FRAME:KEY[:FRAMES]"},
      {{"--headless", "--key", "5"}, "--key needs FRAME:KEY[:FRAMES]"},
      {{"--headless", "--key", "5:"}, "--key needs FRAME:KEY[:FRAMES]"},
      {{"--headless", "--key", "x:a"}, "--key needs FRAME:KEY[:FRAMES]"},
      {{"--headless", "--key", "-1:a"}, "--key needs FRAME:KEY[:FRAMES]"},
      {{"--headless", "--key", "1:nokey"}, "--key needs FRAME:KEY[:FRAMES]: no key is named \"nokey\""},
      {{"--headless", "--key", "1:f16"}, "--key needs FRAME:KEY[:FRAMES]: no key is named \"f16\""},
      {{"--headless", "--key", "1:a:0"}, "--key needs FRAME:KEY[:FRAMES]"},
      {{"--headless", "--key", "1:a:b"}, "--key needs FRAME:KEY[:FRAMES]"},
      {{"--headless", "--key", "1:a:2:3"}, "--key needs FRAME:KEY[:FRAMES]"},
      {{"--headless", "--key", "1:\xc3\xa9"}, "--key needs FRAME:KEY[:FRAMES]: no key is named \"\xc3\xa9\""},
      {{"--key", "1:a"}, "--key needs --headless"},
  };
  for (const Case& c : cases) {
    std::string errors;
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_FALSE(Parse(c.args, &errors)) << shown;
    EXPECT_NE(errors.find("skybase: " + c.problem + "\n"), std::string::npos) << shown << errors;
    EXPECT_NE(errors.find("[--key FRAME:KEY[:FRAMES]]"), std::string::npos) << shown << errors;
  }
}

TEST(RunCommandText, TakesFramedTextWithColonsAndRefusesItOutsideHeadlessOrEmpty) {
  // With 561 frames, frame 560 is the last one and still takes text.
  const auto two =
      Parse({"--headless", "--frames", "561", "--text", "560:\xe3\x83\xab\xe3\x83\x9f\xe3\x83\x8a", "--text", "7:a:b"});
  ASSERT_TRUE(two);
  // Only the first colon separates the frame from the text, so "7:a:b" gives "a:b". The UTF-8
  // bytes come through unchanged, and the entries stay in the order given, 560 before 7.
  EXPECT_EQ(two->texts, (std::vector<TextEntry>{{560, "\xe3\x83\xab\xe3\x83\x9f\xe3\x83\x8a"}, {7, "a:b"}}));
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  const Case cases[] = {
      {{"--headless", "--text"}, "--text needs FRAME:TEXT"},
      {{"--headless", "--text", "5"}, "--text needs FRAME:TEXT"},
      {{"--headless", "--text", "5:"}, "--text needs FRAME:TEXT"},
      {{"--headless", "--text", "x:abc"}, "--text needs FRAME:TEXT"},
      {{"--headless", "--text", "-1:abc"}, "--text needs FRAME:TEXT"},
      {{"--text", "1:abc"}, "--text needs --headless"},
  };
  for (const Case& c : cases) {
    std::string errors;
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_FALSE(Parse(c.args, &errors)) << shown;
    EXPECT_NE(errors.find("skybase: " + c.problem + "\n"), std::string::npos) << shown << errors;
    EXPECT_NE(errors.find("[--text FRAME:TEXT]"), std::string::npos) << shown << errors;
  }
}

// Writes down the keys held each frame.
class KeyRecorder : public engine::Component {
 public:
  // Gets one entry per frame, even when no key is held, so the entry's index matches the frame and
  // gaps are visible.
  std::vector<std::string> seen;
  void OnFrameUpdate() override {
    const engine::InputState& in = engine::Input::State();
    std::string line = std::to_string(engine::Engine::GetFrameCount()) + ":";
    // The order of this list fixes the order within a line: 35 (HASH) comes before 97 (A)
    // whichever was pressed first.
    for (const int32_t key : {int32_t{engine::keycode::HASH}, int32_t{engine::keycode::A}}) {
      if (in.GetKey(key)) line += " " + std::to_string(key);
    }
    seen.push_back(line);
  }
};

// Writes down the touches and pointer events each frame sees.
class TouchRecorder : public engine::Component {
 public:
  // Shared by both callbacks, so it also records their order: within a frame the expected log has
  // the touch before the GUI event. A frame with neither adds nothing.
  std::vector<std::string> seen;
  void OnFrameUpdate() override {
    for (const engine::Touch& t : engine::Input::State().Touches()) {
      seen.push_back(std::to_string(engine::Engine::GetFrameCount()) + " touch " + std::to_string(int(t.x)) + "," +
                     std::to_string(int(t.y)) + " phase " + std::to_string(static_cast<int>(t.phase)));
    }
  }
  void OnGuiEvent(const engine::GuiEvent& e) override {
    // Other GUI events also arrive here and would add entries that the expected log does not have.
    if (!e.IsPointer()) return;
    // These coordinates are screen points with y down, while the touches above have y up; one tap
    // therefore logs as 10,2 here and 10,30 there.
    seen.push_back(std::to_string(engine::Engine::GetFrameCount()) + " gui " +
                   std::to_string(static_cast<int>(e.type)) + " " + std::to_string(int(e.x)) + "," +
                   std::to_string(int(e.y)) + (e.fromTouch ? " touch" : " mouse"));
  }
};

// Engine and input state is static and outlives a run. Resetting it beforehand makes the frame
// count start at 0, and resetting it afterwards keeps held keys or touches from reaching later
// tests.
class RunCommandRun : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetForTest();
    engine::Input::ResetForTest();
  }
  void TearDown() override {
    engine::Engine::ResetForTest();
    engine::Input::ResetForTest();
  }
};

TEST_F(RunCommandRun, AHeadlessTapReachesTheInputAsATouchAtItsScreenPoint) {
  RunCommand command;
  command.headless = true;
  // Frames 0 to 3 run: the tap takes 1 and 2, and the empty frame on either side shows that
  // nothing comes early or lingers.
  command.frames = 4;
  command.width = 64;
  command.height = 32;
  command.taps = {{1, 10, 2}};
  TouchRecorder app;
  ::testing::internal::CaptureStderr();
  const int code = app::Run("test", app, command, "test");
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0) << errors;
  // The touch is down at frame 1 (y up: 32 - 2 = 30) and up at frame 2; the
  // GUI sees a press and a release at the screen point (10, 2).
  EXPECT_EQ(app.seen, (std::vector<std::string>{"1 touch 10,30 phase 0", "1 gui 0 10,2 touch",
                                                "2 touch 10,30 phase 3", "2 gui 2 10,2 touch"}));
}

TEST_F(RunCommandRun, AHeadlessKeyIsHeldFromItsFrameForItsFrames) {
  RunCommand command;
  command.headless = true;
  command.frames = 7;
  command.width = 64;
  command.height = 32;
  // '#' held over frames 1 to 3; 'a' let go at 4 and pressed again at 4.
  command.keys = {{1, engine::keycode::HASH, 3}, {4, engine::keycode::A, 2}, {2, engine::keycode::A, 2}};
  KeyRecorder app;
  ::testing::internal::CaptureStderr();
  const int code = app::Run("test", app, command, "test");
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0) << errors;
  // A key is released at its start plus its hold. The 'a' pressed at 2 for 2 frames is let go at
  // 4, just where the other press begins, though that one is listed first. The release has to be
  // applied before the press, or frames 4 and 5 would show no 97.
  EXPECT_EQ(app.seen, (std::vector<std::string>{"0:", "1: 35", "2: 35 97", "3: 35 97", "4: 97", "5: 97", "6:"}));
}

TEST(RunCommandServiceProfile, AnOnlineProgramTakesTheFileInAWindowOrHeadless) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
  };
  // Without the argument the profile stays an empty string. A path with a space is kept as one
  // value.
  const Case cases[] = {
      {{}, ""},
      {{"--service-profile", "/tmp/data/standin/standin.profile"}, "/tmp/data/standin/standin.profile"},
      {{"--headless", "--service-profile", "a b.profile", "--frames", "3"}, "a b.profile"},
      // The last one given counts.
      {{"--service-profile", "one", "--service-profile", "two"}, "two"},
  };
  for (const Case& c : cases) {
    std::string errors;
    const auto command = Parse(c.args, &errors, true);
    ASSERT_TRUE(command) << ::testing::PrintToString(c.args) << errors;
    EXPECT_EQ(command->serviceProfile, c.file) << ::testing::PrintToString(c.args);
  }
}

TEST(RunCommandServiceProfile, NeedsAFileAndAProgramThatTalksToTheService) {
  struct Case {
    std::vector<std::string> args;
    bool online;
    std::string problem;
  };
  // An empty value counts as a missing file. With online false the argument is refused as unknown
  // even though a file name follows it.
  const Case cases[] = {
      {{"--service-profile"}, true, "--service-profile needs a file"},
      {{"--service-profile", ""}, true, "--service-profile needs a file"},
      {{"--headless", "--service-profile"}, true, "--service-profile needs a file"},
      // A program without the service knows no such argument.
      {{"--service-profile", "x.profile"}, false, "unknown argument --service-profile"},
  };
  for (const Case& c : cases) {
    std::string errors;
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_FALSE(Parse(c.args, &errors, c.online)) << shown;
    EXPECT_NE(errors.find("skybase: " + c.problem + "\n"), std::string::npos) << shown << errors;
    // The usage names the argument only where it is taken.
    EXPECT_EQ(errors.find("[--service-profile FILE]") != std::string::npos, c.online) << shown << errors;
  }
}

TEST(RunCommandProfile, IsAHeadlessSwitch) {
  EXPECT_TRUE(Parse({"--headless", "--profile", "--frames", "5"})->profile);
  EXPECT_FALSE(Parse({"--headless"})->profile);
  std::string errors;
  EXPECT_FALSE(Parse({"--profile"}, &errors));
  EXPECT_NE(errors.find("--profile needs --headless"), std::string::npos) << errors;
}

// Times go in as seconds and come out as milliseconds. The first frame is dropped from the count,
// mean and percentile unless it is the only one, as in the case of a single 4 ms frame.
TEST(RunCommandProfile, SummaryLeavesOutTheFirstFrameAndTakesTheNinetyNinthPercentile) {
  struct Case {
    const char* name;
    std::vector<double> seconds;
    size_t frames;
    double meanMs, p99Ms;
  };
  // Without frame 0 the sum is 98 * 2 + 10 + 8 = 214 ms over 100 frames, a mean of 2.14. Sorted,
  // the 99th of the 100 is the 8 ms frame, so the 10 ms one does not set the percentile.
  std::vector<double> hundred(101, 0.002);  // frame 0, then 100 frames of 2 ms ...
  hundred[0] = 1.0;
  hundred[37] = 0.010;  // ... one of 10 ms (the 100th of 100 sorted)
  hundred[80] = 0.008;  // and one of 8 ms (the 99th)
  std::vector<double> many(1001, 0.001);
  // Marks indices 50 to 1000, never frame 0. The mean is (980 * 1 + 20 * 5) / 1000 = 1.08 ms. The
  // slow frames fill sorted places 981 to 1000, so the 990th is one of them and the percentile is
  // 5 ms.
  for (size_t i = 1; i <= 20; ++i) many[i * 50] = 0.005;  // 2 % of 1000 frames at 5 ms
  const Case cases[] = {
      {"no frames", {}, 0, 0, 0},
      {"only the first frame", {0.004}, 1, 4, 4},
      {"the first frame is left out", {0.5, 0.001, 0.003}, 2, 2, 3},
      {"one slow frame in a hundred is above the 99th percentile", hundred, 100, 2.14, 8},
      {"two per cent slow frames reach it", many, 1000, 1.08, 5},
  };
  for (const Case& c : cases) {
    // The same samples serve as CPU and wall times, so one expected percentile covers both
    // results.
    const FrameProfile p = ProfileSummary(c.seconds, c.seconds);
    EXPECT_EQ(p.frames, c.frames) << c.name;
    // Compared with a tolerance because values such as 0.002 have no exact binary form, and
    // summing and scaling them leaves tiny rounding errors.
    EXPECT_NEAR(p.cpuMeanMs, c.meanMs, 1e-9) << c.name;
    EXPECT_NEAR(p.cpuP99Ms, c.p99Ms, 1e-9) << c.name;
    EXPECT_NEAR(p.wallP99Ms, c.p99Ms, 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace app
