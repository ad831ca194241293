// The framework's own pack: the language button, the account-link marks
// (linked and not), the data-transfer screen's row icons, the screen
// cursor, a pointing hand the screen draws mirrored at a quarter of its
// size beside the chosen row, and the account-deletion button.

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

constexpr int32_t BUTTON_LANGUAGE = 0;
constexpr int32_t LINKED = 6;
constexpr int32_t UNLINKED = 7;
constexpr int32_t SCREEN_CURSOR = 10;
constexpr int32_t DATA_TRANSFER = 12;
constexpr int32_t BUTTON_STORAGE_DELETE = 28;

// The account-link mark, drawn at half size by the title: 24 points
// square.
constexpr PictureSize ACCOUNT_MARK{48, 48};

// A badge with the player's bust: blue with a green tick while the account
// is linked, grey with a red bar while it is not.
void AccountMark(Canvas& c, bool linked) {
  HalfScaled(c, [linked](Canvas& half) {
    Piece(half, linked ? pal::BLUE : pal::GREY, linked ? pal::BLUE_SHADE : pal::GREY_SHADE,
          [](Canvas& p) { p.RoundRect(1, 1, 22, 22, 4); });
    Piece(half, pal::PAPER, pal::PAPER_SHADE, [](Canvas& p) { p.Ellipse(11, 8, 4, 4); });
    Piece(half, pal::PAPER, pal::PAPER_SHADE, [](Canvas& p) { p.RoundRect(4, 13, 14, 8, 3); });
    Piece(half, linked ? pal::GREEN : pal::RED, linked ? pal::GREEN_SHADE : pal::RED_SHADE,
          [](Canvas& p) { p.Ellipse(18, 18, 5, 5); });
    if (linked) {
      half.Box(15, 18, 2, 2, pal::WHITE);
      half.Box(17, 19, 1, 2, pal::WHITE);
      half.Box(18, 17, 1, 2, pal::WHITE);
      half.Box(19, 15, 1, 3, pal::WHITE);
    } else {
      half.Box(15, 17, 7, 2, pal::WHITE);
    }
    Finish(half);
  });
}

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

// The account-deletion button, the language button's neighbour on the
// title and drawn like it, at half its size round its point: a red round
// plate with a white waste bin (its handle, lid and body with two slits), a
// point to two pixels. One frame: the screen draws the bank's current
// frame, and the pressed look is the shared white blend of the service
// buttons.
constexpr PictureSize STORAGE_DELETE_BUTTON{48, 48};

void StorageDeleteButton(Canvas& c, int32_t) {
  HalfScaled(c, [](Canvas& half) {
    const double r = half.Width() / 2.0 - 1;
    const double mid = half.Width() / 2.0;
    Piece(half, palette::RED, palette::RED_SHADE, [&](Canvas& p) { p.Ellipse(mid, mid, r, r); });
    Finish(half);
    half.Box(10, 5, 4, 2, palette::WHITE);
    half.Box(6, 7, 12, 2, palette::WHITE);
    half.Box(7, 10, 10, 9, palette::WHITE);
    half.Box(10, 11, 1, 6, palette::RED_SHADE);
    half.Box(13, 11, 1, 6, palette::RED_SHADE);
  });
}

}  // namespace

std::vector<BankArt> FrameworkArt() {
  return {BankArt::Anchored(BUTTON_LANGUAGE, LanguageButton, [](int32_t) { return LANGUAGE_BUTTON; },
                            [](int32_t) { return PicturePoint{24, 24}; }),
          BankArt::AtCorner(LINKED, [](Canvas& c, int32_t) { AccountMark(c, true); }, ACCOUNT_MARK),
          BankArt::AtCorner(UNLINKED, [](Canvas& c, int32_t) { AccountMark(c, false); }, ACCOUNT_MARK),
          BankArt::Anchored(SCREEN_CURSOR, Cursor, [](int32_t) { return CURSOR; }, CursorOrigin),
          {DATA_TRANSFER, TransferIcon},
          BankArt::Anchored(BUTTON_STORAGE_DELETE, StorageDeleteButton, [](int32_t) { return STORAGE_DELETE_BUTTON; },
                            [](int32_t) { return PicturePoint{24, 24}; })};
}

}  // namespace democontent::art
