// The photo mode's pieces in the battle pack: the window the timing gauge
// runs in (bank 34, standing from its corner), the gauge's cells (33, from
// their corners: frame v the cell of value v, frame v + 10 the same cell
// lit, values 0 for a miss to 4 for rank S), the label under each run of
// equal cells (35, a frame a value: a cross for a miss, then the ranks'
// letters C, B, A and S) and the window's caption (32, a camera and
// "PHOTO", set in its lower right corner). The ranks keep the colours of
// their stamps: C bronze, B blue, A red and S gold.
#include <array>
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

struct Material {
  Rgba face;
  Rgba shade;
};

// A gauge value's material: grey for a miss, then the ranks' colours.
Material ValueMaterial(int32_t value) {
  static constexpr std::array<Material, 5> kMaterials{{
      {pal::GREY, pal::GREY_SHADE},
      {pal::WOOD, pal::WOOD_SHADE},
      {pal::BLUE, pal::BLUE_SHADE},
      {pal::RED, pal::RED_SHADE},
      {pal::GOLD, pal::GOLD_SHADE},
  }};
  return value >= 0 && value < static_cast<int32_t>(kMaterials.size()) ? kMaterials[static_cast<size_t>(value)]
                                                                         : kMaterials[0];
}

// The window: a navy plate with a metal rim, lit on its top edge, a dark
// groove where the 40 cells stand five points apart from its ninth row and
// column, and a darker band under them for the labels.
constexpr PictureSize WINDOW{216, 74};
constexpr int32_t CELL_TOP = 9;
constexpr int32_t CELL_LEFT = 8;
constexpr int32_t CELL_H = 28;
constexpr int32_t CELLS_WIDTH = 40 * 5 - 1;
void PhotoWindow(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.RoundRect(0.5, 0.5, w - 1, h - 1, 4);
  c.Fill(pal::METAL);
  c.RoundRect(2.5, 2.5, w - 5, h - 5, 3);
  c.Fill(pal::NAVY);
  c.Box(4, 3, w - 8, 1, pal::BLUE);
  c.Box(4, h - 4, w - 8, 1, pal::NAVY_SHADE);
  c.Box(w - 4, 4, 1, h - 8, pal::NAVY_SHADE);
  // The groove, a point round the cells.
  c.Box(CELL_LEFT - 2, CELL_TOP - 2, CELLS_WIDTH + 4, CELL_H + 4, pal::OUTLINE);
  c.Box(CELL_LEFT - 1, CELL_TOP - 1, CELLS_WIDTH + 2, CELL_H + 2, pal::NAVY_SHADE);
  // The labels' band.
  c.Box(CELL_LEFT - 2, 44, CELLS_WIDTH + 4, 13, pal::NAVY_SHADE);
  c.Box(CELL_LEFT - 2, 56, CELLS_WIDTH + 4, 1, pal::BLUE);
  Finish(c);
}

// A cell: a bar of its value's colour, dim in its shade until the cursor
// has passed it, then lit in its face with a white top and a shaded right
// column. Frames 5 to 9 are the miss's cell.
constexpr PictureSize CELL{4, CELL_H};
void PhotoCell(Canvas& c, int32_t frame) {
  const bool lit = frame >= 10;
  const int32_t value = frame % 10 <= 4 ? frame % 10 : 0;
  const Material m = ValueMaterial(value);
  const int32_t w = c.Width(), h = c.Height();
  if (!lit) {
    c.Box(0, 0, w, h, pal::WithAlpha(m.shade, 170));
    c.Box(0, h - 1, w, 1, m.shade);
    return;
  }
  c.Box(0, 0, w, h, m.face);
  c.Box(0, 0, w, 1, pal::WHITE);
  c.Box(w - 1, 1, 1, h - 1, m.shade);
}

// A run's label: a cross for a miss, the rank's letter otherwise, three
// dots by five in its colour with the outline round it, as wide as a cell's
// step, so the labels of one-cell runs stand side by side.
constexpr PictureSize LABEL{5, 7};
void PhotoLabel(Canvas& c, int32_t frame) {
  using Rows = std::array<const char*, 5>;
  static constexpr std::array<Rows, 5> kLetters{{
      {{"...", "#.#", ".#.", "#.#", "..."}},
      {{"###", "#..", "#..", "#..", "###"}},
      {{"##.", "#.#", "##.", "#.#", "##."}},
      {{".#.", "#.#", "###", "#.#", "#.#"}},
      {{"###", "#..", "###", "..#", "###"}},
  }};
  const int32_t value = frame >= 0 && frame <= 4 ? frame : 0;
  DotText(c, kLetters[static_cast<size_t>(value)], 1, 1, 1, ValueMaterial(value).face);
  Finish(c);
}

// The caption: a small camera, then "PHOTO" in pixel capitals, white with
// the outline.
constexpr PictureSize CAPTION{46, 11};
void PhotoCaption(Canvas& c, int32_t) {
  // The camera: a grey body with its lens and a gold flash on top.
  c.Box(2, 3, 11, 7, pal::GREY);
  c.Box(2, 9, 11, 1, pal::GREY_SHADE);
  c.Box(12, 3, 1, 7, pal::GREY_SHADE);
  c.Box(4, 1, 4, 2, pal::GOLD);
  c.Box(6, 5, 3, 3, pal::NAVY);
  c.Box(6, 5, 1, 1, pal::WHITE);
  static constexpr std::array<const char*, 7> kWord{{
      "####..#...#..###..#####..###.",
      "#...#.#...#.#...#...#...#...#",
      "#...#.#...#.#...#...#...#...#",
      "####..#####.#...#...#...#...#",
      "#.....#...#.#...#...#...#...#",
      "#.....#...#.#...#...#...#...#",
      "#.....#...#..###....#....###.",
  }};
  DotText(c, kWord, 15, 2, 1, pal::WHITE);
  Finish(c);
}

}  // namespace

std::vector<BankArt> BattlePhotoArt(const std::string& archive) {
  if (archive != "battle") return {};
  return {
      BankArt::Sized(32, PhotoCaption, [](int32_t) { return CAPTION; }),
      BankArt::AtCorner(33, PhotoCell, CELL),
      BankArt::AtCorner(34, PhotoWindow, WINDOW),
      BankArt::Sized(35, PhotoLabel, [](int32_t) { return LABEL; }),
  };
}

}  // namespace democontent::art
