// The battle screen's pieces, by archive. The battle pack: the rail under
// the two sides (bank 2), the mark by the next unit of the turn order (3),
// the turn order's cards (4: a member's, an enemy's, an escort's, a
// member's again, then the mask the card redraws its plate through),
// the name plate of a view's unit (10: its left cap, the middle column
// the screen repeats, its right cap), the groove of its gauge (11, one
// column repeated), the lock-on sight (16, two frames that pulse) and the
// victory banner (30). The field pack: the status panel (7, plain and
// focused), the portrait's window in it (11), the empty-tank mark over the
// active aircraft (51), the gauge over an enemy (52, by attribute) and the medal recovery button of a downed member
// (60, drawn at half size). Pieces the screen lays out from a corner stand
// from their top left; the marks are centred on their place, the banner
// hangs from its top.
#include <cmath>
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

BankArt Centred(int32_t bank, BankArt::Draw draw, PictureSize size) {
  return BankArt::Sized(bank, std::move(draw), [size](int32_t) { return size; });
}

// --- the battle pack ---

// A metal rail as wide as the view between its margins, lit on top.
constexpr PictureSize RAIL{222, 4};
void Rail(Canvas& c, int32_t) {
  c.Box(0, 0, c.Width(), c.Height(), pal::METAL);
  c.Box(0, 0, c.Width(), 1, pal::WHITE);
  c.Box(0, c.Height() - 1, c.Width(), 1, pal::METAL_SHADE);
  for (int32_t x = 12; x < c.Width() - 4; x += 24) c.Box(x, 1, 2, 2, pal::METAL_SHADE);
  Finish(c);
}

// Two gold chevrons pointing on along the turn order.
constexpr PictureSize NEXT{20, 10};
void NextMark(Canvas& c, int32_t) {
  for (const double x : {2.0, 10.0}) {
    c.Polygon({{x, 1}, {x + 4, 1}, {x + 8, 5}, {x + 4, 9}, {x, 9}, {x + 4, 5}});
    c.Fill(pal::GOLD);
  }
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
  Finish(c);
}

// A unit's card of the turn order: blue for the player's members, red for
// the enemy's, green for an escort, a dark window in the middle that the
// unit's face shows through; frame 3 is a member's again, frame 4 the mask
// (opaque over the plate, clear over the window), through which the card
// redraws its plate over the face.
constexpr PictureSize UNIT_PLATE{37, 16};
constexpr int32_t UNIT_MASK = 4;
void UnitPlate(Canvas& c, int32_t frame) {
  if (frame == UNIT_MASK) {
    // Everything but the window, the card's clear corners too, so no face
    // shows past the plate.
    c.Box(0, 0, 37, 3, pal::WHITE);
    c.Box(0, 13, 37, 3, pal::WHITE);
    c.Box(0, 3, 11, 10, pal::WHITE);
    c.Box(26, 3, 11, 10, pal::WHITE);
    return;
  }
  const Rgba face = frame == 1 ? pal::RED : frame == 2 ? pal::GREEN : pal::BLUE;
  const Rgba shade = frame == 1 ? pal::RED_SHADE : frame == 2 ? pal::GREEN_SHADE : pal::BLUE_SHADE;
  c.RoundRect(1, 1, 35, 14, 3);
  c.Fill(face);
  c.ShadeEdges(shade, pal::OUTLINE, 2);
  c.Box(3, 2, 31, 1, pal::WHITE);
  c.Box(11, 3, 15, 10, pal::NAVY_SHADE);
  Finish(c);
}

// The name plate: a navy band between metal edges, the caps rounded.
constexpr PictureSize NAME_CAP{5, 18};
constexpr PictureSize NAME_COLUMN{1, 18};
PictureSize NamePiece(int32_t frame) { return frame == 1 ? NAME_COLUMN : NAME_CAP; }
void NamePlate(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  if (frame == 1) {
    c.Box(0, 0, w, 1, pal::OUTLINE);
    c.Box(0, 1, w, 1, pal::METAL);
    c.Box(0, 2, w, h - 4, pal::NAVY);
    c.Box(0, h - 2, w, 1, pal::METAL_SHADE);
    c.Box(0, h - 1, w, 1, pal::OUTLINE);
    return;
  }
  // The caps: the band's end rounded towards the plate's outer side.
  const double x = frame == 0 ? 0 : -5;
  c.RoundRect(x + 0.5, 0.5, 9, h - 1, 3);
  c.Fill(pal::METAL);
  c.RoundRect(x + 1.5, 1.5, 7, h - 3, 2);
  c.Fill(pal::NAVY);
  Finish(c);
}

// The gauge's groove, one column the screen repeats.
constexpr PictureSize GROOVE{1, 16};
void Groove(Canvas& c, int32_t) {
  const int32_t h = c.Height();
  c.Box(0, 0, 1, 1, pal::OUTLINE);
  c.Box(0, 1, 1, h - 2, pal::NAVY_SHADE);
  c.Box(0, 2, 1, 1, pal::OUTLINE);
  c.Box(0, h - 1, 1, 1, pal::OUTLINE);
}

// The lock-on sight: a red ring with four ticks, a little wider on the
// second frame.
constexpr PictureSize SIGHT{24, 24};
void Sight(Canvas& c, int32_t frame) {
  const double r = frame % 2 == 0 ? 7 : 8.5;
  c.Antialias(true);
  c.Ellipse(12, 12, r, r);
  c.Stroke(pal::OUTLINE, 3.5);
  c.Ellipse(12, 12, r, r);
  c.Stroke(pal::RED, 2);
  c.Antialias(false);
  const int32_t t = static_cast<int32_t>(r);
  c.Box(11, 12 - t - 4, 2, 5, pal::RED);
  c.Box(11, 12 + t, 2, 5, pal::RED);
  c.Box(12 - t - 4, 11, 5, 2, pal::RED);
  c.Box(12 + t, 11, 5, 2, pal::RED);
  c.Box(11, 11, 2, 2, pal::WHITE);
  Finish(c);
}

// The victory banner: a gold ribbon with its ends folded back, "WIN" in
// navy strokes across it.
constexpr PictureSize BANNER{200, 60};
void Banner(Canvas& c, int32_t) {
  for (const double x : {0.0, 170.0}) {
    const double inner = x == 0 ? 30 : 170;
    const double outer = x == 0 ? 2 : 198;
    c.Polygon({{inner, 20}, {outer, 20}, {x == 0 ? 12.0 : 188.0, 31}, {outer, 42}, {inner, 42}});
    c.Fill(pal::GOLD_SHADE);
  }
  c.Rect(22, 14, 156, 32);
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE, 2);
  c.Box(24, 16, 152, 1, pal::WHITE);
  Glyph(c, 'W', 62, 19, 28, 22, 5, pal::NAVY);
  Glyph(c, 'I', 94, 19, 12, 22, 5, pal::NAVY);
  Glyph(c, 'N', 110, 19, 26, 22, 5, pal::NAVY);
  Star(c, 44, 30, 6, pal::WHITE, pal::PAPER_SHADE);
  Star(c, 156, 30, 6, pal::WHITE, pal::PAPER_SHADE);
  Finish(c);
}

// --- the field pack ---

// The status panel: a navy plate lit on its top edge with a plate for the
// name, a metal rim; gold, with a light name plate, when it is the active
// unit's.
constexpr PictureSize PANEL{60, 54};
void StatusWindow(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  const Rgba rim = frame == 1 ? pal::GOLD : pal::METAL;
  c.Box(0, 0, w, h, pal::OUTLINE);
  c.Box(1, 1, w - 2, h - 2, rim);
  c.Box(2, 2, w - 4, h - 4, pal::NAVY);
  c.Box(2, 2, w - 4, 1, pal::BLUE);
  c.Box(2, h - 3, w - 4, 1, pal::NAVY_SHADE);
  c.Box(w - 3, 2, 1, h - 4, pal::NAVY_SHADE);
  // The name's plate beside the portrait: dark under the white name, light
  // under the active unit's dark one.
  c.Box(22, 3, w - 25, 13, frame == 1 ? pal::PAPER : pal::NAVY_SHADE);
  c.Box(22, 15, w - 25, 1, frame == 1 ? pal::PAPER_SHADE : pal::OUTLINE);
  // The line the values stand under.
  c.Box(3, 20, w - 6, 1, pal::NAVY_SHADE);
}

// The portrait's window: the sky behind the pilot, in a dark frame.
constexpr PictureSize PORTRAIT{18, 16};
void PortraitWindow(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.Rect(0, 0, w, h);
  c.FillLinear(0, 0, 0, h, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
  c.Box(0, 0, w, 1, pal::OUTLINE);
  c.Box(0, h - 1, w, 1, pal::OUTLINE);
  c.Box(0, 0, 1, h, pal::OUTLINE);
  c.Box(w - 1, 0, 1, h, pal::OUTLINE);
  Cloud(c, 9, 9, 8, 4);
}

// An empty tank: a red drop with a white bar across it.
constexpr PictureSize DROP{12, 14};
void EmptyTank(Canvas& c, int32_t) {
  c.Polygon({{6, 1}, {10, 7}, {10, 10}, {8, 12}, {4, 12}, {2, 10}, {2, 7}});
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
  c.Box(4, 8, 4, 2, pal::WHITE);
  Finish(c);
}

// The recovery button, drawn at half size: a green plate whose left part
// is the well the medal price is written in, a white cross on its right.
constexpr PictureSize RECOVERY{80, 40};
void RecoveryButton(Canvas& c, int32_t) {
  HalfScaled(c, [](Canvas& h) {
    h.RoundRect(1, 1, 38, 18, 4);
    h.Fill(pal::GREEN);
    h.ShadeEdges(pal::GREEN_SHADE, pal::OUTLINE, 2);
    h.Box(3, 2, 34, 1, pal::WHITE);
    h.Box(4, 5, 17, 11, pal::GREEN_SHADE);
    h.Box(28, 6, 3, 9, pal::WHITE);
    h.Box(25, 9, 9, 3, pal::WHITE);
    Finish(h);
  });
}

// The gauge over an enemy on the battle map, five frames an attribute a
// (the screen lays it from its pieces): 5a its rounded left end, 5a + 1 the
// groove's column repeated along it, 5a + 2 its right end, 5a + 3 the fill
// in the attribute's colour, cut from the left to its share one point
// inside the groove; 5a + 4, which the screen does not draw, repeats the
// fill.
constexpr int32_t GAUGE_HEIGHT = 5;
constexpr PictureSize GAUGE_FILL{100, GAUGE_HEIGHT - 2};
PictureSize GaugePiece(int32_t frame) {
  switch (frame % 5) {
    case 0: return {2, GAUGE_HEIGHT};
    case 3:
    case 4: return GAUGE_FILL;
    default: return {1, GAUGE_HEIGHT};
  }
}
void AttributeGauge(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  const AttributeLook look = AttributeColours(frame / 5);
  switch (frame % 5) {
    case 0:
      c.Box(0, 1, 1, h - 2, pal::OUTLINE);
      c.Box(1, 0, 1, 1, pal::OUTLINE);
      c.Box(1, 1, 1, h - 2, pal::NAVY_SHADE);
      c.Box(1, h - 1, 1, 1, pal::OUTLINE);
      break;
    case 1:
      c.Box(0, 0, w, 1, pal::OUTLINE);
      c.Box(0, 1, w, h - 2, pal::NAVY_SHADE);
      c.Box(0, h - 1, w, 1, pal::OUTLINE);
      break;
    case 2:
      c.Box(0, 1, w, h - 2, pal::OUTLINE);
      break;
    default:
      c.Box(0, 0, w, h, look.face);
      c.Box(0, 0, w, 1, pal::WithAlpha(pal::WHITE, 140));
      c.Box(0, h - 1, w, 1, look.shade);
      break;
  }
}

}  // namespace

std::vector<BankArt> BattleScreenArt(const std::string& archive) {
  if (archive == "battle") {
    return {
        BankArt::AtCorner(2, Rail, RAIL),
        BankArt::AtCorner(3, NextMark, NEXT),
        BankArt::AtCorner(4, UnitPlate, UNIT_PLATE),
        BankArt::Anchored(10, NamePlate, NamePiece, [](int32_t) { return PicturePoint{0, 0}; }),
        BankArt::AtCorner(11, Groove, GROOVE),
        Centred(16, Sight, SIGHT),
        BankArt::Sized(30, Banner, [](int32_t) { return BANNER; }, BankArt::Record::Hanging),
    };
  }
  if (archive == "field") {
    return {
        BankArt::AtCorner(7, StatusWindow, PANEL),
        BankArt::AtCorner(11, PortraitWindow, PORTRAIT),
        Centred(51, EmptyTank, DROP),
        BankArt::Anchored(52, AttributeGauge, GaugePiece, [](int32_t) { return PicturePoint{0, 0}; }),
        Centred(60, RecoveryButton, RECOVERY),
    };
  }
  return {};
}

}  // namespace democontent::art
