// The field map's head-up display layer: an offscreen of the game view's
// size over the map, redrawn while the screen is active (and under a menu
// that lets it register touches), so that a menu opened over the map keeps
// seeing its last picture. It holds the status panels, the radar with its
// notice and the encounter gauge's icon, the screen's effects, the command
// box, the stage title of the start, the move panel of the route choice,
// the timing gauge and the random-event table of map events, and the
// notice banner.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/data/RandomEventData.h"
#include "game/data/SkillData.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

int32_t GameWidth() { return GameView::GetInstance().GetGameWidth(); }
int32_t GameHeight() { return GameView::GetInstance().GetGameHeight(); }

constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
constexpr int32_t kBlack = static_cast<int32_t>(0xFF000000u);

// Blended at a over what is there.
void Blend(Graphics& g, int32_t a) { g.SetRenderMode(Graphics::OP_ADD, a, 255 - a); }
void Plain(Graphics& g) { g.SetRenderMode(Graphics::OP_REPL, 255, 0); }

// Frame `frame` of a bank while the bank has it.
void DrawIfFrame(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank, int32_t frame,
                 int32_t x, int32_t y, int32_t anchor = -1) {
  if (frame >= 0 && frame < BankFrames(res, bank)) DrawFoundBank(g, res, bank, frame, x, y, anchor);
}

// The radar in the view's top right corner: the notice of what it found
// (faded in over its plate, then blinking), the encounter gauge's icon on
// the sweep, whose frames warn as an encounter nears, and the blips.
void DrawRader(FieldForm& form, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t gw = GameWidth();
  const int32_t vy = FieldForm::VIEW_Y;
  if (form.raderNoticeNum_ > 0) {
    const int32_t a = Graph::Easing(0, 255, 3, form.raderNoticeFrame_, 0);
    g.PushClip(F(FieldForm::VIEW_X), F(vy), F(FieldForm::VIEW_W), F(FieldForm::VIEW_H));
    const sys::ScopeGuard unclip([&g] { g.PopClip(); });
    if (a > 0) {
      Blend(g, a);
      DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_RADER_NOTICE, 0, gw - 108, vy);
      Plain(g);
    }
    if (a >= 255) {
      const bool near = form.raderNoticeDist_ <= 3;
      const int32_t period = near ? 15 : 30;
      if (sys::Mod(form.raderNoticeFrame_ - 3, period) < period * 2 / 3) {
        g.SetColor(255, 255, 128);
        g.DrawString(GameText::LT(near ? u"近くに反応！" : u"反応は鈍い"), F(gw - 63), F(vy + 5),
                     Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
      }
    }
    form.raderNoticeFrame_ = form.raderNoticeFrame_ >= 2147483646 ? 0 : form.raderNoticeFrame_ + 1;
  }
  if (form.state_ != FieldForm::STATE_MOVE_EXEC && form.myGroup_) {
    form.encountGaugeUpValue_ = form.myGroup_->GetEncountGaugeUp();
  }
  int32_t frame = form.rader_;
  const int32_t up = form.encountGaugeUpValue_;
  const int32_t max = form.GetEncountGaugeMax();
  // A stage without encounters (no threshold) never warns of one.
  if (up >= 1 && max != -1) {
    const int32_t left = (max + up - 1 - form.encountGauge_) / up;
    if (left <= 1) {
      frame += 20;
    } else if (left == 2) {
      frame += 10;
    }
  }
  DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_RADER, frame, gw - 29, vy - 3);
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  for (const auto& blip : form.raderObjects_) {
    const int32_t a = Graph::Easing(255, 0, 21, blip[FieldForm::RADERP_AGE] - 3, -80);
    if (a <= 0) continue;
    const int32_t index = blip[FieldForm::RADERP_CHIP];
    const bool rescue = index >= 0 && static_cast<size_t>(index) < form.raderChips_.size() &&
                        form.raderChips_[static_cast<size_t>(index)] &&
                        form.raderChips_[static_cast<size_t>(index)]->GetEventId() == FieldChip::EVENT_RESQUE;
    const double theta = blip[FieldForm::RADERP_ANGLE] * kDegree;
    Blend(g, a);
    DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_RADER_BLIP, rescue ? 0 : 1,
                  gw - 15 + sys::ToInt(9 * std::sin(theta)), vy + 11 - sys::ToInt(9 * std::cos(theta)));
    Plain(g);
  }
}

// The stage's name on a banner under the map's middle while the squad
// flies in: the banner fades in and out, the name is wiped in from the
// left with the mark after it.
void DrawStageTitle(const FieldForm& form, Graphics& g) {
  const int32_t f = form.frame_;
  if (f < 11 || f > 69 || !form.field_) return;
  AppData& app = AppData::GetInstance();
  const auto& res = app.resField_;
  const int32_t a = f >= 55 ? Graph::Easing(0, 255, 5, 70 - f, 0) : Graph::Easing(0, 255, 5, f - 10, 0);
  String name;
  if (form.field_->quest_) {
    name = form.field_->quest_->GetName();
  } else if (form.field_->area_) {
    name = form.field_->area_->name_;
  }
  if (name.IsNull()) name = String(u"");
  const int32_t w = std::max(g.StringWidth(name), 72);
  const int32_t cx = FieldForm::VIEW_X + FieldForm::VIEW_W / 2;
  const int32_t cy = FieldForm::VIEW_Y + FieldForm::VIEW_H / 2;
  const int32_t left = cx - (w + 80) / 2;
  const int32_t y = cy + 42 + Graph::Easing(-3, 0, 2, f - 10, 0);
  Blend(g, a);
  const sys::ScopeGuard plain([&g] { Plain(g); });
  DrawFoundBank(g, res, FieldForm::RESFIELD_TITLE, 0, left, y);
  if (FindBank(res, FieldForm::RESFIELD_TITLE)) app.DrawSebRepeat(g, *res, left + 40, y, FieldForm::RESFIELD_TITLE, 1, w);
  DrawFoundBank(g, res, FieldForm::RESFIELD_TITLE, 2, left + w + 40, y);
  if (f < 15 || f > 59) return;
  g.PushClip(F(cx - w / 2 - 5), 0.0f, F(std::min(f * 10 - 150, GameWidth())), F(GameHeight()));
  const sys::ScopeGuard unclip([&g] { g.PopClip(); });
  g.SetColor(0, 0, 0);
  g.DrawStringBold(name, F(cx), F(cy + 42), kWhite, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  DrawFoundBank(g, res, FieldForm::RESFIELD_TITLE_MARK, 0, left + w + 55, cy + 38);
}

// The steps left of the move in the command box's strip, or the prompt to
// confirm once the move is complete; the same count (or a pointer) over
// the marker.
void DrawMovePanel(const FieldForm& form, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t gw = GameWidth(), gh = GameHeight();
  const int32_t foot = FieldForm::VIEW_Y + FieldForm::VIEW_H;
  const int32_t px = (gw - 110) / 2;
  const int32_t py = foot + (gh - foot - 18) / 2;
  g.SetRenderMode(Graphics::OP_ADD, 128, 128);
  g.SetColor(0, 0, 0);
  g.FillRect(F(px), F(py + 8), 110.0f, 18.0f);
  Plain(g);
  g.DrawRect2(F(px - 1), F(py + 7), 112.0f, 20.0f, Graphics::GetColorOfRGB(100, 200, 255));
  g.DrawRect2(F(px - 2), F(py + 6), 114.0f, 22.0f, Graphics::GetColorOfRGB(50, 100, 128));
  const int32_t rem = form.moveDist_ - static_cast<int32_t>(form.moveRoute_.size());
  const auto chip = form.GetMarkerChip();
  const bool stop = chip && chip->CheckEventFalg(FieldChip::EVENTFLAG_STOP);
  const CommandBox& box = form.GetCmdBox();
  const bool freeStop =
      box.mode_ == CommandBox::MODE_CARD_SKILL && box.skill_ && box.skill_->id_ == FieldForm::SKILL_FREE_STOP;
  g.SetColor(255, 255, 255);
  if (rem == 0 || stop || freeStop) {
    Util::DrawStringShadow(g, GameText::LT(u"タッチして完了"), px + 55, py + 11, kBlack,
                           Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  } else {
    const String before = GameText::LT(u"あと");
    const String after = GameText::LT(u"マス移動");
    const int32_t w1 = g.StringWidth(before);
    const int32_t w2 = g.StringWidth(after);
    const int32_t x0 = px + 55 - (w1 + w2 + 20) / 2;
    Util::DrawStringShadow(g, before, x0, py + 11, kBlack);
    app.DrawNumImage(g, FieldForm::RESCOM_NUM_MOVE, rem, F(x0 + w1 + 10), F(py + 11), 0, Graphics::ANCHOR_CENTER);
    g.SetColor(255, 255, 255);
    Util::DrawStringShadow(g, after, x0 + w1 + 20, py + 11, kBlack);
  }
  const int32_t mx = FieldForm::VIEW_X - form.camX_ + form.unitX_;
  const int32_t my = FieldForm::VIEW_Y - form.camY_ + form.unitPosY_;
  if (rem < 1 || stop) {
    DrawFoundBank(g, app.resCom_, FieldForm::RESCOM_POINTER, 1, mx, my + 2 * (form.loopCounter_ / 8 % 2) - 41,
                  Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  } else {
    app.DrawNumImage(g, FieldForm::RESCOM_NUM_MOVE, rem, F(mx), F(my - 48), 0,
                     Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  }
}

// The timing gauge: its panel grows in, the cells light up to the
// cursor's position as it sweeps from the right and the stopped cell
// jumps; under the cells, the count each run of equal cells strikes.
void DrawEventTarget(const FieldForm& form, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto& res = app.resField_;
  const int32_t gw = GameWidth();
  const int32_t vy = FieldForm::VIEW_Y;
  if (form.eventState_ == 1) {
    DrawFoundBank(g, res, FieldForm::RESFIELD_TOUCH_BAND, 0, 0, vy);
    g.SetColor(255, 255, 255);
    g.DrawString(GameText::LT(u"タッチして止めます"), 93.0f, F(vy + 4), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  }
  orvel::Seb* panel = FindBank(res, FieldForm::RESFIELD_TARGET_PANEL);
  if (!panel) return;
  const auto rect = Util::GetBoundingRect(*panel, 0);
  const int32_t W = rect[2], H = rect[3];
  if (W <= 0 || H <= 0) return;
  const bool grows = form.eventState_ == 0;
  const int32_t width = grows ? Graph::Easing(0, W, 5, form.frame_, 0) : W;
  const int32_t height = grows ? Graph::Easing(30, H, 5, form.frame_, 0) : H;
  const int32_t px = (gw - width) / 2;
  const int32_t top = vy + 40;
  app.DrawSeb(&g, px, top, *panel, panel->img(), 0, sys::Div(width * 1000, W), sys::Div(height * 1000, H));
  const auto& gauge = form.eventTargetGauge_;
  if (gauge.IsNull()) return;
  const int32_t n = gauge.Length();
  const int32_t lit = form.GetEventTargetLit();
  {
    if (grows) g.PushClip(F(px), F(top), F(width), F(height));
    const sys::ScopeGuard unclip([&g, grows] {
      if (grows) g.PopClip();
    });
    for (int32_t i = 0; i < n; ++i) {
      const int32_t k = n - 1 - i;
      const int32_t value = gauge[k];
      int32_t y = vy + 49;
      if (form.eventState_ == 2 && k == form.eventTarget_) y = Util::Easing2(vy + 49, vy + 29, 10, form.frame_, 80);
      DrawFoundBank(g, res, FieldForm::RESFIELD_TARGET_CELL, k > lit ? value : value + 10, px + 8 + 5 * i, y);
    }
  }
  g.PushClip(F(px), F(top), F(width), F(height));
  const sys::ScopeGuard unclip([&g] { g.PopClip(); });
  DrawFoundBank(g, res, FieldForm::RESFIELD_TARGET_MARK, 0, W + (gw - W) / 2 - 5, H + vy + 35,
                Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
  for (int32_t i = 0; i < n;) {
    const int32_t value = gauge[n - 1 - i];
    int32_t b = 1;
    while (i + b < n && gauge[n - 1 - i - b] == value) ++b;
    DrawFoundBank(g, res, FieldForm::RESFIELD_TARGET_NUM, value, px + 7 + 5 * i + 5 * b / 2, vy + 86,
                  Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    i += b;
  }
}

// The random-event table of the die's six faces in two columns at the
// foot of the screen; once the die has settled its row is drawn last and
// the others dim.
void DrawEventDiceTable(const FieldForm& form, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto& table = form.eventDiceTable_;
  if (table.IsNull() || table.Length() == 0) return;
  const int32_t gw = GameWidth(), gh = GameHeight();
  const int32_t count = table.Length();
  const bool settled = form.diceState_ == FieldForm::DICESTATE_FIN;
  const int32_t first = settled ? sys::Mod(form.diceNumber_ + 1, count) : 0;
  const int32_t dim = settled && form.diceFrame_ >= 6 ? Graph::Easing(255, 64, 8, form.diceFrame_ - 6, 0) : 255;
  const sys::ScopeGuard plain([&g] { Plain(g); });
  for (int32_t j = 0; j < count; ++j) {
    const int32_t r = (first + j) % count;
    const auto& row = table[r];
    if (row.IsNull() || row.Length() < 2) continue;
    const auto ev = row[0] >= 0 && row[0] < app.randomEventData_.Length() ? app.randomEventData_[row[0]] : nullptr;
    if (!ev) continue;
    const bool right = r >= 3;
    const bool opt = row.Length() > 2 && row[2] != -1;
    const bool bad = ev->Check(RandomEventData::FLAG_BAD);
    const int32_t c = settled && r != form.diceNumber_ ? dim : 255;
    const int32_t y = r % 3 * 21 + gh - 64;
    g.SetRenderMode(Graphics::OP_REPL, c, 0);
    DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_EVENT_ROW, (bad ? 1 : 0) + (right ? 2 : 0), right ? gw : 0, y);
    if (bad) {
      g.SetColor(c, 241 * c / 255, 93 * c / 255);
    } else {
      g.SetColor(c, c, c);
    }
    g.DrawText(ev->name_.IsNull() ? String(u"") : ev->name_, F(right ? gw - 88 : 10), F(y + 6), F(opt ? 40 : 55),
               Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    const int32_t valueX = (right ? gw - 10 : 89) - (opt ? 15 : 0);
    if (ev->Check(RandomEventData::FLAG_VALUE_SHOW)) {
      String value = orvel::JInteger::ToString(row[1]);
      if (ev->Check(RandomEventData::FLAG_PERCENT)) value = value + u"%";
      g.DrawString(value, F(valueX), F(y + 6), Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
    }
    if (opt && row[2] == 1) {
      DrawFoundBank(g, app.resCom_, AppData::RESCOM_POINT, 0, right ? gw - 10 : 89, y + 6,
                    Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
    }
    DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_DICE_NUM, r, right ? gw - 113 : 97, y + 3);
  }
}

// The notice banner in the middle of the map view (of the screen while
// the command box is hidden): the item it tells of on its plate with its
// count and a sparkle, the banner, the text once the banner is in, and the
// prompt to go on.
void DrawNotice(const FieldForm& form, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t vy = FieldForm::VIEW_Y;
  const int32_t bottom = form.GetCmdBox().IsVisible() ? vy + FieldForm::VIEW_H : GameHeight();
  const int32_t mid = vy + (bottom - vy) / 2;
  const int32_t f = form.noticeFrame_;
  const int32_t a = FieldForm::GetNoticeAlpha(f);
  Blend(g, a);
  const sys::ScopeGuard plain([&g] { Plain(g); });
  int32_t y = mid - 6;
  if (const auto& data = form.noticeData_) {
    DrawFoundBank(g, app.resCom_, FieldForm::RESCOM_ITEM_PLATE, 0, 120, mid - 6,
                  Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    if (f >= 2) {
      const bool item = data->type_ == DataPack::TYPE_ITEM_DATA || data->type_ == DataPack::TYPE_ITEM;
      const int32_t num = form.noticeDataNum_;
      const int32_t w = (item ? 14 : 16) + (num >= 2 ? 8 * Util::GetNumFigures(num) + 11 : 0);
      int32_t x = 120 - w / 2;
      if (item) {
        app.DrawIcon(g, x, mid - 8, data->GetItemData(true), false);
        x = 134 - w / 2;
      } else {
        if (const auto parts = data->GetParts()) app.DrawIcon(g, F(x), F(mid - 9), parts, false, true, 1, 1, nullptr);
        x = 136 - w / 2;
      }
      if (num >= 2) {
        DrawFoundBank(g, app.resCom_, AppData::RESCOM_NUM18, 13, x + 1, mid + 5, Graphics::ANCHOR_BOTTOM);
        app.DrawNumImage(g, AppData::RESCOM_NUM18, num, F(x + 11), F(mid + 5), 0, Graphics::ANCHOR_BOTTOM);
        x += 11;
      }
      DrawIfFrame(g, app.resCom_, AppData::RESCOM_ITEM_USE_SUCCESS, f - 2, x, mid - 1);
    }
    y = mid + 59;
  }
  DrawFoundBank(g, app.resField_, AppData::RESFIELD_MSGBOX, form.noticeWarn_ ? 1 : 0, 120, y);
  if (a < 255 || f < 3) return;
  g.SetColor(255, 255, 255);
  g.DrawStringBold(form.noticeText_, 120.0f, F(y - 6 + std::max(5 - f, 0)), kBlack, Graphics::ANCHOR_CENTER);
  if (f >= 5) {
    const int32_t frames = BankFrames(app.resCom_, AppData::RESCOM_PUSH);
    DrawFoundBank(g, app.resCom_, AppData::RESCOM_PUSH, frames > 0 ? sys::Mod(form.loopCounter_, frames) : 0, 205,
                  y + 6);
  }
}

}  // namespace

void FieldForm::GetLayout(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const {
  width = GameWidth();
  height = GameHeight();
  format = static_cast<int32_t>(orvel::Image::Format::ARGB32);
  filterMode = 0;
}

int32_t FieldForm::GetEventTargetPosition(int64_t elapsed) {
  constexpr int64_t period = EVENTTARGET_INTERVAL + EVENTTARGET_MARGIN;
  const int64_t d = sys::Mod<int64_t>(elapsed, period);
  const int64_t at = EVENTTARGET_LENGTH * (d - EVENTTARGET_MARGIN / 2) / EVENTTARGET_INTERVAL;
  return static_cast<int32_t>(std::clamp<int64_t>(at, 0, EVENTTARGET_LENGTH - 1));
}

int32_t FieldForm::GetEventTargetLit() const {
  if (eventState_ == 2) return eventTarget_;
  if (eventState_ == 0) return -1;
  const int64_t at = eventTargetOnKeyTime_ != -1 ? eventTargetOnKeyTime_ : orvel::ClockTime::GetTime();
  return GetEventTargetPosition(at - eventTargetBeginTime_);
}

int32_t FieldForm::GetNoticeAlpha(int32_t noticeFrame) {
  return noticeFrame >= 21 ? Graph::Easing(255, 0, 2, noticeFrame - 20, 0) : Graph::Easing(0, 255, 2, noticeFrame, 0);
}

bool FieldForm::DynamicRender(Graphics& g, orvel::Offscreen& offscreen) {
  if (!offscreen.IsEmpty() && !Active() && !GameView::GetInstance().CanForceRegistTouch(this)) return false;
  AppData& app = AppData::GetInstance();
  const int32_t gw = GameWidth(), gh = GameHeight();
  VIEW_W = gw - VIEW_X;
  VIEW_H = gh - VIEW_Y - CMDBOX_HEIGHT;
  offscreen.Clear(0, 0, 0, 0);
  CommandBox& box = GetCmdBox();
  for (const int32_t layer : {0, 1}) {
    for (const auto& panel : app.statusBox_) {
      if (panel) panel->Draw(g, 0, 0, layer, panel->unit_ && panel->unit_ == activeUnit_, -1, false);
    }
  }
  if (app.Check(AppData::FLAG_RADER)) DrawRader(*this, g);
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  app.RenderEffectObjects(viewScreen_, 0, 0);
  app.DrawEffect3D(viewScreen_, 0, 0);
  app.Zsort(AppData::ZLIST_NORMAL);
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
  box.Draw(g, 0, VIEW_Y + VIEW_H, IsCmdBoxEnable());
  if (state_ == STATE_START) DrawStageTitle(*this, g);
  if (state_ == STATE_MOVE_SELECT && script_.empty()) DrawMovePanel(*this, g);
  if (state_ == STATE_EVENT && (Active() || AsksMedalPick())) {
    if (eventMode_ == EVENTMODE_TARGET) DrawEventTarget(*this, g);
    if (eventMode_ == EVENTMODE_EVENT_DICE || eventMode_ == EVENTMODE_TARGET) DrawEventDiceTable(*this, g);
  }
  if (!noticeText_.IsNull()) DrawNotice(*this, g);
  return true;
}

}  // namespace game
