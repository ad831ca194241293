// Runs the viewer executable: headless to a PNG, and in a window on a private
// virtual X display (skipped when Xvfb is not installed). Every wait is bounded.

#ifdef SKYBASE_VIEWER

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/host/Png.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Starts a program with extra environment entries; answers its pid or -1.
// A quiet program's error output is dropped.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            bool quiet) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& x : extraEnv) {
      if (entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
    }
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Runs the viewer to its end under coreutils' timeout; answers its exit code.
int RunViewer(std::vector<std::string> args, const std::vector<std::string>& env) {
  args.insert(args.begin(), {"timeout", "120", SKYBASE_VIEWER});
  const pid_t pid = Spawn(args, env, false);
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Near(uint32_t rgba, int r, int g, int b, int tolerance = 6) {
  const int pr = (rgba >> 24) & 255, pg = (rgba >> 16) & 255, pb = (rgba >> 8) & 255;
  return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance;
}

std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

// The scene's layout (see the viewer's scene): checks it in a picture of any size.
void ExpectScene(const FrameImage& img) {
  const auto at = [&](float fx, float fy) {
    return img.PixelAt(static_cast<int32_t>(fx * img.Width()), static_cast<int32_t>(fy * img.Height()));
  };
  EXPECT_TRUE(Near(at(0.01f, 0.02f), 20, 30, 60)) << "background " << Hex(at(0.01f, 0.02f));
  EXPECT_TRUE(Near(at(0.175f, 0.275f), 230, 40, 40)) << "red quad " << Hex(at(0.175f, 0.275f));
  // The gradient runs from green to yellow.
  EXPECT_TRUE(Near(at(0.36f, 0.275f), 5, 204, 0, 12)) << "gradient left " << Hex(at(0.36f, 0.275f));
  EXPECT_TRUE(Near(at(0.59f, 0.275f), 250, 228, 0, 12)) << "gradient right " << Hex(at(0.59f, 0.275f));
  // The checker shows both of its colours.
  int white = 0, teal = 0;
  for (float fx = 0.66f; fx < 0.94f; fx += 0.005f) {
    const uint32_t p = at(fx, 0.2f);
    white += Near(p, 255, 255, 255);
    teal += Near(p, 0, 150, 150);
  }
  EXPECT_GT(white, 5);
  EXPECT_GT(teal, 5);
  // The text line: bright glyph pixels on the background, none in the margin.
  int lit = 0;
  for (int32_t y = static_cast<int32_t>(0.55f * img.Height()); y < static_cast<int32_t>(0.65f * img.Height()); ++y) {
    for (int32_t x = static_cast<int32_t>(0.05f * img.Width()); x < static_cast<int32_t>(0.8f * img.Width()); ++x) {
      lit += ((img.PixelAt(x, y) >> 24) & 255) > 200;
    }
  }
  EXPECT_GT(lit, 100) << "text";
  EXPECT_TRUE(Near(at(0.02f, 0.6f), 20, 30, 60)) << "left of the text";
}

class ViewerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("viewer_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  // Starts Xvfb on a display it picks itself and answers the display number,
  // or -1 when Xvfb is missing or does not come up within ten seconds.
  int StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    // The write end must survive into the child; the read end must not.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", "-noreset"},
                  {}, true);
    close(fds[1]);
    std::string number;
    if (xvfb_ > 0) {
      pollfd p{fds[0], POLLIN, 0};
      char c = 0;
      while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    }
    close(fds[0]);
    return number.empty() ? -1 : std::atoi(number.c_str());
  }

  fs::path dir_;
  pid_t xvfb_ = -1;
};

TEST_F(ViewerProcess, HeadlessRunWritesTheSceneToAPng) {
  const std::string out = (dir_ / "headless.png").string();
  ASSERT_EQ(RunViewer({"--headless", "--frames", "3", "--screenshot", out, "--width", "320", "--height", "180"},
                      {}),
            0);
  const FrameImage img = ReadPng(out);
  ASSERT_EQ(img.Width(), 320);
  ASSERT_EQ(img.Height(), 180);
  ExpectScene(img);
  // The moving square has moved two pixels by the third frame (index 2).
  EXPECT_TRUE(Near(img.PixelAt(2, 160), 255, 140, 0)) << Hex(img.PixelAt(2, 160));
  EXPECT_TRUE(Near(img.PixelAt(1, 160), 20, 30, 60)) << Hex(img.PixelAt(1, 160));
}

TEST_F(ViewerProcess, RefusesBadArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", "many"}, {"--frames"}, {"--width", "0"}, {"--window", "640"}, {"--bogus"},
  };
  for (const auto& args : cases) {
    std::vector<std::string> a = {"--headless"};
    a.insert(a.end(), args.begin(), args.end());
    EXPECT_EQ(RunViewer(a, {}), 2) << args[0];
  }
}

TEST_F(ViewerProcess, AWindowWithoutADisplayFailsInsteadOfRunningUnseen) {
  EXPECT_EQ(RunViewer({"--frames", "1"},
                      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "ASAN_OPTIONS=detect_leaks=0"}),
            1);
}

TEST_F(ViewerProcess, WindowUnderAVirtualDisplayShowsTheSceneScaled) {
  const int display = StartXvfb();
  if (display < 0) GTEST_SKIP() << "Xvfb is not available";
  const std::string out = (dir_ / "window.png").string();
  const int rc = RunViewer({"--frames", "10", "--width", "320", "--height", "180", "--window", "640x360",
                            "--screenshot", out},
                           {"SDL_VIDEODRIVER=x11", "DISPLAY=:" + std::to_string(display),
                            // The X libraries keep allocations to the end of the process.
                            "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(rc, 0);
  const FrameImage img = ReadPng(out);
  ASSERT_EQ(img.Width(), 640);
  ASSERT_EQ(img.Height(), 360);
  ExpectScene(img);
}

}  // namespace
}  // namespace engine

#endif  // SKYBASE_VIEWER
