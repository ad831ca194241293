#pragma once
// What the art tests share: a pack's banks as the archive writer lays them
// out (read once per test program), the neutral frame, and the rule that
// the banks a screen draws are drawn and every other bank of the pack is
// the neutral frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/SourceDir.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"

namespace artchecks {

using PackPictures = std::vector<std::vector<democontent::FramePicture>>;

inline const PackPictures& PackBanks(const std::string& archive) {
  static std::map<std::string, PackPictures> packs;
  auto it = packs.find(archive);
  if (it == packs.end()) {
    it = packs.emplace(archive, democontent::BankPictures(testsupport::SourceDir() / "tools/democontent/data", archive))
             .first;
  }
  return it->second;
}

// The neutral frame at the size of a cell.
inline std::vector<uint8_t> NeutralCell() {
  democontent::art::Canvas c(democontent::CELL_SIZE, democontent::CELL_SIZE);
  democontent::art::DrawNeutral(c);
  return c.Rgba8();
}

// For each pack, the banks its screens draw: each is there, each of its
// frames shows at least two colours (clear counting as one) and is not the
// neutral frame; every frame of every other bank is the neutral frame.
inline void ExpectDrawnAndRestNeutral(const std::map<std::string, std::set<int32_t>>& packs) {
  const std::vector<uint8_t> neutral = NeutralCell();
  for (const auto& [archive, drawn] : packs) {
    const PackPictures& banks = PackBanks(archive);
    ASSERT_FALSE(banks.empty()) << archive;
    for (const int32_t b : drawn) ASSERT_LT(static_cast<size_t>(b), banks.size()) << archive;
    for (size_t b = 0; b < banks.size(); ++b) {
      const bool isDrawn = drawn.count(static_cast<int32_t>(b)) > 0;
      for (size_t f = 0; f < banks[b].size(); ++f) {
        const democontent::FramePicture& p = banks[b][f];
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
          colours.insert(static_cast<uint32_t>(p.rgba[i]) << 24 | static_cast<uint32_t>(p.rgba[i + 1]) << 16 |
                         static_cast<uint32_t>(p.rgba[i + 2]) << 8 | p.rgba[i + 3]);
        }
        EXPECT_GE(colours.size(), 2u) << archive << " bank " << b << " frame " << f;
        if (isDrawn) {
          EXPECT_NE(p.rgba, neutral) << archive << " bank " << b << " frame " << f;
        } else {
          EXPECT_EQ(p.rgba, neutral) << archive << " bank " << b << " frame " << f;
        }
      }
    }
  }
}

}  // namespace artchecks
