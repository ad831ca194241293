// The sortie areas' small widgets: the landscape bar with an area's
// picture, number, name and remaining time, the bare bar picture, the
// 15-point area icon, and the segmented gauge.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"

namespace game {

using orvel::Graphics;

// Both overloads store the point they return here as well, so it holds the text position of the
// bar drawn last.
std::array<int32_t, 2> SubFormDrawing::drawFieldBarImage_result{};

namespace {

// Banks of the common set.
constexpr int32_t RESCOM_SKILL_GAUGE = 122;
// One frame for each picture; an area's icon_ is the frame number, which the bars and the icon
// share.
constexpr int32_t RESCOM_FIELD_BAR = 141;
// Frame 0 is the left end, frame 1 the middle repeated over the bar's width, frame 2 the right
// end.
constexpr int32_t RESCOM_FIELD_BAR_FRAME = 142;
// Banks of the game set.
constexpr int32_t RESGAME_STG_MARK = 100;
// The icon shows the middle of the area picture.
constexpr int32_t kIconSide = 14;
// The 64-bit type makes the hours-to-milliseconds product 64-bit too: 600 hours are 2,160,000,000
// ms, more than an int32_t holds.
constexpr int64_t kHourMillis = 3600000;
constexpr int32_t kLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;

float F(int32_t v) { return static_cast<float>(v); }

// Line 0's piece of a frame: {image, u, v, w, h}; w 0 when the frame has
// none, no image for a piece that is not cut from one.
struct Piece {
  std::shared_ptr<orvel::Image> image;
  int32_t u = 0, v = 0, w = 0, h = 0;
};

// Reads the source rectangle straight from the sprite record, for callers that crop, stretch or
// tile a picture instead of drawing the whole frame. A missing or short record gives an empty
// piece; a texture index outside the set's images leaves image null but still fills in the size.
Piece PieceOf(orvel::ResourceManager& set, int32_t seb, int32_t frame) {
  const IntArray sprite = BankAt(set, seb).GetSprite(frame, 0);
  Piece p;
  if (sprite.IsNull() || sprite.Length() < orvel::Seb::SP_END) return p;
  const int32_t tex = sprite[orvel::Seb::SP_TEX_ID];
  if (tex >= 0 && !set.img.IsNull() && tex < set.img.Length()) p.image = set.img[tex];
  p.u = sprite[orvel::Seb::SP_U];
  p.v = sprite[orvel::Seb::SP_V];
  p.w = sprite[orvel::Seb::SP_W];
  p.h = sprite[orvel::Seb::SP_H];
  return p;
}

// A segment picture stretched over width: a left and a right cap of half
// the piece each, the column right of the left cap repeated between them;
// a cell narrower than the piece narrows the caps in turn, left first.
void DrawSlices(Graphics& g, const Piece& p, int32_t x, int32_t y, int32_t width) {
  if (!p.image || p.w < 1 || width < 1) return;
  // An odd width gives its extra column to the right cap: a piece of 5 splits into 2 and 3.
  int32_t leftCap = p.w / 2;
  int32_t rightCap = p.w - p.w / 2;
  bool left = true;
  // Each pass takes one column off, so the loop ends once the caps fit. A piece of 6 in a cell of
  // 3 goes 3+3, 2+3, 2+2, 1+2.
  while (leftCap + rightCap > width) {
    // A cap already at zero passes its turn to the other one, so neither width goes negative.
    if (left ? leftCap > 0 : rightCap == 0) {
      --leftCap;
    } else {
      --rightCap;
    }
    left = !left;
  }
  g.DrawImage(p.image, F(x), F(y), p.u, p.v, leftCap, p.h);
  // Counted from the piece's full width, not from the narrowed cap. A piece of 6 in a cell of 10
  // draws its left cap at 0 to 2, column 3 at 3 to 6 and its right cap from 7.
  const int32_t column = std::min(p.w / 2, p.w - 1);
  for (int32_t i = leftCap; i < width - rightCap; ++i) g.DrawImage(p.image, F(x + i), F(y), p.u + column, p.v, 1, p.h);
  // The source is measured back from the piece's right edge, so a narrowed cap loses its inner
  // columns and keeps the border.
  g.DrawImage(p.image, F(x + width - rightCap), F(y), p.u + p.w - rightCap, p.v, rightCap, p.h);
}

}  // namespace

// Draws the frame in three parts, 3 points above the picture and with its left end 3 points
// outside x, then repeats the picture over w. The returned point is the centre and top for text on
// the bar.
std::array<int32_t, 2> SubFormDrawing::DrawFieldBarImage(Graphics& g, int32_t x, int32_t y, int32_t w,
                                                         int32_t image) {
  AppData& app = AppData::GetInstance();
  // A pack without the bar's banks leaves the pictures out.
  if (FindBank(app.resCom_, RESCOM_FIELD_BAR_FRAME) && FindBank(app.resCom_, RESCOM_FIELD_BAR)) {
    orvel::ResourceManager& com = *app.resCom_;
    com.DrawSeb(g, F(x - 3), F(y - 3), RESCOM_FIELD_BAR_FRAME, 0);
    app.DrawSebRepeat(g, com, x, y - 3, RESCOM_FIELD_BAR_FRAME, 1, w);
    com.DrawSeb(g, F(x + w), F(y - 3), RESCOM_FIELD_BAR_FRAME, 2);
    app.DrawSebRepeat(g, com, x, y, RESCOM_FIELD_BAR, image, w);
  }
  // Set even when the banks are missing, so the caller's text keeps its place. A bar at x 10, y 50
  // with width 200 gives {110, 54}.
  drawFieldBarImage_result = {x + w / 2, y + 4};
  return drawFieldBarImage_result;
}

// Lays the area's own picture first, then the stage pictures of a challenge area if asked for,
// then the mark, so each later layer covers the earlier ones. Without an area the bar shows
// picture 0.
std::array<int32_t, 2> SubFormDrawing::DrawFieldBarImage(Graphics& g, int32_t x, int32_t y, int32_t w,
                                                         const std::shared_ptr<AreaData>& field,
                                                         bool chalStageDetail) {
  if (!field) return DrawFieldBarImage(g, x, y, w, 0);
  const auto result = DrawFieldBarImage(g, x, y, w, field->icon_);
  AppData& app = AppData::GetInstance();
  if (field->IsChallenge() && chalStageDetail && FindBank(app.resCom_, RESCOM_FIELD_BAR)) {
    orvel::ResourceManager& com = *app.resCom_;
    const int32_t n = field->stages_.IsNull() ? 0 : field->stages_.Length();
    int32_t k = 0;
    // The second-to-last stage first, then the last.
    for (int32_t index = n - 2; index < n; ++index) {
      // With a single stage the loop starts at -1, and with none at -2; those indices are passed
      // over.
      if (index < 0) continue;
      const int32_t id = field->stages_[index];
      if (app.stageData_.IsNull() || id < 0 || id >= app.stageData_.Length() || !app.stageData_[id]) continue;
      const auto areas = app.stageData_[id]->GetLandformAreas();
      if (areas.empty() || !areas.front()) continue;
      const int32_t picture = areas.front()->icon_;
      // k advances just for a stage that has a picture, so a skipped stage leaves no gap. At most
      // two of the three cells are filled, and the last third keeps the area's own picture.
      const auto cell = AppData::GetEvenlyDivisionArea(x, x + w, 0, k++, 3);
      const int32_t tile = PieceOf(com, RESCOM_FIELD_BAR, picture).w;
      // The last tile may run past its cell; the clip cuts it at the cell's edge, and PopClip has
      // to follow before the next cell.
      g.ClipRect(F(cell[0]), 0, F(cell[1] - cell[0]), 240, true);
      // A frame without a piece has width 0, which would keep tx from advancing; the tile test
      // skips the loop then.
      for (int32_t tx = cell[0]; tile > 0 && tx < cell[1]; tx += tile) {
        com.DrawSeb(g, F(tx), F(y), RESCOM_FIELD_BAR, picture);
      }
      g.PopClip();
    }
  }
  // A mark_ of -1 means the area has no mark.
  if (field->mark_ != -1 && FindBank(app.resGame_, RESGAME_STG_MARK)) {
    app.resGame_->DrawSeb(g, F(x), F(y), RESGAME_STG_MARK, field->mark_);
  }
  drawFieldBarImage_result = result;
  return result;
}

void SubFormDrawing::DrawFieldBar(Graphics& g, int32_t x, int32_t y, int32_t w, const std::shared_ptr<AreaData>& field,
                                  bool focus, bool drawName) {
  if (!field) return;
  AppData& app = AppData::GetInstance();
  const int32_t fill = focus ? AppData::COLOR_SELECT_TEXT : Graphics::GetColorOfRGB(255, 255, 255);
  const int32_t outline = focus ? AppData::COLOR_SELECT_BG : Graphics::GetColorOfRGB(64, 64, 64);
  // The false leaves out a challenge area's stage pictures, so the list bar shows the area's own
  // picture alone.
  const auto [cx, ty] = DrawFieldBarImage(g, x, y, w, field, false);
  g.SetColor(fill);
  if (drawName) {
    const String name = field->name_;
    if (field->type_ == AreaData::TYPE_NORMAL) {
      g.DrawStringBold(MyFormBase::LT(u"No.<0>", static_cast<int64_t>(field->number_)), F(x + 25), F(ty), outline,
                       kLeftTop);
      // The name sits 20 points right of the centre to make room for the number at the left end.
      g.DrawStringBold(name, F(cx + 20), F(ty), outline, kCentreTop);
    } else if (field->IsChallenge()) {
      g.DrawStringBold(name, F(cx), F(ty), outline, kCentreTop);
    } else if (field->IsGuellira()) {
      g.DrawStringBold(name, F(cx + 5), F(ty), outline, kCentreTop);
    }
  }
  // The remaining time does not depend on drawName; a bar without its name still shows it.
  if (field->IsGuellira()) {
    // A time-limited area past its end shows zero, never a negative time.
    const int64_t remaining =
        std::max<int64_t>(field->guerrillaBeginTime_ + field->guerrillaTime_ * kHourMillis - AppData::GetTimeMillis(),
                          0);
    g.PushFont(7);
    g.SetColor(255, 255, 255);
    g.DrawStringBold(MyFormBase::LT(u"残り時間"), F(x + w - 5), F(y + 2), Graphics::GetColorOfRGB(60, 100, 200),
                     kRightTop);
    if (app.resCom_) app.DrawTimeDigital(g, x + w - 5, y + 11, remaining, Graphics::ANCHOR_RIGHT, false);
    g.PopFont();
  }
  const int32_t type = self().type_;
  // The sign for a new area belongs to these two forms; other forms that draw the same bar leave
  // it out.
  if ((type == SubForm::TYPE_BELL_FIELD || type == SubForm::TYPE_FIELD_SELECT) && field->IsNew() &&
      FindBank(app.resCom_, AppData::RESCOM_NEW)) {
    app.DrawNew(g, x + 1, y + 1, 0, 0.67f);
  }
}

void SubFormDrawing::DrawFieldIcon(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<AreaData>& field) {
  if (!field) return;
  AppData& app = AppData::GetInstance();
  g.SetColor(60, 60, 128);
  AppData::DrawArcRect(g, x, y, 15, 15, 1);
  // Without the bank the coloured square stays as the icon's background.
  if (!FindBank(app.resCom_, RESCOM_FIELD_BAR)) return;
  const Piece p = PieceOf(*app.resCom_, RESCOM_FIELD_BAR, field->icon_);
  if (!p.image) return;
  // Crops 14 by 14 points from the middle of the picture: a piece of 40 by 20 is read from offset
  // 13, 3.
  g.DrawImage(p.image, F(x + 1), F(y + 1), p.u + (p.w - kIconSide) / 2, p.v + (p.h - kIconSide) / 2, kIconSide,
              kIconSide);
}

// Fewer than ten segments are stretched to fill left to right; ten or more become narrow pips of
// fixed size. The first count segments are filled, and active marks the one after them, so a full
// gauge has no marked segment.
void SubFormDrawing::DrawSkillGauge(Graphics& g, int32_t left, int32_t right, int32_t y, int32_t count, int32_t max,
                                    bool active) {
  AppData& app = AppData::GetInstance();
  if (max < 1 || !FindBank(app.resCom_, RESCOM_SKILL_GAUGE)) return;
  orvel::ResourceManager& com = *app.resCom_;
  if (max < 10) {
    for (int32_t i = 0; i < max; ++i) {
      const auto cell = AppData::GetEvenlyDivisionArea(left, right, 0, i, max);
      const int32_t start = cell[0];
      // The last cell runs up to right itself, whatever the division left over.
      const int32_t width = (i == max - 1 ? right : cell[1]) - start;
      const bool lit = active && i == count;
      if (lit) {
        g.SetColor(255, 128, 0);
        // The fill goes under the segment and the outline further down goes over it, so the
        // drawing order matters.
        g.FillRect(F(start - 1), F(y - 1), F(width + 1), 12);
      }
      DrawSlices(g, PieceOf(com, RESCOM_SKILL_GAUGE, i < count ? 1 : 0), start, y, width);
      if (lit) {
        g.SetColor(255, 128, 0);
        g.DrawRect(F(start - 1), F(y - 1), F(width), 11);
      }
    }
    return;
  }
  // The pips need 2 * max + 1 points. With room to spare they start at left; otherwise the excess
  // is shared by both sides: 12 pips in 20 points are 5 too wide and start at left - 2.
  int32_t px = left + std::min((right - left - 2 * max - 1) / 2, 0);
  for (int32_t i = 0; i < max; ++i) {
    // Three frames follow each other from base: the opening edge, a middle pip and the closing
    // pip, 5 to 7 for filled and 2 to 4 for empty.
    const int32_t base = i < count ? 5 : 2;
    // The opening edge is drawn once and takes one point, the extra 1 in the width above.
    if (i == 0) {
      com.DrawSeb(g, F(px), F(y), RESCOM_SKILL_GAUGE, base);
      ++px;
    }
    com.DrawSeb(g, F(px), F(y), RESCOM_SKILL_GAUGE, i == max - 1 ? base + 2 : base + 1);
    if (active && i == count) {
      // Two rings: the pip's box and the one inside it.
      g.SetColor(255, 128, 0);
      g.DrawRect(F(px - 1), F(y - 1), 3, 12);
      g.DrawRect(F(px), F(y), 1, 10);
    }
    px += 2;
  }
}

}  // namespace game
