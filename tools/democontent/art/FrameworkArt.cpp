// The framework's own pack: the data-transfer screen's row icons and the
// screen cursor, a pointing hand the screen draws mirrored at a quarter
// of its size beside the chosen row.

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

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

}  // namespace

std::vector<BankArt> FrameworkArt() {
  return {BankArt::Anchored(SCREEN_CURSOR, Cursor, [](int32_t) { return CURSOR; }, CursorOrigin),
          {DATA_TRANSFER, TransferIcon}};
}

}  // namespace democontent::art
