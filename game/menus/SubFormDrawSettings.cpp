// The drawing of the settings (the volume rows with their number, buttons
// and slider, the choice rows, the help under the box) and of the manual
// (its title page with two commands, the text pages, the attribute page and
// the page about the game with the hangar's picture).
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AttributeData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormSettings.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::TouchOption;

float StF(int32_t v) { return static_cast<float>(v); }

// The step equals the 24-point height of the touch areas, which start 6 points above the text, so
// one row's area ends at h + 18, where the next one begins.
constexpr int32_t kStRowStep = 24;
constexpr int32_t kStVolumeRows = 2;
const int32_t kStHighlight = Graphics::GetColorOfRGB(159, 189, 255);
const int32_t kStText = Graphics::GetColorOfRGB(30, 30, 30);
constexpr int32_t kStLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kStCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
// The slider's cells: the volume's values 0 to 5.
constexpr int32_t kStSliderCells = 6;
// The swing of the arrows: 0 to 3 points over 20 counts.
int32_t Swing(int32_t counter) { return (counter % 20) / 5; }
// The manual: the common arrow bank, the title picture and the page that
// marks the attribute chart.
constexpr int32_t kRescomArrow = 0;
constexpr int32_t kRescomManualTitle = 92;
constexpr const char16_t* kAttributePage = u"(attr)";
constexpr int32_t kManualAttributes = 4;
// The maker's notice on the page about the game.
constexpr const char16_t* kMakerNotice = u"© Skybase";

}  // namespace

// Control enters the two screens here. Any type other than TYPE_CONFIG is drawn as the manual, so
// a further form type needs its own branch.
void SubFormDrawing::drawSettingsScreen(Graphics& g) {
  if (self().type_ == SubForm::TYPE_CONFIG) {
    drawConfig(g);
  } else {
    drawManual(g);
  }
}

// Drawing and touch registration happen in the same pass: each row paints itself from the value
// held by the touch layer and then adds the areas that change that value. Positions of picture and
// area therefore have to be changed together.
void SubFormDrawing::drawConfig(Graphics& g) {
  SubForm& s = self();
  const auto w = s.DrawWindow(g, 210, 140, SubForm::LT(u"設定"), 4, 4, 39, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(w);
  const bool jp = GameText::Jp();
  for (int32_t k = 0; k < SubForm::CONFIG_ROWS; ++k) {
    const int32_t h = b.T + 10 + kStRowStep * k;
    const bool volume = k < kStVolumeRows;
    if (s.select_ == k) {
      g.SetColor(kStHighlight);
      // Only the choice rows in Japanese get the narrow 38-point bar; volume rows and other
      // languages use 56.
      g.FillRect(StF(b.L + 9), StF(h - 1), StF(!volume && jp ? 38 : 56), 14);
    }
    // The area starts off the left edge, and its width of b.L + 160 makes it end at b.L + 40,
    // exactly where the minus button or the first choice begins.
    GameView::AddTouch(g, GameView::ID_KEYDOWN, -120, h - 6, b.L + 160, 24, GameView::VALUE_SELECT + k);
    g.SetColor(kStText);
    g.DrawString(SubForm::LT(SubForm::CONFIG_NAMES[k]), StF(b.L + 10), StF(h));
    // A choice row is finished by drawConfigChoices, so the loop skips the number, buttons and
    // slider below.
    if (!volume) {
      drawConfigChoices(g, k, h, b.L, b.R);
      continue;
    }
    const int32_t value = s.GetTouchValue(SubForm::CONFIG_VALUES[k], 0);
    g.SetColor(kStText);
    g.DrawString(orvel::JInteger::ToString(value), StF(b.L + 63), StF(h), Graphics::ANCHOR_RIGHT);
    auto minus = TouchOption::Create();
    // The area's own value names the row, and the extended value adds the left key; the plus
    // button does the same with the right key.
    minus->ExtendValues(GameView::VALUE_KEY + GameView::KEYID_LEFT);
    GameView::AddTouch(g, GameView::ID_MINUS, b.L + 40, h - 6, 55, 24, GameView::VALUE_SELECT + k, minus);
    auto plus = TouchOption::Create();
    plus->ExtendValues(GameView::VALUE_KEY + GameView::KEYID_RIGHT);
    GameView::AddTouch(g, GameView::ID_PLUS, b.R - 35, h - 6, 240, 24, GameView::VALUE_SELECT + k, plus);
    // The 140 points taken off are 100 on the left for name, number and minus button, and 40 on
    // the right for the plus button, whose area starts at b.R - 35.
    const int32_t sliderW = b.R - b.L - 140;
    // The drag rectangle repeats the one passed to AddTouch below, so the two must stay equal.
    // Here the area's value is the setting itself and the row travels as the extended value, the
    // reverse of the buttons.
    auto slider = TouchOption::Drag(b.L + 100, h - 6, sliderW, 24, kStSliderCells, 1, TouchOption::FLAG_MAX_PRIORITY);
    slider->ExtendValues(GameView::VALUE_SELECT + k);
    GameView::AddTouch(g, GameView::ID_TRACKBAR, b.L + 100, h - 6, sliderW, 24, SubForm::CONFIG_VALUES[k], slider);
  }
  g.SetColor(kStText);
  // The help follows the selected row: both volume rows share one text, and a row above 2 shows
  // none.
  if (s.select_ == 0 || s.select_ == 1) {
    g.DrawString(SubForm::LT(u"ゲーム中のボリュームを"), StF(b.L + 15), StF(b.FY), kStLeftTop);
    g.DrawString(SubForm::LT(u"設定します"), StF(b.L + 15), StF(b.FY + 18), kStLeftTop);
  } else if (s.select_ == 2) {
    g.DrawString(SubForm::LT(u"端末の振動機能を"), StF(b.L + 5), StF(b.FY), kStLeftTop);
    g.DrawString(SubForm::LT(u"使用するか設定します"), StF(b.L + 5), StF(b.FY + 18), kStLeftTop);
  }
}

// One column is drawn per choice. ShownValue turns the held value into a column, and StoredValue
// turns a column into the value a tap writes; the two have to undo each other, or a tap would
// highlight a different choice.
void SubFormDrawing::drawConfigChoices(Graphics& g, int32_t k, int32_t h, int32_t bl, int32_t br) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t n = SubForm::CONFIG_VALUE_MAX[k];
  const int32_t shown = SubForm::Settings::ShownValue(k, s.GetTouchValue(SubForm::CONFIG_VALUES[k], 0));
  for (int32_t l = 0; l < n; ++l) {
    // The count is at least 2, so a lone choice takes the first of two shares instead of the full
    // width.
    const auto [left, right, c] = AppData::GetEvenlyDivisionArea(bl + 75, br - 15, 2, l, std::max(n, 2));
    if (l == shown) {
      g.SetColor(kStHighlight);
      // Three choices leave narrower columns, so the bar shrinks from 54 to 30 points; both are
      // centred on c.
      if (n == 3) {
        g.FillRect(StF(c - 15), StF(h - 1), 30, 14);
      } else {
        g.FillRect(StF(c - 27), StF(h - 1), 54, 14);
      }
    }
    g.SetColor(kStText);
    g.DrawString(SubForm::LT(SubForm::CONFIG_VALUE_NAMES[k][l]), StF(c), StF(h), Graphics::ANCHOR_CENTER);
    int32_t x = left - 2;
    int32_t width = right + 2 - x;
    // The first area is stretched left to bl + 40 to meet the row name's area, and the last one
    // runs 240 points to the right, past the box. A lone choice is both first and last, and the
    // first branch wins.
    if (l == 0) {
      x = bl + 40;
      width = right + 2 - x;
    } else if (l == n - 1) {
      width = 240;
    }
    auto option = TouchOption::Create();
    option->ExtendValues(GameView::VALUE_SELECT + k);
    GameView::AddTouch(g, GameView::ID_KEYDOWN, x, h - 6, width, 24,
                       SubForm::CONFIG_VALUES[k] + SubForm::Settings::StoredValue(k, l), option);
  }
  // The left arrow subtracts the swing and the right one adds it, so they move apart together: a
  // counter of 33 gives 13 / 5, that is 2 points each way.
  const int32_t sw = Swing(s.loopCounter_);
  DrawBankSeb(g, app.resCom_, StF(bl + 68 - sw), StF(h + 4), kRescomArrow, 3);
  DrawBankSeb(g, app.resCom_, StF(br - 15 + sw), StF(h + 4), kRescomArrow, 1);
}

// The page number picks the content: page 0 is the title, the last page is about the game, a page
// whose text equals the marker is the attribute page, and the others draw the prepared text
// layout.
void SubFormDrawing::drawManual(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const bool jp = GameText::Jp();
  // Other languages get a larger window. Half of each extra goes to either side in the coordinates
  // below, so the left arrow moves 20 points out when the width grows by 40.
  const int32_t ew = jp ? 0 : 40;
  const int32_t eh = jp ? 0 : 20;
  const auto& texts = app.manualTexts_;
  // A null text table counts as zero pages; the range test before texts is indexed then fails, so
  // the table is not read.
  const int32_t pages = texts.IsNull() ? 0 : texts.Length();
  const String title = GameText::Replace(GameText::Replace(SubForm::LT(u"遊び方 <0>/<1>"), u"<0>",
                                                           orvel::JInteger::ToString(s.page_ + 1)),
                                         u"<1>", orvel::JInteger::ToString(pages));
  if (app.resCom_) app.DrawWindow(g, 180 + ew, 180 + eh, 0, title);
  const int32_t sw = Swing(s.frame_);
  // Without the arrow bank neither the arrows nor their touch areas exist on this screen.
  if (const orvel::Seb* arrow = FindBank(app.resCom_, kRescomArrow)) {
    GameView::AddTouch(g, GameView::ID_DLGPAGE, 44 - sw - ew / 2, 37 - eh / 2, *arrow, 3, GameView::KEYID_LEFT);
    GameView::AddTouch(g, GameView::ID_DLGPAGE, 193 + ew / 2 + sw, 37 - eh / 2, *arrow, 1, GameView::KEYID_RIGHT);
  }
  const bool titlePage = s.page_ == 0;
  if (app.resCom_) app.DrawBox(g, 37 - ew / 2, titlePage ? 155 + eh / 2 : 55 - eh / 2, 203 + ew / 2, 202 + eh / 2);
  if (titlePage) {
    DrawBankSebAnchor(g, app.resCom_, 120, 55, kRescomManualTitle, 0, kStCentreMiddle);
    const char16_t* commands[2] = {u"読み進める", u"属性の相性表"};
    for (int32_t i = 0; i < 2; ++i) {
      const bool selected = s.select_ == i;
      g.SetColor(kStText);
      // The touch area is the rectangle DrawCommand returns, so it follows the command as it was
      // laid out.
      const auto r = s.DrawCommand(g, SubForm::LT(commands[i]), 79, 164 + eh / 2 + 18 * i, 82, Graphics::ANCHOR_CENTER,
                                   selected, selected);
      GameView::AddTouch(g, GameView::ID_DLGSEL, r[0], r[1], r[2], r[3], GameView::VALUE_SELECT + i);
    }
    // Leaving here skips the page-wide touch at the end, so a tap beside the commands on the title
    // page is not taken as DLGCMD.
    return;
  }
  g.SetColor(kStText);
  // This test comes before the attribute marker, so the last page shows the game's notice whatever
  // its text holds.
  if (s.page_ == pages - 1) {
    g.DrawString(SubForm::LT(u"このゲームについて"), 120, 70, Graphics::ANCHOR_CENTER);
    g.SetColor(68, 19, 21);
    g.DrawRect2(46, 102, 148, 44);
    {
      // The clip is the frame drawn above, inset by one point on each side. The inner block makes
      // the guard pop it before the texts below, which lie outside the clip, are drawn.
      g.PushClip(47, 103, 146, 42);
      const sys::ScopeGuard popClip([&g] { g.PopClip(); });
      DrawHanger(g, 47, 103, 146, 42, 140, 1.0f, false);
    }
    g.SetColor(kStText);
    g.DrawString(GameText::LT(String(GameText::TEAM_NAME) + u"<0>", String(u" ")), 120, 162, Graphics::ANCHOR_CENTER);
    g.DrawString(String(kMakerNotice), 120, 178, Graphics::ANCHOR_CENTER);
  } else if (s.page_ > 0 && s.page_ < pages && texts[s.page_] == String(kAttributePage)) {
    g.DrawString(SubForm::LT(u"属性相性"), 120, 70, Graphics::ANCHOR_CENTER);
    // Rows are counted apart from the table index, so records that are empty or lack FLAG_ATTACK
    // leave no gap: the third one accepted stands at 88 + 32 = 120.
    int32_t shown = 0;
    for (int32_t i = 0; i < app.attributeData_.Length() && shown < kManualAttributes; ++i) {
      const auto& attribute = app.attributeData_[i];
      if (!attribute || !attribute->Check(AttributeData::FLAG_ATTACK)) continue;
      g.DrawString(attribute->name_, 40, StF(88 + 16 * shown));
      ++shown;
    }
  } else if (s.textLay_) {
    s.textLay_->Draw(g, StF(48 - ew / 2), StF(70 - eh / 2));
  }
  // The lowest priority lets the page arrows take a tap before this catch-all does.
  GameView::AddTouch(GameView::ID_DLGCMD, TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
}

}  // namespace game
