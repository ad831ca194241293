// The banks the manual, the sortie's result and the training draw: the
// manual's title picture, the result's record mark and the training's
// status marks.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// The title page's picture, centred under the window's title bar: it fills
// the 20 points between the bar and the page's middle, a strip of the sky
// the squadron flies, wide enough to read as the manual's cover.
constexpr PictureSize MANUAL_TITLE{150, 20};
void ManualTitle(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  // The sky inside the outline, light towards the horizon.
  c.Rect(1, 1, w - 2, h - 2);
  c.FillLinear(0, 1, 0, h - 6, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
  // Far hills and the sea along the foot.
  const double foot = h, edge = w - 1;
  c.Polygon({{1, foot - 6}, {18, foot - 11}, {34, foot - 8}, {52, foot - 12}, {70, foot - 7}, {1, foot - 7}});
  c.Fill(pal::HILL_FAR);
  c.Polygon({{96, foot - 7}, {116, foot - 12}, {134, foot - 9}, {edge, foot - 11}, {edge, foot - 7}});
  c.Fill(pal::HILL_FAR);
  c.Box(1, h - 7, w - 2, 5, pal::SEA);
  c.Box(1, h - 7, w - 2, 1, pal::HILL_FAR_SHADE);
  c.Box(1, h - 3, w - 2, 2, pal::SEA_SHADE);
  for (int32_t x = 8; x < w - 8; x += 23) c.Box(x, h - 5, 6, 1, pal::CLOUD);
  // Clouds and the aircraft, each with its own outline over the sky.
  Canvas layer(w, h);
  Cloud(layer, 12, 2, 22, 9);
  Cloud(layer, 104, 3, 18, 7);
  Plane(layer, 58, 8, 26, pal::RED, pal::RED_SHADE);
  layer.Outline(pal::OUTLINE);
  c.Draw(layer, 0, 0);
  // The light on the top edge, then the frame's outline.
  c.Box(2, 1, w - 4, 1, pal::CLOUD);
  Finish(c);
}

// The record mark the result hangs right-aligned from the clear time's
// line, inside the row: a gold tag reading "NEW" in dots.
constexpr PictureSize RECORD_MARK{22, 11};
void RecordMark(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [w, h](Canvas& k) { k.RoundRect(1, 1, w - 2, h - 2, 2); });
  c.Box(3, 1, w - 6, 1, pal::WHITE);
  Finish(c);
  static constexpr const char* kNew[] = {
      "X...X.XXXX.X...X",
      "XX..X.X....X...X",
      "X.X.X.XXX..X.X.X",
      "X..XX.X....XX.XX",
      "X...X.XXXX.X...X",
  };
  DotText(c, kNew, 3, 3, 1, pal::RED_SHADE);
}

// The mark beside a status the chosen training moves, standing from its
// top-left corner on the status's line, right of its number: one, two or
// three chevrons pointing up in green (frames 0 to 2, a small, fair or
// large rise; 3 and 4 as 2) or down in red (frames 5 to 7, a small, fair or
// large fall).
constexpr PictureSize STATUS_MARK{7, 12};
void StatusMark(Canvas& c, int32_t frame) {
  const bool up = frame < 5;
  const int32_t count = up ? std::min(frame, 2) + 1 : std::min(frame - 5, 2) + 1;
  const int32_t first = (c.Height() - (4 * count - 1)) / 2;
  for (int32_t i = 0; i < count; ++i) {
    const double top = first + 4 * i;
    if (up) {
      c.Polygon({{3.5, top}, {6.5, top + 3}, {0.5, top + 3}});
    } else {
      c.Polygon({{0.5, top}, {6.5, top}, {3.5, top + 3}});
    }
    c.Fill(up ? pal::GREEN : pal::RED);
  }
  Finish(c);
}

}  // namespace

std::vector<BankArt> MenuPagesArt(const std::string& archive) {
  if (archive == "com") {
    return {
        BankArt::Sized(92, ManualTitle, [](int32_t) { return MANUAL_TITLE; }),  // the manual's title
        BankArt::Sized(7, RecordMark, [](int32_t) { return RECORD_MARK; }),    // RESCOM_BEST
    };
  }
  if (archive == "game") {
    // RESGAME_STATUS_MARK, eight frames from the line's top-left corner.
    return {BankArt::Anchored(19, StatusMark, [](int32_t) { return STATUS_MARK; },
                              [](int32_t) { return PicturePoint{0, 0}; })};
  }
  return {};
}

}  // namespace democontent::art
