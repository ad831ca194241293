// The banks the parts figures line, the special-effect slots and the shops draw, by archive: the hit-rank
// badges, the price arrows, the acquired check, the sell tag and a weapon's shot count, each a small
// mark of its own size standing from its top left corner on the point the rows give it; and the town
// shop's money bar, a picture of its own.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// Hit rank f: a round badge whose colour climbs from wood to gold, with the
// rank counted from one written on it; a line of text high, so it sits in a
// row between the name and the price.
constexpr PictureSize RANK_BADGE{12, 12};

void RankBadge(Canvas& c, int32_t frame) {
  const Rgba tiers[][2] = {{pal::WOOD, pal::WOOD_SHADE},   {pal::GREEN, pal::GREEN_SHADE},
                           {pal::BLUE, pal::BLUE_SHADE},   {pal::RED, pal::RED_SHADE},
                           {pal::GOLD, pal::GOLD_SHADE}};
  const auto& tier = tiers[frame % 5];
  c.Ellipse(6, 6, 5.5, 5.5);
  c.Fill(tier[0]);
  c.ShadeEdges(tier[1], pal::OUTLINE);
  c.Outline(pal::OUTLINE);
  // Pixel digits: drawn strokes blur at this size.
  const std::string rank = std::to_string(frame + 1);
  int32_t x = rank.size() == 1 ? 5 : 2;
  for (const char digit : rank) {
    DotText(c, DotDigit(digit - '0'), x, 4, 1, pal::WHITE);
    x += 5;
  }
}

// Price arrows: up (frames 0 and 2) and down (frame 1).
constexpr PictureSize PRICE_ARROW{12, 12};

void PriceArrow(Canvas& c, int32_t frame) {
  const bool up = frame != 1;
  if (up) {
    c.Polygon({{6, 1}, {11, 6}, {8, 6}, {8, 10}, {4, 10}, {4, 6}, {1, 6}});
  } else {
    c.Polygon({{6, 10}, {11, 5}, {8, 5}, {8, 1}, {4, 1}, {4, 5}, {1, 5}});
  }
  c.Fill(up ? pal::RED : pal::BLUE);
  c.Outline(pal::OUTLINE);
}

// The acquired check: a green tick.
constexpr PictureSize CHECK{14, 14};

void Check(Canvas& c, int32_t) {
  c.Polygon({{2, 6}, {5, 9}, {11, 2}, {12, 4}, {5, 12}, {1, 8}});
  c.Fill(pal::GREEN);
  c.ShadeEdges(pal::GREEN_SHADE, pal::OUTLINE);
  c.Outline(pal::OUTLINE);
}

// The sell row's tag: a paper price tag with its hole and a coin line.
constexpr PictureSize SELL_TAG{18, 15};

void SellTag(Canvas& c, int32_t) {
  c.Polygon({{1, 7}, {6, 1}, {17, 1}, {17, 13}, {6, 13}});
  c.Fill(pal::PAPER);
  c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE);
  c.Outline(pal::OUTLINE);
  c.Ellipse(6, 7, 1.5, 1.5);
  c.Fill(pal::OUTLINE);
  c.Box(9, 6, 6, 2, pal::GOLD);
}

// A weapon's shot count, laid in a 14 by 12 box from its corner: the shot mark (frame 10, and the
// frames after it) at the box's corner, the count's digits (frames 0 to 9, their width the step
// between them) six points right of it, each as high as the box.
constexpr PictureSize SHOT_MARK{6, 12};
constexpr PictureSize SHOT_DIGIT{8, 12};

PictureSize ShotSize(int32_t frame) { return frame < 10 ? SHOT_DIGIT : SHOT_MARK; }

void ShotFont(Canvas& c, int32_t frame) {
  if (frame < 10) {
    Glyph(c, static_cast<char>('0' + frame), 1, 1, SHOT_DIGIT.width - 2, SHOT_DIGIT.height - 2, 2, pal::GOLD);
  } else {
    // A round standing on its case, its head up.
    c.Polygon({{3, 1}, {5, 3}, {5, 11}, {1, 11}, {1, 3}});
    c.Fill(pal::GOLD);
    c.Box(1, 7, 4, 4, pal::WOOD);
  }
  Finish(c);
}

// A mark of size standing from its top left corner.
BankArt Mark(int32_t bank, BankArt::Draw draw, PictureSize size) {
  return BankArt::Anchored(bank, std::move(draw), [size](int32_t) { return size; },
                           [](int32_t) { return PicturePoint{0, 0}; });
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
        Mark(53, RankBadge, RANK_BADGE),
        Mark(54, PriceArrow, PRICE_ARROW),
        Mark(90, Check, CHECK),
        BankArt::Anchored(39, ShotFont, ShotSize, [](int32_t) { return PicturePoint{0, 0}; }),
    };
  }
  if (archive == "game") return {Mark(12, SellTag, SELL_TAG)};
  if (archive == "field") return {BankArt::Sized(40, MoneyBar, [](int32_t) { return MONEY_BAR; })};
  return {};
}

}  // namespace democontent::art
