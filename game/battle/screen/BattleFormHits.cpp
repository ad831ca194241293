// What the hits of an attack leave behind: each target's log and its
// announcements, the damage totals, and a shoot-down with its credit,
// experience, casket and the reinforcement it calls up.

#include <algorithm>

#include "framework/runtime/lang/JString.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/WappenData.h"
#include "game/model/Fighter.h"
#include "game/core/GameConstants.h"

namespace game {

namespace {

// The potence that raises the experience of a shoot-down.
constexpr int32_t kPotenceExp = 38;
// The effect shown with a casket.
constexpr int32_t kEffectCasketShine = 85;

}  // namespace

BattleForm::PassiveUnitLog* BattleForm::GetPassiveUnitLog(const std::shared_ptr<FieldUnit>& unit) {
  return const_cast<PassiveUnitLog*>(std::as_const(*this).GetPassiveUnitLog(unit));
}

const BattleForm::PassiveUnitLog* BattleForm::GetPassiveUnitLog(const std::shared_ptr<FieldUnit>& unit) const {
  if (!unit) return nullptr;
  const size_t n = std::min(passiveUnit_.size(), passiveUnitLog_.size());
  for (size_t i = 0; i < n; ++i) {
    if (passiveUnit_[i] == unit) return &passiveUnitLog_[i];
  }
  return nullptr;
}

void BattleForm::AddPassiveUnitLog(const std::shared_ptr<FieldUnit>& unit, int32_t type, int32_t value,
                                   bool critical, int32_t effective) {
  PassiveUnitLog* log = GetPassiveUnitLog(unit);
  if (!log) return;
  log->push_back({type, value, critical ? 1 : 0, effective, 0});
  // Only a single-target attack announces, and only its first notable record.
  if (!battleTarget_ || battleTarget_->units_.size() != 1 || passiveLogMsg1_) return;
  const char16_t* text = nullptr;
  if (type == PUNITLOGTYPE_SHIELD) {
    text = u"<0>はシールドを展開";
  } else if (type == PUNITLOGTYPE_DAMAGE) {
    if (effective == 0) {
      text = u"<co=128,128,128><0>には通用しない</co>";
    } else if (effective < 90) {
      text = u"<co=255,0,0><0>には効果が低い</co>";
    } else if (effective > 110) {
      text = u"<co=0,0,255><0>の弱点を突いた!!</co>";
    } else {
      // A hit of normal effect ends the announcements of this attack.
      passiveLogMsg1_ = true;
      return;
    }
  }
  if (!text) return;
  passiveLogMsg1_ = true;
  log->back()[PUNITLOG_SHOWMSG] = 1;
  CommandBox::GetInstance().AddScriptMessage(MessageText(text, {MessageName(unit, false)}));
}

int32_t BattleForm::GetTotalDamage(const std::shared_ptr<FieldUnit>& unit) const {
  const PassiveUnitLog* log = GetPassiveUnitLog(unit);
  if (!log) return 0;
  int32_t total = 0;
  for (const auto& record : *log) {
    if (record[PUNITLOG_TYPE] == PUNITLOGTYPE_DAMAGE) total += record[PUNITLOG_VALUE];
  }
  return total;
}

void BattleForm::announceShootDown(const std::shared_ptr<Fighter>& fighter, const std::shared_ptr<FieldUnit>& from,
                                   const std::shared_ptr<FieldUnit>& unit) {
  fighter->CrashMode(state_ == STATE_BATTLE);
  if (!unit) return;
  ShootDown(from, unit);
  AddPassiveUnitLog(unit, PUNITLOGTYPE_CRASH, 0, false, 100);
  CommandBox& box = CommandBox::GetInstance();
  box.AddScriptMessage(MessageText(u"<0>に<co=255,0,0><1></co>のダメージ",
                                   {MessageName(unit, false), orvel::JString::ValueOf(GetTotalDamage(unit))}));
  box.AddScriptMessageWait(20);
  const bool enemy = unit->type_ == FieldUnit::TYPE_ENEMY;
  box.AddScriptMessage(MessageText(enemy ? u"<0>を撃破!!" : u"<co=0,112,192><0></co>は<co=255,0,0>墜落</co>した…",
                                   {MessageName(unit, true)}));
}

void BattleForm::ShootDown(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<FieldUnit>& to) {
  if (from) from->records_[FieldUnit::RECORD_DEFEAT] += 1;
  if (!to || to->type_ != FieldUnit::TYPE_ENEMY) return;
  giveShootDownExp(from, to);
  AppData& app = AppData::GetInstance();
  if (app.Check(GameConstants::FLAG_DROP)) {
    const bool casket = to->isDropedItem_ || rollDrops(from, to);
    const bool falls = to->fighter_ && to->fighter_->GetCrashEffect() == Fighter::CRASHEFF_FALL;
    // A falling unit gets its casket from its crash animation.
    if (casket && !falls) DropCasket(to, to->isDropedRare_);
  }
  const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  if (enemy && !enemy->rear_.empty()) {
    auto next = enemy->rear_.front();
    enemy->rear_.erase(enemy->rear_.begin());
    if (next) {
      next->importantReinforce_ = true;
      enemy->reinforce_.push_back(next);
    }
  }
}

void BattleForm::giveShootDownExp(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<FieldUnit>& to) {
  AppData& app = AppData::GetInstance();
  int32_t exp = to->GetAcquireExp();
  if (field_) field_->defeatEnemies_ += 1;
  if (from && from->fighter_) exp += exp * from->fighter_->PotentNumber(kPotenceExp) / 100;
  // Each wappen raises what the ones before it gave.
  for (const auto& wappen : app.wappenData_) {
    if (wappen && wappen->HasGet()) exp += exp * wappen->exp_ / 100;
  }
  const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  if (enemy) enemy->dropExp_ += exp;
  const auto members = std::count_if(beginMembers_.begin(), beginMembers_.end(),
                                     [](const auto& unit) { return unit && !unit->IsCompanion(); });
  const auto n = static_cast<int32_t>(std::max<std::ptrdiff_t>(members, 1));
  const int32_t level = to->fighter_ ? to->fighter_->GetLevel() : 0;
  const auto mine = groups_.empty() ? nullptr : groups_[GROUP_MY];
  if (!mine) return;
  for (const auto& unit : mine->unitList_) {
    if (!unit || !unit->IsExistFront()) continue;
    const auto& pilot = unit->fighter_ ? unit->fighter_->pilot_ : nullptr;
    unit->acquireExp_ += pilot ? static_cast<int32_t>(pilot->GetExp(exp, level, n)) : exp;
  }
}

void BattleForm::DropCasket(const std::shared_ptr<FieldUnit>& unit, bool rare) {
  if (!unit) return;
  const bool scene = state_ == STATE_BATTLE;
  const bool fast = state_ == STATE_BATTLE_FAST;
  auto body = GetRenderFighter(unit);
  if (!body) body = unit->fighter_;
  if (!body) return;
  const auto view = GetEffectView(unit, false);
  std::array<int32_t, 4> p{};
  if (scene) {
    p = {sys::ToInt(body->x_), sys::ToInt(body->y_), sys::ToInt(body->h_) + 10, body->GetFrontDepth()};
  } else {
    const auto at = GetEffectPosition(unit, false);
    if (!at) return;
    p = *at;
  }
  const bool right = view && view->dir_ == Viewport::DIR_RIGHT;
  const float vx = fast || !view ? 0.0f : view->cameraSpeed_[0] + (right ? 8.0f : -8.0f);
  const auto group = unit->group_.lock();
  const int32_t flag = !scene && group && group->area_ == FieldUnit::AREA_SKY ? 1 : 0;
  AppData& app = AppData::GetInstance();
  app.AddEffectCasket(view, nullptr, p[0], p[1], p[2], p[3] + 200, vx, 0.0f, 16.0f, flag, rare);
  const float turn = fast ? 0.0f : (right ? 45.0f : -45.0f);
  app.AddEffectObject(view, body, kEffectCasketShine, static_cast<float>(p[0]), static_cast<float>(p[1]),
                      static_cast<float>(p[2]), p[3] + 400, scene ? 0 : 4, sys::Array<float>{turn});
}

}  // namespace game
