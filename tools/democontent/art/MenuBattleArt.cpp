// The banks the battle's lists, the arms panel and the notice with its retry offer draw, by
// archive: the status bar with its fills, the notice's banner, the pulsing retry button, the arms
// panel's plate (whole, or its two ends and a middle piece repeated between them), the notice's
// continue mark and the repair's durability digits.
#include <algorithm>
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

// A picture of size standing from its top left corner.
BankArt Corner(int32_t bank, BankArt::Draw draw, BankArt::Size size) {
  return BankArt::Anchored(bank, std::move(draw), std::move(size), [](int32_t) { return PicturePoint{0, 0}; });
}

// The status bar: frame 0 its frame, 28 by 4, drawn from its corner; the
// fills one point inside it, 26 by 2, cut from the left to their share:
// frame 1 the value, frame 2 the part up to the maximum (what was lost),
// frame 3 the value in the durability's colour.
constexpr PictureSize BAR_FRAME{28, 4};
constexpr PictureSize BAR_FILL{26, 2};

PictureSize BarSize(int32_t frame) { return frame == 0 ? BAR_FRAME : BAR_FILL; }

void StatusBar(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  switch (frame) {
    case 0:
      c.Box(0, 0, w, h, pal::OUTLINE);
      c.Box(1, 1, w - 2, h - 2, pal::NAVY_SHADE);
      break;
    case 1:
      c.Box(0, 0, w, h, pal::GREEN_SHADE);
      c.Box(0, 0, w, 1, pal::GREEN);
      break;
    case 2:
      c.Box(0, 0, w, h, pal::RED_SHADE);
      c.Box(0, 0, w, 1, pal::RED);
      break;
    default:
      c.Box(0, 0, w, h, pal::GOLD_SHADE);
      c.Box(0, 0, w, 1, pal::GOLD);
      break;
  }
}

// The notice's banner, centred on its place: a plate the message is
// written across, navy for a retreat (frame 0), red for a defeat (frame 1).
constexpr PictureSize BANNER{208, 22};

void Banner(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  const bool defeat = frame % 2 == 1;
  Piece(c, defeat ? pal::RED : pal::NAVY, defeat ? pal::RED_SHADE : pal::NAVY_SHADE,
        [w, h](Canvas& s) { s.RoundRect(1, 1, w - 2, h - 2, 5); });
  c.Box(6, 3, w - 12, 1, pal::WithAlpha(pal::WHITE, 120));
  Finish(c);
}

// The retry button, drawn at half size and centred on its place: a gold
// disc ringed in navy, its light swelling and fading over the frames; the
// pilots, the medal and the cost stand over its middle.
constexpr PictureSize RETRY_BUTTON{76, 76};

void RetryButton(Canvas& c, int32_t frame) {
  HalfScaled(c, [frame](Canvas& h) {
    const double mid = h.Width() / 2.0;
    // Six steps: the light swells over four frames and fades over two,
    // each step a picture of its own.
    static constexpr double SWELL[6] = {0, 1, 2, 3, 1.5, 0.5};
    const double swell = SWELL[frame % 6];
    const double glow = 15.5 + 0.7 * swell;
    h.Ellipse(mid, mid, glow + 2, glow + 2);
    h.Fill(pal::WithAlpha(pal::GOLD, static_cast<uint8_t>(60 + 40 * swell)));
    Piece(h, pal::GOLD, pal::GOLD_SHADE, [mid](Canvas& s) { s.Ellipse(mid, mid, 15.5, 15.5); });
    Finish(h);
    h.Ellipse(mid, mid, 12.5, 12.5);
    h.Stroke(pal::NAVY, 1);
    h.Ellipse(mid - 5, mid - 6, 4, 2.5);
    h.Fill(pal::WithAlpha(pal::WHITE, 150));
  });
}

// The arms panel's plate from its corner: frame 0 as wide as the view
// (240), frames 1 and 3 its left and right ends and frame 2 the middle
// piece repeated between them, all 67 high. A navy plate under a blue rim,
// the weapons' rows on its left and the weapon's information right of a
// divide 92 points in from the right edge.
constexpr int32_t PANEL_HEIGHT = 67;
constexpr int32_t PANEL_END = 12;
constexpr int32_t PANEL_MIDDLE = 16;
constexpr int32_t PANEL_WIDTH = 240;

PictureSize PanelSize(int32_t frame) {
  switch (frame) {
    case 0: return {PANEL_WIDTH, PANEL_HEIGHT};
    case 2: return {PANEL_MIDDLE, PANEL_HEIGHT};
    default: return {PANEL_END, PANEL_HEIGHT};
  }
}

void Panel(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, pal::WithAlpha(pal::NAVY_SHADE, 230));
  c.Box(0, 0, w, 2, pal::BLUE);
  c.Box(0, 2, w, 1, pal::OUTLINE);
  if (frame == 0 || frame == 1) c.Box(0, 0, 1, h, pal::OUTLINE);
  if (frame == 0 || frame == 3) c.Box(w - 1, 0, 1, h, pal::OUTLINE);
  if (frame == 0) {
    c.Box(w - 92, 6, 1, h - 10, pal::BLUE_SHADE);
    c.Box(w - 91, 6, 1, h - 10, pal::OUTLINE);
  }
}

// The notice's continue mark, centred on its place: a small gold arrow
// pointing down, bobbing a point over the frames.
constexpr PictureSize CONTINUE_MARK{12, 12};

void ContinueMark(Canvas& c, int32_t frame) {
  const double y = 2 + (frame % 4 == 1 || frame % 4 == 2 ? 1 : 0);
  c.Polygon({{2, y}, {10, y}, {6, y + 7}});
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
  c.Outline(pal::OUTLINE);
}

// A number font from its corners: digit frame f (0 to 9, '-' after them)
// stroked in face inside a cell of size with a point of margin.
BankArt::Draw Digits(Rgba face, PictureSize size) {
  return [face, size](Canvas& c, int32_t frame) {
    const char ch = frame < 10 ? static_cast<char>('0' + frame) : '-';
    Glyph(c, ch, 1, 1, size.width - 2, size.height - 2, 1, face);
    Finish(c);
  };
}

// The repair's durability digits, each a 6 by 10 cell: white, and red
// below 30 % of the aircraft's full durability.
constexpr PictureSize DURABILITY_DIGIT{6, 10};

// The status lines' numbers, 5 by 8 cells so that a value sits on its
// 10-point line: points and fuel in white (128) and red at 0 or below
// (129), stealth in blue (130) and red (131).
constexpr PictureSize STATUS_DIGIT{5, 8};

}  // namespace

std::vector<BankArt> MenuBattleArt(const std::string& archive) {
  const auto fixed = [](PictureSize size) { return [size](int32_t) { return size; }; };
  if (archive == "field") {
    return {
        Corner(8, StatusBar, BarSize),
        BankArt::Sized(16, Banner, fixed(BANNER)),
        BankArt::Sized(58, RetryButton, fixed(RETRY_BUTTON)),
    };
  }
  if (archive == "battle") return {Corner(5, Panel, PanelSize)};
  if (archive == "com") {
    return {
        BankArt::Sized(62, ContinueMark, fixed(CONTINUE_MARK)),
        Corner(170, Digits(pal::WHITE, DURABILITY_DIGIT), fixed(DURABILITY_DIGIT)),
        Corner(171, Digits(pal::RED, DURABILITY_DIGIT), fixed(DURABILITY_DIGIT)),
        Corner(128, Digits(pal::WHITE, STATUS_DIGIT), fixed(STATUS_DIGIT)),
        Corner(129, Digits(pal::RED, STATUS_DIGIT), fixed(STATUS_DIGIT)),
        Corner(130, Digits(pal::BLUE, STATUS_DIGIT), fixed(STATUS_DIGIT)),
        Corner(131, Digits(pal::RED, STATUS_DIGIT), fixed(STATUS_DIGIT)),
    };
  }
  return {};
}

}  // namespace democontent::art
