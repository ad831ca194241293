/*
 * Keeps a status panel's state and draws its bars. Binding a unit snaps the shown values to the
 * fighter's and stops what was running, while starting an effect rewinds its step counter and may
 * add an effect object placed from the panel's current x_. The counters are only set here, so
 * playback relies on the drawing code to advance them.
 */
#include "game/battle/command/StatusBox.h"

#include <array>
#include <cstdint>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/ResourceBanks.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

const std::array<std::array<int32_t, 3>, 4> StatusBox::STATUSSEB = {{
    {AppData::RESFIELD_HP, AppData::RESCOM_NUM_SB_HP1, AppData::RESCOM_NUM_SB_HP2},
    {AppData::RESFIELD_FUEL, AppData::RESCOM_NUM_SB_HP1, AppData::RESCOM_NUM_SB_HP2},
    {AppData::RESFIELD_STEALTH, AppData::RESCOM_NUM_SB_STEALTH1, AppData::RESCOM_NUM_SB_STEALTH2},
    {-1, AppData::RESCOM_NUM_SB_HP1, AppData::RESCOM_NUM_SB_HP2},
}};

// The values are zeroed before Skip because Skip returns early without a fighter and would leave
// the former unit's numbers standing.
void StatusBox::SetUnit(std::shared_ptr<FieldUnit> unit) {
  unit_ = std::move(unit);
  status_ = {};
  Skip();
}

void StatusBox::Skip() {
  effType_ = EFFTYPE_NONE;
  effFrame_ = 0;
  effect_.reset();
  shockFrame_ = -1;
  const auto& fighter = unit_ ? unit_->fighter_ : nullptr;
  if (!fighter) return;
  // The loop stops short of the durability entry, whose -1 in STATUSTABLE is no status id; that
  // value comes from the aircraft, or is 0 without one.
  for (size_t i = 0; i < STATUS_DURABILITY; ++i) status_[i] = fighter->GetStatus(STATUSTABLE[i]);
  status_[STATUS_DURABILITY] = fighter->airplane_ ? fighter->airplane_->durability_ : 0;
}

void StatusBox::ResetPosition() {
  front_ = false;
  x_ = no_ * WIDTH;
}

void StatusBox::Effect(int32_t type, std::shared_ptr<sys::Object> arg) {
  effType_ = type;
  effFrame_ = 0;
  effArg_ = std::move(arg);
  effect_.reset();
  if (type == EFFTYPE_DAMAGE) Shock();
}

// The shorter overload runs first because it drops effect_, which is then filled at the end.
void StatusBox::Effect(int32_t type, std::shared_ptr<sys::Object> arg, int32_t effectId) {
  Effect(type, std::move(arg));
  if (effectId == -1) return;
  AppData& app = AppData::GetInstance();
  std::shared_ptr<Viewport> view;
  const auto bottom = FormManager::GetInstance().GetFormsNum() > 0 ? FormManager::GetInstance().GetForm(0) : nullptr;
  if (bottom && bottom->GetId() == AppData::FORMID_BATTLE) {
    // The view stays null when the bottom form is not the battle.
    if (const auto* battle = dynamic_cast<const BattleForm*>(bottom.get())) view = battle->commandView_[2];
  }
  const auto fighter = unit_ ? unit_->fighter_ : nullptr;
  effect_ = app.AddEffectObject(view, fighter, effectId, x_ + WIDTH / 2, HEIGHT / 2, 0, no_ * 200 + 200000, 4);
}

int32_t StatusBox::GetEffectLength() const {
  // EFFTYPE_NONE is -1 and would index outside the table, so it gets the first length, 15.
  if (effType_ < 0 || effType_ >= EFFTYPE_END) return EFFTYPELENGTH[0];
  return EFFTYPELENGTH[static_cast<size_t>(effType_)];
}

void StatusBox::DrawStatusBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t value, int32_t max, int32_t limit,
                              int32_t statusId) {
  AppData& app = AppData::GetInstance();
  orvel::Seb* bar = FindBank(app.resField_, AppData::RESFIELD_STATUSBAR);
  if (bar == nullptr) return;
  const auto& imgs = app.resField_->img;
  app.DrawSeb(&g, x, y, *bar, imgs, 0, 1000, 1000);
  // Leaves the frame drawn but stops before share would divide by zero.
  if (limit <= 0) return;
  // Shares in per mille, computed wide so that a large value cannot wrap.
  const auto share = [limit](int32_t v) {
    // With a limit of 120, a value of 30 gives 30000 / 120 = 250. Nothing clamps the share, so a
    // value above limit exceeds 1000.
    return static_cast<int32_t>(sys::Div(static_cast<int64_t>(v) * 1000, static_cast<int64_t>(limit)));
  };
  app.DrawSeb(&g, x + 1, y + 1, *bar, imgs, 2, share(max), 1000);
  app.DrawSeb(&g, x + 1, y + 1, *bar, imgs, statusId == -1 ? 3 : 1, share(value), 1000);
}

}  // namespace game
