// The passive effects of a battle unit: the pass that collects the sources
// of a recomputation (enchantments, abilities, equipment, special effects of
// the aircraft and the weapon, the skill in use) and the family that checks
// a source's terms and adds its commands to the accumulators. The notice
// of newly effective skills to the battle or field screen stands beside
// the field screen, in game/sortie/FighterPotenceNotice.cpp.

#include <algorithm>
#include <cstdint>

#include "engine/sys/IntMath.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Lets a null array be treated as an empty one, so loops over optional data need no test of their
// own.
template <class T>
int32_t LengthOf(const sys::Array<T>& a) {
  return a.IsNull() ? 0 : a.Length();
}

// An index out of range yields a default value: null for pointers, 0 for numbers, an empty handle
// for nested arrays. Callers rely on this to pass on absent term rows.
template <class T>
T ArrayAt(const sys::Array<T>& a, int32_t i) {
  return i >= 0 && i < LengthOf(a) ? a[i] : T{};
}

template <class T>
int32_t VectorAt(const std::vector<T>& v, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? static_cast<int32_t>(v[static_cast<size_t>(i)]) : 0;
}

std::shared_ptr<SkillData> SkillAt(int32_t id) {
  const AppData* app = AppData::Current();
  return app ? ArrayAt(app->skillData_, id) : nullptr;
}

// The pilot's level of the skill; `none` without pilot or skill levels.
int32_t PilotSkillLevel(const Character* pilot, int32_t skillId, int32_t none) {
  // The fallback covers only a missing pilot or an empty level array. With levels present, an id
  // beyond them gives 0, whatever the fallback is.
  if (!pilot || LengthOf(pilot->skillLevel_) == 0) return none;
  return ArrayAt(pilot->skillLevel_, skillId);
}

}  // namespace

// --- what potence reads of the unit ---------------------------------------------

int32_t Fighter::PotentIq() const { return status_[static_cast<size_t>(STATUS_IQ)]; }

int32_t Fighter::PotentStatus(int32_t statusId) const {
  return statusId >= 0 && statusId < STATUS_END ? status_[static_cast<size_t>(statusId)] : 0;
}

int32_t Fighter::PotentStatusMax(int32_t statusId) const {
  return statusId >= 0 && statusId < STATUS_END ? statusMax_[static_cast<size_t>(statusId)] : 0;
}

std::optional<int32_t> Fighter::PotentArmsSpeck(int32_t speckId) const {
  // Having no weapon is reported as an empty optional, which keeps it apart from a weapon whose
  // value is 0.
  if (!actInfoArms_) return std::nullopt;
  return actInfoArms_->GetSpeck(speckId);
}

int32_t Fighter::PotentResistEnchant(int32_t index) const { return VectorAt(resistEnchant_, index); }

int32_t Fighter::PotentBadEnchantRatio(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(badEnchantRatio_.size())
             ? badEnchantRatio_[static_cast<size_t>(index)]
             : 0;
}

int32_t Fighter::PotentNumber(int32_t cmdId, int32_t row) const {
  // Reads back what the CalcPotence family has accumulated for a command. An unknown command or
  // row reads as 0, the same as one that nothing has touched.
  const auto value = ArrayAt(enchantPotence_, cmdId);
  if (!value || row < 0 || row >= LengthOf(value->data_)) return 0;
  return value->GetNumber(row);
}

int32_t Fighter::PotentPercent(int32_t cmdId, int32_t row) const {
  const auto value = ArrayAt(enchantPotence_, cmdId);
  if (!value || row < 0 || row >= LengthOf(value->data_)) return 0;
  return value->GetPercent(row);
}

// Tells whether updatePotence has already applied this skill. An id outside the table is never
// marked, so it always reads as not applied.
bool Fighter::CheckSkillPotence(const SkillData& skill) const {
  const int32_t id = skill.id_;
  return id >= 0 && static_cast<size_t>(id) < enchantPotenceCheck_.size() &&
         enchantPotenceCheck_[static_cast<size_t>(id)];
}

// --- applying a source ---------------------------------------------------------------

bool Fighter::CalcPotence(const Fighter* fighter, const PotentValues& values, int32_t termTiming,
                          const PotentTerms& termsUnit, const PotentTerms& termsTarget, const PotentTable& potence,
                          int32_t value, bool use, const ItemData* item) {
  // For sources that are not skills: no skill is passed on, and the intelligence is that of the
  // unit given as source, or 0 without one.
  const int32_t iq = fighter ? fighter->PotentIq() : 0;
  return CalcPotence(fighter, values, nullptr, termTiming, termsUnit, termsTarget, potence, value, iq, use, item);
}

bool Fighter::CalcPotence(const Fighter* fighter, const PotentValues& values, const SkillData* skill,
                          int32_t termTiming, const PotentTerms& termsUnit, const PotentTerms& termsTarget,
                          const PotentTable& potence, int32_t value, int32_t iq, bool use, const ItemData* item) {
  // Tested before the terms, and again in the innermost overload because equipment calls that one
  // directly.
  if (!canTakePotence()) return false;
  // The target is held weakly and may be gone by now; the lock keeps it alive during the check, or
  // passes null.
  const auto target = actInfoTarget_.lock();
  // Only a result of exactly 1 lets the source through; other results leave the accumulators
  // untouched.
  if (SkillData::CheckTermPotence(this, termsUnit, actInfoArmsCategory_, target.get(), termsTarget,
                                  actInfoTargetArmsCategory_, actInfoTiming_, termTiming) != 1) {
    return false;
  }
  return CalcPotence(fighter, values, skill, potence, value, iq, use, item);
}

bool Fighter::CalcPotence(const Fighter* fighter, const PotentValues& values, const SkillData& skill,
                          int32_t skillLevel, int32_t useAuraLevel, int32_t iq, bool use, const ItemData* item) {
  // A skill has two sets of terms and commands: one for the moment it is used, one for while it
  // lies on the unit as an enchantment or ability. The flag must select both from the same set.
  const sys::Array<PotentTerms>& terms = use ? skill.usePotentTerms_ : skill.enchantPotentTerms_;
  const PotentTable& table = use ? skill.usePotence_ : skill.enchantPotence_;
  const int32_t termTiming = use ? -1 : skill.enchantPotentTiming_;
  // The limit applies to lasting effects only, and -1 means none. With a limit of 2, counts 0 and
  // 1 still apply and count 2 is refused. countUpPotence raises the count, not this method.
  if (!use && skill.enchantPotentMax_ != -1 && VectorAt(enchantPotenceCount_, skill.id_) >= skill.enchantPotentMax_) {
    return false;
  }
  const int32_t value = skill.GetValue(fighter, item, skillLevel, useAuraLevel, iq);
  // The first row of terms is for this unit, the second for its target. Either may be absent and
  // then goes on as an empty handle.
  return CalcPotence(fighter, values, &skill, termTiming, ArrayAt(terms, 0), ArrayAt(terms, 1), table, value, iq, use,
                     item);
}

bool Fighter::CalcPotence(const Fighter* fighter, const PotentValues& values, const SkillData& skill,
                          int32_t skillLevel, int32_t useAuraLevel, bool use, const ItemData* item) {
  return CalcPotence(fighter, values, skill, skillLevel, useAuraLevel, fighter ? fighter->PotentIq() : 0, use, item);
}

// Carries out the command table without looking at terms. True means the source was taken, even if
// each of its entries was skipped, so callers count sources and not changed values.
bool Fighter::CalcPotence(const Fighter* fighter, const PotentValues& values, const SkillData* skill,
                          const PotentTable& potence, int32_t value, int32_t iq, bool /*use*/, const ItemData* item) {
  if (!canTakePotence()) return false;
  for (int32_t i = 0; i < LengthOf(potence); ++i) {
    const auto& entry = potence[i];
    // Column 0 of an entry yields the command id, which picks the accumulator. An entry that
    // yields no value is skipped, and the rest of the table still runs.
    const auto head = SkillData::GetPotentValue(fighter, iq, entry, 0, skill, value, item);
    if (!head) continue;
    const int32_t cmd = (*head)[0];
    const auto accumulator = ArrayAt(values, cmd);
    if (!accumulator || cmd < 0 || cmd >= SkillData::CMDID_END) continue;
    auto v = SkillData::GetPotentValue(fighter, iq, entry, 1, skill, value, item);
    if (!v) continue;
    int32_t row = 0;
    // Double commands carry the row in column 1 and their value in column 2. Other commands have
    // the value in column 1 and write to row 0.
    if (SkillData::CheckCommand(cmd, SkillData::CMDFLAG_DOUBLE)) {
      row = (*v)[0];
      v = SkillData::GetPotentValue(fighter, iq, entry, 2, skill, value, item);
      if (!v) continue;
    }
    // A table naming a row the accumulator lacks changes nothing.
    if (row < 0 || row >= LengthOf(accumulator->data_)) continue;
    std::array<int32_t, 2> pair = *v;
    // Value-only commands have no percent part, so both halves are folded into the first: {10, 5}
    // becomes {15, 0}.
    if (SkillData::CheckCommand(cmd, SkillData::CMDFLAG_VALUE_ONLY)) pair = {pair[0] + pair[1], 0};
    // Additive commands go through AddValue and the others through SetValue. For the latter the
    // order of the sources in updatePotence can matter.
    if (SkillData::CheckCommand(cmd, SkillData::CMDFLAG_ADDITION)) {
      accumulator->AddValue(row, pair);
    } else {
      accumulator->SetValue(row, pair);
    }
  }
  return true;
}

// --- the pass over the sources -------------------------------------------------------

int32_t Fighter::updatePotence(bool all, int32_t timing, const std::vector<EnchantPtr>& enchants) {
  // Counts the sources applied in this pass; runPotenceStage stops repeating once it is 0.
  int32_t count = 0;
  const auto& values = enchantPotence_;
  // The mark keeps a skill from being applied twice, be it by a later pass or by another source of
  // the same skill. It is set only after success, so a skill whose terms failed is tried again.
  const auto mark = [this](const SkillData& skill) {
    if (skill.id_ >= 0 && static_cast<size_t>(skill.id_) < enchantPotenceCheck_.size()) {
      enchantPotenceCheck_[static_cast<size_t>(skill.id_)] = true;
    }
  };

  // Enchantments, as they stood when the update began.
  for (const auto& enchant : enchants) {
    if (enchant->itemId_ != -1 && enchant->skillId_ == -1) {
      // Item effects have no mark to stop a repetition, so they run only in the full pass. The
      // same holds for equipment, aircraft effects and weapon effects below.
      if (!all) continue;
      const auto item = enchant->GetItem();
      if (!item) continue;
      if (CalcPotence(this, values, item->lunchPotentTiming_, ArrayAt(item->lunchPotentTerms_, 0),
                      ArrayAt(item->lunchPotentTerms_, 1), item->lunchPotence_, enchant->value_, false, item.get())) {
        ++count;
      }
      continue;
    }
    // Enchantments with a skill belong to the offense timing alone. Of several with the same
    // skill, the first whose terms hold takes effect and the rest are passed over.
    if (timing != SkillData::TIMING_OFFENSE) continue;
    const auto skill = enchant->GetSkill();
    if (!skill || CheckSkillPotence(*skill)) continue;
    const auto from = enchant->from_.lock();
    const auto item = enchant->GetItem();
    // Level, aura level and intelligence were stored in the enchantment, so they are still known
    // when the unit that cast it no longer exists and the source is null.
    if (CalcPotence(from.get(), values, *skill, enchant->level_, enchant->useAuraLevel_, enchant->iq_, false,
                    item.get())) {
      mark(*skill);
      ++count;
    }
  }

  // Abilities: their enchant potence, at the pilot's level.
  for (const int32_t id : abilities_) {
    const auto skill = SkillAt(id);
    if (!skill || CheckSkillPotence(*skill)) continue;
    // Without a pilot or levels an ability counts at level 0. Abilities are tried at each timing,
    // unlike the skill enchantments above.
    const int32_t level = PilotSkillLevel(pilot_.get(), id, 0);
    if (CalcPotence(this, values, *skill, level, -1, false, nullptr)) {
      mark(*skill);
      ++count;
    }
  }

  if (all && pilot_) {
    const auto& equips = pilot_->equips_;
    for (int32_t i = 0; i < LengthOf(equips); ++i) {
      const auto& equip = equips[i];
      const auto data = equip ? equip->GetData() : nullptr;
      if (!data || LengthOf(data->equipPotence_) == 0) continue;
      // Equipment goes straight to the overload without terms, so its commands run whenever the
      // unit can take potence at all.
      if (CalcPotence(this, values, nullptr, data->equipPotence_, 0, 0, false, data.get())) ++count;
    }
  }

  const AppData* app = AppData::Current();
  const auto effectRecord = [app](int32_t id) -> std::shared_ptr<SpecialEffectData> {
    if (!app) return nullptr;
    const auto record = ArrayAt(app->specialEffectData_, id);
    // An effect without commands is dropped here, so it is neither applied nor counted.
    return record && LengthOf(record->potence_) > 0 ? record : nullptr;
  };
  const auto applyEffect = [&](const SpecialEffectData& record, int32_t value) {
    if (CalcPotence(this, values, record.potentTiming_, ArrayAt(record.potentTerms_, 0),
                    ArrayAt(record.potentTerms_, 1), record.potence_, value, false, nullptr)) {
      ++count;
    }
  };

  if (all && airplane_) {
    const auto table = airplane_->GetSpecialEffect();
    // The position in the table is the effect id. Each entry has two rows of {flat, percent},
    // which are summed before the percent is applied.
    for (size_t i = 0; i < table.size(); ++i) {
      const auto record = effectRecord(static_cast<int32_t>(i));
      if (!record) continue;
      const auto& t = table[i];
      const int64_t flat = int64_t{t[0][0]} + t[1][0];
      // Rows {10, 20} and {5, 0} give flat 15 and 20 percent, so 15 + 15 * 20 / 100 = 18. The
      // 64-bit arithmetic keeps the product from overflowing before it is narrowed.
      const int64_t a = flat + flat * (int64_t{t[0][1]} + t[1][1]) / 100;
      if (a != 0) applyEffect(*record, sys::Narrow32(a));
    }
  }

  if (all && actInfoArms_) {
    const auto& list = actInfoArms_->specialEffects_;
    for (int32_t i = 0; i < LengthOf(list); ++i) {
      const auto& e = list[i];
      // Multiplier entries are no effects of their own; they only raise the flat entries with the
      // same id in the inner loop.
      if (LengthOf(e) <= Parts::SE_ISMUL || e[Parts::SE_ISMUL] == 1) continue;
      const auto record = effectRecord(e[Parts::SE_ID]);
      if (!record) continue;
      int64_t v = e[Parts::SE_VALUE];
      for (int32_t j = 0; j < list.Length(); ++j) {
        const auto& e2 = list[j];
        if (LengthOf(e2) <= Parts::SE_ISMUL || e2[Parts::SE_ISMUL] == 0 || e2[Parts::SE_ID] != e[Parts::SE_ID])
          continue;
        // Multipliers compound here, with a truncating division at each step: 50 with 10 and 20
        // percent goes to 55 and then 66. The aircraft table above adds its percents first and
        // would reach 65.
        v += v * e2[Parts::SE_VALUE] / 100;
      }
      if (v != 0) applyEffect(*record, sys::Narrow32(v));
    }
  }

  // The skill in use shares the mark with enchantments and abilities. If one of those already
  // brought it into effect in this recomputation, its use table is not run.
  if (timing == SkillData::TIMING_OFFENSE && actInfoUseSkill_ && !CheckSkillPotence(*actInfoUseSkill_)) {
    const SkillData& skill = *actInfoUseSkill_;
    // Unlike an ability, a used skill counts as level 1 when there is no pilot or no level data.
    const int32_t level = PilotSkillLevel(pilot_.get(), skill.id_, 1);
    const int32_t aura = pilot_ && pilot_->useAuraType_ == 2 ? pilot_->useAuraLevel_ : -1;
    if (CalcPotence(this, values, skill, level, aura, true, nullptr)) {
      mark(skill);
      ++count;
    }
  }
  return count;
}

// Applying one source can make the terms of another hold, so skill sources are tried again until a
// pass applies nothing, with at most five passes in all. The first pass alone includes the sources
// that carry no mark. Marks and accumulators are not cleared here, so a stage builds on what
// earlier ones left.
void Fighter::runPotenceStage(int32_t timing, const std::vector<EnchantPtr>& enchants) {
  constexpr int32_t kMaxPasses = 5;
  int32_t applied = updatePotence(true, timing, enchants);
  for (int32_t pass = 1; pass < kMaxPasses && applied > 0; ++pass) applied = updatePotence(false, timing, enchants);
}

// --- after the recomputation ---------------------------------------------------------

void Fighter::addRepeatResistance() {
  const AppData* app = AppData::Current();
  if (!app) return;
  // Only the skills the loader listed as carrying a resistance row.
  const auto& skills = app->resistEnchantSkills_;
  // Adds to resistEnchant_ instead of setting it, so a second call on the same values would count
  // the resistance twice.
  for (int32_t i = 0; i < LengthOf(skills); ++i) {
    const auto& skill = skills[i];
    if (!skill) continue;
    const auto& rows = skill->enchantResist_;
    if (LengthOf(rows) < 2 || LengthOf(rows[0]) < 2 || LengthOf(rows[1]) < 2) continue;
    const int32_t id = skill->id_;
    if (id < 0 || static_cast<size_t>(id) >= resistEnchant_.size() || static_cast<size_t>(id) >= enchantCount_.size()) {
      continue;
    }
    const int64_t n = enchantCount_[static_cast<size_t>(id)];
    if (n == 0) continue;
    const int64_t c0 = rows[0][0], r0 = rows[0][1], c1 = rows[1][0], r1 = rows[1][1];
    // The two rows {count, resistance} define a straight line. Rows {1, 10} and {5, 50} give 10 +
    // 40 * 1 / 4 = 20 for the first enchantment, 30 for the second and 50 for the fourth. Beyond
    // the second row the line simply continues.
    const int64_t steps = n - c0 + 1;
    if (steps < 0) continue;
    resistEnchant_[static_cast<size_t>(id)] += sys::Narrow32(r0 + sys::Div((r1 - r0) * steps, c1 - c0));
  }
}

namespace {

// The rank of a skill for an aura slot: an active skill outranks a passive
// one of the same priority; an empty slot ranks lowest.
int64_t AuraRank(const SkillData* skill) {
  // With priority 3 an active skill ranks 30 and a passive one 29, both above an active one of
  // priority 2 at 20. The factor 10 keeps the type from outweighing the priority.
  if (!skill) return INT64_MIN;
  return int64_t{skill->auraPriority_} * 10 - (skill->type_ == SkillData::TYPE_PASSIVE ? 1 : 0);
}

}  // namespace

void Fighter::countUpPotence(const std::vector<std::shared_ptr<SkillData>>& skills) {
  for (const auto& skill : skills) {
    if (!skill) continue;
    const int32_t id = skill->id_;
    if (id < 0 || static_cast<size_t>(id) >= enchantPotenceCount_.size()) continue;
    // A skill listed twice is counted twice.
    const int32_t count = ++enchantPotenceCount_[static_cast<size_t>(id)];
    // An active skill that reaches its limit loses its enchantment at once and does not compete
    // for an aura slot. A passive one stays, and CalcPotence refuses it from then on through the
    // same count.
    if (skill->enchantPotentMax_ != -1 && count >= skill->enchantPotentMax_ && skill->type_ == SkillData::TYPE_ACTIVE) {
      AppData::GetInstance().DelEnchant(*this, id);
    } else if (skill->auraEffect_ != -1 && skill->auraGroup_ >= 0 && skill->auraGroup_ < SkillData::AURAGROUP_MAX) {
      auto& slot = auraSkill_[static_cast<size_t>(skill->auraGroup_)];
      // The comparison is strict, so on equal rank the skill already in the slot remains.
      if (AuraRank(skill.get()) > AuraRank(slot.get())) slot = skill;
    }
  }
}

}  // namespace game
