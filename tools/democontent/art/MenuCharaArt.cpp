// The banks the character lists and cards draw, by archive: of the common
// pack the friend mark, the page labels of the card's slot box, the rating
// stars, the skill's top-level crown, the puff of a tool without effect,
// the job icons and the status icons.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// Two hands clasped: the mark of a friend's pilot; frame 1 the small one
// beside a list row.
void FriendMark(Canvas& c, int32_t frame) {
  const double s = frame % 2 == 0 ? 1.0 : 0.6;
  c.Save();
  c.Translate(16, 16);
  c.Scale(s, s);
  c.Ellipse(0, 0, 10, 10);
  c.Fill(pal::GOLD);
  c.Polygon({{-7, 2}, {-1, -4}, {3, -1}, {-3, 5}});
  c.Fill(pal::SKIN);
  c.Polygon({{7, 2}, {1, -4}, {-3, -1}, {3, 5}});
  c.Fill(pal::SKIN_SHADE);
  c.Restore();
  Finish(c);
}

// The tab over the card's slot box, standing from its top-left corner on
// the box's left edge 6 points above the box, so that it sits on the box's
// outline: a navy tab with a skill's rhombus (frame 0) or a shield for the
// equipment (frame 1).
constexpr PictureSize PAGE_LABEL{30, 7};
void PageLabel(Canvas& c, int32_t frame) {
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& s) { s.RoundRect(0, 0, 30, 8, 2); });
  c.Box(2, 0, 26, 1, pal::BLUE);
  if (frame % 2 == 0) {
    c.Polygon({{15, 1}, {18, 3.5}, {15, 6}, {12, 3.5}});
    c.Fill(pal::GOLD);
  } else {
    c.Polygon({{12, 1}, {18, 1}, {18, 3}, {15, 6}, {12, 3}});
    c.Fill(pal::METAL);
  }
  Finish(c);
}

// A rating star: grey while unearned (frame 0), gold once earned. The
// pupil's card draws three in a row at two-thirds scale from the top of
// their text line, 6 points apart, so the picture is laid out on the
// pixels that scale keeps: its 6 by 8 points on screen (the star on the
// lower five rows, level with the text, a point apart from the next) are
// drawn as blocks of one or two pixels. At that size an outline would eat
// the star, so it keeps its face and shade only.
constexpr PictureSize RATING_STAR{9, 12};
void RatingStar(Canvas& c, int32_t frame) {
  static constexpr std::array<const char*, 8> SHAPE{"......", "......", "......", "..f...",
                                                    ".ffs..", "fffss.", ".fss..", "ff.ss."};
  const bool earned = frame % 2 == 1;
  const Rgba face = earned ? pal::GOLD : pal::GREY;
  const Rgba shade = earned ? pal::GOLD_SHADE : pal::GREY_SHADE;
  // Screen point d covers the pixels p with p * 2 / 3 == d.
  for (int32_t y = 0; y < RATING_STAR.height; ++y) {
    for (int32_t x = 0; x < RATING_STAR.width; ++x) {
      const char k = SHAPE[static_cast<size_t>(y * 2 / 3)][x * 2 / 3];
      if (k != '.') c.Box(x, y, 1, 1, k == 'f' ? face : shade);
    }
  }
}

// The crown of a skill at its top level, a picture of its own standing
// from its corner: the learning list hangs it by its top right corner in a
// row of text.
constexpr PictureSize MAX_MARK{19, 12};

void MaxMark(Canvas& c, int32_t) {
  c.Polygon({{1, 10}, {1, 2}, {5, 6}, {9, 1}, {13, 6}, {17, 2}, {17, 10}});
  c.Fill(pal::GOLD);
  c.Box(1, 8, 16, 2, pal::GOLD_SHADE);
  c.Box(8, 5, 2, 2, pal::RED);
  Finish(c);
}

// A grey puff that grows and thins over the frames: a tool that did
// nothing.
void NoEffect(Canvas& c, int32_t frame) {
  const int32_t f = frame % 16;
  const double r = 4 + f * 0.7;
  Rgba face = pal::CLOUD_SHADE;
  face.a = static_cast<uint8_t>(255 - f * 14);
  c.Ellipse(16 - r * 0.5, 16, r * 0.6, r * 0.5);
  c.Fill(face);
  c.Ellipse(16 + r * 0.5, 16, r * 0.6, r * 0.5);
  c.Fill(face);
  c.Ellipse(16, 16 - r * 0.3, r * 0.7, r * 0.6);
  c.Fill(face);
}

// The job icons, one frame a job's icon number, standing from their
// corners beside the job's name: a round badge of the job's colour with its
// sign in white: wings (flying), a gunsight (shooting), a wrench (the
// workshop), a shield (escort); the later frames repeat them.
constexpr PictureSize JOB_ICON{16, 16};
void JobIcon(Canvas& c, int32_t frame) {
  static constexpr std::array<std::array<Rgba, 2>, 4> BADGES{{{pal::BLUE, pal::BLUE_SHADE},
                                                              {pal::RED, pal::RED_SHADE},
                                                              {pal::GREEN, pal::GREEN_SHADE},
                                                              {pal::GOLD, pal::GOLD_SHADE}}};
  const int32_t job = frame % 4;
  const auto& badge = BADGES[static_cast<size_t>(job)];
  Piece(c, badge[0], badge[1], [](Canvas& s) { s.Ellipse(8, 8, 7, 7); });
  switch (job) {
    case 0:  // a pair of wings round a disc
      c.Polygon({{2, 6}, {7, 7}, {7, 9}, {4, 9}});
      c.Polygon({{14, 6}, {9, 7}, {9, 9}, {12, 9}});
      c.Fill(pal::WHITE);
      c.Box(7, 6, 2, 4, pal::GOLD);
      break;
    case 1:  // a ring with its cross
      c.Ellipse(8, 8, 4, 4);
      c.Stroke(pal::WHITE, 1.5);
      c.Box(7, 2, 2, 4, pal::WHITE);
      c.Box(7, 10, 2, 4, pal::WHITE);
      c.Box(2, 7, 4, 2, pal::WHITE);
      c.Box(10, 7, 4, 2, pal::WHITE);
      break;
    case 2:  // a wrench across the badge
      c.Polygon({{4, 12}, {9, 7}, {10, 8}, {5, 13}});
      c.Fill(pal::WHITE);
      c.Box(8, 3, 5, 5, pal::WHITE);
      c.Box(10, 3, 2, 2, badge[0]);
      break;
    default:  // a shield
      c.Polygon({{4, 4}, {12, 4}, {12, 8}, {8, 12}, {4, 8}});
      c.Fill(pal::WHITE);
      c.Box(8, 5, 3, 5, pal::METAL);
      break;
  }
  Finish(c);
}

// The status icons beside a value's name, 14 points square from their
// corners, by the frames the screens name: 0 armour, 1 fuel, 4 against
// the air, 5 against the ground, 10 toughness, 11 speed, 12 aim, 13
// reaction, 14 wits, 15 luck, 20 to 27 the attributes' marks; the frames
// between them are the bare plate.
constexpr PictureSize STATUS_ICON{14, 14};
// Frames 20 to 27, the attribute a resistance is against: a round mark in
// the attribute's colour (plain, fire, thunder, water, earth, wind, beam,
// the aircraft's own armour).
void AttributeMark(Canvas& c, int32_t attribute) {
  static const Rgba kFaces[] = {pal::METAL, pal::RED, pal::GOLD, pal::BLUE, pal::WOOD, pal::GREEN, pal::NAVY,
                                pal::PAPER};
  static const Rgba kShades[] = {pal::METAL_SHADE, pal::RED_SHADE,  pal::GOLD_SHADE, pal::BLUE_SHADE,
                                 pal::WOOD_SHADE,  pal::GREEN_SHADE, pal::NAVY_SHADE, pal::PAPER_SHADE};
  Piece(c, kFaces[attribute], kShades[attribute], [](Canvas& k) { k.Ellipse(7, 7, 6, 6); });
  c.Ellipse(5, 5, 2, 2);
  c.Fill(pal::WHITE);
  Finish(c);
}
void StatusIcon(Canvas& c, int32_t frame) {
  if (frame >= 20 && frame < 28) {
    AttributeMark(c, frame - 20);
    return;
  }
  struct Look {
    Rgba face;
    Rgba shade;
  };
  const int32_t f = frame % 16;
  const Look look = f == 0 || f == 12                ? Look{pal::RED, pal::RED_SHADE}
                    : f == 1 || f == 13 || f == 14   ? Look{pal::GOLD, pal::GOLD_SHADE}
                    : f == 4 || f == 11              ? Look{pal::BLUE, pal::BLUE_SHADE}
                    : f == 5 || f == 15              ? Look{pal::GREEN, pal::GREEN_SHADE}
                    : f == 10                        ? Look{pal::WOOD, pal::WOOD_SHADE}
                                                     : Look{pal::GREY, pal::GREY_SHADE};
  Piece(c, look.face, look.shade, [](Canvas& s) { s.RoundRect(1, 1, 12, 12, 3); });
  const Rgba w = pal::WHITE;
  switch (f) {
    case 0:  // armour: a plate with its rivets
      c.Polygon({{3, 3}, {11, 3}, {11, 7}, {7, 11}, {3, 7}});
      c.Fill(w);
      c.Box(5, 5, 1, 1, look.shade);
      c.Box(8, 5, 1, 1, look.shade);
      break;
    case 1:  // fuel: a drop
      c.Polygon({{7, 2}, {10, 7}, {10, 9}, {8, 11}, {6, 11}, {4, 9}, {4, 7}});
      c.Fill(w);
      break;
    case 4:  // against the air: an arrow up
      c.Polygon({{7, 2}, {11, 7}, {9, 7}, {9, 11}, {5, 11}, {5, 7}, {3, 7}});
      c.Fill(w);
      break;
    case 5:  // against the ground: an arrow down onto a line
      c.Polygon({{5, 2}, {9, 2}, {9, 6}, {11, 6}, {7, 10}, {3, 6}, {5, 6}});
      c.Fill(w);
      c.Box(3, 11, 8, 1, w);
      break;
    case 10:  // toughness: a shield
      c.Polygon({{3, 3}, {11, 3}, {11, 7}, {7, 11}, {3, 7}});
      c.Fill(w);
      c.Box(7, 4, 3, 5, pal::METAL);
      break;
    case 11:  // speed: two chevrons
      c.Polygon({{2, 3}, {5, 3}, {8, 7}, {5, 11}, {2, 11}, {5, 7}});
      c.Polygon({{6, 3}, {9, 3}, {12, 7}, {9, 11}, {6, 11}, {9, 7}});
      c.Fill(w);
      break;
    case 12:  // aim: a gunsight
      c.Box(6, 2, 2, 10, w);
      c.Box(2, 6, 10, 2, w);
      c.Box(5, 5, 4, 4, look.face);
      c.Box(6, 6, 2, 2, w);
      break;
    case 13:  // reaction: a bolt
      c.Polygon({{8, 2}, {4, 8}, {7, 8}, {6, 12}, {10, 6}, {7, 6}});
      c.Fill(w);
      break;
    case 14:  // wits: a lamp
      c.Ellipse(7, 6, 3.5, 3.5);
      c.Fill(w);
      c.Box(5, 9, 4, 2, w);
      c.Box(6, 11, 2, 1, pal::METAL_SHADE);
      break;
    case 15:  // luck: a clover of four leaves
      c.Box(4, 3, 3, 3, w);
      c.Box(7, 3, 3, 3, w);
      c.Box(4, 6, 3, 3, w);
      c.Box(7, 6, 3, 3, w);
      c.Box(7, 9, 1, 3, w);
      break;
    default: break;
  }
  Finish(c);
}

}  // namespace

std::vector<BankArt> MenuCharaArt(const std::string& archive) {
  if (archive == "com") {
    const auto corner = [](int32_t) { return PicturePoint{0, 0}; };
    return {{99, FriendMark},
            BankArt::Anchored(136, PageLabel, [](int32_t) { return PAGE_LABEL; }, corner),
            BankArt::Anchored(180, RatingStar, [](int32_t) { return RATING_STAR; }, corner),
            BankArt::Anchored(12, MaxMark, [](int32_t) { return MAX_MARK; }, corner),
            {155, NoEffect},
            BankArt::Anchored(79, JobIcon, [](int32_t) { return JOB_ICON; }, corner),
            BankArt::Anchored(86, StatusIcon, [](int32_t) { return STATUS_ICON; }, corner)};
  }
  return {};
}

}  // namespace democontent::art
