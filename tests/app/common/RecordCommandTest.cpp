// The command line of recording and replay: what it takes and refuses, a
// run recorded to a file and replayed from it with its shots, and a replayed
// run that quits going on as the next run in a fresh process.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/RunCommand.h"
#include "engine/host/Engine.h"
#include "engine/host/Png.h"
#include "engine/host/Recording.h"
#include "engine/host/RunMarks.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/Clock.h"
#include "tests/engine/host/VirtualDisplay.h"  // tests/engine/host: Spawn

namespace app {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and an engine with nothing left over from the test
// before. Parse only checks a command line; the tests that play a run hand its result to app::Run.
class RecordCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests apart when several test programs run at once.
    dir_ = fs::temp_directory_path() / ("record_command_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process that died before TearDown may have left this folder under a reused id. A folder
    // that isn't there is no error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Reset();
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Reset();
  }
  // Engine and Input keep their state for the whole process, so a test that plays two runs calls
  // this between them too; otherwise the second would not start like the first.
  static void Reset() {
    engine::Engine::ResetForTest();
    engine::Input::ResetForTest();
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The stream is a temporary: it closes at the end of the statement, so the text is in the file
  // before anything reads it.
  void WriteText(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }

  // The command `args` gives the program "skybase" (540x960); errors, when
  // asked for, get what it printed.
  static std::optional<RunCommand> Parse(std::vector<std::string> args, std::string* errors = nullptr) {
    // The parser gets a whole command line, program name first, as main would.
    args.insert(args.begin(), "skybase");
    std::vector<const char*> argv;
    // The pointers lead into the strings of args, which must not change until the parser is done.
    // No null pointer closes the list; its length goes along with it.
    for (const std::string& a : args) argv.push_back(a.c_str());
    RunCommand defaults;
    defaults.width = 540;
    defaults.height = 960;
    ::testing::internal::CaptureStderr();
    auto command = ParseRunCommand("skybase", static_cast<int>(argv.size()), argv.data(), defaults);
    // Captured whether or not the caller wants it, so expected refusals don't clutter the test's
    // output.
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (errors) *errors = err;
    return command;
  }

  fs::path dir_;
};

// Run 1 has an event and a shot, run 2 neither. The differing clocks, 0 and 500, tell which run
// was read, and with two runs --run 2 is the last number accepted.
constexpr const char* kTwoRuns =
    "skybase-recording 1\n"
    "run 1 clock 0 frames 10 screen 64 32\n"
    "2 key-down a\n"
    "shot 3 01-Title\n"
    "run 2 clock 500 frames 5 screen 64 32\n";

TEST_F(RecordCommand, TakesTheRecordingOptionsAndReadsTheReplayedFile) {
  WriteText("two", kTwoRuns);
  const auto record = Parse({"--headless", "--record", Path("out"), "--record-run", "2", "--clock", "46000"});
  ASSERT_TRUE(record);
  EXPECT_EQ(record->record, Path("out"));
  EXPECT_EQ(record->recordRun, 2);
  EXPECT_EQ(record->clockMillis, 46000);
  EXPECT_FALSE(fs::exists(Path("out.part"))) << "the check of the target leaves nothing behind";
  // Frames count from 0, so 7 is the last of 8 frames and still allowed; the refusals below try 8.
  // The shots stay in the order given, not sorted.
  const auto shooting = Parse({"--headless", "--frames", "8", "--record", Path("out"), "--shot", "7", "--shot", "3"});
  ASSERT_TRUE(shooting);
  EXPECT_EQ(shooting->shotFrames, (std::vector<int32_t>{7, 3}));
  const auto replay = Parse({"--headless", "--replay", Path("two"), "--run", "2", "--shots", Path("shots")});
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->run, 2);
  EXPECT_EQ(replay->shots, Path("shots"));
  ASSERT_EQ(replay->recording.runs.size(), 2u);
  // The list counts from 0, so run 2 stands at index 1.
  EXPECT_EQ(replay->recording.runs[1].clockMillis, 500);
  // In a window too; a window records without --headless, from a clock
  // given for a later run.
  EXPECT_TRUE(Parse({"--replay", Path("two")}));
  const auto window = Parse({"--record", Path("out"), "--record-run", "2", "--clock", "46000"});
  ASSERT_TRUE(window);
  EXPECT_EQ(window->clockMillis, 46000);
}

TEST_F(RecordCommand, RefusesMixedOrIncompleteOptionsAndBadFilesNamingTheLine) {
  WriteText("two", kTwoRuns);
  WriteText("bad", "skybase-recording 1\nrun 1 clock 0 frames 10 screen 64 32\n3 key-down a\n2 key-up a\n");
  const std::string two = Path("two");
  // One refused command line and a part of the message it must print. A part is enough: the
  // wording after "No such" comes from the system.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--headless", "--replay", two, "--tap", "1:2:3"}, "it takes no --tap, --key or --text"},
      {{"--headless", "--replay", two, "--key", "1:a"}, "it takes no --tap, --key or --text"},
      {{"--headless", "--replay", two, "--text", "1:a"}, "it takes no --tap, --key or --text"},
      {{"--headless", "--replay", two, "--clock", "5"}, "it takes no --clock"},
      {{"--headless", "--replay", two, "--record", Path("out")}, "--record and --replay cannot be used together"},
      {{"--replay", two, "--shots", Path("s")}, "--shots needs --headless"},
      {{"--headless", "--shots", Path("s")}, "--shots needs --replay"},
      {{"--headless", "--run", "2"}, "--run needs --replay"},
      {{"--headless", "--replay", two, "--run", "0"}, "--run needs a run number"},
      {{"--headless", "--replay", two, "--run", "3"}, "has 2 runs, no run 3"},
      {{"--record-run", "2"}, "--record-run needs --record"},
      {{"--headless", "--shot", "5"}, "--shot needs --record"},
      {{"--headless", "--record", Path("out"), "--shot", "x"}, "--shot needs a frame"},
      {{"--headless", "--frames", "8", "--record", Path("out"), "--shot", "8"},
       "--shot at frame 8 is never reached: the run's last frame is 7"},
      {{"--headless", "--record", dir_.string()}, "--record cannot write " + dir_.string() + ": it is a folder"},
      {{"--headless", "--record", Path("no/such/out")}, "--record cannot write " + Path("no/such/out") + ": No such"},
      {{"--headless", "--replay", dir_.string()}, "Cannot read the recording " + dir_.string() + ": it is a folder"},
      {{"--clock", "5"}, "--clock needs --headless or --record"},
      {{"--headless", "--clock", "-5"}, "--clock needs milliseconds"},
      {{"--headless", "--replay"}, "--replay needs a file"},
      {{"--headless", "--replay", Path("bad")}, Path("bad") + " line 4: frame 2 goes back (after frame 3)"},
      {{"--headless", "--replay", Path("missing")}, "Cannot read the recording " + Path("missing")},
  };
  for (const Case& c : cases) {
    std::string errors;
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    // EXPECT and not ASSERT, so that one wrong case doesn't hide those after it; the arguments are
    // printed to tell which it was.
    EXPECT_FALSE(Parse(c.args, &errors)) << shown;
    EXPECT_NE(errors.find(c.message), std::string::npos) << shown << "printed:\n" << errors;
  }
}

TEST(RecordNextRun, TheNextRunsArgumentsReplaceOrAddTheRun) {
  const std::vector<std::string> given = {"prog", "--headless", "--replay", "f", "--run", "2", "--shots", "d"};
  // The number after --run changes in place, and the other arguments keep their order.
  EXPECT_EQ(NextRunArguments(given, 3),
            (std::vector<std::string>{"prog", "--headless", "--replay", "f", "--run", "3", "--shots", "d"}));
  // Without a --run, the option and its number go in right after the program's name.
  EXPECT_EQ(NextRunArguments({"prog", "--replay", "f"}, 2),
            (std::vector<std::string>{"prog", "--run", "2", "--replay", "f"}));
}

// Draws its frame from the input it saw (the keys held and the touches),
// and changes screen at 'n' and at a touch.
class Painter : public engine::Component {
 public:
  // One line for each update: frame, clock, the two counters and the input string. Two runs with
  // equal lists saw the same input at the same frames and times.
  std::vector<std::string> seen;
  void OnComponentCreate() override { engine::RunMarks::ScreenChanged("TitleForm"); }
  void OnFrameUpdate() override {
    const engine::InputState& in = engine::Input::State();
    if (in.GetKeyDown('n')) engine::RunMarks::ScreenChanged("MenuForm");
    // Only the touch's first frame counts, so a finger held down over several frames is one touch.
    // The count is checked first because GetTouch(0) needs a touch to be there.
    if (in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began) {
      engine::RunMarks::ScreenChanged("FieldForm");
      ++touches_;
    }
    if (in.GetKeyDown('n')) ++keys_;
    seen.push_back(std::to_string(engine::Engine::GetFrameCount()) + " t" +
                   std::to_string(sys::Clock::Current().NowMillis()) + " " + std::to_string(keys_) + "," +
                   std::to_string(touches_) + " [" + in.InputString() + "]");
  }
  void OnGuiEvent(const engine::GuiEvent& e) override {
    if (e.type != engine::GuiEventType::Repaint) return;
    pixels_.assign(8 * 8 * 4, 0);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
      // The counters become the colour, so each key or touch changes the picture: (0, 0) at the
      // start, (40, 0) after one key, (40, 60) after a touch, (80, 60) after a second key. The
      // byte would wrap from the seventh key or the fifth touch on; these tests stay far below.
      pixels_[i] = static_cast<uint8_t>(40 * keys_);
      pixels_[i + 1] = static_cast<uint8_t>(60 * touches_);
      pixels_[i + 3] = 255;
    }
    // 32 is the bytes of a row, 8 pixels of 4 bytes. The view points into pixels_, which is a
    // member so that it outlives this call.
    engine::Engine::Present(engine::FrameView{8, 8, 32, pixels_.data()});
  }

 private:
  int32_t keys_ = 0, touches_ = 0;
  std::vector<uint8_t> pixels_;
};

TEST_F(RecordCommand, ARecordedRunReplaysFromItsFileWithItsShots) {
  // Three inputs change the screen: the key at 5, the tap at 12 and the key at 20. With the first
  // screen that makes four shots. The text at 14 holds no 'n' and changes none.
  const auto record = Parse({"--headless", "--frames", "30", "--width", "8", "--height", "8", "--clock", "9000",
                             "--key", "5:n", "--tap", "12:3:4", "--text", "14:ab", "--key", "20:n",
                             "--record", Path("rec"), "--screenshot", Path("end.png")});
  ASSERT_TRUE(record);
  Painter first;
  testing::internal::CaptureStdout();
  ASSERT_EQ(app::Run("skybase", first, *record, "t"), 0);
  const std::string said = testing::internal::GetCapturedStdout();
  // The clock at the end is left out of the comparison, as the test doesn't fix its value.
  EXPECT_NE(said.find("recorded run 1 (30 frames, 4 shots, clock 9000 to "), std::string::npos) << said;
  const engine::Recording file = engine::Recording::ReadFile(Path("rec"));
  ASSERT_EQ(file.runs.size(), 1u);
  EXPECT_EQ(file.runs[0].clockMillis, 9000);
  EXPECT_EQ(file.runs[0].frames, 30);
  // The title before the key at 5, the menu (that key's) before its release
  // at 6, the field (the tap's) before the finger's lift at 13, the menu
  // again (the key at 20) before that key's release.
  EXPECT_EQ(file.runs[0].shots, (std::vector<engine::RecordedShot>{
                                    {4, "01-TitleForm"}, {5, "02-MenuForm"}, {12, "03-FieldForm"}, {20, "04-MenuForm"}}))
      << engine::Recording(file).ToText();

  Reset();
  // No frames, clock, keys or taps are given here: all of them have to come from the file.
  const auto replay =
      Parse({"--headless", "--replay", Path("rec"), "--shots", Path("shots"), "--screenshot", Path("end2.png")});
  ASSERT_TRUE(replay);
  Painter again;
  ASSERT_EQ(app::Run("skybase", again, *replay, "t"), 0);
  EXPECT_EQ(again.seen, first.seen);
  // Compares the decoded pixels, not the bytes of the files.
  const auto pixels = [](const std::string& path) { return engine::ReadPng(path).Pixels(); };
  EXPECT_EQ(pixels(Path("end2.png")), pixels(Path("end.png")));
  for (const engine::RecordedShot& s : file.runs[0].shots) {
    EXPECT_TRUE(fs::exists(dir_ / "shots" / (s.name + ".png"))) << s.name;
  }
  // Each shot is its frame: the last shows what the end shows, the others
  // differ.
  EXPECT_EQ(pixels(Path("shots/04-MenuForm.png")), pixels(Path("end.png")));
  EXPECT_NE(pixels(Path("shots/01-TitleForm.png")), pixels(Path("shots/02-MenuForm.png")));
  EXPECT_NE(pixels(Path("shots/02-MenuForm.png")), pixels(Path("shots/03-FieldForm.png")));

  // --frames limits the replay.
  Reset();
  const auto shorter = Parse({"--headless", "--replay", Path("rec"), "--frames", "10"});
  Painter part;
  ASSERT_EQ(app::Run("skybase", part, *shorter, "t"), 0);
  // Ten frames, 0 to 9, take in the key at 5 but end before the tap at 12.
  EXPECT_EQ(part.seen, std::vector<std::string>(first.seen.begin(), first.seen.begin() + 10));
}

TEST_F(RecordCommand, ALaterRunIsWrittenNumberedToAppendToTheFirst) {
  const auto one = Parse({"--headless", "--frames", "6", "--key", "2:n", "--record", Path("one")});
  Painter a;
  testing::internal::CaptureStdout();
  ASSERT_EQ(app::Run("skybase", a, *one, "t"), 0);
  // Ends the capture, which has to happen before the next one may start; the text itself isn't
  // needed.
  testing::internal::GetCapturedStdout();
  const engine::Recording first = engine::Recording::ReadFile(Path("one"));
  const int64_t end = first.runs[0].endClockMillis;
  EXPECT_EQ(end, -1);  // a comment of the file, not read back
  // The file is read as plain text because the clock at the run's end stands only in a comment,
  // which ReadFile passes over.
  std::ifstream in(Path("one"));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto at = text.find("# run 1 ends at clock ");
  ASSERT_NE(at, std::string::npos) << text;
  // 22 is the length of the searched words with their closing space; the number runs from there to
  // the line's end.
  const std::string clock = text.substr(at + 22, text.find('\n', at) - at - 22);
  Reset();
  const auto two = Parse({"--headless", "--frames", "4", "--key", "1:n", "--record", Path("two"), "--record-run",
                          "2", "--clock", clock});
  Painter b;
  testing::internal::CaptureStdout();
  ASSERT_EQ(app::Run("skybase", b, *two, "t"), 0);
  testing::internal::GetCapturedStdout();
  std::ifstream in2(Path("two"));
  std::string part{std::istreambuf_iterator<char>(in2), std::istreambuf_iterator<char>()};
  // The joined text may carry the header once only, and the first file's text already has it.
  part = part.substr(part.find('\n') + 1);  // without the header line
  const engine::Recording joined = engine::Recording::Parse(text + part);
  ASSERT_EQ(joined.runs.size(), 2u);
  EXPECT_EQ(joined.runs[1].clockMillis, std::stoll(clock));
  EXPECT_GT(joined.runs[1].clockMillis, 0);
  // A later run's shots carry its number in front and count from 01 again, so their names can't
  // clash with those of run 1. The title's shot is at frame 0, as the key changes the screen at 1.
  EXPECT_EQ(joined.runs[1].shots, (std::vector<engine::RecordedShot>{{0, "2-01-TitleForm"}, {1, "2-02-MenuForm"}}));
}

// Runs the probe program with `args`; answers its exit code, or -1.
int RunProbe(const std::vector<std::string>& args, const std::string& log) {
  // timeout ends a probe that hangs after 120 seconds and then answers 124, which no test expects;
  // otherwise it passes on the probe's own exit code.
  std::vector<std::string> argv = {"timeout", "120", REPLAY_PROBE};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = hosttest::Spawn(argv, {"REPLAY_PROBE_LOG=" + log}, false);
  if (pid < 0) return -1;
  int status = 0;
  // status means something only when waitpid answers with this very process.
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A probe killed by a signal has no exit code and counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that can't be opened gives an empty list, which the callers' size checks catch.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(RecordCommand, AReplayedRunThatQuitsGoesOnAsTheNextRunInAFreshProcess) {
  // Run 1 quits at its frame 4; run 2 goes on from its clock and sees 'e'
  // (exit code 7); run 3 follows only a quit, and run 2 does not quit.
  WriteText("three", "skybase-recording 1\n"
                     "run 1 clock 0 frames 5 screen 64 32\n"
                     "1 key-down z\n4 key-down q\n"
                     "run 2 clock 700 frames 8 screen 64 32\n"
                     "3 key-down e\n"
                     "run 3 clock 2000 frames 3 screen 64 32\n"
                     "0 key-down z\n");
  // The test starts one process and waits for it alone, so the 7 of run 2 shows that the run after
  // the quit ended under that same process.
  EXPECT_EQ(RunProbe({"--headless", "--replay", Path("three")}, Path("log")), 7);
  const std::vector<std::string> lines = Lines(Path("log"));
  // One line for each run played; a third would mean that run 3 had followed without a quit.
  ASSERT_EQ(lines.size(), 2u);
  std::istringstream a(lines[0]), b(lines[1]);
  std::string w;
  long pidA = 0, pidB = 0;
  int framesA = 0, framesB = 0;
  long clockA = 0, clockB = 0;
  std::string keysA, keysB;
  // A line is made of labels and values by turns; w takes each label and is overwritten by the
  // next.
  a >> w >> pidA >> w >> framesA >> w >> clockA >> w >> keysA;
  b >> w >> pidB >> w >> framesB >> w >> clockB >> w >> keysB;
  // The quit at frame 4 falls on the last of the run's 5 frames, so that frame still counts.
  EXPECT_EQ(framesA, 5);
  EXPECT_EQ(clockA, 0);
  EXPECT_EQ(keysA, "zq");
  EXPECT_EQ(framesB, 8);
  // The clock is the one written in the recording for run 2, not one carried on from run 1.
  EXPECT_EQ(clockB, 700);
  EXPECT_EQ(keysB, "e");
  // The second run ran in a fresh program (exec keeps the process id, and a
  // fresh program starts from nothing: its frames count from 0 again).
  EXPECT_EQ(pidA, pidB);

  // A bad file: exit code 2, and nothing ran.
  fs::remove(Path("log"));
  WriteText("bad", "skybase-recording 1\nrun 1 clock 0 frames 5 screen 64 32\n1 key-dawn q\n");
  // The log was removed just before, so if it exists afterwards this probe wrote it.
  EXPECT_EQ(RunProbe({"--headless", "--replay", Path("bad")}, Path("log")), 2);
  EXPECT_FALSE(fs::exists(Path("log")));

  // --run 3 plays that run alone; it does not quit, so nothing follows.
  fs::remove(Path("log"));
  EXPECT_EQ(RunProbe({"--headless", "--replay", Path("three"), "--run", "3"}, Path("log")), 0);
  const std::vector<std::string> alone = Lines(Path("log"));
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_NE(alone[0].find(" frames 3 clock 2000 keys z"), std::string::npos) << alone[0];
}

}  // namespace
}  // namespace app
