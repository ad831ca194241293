// The pictures of the bonus screens and the medal dialog: the end cap
// after the bonus rows, the common view the play rating's minstrel sings
// in and the frame pieces the contact window lays from it, the rating's
// audience, the comment bar's three pieces as wide as the bar steps them,
// and the install bonus's delivery, its puff changing over its four
// frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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

// The common view (188) and its frame in pieces, as the contact window
// lays them round its view: each corner (frames 1 to 4) is the view's own
// corner, and each edge (5 to 8, left, right, top, bottom) as thick as the
// corners and, along its length, the view's edge on that side; so the
// contact's view is framed as the towns' and the play rating's are.
TEST(MenuBonusArt, TheViewsFramePiecesAreItsOwnFrame) {
  const auto& view = artchecks::PackBanks("com").at(188);
  ASSERT_GE(view.size(), 9u);
  const democontent::FramePicture& whole = view[0];
  const auto pixel = [](const democontent::FramePicture& p, int32_t x, int32_t y) {
    const auto at = static_cast<size_t>((y * p.width + x) * 4);
    return std::vector<uint8_t>(p.rgba.begin() + static_cast<std::ptrdiff_t>(at),
                                p.rgba.begin() + static_cast<std::ptrdiff_t>(at + 4));
  };
  const democontent::FramePicture& corner = view[1];
  const int32_t t = corner.width;
  const int32_t W = whole.width, H = whole.height;
  ASSERT_GT(t, 0);
  ASSERT_EQ(corner.height, t);
  ASSERT_LT(2 * t, std::min(W, H)) << "a corner is a piece of the view's frame";
  // Where each piece's pixel (x, y) is taken from in the whole view.
  const struct {
    int32_t frame;
    std::function<std::pair<int32_t, int32_t>(int32_t, int32_t)> from;
  } pieces[] = {
      {1, [](int32_t x, int32_t y) { return std::pair{x, y}; }},
      {2, [&](int32_t x, int32_t y) { return std::pair{W - t + x, y}; }},
      {3, [&](int32_t x, int32_t y) { return std::pair{x, H - t + y}; }},
      {4, [&](int32_t x, int32_t y) { return std::pair{W - t + x, H - t + y}; }},
      {5, [&](int32_t x, int32_t) { return std::pair{x, H / 2}; }},
      {6, [&](int32_t x, int32_t) { return std::pair{W - t + x, H / 2}; }},
      {7, [&](int32_t, int32_t y) { return std::pair{W / 2, y}; }},
      {8, [&](int32_t, int32_t y) { return std::pair{W / 2, H - t + y}; }},
  };
  for (const auto& piece : pieces) {
    SCOPED_TRACE("frame " + std::to_string(piece.frame));
    const democontent::FramePicture& p = view[static_cast<size_t>(piece.frame)];
    if (piece.frame <= 6) {
      EXPECT_EQ(p.width, t);
    }
    if (piece.frame <= 4 || piece.frame >= 7) {
      EXPECT_EQ(p.height, t);
    }
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) {
        const auto [wx, wy] = piece.from(x, y);
        EXPECT_EQ(pixel(p, x, y), pixel(whole, wx, wy)) << "at " << x << "," << y;
      }
    }
  }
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
