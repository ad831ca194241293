// The command box's pieces, by archive. The field pack: the box's frame
// (48: its top edge, its bottom edge and the body the box stretches to its
// size, all from their corners). The battle pack: the hint balloon over a
// chosen card (9, a frame per card type, centred on its place and standing
// on its tail), the magazine plate of the target list (12), the combo
// figures (17: digits, the point on frame 10), the combo's rising arrow
// (18, four frames that bob), the combo tag over a logged card (19, standing
// on its place), the tray of the logged cards (20, centred), the glow round
// a logged card in the combo (21), the damage multiplier's mark (22) and
// the power mark of a heal or trouble combo (23).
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

BankArt Corner(int32_t bank, BankArt::Draw draw, std::function<PictureSize(int32_t)> size) {
  return BankArt::Anchored(bank, std::move(draw), std::move(size), [](int32_t) { return PicturePoint{0, 0}; });
}

BankArt Fixed(int32_t bank, BankArt::Draw draw, PictureSize size, PicturePoint origin) {
  return BankArt::Anchored(bank, std::move(draw), [size](int32_t) { return size; },
                           [origin](int32_t) { return origin; });
}

// --- the field pack: the box's frame ---

// The top and bottom edges run the 240 points of the design width; the
// body is the paper tone with its shade along the foot, the same along
// each row, which the box stretches.
constexpr PictureSize EDGE{240, 4};
constexpr PictureSize BODY{16, 16};
PictureSize BoxPiece(int32_t frame) { return frame == 2 ? BODY : EDGE; }
void BoxFrame(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  if (frame == 2) {
    c.Box(0, 0, w, h, pal::PAPER);
    c.Box(0, h - 1, w, 1, pal::PAPER_SHADE);
    return;
  }
  if (frame == 0) {
    c.Box(0, 0, w, 1, pal::OUTLINE);
    c.Box(0, 1, w, 1, pal::WHITE);
    c.Box(0, 2, w, 1, pal::METAL);
    c.Box(0, 3, w, 1, pal::PAPER_SHADE);
  } else {
    c.Box(0, 0, w, 1, pal::PAPER_SHADE);
    c.Box(0, 1, w, 2, pal::METAL_SHADE);
    c.Box(0, 3, w, 1, pal::OUTLINE);
  }
}

// --- the battle pack ---

// The hint balloon: a paper window standing on a tail that points down at
// the card, wide enough for three weapon icons (attack) or four skill icons
// (skill); a heal's green cross or a trouble's dark drop in the small ones.
constexpr int32_t HINT_HEIGHT = 24;
constexpr int32_t HINT_WIDTHS[] = {58, 74, 28, 28};
PictureSize HintSize(int32_t frame) { return {HINT_WIDTHS[frame % 4], HINT_HEIGHT}; }
PicturePoint HintOrigin(int32_t frame) { return {HINT_WIDTHS[frame % 4] / 2, HINT_HEIGHT}; }
void Hint(Canvas& c, int32_t frame) {
  const int32_t w = c.Width();
  c.RoundRect(0.5, 0.5, w - 1, 19, 3);
  c.Fill(pal::PAPER);
  c.Polygon({{w / 2.0 - 4, 19}, {w / 2.0 + 4, 19}, {w / 2.0, 23}});
  c.Fill(pal::PAPER);
  c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE);
  c.Box(3, 1, w - 6, 1, pal::WHITE);
  const int32_t cx = w / 2;
  if (frame % 4 == 2) {
    c.Box(cx - 2, 4, 4, 12, pal::GREEN);
    c.Box(cx - 6, 8, 12, 4, pal::GREEN);
  } else if (frame % 4 == 3) {
    c.Polygon({{cx + 0.0, 3}, {cx + 5.0, 11}, {cx + 3.0, 16}, {cx - 3.0, 16}, {cx - 5.0, 11}});
    c.Fill(pal::NAVY_SHADE);
    c.Box(cx - 2, 9, 2, 2, pal::WHITE);
    c.Box(cx + 1, 9, 2, 2, pal::WHITE);
  }
  Finish(c);
}

// The magazine plate the remaining rounds are written on: a dark well in a
// gold rim.
constexpr PictureSize MAGAZINE_PLATE{16, 14};
void MagazinePlate(Canvas& c, int32_t) {
  c.RoundRect(0.5, 0.5, 15, 13, 2);
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
  c.Box(2, 2, 12, 10, pal::NAVY_SHADE);
  Finish(c);
}

// The combo figures: gold dot digits, the point a single dot, outlined.
constexpr PictureSize COMBO_DIGIT{8, 12};
constexpr PictureSize COMBO_POINT{5, 12};
PictureSize ComboDigitSize(int32_t frame) { return frame == 10 ? COMBO_POINT : COMBO_DIGIT; }
void ComboDigit(Canvas& c, int32_t frame) {
  if (frame == 10) {
    c.Box(1, 7, 3, 3, pal::GOLD);
  } else if (frame < 10) {
    DotText(c, DotDigit(frame), 1, 1, 2, pal::GOLD);
  }
  Finish(c);
}

// The combo's arrow, rising a pixel a frame and back.
constexpr PictureSize COMBO_ARROW{14, 20};
void ComboArrow(Canvas& c, int32_t frame) {
  const double lift = frame % 4 == 3 ? 1 : frame % 4;
  c.Polygon({{7, 1 + 2 - lift}, {13, 8 + 2 - lift}, {9, 8 + 2 - lift}, {9, 17 + 2 - lift}, {5, 17 + 2 - lift},
             {5, 8 + 2 - lift}, {1, 8 + 2 - lift}});
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
  Finish(c);
}

// The combo tag over a logged card: a red pennant with a gold star.
constexpr PictureSize COMBO_TAG{14, 8};
void ComboTag(Canvas& c, int32_t) {
  c.Polygon({{1, 1}, {13, 1}, {11, 4}, {13, 7}, {1, 7}});
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
  c.Box(5, 3, 3, 2, pal::GOLD);
  Finish(c);
}

// The tray the logged cards lie in: a navy well with a metal rim.
constexpr PictureSize TRAY{52, 24};
void Tray(Canvas& c, int32_t) {
  c.RoundRect(0.5, 0.5, 51, 23, 3);
  c.Fill(pal::METAL);
  c.ShadeEdges(pal::METAL_SHADE, pal::OUTLINE);
  c.Box(3, 3, 46, 18, pal::NAVY);
  c.Box(3, 3, 46, 1, pal::NAVY_SHADE);
  Finish(c);
}

// The glow round a logged card that is part of the combo.
constexpr PictureSize CARD_GLOW{16, 20};
void CardGlow(Canvas& c, int32_t) {
  c.Antialias(true);
  c.RoundRect(1.5, 1.5, 13, 17, 3);
  c.Stroke(pal::GOLD, 2);
  c.Antialias(false);
}

// The damage multiplier's mark: a red tag with a white cross of blows.
constexpr PictureSize DAMAGE_MARK{22, 11};
void DamageMark(Canvas& c, int32_t) {
  c.RoundRect(0.5, 0.5, 21, 10, 2);
  c.Fill(pal::RED);
  c.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
  for (int32_t k = 0; k < 5; ++k) {
    c.Box(7 + k, 3 + k, 2, 1, pal::WHITE);
    c.Box(13 - k, 3 + k, 2, 1, pal::WHITE);
  }
  Finish(c);
}

// The power mark of a heal or trouble combo: a green tag with a rising
// arrow.
constexpr PictureSize POWER_MARK{20, 11};
void PowerMark(Canvas& c, int32_t) {
  c.RoundRect(0.5, 0.5, 19, 10, 2);
  c.Fill(pal::GREEN);
  c.ShadeEdges(pal::GREEN_SHADE, pal::OUTLINE);
  c.Polygon({{10, 2}, {14, 6}, {11.5, 6}, {11.5, 9}, {8.5, 9}, {8.5, 6}, {6, 6}});
  c.Fill(pal::WHITE);
  Finish(c);
}

}  // namespace

std::vector<BankArt> CommandBoxArt(const std::string& archive) {
  if (archive == "field") return {Corner(48, BoxFrame, BoxPiece)};
  if (archive == "battle") {
    return {
        BankArt::Anchored(9, Hint, HintSize, HintOrigin),
        Fixed(12, MagazinePlate, MAGAZINE_PLATE, {0, 0}),
        Corner(17, ComboDigit, ComboDigitSize),
        Fixed(18, ComboArrow, COMBO_ARROW, {COMBO_ARROW.width / 2, COMBO_ARROW.height / 2}),
        Fixed(19, ComboTag, COMBO_TAG, {COMBO_TAG.width / 2, COMBO_TAG.height}),
        Fixed(20, Tray, TRAY, {TRAY.width / 2, TRAY.height / 2}),
        Fixed(21, CardGlow, CARD_GLOW, {0, 0}),
        Fixed(22, DamageMark, DAMAGE_MARK, {0, 0}),
        Fixed(23, PowerMark, POWER_MARK, {POWER_MARK.width / 2, POWER_MARK.height / 2}),
    };
  }
  return {};
}

}  // namespace democontent::art
