// The hangar pack's pictures as the hangar scene lays them out: which banks
// are drawn, the roof, back wall and floors covering the scene between
// them without a gap or a seam, what stands on a floor standing on its
// deck, and the animated banks moving from frame to frame; a room for
// every floor model, joining the others, the laboratory's room clear where
// its machines stand, and the trees' fruit hanging from them and landing on
// their planters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/FloorData.h"
#include "tests/support/SourceDir.h"
#include "tests/tools/democontent/ArtChecks.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Generator.h"

namespace hangar_art_test {

namespace fs = std::filesystem;
using democontent::FramePicture;
using game::Hangar;
using game::HangarFloor;

fs::path DataDir() { return testsupport::SourceDir() / "tools/democontent/data"; }

// The hangar's banks as the game reads them from the archive the tool
// writes, and their pictures as each record shows them.
const std::vector<orvel::Seb>& Banks() {
  static const std::vector<orvel::Seb> banks = [] {
    const democontent::Files files = democontent::BuildArchives(DataDir(), democontent::BuildTables(DataDir()));
    orvel::JarInflater jar(sys::ByteArray::From(files.at("hangar.dat")));
    std::vector<orvel::Seb> out;
    const sys::StringArray names = orvel::StringUtil::LoadStringArray(jar, u"seb.inf");
    for (int32_t i = 0; i < names.Length(); ++i) out.emplace_back(jar.GetData(names[i]));
    jar.Close();
    return out;
  }();
  return banks;
}

const FramePicture& Picture(int32_t bank, int32_t frame) {
  return artchecks::PackBanks("hangar")[static_cast<size_t>(bank)][static_cast<size_t>(frame)];
}

// {x, y, width, height} of a frame's picture around the point it is put at.
std::array<int32_t, 4> Rect(int32_t bank, int32_t frame) {
  return game::Util::GetBoundingRect(Banks()[static_cast<size_t>(bank)], frame);
}

int32_t FrameCount(int32_t bank) { return Banks()[static_cast<size_t>(bank)].GetMaxFrame(); }

uint8_t Alpha(const FramePicture& p, int32_t x, int32_t y) {
  return p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4 + 3];
}

// The row of a frame's lowest pixel of alpha 128 or more; -1 when none.
int32_t LowestRow(const FramePicture& p) {
  for (int32_t y = p.height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < p.width; ++x) {
      if (Alpha(p, x, y) >= 128) return y;
    }
  }
  return -1;
}

// The floor table's rows, read through the game's record, by model.
std::map<int32_t, int32_t> RoomOfModel() {
  std::map<int32_t, int32_t> out;
  std::istringstream lines(democontent::BuildTables(DataDir()).at("floors.txt"));
  for (std::string line; std::getline(lines, line);) {
    const game::FloorData row(sys::String::FromUtf8(line));
    out[row.id_] = row.seb_;
  }
  return out;
}

// The room pictures the floor table names.
std::set<int32_t> RoomBanks() {
  std::set<int32_t> out;
  for (const auto& [model, seb] : RoomOfModel()) out.insert(seb);
  return out;
}

// The room picture of a floor model; fails the test when the table has
// no row for it.
int32_t RoomOf(int32_t model) {
  const std::map<int32_t, int32_t> rooms = RoomOfModel();
  const auto it = rooms.find(model);
  EXPECT_NE(it, rooms.end()) << "the floor table has no row for model " << model;
  return it == rooms.end() ? 0 : it->second;
}

// The floor models the game knows; the scene knows 5 by its animated
// picture alone, with no constant of HangarFloor's.
constexpr int32_t MODEL_ANIMATED = 5;
constexpr std::array<int32_t, 8> MODELS{HangarFloor::MODEL_EMPTY,     HangarFloor::MODEL_PARKING,
                                        HangarFloor::MODEL_WORKSHOP,  HangarFloor::MODEL_LABORATORY,
                                        HangarFloor::MODEL_STORE,     MODEL_ANIMATED,
                                        HangarFloor::MODEL_GOLDTREE,  HangarFloor::MODEL_POINTTREE};

// The first row of a room picture from which it is opaque from side to
// side down to its bottom: the top of its deck.
int32_t DeckTop(const FramePicture& p) {
  int32_t top = p.height;
  for (int32_t y = p.height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < p.width; ++x) {
      if (Alpha(p, x, y) != 255) return top;
    }
    top = y;
  }
  return top;
}

std::array<uint8_t, 4> Pixel(const FramePicture& p, int32_t x, int32_t y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

// A floor of height h at scene offset (0, 0): where its records stand.
struct Place {
  int32_t x, y;
};
Place FloorPlace(int32_t xi, int32_t yi) {
  const std::array<int32_t, 2> p = Hangar::GetFloorPosition(xi, yi);
  return {p[0], -(p[1] - Hangar::UNDER_POSITION)};
}

// The scaffold of a floor being built, the touch mark over a floor.
constexpr int32_t SCAFFOLD = 46;
constexpr int32_t TOUCH_MARK = 5;

// The banks the scene draws: the roof (0), back wall (1), the rooms of the
// table, the stands (4), touch mark, the mechanic's poses and tool arm (8
// to 15, 31, 35), the laboratory's machinery (17 to 21), work sign (22),
// thrown things (23 to 27), spark (28), screen (29) and host (30), the
// part's stand, sparks, plate and flash (32 to 34, 36), the fruit (42, 45),
// sweepings (43), the scaffold and the laboratory's labels (47). Every
// other bank is the neutral frame.
TEST(HangarArt, TheBanksTheSceneDrawsAreDrawnAndTheRestNeutral) {
  std::set<int32_t> drawn{0,  1,  4,  TOUCH_MARK, 8,  9,  10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, game::AppData::RESHANGAR_LABO_MSG,
                          23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 42, 43, 45, SCAFFOLD,
                          game::AppData::RESHANGAR_LABO_STR};
  const std::set<int32_t> rooms = RoomBanks();
  ASSERT_FALSE(rooms.empty());
  for (const int32_t room : rooms) {
    EXPECT_EQ(drawn.count(room), 0u) << "room picture " << room << " is also a bank of its own";
    drawn.insert(room);
  }
  artchecks::ExpectDrawnAndRestNeutral({{"hangar", drawn}});
}

// The mechanic's cheer drawn over what he stands before (13, the finished
// improvement's) is his cheer (9) frame by frame, and no room's picture.
TEST(HangarArt, TheCheerOverTheRowsIsTheMechanicsCheer) {
  constexpr int32_t CHEER = 9, CHEER_OVER = 13;
  EXPECT_EQ(RoomBanks().count(CHEER_OVER), 0u);
  ASSERT_EQ(FrameCount(CHEER_OVER), FrameCount(CHEER));
  for (int32_t frame = 0; frame < FrameCount(CHEER); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(Picture(CHEER_OVER, frame).rgba, Picture(CHEER, frame).rgba);
    EXPECT_EQ(Rect(CHEER_OVER, frame), Rect(CHEER, frame));
  }
}

// A hangar of five rows laid out as the scene puts it: the roof from the
// scene's top, the back wall tiled down from 60 every its-height points,
// each room (and the scaffold and the touch mark) exactly on its cell, 190
// by 80 from the row's top at 61. Together they cover the scene's whole
// width and height with nothing left over, and the floors' decks run
// unbroken across each picture.
TEST(HangarArt, RoofWallAndFloorsCoverTheSceneCellByCell) {
  constexpr int32_t ROWS = 5;
  const int32_t width = 380, height = 61 + Hangar::FLOOR_HEIGHT * ROWS;
  const std::array<int32_t, 4> roof = Rect(0, 0);
  EXPECT_EQ(roof[0], 0);
  EXPECT_EQ(roof[2], width);
  EXPECT_EQ(50 + roof[1], 0) << "the roof reaches the scene's top";
  EXPECT_GT(50 + roof[1] + roof[3], 61) << "the roof reaches past the first row's top";
  const std::array<int32_t, 4> wall = Rect(1, 0);
  ASSERT_GT(wall[3], 0);
  EXPECT_EQ(wall[0], 0);
  EXPECT_EQ(wall[1], 0);
  EXPECT_EQ(wall[2], width);
  EXPECT_LE(60, 50 + roof[1] + roof[3]) << "the wall starts under the roof";
  int32_t wallBottom = 60;
  for (int32_t a = 60; a < height; a += wall[3]) wallBottom = a + wall[3];
  EXPECT_GE(wallBottom, height);

  const std::set<int32_t> rooms = RoomBanks();
  std::vector<int32_t> floorBanks(rooms.begin(), rooms.end());
  floorBanks.push_back(SCAFFOLD);
  for (const int32_t bank : floorBanks) {
    for (const int32_t frame : {0, FrameCount(bank) - 1}) {
      SCOPED_TRACE("bank " + std::to_string(bank) + " frame " + std::to_string(frame));
      const std::array<int32_t, 4> r = Rect(bank, frame);
      // Every cell of the grid: the picture fills it exactly.
      std::vector<uint8_t> covered(static_cast<size_t>(width * height), 0);
      for (int32_t yi = 0; yi < ROWS; ++yi) {
        for (int32_t xi = 0; xi < 2; ++xi) {
          const Place p = FloorPlace(xi, yi);
          EXPECT_EQ(p.x + r[0], xi * 190);
          EXPECT_EQ(p.y + r[1], 61 + yi * Hangar::FLOOR_HEIGHT);
          for (int32_t y = std::max(0, p.y + r[1]); y < std::min(height, p.y + r[1] + r[3]); ++y) {
            for (int32_t x = std::max(0, p.x + r[0]); x < std::min(width, p.x + r[0] + r[2]); ++x) {
              ++covered[static_cast<size_t>(y * width + x)];
            }
          }
        }
      }
      for (int32_t y = 61; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
          ASSERT_EQ(covered[static_cast<size_t>(y * width + x)], 1) << x << "," << y;
        }
      }
      // The deck: the picture's last rows opaque from side to side.
      const FramePicture& pic = Picture(bank, frame);
      for (int32_t y = pic.height - 8; y < pic.height; ++y) {
        for (int32_t x = 0; x < pic.width; ++x) ASSERT_EQ(Alpha(pic, x, y), 255) << x << "," << y;
      }
    }
  }
  for (const int32_t frame : {0, 1, 10, 11}) {
    const std::array<int32_t, 4> r = Rect(TOUCH_MARK, frame);
    const Place p = FloorPlace(1, 2);
    EXPECT_EQ(p.x + r[0], 190) << "touch mark frame " << frame;
    EXPECT_EQ(p.y + r[1], 61 + 2 * Hangar::FLOOR_HEIGHT) << "touch mark frame " << frame;
    EXPECT_EQ(r[2], 190) << "touch mark frame " << frame;
    EXPECT_EQ(r[3], Hangar::FLOOR_HEIGHT) << "touch mark frame " << frame;
  }
}

// The back wall repeats down the scene: it is opaque all over, and where
// one tile's last row meets the next one's first the two rows are a pair of
// rows the tile also holds inside, so the joint shows no seam. The roof
// covers its top without a hole.
TEST(HangarArt, TheBackWallTilesWithoutASeamAndTheRoofHasNoHole) {
  for (const int32_t bank : {0, 1}) {
    const FramePicture& p = Picture(bank, 0);
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) ASSERT_EQ(Alpha(p, x, y), 255) << "bank " << bank << " " << x << "," << y;
    }
  }
  const FramePicture& wall = Picture(1, 0);
  const auto row = [&wall](int32_t y) {
    const auto from = wall.rgba.begin() + static_cast<ptrdiff_t>(y) * wall.width * 4;
    return std::vector<uint8_t>(from, from + static_cast<ptrdiff_t>(wall.width) * 4);
  };
  const std::vector<uint8_t> last = row(wall.height - 1), first = row(0);
  bool inside = false;
  for (int32_t k = 1; k < wall.height && !inside; ++k) inside = row(k - 1) == last && row(k) == first;
  EXPECT_TRUE(inside) << "the rows at the joint are a pair the tile holds nowhere inside";
  EXPECT_NE(first, last) << "a wall of one colour down its height would say nothing of the joint";
}

// What stands on a floor stands on its deck, between its back (5 points
// over the floor line) and its front edge: the lowest row drawn of each,
// put where the floor puts it, falls there.
TEST(HangarArt, WhatStandsOnAFloorStandsOnItsDeck) {
  struct Case {
    int32_t bank, frame, dx, dy;  // placed at the floor's place + (dx, dy)
  } cases[] = {
      {4, 0, -40, -8},  {4, 1, -35, -28},  {4, 0, 40, -8},   {4, 1, 35, -28},  // the stands
      {9, 0, 20, -5},   {9, 1, 20, -5},    {10, 0, 40, -5},  {10, 1, 40, -5},  // the mechanic
      {12, 0, 12, 1},   {31, 0, 20, -5},   {31, 1, 20, -3},  {35, 0, 20, -5},  // at work
      {30, 0, 40, -5},  {30, 1, 40, -5},                                        // the host
      {32, 0, 0, -10},  {43, 0, 0, -4},                                         // stand, sweepings
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("bank " + std::to_string(c.bank) + " frame " + std::to_string(c.frame));
    const std::array<int32_t, 4> r = Rect(c.bank, c.frame);
    const int32_t lowest = LowestRow(Picture(c.bank, c.frame));
    ASSERT_GE(lowest, 0);
    const int32_t bottom = c.dy + r[1] + lowest;  // from the floor line
    EXPECT_GE(bottom, -5);
    EXPECT_LE(bottom, 2);
    EXPECT_LT(std::abs(c.dx + r[0] + r[2] / 2), 95) << "inside the floor's width";
  }
  // A fruit falls until its picture's bottom meets the floor: the bottom of
  // its bounding rectangle is the bottom of what is drawn.
  for (const int32_t bank : {42, 45}) {
    for (int32_t stage = 0; stage < 4; ++stage) {
      EXPECT_EQ(LowestRow(Picture(bank, stage)), Rect(bank, stage)[3] - 1) << "bank " << bank << " stage " << stage;
    }
  }
}

// The laboratory shows a part on its plate over the stand: the plate and the
// part's 14-point icon are put at the same point, 8 left of the stand's
// point and 30 above it, so the plate frames the icon centred with a
// margin all round and its bottom rests on the stand's bench top.
TEST(HangarArt, ThePartsPlateFramesItsIconAndRestsOnTheBench) {
  constexpr int32_t ICON = 14;
  constexpr int32_t STAND_Y = -10, PLATE_Y = -40;
  const std::array<int32_t, 4> plate = Rect(34, 0);
  EXPECT_LT(plate[0], 0);
  EXPECT_LT(plate[1], 0);
  EXPECT_GT(plate[0] + plate[2], ICON);
  EXPECT_GT(plate[1] + plate[3], ICON);
  EXPECT_LE(std::abs(2 * plate[0] + plate[2] - ICON), 1) << "the icon centred across the plate";
  const FramePicture& stand = Picture(32, 0);
  int32_t standTop = -1;
  for (int32_t y = 0; y < stand.height && standTop < 0; ++y) {
    for (int32_t x = 0; x < stand.width; ++x) {
      if (Alpha(stand, x, y) >= 128) {
        standTop = y;
        break;
      }
    }
  }
  ASSERT_GE(standTop, 0);
  const int32_t bench = STAND_Y + Rect(32, 0)[1] + standTop;
  const int32_t plateBottom = PLATE_Y + plate[1] + LowestRow(Picture(34, 0));
  EXPECT_LE(std::abs(plateBottom - bench), 1) << "the plate on the bench, neither floating nor sunk";
}

// The pictures of things that stand alone in the scene (the machines of the
// laboratory, the people, stands, sparks, the screen's spark and the
// sweepings) hold them whole: nothing drawn touches a picture's edge, where
// it would be cut off.
TEST(HangarArt, EachThingStandsWholeInsideItsPicture) {
  for (const int32_t bank : {4, 9, 10, 11, 12, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33, 35, 36, 43}) {
    for (int32_t frame = 0; frame < FrameCount(bank); ++frame) {
      const FramePicture& p = Picture(bank, frame);
      for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
          if (x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1) {
            ASSERT_EQ(Alpha(p, x, y), 0) << "bank " << bank << " frame " << frame << " at " << x << "," << y;
          }
        }
      }
    }
  }
}

// The animations the scene runs: the frames it cycles through differ from
// one to the next, and the banks whose frame count the code reads hold a
// short burst (it shows their frames over ten updates).
TEST(HangarArt, TheSceneAnimationsMoveFromFrameToFrame) {
  struct Case {
    int32_t bank;
    std::vector<int32_t> frames;
  } cases[] = {
      {TOUCH_MARK, {0, 1}}, {TOUCH_MARK, {10, 11}}, {9, {0, 1}},       {10, {0, 1}},       {11, {0, 1}},
      {12, {0, 1}},         {31, {0, 1}},           {35, {0, 1}},      {30, {0, 1}},       {17, {0, 1, 2, 3}},
      {18, {0, 1, 2, 3}},   {19, {0, 1, 2}},        {20, {0, 1, 2}},   {21, {0, 1, 2, 3}}, {28, {0, 1, 2, 3}},
      {23, {0, 1}},         {33, {0, 1, 2, 3, 4, 5}}, {36, {0, 1, 2}}, {42, {0, 1, 2, 3}}, {45, {0, 1, 2, 3}},
      // Model 5's room runs its four frames round and round.
      {RoomOf(MODEL_ANIMATED), {0, 1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    for (size_t i = 1; i < c.frames.size(); ++i) {
      EXPECT_NE(Picture(c.bank, c.frames[i - 1]).rgba, Picture(c.bank, c.frames[i]).rgba)
          << "bank " << c.bank << " frames " << c.frames[i - 1] << " and " << c.frames[i];
    }
  }
  // The mark of a floor at work is not the mark of one at rest.
  EXPECT_NE(Picture(TOUCH_MARK, 0).rgba, Picture(TOUCH_MARK, 10).rgba);
  EXPECT_GE(FrameCount(TOUCH_MARK), 12);
  for (const int32_t bank : {33, 36}) {
    EXPECT_GE(FrameCount(bank), 3) << "bank " << bank;
    EXPECT_LE(FrameCount(bank), 10) << "bank " << bank;
  }
  // The scene cycles model 5's room through frames 0 to 3 whatever the
  // bank holds; every other room shows frame 0 alone.
  EXPECT_EQ(FrameCount(RoomOf(MODEL_ANIMATED)), 4);
}

// Every floor model the game knows has a row in the floor table with a
// room of its own: no two models share a picture, and no room is the bare
// shell of the empty floor but the empty floor's own.
TEST(HangarArt, EveryFloorModelHasARoomOfItsOwn) {
  std::map<int32_t, int32_t> modelOfRoom;
  const FramePicture& empty = Picture(RoomOf(HangarFloor::MODEL_EMPTY), 0);
  for (const int32_t model : MODELS) {
    const int32_t room = RoomOf(model);
    const auto [other, fresh] = modelOfRoom.emplace(room, model);
    EXPECT_TRUE(fresh) << "models " << other->second << " and " << model << " share room " << room;
    if (model != HangarFloor::MODEL_EMPTY) {
      EXPECT_NE(Picture(room, 0).rgba, empty.rgba) << "model " << model << " shows the empty floor";
    }
  }
}

// Floors of any two models side by side or one over the other meet the way
// the empty floors do: every room's outer columns and rows (its pillars,
// the deck above's edge and its own girder) and its deck's top are those of
// the empty floor.
TEST(HangarArt, TheRoomsJoinOneAnother) {
  const FramePicture& empty = Picture(RoomOf(HangarFloor::MODEL_EMPTY), 0);
  const int32_t w = empty.width, h = empty.height;
  for (const int32_t model : MODELS) {
    const int32_t room = RoomOf(model);
    for (int32_t frame = 0; frame < FrameCount(room); ++frame) {
      SCOPED_TRACE("model " + std::to_string(model) + " frame " + std::to_string(frame));
      const FramePicture& p = Picture(room, frame);
      ASSERT_EQ(p.width, w);
      ASSERT_EQ(p.height, h);
      EXPECT_EQ(DeckTop(p), DeckTop(empty));
      for (int32_t y = 0; y < h; ++y) {
        for (const int32_t x : {0, 1, w - 2, w - 1}) ASSERT_EQ(Pixel(p, x, y), Pixel(empty, x, y)) << x << "," << y;
      }
      for (const int32_t y : {0, 1, h - 2, h - 1}) {
        for (int32_t x = 0; x < w; ++x) ASSERT_EQ(Pixel(p, x, y), Pixel(empty, x, y)) << x << "," << y;
      }
    }
  }
}

// The laboratory's machines (the computer, the tank, the thrower, its
// funnel and the gear wheel) stand in the floor's cell on pictures of their
// own, in front of the room: above the deck, wherever a machine's frame
// draws, the room leaves the back wall to show.
TEST(HangarArt, TheLaboratoryLeavesItsMachinesPlacesClear) {
  const int32_t room = RoomOf(HangarFloor::MODEL_LABORATORY);
  const FramePicture& lab = Picture(room, 0);
  const std::array<int32_t, 4> labRect = Rect(room, 0);
  const int32_t deck = DeckTop(lab);
  int32_t checked = 0;
  for (const int32_t bank : {17, 18, 19, 20, 21}) {
    for (int32_t frame = 0; frame < FrameCount(bank); ++frame) {
      const FramePicture& m = Picture(bank, frame);
      const std::array<int32_t, 4> r = Rect(bank, frame);
      for (int32_t y = 0; y < m.height; ++y) {
        for (int32_t x = 0; x < m.width; ++x) {
          const int32_t lx = r[0] - labRect[0] + x, ly = r[1] - labRect[1] + y;
          if (Alpha(m, x, y) < 128 || ly >= deck) continue;
          ASSERT_TRUE(lx >= 0 && lx < lab.width && ly >= 0) << "bank " << bank << " outside the floor";
          ASSERT_EQ(Alpha(lab, lx, ly), 0) << "bank " << bank << " frame " << frame << " over the room at " << lx
                                           << "," << ly;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// A fruit tree's fruit, stage by stage: while it grows it hangs 44 points
// over the floor line in the floor's middle (2 lower every other beat),
// its stem's top on the tree (the room drawn just above it); ripe, it drops
// and lands with its bottom 5 points over the floor line, on the planter
// (the room drawn under it, and not the bare deck of the empty floor).
TEST(HangarArt, TheFruitHangsFromItsTreeAndLandsOnThePlanter) {
  constexpr int32_t HANG = 44, BOB = 2, LAND = 5;
  const FramePicture& empty = Picture(RoomOf(HangarFloor::MODEL_EMPTY), 0);
  struct Case {
    int32_t model, fruit;
  } cases[] = {{HangarFloor::MODEL_GOLDTREE, 42}, {HangarFloor::MODEL_POINTTREE, 45}};
  for (const Case& c : cases) {
    const int32_t room = RoomOf(c.model);
    const FramePicture& tree = Picture(room, 0);
    const std::array<int32_t, 4> treeRect = Rect(room, 0);
    for (int32_t stage = 0; stage < 4; ++stage) {
      SCOPED_TRACE("model " + std::to_string(c.model) + " stage " + std::to_string(stage));
      const FramePicture& fruit = Picture(c.fruit, stage);
      const std::array<int32_t, 4> r = Rect(c.fruit, stage);
      // The fruit picture's point is put at (0, dy) from the floor's; a
      // pixel (x, y) of it lands on the room's pixel at:
      const auto onRoom = [&](int32_t dy, int32_t x, int32_t y) {
        return std::array<int32_t, 2>{r[0] - treeRect[0] + x, dy + r[1] - treeRect[1] + y};
      };
      int32_t top = -1, stem = -1;
      for (int32_t y = 0; y < fruit.height && top < 0; ++y) {
        for (int32_t x = 0; x < fruit.width; ++x) {
          if (Alpha(fruit, x, y) >= 128) {
            top = y;
            stem = x;
            break;
          }
        }
      }
      ASSERT_GE(top, 0);
      for (const int32_t bob : {0, BOB}) {
        const std::array<int32_t, 2> above = onRoom(-HANG + bob, stem, top - 1);
        EXPECT_EQ(Alpha(tree, above[0], above[1]), 255) << "no twig over the fruit at " << above[0] << "," << above[1];
      }
      const int32_t bottom = LowestRow(fruit);
      // The fruit's bottom stands where it lands, its lowest row one over.
      const int32_t dy = -LAND - (r[1] + r[3]);
      for (int32_t x = 0; x < fruit.width; ++x) {
        if (Alpha(fruit, x, bottom) < 128) continue;
        const std::array<int32_t, 2> under = onRoom(dy, x, bottom + 1);
        EXPECT_EQ(Alpha(tree, under[0], under[1]), 255) << under[0] << "," << under[1];
        EXPECT_NE(Pixel(tree, under[0], under[1]), Pixel(empty, under[0], under[1]))
            << "the fruit lands on the bare deck at " << under[0] << "," << under[1];
      }
    }
  }
}

}  // namespace hangar_art_test
