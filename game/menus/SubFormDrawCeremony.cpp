// The drawing of the screens that report a town's growth and hold the
// ceremonies: the town's growth after a sortie (122: the town, its people,
// the counters that count up and the goods put on sale), the clear or
// exploration bonus with its gift box (123), a page of the decoration book
// with its ranks and their dates (128), the team's promotion (129), the
// award of a decoration (130) and the story's ending (149). The ceremonies
// frame the stage their offscreen picture holds and are drawn only while
// on top.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/ItemData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

float CeF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kCeRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kCeLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kCeCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kCeCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

// Banks of the common set.
constexpr int32_t kCePush = 42;
constexpr int32_t kCeUseSuccess = 154;
constexpr int32_t kCeCasket = 186;
constexpr int32_t kCeFacilityBg = 188;
// The friend pack's "get" plate and burst.
constexpr int32_t kCeFriendGet = 18;
constexpr int32_t kCeFriendBurst = 4;
// The dates' image font.
constexpr int32_t kCeDateFont = 96;
// The townspeople's cheering body banks, and the representative's.
constexpr int32_t kCeTownBody = 2;
constexpr int32_t kCeTownCheer = 5;
// The bonus's opening sound and the frame it sounds at.
constexpr int32_t kCeBonusSe = 6;
constexpr int32_t kCeBonusSeFrame = 30;
// The ceremonies' pictures: the stage's size and place.
constexpr int32_t kCeStageW = 178;
constexpr int32_t kCeStageH = 153;
constexpr int32_t kCeAwardH = 80;

int32_t CeRgb(int32_t r, int32_t g, int32_t b) { return Graphics::GetColorOfRGB(r, g, b); }

// Gives nullptr for a null table, an index out of range or an empty slot, so a lookup needs one
// check.
template <typename T>
std::shared_ptr<T> CeAt(const sys::Array<std::shared_ptr<T>>& table, int32_t index) {
  return !table.IsNull() && index >= 0 && index < table.Length() ? table[index] : nullptr;
}

// The continue marker of the common set, one frame further each call.
void CePushMark(Graphics& g, int32_t x, int32_t y) {
  const auto& com = AppData::GetInstance().resCom_;
  // Frame() moves the animation held by the bank itself, so the screens share one marker state,
  // and a second call in the same frame would make it run faster.
  if (orvel::Seb* mark = FindBank(com, kCePush)) {
    mark->Frame();
    mark->Draw(g, CeF(x), CeF(y), com->img, -1);
  }
}

// The shine's scale: 2.0 easing to 0.8 over frames 18 to 21, then 1.0.
float CeShineScale(int32_t f) {
  // f - 18 runs from 0 to 3, the length of the easing. Frame 18 is thus at 2.0, frame 21 at 0.8,
  // and frame 22 steps back up to 1.0.
  if (f >= 18 && f <= 21) return orvel::Graph::Easing(2.0f, 0.8f, 3.0f, static_cast<float>(f - 18), 80.0f);
  return 1.0f;
}

// A sprite with its shine at (x, y) under the shine's scale about that point.
void CeShineAt(Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, int32_t shineFrame, float scale) {
  g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
  // The guard pops the matrix on any way out of the function, so the scale cannot leak into later
  // drawing.
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  AppData::GetInstance().DrawSebShine(g, CeF(x), CeF(y), seb, 0, shineFrame, 1.0f);
}

// The blend of a source ratio a over what is drawn, around draw.
template <typename Draw>
void CeBlended(Graphics& g, int32_t src, int32_t dst, Draw&& draw) {
  // Callers that fade pass a and 255 - a, so the two weights add up to 255. The guard ends the
  // blend after draw() returns or throws.
  g.SetRenderMode(Graphics::OP_ADD, src, dst);
  const sys::ScopeGuard restore([&g] { g.SetRenderMode(); });
  draw();
}

}  // namespace

// Returns the left edge, width and height of the frame, which the growth screen uses to place the
// people around the picture and the box below it.
std::array<int32_t, 3> SubFormDrawing::DrawTownPicture(Graphics& g, const WindowBox& b, const TownData& town) {
  AppData& app = AppData::GetInstance();
  const int32_t cx = b.L + b.W / 2;
  // The sizes stay 0 when the frame's bank is not found, and the returned left edge is then the
  // centre itself.
  int32_t w = 0;
  int32_t h = 0;
  orvel::Seb* frame = FindBank(app.resCom_, kCeFacilityBg);
  if (frame) {
    const auto r = frame->GetBoundingRect(frame->GetCurFrame());
    w = r[2];
    h = r[3];
  }
  const int32_t px = cx - w / 2;
  const int32_t py = b.T + 5;
  if (frame) app.resCom_->DrawSeb(g, CeF(px), CeF(py), kCeFacilityBg, frame->GetCurFrame());
  // The clip lies 3 pixels inside the frame on all four sides, so the enlarged map chip cannot
  // cover its border; b.T + 8 is py + 3.
  g.SetClip(CeF(px + 3), CeF(b.T + 8), CeF(w - 6), CeF(h - 6));
  const sys::ScopeGuard cleared([&g] { g.ClearClip(); });
  g.PushMatrix(orvel::Matrix::Scale(2, 2, 0, 0));
  // Guards run in reverse order: the matrix is popped first and the clip cleared after it.
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  DrawBankSeb(g, app.resMapChip_, CeF(cx - 20), CeF(py + h - 32), town.mapchip_, town.GetRenderFrame());
  return {px, w, h};
}

namespace {

// The ceremonies' windows are pictures of the common set: without its
// title bar (a bench with no packs) a ceremony keeps only its state.
bool CePicturesReady() { return FindBank(AppData::GetInstance().resCom_, AppData::RESCOM_TITLEBAR) != nullptr; }

// The ceremony's window, box and stage picture (its height h).
void CeStage(SubForm& s, Graphics& g, int32_t height, int32_t boxTop, int32_t boxBottom, const String& title,
             int32_t h) {
  AppData& app = AppData::GetInstance();
  app.DrawWindow(g, 200, height, 0, title);
  app.DrawBox(g, 26, boxTop, 212, boxBottom);
  // The picture sits 4 pixels inside the box: the box is 186 wide, which is the stage's 178 and a
  // margin of 4 on both sides. Without an offscreen image the window and the empty box remain.
  if (s.offscreen_ && s.offscreen_->Image())
    g.DrawImage(s.offscreen_->Image(), 30, CeF(boxTop + 4), 0, 0, kCeStageW, h);
}

// Places everything from the town picture: the teams to its left, the chief to its right, the
// balloon of goods over it and the counters below. mode_ 1 plays the success effect and mode_ 2
// shows the closing message, with goods or without.
void DrawTownGrowth(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  // Without a town nothing is drawn and no touch area is added.
  if (!s.town_) return;
  const TownData& town = *s.town_;
  const auto wnd = s.DrawWindow(g, 198, 165, town.name_, 8, 8, 21, 0);
  const SubFormDrawing::WindowBox b = SubFormDrawing::BoxOf(wnd);
  const int32_t cx = b.L + b.W / 2;
  const auto [px, w, h] = SubFormDrawing::DrawTownPicture(g, b, town);
  const int32_t py = b.T + 5;
  const int32_t e = py + h;
  // Splits mode_ 2 in two: with goods there is a balloon of them and the teams change their body
  // bank, without goods the chief gives thanks.
  const bool goods = s.mode_ == 2 && !s.ary1_.empty();
  if (goods) {
    // Adds up the balloon's width: one pixel between neighbours, 14 for an item and 16 for
    // anything else. Two items and a part give 2 + 14 + 14 + 16 = 46.
    int32_t W = static_cast<int32_t>(s.ary1_.size()) - 1;
    for (const auto& good : s.ary1_) {
      const bool item = good && (good->type_ == DataPack::TYPE_ITEM_DATA || good->type_ == DataPack::TYPE_ITEM);
      W += item ? 14 : 16;
    }
    // The integer divisions make the balloon bob by one pixel: frames 0 to 3 give 0, 4 to 7 give
    // -1, and 8 to 11 give 2 - 2 = 0 again.
    const int32_t by = py + h / 2 - 8 + 2 * (s.frame_ / 8) - s.frame_ / 4;
    app.DrawFukidashiWindow(g, CeF(cx), CeF(by), W, true);
    int32_t x = cx - W / 2;
    for (const auto& good : s.ary1_) {
      // The steps of 15 and 17 are the widths counted above plus the gap, so both loops must sort
      // the goods alike. An empty entry counts as 16 wide in both and leaves a blank.
      if (good && (good->type_ == DataPack::TYPE_ITEM_DATA || good->type_ == DataPack::TYPE_ITEM)) {
        if (const auto data = good->GetItemData(true)) app.DrawIcon(g, x, by - 16, data, false);
        x += 15;
      } else {
        if (good) app.DrawIcon(g, CeF(x), CeF(by - 17), good->GetParts(), true, true, 1, 1, nullptr);
        x += 17;
      }
    }
    app.DrawNew(g, cx - W / 2 - 8, by - 20, 0, 0.67f);
  }
  if (s.mode_ == 1) {
    // The effect plays once: past its last frame nothing more is drawn, though mode_ may still be
    // 1.
    if (orvel::Seb* success = FindBank(app.resCom_, kCeUseSuccess); success && s.frame_ < success->GetMaxFrame()) {
      app.resCom_->DrawSeb(g, CeF(cx), CeF(py + h / 2), kCeUseSuccess, s.frame_);
    }
  }
  const auto& team = s.townGrowthTeam_;
  const auto n = static_cast<int32_t>(team.size());
  const int32_t body = goods ? kCeTownCheer : kCeTownBody;
  // Goes from the last row to the first, so that the front row is drawn over those behind it,
  // which stand 5 pixels higher per row.
  for (int32_t i = n - 1; i >= 0; --i) {
    // The terms in n cancel out, leaving cx - w / 2 - 3 - 5 * i: row 0 starts 3 pixels left of the
    // picture and the rows behind it 5 further each.
    const int32_t o = cx - w / 2 - 5 * n + 2 + 5 * (n - 1 - i);
    const auto& row = team[static_cast<size_t>(i)];
    for (size_t j = 0; j < row.size(); ++j) {
      // An empty place is kept as a gap, since a person's x comes from the index j, 19 pixels a
      // place to the left.
      if (!row[j]) continue;
      app.DrawHuman(g, o - 19 * (static_cast<int32_t>(j) + 1), e - 2 - 5 * i, body, app.GetBodyFrame(body, s.frame2_),
                    *row[j], 0, 0, -1);
    }
  }
  if (const auto chief = CeAt(app.characters_, town.chara_)) {
    // The frame swaps between 0 and 1 after 11 counts of loopCounter_.
    app.DrawResident(g, px + w + 22, e - 2, 0, sys::Mod(s.loopCounter_ / 11, 2), *chief);
  }
  if (s.mode_ == 2 && !goods)
    app.DrawFukidashi(g, CeF(px + w + 22), CeF(e - 37), AppData::FUKIDASHI_ARIGATOU, s.frame_);

  app.DrawBox(g, b.L, e + 6, b.R, b.B);
  const int32_t label = CeRgb(60, 100, 200);
  const int32_t value = CeRgb(30, 30, 30);
  for (size_t j = 0; j < s.qlist1_.size(); ++j) {
    const IntArray& row = s.qlist1_[j];
    // A row too short to hold its counter is skipped. Its line stays empty, because y comes from
    // the row's index.
    if (row.IsNull() || row.Length() <= SubForm::TOWNGROWTH_COUNTER) continue;
    const auto k = static_cast<int32_t>(j);
    const int32_t y = e + 14 + 18 * k;
    const int32_t counter = row[SubForm::TOWNGROWTH_COUNTER];
    if (k == SubForm::TOWNGROWTH_ROW_ENEMIES) {
      g.SetColor(label);
      g.DrawString(GameText::LT(u"撃破数"), 110, CeF(y), kCeRightTop);
      // The label is shown from the start, while the number waits until the row's counter has
      // reached 0.
      if (counter >= 0) {
        g.SetColor(value);
        g.DrawString(orvel::JInteger::ToString(row[SubForm::TOWNGROWTH_SHOWN]), 160, CeF(y), kCeRightTop);
      }
      continue;
    }
    // Among the percentage rows just this one has its label drawn here; the others show their
    // value alone.
    if (k == SubForm::TOWNGROWTH_ROW_GROWTH) {
      g.SetColor(label);
      g.DrawString(GameText::LT(u"発展度"), 110, CeF(y), kCeRightTop);
    }
    g.SetColor(value);
    g.DrawString(GameText::FixedNumber(row[SubForm::TOWNGROWTH_SHOWN]) + String(u"%"), 160, CeF(y), kCeRightTop);
    // What is left to add appears beside the selected row once its counter has started. It slides
    // in from x = 157 to 162 over 3 counts.
    if (k == s.select_ && counter >= 0) {
      g.SetColor(0, 0, 255);
      g.DrawString(String(u"+") + GameText::FixedNumber(row[SubForm::TOWNGROWTH_LEFT]),
                   CeF(162 + orvel::Graph::Easing(-5, 0, 3, counter, 80)), CeF(y), kCeLeftTop);
    }
  }
  // The closing message and the continue marker wait for mode_ 2.
  if (s.mode_ == 2) {
    if (goods) {
      g.SetColor(label);
      g.DrawString(GameText::LT(u"掘り出し物が追加されました!!"), 120, CeF(b.FY), kCeCentreTop);
    } else {
      g.SetColor(value);
      g.DrawString(GameText::LT(u"<0>が発展しました", town.name_), 120, CeF(b.FY), kCeCentreTop);
    }
    CePushMark(g, wnd[MyFormBase::WNDRET_RIGHT] - 5, wnd[MyFormBase::WNDRET_BOTTOM] - 5);
  }
  GameView::AddTouch(GameView::ID_DLGCMD);
}

// Runs on frame_ alone: the casket opens at frame 20 and the gift rises out of it, the burst plays
// from 30 to 45, and the plate comes in at 38.
void DrawSpecialBonus(SubForm& s, Graphics& g, const std::shared_ptr<orvel::ResourceManager>& friendPack) {
  AppData& app = AppData::GetInstance();
  const String clear(u"ｸﾘｱﾎﾞｰﾅｽGET");
  const String explore(u"探索ﾎﾞｰﾅｽGET");
  // Any arg1_ other than 0 or 1 leaves the window without this title.
  const String* title = s.arg1_ == 0 ? &clear : s.arg1_ == 1 ? &explore : nullptr;
  const auto& data = s.data_;
  // type_ can match just one of the two kinds, so item and parts are never both set; with neither,
  // the casket opens with no gift in it.
  const std::shared_ptr<Item> item = data && data->type_ == DataPack::TYPE_ITEM ? data->GetItem() : nullptr;
  const std::shared_ptr<Parts> parts = data && data->type_ == DataPack::TYPE_PARTS ? data->GetParts() : nullptr;
  String text;
  if (item) {
    // An empty opt_ counts as 0 instead of being read.
    const int64_t count = data->opt_.empty() ? 0 : data->opt_[0];
    // The name and the count go in as one string parted by a tab, and they fill the two places <0>
    // and <1>.
    text = GameText::LT(u"<co=0070FF><0> <1></co><br>獲得しました!!",
                        item->GetName() + String(u"\t") + item->GetNumText(count));
  } else if (parts) {
    text = GameText::LT(u"<co=0070FF><0></co><br>獲得しました!!", parts->GetName());
  }
  // The text is handed over just when there is a gift, so the window never gets an empty message.
  const auto wnd = s.DrawGetWindow(g, String(u"報告"), title, item || parts ? &text : nullptr, s.switch1_);
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t gx = L + 46;
  const int32_t gy = T + 70;
  const int32_t f = s.frame_;
  const auto& com = app.resCom_;
  SubFormDrawing::DrawBankSeb(g, com, CeF(gx), CeF(gy), kCeCasket, 0);
  if (f < 20) {
    SubFormDrawing::DrawBankSeb(g, com, CeF(gx), CeF(gy), kCeCasket, 1);
  } else {
    // The order makes the layers: frame 2 of the casket lies behind the gift and frame 3 in front
    // of it, so the gift seems to come from inside.
    SubFormDrawing::DrawBankSeb(g, com, CeF(gx), CeF(gy), kCeCasket, 2);
    // The rise goes from 0 to 25 pixels over 10 frames, counted from the opening at frame 20.
    const int32_t r = orvel::Graph::Easing(0, 25, 10, f - 20, 80);
    if (item) app.DrawIcon(g, L + 39, T + 56 - r, item, false, true);
    if (parts) app.DrawIcon(g, CeF(L + 38), CeF(T + 55 - r), parts, true, true, 1, 1, nullptr);
    SubFormDrawing::DrawBankSeb(g, com, CeF(gx), CeF(gy), kCeCasket, 3);
  }
  // The plate moves up a pixel a frame and stops after two: T + 16 at frame 38, T + 15 at 39 and T
  // + 14 from 40 on.
  if (f >= 38)
    SubFormDrawing::DrawBankSeb(g, friendPack, CeF(L + 31), CeF(T + 16 - std::min(f - 38, 2)), kCeFriendGet, 0);
  // A picture of the burst is held for 4 frames: 30 to 33 show the first, 42 to 45 the fourth. The
  // upper bound keeps the index at 3 or below.
  if (f >= 30 && f <= 45) {
    SubFormDrawing::DrawBankSeb(g, friendPack, CeF(gx), CeF(T + 38), kCeFriendBurst, (f - 30) / 4);
  }
  // A request per frame: drawn twice in that frame, it still sounds once.
  if (f == kCeBonusSeFrame) app.PlaySe(kCeBonusSe);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

void DrawDecorationInfo(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t pages = s.list1_.IsNull() ? 0 : s.list1_.Length();
  const auto wnd = s.DrawWindow(g, 218, 186, GameText::LT(u"勲章情報"), 8, 8, 8, 0, s.page_, pages);
  const SubFormDrawing::WindowBox b = SubFormDrawing::BoxOf(wnd);
  // A page out of range or an index without data gives null, and the window drawn above then stays
  // empty.
  const auto d = s.page_ >= 0 && s.page_ < pages ? CeAt(app.decorationData_, s.list1_[s.page_]) : nullptr;
  // The case and the ranks are pictures of the decoration pack.
  if (!d || !app.resDeco_) return;
  app.DrawBox(g, b.L, b.T, b.R, b.T + 70);
  g.SetColor(60, 100, 200);
  g.DrawString(GameText::LT(u"『 <0> 』", d->name_), 120, CeF(b.T + 12), kCeCentreTop);
  orvel::TextLayout::Draw(g, d->explain_, CeF(b.L + 10), CeF(b.T + 34), CeF(b.R - b.L - 20), 28, CeRgb(30, 30, 30), 4,
                          0, false);
  const int32_t wb = wnd[MyFormBase::WNDRET_TOP] + wnd[MyFormBase::WNDRET_HEIGHT];
  // Centres the case, 216 wide, on the box.
  const int32_t cx0 = b.L + (b.W - 216) / 2;
  const int32_t cy0 = b.T + 75;
  const int32_t ch = wb - cy0 - 4;
  // The case is drawn in two passes around the medals: this one lies behind them, and the pass
  // with true lies over them.
  app.DrawDecoCase(g, cx0, cy0, ch, false);
  const int32_t k = d->GetRankMax();
  for (int32_t r = 1; r <= k; ++r) {
    // The ranks are 38 pixels apart and centred on 120: three of them stand at 82, 120 and 158.
    const int32_t x = 120 - 19 * (k - 1) + 38 * (r - 1);
    if (!d->CheckAcquire(r)) {
      // With a source weight of 0 the picture adds no colour of its own and merely darkens what
      // lies behind it, so a rank not yet won shows as a dark shape.
      CeBlended(g, 0, 200, [&] { app.DrawDecoration(g, x, b.T + 119, d, 0, true, -1); });
      continue;
    }
    // The counter handed over lags 5 frames more per rank (2, 7, 12), so the shine runs along the
    // row from left to right.
    app.DrawDecoration(g, x, b.T + 119, d, r, true, s.loopCounter_ - 5 * (r - 1) - 2);
    const LongArray& dates = d->acquireDate_;
    // Ranks count from 1 and dates from 0. A rank with no entry or a negative one keeps its medal
    // but gets no date plate.
    if (dates.IsNull() || r - 1 >= dates.Length() || dates[r - 1] < 0) continue;
    const IntArray cal = app.GetCalendar(dates[r - 1], true);
    CeBlended(g, 128, 128, [&] {
      SubFormDrawing::DrawBankSeb(g, app.resDeco_, CeF(x), CeF(b.T + 99), AppData::RESDECO_NUM_WINDOW, 1);
    });
    // The first calendar value stands on a line of its own, 7 pixels above the other two, which
    // are joined by a colon.
    app.DrawNumImage(g, kCeDateFont, cal[0], CeF(x), CeF(b.T + 92), 0, Graphics::ANCHOR_CENTER);
    app.DrawNumImage(g, kCeDateFont,
                     orvel::JInteger::ToString(cal[1]) + String(u":") + orvel::JInteger::ToString(cal[2]), CeF(x),
                     CeF(b.T + 99), 0, Graphics::ANCHOR_CENTER);
  }
  app.DrawDecoCase(g, cx0, cy0, ch, true);
  const String caption = GameText::LT(u"受賞歴");
  g.SetColor(32, 32, 32);
  // The caption is drawn three times in dark, one pixel up, left and both, then once in light on
  // top, which gives the light text a dark edge.
  g.DrawString(caption, 120, CeF(wb - 20), kCeCentreTop);
  g.DrawString(caption, 119, CeF(wb - 20), kCeCentreTop);
  g.DrawString(caption, 119, CeF(wb - 19), kCeCentreTop);
  g.SetColor(240, 240, 240);
  g.DrawString(caption, 120, CeF(wb - 19), kCeCentreTop);
}

void DrawRatingBadges(const SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  orvel::Seb* star = FindBank(app.resGame_, SubFormDrawing::RESGAME_RANKING_STAR);
  if (!star) return;
  // One badge fewer than there are ratings is drawn, since i ends at n - 2; an empty table draws
  // none.
  const int32_t n = app.teamRatingData_.IsNull() ? 0 : app.teamRatingData_.Length();
  const int32_t bw = star->GetBoundingRect(0)[2];
  // A saved rating of 2 gives 3, which lights badges 0, 1 and 2.
  const int32_t reached = app.save_->ints[AppData::SAVEI_TEAM_RATING] + 1;
  // Centres the row on 119 with 26 pixels a badge: for n = 5 the four centres are 80, 106, 132 and
  // 158. Half the picture's width is then taken off to get its left edge.
  const int32_t x0 = 119 - 13 * (n - 2) - bw / 2;
  for (int32_t i = 0; i <= n - 2; ++i) {
    // A badge starts 2 frames after the one to its left and is not drawn before that.
    const int32_t t = s.frame_ - 2 * i;
    if (t < 0) continue;
    const int32_t y = Util::Easing2(70, 50, 12, t + 2, 60);
    const bool lit = i < reached;
    // A lit badge takes frame 1, and its shine counter reaches 0 five frames after the badge
    // appears.
    app.DrawSebShine(g, CeF(x0 + 26 * i), CeF(y), *star, lit ? 1 : 0, lit ? t - 5 : -1, 1.0f);
  }
}

// Serves both the promotion and the ending. mode_ 0 fades the stage in from black; mode_ 1 brings
// up the badges and the emblem, or the eagle and the clear picture.
void DrawPromotion(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  if (!AppData::IsTopForm(&s) || !CePicturesReady()) return;
  const bool ending = s.type_ == SubForm::TYPE_ENDING;
  CeStage(s, g, 186, 46, 207, GameText::LT(ending ? u"クリア" : u"チーム昇格"), kCeStageH);
  const int32_t f = s.frame_;
  if (s.mode_ == 0) {
    // The black cover goes from 255 to 0 over 10 frames; once it is at 0 the fill is skipped.
    const int32_t a = orvel::Graph::Easing(255, 0, 10, f, 0);
    if (a >= 1) {
      CeBlended(g, a, 255 - a, [&] {
        g.SetColor(0, 0, 0);
        // Lies one pixel inside the stage picture on all sides: 176 by 151 at (31, 51) against 178
        // by 153 at (30, 50).
        g.FillRect(31, 51, 176, 151);
      });
    }
  } else if (s.mode_ == 1) {
    if (!ending) {
      DrawRatingBadges(s, g);
      // The event packs may be fewer than EVENT_PRIZE needs, so the size is checked before the
      // list is indexed.
      const auto prize = static_cast<size_t>(SubForm::EVENT_PRIZE) < s.resEvents_.size()
                             ? s.resEvents_[static_cast<size_t>(SubForm::EVENT_PRIZE)]
                             : nullptr;
      orvel::Seb* emblem = FindBank(prize, SubFormDrawing::RESPRIZE_CLASSSUP);
      // The shine counter reaches 0 at frame 23, just after the scale has settled at 1.0 on frame
      // 22.
      if (emblem && f >= 18) CeShineAt(g, 119, 110, *emblem, f - 23, CeShineScale(f));
    } else {
      // The eagle fades in over 15 frames, so it is fully there before the clear picture drops in
      // at frame 18.
      const int32_t a = orvel::Graph::Easing(0, 255, 15, f, 0);
      CeBlended(g, a, 255 - a, [&] { SubFormDrawing::DrawBankSeb(g, app.resField_, 119, 110, SubFormDrawing::RESFIELD_EAGLE, 0); });
      orvel::Seb* clear = FindBank(app.resField_, SubFormDrawing::RESFIELD_CLEAR);
      if (clear && f >= 18) CeShineAt(g, 119, 110, *clear, f - 23, CeShineScale(f));
    }
  }
  if (s.switch1_) CePushMark(g, 203, 210);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

void DrawAward(SubForm& s, Graphics& g) {
  if (!AppData::IsTopForm(&s) || !CePicturesReady()) return;
  // The stage takes just 80 of the box's height and ends at y = 138, which leaves room for the
  // text from 146 on.
  CeStage(s, g, 170, 54, 199, GameText::LT(u"勲章の授与式"), kCeAwardH);
  if (s.mode_ == 1 && s.decoration_) {
    // The text is laid out whole in each frame, and the clip's height, taken from frame_, decides
    // how much of it is seen.
    g.SetClip(28, 146, 182, CeF(SubFormDrawing::ResultTextHeight(s.frame_)));
    // Clears the clip at the end of this block, before the marker is drawn.
    const sys::ScopeGuard cleared([&g] { g.ClearClip(); });
    const String name = s.decoration_->GetName(s.decoration_->acquireRank_ + 1);
    orvel::TextLayout::Draw(g, GameText::LT(u"<co=3c64c8><0></co>を\n受賞しました!!", name), 28, 146, 182, 44,
                            CeRgb(37, 35, 54), 4, kCeCentreMiddle, false);
  }
  // The marker sits on the text's bottom edge; it is drawn unclipped, as
  // the other ceremonies draw it.
  if (s.switch1_) CePushMark(g, 203, 194);
  // switch1_ brings the marker and changes the touch area's id at the same time.
  GameView::AddTouch(s.switch1_ ? GameView::ID_KEYCLICK : GameView::ID_KEYPRESS);
}

}  // namespace

// Leads to the drawing by the form's type; a type not listed draws nothing.
void SubFormDrawing::drawCeremonyScreen(Graphics& g) {
  SubForm& s = self();
  switch (s.type_) {
    case SubForm::TYPE_TOWN_GROWTH: DrawTownGrowth(s, g); break;
    case SubForm::TYPE_ADV_SPECIAL_BONUS: {
      // The provider of the friend pack may be unset, and a null pack is passed on in that case.
      // Among these screens the bonus alone uses it.
      const auto& pictures = SubForm::onlineScreens().friendPictures;
      DrawSpecialBonus(s, g, pictures ? pictures() : nullptr);
      break;
    }
    case SubForm::TYPE_DECORATION_INFO: DrawDecorationInfo(s, g); break;
    case SubForm::TYPE_RATING_UP:
    case SubForm::TYPE_ENDING: DrawPromotion(s, g); break;
    case SubForm::TYPE_ACQUIRE_DECORATION: DrawAward(s, g); break;
    default: break;
  }
}

}  // namespace game
