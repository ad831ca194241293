// The drawing of the daily trials: the list of the run with today's task
// marked (200), and the closing tally (201), whose rows fade in one after
// another, get their stamp and send their medals off, before the command
// that collects the reward.
#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/menus/SubFormTrial.h"
#include "game/model/TrialEvent.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;

// Positions stay integers until the drawing call, which takes floats.
float TrF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kTrLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kTrCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kTrRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kTrCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

// The item the whole run wins.
constexpr int32_t kTrPrizeItem = 131;
// Both windows use this step, so row k starts 17 * k pixels below the first.
constexpr int32_t kTrRowStep = 17;
// The hints change every this many frames.
constexpr int32_t kTrHintFrames = 40;
// A result row: its fade, the end of its medal count, its stamp.
constexpr int32_t kTrFade = 5;
// From this count on the stamp is drawn over the row.
constexpr int32_t kTrStampFrame = 20;
// The resting medal and its number are drawn only below this count, so at 20 they still show
// together with the stamp.
constexpr int32_t kTrFlightFrame = 21;

const IntArray kTrLight{60, 100, 200};

// Reads three elements, so rgb must hold at least red, green and blue.
void Colour(Graphics& g, const IntArray& rgb, int32_t alpha) { g.SetColor(rgb[0], rgb[1], rgb[2], alpha); }

void Ruled(Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  g.DrawLine(TrF(x1), TrF(y1), TrF(x2), TrF(y2), 1, AppData::COLOR_RULED_LINE);
}

// Gives null for a missing list, an index out of range or an empty slot, so callers need a single
// test and show such a day as unknown.
std::shared_ptr<TrialEvent> DayAt(const AppData& app, int32_t k) {
  const auto& days = app.trialEvents_;
  return !days.IsNull() && k >= 0 && k < days.Length() ? days[k] : nullptr;
}

int32_t Days(const AppData& app) { return app.trialEvents_.IsNull() ? 0 : app.trialEvents_.Length(); }

// The medal at half scale, right-anchored at (x, y).
void HalfMedal(Graphics& g, int32_t x, int32_t y) {
  // The scale is pushed for this one image and popped at once, so the number drawn next keeps its
  // full size.
  AppData& app = AppData::GetInstance();
  g.PushMatrix(orvel::Matrix::Scale(0.5F, 0.5F, 0, 0));
  SubFormDrawing::DrawBankSebAnchor(g, app.resCom_, TrF(x), TrF(y), AppData::RESCOM_MEDAL, 1, Graphics::ANCHOR_RIGHT);
  g.PopMatrix();
}

}  // namespace

void SubForm::Trials::draw(Graphics& g) {
  if (s.type_ == TYPE_TRIAL_LIST) drawList(g);
  if (s.type_ == TYPE_TRIAL_RESULT) drawResult(g);
}

void SubForm::Trials::drawList(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 228, 185, GameText::LT(u"メダルGETへの道"), 8, 24, 21, WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const int32_t n = Days(app);
  // False for frames 0 to 39, true for 40 to 79, and so on. It switches the host's line and the
  // footer together.
  const bool odd = (s.frame_ / kTrHintFrames) % 2 != 0;
  if (const auto host = RecordAt(app.characters_, TRIAL_HOST)) app.DrawResident(g, b.L + 10, b.HY + 16, 1, 1, *host);
  app.DrawSideFukidashi(g, b.L + 20, b.HY - 3, b.R - b.L - 20);
  // The total is summed in a pass of its own because the speech bubble that shows it is drawn
  // before the rows.
  int32_t won = 0;
  for (int32_t k = 0; k < n; ++k) {
    const auto day = DayAt(app, k);
    if (day && day->achieve_) won += day->medal_;
  }
  g.SetColor(30, 30, 30);
  // With nothing won yet, the question stays up in both phases.
  g.DrawString(won >= 1 && odd ? GameText::LT(u"最終日に<0>枚もらえるよ。", won) : GameText::LT(u"キミにクリアできるかな？"),
               TrF(b.L + 28), TrF(b.HY), kTrLeftTop);
  const auto today = app.GetTodayTrial();
  g.PushFont(10);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t y = b.T + kTrRowStep * k;
    const auto day = DayAt(app, k);
    if (k >= 1) Ruled(g, b.L + 2, y + 3, b.R - 2, y + 3);
    // Today's row is found by comparing pointers, not contents. The test for day matters: without
    // it, a null today would match every unknown day.
    const bool isToday = day && day == today;
    if (isToday) {
      g.SetColor(200, 255, 200);
      // At 16 pixels high the bar ends just before the next row's rule at y + 20. It is painted
      // before the text so that it lies behind it.
      g.FillRect(TrF(b.L + 3), TrF(y + 3), TrF(b.R - b.L - 6), 16);
    }
    Colour(g, kTrLight, 255);
    g.DrawString(GameText::LT(u"<0>日目", k + 1), TrF(b.L + 10), TrF(y + 6), kTrLeftTop);
    if (day) {
      g.SetColor(30, 30, 30);
      // The width runs from b.L + 40 to b.R - 40, where the vertical rule stands, and leaves the
      // last column to the medal or seal.
      g.DrawText(day->GetExplain(), TrF(b.L + 40), TrF(y + 6), TrF(b.R - b.L - 80), 0);
      // A cleared day shows the seal in place of its medal and count.
      if (day->achieve_) {
        g.PushMatrix(orvel::Matrix::Scale(0.5F, 0.5F, 0, 0));
        DrawBankSebAnchor(g, app.resGame_, TrF(b.R - 20), TrF(y + 4), RESGAME_SETTLED, 0, Graphics::ANCHOR_CENTER);
        g.PopMatrix();
      } else {
        HalfMedal(g, b.R - 19, y + 3);
        app.DrawNumImage(g, AppData::RESCOM_NUM22, day->medal_, TrF(b.R - 10), TrF(y + 5), 0, Graphics::ANCHOR_RIGHT);
      }
    } else {
      g.SetColor(128, 128, 128);
      g.DrawString(GameText::LT(u"？？？？"), TrF(b.L + 40), TrF(y + 6), kTrLeftTop);
    }
    if (isToday) {
      g.PushMatrix(orvel::Matrix::Scale(0.67F, 0.67F, 0, 0));
      DrawBankSeb(g, app.resGame_, TrF(b.L - 14), TrF(y + 4), RESGAME_TODAY, 0);
      g.PopMatrix();
      if (day->new_) {
        app.DrawNew(g, b.L + 7, y + 4, 0, 0.67F);
        // The pointer aims at read_ but shares ownership of the whole day, so the flag cannot
        // outlive the object it sits in. new_ decides whether the mark shows, while read_ is what
        // gets handed on.
        s.MarkRead(std::shared_ptr<bool>(day, &day->read_));
      }
    }
  }
  // Drawn after the rows, or today's highlight would cover it.
  Ruled(g, b.R - 40, b.T + 2, b.R - 40, b.B - 2);
  g.PopFont();
  Colour(g, kTrLight, 255);
  String footer = GameText::LT(u"報酬は最終日に貰えます");
  if (odd) {
    const auto prize = RecordAt(app.itemData_, kTrPrizeItem);
    // If the prize has no record, the name is left empty and the rest of the line still appears.
    footer = GameText::LT(u"全部ｸﾘｱで <0> GET!!", prize ? prize->GetName() : String(u""));
  }
  g.DrawString(footer, 120, TrF(b.FY), kTrCentreTop);
}

// Draws the tally from state it only reads: the first number of each qlist1_ row is that row's own
// frame count, value1_ is the total shown and select_ tells whether rows are still starting. A row
// fades in first, is stamped from count 20 and, if cleared, sends its medals up from 21.
void SubForm::Trials::drawResult(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 228, 188, GameText::LT(u"メダルGETへの道 結果"), 8, 8, 21, WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const int32_t n = Days(app);
  // Rule i closes row i - 1, so the last one, i = n, separates the final day from the total.
  for (int32_t i = 1; i <= n; ++i) {
    Ruled(g, b.L + 2, b.T + 3 + kTrRowStep * i, b.R - 2, b.T + 3 + kTrRowStep * i);
    if (i == n - 1) Ruled(g, b.R - 40, b.T + 2, b.R - 40, b.T + 3 + kTrRowStep * (n - 1));
  }
  g.PushFont(10);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t y = b.T + 6 + kTrRowStep * k;
    // The fallback makes this expression a temporary, which the const reference keeps alive until
    // the end of the pass.
    const auto& row = static_cast<size_t>(k) < s.qlist1_.size() ? s.qlist1_[static_cast<size_t>(k)] : IntArray();
    const int32_t f = row.IsNull() || row.Length() < 1 ? 0 : row[0];
    // A count of 0, or no entry at all, means the row has not started, so nothing of it is drawn.
    if (f == 0) continue;
    const auto day = DayAt(app, k);
    const int32_t a = Graph::Easing(0, 255, kTrFade, f, 0);
    Colour(g, kTrLight, a);
    g.DrawString(GameText::LT(u"<0>日目", k + 1), TrF(b.L + 10), TrF(y), kTrLeftTop);
    g.SetColor(30, 30, 30, a);
    g.DrawText(day ? day->GetExplain() : GameText::LT(u"？？？？"), TrF(b.L + 40), TrF(y), TrF(b.R - b.L - 80), 0);
    const int32_t medals = day ? day->medal_ : 0;
    if (f < kTrFlightFrame) {
      // The images take no colour alpha here, so their fade goes through the blend weights a and
      // 255 - a. The mode is reset afterwards so that it does not reach the stamp.
      g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
      HalfMedal(g, b.R - 19, y - 3);
      app.DrawNumImage(g, AppData::RESCOM_NUM22, medals, TrF(b.R - 10), TrF(y - 1), 0, Graphics::ANCHOR_RIGHT);
      g.SetRenderMode();
    }
    if (f < kTrStampFrame) continue;
    // The stamp lands by shrinking from 1.5 at count 20 to 0.5 at count 23.
    const float scale = Graph::Easing(1.5F, 0.5F, 3.0F, static_cast<float>(f - kTrStampFrame), 80.0F);
    g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
    // An unknown day counts as not cleared and gets the NG stamp.
    const bool cleared = day && day->achieve_;
    if (cleared) {
      DrawBankSebAnchor(g, app.resGame_, TrF(b.R - 20), TrF(y + 5), RESGAME_SETTLED, 0, kTrCentreMiddle);
    } else {
      DrawBankSebAnchor(g, app.resBattle_, TrF(b.R - 20), TrF(y + 5), AppData::RESBATTLE_PHOTO_NG, 0, kTrCentreMiddle);
    }
    g.PopMatrix();
    // Rows that were not cleared stop here: their medal disappears at count 21 without flying off.
    if (f < kTrFlightFrame || !cleared) continue;
    for (int32_t j = 0; j < medals; ++j) {
      // Each medal follows the one before by two counts. For j = 1, u is -5 at f = 22 and 2 at f =
      // 29, and it is drawn only between those. u + 5 drives the rise of up to 20 pixels, while
      // the fade is timed from u = 0.
      const int32_t u = f - 25 - 2 * j;
      if (u < -5 || u > 2) continue;
      const int32_t fade = Graph::Easing(255, 0, 3, u, 0);
      if (fade != 255) g.SetRenderMode(Graphics::OP_ADD, fade, 255 - fade);
      HalfMedal(g, b.R - 19, y - 3 - Util::Easing2(0, 20, 8, u + 5, 80));
      if (fade != 255) g.SetRenderMode();
    }
  }
  g.PopFont();
  // The total takes the place of a row n, directly under the last day.
  const int32_t ty = b.T + 6 + kTrRowStep * n;
  Colour(g, kTrLight, 255);
  g.DrawString(GameText::LT(u"合計"), 120, TrF(ty), kTrRightTop);
  app.DrawNumImage(g, AppData::RESCOM_NUM22, s.value1_, 140, TrF(ty), 0, Graphics::ANCHOR_RIGHT);
  Colour(g, kTrLight, 255);
  g.DrawString(GameText::LT(u"枚"), 142, TrF(ty), kTrLeftTop);
  // The command is held back until select_ reaches n, so the reward cannot be collected by touch
  // while rows are still starting. With no days at all and select_ at 0, it appears at once.
  if (s.select_ < n) {
    // Rows are still starting: a tap anywhere presses the select key.
    GameView::AddTouch(GameView::ID_KEYPRESS, GameView::KEYID_SELECT);
    return;
  }
  const auto cmd = s.DrawCommand(g, GameText::LT(u"受け取る"), 120, b.FY, Graphics::ANCHOR_CENTER, true, 10, true);
  // The touch area is the rectangle DrawCommand returned, so it follows the button if the label or
  // position changes.
  GameView::AddTouch(g, GameView::ID_DLGCMD, cmd[0], cmd[1], cmd[2], cmd[3], 0);
}

}  // namespace game
