// The banks the parts spec line, the special-effect slots and the shops draw, by archive: the hit-rank
// badges, the price arrows, the acquired check and the sell tag, each a small mark in the top left of its
// cell, the size the rows draw it at; and the town shop's money bar, a picture of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// Hit rank f: a round badge whose colour climbs from grey to gold, with as
// many pips as the rank.
void RankBadge(Canvas& c, int32_t frame) {
  const Rgba tiers[][2] = {{pal::GREY, pal::GREY_SHADE},   {pal::GREEN, pal::GREEN_SHADE},
                           {pal::BLUE, pal::BLUE_SHADE},   {pal::RED, pal::RED_SHADE},
                           {pal::GOLD, pal::GOLD_SHADE}};
  const auto& tier = tiers[frame % 5];
  c.Ellipse(6, 6, 5.5, 5.5);
  c.Fill(tier[0]);
  c.ShadeEdges(tier[1], pal::OUTLINE);
  c.Outline(pal::OUTLINE);
  for (int32_t i = 0; i <= frame % 5 && i < 4; ++i) c.Box(3 + 2 * i, 6, 1, 1, pal::WHITE);
}

// Price arrows: up (frames 0 and 2) and down (frame 1).
void PriceArrow(Canvas& c, int32_t frame) {
  const bool up = frame != 1;
  if (up) {
    c.Polygon({{5, 1}, {10, 6}, {7, 6}, {7, 10}, {3, 10}, {3, 6}, {0, 6}});
  } else {
    c.Polygon({{5, 10}, {10, 5}, {7, 5}, {7, 1}, {3, 1}, {3, 5}, {0, 5}});
  }
  c.Fill(up ? pal::RED : pal::BLUE);
  c.Outline(pal::OUTLINE);
}

// The acquired check: a green tick.
void Check(Canvas& c, int32_t) {
  c.Polygon({{1, 6}, {4, 9}, {10, 2}, {11, 4}, {4, 12}, {0, 8}});
  c.Fill(pal::GREEN);
  c.ShadeEdges(pal::GREEN_SHADE, pal::OUTLINE);
  c.Outline(pal::OUTLINE);
}

// The sell row's tag: a paper price tag with its hole and a coin line.
void SellTag(Canvas& c, int32_t) {
  c.Polygon({{0, 7}, {5, 1}, {16, 1}, {16, 13}, {5, 13}});
  c.Fill(pal::PAPER);
  c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE);
  c.Outline(pal::OUTLINE);
  c.Ellipse(5, 7, 1.5, 1.5);
  c.Fill(pal::OUTLINE);
  c.Box(8, 6, 6, 2, pal::GOLD);
}

// The town shop's money bar, hung by its top right corner from the header's right end three points over
// the caption line; the player's money is written in white right-aligned six points in from its right
// edge. A navy plate with the coin at its left and a sunk slot for the digits, long enough for a
// seven-figure sum.
constexpr PictureSize MONEY_BAR{96, 19};

void MoneyBar(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [w, h](Canvas& s) { s.RoundRect(1, 1, w - 2, h - 2, 4); });
  c.Box(4, 2, w - 8, 1, pal::BLUE);
  Coin(c, 10, 9.5, 5);
  Finish(c);
  c.Box(18, 3, w - 21, h - 6, pal::OUTLINE);
  c.Box(19, 4, w - 23, h - 8, pal::NAVY_SHADE);
}

}  // namespace

std::vector<BankArt> MenuShopArt(const std::string& archive) {
  if (archive == "com") {
    return {
        {53, RankBadge},
        {54, PriceArrow},
        {90, Check},
    };
  }
  if (archive == "game") return {{12, SellTag}};
  if (archive == "field") return {BankArt::Sized(40, MoneyBar, [](int32_t) { return MONEY_BAR; })};
  return {};
}

}  // namespace democontent::art
