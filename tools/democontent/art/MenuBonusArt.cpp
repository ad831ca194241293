// The banks the bonus screens and the medal dialog draw, by archive: the
// comment bar under a dialog, the framed view the play rating's minstrel
// sings in (which the towns, the contact window and the item notices show
// too) and the rating's cheering audience, and the install bonus's
// delivery (the sky behind the leader, the plane that brings the crate,
// the crate of medals and the puff it lands in). The bonus rows' end cap
// is the got-item box's (MenuToolArt.cpp).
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

// The view of the common set (bank 188): frame 0 a framed look over the
// island, from its corner: sky with clouds, hazy hills and a strip of
// grass along its foot, inside a wooden frame three pixels wide. The
// screens stand things on its grass: a town's houses and the people
// beside it, the minstrel and the stool of the play rating; the item
// notices lay an item and its count over its middle. Frames 1 to 8 are
// the frame in pieces, standing from their corners, which the contact
// window lays round its view of another team: the corners (top left, top
// right, bottom left, bottom right), then the left, right, top and bottom
// edges, each the same along its length so the window can repeat it. The
// other frames are the whole view again.
constexpr PictureSize FACILITY_VIEW{112, 56};
constexpr int32_t VIEW_FRAME = 3;
constexpr int32_t VIEW_GRASS = 12;
constexpr PictureSize VIEW_CORNER{VIEW_FRAME, VIEW_FRAME};
constexpr int32_t VIEW_EDGE_LENGTH = 16;

// The frame round a view w x h whose top left corner is at (x, y) of the
// canvas (a piece shows the part inside its own canvas): the outline
// outside and inside, the wood between them lit on the top and left and
// in its shade on the bottom and right.
void ViewFrame(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  for (const int32_t ring : {0, 2}) {
    c.Box(x + ring, y + ring, w - 2 * ring, 1, pal::OUTLINE);
    c.Box(x + ring, y + h - 1 - ring, w - 2 * ring, 1, pal::OUTLINE);
    c.Box(x + ring, y + ring, 1, h - 2 * ring, pal::OUTLINE);
    c.Box(x + w - 1 - ring, y + ring, 1, h - 2 * ring, pal::OUTLINE);
  }
  c.Box(x + 1, y + 1, w - 2, 1, pal::WOOD);
  c.Box(x + 1, y + 1, 1, h - 2, pal::WOOD);
  c.Box(x + 1, y + h - 2, w - 2, 1, pal::WOOD_SHADE);
  c.Box(x + w - 2, y + 1, 1, h - 2, pal::WOOD_SHADE);
}

// The island seen through the frame.
void ViewScene(Canvas& c) {
  const int32_t w = FACILITY_VIEW.width, h = FACILITY_VIEW.height;
  const int32_t grassTop = h - VIEW_FRAME - VIEW_GRASS;
  c.Rect(0, 0, w, grassTop);
  c.FillLinear(0, VIEW_FRAME, 0, grassTop, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
  // Clouds and hills, far off: outlined in their own shades.
  Canvas clouds(w, h);
  Cloud(clouds, 12, 7, 28, 11);
  Cloud(clouds, 68, 12, 22, 9);
  clouds.Outline(pal::CLOUD_SHADE);
  c.Draw(clouds, 0, 0);
  Canvas hills(w, h);
  hills.Polygon({{0, 34}, {16, 27}, {30, 31}, {48, 24}, {66, 30}, {80, 26}, {96, 31}, {112, 28}, {112, grassTop},
                 {0, grassTop}});
  hills.Fill(pal::HILL_FAR);
  hills.Outline(pal::HILL_FAR_SHADE);
  c.Draw(hills, 0, 0);
  // The grass: its top lit, tufts and its shade towards the frame.
  c.Box(0, grassTop, w, VIEW_GRASS, pal::GRASS);
  c.Box(0, grassTop, w, 1, pal::GRASS_SHADE);
  for (int32_t x = 7; x < w - VIEW_FRAME; x += 13) {
    c.Box(x, grassTop + 4 + x % 3, 2, 1, pal::GRASS_SHADE);
    c.Box(x + 1, grassTop + 3 + x % 3, 1, 1, pal::GRASS_SHADE);
  }
  c.Box(0, h - VIEW_FRAME - 2, w, 2, pal::GRASS_SHADE);
}

PictureSize FacilityViewSize(int32_t frame) {
  if (frame >= 1 && frame <= 4) return VIEW_CORNER;
  if (frame == 5 || frame == 6) return {VIEW_FRAME, VIEW_EDGE_LENGTH};
  if (frame == 7 || frame == 8) return {VIEW_EDGE_LENGTH, VIEW_FRAME};
  return FACILITY_VIEW;
}

void FacilityView(Canvas& c, int32_t frame) {
  // A piece is a window onto the frame of a view far larger than it.
  constexpr int32_t LARGE = 1000;
  const int32_t far = VIEW_FRAME - LARGE, middle = -LARGE / 2;
  switch (frame) {
    case 1: ViewFrame(c, 0, 0, LARGE, LARGE); return;
    case 2: ViewFrame(c, far, 0, LARGE, LARGE); return;
    case 3: ViewFrame(c, 0, far, LARGE, LARGE); return;
    case 4: ViewFrame(c, far, far, LARGE, LARGE); return;
    case 5: ViewFrame(c, 0, middle, LARGE, LARGE); return;
    case 6: ViewFrame(c, far, middle, LARGE, LARGE); return;
    case 7: ViewFrame(c, middle, 0, LARGE, LARGE); return;
    case 8: ViewFrame(c, middle, far, LARGE, LARGE); return;
    default: break;
  }
  ViewScene(c);
  ViewFrame(c, 0, 0, FACILITY_VIEW.width, FACILITY_VIEW.height);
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
    art.push_back(BankArt::Anchored(188, FacilityView, FacilityViewSize, FromCorner));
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
