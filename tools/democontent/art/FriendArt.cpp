// The friend screen's packs: the friend pack (the title's card of a random
// player with its tag and the two chicks at its lower corners, the name
// page's pencil, the bonus pages' podium, burst, GET mark and the assistant
// who jumps, talks and claps, the request button's campaign badge), and the
// lobby pack's backdrop, list heading's balloon, list panel, team rows,
// request scene, partner bar and buttons with their icons, and the
// request's antenna, waves and band; the lobby's button is also the match
// button of the friend match page and of the arena log, drawn at half size.

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// The random player's card, 150 x 53 from its corner: the navy band the
// player's name is written on in white, the paper below where the request
// prompt, the leader and the rank stand.
constexpr PictureSize CARD{150, 53};

void Card(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.RoundRect(1, 1, w - 2, h - 2, 4);
  c.Fill(pal::PAPER);
  c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE, 2);
  c.Save();
  c.RoundRect(1, 1, w - 2, h - 2, 4);
  c.Clip();
  c.Box(0, 0, w, 19, pal::NAVY);
  c.Box(0, 17, w, 2, pal::NAVY_SHADE);
  c.Box(4, 2, w - 8, 1, pal::BLUE);
  c.Restore();
  c.Box(1, 19, w - 2, 1, pal::OUTLINE);
  Finish(c);
}

// The tag over the card's top: a gold ribbon with a star.
void Tag(Canvas& c, int32_t) {
  c.Polygon({{6, 9}, {26, 9}, {26, 23}, {16, 19}, {6, 23}});
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE, 2);
  Star(c, 16, 14, 4, pal::WHITE, pal::PAPER_SHADE);
  Finish(c);
}

// A round chick with a little wing, in the middle of its cell, its feet
// near the cell's foot: facing 0 front, 1 left, 2 right. `open` opens its
// beak, `wings` raises both wings (a clap), `lift` raises it off its feet.
struct Chick {
  int32_t facing = 0;
  bool open = false;
  bool wings = false;
  int32_t lift = 0;
  bool cap = false;
};

void DrawChick(Canvas& c, const Chick& k) {
  const double y = 19 - k.lift;
  if (k.lift == 0) {
    c.Box(12, 27, 2, 3, pal::PAINT_ORANGE);
    c.Box(18, 27, 2, 3, pal::PAINT_ORANGE);
  }
  c.Ellipse(16, y, 9, 8.5);
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE, 2);
  const auto yi = static_cast<int32_t>(y);
  if (k.wings) {
    c.Polygon({{7, y - 2}, {2, y - 7}, {6, y + 1}});
    c.Polygon({{25, y - 2}, {30, y - 7}, {26, y + 1}});
    c.Fill(pal::GOLD_SHADE);
  } else if (k.facing == 0) {
    c.Box(6, yi, 3, 5, pal::GOLD_SHADE);
    c.Box(23, yi, 3, 5, pal::GOLD_SHADE);
  } else {
    c.Box(k.facing == 1 ? 18 : 11, yi + 1, 4, 4, pal::GOLD_SHADE);
  }
  // Eyes and beak by the facing.
  const int32_t look = k.facing == 1 ? -3 : k.facing == 2 ? 3 : 0;
  if (k.facing == 0) {
    c.Box(12, yi - 4, 2, 2, pal::OUTLINE);
    c.Box(18, yi - 4, 2, 2, pal::OUTLINE);
  } else {
    c.Box(16 + look - 1, yi - 4, 2, 2, pal::OUTLINE);
  }
  const double bx = 16 + look * 2.2;
  const double dir = k.facing == 1 ? -1 : 1;
  if (k.facing == 0) {
    c.Polygon({{14, y - 1}, {18, y - 1}, {16, y + (k.open ? 3 : 1)}});
  } else {
    c.Polygon({{bx, y - 2}, {bx + dir * 5, y - 1}, {bx, y + (k.open ? 2 : 0)}});
  }
  c.Fill(pal::PAINT_ORANGE);
  if (k.open) c.Box(static_cast<int32_t>(k.facing == 0 ? 15 : bx + (dir < 0 ? -2 : 1)), yi, 1, 1, pal::RED_SHADE);
  if (k.cap) {
    // A student's cap: a navy crown and peak over the eyes' side.
    c.RoundRect(10, y - 11, 12, 5, 2);
    c.Fill(pal::NAVY);
    c.Box(k.facing == 1 ? 7 : k.facing == 2 ? 19 : 11, yi - 7, k.facing == 0 ? 10 : 6, 2, pal::NAVY_SHADE);
  }
  Finish(c);
}

// The chicks at the card's lower corners: frame 2 at the left corner
// looking in to the right, frame 1 at the right corner looking left.
void Student(Canvas& c, int32_t frame) {
  DrawChick(c, {frame == 1 ? 1 : frame == 2 ? 2 : 0, false, false, 0, true});
}

// The assistant jumping on the podium, four heights of a hop.
void Jumping(Canvas& c, int32_t frame) {
  constexpr std::array<int32_t, 4> LIFT{0, 3, 5, 3};
  const int32_t lift = LIFT[static_cast<size_t>(frame % 4)];
  DrawChick(c, {0, lift > 0, lift > 0, lift, false});
}

// The assistant talking, its beak opening every other frame: facing the
// viewer (D) or turned to the right (R), towards the page's middle.
void Talking(Canvas& c, int32_t frame, int32_t facing) { DrawChick(c, {facing, frame % 2 == 1, false, 0, false}); }

// The assistant clapping: wings up and together every other frame.
void Clapping(Canvas& c, int32_t frame) { DrawChick(c, {0, true, frame % 2 == 1, 0, false}); }

// The name page's pencil beside the OK button.
void Pencil(Canvas& c, int32_t) {
  c.Save();
  c.Translate(16, 16);
  c.Rotate(-0.75);
  c.Rect(-11, -3, 16, 6);
  c.Fill(pal::GOLD);
  c.Rect(-11, 1, 16, 2);
  c.Fill(pal::GOLD_SHADE);
  c.Rect(-14, -3, 3, 6);
  c.Fill(pal::PAINT_PINK);
  c.Polygon({{5, -3}, {11, 0}, {5, 3}});
  c.Fill(pal::SKIN);
  c.Polygon({{9, -1}, {11, 0}, {9, 1}});
  c.Fill(pal::OUTLINE);
  c.Restore();
  Finish(c);
}

// The podium the leader stands on: a round platform at the cell's foot.
void Podium(Canvas& c, int32_t) {
  c.Ellipse(16, 27, 14, 3.5);
  c.Rect(2, 24, 28, 3);
  c.Fill(pal::METAL_SHADE);
  c.Box(2, 25, 28, 1, pal::GOLD_SHADE);
  c.Ellipse(16, 24, 14, 3.5);
  c.Fill(pal::METAL);
  c.Ellipse(16, 24, 9, 2);
  c.Fill(pal::GOLD);
  Finish(c);
}

// The burst as a friend joins: gold rays and sparks flying out, one step a
// frame.
void Burst(Canvas& c, int32_t frame) {
  const double r = 6 + 3 * (frame % 4);
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4;
    const double x = 16 + r * std::cos(a), y = 16 + r * std::sin(a);
    if (i % 2 == 0) {
      Star(c, x, y, 3 + frame % 2, pal::GOLD, pal::GOLD_SHADE);
    } else {
      c.Box(static_cast<int32_t>(x) - 1, static_cast<int32_t>(y) - 1, 2, 2, pal::WHITE);
    }
  }
  if (frame % 4 < 2) Star(c, 16, 16, 5 - frame % 4, pal::WHITE, pal::PAPER_SHADE);
  Finish(c);
}

// "GET" after a bonus's amount: gold strokes, 24 points wide.
void Get(Canvas& c, int32_t) {
  constexpr double top = 11, h = 10, t = 2;
  c.MoveTo(11, top + 1);
  c.LineTo(5, top + 1);
  c.LineTo(5, top + h - 1);
  c.LineTo(11, top + h - 1);
  c.LineTo(11, top + h / 2);
  c.LineTo(8.5, top + h / 2);
  c.Stroke(pal::GOLD, t);
  Glyph(c, 'E', 13, top, 6, h, t, pal::GOLD);
  c.MoveTo(21, top + 1);
  c.LineTo(28, top + 1);
  c.MoveTo(24.5, top + 1);
  c.LineTo(24.5, top + h);
  c.Stroke(pal::GOLD, t);
  Finish(c);
}

// The campaign badge over the request button, standing centred on its
// place: a red ribbon with notched ends and a gold star in its middle.
void Campaign(Canvas& c, int32_t) {
  c.Polygon({{2, 11}, {30, 11}, {27, 16}, {30, 21}, {2, 21}, {5, 16}});
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE, 1);
  c.Box(5, 12, 22, 1, pal::PAINT_PINK);
  c.Polygon({{16, 9}, {18, 14}, {23, 14}, {19, 17}, {21, 22}, {16, 19}, {11, 22}, {13, 17}, {9, 14}, {14, 14}});
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE, 1);
  Finish(c);
}

// The lobby's button, 112 x 34 from its corner, which the lobby lays over
// a half of the screen with its icon on the left and its label in black on
// the right; the arena log and the friend match page draw it at half size
// with "対戦する" over it. A rounded plate: 0 grey (unlit, not to be
// pressed), 1 the lit blue of a call for help or of a departure with a
// partner, 2 the lit orange of a departure alone or of a match, 3 the red
// of a cancel. The lit ones keep a pale gloss over their upper half.
constexpr PictureSize LOBBY_BUTTON{112, 34};

void LobbyButton(Canvas& c, int32_t frame) {
  struct Look {
    Rgba face, shade, highlight;
  };
  constexpr std::array<Look, 4> LOOKS{{{pal::GREY, pal::GREY_SHADE, pal::METAL},
                                       {pal::BLUE, pal::BLUE_SHADE, pal::SKY_LOW},
                                       {pal::PAINT_ORANGE, pal::PAINT_ORANGE_SHADE, pal::GOLD},
                                       {pal::RED, pal::RED_SHADE, pal::PAINT_PINK}}};
  const Look& look = LOOKS[static_cast<size_t>(frame % 4)];
  const int32_t w = c.Width(), h = c.Height();
  c.RoundRect(1, 1, w - 2, h - 2, 7);
  c.Fill(look.face);
  c.ShadeEdges(look.shade, pal::OUTLINE, 3);
  if (frame % 4 != 0) c.Box(6, 4, w - 12, h / 2 - 5, pal::WithAlpha(pal::WHITE, 56));
  c.Box(7, 2, w - 14, 1, look.highlight);
  Finish(c);
}

// The co-operative lobby's pieces: the list's paper panel, a team's row
// (lit in frame 1), the request's scene of sky over the apron and the
// partner's bar below it.
constexpr PictureSize LOBBY_PANEL{224, 186};
constexpr PictureSize LOBBY_ROW{216, 24};
constexpr PictureSize COOP_SCENE{240, 170};
constexpr PictureSize COOP_BAR{220, 30};

void Paper(Canvas& c, Rgba face, Rgba shade) {
  c.RoundRect(1, 1, c.Width() - 2, c.Height() - 2, 4);
  c.Fill(face);
  c.ShadeEdges(shade, pal::OUTLINE, 2);
  Finish(c);
}

void LobbyRow(Canvas& c, int32_t frame) {
  const bool lit = frame % 2 == 1;
  Paper(c, lit ? pal::BLUE : pal::PAPER, lit ? pal::NAVY : pal::PAPER_SHADE);
}

void CoopScene(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.Rect(0, 0, w, h - 40);
  c.FillLinear(0, 0, 0, h - 40, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
  c.Box(0, h - 40, w, 40, pal::GRASS);
  c.Box(0, h - 40, w, 2, pal::GRASS_SHADE);
  c.Box(0, h - 22, w, 14, pal::WOOD);
  Finish(c);
}

// The lobby's backdrop, stretched from the view's top over the game's
// height (no more of it than the view is high): the operations room's
// board, navy squares of 16 points with a plus at every third crossing,
// the same down its height so that any cut of it reads alike.
constexpr PictureSize LOBBY_BACKDROP{240, 480};

void Backdrop(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, pal::NAVY_SHADE);
  for (int32_t x = 8; x < w; x += 16) c.Box(x, 0, 1, h, pal::NAVY);
  for (int32_t y = 8; y < h; y += 16) c.Box(0, y, w, 1, pal::NAVY);
  for (int32_t y = 8; y < h; y += 48) {
    for (int32_t x = 8 + (y / 48 % 2) * 24; x < w; x += 48) {
      c.Box(x - 2, y, 5, 1, pal::BLUE);
      c.Box(x, y - 2, 1, 5, pal::BLUE);
    }
  }
}

// The balloon the list's heading is written in, standing on the panel's
// top: a paper body 22 points high over the text, its tail pointing down
// into the panel from the middle.
constexpr PictureSize LOBBY_BALLOON{220, 30};

void HeadingBalloon(Canvas& c, int32_t) {
  const int32_t w = c.Width();
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [w](Canvas& s) {
    s.RoundRect(1, 1, w - 2, 21, 6);
    s.Polygon({{w / 2.0 - 6, 20}, {w / 2.0 + 6, 20}, {w / 2.0, 28}});
  });
  c.Box(6, 2, w - 12, 1, pal::WHITE);
  Finish(c);
}

// The antenna of a request: a metal mast on a foot with two cross bars,
// the lamp on its top dark (frame 0) or lit (frame 1) as it blinks.
constexpr PictureSize ANTENNA{20, 24};

void Antenna(Canvas& c, int32_t frame) {
  const bool lit = frame % 2 == 1;
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& s) {
    s.Rect(9, 6, 2, 14);
    s.Rect(5, 10, 10, 2);
    s.Rect(6, 15, 8, 2);
    s.Polygon({{4, 22}, {16, 22}, {13, 19}, {7, 19}});
  });
  if (lit) {
    c.Ellipse(10, 4, 4, 4);
    c.Fill(pal::WithAlpha(pal::GOLD, 140));
  }
  c.Box(8, 2, 4, 4, lit ? pal::RED : pal::RED_SHADE);
  if (lit) c.Box(8, 2, 2, 1, pal::WHITE);
  Finish(c);
}

// The departure button's aircraft and the cancel button's cross: grey on
// frame 0, the unlit button's, in their colours on the lit ones.
constexpr PictureSize LOBBY_PLANE{22, 14};
constexpr PictureSize LOBBY_CROSS{14, 14};

void DepartPlane(Canvas& c, int32_t frame) {
  const bool lit = frame != 0;
  Plane(c, 1, 7, 20, lit ? pal::RED : pal::GREY, lit ? pal::RED_SHADE : pal::GREY_SHADE);
  Finish(c);
}

void CancelCross(Canvas& c, int32_t frame) {
  const bool lit = frame != 0;
  Piece(c, lit ? pal::RED : pal::GREY, lit ? pal::RED_SHADE : pal::GREY_SHADE, [](Canvas& s) {
    s.Polygon({{1, 3}, {3, 1}, {7, 5}, {11, 1}, {13, 3}, {9, 7}, {13, 11}, {11, 13}, {7, 9}, {3, 13}, {1, 11}, {5, 7}});
  });
  Finish(c);
}

// The waves a request sends out beside its words: a dot with arcs on both
// sides, one more arc a frame from none to three.
constexpr PictureSize WAVE{30, 18};

void Waves(Canvas& c, int32_t frame) {
  constexpr double cx = 15, cy = 9;
  c.Box(14, 8, 2, 2, pal::BLUE);
  for (int32_t k = 1; k <= frame % 4; ++k) {
    const double r = 3.0 * k + 1;
    for (const double side : {-1.0, 1.0}) {
      for (int32_t i = 0; i <= 8; ++i) {
        const double a = (i - 4) * std::numbers::pi / 12;
        const double x = cx + side * r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
          c.MoveTo(x, y);
        } else {
          c.LineTo(x, y);
        }
      }
      c.Stroke(pal::BLUE, 2);
    }
  }
  Finish(c);
}

// The band a request shows at the view's top while it waits: a pale strip
// 32 points high under the words and waves, its top edge lit and its foot
// in the blue's shade.
constexpr PictureSize WAVE_BAR{240, 32};

void WaveBar(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h - 1, pal::WithAlpha(pal::CLOUD, 220));
  c.Box(0, 0, w, 1, pal::WHITE);
  c.Box(0, 3, w, 1, pal::WithAlpha(pal::SKY_LOW, 220));
  c.Box(0, h - 4, w, 2, pal::WithAlpha(pal::SKY_LOW, 220));
  c.Box(0, h - 2, w, 1, pal::BLUE_SHADE);
  c.Box(0, h - 1, w, 1, pal::OUTLINE);
}

}  // namespace

std::vector<BankArt> FriendArt() {
  const auto card = [](int32_t) { return CARD; };
  return {
      {0, Tag},
      {1, Student},
      {2, Pencil},
      {4, Burst},
      {5, Podium},
      {6, Jumping},
      {8, [](Canvas& c, int32_t f) { Talking(c, f, 0); }},
      {9, [](Canvas& c, int32_t f) { Talking(c, f, 2); }},
      {12, Clapping},
      {18, Get},
      BankArt::Sized(19, Card, card),
      {20, Campaign},
  };
}

std::vector<BankArt> LobbyArt() {
  return {
      BankArt::Sized(0, Backdrop, [](int32_t) { return LOBBY_BACKDROP; }),
      BankArt::Sized(1, HeadingBalloon, [](int32_t) { return LOBBY_BALLOON; }, BankArt::Record::Standing),
      BankArt::Sized(2, Antenna, [](int32_t) { return ANTENNA; }),
      BankArt::Sized(3, LobbyButton, [](int32_t) { return LOBBY_BUTTON; }),
      BankArt::Sized(5, DepartPlane, [](int32_t) { return LOBBY_PLANE; }),
      BankArt::Sized(6, CancelCross, [](int32_t) { return LOBBY_CROSS; }),
      BankArt::Sized(7, Waves, [](int32_t) { return WAVE; }),
      BankArt::Sized(9, WaveBar, [](int32_t) { return WAVE_BAR; }),
      BankArt::Sized(4, [](Canvas& c, int32_t) { Paper(c, pal::PAPER, pal::PAPER_SHADE); },
                     [](int32_t) { return COOP_BAR; }),
      BankArt::Sized(8, [](Canvas& c, int32_t) { Paper(c, pal::PAPER, pal::PAPER_SHADE); },
                     [](int32_t) { return LOBBY_PANEL; }),
      BankArt::Sized(10, LobbyRow, [](int32_t) { return LOBBY_ROW; }),
      BankArt::Sized(12, CoopScene, [](int32_t) { return COOP_SCENE; }),
  };
}

}  // namespace democontent::art
