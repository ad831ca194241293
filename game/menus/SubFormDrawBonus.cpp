// The drawing of the screens that hand the player a reward or a rating: the
// daily login bonus (a box that opens, the day change, the run of days and
// the bonus rows), the bonus of a rating (the rating character's talk and
// a box of the same look), the install bonus received (a report window
// with a delivery) and the play rating (a minstrel on a stage, the rating
// lines with their points and the two buttons to the rankings).
#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/OrvelText.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormLogin.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

using orvel::Graphics;

float BoF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kBoCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kBoRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kBoCentre = 120;
constexpr int32_t kBoView = 240;
// The row height of the two bonus boxes. Band, end cap and button are all placed from it, while
// the play rating's lines have their own step of 17.
constexpr int32_t kBoRowStep = 19;

// Common banks.
constexpr int32_t kBoCommonNext = 42;
constexpr int32_t kBoCommonPoint = 106;
constexpr int32_t kBoCommonMedal = 145;
constexpr int32_t kBoCommonSparkle = 154;
constexpr int32_t kBoCommonStage = 188;
constexpr int32_t kBoCommonRecord = 7;
// The game pack's end cap closing the last row (the got-item box's) and
// the cheering crowd.
constexpr int32_t kBoGameEndCap = 33;
constexpr int32_t kBoGameCrowd = 70;
// The image font of the amounts.
constexpr int32_t kBoNumFont = 38;
// The billing pack: the report's backdrop, the parcel, the box, the
// leader's stand-in and the delivery.
constexpr int32_t kBoBillBack = 5;
constexpr int32_t kBoBillNoLeader = 6;
constexpr int32_t kBoBillParcel = 2;
constexpr int32_t kBoBillBox = 8;
constexpr int32_t kBoBillDelivery = 9;
constexpr int32_t kBoDeliverySe = 6;
// The leader's body on the report, the minstrel's resident bank and the
// body banks of the audience.
constexpr int32_t kBoReportBody = 5;
constexpr int32_t kBoMinstrelBank = 8;
constexpr int32_t kBoPubStand = 2;
constexpr int32_t kBoListenerBank = 2;
constexpr int32_t kBoLeaderListen = 3;
constexpr int32_t kBoLeaderCheer = 6;

// Reads a missing option as 0, so a short row shows an amount of 0 and is not read past its end.
int32_t BoOpt(const DataPack& row, size_t i) { return i < row.opt_.size() ? row.opt_[i] : 0; }

// A missing bank counts as 0 frames, which makes the callers' tests of the form frame < count fail
// and the effect is left out.
int32_t BoFrames(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  const orvel::Seb* seb = FindBank(set, bank);
  return seb ? seb->GetMaxFrame() : 0;
}

IntArray BoRgb(const std::array<int32_t, 3>& c) { return IntArray{c[0], c[1], c[2]}; }

// The bonus box's look: three outlines from the outside in and the
// gradient inside them.
void DrawBonusBox(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Each outline moves in by 1 on every side, so its width and height shrink by 2. The gradient
  // starts 3 in: a box of 184 by 37 is filled over 178 by 31.
  g.SetColor(176, 125, 78);
  g.DrawRect2(BoF(x), BoF(y), BoF(w), BoF(h));
  g.SetColor(255, 255, 255);
  g.DrawRect2(BoF(x + 1), BoF(y + 1), BoF(w - 2), BoF(h - 2));
  g.SetColor(255, 233, 204);
  g.DrawRect2(BoF(x + 2), BoF(y + 2), BoF(w - 4), BoF(h - 4));
  AppData::FillRect(g, x + 3, y + 3, w - 6, h - 6, BoRgb(SubForm::Login::LOGIN_BONUS_BG_START_COLOR),
                    BoRgb(SubForm::Login::LOGIN_BONUS_BG_END_COLOR), 2);
}

// The band behind n rows; none without rows.
void DrawBonusBand(Graphics& g, int32_t y, int32_t n) {
  if (n < 1) return;
  g.SetColor(255, 227, 133);
  // The last row's step is cut by 1 at the lower edge: three rows give a height of 56. The band
  // keeps its left edge and width and does not follow an opening box.
  g.FillRect(45, BoF(y), 151, BoF(kBoRowStep * n - 1));
}

void DrawWhite(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t alpha) {
  g.SetColor(255, 255, 255, alpha);
  g.FillRect(BoF(x), BoF(y), BoF(w), BoF(h));
}

void DrawLoginBonus(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto n = static_cast<int32_t>(s.ary2_.size());
  // The opening in percent, applied to both sides, with the box kept centred. With two rows the
  // full box is 184 by 98; at 50 it is 92 by 49, with its corner at 74, 96.
  const int32_t open = s.value3_;
  const int32_t wb = open * 184 / 100;
  const int32_t hb = open * (kBoRowStep * n + 60) / 100;
  const int32_t x0 = kBoCentre - wb / 2;
  const int32_t y0 = kBoCentre - hb / 2;
  // The distance from the first row to the last, by which everything under the rows is moved: 0
  // for one row, 38 for three. An empty list gives -19 and pulls the end cap and the button up by
  // one row.
  const int32_t last = kBoRowStep * (n - 1);
  // In mode 0 the box is a plain white area that value2_ fades. In modes 1 and 2 the same value is
  // the strength of a white veil over the finished box, so it has to be drawn after everything
  // else there.
  if (s.mode_ == 0) {
    DrawWhite(g, x0, y0, wb, hb, s.value2_);
  } else if (s.mode_ == 1 || s.mode_ == 2) {
    DrawBonusBox(g, x0, y0, wb, hb);
    const int32_t days = app.save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE];
    // With a run of days there are two lines, at 7 and 24 from the top; a single line sits at 15,
    // between them.
    const int32_t ty = days > 1 ? y0 + 7 : y0 + 15;
    g.SetColor(30, 30, 30);
    g.DrawString(GameText::LT(u"日付が変わりました"), BoF(kBoCentre), BoF(ty), kBoCentreTop);
    if (days >= 2) g.DrawString(GameText::LT(u"<0>日連続起動!", days), BoF(kBoCentre), BoF(ty + 17), kBoCentreTop);
    DrawBonusBand(g, y0 + 39, n);
    // One width for all rows, taken from value1_ and not from a row's own amount, so icons and
    // right edges line up. Three figures give 8 * 3 + 22 = 46, of which 22 is room for the icon.
    const int32_t w = 8 * Util::GetNumFigures(s.value1_) + 22;
    for (int32_t i = 0; i < n; ++i) {
      const auto& row = s.ary2_[static_cast<size_t>(i)];
      if (!row) continue;
      const int32_t ry = y0 + 42 + kBoRowStep * i;
      const auto item = row->GetItemData();
      const int32_t id = item ? item->id_ : -1;
      // Medals and points have their own marks. A row of another item, or one without an item,
      // shows its amount alone; an empty row is skipped but keeps its place.
      if (id == ItemData::ID_MEDAL) {
        SubFormDrawing::DrawBankSeb(g, app.resCom_, BoF(117 - w / 2), BoF(ry - 4), kBoCommonMedal, 0);
      } else if (id == ItemData::ID_POINT) {
        SubFormDrawing::DrawBankSeb(g, app.resCom_, BoF(kBoCentre - w / 2), BoF(ry), kBoCommonPoint, 0);
      }
      app.DrawNumImage(g, kBoNumFont, BoOpt(*row, 0), BoF(kBoCentre + w / 2), BoF(ry), 0, kBoRightTop);
    }
    SubFormDrawing::DrawBankSeb(g, app.resGame_, BoF(x0 + 137), BoF(y0 + 44 + last), kBoGameEndCap, 0);
    // The button to take the bonus appears only in mode 2; until then the same box is shown
    // without it.
    if (s.mode_ == 2) {
      g.SetColor(30, 30, 30);
      s.DrawCommand(g, GameText::LT(u"ﾎﾞｰﾅｽをうけとる"), kBoCentre, y0 + 61 + last, Graphics::ANCHOR_CENTER, true, 10,
                    true);
    }
    // A sparkle is kept for the burst's frames, which may outnumber the
    // sparkle's own: past its last frame it shows nothing.
    const int32_t sparkleFrames = BoFrames(app.resCom_, kBoCommonSparkle);
    // An entry holds its distance from the box's left edge, its distance from the last row's
    // offset and its current frame. A negative frame shows nothing.
    for (const auto& e : s.sparkles_) {
      if (e[2] < 0 || e[2] >= sparkleFrames) continue;
      SubFormDrawing::DrawBankSeb(g, app.resCom_, BoF(x0 + e[0]), BoF(y0 + last + e[1]), kBoCommonSparkle, e[2]);
    }
    if (s.value2_ >= 1) DrawWhite(g, x0, y0, wb, hb, s.value2_);
  }
  // Registered in every mode, so the screen takes touches while the box is still opening as well.
  GameView::AddTouch(GameView::ID_DLGCMD);
}

void DrawEstimateBonus(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  s.DrawTalkWindow(g, s.chara_);
  DrawBonusBox(g, 28, 202, 184, 37);
  const auto n = static_cast<int32_t>(s.ary2_.size());
  DrawBonusBand(g, 211, n);
  const int32_t sparkles = BoFrames(app.resCom_, kBoCommonSparkle);
  for (int32_t i = 0; i < n; ++i) {
    const auto& row = s.ary2_[static_cast<size_t>(i)];
    const auto item = row ? row->GetItemData() : nullptr;
    if (!item) continue;
    const int32_t ry = 219 + kBoRowStep * i;
    // Option 1 is the final amount and option 0 the one shown now. Measuring the final one keeps
    // icon and right edge in place while the shown number changes.
    const int32_t total = BoOpt(*row, 1);
    const bool money = item->category_ == ItemData::CATEGORY_GOLD;
    const int32_t w = money ? g.StringWidth(GameText::YEN(total)) : 8 * Util::GetNumFigures(total);
    // Half of the amount and icon together, centred on the screen: a total of 500 gives (24 + 22)
    // / 2 = 23, so the icon starts at 97 and the number ends at 143.
    const int32_t h = (w + 22) / 2;
    app.DrawIcon(g, kBoCentre - h, money ? ry - 6 : ry - 5, item, false);
    g.SetColor(30, 30, 30);
    if (money) {
      g.DrawString(GameText::YEN(BoOpt(*row, 0)), BoF(kBoCentre + h), BoF(ry - 5), kBoRightTop);
    } else {
      app.DrawNumImage(g, kBoNumFont, BoOpt(*row, 0), BoF(kBoCentre + h), BoF(ry - 5), 0, kBoRightTop);
    }
    // The sparkle starts at frame 10 and plays once. It sits on the middle of the digits, 4 per
    // figure back from the right edge: 143 - 12 = 131 for three figures.
    if (s.frame_ >= 10 && s.frame_ - 10 < sparkles) {
      SubFormDrawing::DrawBankSeb(g, app.resCom_, BoF(kBoCentre + h - 4 * Util::GetNumFigures(total)), BoF(ry),
                                  kBoCommonSparkle, s.frame_ - 10);
    }
  }
  SubFormDrawing::DrawBankSeb(g, app.resGame_, 165, BoF(kBoRowStep * n + 197), kBoGameEndCap, 0);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

void DrawInstallBonus(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 214, 118, OrvelText::LT(u"報告"), 6, 4, 7, MyFormBase::WNDFLAG_BOX);
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t f = s.frame_;
  const auto& bill = app.resBilling_;
  SubFormDrawing::DrawBankSeb(g, bill, BoF(L + 4), BoF(T + 6), kBoBillBack, 0);
  // The pose is held at 0 through frame 19. From frame 20 on it follows the frame counter itself,
  // so the movement starts at step 20 and not at step 1.
  const int32_t pose = f < 20 ? 0 : f;
  if (const auto leader = app.GetLeader()) {
    app.DrawChara(g, L + 46, T + 70, kBoReportBody, app.GetBodyFrame(kBoReportBody, pose), *leader, 0, 0, -1);
  } else if (orvel::Seb* stand = FindBank(bill, kBoBillNoLeader); stand && stand->GetMaxFrame() > 0) {
    // Without a leader the billing pack's figure takes the same place and pose. The frame count
    // was tested above 0 before it divides here: with 8 frames, pose 21 shows frame 5.
    stand->DrawFrame(g, BoF(L + 46), BoF(T + 70), bill->img, sys::Mod(pose, stand->GetMaxFrame()), -1);
  }
  SubFormDrawing::DrawBankSeb(g, bill, BoF(L + 24), BoF(T + 15), kBoBillParcel, 0);
  SubFormDrawing::DrawBankSeb(g, bill, BoF(L + 44), BoF(T + 18), kBoBillBox, 0);
  // Sixteen updates for four pictures of four updates each: frame 4 gives picture 0 and frame 19
  // gives (19 - 4) / 4 = 3. Changing the range also changes the last picture asked for.
  if (f >= 4 && f <= 19) {
    SubFormDrawing::DrawBankSeb(g, bill, BoF(L + 32), BoF(T + 23), kBoBillDelivery, (f - 4) / 4);
    // A repaint of the same update does not play the sound again.
    if (f == 4 && s.bonusSeTick_ != s.loopCounter_) {
      // Remembers the update in which the sound was played; the counter is compared because the
      // same frame can be drawn more than once.
      s.bonusSeTick_ = s.loopCounter_;
      app.PlaySe(kBoDeliverySe);
    }
  }
  g.SetColor(0, 128, 255);
  // For the first ten frames the amount slides in from the left, 80 away from its place; from
  // frame 10 on it stands still.
  const int32_t dx = f <= 9 ? orvel::Graph::Easing(-80, 0, 10, f, -80) : 0;
  // Cuts off the part of the sliding text that is still left of 117, so that it does not run over
  // the leader's picture. It has to be cleared again, or the rest of the window would be cut as
  // well.
  g.SetClip(117, BoF(T + 16), 100, 16);
  const String amount = OrvelText::LT(String(GameText::MEDAL_NAME)) + orvel::JInteger::ToString(s.value1_) +
                        OrvelText::LT(u"枚");
  g.DrawString(amount, BoF(167 + dx), BoF(T + 16), kBoCentreTop);
  g.ClearClip();
  if (f >= 25) {
    // The text is uncovered from the top, one unit for each frame after 25: nothing at frame 25,
    // 10 high at frame 35. The height stops at the screen's lower edge and cannot fall below 0.
    const int32_t h = std::max(0, std::min(f - 25, kBoView - (T + 41)));
    g.SetClip(0, BoF(T + 41), BoF(kBoView), BoF(h));
    orvel::TextLayout::Draw(g, OrvelText::LT(u"アイテムが無事に\n届きました"), BoF(L + 98), BoF(T + 41), 100, 30,
                            Graphics::GetColorOfRGB(55, 55, 55), 4, Graphics::ANCHOR_LEFT, false);
    g.ClearClip();
  }
  // The marker plays its bank's own animation, as the result pop-ups' does.
  if (orvel::Seb* next = FindBank(app.resCom_, kBoCommonNext); next && f >= 50) {
    next->Draw(g, BoF(wnd[MyFormBase::WNDRET_RIGHT] - 17), BoF(wnd[MyFormBase::WNDRET_BOTTOM] - 14),
               app.resCom_->img, -1);
  }
  GameView::AddTouch(GameView::ID_DLGCMD);
}

// The play rating's result: the total in a balloon over the minstrel.
void DrawRatingTotal(SubForm& s, Graphics& g, int32_t cx, int32_t yb) {
  AppData& app = AppData::GetInstance();
  const String t = GameText::Comma(s.valueL2_);
  // A short total still gets a balloon 40 wide. A longer one widens it, and the record mark moves
  // outward with it.
  const int32_t wb = std::max(g.StringWidth(t) + 4, 40);
  int32_t by = yb - 48;
  // The balloon bobs for the first sixteen frames: it is one unit higher in frames 4 to 7 and 12
  // to 15, then rests.
  if (s.frame_ <= 15) by -= sys::Mod(s.frame_ / 4, 2);
  app.DrawFukidashiWindow2(g, cx - wb / 2, by, wb, true, cx);
  // The pale copy goes first, one unit lower, and acts as the shadow; in the other order it would
  // cover the blue text.
  g.SetColor(208, 214, 192);
  g.DrawString(t, BoF(cx), BoF(by - 14), kBoCentreTop);
  g.SetColor(55, 75, 255);
  g.DrawString(t, BoF(cx), BoF(by - 15), kBoCentreTop);
  if (s.value4_ == 1) {
    SubFormDrawing::DrawBankSebAnchor(g, app.resCom_, BoF(cx + wb / 2 + 2), BoF(by - 22), kBoCommonRecord, 0,
                                      kBoRightTop);
  }
  if (s.frame_ >= 0 && s.frame_ < BoFrames(app.resCom_, kBoCommonSparkle)) {
    SubFormDrawing::DrawBankSeb(g, app.resCom_, BoF(cx), BoF(yb - 20), kBoCommonSparkle, s.frame_);
  }
}

// The rating lines: label, value and, from the count, the points.
void DrawRatingLines(SubForm& s, Graphics& g, int32_t L, int32_t yb, int32_t valueWidth) {
  const auto& texts = AppData::PLAYPOINTTEXTS;
  // The lines and their texts are matched by index, so only as many rows as both have are drawn. A
  // pair that is incomplete leaves its row blank without moving the next ones up.
  const int32_t rows = std::min(s.qlistL1_.Length(), texts.Length());
  for (int32_t k = 0; k < rows; ++k) {
    const LongArray& line = s.qlistL1_[k];
    const StringArray& text = texts[k];
    if (line.IsNull() || line.Length() < 2 || text.IsNull() || text.Length() < 2) continue;
    const int32_t y = yb + 12 + 17 * k;
    g.SetColor(255, 255, 255);
    g.DrawString(GameText::LT(text[0]), BoF(L + 17), BoF(y), kBoCentreTop);
    // The right edge lies 5 inside the table's middle column, which starts 34 from L; the points,
    // 76 further on, lie 5 inside the last column. These offsets repeat the column widths set in
    // DrawMinstrel.
    const int32_t right = L + 29 + valueWidth;
    // In mode 0 the values stay hidden until frame 4 and then come in with a small shift. In the
    // later modes they are in place from the start.
    if (s.mode_ != 0 || s.frame_ >= 4) {
      const int32_t nudge = s.mode_ == 0 ? orvel::Graph::Easing(-1, 0, 1, s.frame_ - 5, 80) : 0;
      // A line without a pattern of its own is an amount of money; the others put the value into
      // their pattern.
      const String value = text[1].IsNull() ? GameText::YEN(line[0]) : GameText::LT(text[1], line[0]);
      g.DrawString(value, BoF(right + nudge), BoF(y), kBoRightTop);
    }
    if (s.mode_ >= 1) g.DrawString(GameText::Comma(line[1]) + u"pt", BoF(right + 76), BoF(y), kBoRightTop);
  }
}

void DrawMinstrel(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 226, 194, GameText::LT(u"プレイ評価"), 8, 6, 21, 0);
  const auto box = SubFormDrawing::BoxOf(wnd);
  const int32_t L = box.L, T = box.T, R = box.R;
  const int32_t cx = L + box.W / 2;
  const orvel::Seb* stage = FindBank(app.resCom_, kBoCommonStage);
  // Width and height are read from entries 2 and 3. Without the stage bank they are 0, and the
  // figures then stand 5 under the box's top.
  const std::array<int32_t, 4> r = stage ? stage->GetBoundingRect() : std::array<int32_t, 4>{};
  SubFormDrawing::DrawBankSeb(g, app.resCom_, BoF(cx - r[2] / 2), BoF(T + 5), kBoCommonStage, 0);
  // The floor line: the minstrel, listeners, balloon, info bar and table are all placed from yb,
  // so a stage of another height moves them together.
  const int32_t yb = T + 5 + r[3];
  SubFormDrawing::DrawBankSeb(g, app.resPub_, BoF(cx), BoF(yb - 8), kBoPubStand, 1);
  if (s.chara_) {
    // The minstrel changes between frames 2 and 3, every ten updates of the loop counter while
    // counting and every five frames once the result is shown.
    const int32_t step = s.mode_ <= 1 ? sys::Mod(s.loopCounter_ / 10, 2) : sys::Mod(s.frame_ / 5, 2);
    app.DrawResident(g, cx, yb - 13, kBoMinstrelBank, 2 + step, *s.chara_);
  }
  // Drops any clip still set, so that the balloon and the people at the sides are drawn whole.
  g.ClearClip();
  if (s.mode_ == 2) DrawRatingTotal(s, g, cx, yb);
  const auto leader = app.GetLeader();
  // Up to mode 1 the first character and the leader listen. With the result a crowd takes that
  // character's place and the leader cheers, ten steps into the movement.
  if (s.mode_ <= 1) {
    const auto& people = app.characters_;
    if (!people.IsNull() && people.Length() > 0 && people[0]) {
      app.DrawResident(g, 50, yb, kBoListenerBank, app.GetResidentBodyFrame(kBoListenerBank, s.loopCounter_),
                       *people[0]);
    }
    if (leader) {
      app.DrawHuman(g, 190, yb, kBoLeaderListen, app.GetBodyFrame(kBoLeaderListen, s.loopCounter_), *leader, 0, 0,
                    -1);
    }
  } else {
    SubFormDrawing::DrawBankSeb(g, app.resGame_, 50, BoF(yb), kBoGameCrowd, sys::Mod(s.frame_ / 3, 2));
    if (leader) {
      app.DrawHuman(g, 190, yb, kBoLeaderCheer, app.GetBodyFrame(kBoLeaderCheer, s.frame_ + 10), *leader, 0, 0, -1);
    }
  }
  // The column widths and colours are made at the first drawing and kept in the form. The widths
  // add up to R - L + 3: 34 for the label, 76 for the points and the rest for the value.
  if (s.qlist1_.size() < 2) {
    s.qlist1_ = {IntArray{34, (R - L) + 3 - 110, 76}, IntArray{Graphics::GetColorOfRGB(120, 80, 40), -1, -1}};
  }
  AppData::DrawInfoBar(g, L - 4, yb + 5, (R - L) + 8, 77, AppData::INFO_BAR_COLOR_ORANGE4);
  SubFormDrawing::DrawTable(g, L, yb + 9, 4, 3, s.qlist1_[0], s.qlist1_[1]);
  DrawRatingLines(s, g, L, yb, s.qlist1_[0].Length() > 1 ? s.qlist1_[0][1] : 0);
  // Without the buttons one general touch is registered and the drawing ends. With them that touch
  // must not be added, and each button registers its own area.
  if (!s.switch1_) {
    GameView::AddTouch(GameView::ID_DLGCMD);
    return;
  }
  const char16_t* labels[2] = {u"自分の順位", u"ランキング"};
  for (int32_t i = 0; i < 2; ++i) {
    const auto half = AppData::GetEvenlyDivisionArea(L + 10, R - 10, 0, i, 2);
    const bool on = s.select_ == i;
    g.SetColor(0, 0, 0);
    const auto rect = s.DrawCommand(g, GameText::LT(labels[i]), half[2] - 37, box.FY, 74, Graphics::ANCHOR_CENTER, on,
                                    on);
    // The area comes from what DrawCommand returns, so it follows the button as drawn. The value's
    // offset is the button's index, 0 for the player's own rank and 1 for the rankings, the same
    // number that select_ is compared with.
    GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3], GameView::VALUE_SELECT + i);
  }
}

}  // namespace

void SubFormDrawing::drawBonusScreen(Graphics& g) {
  // The drawing functions assign to the form in just two places, the sound's tick in
  // DrawInstallBonus and the table's columns in DrawMinstrel. The modes and counters are only read
  // here, so drawing again does not advance a screen.
  SubForm& s = self();
  switch (s.type_) {
    case SubForm::TYPE_LOGIN_BONUS: DrawLoginBonus(s, g); break;
    case SubForm::TYPE_ESTIMATE_BONUS: DrawEstimateBonus(s, g); break;
    case SubForm::TYPE_RECEIVED_INSTALLBONUS: DrawInstallBonus(s, g); break;
    case SubForm::TYPE_MINSTREL: DrawMinstrel(s, g); break;
    default: break;
  }
}

}  // namespace game
