// The recorded play-through, playthrough.rec beside this file (made by
// tools/playthrough/record.sh from the runs' argument lists there): a first
// start on a fresh data folder through the terms, a new game with the
// leader named in the text-entry panel, the pub, the dealer's first
// aircraft, the hangar, the main menu, a sortie's preparation, the take-off,
// a route chosen with a card on the field map, a battle won with an attack
// card and a skill, its result and the stage's, the pub again, a save from
// the menu and a quit; then a second start on the same folder, its title
// and the continue into the base, all against the service stand-in
// (tools/playthrough/standin.args: a fixed clock and seeded ids).
// The program replays it headless on a fresh data folder against a fresh
// stand-in. Every shot the recording names (engine/host/RunRecorder.h says
// which frames) must be written, as a screen that fails to open leaves the
// road, and match its kept picture in golden/ by the golden rule, which
// keeps no picture the recording does not name; the data folder the replay leaves (the system
// save, the game save, their copies and the preferences) must be the copy
// kept in save/, byte for byte. A second replay on another fresh folder
// gives the same shots and the same files. SKYBASE_WRITE_GOLDEN
// (scripts/golden.sh, tools/playthrough/record.sh) writes the pictures and
// the kept folder instead.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host/Png.h"
#include "tests/engine/host/VirtualDisplay.h"  // tests/engine/host: Spawn
#include "tests/support/Bytes.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

fs::path Kept() { return testsupport::SourceDir() / "tests/app/skybase/playthrough"; }

// The names of the recording's shots ("shot FRAME NAME"), in their order.
std::vector<std::string> ShotNames(const fs::path& recording) {
  std::ifstream in(recording);
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string word, frame, name;
    if (fields >> word >> frame >> name && word == "shot") names.push_back(name);
  }
  return names;
}

// The regular files under `root`, as paths relative to it, sorted.
std::vector<fs::path> FilesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  if (!fs::is_directory(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Empty when the two folders hold the same files with the same bytes; else
// the first difference: a file only one of them holds, or the first byte
// at which a file differs.
std::string FolderDifference(const fs::path& want, const fs::path& got) {
  const auto wanted = FilesUnder(want), made = FilesUnder(got);
  for (const auto& file : wanted) {
    if (!std::binary_search(made.begin(), made.end(), file)) return file.string() + " is missing";
  }
  for (const auto& file : made) {
    if (!std::binary_search(wanted.begin(), wanted.end(), file)) return file.string() + " is not kept";
  }
  for (const auto& file : wanted) {
    const auto a = testsupport::ReadFileBytes(want / file), b = testsupport::ReadFileBytes(got / file);
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (at.first != a.end() || at.second != b.end()) {
      return file.string() + " differs at byte " + std::to_string(at.first - a.begin()) + " (" +
             std::to_string(a.size()) + " bytes kept, " + std::to_string(b.size()) + " made)";
    }
  }
  return "";
}

// The picture drawn one pixel row lower: the top row repeats.
engine::FrameImage MovedDownOneRow(const engine::FrameImage& image) {
  engine::FrameImage moved = image;
  for (int32_t y = image.Height() - 1; y >= 1; --y) {
    std::copy_n(image.Row(y - 1), image.Stride(), moved.Row(y));
  }
  return moved;
}

// The stand-in's arguments the play-through is recorded with
// (tools/playthrough/standin.args), the demo content's folder put in.
std::vector<std::string> StandinArguments() {
  std::ifstream in(testsupport::SourceDir() / "tools/playthrough/standin.args");
  std::vector<std::string> args;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    for (size_t at; (at = line.find("@ASSETS@")) != std::string::npos;) line.replace(at, 8, SKYBASE_ASSETS);
    args.push_back(line);
  }
  return args;
}

// A replay of the recording on a fresh folder of its own: the data folder
// data/, the shots in shots/ and a fresh service stand-in in service/.
class Replay {
 public:
  explicit Replay(fs::path dir) : dir_(std::move(dir)) {
    fs::remove_all(dir_);
    fs::create_directories(Data());
    fs::create_directories(Shots());
    fs::create_directories(dir_ / "home");
    fs::create_directories(Service());
    fs::permissions(Service(), fs::perms::owner_all, fs::perm_options::replace);
  }
  ~Replay() { StopService(); }
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

  // The stand-in first, then the program once the stand-in has written its
  // profile; each is stopped if it hangs, with room for a busy machine.
  void Start(const fs::path& recording) {
    std::vector<std::string> service = {SKYBASE_STANDIN, "--folder", Service().string(), "--database",
                                        (Service() / "service.db").string()};
    for (std::string& a : StandinArguments()) service.push_back(std::move(a));
    servicePid_ = hosttest::Spawn(service, {}, true);
    const fs::path profile = Service() / "standin.profile";
    for (int i = 0; i < 300 && servicePid_ > 0 && !fs::exists(profile); ++i) usleep(100000);
    if (!fs::exists(profile)) {
      ADD_FAILURE() << "the service stand-in wrote no profile in " << Service();
      return;
    }
    pid_ = hosttest::Spawn({"timeout", "300", SKYBASE_PROGRAM, "--headless", "--replay", recording.string(),
                            "--shots", Shots().string(), "--service-profile", profile.string()},
                           {"HOME=" + (dir_ / "home").string(), "SKYBASE_DATA_DIR=" + Data().string(),
                            "XDG_DATA_HOME=", "SKYBASE_ASSETS_DIR=" SKYBASE_ASSETS, "SKYBASE_AUDIO=silent"},
                           false);
  }
  // The program's exit code, or -1; the stand-in is stopped after it.
  int Wait() {
    int status = 0;
    const bool waited = pid_ >= 0 && waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    StopService();
    if (!waited) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  void StopService() {
    if (servicePid_ <= 0) return;
    kill(servicePid_, SIGTERM);
    int status = 0;
    waitpid(servicePid_, &status, 0);
    servicePid_ = -1;
  }
  fs::path Data() const { return dir_ / "data"; }
  fs::path Shots() const { return dir_ / "shots"; }
  fs::path Service() const { return dir_ / "service"; }
  fs::path Shot(const std::string& name) const { return Shots() / (name + ".png"); }

 private:
  fs::path dir_;
  pid_t pid_ = -1;
  pid_t servicePid_ = -1;
};

TEST(Playthrough, TheReplayedRoadMatchesItsKeptShotsAndSaveAndTwoReplaysAreTheSame) {
  const fs::path recording = Kept() / "playthrough.rec";
  ASSERT_TRUE(fs::is_regular_file(recording)) << recording << ": tools/playthrough/record.sh makes it";
  const auto names = ShotNames(recording);
  ASSERT_FALSE(names.empty()) << "the recording names its shots";

  const fs::path dir = fs::temp_directory_path() / ("skybase_playthrough_" + std::to_string(getpid()));
  Replay first(dir / "first"), second(dir / "second");
  first.Start(recording);
  second.Start(recording);
  EXPECT_EQ(first.Wait(), 0) << "the first replay's exit code";
  EXPECT_EQ(second.Wait(), 0) << "the second replay's exit code";

  // The saves the road leaves, kept whole: the game's record files and
  // the preferences.
  const fs::path save = Kept() / "save";
  if (WritingGoldens()) {
    fs::remove_all(save);
    fs::create_directories(save);
    fs::copy(first.Data(), save, fs::copy_options::recursive);
  }
  EXPECT_FALSE(FilesUnder(save).empty()) << save << " keeps the saves";
  EXPECT_EQ(FolderDifference(save, first.Data()), "");
  EXPECT_EQ(FolderDifference(first.Data(), second.Data()), "") << "the two replays saved apart";

  // A screen that fails to open ends the road elsewhere: its shot is
  // missing or shows another screen.
  std::vector<std::string> written;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    if (!fs::is_regular_file(first.Shot(name))) {
      ADD_FAILURE() << "the replay wrote no shot " << name;
      continue;
    }
    written.push_back(name);
    EXPECT_EQ(testsupport::ReadFileBytes(first.Shot(name)), testsupport::ReadFileBytes(second.Shot(name)))
        << "the two replays drew shot " << name << " apart";
  }
  // The kept pictures hold for the font they were drawn with alone.
  const GoldenFolder golden(Kept() / "golden", TestOutput("playthrough"));
  if (!golden.FontMismatch().empty()) {
    fs::remove_all(dir);
    GTEST_SKIP() << golden.FontMismatch();
  }
  for (const auto& name : written) {
    SCOPED_TRACE(name);
    EXPECT_EQ(golden.Check(name, engine::ReadPng(first.Shot(name).string())), "");
  }
  fs::remove_all(dir);
}

// The checks above fail on the faults they are there for.
TEST(Playthrough, EveryKeptPictureIsAShotAndFailsTheGoldenRuleWhenItsScreenMovesOnePixelRow) {
  const auto names = ShotNames(Kept() / "playthrough.rec");
  ASSERT_FALSE(names.empty());
  // A picture left from an earlier road would pass unseen.
  for (const auto& entry : fs::directory_iterator(Kept() / "golden")) {
    if (entry.path().extension() != ".png") continue;
    EXPECT_NE(std::find(names.begin(), names.end(), entry.path().stem().string()), names.end())
        << entry.path() << " is no shot of the recording";
  }
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const fs::path file = Kept() / "golden" / (name + ".png");
    ASSERT_TRUE(fs::is_regular_file(file)) << "the shot is kept";
    const auto kept = engine::ReadPng(file.string());
    EXPECT_TRUE(Compare(kept, kept).Passes());
    EXPECT_FALSE(Compare(MovedDownOneRow(kept), kept).Passes());
  }
}

TEST(Playthrough, TheSaveComparisonNamesAChangedByteAMissingFileAndAnExtraOne) {
  const fs::path dir = fs::temp_directory_path() / ("skybase_playthrough_cmp_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path want = dir / "want";
  testsupport::WriteFileBytes(want / "prefs.dat", {1, 2, 3});
  testsupport::WriteFileBytes(want / "rs/0001", {10, 20, 30, 40, 50});
  const struct {
    const char* what;
    void (*spoil)(const fs::path& got);
    const char* said;  // empty: the folders agree
  } cases[] = {
      {"the same files", [](const fs::path&) {}, ""},
      {"one byte changed",
       [](const fs::path& got) { testsupport::WriteFileBytes(got / "rs/0001", {10, 20, 31, 40, 50}); },
       "rs/0001 differs at byte 2 (5 bytes kept, 5 made)"},
      {"one byte short",
       [](const fs::path& got) { testsupport::WriteFileBytes(got / "rs/0001", {10, 20, 30, 40}); },
       "rs/0001 differs at byte 4 (5 bytes kept, 4 made)"},
      {"a file missing", [](const fs::path& got) { fs::remove(got / "prefs.dat"); }, "prefs.dat is missing"},
      {"a file more", [](const fs::path& got) { testsupport::WriteFileBytes(got / "rs/0002", {7}); },
       "rs/0002 is not kept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path got = dir / "got";
    fs::remove_all(got);
    fs::copy(want, got, fs::copy_options::recursive);
    c.spoil(got);
    EXPECT_EQ(FolderDifference(want, got), c.said);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gametest
