// The map chip and runway packs' pictures: the banks the field map, the
// town screens and the runway scene draw are drawn and every other shows
// the neutral frame; a field of one ground laid out as the map lays its
// cells shows no seam; the routes' roads leave their cell on the sides the
// stage data's move table names; the town's three stages differ, grow and
// stand on the ground line the town screens give them; the runway's wall
// and surface, laid out as the menus' hangar backdrop tiles them, fill its
// picture and meet at the wall's foot, and the surface runs on below the
// runway scene's foot.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/GameWorld.h"
#include "tests/tools/democontent/ArtChecks.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/GameData.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"

namespace mapchip_art_test {

using democontent::CELL_SIZE;
using democontent::FramePicture;
using democontent::Rgba;
using game::StageData;
namespace pal = democontent::art::palette;

using Banks = std::vector<std::vector<FramePicture>>;

constexpr int32_t ROUTE = 0;
constexpr int32_t LAND = 1;
constexpr int32_t CELL = 2;
constexpr int32_t TOWN = 10;
constexpr int32_t CHECKPOINT = 11;
constexpr int32_t GRASS = 0;
constexpr int32_t SEA = 1;

using artchecks::PackBanks;

const FramePicture& FrameOf(const std::string& archive, int32_t bank, int32_t frame) {
  return PackBanks(archive).at(static_cast<size_t>(bank)).at(static_cast<size_t>(frame));
}

Rgba PixelAt(const FramePicture& p, int32_t x, int32_t y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The corner of map cell (xi, yi), where the map lays the cell's chips.
struct Corner {
  int32_t x;
  int32_t y;
};
Corner CellCorner(int32_t xi, int32_t yi) { return {xi * 30 - yi * 8, yi * 16}; }

// A map to lay chips on: clear, each chip's solid pixels laid over it from
// the chip's corner (the pack stands from its corner).
struct Map {
  Map(int32_t w, int32_t h) : width(w), height(h), px(static_cast<size_t>(w) * static_cast<size_t>(h), Rgba{0, 0, 0, 0}) {}
  void Lay(const FramePicture& p, int32_t x, int32_t y) {
    for (int32_t j = 0; j < p.height; ++j) {
      for (int32_t i = 0; i < p.width; ++i) {
        const int32_t tx = x + i, ty = y + j;
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
        const Rgba c = PixelAt(p, i, j);
        if (c.a != 0) px[static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx)] = c;
      }
    }
  }
  Rgba At(int32_t x, int32_t y) const {
    return px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  int32_t width;
  int32_t height;
  std::vector<Rgba> px;
};

// The banks the field map, the town screens and the runway scene draw:
// the map's routes, land, cell plates, town and checkpoint; the runway
// scene's hills, people, strip, surface, background layers and crew. Each is drawn on every frame, never one
// flat colour, and every other bank of the two packs is the neutral frame.
TEST(MapChipArt, TheBanksTheScreensDrawAreDrawnAndTheRestNeutral) {
  const std::map<std::string, std::set<int32_t>> packs{
      {"mapchip", {ROUTE, LAND, CELL, TOWN, CHECKPOINT}},
      {"runway", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  artchecks::ExpectDrawnAndRestNeutral(packs);
}

// The banks have the frames the screens ask for (a route code up to 9, a
// town's growth stage up to 2, the checkpoint's two states, the four cell
// kinds; the runway's four kinds of people, five background layers and
// the crew's motions), and the frames they tell apart are different
// pictures.
TEST(MapChipArt, TheFramesTheScreensTellApartDiffer) {
  const struct {
    const char* archive;
    int32_t bank;
    size_t frames;
  } cases[] = {{"mapchip", ROUTE, 10}, {"mapchip", LAND, 4}, {"mapchip", CELL, 4}, {"mapchip", TOWN, 3},
               {"mapchip", CHECKPOINT, 2}, {"runway", 1, 4}, {"runway", 4, 5}, {"runway", 5, 2},
               {"runway", 6, 4}, {"runway", 7, 2}, {"runway", 8, 2}};
  for (const auto& c : cases) {
    const auto& bank = PackBanks(c.archive).at(static_cast<size_t>(c.bank));
    ASSERT_EQ(bank.size(), c.frames) << c.archive << " bank " << c.bank;
    for (size_t a = 0; a < bank.size(); ++a) {
      for (size_t b = a + 1; b < bank.size(); ++b) {
        EXPECT_NE(bank[a].rgba, bank[b].rgba) << c.archive << " bank " << c.bank << " frames " << a << " and " << b;
      }
    }
  }
}

// A field of grass, and one of sea, laid out cell by cell from the cells'
// corners as the map lays them: every point of the field is covered, the
// field repeats cell by cell across and row by row down its lean (so no
// chip's edge shows where it meets the next), and no outline runs along the
// chips' edges.
TEST(MapChipArt, GroundChipsTileWithoutSeams) {
  for (const int32_t ground : {GRASS, SEA}) {
    const FramePicture& chip = FrameOf("mapchip", LAND, ground);
    Map map(260, 160);
    for (int32_t yi = 0; yi < 12; ++yi) {
      for (int32_t xi = 0; xi < 12; ++xi) {
        const Corner c = CellCorner(xi, yi);
        map.Lay(chip, c.x, c.y);
      }
    }
    // Inside the band the cells cover whole: rows 0 to 10 reach from x 0
    // (row 10 starts at -80) to 12 cells across less the lean.
    for (int32_t y = 0; y < 160; ++y) {
      for (int32_t x = 0; x < 240; ++x) {
        const Rgba p = map.At(x, y);
        ASSERT_EQ(p.a, 255) << "ground " << ground << " hole at " << x << "," << y;
        ASSERT_FALSE(Same(p, pal::OUTLINE)) << "ground " << ground << " outline at " << x << "," << y;
      }
    }
    for (int32_t y = 0; y + 16 < 160; ++y) {
      for (int32_t x = 8; x + 30 < 240; ++x) {
        ASSERT_TRUE(Same(map.At(x, y), map.At(x + 30, y))) << "ground " << ground << " at " << x << "," << y;
        ASSERT_TRUE(Same(map.At(x, y), map.At(x - 8, y + 16))) << "ground " << ground << " at " << x << "," << y;
      }
    }
  }
}

// A grass cell beside a sea cell meets it on the cell's edge: the grass
// chip holds its own cell and leaves the neighbours' alone.
TEST(MapChipArt, AGroundChipCoversItsCellAlone) {
  const FramePicture& grass = FrameOf("mapchip", LAND, GRASS);
  for (int32_t y = 0; y < CELL_SIZE; ++y) {
    for (int32_t x = 0; x < CELL_SIZE; ++x) {
      const bool inCell = x < 30 && y < 16;
      EXPECT_EQ(PixelAt(grass, x, y).a, inCell ? 255 : 0) << x << "," << y;
    }
  }
}

bool Road(const FramePicture& p, int32_t x, int32_t y) { return Same(PixelAt(p, x, y), pal::PAPER); }

// Each cell's roads leave it on the sides its route code links (the stage
// data's move table: up, right, down, left) and on no other: a road at the
// left and right edges on the centre's row, at the top and the bottom on
// the lean through the centre. The way down the lean reaches the centre of
// the cell below it, whose shape names no road up.
TEST(MapChipArt, RoutesLeaveTheirCellOnTheLinkedSides) {
  // A point of each side's road just inside the cell's box: up, right,
  // down, left. The lean axis crosses the top at x 15, the bottom at x 7.
  const int32_t side[4][2] = {{15, 0}, {29, 8}, {7, 15}, {0, 8}};
  for (int32_t t = 0; t < 10; ++t) {
    const FramePicture& route = FrameOf("mapchip", ROUTE, t);
    for (int32_t d = 0; d < 4; ++d) {
      EXPECT_EQ(Road(route, side[d][0], side[d][1]), StageData::ROUTE_MOVE[t][d] == 1)
          << "route " << t << " side " << d;
    }
    if (t >= 2) {
      EXPECT_TRUE(Road(route, 11, 8)) << "route " << t << " centre";
    }
  }
  // The cell below a way has its corner 8 left and 16 down: its centre at
  // (3, 24) of the way.
  EXPECT_TRUE(Road(FrameOf("mapchip", ROUTE, 1), 4, 21));
}

// The town grows over its three frames: each stage covers more than the
// one before; every stage stands on row 16 (the ground line the town
// screens draw it on at double scale, 32 under its corner) and keeps to
// the cell's box, round the cell's centre.
TEST(MapChipArt, TheTownGrowsOverItsFramesOnTheGroundLine) {
  int32_t before = 0;
  for (int32_t f = 0; f < 3; ++f) {
    const FramePicture& town = FrameOf("mapchip", TOWN, f);
    int32_t solid = 0, left = CELL_SIZE, right = -1, bottom = -1;
    for (int32_t y = 0; y < CELL_SIZE; ++y) {
      for (int32_t x = 0; x < CELL_SIZE; ++x) {
        if (PixelAt(town, x, y).a == 0) continue;
        ++solid;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_GT(solid, before) << "frame " << f;
    before = solid;
    EXPECT_EQ(bottom, 16) << "frame " << f;
    EXPECT_LT(right, 30) << "frame " << f;
    EXPECT_NEAR((left + right) / 2.0, 11, 2.5) << "frame " << f;
  }
}

// Every town of the demo content shows the drawn town as its map chip, at
// each growth the frame it picks being one the bank has.
class MapChipTowns : public gametest::GameWorld {};

TEST_F(MapChipTowns, EveryTownNamesTheDrawnTown) {
  game::AppData& app = App();
  app.InitSystemSaveData();
  democontent::InstallGameData(app, testsupport::SourceDir() / "tools/democontent/data");
  ASSERT_GT(app.townData_.Length(), 0);
  const auto frames = static_cast<int32_t>(PackBanks("mapchip").at(static_cast<size_t>(TOWN)).size());
  for (const auto& town : app.townData_) {
    if (!town) continue;
    EXPECT_EQ(town->mapchip_, TOWN) << "town " << town->id_;
    for (const int32_t growth : {0, 5000, 10000}) {
      town->growth_ = growth;
      EXPECT_LT(town->GetRenderFrame(), frames) << "town " << town->id_ << " growth " << growth;
    }
  }
}

// The runway's pieces the scene lays along a row (the farthest hills, the
// strip behind the runway, its surface, the background's layers but the
// hangar, which stands alone) follow on from one piece to the next: each
// piece's first column is its last one, row by row.
TEST(MapChipArt, RunwayPiecesRunOnAlongTheirRow) {
  const struct {
    int32_t bank;
    int32_t frame;
  } pieces[] = {{0, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 4}};
  for (const auto& k : pieces) {
    const FramePicture& piece = FrameOf("runway", k.bank, k.frame);
    for (int32_t y = 0; y < piece.height; ++y) {
      EXPECT_TRUE(Same(PixelAt(piece, 0, y), PixelAt(piece, piece.width - 1, y)))
          << "bank " << k.bank << " frame " << k.frame << " row " << y;
    }
  }
  EXPECT_TRUE(Same(PixelAt(FrameOf("runway", 3, 0), 2, 10), pal::ASPHALT));
}

// The runway pack's banks as the game reads them from the archive the tool
// writes.
const std::vector<orvel::Seb>& RunwayRecords() {
  static const std::vector<orvel::Seb> banks = [] {
    const auto data = testsupport::SourceDir() / "tools/democontent/data";
    const democontent::Files files = democontent::BuildArchives(data, democontent::BuildTables(data));
    orvel::JarInflater jar(sys::ByteArray::From(files.at("runway.dat")));
    std::vector<orvel::Seb> out;
    const sys::StringArray names = orvel::StringUtil::LoadStringArray(jar, u"seb.inf");
    for (int32_t i = 0; i < names.Length(); ++i) out.emplace_back(jar.GetData(names[i]));
    jar.Close();
    return out;
  }();
  return banks;
}

// The hangar backdrop of the menus, as it is rendered into its picture:
// the surface (bank 3) along one row whose place is 148 below the wall's
// foot, 32 above the floor line, and the wall (bank 2) in columns stacked
// up from the foot while the place is inside the picture; each tile's
// step is its record's size. For the boxes the screens ask for (a
// character's portrait, a plane card's view, its parts page, the paint
// view), the picture, with its margins, is covered without a hole; the
// wall's foot lies on the surface's far edge and the surface's stand line
// under the floor line, from side to side.
TEST(MapChipArt, TheHangarBackdropCoversItsPictureAndTheWallMeetsTheFloor) {
  constexpr int32_t WALL = 2, SURFACE = 3;
  const std::array<int32_t, 4> wall = game::Util::GetBoundingRect(RunwayRecords().at(WALL), 0);
  const std::array<int32_t, 4> surface = game::Util::GetBoundingRect(RunwayRecords().at(SURFACE), 0);
  ASSERT_GT(wall[2], 0);
  ASSERT_GT(wall[3], 0);
  ASSERT_GT(surface[2], 0);
  const struct {
    const char* what;
    int32_t width, height, floor;  // the box, and its floor line from its top
  } boxes[] = {{"portrait", 60, 38, 31}, {"plane card", 132, 50, 45}, {"parts page", 194, 93, 83},
               {"paint view", 163, 98, 78}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.what);
    // The picture is 10 wider and 20 taller than the box, its floor line
    // 10 lower.
    const int32_t w = box.width + 10, h = box.height + 20, floor = box.floor + 10, foot = floor - 32;
    Map m(w, h);
    for (int32_t x = 0; x < w; x += surface[2]) {
      m.Lay(FrameOf("runway", SURFACE, 0), x + surface[0], foot + 180 + surface[1]);
    }
    for (int32_t x = 0; x < w; x += wall[2]) {
      for (int32_t y = foot; y > 0; y -= wall[3]) m.Lay(FrameOf("runway", WALL, 0), x + wall[0], y + wall[1]);
    }
    int32_t holes = 0;
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) holes += m.At(x, y).a != 255;
    }
    EXPECT_EQ(holes, 0);
    for (int32_t x = 0; x < w; ++x) {
      EXPECT_TRUE(Same(m.At(x, foot), pal::OUTLINE)) << "the far edge, column " << x;
      EXPECT_TRUE(Same(m.At(x, floor), pal::GOLD)) << "the stand line, column " << x;
      if (foot > 0) {
        const FramePicture& tile = FrameOf("runway", WALL, 0);
        EXPECT_TRUE(Same(m.At(x, foot - 1), PixelAt(tile, x % wall[2], tile.height - 1)))
            << "the wall's foot above the edge, column " << x;
      }
    }
  }
}

// The runway scene stands the surface on the scene's foot (y 240 of a
// 240-point scene centred in the view); a view taller than the scene shows
// (H - 240) / 2 points under that foot, 93 when the view takes the whole
// portrait screen (960 pixels at 2.25, 426 points). The surface's record
// reaches that far below its place, opaque to its last row, so no black
// shows under it.
TEST(MapChipArt, TheRunwaySurfaceRunsOnBelowTheScenesFoot) {
  constexpr int32_t SURFACE = 3, SCENE = 240, TALLEST_VIEW = 426;
  const std::array<int32_t, 4> rect = game::Util::GetBoundingRect(RunwayRecords().at(SURFACE), 0);
  // The road's far edge stays 180 points above its place, where the wall's
  // foot meets it.
  EXPECT_EQ(rect[1], -180);
  EXPECT_GE(rect[1] + rect[3], (TALLEST_VIEW - SCENE) / 2);
  const FramePicture& tile = FrameOf("runway", SURFACE, 0);
  ASSERT_EQ(tile.height, rect[3]);
  for (int32_t y = 0; y < tile.height; ++y) {
    for (int32_t x = 0; x < tile.width; ++x) {
      ASSERT_EQ(PixelAt(tile, x, y).a, 255) << "column " << x << " row " << y;
    }
  }
}

}  // namespace mapchip_art_test
