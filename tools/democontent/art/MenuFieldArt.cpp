// The banks the field and stage lists draw, by archive: the stage route's
// points and cursor, the trophy of a cleared stage, the challenge tickets
// and the closed field's shutter with its word, the new stage's letters,
// the bell, and the mini map's pieces: its frame, the land of each
// landform, the route chips, the event markers, the rescue target's marker
// and the special chips, each a small piece standing from its top left
// corner on the point the screen gives it (the route's point, cursor and
// trophy centred on theirs, the bell on its foot); of the common set, the
// arena row's word.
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

// A mini map cell: 7 by 6 points.
constexpr PictureSize MAP_CELL{7, 6};

// The land of landform f: its ground tone with a darker fleck, so that the
// grid of cells reads as ground, not as tiles.
void Land(Canvas& c, int32_t frame) {
  static const Rgba tones[][2] = {
      {pal::GRASS, pal::GRASS_SHADE},     {pal::PAPER, pal::PAPER_SHADE},   {pal::RED_SHADE, pal::WOOD_SHADE},
      {pal::CLOUD, pal::CLOUD_SHADE},     {pal::SEA, pal::SEA_SHADE},       {pal::HIDE_MOSS, pal::HIDE_MOSS_SHADE},
      {pal::GREEN, pal::GREEN_SHADE},     {pal::GREEN_SHADE, pal::HIDE_MOSS_SHADE},
      {pal::ASPHALT, pal::ASPHALT_SHADE}, {pal::NAVY, pal::NAVY_SHADE},
  };
  const auto& tone = tones[static_cast<size_t>(frame) % 10];
  c.Box(0, 0, MAP_CELL.width, MAP_CELL.height, tone[0]);
  c.Box(1 + frame % 3, 2 + frame % 2, 2, 1, tone[1]);
}

// A route chip: a paved square inside the cell, light once discovered
// (frame 0), grey before (frame 1).
void RouteChip(Canvas& c, int32_t frame) {
  const bool seen = frame == 0;
  c.Box(1, 1, 5, 4, pal::OUTLINE);
  c.Box(2, 1, 4, 3, seen ? pal::PAPER : pal::GREY);
  c.Box(2, 4, 4, 0, seen ? pal::PAPER_SHADE : pal::GREY_SHADE);
}

// The event markers over a route chip: the start's arrow by its direction
// (frames 0 to 3: up, right, down, left), the goal's flag (4), the town's
// roof (5), the treasure (6) and the rescue target (7).
void EventMarker(Canvas& c, int32_t frame) {
  switch (frame) {
    case 0: c.Polygon({{3.5, 0}, {7, 4}, {0, 4}}); break;
    case 1: c.Polygon({{7, 3}, {2, 0}, {2, 6}}); break;
    case 2: c.Polygon({{3.5, 6}, {7, 2}, {0, 2}}); break;
    case 3: c.Polygon({{0, 3}, {5, 0}, {5, 6}}); break;
    case 4:
      c.Box(1, 0, 1, 6, pal::OUTLINE);
      c.Box(2, 0, 4, 3, pal::RED);
      return;
    case 5:
      c.Polygon({{3.5, 0}, {7, 3}, {0, 3}});
      c.Fill(pal::RED);
      c.Box(1, 3, 5, 3, pal::PAPER);
      c.Box(3, 4, 1, 2, pal::WOOD_SHADE);
      return;
    case 6:
      c.Box(1, 1, 5, 4, pal::WOOD);
      c.Box(1, 2, 5, 1, pal::GOLD);
      return;
    default:
      c.Ellipse(3.5, 3, 2.5, 2.5);
      c.Fill(pal::BLUE);
      c.Outline(pal::OUTLINE);
      return;
  }
  c.Fill(pal::GOLD);
  c.Outline(pal::OUTLINE);
}

// The special chips: a checkpoint's post, blue before it is passed
// (frame 0) and green after (frame 1), and the last goal's star.
void SpecialChip(Canvas& c, int32_t frame) {
  if (frame >= 2) {
    Star(c, 3.5, 3, 3, pal::GOLD, pal::GOLD_SHADE);
    return;
  }
  c.Box(3, 0, 1, 6, pal::OUTLINE);
  c.Box(1, 0, 5, 3, frame == 0 ? pal::BLUE : pal::GREEN);
}

// The mini map's frame: corners 0 to 3 (top left, top right, bottom left,
// bottom right) three points square, the left and right edges (4, 5)
// three wide and the top and bottom edges (6, 7) three high, stretched
// along the map by the screen. A navy rim with a blue line inside.
constexpr int32_t RIM = 3;

PictureSize FrameSize(int32_t frame) {
  if (frame < 4) return {RIM, RIM};
  return frame < 6 ? PictureSize{RIM, 1} : PictureSize{1, RIM};
}

void MapFrame(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, pal::NAVY);
  // The blue line runs along the side that faces the map.
  const bool left = frame == 0 || frame == 2 || frame == 5;
  const bool top = frame == 0 || frame == 1 || frame == 7;
  if (frame != 6 && frame != 7) c.Box(left ? 0 : w - 1, 0, 1, h, pal::BLUE);
  if (frame != 4 && frame != 5) c.Box(0, top ? 0 : h - 1, w, 1, pal::BLUE);
  if (frame < 4) c.Box(left ? 0 : w - 1, top ? 0 : h - 1, 1, 1, pal::OUTLINE);
}

// A stage's point on the route (frame 0): a round gold stud; the dots
// between points (frame 1): a small one. Centred on the route's line.
void RoutePoint(Canvas& c, int32_t frame) {
  const double cx = c.Width() / 2.0, cy = c.Height() / 2.0;
  if (frame == 0) {
    c.Ellipse(cx, cy, 6.5, 6.5);
    c.Fill(pal::GOLD);
    c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
    c.Outline(pal::OUTLINE);
    c.Box(static_cast<int32_t>(cx) - 2, static_cast<int32_t>(cy) - 4, 3, 1, pal::WHITE);
  } else {
    c.Ellipse(cx, cy, 2, 2);
    c.Fill(pal::PAPER);
    c.Outline(pal::OUTLINE);
  }
}

// The cursor over the chosen point: a red arrow pointing down, bobbing a
// point between its two frames.
void RouteCursor(Canvas& c, int32_t frame) {
  const double cx = c.Width() / 2.0;
  const double top = c.Height() / 2.0 - 6 + frame % 2;
  c.Polygon({{cx - 5, top}, {cx + 5, top}, {cx, top + 6}});
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
  c.Outline(pal::OUTLINE);
}

// The trophy of a cleared stage by its exploration: bronze (0), silver (1)
// and gold (2) cups.
void Trophy(Canvas& c, int32_t frame) {
  static const Rgba tones[][2] = {
      {pal::WOOD, pal::WOOD_SHADE}, {pal::METAL, pal::METAL_SHADE}, {pal::GOLD, pal::GOLD_SHADE}};
  const auto& tone = tones[static_cast<size_t>(frame) % 3];
  const int32_t cx = c.Width() / 2, cy = c.Height() / 2;
  Piece(c, tone[0], tone[1], [cx, cy](Canvas& s) {
    s.Polygon({{cx - 4.0, cy - 5.0}, {cx + 4.0, cy - 5.0}, {cx + 2.0, cy + 0.0}, {cx - 2.0, cy + 0.0}});
  });
  c.Box(cx - 1, cy, 2, 3, tone[1]);
  c.Box(cx - 3, cy + 3, 6, 2, tone[0]);
  Finish(c);
}

// A challenge ticket, 14 by 10 from its corner: an empty stub (frame 0) or
// a gold ticket held (frame 1).
constexpr PictureSize TICKET{14, 10};

void Ticket(Canvas& c, int32_t frame) {
  const bool held = frame == 1;
  Piece(c, held ? pal::GOLD : pal::GREY, held ? pal::GOLD_SHADE : pal::GREY_SHADE,
        [](Canvas& s) { s.RoundRect(1, 1, TICKET.width - 2, TICKET.height - 2, 2); });
  Finish(c);
  c.Box(9, 2, 1, TICKET.height - 4, held ? pal::GOLD_SHADE : pal::GREY_SHADE);
}

// The shutter over a closed challenge field's bar, as long and high as the
// bar: slats of metal with a hazard band at the foot.
constexpr PictureSize SHUTTER{182, 20};

void Shutter(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, pal::METAL_SHADE);
  for (int32_t y = 1; y < h - 4; y += 3) c.Box(1, y, w - 2, 2, pal::METAL);
  for (int32_t x = 0; x < w; x += 8) c.Box(x, h - 4, 4, 3, pal::GOLD);
  c.Box(0, h - 1, w, 1, pal::OUTLINE);
  c.Box(0, 0, w, 1, pal::OUTLINE);
}

// A word the screen draws at half its size, lettered a pixel a point with
// a pixel of margin for its outline.
PictureSize HalfWord(const std::string& word) {
  const auto n = static_cast<int32_t>(word.size());
  return {2 * (n * (PIXEL_LETTER_W + 1) - 1 + 2), 2 * (PIXEL_LETTER_H + 2)};
}

void HalfWordArt(Canvas& c, const std::string& word, Rgba face) {
  HalfScaled(c, [&](Canvas& h) {
    PixelWord(h, word, 1, 1, 1, face);
    Finish(h);
  });
}

// The new stage's letters, one a frame: N, E, W, then S, T, A, G, E, gold
// capitals the screen zooms in one by one.
constexpr const char* NEW_STAGE = "NEWSTAGE";
constexpr int32_t NEW_STAGE_DOT = 2;
constexpr PictureSize NEW_LETTER{PIXEL_LETTER_W * NEW_STAGE_DOT + 2, PIXEL_LETTER_H * NEW_STAGE_DOT + 2};

void NewStageLetter(Canvas& c, int32_t frame) {
  const std::string letter(1, NEW_STAGE[static_cast<size_t>(frame) % 8]);
  PixelWord(c, letter, 1, 1, NEW_STAGE_DOT, pal::GOLD);
  c.Box(1, 1 + (PIXEL_LETTER_H - 1) * NEW_STAGE_DOT, PIXEL_LETTER_W * NEW_STAGE_DOT, 1, pal::GOLD_SHADE);
  Finish(c);
}

// The word over a closed field's shutter.
const std::string CLOSED_WORD = "CLOSED";

void ClosedWord(Canvas& c, int32_t) { HalfWordArt(c, CLOSED_WORD, pal::RED); }

// The arena row's word, centred on the bar's middle.
const std::string ARENA_WORD = "ARENA";

void ArenaWord(Canvas& c, int32_t) { HalfWordArt(c, ARENA_WORD, pal::WHITE); }

// The bell of the bell screens, 14 by 14 standing on its foot: a gold
// bell with its clapper under the rim.
constexpr PictureSize BELL{14, 14};

void Bell(Canvas& c, int32_t) {
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) {
    s.Polygon({{4, 3}, {10, 3}, {11, 9}, {13, 11}, {1, 11}, {3, 9}});
  });
  c.Box(6, 1, 2, 2, pal::GOLD_SHADE);
  c.Box(6, 11, 2, 2, pal::WOOD_SHADE);
  Finish(c);
  c.Box(5, 4, 1, 4, pal::WHITE);
}

// The rescue target's marker over a route chip: a red cross that pulses
// over its three frames.
void RescueMarker(Canvas& c, int32_t frame) {
  const Rgba face = frame % 3 == 1 ? pal::WHITE : pal::RED;
  const Rgba core = frame % 3 == 2 ? pal::WHITE : pal::RED_SHADE;
  c.Box(2, 0, 3, 5, face);
  c.Box(0, 1, 7, 3, face);
  c.Box(3, 1, 1, 3, core);
  c.Box(1, 2, 5, 1, core);
}

// A piece of size standing from its top left corner.
BankArt Corner(int32_t bank, BankArt::Draw draw, BankArt::Size size) {
  return BankArt::Anchored(bank, std::move(draw), std::move(size), [](int32_t) { return PicturePoint{0, 0}; });
}

BankArt Cell(int32_t bank, BankArt::Draw draw) {
  return Corner(bank, std::move(draw), [](int32_t) { return MAP_CELL; });
}

}  // namespace

std::vector<BankArt> MenuFieldArt(const std::string& archive) {
  if (archive == "com") {
    const PictureSize arena = HalfWord(ARENA_WORD);
    return {BankArt::Anchored(
        222, ArenaWord, [arena](int32_t) { return arena; },
        [arena](int32_t) { return PicturePoint{arena.width / 2, arena.height / 2}; })};
  }
  if (archive != "game") return {};
  const PictureSize closed = HalfWord(CLOSED_WORD);
  return {
      BankArt::Anchored(67, Bell, [](int32_t) { return BELL; }, [](int32_t) { return PicturePoint{BELL.width / 2, BELL.height}; }),
      Cell(79, RescueMarker),
      Corner(84, NewStageLetter, [](int32_t) { return NEW_LETTER; }),
      Corner(92, ClosedWord, [closed](int32_t) { return closed; }),
      BankArt(38, RouteCursor),
      BankArt(39, RoutePoint),
      BankArt(42, Trophy),
      Corner(63, MapFrame, FrameSize),
      Cell(64, RouteChip),
      Cell(65, Land),
      Cell(68, EventMarker),
      Cell(83, SpecialChip),
      Corner(91, Shutter, [](int32_t) { return SHUTTER; }),
      Corner(110, Ticket, [](int32_t) { return TICKET; }),
  };
}

}  // namespace democontent::art
