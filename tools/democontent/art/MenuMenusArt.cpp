// The banks the command menus, the main menu and the field bars draw, by archive.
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

// ---- the common pack ---------------------------------------------------------

// A menu row's plate, laid a point inside the menu's frame: frames 2 k and
// 2 k + 1 are layout k's (the main menu 82, sub-menus 75, narrow menus 42
// points wide) plain and selected rows. The rows stand 25 points apart and
// the plate is 26 high, so that the next row covers its last line and the
// last row reaches the frame: no line between rows shows what lies under
// the menu. A plain row is dark wood under the light (or grey) caption;
// the selected one light paper under the dark one.
constexpr int32_t ROW_HEIGHT = 26;
// The plain plate: the wood's shade darkened under the outline's colour.
constexpr Rgba DARK_WOOD_VEIL = pal::WithAlpha(pal::OUTLINE, 150);
PictureSize RowSize(int32_t frame) {
  const int32_t layout = (frame / 2) % 3;
  return {layout == 0 ? 81 : layout == 1 ? 74 : 41, ROW_HEIGHT};
}
void MenuRow(Canvas& c, int32_t frame) {
  const bool selected = frame % 2 == 1;
  const int32_t w = c.Width(), h = c.Height();
  if (selected) {
    c.Box(0, 0, w, h, pal::PAPER);
  } else {
    c.Box(0, 0, w, h, pal::WOOD_SHADE);
    c.Box(0, 0, w, h, DARK_WOOD_VEIL);
  }
  c.Box(0, 0, w, 1, selected ? pal::WHITE : pal::WOOD_SHADE);
  c.Box(0, h - 4, w, 2, selected ? pal::PAPER_SHADE : DARK_WOOD_VEIL);
  c.Box(0, h - 2, w, 2, pal::OUTLINE);
  if (selected) c.Box(0, 1, 2, h - 5, pal::GOLD);
}

// The field bar: the area's picture runs BAR_HEIGHT points down from the
// bar's corner, so that the name's line 4 points down sits in its middle,
// and bars 23 points apart (the base screen's time-limited areas) share
// their frames' edges. The frame stands 3 points out round it, each piece
// from its corner: 0 the left cap, 1 the middle the screen repeats along
// the bar, 2 the right cap.
constexpr int32_t BAR_HEIGHT = 20;
constexpr int32_t BAR_RIM = 3;
constexpr int32_t BAR_FRAME_HEIGHT = BAR_HEIGHT + 2 * BAR_RIM;
PictureSize BarFrameSize(int32_t frame) { return {frame % 3 == 1 ? 1 : BAR_RIM, BAR_FRAME_HEIGHT}; }
void BarFrame(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, 1, pal::OUTLINE);
  c.Box(0, 1, w, 1, pal::WHITE);
  c.Box(0, 2, w, 1, pal::METAL);
  c.Box(0, h - 3, w, 2, pal::METAL_SHADE);
  c.Box(0, h - 1, w, 1, pal::OUTLINE);
  switch (frame % 3) {
    case 0:
      c.Box(0, 0, 1, h, pal::OUTLINE);
      c.Box(1, 1, 1, h - 2, pal::WHITE);
      c.Box(2, 2, 1, h - 4, pal::METAL);
      break;
    case 2:
      c.Box(w - 1, 0, 1, h, pal::OUTLINE);
      c.Box(0, 2, 2, h - 3, pal::METAL_SHADE);
      break;
    default: break;
  }
}

// The areas' pictures the field bar tiles along its length, one tile a
// frame: a band of sky over the area's ground, the same along each row so
// that the tiles join; its middle, cut out as the area's icon, shows the
// horizon. Frames 0 to 9 the landforms in their order (plain, desert,
// volcano, thunder clouds, sea, marsh, forest, jungle, base, night), 10
// the challenge sky, 11 the arena's floor.
constexpr PictureSize AREA_TILE{40, BAR_HEIGHT};
struct AreaTones {
  Rgba sky, skyLow, far, ground, shade;
};
AreaTones AreaTonesOf(int32_t frame) {
  switch (frame % 12) {
    case 1: return {pal::SKY_HIGH, pal::SKY_LOW, pal::PAPER_SHADE, pal::PAPER, pal::PAPER_SHADE};
    case 2: return {pal::WOOD_SHADE, pal::RED, pal::RED_SHADE, pal::WOOD_SHADE, pal::RED_SHADE};
    case 3: return {pal::GREY_SHADE, pal::GREY, pal::CLOUD_SHADE, pal::CLOUD, pal::CLOUD_SHADE};
    case 4: return {pal::SKY_HIGH, pal::SKY_LOW, pal::HILL_FAR, pal::SEA, pal::SEA_SHADE};
    case 5: return {pal::SKY_HIGH, pal::SKY_LOW, pal::HIDE_MOSS_SHADE, pal::HIDE_MOSS, pal::HIDE_MOSS_SHADE};
    case 6: return {pal::SKY_HIGH, pal::SKY_LOW, pal::GREEN_SHADE, pal::GREEN, pal::GREEN_SHADE};
    case 7: return {pal::SKY_HIGH, pal::SKY_LOW, pal::HIDE_MOSS_SHADE, pal::GREEN_SHADE, pal::HIDE_MOSS_SHADE};
    case 8: return {pal::SKY_HIGH, pal::SKY_LOW, pal::METAL_SHADE, pal::ASPHALT, pal::ASPHALT_SHADE};
    case 9: return {pal::NAVY_SHADE, pal::NAVY, pal::HIDE_DUSK_SHADE, pal::HIDE_DUSK, pal::NAVY_SHADE};
    case 10: return {pal::HIDE_DUSK_SHADE, pal::HIDE_DUSK, pal::GOLD_SHADE, pal::GOLD, pal::GOLD_SHADE};
    case 11: return {pal::RED_SHADE, pal::RED, pal::WOOD_SHADE, pal::WOOD, pal::WOOD_SHADE};
    default: return {pal::SKY_HIGH, pal::SKY_LOW, pal::HILL_FAR, pal::GRASS, pal::GRASS_SHADE};
  }
}
void AreaTile(Canvas& c, int32_t frame) {
  const AreaTones t = AreaTonesOf(frame);
  const int32_t w = c.Width();
  c.Box(0, 0, w, 6, t.sky);
  c.Box(0, 6, w, 4, t.skyLow);
  c.Box(0, 10, w, 2, t.far);
  c.Box(0, 12, w, 5, t.ground);
  c.Box(0, 17, w, 3, t.shade);
}

// The gauge: 0 and 1 the empty and filled segment a cell stretches from
// its middle column; 2, 3, 4 the empty pip's left cap, body and right cap;
// 5, 6, 7 the filled pip's.
PictureSize GaugeSize(int32_t frame) {
  switch (frame % 8) {
    case 0:
    case 1: return {8, 10};
    case 3:
    case 6: return {2, 10};
    default: return {1, 10};
  }
}
void Gauge(Canvas& c, int32_t frame) {
  const int32_t f = frame % 8;
  const bool filled = f == 1 || f >= 5;
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, pal::OUTLINE);
  if (f <= 1) {
    c.Box(1, 1, w - 2, h - 2, filled ? pal::GOLD : pal::ASPHALT_SHADE);
    c.Box(1, 1, w - 2, 1, filled ? pal::WHITE : pal::ASPHALT);
    c.Box(1, h - 3, w - 2, 1, filled ? pal::GOLD_SHADE : pal::OUTLINE);
    return;
  }
  // A pip's caps and body: the outline above and below, the fill between;
  // the body's second column is the outline that parts it from the next.
  const Rgba fill = filled ? pal::GOLD : pal::ASPHALT_SHADE;
  c.Box(0, 1, 1, h - 2, (f - 2) % 3 == 1 ? fill : (filled ? pal::GOLD_SHADE : pal::ASPHALT));
}

// ---- the game pack -----------------------------------------------------------

// The plate behind the item being opened, standing from its top-left
// corner 4 points above the line: the icon's slot at the left, where the
// icon stands 3 points in, then the name and the time left, centred 91
// points in, on the rest, up to 3 points short of the view's right edge.
constexpr PictureSize BOX_PLATE{152, 22};
void BoxPlate(Canvas& c, int32_t) {
  c.RoundRect(1, 1, c.Width() - 2, c.Height() - 2, 4);
  c.Fill(pal::NAVY);
  c.Box(3, 2, c.Width() - 6, 1, pal::BLUE);
  c.Box(3, c.Height() - 4, c.Width() - 6, 2, pal::NAVY_SHADE);
  // The icon's slot.
  c.Box(2, 2, 18, 18, pal::NAVY_SHADE);
  Finish(c);
}

// The pub's bench along the bottom right where the guests stand: a wooden
// floor with a rounded left end, the full guest list reaching 7 points past
// the view's edge.
constexpr PictureSize GUEST_BAR{247, 26};
void GuestBar(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.RoundRect(1, 1, w + 8, h - 2, 6);
  c.Fill(pal::WOOD);
  c.Box(4, h - 8, w, 5, pal::WOOD_SHADE);
  for (int32_t x = 24; x < w; x += 24) c.Box(x, 4, 1, h - 12, pal::WOOD_SHADE);
  c.Box(4, 2, w, 1, pal::PAPER_SHADE);
  Finish(c);
}

}  // namespace

std::vector<BankArt> MenuMenusArt(const std::string& archive) {
  if (archive == "com") {
    return {
        // Each plate stands from its top-left corner on the row's point.
        BankArt::Anchored(13, MenuRow, RowSize, [](int32_t) { return PicturePoint{0, 0}; }),
        // The field bar's pictures and frame, from their corners.
        BankArt::Anchored(141, AreaTile, [](int32_t) { return AREA_TILE; }, [](int32_t) { return PicturePoint{0, 0}; }),
        BankArt::Anchored(142, BarFrame, BarFrameSize, [](int32_t) { return PicturePoint{0, 0}; }),
        BankArt::Sized(122, Gauge, GaugeSize),        // RESCOM_SKILL_GAUGE
    };
  }
  if (archive == "game") {
    return {
        BankArt::Anchored(2, BoxPlate, [](int32_t) { return BOX_PLATE; }, [](int32_t) { return PicturePoint{0, 0}; }),
        BankArt::Sized(99, GuestBar, [](int32_t) { return GUEST_BAR; }),
    };
  }
  return {};
}

}  // namespace democontent::art
