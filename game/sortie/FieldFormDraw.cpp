// The field map's frame: the map's touch area, the map (or the still
// picture a shake moves), the sky band, the head-up display layer's
// picture, and what follows every frame over them: the aura gauge and the
// turns, the start's fade-in, the die with the lock judge's panel and its
// medal button, the goal's banner and fireworks, the status panels' top
// layer, the command box's late icons and touch areas, the evaluation's
// darkening and the fade. Also the balloons' timer and the picture
// closures (the battle's hand-over, the base's backdrop, the shake).

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;
using orvel::TouchOption;

float F(int32_t v) { return static_cast<float>(v); }

int32_t GameWidth() { return GameView::GetInstance().GetGameWidth(); }
int32_t GameHeight() { return GameView::GetInstance().GetGameHeight(); }

// The area covered with black at strength a (0 leaves it alone).
void Darken(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t a) {
  g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
  g.SetColor(0, 0, 0);
  g.FillRect(F(x), F(y), F(w), F(h));
  g.SetRenderMode(Graphics::OP_REPL, 255, 0);
}

// A local scale about the drawing point for the scope.
class ScaleScope {
 public:
  ScaleScope(Graphics& g, float s) : g_(g) { g_.PushMatrix(orvel::Matrix::Scale(s, s, 0, 0)); }
  ~ScaleScope() { g_.PopMatrix(); }
  ScaleScope(const ScaleScope&) = delete;
  ScaleScope& operator=(const ScaleScope&) = delete;

 private:
  Graphics& g_;
};

// Frame `frame` of a bank while the bank has it.
void DrawIfFrame(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank, int32_t frame,
                 int32_t x, int32_t y, int32_t anchor = -1) {
  if (frame >= 0 && frame < BankFrames(res, bank)) DrawFoundBank(g, res, bank, frame, x, y, anchor);
}

// The counters a snapshot's drawing moves, put back as the snapshot ends.
class SnapshotScope {
 public:
  explicit SnapshotScope(FieldForm& form) : form_(form), was_(form.snapshot_) {
    form_.snapshot_ = true;
    AppData& app = AppData::GetInstance();
    for (const auto& box : app.statusBox_) {
      if (box) boxes_.push_back({box, box->effType_, box->effFrame_});
    }
    // The turns' counter rolls the game's field.
    field_ = app.field_;
    if (field_) turnChange_ = field_->turnChangeFrame_;
  }
  ~SnapshotScope() {
    for (const auto& b : boxes_) {
      b.box->effType_ = b.type;
      b.box->effFrame_ = b.frame;
    }
    if (field_) field_->turnChangeFrame_ = turnChange_;
    form_.snapshot_ = was_;
  }
  SnapshotScope(const SnapshotScope&) = delete;
  SnapshotScope& operator=(const SnapshotScope&) = delete;

 private:
  struct Box {
    std::shared_ptr<StatusBox> box;
    int32_t type;
    int32_t frame;
  };
  FieldForm& form_;
  bool was_;
  std::vector<Box> boxes_;
  std::shared_ptr<Field> field_;
  int32_t turnChange_ = 0;
};

}  // namespace

// --- the frame ---

bool FieldForm::IsCmdBoxEnable() const {
  if (!noticeText_.IsNull()) return false;
  if (cmdBox_ == nullptr || cmdBox_->mode_ != CommandBox::MODE_COMMAND) return true;
  return script_.empty() && state_ == STATE_COMMAND && !passageTurn_;
}

void FieldForm::Draw(Graphics& g) {
  errFunc_ = 2;
  errLine_ = 0;
  if (!snapshot_) MyFormBase::Draw(g);
  GameView& view = GameView::GetInstance();
  const int32_t gw = GameWidth();
  const int32_t gh = GameHeight();
  // The map's area: a drag moves the camera, a tap chooses (the touch
  // input's handler); a held drag goes on anywhere on the screen.
  const bool choosing = state_ == STATE_COMMAND || state_ == STATE_MOVE_SELECT;
  if (!snapshot_ && choosing && (Active() || AimsMoveSkill())) {
    if (view.CheckFirstTouch(GameView::ID_CAMERA)) {
      GameView::AddTouch(g, GameView::ID_CAMERA, -1000, -1000, 2000, 2000, 0,
                         TouchOption::Drag(1, 1, TouchOption::FLAG_TOP_PRIORITY | TouchOption::FLAG_CANCEL_SCREEN_LIMIT));
    } else {
      GameView::AddTouch(g, GameView::ID_CAMERA, VIEW_X, VIEW_Y, VIEW_W, gh, 0, TouchOption::Drag(1, 1));
    }
  }
  {
    const sys::ScopeFailGuard logLine([this] {
      if (orvel::Config::PRINT) orvel::Log::Println(u"errLine=" + orvel::JInteger::ToString(errLine_));
    });
    _draw(g);
  }
  if (!Active() || !noticeText_.IsNull() || state_ == STATE_RESULT || state_ == STATE_ESTIMATE) {
    if (!snapshot_) fukidashiVisibleFrame_ = 0;
    if (state_ == STATE_ESTIMATE) Darken(g, 0, 0, gw, gh, Graph::Easing(0, 128, 10, frame_, 0));
  }
  if (fadeType_ != -1) {
    const int32_t a =
        fadeType_ == 1 ? Graph::Easing(0, 255, 20, fadeFrame_, 0) : Graph::Easing(255, 0, 20, fadeFrame_, 0);
    if (a != 0) Darken(g, 0, 0, gw, gh, a);
  }
  errFunc_ = -1;
}

void FieldForm::SetFade(int32_t state) {
  fadeState_ = state;
  fadeFrame_ = 0;
  fadeType_ = 1;
  SetSoftLabel(AppData::SOFT_NONE, AppData::SOFT_NONE, -1, -1);
}

bool FieldForm::CheckFukidashiVisible() const {
  if (!Active() || !noticeText_.IsNull()) return false;
  return (state_ >= STATE_START && state_ <= STATE_MOVE_EXEC) || state_ == STATE_EVENT;
}

int32_t FieldForm::GetShakeOffset(int32_t frame) {
  constexpr double kQuarterTurn = 3.14159265358979323846 / 2.0;
  const double reach = Graph::Easing(10.0f, 0.0f, 16.0f, static_cast<float>(frame), 0.0f);
  return sys::ToInt(std::sin(frame * kQuarterTurn) * reach);
}

// --- the picture closures ---

bool FieldForm::RenderBattlePicture(Graphics& g, orvel::Offscreen&) {
  const SnapshotScope snapshot(*this);
  try {
    Draw(g);
  } catch (const std::exception& e) {
    // The battle opens over whatever the picture got.
    orvel::Log::Info(u"FieldForm: battle picture", e);
  }
  return true;
}

bool FieldForm::RenderReturnPicture(Graphics& g, orvel::Offscreen&) {
  const SnapshotScope snapshot(*this);
  try {
    _draw(g);
  } catch (const std::exception& e) {
    // The base opens over whatever the picture got: a backdrop never holds
    // the sortie's end back.
    orvel::Log::Info(u"FieldForm: return picture", e);
  }
  return true;
}

bool FieldForm::RenderShakePicture(Graphics& g, orvel::Offscreen&) {
  // The still holds the map view's rectangle, so it stands where the map
  // stood when it is drawn at the view's corner.
  g.PushMatrix(orvel::Matrix::Translate(F(-VIEW_X), F(-VIEW_Y)));
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  DrawField(g, 0, 0);
  return true;
}

// --- the overlays ---

namespace {

// The map's shake: its still is made on the shake's first frame, drawn
// moved sideways under a white flash that fades in 3 frames, and let go
// after 20 frames. A snapshot shows the frame it finds and moves nothing
// (without a still yet, the map itself).
void DrawShake(FieldForm& form, Graphics& g) {
  const int32_t vx = FieldForm::VIEW_X, vy = FieldForm::VIEW_Y;
  const int32_t vw = FieldForm::VIEW_W, vh = FieldForm::VIEW_H;
  if (form.screenEffectFrame_ == 0 && !form.imgScreenEffect_ && !form.snapshot_ && vw > 0 && vh > 0) {
    form.imgScreenEffect_ =
        orvel::Image::CreateImage(vw, vh, orvel::Image::Format::RGB24, orvel::Image::Filter::Default);
    orvel::Offscreen::Render(form.imgScreenEffect_, [&form](Graphics& sg, orvel::Offscreen& o) {
      return form.RenderShakePicture(sg, o);
    });
  }
  if (!form.imgScreenEffect_) {
    form.DrawField(g, 0, 0);
  } else {
    const int32_t f = form.screenEffectFrame_;
    const int32_t sx = FieldForm::GetShakeOffset(f);
    g.SetColor(0, 0, 0);
    g.FillRect(F(vx), F(vy), F(vw), F(vh));
    g.PushClip(F(vx), F(vy), F(vw), F(vh));
    const sys::ScopeGuard unclip([&g] { g.PopClip(); });
    g.DrawImage(form.imgScreenEffect_, F(vx + sx), F(vy), 0, 0, vw, vh);
    const int32_t flash = Graph::Easing(255, 0, 3, f, 80);
    if (flash > 0) {
      g.SetRenderMode(Graphics::OP_ADD, flash, 255);
      g.SetColor(255, 255, 255);
      g.FillRect(F(vx + sx), F(vy), F(vw), F(vh));
      g.SetRenderMode(Graphics::OP_REPL, 255, 0);
    }
  }
  if (form.snapshot_) return;
  if (++form.screenEffectFrame_ >= 20) {
    form.imgScreenEffect_.reset();
    form.screenEffectType_ = -1;
  }
}

// The aura gauge and the turns give way to the bands that ask for a touch:
// while a die waits in the hand, and while the timing gauge runs.
bool HidesAuraGauge(const FieldForm& form) {
  const int32_t mode = form.eventMode_;
  const bool waits = form.diceState_ == FieldForm::DICESTATE_KEY;
  if ((mode == FieldForm::EVENTMODE_EVENT_DICE || mode == FieldForm::EVENTMODE_JUDGE_DICE) && waits) return true;
  return mode == FieldForm::EVENTMODE_TARGET && (form.eventState_ == 1 || waits);
}

// The medal button right above the judge's panel: it pulses while the die
// waits (lit while held) and shines as the medals it cost fly up.
void DrawMedalPick(FieldForm& form, Graphics& g, int32_t e) {
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const int32_t f = GameWidth();
  const bool waits = form.diceState_ == FieldForm::DICESTATE_KEY;
  const bool pressed = waits && view.CheckTouch(GameView::ID_DLGSEL, GameView::VALUE_DUMMY);
  const int32_t stage = form.field_ && form.field_->stage_ ? form.field_->stage_->id_ : -1;
  const int32_t cost = AppData::GetPickMedalCost(stage, form.judgeDiceTerms_);
  {
    if (pressed) g.SetBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 128);
    const sys::ScopeGuard unwhiten([&g, pressed] {
      if (pressed) g.SetBlendMode(Graphics::BLEND_NONE, 0);
    });
    const ScaleScope half(g, 0.5f);
    DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_MEDAL_PICK, pressed ? 0 : sys::Mod(form.loopCounter_ / 3, 6),
                  f - 30, e - 82);
  }
  orvel::Seb* shine = FindBank(app.resField_, FieldForm::RESFIELD_MEDAL_SHINE);
  if (!waits) {
    const int32_t d = form.diceFrame_;
    if (shine) {
      if (d >= 14) g.SetBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 255);
      const sys::ScopeGuard unwhiten([&g, d] {
        if (d >= 14) g.SetBlendMode(Graphics::BLEND_NONE, 0);
      });
      app.DrawSebShine(g, F(f - 30), F(e - 81), *shine, 0, form.loopCounter_, 1.0f);
    }
    const ScaleScope medals(g, 0.67f);
    for (int32_t i = 0; i < cost; ++i) {
      const int32_t n = d - 2 * i - 12;
      if (n < -13 || n > 2) continue;
      const int32_t a = Graph::Easing(255, 0, 3, n, 0);
      g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
      DrawFoundBank(g, app.resCom_, AppData::RESCOM_MEDAL, 0, f - 42, e - 82 - Util::Easing2(0, 50, 16, n + 13, 80));
      g.SetRenderMode(Graphics::OP_REPL, 255, 0);
    }
  } else {
    if (shine) app.DrawSebShine(g, F(f - 30), F(e - 87), *shine, 0, form.loopCounter_, 1.0f);
    const ScaleScope medals(g, 0.67f);
    DrawFoundBank(g, app.resCom_, AppData::RESCOM_MEDAL, 0, f - 42, e - 82);
    const int32_t font = app.GetMedal() < cost ? AppData::RESCOM_NUM30 : AppData::RESCOM_NUM22;
    app.DrawNumImage(g, font, cost, F(f - 28), F(e - 79), 0, 0);
  }
  app.DrawMedalPoint(g, FieldForm::VIEW_Y, true, false);
  if (waits && !form.snapshot_) {
    auto option = TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY);
    option->Keys(orvel::Canvas::KEY_USER1);
    GameView::AddTouch(g, GameView::ID_DLGSEL, f - 50, e - 101, 40, 40, GameView::VALUE_DUMMY, option);
  }
}

// The lock judge's panel at the foot of the screen: what the lock holds,
// the pips to reach, and the medal button while the die waits or the
// medals open the lock.
void DrawJudgePanel(FieldForm& form, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t d = (GameWidth() - 202) / 2;
  const int32_t e = GameHeight();
  const auto& chip = form.eventChip_;
  const auto event = chip ? FieldChip::GetMapEvent(chip->GetEventId()) : nullptr;
  DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_JUDGE_PANEL, 0, d, e - 56);
  if ((chip && chip->fieldDropItem_) || (event && event->type_ == MapEventData::TYPE_CASKET)) {
    DrawFoundBank(g, app.resCom_, FieldForm::RESCOM_CASKET_LOCK, 1, d + 169, e - 16);
  } else if (event && event->type_ == MapEventData::TYPE_CHARA) {
    const auto& table = app.characters_;
    const int32_t id = event->chara_;
    if (!table.IsNull() && id >= 0 && id < table.Length() && table[id]) {
      Character& chara = *table[id];
      const int32_t frame = form.draw_ / 11 % 2;
      if (chara.talk_ != -1) {
        app.DrawResident(g, d + 177, e - 12, 0, frame, chara);
      } else {
        app.DrawHuman(g, d + 177, e - 12, 3, frame, chara, 0, 0, -1);
      }
    }
  }
  const String caption = event ? event->GetCaption() : MapEventData::GetCaption(MapEventData::TYPE_CASKET);
  g.SetColor(60, 100, 200);
  g.DrawString(GameText::LT(u"『<0>』", caption), F(d + 82), F(e - 48), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  DrawIfFrame(g, app.resField_, FieldForm::RESFIELD_DICE_NUM, form.judgeDiceTerms_ - 1, d + 40, e - 28,
              Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  g.SetColor(30, 30, 30);
  g.DrawString(GameText::LT(u"以上で成功"), F(d + 60), F(e - 25));
  if (form.diceState_ == FieldForm::DICESTATE_KEY || form.diceState_ == FieldForm::DICESTATE_MEDAL) {
    DrawMedalPick(form, g, e);
  }
}

// The thrown face flies to its row of the random-event table and bursts
// there.
void DrawDiceToTable(const FieldForm& form, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t gw = GameWidth(), gh = GameHeight();
  const int32_t x0 = sys::ToInt(form.diceObject_[FieldForm::DICE_X]) + FieldForm::VIEW_X + FieldForm::VIEW_W / 2;
  const int32_t y0 = sys::ToInt(form.diceObject_[FieldForm::DICE_Y]) + FieldForm::VIEW_Y + (gh - 240) / 2 + 155;
  const int32_t tx = form.diceNumber_ <= 2 ? 105 : gw - 105;
  const int32_t ty = gh + sys::Mod(form.diceNumber_, 3) * 23 - 53;
  const int32_t f = form.diceFrame_;
  if (f <= 5) {
    const auto p = Graph::Bezier(x0, y0, sys::ToInt(x0 + 1.25 * (tx - x0)), y0 + (ty - y0) / 2, tx, ty,
                                 Graph::Easing(0, 4096, 6, f, 80));
    const ScaleScope shrink(g, Graph::Easing(1.0f, 0.5f, 6.0f, F(f), 80.0f));
    DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_DICE, form.diceNumber_, p[0], p[1]);
  } else {
    DrawIfFrame(g, app.resEffect_, FieldForm::RESEFFECT_DICE_LAND, (f - 6) / 2 + 4, tx, ty);
  }
}

// The die on the ground under the map's middle with its shadow; while the
// squad picks pips up it lifts a little, sparkles and shows the pick's
// mark.
void DrawDie(const FieldForm& form, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t gh = GameHeight();
  const int32_t bx = FieldForm::VIEW_X + FieldForm::VIEW_W / 2;
  const int32_t by =
      FieldForm::VIEW_Y + (gh - 240) / 2 + (form.eventMode_ == FieldForm::EVENTMODE_JUDGE_DICE ? 167 : 155);
  const float dx = form.diceObject_[FieldForm::DICE_X];
  const float dy = form.diceObject_[FieldForm::DICE_Y];
  const float h = form.diceObject_[FieldForm::DICE_H];
  const int32_t face = form.diceNumber_;
  if (h > 0.0f) {
    const int32_t l = Graph::Easing(255, 0, 20, sys::ToInt(h), 0);
    if (l != 0 && l != 255) {
      g.SetRenderMode(Graphics::OP_ADD, 0, 255 - l);
      DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_DICE, face, sys::ToInt(dx) + bx, sys::ToInt(dy) + by);
      g.SetRenderMode(Graphics::OP_REPL, 255, 0);
    }
  }
  if (form.diceState_ == FieldForm::DICESTATE_FIN) return;
  const bool picks = form.diceState_ == FieldForm::DICESTATE_PICK;
  const int32_t f = form.diceFrame_;
  const int32_t o = picks ? Util::Easing2(0, 3, 6, f - 10, 80) : 0;
  const int32_t x = sys::ToInt(dx + F(bx) - h * h / 50.0f);
  const int32_t y = sys::ToInt(dy + F(by) - h * h / 4.5f - F(o));
  {
    const ScaleScope lift(g, h / 10.0f + 1.0f);
    DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_DICE, face, x, y);
  }
  if (!picks) return;
  DrawIfFrame(g, app.resCom_, AppData::RESCOM_ITEM_USE_SUCCESS, f - 7, x - 1, y - 2);
  if (f >= 2 && f <= 19) {
    int32_t a = Graph::Easing(0, 255, 2, f - 3, 0);
    if (f >= 17) a = Graph::Easing(255, 0, 3, f - 17, 0);
    g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
    DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_PICK_MARK, 0, x, y - 30 - Graph::Easing(0, 5, 2, f - 2, 80),
                  Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    g.SetRenderMode(Graphics::OP_REPL, 255, 0);
  }
}

// The goal's banner spins and grows in, flashes white, and fades after
// 40 frames; the fireworks burst round it.
void DrawGoal(const FieldForm& form, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t cx = FieldForm::VIEW_X + FieldForm::VIEW_W / 2;
  const int32_t cy = FieldForm::VIEW_Y + FieldForm::VIEW_H / 2 + 20;
  const int32_t r = form.resultFrame_;
  const int32_t a = Graph::Easing(255, 0, 5, r - 40, 0);
  if (a > 0) {
    g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
    const float s = Graph::Easing(0.0f, 1.0f, 15.0f, F(r), 80.0f);
    const float turn = F(Graph::Easing(0, 720, 15, r, 0));
    g.PushMatrix(orvel::Matrix::Scale(s, s, 0, 0));
    const sys::ScopeGuard popScale([&g] { g.PopMatrix(); });
    g.PushMatrix(orvel::Matrix::Rotate(turn, 0, 0));
    const sys::ScopeGuard popTurn([&g] { g.PopMatrix(); });
    const auto flash = [&] {
      if (r < 16 || r > 20) return;
      orvel::Seb* wings = FindBank(app.resField_, FieldForm::RESFIELD_GOAL_WINGS);
      if (!wings) return;
      g.SetRenderMode(Graphics::OP_ADD, Util::Easing2(0, 255, 5, r - 15, -80), 255);
      Util::DrawSilhouette(g, cx, cy, *wings, 0, static_cast<int32_t>(0xFFFFFFFFu));
      g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
    };
    if (r >= 15) {
      DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_GOAL_WINGS, 0, cx, cy);
      flash();
    }
    DrawFoundBank(g, app.resField_, FieldForm::RESFIELD_GOAL, 0, cx, cy);
    flash();
  }
  g.SetRenderMode(Graphics::OP_REPL, 255, 0);
  for (const auto& [kind, x, y, frame] : form.resultFireworks_) {
    DrawIfFrame(g, app.resEffect_, FieldForm::RESEFFECT_FIREWORK + kind, frame / 2, cx + x, cy + y);
  }
}

}  // namespace

void FieldForm::_draw(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t gw = GameWidth();
  const int32_t gh = GameHeight();
  VIEW_W = gw - VIEW_X;
  VIEW_H = gh - VIEW_Y - CMDBOX_HEIGHT;
  errLine_ = 3;
  if (!snapshot_) {
    fukidashiVisibleFrame_ = CheckFukidashiVisible() ? std::min(fukidashiVisibleFrame_, INT32_MAX - 1) + 1 : 0;
  }
  // The map, or its shake.
  if (screenEffectType_ == -1) {
    DrawField(g, 0, 0);
  } else {
    DrawShake(*this, g);
  }
  // The sky's light over the map's top.
  g.SetRenderMode(Graphics::OP_ADD, 255, 255);
  for (int32_t k = 0; k * 240 < VIEW_W; ++k) DrawFoundBank(g, app.resField_, RESFIELD_SKY, 0, VIEW_X + k * 240, VIEW_Y);
  g.SetRenderMode(Graphics::OP_REPL, 255, 0);
  // The head-up display layer.
  if (offscreen_ && !offscreen_->IsDisposed() && !offscreen_->IsEmpty() && offscreen_->Image()) {
    g.DrawImage(offscreen_->Image(), 0.0f, 0.0f, 0, 0, gw, gh);
  }
  if (!HidesAuraGauge(*this)) {
    app.DrawAuraGauge(g, VIEW_X, VIEW_Y, false);
    app.DrawTurn(g, VIEW_X, VIEW_Y + 10);
  }
  if (state_ == STATE_START) {
    const int32_t a = Graph::Easing(255, 0, 20, frame_, 0);
    if (a > 0) Darken(g, 0, 0, gw, gh, a);
  }
  // The die of a map event.
  if (state_ == STATE_EVENT && eventMode_ >= EVENTMODE_EVENT_DICE && eventMode_ <= EVENTMODE_TARGET &&
      (Active() || AsksMedalPick())) {
    if (diceState_ == DICESTATE_KEY) {
      DrawFoundBank(g, app.resField_, RESFIELD_TOUCH_BAND, 0, 0, VIEW_Y);
      g.SetColor(255, 255, 255);
      g.DrawString(GameText::LT(u"サイコロをタッチしましょう"), 93.0f, F(VIEW_Y + 4),
                   Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
      if (!snapshot_) GameView::AddTouch(GameView::ID_DLGCMD);
    }
    if (eventMode_ == EVENTMODE_JUDGE_DICE) DrawJudgePanel(*this, g);
    if (eventMode_ != EVENTMODE_JUDGE_DICE && diceState_ == DICESTATE_FIN) DrawDiceToTable(*this, g);
    DrawDie(*this, g);
  }
  if (state_ == STATE_RESULT && result_ == RESULT_GOAL) DrawGoal(*this, g);
  // A tap anywhere reads the notice once it is fully shown.
  if (!noticeText_.IsNull() && GetNoticeAlpha(noticeFrame_) == 255 && !snapshot_) GameView::AddTouch(GameView::ID_DLGCMD);
  // The status panels' overlays, the command box's late icons, its touch
  // areas and, while it chooses a target, the targets' ranges.
  for (const auto& box : app.statusBox_) {
    if (box) box->Draw(g, 0, 0, 2, box->unit_ && box->unit_ == activeUnit_, -1, false);
  }
  CommandBox& box = GetCmdBox();
  box.DrawDelay(g);
  if (!snapshot_) box.AddTouch(g, 0, 0);
  if (box.mode_ == CommandBox::MODE_TARGET) {
    const auto& table = box.targetTable_;
    for (size_t yi = 0; yi < table.size(); ++yi) {
      for (size_t xi = 0; xi < table[yi].size(); ++xi) {
        if (table[yi][xi]) app.DrawTargetRange(g, table[yi][xi], static_cast<int32_t>(xi), static_cast<int32_t>(yi));
      }
    }
  }
}

}  // namespace game
