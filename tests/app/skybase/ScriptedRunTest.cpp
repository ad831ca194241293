// A scripted headless run of the program over the demo content, from the
// README's road into the base on to a pilot's card and to a field's stage
// list: the main menu's soft key tapped in the pub, the arrow keys down to
// the pilot row, and the card of the squadron's one pilot, the leader,
// opened from it; and, on a road of its own, the first aircraft bought at
// the dealer's so that "探検" leads to the fields, a field tapped, and its
// stages with the mini map; and, on a third road, the menu's "System"
// entry, its settings, back to the base and through the menu again to the
// manual's first page; and, on a fourth road, the first aircraft bought,
// the menu's "Info" entry, its aircraft book's index and the bought
// aircraft's page; and, on roads of their own, the same "Info" menu's team
// information on each of its three pages, and its belongings. Each stop's
// frame is compared with its kept picture in golden/ beside this file by
// the golden rule (equal size, at most 0.1 % of the pixels off by more than
// 2 in a channel);
// SKYBASE_WRITE_GOLDEN (scripts/golden.sh) writes them instead.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/Png.h"
#include "tests/engine/host/VirtualDisplay.h"  // tests/engine/host: Spawn
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

// The new game: the terms accepted, the title's start, a leader named
// through the text-entry panel, the new game and the pub by frame 900.
const std::vector<std::string> kNewGame = {
    "--headless", "--tap", "220:270:488", "--key", "500:return", "--key", "530:return", "--text", "560:ルミナ",
    "--key", "580:return", "--key", "600:up", "--key", "620:return", "--key", "640:up", "--key", "660:return",
    "--key", "680:left", "--key", "700:return"};

// Then the right soft key (the main menu), down twice to the pilot row and
// select (the row opens the first pilot's card).
const std::vector<std::string> kPilotRoad = {"--tap", "900:470:796", "--key", "930:down", "--key", "950:down",
                                             "--key", "970:return"};

// A new game owns no aircraft, and "探検" asks for one: the dealer at the
// bar opens the aircraft shop, down to its first aircraft, select, select
// again to buy and "はい"; the first aircraft comes on the base a moment
// later with its got-aircraft screen, which select closes. Then the main
// menu's soft key, "探検" (its first entry), the first field's row, and
// that field's stages.
const std::vector<std::string> kStageRoad = {
    "--tap", "900:150:360", "--key", "920:down", "--key", "940:return", "--key", "960:return", "--key", "980:return",
    "--key", "1040:return", "--tap", "1060:470:796", "--tap", "1085:105:124", "--tap", "1110:270:325"};

// The main menu's soft key, its last entry "System", whose menu opens beside
// it; its second entry, the settings; their back soft key, which leaves
// them for the base; the menu's soft key and "System" again, and its third
// entry, the manual, on its first page.
const std::vector<std::string> kSystemRoad = {"--tap", "900:470:796", "--tap", "960:105:351", "--tap",
                                              "1000:278:407", "--tap", "1060:470:796", "--tap", "1080:470:796",
                                              "--tap", "1110:105:351", "--tap", "1140:276:463"};

// The first aircraft bought as on the stage road; then the main menu's soft
// key, its "Info" entry, whose menu opens beside it, its third entry, the
// aircraft book's index, and select on its first row, the bought aircraft's
// page.
const std::vector<std::string> kBookRoad = {
    "--tap", "900:150:360", "--key", "920:down", "--key", "940:return", "--key", "960:return", "--key", "980:return",
    "--key", "1040:return", "--tap", "1060:470:796", "--tap", "1085:105:295", "--tap", "1110:280:407", "--key",
    "1150:return"};

// The main menu's soft key and its "Info" entry, as on the book road; its
// first entry, the team's information, turned to its second and third
// pages with the right key.
const std::vector<std::string> kTeamRoad = {"--tap", "900:470:796", "--tap", "1085:105:295", "--tap", "1110:280:295",
                                            "--key", "1160:right", "--key", "1200:right"};

// The same "Info" menu's second entry, the belongings.
const std::vector<std::string> kBelongingsRoad = {"--tap", "900:470:796", "--tap", "1085:105:295", "--tap",
                                                  "1110:280:351"};

TEST(ScriptedRun, TheMenuThePilotsCardAFieldsStagesTheSystemMenuTheBookAndTheTeamMatchTheirKeptPictures) {
  const fs::path dir = fs::temp_directory_path() / ("skybase_scripted_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const struct {
    const char* name;
    int frames;
    const std::vector<std::string>* road;
  } stops[] = {{"main_menu", 925, &kPilotRoad},
               {"pilot_row", 962, &kPilotRoad},
               {"pilot_card", 1000, &kPilotRoad},
               {"stage_select", 1145, &kStageRoad},
               {"system_menu", 990, &kSystemRoad},
               {"settings", 1040, &kSystemRoad},
               {"manual", 1180, &kSystemRoad},
               {"info_menu", 1100, &kBookRoad},
               {"aircraft_book", 1140, &kBookRoad},
               {"aircraft_book_page", 1200, &kBookRoad},
               {"team_info", 1150, &kTeamRoad},
               {"team_info_technologies", 1190, &kTeamRoad},
               {"team_info_decorations", 1230, &kTeamRoad},
               {"belongings", 1150, &kBelongingsRoad}};
  // The runs go at once; each is stopped if it hangs, with room for a busy
  // machine running sanitized builds beside it.
  std::vector<pid_t> runs;
  for (const auto& stop : stops) {
    std::vector<std::string> argv = {"timeout", "600", SKYBASE_PROGRAM};
    argv.insert(argv.end(), kNewGame.begin(), kNewGame.end());
    // A stop partway along a road takes only the input its frames reach.
    for (size_t i = 0; i + 1 < stop.road->size(); i += 2) {
      const std::string& value = (*stop.road)[i + 1];
      if (std::stoi(value.substr(0, value.find(':'))) < stop.frames) {
        argv.insert(argv.end(), {(*stop.road)[i], value});
      }
    }
    const fs::path home = dir / (std::string("home-") + stop.name);
    fs::create_directories(home);
    argv.insert(argv.end(), {"--frames", std::to_string(stop.frames), "--screenshot",
                             (dir / (std::string(stop.name) + ".png")).string()});
    runs.push_back(hosttest::Spawn(argv,
                                   {"HOME=" + home.string(), "SKYBASE_DATA_DIR=", "XDG_DATA_HOME=",
                                    "SKYBASE_ASSETS_DIR=" SKYBASE_ASSETS, "SKYBASE_AUDIO=silent"},
                                   false));
  }
  for (const pid_t pid : runs) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a run failed: status " << status;
  }
  const GoldenFolder golden(testsupport::SourceDir() / "tests/app/skybase/golden", TestOutput("scripted_run"));
  if (!golden.FontMismatch().empty()) {
    fs::remove_all(dir);
    GTEST_SKIP() << golden.FontMismatch();
  }
  std::vector<engine::FrameImage> shots;
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.name);
    shots.push_back(engine::ReadPng((dir / (std::string(stop.name) + ".png")).string()));
    EXPECT_EQ(golden.Check(stop.name, shots.back()), "");
  }
  // Each stop is a frame of its own: a road that stalls shows one picture.
  EXPECT_GT(Compare(shots[0], shots[2]).offPixels, 0) << "the card's frame is the menu's";
  EXPECT_GT(Compare(shots[0], shots[4]).offPixels, 0) << "the system menu's frame is the main menu's";
  EXPECT_GT(Compare(shots[4], shots[5]).offPixels, 0) << "the settings' frame is the system menu's";
  EXPECT_GT(Compare(shots[5], shots[6]).offPixels, 0) << "the manual's frame is the settings'";
  EXPECT_GT(Compare(shots[7], shots[8]).offPixels, 0) << "the book's frame is the info menu's";
  EXPECT_GT(Compare(shots[8], shots[9]).offPixels, 0) << "the book page's frame is the index's";
  EXPECT_GT(Compare(shots[10], shots[11]).offPixels, 0) << "the team's second page is its first";
  EXPECT_GT(Compare(shots[11], shots[12]).offPixels, 0) << "the team's third page is its second";
  EXPECT_GT(Compare(shots[10], shots[13]).offPixels, 0) << "the belongings' frame is the team's";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gametest
