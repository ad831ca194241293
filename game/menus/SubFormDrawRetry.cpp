// The offer to continue a lost battle for medals (a band with the
// squadron's pilots, the cost and a pulsing button, then the medals rising
// one after another as they are paid), the one-line notice banner that
// carries it in its battle form, and the repair's small scene.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

namespace {
namespace drawretry {

using orvel::Graphics;

// Sprite set 24 of the bodies: the small standing figures.
constexpr int32_t kPilotFigure = AppData::RESBODY_BUSTUP_MINI;
// The medal counter's line while the battle fights, and otherwise.
constexpr int32_t kCounterTopBattle = 0;
constexpr int32_t kCounterTopOther = 54;
// A balloon shown past its entrance, which the offer bobs itself.
constexpr int32_t kBalloonShown = 16;

float F(int32_t v) { return static_cast<float>(v); }

// The set is dereferenced only after FindBank has found the sprite bank in it. drawRepairFinish
// relies on this, since it hands over an empty set when its page has no scene.
void DrawBank(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t x, int32_t y, int32_t seb,
              int32_t frame) {
  if (FindBank(set, seb) != nullptr) set->DrawSeb(g, F(x), F(y), seb, frame);
}

// A continue mark moved on by one frame and drawn at its frame.
void DrawPushMark(Graphics& g, int32_t x, int32_t y, int32_t seb) {
  const auto& com = AppData::GetInstance().resCom_;
  orvel::Seb* mark = FindBank(com, seb);
  if (mark == nullptr) return;
  // The running frame lives in the bank itself, not in the form, so drawing the same mark twice in
  // one pass would play it at double speed.
  mark->Frame();
  com->DrawSeb(g, F(x), F(y), seb, mark->GetCurFrame());
}

// The battle screen's state, -1 without one.
int32_t BattleState() {
  // The cast gives null both when there is no battle form and when the form is of another class,
  // so either case reads as -1.
  const auto* battle = dynamic_cast<const BattleForm*>(AppData::GetInstance().frmBattle_.get());
  return battle != nullptr ? battle->state_ : -1;
}

// The pilots of the fighting (not escorted) units of the player's group.
std::vector<std::shared_ptr<Character>> SquadronPilots() {
  std::vector<std::shared_ptr<Character>> pilots;
  const auto& field = AppData::GetInstance().field_;
  if (!field || !field->myGroup_) return pilots;
  for (const auto& unit : field->myGroup_->units_) {
    // Unit, fighter and pilot are tested in that order, so the returned list holds no null and
    // DrawRetryButton can dereference its entries directly.
    if (!unit || unit->IsEscort() || !unit->fighter_ || !unit->fighter_->pilot_) continue;
    pilots.push_back(unit->fighter_->pilot_);
  }
  return pilots;
}

}  // namespace drawretry
}  // namespace

// A useFrame of -1 means the offer is still open: the button pulses, the cost is shown and a touch
// is registered. Any other value is the frame of the payment, where the rising medals take the
// place of the cost and no touch is added.
void SubFormDrawing::DrawRetryButton(orvel::Graphics& g, int32_t x, int32_t y, int32_t useFrame) {
  using namespace drawretry;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const bool waiting = useFrame == -1;
  const int32_t cost = AppData::GetRetryCost();

  g.FillRect(0, F(y - 25), F(view.GetGameWidth()), 50, Graphics::GetColorOfRGB(0, 0, 0, 128));
  const bool pressed = waiting && view.CheckTouch(GameView::ID_DLGSEL, GameView::VALUE_DUMMY);
  {
    if (pressed) g.SetBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 128);
    // The guard ends the whitening at the closing brace of this block, so the button, pilots and
    // cost flash while the balloon and the medal counter below keep their colours.
    const sys::ScopeGuard unwhiten([&g, pressed] {
      if (pressed) g.SetBlendMode(Graphics::BLEND_NONE, 0);
    });
    {
      g.PushMatrix(orvel::Matrix::ScaleTemporary(0.5f, 0.5f));
      const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
      // Each picture stays for 3 counts, so the pulse repeats every 18: counts 0 to 2 give frame
      // 0, 15 to 17 give frame 5, and 18 is back at 0. A pressed button rests on frame 0.
      DrawBank(g, app.resField_, x, y - 1, RESFIELD_RETRY, pressed ? 0 : sys::Mod(s.loopCounter_ / 3, 6));
    }
    const auto pilots = SquadronPilots();
    const auto n = static_cast<int32_t>(pilots.size());
    for (int32_t i = 0; i < n; ++i) {
      // The row is centred on x with 8 points between figures: three pilots stand at x - 8, x and
      // x + 8, two at x - 4 and x + 4.
      app.DrawHuman(g, x + 8 * i - 4 * (n - 1), y - 2, kPilotFigure, 0, *pilots[static_cast<size_t>(i)], 0, 0, -1);
    }
    g.PushMatrix(orvel::Matrix::ScaleTemporary(0.67f, 0.67f));
    const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
    if (waiting) {
      DrawBank(g, app.resCom_, x - 12, y - 1, AppData::RESCOM_MEDAL, 0);
      // The price changes its digits when the player has fewer medals than it asks; having exactly
      // the cost still counts as enough.
      const int32_t font = app.GetMedal() < cost ? AppData::RESCOM_NUM30 : AppData::RESCOM_NUM22;
      app.DrawNumImage(g, font, cost, F(x + 1), F(y + 2), 0, 0);
    } else if (FindBank(app.resCom_, AppData::RESCOM_MEDAL) != nullptr) {
      // Each medal rises and fades 2 frames after the one before it.
      const int32_t f = useFrame - 12;
      for (int32_t i = 0; i < cost; ++i) {
        const int32_t step = f - 2 * i;
        // A medal is visible for steps -13 to 2. The first has step -12 at useFrame 0 and is last
        // drawn at 14; the second runs from useFrame 1 to 16, and every further one ends 2 frames
        // later.
        if (step < -13 || step > 2) continue;
        const int32_t lift = Util::Easing2(0, 50, 16, step + 13, 80);
        const int32_t alpha = orvel::Graph::Easing(255, 0, 3, step, 0);
        // The two weights add up to 255, so the background returns as the medal fades. The mode is
        // reset after the medal because the next one may still be opaque.
        if (alpha < 255) g.SetRenderMode(Graphics::OP_ADD, alpha, 255 - alpha);
        app.resCom_->DrawSeb(g, F(x - 12), F(y - 1 - lift), AppData::RESCOM_MEDAL, 0);
        if (alpha < 255) g.SetRenderMode();
      }
    }
  }

  if (waiting) {
    const int32_t bob = sys::Mod(s.loopCounter_ / 4, 2);
    app.DrawFukidashi(g, F(x), F(y - 18 - bob), AppData::FUKIDASHI_CONTINUE, kBalloonShown);
    auto opt = orvel::TouchOption::Create(orvel::TouchOption::FLAG_MAX_PRIORITY);
    opt->Keys(orvel::Canvas::KEY_USER1);
    // The id and value must match those given to CheckTouch above, or the button would not whiten
    // under the finger.
    GameView::AddTouch(g, GameView::ID_DLGSEL, x - 20, y - 20, 40, 40, GameView::VALUE_DUMMY, opt);
  }

  g.PushOrigin(0, 0, false);
  const sys::ScopeGuard popOrigin([&g] { g.PopOrigin(); });
  app.DrawMedalPoint(g, BattleState() == BattleForm::STATE_BATTLE ? kCounterTopBattle : kCounterTopOther, true, false);
}

void SubFormDrawing::drawNotice(orvel::Graphics& g) {
  using namespace drawretry;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const bool battle = s.arg2_ == 1;
  int32_t y0 = 0;
  // The rest of the banner is measured from this line: 30 during the fight, 10 in the battle form
  // otherwise, and 0 for the plain notice.
  if (battle) y0 = BattleState() == BattleForm::STATE_BATTLE ? 30 : 10;
  DrawBank(g, app.resField_, 120, y0, RESFIELD_MSGBOX, s.arg1_);
  // The message in white with a black shadow on three sides.
  g.SetColor(0, 0, 0);
  g.DrawString(s.text_, 121, F(y0 - 7), Graphics::ANCHOR_CENTER);
  g.DrawString(s.text_, 121, F(y0 - 6), Graphics::ANCHOR_CENTER);
  g.DrawString(s.text_, 120, F(y0 - 6), Graphics::ANCHOR_CENTER);
  g.SetColor(255, 255, 255);
  // The white text comes last so that it covers the black copies, which lie one point to the
  // right, below and diagonally.
  g.DrawString(s.text_, 120, F(y0 - 7), Graphics::ANCHOR_CENTER);
  if (s.mode_ == 0) {
    DrawPushMark(g, 210, y0 + 6, RESCOM_PUSH2);
    if (battle) {
      // The battle form takes taps on the banner's own strip, apart from the medal button above
      // it; the plain notice registers its command without a rectangle.
      GameView::AddTouch(g, GameView::ID_DLGCMD, 20, y0 - 14, 200, 28, 0);
    } else {
      GameView::AddTouch(GameView::ID_DLGCMD);
    }
  }
  // Mode 1 is the payment, which is driven by frame_. In other modes -1 keeps the offer open.
  if (battle) DrawRetryButton(g, 120, y0 - 57, s.mode_ == 1 ? s.frame_ : -1);
}

void SubFormDrawing::drawRepairFinish(orvel::Graphics& g) {
  using namespace drawretry;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // Drawn only on top, and not before the common pictures are loaded.
  if (!AppData::IsTopForm(&s) || !app.resCom_) return;
  app.DrawWindow(g, 200, 170, 0, GameText::LT(u"機体の修理"));
  app.DrawBox(g, 25, 54, 212, 183);
  std::shared_ptr<orvel::ResourceManager> scene;
  // The page picks an event id and the id picks a loaded set. If either index is out of range the
  // scene stays null and its sprites are left out.
  if (!s.eventIds_.IsNull() && s.page_ >= 0 && s.page_ < s.eventIds_.Length()) {
    const int32_t id = s.eventIds_[s.page_];
    if (id >= 0 && static_cast<size_t>(id) < s.resEvents_.size()) scene = s.resEvents_[static_cast<size_t>(id)];
  }
  DrawBank(g, scene, 29, 58, 0, 0);
  const Airplane* plane = s.airplane_.get();
  if (plane != nullptr) {
    g.PushClip(30, 59, 177, 78);
    const sys::ScopeGuard popClip([&g] { g.PopClip(); });
    app.DrawAirplane(g, 120, 124, 0, 2, s.airplane_, 0, nullptr, 3, 100, 1, 0, false);
  }
  if (s.mode_ == 0 && s.frame_ >= 8) {
    // The effect starts at frame_ 8 and holds each picture for 2 frames: 8 and 9 give 0, 10 gives
    // 1. It plays once, as nothing is drawn after its last picture.
    const int32_t frame = (s.frame_ - 8) / 2;
    if (orvel::Seb* effect = FindBank(app.resEffect_, AppData::RESEFFECT_POWUP)) {
      if (frame < effect->GetMaxFrame()) app.resEffect_->DrawSeb(g, 120, 104, AppData::RESEFFECT_POWUP, frame);
    }
  }
  int32_t figureFrame = 0;
  if (s.mode_ == 2) {
    // The figures move only in mode 2. Both use the frame worked out from bank 2, and they stand
    // on frame 0 until then.
    if (orvel::Seb* figure = FindBank(scene, 2)) figureFrame = sys::Mod(s.frame_ + 20, figure->GetMaxFrame());
  }
  DrawBank(g, scene, 60, 136, 2, figureFrame);
  DrawBank(g, scene, 180, 136, 3, figureFrame);
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawString(GameText::LT(u"耐久度"), 70, 146);
  if (plane != nullptr) {
    const int32_t durability = plane->durability_;
    // Exactly 30 percent is not yet low: with a maximum of 150 the limit is 45, so 44 changes the
    // digits and 45 does not.
    const bool low = durability < plane->GetDurabilityMax(true) * 30 / 100;
    app.DrawNumImage(g, low ? RESCOM_NUM_DURABILITY2 : RESCOM_NUM_DURABILITY1, durability, 170, 146, 0,
                     Graphics::ANCHOR_RIGHT);
    app.DrawDurabilityGauge(g, 60, 162, 120, *plane);
  }
  if (s.mode_ == 2) {
    g.SetColor(37, 35, 54);
    g.DrawString(GameText::LT(u"修理が完了しました!!"), 120, 187, Graphics::ANCHOR_CENTER);
  }
  if (s.switch1_) DrawPushMark(g, 203, 201, RESCOM_PUSH);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

}  // namespace game
