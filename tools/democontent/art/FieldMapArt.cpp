// The field pack: what the field map and the battle draw over the scene.
// The metal frame round a battle viewport, the target frame round a unit,
// the turn counter's plate and the balloon that warns of the time limit,
// the field map's marks on a cell (a route's end, a reachable cell), its
// fog and the fog lifting, the cursor over the chosen cell with its shadow
// and the arrows of a move, the status labels (durability, hit points, fuel,
// stealth) of a status change and a status line, the sparkle, the small
// and large explosions, the aura gauge, and the card-reset button with its
// cost plate. Banks the screens name by no constant keep the neutral frame.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// ---- the viewport's frame ---------------------------------------------------

// The frame round a battle viewport is RIM pixels of metal. The screen
// draws each piece with its record's top left on the piece's place (the
// bank stands from its corner): 0 to 3 the corners (top left, top right,
// bottom left, bottom right), 4 the top edge and 6 the bottom one (run
// across), 7 the left edge and 5 the right one (run down); each edge is
// the same along its run.
constexpr int32_t RIM = 5;

enum class Side { Top, Left, Bottom, Right };

// The band's colour at depth d from the frame's outer side: the outline on
// both sides, the metal between, lit on the sides turned to the light (top,
// left) and shaded on the others.
Rgba RimColour(Side side, int32_t d) {
  const bool lit = side == Side::Top || side == Side::Left;
  switch (d) {
    case 1:
      return lit ? pal::WHITE : pal::METAL_SHADE;
    case 2:
    case 3:
      return pal::METAL;
    default:
      return pal::OUTLINE;
  }
}

// A corner: each pixel belongs to the nearer of its two sides (the top or
// bottom one where both are as near), so the corner turns the bands round.
void RimCorner(Canvas& c, Side across, Side down) {
  for (int32_t y = 0; y < RIM; ++y) {
    for (int32_t x = 0; x < RIM; ++x) {
      const int32_t dy = across == Side::Top ? y : RIM - 1 - y;
      const int32_t dx = down == Side::Left ? x : RIM - 1 - x;
      c.Box(x, y, 1, 1, dy <= dx ? RimColour(across, dy) : RimColour(down, dx));
    }
  }
}

void ScreenFrame(Canvas& c, int32_t frame) {
  switch (frame % 8) {
    case 0: RimCorner(c, Side::Top, Side::Left); break;
    case 1: RimCorner(c, Side::Top, Side::Right); break;
    case 2: RimCorner(c, Side::Bottom, Side::Left); break;
    case 3: RimCorner(c, Side::Bottom, Side::Right); break;
    case 4:
    case 6:
      for (int32_t y = 0; y < RIM; ++y) {
        const Side side = frame % 8 == 4 ? Side::Top : Side::Bottom;
        c.Box(0, y, c.Width(), 1, RimColour(side, side == Side::Top ? y : RIM - 1 - y));
      }
      break;
    default:
      for (int32_t x = 0; x < RIM; ++x) {
        const Side side = frame % 8 == 7 ? Side::Left : Side::Right;
        c.Box(x, 0, 1, c.Height(), RimColour(side, side == Side::Left ? x : RIM - 1 - x));
      }
      break;
  }
}

// ---- the target frame -------------------------------------------------------

// The target frame round a unit: brackets at the corners (0 to 3: top
// left, top right, bottom left, bottom right, each with its corner on the
// place it is drawn at, the cell's middle) and dashes along the sides (4
// and 5 on the top and bottom, 6 and 7 on the left and right), white; the
// same in gold from frame 10 for the unit in focus.
constexpr int32_t BRACKET = 8;
constexpr int32_t STROKE = 2;
constexpr int32_t DASH = 6;

void TargetFrame(Canvas& c, int32_t frame) {
  const bool focus = frame >= 10;
  const Rgba face = focus ? pal::GOLD : pal::WHITE;
  const Rgba shade = focus ? pal::GOLD_SHADE : pal::CLOUD_SHADE;
  // The rows and columns of the lines through the middle: the top and left
  // lines lie on and after it, the bottom and right ones before it.
  const int32_t near = 16, far = 16 - STROKE + 1;
  const int32_t piece = frame % 10 % 8;
  Piece(c, face, shade, [&](Canvas& l) {
    switch (piece) {
      case 0:
        l.Rect(near, near, BRACKET, STROKE);
        l.Rect(near, near, STROKE, BRACKET);
        break;
      case 1:
        l.Rect(17 - BRACKET, near, BRACKET, STROKE);
        l.Rect(far, near, STROKE, BRACKET);
        break;
      case 2:
        l.Rect(near, far, BRACKET, STROKE);
        l.Rect(near, 17 - BRACKET, STROKE, BRACKET);
        break;
      case 3:
        l.Rect(17 - BRACKET, far, BRACKET, STROKE);
        l.Rect(far, 17 - BRACKET, STROKE, BRACKET);
        break;
      case 4: l.Rect(16 - DASH / 2, near, DASH, STROKE); break;
      case 5: l.Rect(16 - DASH / 2, far, DASH, STROKE); break;
      case 6: l.Rect(near, 16 - DASH / 2, STROKE, DASH); break;
      default: l.Rect(far, 16 - DASH / 2, STROKE, DASH); break;
    }
  });
  Finish(c);
}

// ---- the turn counter -------------------------------------------------------

// The turn counter's plate, drawn centred 24 points right of and 3 below
// the counter's place: the rolling numbers' window (the counter's rows 1
// to 17, right-aligned on its point 22) sunk into the plate's left part,
// the plate's right part carrying the limit; a gleam runs along its top.
void TurnPlate(Canvas& c, int32_t frame) {
  c.RoundRect(0, 12, 32, 20, 3);
  c.Fill(pal::NAVY);
  c.ShadeEdges(pal::NAVY_SHADE, pal::OUTLINE, 2);
  c.Box(1, 14, 14, 17, pal::OUTLINE);
  c.Box(2, 15, 12, 15, pal::NAVY_SHADE);
  c.Box(3, 13, 26, 1, pal::BLUE);
  c.Box(3 + 6 * (frame % 4), 13, 5, 1, pal::WHITE);
  Finish(c);
}

// The balloon over the limit as the last turns come: frame r for r + 1
// turns left, its digit in white on red, the tail pointing down to the
// limit; frame 3 an exclamation.
void TimeLimit(Canvas& c, int32_t frame) {
  c.Ellipse(16, 10, 9, 8);
  c.Polygon({{13, 16}, {19, 16}, {16, 22}});
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE, 2);
  Finish(c);
  const char mark = frame % 4 < 3 ? static_cast<char>('1' + frame % 4) : '!';
  Glyph(c, mark, 13, 5, 6, 10, 2, pal::WHITE);
}

// ---- the field map ------------------------------------------------------------

// The marks the map lays on a cell, from the cell's corner: its ground is
// the 30 by 16 box from the corner, its plate the pad leaning round its
// centre (11, 8), each row half a row's height left of the one above. A
// mark is a picture a little larger than the pad's box, standing on the
// place by its point CELL_MARK_ORIGIN.
constexpr PictureSize CELL_MARK{32, 18};
constexpr PicturePoint CELL_MARK_ORIGIN{3, 1};

// The pad of a cell grown by `grow` points all round, keeping its lean, in
// the mark's picture.
std::vector<Point> CellPad(double grow) {
  const double l = 1 + CELL_MARK_ORIGIN.x, t = 3 + CELL_MARK_ORIGIN.y;
  const double r = 23 + CELL_MARK_ORIGIN.x, b = 13 + CELL_MARK_ORIGIN.y;
  return {{l + 5 - grow / 2, t - grow},
          {r + 1.5 * grow, t - grow},
          {r - 5 + grow / 2, b + grow},
          {l - 1.5 * grow, b + grow}};
}

// A rim round the cell's pad over a clear body of its colour.
void PadRim(Canvas& c, Rgba rim, Rgba body, double grow, double width) {
  c.Polygon(CellPad(grow));
  c.Fill(body);
  const auto pad = CellPad(grow - width / 2);
  c.MoveTo(pad[0].x, pad[0].y);
  for (size_t i = 1; i < pad.size(); ++i) c.LineTo(pad[i].x, pad[i].y);
  c.Close();
  c.Stroke(rim, width);
}

// A cell a route ends on: a gold rim round the pad over a clear gold body,
// brighter on frame 1 (the map blinks it); the touch marks the cell the
// same way.
void CellHighlight(Canvas& c, int32_t frame) {
  const bool lit = frame % 2 == 1;
  PadRim(c, lit ? pal::WHITE : pal::GOLD, pal::WithAlpha(pal::GOLD, lit ? 150 : 110), 2, 2);
  if (lit) {
    const auto pad = CellPad(0.5);
    c.MoveTo(pad[0].x, pad[0].y);
    for (size_t i = 1; i < pad.size(); ++i) c.LineTo(pad[i].x, pad[i].y);
    c.Close();
    c.Stroke(pal::GOLD, 1);
  }
}

// A cell the card reaches on which no route ends: a blue rim round the pad
// over a clear blue body; frame 1, the cell the distances count from, a
// white rim with a blue one inside.
void ReachMark(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    PadRim(c, pal::BLUE, pal::WithAlpha(pal::SKY_LOW, 90), 1, 1);
    return;
  }
  PadRim(c, pal::WHITE, pal::WithAlpha(pal::SKY_LOW, 120), 2, 2);
  const auto pad = CellPad(0);
  c.MoveTo(pad[0].x, pad[0].y);
  for (size_t i = 1; i < pad.size(); ++i) c.LineTo(pad[i].x, pad[i].y);
  c.Close();
  c.Stroke(pal::BLUE, 1);
}

// The fog over a hidden cell: a bank of cloud over the cell's pad, leaning
// with it, that keeps to the cell's own box but for a point or two, so it
// hides the cell whether a way lies between it and the next cell or the
// next cell sits beside it, and never the next cell's pad. It stands on
// the cell's corner by its point FOG_ORIGIN. Frame 1 shifts the puffs a
// point, so the fog drifts as the map alternates them.
constexpr PictureSize FOG{38, 24};
constexpr PicturePoint FOG_ORIGIN{5, 3};

// The fog's puffs {x, y, rx, ry}, from the cell's corner, for a drift of
// dx: a row over the pad's upper half, a row, further left, over its lower
// half.
std::vector<std::array<double, 4>> FogPuffs(double dx) {
  return {{9 + dx, 5, 6, 5},  {18 - dx, 4, 6, 4}, {24 + dx, 7, 4, 4},
          {3 - dx, 10, 5, 4}, {11 + dx, 11, 7, 5}, {19 - dx, 11, 5, 4}};
}

// The fog's bank of cloud at an opacity, its puffs at `scale` of their
// size round their middles.
void FogBank(Canvas& c, double dx, uint8_t alpha, double scale) {
  Canvas fog(c.Width(), c.Height());
  for (const auto& p : FogPuffs(dx)) {
    const double rx = p[2] * scale, ry = p[3] * scale;
    if (rx <= 1 || ry <= 1) continue;
    fog.Ellipse(FOG_ORIGIN.x + p[0], FOG_ORIGIN.y + p[1], rx, ry);
  }
  fog.Fill(pal::CLOUD);
  fog.ShadeEdges(pal::CLOUD_SHADE, pal::CLOUD_SHADE, 2);
  fog.Outline(pal::CLOUD_SHADE);
  if (alpha < 255) {
    auto px = fog.Rgba8();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = static_cast<uint8_t>(px[i] * alpha / 255);
    fog.SetRgba8(px);
  }
  c.Draw(fog, 0, 0);
}

void Fog(Canvas& c, int32_t frame) { FogBank(c, frame % 2 == 0 ? 0 : 1, 255, 1); }

// The fog lifting, thickest on frame 0 and all but gone on the last: the
// bank thins and its puffs shrink.
constexpr int32_t FOG_OPEN_FRAMES = 8;
void FogOpen(Canvas& c, int32_t frame) {
  const int32_t k = frame % FOG_OPEN_FRAMES;
  FogBank(c, 0, static_cast<uint8_t>(230 - k * 26), 1 - k * 0.09);
}

// The shadow under the cursor, on the cell's centre 6 points under its
// place (the map draws it at half strength).
void CursorShadow(Canvas& c, int32_t) {
  c.Ellipse(16, 22, 7, 2.5);
  c.Fill(pal::WithAlpha(pal::OUTLINE, 200));
}

// The marker over the touched cell: a gold arrowhead pointing down, its
// tip 11 points under the place it is drawn at (the touch point), turning
// about its upright over the frames.
void Marker(Canvas& c, int32_t frame) {
  const double turn[] = {1.0, 0.6, 0.2, 0.6};
  const double k = turn[frame % 4];
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [k](Canvas& l) {
    l.Polygon({{16 - 9 * k, 13}, {16 + 9 * k, 13}, {16, 27}});
    l.Rect(16 - 4 * k, 4, std::max(1.0, 8 * k), 9);
  });
  if (k > 0.5) c.Box(13, 5, 1, 7, pal::WHITE);
  Finish(c);
}

// The arrows of a move on the map: up, right, down and left on frames 0 to
// 3 (the map's four directions in that order).
void MoveArrow(Canvas& c, int32_t frame) {
  // Drawn pointing up, then turned a quarter a frame about the middle.
  std::vector<Point> arrow{{16, 4}, {27, 15}, {20, 15}, {20, 27}, {12, 27}, {12, 15}, {5, 15}};
  for (int32_t k = 0; k < frame % 4; ++k) {
    for (Point& p : arrow) p = {32 - p.y, p.x};
  }
  Piece(c, pal::BLUE, pal::BLUE_SHADE, [&arrow](Canvas& l) { l.Polygon(arrow); });
  Finish(c);
}

// ---- status changes ----------------------------------------------------------

// The label of a status: beside the number of a status change, and before
// a status line's bar and value on the lists and the status panel, whose
// lines stand 10 points apart. A picture a text line high, standing from
// its top left on the place (the status lines give the label the line's
// top; the change's icon is put its own width left of its number), so two
// lines' labels neither touch nor reach the bar 17 points right of them.
// Durability a nut of the airframe, hit points a red cross on a white
// badge, fuel a drop, stealth a half-shut eye.
constexpr PictureSize STATUS_ICON{11, 9};

enum class Status { Durability, Hp, Fuel, Stealth };

void StatusIcon(Canvas& c, Status status) {
  switch (status) {
    case Status::Durability:
      Piece(c, pal::METAL, pal::METAL_SHADE,
            [](Canvas& l) { l.Polygon({{3, 1}, {8, 1}, {10, 4.5}, {8, 8}, {3, 8}, {1, 4.5}}); });
      c.Box(4, 3, 3, 3, pal::OUTLINE);
      c.Box(3, 2, 2, 1, pal::WHITE);
      break;
    case Status::Hp:
      Piece(c, pal::WHITE, pal::CLOUD_SHADE, [](Canvas& l) { l.RoundRect(1, 1, 9, 7, 2); });
      c.Box(4, 2, 3, 5, pal::RED);
      c.Box(2, 3, 7, 3, pal::RED);
      break;
    case Status::Fuel:
      Piece(c, pal::PAINT_ORANGE, pal::PAINT_ORANGE_SHADE,
            [](Canvas& l) { l.Polygon({{5, 1}, {6, 1}, {9, 5}, {9, 7}, {8, 8}, {3, 8}, {2, 7}, {2, 5}}); });
      c.Box(3, 5, 2, 2, pal::GOLD);
      break;
    case Status::Stealth:
      Piece(c, pal::WHITE, pal::CLOUD_SHADE, [](Canvas& l) { l.Ellipse(5.5, 4.5, 4.6, 3.4); });
      c.Box(4, 3, 3, 3, pal::NAVY);
      // The lid, half down.
      c.Save();
      c.Rect(0, 0, 11, 4);
      c.Clip();
      c.Ellipse(5.5, 4.5, 4.6, 3.4);
      c.Fill(pal::GREY);
      c.Restore();
      c.Box(1, 4, 9, 1, pal::GREY_SHADE);
      break;
  }
  Finish(c);
}

BankArt StatusLabel(int32_t bank, Status status) {
  return BankArt::Anchored(
      bank, [status](Canvas& c, int32_t) { StatusIcon(c, status); }, [](int32_t) { return STATUS_ICON; },
      [](int32_t) { return PicturePoint{0, 0}; });
}

// ---- sparkle and explosions ----------------------------------------------------

// A sparkle: a twinkle that flares and dies, a smaller one beside it a
// frame behind.
void Twinkle(Canvas& c, int32_t frame) {
  const double flare[] = {3, 7, 11, 9, 6, 4, 2, 1};
  const int32_t f = frame % 8;
  Sparkle(c, 15, 16, flare[f], pal::GOLD);
  const double small = f == 0 ? 0 : flare[f - 1] * 0.5;
  if (small >= 1) Sparkle(c, 24, 8, small, pal::CLOUD);
  Finish(c);
}

// ---- gauges and buttons ---------------------------------------------------------

// The aura gauge: frame 0 its socket, where the aura's light glows 5
// points right of and 2 below the gauge's place, with the start of its
// trough; frame 1 the fill the screen cuts to the aura's share, 26 points
// right of and 4 below the place, carrying its own rims, so it reads as
// the gauge's length wherever it ends.
void AuraGauge(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    c.Box(25, 18, 7, 5, pal::NAVY_SHADE);
    Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& l) { l.Ellipse(21, 18, 7, 7); });
    c.Ellipse(21, 18, 3.5, 3.5);
    c.Fill(pal::BLUE_SHADE);
    Finish(c);
    return;
  }
  c.Box(0, 13, 32, 7, pal::OUTLINE);
  c.Box(0, 14, 32, 5, pal::GOLD);
  c.Box(0, 14, 32, 1, pal::WHITE);
  c.Box(0, 17, 32, 2, pal::GOLD_SHADE);
}

// The card-reset button, drawn at half size under the view: grey while it
// cannot be used (frame 0), blue when it can (frame 1): two cards and the
// arrow that turns them over.
void CardReset(Canvas& c, int32_t frame) {
  const bool on = frame % 2 == 1;
  Piece(c, on ? pal::BLUE : pal::GREY, on ? pal::BLUE_SHADE : pal::GREY_SHADE,
        [](Canvas& l) { l.Ellipse(16, 16, 14, 14); });
  c.Box(7, 8, 9, 13, pal::OUTLINE);
  c.Box(8, 9, 7, 11, pal::PAPER);
  c.Box(12, 11, 11, 14, pal::OUTLINE);
  c.Box(13, 12, 9, 12, on ? pal::PAPER : pal::PAPER_SHADE);
  c.Box(13, 22, 9, 2, pal::PAPER_SHADE);
  // The turning arrow over the cards' corner.
  c.Antialias(true);
  c.MoveTo(22, 6);
  c.CurveTo(27, 7, 28, 12, 26, 15);
  c.Stroke(on ? pal::GOLD : pal::WHITE, 2.5);
  c.Antialias(false);
  c.Polygon({{23, 14}, {29, 14}, {26, 18}});
  c.Fill(on ? pal::GOLD : pal::WHITE);
  Finish(c);
}

// A move card of the lists, 33 x 50 from its corner: a paper card with a
// band of its kind's colour and the kind's mark (attack a chevron, skill a
// star, heal a cross, trouble an exclamation), its top right corner left
// plain for the value digit drawn over it.
constexpr PictureSize CARD_FACE{33, 50};

void CardFace(Canvas& c, int32_t frame) {
  struct Kind {
    Rgba face, shade;
  };
  static constexpr Kind kinds[] = {
      {pal::RED, pal::RED_SHADE}, {pal::BLUE, pal::BLUE_SHADE}, {pal::GREEN, pal::GREEN_SHADE},
      {pal::GREY, pal::GREY_SHADE}};
  const Kind& k = kinds[frame % 4];
  c.RoundRect(1, 1, 31, 48, 3);
  c.Fill(pal::PAPER);
  c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE, 2);
  c.Box(3, 22, 27, 24, k.face);
  c.Box(3, 43, 27, 3, k.shade);
  c.Box(3, 22, 27, 1, pal::WHITE);
  switch (frame % 4) {
    case 0: c.Polygon({{9, 40}, {16, 27}, {23, 40}, {19, 40}, {16, 34}, {13, 40}}); break;
    case 1:
      c.Polygon({{16, 26}, {18, 32}, {24, 32}, {19, 36}, {21, 42}, {16, 38}, {11, 42}, {13, 36}, {8, 32}, {14, 32}});
      break;
    case 2:
      c.Box(14, 27, 5, 14, pal::WHITE);
      c.Box(9, 32, 15, 5, pal::WHITE);
      break;
    default: break;
  }
  if (frame % 4 != 2) c.Fill(pal::WHITE);
  Finish(c);
  if (frame % 4 == 3) Glyph(c, '!', 13, 26, 7, 15, 3, pal::WHITE);
}

// The back of a move card, 33 x 50 like its face: the house navy with a
// gold rim and, in the middle, a diamond of the kind's colour (attack red,
// skill blue, heal green, trouble grey), so a card turning over shows
// which kind it is.
void CardBack(Canvas& c, int32_t frame) {
  static constexpr Rgba kinds[] = {pal::RED, pal::BLUE, pal::GREEN, pal::GREY};
  c.RoundRect(1, 1, 31, 48, 3);
  c.Fill(pal::NAVY);
  c.ShadeEdges(pal::NAVY_SHADE, pal::OUTLINE, 2);
  c.Box(4, 4, 25, 1, pal::GOLD);
  c.Box(4, 44, 25, 1, pal::GOLD_SHADE);
  c.Box(4, 4, 1, 41, pal::GOLD);
  c.Box(28, 4, 1, 41, pal::GOLD_SHADE);
  c.Polygon({{16, 13}, {25, 25}, {16, 37}, {7, 25}});
  c.Fill(kinds[frame % 4]);
  c.Polygon({{16, 19}, {20, 25}, {16, 31}, {12, 25}});
  c.Fill(pal::WHITE);
  Finish(c);
}

// The value digit of a card, frame v - 1 for value v, navy strokes in the
// card's plain corner, 12 x 14 from its corner.
void CardDigit(Canvas& c, int32_t frame) {
  Glyph(c, static_cast<char>('1' + frame % 9), 2, 1, 8, 12, 2.5, pal::NAVY);
}

// The plate under the reset's cost and the medals held, standing on its
// place by COST_PLATE_ORIGIN: the screen sets the cost (two thirds of its
// font's size) with its foot just left of and above that point and the
// medals held centred just right of it. A navy plate holding both with a
// few points to spare, the medal they count at its left end and a gold
// stroke between the cost and the medals.
constexpr PictureSize COST_PLATE{40, 26};
constexpr PicturePoint COST_PLATE_ORIGIN{22, 15};
void CostPlate(Canvas& c, int32_t) {
  c.RoundRect(1, 1, 38, 24, 4);
  c.Fill(pal::NAVY);
  c.ShadeEdges(pal::NAVY_SHADE, pal::OUTLINE, 2);
  c.Box(4, 2, 32, 1, pal::BLUE);
  // The medal: a gold disc with a star, hung from a red ribbon.
  Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& l) {
    l.Polygon({{4, 5}, {7, 5}, {9, 10}, {6, 10}});
    l.Polygon({{12, 5}, {9, 5}, {7, 10}, {10, 10}});
  });
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& l) { l.Ellipse(8, 14, 5, 5); });
  Star(c, 8, 14, 3, pal::GOLD_SHADE, pal::GOLD_SHADE);
  c.Box(5, 10, 2, 1, pal::WHITE);
  c.MoveTo(24, 4);
  c.LineTo(20, 23);
  c.Stroke(pal::GOLD, 1.5);
  Finish(c);
}

}  // namespace

// The banks by the game's names for them (AppData's RESFIELD_ constants,
// the card reset's in GameFront, the map's in FieldForm); the tests hold
// the numbers to those constants.
std::vector<BankArt> FieldMapArt() {
  return {
      {2, ScreenFrame},  // RESFIELD_SCREEN_FRAME
      StatusLabel(3, Status::Durability),  // RESFIELD_DURABILITY
      BankArt::Anchored(4, CellHighlight, [](int32_t) { return CELL_MARK; },
                        [](int32_t) { return CELL_MARK_ORIGIN; }),  // FieldForm::RESFIELD_ROUTE_CELL
      {10, MoveArrow},  // FieldForm::RESFIELD_ARROW
      BankArt::Anchored(19, ReachMark, [](int32_t) { return CELL_MARK; },
                        [](int32_t) { return CELL_MARK_ORIGIN; }),  // FieldForm::RESFIELD_REACH
      BankArt::Anchored(20, Fog, [](int32_t) { return FOG; }, [](int32_t) { return FOG_ORIGIN; }),
      BankArt::Anchored(21, FogOpen, [](int32_t) { return FOG; }, [](int32_t) { return FOG_ORIGIN; }),
      {28, CursorShadow},  // FieldForm::RESFIELD_CURSOR_SHADOW
      {18, Twinkle},  // RESFIELD_KIRAKIRA
      {24, TargetFrame},  // RESFIELD_SELECT_FRAME
      {27, Marker},  // FieldForm::RESFIELD_CURSOR
      {39, TurnPlate},  // RESFIELD_TURN
      {41, TimeLimit},  // RESFIELD_FUKI_TIMELIMIT
      {42, [](Canvas& c, int32_t f) { Explosion(c, f, 0.6); }},  // RESFIELD_EXPLOSION_S
      {43, [](Canvas& c, int32_t f) { Explosion(c, f, 1.0); }},  // RESFIELD_EXPLOSION_L
      {44, AuraGauge},  // RESFIELD_AURA_GAUGE
      BankArt::Sized(45, CardFace, [](int32_t) { return CARD_FACE; }),  // Card::RESFIELD_CARD
      BankArt::Sized(46, CardBack, [](int32_t) { return CARD_FACE; }),  // Card::RESFIELD_CARDBACK
      {47, CardDigit},  // Card::RESFIELD_CARDNUM
      StatusLabel(50, Status::Fuel),  // RESFIELD_FUEL
      StatusLabel(53, Status::Hp),  // RESFIELD_HP
      StatusLabel(56, Status::Stealth),  // RESFIELD_STEALTH
      {61, CardReset},  // RESFIELD_CARDRESET
      BankArt::Anchored(62, CostPlate, [](int32_t) { return COST_PLATE; },
                        [](int32_t) { return COST_PLATE_ORIGIN; }),  // RESFIELD_CARDRESET_COST
  };
}

}  // namespace democontent::art
