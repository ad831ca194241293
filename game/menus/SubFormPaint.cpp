// The screens of the special-effect and attribute choice and the painting.

#include "game/menus/SubFormPaint.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/BaseData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using Canvas = orvel::Canvas;

// Runs four screens as steps chosen by the type of s: picking a part's special effect or
// attribute, picking a colour, and the painting. init sets a screen up and update is then run
// frame after frame. No state is kept here: the cursor, the offered rows, the picked row and the
// open dialog are fields of the screen. The colour choice opens a second SubForm for the painting
// and hands it the aircraft, the paint id and the price. That form changes the colour and takes
// the money in one step.
constexpr int32_t kPaintSe = 6;

}  // namespace

void SubForm::Paint::init() {
  switch (s.type_) {
    case TYPE_CHOOSE_PARTS_SE:
    case TYPE_CHOOSE_PARTS_ATTRIBUTE: initChoice(); break;
    case TYPE_PAINT_COLOR: initColor(); break;
    case TYPE_PAINT_EXEC: AppData::GetInstance().ExecEvent(AppData2::EVENT_PAINT_EXEC); break;
    default: break;
  }
}

bool SubForm::Paint::update() {
  switch (s.type_) {
    case TYPE_CHOOSE_PARTS_SE:
    case TYPE_CHOOSE_PARTS_ATTRIBUTE: return updateChoice();
    case TYPE_PAINT_COLOR: return updateColor();
    case TYPE_PAINT_EXEC: return updateExec();
    default: return true;
  }
}

// --- the choice screens ---

void SubForm::Paint::initChoice() { s.value1_ = -1; }

bool SubForm::Paint::updateChoice() {
  AppData& app = AppData::GetInstance();
  const bool effects = s.type_ == TYPE_CHOOSE_PARTS_SE;
  // value2_ marks the opening event as told, so it runs in the first update and the list reacts to
  // keys from the next one.
  if (s.value2_ == 0) {
    app.ExecEvent(effects ? AppData2::EVENT_CHOOSE_PARTS_SE : AppData2::EVENT_CHOOSE_PARTS_ATTR,
                  s.parts_ ? s.parts_->GetName() : String(u""));
    s.value2_ = 1;
    return true;
  }
  if (s.dialog_) {
    if (!s.dialog_->IsClosed()) return true;
    const int32_t answer = s.dialog_->result_;
    s.dialog_.reset();
    // Answer 0 confirms the row; the screen then closes with the row's index as its result.
    if (answer == 0) {
      applyChoice();
      return s.Pop(s.value1_);
    }
    // Any other answer drops the pick. Without this the test for value1_ below would ask the same
    // question again at once.
    s.value1_ = -1;
  }
  const int32_t rows = effects ? static_cast<int32_t>(s.qlist1_.size()) : s.list1_.IsNull() ? 0 : s.list1_.Length();
  Canvas& canvas = *s.canvas_;
  if (rows > 0) {
    // Adding rows before the remainder keeps the index from going negative: with 4 rows, up from
    // row 0 gives (0 - 1 + 4) % 4 = 3.
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.select_ = (s.select_ - 1 + rows) % rows;
    if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.select_ = (s.select_ + 1) % rows;
    if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) && s.select_ >= 0 && s.select_ < rows) s.value1_ = s.select_;
  }
  // Back picks row 0, which applyChoice treats as no change, and it too goes through the question.
  // It comes after the select key, so it wins if both arrive in one update.
  if (rows > 0 && app.IsPushSoftLabel(SOFTLABEL_BACK)) s.value1_ = 0;
  if (s.value1_ != -1) return askChoice();
  return true;
}

bool SubForm::Paint::askChoice() {
  const AppData& app = AppData::GetInstance();
  if (s.type_ == TYPE_CHOOSE_PARTS_SE) {
    // value1_ must be a valid row here; updateChoice sets it just before the call, within the row
    // count.
    const IntArray& row = s.qlist1_[static_cast<size_t>(s.value1_)];
    const auto record = RecordAt(app.specialEffectData_, row[Parts::SE_ID]);
    String text = (record ? record->name_ : String(u"")) + u"+" + orvel::JInteger::ToString(row[Parts::SE_VALUE]);
    if (row[Parts::SE_ISMUL] != 0) text = text + u"%";
    return s.Push(LT(u"特性:<co=60,100,200><0></co> で\n決定します", text), BUTTONSTR_HAI_IIE);
  }
  const auto record = RecordAt(app.attributeData_, s.list1_[s.value1_]);
  return s.Push(LT(u"属性:<co=60,100,200><0></co> で\n決定します", record ? record->name_ : String(u"")),
                BUTTONSTR_HAI_IIE);
}

void SubForm::Paint::applyChoice() {
  // Row 0 stands for keeping what the part has, so nothing is written for it.
  if (!s.parts_ || s.value1_ <= 0) return;
  Parts& part = *s.parts_;
  if (s.type_ == TYPE_CHOOSE_PARTS_ATTRIBUTE) {
    part.SetAttribute(s.list1_[s.value1_]);
    return;
  }
  auto& effects = part.specialEffects_;
  for (int32_t i = 0; !effects.IsNull() && i < effects.Length(); ++i) {
    // Missing, short and fixed effects are passed over; the first one left is replaced and the
    // loop ends. If none is left the part stays as it was.
    if (effects[i].IsNull() || effects[i].Length() < Parts::SE_END || effects[i][Parts::SE_FIX] == 1) continue;
    // The part gets its own copy, so it does not share an array with the screen's row.
    effects[i] = s.qlist1_[static_cast<size_t>(s.value1_)].Clone();
    return;
  }
}

// --- the colour choice ---

int32_t SubForm::Paint::Price(int32_t id, int64_t money) {
  // id indexes the table unchecked, so the caller must have tested it, as ColorRows does. Example
  // with a base of 300 and 7300 held: (36500 - 25000) / 100 = 115, the sum 415 is rounded down to
  // 400.
  const int64_t base = AirplaneData::PAINTCOST[static_cast<size_t>(id)];
  if (money <= PRICE_FREE_MONEY) return static_cast<int32_t>(base);
  // 5 % of the money above 5000, added and rounded down to 50; a fortune
  // stops the price at the largest int.
  const int64_t raised = (base + (std::min<int64_t>(money, INT64_MAX / 5) * 5 - 25000) / 100) / 50 * 50;
  return static_cast<int32_t>(std::min<int64_t>(raised, INT32_MAX));
}

std::vector<IntArray> SubForm::Paint::ColorRows(const String& colors, int64_t money) {
  std::vector<IntArray> rows;
  if (colors.IsNull() || colors.Length() == 0) return rows;
  const auto pieces = orvel::StringUtil::Split(colors, u",");
  for (int32_t i = 0; i < pieces.Length(); ++i) {
    int32_t id = -1;
    try {
      id = orvel::JInteger::ParseInt(pieces[i]);
    } catch (const std::exception&) {
      // A piece that is no number (a damaged save) names no colour.
      continue;
    }
    // Keeps Price inside the paint table when the saved list holds an id it does not know.
    if (id < 0 || id >= static_cast<int32_t>(AirplaneData::PAINTCOST.size())) continue;
    rows.push_back(IntArray{id, Price(id, money)});
  }
  return rows;
}

void SubForm::Paint::initColor() {
  AppData& app = AppData::GetInstance();
  // Each row's price is worked out from the money held at this moment; updateColor tests and
  // charges that figure.
  s.qlist1_ = ColorRows(app.save_->strs[AppData::SAVES_PAINT_COLORS], app.save_->lngs[AppData::SAVEL_MONEY]);
  s.select_ = 0;
  app.ExecEvent(AppData2::EVENT_PAINT_COLOR_SELECT, s.airplane_ ? s.airplane_->name_ : String(u""));
}

bool SubForm::Paint::updateColor() {
  AppData& app = AppData::GetInstance();
  // The painting has taken its price with the colour.
  if (s.dialog_) {
    if (!s.dialog_->IsClosed()) return true;
    s.dialog_.reset();
  }
  const auto rows = static_cast<int32_t>(s.qlist1_.size());
  Canvas& canvas = *s.canvas_;
  if (rows > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.select_ = (s.select_ - 1 + rows) % rows;
    if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.select_ = (s.select_ + 1) % rows;
    if (s.airplane_ && s.select_ >= 0 && s.select_ < rows && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
      const IntArray& row = s.qlist1_[static_cast<size_t>(s.select_)];
      // Picking the colour the aircraft already has tells an event and costs nothing.
      if (s.airplane_->color_ == row[0]) {
        app.ExecEvent(AppData2::EVENT_PAINT_EQUAL);
        return true;
      }
      if (!app.CheckMoney(row[1])) return s.Push(LT(u"お金が足りません"));
      auto exec = std::make_shared<SubForm>(TYPE_PAINT_EXEC);
      exec->airplane_ = s.airplane_;
      // The painting form reads the paint id from value1_ and the price from valueL1_.
      exec->value1_ = row[0];
      exec->valueL1_ = row[1];
      // Held as the dialog so that this list ignores keys until the painting form has closed.
      s.dialog_ = exec;
      return s.FormBase::Push(exec);
    }
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

// --- the painting ---

bool SubForm::Paint::updateExec() {
  AppData& app = AppData::GetInstance();
  switch (s.mode_) {
    case 0:
      // The worker's success moves on to applying; its failure closes.
      if (s.frame_ == 0) {
        // Leaving frame 0 makes sure the worker is started once, not in every update of the wait.
        s.frame_ = 1;
        s.ThreadStart(THMODE_PAINT, nullptr);
      }
      return true;
    case 1:
      ++s.frame_;
      // The equality lets the colour and the charge happen in a single update while the frames
      // count up. Without an aircraft neither happens.
      if (s.frame_ == PAINT_FRAME && s.airplane_) {
        app.PlaySe(kPaintSe);
        s.airplane_->SetPaint(s.value1_);
        app.SubMoney(s.valueL1_);
        // Must follow SetPaint, so that the images are renewed with the new colour in place.
        app.UpdateAirplaneImages(std::vector{s.airplane_}, true);
      }
      if (s.frame_ > APPLY_END) {
        s.mode_ = 2;
        s.frame_ = 0;
      }
      return true;
    case 2:
      ++s.frame_;
      // The select key can cut this last wait short, but not the applying before it, where the
      // payment is made.
      if (s.frame_ == DONE_END || s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
        app.ExecEvent(AppData2::EVENT_PAINT_FIN);
        return s.Pop(1);
      }
      return true;
    default: return true;
  }
}

}  // namespace game
