// The banks the result screen after a won battle draws: in the result
// pack the background tile, the title band with the plate of the battle's
// experience, the paper tile of the pilots' panel, the item band with its
// rail and tab and an item's slot; in the common pack the level-up mark
// that rises over a pilot who went up a level.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// The design width the screen lays its pieces out across.
constexpr int32_t VIEW_W = 240;

BankArt FromCorner(int32_t bank, BankArt::Draw draw, PictureSize size) {
  return BankArt::Anchored(bank, std::move(draw), [size](int32_t) { return size; },
                           [](int32_t) { return PicturePoint{0, 0}; });
}

// The background, a tile laid both ways from the view's corner: the house
// blue crossed by diagonal bands of its shade, 16 pixels apart, so the
// bands run on from tile to tile.
void BackgroundTile(Canvas& c, int32_t) {
  const int32_t n = CELL_SIZE;
  c.Box(0, 0, n, n, pal::BLUE);
  for (int32_t y = 0; y < n; ++y) {
    for (int32_t x = 0; x < n; ++x) {
      if ((x + y) % 16 < 5) c.Box(x, y, 1, 1, pal::BLUE_SHADE);
    }
  }
}

// The panel the pilots' rows stand on, a tile laid both ways: paper with a
// faint dot of its shade every 8 pixels.
void PanelTile(Canvas& c, int32_t) {
  const int32_t n = CELL_SIZE;
  c.Box(0, 0, n, n, pal::PAPER);
  for (int32_t y = 3; y < n; y += 8) {
    for (int32_t x = 3; x < n; x += 8) c.Box(x, y, 1, 1, pal::PAPER_SHADE);
  }
}

// The title band, hanging from the view's top, centred: a navy ribbon the
// whole width under the banner's line, gold trim along its foot, and on
// the right below it the plate the battle's experience is written on (its
// label from x 154, the number from x 179, rows 26 to 42 of the view).
constexpr PictureSize TITLE_BAND{VIEW_W, 44};
constexpr int32_t RIBBON_H = 22;

void TitleBand(Canvas& c, int32_t) {
  const int32_t w = TITLE_BAND.width;
  // The plate, behind the ribbon's trim.
  Piece(c, pal::NAVY_SHADE, pal::OUTLINE, [](Canvas& s) { s.RoundRect(148, 18, 90, 24, 4); });
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [w](Canvas& s) { s.Rect(0, 0, w, RIBBON_H); });
  c.Box(0, 1, w, 1, pal::BLUE);
  c.Box(0, RIBBON_H - 3, w, 2, pal::GOLD);
  c.Box(0, RIBBON_H - 1, w, 1, pal::GOLD_SHADE);
  // Rivets at the ribbon's ends.
  for (const int32_t x : {4, w - 6}) {
    c.Box(x, 8, 2, 2, pal::METAL);
    c.Box(x + 1, 9, 1, 1, pal::METAL_SHADE);
  }
  // The plate's sunk face under the number.
  c.Box(151, RIBBON_H + 2, 84, 14, pal::OUTLINE);
  c.Box(152, RIBBON_H + 3, 82, 12, pal::NAVY_SHADE);
  c.Box(152, RIBBON_H + 3, 82, 1, pal::OUTLINE);
  Finish(c);
}

// The item band at the view's foot, from its corner two points in: a navy
// plate with a lighter well for the two columns of items.
constexpr PictureSize ITEM_BAND{VIEW_W - 4, 51};

void ItemBand(Canvas& c, int32_t) {
  const int32_t w = ITEM_BAND.width, h = ITEM_BAND.height;
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [w, h](Canvas& s) { s.Rect(1, 1, w - 2, h - 1); });
  c.Box(2, 2, w - 4, 1, pal::BLUE);
  c.Box(5, 8, w - 10, h - 11, pal::NAVY_SHADE);
  c.Box(5, 8, w - 10, 1, pal::OUTLINE);
  // The line between the two columns.
  c.Box(w / 2 - 1, 10, 1, h - 15, pal::NAVY);
}

// The rail over the item band, from the view's left edge eight points
// above it: a metal ledge the whole width and on its left a gold tab
// marked "GET!".
constexpr PictureSize BAND_RAIL{VIEW_W, 16};

void BandRail(Canvas& c, int32_t) {
  const int32_t w = BAND_RAIL.width;
  Piece(c, pal::METAL, pal::METAL_SHADE, [w](Canvas& s) { s.Rect(0, 7, w, 4); });
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) { s.RoundRect(6, 1, 34, 13, 3); });
  Finish(c);
  c.Box(8, 2, 30, 1, pal::WHITE);
  PixelWord(c, "GET!", 10, 4, 1, pal::OUTLINE);
}

// An item's slot, from its corner: a sunk square the icon sits in, its
// shade on the upper left and its light on the lower right.
constexpr PictureSize SLOT{18, 18};

void Slot(Canvas& c, int32_t) {
  const int32_t n = SLOT.width;
  c.Box(0, 0, n, n, pal::OUTLINE);
  c.Box(1, 1, n - 2, n - 2, pal::NAVY_SHADE);
  c.Box(1, 1, n - 2, 1, pal::OUTLINE);
  c.Box(1, 1, 1, n - 2, pal::OUTLINE);
  c.Box(2, n - 2, n - 3, 1, pal::BLUE_SHADE);
  c.Box(n - 2, 2, 1, n - 3, pal::BLUE_SHADE);
}

// The level-up mark, hanging centred from its place over the pilot's
// head, narrow enough to leave the name beside the figure clear: a gold
// tag with a green arrow up.
constexpr PictureSize LEVELUP_MARK{14, 11};

void LevelUpMark(Canvas& c, int32_t) {
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) { s.RoundRect(1, 1, 12, 9, 3); });
  Piece(c, pal::GREEN, pal::GREEN_SHADE, [](Canvas& s) {
    s.Polygon({{7, 2}, {11, 6}, {9, 6}, {9, 9}, {5, 9}, {5, 6}, {3, 6}});
  });
  Finish(c);
  c.Box(3, 2, 2, 1, pal::WHITE);
}

}  // namespace

std::vector<BankArt> ResultScreenArt(const std::string& archive) {
  if (archive == "result") {
    return {
        {0, BackgroundTile},
        FromCorner(1, BandRail, BAND_RAIL),
        FromCorner(2, ItemBand, ITEM_BAND),
        FromCorner(3, Slot, SLOT),
        BankArt::Sized(4, TitleBand, [](int32_t) { return TITLE_BAND; }, BankArt::Record::Hanging),
        {6, PanelTile},
    };
  }
  if (archive == "com") {
    return {BankArt::Sized(11, LevelUpMark, [](int32_t) { return LEVELUP_MARK; }, BankArt::Record::Hanging)};
  }
  return {};
}

}  // namespace democontent::art
