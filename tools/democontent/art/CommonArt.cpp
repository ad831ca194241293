// The common pack: what every screen shares. The pointing fingers and the
// pointer, balloons, the talk box's tail and the box's nine pieces, the
// window's title bar, the mark that a page goes on, scroll arrows, a list's
// page buttons and the scroll bar, gauges, the number fonts (digits 0 to 9 on frames 0 to 9,
// then ':', the coin mark, '/', '-', '+' and '%') and the menus' value
// fonts, the currency and item icons with their plates and slots, marks
// (new, miss, cross, success, attention), shadows and the effects drawn
// over aircraft; and the status bars' pieces: their number fonts, the level
// caption, the experience label, the aircraft type icons, the boost mark and
// the arena's cup; the medal and point counters' plates, marks and plus
// button.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

constexpr double PI = std::numbers::pi;
// The frame of a box and a balloon: the width of its edges.
constexpr int32_t EDGE = 3;
// A box's edges run to the box's size, read past the record: pictures of
// their own this long.
constexpr int32_t EDGE_RUN = 256;

struct Material {
  Rgba face;
  Rgba shade;
};

constexpr std::array<Material, 6> MATERIALS{{{pal::GREY, pal::GREY_SHADE},
                                             {pal::GREEN, pal::GREEN_SHADE},
                                             {pal::BLUE, pal::BLUE_SHADE},
                                             {pal::RED, pal::RED_SHADE},
                                             {pal::GOLD, pal::GOLD_SHADE},
                                             {pal::NAVY, pal::NAVY_SHADE}}};

const Material& MaterialOf(int32_t k) { return MATERIALS[static_cast<size_t>(k) % MATERIALS.size()]; }

// ---- pointers -------------------------------------------------------------------

// The pointing finger, the tip moving in and out over the frames, the
// hand standing round its place. The finger pointing left stands seven
// points right of the box it points at, by the window's right frame; the
// one pointing right at a row's left edge, two to four points inside the
// box, by the left frame. Shrunk about its tip, each ends within ten
// points of its place, so it stays inside the window.
void FingerFrames(Canvas& c, int32_t frame, bool right) {
  const double push = 2.0 * std::sin(frame * 2 * PI / 16);
  c.Save();
  c.Translate(right ? 24 + push : 8 - push, 16);
  c.Scale(0.7, 0.8);
  Finger(c, 0, 0, right);
  c.Restore();
  Finish(c);
}

// The finger pointing down at a card, the hand standing round its place
// (the card's top middle, four points down): its tip two to six points
// lower, on the card's top, the cuff a dozen points above, below the line
// of text over the cards' box.
void FingerDownFrames(Canvas& c, int32_t frame) {
  const double push = 2.0 * std::sin(frame * 2 * PI / 16);
  c.Save();
  c.Translate(16, 20 + push);
  c.Rotate(PI / 2);
  c.Scale(0.7, 0.8);
  Finger(c, 0, 0, true);
  c.Restore();
  Finish(c);
}

// The pointer: an arrowhead with its tip on the cell's middle, bobbing.
void Pointer(Canvas& c, int32_t frame) {
  const double d = frame % 4 < 2 ? 0 : 1;
  c.Polygon({{16, 16 + d}, {16, 29 + d}, {19, 26 + d}, {22, 31 + d}, {24, 30 + d}, {21, 25 + d}, {25, 25 + d}});
  c.Fill(pal::WHITE);
  c.ShadeEdges(pal::METAL_SHADE, pal::OUTLINE);
  Finish(c);
}

// The small arrows beside a choice, a tab or a window's title: frames 0
// and 3 point left (the less and the previous page), 1 and 2 right, and
// 4 to 7 are the same pressed. Each is a small head centred on the cell,
// so that it stands between a tab's edge and its label and three of them
// set 8 points apart make one arrow.
void ScrollArrow(Canvas& c, int32_t frame) {
  const int32_t dir = frame % 4;
  const bool left = dir == 0 || dir == 3;
  const bool pressed = (frame / 4) % 2 == 1;
  const double s = left ? -1 : 1;
  c.Polygon({{16 + 3 * s, 16}, {16 - 3 * s, 12}, {16 - 3 * s, 20}});
  c.Fill(pressed ? pal::GOLD_SHADE : pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
  Finish(c);
}

// The page buttons over and under a list (the ranking's): frame 0 points
// up, frame 1 down, a blunt gold head 13 by 7 points with its outline. The
// list lays each out at the left end of its 7 by 5 touch area, which is
// centred across the list's box and stands two points inside the box's
// frame, so the picture stands centred across that area (three points
// left of the place), on the paper just inside the frame: the up head from
// two points under the place, the down head ending two points under the
// touch area's top, clear of the rows between them.
constexpr PictureSize PAGE_BUTTON{13, 7};
PicturePoint PageButtonOrigin(int32_t frame) { return {3, frame % 2 == 0 ? -2 : 4}; }

void PageButton(Canvas& c, int32_t frame) {
  const bool up = frame % 2 == 0;
  for (int32_t row = 0; row < 5; ++row) {
    const int32_t half = 1 + row;  // the head widens by a point a side a row
    c.Box(6 - half, up ? 1 + row : 5 - row, 2 * half + 1, 1, pal::GOLD);
  }
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
  Finish(c);
}

// The green arrow of a rise.
void RiseArrow(Canvas& c, int32_t) {
  c.Polygon({{16, 6}, {25, 16}, {20, 16}, {20, 26}, {12, 26}, {12, 16}, {7, 16}});
  c.Fill(pal::GREEN);
  c.ShadeEdges(pal::GREEN_SHADE, pal::OUTLINE, 2);
  Finish(c);
}

// ---- balloons and boxes ---------------------------------------------------------

// A balloon's band: frame 0 its left end, 1 its right end, 2 the middle
// the screen repeats between them, 3 the tail under the speaker. The band
// stands above the balloon's place, where the screens write its line (15
// points up, 12 high), and the tail hangs from the place.
void BalloonBase(Canvas& c, int32_t frame) {
  switch (frame % 4) {
    case 0:
      c.RoundRect(10, 1, 30, 16, 7);
      break;
    case 1:
      c.RoundRect(-8, 1, 30, 16, 7);
      break;
    case 2:
      c.Rect(0, 1, 32, 16);
      break;
    default:
      c.Polygon({{11, 14}, {21, 14}, {16, 24}});
      break;
  }
  c.Fill(pal::PAPER);
  if (frame % 4 == 2) {
    c.Box(0, 0, 32, 1, pal::OUTLINE);
    c.Box(0, 17, 32, 1, pal::OUTLINE);
    c.Box(0, 14, 32, 3, pal::PAPER_SHADE);
    return;
  }
  c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE, 3);
  Finish(c);
}

void Word(Canvas& c, const std::string& letters, double y, double h, Rgba face);

// The goal's sign: a chequered flag on a metal pole, the flag's checks two
// points square.
void GoalFlag(Canvas& c) {
  c.Box(9, 7, 4, 15, pal::OUTLINE);
  c.Box(10, 8, 1, 13, pal::METAL);
  c.Box(11, 8, 1, 13, pal::METAL_SHADE);
  c.Box(12, 7, 12, 10, pal::OUTLINE);
  for (int32_t j = 0; j < 4; ++j) {
    for (int32_t i = 0; i < 5; ++i) {
      if ((i + j) % 2 == 0) c.Box(13 + 2 * i, 8 + 2 * j, 2, 2, pal::WHITE);
    }
  }
}

// The balloon marks a speaker shows: a round balloon with a sign. The marks
// the screens show as pictures have signs of their own: 46 the field map's
// goal (a chequered flag, over the goal and the boss), and over the base's
// room objects 47 someone free to hire (a green "+"), 48 a licence for sale
// (a gold coin), 49 something waiting to be looked at (a red "!") and 50
// something new ("NEW").
void BalloonMark(Canvas& c, int32_t frame) {
  static constexpr std::array<char, 8> SIGNS{'!', '?', '+', 'x', '%', ':', '-', '/'};
  c.Ellipse(16, 14, 12, 10);
  c.Polygon({{12, 21}, {18, 21}, {10, 29}});
  c.Fill(pal::PAPER);
  c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE, 2);
  Finish(c);
  switch (frame) {
    case 46:
      GoalFlag(c);
      return;
    case 47:
      Glyph(c, '+', 11, 8, 10, 12, 3, pal::GREEN);
      return;
    case 48:
      c.Ellipse(16, 14, 6, 6);
      c.Fill(pal::GOLD_SHADE);
      c.Ellipse(15, 13, 5, 5);
      c.Fill(pal::GOLD);
      c.Box(15, 10, 2, 7, pal::GOLD_SHADE);
      return;
    case 49:
      Glyph(c, '!', 14, 7, 4, 13, 2.5, pal::RED);
      return;
    case 50:
      Word(c, "NEW", 10, 8, pal::RED);
      return;
    default:
      break;
  }
  const Material& m = MaterialOf(frame + 1);
  Glyph(c, SIGNS[static_cast<size_t>(frame) % SIGNS.size()], 12, 8, 8, 12, 2, m.shade);
}

// The tail of the talk box, hung from its bottom edge towards the speaker
// at its lower right: the box's wooden edge folds down into a point round
// the box's paper, which opens through the edge so the tail and the box
// are one balloon. The cell's middle is on the box's bottom line, three
// rows under the edge's top.
void TalkTail(Canvas& c, int32_t) {
  constexpr int32_t edgeTop = CELL_SIZE / 2 - EDGE;
  c.Polygon({{7, edgeTop}, {20, edgeTop}, {27, 30}});
  c.Fill(pal::WOOD);
  c.ShadeEdges(pal::WOOD_SHADE, pal::OUTLINE);
  Finish(c);
  // The row above the edge is the box's paper: the outline stops there.
  std::vector<uint8_t> px = c.Rgba8();
  const auto row = px.begin() + static_cast<ptrdiff_t>(edgeTop - 1) * c.Width() * 4;
  std::fill(row, row + c.Width() * 4, uint8_t{0});
  c.SetRgba8(px);
  // The paper opens into the box through the edge.
  c.Polygon({{10, edgeTop}, {18, edgeTop}, {23, 25}});
  c.Fill(pal::PAPER);
  c.Box(10, edgeTop, 8, 1, pal::PAPER);
}

// The mark that the page can go on, in the lower right of a talk or
// message box: a gold arrowhead pointing down, bobbing over the frames.
void PushMark(Canvas& c, int32_t frame) {
  static constexpr std::array<int32_t, 8> BOB{0, 0, 1, 2, 2, 2, 1, 0};
  const double y = 12 + BOB[static_cast<size_t>(frame) % BOB.size()];
  c.Polygon({{12, y}, {21, y}, {16.5, y + 6}});
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
  c.Box(14, static_cast<int32_t>(y), 5, 1, pal::WHITE);
  Finish(c);
}

// The box's frame: 0 the left edge and 2 the right one (run down the box),
// 4 the top and 5 the bottom (run across), 1 and 3 the lower corners,
// centred on the corner's place; the later frames repeat them. The edges
// are pictures of their own, EDGE_RUN long, the corners cells.
void BoxEdge(Canvas& c, int32_t frame) {
  // A band EDGE wide: the outline on the box's outer side, the wood, and
  // its shade on the inner side.
  const auto band = [&c](int32_t x, int32_t y, int32_t w, int32_t h, bool across, bool outerFirst) {
    c.Box(x, y, w, h, pal::WOOD);
    const int32_t outer = outerFirst ? 0 : EDGE - 1;
    const int32_t inner = outerFirst ? EDGE - 1 : 0;
    if (across) {
      c.Box(x, y + outer, w, 1, pal::OUTLINE);
      c.Box(x, y + inner, w, 1, pal::WOOD_SHADE);
    } else {
      c.Box(x + outer, y, 1, h, pal::OUTLINE);
      c.Box(x + inner, y, 1, h, pal::WOOD_SHADE);
    }
  };
  switch (frame) {
    case 0:
    case 2:
      band(0, 0, EDGE, c.Height(), false, frame == 0);
      // The box's top corner, where the edge starts: the outline turns.
      c.Box(0, 0, EDGE, 1, pal::OUTLINE);
      c.Box(0, 1, EDGE, EDGE - 1, pal::WOOD);
      c.Box(frame == 0 ? 0 : EDGE - 1, 0, 1, EDGE, pal::OUTLINE);
      break;
    case 4:
    case 5:
      band(0, 0, c.Width(), EDGE, true, frame == 4);
      break;
    case 1:
    case 3:
      // The corner's square: the outline on its two outer sides.
      c.Box(16, 16, EDGE, EDGE, pal::WOOD);
      c.Box(16, 16 + EDGE - 1, EDGE, 1, pal::OUTLINE);
      c.Box(frame == 1 ? 16 : 16 + EDGE - 1, 16, 1, EDGE, pal::OUTLINE);
      break;
    default:
      break;
  }
}

// The window's title bar, repeated across the window: the house blue with
// a light line on top and its shade below.
void TitleBar(Canvas& c, int32_t) {
  c.Box(0, 0, c.Width(), c.Height(), pal::BLUE);
  c.Box(0, 0, c.Width(), 1, pal::SKY_LOW);
  c.Box(0, c.Height() - 4, c.Width(), 4, pal::BLUE_SHADE);
  c.Box(0, c.Height() - 1, c.Width(), 1, pal::NAVY_SHADE);
}

// A side balloon: its left end, the middle repeated, its right end, each
// standing from its corner as the balloon lays them: the left end and its
// tail SIDE_BALLOON_LEFT points wide from the balloon's place, the middle
// repeated from there, the right end the last SIDE_BALLOON_RIGHT points.
// The band runs SIDE_BALLOON_HEIGHT down from the place: the screens write
// its line 3 points below it.
constexpr int32_t SIDE_BALLOON_LEFT = 8;
constexpr int32_t SIDE_BALLOON_RIGHT = 4;
constexpr int32_t SIDE_BALLOON_HEIGHT = 16;
PictureSize SideBalloonSize(int32_t frame) {
  switch (frame % 3) {
    case 0: return {SIDE_BALLOON_LEFT, SIDE_BALLOON_HEIGHT};
    case 1: return {SIDE_BALLOON_LEFT, SIDE_BALLOON_HEIGHT};
    default: return {SIDE_BALLOON_RIGHT, SIDE_BALLOON_HEIGHT};
  }
}
void SideBalloon(Canvas& c, int32_t frame) {
  const int32_t w = c.Width();
  switch (frame % 3) {
    case 0:
      c.RoundRect(3, 1, 24, 14, 3);
      c.Polygon({{4, 8}, {0, 5}, {4, 12}});
      break;
    case 1:
      c.Rect(0, 1, w, 14);
      break;
    default:
      c.RoundRect(-20, 1, 24, 14, 3);
      break;
  }
  c.Fill(pal::PAPER);
  if (frame % 3 == 1) {
    c.Box(0, 0, w, 1, pal::OUTLINE);
    c.Box(0, 15, w, 1, pal::OUTLINE);
    c.Box(0, 12, w, 3, pal::PAPER_SHADE);
    return;
  }
  c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE, 3);
  Finish(c);
}

// ---- buttons and bars -----------------------------------------------------------

// The scroll bar, three points wide, each piece from its corner as the
// game view lays it down the bar: 0 and 1 the bar's top and bottom caps, 2
// the track it repeats between them; 3 and 4 the thumb's top and bottom
// caps, 5 its body repeated between them, and 6 to 8 the same while the
// thumb is held.
constexpr int32_t SCROLL_BAR_WIDTH = 3;
constexpr int32_t SCROLL_CAP = 2;
constexpr int32_t SCROLL_TILE = 4;

PictureSize ScrollBarSize(int32_t frame) {
  const int32_t f = frame % 9;
  return {SCROLL_BAR_WIDTH, f == 2 || f == 5 || f == 8 ? SCROLL_TILE : SCROLL_CAP};
}

void ScrollBar(Canvas& c, int32_t frame) {
  const int32_t f = frame % 9;
  const int32_t h = c.Height();
  // The sides are outline, the middle column the track's or the thumb's.
  c.Box(0, 0, 1, h, pal::OUTLINE);
  c.Box(SCROLL_BAR_WIDTH - 1, 0, 1, h, pal::OUTLINE);
  if (f < 3) {
    c.Box(1, 0, 1, h, pal::PAPER_SHADE);
    if (f == 0) c.Box(0, 0, SCROLL_BAR_WIDTH, 1, pal::OUTLINE);
    if (f == 1) c.Box(0, h - 1, SCROLL_BAR_WIDTH, 1, pal::OUTLINE);
    return;
  }
  const bool held = f >= 6;
  const int32_t piece = (f - 3) % 3;
  c.Box(1, 0, 1, h, held ? pal::GOLD : pal::BLUE);
  if (piece == 0) {
    c.Box(0, 0, SCROLL_BAR_WIDTH, 1, pal::OUTLINE);
    c.Box(1, 1, 1, 1, pal::WHITE);
  }
  if (piece == 1) {
    c.Box(1, 0, 1, 1, held ? pal::GOLD_SHADE : pal::BLUE_SHADE);
    c.Box(0, h - 1, SCROLL_BAR_WIDTH, 1, pal::OUTLINE);
  }
}

// The aura gauge over the base's play area, each piece from its corner:
// frame 0 the rim of the socket the aura's light (bank 158, 5 points right of
// and 2 below the gauge's place) glows in, frame 1 the slim fill the screen
// cuts to the aura's share, 27 points right of and 4 below the place. Kept
// small: it stands over the corner where the hangar's capacity strip
// shows its aircraft.
constexpr int32_t AURA_LIGHT = 6;
constexpr PictureSize AURA_SOCKET{AURA_LIGHT + 7, AURA_LIGHT + 5};
constexpr PictureSize AURA_FILL{40, 4};

PictureSize PubAuraSize(int32_t frame) { return frame % 2 == 0 ? AURA_SOCKET : AURA_FILL; }

void PubAuraGauge(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    // Only a rim, so what stands beneath shows through it.
    c.Ellipse(5 + AURA_LIGHT / 2.0, 2 + AURA_LIGHT / 2.0, AURA_LIGHT / 2.0 + 0.5, AURA_LIGHT / 2.0 + 0.5);
    c.Stroke(pal::OUTLINE, 1);
    return;
  }
  c.Box(0, 0, AURA_FILL.width, AURA_FILL.height, pal::OUTLINE);
  c.Box(0, 1, AURA_FILL.width, 2, pal::BLUE);
  c.Box(0, 1, AURA_FILL.width, 1, pal::WHITE);
}

// The aura's light in its socket, from its corner: a small orb whose glow
// breathes over the bank's frames.
void PubAuraLight(Canvas& c, int32_t frame) {
  c.Antialias(true);
  const double r = AURA_LIGHT / 2.0;
  const double glow = 0.35 + 0.08 * (frame % 8 < 4 ? frame % 8 : 8 - frame % 8);
  c.Ellipse(r, r, r, r);
  c.FillRadial(r, r, r, {{0, pal::WithAlpha(pal::WHITE, 230)}, {glow, pal::WithAlpha(pal::BLUE, 200)},
                         {1, pal::WithAlpha(pal::BLUE, 0)}});
}

// A gauge: even frames the trough, odd ones the fill in the gauge's
// colour; both repeat across without a seam.
void Gauge(Canvas& c, int32_t frame, const Material& fill) {
  if (frame % 2 == 0) {
    c.Box(0, 12, 32, 8, pal::OUTLINE);
    c.Box(0, 13, 32, 6, pal::ASPHALT_SHADE);
    return;
  }
  c.Box(0, 13, 32, 6, fill.face);
  c.Box(0, 13, 32, 1, pal::WHITE);
  c.Box(0, 17, 32, 2, fill.shade);
}

// The photo gauge, a strip of film nine rows high standing from its
// corner, in pieces from their corners: frame 0 its rounded left end (a
// column), frame 1 one step's frame of film (six columns, its sprocket
// holes above and below the window of rows 3 to 5, the step's edge on its
// last column), which the screen lays every six points from the second
// column, the last one closing the strip; frames 2, 3 and 4 the window's
// bar (empty, filling, full), three rows the screen cuts to the points'
// share from the second column and the fourth row. The later frames
// repeat them.
constexpr int32_t PHOTO_GAUGE_HEIGHT = 9;
constexpr int32_t PHOTO_GAUGE_STEP = 6;
constexpr int32_t PHOTO_GAUGE_WINDOW = 3;
// The longest the screens lay the bar out in one piece (they repeat it
// past that).
constexpr int32_t PHOTO_GAUGE_RUN = 60;
PictureSize PhotoGaugeSize(int32_t frame) {
  switch (frame % 5) {
    case 0: return {1, PHOTO_GAUGE_HEIGHT};
    case 1: return {PHOTO_GAUGE_STEP, PHOTO_GAUGE_HEIGHT};
    default: return {PHOTO_GAUGE_RUN, PHOTO_GAUGE_WINDOW};
  }
}
void PhotoGauge(Canvas& c, int32_t frame) {
  const int32_t w = c.Width();
  const int32_t f = frame % 5;
  if (f == 0) {
    // Its corners stay clear, so the strip's end is rounded.
    c.Box(0, 1, 1, PHOTO_GAUGE_HEIGHT - 2, pal::OUTLINE);
    return;
  }
  if (f == 1) {
    const int32_t edge = PHOTO_GAUGE_STEP - 1;
    for (const int32_t top : {0, PHOTO_GAUGE_WINDOW + 3}) {
      c.Box(0, top, PHOTO_GAUGE_STEP, 3, pal::ASPHALT_SHADE);
      c.Box(1, top + 1, 2, 1, pal::PAPER);
    }
    c.Box(0, 0, PHOTO_GAUGE_STEP, 1, pal::OUTLINE);
    c.Box(0, PHOTO_GAUGE_HEIGHT - 1, PHOTO_GAUGE_STEP, 1, pal::OUTLINE);
    c.Box(edge, 0, 1, PHOTO_GAUGE_HEIGHT, pal::OUTLINE);
    return;
  }
  const Material bar = f == 2   ? Material{pal::NAVY_SHADE, pal::OUTLINE}
                       : f == 3 ? Material{pal::GREEN, pal::GREEN_SHADE}
                                : Material{pal::GOLD, pal::GOLD_SHADE};
  c.Box(0, 0, w, PHOTO_GAUGE_WINDOW - 1, bar.face);
  c.Box(0, PHOTO_GAUGE_WINDOW - 1, w, 1, bar.shade);
}

// The slim gauges of a pilot's energy and an aircraft's specs, five rows
// high, each piece standing from its corner: the left and right caps (a
// column each), the track the screens cut to the gauge's length between
// the caps, and on frame 3 the fill they cut to the value's share and lay a
// row below the track's top; the later frames repeat them. The energy
// gauge has its track on frame 1 and its right cap on 2, the aircraft values gauge
// the other way round. Track and fill are the same down every column, so a
// cut shows no seam.
constexpr int32_t SLIM_GAUGE_HEIGHT = 5;
// The longest the screens lay a slim gauge out.
constexpr int32_t SLIM_GAUGE_RUN = 100;
enum class SlimPiece { Cap, Track, Fill };
SlimPiece SlimPieceOf(int32_t frame, int32_t trackFrame) {
  const int32_t f = frame % 4;
  return f == 3 ? SlimPiece::Fill : f == trackFrame ? SlimPiece::Track : SlimPiece::Cap;
}
PictureSize SlimGaugeSize(int32_t frame, int32_t trackFrame) {
  switch (SlimPieceOf(frame, trackFrame)) {
    case SlimPiece::Cap: return {1, SLIM_GAUGE_HEIGHT};
    case SlimPiece::Track: return {SLIM_GAUGE_RUN, SLIM_GAUGE_HEIGHT};
    default: return {SLIM_GAUGE_RUN, SLIM_GAUGE_HEIGHT - 2};
  }
}
void SlimGauge(Canvas& c, int32_t frame, int32_t trackFrame, const Material& fill) {
  const int32_t w = c.Width(), h = c.Height();
  switch (SlimPieceOf(frame, trackFrame)) {
    case SlimPiece::Cap:
      // The end's corners stay clear, so the gauge's ends are rounded.
      c.Box(0, 1, w, h - 2, pal::OUTLINE);
      break;
    case SlimPiece::Track:
      c.Box(0, 0, w, h, pal::OUTLINE);
      c.Box(0, 1, w, h - 2, pal::ASPHALT_SHADE);
      break;
    default:
      c.Box(0, 0, w, h, fill.face);
      c.Box(0, h - 1, w, 1, fill.shade);
      break;
  }
}

// The common gauge, each piece standing from its corner: 0 and 1 its
// left and right caps, 2 the track the screens cut or stretch to the
// gauge's length, from 3 on the fills in their colours, which the screens
// cut or stretch to the value's share and lay a row below the caps' top,
// inside the track. Track and fills are the same down every column, so a
// stretch shows no seam.
constexpr int32_t GAUGE_LENGTH = 32;

PictureSize CommonGaugeSize(int32_t frame) {
  if (frame <= 1) return {2, 6};
  return {GAUGE_LENGTH, frame == 2 ? 6 : 4};
}

void CommonGauge(Canvas& c, int32_t frame) {
  if (frame <= 1) {
    c.Box(0, 0, 2, 6, pal::OUTLINE);
    c.Box(frame == 0 ? 1 : 0, 1, 1, 4, pal::ASPHALT);
    return;
  }
  if (frame == 2) {
    c.Box(0, 0, GAUGE_LENGTH, 6, pal::OUTLINE);
    c.Box(0, 1, GAUGE_LENGTH, 4, pal::ASPHALT_SHADE);
    return;
  }
  const Material& m = MaterialOf(frame - 2);
  c.Box(0, 0, GAUGE_LENGTH, 4, m.face);
  c.Box(0, 0, GAUGE_LENGTH, 1, pal::WHITE);
  c.Box(0, 3, GAUGE_LENGTH, 1, m.shade);
}

// The bullet meter's pips: full, then spent.
void BulletMeter(Canvas& c, int32_t frame) {
  c.RoundRect(13, 9, 6, 14, 3);
  c.Fill(frame % 2 == 0 ? pal::GOLD : pal::GREY);
  c.ShadeEdges(frame % 2 == 0 ? pal::GOLD_SHADE : pal::GREY_SHADE, pal::OUTLINE);
  Finish(c);
}

// ---- number fonts ---------------------------------------------------------------

// The sign of frames 10 to 15.
char SignOf(int32_t frame) {
  static constexpr std::array<char, 6> SIGNS{':', 'o', '/', '-', '+', '%'};
  return SIGNS[static_cast<size_t>(frame - 10) % SIGNS.size()];
}

// The fonts the other screens set numbers in, each glyph a picture of its
// own standing from its corner: the digits `pitch` wide (the step the
// number drawing takes, the width of frame 0) and `height` high, drawn as
// strokes a pixel inside the picture's edge, with the outline there, or in
// a dark face without one for the fonts set on a light ground. Frames 10
// and 11 are the signs the font's readers draw there: a comma after the
// digit it follows, the coin mark before an amount (as wide as
// `markWidth`), or a sign of the digits' size.
struct NumberFont {
  int32_t bank;
  int32_t pitch;
  int32_t height;
  Rgba face;
  bool outlined;
  char sign10 = ':';
  char sign11 = 'o';
  int32_t markWidth = 0;  // of the coin mark; 0 for the pitch
  int32_t firstDigit = 0;  // the digit frame 0 shows
};

// A comma's width: its dot fills the gap between two digits' pictures and
// reaches a column into each.
constexpr int32_t COMMA_WIDTH = 3;

PictureSize NumberFontSize(int32_t frame, const NumberFont& font) {
  const char sign = frame == 10 ? font.sign10 : frame == 11 ? font.sign11 : '\0';
  if (sign == ',') return {COMMA_WIDTH, font.height};
  if (sign == 'o' && font.markWidth > 0) return {font.markWidth, font.height};
  return {font.pitch, font.height};
}

void NumberFontFrame(Canvas& c, int32_t frame, const NumberFont& font) {
  const int32_t w = c.Width(), h = c.Height();
  const int32_t gw = w - 2, gh = h - 2;
  const double t = gh >= 9 && gw >= 6 ? 2 : 1;
  const char sign = frame < 10 ? '\0' : frame == 10 ? font.sign10 : frame == 11 ? font.sign11 : SignOf(frame);
  if (sign == ',') {
    // A dot on the digits' foot, its tail leaning back below it.
    c.Box(1, h - 3, 1, 2, font.face);
    c.Box(0, h - 1, 1, 1, font.face);
  } else if (sign == 'o') {
    Coin(c, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 1);
    Finish(c);
    return;
  } else {
    const char ch = frame < 10 ? static_cast<char>('0' + (frame + font.firstDigit) % 10) : sign;
    Glyph(c, ch, 1, 1, gw, gh, t, font.face);
  }
  if (font.outlined) Finish(c);
}

// The money's coin mark, before an amount.
constexpr PictureSize MONEY_MARK{9, 10};

const std::vector<NumberFont>& NumberFonts() {
  static const std::vector<NumberFont> fonts{
      // A signed count with thousands commas, six points a character; the
      // dark one for a positive value, the red one for a negative.
      {18, 6, 12, pal::OUTLINE, false, ',', '-'},
      {19, 6, 12, pal::RED, true, ',', '-'},
      // Money: the digits eight points apart, the comma before the digit
      // after it, two columns in, the coin mark nine wide before the amount.
      {23, 7, MONEY_MARK.height, pal::WHITE, true, ',', 'o', MONEY_MARK.width},
      // The debug overlay's figures, in its 13-row cells.
      {26, 6, 9, pal::WHITE, true},
      // The turn counter: two digits fit the plate's rolling window, its
      // numbers 14 rows apart; the turns over the limit in red. The limit
      // after its slash on the plate's right part.
      {31, 6, 12, pal::RED, true},
      {146, 6, 12, pal::WHITE, true},
      {147, 5, 9, pal::GOLD, true, '/'},
      // A small card's value (1 on frame 0), dark on the card's face.
      {98, 8, 9, pal::OUTLINE, false, ':', 'o', 0, 1},
      // The experience a composition gained, beside the "EXP" label.
      {113, 8, 12, pal::WHITE, true},
      // The damage over a hit, the critical one in gold.
      {134, 8, 13, pal::RED, true},
      {135, 8, 13, pal::GOLD, true},
      // A weapon's remaining rounds in the target list, red when fewer than
      // the action needs, and the rounds it needs after a colon.
      {22, 6, 9, pal::WHITE, true},
      {32, 6, 9, pal::RED, true},
      // The reconnaissance points a photograph earned, on its paper after
      // the gauge; frame 10, the sign the photo sets before them, a plus.
      {201, 6, 10, pal::GOLD, true, '+'},
  };
  return fonts;
}

// The shine that runs over the money mark as an amount gained rises: drawn
// three points right of the mark's corner and a row above it, so the
// picture, a row taller than the mark, stands three columns left of its
// place to lie over the coin. Frames 0 to 2 a light band crossing the face
// from the upper left, frame 3 a twinkle on the rim.
constexpr PictureSize MONEY_SHINE{MONEY_MARK.width, MONEY_MARK.height + 1};
constexpr PicturePoint MONEY_SHINE_ORIGIN{3, 0};
void MoneyShine(Canvas& c, int32_t frame) {
  // The coin's face: the mark's middle, a row down, inside its rim.
  const double cx = MONEY_MARK.width / 2.0, cy = 1 + MONEY_MARK.height / 2.0, r = MONEY_MARK.width / 2.0 - 2;
  if (frame % 4 == 3) {
    Sparkle(c, cx + 2.5, 2.5, 2.5, pal::WHITE);
    return;
  }
  const double along = (frame % 4 - 1) * 1.5;
  for (int32_t y = 0; y < MONEY_SHINE.height; ++y) {
    for (int32_t x = 0; x < MONEY_SHINE.width; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > r * r) continue;
      const double d = (dx + dy) / 2 - along;
      if (d > -0.5 && d <= 0.5) c.Box(x, y, 1, 1, pal::WithAlpha(pal::WHITE, 200));
    }
  }
}

// The time left on an item in use, drawn at half size under its icon: dot
// digits three points by five inside the outline, a point to two pixels.
// Each picture is a pixel wider than its five points, clear there, so that
// the step the clock takes (a picture's width less one) is five whole
// points and every digit keeps its columns when halved; the colon on frame
// 10 a point wide, standing in the point the clock steps for it.
constexpr PictureSize MINI_CLOCK_DIGIT{11, 14};
constexpr PictureSize MINI_CLOCK_COLON{2, 14};
PictureSize MiniClockSize(int32_t frame) { return frame == 10 ? MINI_CLOCK_COLON : MINI_CLOCK_DIGIT; }
void MiniClockFrame(Canvas& c, int32_t frame) {
  const auto draw = [frame](Canvas& h) {
    if (frame == 10) {
      for (const int32_t row : {2, 4}) h.Box(0, row, 1, 1, pal::WHITE);
      for (const int32_t row : {1, 3, 5}) h.Box(0, row, 1, 1, pal::OUTLINE);
      return;
    }
    DotText(h, DotDigit(frame % 10), 1, 1, 1, pal::WHITE);
    Finish(h);
  };
  // An odd picture is halved a pixel wider and the clear column left off.
  Canvas even(c.Width() + c.Width() % 2, c.Height());
  HalfScaled(even, draw);
  const std::vector<uint8_t> wide = even.Rgba8();
  std::vector<uint8_t> rgba;
  for (int32_t y = 0; y < c.Height(); ++y) {
    const auto row = wide.begin() + static_cast<ptrdiff_t>(y) * even.Width() * 4;
    rgba.insert(rgba.end(), row, row + static_cast<ptrdiff_t>(c.Width()) * 4);
  }
  c.SetRgba8(rgba);
}

// The fonts the status bars set numbers in: each glyph a picture of its
// own, `pitch` wide (the step DrawNumImage takes, the width of frame 0),
// standing from its corner, the outline inside the picture. The count
// fonts of the bottom bar and the hangar strip show '/' on frame 10 (the
// slash between a count and its maximum, drawn as a sprite of its own).
struct PitchFont {
  int32_t bank;
  int32_t pitch;
  int32_t height;  // of the picture: the digit and the outline above and below
  Rgba face;
  bool slash;
};

void PitchFontFrame(Canvas& c, int32_t frame, const PitchFont& font) {
  const int32_t gw = font.pitch - 2, gh = font.height - 2;
  const double t = gh >= 9 && gw >= 6 ? 2 : 1;
  if (frame == 11) {
    Coin(c, font.pitch / 2.0, font.height / 2.0, std::max(1.5, gh * 0.4));
  } else {
    const char ch = frame < 10 ? static_cast<char>('0' + frame) : frame == 10 && font.slash ? '/' : SignOf(frame);
    Glyph(c, ch, 1, 1, gw, gh, t, font.face);
  }
  Finish(c);
}

constexpr std::array<PitchFont, 13> BAR_FONTS{{
    {65, 6, 9, pal::GOLD, false},     // the rank points just won, over the rank
    {83, 7, 11, pal::GOLD, false},    // the squadron's rank
    {84, 5, 8, pal::WHITE, false},    // the small clock (minutes, ':', seconds)
    {88, 7, 9, pal::GOLD, false},     // a member's level
    {164, 7, 11, pal::WHITE, false},  // the stamina
    {176, 8, 11, pal::WHITE, true},   // aircraft and lab counts
    {177, 8, 11, pal::RED, true},     // a count over its maximum
    {178, 7, 10, pal::WHITE, true},   // stored items
    {179, 7, 10, pal::RED, true},     // stored items over the maximum
    {224, 6, 10, pal::WHITE, false},  // the arena score
    {38, 6, 14, pal::WHITE, false},   // the medals and points (font 22), four to a counter's plate
    {41, 6, 14, pal::RED, false},     // a medal or point price the player cannot pay, beside font 22
    {167, 5, 7, pal::GOLD, false},    // the times a status was raised by training, by its gauge's end
}};

// The fonts the menu screens set values in, pictures of their own standing
// from their corners like the bars' fonts; frame 10 is ':' (between a
// count and its maximum) and frame 11 the sign the screens put before a
// value, '+' on the gains' font and '-' on the losses'. A font the screens
// set counts in ("x3" under a got item) has the times sign on frame 13.
struct ValueFont {
  int32_t bank;
  int32_t pitch;
  int32_t height;
  Rgba face;
  char sign;
  bool times = false;
};

// The times sign: two diagonal strokes of single pixels crossing in two
// pixels, as wide as the glyph box and as high, on the digits' middle.
void TimesSign(Canvas& c, int32_t x, int32_t middle, int32_t size, Rgba face) {
  const int32_t top = middle - size / 2;
  for (int32_t i = 0; i < size; ++i) {
    c.Box(x + i, top + i, 1, 1, face);
    c.Box(x + size - 1 - i, top + i, 1, 1, face);
  }
}

void ValueFontFrame(Canvas& c, int32_t frame, const ValueFont& font) {
  const int32_t gw = font.pitch - 2, gh = font.height - 2;
  const double t = gh >= 9 && gw >= 6 ? 2 : 1;
  if (frame == 13 && font.times) {
    TimesSign(c, 1, font.height / 2, gw, font.face);
  } else {
    const char ch = frame < 10 ? static_cast<char>('0' + frame) : frame == 11 ? font.sign : SignOf(frame);
    Glyph(c, ch, 1, 1, gw, gh, t, font.face);
  }
  Finish(c);
}

constexpr std::array<ValueFont, 6> VALUE_FONTS{{
    {35, 6, 10, pal::WHITE, '+', true},   // a value that helps, a stock, an icon's grade, a count
    {167, 5, 7, pal::WHITE, '+'},         // an idea egg's stock, over its icon
    {36, 6, 10, pal::RED, '-'},           // a value that hurts
    {89, 6, 10, pal::PAINT_ORANGE, '+'},  // a weapon's power
    {111, 6, 8, pal::WHITE, '+'},         // a pilot's energy and its maximum, over its gauge
    {96, 5, 7, pal::WHITE, '+'},          // a decoration's award date, on its plate
}};

// The sorties a mercenary has left, in the portrait's corner: drawn at two
// thirds from one point above and left of the portrait's frame, so each
// 10 x 16 picture holds its digit's outline from its fourth column and
// row, and the digits and the ':' after them stand inside the frame's
// line, their outline whole.
constexpr PictureSize SORTIE_FONT{10, 16};
void SortieFontFrame(Canvas& c, int32_t frame) {
  const char ch = frame < 10 ? static_cast<char>('0' + frame) : frame == 11 ? '+' : SignOf(frame);
  Glyph(c, ch, 4, 4, 5, 11, 2, pal::GOLD);
  Finish(c);
}

// ---- the bars' captions and marks ------------------------------------------------

// Letters in a row, each `w` wide with a column between them, from (x, y).
void Letters(Canvas& c, const std::string& letters, double x, double y, double w, double h, Rgba face) {
  for (const char ch : letters) {
    Glyph(c, ch, x, y, w, h, 1, face);
    x += w + 1;
  }
}

// The level caption before a level: "Lv" in white strokes, a capital L
// and a small v on the same baseline, an outline column between them so
// the two letters stay apart.
constexpr PictureSize LEVEL_CAPTION{11, 7};
void LevelCaption(Canvas& c, int32_t) {
  c.Box(1, 1, 1, 5, pal::WHITE);
  c.Box(1, 5, 3, 1, pal::WHITE);
  // The v of three diagonal rows round one dark wedge: an outline alone
  // leaves light pixels in the opening, and upright arms read as a u or a w.
  c.Box(6, 3, 3, 1, pal::OUTLINE);
  c.Box(7, 4, 1, 1, pal::OUTLINE);
  c.Box(5, 3, 1, 1, pal::WHITE);
  c.Box(9, 3, 1, 1, pal::WHITE);
  c.Box(6, 4, 1, 1, pal::WHITE);
  c.Box(8, 4, 1, 1, pal::WHITE);
  c.Box(7, 5, 1, 1, pal::WHITE);
  Finish(c);
}

// The experience label before a member's experience gauge: "EXP" on a
// small navy plate; the screen lays the level out by its size.
constexpr PictureSize EXP_LABEL{17, 10};
void ExpLabel(Canvas& c, int32_t) {
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& s) { s.RoundRect(1, 1, 15, 8, 2); });
  Finish(c);
  Letters(c, "EXP", 1, 2, 4, 6, pal::WHITE);
}

// The aircraft type icons, one frame a type: fighter, attacker, bomber,
// multirole, helicopter, cargo, electronic warfare (the later frames
// repeat them): a white craft on a plate of the type's colour.
constexpr PictureSize TYPE_ICON{16, 12};
void TypeIcon(Canvas& c, int32_t frame) {
  static constexpr std::array<Material, 7> PLATES{{{pal::RED, pal::RED_SHADE},
                                                   {pal::GREEN, pal::GREEN_SHADE},
                                                   {pal::NAVY, pal::NAVY_SHADE},
                                                   {pal::GOLD, pal::GOLD_SHADE},
                                                   {pal::BLUE, pal::BLUE_SHADE},
                                                   {pal::WOOD, pal::WOOD_SHADE},
                                                   {pal::GREY, pal::GREY_SHADE}}};
  const int32_t type = frame % 7;
  const Material& m = PLATES[static_cast<size_t>(type)];
  Piece(c, m.face, m.shade, [](Canvas& s) { s.RoundRect(1, 1, 14, 10, 2); });
  switch (type) {
    case 0:  // a pointed nose and swept wings
      c.Polygon({{3, 5}, {11, 5}, {14, 6}, {11, 7}, {3, 7}});
      c.Polygon({{6, 5}, {4, 2}, {6, 2}, {10, 5}});
      c.Polygon({{6, 7}, {4, 10}, {6, 10}, {10, 7}});
      c.Rect(3, 3, 1, 2);
      break;
    case 1:  // straight wings and a bomb under them
      c.Rect(3, 5, 10, 2);
      c.Rect(7, 3, 2, 6);
      c.Rect(5, 8, 2, 2);
      break;
    case 2:  // a long body with broad wings and two engines
      c.Rect(2, 5, 12, 2);
      c.Rect(6, 2, 3, 8);
      c.Rect(4, 3, 1, 2);
      c.Rect(4, 7, 1, 2);
      break;
    case 3:  // a delta
      c.Polygon({{3, 2}, {13, 6}, {3, 9}});
      break;
    case 4:  // a rotor over a round cabin and its tail
      c.Rect(3, 3, 10, 1);
      c.Rect(7, 3, 1, 2);
      c.Ellipse(6.5, 6.5, 3, 2);
      c.Rect(8, 6, 5, 1);
      break;
    case 5:  // a fat body under a high wing
      c.RoundRect(3, 4, 11, 5, 2);
      c.Rect(7, 2, 2, 3);
      c.Rect(4, 2, 8, 1);
      break;
    default:  // a plane carrying a dish
      c.Rect(3, 6, 10, 1);
      c.Rect(7, 4, 2, 5);
      c.Ellipse(8, 3.5, 3, 1.5);
      break;
  }
  c.Fill(pal::WHITE);
  Finish(c);
}

// The mark of a running boost, over the top bar: a gold twinkle.
constexpr PictureSize BOOST_MARK{12, 11};
void BoostMark(Canvas& c, int32_t frame) {
  Sparkle(c, 6, 5.5, frame % 2 == 0 ? 5 : 4, pal::GOLD);
  Finish(c);
}

// The arena's mark before its score: a small gold cup on a stand.
constexpr PictureSize ARENA_MARK{16, 14};
void ArenaMark(Canvas& c, int32_t) {
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) {
    s.MoveTo(3, 1);
    s.LineTo(13, 1);
    s.CurveTo(13, 6, 11, 8, 8, 8);
    s.CurveTo(5, 8, 3, 6, 3, 1);
    s.Close();
  });
  c.Box(7, 8, 2, 2, pal::GOLD_SHADE);
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) { s.Rect(4, 10, 8, 3); });
  c.Box(5, 2, 1, 3, pal::WHITE);
  Finish(c);
}

// ---- the medal and point counters -------------------------------------------------

// The counters at the base's top right, medals then points: each a plate
// standing from its corner, on which the screen lays the counter's mark and
// a count of up to four digits in font 22 (its BAR_FONTS row), right-aligned
// three points short of the point plate's end and two short of the medal
// plate's (whose plus button stands on its left end). The point plate ends
// on the view's right edge.
constexpr PictureSize MEDAL_PLATE{62, 18};
constexpr PictureSize POINT_PLATE{53, 18};

// A counter's plate: a blue bar with a top light and a navy well the mark
// and the count sit in. Frame 1 is the plate lit, which the screen adds
// over it while the plate is held; every other frame is the plate itself,
// so the screen drawing the bank's running frame shows it steady but for
// that one lit frame.
void CounterPlate(Canvas& c, int32_t frame) {
  const bool lit = frame == 1;
  const int32_t w = c.Width(), h = c.Height();
  Piece(c, lit ? pal::SKY_LOW : pal::BLUE, pal::BLUE_SHADE, [w, h](Canvas& s) { s.RoundRect(1, 1, w - 2, h - 2, 3); });
  c.Box(4, 2, w - 8, 1, lit ? pal::WHITE : pal::SKY_LOW);
  Piece(c, lit ? pal::BLUE : pal::NAVY, pal::NAVY_SHADE, [w, h](Canvas& s) { s.RoundRect(3, 3, w - 5, h - 6, 2); });
  Finish(c);
}

// The medal: a gold disc with a star, hung from a red ribbon. The screen
// puts the mark three points above the plate's top, so the picture's top
// rows are clear and the medal hangs inside the plate.
constexpr PictureSize MEDAL_MARK{14, 19};
constexpr int32_t MEDAL_MARK_CLEAR = 4;
void MedalMark(Canvas& c, int32_t) {
  const double top = MEDAL_MARK_CLEAR + 1;
  c.Polygon({{3, top}, {6, top}, {8, top + 5}, {5, top + 5}});
  c.Polygon({{11, top}, {8, top}, {6, top + 5}, {9, top + 5}});
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [top](Canvas& s) { s.Ellipse(7, top + 8, 5, 5); });
  Star(c, 7, top + 8, 3, pal::GOLD_SHADE, pal::GOLD_SHADE);
  c.Box(4, static_cast<int32_t>(top) + 5, 2, 1, pal::WHITE);
  Finish(c);
}

// Frame 1, the medal the texts show as a pictograph at half scale: drawn a
// pixel a point (each pixel two by two), so the shrunk medal keeps every
// pixel: a ribbon over a coin.
constexpr PictureSize MEDAL_PICTOGRAPH{16, 20};
void MedalPictograph(Canvas& c) {
  HalfScaled(c, [](Canvas& s) {
    s.Box(1, 0, 2, 3, pal::RED);
    s.Box(5, 0, 2, 3, pal::RED);
    s.Box(3, 2, 2, 1, pal::RED_SHADE);
    s.Box(2, 3, 4, 6, pal::GOLD);
    s.Box(1, 4, 6, 4, pal::GOLD);
    s.Box(6, 5, 1, 3, pal::GOLD_SHADE);
    s.Box(2, 8, 4, 1, pal::GOLD_SHADE);
    s.Box(2, 4, 1, 1, pal::WHITE);
    Finish(s);
  });
}

// The point mark: a blue gem, cut into a crown and a point.
constexpr PictureSize POINT_MARK{13, 13};
void PointMark(Canvas& c, int32_t) {
  Piece(c, pal::BLUE, pal::BLUE_SHADE, [](Canvas& s) { s.Polygon({{3, 2}, {10, 2}, {12, 5}, {6.5, 12}, {1, 5}}); });
  c.Box(2, 5, 9, 1, pal::SKY_LOW);
  c.Box(4, 3, 2, 1, pal::WHITE);
  Finish(c);
}

// The plus button beside the medals, which opens the medal shop: a green
// square with a white plus.
constexpr PictureSize MEDAL_PLUS{10, 10};
void MedalPlus(Canvas& c, int32_t) {
  Piece(c, pal::GREEN, pal::GREEN_SHADE, [](Canvas& s) { s.RoundRect(1, 1, 8, 8, 2); });
  Finish(c);
  c.Box(2, 4, 5, 1, pal::WHITE);
  c.Box(4, 2, 1, 5, pal::WHITE);
}

// ---- icons ----------------------------------------------------------------------

// A cut gem in one material: a crown over a point, its right side in the
// shade and a glint on the crown.
void Gem(Canvas& c, const Material& m) {
  c.Polygon({{10, 11}, {22, 11}, {26, 15}, {16, 26}, {6, 15}});
  c.Fill(m.face);
  c.Polygon({{16, 26}, {26, 15}, {19, 15}});
  c.Fill(m.shade);
  c.Box(11, 12, 4, 1, pal::WHITE);
}

// Item icon k: coin, gem, star, medal, wrench, bolt, shield, heart, fuel
// can, bomb, ticket, chest, key, feather, flag, clock; its colour turns with
// the rounds of the set.
void Icon(Canvas& c, int32_t k) {
  const Material& m = MaterialOf(k / 16 + 2 + k);
  switch (k % 16) {
    case 0:
      Coin(c, 16, 16, 9);
      break;
    case 1:
      Gem(c, m);
      break;
    case 2:
      Star(c, 16, 16, 10, pal::GOLD, pal::GOLD_SHADE);
      break;
    case 3:
      c.Polygon({{11, 5}, {15, 5}, {17, 13}, {13, 13}});
      c.Polygon({{21, 5}, {17, 5}, {15, 13}, {19, 13}});
      c.Fill(pal::RED);
      c.Ellipse(16, 19, 7, 7);
      c.Fill(pal::GOLD);
      Star(c, 16, 19, 4, pal::GOLD_SHADE, pal::GOLD_SHADE);
      break;
    case 4:
      c.Save();
      c.Translate(16, 16);
      c.Rotate(-PI / 4);
      c.Rect(-2, -3, 4, 13);
      c.Fill(pal::METAL_SHADE);
      c.Ellipse(0, -6, 5, 5);
      c.Fill(pal::METAL);
      c.Rect(-1.5, -12, 3, 6);
      c.Fill(pal::CLEAR);
      c.Restore();
      break;
    case 5:
      c.Polygon({{18, 4}, {9, 18}, {15, 18}, {13, 28}, {23, 13}, {17, 13}});
      c.Fill(pal::GOLD);
      c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
      break;
    case 6:
      c.MoveTo(8, 7);
      c.LineTo(24, 7);
      c.CurveTo(24, 18, 21, 23, 16, 27);
      c.CurveTo(11, 23, 8, 18, 8, 7);
      c.Close();
      c.Fill(m.face);
      c.Box(16, 8, 7, 17, m.shade);
      break;
    case 7:
      c.MoveTo(16, 26);
      c.CurveTo(4, 17, 7, 7, 16, 12);
      c.CurveTo(25, 7, 28, 17, 16, 26);
      c.Close();
      c.Fill(pal::RED);
      c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE, 2);
      c.Box(11, 11, 2, 2, pal::WHITE);
      break;
    case 8:
      c.RoundRect(9, 9, 14, 17, 2);
      c.Fill(pal::RED);
      c.Box(13, 5, 6, 4, pal::METAL_SHADE);
      c.Box(11, 14, 10, 5, pal::GOLD);
      c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
      break;
    case 9:
      c.Ellipse(15, 18, 8, 8);
      c.Fill(pal::NAVY);
      c.Box(19, 8, 3, 4, pal::METAL_SHADE);
      c.Box(21, 6, 3, 2, pal::GOLD);
      c.Box(11, 14, 2, 2, pal::BLUE);
      break;
    case 10:
      c.Polygon({{5, 10}, {27, 10}, {27, 14}, {25, 16}, {27, 18}, {27, 22}, {5, 22}, {5, 18}, {7, 16}, {5, 14}});
      c.Fill(m.face);
      c.Box(12, 10, 1, 12, m.shade);
      c.Box(5, 20, 22, 2, m.shade);
      break;
    case 11:
      c.Box(6, 13, 20, 13, pal::WOOD);
      c.RoundRect(6, 7, 20, 8, 3);
      c.Fill(pal::WOOD_SHADE);
      c.Box(6, 14, 20, 2, pal::GOLD);
      c.Box(14, 13, 4, 5, pal::GOLD);
      c.Box(15, 15, 2, 2, pal::OUTLINE);
      break;
    case 12:
      c.Ellipse(11, 12, 5, 5);
      c.Fill(pal::GOLD);
      c.Ellipse(11, 12, 2, 2);
      c.Fill(pal::CLEAR);
      c.Box(15, 11, 12, 3, pal::GOLD);
      c.Box(22, 14, 2, 4, pal::GOLD);
      c.Box(25, 14, 2, 3, pal::GOLD);
      c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
      break;
    case 13:
      c.MoveTo(24, 5);
      c.CurveTo(12, 7, 8, 16, 9, 25);
      c.CurveTo(18, 22, 23, 14, 24, 5);
      c.Close();
      c.Fill(pal::WHITE);
      c.MoveTo(23, 7);
      c.LineTo(7, 28);
      c.Stroke(pal::METAL_SHADE, 1);
      break;
    case 14:
      c.Box(8, 5, 2, 23, pal::METAL_SHADE);
      c.Polygon({{10, 6}, {25, 9}, {10, 16}});
      c.Fill(m.face);
      c.ShadeEdges(m.shade, pal::OUTLINE);
      break;
    default:
      c.Ellipse(16, 16, 10, 10);
      c.Fill(pal::PAPER);
      c.MoveTo(16, 10);
      c.LineTo(16, 16);
      c.LineTo(21, 19);
      c.Stroke(pal::OUTLINE, 2);
      c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE);
      break;
  }
  Finish(c);
}

// Part icon `frame`, the frame a part's category names (a category's icon
// is its id): what the part is, in shapes no item icon has, so a part and
// an item never look alike. Frames 0 to 11 the parts' categories (a
// machine gun, a cannon, a bomb, a rocket, an engine, an armour plate, a
// wing, a seat, a drop tank, a gun sight, a radio, a cog), 20 to 24 the
// weapons' (a machine gun, a cannon, a homing missile, a bomb, a rocket);
// the frames between repeat the first ones.
void PartIcon(Canvas& c, int32_t frame) {
  constexpr int32_t MISSILE = 12;
  constexpr std::array<int32_t, 5> WEAPONS{0, 1, MISSILE, 2, 3};
  const int32_t kind = frame >= 20 && frame < 25 ? WEAPONS[static_cast<size_t>(frame - 20)] : frame % 12;
  switch (kind) {
    case 0:  // a slim barrel from a receiver with its grip and magazine
      c.Box(16, 13, 12, 4, pal::METAL_SHADE);
      c.Box(26, 12, 3, 6, pal::METAL_SHADE);
      c.Box(4, 11, 13, 8, pal::PAINT_BLACK);
      c.Box(11, 19, 5, 7, pal::PAINT_BLACK_SHADE);
      c.Box(5, 19, 4, 6, pal::WOOD);
      c.Box(5, 12, 11, 1, pal::METAL);
      break;
    case 1:  // a thick barrel with its muzzle from a breech block on a mount
      c.Box(13, 11, 13, 7, pal::METAL);
      c.Box(13, 15, 13, 3, pal::METAL_SHADE);
      c.Box(25, 9, 4, 11, pal::METAL_SHADE);
      c.Box(3, 8, 11, 13, pal::NAVY);
      c.Box(3, 16, 11, 5, pal::NAVY_SHADE);
      c.Box(5, 21, 7, 5, pal::NAVY_SHADE);
      break;
    case 2:  // a finned bomb lying level
      c.Polygon({{21, 16}, {28, 10}, {28, 22}});
      c.Fill(pal::METAL_SHADE);
      c.Ellipse(14, 16, 10, 6);
      c.Fill(pal::HIDE_MOSS);
      c.ShadeEdges(pal::HIDE_MOSS_SHADE, pal::OUTLINE, 2);
      c.Box(15, 10, 2, 12, pal::GOLD);
      break;
    case 3:  // a rocket with its flame
      c.Polygon({{3, 16}, {8, 12}, {8, 20}});
      c.Fill(pal::PAINT_ORANGE);
      c.Box(8, 13, 15, 6, pal::METAL);
      c.Box(8, 17, 15, 2, pal::METAL_SHADE);
      c.Polygon({{23, 13}, {29, 16}, {23, 19}});
      c.Fill(pal::RED);
      c.Polygon({{8, 13}, {12, 13}, {8, 8}});
      c.Polygon({{8, 19}, {12, 19}, {8, 24}});
      c.Fill(pal::RED_SHADE);
      break;
    case 4:  // a radial engine: the cylinders round the crankcase
      for (int32_t i = 0; i < 7; ++i) {
        c.Save();
        c.Translate(16, 16);
        c.Rotate(2 * PI * i / 7);
        c.Rect(-2.5, -12, 5, 7);
        c.Fill(pal::METAL_SHADE);
        c.Restore();
      }
      c.Ellipse(16, 16, 7, 7);
      c.Fill(pal::METAL);
      c.Ellipse(16, 16, 3, 3);
      c.Fill(pal::PAINT_BLACK);
      break;
    case 5:  // a riveted armour plate
      c.Polygon({{5, 9}, {27, 7}, {27, 23}, {5, 25}});
      c.Fill(pal::GREY);
      c.ShadeEdges(pal::GREY_SHADE, pal::OUTLINE, 2);
      for (const auto& [x, y] : {std::pair{8, 11}, {23, 10}, {8, 21}, {23, 20}}) c.Box(x, y, 2, 2, pal::PAINT_BLACK);
      break;
    case 6:  // a swept wing with its roundel
      c.Polygon({{3, 23}, {24, 7}, {29, 9}, {12, 26}});
      c.Fill(pal::BLUE);
      c.ShadeEdges(pal::BLUE_SHADE, pal::OUTLINE, 2);
      c.Ellipse(16, 17, 3, 3);
      c.Fill(pal::RED);
      break;
    case 7:  // a seat: its back and its cushion
      c.RoundRect(8, 4, 9, 18, 2);
      c.Fill(pal::WOOD);
      c.RoundRect(8, 18, 17, 6, 2);
      c.Fill(pal::RED);
      c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
      c.Box(11, 24, 3, 5, pal::METAL_SHADE);
      c.Box(20, 24, 3, 5, pal::METAL_SHADE);
      break;
    case 8:  // a drop tank: a long capsule with a fin
      c.Polygon({{20, 12}, {27, 7}, {27, 14}});
      c.Fill(pal::METAL_SHADE);
      c.RoundRect(4, 11, 24, 10, 5);
      c.Fill(pal::METAL);
      c.ShadeEdges(pal::METAL_SHADE, pal::OUTLINE, 2);
      c.Box(11, 11, 2, 10, pal::RED);
      break;
    case 9:  // a gun sight: a ring over glass and its cross
      c.Ellipse(16, 16, 11, 11);
      c.Fill(pal::PAINT_BLACK);
      c.Ellipse(16, 16, 8, 8);
      c.Fill(pal::SKY_LOW);
      c.Box(15, 8, 2, 16, pal::PAINT_BLACK);
      c.Box(8, 15, 16, 2, pal::PAINT_BLACK);
      c.Box(15, 15, 2, 2, pal::RED);
      break;
    case 10:  // a radio set with its dials and its aerial
      c.Box(21, 3, 2, 10, pal::METAL_SHADE);
      c.Box(5, 12, 22, 14, pal::GREY);
      c.Box(5, 22, 22, 4, pal::GREY_SHADE);
      c.Ellipse(11, 17, 3, 3);
      c.Fill(pal::PAINT_BLACK);
      c.Box(17, 15, 7, 2, pal::GREEN);
      c.Box(17, 19, 7, 2, pal::PAINT_BLACK);
      break;
    case 11:  // a cog
      for (int32_t i = 0; i < 8; ++i) {
        c.Save();
        c.Translate(16, 16);
        c.Rotate(2 * PI * i / 8);
        c.Rect(-2.5, -12, 5, 6);
        c.Fill(pal::GOLD_SHADE);
        c.Restore();
      }
      c.Ellipse(16, 16, 8, 8);
      c.Fill(pal::GOLD);
      c.Ellipse(16, 16, 3, 3);
      c.Fill(pal::CLEAR);
      break;
    default:  // a homing missile: a white body, its seeker head and fins
      c.Box(6, 13, 17, 6, pal::WHITE);
      c.Box(6, 17, 17, 2, pal::METAL);
      c.Polygon({{23, 13}, {29, 16}, {23, 19}});
      c.Fill(pal::NAVY);
      c.Polygon({{6, 13}, {11, 13}, {5, 7}});
      c.Polygon({{6, 19}, {11, 19}, {5, 25}});
      c.Fill(pal::RED);
      c.Box(15, 12, 3, 8, pal::RED);
      break;
  }
  Finish(c);
}

// The item and skill icons as the screens lay them out: 14 points square
// from their corners (slots 15 points apart), the icon's drawing shrunk
// onto the picture with its outline inside.
constexpr PictureSize SMALL_ICON{14, 14};
template <typename DrawIcon>
void Shrunk(Canvas& c, int32_t k, DrawIcon draw) {
  // The icon's shapes keep to the cell's middle 26 pixels.
  constexpr double SPAN = 26;
  c.Save();
  c.Scale(SMALL_ICON.width / SPAN, SMALL_ICON.height / SPAN);
  c.Translate(-(CELL_SIZE - SPAN) / 2, -(CELL_SIZE - SPAN) / 2);
  draw(c, k);
  c.Restore();
}
void SmallIcon(Canvas& c, int32_t k) { Shrunk(c, k, Icon); }

// The lunch's icon, the item bank's frame after the sixteen designs: a
// lacquered lunch box seen from above, rice with a pickled plum on the
// left, rolled egg and greens on the right.
void LunchIcon(Canvas& c, int32_t) {
  c.RoundRect(4, 7, 24, 18, 3);
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
  c.Box(6, 9, 11, 14, pal::WHITE);
  c.Box(6, 20, 11, 3, pal::PAPER_SHADE);
  c.Ellipse(11.5, 15, 2.5, 2.5);
  c.Fill(pal::RED_SHADE);
  c.Box(18, 9, 8, 14, pal::PAINT_BLACK);
  c.Box(19, 10, 6, 5, pal::GOLD);
  c.Box(19, 14, 6, 1, pal::GOLD_SHADE);
  c.Ellipse(22, 19, 3, 2.5);
  c.Fill(pal::GREEN);
  c.Box(21, 18, 2, 1, pal::GREEN_SHADE);
  Finish(c);
}
// The rice-ball lunch: two rice balls wrapped in seaweed on a bamboo leaf.
void RiceBallIcon(Canvas& c, int32_t) {
  c.Polygon({{3, 22}, {16, 14}, {29, 20}, {16, 27}});
  c.Fill(pal::GREEN);
  c.ShadeEdges(pal::GREEN_SHADE, pal::OUTLINE);
  for (const double x : {11.0, 20.0}) {
    c.Polygon({{x - 6, 21}, {x, 8}, {x + 6, 21}});
    c.Fill(pal::WHITE);
    c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE);
    c.Box(static_cast<int32_t>(x) - 3, 16, 7, 5, pal::PAINT_BLACK);
  }
  Finish(c);
}

// The sandwich lunch: two triangles of bread, egg and greens between the
// slices.
void SandwichIcon(Canvas& c, int32_t) {
  for (const double x : {4.0, 15.0}) {
    c.Polygon({{x, 24}, {x + 6, 8}, {x + 13, 24}});
    c.Fill(pal::PAPER);
    c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE);
    c.Box(static_cast<int32_t>(x) + 3, 18, 7, 2, pal::GOLD);
    c.Box(static_cast<int32_t>(x) + 2, 20, 9, 1, pal::GREEN);
  }
  Finish(c);
}

// The sapphire's icon: the set's gem cut in blue.
void SapphireIcon(Canvas& c, int32_t) {
  Gem(c, Material{pal::BLUE, pal::BLUE_SHADE});
  Finish(c);
}

void SmallItemIcon(Canvas& c, int32_t k) {
  if (k == SAPPHIRE_ICON) {
    Shrunk(c, k, SapphireIcon);
  } else if (k == LUNCH_ICON) {
    Shrunk(c, k, LunchIcon);
  } else if (k == RICE_BALL_ICON) {
    Shrunk(c, k, RiceBallIcon);
  } else if (k == SANDWICH_ICON) {
    Shrunk(c, k, SandwichIcon);
  } else {
    SmallIcon(c, k);
  }
}
void SmallPartIcon(Canvas& c, int32_t frame) { Shrunk(c, frame, PartIcon); }

void Plate(Canvas& c, int32_t frame, int32_t inset);

// A part's plate under its icon, 14 points square from its corner: the
// plate of frame's material shrunk as the icons are.
void SmallPlate(Canvas& c, int32_t frame) {
  constexpr double SPAN = 28;
  c.Save();
  c.Scale(SMALL_ICON.width / SPAN, SMALL_ICON.height / SPAN);
  c.Translate(-(CELL_SIZE - SPAN) / 2, -(CELL_SIZE - SPAN) / 2);
  Plate(c, frame, 2);
  c.Restore();
}

// The slot under an icon, 14 points square from its corner: frame 0 an
// empty slot (a sunk well, lit from the top left so its shade is on the
// upper left), frame 1 the ground behind an item (raised paper); the later
// frames repeat them.
void IconSlot(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  c.RoundRect(0, 0, w, h, 2);
  c.Fill(pal::OUTLINE);
  if (frame % 2 == 0) {
    c.Box(1, 1, w - 2, h - 2, pal::PAPER_SHADE);
    c.Box(1, 1, w - 2, 1, pal::GREY_SHADE);
    c.Box(1, 1, 1, h - 2, pal::GREY_SHADE);
  } else {
    c.Box(1, 1, w - 2, h - 2, pal::PAPER);
    c.Box(2, 1, w - 4, 1, pal::WHITE);
    c.Box(1, h - 2, w - 2, 1, pal::PAPER_SHADE);
    c.Box(w - 2, 2, 1, h - 3, pal::PAPER_SHADE);
  }
}

// An icon's plate, its colour by the frame (the rarity of what it holds).
void Plate(Canvas& c, int32_t frame, int32_t inset) {
  const Material& m = MaterialOf(frame);
  c.RoundRect(inset, inset, 32 - 2 * inset, 32 - 2 * inset, 4);
  c.Fill(m.face);
  c.RoundRect(inset + 3, inset + 3, 26 - 2 * inset, 26 - 2 * inset, 2);
  c.Fill(pal::PAPER);
  c.ShadeEdges(m.shade, pal::OUTLINE, 2);
  Finish(c);
}

// A star, full on even frames and spent on odd ones.
// The quality star, gold (grey on odd frames), centred on its place: small
// enough that a row of them ten points apart stands clear on its plate.
constexpr PictureSize QUALITY_STAR{9, 9};
void StarFrames(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    Star(c, 4.5, 4.8, 4.2, pal::GOLD, pal::GOLD_SHADE);
  } else {
    Star(c, 4.5, 4.8, 4.2, pal::GREY, pal::GREY_SHADE);
  }
  Finish(c);
}

// A chest standing on its foot: the stage screens set it on a text row
// beside its count, level with the bell, and the prize ceremony lifts its
// lid. Frames 0 and 1 shut, 2 open (its lid thrown back, its inside dark),
// 3 the open chest's front alone, which the field map lays over what rises
// out of it. A locked chest carries a padlock while it is shut; a rare one
// is red with gold bands.
constexpr PictureSize CHEST{16, 14};
void Chest(Canvas& c, int32_t frame, bool locked, bool rare) {
  const Rgba face = rare ? pal::RED : pal::WOOD;
  const Rgba shade = rare ? pal::RED_SHADE : pal::WOOD_SHADE;
  const int32_t f = frame % 4;
  if (f <= 1) {
    c.RoundRect(1, 1, 14, 6, 2);
    c.Fill(shade);
  } else if (f == 2) {
    c.Polygon({{1, 6}, {15, 6}, {13, 1}, {3, 1}});
    c.Fill(shade);
    c.Box(3, 4, 10, 2, pal::OUTLINE);
  }
  c.Box(1, 6, 14, 7, face);
  c.Box(1, 10, 14, 3, shade);
  c.Box(1, 6, 14, 2, pal::GOLD);
  if (rare) c.Box(1, 11, 14, 1, pal::GOLD);
  c.Box(7, 6, 2, 4, pal::GOLD);
  if (locked && f <= 1) {
    // The padlock hangs on the clasp.
    c.Box(6, 6, 4, 1, pal::METAL_SHADE);
    c.Box(6, 6, 1, 3, pal::METAL_SHADE);
    c.Box(9, 6, 1, 3, pal::METAL_SHADE);
    c.Box(5, 8, 6, 4, pal::METAL);
    c.Box(5, 11, 6, 1, pal::METAL_SHADE);
    c.Box(7, 9, 2, 2, pal::OUTLINE);
  }
  Finish(c);
}

// The mark of a surprise (over a cell of the field map, beside an urgent
// quest's name): a red "!" on a small white badge with a red rim, centred
// on its place.
void SurpriseMark(Canvas& c, int32_t) {
  Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& l) { l.Ellipse(16, 16, 5.5, 5.5); });
  c.Ellipse(16, 16, 4, 4);
  c.Fill(pal::WHITE);
  Finish(c);
  c.Box(15, 12, 2, 5, pal::RED);
  c.Box(15, 18, 2, 2, pal::RED);
}

// Rank badges: one to four chevrons, gold from the fifth frame on.
void RankMark(Canvas& c, int32_t frame) {
  const int32_t n = frame % 4 + 1;
  const Material m = frame >= 4 ? Material{pal::GOLD, pal::GOLD_SHADE} : Material{pal::BLUE, pal::BLUE_SHADE};
  for (int32_t i = 0; i < n; ++i) {
    const double y = 8 + i * 5;
    c.Polygon({{7, y}, {16, y + 5}, {25, y}, {25, y + 3}, {16, y + 8}, {7, y + 3}});
  }
  c.Fill(m.face);
  c.ShadeEdges(m.shade, pal::OUTLINE);
  Finish(c);
}

// ---- marks ----------------------------------------------------------------------

void Word(Canvas& c, const std::string& letters, double y, double h, Rgba face) {
  const double w = 5, gap = 1.5;
  const double total = letters.size() * w + (letters.size() - 1) * gap;
  double x = 16 - total / 2;
  for (const char ch : letters) {
    Glyph(c, ch, x, y, w, h, 1.5, face);
    x += w + gap;
  }
}

// The "NEW" badge, standing from its top-left corner: a red plate with
// the word in white, laid on a grid of two-pixel dots. The screens draw it
// at two thirds from 15 points left of where a row's caption may begin, so
// the badge is narrow enough to end before a long caption; on a phone's
// screen each dot still shows as three pixels or more.
constexpr int32_t NEW_DOT = 2;
constexpr int32_t NEW_COLUMNS = 14;
constexpr std::array<const char*, 5> NEW_WORD{{
    "X..X.XXX.X...X",
    "XX.X.X...X...X",
    "X.XX.XX..X.X.X",
    "X..X.X...XX.XX",
    "X..X.XXX.X...X",
}};
constexpr int32_t NEW_MARGIN_X = 3;
constexpr int32_t NEW_MARGIN_Y = 2;
constexpr PictureSize NEW_MARK{NEW_COLUMNS * NEW_DOT + 2 * NEW_MARGIN_X, 5 * NEW_DOT + 2 * NEW_MARGIN_Y + 1};
void NewMark(Canvas& c, int32_t) {
  c.RoundRect(1, 1, NEW_MARK.width - 2, NEW_MARK.height - 2, 3);
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE, 2);
  Finish(c);
  DotText(c, NEW_WORD, NEW_MARGIN_X, NEW_MARGIN_Y, NEW_DOT, pal::WHITE);
}

// The word "MISS" on a grey puff.
void MissMark(Canvas& c, int32_t) {
  Cloud(c, 1, 6, 30, 20);
  Finish(c);
  Word(c, "MISS", 13, 8, pal::GREY_SHADE);
}

// A red cross.
void CrossMark(Canvas& c, int32_t) {
  c.MoveTo(9, 9);
  c.LineTo(23, 23);
  c.MoveTo(23, 9);
  c.LineTo(9, 23);
  c.Stroke(pal::RED, 4);
  Finish(c);
}

// It worked: a burst of twinkles over the bank's frames, a gold flash at
// the heart first, then six twinkles flying out and dwindling.
void SuccessMark(Canvas& c, int32_t frame) {
  constexpr int32_t kFrames = 16;
  const double t = static_cast<double>(frame % kFrames) / (kFrames - 1);
  c.Antialias(true);
  if (t < 0.4) Sparkle(c, 16, 16, 11 * (1 - t / 0.4) + 3, pal::GOLD);
  const double out = 4 + 10 * t;
  const double size = 5 * (1 - t) + 1.5;
  for (int32_t i = 0; i < 6; ++i) {
    const double a = i * 3.14159265358979 / 3 + 0.3;
    Sparkle(c, 16 + out * std::cos(a), 16 + out * std::sin(a), size, i % 2 == 0 ? pal::GOLD : pal::WHITE);
  }
}

// A gold balloon with "!", bobbing.
void Attention(Canvas& c, int32_t frame) {
  const double d = frame % 4 < 2 ? 0 : 1;
  c.Ellipse(16, 14 + d, 9, 9);
  c.Polygon({{13, 20 + d}, {19, 20 + d}, {14, 27 + d}});
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE, 2);
  Finish(c);
  Glyph(c, '!', 14, 7 + d, 4, 13, 2.5, pal::OUTLINE);
}

// The save mark: a box with an arrow into it.
void SaveMark(Canvas& c, int32_t) {
  c.RoundRect(7, 15, 18, 11, 2);
  c.Fill(pal::BLUE);
  c.Box(10, 18, 12, 5, pal::SKY_LOW);
  c.Polygon({{13, 4}, {19, 4}, {19, 10}, {23, 10}, {16, 17}, {9, 10}, {13, 10}});
  c.Fill(pal::GREEN);
  c.ShadeEdges(pal::GREEN_SHADE, pal::OUTLINE);
  Finish(c);
}

// A card in hand, 12 by 14 from its corner, its face by the card's type
// and light enough for the value's dark digit the screen lays on it.
constexpr PictureSize MINI_CARD{12, 14};

void MiniCard(Canvas& c, int32_t frame) {
  static const Rgba faces[][2] = {{pal::PAPER, pal::PAPER_SHADE},
                                  {pal::GOLD, pal::GOLD_SHADE},
                                  {pal::CLOUD, pal::CLOUD_SHADE},
                                  {pal::PAINT_PINK, pal::PAINT_PINK_SHADE}};
  const auto& face = faces[static_cast<size_t>(frame) % 4];
  c.RoundRect(0.5, 0.5, MINI_CARD.width - 1, MINI_CARD.height - 1, 2);
  c.Fill(face[0]);
  c.ShadeEdges(face[1], pal::OUTLINE);
  Finish(c);
}

// A reinforcement slot: a socket, empty then filled.
void Slot(Canvas& c, int32_t frame) {
  c.Ellipse(16, 16, 10, 10);
  c.Fill(pal::METAL_SHADE);
  c.Ellipse(16, 16, 6, 6);
  c.Fill(frame % 2 == 0 ? pal::ASPHALT_SHADE : pal::GREEN);
  Finish(c);
}

// The compatibility marks of an area: good (up), even (ring), poor (down).
void Compatibility(Canvas& c, int32_t frame) {
  switch (frame % 3) {
    case 0:
      c.Polygon({{16, 8}, {24, 22}, {8, 22}});
      c.Fill(pal::GREEN);
      break;
    case 1:
      c.Ellipse(16, 16, 7, 7);
      c.Fill(pal::GOLD);
      c.Ellipse(16, 16, 3, 3);
      c.Fill(pal::CLEAR);
      break;
    default:
      c.Polygon({{8, 10}, {24, 10}, {16, 24}});
      c.Fill(pal::RED);
      break;
  }
  Finish(c);
}

// The level plate of a part's icon, standing from its corner. The icon
// lays it at two thirds over its lower left corner and the level's digits
// (font 197, drawn the same way) seven points right of its corner, so the
// plate is drawn a point to one and a half pixels: "Lv" in white on navy,
// ten pixels square.
constexpr PictureSize LEVEL_PLATE{10, 10};
void LevelPlate(Canvas& c, int32_t) {
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& s) { s.Rect(0, 0, 10, 10); });
  Finish(c);
  c.Box(2, 2, 2, 6, pal::WHITE);
  c.Box(2, 6, 3, 2, pal::WHITE);
  c.Box(5, 4, 1, 2, pal::WHITE);
  c.Box(8, 4, 1, 2, pal::WHITE);
  c.Box(6, 6, 2, 2, pal::WHITE);
}

// A part's level after the plate: digits drawn a point to one and a half
// pixels like the plate, strokes two pixels thick so that they keep a
// pixel at two thirds; seven pixels a step, standing from their corners.
constexpr PictureSize LEVEL_DIGIT{7, 10};
void LevelDigit(Canvas& c, int32_t frame) {
  const char ch = frame < 10 ? static_cast<char>('0' + frame) : frame == 11 ? '+' : SignOf(frame);
  Glyph(c, ch, 1, 1, LEVEL_DIGIT.width - 2, LEVEL_DIGIT.height - 2, 2, pal::WHITE);
  Finish(c);
}

// A weapon's attribute mark over its icon's upper left corner, standing
// from its corner: a gold bolt on even frames, a bomb on odd ones.
constexpr PictureSize ARMS_MARK{8, 9};
void ArmsMark(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    c.Polygon({{5, 0}, {1, 5}, {3, 5}, {2, 9}, {7, 3}, {4, 3}, {6, 0}});
    c.Fill(pal::GOLD);
  } else {
    c.Ellipse(4, 5.5, 3.5, 3.5);
    c.Fill(pal::NAVY);
    c.Box(5, 1, 1, 1, pal::WOOD);
    c.Box(6, 0, 1, 1, pal::GOLD);
  }
  Finish(c);
}

// ---- shadows and effects --------------------------------------------------------

// A shadow on the ground; the screens darken through its shape, so only
// its outline matters. Wider with the frame.
void ShadowFrames(Canvas& c, int32_t frame) {
  c.Antialias(true);
  c.Ellipse(16, 16, 6 + frame % 16 * 0.6, 2.5 + frame % 16 * 0.15);
  c.Fill(pal::WithAlpha(pal::OUTLINE, 170));
}

// A puff of smoke or dust: three soft blobs of cloud that grow and thin
// over the frames, centred on the place. The runway's tyre smoke and dust
// scale and fade it further as it drifts; a finished work's poof and the
// lottery's dust play its frames.
void SmokePuff(Canvas& c, int32_t frame) {
  c.Antialias(true);
  const int32_t f = frame % 16;
  const double r = 3 + f * 0.6;
  const auto alpha = static_cast<uint8_t>(230 - f * 12);
  const auto rim = static_cast<uint8_t>(alpha * 3 / 4);
  struct Blob {
    double dx, dy, size;
  };
  for (const Blob& b : {Blob{-0.5, 0.3, 1.0}, Blob{0.6, 0.25, 0.8}, Blob{0.05, -0.45, 0.75}}) {
    const double x = 16 + b.dx * r, y = 16 + b.dy * r, br = r * b.size;
    c.Ellipse(x, y, br, br);
    c.FillRadial(x, y, br, {{0, pal::WithAlpha(pal::CLOUD, alpha)}, {0.6, pal::WithAlpha(pal::CLOUD_SHADE, rim)},
                            {1, pal::WithAlpha(pal::CLOUD_SHADE, 0)}});
  }
}

// A glow that grows over the frames and fades at its rim.
void Glow(Canvas& c, int32_t frame, Rgba colour) {
  c.Antialias(true);
  const double r = 6 + (frame % 8) * 1.2;
  c.Ellipse(16, 16, r, r);
  c.FillRadial(16, 16, r, {{0, pal::WithAlpha(pal::WHITE, 230)}, {0.4, pal::WithAlpha(colour, 200)},
                           {1, pal::WithAlpha(colour, 0)}});
}

// The wappens' aura, drawn over a person at the person's place (a
// standing one's feet): a halo round the figure standing on the place,
// clear at its middle so the figure shows through, its rim's gold
// pulsing over the frames.
constexpr PictureSize WAPPEN_AURA{24, 36};
void WappenAura(Canvas& c, int32_t frame) {
  c.Antialias(true);
  const auto rim = static_cast<uint8_t>(90 + 10 * (frame % 8 < 4 ? frame % 8 : 8 - frame % 8));
  c.Save();
  c.Translate(WAPPEN_AURA.width / 2.0, WAPPEN_AURA.height / 2.0);
  c.Scale(1, 1.5);
  c.Ellipse(0, 0, 11.5, 11.5);
  c.FillRadial(0, 0, 11.5, {{0, pal::WithAlpha(pal::GOLD, 0)}, {0.7, pal::WithAlpha(pal::GOLD, 24)},
                            {0.9, pal::WithAlpha(pal::GOLD, rim)}, {1, pal::WithAlpha(pal::GOLD, 0)}});
  c.Restore();
}

// The nozzle's flame, flickering.
void Flame(Canvas& c, int32_t frame) {
  const double len = 10 + (frame % 3) * 2;
  c.Polygon({{16, 12}, {16 - len, 16}, {16, 20}});
  c.Fill(pal::GOLD);
  c.Polygon({{16, 14}, {16 - len * 0.5, 16}, {16, 18}});
  c.Fill(pal::WHITE);
}

// A scorch mark on a hull.
void Scorch(Canvas& c, int32_t frame) {
  c.Antialias(true);
  c.Ellipse(16, 16, 5 + frame % 3, 4);
  c.Fill(pal::WithAlpha(pal::OUTLINE, 170));
  c.Ellipse(15, 15, 2, 2);
  c.Fill(pal::WithAlpha(pal::ASPHALT_SHADE, 200));
}

// The stamina label: a gold bolt on a navy pill, from its top left corner,
// the height of a caption, so it sits on a quest row's second line before
// the stamina cost's digits.
constexpr PictureSize STAMINA_LABEL{20, 9};

void Stamina(Canvas& c, int32_t) {
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& s) { s.RoundRect(1, 1, 18, 7, 3); });
  c.Polygon({{11, 2}, {8, 5}, {10, 5}, {9, 7}, {12, 4}, {10, 4}});
  c.Fill(pal::GOLD);
  Finish(c);
}

// ---- the aircraft card's gauges and figures --------------------------------------

// The durability gauge, every piece standing from its corner. Its frame
// (bank 67) is a box 12 rows high: frame 0 the left end and 2 the right
// one, two columns each, and 1 the trough the screens repeat between them.
// Its cells (bank 68) are laid into the trough two rows below the top, one
// cell a step: frames 0 to 3 a cell lost to damage, 2 to 5 columns wide,
// and 10 to 13 a sound cell of those widths, green, apart from the red of
// a low count; each cell's last column is in its shade, so the cells read
// apart.
constexpr int32_t DURABILITY_HEIGHT = 12;
constexpr int32_t DURABILITY_CELL_HEIGHT = DURABILITY_HEIGHT - 4;
constexpr int32_t DURABILITY_TROUGH = 8;

PictureSize DurabilityFrameSize(int32_t frame) {
  return {frame % 3 == 1 ? DURABILITY_TROUGH : 2, DURABILITY_HEIGHT};
}

void DurabilityFrame(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, pal::OUTLINE);
  c.Box(0, 1, w, h - 2, pal::ASPHALT_SHADE);
  switch (frame % 3) {
    case 0:
      // The rounded left end: its outer column, the corners clear.
      c.Box(0, 0, 1, h, pal::CLEAR);
      c.Box(0, 1, 1, h - 2, pal::OUTLINE);
      break;
    case 2:
      c.Box(w - 1, 0, 1, h, pal::CLEAR);
      c.Box(w - 1, 1, 1, h - 2, pal::OUTLINE);
      break;
    default:
      break;
  }
}

// The cell width a frame of bank 68 stands for, 2 to 5.
int32_t DurabilityCellWidth(int32_t frame) { return std::min(frame % 10, 3) + 2; }

PictureSize DurabilityCellSize(int32_t frame) { return {DurabilityCellWidth(frame), DURABILITY_CELL_HEIGHT}; }

void DurabilityCell(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  const bool sound = frame >= 10;
  const Rgba shade = sound ? pal::GREEN_SHADE : pal::ASPHALT_SHADE;
  c.Box(0, 0, w, h, sound ? pal::GREEN : pal::ASPHALT);
  if (sound) c.Box(0, 0, w, 1, pal::WHITE);
  c.Box(0, h - 2, w, 2, shade);
  c.Box(w - 1, 0, 1, h, shade);
}

// The payload line, every piece standing from its corner. The box behind
// it (bank 189), light paper under the line's blue name and dark weight
// change: frame 0 its left end and 2 its right one, three columns
// each, 1 the middle the screens repeat between them; the line's gauge
// lies three rows below the box's top and its numbers on the gauge. The
// gauge (bank 190): frame 0 its left end and 2 its right one, a column
// each, and 1 its trough; its bars (bank 191) one row inside it: frame 0
// the weapons' load, 1 the part about to be put on, 2 the load over the
// payload, 3 the parts' load.
constexpr int32_t PAYLOAD_BOX_HEIGHT = 20;
constexpr int32_t PAYLOAD_GAUGE_HEIGHT = 14;
constexpr int32_t PAYLOAD_BAR_HEIGHT = PAYLOAD_GAUGE_HEIGHT - 2;
constexpr int32_t PAYLOAD_PIECE = 8;

PictureSize PayloadBoxSize(int32_t frame) { return {frame % 3 == 1 ? PAYLOAD_PIECE : 3, PAYLOAD_BOX_HEIGHT}; }

void PayloadBox(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, pal::OUTLINE);
  c.Box(0, 1, w, h - 2, pal::PAPER);
  c.Box(0, 1, w, 1, pal::WHITE);
  c.Box(0, h - 3, w, 2, pal::PAPER_SHADE);
  const int32_t side = frame % 3;
  if (side == 1) return;
  // The rounded ends: the outer column and the corner pixels clear.
  const int32_t outer = side == 0 ? 0 : w - 1, inner = side == 0 ? 1 : w - 2;
  c.Box(outer, 0, 1, h, pal::CLEAR);
  c.Box(outer, 2, 1, h - 4, pal::OUTLINE);
  c.Box(inner, 0, 1, 1, pal::CLEAR);
  c.Box(inner, h - 1, 1, 1, pal::CLEAR);
  c.Box(inner, 1, 1, h - 2, pal::OUTLINE);
}

PictureSize PayloadGaugeSize(int32_t frame) {
  return {frame % 3 == 1 ? PAYLOAD_PIECE : 1, PAYLOAD_GAUGE_HEIGHT};
}

void PayloadGauge(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  if (frame % 3 != 1) {
    c.Box(0, 1, w, h - 2, pal::OUTLINE);
    return;
  }
  c.Box(0, 0, w, h, pal::OUTLINE);
  c.Box(0, 1, w, h - 2, pal::ASPHALT_SHADE);
}

void PayloadBar(Canvas& c, int32_t frame) {
  static constexpr std::array<Material, 4> BARS{{{pal::GOLD, pal::GOLD_SHADE},
                                                 {pal::GREEN, pal::GREEN_SHADE},
                                                 {pal::RED, pal::RED_SHADE},
                                                 {pal::BLUE, pal::BLUE_SHADE}}};
  const Material& m = BARS[static_cast<size_t>(frame % 4)];
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, m.face);
  c.Box(0, 0, w, 1, pal::WHITE);
  c.Box(0, h - 2, w, 2, m.shade);
}

// The fonts of small figures set on a gauge or a slot, standing from their
// corners: the durability's count, the payload line's weights and an
// effect's value. Frames 0 to 9 the digits, `pitch` wide with the outline
// inside the picture; the signs of frames 10 and 11 are the ones the line
// sets there, each a picture as wide as it needs.
enum class FigureSign { Colon, Point, Slash, Minus };

struct FigureFont {
  int32_t bank;
  int32_t pitch;
  int32_t height;
  int32_t stroke;  // two for a font the screens draw scaled down
  Rgba face;
  FigureSign sign10, sign11;
};

// A weight's decimal point stands right-aligned four columns past the
// whole number's end, two into the tenths' step: its dot fills the two
// columns between the digits, sharing their outlines.
constexpr int32_t POINT_WIDTH = 5;

int32_t SignWidth(FigureSign sign, int32_t pitch) { return sign == FigureSign::Point ? POINT_WIDTH : pitch; }

PictureSize FigureFontSize(int32_t frame, const FigureFont& font) {
  if (frame == 10) return {SignWidth(font.sign10, font.pitch), font.height};
  if (frame == 11) return {SignWidth(font.sign11, font.pitch), font.height};
  return {font.pitch, font.height};
}

void FigureFontFrame(Canvas& c, int32_t frame, const FigureFont& font) {
  const int32_t gw = c.Width() - 2, gh = font.height - 2, t = font.stroke;
  const FigureSign sign = frame == 10 ? font.sign10 : font.sign11;
  if (frame < 10 || frame > 11) {
    Glyph(c, frame < 10 ? static_cast<char>('0' + frame) : SignOf(frame), 1, 1, gw, gh, t, font.face);
  } else if (sign == FigureSign::Point) {
    c.Box(1, font.height - 1 - t, t, t, font.face);
  } else {
    const char ch = sign == FigureSign::Colon ? ':' : sign == FigureSign::Slash ? '/' : '-';
    Glyph(c, ch, 1, 1, gw, gh, t, font.face);
  }
  Finish(c);
}

constexpr std::array<FigureFont, 6> FIGURE_FONTS{{
    // An effect's value, right-aligned in its slot: '-' before a value
    // below zero, ':' after a multiplier.
    {29, 5, 7, 1, pal::GREEN, FigureSign::Colon, FigureSign::Minus},
    {30, 5, 7, 1, pal::RED, FigureSign::Colon, FigureSign::Minus},
    // The payload line's weights in tenths, drawn at two thirds: the slash
    // between the load and the payload, the decimal point.
    {192, 8, 10, 2, pal::WHITE, FigureSign::Slash, FigureSign::Point},
    {193, 8, 10, 2, pal::GOLD, FigureSign::Slash, FigureSign::Point},
    // The durability's count over the gauge's right end.
    {194, 6, 8, 1, pal::WHITE, FigureSign::Colon, FigureSign::Minus},
    {195, 6, 8, 1, pal::RED, FigureSign::Colon, FigureSign::Minus},
}};

// ---- a weapon's magazine -----------------------------------------------------------

constexpr PictureSize MAGAZINE_COLUMN{4, 14};
constexpr PictureSize MAGAZINE_ROUND{2, 1};

PictureSize MagazineGaugeSize(int32_t frame) { return frame % 3 == 0 ? MAGAZINE_COLUMN : MAGAZINE_ROUND; }

void MagazineGauge(Canvas& c, int32_t frame) {
  switch (frame % 3) {
    case 0:
      c.Box(0, 0, MAGAZINE_COLUMN.width, MAGAZINE_COLUMN.height, pal::OUTLINE);
      c.Box(1, 1, MAGAZINE_COLUMN.width - 2, MAGAZINE_COLUMN.height - 2, pal::NAVY_SHADE);
      break;
    case 1:
      c.Box(0, 0, MAGAZINE_ROUND.width, MAGAZINE_ROUND.height, pal::GOLD);
      c.Box(MAGAZINE_ROUND.width - 1, 0, 1, MAGAZINE_ROUND.height, pal::GOLD_SHADE);
      break;
    default:
      c.Box(0, 0, MAGAZINE_ROUND.width, MAGAZINE_ROUND.height, pal::GREY_SHADE);
      c.Box(MAGAZINE_ROUND.width - 1, 0, 1, MAGAZINE_ROUND.height, pal::ASPHALT_SHADE);
      break;
  }
}

// A technology's level bar under its name, from its corners: frame 0 the
// bar's frame, a trough of eight points a level between outline columns,
// as long as the content's highest level needs (nine points a level and
// the closing column; TECH_LEVELS is the longest list of level-ups in
// technology.txt); frame 1 a level's pip, eight points wide, which the
// screen lays a point inside the frame, nine points a level.
constexpr int32_t TECH_LEVELS = 3;
constexpr int32_t TECH_STEP = 9;
constexpr int32_t TECH_BAR_HEIGHT = 7;

PictureSize TechBarSize(int32_t frame) {
  if (frame % 2 == 0) return {TECH_STEP * TECH_LEVELS + 1, TECH_BAR_HEIGHT};
  return {TECH_STEP - 1, TECH_BAR_HEIGHT - 2};
}

void TechBar(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  if (frame % 2 == 0) {
    c.Box(0, 0, w, h, pal::OUTLINE);
    for (int32_t x = 1; x + TECH_STEP - 1 < w; x += TECH_STEP) c.Box(x, 1, TECH_STEP - 1, h - 2, pal::ASPHALT_SHADE);
    return;
  }
  c.Box(0, 0, w, h, pal::GOLD);
  c.Box(0, 0, w, 1, pal::WHITE);
  c.Box(0, h - 2, w, 2, pal::GOLD_SHADE);
}

// ---- the table ------------------------------------------------------------------

const Material GREEN_FILL{pal::GREEN, pal::GREEN_SHADE};
const Material RED_FILL{pal::RED, pal::RED_SHADE};
const Material BLUE_FILL{pal::BLUE, pal::BLUE_SHADE};

}  // namespace

std::vector<BankArt> CommonArt() {
  std::vector<BankArt> art{
      {1, [](Canvas& c, int32_t f) { FingerFrames(c, f, false); }},
      {2, [](Canvas& c, int32_t f) { FingerFrames(c, f, true); }},
      {61, FingerDownFrames},
      {3, BalloonBase},
      {4, BalloonMark},
      {6, TalkTail},
      {42, PushMark},
      {44, ScrollArrow},
      {46, TitleBar},
      {52, Scorch},
      {58, SmokePuff},
      {59, Flame},
      {60, [](Canvas& c, int32_t f) { Glow(c, f, pal::GOLD); }},
      {80, BulletMeter},
      {85, Slot},
      {87, ShadowFrames},
      {94, BalloonMark},
      {123, CrossMark},
      {124, MissMark},
      {140, SurpriseMark},
      {149, Compatibility},
      {150, RankMark},
      {154, SuccessMark},
      {156, [](Canvas& c, int32_t f) { Glow(c, f, pal::BLUE); }},
      {182, [](Canvas& c, int32_t f) { Plate(c, f, 6); }},
      {183, RankMark},
      {185, ShadowFrames},
      {204, SaveMark},
      {205, Pointer},
      {208, RiseArrow},
      {213, [](Canvas& c, int32_t f) { Glow(c, f, pal::GREEN); }},
      {215, Attention},
      {219, TransferIcon},
  };
  art.push_back(BankArt::Anchored(73, StarFrames, [](int32_t) { return QUALITY_STAR; },
                                  [](int32_t) { return PicturePoint{4, 4}; }));
  art.push_back(BankArt::Anchored(48, PageButton, [](int32_t) { return PAGE_BUTTON; }, PageButtonOrigin));
  art.push_back(BankArt::Anchored(97, MiniCard, [](int32_t) { return MINI_CARD; }, [](int32_t) { return PicturePoint{}; }));
  art.push_back(BankArt::Sized(8, CommonGauge, CommonGaugeSize));
  // The chests: the common one and the rare one, each plain and locked.
  const struct {
    int32_t bank;
    bool locked, rare;
  } chests[] = {{186, false, false}, {187, true, false}, {107, false, true}, {108, true, true}};
  for (const auto& chest : chests) {
    const bool locked = chest.locked, rare = chest.rare;
    art.push_back(BankArt::Sized(
        chest.bank, [locked, rare](Canvas& c, int32_t f) { Chest(c, f, locked, rare); },
        [](int32_t) { return CHEST; }, BankArt::Record::Standing));
  }
  art.push_back(BankArt::Anchored(91, SideBalloon, SideBalloonSize, [](int32_t) { return PicturePoint{0, 0}; }));
  art.push_back(BankArt::Anchored(207, WappenAura, [](int32_t) { return WAPPEN_AURA; },
                                  [](int32_t) { return PicturePoint{WAPPEN_AURA.width / 2, WAPPEN_AURA.height - 1}; }));
  art.push_back(BankArt::Anchored(15, NewMark, [](int32_t) { return NEW_MARK; },
                                  [](int32_t) { return PicturePoint{0, 0}; }));
  // The box's pieces: the edges as pictures of their own, run to a box's
  // length; the corners as cells.
  art.push_back({5, [](Canvas& c, int32_t f) { BoxEdge(c, f % 6); }, [](int32_t f) {
                   switch (f % 6) {
                     case 0:
                     case 2:
                       return PictureSize{32, EDGE_RUN};
                     case 4:
                     case 5:
                       return PictureSize{EDGE_RUN, 32};
                     default:
                       return PictureSize{};
                   }
                 }});
  // The red gauge.
  art.push_back({210, [](Canvas& c, int32_t f) { Gauge(c, f, RED_FILL); }});
  art.push_back(BankArt::Anchored(209, TechBar, TechBarSize, [](int32_t) { return PicturePoint{0, 0}; }));
  art.push_back(BankArt::Anchored(200, PhotoGauge, PhotoGaugeSize, [](int32_t) { return PicturePoint{0, 0}; }));
  // A weapon's magazine beside its icon, from their corners: frame 0 the
  // column, frames 1 and 2 a loaded and a spent round, stacked up it two
  // rows apart.
  art.push_back(BankArt::Anchored(166, MagazineGauge, MagazineGaugeSize, [](int32_t) { return PicturePoint{0, 0}; }));
  // The aircraft card's durability gauge and payload line, from their
  // corners.
  const auto fromCorner = [](int32_t) { return PicturePoint{0, 0}; };
  art.push_back(BankArt::Anchored(45, ScrollBar, ScrollBarSize, fromCorner));
  art.push_back(BankArt::Anchored(158, PubAuraLight, [](int32_t) { return PictureSize{AURA_LIGHT, AURA_LIGHT}; },
                                  fromCorner));
  art.push_back(BankArt::Anchored(162, PubAuraGauge, PubAuraSize, fromCorner));
  art.push_back(BankArt::Anchored(67, DurabilityFrame, DurabilityFrameSize, fromCorner));
  art.push_back(BankArt::Anchored(68, DurabilityCell, DurabilityCellSize, fromCorner));
  art.push_back(BankArt::Anchored(189, PayloadBox, PayloadBoxSize, fromCorner));
  art.push_back(BankArt::Anchored(190, PayloadGauge, PayloadGaugeSize, fromCorner));
  art.push_back(BankArt::Anchored(191, PayloadBar, [](int32_t) { return PictureSize{PAYLOAD_PIECE, PAYLOAD_BAR_HEIGHT}; },
                                  fromCorner));
  for (const FigureFont& font : FIGURE_FONTS) {
    art.push_back(BankArt::Anchored(
        font.bank, [font](Canvas& c, int32_t f) { FigureFontFrame(c, f, font); },
        [font](int32_t f) { return FigureFontSize(f, font); }, fromCorner));
  }
  // The energy and spec gauges, from their corners.
  const struct {
    int32_t bank, trackFrame;
    Material fill;
  } slimGauges[] = {{56, 1, BLUE_FILL}, {57, 2, GREEN_FILL}};
  for (const auto& gauge : slimGauges) {
    const int32_t track = gauge.trackFrame;
    const Material m = gauge.fill;
    art.push_back(BankArt::Anchored(
        gauge.bank, [track, m](Canvas& c, int32_t f) { SlimGauge(c, f, track, m); },
        [track](int32_t f) { return SlimGaugeSize(f, track); }, [](int32_t) { return PicturePoint{0, 0}; }));
  }
  for (const NumberFont& font : NumberFonts()) {
    art.push_back(BankArt::Anchored(
        font.bank, [font](Canvas& c, int32_t f) { NumberFontFrame(c, f, font); },
        [font](int32_t f) { return NumberFontSize(f, font); }, fromCorner));
  }
  art.push_back(BankArt::Anchored(24, MoneyShine, [](int32_t) { return MONEY_SHINE; },
                                  [](int32_t) { return MONEY_SHINE_ORIGIN; }));
  art.push_back(BankArt::Anchored(217, MiniClockFrame, MiniClockSize, fromCorner));
  // The status bars' fonts, captions and marks, pictures of their own size
  // standing from their corners (the archive's `tiles`).
  for (const PitchFont& font : BAR_FONTS) {
    const PictureSize size{font.pitch, font.height};
    art.push_back(BankArt::Sized(font.bank, [font](Canvas& c, int32_t f) { PitchFontFrame(c, f, font); },
                                 [size](int32_t) { return size; }));
  }
  for (const ValueFont& font : VALUE_FONTS) {
    const PictureSize size{font.pitch, font.height};
    art.push_back(BankArt::Anchored(
        font.bank, [font](Canvas& c, int32_t f) { ValueFontFrame(c, f, font); }, [size](int32_t) { return size; },
        [](int32_t) { return PicturePoint{0, 0}; }));
  }
  // The item and skill icons and the slot under them, from their corners.
  const auto corner = [](int32_t) { return PicturePoint{0, 0}; };
  art.push_back(BankArt::Anchored(77, SortieFontFrame, [](int32_t) { return SORTIE_FONT; }, corner));
  const auto iconSize = [](int32_t) { return SMALL_ICON; };
  art.push_back(BankArt::Anchored(9, SmallItemIcon, iconSize, corner));
  art.push_back(BankArt::Anchored(70, [](Canvas& c, int32_t f) { SmallIcon(c, f + 3); }, iconSize, corner));
  art.push_back(BankArt::Anchored(104, IconSlot, iconSize, corner));
  // The parts' icons and the plates under them, laid out as the items'.
  art.push_back(BankArt::Anchored(71, SmallPartIcon, iconSize, corner));
  art.push_back(BankArt::Anchored(72, SmallPlate, iconSize, corner));
  // A part icon's attribute mark and level plate, laid over the icon from
  // its corner.
  art.push_back(BankArt::Anchored(76, ArmsMark, [](int32_t) { return ARMS_MARK; }, corner));
  art.push_back(BankArt::Anchored(196, LevelPlate, [](int32_t) { return LEVEL_PLATE; }, corner));
  art.push_back(BankArt::Anchored(197, LevelDigit, [](int32_t) { return LEVEL_DIGIT; }, corner));
  // A special effect's slot: its cell of 31 by 14 points from the corner,
  // the effect's icon at the cell's left and its value set at the right end.
  art.push_back(BankArt::Anchored(74, [](Canvas& c, int32_t f) { SmallIcon(c, f + 5); }, iconSize, corner));
  art.push_back(BankArt::Anchored(75, IconSlot, [](int32_t) { return PictureSize{31, 14}; }, corner));
  // The stamina label, from its corner like the level caption.
  art.push_back(BankArt::Anchored(152, Stamina, [](int32_t) { return STAMINA_LABEL; }, corner));
  const auto sized = [&art](int32_t bank, BankArt::Draw draw, PictureSize size) {
    art.push_back(BankArt::Sized(bank, std::move(draw), [size](int32_t) { return size; }));
  };
  sized(10, LevelCaption, LEVEL_CAPTION);
  sized(37, LevelCaption, LEVEL_CAPTION);  // the caption the Chinese build centres by its height
  sized(66, ExpLabel, EXP_LABEL);          // its picture stands alone as texture 61 too
  sized(117, TypeIcon, TYPE_ICON);
  sized(218, BoostMark, BOOST_MARK);
  sized(223, ArenaMark, ARENA_MARK);
  sized(202, CounterPlate, POINT_PLATE);
  sized(203, CounterPlate, MEDAL_PLATE);
  art.push_back(BankArt::Sized(
      145,
      [](Canvas& c, int32_t f) {
        if (f == 1) {
          MedalPictograph(c);
        } else {
          MedalMark(c, f);
        }
      },
      [](int32_t f) { return f == 1 ? MEDAL_PICTOGRAPH : MEDAL_MARK; }));
  sized(106, PointMark, POINT_MARK);
  sized(211, MedalPlus, MEDAL_PLUS);
  return art;
}

}  // namespace democontent::art
