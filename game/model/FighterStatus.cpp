/*
 * Works out a unit's maximum and current values from its aircraft or creature, its pilot and its
 * enchantments. UpdateStatus rebuilds statusMax_ from zero in a fixed order: base values, a first
 * potence stage, the pilot's share, a second stage, the raises by potence and the overload cut.
 * AddStatus and SubStatus move status_ within the range from GetStatusLimit and can trigger that
 * rebuild; for AP and fuel this range depends on the last one. SetActionInfo stores the context of
 * an action and rebuilds at once.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

using orvel::Graph;

// One row per status id, in id order. The columns are aircraft speck, creature status, default,
// potence command and carry mark, with -1 where a source does not exist. A carry mark of 1, as on
// the first three rows, makes UpdateStatus keep the current value instead of setting it to the new
// maximum.
const std::array<std::array<int32_t, 5>, Fighter::STATUS_END> Fighter::STATUSTABLE = {{
    {AirplaneData::SPECK_AP, CreatureData::STATUS_HP, 0, 3, 1},
    {AirplaneData::SPECK_FUEL, -1, 0, 4, 1},
    {AirplaneData::SPECK_STEALTH, CreatureData::STATUS_STEALTH, 0, 2, 1},
    {AirplaneData::SPECK_SPEED, CreatureData::STATUS_SPEED, 0, 5, 0},
    {AirplaneData::SPECK_MOBILITY, CreatureData::STATUS_MOBILITY, 0, 6, 0},
    {AirplaneData::SPECK_AIM, -1, 0, 7, 0},
    {AirplaneData::SPECK_DEFENSE, CreatureData::STATUS_DEFENSE, 0, 8, 0},
    {-1, -1, 0, -1, 0},
    {-1, CreatureData::STATUS_LUCK, 0, -1, 0},
    {-1, CreatureData::STATUS_ATK_TEC, 0, -1, 0},
    {-1, CreatureData::STATUS_DEF_TEC, 0, -1, 0},
    {AirplaneData::SPECK_TO_AIR, -1, 100, 21, 0},
    {AirplaneData::SPECK_TO_GROUND, -1, 100, 22, 0},
    {AirplaneData::SPECK_HATE, -1, 100, -1, 0},
}};

const std::array<String, Fighter::STATUS_END> Fighter::STATUS_NAMES = {
    String(u"AP"),   String(u"FP"),   String(u"ｽﾃﾙｽ"),    String(u"速度"),    String(u"機動"),
    String(u"命中"), String(u"防御"), String(u"IQ"),      String(u"幸運"),    String(u"攻撃ﾃｸ"),
    String(u"防御ﾃｸ"), String(u"対空"), String(u"対地"), String(u"挑発")};

const std::array<int32_t, 3> Fighter::CRASHFLAGS = {0, 1, 1};
const std::array<int32_t, 5> Fighter::SPEEDTANKREVICE = {100, 75, 50, 25, 0};
const std::array<String, 2> Fighter::BODYSIZENAMES = {String(u"小型"), String(u"大型")};

namespace {

void CheckStatusId(int32_t statusId) {
  if (statusId < 0 || statusId >= Fighter::STATUS_END) throw sys::ArgumentOutOfRangeException(u"statusId");
}

size_t Index(int32_t statusId) { return static_cast<size_t>(statusId); }

// The amount with its sign turned; the most negative int turns into the
// largest one, so a subtraction and an addition never hand it back and forth.
int32_t Turned(int32_t v) { return v == INT32_MIN ? INT32_MAX : -v; }

// A pilot's speed, aim or reaction below 50 counts half as far below it.
int32_t Compress(int32_t v) { return v < 50 ? 50 - (50 - v) / 2 : v; }

}  // namespace

// An aircraft without fuel reads lower here while status_ keeps the full value, so refuelling
// restores it without a rebuild. A stored 120 reads as 60 for speed, 12 for mobility and 30 for
// aim.
int32_t Fighter::GetStatus(int32_t statusId) const {
  CheckStatusId(statusId);
  const int32_t v = status_[Index(statusId)];
  if (!airplane_ || status_[Index(STATUS_FUEL)] > 0) return v;
  switch (statusId) {
    case STATUS_SPEED:
      return v * 50 / 100;
    case STATUS_MOBILITY:
      return v * 10 / 100;
    case STATUS_AIMING:
      return v * 25 / 100;
    default:
      return v;
  }
}

// AP and fuel are bounded by the maximum of the last UpdateStatus, the others by fixed ranges.
// Stealth alone may go below zero.
std::array<int32_t, 2> Fighter::GetStatusLimit(int32_t statusId) const {
  CheckStatusId(statusId);
  if (statusId == STATUS_AP || statusId == STATUS_FUEL) return {0, statusMax_[Index(statusId)]};
  if (statusId == STATUS_STEALTH) return {-100, 100};
  return {0, 999};
}

void Fighter::AddStatus(int32_t statusId, int32_t add, bool update, int32_t /*min*/, int32_t max) {
  CheckStatusId(statusId);
  if (add < 0) {
    SubStatus(statusId, Turned(add), update);
    return;
  }
  if (max == LIMIT_DEFAULT) max = GetStatusLimit(statusId)[1];
  int32_t& value = status_[Index(statusId)];
  // A value already above the cap stays there; it is not pulled down.
  if (value >= max) return;
  value = static_cast<int32_t>(std::min<int64_t>(int64_t{value} + add, max));
  if (update) UpdateStatus(false);
}

// Lowers a value as far as its floor. On an aircraft, AP damage that the floor cuts off goes on to
// the durability: with AP 30, floor 0 and a sub of 50, AP ends at 0 and durability loses 20.
void Fighter::SubStatus(int32_t statusId, int32_t sub, bool update, int32_t min, int32_t /*max*/) {
  CheckStatusId(statusId);
  if (sub < 0) {
    AddStatus(statusId, Turned(sub), update);
    return;
  }
  if (min == LIMIT_DEFAULT) min = GetStatusLimit(statusId)[0];
  int32_t& value = status_[Index(statusId)];
  const int32_t old = value;
  value = static_cast<int32_t>(std::max<int64_t>(int64_t{old} - sub, min));
  // A copy, because value refers into status_: the overflow below is measured on this subtraction
  // alone, whatever UpdateStatus writes there.
  const int32_t now = value;
  if (now != old && update) UpdateStatus(false);
  if (statusId != STATUS_AP || !airplane_) return;
  const int64_t overflow = int64_t{sub} - (int64_t{old} - now);
  if (overflow < 1 || now > min) return;
  reportDurabilityLost();
  airplane_->durability_ = static_cast<int32_t>(std::max<int64_t>(int64_t{airplane_->durability_} - overflow, 0));
}

// Status values are whole numbers, so fractions gather in fuelDecimal_ until they make a point:
// three calls with 0.4 reach 1.2, add 1 and leave 0.2. Negative amounts gather in the same way.
void Fighter::AddFuel(float value) {
  fuelDecimal_ += value;
  // The nudge away from zero absorbs float error: a sum of 0.995 counts as 1 and leaves -0.005,
  // where plain truncation would give 0.
  const float nudged = fuelDecimal_ >= 0 ? fuelDecimal_ + 0.01f : fuelDecimal_ - 0.01f;
  const int32_t whole = sys::ToInt(std::trunc(nudged));
  if (whole == 0) return;
  AddStatus(STATUS_FUEL, whole);
  fuelDecimal_ -= static_cast<float>(whole);
}

// Returns the skills that are effective now but were not in the previous run. With test set the
// values are still rewritten; what is skipped is the announcement and the count.
std::vector<std::shared_ptr<SkillData>> Fighter::UpdateStatus(bool test) {
  if (!airplane_ && !creature_) throw sys::InvalidOperationException(u"the unit has neither aircraft nor creature");
  std::fill(resistEnchant_.begin(), resistEnchant_.end(), 0);
  statusMax_.fill(0);

  const auto copyResist = [this](const sys::Array<int32_t>& row) {
    if (row.IsNull()) return;
    const size_t n = std::min(resistEnchant_.size(), static_cast<size_t>(row.Length()));
    for (size_t i = 0; i < n; ++i) resistEnchant_[i] = row[static_cast<int32_t>(i)];
  };
  for (int32_t i = 0; i < STATUS_END; ++i) {
    const auto& row = STATUSTABLE[Index(i)];
    int32_t& max = statusMax_[Index(i)];
    max = row[STATUSTABLE_DEFAULT];
    if (airplane_) {
      if (row[STATUSTABLE_SPECK] != -1) max = airplane_->GetSpeck(row[STATUSTABLE_SPECK]);
    } else if (row[STATUSTABLE_CREATURE] != -1) {
      max = creature_->GetStatus(row[STATUSTABLE_CREATURE], GetLevel());
    }
  }
  if (airplane_) {
    if (const auto& model = airplane_->GetData()) copyResist(model->resist_);
  } else {
    copyResist(creature_->resist_);
    statusMax_[Index(STATUS_AIMING)] = 100;
  }

  // The previous recomputation's effective skills move to the buffer.
  std::swap(enchantPotenceCheck_, enchantPotenceCheckBuffer_);
  std::fill(enchantPotenceCheck_.begin(), enchantPotenceCheck_.end(), false);
  SkillData::InitPotentValues(enchantPotence_);
  // One copy of the enchantments serves every pass of both stages; the
  // buffer is taken out while in use, so a nested update cannot touch it.
  std::vector<EnchantPtr> enchants;
  enchants.swap(potenceEnchants_);
  enchants.assign(enchants_.begin(), enchants_.end());
  runPotenceStage(SkillData::TIMING_ALWAYS, enchants);

  // The offense stage has not run yet, so whatever it adds cannot reach the pilot's share.
  if (pilot_) {
    Character& pilot = *pilot_;
    // The pilot's value of status k raised by potence command m.
    const auto value = [this, &pilot](int32_t k, int32_t m) {
      // The number is added first and the percent acts on the sum: a pilot value of 40 with +10
      // and 20 percent gives 50 + 10 = 60.
      const int64_t base = int64_t{pilot.GetStatus(k)} + PotentNumber(m);
      return sys::Narrow32(base + PotentPercent(m) * base / 100);
    };
    const int32_t luck = value(Character::STATUS_LUCK, SkillData::CMDID_STATUS_LUCK);
    if (escort_) {
      // With escort_ set, luck replaces the base value and the other statuses get nothing from the
      // pilot.
      statusMax_[Index(STATUS_LUCK)] = luck;
    } else {
      statusMax_[Index(STATUS_SPEED)] += Compress(value(Character::STATUS_SPEED, SkillData::CMDID_STATUS_SPEED));
      statusMax_[Index(STATUS_MOBILITY)] += Compress(value(Character::STATUS_REACT, SkillData::CMDID_STATUS_REACT));
      statusMax_[Index(STATUS_AIMING)] += Compress(value(Character::STATUS_AIM, SkillData::CMDID_STATUS_AIM));
      statusMax_[Index(STATUS_IQ)] += value(Character::STATUS_IQ, SkillData::CMDID_STATUS_IQ);
      statusMax_[Index(STATUS_LUCK)] += luck;
      statusMax_[Index(STATUS_ATK_TEC)] += value(Character::STATUS_ATK_TEC, SkillData::CMDID_STATUS_ATK_TEC);
      statusMax_[Index(STATUS_DEF_TEC)] += value(Character::STATUS_DEF_TEC, SkillData::CMDID_STATUS_DEF_TEC);
    }
  }
  runPotenceStage(SkillData::TIMING_OFFENSE, enchants);
  enchants.clear();
  potenceEnchants_.swap(enchants);

  std::vector<std::shared_ptr<SkillData>> result;
  const auto& skills = AppData::GetInstance().skillData_;
  const size_t n = std::min(enchantPotenceCheck_.size(), enchantPotenceCheckBuffer_.size());
  for (size_t id = 0; id < n; ++id) {
    // The flags are indexed by skill id. One that is set now and clear in the buffer marks a skill
    // that has just taken effect.
    if (!enchantPotenceCheck_[id] || enchantPotenceCheckBuffer_[id]) continue;
    if (!skills.IsNull() && static_cast<int32_t>(id) < skills.Length()) result.push_back(skills[static_cast<int32_t>(id)]);
  }

  for (int32_t i = 0; i < STATUS_END; ++i) {
    const auto& row = STATUSTABLE[Index(i)];
    int32_t& max = statusMax_[Index(i)];
    if (const int32_t m = row[STATUSTABLE_POTENCE]; m != -1) {
      const int64_t raised = int64_t{max} + PotentNumber(m);
      max = sys::Narrow32(raised + raised * PotentPercent(m) / 100);
    }
    // Comes after the raise, so the new current value includes it. AP, fuel and stealth are left
    // alone, or each update would repair and refuel the unit.
    if (row[STATUSTABLE_CARRY] == 0) status_[Index(i)] = max;
  }

  // Resistances: the potence of the bad statuses, then the resistance that
  // repeated enchantments of a kind build up.
  for (int32_t id = 0; id < SkillData::BADENCHANT_MAX && Index(id) < resistEnchant_.size(); ++id) {
    resistEnchant_[Index(id)] += PotentNumber(SkillData::CMDID_RESIST_ENCHANT, id);
  }
  addRepeatResistance();

  if (airplane_ && airplane_->IsWeightOver(false)) {
    // A payload of 0 gives no overload percent rather than a fault.
    const int32_t over = sys::Div(airplane_->GetSpeck(AirplaneData::SPECK_WEIGHT, false) * 100,
                                  airplane_->GetSpeck(AirplaneData::SPECK_PAYLOAD));
    // The cut comes after the raises and so works on the boosted fuel maximum. The percent is
    // rounded down: a weight of 1005 on a payload of 1000 gives 100 and changes nothing, while
    // 1200 gives 120 and passes 20 on.
    if (over >= 101) {
      int32_t& fuel = statusMax_[Index(STATUS_FUEL)];
      fuel = Graph::Easing(fuel, 1, 50, over - 100, 0);
    }
  }
  if (test || result.empty()) return result;
  announcePotence(result);
  if (!stopEnchantPotentCountUp_) countUpPotence(result);
  return result;
}

// Stores first and rebuilds last, so UpdateStatus runs with the whole new context and nothing left
// from the previous action.
void Fighter::SetActionInfo(std::shared_ptr<Parts> arms, int32_t armsCategory, sys::Array<int32_t> cact,
                            std::shared_ptr<SkillData> useSkill, int32_t /*useAuraLevel*/,
                            std::shared_ptr<Fighter> target, int32_t targetArmsCategory, int32_t timing) {
  actInfoArms_ = std::move(arms);
  actInfoArmsCategory_ = armsCategory;
  actInfoCAction_ = std::move(cact);
  actInfoUseSkill_ = std::move(useSkill);
  actInfoTarget_ = target;
  actInfoTargetArmsCategory_ = targetArmsCategory;
  actInfoTiming_ = timing;
  UpdateStatus(false);
}

void Fighter::SetActionInfo() {
  SetActionInfo(nullptr, -1, sys::Array<int32_t>(), nullptr, -1, nullptr, -1, 0);
}

int32_t Fighter::GetDurability() const {
  if (airplane_) return airplane_->durability_;
  return status_[Index(STATUS_AP)];
}

int32_t Fighter::GetLevel() const { return pilot_ ? pilot_->level_ : level_; }

}  // namespace game
