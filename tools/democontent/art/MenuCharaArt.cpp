// The banks the character lists and cards draw, by archive: of the common
// pack the friend mark, the page labels of the card's slot box, the rating
// stars, the skill's top-level crown and the puff of a tool without effect.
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

// The tab over the card's slot box: a navy tab with a skill's rhombus
// (frame 0) or a shield for the equipment (frame 1).
void PageLabel(Canvas& c, int32_t frame) {
  c.Box(0, 20, 30, 8, pal::NAVY);
  c.Box(0, 26, 30, 2, pal::NAVY_SHADE);
  if (frame % 2 == 0) {
    c.Polygon({{15, 21}, {18, 24}, {15, 27}, {12, 24}});
    c.Fill(pal::GOLD);
  } else {
    c.Polygon({{12, 21}, {18, 21}, {18, 24}, {15, 27}, {12, 24}});
    c.Fill(pal::METAL);
  }
  Finish(c);
}

// A rating star: grey while unearned (frame 0), gold once earned.
void RatingStar(Canvas& c, int32_t frame) {
  if (frame % 2 == 1) {
    Star(c, 16, 16, 6, pal::GOLD, pal::GOLD_SHADE);
  } else {
    Star(c, 16, 16, 6, pal::GREY, pal::GREY_SHADE);
  }
  Finish(c);
}

// The crown of a skill at its top level.
void MaxMark(Canvas& c, int32_t) {
  c.Polygon({{6, 22}, {6, 11}, {11, 16}, {16, 9}, {21, 16}, {26, 11}, {26, 22}});
  c.Fill(pal::GOLD);
  c.Box(6, 20, 20, 2, pal::GOLD_SHADE);
  c.Box(15, 14, 2, 2, pal::RED);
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

}  // namespace

std::vector<BankArt> MenuCharaArt(const std::string& archive) {
  if (archive == "com") {
    return {{99, FriendMark}, {136, PageLabel}, {180, RatingStar}, {12, MaxMark}, {155, NoEffect}};
  }
  return {};
}

}  // namespace democontent::art
