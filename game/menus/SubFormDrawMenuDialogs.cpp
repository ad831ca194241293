// The drawing of the small dialogs of the last link: the medal dialog (the
// medal line over the message, the buttons, and the shortage line while the
// player holds too few medals for "はい"), the empty test window, and the
// development screen that puts the game clock forward by a number of hours,
// which only debug builds show.
#include <algorithm>
#include <cstdint>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

using orvel::Graphics;

float MdF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kMdLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kMdCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kMdCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

// Banks of the common set.
constexpr int32_t RESCOM_MEDAL_ICON = 145;
constexpr int32_t RESCOM_MEDAL_MARK = 140;
constexpr int32_t RESCOM_ARROW = 44;
// The red number font of an amount the player cannot pay.
constexpr int32_t FONT_MEDAL_SHORT = 41;
// The medal dialog's guide: resident character, bank and frame.
constexpr int32_t kMedalGuide = 31;
constexpr int32_t kMedalGuideBank = 1;
constexpr int32_t kMedalGuideFrame = 2;
// Buttons: the least spacing of their centres, and the room beside the
// widest caption.
constexpr int32_t kMdButtonSpacing = 75;
constexpr int32_t kMdButtonRoom = 22;
// A button area this much wider on every side takes a tap anywhere.
constexpr int32_t kMdWholeView = 240;
// The medal counter's row where the bottom screen shows none.
constexpr int32_t kMedalPointY = 54;

int32_t MdRgb(int32_t r, int32_t g, int32_t b) { return Graphics::GetColorOfRGB(r, g, b); }

}  // namespace

void SubFormDrawing::drawMenuDialog(Graphics& g) {
  SubForm& s = self();
  switch (s.type_) {
    case SubForm::TYPE_DIALOG_MEDAL: drawMedalDialog(g); break;
    case SubForm::TYPE_METHODLOAD: s.DrawWindow(g, 120, 120, String(u"test"), 10, 10, 10, MyFormBase::WNDFLAG_BOX); break;
    case SubForm::TYPE_DEBUG_TIMEADVANCE:
      // A development tool: the product never shows it.
      if (orvel::Config::DEBUG) drawTimeAdvance(g);
      break;
    default: break;
  }
}

// --- the medal dialog ---

void SubFormDrawing::drawMedalDialog(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 206, 130, GameText::LT(u"メッセージ"), 8, 30, 25, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const int32_t bottom = wnd[MyFormBase::WNDRET_BOTTOM];

  // The medal line above the box; a tap on it, or the user key, reaches
  // the update.
  const String line = GameText::LT(u"<0>をｹﾞｯﾄする", String(GameText::MEDAL_NAME));
  const int32_t sw = g.StringWidth(line);
  const int32_t bw = sw + 40;
  g.SetColor(100, 200, 255);
  g.FillRect(MdF(119 - bw / 2), MdF(b.HY - 6), MdF(sw + 42), 18);
  g.DrawString(line, MdF(120), MdF(b.HY - 3), kMdCentreTop, MdRgb(30, 30, 30));
  DrawBankSeb(g, app.resCom_, MdF(120 - bw / 2), MdF(b.HY - 7), RESCOM_MEDAL_ICON, 0);
  if (app.resResident_ && !app.characters_.IsNull() && kMedalGuide < app.characters_.Length()) {
    if (const auto& guide = app.characters_[kMedalGuide]) {
      app.DrawResident(g, bw / 2 + 112, b.HY + 11, kMedalGuideBank, kMedalGuideFrame, *guide);
    }
  }
  auto band = orvel::TouchOption::Create();
  band->Keys(orvel::Canvas::KEY_USER1);
  GameView::AddTouch(g, GameView::ID_DLGCMD, 119 - bw / 2, b.HY - 6, sw + 42, 18, 0, band);

  {
    orvel::Font::PushLocalizeSetting(false);
    const sys::ScopeGuard popped([] { orvel::Font::PopLocalizeSetting(); });
    orvel::TextLayout::Draw(g, s.text_.IsNull() ? String(u"") : s.text_, MdF(b.L + b.W / 2 - 93),
                            MdF(b.T + b.H / 2 - 25), 187, 50, MdRgb(6, 6, 6), 6, kMdCentreMiddle, false);
  }

  const StringArray& buttons = s.selectButtons_;
  const int32_t n = buttons.IsNull() ? 0 : buttons.Length();
  const bool shortOfMedals = s.value1_ > app.GetMedal();
  int32_t widest = 0;
  for (int32_t j = 0; j < n; ++j) widest = std::max(widest, g.StringWidth(buttons[j]));
  const int32_t d = std::max(widest + kMdButtonRoom, kMdButtonSpacing);
  for (int32_t j = 0; j < n; ++j) {
    const int32_t cx = 120 + j * d - ((n - 1) * d) / 2;
    const int32_t left = cx - 5 - (widest + 2) / 2 - AppData::FILL_MARGIN_W;
    const int32_t top = b.FY - AppData::FILL_MARGIN_H;
    const int32_t width = widest + 12 + 2 * AppData::FILL_MARGIN_W;
    const int32_t height = 2 * AppData::FILL_MARGIN_H + 14;
    if (j == s.select_) {
      g.SetColor(255, 157, 187);
      g.FillRect(MdF(left), MdF(top), MdF(width), MdF(height));
    }
    // "はい" cannot be pressed while the medals are short.
    const bool disabled = j == 0 && n >= 2 && shortOfMedals;
    g.SetColor(disabled ? MdRgb(128, 128, 128) : MdRgb(37, 35, 54));
    g.DrawString(buttons[j], MdF(cx), MdF(b.FY + 1), kMdCentreTop);
    if (disabled) continue;
    orvel::TouchOption::Ptr whole;
    if (n == 1 || shortOfMedals) {
      whole = orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY);
      whole->Margin(kMdWholeView, kMdWholeView, kMdWholeView, kMdWholeView);
    }
    GameView::AddTouch(g, GameView::ID_DLGCMD, left, top, width, height, GameView::VALUE_SELECT + j, whole);
  }

  if (shortOfMedals && n >= 2) {
    DrawCommentBar(g, 17, bottom - 3, 206);
    g.DrawString(GameText::LT(u"必要枚数が不足しています"), MdF(35), MdF(bottom), kMdLeftTop, MdRgb(255, 0, 0));
    DrawBankSeb(g, app.resCom_, MdF(28), MdF(bottom + 13), RESCOM_MEDAL_MARK, 0);
    if (FindBank(app.resCom_, FONT_MEDAL_SHORT)) {
      app.DrawNumImage(g, FONT_MEDAL_SHORT, s.value1_, MdF(215), MdF(bottom), 0, Graphics::ANCHOR_RIGHT);
    }
  }

  // The field map and the battle show no medal counter of their own.
  g.SetOrigin(0, 0);
  const auto base = FormManager::GetInstance().GetForm(0);
  const int32_t baseId = base ? base->GetId() : -1;
  if (baseId == AppData::FORMID_FIELD || baseId == AppData::FORMID_BATTLE) {
    app.DrawMedalPoint(g, kMedalPointY, true, false);
  }
}

// --- the time advance ---

void SubFormDrawing::drawTimeAdvance(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const bool opening = s.mode_ == 0;
  const int32_t width = opening ? orvel::Graph::Easing(198, 158, 3, s.frame_, 80) : 158;
  const int32_t height = opening ? orvel::Graph::Easing(110, 168, 3, s.frame_, 80) : 168;
  const auto wnd = s.DrawWindow(g, width, height, GameText::LT(u"デバッグ用 時間調整"), 8, 8, 21,
                                MyFormBase::WNDFLAG_BOX);
  if (s.mode_ != 1) return;
  const WindowBox b = BoxOf(wnd);
  g.DrawString(GameText::LT(u"経過時間"), MdF(120), MdF(b.T + 20), kMdCentreTop, MdRgb(60, 100, 200));

  // The time played so far (hour and day of list1_) with the hours added.
  const bool played = !s.list1_.IsNull() && s.list1_.Length() >= 5;
  const int32_t h = s.value1_ + (played ? s.list1_[3] : 0);
  const int32_t days = h / 24 + (played ? s.list1_[4] : 0);
  const int32_t hours = h % 24;
  const String when = GameText::LT(u"<0>日 <co=160,160,160>と</co> <1>時間",
                                   GameText::Format(days, 3) + String(u"\t") + GameText::Format(hours, 2));
  // The colour stays set for the amount below, which is drawn plain.
  g.SetColor(30, 30, 30);
  g.DrawString2(when, MdF(120), MdF(b.T + 52), kMdCentreTop, MdRgb(30, 30, 30));

  const String amount = String(u"+") + orvel::JInteger::ToString(s.value1_);
  const int32_t w = std::max(g.StringWidth(amount), 24) + 4;
  DrawSelect(g, amount, 120 - w / 2, b.T + 84, w, Graphics::ANCHOR_CENTER, false, false);

  if (orvel::Seb* arrows = FindBank(app.resCom_, RESCOM_ARROW)) {
    const int32_t swing = (s.loopCounter_ / 5) % 2;
    const auto option = [] { return orvel::TouchOption::Create(orvel::TouchOption::FLAG_MAX_PRIORITY); };
    if (s.value1_ >= 1) {
      GameView::AddTouch(g, GameView::ID_ARROWPRESS, 100 - (w / 2 + swing), b.T + 89, *arrows, 0,
                         orvel::Canvas::KEYID_LEFT, option());
    }
    GameView::AddTouch(g, GameView::ID_ARROWPRESS, 140 + w / 2 + swing, b.T + 89, *arrows, 1,
                       orvel::Canvas::KEYID_RIGHT, option());
  }

  const auto cmd = s.DrawCommand(g, GameText::LT(u"開始する"), 120, b.FY, Graphics::ANCHOR_CENTER, true, 10, true,
                                 MdRgb(60, 100, 200));
  GameView::AddTouch(g, GameView::ID_DLGCMD, cmd[0], cmd[1], cmd[2], cmd[3]);
}

}  // namespace game
