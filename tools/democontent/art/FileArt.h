#pragma once
// Pictures the pack holds as files of their own rather than as cells of a
// sprite sheet: the game view's sheet of controls (system.dat), the app
// line-up's entry pictures (lineup.dat), the line-up screen's band
// (lineup_layout.dat) and the news service's banners. Each draws into a canvas of the picture's size.

#include <cstdint>
#include <vector>

namespace democontent::art {

class Canvas;

// The controls the game view draws from its sheet, each in a region of it:
// the page arrows (left and right, and larger while held), the minus and
// plus buttons (larger while held), the three pieces of the focus marker
// (its left end, its middle the view stretches across and its right end,
// added onto the screen as light) and the slider's knob.
enum class ViewControl {
  ArrowLeft,
  ArrowRight,
  ArrowLeftHeld,
  ArrowRightHeld,
  Minus,
  Plus,
  MinusHeld,
  PlusHeld,
  MarkerLeft,
  MarkerMiddle,
  MarkerRight,
  Knob,
};
struct ControlPlace {
  ViewControl control = ViewControl::ArrowLeft;
  int32_t u = 0;
  int32_t v = 0;
  int32_t w = 0;
  int32_t h = 0;
};
// Each control drawn inside its region of `sheet`; the rest stays clear.
void DrawViewControls(Canvas& sheet, const std::vector<ControlPlace>& places);

// Line-up entry `index`'s picture (the app's icon): an island with an
// aircraft over the sea, or a workshop's gear and spanner, by turns.
void DrawLineupPicture(Canvas& c, int32_t index);

// The line-up screen's band, stretched across the screen's width (so the
// same all along each row): the dark panel behind the entry's picture and
// text, its top `entryHeight` rows, and the panel behind the button below.
void DrawLineupBand(Canvas& c, int32_t entryHeight);

// News banner `look`'s picture (0 to NEWS_BANNER_LOOKS - 1), filling the
// canvas: a sale (an aircraft over the sea beside a gold "SALE!"), the
// news (a night sky with stars round "NEWS") and gold (coins stacked on a
// workbench beside "GOLD"), each on a rounded plate.
constexpr int32_t NEWS_BANNER_LOOKS = 3;
void DrawNewsBanner(Canvas& c, int32_t look);

}  // namespace democontent::art
