// The combat formulas of a battle unit: attack and hit power, damage taken,
// elements, slip and accident damage, critical and hit chances, how strongly
// a unit draws attacks, and how fast and how far it moves in battle. Integer
// arithmetic truncates toward zero, each product before its division; the
// products are worked in 64 bits.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/command/Card.h"
#include "game/battle/field/FieldGroup.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

using orvel::Graph;

namespace {

template <class T>
int32_t LengthOf(const sys::Array<T>& a) {
  // A null array counts as empty, so callers can loop over it or check a bound without testing
  // IsNull first.
  return a.IsNull() ? 0 : a.Length();
}

// Only the upper bound is checked, so i must not be negative. A null or short row gives the
// fallback.
int32_t Cell(const sys::Array<int32_t>& row, int32_t i, int32_t none) { return i < LengthOf(row) ? row[i] : none; }

// Saturates at the int32_t limits, so an oversized 64-bit result does not wrap round to the other
// sign.
int32_t Narrow(int64_t v) { return sys::Narrow32(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// a + a * percent / 100.
int64_t Raise(int64_t a, int64_t percent) { return a + a * percent / 100; }

// A rank value past each soft limit of the table counts half.
int32_t SoftLimited(int32_t tableId, int32_t v) {
  const auto& limits = CreatureData::STRANKPARAM_LIMITS();
  if (tableId >= LengthOf(limits)) return v;
  const auto& row = limits[tableId];
  for (int32_t i = 0; i < LengthOf(row); ++i) {
    // Each limit is compared with the value already reduced by the ones before it. With limits 100
    // and 150, 300 becomes 100 + 200 / 2 = 200, then 150 + 50 / 2 = 175.
    if (v > row[i]) v = row[i] + (v - row[i]) / 2;
  }
  return v;
}

// The element of a bullet record; -1 for none.
int32_t BulletAttribute(int32_t bulletId) {
  if (bulletId == -1) return -1;
  const AppData* app = AppData::Current();
  // A missing app, an id outside the table and an empty record all count as no element.
  if (!app || bulletId < 0 || bulletId >= LengthOf(app->bulletData_) || !app->bulletData_[bulletId]) return -1;
  return app->bulletData_[bulletId]->attribute_;
}

// The aircraft defence speck of an element; -1 for none.
int32_t DefenseSpeck(int32_t attribute) {
  if (attribute < 0 || static_cast<size_t>(attribute) >= AttributeData::AIRPLANE_DEFENSE_SPECK.size()) return -1;
  return AttributeData::AIRPLANE_DEFENSE_SPECK[static_cast<size_t>(attribute)];
}

// The hit-power percent of a card's value.
int32_t CardPercent(int32_t value) {
  switch (value) {
    case 1:
      return 70;
    case 2:
      return 85;
    case 3:
      return 100;
    case 4:
      return 115;
    case 5:
      return 130;
    default:
      // From 6 up the steps of 15 go on: 6 gives 145 and 7 gives 160. Values below 1 are neutral
      // at 100.
      return value >= 6 ? 15 * value + 55 : 100;
  }
}

}  // namespace

// --- body ------------------------------------------------------------------------------

int32_t Fighter::GetAttribute() const {
  if (airplane_) return 0;
  return creature_ ? creature_->attribute_ : 0;
}

// The answer -1 means the size is unknown; GetAttackPower and GetHitPower then skip their size
// bonus.
int32_t Fighter::GetBodySize() const {
  if (airplane_) return airplane_->GetData() ? airplane_->GetData()->bodySize_ : -1;
  return creature_ ? creature_->bodySize_ : -1;
}

// An area set on the fighter wins over the default of its aircraft or creature.
int32_t Fighter::currentArea() const {
  if (area_ != -1) return area_;
  if (airplane_) return CreatureData::AREA_SKY;
  return creature_ ? creature_->baseArea_ : CreatureData::AREA_LAND;
}

// --- attack side -------------------------------------------------------------------------

int32_t Fighter::GetCreatureActionPower(const sys::Array<int32_t>& actData) const {
  // A power cell that is missing or -1 is treated as rank 7.
  int32_t rank = Cell(actData, CreatureData::ACTDATA_POWER, -1);
  if (rank == -1) rank = 7;
  // The pilot's level, when there is a pilot, replaces the fighter's own.
  const int32_t level = pilot_ ? pilot_->level_ : level_;
  return SoftLimited(CreatureData::STRANKPARAM_OFFENSE,
                     CreatureData::GetValueFromRank(CreatureData::STRANKPARAM_OFFENSE, rank, level));
}

// Only the creature is checked; actIndex must be a valid row of its action table.
int32_t Fighter::GetCreatureActionPower(int32_t actIndex) const {
  if (!creature_) return 0;
  return GetCreatureActionPower(creature_->actionData_[actIndex]);
}

// Gives the highest ratio among the actions that have no terms attached, or 0 when there is none.
// Ratios past the end of the terms array count as having no terms.
int32_t Fighter::GetCreatureActionRatio(int32_t cactNo) const {
  if (!creature_) return 0;
  const auto& ratios = creature_->actionRatio_[cactNo];
  const auto& terms = creature_->actionTerm_[cactNo];
  int32_t best = 0;
  for (int32_t i = 0; i < LengthOf(ratios); ++i) {
    if (i < LengthOf(terms) && LengthOf(terms[i]) > 0) continue;
    best = std::max(best, ratios[i]);
  }
  return best;
}

// Starts from the weapon's offence, or from the creature action when there is no weapon, and
// applies the bonuses one after another. Percent raises compound on the running value and flat
// ones are added between them, so moving a step changes the result. With neither source the base
// is 0, though flat potences can still add to it.
int32_t Fighter::GetAttackPower(const Fighter* target, const Parts* parts, const sys::Array<int32_t>& cact,
                                const Card* card) const {
  int64_t a = 0;
  if (parts) {
    a = parts->GetSpeck(PartsData::SPECK_OFFENSE);
  } else if (!cact.IsNull()) {
    a = GetCreatureActionPower(cact);
  }
  if (target) {
    const auto& creature = target->creature_;
    if (target->airplane_ || (creature && creature->attribute_ != -1)) {
      // An aircraft target uses row 0, the same element GetAttribute reports for it.
      const int32_t row = target->airplane_ ? 0 : creature->attribute_;
      a = Raise(a, PotentNumber(SkillData::CMDID_ATTR_OFFENSE, row));
    }
    if (const int32_t size = target->GetBodySize(); size != -1) {
      a = Raise(a, PotentNumber(SkillData::CMDID_SIZE_OFFENSE, size));
    }
    // Only a creature without FLAG_MATERIAL counts as personal. Everything else, aircraft
    // included, takes the anti-material bonus.
    const bool personal = !target->airplane_ && creature && !creature->Check(CreatureData::FLAG_MATERIAL);
    a = Raise(a, PotentNumber(personal ? SkillData::CMDID_ANTI_PERSONAL : SkillData::CMDID_ANTI_MATERIAL));
  }
  const int32_t category = parts ? parts->GetCategoryId() : -1;
  if (parts && parts->attribute_ == 7 && (category == 20 || category == 21)) {
    a += PotentNumber(SkillData::CMDID_BEEM_ENERGY);
    a = Raise(a, PotentPercent(SkillData::CMDID_BEEM_ENERGY));
  }
  if (!cact.IsNull()) {
    const int32_t s = Cell(cact, CreatureData::ACTDATA_SHOT, 2);
    int64_t f = 100;
    if (s != 2) {
      // Two shots are the neutral point, each step away from it being worth 6 percent. One shot
      // gives 106; twelve give 100 - 60 = 40, which the next step softens to (40 - 50) / 2 + 50 =
      // 45.
      f = s < 2 ? 100 + 6 * (2 - int64_t{s}) : 100 - 6 * (int64_t{s} - 2);
      // Below 50 the fall slows to half.
      if (f <= 49) f = (f - 50) / 2 + 50;
    }
    a = a * f / 100;
  }
  if (parts && category != -1) a += PotentNumber(SkillData::CMDID_ARMS_MASTERY, category);
  a += PotentNumber(SkillData::CMDID_OFFENSE);
  a = Raise(a, PotentPercent(SkillData::CMDID_OFFENSE));
  // Between two aircraft the power doubles after the potences and before the card combo, so both
  // carry through in full.
  if (airplane_ && target && target->airplane_) a *= 2;
  if (card && card->comboLevel_ >= 1) a = Raise(a, AppData::GetCardComboDamageRatio(card->comboLevel_));
  return Narrow(a);
}

// Returns the hit power and the homing as separate numbers, because GetHitRatio divides the first
// by the defender's evasion but adds the second unchanged.
std::array<int32_t, 2> Fighter::GetHitPower(const Fighter* target, const Parts* parts, const sys::Array<int32_t>& cact,
                                            const Card* card) const {
  int64_t a = GetStatus(STATUS_AIMING);
  // A card of value 4 at combo level 2 gives 115 + 10 = 125 percent, turning an aiming of 80 into
  // 100.
  if (card) a = a * (CardPercent(card->value_) + 5 * int64_t{card->comboLevel_}) / 100;
  if (target) {
    if (const int32_t size = target->GetBodySize(); size != -1)
      a = Raise(a, PotentNumber(SkillData::CMDID_SIZE_HIT, size));
  }
  // The target's area picks the status used, and a missing target counts as being on the ground.
  const bool sky = target && target->currentArea() == CreatureData::AREA_SKY;
  int64_t b = a * GetStatus(sky ? STATUS_TO_AIR : STATUS_TO_GROUND) / 100;
  if (parts) b = b * parts->GetSpeck(PartsData::SPECK_HIT) / 100;
  if (!cact.IsNull()) {
    const int32_t v = SoftLimited(CreatureData::STRANKPARAM_HIT,
                                  CreatureData::GetValueFromRank(CreatureData::STRANKPARAM_HIT,
                                                                 Cell(cact, CreatureData::ACTDATA_HIT, 0), level_));
    b = b * v / 100;
  }
  int64_t homing = PotentNumber(SkillData::CMDID_HOMING);
  if (parts) homing += parts->GetSpeck(PartsData::SPECK_HOMING);
  return {Narrow(b), Narrow(homing)};
}

int32_t Fighter::GetCriticalPower(const Fighter* /*target*/) const { return GetStatus(STATUS_LUCK); }

// The element comes from the weapon, then from the weapon's bullet if it has none of its own;
// without a weapon the creature action's bullet decides. A skill with an element overrides them
// all. The result is never -1: no element becomes 0.
int32_t Fighter::GetAttackAttribute(const Parts* parts, const sys::Array<int32_t>& cact, const SkillData* skill) {
  int32_t attribute = -1;
  if (parts) {
    attribute = parts->attribute_;
    if (attribute == -1) {
      const auto data = parts->GetData();
      attribute = data ? BulletAttribute(data->bullet_) : -1;
    }
  } else if (!cact.IsNull()) {
    attribute = BulletAttribute(Cell(cact, CreatureData::ACTDATA_BULLET, -1));
  }
  if (skill && skill->attribute_ != -1) attribute = skill->attribute_;
  return attribute == -1 ? 0 : attribute;
}

// Returns the scope and the limit on targets, where -1 means no limit was given. The weapon or
// creature action sets both, and a skill replaces each one separately when its own value is not
// -1.
std::array<int32_t, 2> Fighter::GetAttackScope(const Fighter* from, const Parts* parts, const sys::Array<int32_t>& cact,
                                               const SkillData* skill) {
  int32_t scope = 0;
  int32_t limit = -1;
  if (parts) {
    if (const auto data = parts->GetData()) {
      scope = data->scope_;
      limit = data->targetsLimit_;
    }
  } else if (!cact.IsNull()) {
    scope = Cell(cact, CreatureData::ACTDATA_SCOPE, 0);
    limit = Cell(cact, CreatureData::ACTDATA_TARGETS_LIMIT, -1);
  }
  if (skill) {
    if (skill->scope_ != -1) scope = skill->scope_;
    if (skill->targetsLimit_ != -1) limit = skill->targetsLimit_;
  }
  if (from && parts && parts->GetCategoryId() == 22) {
    const int32_t more = from->PotentNumber(SkillData::CMDID_MULTI_LOCKON);
    if (more >= 1) {
      // The bonus is added to a base of at least 1. With a bonus of 2, a limit of -1 or 1 becomes
      // 3, while a limit of 3 becomes 5 and is cut to 4 at the return.
      limit = Narrow(int64_t{more} + (limit > 1 ? limit : 1));
      // With several locks a scope of 0 is moved up to 1.
      if (scope == 0) scope = 1;
    }
  }
  // The cap of 4 leaves -1 as it is, so that value still reaches the caller.
  return {scope, std::min(limit, 4)};
}

// --- defence side ------------------------------------------------------------------------

int32_t Fighter::GetAttributAffinity(int32_t offenseAttribute) const {
  // A creature without an element meets every element neutrally.
  if (offenseAttribute == -1 || airplane_ || !creature_ || creature_->attribute_ == -1) return 2;
  const AppData& app = AppData::GetInstance();
  const auto& table = app.attributeData_;
  // The attack's element must have a record in the table. An unknown one throws instead of passing
  // as neutral.
  if (offenseAttribute < 0 || offenseAttribute >= LengthOf(table) || !table[offenseAttribute]) {
    throw sys::ArgumentOutOfRangeException(u"offenseAttribute");
  }
  return table[offenseAttribute]->affinities_[creature_->attribute_];
}

int32_t Fighter::GetAttributeDamageRatio(int32_t offenseAttribute) const {
  // Aircraft answer 100 here because their resistance to elements is already counted through the
  // specks in GetDefensePower.
  if (airplane_) return 100;
  switch (GetAttributAffinity(offenseAttribute)) {
    case 3:
      return 200;
    case 2:
      return 100;
    case 1:
      return 50;
    case 0:
      return 20;
    default:
      return 100;
  }
}

// Gives a tenth of the defence status after potences. For an aircraft the element's speck scales
// that tenth, 100 being neutral: a defence of 200 with a speck of 150 gives 200 * 150 / 1000 = 30
// instead of 20. Element -1 skips both the potences and the speck.
int32_t Fighter::GetDefensePower(int32_t attribute) const {
  int64_t d = GetStatus(STATUS_DEFENSE);
  if (attribute == -1) return Narrow(d / 10);
  d += PotentNumber(SkillData::CMDID_ATTR_DEFENSE, attribute);
  d = Raise(d, PotentPercent(SkillData::CMDID_ATTR_DEFENSE, attribute));
  if (!airplane_) return Narrow(d / 10);
  const int32_t speck = DefenseSpeck(attribute);
  if (speck == -1) return Narrow(d / 10);
  return Narrow(d * airplane_->GetSpeck(speck) / 1000);
}

// Takes the defence from half the attack, scales the rest by a technique rate with a random part,
// then applies the weapon bonus, the element guard and the element ratio. For damage 200, defence
// 30, a technique rate of 100, a roll of 20 and no bonuses, the base is 70, then 120 * 70 / 100 =
// 84. A critical hit turns this into 169.
int32_t Fighter::GetDefenseDamage(int32_t attribute, int32_t damage, int32_t attackTechnique, int32_t armsBonus,
                                  bool critical) const {
  const int64_t ratio = GetAttributeDamageRatio(attribute);
  const int64_t defense = GetDefensePower(attribute);
  // The base may be negative when the defence exceeds half the attack. It is carried on unclamped,
  // and the minimum is applied near the end.
  int64_t base = damage / 2 - defense + PotentNumber(SkillData::CMDID_DMG_RECV);
  base = Raise(base, PotentPercent(SkillData::CMDID_DMG_RECV));

  int64_t e = 80 + (int64_t{attackTechnique} - GetStatus(STATUS_DEF_TEC) / 3);
  // Outside 50 to 100 the rate moves at half speed: 30 becomes 40 and 130 becomes 115. The floor
  // of 5 then keeps even a hopeless technique gap from giving a zero or negative rate before the
  // roll.
  if (e <= 49) e = (e - 50) / 2 + 50;
  if (e >= 101) e = (e - 100) / 2 + 100;
  e = std::max<int64_t>(e, 5);
  const int64_t rate = e + Util::Random(41);
  const int64_t h = rate * base / 100;

  int64_t l = h + armsBonus * h / 100;
  // A malus never takes a real hit to 0.
  if (rate * base >= 100 && armsBonus * h <= -100) l = std::max<int64_t>(l, 1);
  if (creature_ && creature_->photoPoint_ > 0) {
    l = Raise(l, Graph::Easing(0, 10, creature_->GetPhotoPointMax(), creature_->photoPoint_, 0));
  }
  if (attribute != -1) l -= l * PotentNumber(SkillData::CMDID_ATTR_GUARD, attribute) / 100;
  // l * ratio is in hundredths, so the test asks whether at least 2 points remain. Anything less,
  // negative results included, is replaced by a small roll.
  const int64_t m = l * ratio >= 200 ? l * ratio / 100 : Util::Random(2) + 1;
  return Narrow(critical ? 2 * m + 1 : m);
}

// Reduces slip damage for units outside the player's group; the player's own take it whole. Damage
// below 1 is returned unchanged, and a reduced hit keeps at least 1.
int32_t Fighter::GetDefenseSlipDamage(int32_t /*attribute*/, int32_t damage) const {
  if (damage < 1 || groupType() == FieldGroup::TYPE_MY) return damage;
  int64_t f = 100;
  if (airplane_) {
    f = 50;
  } else if (creature_) {
    const int32_t h = Cell(creature_->status_, CreatureData::STATUS_HP, 0);
    if (h >= 9) {
      // The more HP the creature's status cell holds, the smaller the share: 9 gives 53 - 3 = 50
      // percent, 30 gives 43, and from 129 on it stays at 10.
      f = std::max(53 - h / 3, 10);
    } else if (h >= 6) {
      f = 80;
    }
  }
  return Narrow(std::max<int64_t>(damage * f / 100, 1));
}

// Works in float so that fractions survive until the end, where they turn into a chance of one
// more point.
int32_t Fighter::GetAccidentDamage(int32_t attribute, float damage) const {
  if (airplane_ && attribute != -1) {
    if (const int32_t speck = DefenseSpeck(attribute); speck != -1) {
      const int32_t s = airplane_->GetSpeck(speck);
      // A speck of exactly 100 enters neither branch and leaves the damage as it is.
      int32_t f = 100;
      if (s < 100) f = Graph::Easing(150, 100, 50, s - 50, 0);
      if (s > 100) f = Graph::Easing(100, 50, 100, s - 100, 0);
      damage = static_cast<float>(f) * damage / 100;
    }
  }
  damage += static_cast<float>(PotentNumber(SkillData::CMDID_DMG_RECV));
  damage += damage * static_cast<float>(PotentPercent(SkillData::CMDID_DMG_RECV)) / 100;
  if (attribute != -1) {
    damage -= damage * static_cast<float>(PotentNumber(SkillData::CMDID_ATTR_GUARD, attribute)) / 100;
  }
  // Damage that potences or guards bring to 1 or less, even below 0, is replaced by a small roll.
  if (damage <= 1.0f) damage = static_cast<float>(Util::Random(2) + 1);
  const int32_t whole = sys::ToInt(damage);
  // The first two decimals are the percent chance of an extra point: 12.25 gives 12, or 13 when
  // the roll is below 25.
  const int32_t decimals = sys::ToInt(damage * 100) % 100;
  return whole + (Util::Random(100) < decimals ? 1 : 0);
}

// Weighs the attacker's critical power against this unit's luck. Power 100 against luck 100 gives
// 1200 / 200 = 6 percent; against luck 0 it gives 12.
int32_t Fighter::GetCriticalRatio(const Fighter* from, int32_t criticalPower, int32_t defenseMode) const {
  int64_t z = sys::Div(int64_t{criticalPower} * 6 + 600, int64_t{GetStatus(STATUS_LUCK)} + 100);
  // The attacker's critical potence, then the defender's.
  if (from) {
    z += from->PotentNumber(SkillData::CMDID_CRITICAL);
    z = Raise(z, from->PotentPercent(SkillData::CMDID_CRITICAL));
  }
  z += PotentNumber(SkillData::CMDID_CRITICAL_RECV);
  z = Raise(z, PotentPercent(SkillData::CMDID_CRITICAL_RECV));
  if (defenseMode == DEFENSEMODE_SURPRISE) z = z * 120 / 100;
  // Beyond 3 and 30 the chance moves at half speed, so 0 becomes 2 and 50 becomes 40. The photo
  // raise comes later and is not softened, only clamped.
  if (z < 3) z = (z - 3) / 2 + 3;
  if (z > 30) z = (z - 30) / 2 + 30;
  if (creature_ && creature_->photoPoint_ > 0) {
    z = Raise(z, Graph::Easing(0, 5, creature_->GetPhotoPointMax(), creature_->photoPoint_, 0));
  }
  return Narrow(std::clamp<int64_t>(z, 0, 100));
}

// Divides the attacker's hit power by this unit's evasion and adds the homing as flat percent
// points. Hit power 60 against evasion 80 gives 75, and a homing of 10 makes it 85. The other two
// overloads start from this result.
int32_t Fighter::GetHitRatio(const Fighter* from, int32_t hitPower, int32_t homing, int32_t attribute,
                             int32_t defenseMode) const {
  int64_t m = GetStatus(STATUS_MOBILITY);
  if (defenseMode == DEFENSEMODE_SURPRISE) m /= 2;
  // Negative stealth costs half its size in percent of mobility: at -40, a mobility of 100 falls
  // to 80.
  if (const int32_t s = GetStatus(STATUS_STEALTH); s < 0) m -= m * (-s / 2) / 100;
  if (attribute != -1) m = Raise(m, PotentNumber(SkillData::CMDID_ATTR_EVADE, attribute));
  // Here the attacker's area picks the status, as the target's does in GetHitPower.
  const bool sky = from && from->currentArea() == CreatureData::AREA_SKY;
  // The floor of 1 keeps the division below from meeting zero or a negative evasion.
  const int64_t d = std::max<int64_t>(m * GetStatus(sky ? STATUS_TO_AIR : STATUS_TO_GROUND) / 100, 1);
  return Narrow(std::clamp<int64_t>(homing + int64_t{hitPower} * 100 / d, 0, 100));
}

int32_t Fighter::GetHitRatio(const Fighter* from, int32_t hitPower, int32_t homing, int32_t attribute,
                             int32_t randomTargetNum, int32_t targetNum, int32_t defenseMode) const {
  // Scales the chance by targetNum over randomTargetNum: 90 percent with 2 over 3 gives 60. The
  // divisor is never less than targetNum, so the chance cannot rise above the base.
  const int64_t t = std::max(targetNum, 1);
  return Narrow(GetHitRatio(from, hitPower, homing, attribute, defenseMode) * t /
                std::max<int64_t>(randomTargetNum, t));
}

int32_t Fighter::GetHitRatio(const Fighter* from, int32_t hitPower, int32_t homing, int32_t attribute,
                             const BattleTarget* bt, int32_t defenseMode) const {
  const int64_t base = GetHitRatio(from, hitPower, homing, attribute, defenseMode);
  if (!bt || bt->scope_ != BattleTarget::SCOPE_RANDOM) return Narrow(base);
  // Only a random scope lowers the chance, and only when the limit exceeds the units in it: 80
  // percent with 2 units and a limit of 4 gives 40. A limit of -1 is read as the number of units,
  // which leaves the base unchanged.
  const int64_t n = std::max<int64_t>(static_cast<int64_t>(bt->units_.size()), 1);
  const int64_t limit = bt->targetsLimit_ == -1 ? n : bt->targetsLimit_;
  return Narrow(base * n / std::max(limit, n));
}

// Starts from this unit's hate and raises it for attention enchants on the attacker that this unit
// itself put there. Without an attacker only hate and stealth count.
int32_t Fighter::GetTargetRatio(const Fighter* from) const {
  int64_t a = GetStatus(STATUS_HATE);
  if (from && from->PotentNumber(SkillData::CMDID_ATTENTION) > 0) {
    for (const auto& enchant : from->enchants_) {
      if (enchant->skillId_ == -1 || enchant->from_.lock().get() != this) continue;
      const auto skill = enchant->GetSkill();
      if (!skill) continue;
      const auto item = enchant->GetItem();
      const auto v = SkillData::GetPotentValue(this, enchant->iq_, skill->enchantPotence_, SkillData::CMDID_ATTENTION,
                                               1, skill.get(), enchant->level_, enchant->useAuraLevel_, item.get());
      if (!v) continue;
      a += (*v)[0];
      // The percent is taken of the running total, including the flat part just added and earlier
      // enchants, so the order of the enchants can affect the result.
      a += (*v)[1] * a / 100;
    }
  }
  // Stealth takes off 4 * (s + 5) percent: at 5 it removes 40 percent, turning 200 into 120. From
  // 20 on it would remove everything, so the result is held at 1.
  if (const int32_t s = GetStatus(STATUS_STEALTH); s >= 1) a = std::max<int64_t>(a - 4 * (int64_t{s} + 5) * a / 100, 1);
  return Narrow(a);
}

// --- movement ----------------------------------------------------------------------------

int32_t Fighter::GetSpeedRank() const {
  if (creature_) return creature_->speedRank_;
  if (airplane_ && airplane_->GetData()) return airplane_->GetData()->speedRank_;
  return 0;
}

int32_t Fighter::GetWeightRank() const {
  if (creature_) return creature_->weightRank_;
  if (airplane_ && airplane_->GetData()) return airplane_->GetData()->weightRank_;
  return 0;
}

// An immovable unit takes no shock. Weight ranks 1 to 3 let 60, 30 and 10 percent through, so a
// shock of 50 at rank 2 becomes 15; other ranks take it whole.
int32_t Fighter::GetReviseShock(int32_t shock) const {
  if (!IsMovable()) return 0;
  switch (GetWeightRank()) {
    case 1:
      return Narrow(int64_t{shock} * 60 / 100);
    case 2:
      return Narrow(int64_t{shock} * 30 / 100);
    case 3:
      return Narrow(int64_t{shock} * 10 / 100);
    default:
      return shock;
  }
}

int32_t Fighter::GetBattleMoveSpeedRevise() const {
  const int32_t rank = GetSpeedRank();
  // The rank comes from aircraft or creature data and indexes a fixed table, so one outside it
  // throws before the lookup.
  if (rank < 0 || rank >= static_cast<int32_t>(SPEEDTANKREVICE.size())) {
    throw sys::InvalidOperationException(u"the unit's speed rank is outside the table");
  }
  const int32_t revise = SPEEDTANKREVICE[static_cast<size_t>(rank)];
  // These ailments stop a unit only outside the sky; in the air it keeps its table speed.
  if (currentArea() != CreatureData::AREA_SKY) {
    const int32_t bad = GetBadEnchant();
    if (bad == SkillData::ID_SHORT || bad == SkillData::ID_PARALYSIS || bad == SkillData::ID_FAINT) return 0;
  }
  return revise;
}

}  // namespace game
