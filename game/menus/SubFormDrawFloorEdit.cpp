// The drawing of the base's floor grid (101): the shown rows of two cells
// with their pictures, labels and work signs, the cursor, the footer of
// the selected cell (the expansion's price or ticket) and the animations
// of a build, a removal and an expansion over the cell they change.
//
// Outside browsing the grid takes no touch but one over the whole view, so
// that a tap anywhere reaches the running animation.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/type/Rect.h"
#include "framework/runtime/util/BitUtil.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubFormFloorEdit.h"

namespace game {

namespace {

using orvel::Graphics;

float FeF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kFeLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kFeCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kFeRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kFeCentreBottom = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM;

// The builder resident and the expansion model of the grid.
constexpr int32_t kFeBuilder = 15;
constexpr int32_t kFeExpansionModel = -1;
// A shown row's height and the cell's picture height.
constexpr int32_t kFeRowStep = 29;
// Two points less than the row step, which leaves one point above and below for the selection's
// border.
constexpr int32_t kFeCellHeight = 27;

// The banks the animations play.
constexpr int32_t RESGAME_CARPENTER_STAMP = 46;
constexpr int32_t RESGAME_CARPENTER_MOVE = 48;
constexpr int32_t RESGAME_CARPENTER_BUILD = 49;
constexpr int32_t RESGAME_CARPENTER_DIVE = 57;
constexpr int32_t RESGAME_CARPENTER_WINCH = 58;
constexpr int32_t RESGAME_WINCH = 59;
constexpr int32_t RESCOM_GOLD = 100;

// Frames of the animations: the build's carpenter walks in until
// kFeBuildWalk and the finish shows from kFeBuildDone; the removal's
// carpenter walks until kFeRemoveWalk, waits, stamps from kFeRemoveStamp
// and leaves after kFeRemoveEnd.
constexpr int32_t kFeBuildWalk = 4;
constexpr int32_t kFeBuildDone = 35;
constexpr int32_t kFeRemoveWalk = 9;
constexpr int32_t kFeRemoveStamp = 15;
constexpr int32_t kFeRemoveEnd = 44;


std::shared_ptr<ItemData> ExpandTicket(const AppData& app) { return RecordAt(app.itemData_, ItemData::ID_EXPAND_TICKET); }

// One ticket is enough for an expansion to show the ticket in place of the price.
bool HoldsTicket(const AppData& app) { return app.GetStockItem(ItemData::ID_EXPAND_TICKET) >= 1; }

}  // namespace

void SubForm::FloorEdit::draw(Graphics& g) {
  switch (s.type_) {
    case TYPE_FLOOR_EDIT: drawEditor(g); break;
    case TYPE_FLOOR_INFO:
    case TYPE_FLOOR_BUILD: drawInfo(g); break;
    case TYPE_CREATE_FLOOR_SELECT: drawFacilitySelect(g); break;
    default: break;
  }
}

// Mode 0 is browsing, with the builder's speech, scroll bar, cursor and footer. Any other mode
// draws the same cells without these and puts the running animation on top.
void SubForm::FloorEdit::drawEditor(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto rows = static_cast<int32_t>(s.floorTable_.size() / CELLS);
  // The window grows by 29 points a row, so three rows give 157; a longer table keeps 186, the
  // height for four rows, and scrolls.
  const int32_t height = rows <= SHOW_ROWS ? 70 + kFeRowStep * rows : 186;
  const auto wnd = s.DrawWindow(g, 218, height, LT(u"基地の改造"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const bool browsing = s.mode_ == 0;
  if (browsing) {
    DrawResidentOf(g, kFeBuilder, b.L + 8, b.HY + 16, 1, 1);
    app.DrawSideFukidashi(g, b.L + 20, b.HY - 3, b.R - b.L - 20);
    g.SetColor(30, 30, 30);
    g.DrawString(LT(u"どの部屋を工事しましょう？"), FeF(b.L + 28), FeF(b.HY), kFeLeftTop);
    if (rows > SHOW_ROWS) s.DrawScroll(g, wnd, rows, SHOW_ROWS, 0, GameView::VALUE_SELECT);
  }
  // Both places are collected while the cells are drawn and used after the loops, so that no later
  // cell paints over the finger or the animation.
  std::optional<std::array<int32_t, 2>> cursor;
  CellRect animated;
  for (int32_t k = 0; k < SHOW_ROWS; ++k) {
    const int32_t row = s.scrollValue_ + k;
    // A table shorter than the view leaves the remaining rows blank.
    if (row < 0 || row >= rows) continue;
    for (int32_t c = 0; c < CELLS; ++c) {
      if (auto point = drawCell(g, b, row, c, b.T + 6 + kFeRowStep * k, animated)) cursor = point;
    }
  }
  if (browsing) {
    if (cursor) DrawBankSeb(g, app.resCom_, FeF((*cursor)[0]), FeF((*cursor)[1]), AppData::RESCOM_FINGER_R);
    drawEditorFooter(g, b.L, b.R, b.FY);
    return;
  }
  // Empty when the changing floor is not among the shown rows; the animation is then left out.
  if (animated) drawAnimation(g, *animated);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

// Draws one cell and reports through two channels: the return value is the finger's point if the
// cell is selected, and animated receives the cell's rectangle if its floor is the one being
// changed. The first happens in browsing and the second outside it.
std::optional<std::array<int32_t, 2>> SubForm::FloorEdit::drawCell(Graphics& g, const WindowBox& b, int32_t row,
                                                                   int32_t column, int32_t top, CellRect& animated) {
  const auto index = static_cast<size_t>(row) * CELLS + static_cast<size_t>(column);
  const auto& floor = index < s.floorTable_.size() ? s.floorTable_[index] : nullptr;
  // A place without a floor gets no picture, outline or touch area.
  if (!floor) return std::nullopt;
  const auto span = AppData::GetEvenlyDivisionArea(b.L + 6, b.R - 6, 2, column, CELLS);
  const int32_t x = span[0];
  const int32_t w = span[1] - span[0];
  const bool browsing = s.mode_ == 0;
  const bool selected = browsing && row == s.select_ && column == s.select2_;
  std::optional<std::array<int32_t, 2>> cursor;
  if (browsing) {
    if (selected) {
      g.FillRect(FeF(x - 1), FeF(top - 1), FeF(w + 2), FeF(kFeRowStep), AppData::COLOR_SELECT_BG);
      cursor = std::array<int32_t, 2>{x - 5, top + 13};
    }
    // Row and column travel as one byte each in the touch value. The mask keeps the joined value
    // within 16 bits, so a sign extension cannot disturb the higher bits of VALUE_SELECT_1_2.
    const int32_t cellValue =
        orvel::BitUtil::Join(static_cast<int8_t>(row), static_cast<int8_t>(column & 0xFF)) & 0xFFFF;
    // The touch areas already include the one-point border, and with a row step of 29 each ends
    // where the next row's begins; no further margin is wanted.
    auto margin = orvel::TouchOption::Create();
    margin->Margin(0, 0, 0, 0);
    GameView::AddTouch(g, GameView::ID_SLIST, x - 1, top - 1, w + 2, kFeRowStep,
                       GameView::VALUE_SELECT_1_2 | cellValue, margin);
  } else if (floor == s.floor_) {
    // The floor is matched by identity with s.floor_, not by its position, so the animation
    // follows it at any scroll value.
    animated = std::array<int32_t, 4>{x, top, w, kFeCellHeight};
  }
  // Keeps the picture, label and work sign inside the cell. The clip is cleared before the
  // outline, which runs along the cell's edge.
  g.SetClip(FeF(x), FeF(top), FeF(w), FeF(kFeCellHeight));
  // The pictures are stored by place in the view, not by floor: with two cells a row and scroll
  // value 3, row 5, column 1 uses picture 5. They have to match the current scroll value.
  const int32_t slot = (row - s.scrollValue_) * CELLS + column;
  if (slot >= 0 && slot < static_cast<int32_t>(s.floorEditImage_.size())) {
    if (const auto& picture = s.floorEditImage_[static_cast<size_t>(slot)]) {
      g.DrawScaledImage(picture, FeF(x), FeF(top), FeF(w), FeF(kFeCellHeight), 0, 0, CELL_WIDTH, CELL_HEIGHT);
    }
  }
  drawCellLabel(g, floor, selected, x, top, w);
  g.ClearClip();
  g.SetColor(0, 0, 0);
  g.DrawRect2(FeF(x), FeF(top), FeF(w), FeF(kFeCellHeight));
  return cursor;
}

// One sign at most is chosen, in this order: expansion, construction, a running task, empty room.
// Other floors show their picture alone.
void SubForm::FloorEdit::drawCellLabel(Graphics& g, const std::shared_ptr<HangarFloor>& floor, bool selected,
                                       int32_t x, int32_t top, int32_t w) {
  AppData& app = AppData::GetInstance();
  const HangarFloor& f = *floor;
  const bool working = (f.modelId_ == HangarFloor::MODEL_LABORATORY || f.modelId_ == HangarFloor::MODEL_WORKSHOP) &&
                       f.laboTask_.type_ != LaboTask::TYPE_NONE;
  const char16_t* label = nullptr;
  if (f.modelId_ == kFeExpansionModel) {
    label = u"増築";
  } else if (f.state_ == HangarFloor::STATE_BUILD) {
    app.DrawWorkInfo(g, x + w / 2 - 10, top + 19, floor, kFeCentreBottom);
  } else if (working) {
    app.DrawWorkInfo(g, x + w / 2, top + 24, floor, kFeCentreBottom);
  } else if (f.modelId_ == HangarFloor::MODEL_EMPTY) {
    label = u"建設";
  }
  // The work signs above are drawn in every mode; the text labels belong to browsing.
  if (!label || s.mode_ != 0) return;
  // The band is blended with the picture below it; the mode is popped before the text so that the
  // text is drawn normally.
  g.PushRenderMode(Graphics::OP_ADD, 128, 128);
  g.FillRect(FeF(x + 1), FeF(top + 6), FeF(w - 2), 14, selected ? AppData::COLOR_SELECT_BG : Graphics::GetColorOfRGB(0, 0, 0));
  g.PopRenderMode();
  const String text = LT(label);
  const int32_t tw = g.StringWidth(text);
  int32_t tx = x + w / 2 - tw / 2;
  if (f.modelId_ == kFeExpansionModel) {
    // The builder takes 20 points before the text, and both are centred as one group. In a cell
    // 100 wide with text 20 wide the group starts at 30, the builder stands at 40 and the text
    // begins at 50.
    const int32_t left = x + w / 2 - (tw + 20) / 2;
    DrawResidentOf(g, kFeBuilder, left + 10, top + 19, 1, 0);
    tx = left + 20;
  }
  if (selected) {
    g.SetColor(AppData::COLOR_SELECT_TEXT);
  } else {
    g.SetColor(255, 255, 255);
  }
  g.DrawString(text, FeF(tx), FeF(top + 7), kFeLeftTop);
  if (f.modelId_ == kFeExpansionModel && HoldsTicket(app)) app.DrawIcon(g, x + 8, top + 6, ExpandTicket(app), false);
}

// Chooses the picture from the mode and s.frame_, which it reads but does not advance. Mode 1
// finishes a build, 2 removes a floor, 3 expands the base and 4 raises the construction cover;
// positions are taken from the cell's bottom edge.
void SubForm::FloorEdit::drawAnimation(Graphics& g, const std::array<int32_t, 4>& cell) {
  AppData& app = AppData::GetInstance();
  const auto [x, top, w, h] = cell;
  const int32_t base = top + h;
  const int32_t f = s.frame_;
  switch (s.mode_) {
    case 1: {
      const int32_t cx = x + w / 2 + 17;
      if (f <= kFeBuildWalk) {
        DrawBankSeb(g, app.resGame_, FeF(cx), FeF(base - 5), RESGAME_CARPENTER_MOVE, 0);
        break;
      }
      const int32_t frames = BankFrames(app.resGame_, RESGAME_CARPENTER_BUILD);
      // The clamp holds the last frame once the build animation has run out, and gives frame 0 if
      // the bank has no frames.
      DrawBankSeb(g, app.resGame_, FeF(cx), FeF(base - 5), RESGAME_CARPENTER_BUILD,
                  std::max(std::min(f - 5, frames - 1), 0));
      if (f < kFeBuildDone) break;
      // Each effect frame lasts two ticks: 35 and 36 show frame 0, 37 shows frame 1. When its
      // frames run out the effect stops while the balloon stays.
      if ((f - kFeBuildDone) / 2 < BankFrames(app.resEffect_, AppData::RESEFFECT_POWUP)) {
        DrawBankSeb(g, app.resEffect_, FeF(x + w / 2), FeF(base - 7), AppData::RESEFFECT_POWUP, (f - kFeBuildDone) / 2);
      }
      app.DrawFukidashi(g, FeF(cx), FeF(base - 35), AppData::FUKIDASHI_KANRYOU, f - kFeBuildDone);
      break;
    }
    case 4: {
      const int32_t e = orvel::Graph::Easing(0, 25, 8, f, 80);
      // The clip's bottom stays at top + 26 while its height grows with e, so the cover is
      // revealed from the floor upwards. At 25 it reaches top + 1, just inside the outline.
      g.SetClip(FeF(x + 1), FeF(top + 26 - e), FeF(w - 2), FeF(e));
      g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
      DrawBankSeb(g, app.resHangar_, FeF(x + w / 2), FeF(base + 1), RESHANGAR_FLOOR_CONSTRUCTION, 0);
      g.PopMatrix();
      g.ClearClip();
      if (f >= 7 && f <= 27) {
        // The balloon hops one point every four frames: down for 7 to 10, up for 11 to 14, down
        // again for 15 to 18, up for 19 to 22, then at rest.
        const int32_t bob = f <= 22 ? ((f + 1) >> 2) & 1 : 0;
        app.DrawFukidashi(g, FeF(x + w / 2), FeF(base - bob - 23), AppData::FUKIDASHI_GANBARUZO, f - 10);
      }
      break;
    }
    case 2: {
      const int32_t cx = x + w / 2 + 17;
      const int32_t y = base - 5;
      if (f <= kFeRemoveWalk) {
        // The carpenter slides in from 20 points to the right of his place and changes his step
        // every four frames.
        DrawBankSeb(g, app.resGame_, FeF(cx + orvel::Graph::Easing(20, 0, 10, f, 0)), FeF(y), RESGAME_CARPENTER_MOVE,
                    (f / 4) % 4);
      } else if (f < kFeRemoveStamp) {
        DrawBankSeb(g, app.resGame_, FeF(cx), FeF(y), RESGAME_CARPENTER_MOVE, 0);
      } else if (f <= kFeRemoveEnd) {
        const int32_t frames = BankFrames(app.resGame_, RESGAME_CARPENTER_STAMP);
        // Counts from the first stamp and holds the last frame if the bank is shorter than the
        // phase. After kFeRemoveEnd nothing is drawn, so he disappears.
        DrawBankSeb(g, app.resGame_, FeF(cx), FeF(y), RESGAME_CARPENTER_STAMP,
                    std::max(std::min(f - kFeRemoveStamp, frames - 1), 0));
      }
      break;
    }
    case 3: drawExpansion(g, cell); break;
    default: break;
  }
}

// Works from the four values of s.expandAnim_: the phase, the balloon's counter, a vertical offset
// and the winch carpenter's frame. Phase 0 shows the carpenter diving on the rope; the later
// phases show the new empty floor with the carpenter at the winch.
void SubForm::FloorEdit::drawExpansion(Graphics& g, const std::array<int32_t, 4>& cell) {
  AppData& app = AppData::GetInstance();
  const auto [x, top, w, h] = cell;
  const auto& anim = s.expandAnim_;
  orvel::Seb* winch = FindBank(app.resGame_, RESGAME_WINCH);
  // A rope segment's height: the rope frame's; without the bank no rope.
  const int32_t segH = winch && winch->GetMaxFrame() > 1 ? winch->GetBRect(1).Height : 0;
  // Floor, carpenter, rope and balloon are all placed from this shifted bottom edge, so one offset
  // moves them together.
  const int32_t b2 = top + h + anim[2];
  const int32_t cx = x + w / 2;
  const int32_t hy = b2 - 15;
  g.SetClip(FeF(x + 1), FeF(top + 1), FeF(w - 2), FeF(h - 2));
  if (anim[0] == 0) {
    // The rope is laid upwards from the carpenter to the cell's top: with top 40, start 52 and
    // segments of 10 it is drawn at 52 and 42. A segment height of 0 would never end the loop,
    // hence the test.
    for (int32_t yy = hy; segH > 0 && yy >= top; yy -= segH) DrawBankSeb(g, app.resGame_, FeF(cx), FeF(yy), RESGAME_WINCH, 1);
    DrawBankSeb(g, app.resGame_, FeF(cx), FeF(hy), RESGAME_CARPENTER_DIVE);
  } else {
    // The arriving floor uses the empty room's own picture; without that record the carpenter and
    // the rope are still drawn.
    if (const auto empty = RecordAt(app.floorData_, HangarFloor::MODEL_EMPTY)) {
      g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
      DrawBankSeb(g, app.resHangar_, FeF(cx), FeF(b2 + 1), empty->seb_, 0);
      g.PopMatrix();
    }
    DrawBankSeb(g, app.resGame_, FeF(cx), FeF(hy), RESGAME_CARPENTER_WINCH, anim[3]);
    // A positive segH implies that the winch bank was found, so the pointer is not followed when
    // it is null.
    const orvel::Rect rope = segH > 0 ? winch->GetBRect(1, 0) : orvel::Rect();
    for (int32_t yy = hy; segH > 0 && yy >= top; yy -= segH) {
      // Only the segments that show inside the cell.
      if (yy + rope.Y + rope.Height < top || yy + rope.Y > top + h) continue;
      DrawBankSeb(g, app.resGame_, FeF(cx), FeF(yy), RESGAME_WINCH, 1);
    }
    // Frame 0 of the winch goes on last, over the carpenter and the rope's lower end.
    DrawBankSeb(g, app.resGame_, FeF(cx), FeF(hy), RESGAME_WINCH, 0);
  }
  // The balloon comes after the clip is cleared because it may stand out above the cell.
  g.ClearClip();
  if (anim[0] == 3) app.DrawFukidashi(g, FeF(cx + 14), FeF(b2 - 27), AppData::FUKIDASHI_KANRYOU, anim[1]);
}

void SubForm::FloorEdit::drawEditorFooter(Graphics& g, int32_t L, int32_t R, int32_t FY) {
  AppData& app = AppData::GetInstance();
  // Computed in 64 bits, so an extreme selection cannot overflow before the range test that
  // follows.
  const int64_t index = int64_t{s.select_} * CELLS + s.select2_;
  if (index < 0 || index >= static_cast<int64_t>(s.floorTable_.size())) return;
  const auto& floor = s.floorTable_[static_cast<size_t>(index)];
  if (!floor) return;
  g.SetColor(60, 100, 200);
  // An ordinary cell gets a single centred hint, for building or for details; the rest of the
  // footer concerns the expansion cell.
  if (floor->modelId_ != kFeExpansionModel) {
    const char16_t* text = floor->modelId_ == HangarFloor::MODEL_EMPTY ? u"タッチで作成出来ます" : u"タッチで詳細を見ます";
    g.DrawString(LT(text), 120, FeF(FY), kFeCentreTop);
    return;
  }
  g.DrawString(LT(u"部屋を増やします"), FeF(L), FeF(FY), kFeLeftTop);
  // A ticket takes precedence over gold: with one in stock the footer shows the number held and
  // returns before the price is looked up.
  if (HoldsTicket(app)) {
    app.DrawIcon(g, R - 40, FY - 1, ExpandTicket(app), false);
    g.DrawString(LT(u"<0>枚", app.GetStockItem(ItemData::ID_EXPAND_TICKET)), FeF(R), FeF(FY), kFeRightTop);
    return;
  }
  // Without a hangar the price shows as 0.
  const int64_t price = app.hangar_ ? app.hangar_->GetExpandCost() : 0;
  const String money = GameText::YEN(price);
  // The coin's place depends on the width of the amount, 6 points to its left, so a longer price
  // pushes it further left.
  DrawBankSebAnchor(g, app.resCom_, FeF(R - g.StringWidth(money) - 6), FeF(FY - 1), RESCOM_GOLD, 0, kFeRightTop);
  // The amount turns red when CheckMoney refuses the price; this affects the colour alone, not
  // whether the cell can be selected.
  if (app.CheckMoney(price)) {
    g.SetColor(30, 30, 30);
  } else {
    g.SetColor(255, 0, 0);
  }
  g.DrawString(money, FeF(R), FeF(FY), kFeRightTop);
}

}  // namespace game
