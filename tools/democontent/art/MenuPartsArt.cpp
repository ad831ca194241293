// The banks the parts table and the aircraft lists draw, by archive: a
// part's reinforcement slot, a small socket standing from its top left
// corner where the table's slot column places it, 15 points apart, so that
// a row of four fits beside a part's name; and the arms-bonus arrow, a mark
// six points wide standing from its corner eight points inside a row's
// right end, on the paper between the row's bar and the box's frame, clear
// of the weight right-aligned before it; and the plate behind a
// stored aircraft's icon on the aircraft lists, drawn at half its size over
// the row's icon cell: a storage floor of planks; the storage counter's
// capacity panel, standing from its corner: the storage shed with its
// rolling door over a plate where the counter lays the stored count before
// a slash and the capacity after it; and a weapon icon's
// magazine gauge, a slim column standing from its corner beside the icon,
// its cells two points square laid in it from the bottom up.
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

// Frames: 0 an empty main socket (a rounded square), 1 an empty sub socket
// (a ring), 10 and 11 the same holding a material (a lit rim), 20 the sub
// socket's shape, which a material inside a sub slot is cut to.
constexpr PictureSize SLOT{14, 14};

void ReinforceSlot(Canvas& c, int32_t frame) {
  const bool sub = frame % 10 == 1;
  const bool filled = frame >= 10 && frame < 20;
  if (frame == 20) {
    c.Ellipse(7, 7, 5.5, 5.5);
    c.Fill(pal::WHITE);
    return;
  }
  if (sub) {
    c.Ellipse(7, 7, 6.5, 6.5);
  } else {
    c.RoundRect(0.5, 0.5, 13, 13, 3);
  }
  c.Fill(filled ? pal::GOLD : pal::METAL);
  c.ShadeEdges(filled ? pal::GOLD_SHADE : pal::METAL_SHADE, pal::OUTLINE);
  c.Outline(pal::OUTLINE);
  if (sub) {
    c.Ellipse(7, 7, 4, 4);
  } else {
    c.RoundRect(3, 3, 8, 8, 2);
  }
  c.Fill(pal::ASPHALT_SHADE);
}

constexpr PictureSize BONUS_ARROW{6, 11};

void BonusArrow(Canvas& c, int32_t) {
  c.Polygon({{3, 0.5}, {5.5, 4.5}, {4, 4.5}, {4, 10.5}, {2, 10.5}, {2, 4.5}, {0.5, 4.5}});
  c.Fill(pal::GREEN);
  c.ShadeEdges(pal::GREEN_SHADE, pal::OUTLINE);
  c.Outline(pal::OUTLINE);
}

constexpr PictureSize TRUNK_PLATE{72, 38};

void TrunkPlate(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.RoundRect(1, 1, w - 2, h - 2, 5);
  c.Fill(pal::PAPER_SHADE);
  // The planks' seams, and the floor's lip along the bottom.
  for (int32_t x = 10; x < w - 4; x += 12) c.Box(x, 3, 2, h - 11, pal::PAPER);
  c.Box(3, h - 8, w - 6, 5, pal::WOOD);
  c.Box(3, h - 4, w - 6, 1, pal::WOOD_SHADE);
  c.Outline(pal::OUTLINE);
}

// The shed fills the panel but its plate; the plate's slash stands between
// the stored count (right-aligned at x 54) and the capacity (from x 66),
// both at y 67.
constexpr PictureSize TRUNK_PANEL{112, 80};

void TrunkPanel(Canvas& c, int32_t) {
  const int32_t w = c.Width();
  // The roof, the walls and the rolling door of slats.
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [w](Canvas& s) { s.Polygon({{2, 16}, {w / 2.0, 2}, {w - 2.0, 16}}); });
  Piece(c, pal::METAL, pal::METAL_SHADE, [w](Canvas& s) { s.Rect(6, 16, w - 12, 44); });
  Piece(c, pal::GREY, pal::GREY_SHADE, [w](Canvas& s) { s.Rect(20, 24, w - 40, 36); });
  for (int32_t y = 28; y < 58; y += 5) c.Box(21, y, w - 42, 1, pal::GREY_SHADE);
  c.Box(7, 17, w - 14, 1, pal::WHITE);
  // The plate and its slash.
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [w](Canvas& s) { s.RoundRect(8, 62, w - 16, 16, 3); });
  c.Polygon({{62, 64}, {64, 64}, {58, 76}, {56, 76}});
  c.Fill(pal::OUTLINE);
  Finish(c);
}

// Frames: 0 the column (a trough of six cells in its outline), 1 a loaded
// cell, 2 a spent one; the later frames repeat them.
BankArt Mark(int32_t bank, BankArt::Draw draw, PictureSize size) {
  return BankArt::Anchored(bank, std::move(draw), [size](int32_t) { return size; },
                           [](int32_t) { return PicturePoint{0, 0}; });
}

}  // namespace

std::vector<BankArt> MenuPartsArt(const std::string& archive) {
  if (archive == "com") return {Mark(85, ReinforceSlot, SLOT), Mark(208, BonusArrow, BONUS_ARROW)};
  if (archive == "game") return {Mark(101, TrunkPanel, TRUNK_PANEL), Mark(102, TrunkPlate, TRUNK_PLATE)};
  return {};
}

}  // namespace democontent::art
