// The base's pictures the screens draw by bank: the pub's seats, drinks,
// quest board and papers, present box, the three layers of its distant
// view, the distant objects of its sea view and the pieces drawn with its
// special guests, the room with its counter, the tables, chairs and
// stools its people sit at, its fountain, plants and lamps, and the
// decoration pack's medals, ribbons,
// show case and the shine over it. Banks the rooms take from their table
// rows keep the neutral frame.

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// ---- pub ----------------------------------------------------------------

// A seat: A a round stool, B a chair with a back; frame 1 a little
// brighter (the touch highlight blinks between them).
void Seat(Canvas& c, int32_t frame, bool chair) {
  const Rgba wood = frame % 2 == 0 ? pal::WOOD : Rgba{196, 142, 96, 255};
  if (chair) {
    c.Box(9, 6, 3, 16, pal::WOOD_SHADE);
    c.RoundRect(9, 6, 14, 4, 1);
    c.Fill(wood);
  }
  c.Box(11, 20, 2, 9, pal::WOOD_SHADE);
  c.Box(20, 20, 2, 9, pal::WOOD_SHADE);
  c.Ellipse(16, 19, 8, 3);
  c.Fill(chair ? pal::RED : wood);
  c.ShadeEdges(chair ? pal::RED_SHADE : pal::WOOD_SHADE, pal::OUTLINE);
  Finish(c);
}

// A drink held at the bar: frames 2 and 3 the glass on either side of the
// drinker (frame 0 the same glass); `kind` its contents. Frame 1, shown
// while the drinker lifts the glass to the mouth (the drinking people
// hold it there), leaves only its wet ring on the table.
void Drink(Canvas& c, int32_t frame, int32_t kind) {
  constexpr std::array<Rgba, 4> CONTENTS{pal::GOLD, pal::RED, pal::PAPER, pal::GREEN};
  const Rgba fill = CONTENTS[static_cast<size_t>(kind % 4)];
  const int32_t x = frame == 3 ? 9 : 17;
  if (frame == 1) {
    c.Ellipse(x + 3, 23, 4, 1.5);
    c.Fill(pal::PAPER_SHADE);
    Finish(c);
    return;
  }
  c.Box(x, 16, 6, 8, pal::WithAlpha(pal::SKY_LOW, 255));
  c.Box(x + 1, 18, 4, 5, fill);
  if (kind % 4 == 0) c.Box(x, 14, 6, 2, pal::WHITE);  // a head of froth
  if (kind % 2 == 0) c.Box(frame == 3 ? x - 2 : x + 6, 18, 2, 4, pal::SKY_LOW);  // a handle
  Finish(c);
}

// A pot of paint and its brush, beside the painter.
void PaintPot(Canvas& c, int32_t) {
  c.RoundRect(10, 18, 12, 10, 2);
  c.Fill(pal::METAL);
  c.ShadeEdges(pal::METAL_SHADE, pal::OUTLINE);
  c.Box(10, 18, 12, 3, pal::RED);
  c.Polygon({{18, 8}, {20, 8}, {19, 19}, {18, 19}});
  c.Fill(pal::WOOD);
  c.Box(17, 6, 4, 3, pal::RED);
  Finish(c);
}

// A song over a guest's head: a bubble with a note, the note bobbing.
void Humming(Canvas& c, int32_t frame) {
  c.Ellipse(16, 12, 9, 7);
  c.Fill(pal::WHITE);
  c.Polygon({{12, 17}, {16, 18}, {11, 23}});
  c.Fill(pal::WHITE);
  const int32_t dy = frame % 2;
  c.Ellipse(14, 15 - dy, 2, 1.5);
  c.Fill(pal::NAVY);
  c.Box(15, 8 - dy, 1, 7, pal::NAVY);
  c.Box(16, 8 - dy, 3, 1, pal::NAVY);
  Finish(c);
}

// The guests drawn whole instead of a person: a round robot, a big bear
// in a waistcoat and a bird in a bow tie; frame 1 blinks.
void Robot(Canvas& c, int32_t frame) {
  c.Box(12, 26, 3, 4, pal::METAL_SHADE);
  c.Box(17, 26, 3, 4, pal::METAL_SHADE);
  c.Ellipse(16, 19, 8, 8);
  c.Fill(pal::METAL);
  c.ShadeEdges(pal::METAL_SHADE, pal::OUTLINE);
  c.RoundRect(10, 14, 12, 6, 2);
  c.Fill(pal::NAVY_SHADE);
  const Rgba eye = frame % 2 == 0 ? pal::SKY_LOW : pal::NAVY_SHADE;
  c.Box(12, 16, 2, 2, eye);
  c.Box(18, 16, 2, 2, eye);
  c.Box(15, 6, 2, 5, pal::METAL_SHADE);
  c.Box(14, 4, 4, 2, pal::RED);
  Finish(c);
}

void Bear(Canvas& c, int32_t frame) {
  c.Ellipse(9, 6, 3, 3);
  c.Ellipse(23, 6, 3, 3);
  c.Ellipse(16, 11, 8, 7);
  c.Fill(pal::WOOD);
  c.RoundRect(7, 16, 18, 14, 6);
  c.Fill(pal::WOOD);
  c.Box(10, 18, 12, 9, pal::GREEN);
  c.Box(15, 18, 2, 9, pal::GREEN_SHADE);
  c.ShadeEdges(pal::WOOD_SHADE, pal::OUTLINE);
  c.Ellipse(16, 13, 3, 2);
  c.Fill(pal::PAPER);
  c.Box(15, 12, 2, 1, pal::OUTLINE);
  const int32_t eye = frame % 2 == 0 ? 2 : 1;
  c.Box(12, 9, 2, eye, pal::OUTLINE);
  c.Box(18, 9, 2, eye, pal::OUTLINE);
  Finish(c);
}

void Bird(Canvas& c, int32_t frame) {
  c.Box(13, 27, 2, 3, pal::GOLD_SHADE);
  c.Box(18, 27, 2, 3, pal::GOLD_SHADE);
  c.Ellipse(16, 19, 7, 9);
  c.Fill(pal::BLUE);
  c.ShadeEdges(pal::BLUE_SHADE, pal::OUTLINE);
  c.Ellipse(16, 21, 4, 6);
  c.Fill(pal::PAPER);
  c.Polygon({{16, 13}, {22, 14}, {16, 16}});
  c.Fill(pal::GOLD);
  c.Box(12, 11, 2, frame % 2 == 0 ? 2 : 1, pal::OUTLINE);
  c.Polygon({{12, 18}, {16, 19}, {12, 21}});
  c.Polygon({{20, 18}, {16, 19}, {20, 21}});
  c.Fill(pal::RED);
  Finish(c);
}

// The quest board's papers: frame 0 a plain request, 1 an important one
// with a red band.
void QuestPaper(Canvas& c, int32_t frame) {
  c.Rect(11, 10, 10, 12);
  c.Fill(pal::PAPER);
  c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE);
  if (frame % 2 == 1) c.Box(12, 11, 8, 3, pal::RED);
  c.Box(13, 16, 6, 1, pal::GREY_SHADE);
  c.Box(13, 18, 5, 1, pal::GREY_SHADE);
  c.Ellipse(16, 10, 1.5, 1.5);
  c.Fill(pal::GOLD_SHADE);
  Finish(c);
}

// The present box beside a resident, its bow lifting on odd frames.
void PresentBox(Canvas& c, int32_t frame) {
  const int32_t lift = frame % 2;
  c.Rect(10, 16, 12, 10);
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
  c.Box(15, 16, 2, 10, pal::GOLD);
  c.Polygon({{16, 15.0 - lift}, {11, 11.0 - lift}, {12, 16}});
  c.Polygon({{16, 15.0 - lift}, {21, 11.0 - lift}, {20, 16}});
  c.Fill(pal::GOLD);
  Finish(c);
}

// The distant objects of the sea view, drawn facing left; the right-facing
// banks are their mirror images. Far scenery is outlined in its own shade.
void Mirrored(Canvas& c, bool right, const std::function<void(Canvas&)>& draw) {
  c.Save();
  if (right) {
    c.Translate(32, 0);
    c.Scale(-1, 1);
  }
  draw(c);
  c.Restore();
}

void Boat(Canvas& c, int32_t, bool right) {
  Mirrored(c, right, [](Canvas& k) {
    k.Polygon({{8, 18}, {26, 18}, {23, 22}, {10, 22}});
    k.Fill(pal::PAPER);
    k.Box(14, 14, 7, 4, pal::BLUE);
    k.Box(10, 21, 14, 1, pal::PAPER_SHADE);
  });
  c.Outline(pal::SEA_SHADE);
}

// Frames 2k and 2k + 1 for helicopter k + 1 (its body colour): the rotor
// across, then turned.
void Heli(Canvas& c, int32_t frame, bool right) {
  constexpr std::array<Rgba, 3> BODY{pal::RED, pal::GOLD, pal::GREEN};
  const Rgba body = BODY[static_cast<size_t>((frame / 2) % 3)];
  const bool turned = frame % 2 == 1;
  Mirrored(c, right, [&](Canvas& k) {
    k.Ellipse(13, 17, 5, 3.5);
    k.Fill(body);
    k.Box(17, 16, 9, 2, body);
    k.Box(25, 14, 1, 4, pal::GREY_SHADE);
    k.Box(11, 16, 3, 2, pal::SKY_LOW);
    k.Box(12, 12, 1, 2, pal::GREY_SHADE);
    k.Box(turned ? 9 : 4, 11, turned ? 8 : 18, 1, pal::GREY_SHADE);
    k.Box(9, 21, 9, 1, pal::GREY_SHADE);
  });
  c.Outline(pal::GREY_SHADE);
}

// Frames 2k and 2k + 1 for aeroplane k + 4: level, then nose up.
void Plane(Canvas& c, int32_t frame, bool right) {
  constexpr std::array<Rgba, 3> BODY{pal::PAPER, pal::BLUE, pal::GOLD};
  const Rgba body = BODY[static_cast<size_t>((frame / 2) % 3)];
  const double tilt = frame % 2 == 1 ? -0.25 : 0;
  Mirrored(c, right, [&](Canvas& k) {
    k.Translate(16, 16);
    k.Rotate(tilt);
    k.Translate(-16, -16);
    k.Polygon({{5, 16}, {8, 14}, {26, 14}, {27, 17}, {8, 18}});
    k.Fill(body);
    k.Polygon({{22, 14}, {25, 9}, {27, 9}, {26, 14}});
    k.Polygon({{13, 16}, {19, 16}, {17, 20}, {14, 20}});
    k.Fill(pal::METAL_SHADE);
    k.Box(8, 15, 2, 1, pal::SKY_LOW);
  });
  c.Outline(pal::METAL_SHADE);
}

// A whale's back in the sea: frames 0 and 1 it rolls, 2 it spouts.
void Whale(Canvas& c, int32_t frame, bool right) {
  Mirrored(c, right, [&](Canvas& k) {
    k.Ellipse(15, 21 + (frame == 1 ? 1 : 0), 9, 3.5);
    k.Fill(pal::NAVY);
    k.Polygon({{23, 20}, {28, 16}, {27, 21}});
    k.Fill(pal::NAVY);
    k.Box(7, 23, 17, 1, pal::SEA_SHADE);
    if (frame == 2) {
      k.Box(11, 12, 1, 6, pal::CLOUD);
      k.Box(9, 11, 5, 1, pal::CLOUD);
    }
  });
  c.Outline(pal::NAVY_SHADE);
}

// A yacht, its sail leaning a little on odd frames.
void Yacht(Canvas& c, int32_t frame, bool right) {
  const double lean = frame % 2 == 1 ? 1 : 0;
  Mirrored(c, right, [&](Canvas& k) {
    k.Polygon({{8, 21}, {24, 21}, {21, 24}, {11, 24}});
    k.Fill(pal::WOOD);
    k.Polygon({{16 + lean, 7}, {16, 20}, {9 + lean, 20}});
    k.Fill(pal::PAPER);
    k.Polygon({{17 + lean, 9}, {17, 20}, {22 + lean, 20}});
    k.Fill(pal::RED);
    k.Box(16, 7, 1, 14, pal::WOOD_SHADE);
  });
  c.Outline(pal::SEA_SHADE);
}

// The quest board, standing on the pub's floor from its point: a wooden
// board on two posts under a little roof, its face left bare for the
// papers the board's keeper pins on it. The hangar's small window shows
// its upper part.
constexpr PictureSize QUEST_BOARD{48, 46};
void QuestBoard(Canvas& c, int32_t) {
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) {
    s.Rect(8, 14, 3, 32);
    s.Rect(37, 14, 3, 32);
  });
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) { s.Rect(4, 10, 40, 24); });
  c.Box(7, 13, 34, 18, pal::PAPER_SHADE);
  c.Box(7, 13, 34, 1, pal::WOOD_SHADE);
  Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& s) { s.Polygon({{24, 1}, {46, 9}, {46, 11}, {2, 11}, {2, 9}}); });
  Finish(c);
}

// The pub's distant view: three layers standing on their place from the
// left edge of the scene, each as wide as the widest view the pub takes,
// drawn back to front. The far layer is the sky over the sea, high enough
// to reach the top of the play area from wherever the camera looks, with
// an island whose airstrip and helipad, and the jetty beside it, stand
// where the distant traffic takes off and lands (a helicopter 44 points
// over the layer's foot at x 81, aeroplanes 48 over at x 100, the boat 28
// over at x 121), and open sea to the right where the whales and yachts
// pass (x 150 to 220, 32 to 50 points over the foot). The middle layer is
// the far shore, hazy hills at both sides; the near layer the green bank
// in front of the pub with its bushes and two palms. The layers slide
// apart as the camera moves up and down (a tenth, a quarter and a half of
// its step): the shore's and the bank's unbroken bands are as high as the
// widest gap each has to close (32 and 34 rows, for views up to about 430
// points high), and low enough that neither hides the traffic's places.
constexpr int32_t VIEW_WIDTH = 320;
constexpr PictureSize FAR_LAYER{VIEW_WIDTH, 150};
constexpr PictureSize MIDDLE_LAYER{VIEW_WIDTH, 58};
constexpr PictureSize NEAR_LAYER{VIEW_WIDTH, 70};

// Rows over the far layer's foot.
constexpr int32_t HORIZON = 58;

void FarLayer(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  const int32_t horizon = h - HORIZON;
  c.Rect(0, 0, w, horizon);
  c.FillLinear(0, 0, 0, horizon, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
  c.Box(0, horizon, w, h - horizon, pal::SEA);
  // The swell: shade lines that thin out towards the horizon.
  for (int32_t y = horizon + 4, step = 3; y < h; y += step, step += 1) {
    for (int32_t x = (y * 7) % 13; x < w; x += 26) c.Box(x, y, 8 + step, 1, pal::SEA_SHADE);
  }
  c.Box(0, horizon, w, 1, pal::SKY_LOW);
  // Clouds in the sky, far off.
  for (const auto& [x, y, cw] : std::vector<std::array<int32_t, 3>>{{14, 30, 36}, {150, 14, 46}, {240, 48, 30}}) {
    Canvas cloud(w, h);
    Cloud(cloud, x, y, cw, cw / 2);
    cloud.Outline(pal::CLOUD_SHADE);
    c.Draw(cloud, 0, 0);
  }
  // The island: hazy hills behind a flat shore holding the airstrip and
  // the helipad, the jetty running out to the boat's mooring.
  const double foot = h;
  Canvas island(w, h);
  island.Polygon({{48, foot - 42}, {58, foot - 60}, {70, foot - 66}, {84, foot - 58}, {92, foot - 48}, {50, foot - 40}});
  island.Fill(pal::HILL_FAR);
  island.Box(58, foot - 60, 10, 2, pal::HILL_FAR_SHADE);
  island.Box(56, foot - 48, 82, 8, pal::GRASS);
  island.Box(56, foot - 42, 82, 2, pal::GRASS_SHADE);
  island.Box(92, foot - 49, 40, 3, pal::ASPHALT);
  for (int32_t x = 96; x < 130; x += 6) island.Box(x, foot - 48, 3, 1, pal::MARKING);
  island.Box(74, foot - 46, 14, 3, pal::ASPHALT);
  island.Box(80, foot - 45, 2, 1, pal::MARKING);
  island.Box(114, foot - 40, 3, 13, pal::WOOD_SHADE);
  island.Box(114, foot - 29, 14, 2, pal::WOOD);
  island.Outline(pal::HILL_FAR_SHADE);
  c.Draw(island, 0, 0);
}

// A hazy hill of the far shore, the bank outlined in its own shade.
void MiddleLayer(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  const double wd = w, hd = h;
  Canvas hills(w, h);
  hills.Polygon({{0, 10}, {18, 4}, {40, 8}, {62, 18}, {80, 26}, {80, hd}, {0, hd}});
  hills.Polygon({{226, 26}, {246, 12}, {270, 4}, {296, 12}, {wd, 8}, {wd, hd}, {226, hd}});
  hills.Fill(pal::HILL_FAR);
  for (const int32_t x : {10, 30, 250, 280}) hills.Box(x, 12, 12, 2, pal::HILL_FAR_SHADE);
  hills.Box(0, 26, w, h - 26, pal::HILL_FAR);
  // A pale beach along the water's edge, then the shore's grass.
  hills.Box(0, 26, w, 3, pal::PAPER_SHADE);
  hills.Box(0, 29, w, h - 29, pal::HILL_FAR_SHADE);
  for (int32_t x = 6; x < w; x += 22) hills.Box(x, 34 + (x / 22) % 3 * 4, 10, 2, pal::HILL_FAR);
  hills.Outline(pal::HILL_FAR_SHADE);
  c.Draw(hills, 0, 0);
}

void Palm(Canvas& c, double x, double foot) {
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [x, foot](Canvas& s) {
    s.Polygon({{x, foot}, {x + 3, foot}, {x + 6, foot - 26}, {x + 4, foot - 26}});
  });
  Piece(c, pal::GRASS, pal::GRASS_SHADE, [x, foot](Canvas& s) {
    for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{{-12, 4}, {12, 3}, {-8, -4}, {9, -5}}) {
      s.Polygon({{x + 5, foot - 28}, {x + 5 + dx, foot - 27 + dy}, {x + 5 + dx * 0.7, foot - 24 + dy}});
    }
  });
}

void NearLayer(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  const int32_t ground = h - 34;
  Canvas bank(w, h);
  for (int32_t x = 0; x < w; x += 16) bank.Ellipse(x + 8, ground - (x / 16) % 2, 9, 3);
  bank.Fill(pal::GRASS);
  bank.Box(0, ground, w, h - ground, pal::GRASS);
  bank.ShadeEdges(pal::GRASS_SHADE, pal::OUTLINE, 2);
  bank.Box(0, h - 8, w, 8, pal::GRASS_SHADE);
  for (int32_t x = 4; x < w; x += 14) bank.Box(x, h - 24 + (x / 14) % 5 * 3, 4, 1, pal::GRASS_SHADE);
  for (const double x : {22.0, 224.0}) Palm(bank, x, ground - 2);
  Finish(bank);
  c.Draw(bank, 0, 0);
}

// ---- the pub's room and furniture ----------------------------------------

// The pub's floor is a wooden terrace by the sea: the room stands on the
// scene's lower edge (y 191) from its left edge, as wide as the distant
// view's layers. A low white wall runs along its back (y 20 to 30); a bar
// counter stands behind the four stools (x 67 to 154 at y 43), its top at
// the height the stools' sitters reach across it; the master stands at
// its left end (x 21, y 42) before a shelf of bottles. Over the wall the
// green bank goes on up to y -100, so that it meets the distant view's
// near layer wherever the camera takes that layer's foot, in the tallest
// views too. The room stands in two bands at depths of their own
// (archives.txt): the bank behind the distant view, the wall and the
// floor before it and behind everybody on the floor.
constexpr int32_t ROOM_FOOT = 191;
constexpr int32_t ROOM_TOP = -100;
constexpr int32_t ROOM_WALL = 20;
constexpr PictureSize ROOM{VIEW_WIDTH, ROOM_FOOT - ROOM_TOP};

// Rows of the room's picture for a scene y.
constexpr int32_t RoomRow(int32_t sceneY) { return sceneY - ROOM_TOP; }

void Room(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  // The bank beyond the wall, dashed like the near layer's grass.
  const int32_t wall = RoomRow(ROOM_WALL), deck = RoomRow(30);
  c.Box(0, 0, w, wall, pal::GRASS);
  for (int32_t y = 4; y < wall - 2; y += 7) {
    for (int32_t x = (y * 5) % 14; x < w; x += 14) c.Box(x, y, 4, 1, pal::GRASS_SHADE);
  }
  // The deck: planks across, their seams staggered, running on to the
  // scene's foot under the bottom bar, where the leader's place lies.
  c.Box(0, deck, w, h - deck, pal::WOOD);
  for (int32_t y = deck + 7, k = 0; y < h + 7; y += 8, ++k) {
    if (y < h) c.Box(0, y, w, 1, pal::WOOD_SHADE);
    for (int32_t x = (k % 2) * 20 + 6; x < w; x += 40) c.Box(x, y - 7, 1, std::min(7, h - y + 7), pal::WOOD_SHADE);
  }
  // The wall: a rail on white panels.
  c.Box(0, wall, w, deck - wall, pal::PAPER);
  for (int32_t x = 9; x < w; x += 10) c.Box(x, wall + 3, 1, deck - wall - 4, pal::PAPER_SHADE);
  c.Box(0, wall + 2, w, 1, pal::PAPER_SHADE);
  c.Box(0, deck - 1, w, 1, pal::PAPER_SHADE);
  c.Box(0, wall - 1, w, 1, pal::OUTLINE);
  c.Box(0, deck, w, 1, pal::OUTLINE);
  // The shelf of bottles behind the master.
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) { s.Rect(4, RoomRow(28), 34, 4); });
  constexpr std::array<Rgba, 4> BOTTLES{pal::GREEN, pal::RED, pal::GOLD, pal::BLUE};
  for (int32_t k = 0; k < 6; ++k) {
    const Rgba glass = BOTTLES[static_cast<size_t>(k % 4)];
    Piece(c, glass, pal::OUTLINE, [k](Canvas& s) {
      s.Rect(7 + 5 * k, RoomRow(20), 3, 8);
      s.Rect(8 + 5 * k, RoomRow(17), 1, 3);
    });
  }
  // The bar counter: its top, lit along the front edge, over a panelled
  // front in the house navy that stands on the deck behind the stools.
  const int32_t left = 50, right = 172, top = RoomRow(24), front = RoomRow(29), foot = RoomRow(38);
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [=](Canvas& s) { s.Rect(left + 2, front, right - left - 4, foot - front); });
  for (int32_t x = left + 8; x < right - 6; x += 14) c.Box(x, front + 2, 8, foot - front - 5, pal::NAVY_SHADE);
  c.Box(left + 2, front + 1, right - left - 4, 1, pal::GOLD);
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [=](Canvas& s) { s.Rect(left, top, right - left, front - top); });
  c.Box(left + 1, top + 1, right - left - 2, 1, pal::WHITE);
  Finish(c);
}

// A table of the pub: a round top at the height its sitters drink at (12
// over the floor, the point the record stands on) on one foot. Frame g is
// a table of group g (0 the guests' and residents', plain wood; 1 the
// squadron's, under a blue cloth), frame 10 + g the same with a plate of
// food set while somebody sits at it; the frames between show the bare
// table of their group.
void Table(Canvas& c, int32_t frame) {
  const bool squadron = frame % 2 == 1;
  const bool taken = frame >= 10;
  c.Box(14, 10, 4, 6, pal::WOOD_SHADE);
  c.Box(10, 15, 12, 1, pal::WOOD_SHADE);
  c.Ellipse(16, 5, 12, 4);
  c.Fill(squadron ? pal::BLUE : pal::WOOD);
  c.ShadeEdges(squadron ? pal::BLUE_SHADE : pal::WOOD_SHADE, pal::OUTLINE);
  if (squadron) c.Box(6, 7, 20, 2, pal::BLUE_SHADE);  // the cloth's hem
  if (taken) {
    c.Ellipse(16, 4, 4, 1.5);
    c.Fill(pal::WHITE);
    c.Box(14, 3, 4, 1, pal::RED);
  }
  Finish(c);
}

// A chair at a table, frame d the way its sitter faces (0 up, away from
// the viewer, 1 right, 2 down, 3 left): a seat at the sitter's height (5
// over the floor) on four legs, its back behind the sitter.
void Chair(Canvas& c, int32_t frame) {
  const int32_t d = frame % 4;
  // The back behind a sitter facing down or to a side stands above the
  // seat; facing away it is the low edge before the seat.
  if (d == 2) Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) { s.Rect(10, 0, 12, 11); });
  if (d == 1) Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) { s.Rect(9, 1, 3, 11); });
  if (d == 3) Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) { s.Rect(20, 1, 3, 11); });
  for (const int32_t x : {10, 20}) c.Box(x, 12, 2, 5, pal::WOOD_SHADE);
  Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& s) { s.Rect(9, 9, 14, 4); });
  if (d == 0) Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) { s.Rect(10, 12, 12, 3); });
  Finish(c);
}

// A stool at the counter: a round seat at its sitter's height (7 over the
// floor) on one leg and a ring for the feet.
void Stool(Canvas& c, int32_t) {
  c.Box(15, 10, 2, 7, pal::METAL_SHADE);
  c.Box(12, 13, 8, 1, pal::METAL_SHADE);
  c.Box(13, 16, 6, 1, pal::METAL_SHADE);
  c.Ellipse(16, 9, 6, 2.5);
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
  Finish(c);
}

// The fountain in the middle of the floor (x 119, y 124), two banks at one
// place: the water (bank 38, its jets rising and falling over four frames,
// the one the fountain runs through) behind the stone bowl's front (bank
// 37), which the pub places after it at the same depth. Both stand on the
// floor by their point.
constexpr PictureSize FOUNTAIN{36, 32};

void FountainWater(Canvas& c, int32_t frame) {
  const int32_t rise = std::array<int32_t, 4>{0, 2, 3, 1}[static_cast<size_t>(frame % 4)];
  // The pool's surface inside the bowl, then the jet and its falling drops.
  c.Ellipse(18, 22, 14, 4);
  c.Fill(pal::SEA);
  c.Box(16, 6 - rise, 4, 16 + rise, pal::SKY_LOW);
  c.Box(17, 4 - rise, 2, 2, pal::CLOUD);
  for (const int32_t side : {-1, 1}) {
    c.Box(18 + side * (6 + rise) - 1, 9, 2, 2, pal::SKY_LOW);
    c.Box(18 + side * (9 + rise) - 1, 14, 2, 2, pal::SKY_LOW);
    c.Box(18 + side * (11 + rise / 2) - 1, 19, 2, 2, pal::CLOUD);
  }
  c.Outline(pal::SEA_SHADE);
}

void FountainBowl(Canvas& c, int32_t) {
  // The bowl's front half, its rim lit along the top, on a short foot.
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& s) {
    s.Polygon({{2, 22}, {34, 22}, {30, 28}, {6, 28}});
    s.Rect(12, 27, 12, 4);
  });
  c.Box(3, 22, 30, 1, pal::WHITE);
  Finish(c);
}

// A palm in a tub (bank 36), between the tables and at the floor's sides,
// and a lamp post (bank 35), both standing on the floor by their point.
constexpr PictureSize PLANT{24, 30};
constexpr PictureSize LAMP{12, 40};

void PottedPlant(Canvas& c, int32_t) {
  Piece(c, pal::GRASS, pal::GRASS_SHADE, [](Canvas& s) {
    for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{{-10, 6}, {10, 6}, {-7, -2}, {7, -2}, {0, -6}}) {
      s.Polygon({{12, 14}, {12 + dx, 10 + dy}, {12 + dx * 0.6, 14 + dy}});
    }
  });
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) { s.Rect(11, 12, 2, 8); });
  Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& s) { s.Polygon({{5, 19}, {19, 19}, {17, 29}, {7, 29}}); });
  c.Box(5, 19, 14, 1, pal::GOLD);
  Finish(c);
}

void LampPost(Canvas& c, int32_t) {
  Piece(c, pal::PAINT_BLACK, pal::PAINT_BLACK_SHADE, [](Canvas& s) {
    s.Rect(5, 10, 2, 27);
    s.Rect(3, 36, 6, 3);
    s.Rect(2, 8, 8, 2);
  });
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) { s.RoundRect(3, 1, 6, 7, 2); });
  c.Box(4, 2, 2, 2, pal::WHITE);
  Finish(c);
}

// ---- decorations --------------------------------------------------------

// Medal `frame` (the decoration's picture for a rank): bronze, silver,
// gold, a star of honour, then the star on a gold disc.
void Medal(Canvas& c, int32_t frame) {
  constexpr std::array<Rgba, 5> FACES{pal::WOOD, pal::METAL, pal::GOLD, pal::GOLD, pal::GOLD};
  constexpr std::array<Rgba, 5> SHADES{pal::WOOD_SHADE, pal::METAL_SHADE, pal::GOLD_SHADE, pal::GOLD_SHADE,
                                       pal::GOLD_SHADE};
  const size_t k = static_cast<size_t>(frame % 5);
  if (k == 3) {
    Star(c, 16, 17, 10, FACES[k], SHADES[k]);
  } else if (k == 4) {
    c.Ellipse(16, 17, 10, 10);
    c.Fill(FACES[k]);
    c.ShadeEdges(SHADES[k], pal::OUTLINE);
    Star(c, 16, 17, 8, pal::WHITE, SHADES[k]);
  } else {
    c.Ellipse(16, 17, 8, 8);
    c.Fill(FACES[k]);
    c.ShadeEdges(SHADES[k], pal::OUTLINE);
    Star(c, 16, 17, 4, SHADES[k], SHADES[k]);
  }
  Finish(c);
}

// The ribbon a medal hangs from, in a colour by picture.
void Ribbon(Canvas& c, int32_t frame) {
  constexpr std::array<Rgba, 5> COLOURS{pal::RED, pal::BLUE, pal::GREEN, pal::NAVY, pal::PAINT_ORANGE};
  const Rgba col = COLOURS[static_cast<size_t>(frame % 5)];
  c.Polygon({{10, 2}, {22, 2}, {19, 14}, {13, 14}});
  c.Fill(col);
  c.Box(15, 2, 2, 12, pal::WHITE);
  Finish(c);
}

// The display case the decoration book and the team's page stand their
// medals in, CASE_WIDTH wide from its left edge: frame 0 its top (the
// wooden rim over the navy velvet back, between the side posts), frame 1
// a slice of posts and velvet the screens stretch down its height, frame
// 2 its foot (the wooden base with the plaque the caption is written on,
// as long as the foot between its outer columns, for the team page's
// footer runs across the window's box), frame 3 the same foot. The top is
// CASE_TOP high, the foot CASE_FOOT.
constexpr int32_t CASE_WIDTH = 216;
constexpr int32_t CASE_TOP = 61;
constexpr int32_t CASE_SLICE = 4;
constexpr int32_t CASE_FOOT = 25;
constexpr int32_t CASE_POST = 6;

PictureSize CaseSize(int32_t frame) {
  return {CASE_WIDTH, frame == 0 ? CASE_TOP : frame == 1 ? CASE_SLICE : CASE_FOOT};
}

// The posts and the velvet between them, from row `top` down the canvas.
void CaseSides(Canvas& c, int32_t top) {
  const int32_t w = c.Width(), h = c.Height() - top;
  c.Box(1, top, CASE_POST, h, pal::WOOD);
  c.Box(CASE_POST - 1, top, 2, h, pal::WOOD_SHADE);
  c.Box(w - 1 - CASE_POST, top, CASE_POST, h, pal::WOOD);
  c.Box(w - 3, top, 2, h, pal::WOOD_SHADE);
  c.Box(1 + CASE_POST, top, w - 2 - 2 * CASE_POST, h, pal::NAVY);
  // The post's shadow on the velvet beside it.
  c.Box(1 + CASE_POST, top, 2, h, pal::NAVY_SHADE);
  c.Box(0, top, 1, h, pal::OUTLINE);
  c.Box(w - 1, top, 1, h, pal::OUTLINE);
}

void ShowCase(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  if (frame == 1) {
    CaseSides(c, 0);
    return;
  }
  if (frame == 0) {
    CaseSides(c, 8);
    // The rim's shadow falling on the velvet under it.
    c.Box(1 + CASE_POST, 8, w - 2 - 2 * CASE_POST, 3, pal::NAVY_SHADE);
    c.Box(0, 0, w, 1, pal::OUTLINE);
    c.Box(0, 0, 1, 9, pal::OUTLINE);
    c.Box(w - 1, 0, 1, 9, pal::OUTLINE);
    c.Box(1, 1, w - 2, 7, pal::WOOD);
    c.Box(1, 1, w - 2, 1, pal::PAPER_SHADE);
    c.Box(1, 6, w - 2, 2, pal::WOOD_SHADE);
    c.Box(3, 3, w - 6, 1, pal::GOLD);
    c.Box(1, 8, w - 2, 1, pal::OUTLINE);
    return;
  }
  // The foot: a ledge, the base, and the plaque in its middle.
  c.Box(0, 0, w, h, pal::OUTLINE);
  c.Box(1, 1, w - 2, 3, pal::WOOD);
  c.Box(1, 1, w - 2, 1, pal::PAPER_SHADE);
  c.Box(1, 4, w - 2, 1, pal::OUTLINE);
  c.Box(1, 5, w - 2, h - 6, pal::WOOD);
  c.Box(1, h - 4, w - 2, 3, pal::WOOD_SHADE);
  c.Box(w - 3, 5, 2, h - 6, pal::WOOD_SHADE);
  const int32_t px = 4, pw = w - 8;
  c.Box(px - 1, 6, pw + 2, 18, pal::OUTLINE);
  c.Box(px, 7, pw, 16, pal::GOLD);
  c.Box(px, 22, pw, 1, pal::GOLD_SHADE);
  c.Box(px + pw - 2, 7, 2, 16, pal::GOLD_SHADE);
  c.Box(px + 2, 8, pw - 5, 14, pal::WOOD_SHADE);
}

// The cursor round the decoration case's chosen cell, standing centred on
// its place (the middle of the cell, 36 x 42): a faint gold light over the
// cell, which the decoration shows through, and gold brackets round its
// four corners, lit on the odd frames so the cursor blinks as the bank
// runs.
constexpr PictureSize CASE_CURSOR{42, 48};
constexpr int32_t CURSOR_ARM = 9;

void CaseCursor(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  const bool lit = frame % 2 == 1;
  c.Box(3, 3, w - 6, h - 6, pal::WithAlpha(pal::GOLD, lit ? 72 : 48));
  const Rgba face = lit ? pal::WHITE : pal::GOLD;
  for (const int32_t x : {1, w - 1 - CURSOR_ARM}) {
    for (const int32_t y : {1, h - 3}) c.Box(x, y, CURSOR_ARM, 2, face);
  }
  for (const int32_t x : {1, w - 3}) {
    for (const int32_t y : {1, h - 1 - CURSOR_ARM}) c.Box(x, y, 2, CURSOR_ARM, face);
  }
  Finish(c);
}

// The glass pane's highlights, which the screens add at half strength over
// the case: frame 0 the gleam across the pane's upper left (laid at the
// case's top left, CASE_TOP high), frame 1 the glint in its lower right,
// GLINT high, standing on the foot's top edge from the case's middle.
constexpr PictureSize GLINT{CASE_WIDTH / 2, 40};

PictureSize GlassSize(int32_t frame) { return frame == 1 ? GLINT : PictureSize{CASE_WIDTH, CASE_TOP}; }

PicturePoint GlassOrigin(int32_t frame) { return frame == 1 ? PicturePoint{0, GLINT.height} : PicturePoint{}; }

void Glass(Canvas& c, int32_t frame) {
  const Rgba gleam = pal::WithAlpha(pal::WHITE, 150);
  const Rgba faint = pal::WithAlpha(pal::WHITE, 80);
  if (frame == 1) {
    const double w = c.Width(), h = c.Height();
    c.Polygon({{w - 30, 2}, {w - 22, 2}, {w - 44, h - 1}, {w - 52, h - 1}});
    c.Fill(gleam);
    c.Polygon({{w - 16, 12}, {w - 12, 12}, {w - 26, h - 1}, {w - 30, h - 1}});
    c.Fill(faint);
    return;
  }
  // On the pane alone, between the posts and above the foot of the
  // shortest case.
  c.Save();
  c.Rect(CASE_POST + 1, 10, CASE_WIDTH - 2 * CASE_POST - 2, 40);
  c.Clip();
  c.Polygon({{26, 10}, {42, 10}, {20, 60}, {4, 60}});
  c.Fill(gleam);
  c.Polygon({{48, 10}, {54, 10}, {32, 60}, {26, 60}});
  c.Fill(faint);
  c.Restore();
  c.Box(CASE_POST + 1, 10, CASE_WIDTH - 2 * CASE_POST - 2, 1, faint);
}

// The plate under a rank's award date, the year above the month and day:
// frame 1 the plate the decoration book lays half over its case, frame 0
// the same plate dimmed.
void DatePlate(Canvas& c, int32_t frame) {
  c.RoundRect(1, 7, 30, 18, 2);
  c.Fill(frame == 1 ? pal::NAVY : pal::GREY);
  c.ShadeEdges(frame == 1 ? pal::NAVY_SHADE : pal::GREY_SHADE, pal::OUTLINE);
  Finish(c);
}

}  // namespace

std::vector<BankArt> PubArt() {
  std::vector<BankArt> out{
      {7, PaintPot},
      {31, Humming},
      {32, Bear},
      {33, Robot},
      {34, Bird},
      {39, [](Canvas& c, int32_t f) { Seat(c, f, false); }},
      {41, [](Canvas& c, int32_t f) { Seat(c, f, true); }},
  };
  out.push_back({2, Chair});
  out.push_back({4, Table});
  out.push_back({5, Stool});
  out.push_back(BankArt::Sized(0, Room, [](int32_t) { return ROOM; }, BankArt::Record::Standing));
  out.push_back(BankArt::Sized(35, LampPost, [](int32_t) { return LAMP; }, BankArt::Record::Standing));
  out.push_back(BankArt::Sized(36, PottedPlant, [](int32_t) { return PLANT; }, BankArt::Record::Standing));
  out.push_back(BankArt::Sized(37, FountainBowl, [](int32_t) { return FOUNTAIN; }, BankArt::Record::Standing));
  out.push_back(BankArt::Sized(38, FountainWater, [](int32_t) { return FOUNTAIN; }, BankArt::Record::Standing));
  out.push_back({6, QuestPaper});
  out.push_back({30, PresentBox});
  out.push_back(BankArt::Sized(9, QuestBoard, [](int32_t) { return QUEST_BOARD; }, BankArt::Record::Standing));
  // The distant view's layers: far (8), near (10) and middle (11).
  out.push_back(BankArt::Sized(8, FarLayer, [](int32_t) { return FAR_LAYER; }, BankArt::Record::Standing));
  out.push_back(BankArt::Sized(10, NearLayer, [](int32_t) { return NEAR_LAYER; }, BankArt::Record::Standing));
  out.push_back(BankArt::Sized(11, MiddleLayer, [](int32_t) { return MIDDLE_LAYER; }, BankArt::Record::Standing));
  // The sea view's distant objects: banks 12 + 2k facing left, 13 + 2k
  // facing right.
  using Far = void (*)(Canvas&, int32_t, bool);
  constexpr std::array<Far, 5> FAR{Boat, Heli, Plane, Whale, Yacht};
  for (size_t k = 0; k < FAR.size(); ++k) {
    for (const bool right : {false, true}) {
      const Far draw = FAR[k];
      out.push_back({12 + 2 * static_cast<int32_t>(k) + (right ? 1 : 0),
                     [draw, right](Canvas& c, int32_t f) { draw(c, f, right); }});
    }
  }
  // Drink d: banks 22 + 2d (drawn left of the drinker) and 23 + 2d.
  for (int32_t d = 0; d < 4; ++d) {
    for (const int32_t side : {0, 1}) {
      out.push_back({22 + 2 * d + side, [d](Canvas& c, int32_t f) { Drink(c, f, d); }});
    }
  }
  return out;
}

std::vector<BankArt> DecoArt() {
  return {{0, Medal},
          {1, Ribbon},
          BankArt::Anchored(2, ShowCase, CaseSize, [](int32_t) { return PicturePoint{}; }),
          BankArt::Anchored(3, Glass, GlassSize, GlassOrigin),
          BankArt::Anchored(4, CaseCursor, [](int32_t) { return CASE_CURSOR; },
                            [](int32_t) { return PicturePoint{CASE_CURSOR.width / 2, CASE_CURSOR.height / 2}; }),
          {5, DatePlate}};
}

}  // namespace democontent::art
