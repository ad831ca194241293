// The crash of a shot-down unit: the choice of its animation, then frame by
// frame a blast, a falling wreck with scattered explosions and the pilot
// bailing out, or a fade to black, until the unit is dead and an enemy has
// left its group.

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/CreatureData.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Carries a fighter from being shot down to its death. CrashMode picks the effect and enters the
// crash state, which sets crashFrame_ back to 0. Each later call of Crash plays one frame of that
// effect and counts on, until crashEndFrame is reached and the state turns to dead. State and
// counter stay on this fighter, while positions are taken from the fighter the battle screen draws
// for the unit, if there is one.
constexpr int32_t SE_FALL = 17;
constexpr int32_t SE_FADE = 25;
constexpr int32_t SE_EXPLOSION = 16;

// 0..n - 1; 0 for an empty range.
int32_t RandomBelow(int32_t n) { return n > 0 ? Util::Random(n) : 0; }

// Null without a running app or when the battle form has another type; callers test for it.
BattleForm* Battle() {
  AppData* app = AppData::Current();
  return app ? dynamic_cast<BattleForm*>(app->frmBattle_.get()) : nullptr;
}

}  // namespace

int32_t Fighter::GetCrashScale() const { return !airplane_ && creature_ ? creature_->crashScale_ : 100; }

void Fighter::CrashMode(bool isBattleScene) {
  AppData& app = AppData::GetInstance();
  const auto unit = unit_.lock();
  if (unit && app.field_) unit->records_[FieldUnit::RECORD_FALL] = app.field_->battleCount_;
  crashBattleScene_ = isBattleScene;
  if (!airplane_ && creature_) {
    crashEffect_ = creature_->crashEffect_ == -1 ? CRASHEFF_NORMAL : creature_->crashEffect_;
  } else if (unit && unit->GetGroupType() == FieldGroup::TYPE_ENEMY) {
    // Enemy aircraft fall only in the battle scene; other aircraft also fall when the battle
    // screen draws their unit. Otherwise the cheaper fade is enough.
    crashEffect_ = isBattleScene ? CRASHEFF_FALL : CRASHEFF_NORMAL;
  } else {
    const BattleForm* battle = Battle();
    const bool drawn = isBattleScene || (battle && unit && battle->CheckRenderUnit(unit));
    crashEffect_ = drawn ? CRASHEFF_FALL : CRASHEFF_NORMAL;
  }
  // ChangeState resets crashFrame_ and calls InitFukidashi on the unit, so the balloon is set
  // after it.
  ChangeState(STATE_CRASH);
  if (unit) unit->SetFukidashi(AppData::FUKIDASHI_HOGYA);
  // This fall needs no opening sound here, as crashFall plays an explosion from frame 0.
  if (crashEffect_ == CRASHEFF_FALL && isBattleScene) return;
  app.PlaySe(crashEffect_ == CRASHEFF_NORMAL ? SE_FADE : SE_FALL);
}

int32_t Fighter::crashEndFrame() const {
  if (crashEffect_ != CRASHEFF_FALL) return 20;
  // The longer run with a pilot leaves time for the bail-out at frame 10.
  if (airplane_) return pilot_ ? 60 : 30;
  const auto unit = unit_.lock();
  return 30 + (unit && unit->isDropedItem_ ? 17 : 0);
}

bool Fighter::Crash() {
  const auto unit = unit_.lock();
  std::shared_ptr<Fighter> self = weak_from_this().lock();
  Fighter* rf = this;
  auto view = GetViewport();
  if (!crashBattleScene_) {
    if (BattleForm* battle = Battle(); battle && unit) {
      if (const auto drawn = battle->GetRenderFighter(unit)) {
        rf = drawn.get();
      }
      view = battle->GetEffectView(unit);
    }
  }
  // Tested before drawing: with an end frame of 20, frames 0 to 19 are played and the 21st call
  // returns true.
  if (crashFrame_ == crashEndFrame()) {
    // Entering the dead state counts the shoot-down through the unit's group and its leader, so it
    // must happen before the unit is removed from that group.
    ChangeState(STATE_DEAD);
    if (unit && unit->type_ == FieldUnit::TYPE_ENEMY) {
      if (const auto group = unit->group_.lock()) group->RemoveUnit(unit);
    }
    return true;
  }
  switch (crashEffect_) {
    case CRASHEFF_EXPLOSION:
      crashExplosion(*rf, view, self);
      break;
    case CRASHEFF_FALL:
      crashFall(*rf, view, unit);
      break;
    case CRASHEFF_NORMAL:
      crashFade(crashFrame_);
      break;
    default:
      break;
  }
  crashFrame_ += 1;
  return false;
}

void Fighter::crashExplosion(Fighter& rf, const std::shared_ptr<Viewport>& view,
                             const std::shared_ptr<Fighter>& self) {
  AppData& app = AppData::GetInstance();
  // The body is still there on the frame the blast starts and is hidden from the next one.
  if (crashFrame_ == 1) visible_ = false;
  if (crashFrame_ != 0) return;
  if (self) {
    app.ClearEffect3D(self);
    app.ClearEffectObjects(self);
  }
  const auto r = rf.GetRenderRect();
  const float x = static_cast<float>(r[0] + sys::ToInt(rf.x_) + r[2] / 2);
  const float y = static_cast<float>(sys::ToInt(rf.y_));
  const float h = static_cast<float>(sys::ToInt(rf.h_));
  const auto effect = app.AddEffectObject(view, self, EffectData::ID_EXPLOSION, x, y, h, rf.GetFrontDepth() + 1000,
                                          EffectData::FLAG_REF_ONLY, sys::Array<float>({90.0f}), GetCrashScale());
  if (!crashBattleScene_) return;
  // In the battle scene the blast drifts on with the unit's horizontal speed.
  effect->param_[Effect::PARAM_VX] = GetMoveVector()[0];
  effect->resistance_ = 150;
  if (view) view->SetShake(3);
}

void Fighter::crashFall(Fighter& rf, const std::shared_ptr<Viewport>& view, const std::shared_ptr<FieldUnit>& unit) {
  AppData& app = AppData::GetInstance();
  if (airplane_ && crashFrame_ < 10) {
    float a = std::fmod(rf.rotate_, 360.0f);
    // fmod keeps the sign, so -30 becomes 330 before it is compared.
    if (a < 0) a += 360;
    if (rf.dir_ == DIR_LEFT) {
      if (a > 260) rf.rotate_ -= 1;
    } else if (a <= 99) {
      rf.rotate_ += 1;
    }
  }
  if ((crashFrame_ % 15 == 0 || crashFrame_ % 15 == 5) && alpha_ > 0) {
    const auto r = rf.GetRenderRect();
    const int32_t w = r[2], hh = r[3];
    // Bigger wrecks burst more. An 80 by 60 rectangle gives (480000 - 200000) / 4000 + 100 = 170:
    // one explosion for certain and a second with a chance of 70 percent. The 64-bit product keeps
    // large rectangles from overflowing.
    int64_t t = (static_cast<int64_t>(w) * hh * 100 - 200000) / 4000 + 100;
    if (RandomBelow(100) < t % 100) t += 100;
    const int64_t count = t < 100 ? 0 : t / 100;
    for (int64_t k = 0; k < count; ++k) {
      // Stays within the middle three fifths: for w = 80 the offset is 16 to 63.
      const int32_t x = r[0] + sys::ToInt(rf.x_) + w / 5 + RandomBelow(w - 2 * (w / 5));
      const int32_t h = sys::ToInt(rf.h_) - hh / 4 - r[1] - RandomBelow(hh / 2);
      app.AddEffectExplosionL(view, nullptr, x, sys::ToInt(rf.y_), h, rf.GetFrontDepth() + 1000,
                              -static_cast<int32_t>(k));
    }
    app.PlaySe(SE_EXPLOSION);
  }
  if (crashFrame_ == 10 && pilot_ && !escort_) {
    if (unit && unit->GetGroupType() == FieldGroup::TYPE_MY) {
      const auto hp = rf.GetHeadPosition().value_or(std::array<int32_t, 2>{0, 0});
      const auto u = rf.GetUpVector();
      const auto f = rf.GetFrontVector();
      const auto m = rf.GetMoveVector();
      const int32_t x = sys::ToInt(8 * u[0] + rf.x_ + static_cast<float>(hp[0]) + 6 * f[0]);
      const int32_t y = sys::ToInt(rf.y_);
      // Height grows upwards while the head position is measured down the image, hence the minus
      // sign.
      const int32_t h = sys::ToInt(8 * u[2] + rf.h_ - static_cast<float>(hp[1]) + 6 * f[2]);
      app.AddEffectEscape(view, pilot_, x, y, h, 8 * u[0] + m[0], m[1], 8 * u[2] + m[2], y * 200,
                          sys::ToInt(rotate_ - static_cast<float>(GetBaseRotate())), rf.dir_ == DIR_LEFT);
      // The escape effect now shows the pilot, so the wreck must stop drawing him.
      rf.pilotVisible_ = false;
    }
    if (airplane_ && unit && unit->isDropedItem_) dropCasket(unit);
  }
  if (!airplane_ && creature_) {
    // Without a pilot g reaches 0 at frame 20, where the fade starts and the item falls.
    const int32_t g = crashFrame_ - (pilot_ ? 60 : 30) + 10;
    if (g >= 0) crashFade(g);
    if (g == 0 && unit && unit->isDropedItem_) dropCasket(unit);
  }
}

void Fighter::crashFade(int32_t frame) {
  // Green and blue run out in 4 frames and red in 8, so the silhouette goes from white through red
  // to black. It is set anew on each call, which keeps its short length of 2 from ending it.
  const auto e = [frame](int32_t n) { return orvel::Graph::Easing(255, 0, n, frame - 2, -80); };
  SetSilhouette(orvel::Graphics::GetColorOfRGB(e(8), e(4), e(4)), 2);
  alpha_ = orvel::Graph::Easing(255, 0, 10, frame, -80);
}

void Fighter::dropCasket(const std::shared_ptr<FieldUnit>& unit) {
  if (BattleForm* battle = Battle()) battle->DropCasket(unit, unit->isDropedRare_);
}

}  // namespace game
