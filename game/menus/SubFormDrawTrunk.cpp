// The drawing of the aircraft storage's counter (193): the fill against
// the capacity, the stored aircraft counted by main type (cargo aircraft
// count in the total only), the commands to deposit, take out and expand
// for medals, and the keeper's remark on the hangar and the storage.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/menus/SubFormTrunk.h"
#include "game/model/Airplane.h"

namespace game {

namespace {

using orvel::Graphics;

float TrF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kTrLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kTrCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kTrRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
// Opaque (60, 100, 200), (30, 30, 30), (128, 128, 128), (245, 245, 245)
// and red.
constexpr int32_t kTrBlue = static_cast<int32_t>(0xFF3C64C8u);
constexpr int32_t kTrBlack = static_cast<int32_t>(0xFF1E1E1Eu);
constexpr int32_t kTrGrey = static_cast<int32_t>(0xFF808080u);
constexpr int32_t kTrPaper = static_cast<int32_t>(0xFFF5F5F5u);
constexpr int32_t kTrRed = static_cast<int32_t>(0xFFFF0000u);
// Image fonts of the common set.
constexpr int32_t RESCOM_NUM18 = 35;
constexpr int32_t RESCOM_NUM19 = 36;
constexpr int32_t RESCOM_NUM22 = 38;
constexpr int32_t RESCOM_NUM30 = 41;

// Clamps before narrowing, so a count past INT32_MAX becomes INT32_MAX instead of a negative
// number, and comparing it with the int32_t capacities stays meaningful.
int32_t TrSize(size_t n) { return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)); }

}  // namespace

// DrawWindow has to come first: its layout gives the box edges that every later part is placed
// from. The three helpers then draw the type list, the command row at the box's foot and the
// remark just below it.
void SubForm::Trunk::draw(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 166, GameText::LT(u"機体預かり所"), 8, 8, 21, WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  DrawBankSeb(g, app.resGame_, TrF(b.L + 8), TrF(b.T + 7), RESGAME_TRUNK_BG, 0);
  const int32_t max = app.GetTrunkMax();
  const int32_t stored = TrSize(app.trunkAirplanes_.size());
  // The capacity grows rightward from b.L + 74 and the stored count leftward from b.L + 62, so the
  // 12 points between them stay free however many digits either has.
  app.DrawNumImage(g, RESCOM_NUM18, max, TrF(b.L + 74), TrF(b.T + 74), 0, Graphics::ANCHOR_LEFT);
  // Only a count above the capacity changes the font: 10 of 10 keeps RESCOM_NUM18, 11 of 10 takes
  // RESCOM_NUM19.
  app.DrawNumImage(g, stored > max ? RESCOM_NUM19 : RESCOM_NUM18, stored, TrF(b.L + 62), TrF(b.T + 74), 0,
                   Graphics::ANCHOR_RIGHT);
  drawTypes(g, b.L, b.T, b.R);
  drawCommands(g, b.L, b.R, b.B);
  drawRemark(g, b.L, b.R, b.B + 4);
}

// Draws one line per entry of MAINTYPES, 13 points apart. The frame is 14 high and starts a point
// above the fill, so neighbouring frames share an edge; a new height must keep that step in mind.
void SubForm::Trunk::drawTypes(Graphics& g, int32_t L, int32_t T, int32_t R) {
  AppData& app = AppData::GetInstance();
  const int32_t x0 = L + 133;
  const int32_t x1 = R - 10;
  g.PushFont(8);
  for (size_t k = 0; k < AirplaneData::MAINTYPES.size(); ++k) {
    const int32_t type = AirplaneData::MAINTYPES[k];
    const int32_t y = T + 8 + 13 * static_cast<int32_t>(k);
    g.SetColor(kTrPaper);
    g.FillRect(TrF(x0), TrF(y), TrF(x1 - x0), 12);
    g.SetColor(AppData::COLOR_LINE);
    g.DrawRect2(TrF(x0 - 1), TrF(y - 1), TrF(x1 - x0 + 2), 14);
    g.PushMatrix(orvel::Matrix::Scale(0.72f, 0.72f, 0, 0));
    DrawBankSeb(g, app.resCom_, TrF(x0 + 2), TrF(y + 1), RESCOM_AIRPLANE_ICON, type);
    g.PopMatrix();
    // The type indexes TYPENAMES without a check, so each value in MAINTYPES must have a name
    // there.
    g.DrawString(GameText::LT(AirplaneData::TYPENAMES[static_cast<size_t>(type)]), TrF(x0 + 14), TrF(y + 2),
                 kTrLeftTop, kTrBlue);
    // Empty pointers are skipped here but still count in the total that draw shows, which is the
    // plain list size. The lines can therefore add up to less than the total.
    const auto count = std::count_if(app.trunkAirplanes_.begin(), app.trunkAirplanes_.end(),
                                     [type](const auto& p) { return p && p->GetPlaneType() == type; });
    if (count > 0) {
      g.DrawString(GameText::LT(u"<0>機", orvel::JInteger::ToString(static_cast<int32_t>(count))), TrF(x1 - 2),
                   TrF(y + 2), kTrRightTop, kTrBlack);
    } else {
      g.DrawString(String(u"----"), TrF(x1 - 2), TrF(y + 2), kTrRightTop, kTrGrey);
    }
  }
  g.PopFont();
}

void SubForm::Trunk::drawCommands(Graphics& g, int32_t L, int32_t R, int32_t B) {
  AppData& app = AppData::GetInstance();
  // Both arrays follow the entry order, so a new command needs its place in each. A shortage of
  // medals does not disable the expansion; it only changes the font of the cost below.
  const bool enabled[ENTRIES] = {!app.airplanes_.empty(), !app.trunkAirplanes_.empty(),
                                 app.save_->ints[AppData::SAVEI_TRUNK_EXPAND] < AppData::GetTrunkExpandMax()};
  const char16_t* const labels[ENTRIES] = {u"預ける", u"取り出す", u"拡張"};
  int32_t fingerX = -1;
  for (int32_t i = 0; i < ENTRIES; ++i) {
    const int32_t c = AppData::GetEvenlyDivisionArea(L + 5, R - 5, 0, i, ENTRIES)[2];
    const bool selected = i == s.select_;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(TrF(c - 31), TrF(B - 25), 62, 18);
      fingerX = c - 37;
    }
    // The touch area is added for a greyed command too; the enabled flags steer only the drawing.
    // The index is joined by OR, so VALUE_SELECT must leave the bits of i clear.
    GameView::AddTouch(g, GameView::ID_DLGSEL, c - 31, B - 25, 62, 18, GameView::VALUE_SELECT | i);
    // Disabled is tested before selected, so a greyed command under the cursor keeps its grey text
    // on the highlight.
    const int32_t color = !enabled[i] ? kTrGrey : selected ? AppData::COLOR_SELECT_TEXT : kTrBlack;
    const String label = GameText::LT(labels[i]);
    if (i != ENTRY_EXPAND) {
      g.DrawString(label, TrF(c), TrF(B - 22), kTrCentreTop, color);
      continue;
    }
    const int32_t w = g.StringWidth(label);
    if (!enabled[i]) {
      g.DrawString(label, TrF(c - w / 2), TrF(B - 22), kTrLeftTop, color);
      continue;
    }
    // Centres medal, cost and label as one group, 29 points being kept for the first two. With a
    // label 20 wide, (20 + 29) / 2 is 24: the medal starts at c - 24, the cost at c - 12 and the
    // label at c + 5.
    const int32_t x2 = c - (w + 29) / 2;
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    DrawBankSeb(g, app.resCom_, TrF(x2), TrF(B - 22), AppData::RESCOM_MEDAL, 1);
    g.PopMatrix();
    const int32_t cost = AppData::GetTrunkExpandCost();
    app.DrawNumImage(g, app.GetMedal() < cost ? RESCOM_NUM30 : RESCOM_NUM22, cost, TrF(x2 + 12), TrF(B - 22), 0,
                     Graphics::ANCHOR_LEFT);
    g.DrawString(label, TrF(x2 + 29), TrF(B - 22), kTrLeftTop, color);
  }
  // Drawn after the loop so that no later highlight or label covers the finger; -1 means the
  // cursor was on none of the commands.
  if (fingerX != -1) DrawBankSeb(g, app.resCom_, TrF(fingerX), TrF(B - 16), AppData::RESCOM_FINGER_R, 0);
}

void SubForm::Trunk::drawRemark(Graphics& g, int32_t L, int32_t R, int32_t F) {
  AppData& app = AppData::GetInstance();
  app.DrawSideFukidashi(g, L + 20, F - 3, R - L - 20);
  std::shared_ptr<Character> speaker = s.chara_;
  String text = GameText::LT(u"かさばる機体お預かりします");
  int32_t color = kTrBlack;
  // The hangar is tested first, so when both are over their limits only its warning shows, spoken
  // by character record 0. An overfull storage keeps the usual speaker. Exactly full raises
  // neither warning.
  if (TrSize(app.airplanes_.size()) > app.GetAirplaneMax()) {
    speaker = RecordAt(app.characters_, 0);
    text = GameText::LT(u"格納庫に収まりません。");
    color = kTrRed;
  } else if (TrSize(app.trunkAirplanes_.size()) > app.GetTrunkMax()) {
    text = GameText::LT(u"預かりきれません。");
    color = kTrRed;
  }
  if (speaker) app.DrawResident(g, L + 8, F + 16, 1, 1, *speaker);
  g.SetColor(color);
  g.DrawString(text, TrF(L + 28), TrF(F));
}

}  // namespace game
