// The attribute chart's marks in the common pack: an attribute's mark
// heading each column (bank 17, a frame per attribute), each a picture of
// its own, and the compatibility badge in each cell (bank 103), which
// grows its bars with the frame as the affinity it shows rises (frame 0
// the weakest), as the aircraft list's hit compatibility does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/tools/democontent/ArtChecks.h"
#include "tools/democontent/art/Palette.h"

namespace menu_chart_art_test {

namespace pal = democontent::art::palette;
using democontent::FramePicture;

int32_t WhitePixels(const FramePicture& p) {
  int32_t n = 0;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    if (p.rgba[i] == pal::WHITE.r && p.rgba[i + 1] == pal::WHITE.g && p.rgba[i + 2] == pal::WHITE.b &&
        p.rgba[i + 3] == 255) {
      ++n;
    }
  }
  return n;
}

TEST(MenuChartArt, EachAttributeHasAMarkOfItsOwn) {
  const std::vector<uint8_t> neutral = artchecks::NeutralCell();
  const auto& banks = artchecks::PackBanks("com");
  ASSERT_LT(17u, banks.size());
  const auto& frames = banks[17];
  constexpr size_t kAttributes = 12;
  ASSERT_GE(frames.size(), kAttributes);
  for (size_t f = 0; f < kAttributes; ++f) {
    const FramePicture& p = frames[f];
    EXPECT_NE(p.rgba, neutral) << "frame " << f << " is the neutral frame";
    EXPECT_EQ(p.width, 14) << "frame " << f << " fits the chart's 18-point column";
    EXPECT_EQ(p.height, 14) << "frame " << f;
    for (size_t e = 0; e < f; ++e) EXPECT_NE(p.rgba, frames[e].rgba) << "frames " << e << " and " << f << " look the same";
  }
}

TEST(MenuChartArt, TheCompatibilityBadgeGrowsItsBarsWithItsFrame) {
  const auto& badges = artchecks::PackBanks("com").at(103);
  ASSERT_GE(badges.size(), 5u);
  for (size_t f = 1; f < 5; ++f) {
    EXPECT_GT(WhitePixels(badges[f]), WhitePixels(badges[f - 1])) << "frame " << f << " shows no more than " << f - 1;
  }
}

// The chart centres its badges 18 points apart: every badge leaves at least
// one clear column to its neighbour, which the plane card's row needs too.
TEST(MenuChartArt, TheCompatibilityBadgesStandApartAtTheChartsStep) {
  constexpr int32_t kChartStep = 18;
  const auto& badges = artchecks::PackBanks("com").at(103);
  ASSERT_GE(badges.size(), 5u);
  for (size_t f = 0; f < 5; ++f) {
    const FramePicture& p = badges[f];
    int32_t left = p.width, right = -1;
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) {
        if (p.rgba[static_cast<size_t>(4 * (y * p.width + x) + 3)] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    ASSERT_LE(left, right) << "frame " << f << " shows nothing";
    EXPECT_LT(right - left + 1, kChartStep) << "frame " << f << " touches its neighbour";
  }
}

}  // namespace menu_chart_art_test
