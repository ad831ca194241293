// Skill execution on a battle unit: applying a skill's use or enchant
// potence to this unit (the target) and reporting what happened, checking
// ahead whether a skill would have any effect, whether a unit may use a
// skill at this moment, the FUEL that skills, moves and action turns cost,
// and the automatic recovery of the passive effects.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using Pair = SkillData::Pair;

// A null table counts as length 0, so the loops over it simply run zero times.
int32_t LengthOf(const Fighter::PotentTable& a) { return a.IsNull() ? 0 : a.Length(); }

// Side 0 holds the terms checked against the user, side 1 those checked against the target. A null
// or too short array gives default terms instead of an index error.
SkillData::Int3 TermsAt(const sys::Array<SkillData::Int3>& terms, int32_t side) {
  return !terms.IsNull() && side < terms.Length() ? terms[side] : SkillData::Int3();
}

// number + percent x base / 100, worked in 64 bits.
int32_t Scaled(const Pair& v, int32_t base) {
  // With v = {50, 20} and base 1000 this gives 50 + 200 = 250. The division truncates toward zero,
  // so a small percentage of a small base can come out as 0. The clamp comes before the narrowing
  // because the 64-bit sum may not fit 32 bits.
  return sys::Narrow32(std::clamp<int64_t>(int64_t{v[0]} + int64_t{v[1]} * base / 100, INT32_MIN, INT32_MAX));
}

sys::Array<int32_t> Record(std::initializer_list<int32_t> values) { return sys::Array<int32_t>(values); }

int32_t IqOf(const Fighter* unit) { return unit ? unit->GetStatus(Fighter::STATUS_IQ) : 0; }

// The weapons a refill command fills, in slot order: every fitted weapon,
// or only the guns for the gun refill.
std::vector<std::shared_ptr<Parts>> RefillWeapons(const Fighter& unit, int32_t cmd) {
  std::vector<std::shared_ptr<Parts>> weapons;
  // A unit without an airplane, or whose parts table has no arms row, gives an empty list, so a
  // refill then does nothing and reports nothing.
  if (!unit.airplane_ || unit.airplane_->parts_.IsNull() || unit.airplane_->parts_.Length() <= Airplane::PARTS_ARMS)
    return weapons;
  const auto& row = unit.airplane_->parts_[Airplane::PARTS_ARMS];
  if (row.IsNull()) return weapons;
  for (int32_t i = 0; i < row.Length(); ++i) {
    const auto& part = row[i];
    if (!part) continue;
    if (cmd == SkillData::CMDID_GUNS_REPLENISH && part->GetCategoryId() != PartsCategoryData::ID_GUN) continue;
    weapons.push_back(part);
  }
  return weapons;
}

// Only CMDID_DAMAGE reads a status of the user; slip damage is worked out from the target alone
// and may come without one.
bool NeedsUser(const Fighter::PotentTable& table) {
  for (int32_t i = 0; i < LengthOf(table); ++i) {
    if (SkillData::CommandOf(table[i]) == SkillData::CMDID_DAMAGE) return true;
  }
  return false;
}

// A unit that stands in front, with the time it needs to act.
struct TurnEntry {
  // Borrowed pointer, compared by identity to find the affected unit in the sorted order.
  const FieldUnit* slot;
  double time;
};

// The missing gauge divided by the speed: 600 missing at speed 20 is 30.0. Speed counts as at
// least 1, which avoids a division by zero. A gauge above the maximum gives a negative time and so
// sorts first.
double TimeToAct(int32_t gauge, int32_t speed) {
  return static_cast<double>(FieldUnit::ACTIVE_GAUGE_MAX - gauge) / static_cast<double>(std::max(speed, 1));
}

}  // namespace

// --- executing ------------------------------------------------------------------------

Fighter::SkillRecords Fighter::ExecuteSkill(const FieldUnit* from, const SkillData& skill, int32_t level,
                                            int32_t useAuraLevel, bool enchant, const ItemData* item) {
  const Fighter* user = from ? from->fighter_.get() : nullptr;
  return executeSkill(from, user, IqOf(user), skill, level, useAuraLevel, enchant, item);
}

// Takes the IQ from the caller instead of reading it from the user, so potence can be worked out
// with a given IQ even when there is no source unit.
Fighter::SkillRecords Fighter::ExecuteSkill(const FieldUnit* from, int32_t iq, const SkillData& skill, int32_t level,
                                            int32_t useAuraLevel, bool enchant, const ItemData* item) {
  return executeSkill(from, from ? from->fighter_.get() : nullptr, iq, skill, level, useAuraLevel, enchant, item);
}

// Runs in three stages whose order matters: AP commands first, then the other commands if the unit
// still stands, then the roll for the skill's own enchant. Each record starts with a command id
// followed by its values. An enchant that lands is only recorded here, not attached to the unit.
Fighter::SkillRecords Fighter::executeSkill(const FieldUnit* fromUnit, const Fighter* user, int32_t iq,
                                            const SkillData& skill, int32_t level, int32_t useAuraLevel,
                                            bool enchant, const ItemData* item) {
  const PotentTable& table = enchant ? skill.enchantPotence_ : skill.usePotence_;
  const auto& terms = enchant ? skill.enchantPotentTerms_ : skill.usePotentTerms_;
  // An enchant's table may hold passive effects alone; without at least one action command there
  // is nothing to execute.
  if (enchant) {
    bool action = false;
    for (int32_t i = 0; i < LengthOf(table) && !action; ++i) {
      action = SkillData::CheckCommand(SkillData::CommandOf(table[i]), SkillData::CMDFLAG_ACTION);
    }
    if (!action) return SkillRecords();
  }
  const int32_t r = SkillData::CheckTermPotence(user, TermsAt(terms, 0), -1, this, TermsAt(terms, 1), -1, -1, -1);
  // The two refusals differ for the caller: -1 returns a default-constructed array, 0 an array of
  // length zero.
  if (r == -1) return SkillRecords();
  if (r == 0) return SkillRecords(0);
  // The damage dealt depends on the user's attack technique; refuse before
  // anything has changed.
  if (!user && NeedsUser(table)) throw sys::ArgumentNullException(u"from");

  // Empty when the entry yields no pair at that index. The damage floor below relies on telling
  // this apart from a pair of zeros, while v1 treats both as {0, 0}.
  const auto value = [&](const SkillData::Int3& entry, int32_t index) -> std::optional<Pair> {
    return SkillData::GetPotentValue(user, iq, entry, index, skill, level, useAuraLevel, item);
  };
  const auto v1 = [&](const SkillData::Int3& entry) { return value(entry, 1).value_or(Pair{0, 0}); };
  std::vector<sys::Array<int32_t>> records;
  // Null for a unit that stands in no field slot; damage then still applies but is not
  // accumulated.
  const auto slot = unit_.lock();

  // First pass: AP commands only, in table order, so that healing and damage are settled before
  // the standing check.
  for (int32_t i = 0; i < LengthOf(table); ++i) {
    const auto& entry = table[i];
    const int32_t cmd = SkillData::CommandOf(entry);
    if (cmd == SkillData::CMDID_HEAL_AP) {
      // The percentage is of maximum AP, not current AP. The record below carries this computed
      // amount; it is not read back from the status.
      const int32_t amount = Scaled(v1(entry), GetStatusLimit(STATUS_AP)[1]);
      AddStatus(STATUS_AP, amount);
      if (amount != 0) records.push_back(Record({cmd, amount}));
    } else if (cmd == SkillData::CMDID_DAMAGE || cmd == SkillData::CMDID_SLIPDAMAGE) {
      const int32_t apMax = GetStatusLimit(STATUS_AP)[1];
      const int32_t amount = Scaled(v1(entry), apMax);
      const auto third = value(entry, 2);
      // An optional second pair sets the AP floor handed to SubStatus: {0, 10} with 2000 maximum
      // AP gives 200. Without it the lower status limit is used.
      const int32_t floor = third ? Scaled(*third, apMax) : GetStatusLimit(STATUS_AP)[0];
      int32_t damage = 0;
      if (cmd == SkillData::CMDID_DAMAGE) {
        // A skill without an attribute (-1) deals its damage as attribute 0.
        const int32_t attribute = skill.attribute_ == -1 ? 0 : skill.attribute_;
        // The user cannot be null here, because the NeedsUser check has already thrown for a table
        // with this command.
        damage = GetDefenseDamage(attribute, amount, user->GetStatus(STATUS_ATK_TEC), 0, false);
      } else {
        damage = GetDefenseSlipDamage(0, amount);
      }
      // Adds the full damage, before the AP floor is applied, so the sum can exceed the AP
      // actually lost.
      if (slot) slot->accumulatedDamage_ += damage;
      if (damage >= 1) SubStatus(STATUS_AP, damage, true, floor, LIMIT_DEFAULT);
      // Recorded even when the damage is 0, unlike healing, so a hit without effect is still
      // reported.
      records.push_back(Record({cmd, damage}));
    }
  }

  // Taken once between the passes: a unit brought down by the first pass gets no fuel, refill or
  // other command from the second.
  const bool standing = GetDurability() >= 1;
  if (standing) {
    for (int32_t i = 0; i < LengthOf(table); ++i) {
      const auto& entry = table[i];
      const int32_t cmd = SkillData::CommandOf(entry);
      switch (cmd) {
        case SkillData::CMDID_FP:
        case SkillData::CMDID_HEAL_FP: {
          const int32_t amount = Scaled(v1(entry), GetStatusLimit(STATUS_FUEL)[1]);
          AddStatus(STATUS_FUEL, amount);
          if (amount != 0) records.push_back(Record({cmd, amount}));
          break;
        }
        case SkillData::CMDID_REMOVE_ENCHANT: {
          // The number part of the pair is used as the id of the enchant to remove; the percentage
          // is ignored.
          const int32_t id = v1(entry)[0];
          if (AppData::GetInstance().DelEnchant(*this, id)) records.push_back(Record({cmd, id}));
          break;
        }
        // Changes nothing on the unit; the record alone tells the caller about the skip.
        case SkillData::CMDID_SKIP:
          records.push_back(Record({cmd}));
          break;
        case SkillData::CMDID_ACTIVEGAUGE: {
          const Pair v = v1(entry);
          const int32_t change = moveActiveGauge(user, v[0], v[1]);
          if (change != 0) records.push_back(Record({cmd, change}));
          break;
        }
        case SkillData::CMDID_TROUBLE:
          // The number part is the severity. The record has four values: command, enchant id, a
          // fixed 1 and the strength, whereas the enchant roll at the end records three.
          if (const auto bad = causeTrouble(v1(entry)[0])) {
            records.push_back(Record({SkillData::CMDID_ENCHANT, (*bad)[0], 1, (*bad)[1]}));
          }
          break;
        case SkillData::CMDID_ARMS_REPLENISH:
        case SkillData::CMDID_GUNS_REPLENISH: {
          const Pair v = v1(entry);
          int64_t total = 0;
          for (const auto& weapon : RefillWeapons(*this, cmd)) {
            // Under the general refill guns get 25 points more. With {0, 20}, a gun of count 200
            // gets 45 percent, 90 rounds, while another weapon of count 4 gets 0.8, cut to 0 and
            // raised to 1.
            int64_t p = v[1];
            if (cmd == SkillData::CMDID_ARMS_REPLENISH && weapon->GetCategoryId() == PartsCategoryData::ID_GUN) p += 25;
            int64_t refill = std::max<int64_t>(v[0] + p * weapon->GetSpeck(PartsData::SPECK_COUNT) / 100, 1);
            // The room is never negative, so a weapon already at or above its maximum gets 0 and
            // loses nothing. It is applied after the minimum of 1, which therefore cannot overfill
            // a weapon.
            const int64_t room = std::max<int64_t>(int64_t{weapon->GetUseMax()} - weapon->useNum_, 0);
            refill = std::min(refill, room);
            weapon->useNum_ += sys::Narrow32(refill);
            total += refill;
          }
          // All weapons share one record holding the sum; if every weapon was full there is none.
          if (total != 0) records.push_back(Record({cmd, sys::Narrow32(std::min<int64_t>(total, INT32_MAX))}));
          break;
        }
        case SkillData::CMDID_LEAVE:
          ChangeState(STATE_LEAVE);
          records.push_back(Record({cmd}));
          break;
        default:
          // Every other command is a passive effect.
          break;
      }
    }
  }

  // Only a direct use can bring on the skill's enchant, never the tick of an enchant already
  // present. Durability is read again because the second pass has run since the first check.
  if (!enchant && standing && GetDurability() >= 1) {
    const auto e = skill.GetEnchant(user, iq, level, useAuraLevel, item);
    if (e && CheckEnchantPossible((*e)[0], item) && fromUnit) {
      const int32_t ratio = GetEnchantRatio((*e)[0], -1, (*e)[2], user);
      // A ratio of 30 succeeds on draws below 30. A ratio under 1 fails before the draw, so it
      // uses up no random number.
      if (ratio >= 1 && Util::Random(100) < ratio) {
        records.push_back(Record({SkillData::CMDID_ENCHANT, (*e)[0], (*e)[1]}));
      }
    }
  }

  SkillRecords result(static_cast<int32_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) result[static_cast<int32_t>(i)] = records[i];
  return result;
}

// Shifts the gauge and, when another unit caused it, makes sure the shift gains or loses at least
// one place in the turn order where the cap allows. Returns the computed change, not the distance
// the gauge really moved.
int32_t Fighter::moveActiveGauge(const Fighter* user, int32_t number, int32_t percent) {
  const auto slot = unit_.lock();
  if (!slot) return 0;
  const int32_t g = slot->activeGauge_;
  // The percentage applies to the current gauge, not the maximum: number 5 and percent -10 at
  // gauge 2000 give 500 - 200 = 300.
  const int32_t change =
      sys::Narrow32(std::clamp<int64_t>(int64_t{number} * 100 + int64_t{g} * percent / 100, INT32_MIN, INT32_MAX));

  // The turn order: the units in front of this group, then of the opposing
  // one, by the time they need to act (a stable sort keeps slot order).
  std::vector<TurnEntry> order;
  const auto group = slot->group_.lock();
  const auto addGroup = [&order](const std::shared_ptr<FieldGroup>& g2) {
    if (!g2) return;
    for (const auto& u : g2->units_) {
      if (!u || !u->fighter_ || !u->fighter_->IsExistFront()) continue;
      order.push_back({u.get(), TimeToAct(u->activeGauge_, u->GetActiveGaugeSpeed())});
    }
  };
  addGroup(group);
  if (group) addGroup(group->target_.lock());
  std::stable_sort(order.begin(), order.end(), [](const TurnEntry& a, const TurnEntry& b) { return a.time < b.time; });
  // Stays at the end when this unit is not in front; the place adjustment is then skipped.
  const auto place =
      std::find_if(order.begin(), order.end(), [&slot](const TurnEntry& e) { return e.slot == slot.get(); });

  // A raise stops one point short of the maximum, so it cannot by itself fill the gauge; a gauge
  // already beyond that keeps its value.
  const int32_t cap = change >= 1 ? std::max(FieldUnit::ACTIVE_GAUGE_MAX - 1, g) : FieldUnit::ACTIVE_GAUGE_MAX - 1;
  int64_t gauge = std::clamp<int64_t>(int64_t{g} + change, 0, cap);
  // A unit acting on itself gets the plain change without the place adjustment.
  if (user != this && place != order.end()) {
    const int32_t speed = std::max(slot->GetActiveGaugeSpeed(), 1);
    const auto timeAt = [speed](int64_t at) {
      return static_cast<double>(FieldUnit::ACTIVE_GAUGE_MAX - at) / static_cast<double>(speed);
    };
    if (change >= 1 && gauge < cap && place != order.begin()) {
      const double ahead = (place - 1)->time;
      // The change alone would not overtake the unit directly ahead, so the gauge is lifted
      // further.
      if (ahead <= timeAt(gauge)) {
        // If the unit ahead needs 30.0 at speed 20, this starts at the maximum minus 599, a time
        // of 29.95 and just earlier. The loop corrects floating-point rounding, since an equal
        // time would not count as overtaking.
        int64_t raised = FieldUnit::ACTIVE_GAUGE_MAX + 1 - static_cast<int64_t>(ahead * speed);
        while (timeAt(raised) >= ahead) ++raised;
        gauge = raised;
      }
    } else if (change < 0 && place + 1 != order.end()) {
      const double behind = (place + 1)->time;
      if (behind >= timeAt(gauge)) {
        // The mirror case: a unit behind that needs 40.0 at speed 20 gives the maximum minus 801,
        // a time of 40.05 and just later. This may go below 0, and the final clamp lets it.
        int64_t lowered = FieldUnit::ACTIVE_GAUGE_MAX - 1 - static_cast<int64_t>(behind * speed);
        while (timeAt(lowered) <= behind) --lowered;
        gauge = lowered;
      }
    }
  }
  // The cap is applied again because overtaking a unit with a nearly full gauge can ask for more
  // than allowed.
  slot->activeGauge_ = sys::Narrow32(std::clamp<int64_t>(std::min<int64_t>(gauge, cap), INT32_MIN, INT32_MAX));
  return change;
}

// Picks one bad enchant with equal weight among those present in the skill data, then rolls
// whether it takes hold. Returns its id and strength, or nothing when the roll fails; the unit
// itself is not changed.
std::optional<std::array<int32_t, 2>> Fighter::causeTrouble(int32_t n) const {
  const AppData* app = AppData::Current();
  sys::Array<int32_t> weights(SkillData::BADENCHANT_MAX);
  for (int32_t id = 0; id < SkillData::BADENCHANT_MAX; ++id) {
    const bool exists = app && !app->skillData_.IsNull() && id < app->skillData_.Length() && app->skillData_[id];
    // Trouble never paralyses or breaks a unit.
    const bool excluded = id == SkillData::ID_PARALYSIS || id == SkillData::ID_BREAK;
    weights[id] = exists && !excluded ? 100 : 0;
  }
  const int32_t id = Util::RandomChoice(weights);
  int32_t base = orvel::Graph::Easing(75, 300, 4, n - 1, 0);
  // From severity 5 on the chance grows linearly on top of the eased value: 0 extra at 5, 200 at
  // 7. The strength below does the same with half the step, 100 at 7.
  if (n >= 5) base += 100 * n - 500;
  const int32_t ratio = GetEnchantRatio(id, -1, base, nullptr);
  if (ratio < 1 || Util::Random(100) >= ratio) return std::nullopt;
  int32_t strength = orvel::Graph::Easing(50, 200, 4, n - 1, 0);
  if (n >= 5) strength += 50 * n - 250;
  return std::array<int32_t, 2>{id, strength};
}

// --- verifying --------------------------------------------------------------------------

Fighter::PotentTable Fighter::VerifySkill(const FieldUnit* from, const SkillData& skill, int32_t level, bool enchant,
                                          const ItemData* item) const {
  // A dry run of executeSkill: it changes nothing and draws no random numbers. The whole table is
  // returned as soon as one command would have an effect, a default table otherwise. Conditions
  // here must follow those of the execution when either changes.
  const Fighter* user = from ? from->fighter_.get() : nullptr;
  const int32_t iq = IqOf(user);
  const PotentTable& table = enchant ? skill.enchantPotence_ : skill.usePotence_;
  const auto& terms = enchant ? skill.enchantPotentTerms_ : skill.usePotentTerms_;
  if (enchant) {
    bool action = false;
    for (int32_t i = 0; i < LengthOf(table) && !action; ++i) {
      action = SkillData::CheckCommand(SkillData::CommandOf(table[i]), SkillData::CMDFLAG_ACTION);
    }
    if (!action) return PotentTable();
  }
  if (SkillData::CheckTermPotence(user, TermsAt(terms, 0), -1, this, TermsAt(terms, 1), -1, -1, -1) != 1) {
    return PotentTable();
  }
  const auto v1 = [&](const SkillData::Int3& entry) {
    return SkillData::GetPotentValue(user, iq, entry, 1, skill, level, -1, item).value_or(Pair{0, 0});
  };
  for (int32_t i = 0; i < LengthOf(table); ++i) {
    const int32_t cmd = SkillData::CommandOf(table[i]);
    if (cmd == SkillData::CMDID_HEAL_AP) {
      const auto limit = GetStatusLimit(STATUS_AP);
      // Healing counts only if it yields at least 1 and AP is missing.
      if (Scaled(v1(table[i]), limit[1]) >= 1 && status_[STATUS_AP] < limit[1]) return table;
    } else if (cmd == SkillData::CMDID_DAMAGE || cmd == SkillData::CMDID_SLIPDAMAGE) {
      // Damage counts without being worked out, even if defence would reduce it to 0.
      return table;
    }
  }
  // Same gate as between the two passes of the execution: the commands below need a standing unit.
  if (GetDurability() <= 0) return PotentTable();
  for (int32_t i = 0; i < LengthOf(table); ++i) {
    const int32_t cmd = SkillData::CommandOf(table[i]);
    if (cmd == SkillData::CMDID_FP || cmd == SkillData::CMDID_HEAL_FP) {
      const int32_t fuelMax = GetStatusLimit(STATUS_FUEL)[1];
      const int32_t amount = Scaled(v1(table[i]), fuelMax);
      // A fuel drain always counts, a gain only while there is room in the tank.
      if (amount < 0 || (amount > 0 && status_[STATUS_FUEL] < fuelMax)) return table;
    } else if (cmd == SkillData::CMDID_REMOVE_ENCHANT) {
      if (CheckEnchant(v1(table[i])[0])) return table;
    } else if (cmd == SkillData::CMDID_ARMS_REPLENISH || cmd == SkillData::CMDID_GUNS_REPLENISH) {
      for (const auto& weapon : RefillWeapons(*this, cmd)) {
        if (weapon->useNum_ < weapon->GetUseMax()) return table;
      }
    }
  }
  if (!enchant) {
    const auto e = skill.GetEnchant(user, iq, level, -1, item);
    // A chance above 0 is enough here; the roll itself is left to the execution.
    if (e && CheckEnchantPossible((*e)[0], item) && GetEnchantRatio((*e)[0], -1, (*e)[2], user) > 0) return table;
  }
  return PotentTable();
}

// --- using ------------------------------------------------------------------------------

bool Fighter::CheckUsableSkill(const SkillData* skill, bool isField, const Card* /*card*/,
                               const ItemData* /*item*/) const {
  if (!skill || !skill->IsSing()) return false;
  if (isField ? !skill->IsField() : !skill->IsBattle()) return false;
  // The base cost decides whether fuel matters at all, but the comparison uses the cost after
  // mileage, so a saving effect can make a skill affordable.
  if (skill->GetFuel(this) >= 1 && status_[STATUS_FUEL] < GetFuelConsumeSkill(*skill)) return false;
  // A maximum below 1 means that uses are not counted. Otherwise only a remaining count of exactly
  // 0 blocks the skill, and ids outside the array pass.
  if (skill->GetCountMax(this) >= 1) {
    const auto slot = unit_.lock();
    const auto& uses = slot ? slot->skillUseNum_ : sys::Array<int32_t>();
    // A unit outside a field slot has no use count to spend.
    if (!uses.IsNull() && skill->id_ >= 0 && skill->id_ < uses.Length() && uses[skill->id_] == 0) return false;
  }
  return true;
}

int32_t Fighter::GetFuelConsumeSkill(const SkillData& skill) const {
  const int32_t first = skill.fuels_.IsNull() || skill.fuels_.Length() == 0 ? -1 : skill.fuels_[0];
  // A first fuel entry below 1, or -1 for no entry, is returned as it is, so a skill without a
  // cost is not lifted to the minimum of 1.
  if (first < 1) return first;
  const int64_t f = skill.GetFuel(this);
  const int64_t m = PotentNumber(SkillData::CMDID_MILEAGE);
  int64_t saving = 0;
  // Mileage moves the cost by at least 1 either way. With mileage 10, cost 30 becomes 27 and cost
  // 5 becomes 4; with mileage -10, cost 5 becomes 6.
  if (m >= 1) saving = std::max<int64_t>(f * m / 100, 1);
  if (m < 0) saving = std::min<int64_t>(f * m / 100, -1);
  // However large the saving, a skill that costs fuel keeps costing at least 1.
  return sys::Narrow32(std::clamp<int64_t>(f - saving, 1, INT32_MAX));
}

// 0.5 without mileage effects; mileage 20 lowers it to 0.4 and -20 raises it to 0.6.
float Fighter::GetFuelConsumeMove() const {
  return static_cast<float>(PotentNumber(SkillData::CMDID_MILEAGE)) * 0.5f / -100.0f + 0.5f;
}

// Same formula on a base of 2.0: mileage 20 gives 1.6.
float Fighter::GetFuelConsumeActionTurn() const {
  return static_cast<float>(PotentNumber(SkillData::CMDID_MILEAGE)) * 2.0f / -100.0f + 2.0f;
}

// Treats AP and fuel alike: a flat number plus a percentage of the maximum. Negative effects make
// it a drain.
void Fighter::AutoHeal() {
  const std::array<std::array<int32_t, 2>, 2> steps = {{{STATUS_AP, SkillData::CMDID_AUTO_HEAL_AP},
                                                        {STATUS_FUEL, SkillData::CMDID_AUTO_HEAL_FP}}};
  for (const auto& [statusId, cmd] : steps) {
    const int64_t maximum = GetStatusLimit(statusId)[1];
    const int64_t p = PotentPercent(cmd);
    int64_t amount = PotentNumber(cmd);
    // A percentage effect is worth at least 1 point: 5 percent of 1500 is 75, but of 15 it is 0,
    // raised to 1. The negative case mirrors this with -1.
    if (p > 0) amount += std::max<int64_t>(maximum * p / 100, 1);
    if (p < 0) amount += std::min<int64_t>(maximum * p / 100, -1);
    if (amount == 0) continue;
    const int64_t current = status_[static_cast<size_t>(statusId)];
    // A drain stops at 1: at 40 points, -60 becomes -39. A gain stops at the maximum: at 1480 of
    // 1500, 75 becomes 20.
    const int64_t add = std::min(std::max(amount, 1 - current), maximum - current);
    if (add != 0) AddStatus(statusId, sys::Narrow32(add));
  }
}

}  // namespace game
