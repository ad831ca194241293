// The connecting window's pack, drawn while the game waits on its start:
// the window, the little aircraft circling in it and the waiting dots.

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// The window: a navy plate with a sky pane, its rim lit on every other
// frame.
void Window(Canvas& c, int32_t frame) {
  c.RoundRect(1, 3, 30, 26, 4);
  c.Fill(frame % 2 == 0 ? pal::NAVY : pal::BLUE);
  c.RoundRect(4, 6, 24, 14, 2);
  c.Fill(pal::SKY_LOW);
  c.Box(4, 17, 24, 3, pal::SKY_HIGH);
  c.ShadeEdges(pal::NAVY_SHADE, pal::OUTLINE, 2);
  Finish(c);
}

// The aircraft in the pane, its nose rising and falling over three frames.
void Aircraft(Canvas& c, int32_t frame) {
  c.Save();
  c.Translate(16, 16);
  c.Rotate((frame % 3 - 1) * 0.15);
  Plane(c, -9, 0, 18, pal::RED, pal::RED_SHADE);
  c.Restore();
  Finish(c);
}

// The waiting dots: one, two, three, then none lit.
void Dots(Canvas& c, int32_t frame) {
  for (int32_t i = 0; i < 3; ++i) {
    const bool lit = i < frame % 4;
    c.Box(9 + i * 6, 14, 3, 3, lit ? pal::GOLD : pal::GREY_SHADE);
  }
  Finish(c);
}

}  // namespace

std::vector<BankArt> ConnectArt() { return {{0, Window}, {1, Aircraft}, {2, Dots}}; }

}  // namespace democontent::art
