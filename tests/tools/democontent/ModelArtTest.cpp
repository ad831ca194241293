#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/SourceDir.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"

namespace model_art_test {

namespace art = democontent::art;
using democontent::MODEL_HEIGHT;
using democontent::MODEL_WIDTH;

// Models of every silhouette the drawing knows, and the one past them.
constexpr int32_t kModels[] = {100, 101, 102, 103};

art::Canvas Aircraft(int32_t model, int32_t colour) {
  art::Canvas c(MODEL_WIDTH, MODEL_HEIGHT);
  art::DrawAircraftModel(c, model, colour);
  return c;
}

art::Canvas Creature(int32_t model) {
  art::Canvas c(MODEL_WIDTH, MODEL_HEIGHT);
  art::DrawCreatureModel(c, model);
  return c;
}

// Opaque pixels (alpha 255) in the rows [top, bottom) and columns [left, right).
int32_t Opaque(const art::Canvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const std::vector<uint8_t> px = c.Rgba8();
  int32_t n = 0;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) {
      n += px[(static_cast<size_t>(y) * static_cast<size_t>(c.Width()) + static_cast<size_t>(x)) * 4 + 3] == 255;
    }
  }
  return n;
}

// Pixels of a shape's inside on the picture's border (its outline may
// stand there): a shape the picture cuts.
int32_t CutAtTheEdge(const art::Canvas& c) {
  const std::vector<uint8_t> px = c.Rgba8();
  int32_t n = 0;
  for (int32_t y = 0; y < c.Height(); ++y) {
    for (int32_t x = 0; x < c.Width(); ++x) {
      if (x != 0 && y != 0 && x != c.Width() - 1 && y != c.Height() - 1) continue;
      const uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(c.Width()) + static_cast<size_t>(x)) * 4];
      const bool outline = p[0] == art::palette::OUTLINE.r && p[1] == art::palette::OUTLINE.g &&
                           p[2] == art::palette::OUTLINE.b;
      n += p[3] >= 128 && !outline;
    }
  }
  return n;
}

std::vector<uint8_t> Mask(const art::Canvas& c) {
  std::vector<uint8_t> m;
  const std::vector<uint8_t> px = c.Rgba8();
  for (size_t i = 3; i < px.size(); i += 4) m.push_back(px[i] >= 128);
  return m;
}

// The bank shows the whole picture as the body and its lower half again as
// the wing over the parts, and the pilot's head under the picture at the
// 8 x 8 square two rows from the top across the middle: each picture has
// something in both halves and leaves the head in sight.
TEST(ModelArt, EveryAircraftPictureHasBodyAndWingAndLeavesThePilotsHeadInSight) {
  const int32_t headLeft = MODEL_WIDTH / 2 - 4, headTop = 2;
  for (const int32_t model : kModels) {
    for (int32_t colour = 0; colour < 16; ++colour) {
      const art::Canvas c = Aircraft(model, colour);
      SCOPED_TRACE("model " + std::to_string(model) + " colour " + std::to_string(colour));
      EXPECT_GT(Opaque(c, 0, 0, MODEL_WIDTH, MODEL_HEIGHT / 2), 200);
      EXPECT_GT(Opaque(c, 0, MODEL_HEIGHT / 2, MODEL_WIDTH, MODEL_HEIGHT), 150);
      EXPECT_LT(Opaque(c, headLeft, headTop, headLeft + 8, headTop + 8), 32);
      EXPECT_EQ(CutAtTheEdge(c), 0);
    }
  }
}

// A model's sixteen pictures are sixteen looks: each pair differs, and a
// camouflaged paint keeps the solid paint's outline with other pixels.
TEST(ModelArt, TheSixteenColoursOfAModelDifferAndCamouflageKeepsTheShape) {
  for (const int32_t model : kModels) {
    std::vector<std::vector<uint8_t>> looks;
    for (int32_t colour = 0; colour < 16; ++colour) looks.push_back(Aircraft(model, colour).Rgba8());
    for (size_t a = 0; a < looks.size(); ++a) {
      for (size_t b = a + 1; b < looks.size(); ++b) {
        EXPECT_NE(looks[a], looks[b]) << "model " << model << " colours " << a << " and " << b;
      }
    }
    for (int32_t colour = 0; colour < 8; ++colour) {
      EXPECT_EQ(Mask(Aircraft(model, colour)), Mask(Aircraft(model, colour + 8)))
          << "model " << model << " colour " << colour;
    }
  }
}

// Neighbouring models are told apart by their shape, not only their paint.
TEST(ModelArt, NeighbouringModelsHaveDifferentSilhouettes) {
  for (const int32_t model : {100, 101, 102}) {
    EXPECT_NE(Mask(Aircraft(model, 0)), Mask(Aircraft(model + 1, 0))) << "aircraft " << model;
    EXPECT_NE(Mask(Creature(model)), Mask(Creature(model + 1))) << "creature " << model;
  }
  // The drawing is the same every time it is made.
  EXPECT_EQ(Aircraft(103, 9).Rgba8(), Aircraft(103, 9).Rgba8());
  EXPECT_EQ(Creature(100).Rgba8(), Creature(100).Rgba8());
}

TEST(ModelArt, EveryCreaturePictureStandsInBothHalvesOfItsPicture) {
  for (const int32_t model : kModels) {
    const art::Canvas c = Creature(model);
    EXPECT_GT(Opaque(c, 0, 0, MODEL_WIDTH, MODEL_HEIGHT / 2), 150) << model;
    EXPECT_GT(Opaque(c, 0, MODEL_HEIGHT / 2, MODEL_WIDTH, MODEL_HEIGHT), 150) << model;
    EXPECT_EQ(CutAtTheEdge(c), 0) << model;
  }
}

// The contact sheet's rows: two per aircraft model of the tables (solid
// paints, then camouflaged), one per creature model, each frame the
// model's picture as the folder holds it.
TEST(ModelArt, ModelPicturesGiveTheFoldersPicturesModelByModel) {
  const auto tables = democontent::BuildTables(testsupport::SourceDir() / "tools/democontent/data");
  const auto airplanes = democontent::ModelPictures(tables, "airplane");
  const auto creatures = democontent::ModelPictures(tables, "creature");
  ASSERT_FALSE(airplanes.empty());
  ASSERT_FALSE(creatures.empty());
  EXPECT_EQ(airplanes.size() % 2, 0u);
  for (const auto& row : airplanes) {
    ASSERT_EQ(row.size(), 8u);
    for (const auto& f : row) {
      EXPECT_EQ(f.width, MODEL_WIDTH);
      EXPECT_EQ(f.height, MODEL_HEIGHT);
    }
  }
  // The demo models are the image column plus 100: 103 for the aircraft,
  // 100 for the creatures.
  EXPECT_EQ(airplanes[1][2].rgba, Aircraft(103, 10).Rgba8());
  ASSERT_EQ(creatures[0].size(), 1u);
  EXPECT_EQ(creatures[0][0].rgba, Creature(100).Rgba8());
  EXPECT_THROW(democontent::ModelPictures(tables, "hangar"), std::invalid_argument);
}

}  // namespace model_art_test
