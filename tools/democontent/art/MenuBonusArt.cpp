// The banks the bonus screens and the medal dialog draw, by archive: the
// comment bar under a dialog, the play rating's stage and its cheering
// audience, and the install bonus's delivery (the sky behind the leader,
// the plane that brings the crate, the crate of medals and the puff it
// lands in). The bonus rows' end cap is the got-item box's
// (MenuToolArt.cpp).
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

PicturePoint FromCorner(int32_t) { return {0, 0}; }

// The comment bar: a left cap, a body the bar repeats and a right cap,
// each a piece of a bar of paper from its corner, as wide as the caps the
// bar leaves at its ends.
constexpr PictureSize COMMENT_PIECE{12, 18};

void CommentBar(Canvas& c, int32_t frame) {
  const int32_t w = COMMENT_PIECE.width, h = COMMENT_PIECE.height;
  c.Antialias(true);
  switch (frame % 3) {
    case 0: c.RoundRect(1, 0, w + 6, h, 6); break;
    case 2: c.RoundRect(-7, 0, w + 6, h, 6); break;
    default: c.Rect(0, 0, w, h); break;
  }
  c.Fill(pal::OUTLINE);
  switch (frame % 3) {
    case 0: c.RoundRect(2, 1, w + 6, h - 2, 5); break;
    case 2: c.RoundRect(-8, 1, w + 6, h - 2, 5); break;
    default: c.Rect(0, 1, w, h - 2); break;
  }
  c.Fill(pal::PAPER);
  c.Box(0, h - 4, w, 2, pal::PAPER_SHADE);
  if (frame % 3 == 0) c.Box(0, h - 4, 3, 2, pal::PAPER);
  if (frame % 3 == 2) c.Box(w - 3, h - 4, 3, 2, pal::PAPER);
}

// The sky the delivery happens in, from its corner: the box's left part,
// left of the note.
constexpr PictureSize DELIVERY_SKY{90, 68};

void DeliverySky(Canvas& c, int32_t) {
  c.Rect(0, 0, DELIVERY_SKY.width, DELIVERY_SKY.height);
  c.FillLinear(0, 0, 0, DELIVERY_SKY.height, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
  c.Antialias(true);
  Cloud(c, 6, 40, 30, 12);
  Cloud(c, 58, 8, 26, 10);
  c.Antialias(false);
  c.Box(0, DELIVERY_SKY.height - 8, DELIVERY_SKY.width, 8, pal::GRASS);
  c.Box(0, DELIVERY_SKY.height - 8, DELIVERY_SKY.width, 1, pal::GRASS_SHADE);
  c.Rect(0, 0, DELIVERY_SKY.width, DELIVERY_SKY.height);
  c.Stroke(pal::OUTLINE, 2);
}

// The plane that brought the crate, from its corner.
constexpr PictureSize DELIVERY_PLANE{26, 14};

void DeliveryPlane(Canvas& c, int32_t) {
  c.Antialias(true);
  Plane(c, 1, 7, 23, pal::RED, pal::WHITE);
  Finish(c);
}

// The crate of medals the leader holds up, from its corner.
constexpr PictureSize MEDAL_CRATE{20, 16};

void MedalCrate(Canvas& c, int32_t) {
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) { s.Rect(1, 4, 18, 11); });
  c.Box(1, 8, 18, 1, pal::WOOD_SHADE);
  c.Antialias(true);
  Coin(c, 10, 5, 4);
  Finish(c);
}

// The puff the crate lands in: four frames, growing and thinning.
constexpr PictureSize DELIVERY_PUFF{28, 24};

void DeliveryPuff(Canvas& c, int32_t frame) {
  const int32_t step = frame % 4;
  c.Antialias(true);
  const double r = 4 + 2.5 * step;
  const uint8_t alpha = static_cast<uint8_t>(230 - 45 * step);
  for (const auto& [dx, dy] : {std::pair{-1.0, 0.0}, std::pair{1.0, 0.0}, std::pair{0.0, -1.0}}) {
    c.Ellipse(14 + dx * r * 0.8, 13 + dy * r * 0.6, r * 0.7, r * 0.6);
    c.Fill(pal::WithAlpha(pal::CLOUD, alpha));
  }
  Sparkle(c, 14 - r, 13 - r * 0.5, 3, pal::GOLD);
  Sparkle(c, 14 + r, 12 - r * 0.7, 3, pal::GOLD);
}

// The stage of the play rating, from its corner: a wooden platform the
// singer's stool stands on, under a red valance with a gold fringe and
// between red side curtains, the navy back wall lit from above. The
// rating's table lies under its foot, its audience beside it.
constexpr PictureSize RATING_STAGE{112, 56};
constexpr int32_t STAGE_FLOOR = 12;
constexpr int32_t STAGE_CURTAIN = 14;
constexpr int32_t STAGE_VALANCE = 9;

void RatingStage(Canvas& c, int32_t) {
  const int32_t w = RATING_STAGE.width - 2, h = RATING_STAGE.height - 2;
  const int32_t floorTop = 1 + h - STAGE_FLOOR;
  c.Box(1, 1, w, floorTop - 1, pal::NAVY_SHADE);
  // The light falls on the wall's middle from the valance.
  c.Box(1 + STAGE_CURTAIN, 1 + STAGE_VALANCE, w - 2 * STAGE_CURTAIN, floorTop - 1 - STAGE_VALANCE, pal::NAVY);
  for (int32_t x = 1 + STAGE_CURTAIN + 6; x < 1 + w - STAGE_CURTAIN - 4; x += 8) {
    c.Box(x, 1 + STAGE_VALANCE, 1, floorTop - 1 - STAGE_VALANCE, pal::NAVY_SHADE);
  }
  // The side curtains, their folds every four pixels.
  for (const int32_t x0 : {1, 1 + w - STAGE_CURTAIN}) {
    c.Box(x0, 1, STAGE_CURTAIN, floorTop - 1, pal::RED);
    for (int32_t x = x0 + 3; x < x0 + STAGE_CURTAIN; x += 4) c.Box(x, 1 + STAGE_VALANCE, 1, floorTop - 1 - STAGE_VALANCE,
                                                                  pal::RED_SHADE);
  }
  c.Box(1, 1 + STAGE_VALANCE - 3, w, 2, pal::RED_SHADE);
  c.Box(1, 1, w, STAGE_VALANCE - 3, pal::RED);
  c.Box(1, 1 + STAGE_VALANCE - 1, w, 1, pal::GOLD);
  for (int32_t x = 2; x < 1 + w; x += 4) c.Box(x, 1 + STAGE_VALANCE, 2, 1, pal::GOLD_SHADE);
  // The platform: its top lit, its front in planks.
  c.Box(1, floorTop, w, STAGE_FLOOR, pal::WOOD);
  c.Box(1, floorTop, w, 1, pal::PAPER);
  c.Box(1, floorTop + 4, w, 1, pal::WOOD_SHADE);
  for (int32_t x = 12; x < 1 + w; x += 16) c.Box(x, floorTop + 5, 1, STAGE_FLOOR - 5, pal::WOOD_SHADE);
  c.Box(1, 1 + h - 2, w, 2, pal::WOOD_SHADE);
  Finish(c);
}

// The audience cheering the rating's total, standing on its place: three
// islanders in their shirts, their arms down on frame 0 and up on frame 1.
constexpr PictureSize RATING_CROWD{32, 24};

void RatingCrowd(Canvas& c, int32_t frame) {
  const bool up = frame % 2 == 1;
  struct Fan {
    int32_t x;
    int32_t top;
    Rgba shirt;
    Rgba shade;
  };
  for (const Fan& f : {Fan{3, 7, pal::BLUE, pal::BLUE_SHADE}, Fan{19, 7, pal::GREEN, pal::GREEN_SHADE},
                       Fan{11, 5, pal::RED, pal::RED_SHADE}}) {
    const int32_t armTop = up ? f.top - 4 : f.top + 8;
    Piece(c, f.shirt, f.shade, [&f](Canvas& s) { s.Rect(f.x, f.top + 7, 10, 16 - f.top); });
    c.Box(f.x - 2, armTop, 2, up ? 11 : 6, pal::SKIN);
    c.Box(f.x + 10, armTop, 2, up ? 11 : 6, pal::SKIN);
    Piece(c, pal::SKIN, pal::SKIN_SHADE, [&f](Canvas& s) { s.Rect(f.x + 1, f.top, 8, 7); });
    c.Box(f.x + 1, f.top, 8, 2, pal::OUTLINE);
    c.Box(f.x + 3, f.top + 3, 1, 1, pal::OUTLINE);
    c.Box(f.x + 6, f.top + 3, 1, 1, pal::OUTLINE);
  }
  Finish(c);
}

}  // namespace

std::vector<BankArt> MenuBonusArt(const std::string& archive) {
  std::vector<BankArt> art;
  if (archive == "com") {
    art.push_back(BankArt::Anchored(212, CommentBar, [](int32_t) { return COMMENT_PIECE; }, FromCorner));
    art.push_back(BankArt::Anchored(188, RatingStage, [](int32_t) { return RATING_STAGE; }, FromCorner));
  } else if (archive == "game") {
    art.push_back(
        BankArt::Sized(70, RatingCrowd, [](int32_t) { return RATING_CROWD; }, BankArt::Record::Standing));
  } else if (archive == "billing") {
    art.push_back(BankArt::Anchored(5, DeliverySky, [](int32_t) { return DELIVERY_SKY; }, FromCorner));
    art.push_back(BankArt::Anchored(2, DeliveryPlane, [](int32_t) { return DELIVERY_PLANE; }, FromCorner));
    art.push_back(BankArt::Anchored(8, MedalCrate, [](int32_t) { return MEDAL_CRATE; }, FromCorner));
    art.push_back(BankArt::Anchored(9, DeliveryPuff, [](int32_t) { return DELIVERY_PUFF; }, FromCorner));
  }
  return art;
}

}  // namespace democontent::art
