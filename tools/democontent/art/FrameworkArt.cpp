// The framework's own pack: the language button, the data-transfer
// screen's row icons and the screen cursor, a pointing hand the screen
// draws mirrored at a quarter of its size beside the chosen row.

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

constexpr int32_t BUTTON_LANGUAGE = 0;
constexpr int32_t SCREEN_CURSOR = 10;
constexpr int32_t DATA_TRANSFER = 12;

// The hand is drawn a point to two pixels, so at a quarter of its size a
// point of the screen still shows half a pixel of the drawing.
constexpr PictureSize CURSOR{52, 24};

// The hand pointing to -x with its fingertip near the picture's left edge;
// mirrored by the screen it points at the row to its right. Frame 1, the
// press, has the hand a little further towards the row.
void Cursor(Canvas& c, int32_t frame) {
  HalfScaled(c, [frame](Canvas& half) {
    Finger(half, 2 - frame, 5, false);
    Finish(half);
  });
}

// The place, 36 pixels in from the picture's left: drawn mirrored at a
// quarter about it, the fingertip ends 8 points to its right, just before
// the row's bar, the cuff 3 points to its left, and the hand's middle
// (pixel row 12) stands 3 points below it, the row's middle.
PicturePoint CursorOrigin(int32_t) { return {36, 0}; }

// The language button, drawn at half its size round its point: a blue
// round plate with a white globe (its rim, a meridian and the equator), a
// point to two pixels.
constexpr PictureSize LANGUAGE_BUTTON{48, 48};

void LanguageButton(Canvas& c, int32_t) {
  HalfScaled(c, [](Canvas& half) {
    const double r = half.Width() / 2.0 - 1;
    const double mid = half.Width() / 2.0;
    Piece(half, palette::BLUE, palette::BLUE_SHADE, [&](Canvas& p) { p.Ellipse(mid, mid, r, r); });
    Finish(half);
    half.Ellipse(mid, mid, r * 0.62, r * 0.62);
    half.Stroke(palette::WHITE, 1.0);
    half.Ellipse(mid, mid, r * 0.26, r * 0.62);
    half.Stroke(palette::WHITE, 1.0);
    half.MoveTo(mid - r * 0.62, mid);
    half.LineTo(mid + r * 0.62, mid);
    half.Stroke(palette::WHITE, 1.0);
  });
}

}  // namespace

std::vector<BankArt> FrameworkArt() {
  return {BankArt::Anchored(BUTTON_LANGUAGE, LanguageButton, [](int32_t) { return LANGUAGE_BUTTON; },
                            [](int32_t) { return PicturePoint{24, 24}; }),
          BankArt::Anchored(SCREEN_CURSOR, Cursor, [](int32_t) { return CURSOR; }, CursorOrigin),
          {DATA_TRANSFER, TransferIcon}};
}

}  // namespace democontent::art
