// The banks the got-item box and window draw, in the game pack: the box's
// paper plate, the light band across it, the socket its icon sits in (gold
// for an item, blue for a part), the "NEW" badge, the end cap closing the
// name's groove (which the bonus screens stand after a row's amount too),
// the window's title ribbon
// with its "GET" word and the OK button. Each is a picture of its own size
// placed from its top left corner, but the window's title pieces and
// button, which stand centred on their points; the badge, the word and the
// button are drawn at half size on the screen, a point to two pixels.
#include <array>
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

// The box: one row of the window (rows step 36 points, the window 200
// wide), the icon's socket on its left 44 points, the name from 49 points
// in on the line 10 points below its top, its groove running to the end
// cap 5 points inside the box's right edge.
constexpr PictureSize BOX{176, 30};
constexpr int32_t GROOVE_LEFT = 46;
constexpr int32_t GROOVE_END = BOX.width - 5;

void Box(Canvas& c, int32_t) {
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& s) { s.RoundRect(1, 1, BOX.width - 2, BOX.height - 2, 5); });
  c.Box(6, 2, BOX.width - 12, 1, pal::WHITE);
  // The name's groove, a shade below the paper.
  c.Box(GROOVE_LEFT, 8, GROOVE_END - GROOVE_LEFT, 16, pal::PAPER_SHADE);
  c.Box(GROOVE_LEFT, 8, GROOVE_END - GROOVE_LEFT, 1, pal::GREY_SHADE);
  Finish(c);
}

// The end cap, from its corner: a gold stud on a short stem reaching back
// towards the name, as tall as the name's line plus a point, so that it
// closes the groove when its right edge stands on the groove's end and its
// top on the name's line, and stays inside a bonus row's band when it
// stands two points below the row's amount.
constexpr PictureSize END_CAP{15, 13};

void EndCap(Canvas& c, int32_t) {
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) {
    s.Rect(1, 5, 4, 3);
    s.Polygon({{8, 1}, {13.5, 6.5}, {8, 12}, {2.5, 6.5}});
  });
  c.Box(7, 3, 2, 1, pal::WHITE);
  c.Box(1, 5, 3, 1, pal::WHITE);
  Finish(c);
}

// The light band the screen adds over the name's groove: white fading to
// nothing towards its ends and edges (a light the screen blends).
constexpr PictureSize BAND{120, 14};

void Band(Canvas& c, int32_t) {
  c.Rect(0, 0, BAND.width, BAND.height);
  c.FillLinear(0, 0, BAND.width, 0,
               {{0.0, pal::WithAlpha(pal::WHITE, 0)}, {0.3, pal::WithAlpha(pal::WHITE, 200)},
                {0.7, pal::WithAlpha(pal::WHITE, 200)}, {1.0, pal::WithAlpha(pal::WHITE, 0)}});
}

// The socket the prize's icon sits in: a navy well with a ring, gold for
// an item (frame 0), blue for a part (frame 1); the icon's 16 points square
// at (14, 10) of it, 7 higher for a part of quality.
constexpr PictureSize SOCKET{44, 32};

void Socket(Canvas& c, int32_t frame) {
  const bool part = frame % 2 == 1;
  Piece(c, part ? pal::BLUE : pal::GOLD, part ? pal::BLUE_SHADE : pal::GOLD_SHADE,
        [](Canvas& s) { s.RoundRect(8, 3, 30, 27, 6); });
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& s) { s.RoundRect(11, 6, 24, 21, 4); });
  c.Box(14, 7, 18, 1, pal::BLUE);
  Finish(c);
}

// The "NEW" badge at half size: a red tag with the word in white dots,
// 35 by 12 points, between the socket and the name.
constexpr PictureSize NEW_BADGE{70, 24};

void NewBadge(Canvas& c, int32_t) {
  HalfScaled(c, [](Canvas& h) {
    Piece(h, pal::RED, pal::RED_SHADE, [](Canvas& s) { s.RoundRect(1, 1, 33, 10, 3); });
    Finish(h);
    static constexpr std::array<const char*, 5> WORD{
        "#...#.#####.#...#",
        "##..#.#.....#...#",
        "#.#.#.####..#.#.#",
        "#..##.#.....##.##",
        "#...#.#####.#...#",
    };
    DotText(h, WORD, 9, 3, 1, pal::WHITE);
  });
}

// The window's title: a navy ribbon centred on its point, its tails
// folded behind, the word laid over it.
constexpr PictureSize RIBBON{128, 22};

void Ribbon(Canvas& c, int32_t) {
  const double w = RIBBON.width, h = RIBBON.height;
  Piece(c, pal::NAVY_SHADE, pal::NAVY_SHADE, [h](Canvas& s) {
    s.Polygon({{1, 5}, {16, 5}, {16, h - 2}, {1, h - 2}, {7, (h + 3) / 2.0}});
  });
  Piece(c, pal::NAVY_SHADE, pal::NAVY_SHADE, [w, h](Canvas& s) {
    s.Polygon({{w - 1, 5}, {w - 16, 5}, {w - 16, h - 2}, {w - 1, h - 2}, {w - 7, (h + 3) / 2.0}});
  });
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [w, h](Canvas& s) { s.RoundRect(10, 1, w - 20, h - 5, 3); });
  c.Box(13, 3, RIBBON.width - 26, 1, pal::BLUE);
  Finish(c);
}

// The title's word "GET" at half size, gold dots with their outline,
// centred on the ribbon's point.
constexpr PictureSize GET_WORD{48, 20};

void GetWord(Canvas& c, int32_t) {
  HalfScaled(c, [](Canvas& h) {
    static constexpr std::array<const char*, 7> WORD{
        ".####..#####.#####",
        "#......#.......#..",
        "#......#.......#..",
        "#..###.####....#..",
        "#....#.#.......#..",
        "#....#.#.......#..",
        ".####..#####...#..",
    };
    DotText(h, WORD, 3, 1, 1, pal::GOLD);
    Finish(h);
  });
}

// The OK button at half size, 60 by 20 points as its touch area: a green
// plate with a highlight on top and "OK" in white dots.
constexpr PictureSize OK_BUTTON{120, 40};

void OkButton(Canvas& c, int32_t) {
  HalfScaled(c, [](Canvas& h) {
    Piece(h, pal::GREEN, pal::GREEN_SHADE, [](Canvas& s) { s.RoundRect(1, 1, 58, 18, 4); });
    h.Box(4, 2, 52, 1, pal::WHITE);
    Finish(h);
    static constexpr std::array<const char*, 7> WORD{
        ".###..#...#",
        "#...#.#..#.",
        "#...#.#.#..",
        "#...#.##...",
        "#...#.#.#..",
        "#...#.#..#.",
        ".###..#...#",
    };
    DotText(h, WORD, 25, 6, 1, pal::WHITE);
  });
}

BankArt FromCorner(int32_t bank, BankArt::Draw draw, PictureSize size) {
  return BankArt::Anchored(bank, std::move(draw), [size](int32_t) { return size; },
                           [](int32_t) { return PicturePoint{0, 0}; });
}

BankArt Centred(int32_t bank, BankArt::Draw draw, PictureSize size) {
  return BankArt::Anchored(bank, std::move(draw), [size](int32_t) { return size; },
                           [size](int32_t) { return PicturePoint{size.width / 2, size.height / 2}; });
}

}  // namespace

std::vector<BankArt> MenuToolArt(const std::string& archive) {
  if (archive != "game") return {};
  return {
      FromCorner(36, Box, BOX),
      FromCorner(32, Band, BAND),
      FromCorner(35, Socket, SOCKET),
      FromCorner(87, NewBadge, NEW_BADGE),
      FromCorner(33, EndCap, END_CAP),
      Centred(88, Ribbon, RIBBON),
      Centred(90, GetWord, GET_WORD),
      Centred(89, OkButton, OK_BUTTON),
  };
}

}  // namespace democontent::art
