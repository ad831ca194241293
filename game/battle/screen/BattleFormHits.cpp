// Each target's log of the attack's hits, the one announcement a single-
// target attack makes, and the damage totals.

#include <algorithm>
#include <utility>

#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"

namespace game {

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

void BattleForm::AddPassiveUnitLog(const std::shared_ptr<FieldUnit>& unit, int32_t type, int32_t value, bool critical,
                                   int32_t effective) {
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

}  // namespace game
