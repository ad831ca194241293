// Runs the viewer executable: headless to a PNG, and in a window on a private
// virtual X display (skipped when Xvfb is not installed). Every wait is bounded.

#ifdef SKYBASE_VIEWER

#include <gtest/gtest.h>

#include "tests/support/Requires.h"
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/host/Png.h"
#include "tests/engine/host/VirtualDisplay.h"  // tests/engine/host

namespace engine {
namespace {

using namespace hosttest;

namespace fs = std::filesystem;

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
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  VirtualDisplay xvfb_;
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

TEST_F(ViewerProcess, AMissingFontFallsBackToTheBuiltInFont) {
  const std::string out = (dir_ / "fallback.png").string();
  ASSERT_EQ(RunViewer({"--headless", "--screenshot", out, "--width", "320", "--height", "180", "--font",
                       (dir_ / "missing.ttf").string()},
                      {}),
            0);
  ExpectScene(ReadPng(out));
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
  const int display = xvfb_.Start();
  SKYBASE_REQUIRE(display >= 0, "Xvfb is not available");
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
