// The drawing of the special-effect choice (106) and the attribute choice
// (107) of a part, the paint colour choice (108) with the colours' prices,
// and the painting of an aircraft (110) with the painter at work.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubFormPaint.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

float PaF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kPaLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kPaCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kPaRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;

// The painter resident and the painting's banks.
constexpr int32_t kPaPainter = 14;
constexpr int32_t RESGAME_PAINTING = 50;
// The painter stands back once the colour is on.
constexpr int32_t kPaPainterStandFrame = 10;


// The text of an effect choice: its name, "+" and the value, "%" for a
// percentage.
String EffectText(const IntArray& row) {
  const AppData& app = AppData::GetInstance();
  const auto record = RecordAt(app.specialEffectData_, row[Parts::SE_ID]);
  String text = (record ? record->name_ : String(u"")) + u"+" + orvel::JInteger::ToString(row[Parts::SE_VALUE]);
  return row[Parts::SE_ISMUL] != 0 ? text + u"%" : text;
}

// EffectText and the icon calls index a row without checks, so rows pass through here first. A
// length above SE_ISMUL is what makes the read of the percentage flag valid.
bool IsEffectRow(const IntArray& row) { return !row.IsNull() && row.Length() > Parts::SE_ISMUL; }

}  // namespace

// The form's type_ picks the drawing, and both part choices share drawChoice, which tells them
// apart by the same field. Any other type draws nothing and registers no touch areas.
void SubForm::Paint::draw(Graphics& g) {
  switch (s.type_) {
    case TYPE_CHOOSE_PARTS_SE:
    case TYPE_CHOOSE_PARTS_ATTRIBUTE: drawChoice(g); break;
    case TYPE_PAINT_COLOR: drawColor(g); break;
    case TYPE_PAINT_EXEC: drawExec(g); break;
    default: break;
  }
}

// Effects come as rows in qlist1_, attributes as plain ids in list1_. The header shows the part as
// it is now; the rows below show what can be chosen for it.
void SubForm::Paint::drawChoice(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const bool effects = s.type_ == TYPE_CHOOSE_PARTS_SE;
  // A null attribute list counts as no choices, so the loop below never indexes it and the window
  // still appears with its header and prompt.
  const int32_t n =
      effects ? static_cast<int32_t>(s.qlist1_.size()) : s.list1_.IsNull() ? 0 : s.list1_.Length();
  const auto wnd = s.DrawWindow(g, 218, 136 + 2 * n, LT(effects ? u"パーツ特性の選択" : u"兵器の属性選択"), 8, 24, 21,
                                MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const auto& part = s.parts_;
  if (part) {
    g.FillRect(PaF(b.L), PaF(b.HY - 1), 38, 14, Graphics::GetColorOfRGB(30, 150, 80));
    g.SetColor(255, 255, 255);
    const auto category = part->GetCategory();
    g.DrawString(category ? category->name_ : String(u""), PaF(b.L + 19), PaF(b.HY), kPaCentreTop);
    app.DrawIcon(g, PaF(b.L + 44), PaF(b.HY - 2), part, true, true, 1, 1, nullptr);
    g.SetColor(0, 0, 0);
    g.DrawString(part->GetName(), PaF(b.L + 64), PaF(b.HY), kPaLeftTop);
    const auto& carried = part->specialEffects_;
    // Only the first carried effect is shown in the header. The null and length tests must come
    // before carried[0] is read.
    if (effects && !carried.IsNull() && carried.Length() > 0 && IsEffectRow(carried[0])) {
      app.DrawSpeicalEffectIcon(g, b.R - 31, b.HY - 2, carried[0][Parts::SE_ID], carried[0][Parts::SE_VALUE],
                                carried[0][Parts::SE_ISMUL] != 0);
    }
  }
  // The highlight starts just left of the row's text, which stands 45 in for effects and 30 in for
  // attributes, clear of the icon at 10.
  const int32_t xr = b.L + (effects ? 45 : 30);
  String explain;
  for (int32_t j = 0; j < n; ++j) {
    // Rows are 21 apart and 16 high, so the third choice (j = 2) starts at b.T + 52 and 5 pixels
    // stay free between rows.
    const int32_t y = b.T + 10 + 21 * j;
    const bool selected = j == s.select_;
    if (selected) g.FillRect(PaF(xr - 1), PaF(y), PaF(b.R - xr - 8), 16, AppData::COLOR_SELECT_BG);
    // The touch area is the highlight's rectangle and must move with it. The row index is combined
    // into the value by OR, so it has to stay clear of the bits of VALUE_SELECT.
    GameView::AddTouch(g, GameView::ID_DLGSEL, xr - 1, y, b.R - xr - 8, 16, GameView::VALUE_SELECT | j);
    const int32_t color = selected ? AppData::COLOR_SELECT_TEXT : Graphics::GetColorOfRGB(30, 30, 30);
    if (effects) {
      const IntArray& row = s.qlist1_[static_cast<size_t>(j)];
      // The index still counts a skipped row, so the rows after it keep their places and their
      // match with select_.
      if (!IsEffectRow(row)) continue;
      app.DrawSpeicalEffectIcon(g, b.L + 10, y, row[Parts::SE_ID], row[Parts::SE_VALUE], row[Parts::SE_ISMUL] != 0);
      g.SetColor(color);
      g.DrawString(EffectText(row), PaF(b.L + 45), PaF(y + 2), kPaLeftTop);
      if (selected) {
        if (const auto record = RecordAt(app.specialEffectData_, row[Parts::SE_ID])) explain = record->explain_;
      }
    } else {
      const int32_t id = s.list1_[j];
      // The icon is drawn from the part's model with this row's id, so it follows the attribute on
      // offer and not the one the part has.
      if (part) app.DrawIcon(g, b.L + 10, y, part->GetData(), true, id, nullptr);
      const auto record = RecordAt(app.attributeData_, id);
      g.SetColor(color);
      g.DrawString(record ? record->name_ : String(u""), PaF(b.L + 30), PaF(y + 2), kPaLeftTop);
      if (selected && record) explain = record->explain_;
    }
    if (selected) DrawBankSeb(g, app.resCom_, PaF(b.L), PaF(y + 8), AppData::RESCOM_FINGER_R);
  }
  g.SetColor(AppData::COLOR_RULED_LINE);
  g.DrawLine(PaF(b.L + 2), PaF(b.B - 24), PaF(b.R - 3), PaF(b.B - 24), 1);
  // Only a selected row whose record was found fills the explanation. With no such row the space
  // under the ruled line stays blank.
  if (!explain.IsNull()) {
    g.SetColor(30, 30, 30);
    g.DrawString2(explain, 120, PaF(b.B - 18), kPaCentreTop);
  }
  g.SetColor(60, 100, 200);
  // The word's trailing space stays out of the lookup (the text table keeps
  // no edge spaces), so the word finds its translation.
  const String word = effects ? LT(u"特性") + u" " : LT(u"属性");
  g.DrawString(LT(u"タッチで<0>を確定させます", word), 120, PaF(b.FY), kPaCentreTop);
}

// Each row of qlist1_ is a colour number followed by its price. The colour number serves as the
// icon's frame, as the index of the name and in the comparison with the aircraft's present colour.
void SubForm::Paint::drawColor(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 206, 152, LT(u"カラーの選択"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const auto& plane = s.airplane_;
  if (plane) {
    DrawBankSeb(g, app.resCom_, PaF(b.L), PaF(b.HY - 1), RESCOM_AIRPLANE_ICON, plane->GetPlaneType());
    g.SetColor(30, 30, 30);
    g.DrawString(LT(u"<0> へ", plane->GetName()), PaF(b.L + 20), PaF(b.HY), kPaLeftTop);
  }
  for (size_t i = 0; i < s.qlist1_.size(); ++i) {
    const IntArray& row = s.qlist1_[i];
    if (row.IsNull() || row.Length() < 2) continue;
    const auto index = static_cast<int32_t>(i);
    // Here cy is the middle of the row, not its top: the highlight and touch area run from cy - 8
    // for 16 pixels. The second row has its middle at b.T + 36.
    const int32_t cy = b.T + 16 + 20 * index;
    const bool selected = index == s.select_;
    const bool worn = plane && row[0] == plane->color_;
    if (selected) g.FillRect(PaF(b.L + 29), PaF(cy - 8), PaF(b.R - b.L - 38), 16, AppData::COLOR_SELECT_BG);
    GameView::AddTouch(g, GameView::ID_DLGSEL, b.L + 29, cy - 8, b.R - b.L - 38, 16, GameView::VALUE_SELECT | index);
    // The colour already worn is grey even while selected, so this test comes first. The row keeps
    // its touch area all the same.
    const int32_t rowColor = worn       ? Graphics::GetColorOfRGB(128, 128, 128)
                             : selected ? AppData::COLOR_SELECT_TEXT
                                        : Graphics::GetColorOfRGB(30, 30, 30);
    DrawBankSeb(g, app.resGame_, PaF(b.L + 10), PaF(cy - 7), AppData::RESGAME_ICON_COLOR, row[0]);
    // The range test guards the name table; a colour number outside it gets an empty name.
    const bool named = row[0] >= 0 && row[0] < static_cast<int32_t>(AirplaneData::PAINTNAMES.size());
    g.SetColor(rowColor);
    g.DrawString(named ? LT(AirplaneData::PAINTNAMES[static_cast<size_t>(row[0])]) : String(u""), PaF(b.L + 30),
                 PaF(cy - 6), kPaLeftTop);
    if (!worn) {
      // A price that CheckMoney refuses turns red, also on the selected row; the name keeps the
      // row's colour.
      g.SetColor(app.CheckMoney(row[1]) ? rowColor : Graphics::GetColorOfRGB(255, 0, 0));
      g.DrawString(GameText::YEN(row[1]), PaF(b.R - 10), PaF(cy - 6), kPaRightTop);
    }
    if (selected) DrawBankSeb(g, app.resCom_, PaF(b.L), PaF(cy), AppData::RESCOM_FINGER_R);
  }
  DrawResidentOf(g, kPaPainter, b.L + 8, b.FY + 16, 2, 0);
  // The speech bubble has to be drawn before its text, or it would cover the question.
  app.DrawSideFukidashi(g, b.L + 20, b.FY - 3, b.R - b.L - 20);
  g.SetColor(30, 30, 30);
  g.DrawString(LT(u"どのカラーリングにします？"), PaF(b.L + 28), PaF(b.FY), kPaLeftTop);
}

// In mode 0 the painter is at work, in mode 1 the finishing effect plays, and in mode 2 the
// closing message stands. The counters are only read here, so drawing does not move the scene on.
void SubForm::Paint::drawExec(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 188, 166, LT(u"ペイント"), 8, 24, 8, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const auto& plane = s.airplane_;
  if (plane) {
    g.SetColor(60, 100, 200);
    g.DrawString(plane->GetName(), 120, PaF(b.HY), kPaCentreTop);
  }
  // The 34 taken off the height leaves a strip under the view for the status text at b.B - 19.
  const int32_t x = b.L + 7, y = b.T + 7, w = b.W - 15, h = b.H - 34;
  if (plane) s.DrawAirplaneView(g, x, y, w, h, y + h - 20, plane, false, w, 100);
  const int32_t cx = x + w / 2;
  // The icon frame is a colour number, as in drawColor, so value1_ holds the colour being put on.
  DrawBankSeb(g, app.resGame_, PaF(cx + 22), PaF(y + h - 26), AppData::RESGAME_ICON_COLOR, s.value1_);
  if (s.mode_ == 0 || (s.mode_ == 1 && s.frame_ < kPaPainterStandFrame)) {
    // Four pictures take turns, three counts each, and the first lasts two counts longer at the
    // start: loopCounter_ 0 to 4 gives 0, 5 gives 1, 8 gives 2, 11 gives 3 and 14 gives 0 again.
    DrawBankSeb(g, app.resGame_, PaF(cx + 20), PaF(y + h - 10), RESGAME_PAINTING,
                (std::max(s.loopCounter_ - 2, 0) / 3) % 4);
  } else {
    DrawResidentOf(g, kPaPainter, cx + 20, y + h - 10, 0, (s.frame_ / 11) % 2);
  }
  // Each picture of the effect lasts two frames. The comparison with the bank's frame count ends
  // the effect after its last picture: with 8 pictures it shows for frame_ 0 to 15.
  if (s.mode_ == 1 && s.frame_ / 2 < BankFrames(app.resEffect_, AppData::RESEFFECT_POWUP)) {
    DrawBankSeb(g, app.resEffect_, PaF(cx), PaF(y + h - 30), AppData::RESEFFECT_POWUP, s.frame_ / 2);
  }
  g.SetColor(60, 100, 200);
  if (s.mode_ == 0) {
    const String text = LT(u"塗装中");
    // The word is centred by its own width and the dots are drawn separately from its right end.
    // Centring both as one string would make the word shift whenever a dot is added.
    const int32_t tw = g.StringWidth(text);
    g.DrawString(text, PaF(120 - tw / 2), PaF(b.B - 19), kPaLeftTop);
    String dots(u"");
    // Between none and three dots, one more every four counts: loopCounter_ 3 gives none, 4 gives
    // one, 15 gives three and 16 none again.
    for (int32_t i = 0; i < (s.loopCounter_ / 4) % 4; ++i) dots = dots + u".";
    g.DrawString(dots, PaF(120 + tw / 2), PaF(b.B - 19), kPaLeftTop);
  } else if (s.mode_ == 2) {
    g.DrawString(LT(u"ペイントが完了しました"), 120, PaF(b.B - 19), kPaCentreTop);
  }
  GameView::AddTouch(GameView::ID_DLGCMD);
}

}  // namespace game
