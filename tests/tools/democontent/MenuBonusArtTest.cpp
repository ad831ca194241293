// The pictures of the bonus screens and the medal dialog: the end cap
// after the bonus rows, the play rating's stage and audience, the comment
// bar's three pieces as wide as the bar steps them, and the install
// bonus's delivery, its puff changing over its four frames.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/tools/democontent/ArtChecks.h"

namespace menu_bonus_art_test {

struct Drawn {
  std::string archive;
  int32_t bank;
  int32_t frames;
};

TEST(MenuBonusArt, TheBonusAndDialogBanksAreDrawn) {
  const std::vector<uint8_t> neutral = artchecks::NeutralCell();
  const Drawn cases[] = {
      {"game", 33, 1}, {"game", 70, 2}, {"com", 212, 3}, {"com", 188, 1}, {"billing", 5, 1}, {"billing", 2, 1}, {"billing", 8, 1}, {"billing", 9, 4},
  };
  for (const Drawn& d : cases) {
    SCOPED_TRACE(d.archive + " bank " + std::to_string(d.bank));
    const auto& banks = artchecks::PackBanks(d.archive);
    ASSERT_LT(static_cast<size_t>(d.bank), banks.size());
    const auto& frames = banks[static_cast<size_t>(d.bank)];
    ASSERT_GE(frames.size(), static_cast<size_t>(d.frames));
    for (int32_t f = 0; f < d.frames; ++f) {
      EXPECT_NE(frames[static_cast<size_t>(f)].rgba, neutral) << "frame " << f << " is the neutral frame";
    }
  }
}

TEST(MenuBonusArt, TheCommentBarsPiecesAreAsWideAsTheBarStepsThem) {
  const auto& bar = artchecks::PackBanks("com").at(212);
  ASSERT_GE(bar.size(), 3u);
  for (size_t f = 0; f < 3; ++f) {
    EXPECT_EQ(bar[f].width, 12) << "frame " << f;
    EXPECT_EQ(bar[f].height, bar[0].height) << "frame " << f;
  }
  EXPECT_NE(bar[0].rgba, bar[1].rgba) << "the left cap is rounded, the body straight";
  EXPECT_NE(bar[2].rgba, bar[1].rgba) << "the right cap is rounded, the body straight";
}

TEST(MenuBonusArt, TheRatingsAudienceRaisesItsArmsOnItsSecondFrame) {
  const auto& crowd = artchecks::PackBanks("game").at(70);
  ASSERT_GE(crowd.size(), 2u);
  EXPECT_NE(crowd[1].rgba, crowd[0].rgba);
}

TEST(MenuBonusArt, TheDeliveryPuffChangesOverItsFrames) {
  const auto& puff = artchecks::PackBanks("billing").at(9);
  ASSERT_GE(puff.size(), 4u);
  for (size_t f = 1; f < 4; ++f) EXPECT_NE(puff[f].rgba, puff[f - 1].rgba) << "frame " << f;
}

}  // namespace menu_bonus_art_test
