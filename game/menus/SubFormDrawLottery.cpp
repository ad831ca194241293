// The drawing of the lottery: the selection of a lottery (70), its cards
// growing open and shrinking away once one is chosen, and the lottery
// itself (71): the opening over the selection, the stage with its ropes,
// the hand, the keeper and the prizes falling and opening, then the
// overlays: the worker's sign, the counters, the control panel with its
// samples and payment rows, the prize box, the got-item window, the pull
// button and the veils. The counters the drawing advances (the selection's
// closing frames, the explanation's line, the rope sparkles) move at most
// once per logic frame.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/sys/IntMath.h"
#include "engine/sys/Random.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/BitUtil.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/GamePad.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/LotData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubFormLottery.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;
using orvel::Seb;

float LoF(int32_t v) { return static_cast<float>(v); }

// Banks of the lottery pack.
constexpr int32_t kLoStage = 0;
constexpr int32_t kLoPartsBox = 1;
constexpr int32_t kLoCrate = 2;
constexpr int32_t kLoLight = 3;
constexpr int32_t kLoOpenBurst = 4;
constexpr int32_t kLoContainerShine = 5;
constexpr int32_t kLoRopeShine = 6;
constexpr int32_t kLoItemRope = 8;
constexpr int32_t kLoHand = 9;
constexpr int32_t kLoItemShadow = 11;
constexpr int32_t kLoPartsShadow = 12;
constexpr int32_t kLoPlaneRope = 13;
constexpr int32_t kLoItemBox = 14;
constexpr int32_t kLoRail = 15;
constexpr int32_t kLoButton = 18;
constexpr int32_t kLoPointer = 19;
constexpr int32_t kLoSampleFrame = 20;
// Frames of the stage bank: the wall, the floor, the front.
constexpr int32_t kLoWall = 0;
constexpr int32_t kLoFloor = 1;
constexpr int32_t kLoFront = 2;
// Banks of the common pack.
constexpr int32_t kLoComDust = 58;
constexpr int32_t kLoComPoint = 106;
constexpr int32_t kLoComMedal = 145;
constexpr int32_t kLoComQuality = 148;
constexpr int32_t kLoComStar = 73;
constexpr int32_t kLoComArrow = 44;
constexpr int32_t kLoComPrizeBurst = 154;
// Banks of the game pack.
constexpr int32_t kLoGameFree = 98;
constexpr int32_t kLoGameRare = 31;
constexpr int32_t kLoGameCounterBar = 54;
constexpr int32_t kLoGameCounterIcon = 55;
// Number fonts.
constexpr int32_t kLoFont = 38;
// This font marks an amount the player cannot cover; the price drawing picks it when the holding
// is below the cost.
constexpr int32_t kLoFontShort = 41;
constexpr int32_t kLoFontCount = 77;
constexpr int32_t kLoFontPlanes = 176;
// Taken in place of the plain planes font once the total after the pull would pass the hangar's
// limit; the store has its own pair below.
constexpr int32_t kLoFontPlanesOver = 177;
constexpr int32_t kLoFontStore = 178;
constexpr int32_t kLoFontStoreOver = 179;
// Frame of the number fonts that is drawn between a counter's total and its limit.
constexpr int32_t kLoSeparator = 10;
// The keeper among the characters.
constexpr int32_t kLoKeeper = 10;
// A line of the explanation shows for this many panel draws.
constexpr int32_t kLoExplainDraws = 60;
// A rope pulled this far shows its second hook and rises.
constexpr int32_t kLoPulled = 6;

constexpr int32_t kLoBottomRight = Graphics::ANCHOR_BOTTOM | Graphics::ANCHOR_RIGHT;
constexpr int32_t kLoBottomCentre = Graphics::ANCHOR_BOTTOM | Graphics::ANCHOR_CENTER;

// Packs a column and a row into one touch value, a byte for each, so both must lie in 0 to 255.
// The mask keeps bits above the low 16 from mixing with the flag. A later CheckTouch has to build
// its value with the same pair given to AddTouch, as the selection cards do.
int32_t LoSelects(int32_t column, int32_t row) {
  return GameView::VALUE_SELECTS |
         (orvel::BitUtil::Join(static_cast<uint8_t>(column), static_cast<uint8_t>(row)) & 0xFFFF);
}

// A sprite of set at (x, y) at scale s about that point.
void LoScaled(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y, int32_t bank,
              int32_t frame, float s) {
  // A missing bank is left out before the matrix is pushed, so there is nothing to undo. Past this
  // point the guard pops the matrix however the function is left.
  if (!FindBank(set, bank)) return;
  g.PushMatrix(orvel::Matrix::Scale(s, s, 0, 0));
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  set->DrawSeb(g, x, y, bank, frame);
}

// The same at the sprite's running frame.
void LoScaledRunning(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y, int32_t bank,
                     float s) {
  if (!FindBank(set, bank)) return;
  g.PushMatrix(orvel::Matrix::Scale(s, s, 0, 0));
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  set->DrawSeb(g, x, y, bank);
}

// Same scaling as LoScaled, but the sprite is placed by an anchor, for pictures that must line up
// with a corner or a foot.
void LoScaledAnchor(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y, int32_t bank,
                    int32_t frame, int32_t anchor, float s) {
  if (!FindBank(set, bank)) return;
  g.PushMatrix(orvel::Matrix::Scale(s, s, 0, 0));
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  set->DrawSebAnchor(g, x, y, bank, frame, anchor);
}

// draw under render mode (OP_ADD, src, dst).
template <typename Draw>
void LoBlended(Graphics& g, int32_t src, int32_t dst, Draw&& draw) {
  g.PushRenderMode(Graphics::OP_ADD, src, dst);
  const sys::ScopeGuard pop([&g] { g.PopRenderMode(); });
  draw();
}

// A missing bank counts as 0 frames, so callers that test a frame number against this draw nothing
// and need no check of their own.
int32_t LoFrames(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  Seb* seb = FindBank(set, bank);
  return seb ? seb->GetMaxFrame() : 0;
}

// Width of the frame's bounding rectangle, or 0 when the bank is missing.
int32_t LoBoundsWidth(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank, int32_t frame) {
  Seb* seb = FindBank(set, bank);
  return seb ? seb->GetBoundingRect(frame)[2] : 0;
}

// Line 0 of a frame of set's bank stretched into (x, y, w, h), its source
// height at most h.
void LoStretchPiece(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank, int32_t frame,
                    float x, float y, float w, int32_t h) {
  Seb* seb = FindBank(set, bank);
  // A height of zero or less occurs when the view is too small for the piece; there is nothing to
  // stretch then.
  if (!seb || h <= 0) return;
  const IntArray sp = seb->GetSprite(frame, 0);
  if (sp.IsNull() || sp.Length() <= Seb::SP_H) return;
  // A pack without the piece's picture draws nothing of it.
  const int32_t tex = sp[Seb::SP_TEX_ID];
  // A picture may be replaced by a custom image under the same id. Without one, the id must be a
  // valid index into the pack's own images before the picture is asked for.
  const bool custom = set->CustomImages.count(tex) != 0;
  if (!custom && (set->img.IsNull() || tex < 0 || tex >= set->img.Length())) return;
  const auto image = seb->GetImage(tex);
  if (!image) return;
  // The source is cut to the target height, so a tall picture is cropped and not squeezed: 200
  // rows into a height of 150 use the first 150 rows at full size, while 16 rows are stretched
  // over the whole 150.
  const int32_t sh = std::min(sp[Seb::SP_H], h);
  g.DrawScaledImage(image, x, y, w, LoF(h), sp[Seb::SP_U], sp[Seb::SP_V], sp[Seb::SP_W], sh);
}

// The black veil over the stage's view at alpha a.
void LoVeil(Graphics& g, int32_t a) {
  // Fades may hand in values outside 0 to 255: nothing is drawn at zero or below, and larger
  // values are capped. The strip above VIEW_Y stays uncovered.
  if (a <= 0) return;
  GameView& view = GameView::GetInstance();
  const int32_t vy = GameForm::VIEW_Y;
  g.SetColor(0, 0, 0, std::min(a, 255));
  g.FillRect(0, LoF(vy), LoF(view.GetGameWidth()), LoF(view.GetGameHeight() - vy));
}

// The floor line of the stage: the view's foot less the floor's height.
int32_t LoGround() {
  // Without the stage bank the floor's height counts as 0 and the line falls on the foot of the
  // view, so positions derived from it stay usable.
  const int32_t gh = GameView::GetInstance().GetGameHeight();
  Seb* stage = FindBank(AppData::GetInstance().resLottery_, kLoStage);
  return gh - (stage ? stage->GetBoundingRect(kLoFloor)[3] : 0);
}

// The lottery's keeper, standing in bank seb of the residents' pack (left
// out when the pack lacks it).
// A selection card's inside: its width and height, centre and top left.
std::array<int32_t, 6> LoCardBox(int32_t x, int32_t y, int32_t w, int32_t h) {
  // Leaves a border of one pixel on each side. A card at (10, 20) sized 100 by 80 gives an inside
  // of 98 by 78, its centre at (60, 60) and its top left at (11, 21). Width and height must be at
  // least 3 for the inside to have an area.
  const int32_t iw = w - 2, ih = h - 2, cx = x + w / 2, cy = y + h / 2;
  return {iw, ih, cx, cy, cx - iw / 2, cy - ih / 2};
}

void LoKeeper(Graphics& g, int32_t x, int32_t y, int32_t seb, int32_t frame) {
  if (FindBank(AppData::GetInstance().resResident_, seb)) SubForm::DrawResidentOf(g, kLoKeeper, x, y, seb, frame);
}

}  // namespace

// Scatters sparkles down a rope of the given height starting at y, by appending entries of kind 1
// to lotteryDust_, which drawStage paints. An entry holds its kind, its frame, x, y and a lift
// that is subtracted from y. Call it at most once per logic frame, or redraws would thicken the
// sparkles.
void SubFormDrawing::AddShineRopeEffect(int32_t x, int32_t y, int32_t height, bool large) {
  static_cast<void>(large);
  sys::Random& random = ShineRandom();
  // The absolute value is taken after the remainder, which keeps the result in 0 to n - 1 even for
  // negative random numbers.
  const auto draw = [&random](int32_t n) { return n <= 0 ? 0 : std::abs(random.Next() % n); };
  auto& sparkles = self().lotteryDust_;
  // The rope is walked in steps of 20, each with one chance in four of a sparkle. A height of 100
  // gives the offsets 0, 20, 40 and 60; a height of 20 or less gives none.
  for (int32_t off = 0; off < height - 20; off += 20) {
    // The place within the step is drawn before the chance is tested, so a step without a sparkle
    // still uses up two random numbers. Swapping the lines would change the sequence that follows.
    const int32_t a = draw(20);
    if (draw(4) != 0) continue;
    const int32_t b = draw(2);
    const int32_t c = draw(3);
    const int32_t px = b == 0 ? x - 1 - c : x + 1 - c;
    const int32_t py = y + off + a;
    // Rejects a place too close to another rope sparkle, including those added earlier in this
    // same call. The zone is an ellipse, wider than high: a distance of (4, 7) gives 8 + 49 = 57
    // and is refused, (4, 8) gives 72 and is accepted. The 64-bit differences keep the squares
    // from overflowing.
    const bool near = std::any_of(sparkles.begin(), sparkles.end(), [px, py](const auto& p) {
      const int64_t dx = px - p[2];
      const int64_t dy = py - p[3];
      return p[0] == 1 && dx * dx / 2 + dy * dy < 64;
    });
    if (!near) sparkles.push_back({1, 0, px, py, 0, 0, 0, 0});
  }
}

// Chooses between the selection, a plain veil, and the stage with its overlays. Opening and
// closing hide the change of scene behind black: the veil darkens over one scene, the scene is
// swapped at frame 10, and the veil clears over the other.
void SubForm::Lottery::draw(orvel::Graphics& g) {
  // Drawn again within one logic frame, the counters stay.
  const bool tick = s.lotteryDrawnLoop_ != s.loopCounter_;
  // Remembered only after the comparison above, so that a second draw in the same logic frame sees
  // equal numbers and gets a false tick.
  s.lotteryDrawnLoop_ = s.loopCounter_;
  if (!AppData::GetInstance().resCom_) {
    // Without the common pictures nothing can be drawn; the got-item
    // window still counts as shown once it would have opened, so that the
    // player can go on.
    if (s.type_ == TYPE_LOTTERY && s.mode_ == 5 && s.frame_ >= 5) s.switch1_ = true;
    // The selection and the stage both use the common pack, so drawing stops here for every mode.
    return;
  }
  if (s.type_ == TYPE_LOTTERY_SELECT) {
    drawSelect(g, tick);
    return;
  }
  // From frame 10 of the closing the stage is no longer drawn and the veil lifts from what lies
  // behind. Frames 0 to 9, with the stage still visible, are darkened at the end of drawOverlays.
  if (s.mode_ == 99 && s.frame_ >= 10) {
    LoVeil(g, Graph::Easing(255, 0, 5, s.frame_ - 10, 0));
    return;
  }
  if (s.mode_ == 0 && s.frame_ <= 9) {
    // For the first ten frames of the opening the earlier dialog is drawn again under the
    // darkening veil. The comparison with the form itself prevents endless recursion.
    if (s.dialog_ && s.dialog_.get() != &s) {
      // The flag is forced only for this one draw; the guard puts the former value back even if
      // the draw throws.
      const bool before = s.dialog_->forceDraw_;
      s.dialog_->forceDraw_ = true;
      const sys::ScopeGuard restore([&] { s.dialog_->forceDraw_ = before; });
      s.dialog_->Draw(g);
    }
    LoVeil(g, Graph::Easing(0, 255, 10, s.frame_, 0));
    return;
  }
  // The stage comes first because the overlays lie on top of it, and because it decides whether
  // the form counts as active for them.
  const bool active = drawStage(g, tick);
  drawOverlays(g, active, tick);
}

// --- the selection
// -------------------------------------------------------------

void SubForm::Lottery::drawSelect(Graphics& g, bool tick) {
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  // The closing runs on its own counter, moved before it is used and only on a tick, so repeated
  // draws do not hurry the animation.
  if (s.mode_ == 2 && tick) s.frame2_ += 1;
  MyFormBase::WindowLayout wnd;
  if (s.mode_ == 2) {
    const int32_t a = Graph::Easing(255, 0, 5, s.frame2_, 0);
    // The two factors add up to 255, which makes this a cross-fade: as the first falls, the window
    // gives way to the picture behind it. The layout is stored from inside the lambda because the
    // cards below still need it.
    LoBlended(g, a, 255 - a,
              [&] { wnd = s.DrawWindow(g, 218, 205, LT(u"くじ引き"), 8, 8, 21, MyFormBase::WNDFLAG_BOX); });
  } else {
    wnd = s.DrawWindow(g, 218, 205, LT(u"くじ引き"), 8, 8, 21, MyFormBase::WNDFLAG_BOX);
  }
  const WindowBox b = BoxOf(wnd);
  // Size of one of four places in a two by two grid. A box 200 wide gives (200 - 14) / 2 - 2 = 91,
  // which leaves a margin of 7 at both edges and a gap of 4 between the columns.
  const int32_t cw = (b.W - 14) / 2 - 2;
  const int32_t ch = (b.H - 14) / 2 - 2;
  // Cards open from half size to full size in 6 frames of frame_. When closing, these values are
  // replaced by a shrink to nothing over 4 frames of frame2_, a little shorter than the window's
  // own fade.
  int32_t w = Graph::Easing(cw / 2, cw, 6, s.frame_, 80);
  int32_t h = Graph::Easing(ch / 2, ch, 6, s.frame_, 80);
  if (s.mode_ == 2) {
    w = Graph::Easing(cw, 0, 4, s.frame2_, -80);
    h = Graph::Easing(ch, 0, 4, s.frame2_, -80);
  }
  for (size_t r = 0; r < s.qlist1_.size(); ++r) {
    const IntArray& row = s.qlist1_[r];
    for (int32_t c = 0; !row.IsNull() && c < row.Length(); ++c) {
      if (w < 1 || h < 1) continue;
      const auto ri = static_cast<int32_t>(r);
      // Column 0 is laid out from the left edge and other columns from the right edge, and rows
      // likewise from top and bottom. The layout therefore holds two columns and two rows; further
      // ones would land on the same places.
      int32_t x = c == 0 ? b.L + 7 : b.R - (b.W - 14) / 2 - 5;
      int32_t y = r == 0 ? b.T + 7 : b.B - (b.H - 14) / 2 - 5;
      // Half of the size still lacking is added, so a card grows and shrinks about the middle of
      // its place.
      x += (cw - w) / 2;
      y += (ch - h) / 2;
      // The shadow is drawn at the resting place, before the card is moved. An untouched card is
      // then lifted by 2 pixels up and left and lets the shadow show; a pressed one stays put and
      // covers it.
      LoBlended(g, 180, 75, [&] {
        g.SetColor(0, 0, 0);
        g.FillRect(LoF(x), LoF(y), LoF(w), LoF(h));
      });
      if (!view.CheckTouch(GameView::ID_DLGSEL, LoSelects(c, ri))) {
        x -= 2;
        y -= 2;
      }
      g.SetColor(64, 64, 64);
      // The grey rectangle is one pixel larger and starts half a pixel earlier, which leaves a
      // thin, even outline around the white card.
      g.FillRect(LoF(x) - 0.5f, LoF(y) - 0.5f, LoF(w + 1), LoF(h + 1));
      g.SetColor(255, 255, 255);
      g.FillRect(LoF(x), LoF(y), LoF(w), LoF(h));
      // Below 3 pixels the inside left by LoCardBox would have no area to clip to, so such a card
      // stays a plain rectangle.
      if (w < 3 || h < 3) continue;
      const int32_t id = row[c];
      // An id outside the table yields no lottery. The card is still drawn with its backdrop, but
      // without box, name, prices or touch area.
      const auto lot = !app.lotData_.IsNull() && id >= 0 && id < app.lotData_.Length() ? app.lotData_[id] : nullptr;
      drawSelectCard(g, lot.get(), x, y, w, h, c, ri);
    }
  }
  // The keeper and the question appear in mode 1, the same mode in which the cards take touches.
  if (s.mode_ == 1) {
    LoKeeper(g, b.L + 8, b.FY + 16, 1, 1);
    app.DrawSideFukidashi(g, b.L + 20, b.FY - 3, b.R - b.L - 20);
    g.SetColor(30, 30, 30);
    g.DrawString(LT(u"どのくじを引きますか？"), LoF(b.L + 28), LoF(b.FY), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  }
}

void SubForm::Lottery::drawSelectCard(Graphics& g, const LotData* lot, int32_t x, int32_t y, int32_t w, int32_t h,
                                      int32_t column, int32_t row) {
  AppData& app = AppData::GetInstance();
  const std::array<int32_t, 6> box = LoCardBox(x, y, w, h);
  const int32_t iw = box[0], ih = box[1], cx = box[2], cy = box[3], left = box[4], top = box[5];
  // The card's inside is clipped; the free mark stands over its edge.
  {
    g.PushClip(LoF(left), LoF(top), LoF(iw), LoF(ih));
    const sys::ScopeGuard unclip([&g] { g.PopClip(); });
    drawSelectCardInside(g, lot, x, y, w, h, column, row);
  }
  if (lot && lot->free_) {
    // The mark consists of two frames laid over each other at half size, drawn after the clip is
    // gone so that it is not cut at the card's edge.
    LoScaled(g, app.resGame_, LoF(cx), LoF(cy), kLoGameFree, 0, 0.5f);
    LoScaled(g, app.resGame_, LoF(cx), LoF(cy), kLoGameFree, 1, 0.5f);
  }
}

// Fills the clipped inside from back to front: backdrop, box with shadow, touch area, name band,
// then the costs. The caller has set the clip, and the outer rectangle is passed because the touch
// area covers the whole card.
void SubForm::Lottery::drawSelectCardInside(Graphics& g, const LotData* lot, int32_t x, int32_t y, int32_t w,
                                            int32_t h, int32_t column, int32_t row) {
  AppData& app = AppData::GetInstance();
  const std::array<int32_t, 6> box = LoCardBox(x, y, w, h);
  const int32_t iw = box[0], ih = box[1], cx = box[2], left = box[4], top = box[5];
  // The source area is twice the inside's size and centred on column 120, so the backdrop keeps
  // its scale while the card grows and simply shows more. An inside of 90 by 60 reads from (30,
  // 80) an area of 180 by 120.
  if (s.imgTmp_)
    g.DrawScaledImage(s.imgTmp_, LoF(left), LoF(top), LoF(iw), LoF(ih), 120 - iw, 120 - 2 * ih / 3, 2 * iw, 2 * ih);
  if (!lot) return;
  const auto& res = app.resLottery_;
  {
    const float bob = Util::Easing2(0.0f, 2.0f, 15.0f, static_cast<float>(sys::Mod(s.frame_, 15)), 80.0f);
    // Middle of the lower two thirds of the card, moved down by 4 for planes or 10 for the others.
    // With an inside 60 high that is 20 + 20 + 4 = 44 or 50 pixels below the top.
    const int32_t iy = top + ih / 3 + (ih - ih / 3) / 2 + (lot->type_ == LotData::TYPE_AIRPLANE ? 4 : 10);
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
    // Only the box takes the bobbing; the shadow stays at iy, which makes the box seem to float.
    const float py = LoF(iy) - bob;
    if (lot->id_ == LotData::ID_ITEM || lot->id_ == LotData::ID_PARTS) {
      const bool item = lot->id_ == LotData::ID_ITEM;
      LoBlended(g, 128, 128, [&] { DrawBankSeb(g, res, LoF(cx), LoF(iy), item ? kLoItemShadow : kLoPartsShadow, 0); });
      DrawBankSeb(g, res, LoF(cx), py, item ? kLoItemBox : kLoPartsBox, item ? 0 : 2);
    } else {
      LoBlended(g, 128, 128, [&] { s.DrawContainerShadow(g, LoF(cx), LoF(iy), nullptr); });
      s.DrawContainer(g, LoF(cx), py, lot->id_ == LotData::ID_PLANE ? 0 : 1, 0);
    }
  }
  // Touches are taken in mode 1 alone, so a closing card cannot be chosen again. The value must
  // match the one drawSelect checks for the pressed look.
  if (s.mode_ == 1) {
    auto option = orvel::TouchOption::Create(orvel::TouchOption::FLAG_TOUCH_LIGHT);
    option->Margin(0, 0, 0, 0);
    GameView::AddTouch(g, GameView::ID_DLGSEL, x, y, w, h, LoSelects(column, row), option);
  }
  g.SetColor(0, 255, 100, Util::Easing2(32, 64, 40, sys::Mod(s.frame_, 40), 0));
  g.FillRect(LoF(left), LoF(top), LoF(iw), 16);
  {
    g.PushFont(10);
    const sys::ScopeGuard font([&g] { g.PopFont(); });
    const String name = lot->name_.IsNull() ? String(u"") : lot->name_;
    // The start is found from the width of the whole name, then each character moves it on by its
    // own width. Every character is drawn in black one pixel lower and then in white, which gives
    // a hard shadow.
    float xk = LoF(cx) - g.StringWidthF(name) / 2;
    for (int32_t k = 0; k < name.Length(); ++k) {
      const String one = name.Substring(k, 1);
      g.SetColor(0, 0, 0);
      g.DrawString(one, xk, LoF(top + 4), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
      g.SetColor(255, 255, 255);
      g.DrawString(one, xk, LoF(top + 3), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
      xk += g.StringWidthF(one);
    }
  }
  {
    const int32_t yb = top + ih - 3;
    g.PushMatrix(orvel::Matrix::Scale(0.8f, 0.8f, 0, 0));
    const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
    LoScaledAnchor(g, app.resCom_, LoF(left + iw - 16), LoF(yb), kLoComMedal, 1, kLoBottomRight, 0.5f);
    // The short font appears when the medals held do not cover a single draw.
    app.DrawNumImage(g, app.GetMedal() < lot->medal_ ? kLoFontShort : kLoFont, lot->medal_, LoF(left + iw - 14),
                     LoF(yb), 0, Graphics::ANCHOR_BOTTOM);
    const int32_t points = lot->GetPointCost();
    if (points >= 1) {
      DrawBankSebAnchor(g, app.resCom_, LoF(left + 2), LoF(yb), kLoComPoint, 0, Graphics::ANCHOR_BOTTOM);
      const bool short_ = app.save_ && app.save_->ints[AppData::SAVEI_POINT] < points;
      app.DrawNumImage(g, short_ ? kLoFontShort : kLoFont, points, LoF(left + 13), LoF(yb), 0, Graphics::ANCHOR_BOTTOM);
    }
    if (const auto ticket = lot->GetTicket(); ticket && ticket->GetStock() >= 1) {
      app.DrawIcon(g, left + 1, top + ih - 14, ticket, false);
      app.DrawNumImage(g, kLoFont, ticket->GetStock(), LoF(left + 13), LoF(yb), 0, Graphics::ANCHOR_BOTTOM);
    }
  }
}

// --- the stage
// -----------------------------------------------------------------

bool SubForm::Lottery::drawStage(Graphics& g, bool tick) {
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  bool active = s.Active();
  // During the opening, touch registration is turned off and the form is reported inactive, so
  // drawing the stage early does not let the player act on it.
  if (s.mode_ == 0) {
    view.SetTouchRegistEnable(false);
    active = false;
  }
  const int32_t gw = view.GetGameWidth();
  const int32_t gh = view.GetGameHeight();
  const int32_t vy = GameForm::VIEW_Y;
  const int32_t ground = LoGround();
  const auto& res = app.resLottery_;
  g.PushClip(0, LoF(vy), LoF(gw), LoF(gh - vy));
  const sys::ScopeGuard unclip([&g] { g.PopClip(); });
  DrawBankSeb(g, res, 0, LoF(ground), kLoStage, kLoFloor);
  // The wall reaches 3 pixels below the floor line and so overlaps the floor drawn before it,
  // leaving no gap between the two.
  LoStretchPiece(g, res, kLoStage, kLoWall, 0, LoF(vy), LoF(gw), ground + 3 - vy);
  const int32_t ropes = static_cast<int32_t>(s.qlist1_.size());
  // Offsets are measured from the row's start, so the last one gives the row's width and x0
  // centres it. With offsets 0, 30 and 60 in a view 240 wide, x0 is 120 - 30 = 90 and the ropes
  // hang at 90, 120 and 150. No ropes count as width 0.
  const int32_t lastOffset = ropes > 0 && s.qlist1_.back().Length() > 0 ? s.qlist1_.back()[0] : 0;
  const int32_t x0 = gw / 2 - (lastOffset + 1) / 2;
  for (const IntArray& rope : s.qlist1_) {
    if (!rope.IsNull() && rope.Length() > 0) DrawBankSeb(g, res, LoF(x0 + rope[0]), LoF(ground + 6), kLoRail);
  }
  // Before mode 2 the rails hang without ropes; the ropes fade in during mode 2.
  if (s.mode_ >= 2) {
    for (int32_t k = 0; k < ropes; ++k) drawRope(g, k, x0, ground, tick);
  }
  LoKeeper(g, 12, ground + 8, 2, sys::Mod(s.loopCounter_ / 11, 2));
  LoStretchPiece(g, res, kLoStage, kLoFront, 0, LoF(vy), LoF(gw), gh - vy);
  // lotteryDust_ mixes three kinds, told apart by the first number: 1 for rope sparkles, 2 for
  // container shines and 0 for dust. They are drawn in separate passes because the prizes belong
  // between the sparkles and the other two.
  for (const auto& p : s.lotteryDust_) {
    if (p[0] != 1) continue;
    const int32_t t = p[1];
    const float scale = Util::Easing2(0.0f, 1.0f, 8.0f, static_cast<float>(t), 40.0f);
    LoBlended(g, Util::Easing2(0, 255, 8, t, 40), 255,
              [&] { LoScaled(g, res, LoF(p[2]), LoF(p[3] - p[4]), kLoRopeShine, 0, scale); });
  }
  for (auto& drop : s.lotteryFalling_) {
    // A drop still in mode 0, or one without a prize, is skipped, so drawPrize may use the prize
    // without checking it.
    if (drop.params[LOTPARAM_MODE] != 0 && drop.prize) drawPrize(g, drop, ground);
  }
  for (const auto& p : s.lotteryDust_) {
    if (p[0] != 2) continue;
    const float scale = Graph::Easing(1.0f, 0.0f, 5.0f, static_cast<float>(p[1]), -40.0f);
    LoScaled(g, res, LoF(p[2]), LoF(p[3] - p[4]), kLoContainerShine, 0, scale);
  }
  const int32_t dustFrames = LoFrames(app.resCom_, kLoComDust);
  for (const auto& p : s.lotteryDust_) {
    if (p[0] != 0) continue;
    // Each dust picture is held for two frames; an entry older than the last picture is not drawn.
    const int32_t f = p[1] / 2;
    if (f >= dustFrames) continue;
    // Plane lotteries raise dust at twice the size and 13 pixels lower, to suit the larger
    // container.
    if (airplaneLot()) {
      LoScaled(g, app.resCom_, LoF(gw / 2 + p[2]), LoF(ground + 75 + p[3] - p[4]), kLoComDust, f, 2.0f);
    } else {
      DrawBankSeb(g, app.resCom_, LoF(gw / 2 - 8 + p[2]), LoF(ground + 62 + p[3] - p[4]), kLoComDust, f);
    }
  }
  return active;
}

// Draws rope k with its hook, adds sparkles to a lucky one, and puts the hand on it when it is
// among the chosen ones in list2_. The early returns further down skip the hand alone, since the
// rope is complete by then.
void SubForm::Lottery::drawRope(Graphics& g, int32_t k, int32_t x0, int32_t ground, bool tick) {
  const auto& res = AppData::GetInstance().resLottery_;
  const IntArray& rope = s.qlist1_[static_cast<size_t>(k)];
  // A row too short to hold the lucky flag is not drawn, which keeps the reads below within the
  // row.
  if (rope.IsNull() || rope.Length() <= CONTAINER_LUCKY) return;
  const int32_t gh = GameView::GetInstance().GetGameHeight();
  const int32_t vy = GameForm::VIEW_Y;
  const int32_t x = x0 + rope[0];
  const int32_t pull = rope[CONTAINER_OPEN];
  const bool rare = rope[CONTAINER_RARE] == 1;
  const bool lucky = rope[CONTAINER_LUCKY] == 1;
  const bool shines = lucky && s.lot_ && s.lot_->rare_ > 0;
  // The factors add up to 255 here as well, so the rope fades in over 5 frames of mode 2 and is
  // opaque afterwards.
  const int32_t a = s.mode_ == 2 ? Graph::Easing(0, 255, 5, s.frame_, 0) : 255;
  g.PushRenderMode(Graphics::OP_ADD, a, 255 - a);
  const sys::ScopeGuard pop([&g] { g.PopRenderMode(); });
  const int32_t rs = airplaneLot() ? kLoPlaneRope : kLoItemRope;
  // Frames come in threes, plain first and rare from 3 on: hook, pulled hook, body. A rare rope
  // pulled by 6 or more uses frame 4, and its body is frame 5.
  const int32_t rf = (rare ? 3 : 0) + (pull >= kLoPulled ? 1 : 0);
  DrawBankSeb(g, res, LoF(x), LoF(ground + 3), rs, rf);
  // The picture is drawn a second time and added to what is there at half strength, which makes
  // the rope glow. The body gets the same treatment below.
  if (shines) LoBlended(g, 128, 255, [&] { DrawBankSeb(g, res, LoF(x), LoF(ground + 3), rs, rf); });
  int32_t ye = ground - 13;
  // Once pulled, the lower end runs from above the floor to 5 pixels over the view's top in 3
  // steps. Counting from pull - 5 means the rise is already under way at the threshold of 6 and
  // ends at 8.
  if (pull >= kLoPulled) ye = Graph::Easing(ground - 13, vy - 5, 3, pull - 5, -80);
  // The rope's length from the top of the view to its resting end. The body keeps this length and
  // is drawn upwards from ye, so a rising end carries it out of the clipped view.
  const int32_t hr = ground - 13 - vy;
  if (Seb* seb = FindBank(res, rs); seb && hr > 0) {
    const IntArray sp = seb->GetSprite(rare ? 5 : 2, 0);
    if (!sp.IsNull() && sp.Length() > Seb::SP_TRANS_X) {
      const auto body = [&] {
        if (const auto image = seb->GetImage(sp[Seb::SP_TEX_ID])) {
          g.DrawScaledImage(image, LoF(x + sp[Seb::SP_TRANS_X]), LoF(ye - hr), LoF(sp[Seb::SP_W]), LoF(hr),
                            sp[Seb::SP_U], sp[Seb::SP_V], sp[Seb::SP_W], std::min(sp[Seb::SP_H], hr));
        }
      };
      body();
      if (shines) LoBlended(g, 128, 255, body);
    }
  }
  // Sparkles are added on a tick only, and for lucky ropes even when the lottery itself has no
  // glow. An unpulled rope is given 16 more pixels, so they reach down over the hook.
  if (lucky && tick) s.AddShineRopeEffect(x, ye - hr, pull >= kLoPulled ? hr : hr + 16, false);
  const bool drawn = std::find(s.list2_.begin(), s.list2_.end(), k) != s.list2_.end();
  if (!drawn || s.mode_ < 2 || s.mode_ > 4) return;
  // A list1_ without a fourth entry counts as 0. The value picks the hand's picture, changing at
  // 5, and times its fade-out in mode 4.
  const int32_t R = s.list1_.Length() > 3 ? s.list1_[3] : 0;
  const int32_t handFrame = (airplaneLot() ? 2 : 0) + (R < 5 ? 1 : 0);
  int32_t ha = 255;
  if (s.mode_ == 4) {
    // In mode 4 the hand stays opaque until the counter reaches 20 and fades over the next 5
    // steps.
    ha = Graph::Easing(255, 0, 5, R - 20, 0);
    if (ha < 1) return;
  }
  float scale = 0.67f;
  int32_t hx = x + 1;
  int32_t hy = ground - 16;
  int32_t tint = 0;
  if (s.mode_ == 2) {
    // In mode 2 the hand flies in from below the view's foot at column 120, shrinking from 2.0 to
    // 0.67 while its white tint wears off, and reaches the rope after 8 frames. Later modes use
    // the resting values set above.
    scale = Graph::Easing(2.0f, 0.67f, 8.0f, static_cast<float>(s.frame_), 80.0f);
    hx = Graph::Easing(120, x + 1, 8, s.frame_, 80);
    hy = Graph::Easing(gh + 5, ground - 16, 8, s.frame_, 80);
    tint = Graph::Easing(255, 0, 8, s.frame_, 80);
  }
  const auto hand = [&] {
    if (s.mode_ == 2) g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, tint);
    // The blend mode is popped under the same condition as it was pushed, so the stack stays
    // balanced in the modes that skip it.
    const sys::ScopeGuard unblend([&] {
      if (s.mode_ == 2) g.PopBlendMode();
    });
    LoScaled(g, res, LoF(hx), LoF(hy), kLoHand, handFrame, scale);
  };
  if (ha < 255) {
    LoBlended(g, ha, 255 - ha, hand);
  } else {
    hand();
  }
}

// Draws one prize at its place, H pixels above its shadow. Planes take the container path and
// return from it; items and parts share the box path below. The drop is not const because the
// plane's Fighter is created here on first use and kept in it.
void SubForm::Lottery::drawPrize(Graphics& g, LotteryDrop& drop, int32_t ground) {
  AppData& app = AppData::GetInstance();
  const auto& res = app.resLottery_;
  const auto& st = drop.params;
  const int32_t gw = GameView::GetInstance().GetGameWidth();
  const int32_t X = gw / 2 + st[LOTPARAM_X];
  const int32_t H = st[LOTPARAM_H];
  const int32_t phase = st[LOTPARAM_MODE];
  const int32_t t7 = st[LOTPARAM_FRAME];
  // The shadow weakens with height, from 200 on the floor to 0 at a height of 150.
  const int32_t sa = Graph::Easing(200, 0, 150, H, 0);
  const DataPack& prize = *drop.prize;
  if (prize.type_ == DataPack::TYPE_PLANE) {
    const int32_t Y = ground + 62 + st[LOTPARAM_Y];
    const int32_t yt = Y - H;
    if (H >= 1) LoBlended(g, sa, 255 - sa, [&] { s.DrawContainerShadow(g, LoF(X), LoF(Y), drop.prize); });
    int32_t open = 0;
    // How far the container is open, in percent: fully in phase 3, over 10 frames in phase 4, and
    // over a slower 30 in phase 5. Both openings begin at frame 20.
    if (phase == 3) open = 100;
    if (phase == 5) open = Graph::Easing(0, 100, 30, t7 - 20, -80);
    if (phase == 4) open = Graph::Easing(0, 100, 10, t7 - 20, -80);
    // Floor, plane and wall must be drawn in this order, because the plane stands between the two
    // and the wall hides it until it opens.
    s.DrawContainerFloor(g, LoF(X), LoF(yt), st[LOTPARAM_HEAD]);
    IntArray sp;
    if (Seb* crate = FindBank(res, kLoCrate)) sp = crate->GetSprite(st[LOTPARAM_HEAD], 1);
    // Offset and height of the crate's second sprite line place the quality plate and the burst.
    // Without that sprite both count as 0 and the drawing goes on from the container's own
    // position.
    const int32_t spY = !sp.IsNull() && sp.Length() > Seb::SP_TRANS_Y ? sp[Seb::SP_TRANS_Y] : 0;
    const int32_t spH = !sp.IsNull() && sp.Length() > Seb::SP_H ? sp[Seb::SP_H] : 0;
    const auto plane = prize.GetPlane();
    if (phase >= 3 && phase <= 5 && (phase == 3 || t7 >= 1) && plane) {
      // In phase 5 the plane is held back until frame 56 and then comes down from 40 to 0 over 40
      // frames, landing at frame 96. In phases 3 and 4 it stands in place at once.
      const int32_t wait = t7 - 56;
      if (phase != 5 || wait >= 0) {
        const float dh = phase == 5 ? Graph::Easing(40.0f, 0.0f, 40.0f, static_cast<float>(wait), 20.0f) : 0.0f;
        // Built once and kept in the drop, so later draws only move it. Being made here, it exists
        // only for planes that have come into view.
        if (!drop.fighter) {
          auto fighter = std::make_shared<Fighter>();
          fighter->Init(2, plane, 0, nullptr, 100, 0, 100, true, Fighter::DIR_RIGHT);
          drop.fighter = std::move(fighter);
        }
        const int32_t offset = plane->GetData() ? plane->GetData()->containerOffset_ : 0;
        drop.fighter->SetPosition(LoF(X), LoF(yt + offset - 6), dh);
        // The list is emptied first, so that drawing it right after Render shows this plane alone
        // and in front of the floor drawn above.
        app.ClearZSortObjects(0);
        drop.fighter->Render(0, 0);
        app.DrawZSortObjects(g, 0, false);
      }
      const int32_t q = plane->quality_;
      if (q >= 1) {
        const int32_t sy = yt - 6 + spY + spH;
        // The plate and its stars shrink together about (X, sy).
        g.PushMatrix(orvel::Matrix::Scale(0.67f, 0.67f, 0, 0));
        float ox = LoF(X), oy = LoF(sy);
        g.BeginLocalCoordination(ox, oy);
        // Undone in the reverse order of the setup: the local coordinates first, then the matrix.
        const sys::ScopeGuard pop([&g] {
          g.EndLocalCoordination();
          g.PopMatrix();
        });
        DrawBankSebAnchor(g, app.resCom_, ox, oy, kLoComQuality, 0, kLoBottomCentre);
        for (int32_t i = 0; i < q; ++i) {
          // Stars stand 10 apart and are centred on the plate: 3 stars lie at -10, 0 and 10, and 2
          // stars at -5 and 5.
          DrawBankSebAnchor(g, app.resCom_, ox + LoF(-(5 * q - 5) + 10 * i), oy - 3, kLoComStar, 0, kLoBottomCentre);
        }
      }
    }
    s.DrawContainerWall(g, LoF(X), LoF(yt), st[LOTPARAM_HEAD], open);
    const int32_t ry = yt + spY + spH / 2;
    if (phase == 4 && t7 >= 20) {
      // The burst starts when the container begins to open at frame 20 and shows each picture for
      // two frames.
      const int32_t f = (t7 - 20) / 2;
      if (f < LoFrames(res, kLoOpenBurst)) DrawBankSeb(g, res, LoF(X), LoF(ry), kLoOpenBurst, f);
    }
    if (phase == 5 && t7 >= 23) drawNewPlaneLight(g, prize, X, Y, ry, t7);
    return;
  }
  const bool item = prize.type_ == DataPack::TYPE_ITEM;
  const int32_t Yb = ground + 60 + st[LOTPARAM_Y];
  LoBlended(g, sa, 255 - sa, [&] { DrawBankSeb(g, res, LoF(X), LoF(Yb), item ? kLoItemShadow : kLoPartsShadow); });
  // The box switches to its open picture after frame 10 of phase 2, the very frame at which the
  // icon below starts to rise.
  const int32_t open = (phase == 2 && t7 > 10) || phase >= 3 ? 1 : 0;
  DrawBankSeb(g, res, LoF(X), LoF(Yb - H), st[LOTPARAM_SEB], st[LOTPARAM_HEAD] + open);
  if (phase < 2) return;
  // Phase 3 stands for a finished opening: 100 is well past the cap of 10 used for the rise, so
  // the icon rests at its final height.
  const int32_t v = phase == 3 ? 100 : t7 - 10;
  if (v < 1) return;
  // The clip ends at the rim of the box, 17 pixels up for items and 19 for parts, so the icon
  // comes into sight as if it rose out of the box. The guard in the next block takes the clip away
  // again.
  g.ClipRect(0, LoF(Yb - H - (item ? 17 : 19) - 240), 240, 240, true);
  const int32_t rise = Util::Easing2(0, 40, 16, std::min(v, 10), 80);
  const int32_t iy = Yb - H - rise;
  {
    const sys::ScopeGuard unclip([&g] { g.PopClip(); });
    if (const auto parts = prize.GetParts()) {
      app.DrawIcon(g, LoF(X - 8), LoF(iy - 8), parts, false, true, 1, 1, nullptr);
    } else if (const auto it = prize.GetItem()) {
      app.DrawIcon(g, X - 7, iy - 7, it, false, true);
    }
  }
  // Starts at frame 22 of phase 2, when the icon has come to rest, and is drawn after the clip is
  // removed so that its lower part is not cut off.
  if (phase == 2 && v - 12 >= 0 && v - 12 < LoFrames(app.resCom_, kLoComPrizeBurst)) {
    DrawBankSeb(g, app.resCom_, LoF(X), LoF(iy), kLoComPrizeBurst, v - 12);
  }
}

// Draws the light over a container whose plane is shown in phase 5, then the plane's rarity mark.
// The light grows from frame 23, holds through frame 58 and shrinks over 8 frames from 59, and the
// mark starts at 66 as it vanishes.
void SubForm::Lottery::drawNewPlaneLight(Graphics& g, const DataPack& prize, int32_t X, int32_t Y, int32_t ry,
                                         int32_t t7) {
  AppData& app = AppData::GetInstance();
  const auto& res = app.resLottery_;
  const int32_t t = t7 - 23;
  float s1 = 0, s2 = 0;
  int32_t a = 0;
  // While growing, the inner light is full after 16 frames, the outer one after 30 and the
  // brightness after 8. The other branch counts from frame 59, which is t = 36, so the shrink
  // begins at its first step.
  if (t <= 35) {
    const auto ft = static_cast<float>(t);
    s1 = Graph::Easing(0.0f, 1.0f, 16.0f, ft, 80.0f);
    s2 = Graph::Easing(0.0f, 1.6f, 30.0f, ft, 80.0f);
    a = Graph::Easing(0, 255, 8, t, 80);
  } else {
    const int32_t t2 = t7 - 59;
    const auto ft = static_cast<float>(t2);
    s1 = Graph::Easing(1.0f, 0.0f, 8.0f, ft, -80.0f);
    s2 = Graph::Easing(1.6f, 0.0f, 8.0f, ft, -80.0f);
    a = Graph::Easing(255, 0, 8, t2, -80);
  }
  if (FindBank(res, kLoLight)) {
    // The target factor of 255 keeps the background and adds the light to it. Both layers are
    // stretched to 1.3 times their width in height; the inner one also turns with t, while the
    // outer stands still.
    LoBlended(g, a, 255, [&] {
      orvel::Matrix inner = orvel::Matrix::Scale(s1, 1.3f * s1, 0, 0);
      inner.PreRotate(LoF(4 * t));
      g.PushMatrix(inner);
      res->DrawSeb(g, LoF(X), LoF(ry), kLoLight, 0);
      g.PopMatrix();
      g.PushMatrix(orvel::Matrix::Scale(s2, 1.3f * s2, 0, 0));
      res->DrawSeb(g, LoF(X), LoF(ry), kLoLight, 1);
      g.PopMatrix();
    });
  }
  const auto model = prize.GetPlaneData(true);
  const int32_t r = model ? model->rare_ : 0;
  const int32_t u = t7 - 66;
  Seb* mark = FindBank(app.resGame_, kLoGameRare);
  // A plane without rarity has no mark. Rarity counts from 1 and the frames from 0, hence r - 1
  // below.
  if (r < 1 || u < 0 || !mark) return;
  // The mark starts three times as wide and with no height, and settles at 0.67 both ways in 10
  // frames while its white tint fades.
  const float sx = Graph::Easing(3.0f, 0.67f, 10.0f, static_cast<float>(u), -80.0f);
  const float sy = Graph::Easing(0.0f, 0.67f, 10.0f, static_cast<float>(u), 80.0f);
  g.PushMatrix(orvel::Matrix::Scale(sx, sy, 0, 0));
  g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, Graph::Easing(255, 0, 10, u, -80));
  const sys::ScopeGuard pop([&g] {
    g.PopBlendMode();
    g.PopMatrix();
  });
  // Once settled, at frame 76, the mark is drawn with a shine whose own counter has then reached
  // 2.
  if (u >= 10) {
    app.DrawSebShine(g, LoF(X), LoF(Y - 80), *mark, r - 1, t7 - 74, 2.0f);
  } else {
    app.resGame_->DrawSeb(g, LoF(X), LoF(Y - 80), kLoGameRare, r - 1);
  }
}

// --- the overlays
// ----------------------------------------------------------------

void SubForm::Lottery::drawOverlays(Graphics& g, bool active, bool tick) {
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const int32_t gw = view.GetGameWidth();
  const int32_t gh = view.GetGameHeight();
  const int32_t vy = GameForm::VIEW_Y;
  // The state is read once, so the whole draw follows a single answer even if the worker ends
  // meanwhile. While it runs, the controls are neither drawn nor registered for touch; loading
  // samples does so without showing the sign.
  const bool working = s.thState_.load() != THSTATE_NONE;
  if (working) {
    if (s.thMode_ != THMODE_LOTTERY_SAMPLE) app.DrawConnecting(g, gw / 2, vy + (gh - vy) / 2);
  } else {
    if (s.mode_ == 1 && active) {
      drawCounters(g);
      drawPanel(g, tick);
    }
    if (s.mode_ == 4) drawPrizeBox(g);
    if ((s.mode_ == 5 || s.mode_ == 6) && s.lot_ && s.lot_->type_ == LotData::TYPE_ITEM) {
      // Mode 6 plays the window backwards: its frame 0 shows step 5 and its frame 5 shows step 0.
      // After that the value turns negative and the window is gone.
      const int32_t frame = s.mode_ == 5 ? s.frame_ : 5 - s.frame_;
      if (frame >= 0) {
        std::vector<std::shared_ptr<DataPack>> list;
        for (const auto& drop : s.lotteryFalling_) list.push_back(drop.prize);
        s.DrawGetItemWindow(g, 0, vy, gw, gh - vy, frame, list, true);
      }
    }
    if (s.mode_ == 2 || s.mode_ == 3) drawPullButton(g);
  }
  // Takes over where draw left off: the veil was darkening through frame 9, and from frame 10 it
  // clears over the stage in 5 frames.
  if (s.mode_ == 0 && s.frame_ >= 10) LoVeil(g, Graph::Easing(255, 0, 5, s.frame_ - 10, 0));
  if (s.mode_ == 99 && s.frame_ <= 9) LoVeil(g, Graph::Easing(0, 255, 5, s.frame_, 0));
}

void SubForm::Lottery::drawCounters(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t vy = GameForm::VIEW_Y;
  if (auto* base = dynamic_cast<GameForm*>(app.frmGame_.get())) base->DrawMedalPoint(g);
  DrawBankSeb(g, app.resGame_, 0, LoF(vy), kLoGameCounterBar, 1);
  const int32_t rightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
  if (airplaneLot()) {
    DrawBankSeb(g, app.resGame_, 0, LoF(vy + 1), kLoGameCounterIcon, 2);
    const int32_t max = app.GetAirplaneMax();
    const int32_t d = Util::GetNumFigures(max);
    // The counter shows the total as it would be after the chosen number of draws, so the player
    // sees in advance, by the changed font, that the limit would be passed. The 64-bit sum cannot
    // overflow.
    const int64_t after = static_cast<int64_t>(app.airplanes_.size()) + count();
    app.DrawNumImage(g, kLoFontPlanes, max, 66, LoF(vy + 4), 0, rightTop);
    // The numbers are aligned to the right and 8 pixels are allowed for each digit of the limit. A
    // limit of 100 has 3 digits, which puts the separator at 65 - 24 = 41 and the total at 56 - 24
    // = 32.
    DrawBankSebAnchor(g, app.resCom_, LoF(65 - 8 * d), LoF(vy + 4), kLoFontPlanes, kLoSeparator, rightTop);
    app.DrawNumImage(g, after > max ? kLoFontPlanesOver : kLoFontPlanes, after, LoF(56 - 8 * d), LoF(vy + 4), 0,
                     rightTop);
    return;
  }
  DrawBankSeb(g, app.resGame_, 4, LoF(vy + 1), kLoGameCounterIcon, 0);
  const int32_t max = app.GetStoreItemMax();
  const int32_t d = Util::GetNumFigures(max);
  // The store counter works like the planes' one above, but with 7 pixels for each digit.
  const int64_t after = static_cast<int64_t>(app.GetStoreItemNum()) + count();
  app.DrawNumImage(g, kLoFontStore, max, 77, LoF(vy + 5), 0, rightTop);
  DrawBankSebAnchor(g, app.resCom_, LoF(76 - 7 * d), LoF(vy + 5), kLoFontStore, kLoSeparator, rightTop);
  app.DrawNumImage(g, after > max ? kLoFontStoreOver : kLoFontStore, after, LoF(68 - 7 * d), LoF(vy + 5), 0, rightTop);
}

void SubForm::Lottery::drawPanel(Graphics& g, bool tick) {
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const int32_t gw = view.GetGameWidth();
  const int32_t gh = view.GetGameHeight();
  if (!s.lot_) return;
  const LotData& lot = *s.lot_;
  {
    // Shifts the origin so that the 240 by 240 layout sits in the middle of the view. The guard
    // ends with this block, and the hint below is placed in unshifted coordinates.
    g.PushOrigin(LoF((gw - 240) / 2), LoF((gh - 240) / 2), true);
    const sys::ScopeGuard origin([&g] { g.PopOrigin(); });
    const auto wnd = s.DrawWindow(g, 220, 180, lot.name_.IsNull() ? String(u"") : lot.name_, 4, 8, 4, 0);
    const WindowBox b = BoxOf(wnd);
    const int32_t top = wnd[MyFormBase::WNDRET_TOP];
    // The showcase is one pixel wider than the window's inside on both sides, so its contents meet
    // the frame.
    const int32_t vx = wnd[MyFormBase::WNDRET_LEFT] - 1;
    const int32_t vr = vx + wnd[MyFormBase::WNDRET_WIDTH] + 2;
    s.DrawHanger(g, vx, top + 3, vr - vx, 70, top + 47, 0.5f, false);
    g.SetColor(52, 41, 35);
    g.FillRect(LoF(vx), LoF(top + 73), LoF(vr - vx), 1);
    {
      g.PushClip(LoF(vx), LoF(top + 3), LoF(vr - vx), 70);
      const sys::ScopeGuard unclip([&g] { g.PopClip(); });
      for (int32_t i = 0; i < LOTSAMPLE_SHOW; ++i) drawSample(g, i, vx, vr, top);
    }
    LoKeeper(g, b.L + 8, top + 83, 1, 1);
    app.DrawSideFukidashi(g, b.L + 20, top + 64, b.R - b.L - 20);
    g.PushFont(10);
    const sys::ScopeGuard font([&g] { g.PopFont(); });
    const int32_t lines = lot.explain_.IsNull() ? 0 : lot.explain_.Length();
    if (lines > 0) {
      const int32_t line = std::clamp(s.lotSampleCount_ / kLoExplainDraws, 0, lines - 1);
      g.SetColor(37, 35, 54);
      if (!lot.explain_[line].IsNull()) {
        g.DrawString(lot.explain_[line], LoF(b.L + 28), LoF(top + 68), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
      }
      if (tick) s.lotSampleCount_ = sys::Mod(s.lotSampleCount_ + 1, kLoExplainDraws * lines);
    }
    drawPayRows(g, b, top + 83);
  }
  String hint = LT(u"ﾃｸﾉﾛｼﾞｰのﾚﾍﾞﾙによって出る機体が変わるよ");
  if (lot.id_ == LotData::ID_ITEM) hint = LT(u"ﾁｰﾑのﾗﾝｸによって出る物が変わるよ");
  if (lot.id_ == LotData::ID_PARTS) hint = LT(u"ﾃｸﾉﾛｼﾞｰのﾚﾍﾞﾙによって出るﾊﾟｰﾂが変わるよ");
  // With an overlaid pad the hint moves up by 28 pixels.
  const int32_t hy = GamePad::GetInstance().GetMode() == GamePad::MODE_OVERLAP ? gh - 28 : gh;
  g.PushFont(10);
  const sys::ScopeGuard font([&g] { g.PopFont(); });
  // The bar frames the text as it is drawn, in the text's own font.
  const int32_t w = g.StringWidth(hint);
  g.SetColor(0, 0, 0, 128);
  // One pixel wider than the text on both sides: a text 100 wide runs from 70 to 170, and the bar
  // from 69 to 171.
  g.FillRect(LoF(119 - w / 2), LoF(hy - 15), LoF(w + 2), 14);
  g.SetColor(255, 255, 255);
  g.DrawString(hint, 120, LoF(hy - 2), kLoBottomCentre);
}

// Draws sample place i: the ware, the shade around it, the frame, then rarity, name and the new
// mark. The shade lies over the ware but under the texts, so this order must stay.
void SubForm::Lottery::drawSample(Graphics& g, int32_t i, int32_t vx, int32_t vr, int32_t top) {
  AppData& app = AppData::GetInstance();
  // Each place runs LOTSAMPLE_STEP frames behind the one before it, so the samples change one
  // after another. Within its own time a place fades in through frame 4 and out from 116.
  const int32_t f = s.lotSampleFrame_ - LOTSAMPLE_STEP * i;
  int32_t alpha = 255;
  if (f <= 4) alpha = Graph::Easing(0, 255, 5, f, 80);
  if (f >= 116) alpha = Graph::Easing(255, 0, 5, f - 115, -80);
  const auto span = AppData::GetEvenlyDivisionArea(vx, vr, 0, i, 3);
  const int32_t left = span[0];
  const int32_t right = span[1];
  const int32_t centre = span[2];
  // A place without a valid index gets -1 and then no sample; its shade and frame are still drawn,
  // but no ware or text.
  const int32_t index = !s.lotSampleIndices_.IsNull() && i < s.lotSampleIndices_.Length() ? s.lotSampleIndices_[i] : -1;
  const std::shared_ptr<DataPack> sample = index >= 0 && static_cast<size_t>(index) < s.lotSampleItems_.size()
                                               ? s.lotSampleItems_[static_cast<size_t>(index)]
                                               : nullptr;
  if (alpha > 0 && sample) {
    if (const auto plane = sample->GetPlane()) {
      const auto pattern = plane->GetShapePattern(0);
      const auto r = Fighter::GetRenderRect(pattern.get(), Fighter::COORDTYPE_CENTER, 1.0f, 0.0f, false);
      // Planes up to 50 wide keep their size and wider ones are shrunk to about 50. A width of 80
      // gives 5000 / 80 = 62 percent.
      const int32_t scale = r[2] * 100 < 5100 ? 100 : std::abs(sys::Div(5000, r[2]));
      const bool propeller = plane->GetData() && plane->GetData()->isPropeller_;
      // The shape's rectangle need not be centred on its origin, so the middle of it, scaled, is
      // taken off. A left edge of -30 and a width of 80 have their middle at 10, which moves the
      // plane 6 pixels left at 62 percent. Propeller planes move one more.
      app.DrawAirplane(g, centre + (-(r[0] + r[2] / 2) * scale) / 100 - (propeller ? 1 : 0), top + 47, 0, 2, plane, 0,
                       nullptr, 3, scale, 1, 0, false);
    } else if (const auto parts = sample->GetParts()) {
      if (parts->IsArms()) {
        app.DrawCart(g, centre, top + 47, parts, true);
      } else {
        app.DrawIcon(g, centre - 8, top + 31, parts->GetData(), false, nullptr);
      }
    } else if (const auto item = sample->GetItem()) {
      app.DrawIcon(g, centre - 7, top + 33, item, false, true);
    }
  }
  const int32_t bw = LoBoundsWidth(app.resLottery_, kLoSampleFrame, 0);
  g.SetColor(0, 0, 0, 184);
  // Both sides of the frame are dimmed, leaving a window of the frame's width. Without the frame's
  // bank that width is 0 and the two shades meet in the middle.
  g.FillRect(LoF(left), LoF(top + 3), LoF(centre - bw / 2 - left), 70);
  g.FillRect(LoF(centre + bw / 2), LoF(top + 3), LoF(right - centre - bw / 2), 70);
  if (alpha < 255) {
    const int32_t dst = 255 - alpha;
    // The window darkens in two stages as the sample fades: quickly to 200 by half-way, then
    // slowly towards 255. Scaled by 184 / 255 it ends close to the shade of the sides, so an empty
    // place blends in with them.
    const int32_t darkness =
        dst <= 127 ? Graph::Easing(0, 200, 128, dst, 60) : Graph::Easing(200, 255, 128, dst - 128, 50);
    g.SetColor(0, 0, 0, darkness * 184 / 255);
    g.FillRect(LoF(centre - bw / 2), LoF(top + 3), LoF(bw), 70);
  }
  if (alpha > 0) {
    LoBlended(g, alpha, 255 - alpha,
              [&] { DrawBankSeb(g, app.resLottery_, LoF(centre - bw / 2), LoF(top + 3), kLoSampleFrame, 0); });
  }
  if (alpha <= 0 || !sample) return;
  int32_t rare = 0;
  String name(u"");
  bool isNew = false;
  if (const auto parts = sample->GetParts()) {
    if (const auto model = parts->GetData()) {
      rare = model->rare_;
      name = model->name_;
      // A part is new while none has been had, and a plane while it has not been acquired. Items
      // do not get the mark.
      isNew = model->haveCount_ == 0;
    }
  } else if (const auto item = sample->GetItem()) {
    if (const auto& record = item->GetData()) {
      rare = record->rare_;
      name = record->GetName();
    }
  } else if (const auto plane = sample->GetPlane()) {
    if (const auto& model = plane->GetData()) {
      rare = model->rare_;
      name = model->GetName();
      isNew = !model->isAcquire_;
    }
  }
  // The rarity mark waits until the sample is fully visible, then appears out of white in frames 5
  // to 9. Alpha is 255 throughout those frames, so that branch needs no fading.
  if (f >= 5 && rare >= 1) {
    if (f >= 10) {
      LoBlended(g, alpha, 255 - alpha,
                [&] { LoScaled(g, app.resGame_, LoF(centre), LoF(top + 11), kLoGameRare, rare - 1, 0.25f); });
    } else {
      g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, Graph::Easing(255, 0, 5, f - 5, -80));
      const sys::ScopeGuard pop([&g] { g.PopBlendMode(); });
      LoScaled(g, app.resGame_, LoF(centre), LoF(top + 11), kLoGameRare, rare - 1, 0.25f);
    }
  }
  {
    g.PushFont(8);
    const sys::ScopeGuard font([&g] { g.PopFont(); });
    g.SetColor(255, 255, 255, alpha);
    if (!name.IsNull()) g.DrawString(name, LoF(centre), LoF(top + 54), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  }
  if (isNew) {
    LoBlended(g, alpha, 255 - alpha, [&] { app.DrawNew(g, centre, top + 49, Graphics::ANCHOR_CENTER, 0.67f); });
  }
}

// Draws one row per way of paying in qlist3_: price, number of draws with its arrows, and the
// start command. The caller must have made sure that lot_ is set, since it is used here without a
// check.
void SubForm::Lottery::drawPayRows(Graphics& g, const WindowBox& b, int32_t bt) {
  AppData& app = AppData::GetInstance();
  const LotData& lot = *s.lot_;
  const int32_t bh = b.B - bt;
  app.DrawBox(g, b.L, bt, b.R, b.B);
  const auto n = static_cast<int32_t>(s.qlist3_.size());
  if (n >= 2) {
    g.DrawLine(LoF(b.L + 3), LoF(bt + bh / 2), LoF(b.R - 3), LoF(bt + bh / 2), 1, AppData::COLOR_RULED_LINE);
  }
  const int32_t w = sys::Mod(s.loopCounter_ / 5, 2);
  const auto ticket = lot.GetTicket();
  for (int32_t i = 0; i < n; ++i) {
    const IntArray& row = s.qlist3_[static_cast<size_t>(i)];
    if (row.IsNull() || row.Length() < 2) continue;
    const int32_t kind = row[0];
    const int32_t countI = row[1];
    int32_t max = lot.GetMaxCount();
    // Centres the rows in the box. With a height of 60 a single row lies at 30, and two rows at 15
    // and 45, the middles of the halves. The spacing is half the box, so it suits one or two rows.
    const int32_t ry = bt + bh / 2 + (bh * i) / 2 - (bh * (n - 1)) / 4;
    const int32_t ty = ry - 6;
    int64_t price = 0;
    int64_t held = 0;
    switch (kind) {
      case PAY_POINT:
        // Multiplied in 64 bits, so that a high cost times a large count cannot overflow; the
        // medal price does the same.
        price = static_cast<int64_t>(lot.GetPointCost()) * countI;
        held = app.save_ ? app.save_->ints[AppData::SAVEI_POINT] : 0;
        LoScaledRunning(g, app.resCom_, LoF(b.L + 10), LoF(ty), kLoComPoint, 0.8f);
        break;
      case PAY_MEDAL:
        price = static_cast<int64_t>(lot.medal_) * countI;
        held = app.GetMedal();
        LoScaledRunning(g, app.resCom_, LoF(b.L + 8), LoF(ry - 9), kLoComMedal, 0.8f);
        break;
      case PAY_TICKET: {
        const int64_t stock = ticket ? ticket->GetStock() : 0;
        price = countI;
        held = stock;
        // Tickets limit the count to the stock, but not below 1. A stock of 3 under a limit of 10
        // allows 3; a stock of 0 still shows a count of 1, with the price in the short font.
        max = static_cast<int32_t>(std::min<int64_t>(max, std::max<int64_t>(stock, 1)));
        if (ticket) {
          g.PushMatrix(orvel::Matrix::Scale(0.8f, 0.8f, 0, 0));
          const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
          app.DrawIcon(g, b.L + 9, ry - 7, ticket, false);
        }
        break;
      }
      default: break;
    }
    app.DrawNumImage(g, held < price ? kLoFontShort : kLoFont, price, LoF(b.L + 26), LoF(ry - 8), 0, 0);
    g.SetColor(60, 100, 200);
    g.DrawString(kind == PAY_POINT ? LT(u"ptで") : LT(u"枚で"), LoF(b.L + 46), LoF(ty),
                 Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    g.DrawString(LT(u"本"), LoF(b.R - 60), LoF(ty), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    // Column 0 of the selection is the number of draws and column 1 the start command; the second
    // entry is the row.
    if (s.selects_[0] == 0 && s.selects_[1] == i) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(LoF(b.R - 108), LoF(ry - 8), 24, 14);
    }
    if (Seb* arrow = FindBank(app.resCom_, kLoComArrow)) {
      // An arrow is drawn and registered only while the count can move its way, so at 1 the left
      // one is missing and at the limit the right one. The offset w swings both outwards by one
      // pixel.
      if (countI >= 2) {
        GameView::AddTouch(g, GameView::ID_ARROWPRESS_L, b.R - 114 - w, ry - 2, *arrow, 0, LoSelects(0, i));
      }
      if (countI < max) {
        GameView::AddTouch(g, GameView::ID_ARROWPRESS_R, b.R - 78 + w, ry - 2, *arrow, 1, LoSelects(0, i));
      }
    }
    app.DrawNumImage(g, kLoFontCount, String(u""), countI, String(u""), LoF(b.R - 96), LoF(ty), 0,
                     Graphics::ANCHOR_CENTER);
    const bool start = s.selects_[0] == 1 && s.selects_[1] == i;
    g.SetColor(0, 0, 0);
    // The command returns the rectangle it occupied, and the touch area is built from that, so the
    // two stay together.
    const auto r = s.DrawCommand(g, LT(u"ｽﾀｰﾄ"), b.R - 15, ty, Graphics::ANCHOR_RIGHT, start, 5, start);
    auto option = orvel::TouchOption::Create(orvel::TouchOption::FLAG_TOUCH_F_RECT);
    option->Margin(5, 10, 10, 10);
    GameView::AddTouch(g, GameView::ID_DLGSEL, r[0], r[1], r[2], r[3], LoSelects(1, i), option);
  }
}

void SubForm::Lottery::drawPrizeBox(Graphics& g) {
  const int32_t ground = LoGround();
  // Shows the box for the first item or part in phase 2 that is visible at this moment. It fades
  // in from frame 20 and out from frame 45, each over 3 frames.
  for (const auto& drop : s.lotteryFalling_) {
    if (!drop.prize || drop.prize->type_ == DataPack::TYPE_PLANE || drop.params[LOTPARAM_MODE] != 2) continue;
    const int32_t t = drop.params[LOTPARAM_FRAME] - 20;
    const int32_t alpha =
        t <= 9 ? Graph::Easing(0, 255, 3, t, 0) : Graph::Easing(255, 0, 3, drop.params[LOTPARAM_FRAME] - 45, 0);
    // A drop whose box is invisible is passed over, so the next one can have its turn; the break
    // below keeps it to one box at a time.
    if (alpha == 0) continue;
    LoBlended(g, alpha, 255 - alpha,
              [&] { s.DrawGetItemBox(g, 120, ground - 40, *drop.prize, true, Graphics::ANCHOR_CENTER); });
    break;
  }
  // Registered whether or not a box is showing, so a key press is accepted throughout mode 4.
  GameView::AddTouch(GameView::ID_KEYPRESS);
}

void SubForm::Lottery::drawPullButton(Graphics& g) {
  GameView& view = GameView::GetInstance();
  const auto& res = AppData::GetInstance().resLottery_;
  const int32_t gh = view.GetGameHeight();
  const bool pressed = view.CheckTouch(GameView::ID_LOT_BUTTON);
  int32_t by = gh;
  // After a delay of 3 frames the button rises from 80 pixels below the view's foot to its place
  // in 5 frames.
  if (s.mode_ == 2) by = Graph::Easing(gh + 80, gh, 5, s.frame_ - 3, 80);
  DrawBankSeb(g, res, 120, LoF(by), kLoButton, pressed ? 1 : 0);
  // The button is merely shown while it rises; the pointer and the touch area belong to mode 3.
  if (s.mode_ != 3) return;
  // The pointer fades in over 2 frames, hops by 2 pixels every 4 loops, and is hidden while the
  // button is held.
  if (!pressed) {
    const int32_t a = Graph::Easing(0, 255, 2, s.frame_, 0);
    LoBlended(g, a, 255 - a,
              [&] { DrawBankSeb(g, res, 120, LoF(by + 2 * sys::Mod(s.loopCounter_ / 4, 2) - 75), kLoPointer); });
  }
  auto option = orvel::TouchOption::Create();
  // The button's position travels with the touch as its argument.
  option->Margin(0, 0, 0, 0).Arg(IntArray{120, by});
  GameView::AddTouch(g, GameView::ID_LOT_BUTTON, 80, by - 70, 80, 40, 0, option);
}

}  // namespace game
