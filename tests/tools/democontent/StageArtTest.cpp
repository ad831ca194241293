#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "tests/support/SourceDir.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"

namespace stage_art_test {

using democontent::FramePicture;
using game::AreaData;

std::vector<std::vector<FramePicture>> StageBanks() {
  return democontent::BankPictures(testsupport::SourceDir() / "tools/democontent/data", "stage");
}

std::vector<uint8_t> Neutral() {
  democontent::art::Canvas c(democontent::CELL_SIZE, democontent::CELL_SIZE);
  democontent::art::DrawNeutral(c);
  return c.Rgba8();
}

uint8_t Alpha(const FramePicture& f, int32_t x, int32_t y) {
  return f.rgba[(static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)) * 4 + 3];
}

// Every bank a landform names for its sky, ground and clouds, and the
// thunder and night fields' own banks, is drawn, not the neutral frame.
TEST(StageArt, EveryBankALandformNamesIsDrawn) {
  const auto banks = StageBanks();
  const std::vector<uint8_t> neutral = Neutral();
  std::vector<int32_t> named{game::AppData::RESSTAGE_THUNDER_SKY, game::AppData::RESSTAGE_THUNDER_CLOUD,
                             game::AppData::RESSTAGE_THUNDER_BOLT, game::AppData::RESSTAGE_THUNDER_SPARK,
                             game::AppData::RESSTAGE_NIGHT_STAR};
  for (int32_t land = 0; land < AreaData::LANDFORM_END; ++land) {
    const auto& row = AreaData::LANDFORMRESOURCES[land];
    for (const int32_t layer : {AreaData::LANDFORMRES_SKY, AreaData::LANDFORMRES_GROUND, AreaData::LANDFORMRES_CLOUD}) {
      if (layer < row.Length() && row[layer] != -1) named.push_back(row[layer]);
    }
  }
  for (const int32_t bank : named) {
    ASSERT_LT(static_cast<size_t>(bank), banks.size());
    for (size_t f = 0; f < banks[static_cast<size_t>(bank)].size(); ++f) {
      EXPECT_NE(banks[static_cast<size_t>(bank)][f].rgba, neutral) << "bank " << bank << " frame " << f;
    }
  }
}

// Every frame a landform's scenery rows show is drawn (an animated row's
// every frame), and a row laid edge to edge joins its neighbour: the top
// of its picture's first column and of its last lie within two points.
TEST(StageArt, EveryScenerysRowIsDrawnAndJoinsItsNeighbours) {
  const auto banks = StageBanks();
  const std::vector<uint8_t> neutral = Neutral();
  const auto top = [](const FramePicture& f, int32_t x) {
    int32_t y = 0;
    while (y < f.height && Alpha(f, x, y) == 0) ++y;
    return y;
  };
  int32_t joins = 0;
  for (int32_t land = 0; land < AreaData::LANDFORM_END; ++land) {
    game::Field field;
    field.landform_ = land;
    for (const auto& row : field.MakeStructureTable()) {
      const int32_t bank = row[game::Field::STRUCT_SEB];
      const int32_t frame = row[game::Field::STRUCT_FRAME];
      ASSERT_LT(static_cast<size_t>(bank), banks.size());
      const auto& frames = banks[static_cast<size_t>(bank)];
      for (int32_t f = 0; f < static_cast<int32_t>(frames.size()); ++f) {
        if (frame != -1 && f != frame) continue;
        const FramePicture& picture = frames[static_cast<size_t>(f)];
        EXPECT_NE(picture.rgba, neutral) << "landform " << land << " bank " << bank << " frame " << f;
        // A row given step -1 and no clusters repeats its picture edge to
        // edge; made without a stage set, its step stays 0.
        const bool edgeToEdge = row[game::Field::STRUCT_NUM] == -1 && row[game::Field::STRUCT_STEP] == 0;
        if (edgeToEdge) {
          ++joins;
          EXPECT_LE(std::abs(top(picture, 0) - top(picture, picture.width - 1)), 2)
              << "landform " << land << " bank " << bank << " frame " << f;
          EXPECT_LT(top(picture, 0), picture.height) << "bank " << bank << " reaches its sides";
        }
      }
    }
  }
  EXPECT_GT(joins, 0) << "the far rows are laid edge to edge";
}

// A sky is tiled side by side and a ground strip laid the same way over
// the sky's lower edge: a sky tile is even across each row (no seam where
// two meet) and covers the whole tile; a ground's far strip covers its
// lower rows and its near strip the whole tile, so no sky shows through.
TEST(StageArt, SkiesAndGroundsTileWithoutSeamsOrGaps) {
  const auto banks = StageBanks();
  for (int32_t land = 0; land < AreaData::LANDFORM_END; ++land) {
    const auto& row = AreaData::LANDFORMRESOURCES[land];
    const int32_t sky = row[AreaData::LANDFORMRES_SKY];
    if (sky != -1) {
      const FramePicture& f = banks[static_cast<size_t>(sky)][0];
      for (int32_t y = 0; y < f.height; ++y) {
        int32_t differing = 0;
        for (int32_t x = 0; x < f.width; ++x) {
          EXPECT_EQ(Alpha(f, x, y), 255) << "sky " << sky << " at " << x << "," << y;
          const auto at = [&](int32_t i) { return f.rgba.begin() + (y * f.width + i) * 4; };
          differing += !std::equal(at(x), at(x) + 3, at(0));
        }
        // A night sky's few stars stand inside the tile, never on its sides.
        EXPECT_LE(differing, 2) << "sky " << sky << " row " << y;
        EXPECT_TRUE(std::equal(f.rgba.begin() + y * f.width * 4, f.rgba.begin() + y * f.width * 4 + 3,
                               f.rgba.begin() + ((y + 1) * f.width - 1) * 4))
            << "sky " << sky << " row " << y << " differs at its two sides";
      }
    }
    const int32_t ground = row[AreaData::LANDFORMRES_GROUND];
    const auto& frames = banks[static_cast<size_t>(ground)];
    for (int32_t y = 20; y < frames[0].height; ++y) {
      for (int32_t x = 0; x < frames[0].width; ++x) EXPECT_EQ(Alpha(frames[0], x, y), 255) << "ground " << ground;
    }
    for (int32_t y = 0; y < frames[1].height; ++y) {
      for (int32_t x = 0; x < frames[1].width; ++x) EXPECT_EQ(Alpha(frames[1], x, y), 255) << "ground " << ground;
    }
  }
}

// Clouds get smaller with distance: the nearest frame covers the most.
TEST(StageArt, CloudsShrinkFromTheNearestFrame) {
  const auto banks = StageBanks();
  for (int32_t land = 0; land < AreaData::LANDFORM_END; ++land) {
    const auto& row = AreaData::LANDFORMRESOURCES[land];
    if (row.Length() <= AreaData::LANDFORMRES_CLOUD || row[AreaData::LANDFORMRES_CLOUD] == -1) continue;
    const auto& frames = banks[static_cast<size_t>(row[AreaData::LANDFORMRES_CLOUD])];
    int32_t last = 32 * 32 + 1;
    for (const FramePicture& f : frames) {
      int32_t covered = 0;
      for (int32_t y = 0; y < f.height; ++y) {
        for (int32_t x = 0; x < f.width; ++x) covered += Alpha(f, x, y) != 0;
      }
      EXPECT_GT(covered, 0);
      EXPECT_LT(covered, last) << "landform " << land;
      last = covered;
    }
  }
}

}  // namespace stage_art_test
