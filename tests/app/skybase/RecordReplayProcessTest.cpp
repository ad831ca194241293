// The program records a scripted headless run and replays it from the file:
// the replay writes the recording's shots and ends on the recorded run's
// picture. Each run starts from a fresh data folder, as the recorded one did.
// Every wait is bounded.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/host/Png.h"
#include "engine/host/Recording.h"
#include "tests/engine/host/VirtualDisplay.h"  // tests/engine/host: Spawn

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs the program headless with `args` from the fresh data folder `home`;
// answers its exit code, or -1.
int RunProgram(const fs::path& home, std::vector<std::string> args) {
  fs::create_directories(home);
  std::vector<std::string> argv = {"timeout", "240", SKYBASE_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = hosttest::Spawn(argv,
                                    {"HOME=" + home.string(), "SKYBASE_DATA_DIR=", "XDG_DATA_HOME=",
                                     std::string("SKYBASE_ASSETS_DIR=") + SKYBASE_ASSETS, "SKYBASE_AUDIO=silent"},
                                    false);
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ProgramRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skybase_recording_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(ProgramRecording, AScriptedRunRecordedThenReplayedShotsTheRecordedRunsPictures) {
  // Past the boot and its terms window, accepted at frame 220, to the title,
  // which is shown at the end (no input follows it: its shot is the last
  // frame, the recorded run's screenshot).
  ASSERT_EQ(RunProgram(dir_ / "home1", {"--headless", "--frames", "320", "--tap", "220:270:488", "--record",
                                        Path("run.rec"), "--screenshot", Path("recorded.png")}),
            0);
  const Recording recording = Recording::ReadFile(Path("run.rec"));
  ASSERT_EQ(recording.runs.size(), 1u);
  const RecordedRun& run = recording.runs[0];
  EXPECT_EQ(run.frames, 320);
  EXPECT_EQ(run.clockMillis, 0);
  EXPECT_EQ(run.width, 540);
  EXPECT_EQ(run.height, 960);
  // The tap: the finger down at 220, up at 221, at its screen point.
  EXPECT_EQ(run.events, (std::vector<RecordedEvent>{{220, RecordedEvent::Kind::TouchBegin, 0, 270, 488, ""},
                                                    {221, RecordedEvent::Kind::TouchEnd, 0, 270, 488, ""}}));
  // The boot screen is none; its terms window, a sub-screen over it, is
  // shot before the tap that accepts it.
  EXPECT_EQ(run.shots, (std::vector<RecordedShot>{{219, "01-SubForm-178"}, {319, "02-TitleForm"}}))
      << recording.ToText();

  ASSERT_EQ(RunProgram(dir_ / "home2", {"--headless", "--replay", Path("run.rec"), "--shots", Path("shots"),
                                        "--screenshot", Path("replayed.png")}),
            0);
  const FrameImage recorded = ReadPng(Path("recorded.png"));
  EXPECT_EQ(ReadPng(Path("shots/02-TitleForm.png")).Pixels(), recorded.Pixels());
  EXPECT_TRUE(fs::is_regular_file(Path("shots/01-SubForm-178.png")));
  EXPECT_EQ(ReadPng(Path("replayed.png")).Pixels(), recorded.Pixels());
  EXPECT_EQ(recorded.Width(), 540);
}

}  // namespace
}  // namespace engine
