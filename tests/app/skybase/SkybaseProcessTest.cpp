// Runs the program as a process over the demo content: headless runs follow
// the frame count alone, so two runs of one command give the same picture.
// Every wait is bounded.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/host/Png.h"
#include "tests/engine/host/VirtualDisplay.h"  // tests/engine/host: Spawn

namespace engine {
namespace {

namespace fs = std::filesystem;

// A run of the program from a fresh data folder of its own (a fresh HOME, as
// the README's first start), started by Start and waited for by Wait.
class ProgramRun {
 public:
  // assets: the packaged-files folder the run is told (empty: none told).
  ProgramRun(const fs::path& dir, std::vector<std::string> args, std::string assets = SKYBASE_ASSETS)
      : home_(dir), args_(std::move(args)), assets_(std::move(assets)) {
    fs::create_directories(home_);
  }
  void Start() {
    std::vector<std::string> argv = {"timeout", "240", SKYBASE_PROGRAM};
    argv.insert(argv.end(), args_.begin(), args_.end());
    pid_ = hosttest::Spawn(argv,
                           {"HOME=" + home_.string(), "SKYBASE_DATA_DIR=", "XDG_DATA_HOME=",
                            "SKYBASE_ASSETS_DIR=" + assets_, "SKYBASE_AUDIO=silent"},
                           false);
  }
  // The exit code, or -1.
  int Wait() {
    if (pid_ < 0) return -1;
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  fs::path home_;
  std::vector<std::string> args_;
  std::string assets_;
  pid_t pid_ = -1;
};

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The share of the upper two thirds' pixels that are the title's daytime
// sky around the logo (the boot screen, the loading box and the terms
// window lie on deep blue evening tiles, and the terms window is lavender).
double SkyShare(const FrameImage& img) {
  int64_t sky = 0, all = 0;
  for (int32_t y = 0; y < img.Height() * 2 / 3; ++y) {
    for (int32_t x = 0; x < img.Width(); ++x) {
      const uint32_t p = img.PixelAt(x, y);
      const int r = static_cast<int>((p >> 24) & 255), g = static_cast<int>((p >> 16) & 255),
                b = static_cast<int>((p >> 8) & 255);
      sky += b > 180 && b > r + 40 && g > r + 40;
      ++all;
    }
  }
  return all == 0 ? 0 : static_cast<double>(sky) / static_cast<double>(all);
}

// The share of the picture that its three commonest colours cover: a screen
// of flat boxes is mostly two or three colours.
double TopThreeShare(const FrameImage& img) {
  std::map<uint32_t, int64_t> counts;
  for (int32_t y = 0; y < img.Height(); ++y) {
    for (int32_t x = 0; x < img.Width(); ++x) ++counts[img.PixelAt(x, y)];
  }
  std::vector<int64_t> n;
  for (const auto& [colour, count] : counts) n.push_back(count);
  std::sort(n.begin(), n.end(), std::greater<>());
  int64_t top = 0;
  for (size_t i = 0; i < n.size() && i < 3; ++i) top += n[i];
  const int64_t all = static_cast<int64_t>(img.Width()) * img.Height();
  return all == 0 ? 0 : static_cast<double>(top) / static_cast<double>(all);
}

class SkybaseProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skybase_process_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

// The README's command (agree to the terms, reach the title), as it stands
// there. Both runs go at once, so they also compete for the machine: a run
// that followed the machine's speed would differ.
TEST_F(SkybaseProcess, TheReadmesHeadlessCommandReachesTheTitleTheSameOnEveryRun) {
  std::vector<ProgramRun> runs;
  std::vector<fs::path> shots;
  for (int i = 0; i < 2; ++i) {
    shots.push_back(dir_ / ("title" + std::to_string(i) + ".png"));
    runs.emplace_back(dir_ / ("home" + std::to_string(i)),
                      std::vector<std::string>{"--headless", "--tap", "220:270:488", "--frames", "500", "--screenshot",
                                               shots.back().string()});
  }
  for (ProgramRun& r : runs) r.Start();
  for (ProgramRun& r : runs) ASSERT_EQ(r.Wait(), 0);
  const std::string first = Bytes(shots[0]);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == Bytes(shots[1])) << "the two runs' screenshots differ";
  // The README shows this frame as docs/title.png.
  EXPECT_TRUE(first == Bytes(fs::path(SKYBASE_DOCS) / "title.png")) << "docs/title.png is not the README's frame";
  const FrameImage img = ReadPng(shots[0].string());
  ASSERT_EQ(img.Width(), 540);
  ASSERT_EQ(img.Height(), 960);
  EXPECT_GT(SkyShare(img), 0.6) << "the run ended before the title";
  EXPECT_LE(TopThreeShare(img), 0.6) << "three colours cover most of the title";
}

// The README's road into the base: the terms, the title's start, a leader
// named through the text-entry panel, the new game, the pub; a tap on the
// left soft key takes the second run into the hangar. The frames are the
// README's docs/pub.png and docs/hangar.png.
TEST_F(SkybaseProcess, TheReadmesRoadIntoTheBaseShowsThePubAndTheHangar) {
  const std::vector<std::string> road = {"--headless", "--tap",    "220:270:488",  "--key", "500:return", "--key",
                                         "530:return", "--text",   "560:ルミナ", "--key", "580:return", "--key",
                                         "600:up",     "--key",    "620:return",   "--key", "640:up",     "--key",
                                         "660:return", "--key",    "680:left",     "--key", "700:return"};
  const struct {
    const char* name;
    std::vector<std::string> more;
  } cases[] = {{"pub", {"--frames", "900"}}, {"hangar", {"--tap", "900:70:796", "--frames", "960"}}};
  std::vector<ProgramRun> runs;
  std::vector<fs::path> shots;
  for (const auto& c : cases) {
    std::vector<std::string> args = road;
    args.insert(args.end(), c.more.begin(), c.more.end());
    shots.push_back(dir_ / (std::string(c.name) + ".png"));
    args.insert(args.end(), {"--screenshot", shots.back().string()});
    runs.emplace_back(dir_ / (std::string("home-") + c.name), args);
  }
  for (ProgramRun& r : runs) r.Start();
  for (ProgramRun& r : runs) ASSERT_EQ(r.Wait(), 0);
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::string shot = Bytes(shots[i]);
    ASSERT_FALSE(shot.empty());
    EXPECT_TRUE(shot == Bytes(fs::path(SKYBASE_DOCS) / (std::string(cases[i].name) + ".png")))
        << "docs/" << cases[i].name << ".png is not the README's frame";
  }
  EXPECT_FALSE(Bytes(shots[0]) == Bytes(shots[1])) << "the tap left the pub";
}

// Started directly, the program finds the packaged files the build wrote
// beside it; told a folder without them, it says so and ends.
TEST_F(SkybaseProcess, TheProgramFindsTheBuildsPackagedFilesOrSaysWhereItLooked) {
  const fs::path shot = dir_ / "first.png";
  ProgramRun direct(dir_ / "home", {"--headless", "--width", "270", "--height", "480", "--frames", "2", "--screenshot",
                                    shot.string()},
                    "");
  direct.Start();
  EXPECT_EQ(direct.Wait(), 0);
  EXPECT_TRUE(fs::exists(shot));
  ProgramRun none(dir_ / "home2", {"--headless", "--frames", "2"}, (dir_ / "none").string());
  none.Start();
  EXPECT_EQ(none.Wait(), 1);
}

}  // namespace
}  // namespace engine
