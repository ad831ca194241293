/*
 * Chooses one turn's action for a field unit by weighted draws and pays its ammunition, fuel and
 * skill uses. Decide prepares the actor and its opponents, then takes the aircraft or the creature
 * path. Aircraft options are scored per unit, merged per target set and drawn by weight; a
 * creature draws an action by its ratios and then a set for it. SetScore leaves its result in the
 * set's opt_, which the later picks read, so scoring must come first. Scoring also changes the
 * action info of the fighters it looks at; marked_ remembers them so that Decide can reset them.
 */
#include "game/battle/screen/ActionChoice.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graph;
using sys::Div;
using SetPtr = std::shared_ptr<BattleTarget>;

// The reload wait's weight among the options.
constexpr int32_t kReloadWaitWeight = 1000;

int32_t StatusMax(const Fighter& f, int32_t status) { return f.GetStatusLimit(status)[1]; }

// Only the first entry of fuels_ decides. Callers ask this before they compute or deduct a fuel
// cost.
bool CostsFuel(const SkillData& skill) {
  return !skill.fuels_.IsNull() && skill.fuels_.Length() > 0 && skill.fuels_[0] > 0;
}

// Empty slots are left out, so an index into this list is not a slot number. The pointers are the
// aircraft's own parts, so a use taken from one changes its magazine.
std::vector<std::shared_ptr<Parts>> Weapons(const Fighter& f) {
  std::vector<std::shared_ptr<Parts>> list;
  if (!f.airplane_) return list;
  const auto& rows = f.airplane_->parts_;
  if (rows.IsNull() || rows.Length() <= Airplane::PARTS_ARMS || rows[Airplane::PARTS_ARMS].IsNull()) return list;
  const auto& row = rows[Airplane::PARTS_ARMS];
  for (int32_t i = 0; i < row.Length(); ++i) {
    if (row[i]) list.push_back(row[i]);
  }
  return list;
}

std::shared_ptr<SkillData> SkillOf(int32_t id) {
  const auto& skills = AppData::GetInstance().skillData_;
  // The range test lets callers pass the -1 that stands for no skill and get null back.
  if (skills.IsNull() || id < 0 || id >= skills.Length()) return nullptr;
  return skills[id];
}

std::vector<SetPtr> ValidSets(const AppData::TargetMap& map) { return AppData::GetValidTargets(map); }

// The draw of an index by weight; -1 when the weights sum to 0.
int32_t Choose(const std::vector<int32_t>& weights) {
  sys::Array<int32_t> array(static_cast<int32_t>(weights.size()));
  for (size_t i = 0; i < weights.size(); ++i) array[static_cast<int32_t>(i)] = weights[i];
  return Util::RandomChoice(array);
}

int32_t Percent(int32_t value, int32_t max) { return Div(value * 100, max); }

sys::Array<int32_t> ActionRow(const CreatureData& creature, int32_t j) {
  return j >= 0 && j < creature.actionData_.Length() ? creature.actionData_[j] : sys::Array<int32_t>();
}

// A null or short row reads as -1, the same value the callers test for an action without a skill
// or frame.
int32_t Column(const sys::Array<int32_t>& row, int32_t column) {
  return !row.IsNull() && column < row.Length() ? row[column] : -1;
}

}  // namespace

ActionChoice::ActionChoice(std::shared_ptr<FieldUnit> unit) : unit_(std::move(unit)) {
  fighter_ = unit_ ? unit_->fighter_ : nullptr;
  // Group and target are held weakly. If either is gone, the unit has no opponents and targetArea_
  // keeps its initial value.
  const auto group = unit_ ? unit_->group_.lock() : nullptr;
  const auto target = group ? group->target_.lock() : nullptr;
  if (target) {
    targetArea_ = target->area_;
    for (const auto& u : target->units_) {
      if (u && u->IsExistFront()) opponents_.push_back(u);
    }
  }
  arena_ = AppData::GetInstance().battleArenaTeam_ != nullptr;
  // An all-out unit doesn't save up: UnitScore then skips the cut for a low magazine and applies a
  // milder one for low fuel.
  allOut_ = (group && group->type_ == FieldGroup::TYPE_ENEMY) || (target && target->IsBoss()) || arena_;
}

ActionChoice::Decision ActionChoice::Decide() {
  if (!fighter_) return {};
  // The actor and opponents start from a neutral state, offence for the one and defence for the
  // others, before options are built and scored.
  mark(fighter_);
  fighter_->SetActionInfo(nullptr, -1, sys::Array<int32_t>(), nullptr, -1, nullptr, -1, SkillData::TIMING_OFFENSE);
  for (const auto& u : opponents_) {
    mark(u->fighter_);
    u->fighter_->SetActionInfo(nullptr, -1, sys::Array<int32_t>(), nullptr, -1, nullptr, -1,
                               SkillData::TIMING_DEFENSE);
  }
  Decision decision = fighter_->airplane_ ? decideAircraft() : decideCreature();
  // Both paths return from many places, so the reset stands here, where each of them passes.
  clearMarks();
  return decision;
}

// --- aircraft ---

bool ActionChoice::drawAircraftEscape() {
  // Fleeing is open only to the enemy group outside an arena, with the pilot's AP below 1 and
  // durability under half.
  if (unit_->GetGroupType() != FieldGroup::TYPE_ENEMY || arena_) return false;
  if (fighter_->status_[Fighter::STATUS_AP] >= 1) return false;
  const int32_t p = Percent(fighter_->airplane_->durability_, fighter_->airplane_->GetDurabilityMax(true));
  if (p >= 50) return false;
  // Two draws are joined. Below 10 percent durability, one in three and one in ten make about 40
  // percent together; from 10 to 29 percent it is about 25, and from 30 to 49 only the second draw
  // counts, about 10.
  bool a = false;
  if (p < 10) {
    a = Util::Random(3) == 0;
  } else if (p < 30) {
    a = Util::Random(6) == 0;
  }
  const bool b = Util::Random(10) == 0;
  return a || b;
}

// Builds one option for each weapon that has a valid set and a use left. armed is only ever raised
// here, so the caller must start it at false; it can be true with no options, which is what makes
// the reload wait possible.
std::vector<ActionChoice::Option> ActionChoice::weaponOptions(bool& armed) {
  AppData& app = AppData::GetInstance();
  std::vector<Option> options;
  for (const auto& weapon : Weapons(*fighter_)) {
    auto sets = ValidSets(app.MakeTargetMap(unit_, weapon));
    if (!sets.empty()) {
      if (weapon->GetUseMax() > 0) armed = true;
      if (weapon->useNum_ > 0) options.push_back({std::move(sets), 0});
    } else if (weapon->useNum_ <= 0 && weapon->GetUseMax() > 0) {
      // An empty magazine leaves no valid set, yet the weapon is armed
      // against the opponents it can reach: their turn waits for a reload.
      for (const auto& u : opponents_) {
        if (Reaches(*weapon, u->fighter_->GetArea())) armed = true;
      }
    }
  }
  return options;
}

std::vector<ActionChoice::Option> ActionChoice::skillOptions() {
  std::vector<Option> options;
  const auto& pilot = fighter_->pilot_;
  if (!pilot || pilot->equipSkill_.IsNull()) return options;
  AppData& app = AppData::GetInstance();
  // Equipped skills past the pilot's slot limit are ignored, even if the array still holds them.
  const int32_t slots = std::min(pilot->GetEquipSkillMax(), pilot->equipSkill_.Length());
  for (int32_t i = 0; i < slots; ++i) {
    const auto skill = SkillOf(pilot->equipSkill_[i]);
    if (!skill) continue;
    // A skill the remaining fuel can't pay for is no option, so carryOut can deduct the cost
    // without another test.
    if (CostsFuel(*skill) && fighter_->status_[Fighter::STATUS_FUEL] < fighter_->GetFuelConsumeSkill(*skill)) continue;
    if (!skill->IsBattle() || skill->Check(SkillData::FLAG_AI_NG)) continue;
    if (skill->Check(SkillData::FLAG_AURA) && pilot->auraLevel_ == -1) continue;
    Option option;
    // A skill fired through a weapon gathers the sets of each fitting, loaded weapon into one
    // option, so several weapons don't give it several entries in the first draw. A null or empty
    // category list admits every weapon.
    if (skill->armsSelect_) {
      const auto& categories = skill->armsCategories_;
      for (const auto& weapon : Weapons(*fighter_)) {
        const bool listed = categories.IsNull() || categories.Length() == 0 ||
                            std::find(categories.begin(), categories.end(), weapon->GetCategoryId()) != categories.end();
        if (!listed || weapon->useNum_ <= 0) continue;
        for (auto& set : ValidSets(app.MakeTargetMap(unit_, skill, weapon))) option.sets.push_back(std::move(set));
      }
    } else {
      option.sets = ValidSets(app.MakeTargetMap(unit_, skill, nullptr));
    }
    if (!option.sets.empty()) options.push_back(std::move(option));
  }
  return options;
}

ActionChoice::Decision ActionChoice::decideAircraft() {
  if (drawAircraftEscape()) return {Outcome::ESCAPE, {}, {}, {}, 0};
  bool armed = false;
  std::vector<Option> options = weaponOptions(armed);
  const bool anyWeaponOption = !options.empty();
  for (auto& option : skillOptions()) options.push_back(std::move(option));
  // An option weighs as much as its best set, and never less than 0. SetScore also fills each
  // set's opt_, which the picks below depend on.
  for (auto& option : options) {
    option.weight = 0;
    for (const auto& set : option.sets) option.weight = std::max(option.weight, SetScore(*set));
  }
  std::vector<int32_t> weights;
  for (const auto& option : options) weights.push_back(option.weight);
  // The wait is offered when weapons could fight but none can fire now. Against a single skill
  // option weighing 3000, its 1000 gives it one chance in four.
  const bool reloadWait = armed && !anyWeaponOption;
  if (reloadWait) weights.push_back(kReloadWaitWeight);
  const int32_t drawn = Choose(weights);
  // The wait's index equals options.size(), so it falls out here together with the -1 of a failed
  // draw. Both lead to the idle turn, which is where weapons reload.
  if (drawn < 0 || drawn >= static_cast<int32_t>(options.size())) return idleAircraft();

  const Option& option = options[static_cast<size_t>(drawn)];
  SetPtr set;
  // Options never hold an empty list, so front() is valid. If the drawn option uses a weapon, the
  // set is picked anew from the weapon sets of all options; the first draw has then only settled
  // that a weapon is used.
  if (option.sets.front()->parts_) set = pickWeaponSet(options);
  if (!set) set = pickByScore(option);
  if (!set) return idleAircraft();
  // Paralysis is tested before carryOut, so a paralysed aircraft spends no ammunition, fuel or
  // skill use.
  if (fighter_->ExecuteCheckParalysis()) return {Outcome::PARALYSIS, {}, {}, {}, 0};
  return carryOut(set);
}

// Works in two draws: the first finds a level of score, the second picks among the sets near that
// level by how well the aircraft can afford them. Null means no weapon set has a positive score,
// or no weight is left in the second draw.
SetPtr ActionChoice::pickWeaponSet(const std::vector<Option>& options) {
  std::vector<SetPtr> pool;
  std::vector<int32_t> weights;
  for (const auto& option : options) {
    for (const auto& set : option.sets) {
      if (!set->parts_) continue;
      pool.push_back(set);
      weights.push_back(std::max(set->opt_.IsNull() || set->opt_.Length() == 0 ? 0 : set->opt_[0], 0));
    }
  }
  const int32_t best = weights.empty() ? 0 : *std::max_element(weights.begin(), weights.end());
  if (best == 0) return nullptr;
  // Sets below 75 percent of the best are cut to a fifth. Scores of 1000, 800 and 600 become 1000,
  // 800 and 120.
  for (auto& w : weights) {
    if (w < best * 75 / 100) w /= 5;
  }
  const int32_t first = Choose(weights);
  if (first < 0) return nullptr;
  // The band lies around the drawn weight after the cut. Drawing 800 keeps weights from 600 to
  // 1000, so the 1000 stays and the 120 drops out; drawing the 120 keeps only 90 to 150.
  const int32_t c = weights[static_cast<size_t>(first)];
  for (size_t i = 0; i < pool.size(); ++i) {
    const int32_t w = weights[i];
    if (w < c * 75 / 100 || w > c * 125 / 100) {
      weights[i] = 0;
      continue;
    }
    const auto& weapon = pool[i]->parts_;
    // The score is replaced by a thrift weight that favours fuller magazines and more bullets.
    // With both factors at 30 it is 9, with both at 100 it is 100; a fuel-burning skill lowers it
    // further.
    int32_t v = Graph::Easing(30, 100, 9, weapon->useNum_, 0) * 100 / 100 *
                Graph::Easing(30, 100, 8, weapon->GetBulletTotal(), 0) / 100;
    const auto& skill = pool[i]->skill_;
    if (skill && CostsFuel(*skill)) {
      v = v *
          Graph::Easing(100, 30, StatusMax(*fighter_, Fighter::STATUS_FUEL), fighter_->GetFuelConsumeSkill(*skill),
                        80) /
          100;
    }
    weights[i] = std::max(v, 0);
  }
  const int32_t pick = Choose(weights);
  return pick < 0 ? nullptr : pool[static_cast<size_t>(pick)];
}

// Draws one set of the option in proportion to its score. With scores 300, 0 and 700 a draw below
// 300 takes the first set and any other the third; sets at 0 or less can't be taken.
SetPtr ActionChoice::pickByScore(const Option& option) {
  int32_t sum = 0;
  const auto score = [](const SetPtr& set) { return set->opt_.IsNull() || set->opt_.Length() == 0 ? 0 : set->opt_[0]; };
  for (const auto& set : option.sets) sum += std::max(score(set), 0);
  if (sum <= 0) return nullptr;
  const int32_t r = Util::Random(sum);
  int32_t running = 0;
  for (const auto& set : option.sets) {
    const int32_t s = score(set);
    if (s <= 0) continue;
    running += s;
    if (r < running) return set;
  }
  return nullptr;
}

ActionChoice::Decision ActionChoice::carryOut(const SetPtr& set) {
  // The use leaves the magazine here, so this must run once per decision. Sets with no use left
  // were kept out when the options were built.
  if (set->parts_) --set->parts_->useNum_;
  const auto& skill = set->skill_;
  if (!skill) return {Outcome::BATTLE_MODE, {}, set, {}, 0};
  if (CostsFuel(*skill)) fighter_->SubStatus(Fighter::STATUS_FUEL, fighter_->GetFuelConsumeSkill(*skill));
  auto& uses = unit_->skillUseNum_;
  // The skill's use counter is lowered only while above 0, so it can't go negative.
  if (!uses.IsNull() && skill->id_ >= 0 && skill->id_ < uses.Length() && uses[skill->id_] > 0) --uses[skill->id_];
  // A skill fired through a weapon is fought out in battle mode, and the set still carries the
  // skill. Other skills are returned on their own with the pilot's level.
  if (skill->armsSelect_) return {Outcome::BATTLE_MODE, {}, set, {}, 0};
  return {Outcome::SKILL, {}, set, skill, pilotLevel(*skill)};
}

ActionChoice::Decision ActionChoice::idleAircraft() {
  const auto weapons = Weapons(*fighter_);
  // Stays true unless a loaded weapon reaches the target's area, so an aircraft without weapons
  // also gets the message.
  bool outOfAmmo = true;
  for (const auto& weapon : weapons) {
    if (weapon->GetUseMax() > 0 && Reaches(*weapon, targetArea_) && weapon->useNum_ > 0) outOfAmmo = false;
  }
  for (const auto& weapon : weapons) {
    const int32_t magazine = weapon->GetUseMax();
    if (magazine <= 0) continue;
    // The counter must exceed ReloadTurns. A magazine of 1 gains its use on the sixth idle turn,
    // one of 5 on every second. A full magazine counts too, but the minimum keeps it from
    // overfilling.
    if (++weapon->autoReload_ > ReloadTurns(magazine)) {
      weapon->autoReload_ = 0;
      weapon->useNum_ = std::min(weapon->useNum_ + 1, magazine);
    }
  }
  Decision idle;
  if (outOfAmmo) idle.message = sys::String(u"<0>は兵器を準備中");
  return idle;
}

// --- scores ---

int32_t ActionChoice::UnitScore(const std::shared_ptr<FieldUnit>& u, const BattleTarget& set) {
  Fighter& f = *fighter_;
  const std::shared_ptr<Fighter>& uf = u->fighter_;
  const auto& weapon = set.parts_;
  const auto& skill = set.skill_;
  const int32_t category = set.GetArmsCategory();
  // The damage, hit and skill queries below run on the two fighters, so their action info is set
  // for this set first. It is overwritten for each unit scored, hence the marks.
  mark(fighter_);
  mark(uf);
  f.SetActionInfo(weapon, category, set.GetCAction(), skill, f.GetUseAuraLevel(Character::USEAURA_BATTLE), uf, -1,
                  SkillData::TIMING_OFFENSE);
  uf->SetActionInfo(nullptr, -1, sys::Array<int32_t>(), nullptr, -1, fighter_, category, SkillData::TIMING_DEFENSE);

  int32_t score = 0;
  if (weapon) {
    // The skill's attribute replaces the weapon's unless it is -1.
    const int32_t attribute = skill && skill->attribute_ != -1 ? skill->attribute_ : weapon->attribute_;
    const int32_t damage =
        uf->GetAttackDamage(&f, f.GetAttackPower(uf.get(), weapon.get(), sys::Array<int32_t>(), nullptr), attribute,
                            f.GetStatus(Fighter::STATUS_ATK_TEC), f.airplane_->GetArmsBonus(weapon), false);
    const auto power = f.GetHitPower(uf.get(), weapon.get(), sys::Array<int32_t>(), nullptr);
    const int32_t hit = uf->GetHitRatio(&f, power[0], power[1], attribute, &set);
    const auto model = weapon->GetData();
    float bullets = model ? static_cast<float>(model->GetBulletTotal()) : 0.0f;
    if (skill) {
      // The shot number counts in tenths: 15 makes one and a half times the weapon's bullets, and
      // -1 leaves them unchanged.
      const int32_t shots = skill->GetShotNum(&f);
      if (shots != -1) bullets *= static_cast<float>(shots) / 10;
    }
    // Random fire is shared evenly among the set's units: 6 bullets over 3 units count as 2 for
    // each.
    if (set.GetScope() == PartsData::SCOPE_RANDOM && !set.units_.empty()) {
      bullets /= static_cast<float>(set.units_.size());
    }
    // For example, 4 bullets at 50 percent and 30 damage give 60. An aircraft's toughness adds
    // durability to the pilot's AP, and an expected damage that reaches it takes the flat top
    // score instead of HitScore.
    const int32_t expected = sys::ToInt(bullets * static_cast<float>(hit) / 100 * static_cast<float>(damage));
    const int32_t toughness = uf->GetStatus(Fighter::STATUS_AP) + (uf->airplane_ ? uf->GetDurability() : 0);
    if (expected >= toughness) {
      score = 3000;
    } else {
      const bool scratch =
          arena_ && weapon->GetCategoryId() == PartsCategoryData::ID_GUN && Div(expected * 100, toughness) <= 5;
      score = HitScore(expected, toughness, hit, scratch);
    }
    // An actor that isn't all-out values a shot less when the magazine runs low.
    if (!allOut_) score = score * SparePercent(weapon->useNum_) / 100;
  } else if (!skill) {
    score = 1000;
  } else {
    score = potenceScore(u, set, *skill);
  }
  // A skill that restores the user's own fuel isn't marked down for its cost. For the rest, the
  // last argument is the percentage of fuel left at which the markdown ends: 20 for an all-out
  // actor, 80 otherwise.
  if (skill && CostsFuel(*skill) && !skill->Check(SkillData::FLAG_SELF_FUEL_HEAL)) {
    score = score *
            FuelPercent(f.status_[Fighter::STATUS_FUEL], f.GetFuelConsumeSkill(*skill),
                        StatusMax(f, Fighter::STATUS_FUEL), allOut_ ? 20 : 80) /
            100;
  }
  // An opponent's target ratio multiplies the score, and a positive score stays at least 1 so that
  // a low ratio can't remove the target from the draw. Units of the actor's own side are not
  // weighted.
  if (score > 0 && !sameSide(u)) score = std::max(score * uf->GetTargetRatio(&f), 1);
  return std::max(score, 0);
}

int32_t ActionChoice::potenceScore(const std::shared_ptr<FieldUnit>& u, const BattleTarget& set,
                                   const SkillData& skill) {
  const Fighter& f = *fighter_;
  const Fighter& uf = *u->fighter_;
  const int32_t level = pilotLevel(skill);
  // No table means the skill does nothing to this unit, which scores 0. Otherwise each action
  // command adds at most one row, and CombineScores merges them.
  const auto table = uf.VerifySkill(unit_.get(), skill, level, false, set.item_.get());
  if (table.IsNull() || table.Length() == 0) return 0;
  const int32_t auraLevel = f.GetUseAuraLevel(Character::USEAURA_BATTLE);
  // The value is a fixed part plus a percentage of max: a pair of 20 and 10 on a maximum of 200
  // gives 40. No value counts as 0.
  const auto amount = [&](const SkillData::Int3& row, int32_t max) {
    const auto v = SkillData::GetPotentValue(&f, row, 1, skill, level, auraLevel, set.item_.get());
    const SkillData::Pair pair = v.value_or(SkillData::Pair{0, 0});
    return pair[0] + max * pair[1] / 100;
  };
  // A heal of g towards what is missing, a surplus counting a third.
  const auto healWorth = [](int32_t g, int32_t missing) {
    // Healing 40 of 50 missing is worth 800. Healing 100 of 50 gives 2000 at first, and the
    // surplus turns it into 667, so a far too large heal can fall below 0.
    int32_t d = g * 1000 / std::max(missing, 1);
    if (d > 1000) d = 1000 - (d - 1000) / 3;
    return d;
  };
  // The weight of an opponent by its AP against the actor's.
  const auto opponentWeight = [&] {
    // Both sides count with their maximum AP, the opponent's halved: 200 against the actor's 100
    // gives 100, and 300 would give 150 but is held at 120.
    const int32_t g = Div(StatusMax(uf, Fighter::STATUS_AP) / 2 * 100, StatusMax(f, Fighter::STATUS_AP));
    return std::clamp(g, 25, 120);
  };
  const bool same = sameSide(u);
  std::vector<int32_t> rows;
  for (int32_t i = 0; i < table.Length(); ++i) {
    const auto& row = table[i];
    const int32_t cmd = SkillData::CommandOf(row);
    if (!SkillData::CheckCommand(cmd, SkillData::CMDFLAG_ACTION)) continue;
    switch (cmd) {
      case SkillData::CMDID_HEAL_AP: {
        const int32_t max = StatusMax(uf, Fighter::STATUS_AP);
        const int32_t ap = uf.status_[Fighter::STATUS_AP];
        const int32_t g = amount(row, max);
        // A useless heal adds a row of 0 rather than none. Beside other rows it pulls the total
        // down, because CombineScores subtracts for scores under 500.
        if (g < 1 || ap >= max) {
          rows.push_back(0);
          break;
        }
        const int32_t d = healWorth(g, max - ap);
        // Urgency grows in steps. A heal of 45 on a maximum of 100 scores 2000 at 10 AP, where
        // half of what is missing comes back, but 417 at 70 AP.
        if (ap < max * 15 / 100) {
          rows.push_back(2 * d + 1000);
        } else if (ap < max * 30 / 100) {
          rows.push_back(d + 1000);
        } else if (ap < max * 60 / 100) {
          rows.push_back(d + 500);
        } else {
          rows.push_back(d / 2);
        }
        break;
      }
      case SkillData::CMDID_HEAL_FP: {
        const int32_t max = StatusMax(uf, Fighter::STATUS_FUEL);
        const int32_t fuel = uf.status_[Fighter::STATUS_FUEL];
        int32_t g = amount(row, max);
        // An actor that refuels itself gains only what remains after the skill's own cost.
        if (u == unit_ && CostsFuel(skill)) g -= f.GetFuelConsumeSkill(skill);
        if (g < 1 || fuel >= max) {
          rows.push_back(0);
          break;
        }
        // The need is one turn's fuel plus 1, or the dearest equipped skill if that costs more.
        // Below it refuelling scores at least 1000 for a fitting amount; above it the score fades
        // out as the surplus nears half the need.
        int32_t need = sys::ToInt(uf.GetFuelConsumeActionTurn() + 1);
        if (uf.pilot_ && !uf.pilot_->equipSkill_.IsNull()) {
          for (int32_t k = 0; k < uf.pilot_->equipSkill_.Length(); ++k) {
            if (const auto equipped = SkillOf(uf.pilot_->equipSkill_[k])) {
              need = std::max(need, uf.GetFuelConsumeSkill(*equipped));
            }
          }
        }
        rows.push_back(fuel >= need ? Graph::Easing(1000, 0, need / 2, fuel - need, 0)
                                    : 2 * healWorth(g, max - fuel) + 1000);
        break;
      }
      case SkillData::CMDID_ENCHANT: {
        const int32_t aura = f.pilot_ ? f.pilot_->auraLevel_ : -1;
        const auto enchant = skill.GetEnchant(&f, level, aura, set.item_.get());
        // An enchantment that can't take hold adds no row at all, so it neither raises nor lowers
        // the total.
        if (!enchant || !uf.CheckEnchantPossible((*enchant)[0], set.item_.get())) break;
        const int32_t r = uf.GetEnchantRatio((*enchant)[0], (*enchant)[1], (*enchant)[2], &f) * 1000 / 100;
        // For an ally the chance alone counts, and one already enchanted is passed over. For an
        // opponent it is weighted, and cut to a tenth if it already has an enchantment of the same
        // group: 600 at weight 100 becomes 60.
        if (same) {
          if (!uf.CheckEnchant((*enchant)[0])) rows.push_back(r);
          break;
        }
        const auto given = SkillOf((*enchant)[0]);
        const bool grouped = given && given->groupId_ != -1 && uf.CheckEnchantGroup(given->groupId_);
        rows.push_back(r * opponentWeight() / (grouped ? 1000 : 100));
        break;
      }
      case SkillData::CMDID_REMOVE_ENCHANT: {
        const auto v = SkillData::GetPotentValue(&f, row, 1, skill, level, auraLevel, set.item_.get());
        // Removing counts only if the unit carries that enchantment; without a value the id asked
        // for is -1.
        if (!uf.CheckEnchant(v ? (*v)[0] : -1)) break;
        rows.push_back(same ? 2000 : opponentWeight() * 1000 / 100);
        break;
      }
      case SkillData::CMDID_ARMS_REPLENISH:
      case SkillData::CMDID_GUNS_REPLENISH: {
        if (!uf.airplane_) {
          rows.push_back(0);
          break;
        }
        // The area comes from the group this unit is fighting, not from the actor's target, since
        // the unit supplied may be another one.
        const auto group = u->group_.lock();
        const auto fought = group ? group->target_.lock() : nullptr;
        const int32_t area = fought ? fought->area_ : -1;
        int32_t n = 0;
        int32_t sum = 0;
        for (const auto& weapon : Weapons(uf)) {
          const int32_t magazine = weapon->GetUseMax();
          if (magazine <= 0 || !Reaches(*weapon, area)) continue;
          if (cmd == SkillData::CMDID_GUNS_REPLENISH && weapon->GetCategoryId() != PartsCategoryData::ID_GUN) continue;
          ++n;
          if (weapon->useNum_ < magazine) sum += Graph::Easing(300, 0, magazine, weapon->useNum_, 80);
        }
        // The mean runs over the fitting weapons, full ones included as 0, so one empty weapon
        // among several full ones makes a weak case.
        rows.push_back(Div(sum, n));
        break;
      }
      default:
        rows.push_back(1000);
        break;
    }
  }
  return CombineScores(std::move(rows));
}

int32_t ActionChoice::SetScore(BattleTarget& set) {
  std::vector<int32_t> scores;
  for (const auto& u : set.units_) {
    if (u && u->fighter_) scores.push_back(UnitScore(u, set));
  }
  const int32_t score = CombineScores(std::move(scores));
  // opt_ is replaced by a single value, so anything it held before is lost.
  set.opt_ = sys::Array<int32_t>{score};
  return score;
}

int32_t ActionChoice::CombineScores(std::vector<int32_t> scores) {
  if (scores.empty()) return 0;
  // The best score counts whole and each further one by a third of its distance from 500. So 1200,
  // 800 and 200 give 1200 + 100 - 100 = 1200. The total can be negative: two zeros give -166.
  std::sort(scores.begin(), scores.end(), std::greater<>());
  int32_t total = scores.front();
  for (size_t i = 1; i < scores.size(); ++i) total += (scores[i] - 500) / 3;
  return total;
}

int32_t ActionChoice::HitScore(int32_t expected, int32_t toughness, int32_t hit, bool halve) {
  // Expected 50 against toughness 200 at 80 percent gives 100 + 32, and 80 percent of that is 105.
  // The floor of 10 keeps a poor shot in the draw.
  int32_t c = std::max(10, (Div(expected * 400, toughness) + hit * 40 / 100) * 80 / 100);
  if (halve) c /= 2;
  // Gains above 100 count half, and from about 200 a quarter, so 105 becomes 102 and 300 becomes
  // 175. With a hit ratio up to 100 the result stays below 1900, well under the 3000 of a shot
  // that should finish the target.
  if (c > 100) {
    const int32_t o = (c - 100) / 2;
    c = c < 202 ? o + 100 : (o - 50) / 2 + 150;
  }
  return c * 1000 / 100;
}

// The last use is position 0, valued at 30 percent; the full value is reached with four uses left.
int32_t ActionChoice::SparePercent(int32_t usesLeft) { return Graph::Easing(30, 100, 3, usesLeft - 1, 0); }

int32_t ActionChoice::FuelPercent(int32_t fuel, int32_t cost, int32_t fuelMax, int32_t spare) {
  // Position on the ramp is the percentage of the tank left after paying: fuel 50, cost 10 and a
  // maximum of 100 stand at 40.
  return Graph::Easing(0, 100, spare, Div((fuel - cost) * 100, fuelMax), 0);
}

// Small magazines refill slowly and large ones fast. The caller skips magazines of 0 or less
// before it divides by them.
int32_t ActionChoice::ReloadTurns(int32_t magazine) { return Div(5, magazine); }

int32_t ActionChoice::CreatureEscapeChance(int32_t turnCount) {
  // Turn 1 is the start of the ramp with no chance, and turn 5 is its end at 100 percent.
  return Graph::Easing(0, 100, 4, turnCount - 1, -50);
}

// Unlike the escape, this ramp begins at turn count 0 and reaches 100 percent at 3.
int32_t ActionChoice::SeedOpenChance(int32_t turnCount) { return Graph::Easing(0, 100, 3, turnCount, -40); }

// --- creatures ---

ActionChoice::Decision ActionChoice::decideCreature() {
  const auto& creature = fighter_->creature_;
  if (!creature) return {};
  // Escape and seed opening are drawn before the ordinary actions, so they take the turn whatever
  // the ratios say.
  if (creature->actionPattern_ == CreatureData::ACTPAT_ESCAPE &&
      Util::Random(100) < CreatureEscapeChance(unit_->turnCount_)) {
    return {Outcome::ESCAPE, {}, {}, {}, 0};
  }
  if (creature->actionPattern_ == CreatureData::ACTPAT_SEED && Util::Random(100) < SeedOpenChance(unit_->turnCount_)) {
    return {Outcome::OPEN_SEED, {}, {}, {}, 0};
  }
  AppData& app = AppData::GetInstance();
  // An action without a ratio row has no weight.
  const int32_t actions = std::min(creature->actionData_.Length(), creature->actionRatio_.Length());
  // weights, sets and skills share the action's index. An action skipped below keeps weight 0 and
  // can't be drawn.
  std::vector<int32_t> weights(static_cast<size_t>(std::max(actions, 0)), 0);
  std::vector<std::vector<SetPtr>> sets(weights.size());
  std::vector<std::shared_ptr<SkillData>> skills(weights.size());
  int32_t bestAction = -1;
  int32_t bestRatio = 0;
  for (int32_t j = 0; j < actions; ++j) {
    const int32_t e = fighter_->GetCreatureActionRatio(j);
    // The best ratio is noted before targets are looked at, so an action without a valid target
    // can still be the best one. On a tie the first stays.
    if (bestAction == -1 || e > bestRatio) {
      bestAction = j;
      bestRatio = e;
    }
    if (e <= 0) continue;
    const auto skill = SkillOf(Column(ActionRow(*creature, j), CreatureData::ACTDATA_SKILL));
    skills[j] = skill;
    sets[j] = ValidSets(skill ? app.MakeTargetMap(unit_, skill, nullptr) : app.MakeTargetMap(unit_, j));
    // A skill must affect at least one unit of its sets to be drawn; a plain action only needs a
    // set with a unit entry.
    bool reachable = false;
    for (const auto& set : sets[j]) {
      for (const auto& u : set->units_) {
        if (!skill) {
          reachable = true;
        } else if (u && u->fighter_ && !u->fighter_->VerifySkill(unit_.get(), *skill, 1, false, nullptr).IsNull()) {
          reachable = true;
        }
      }
    }
    if (reachable) weights[j] = std::max(e, 1);
  }
  // A ratio of 1000 or more forces its action by clearing the others. If that action has no
  // target, its own weight is 0 too and the turn ends in the default decision.
  if (bestRatio >= 1000) {
    for (int32_t j = 0; j < actions; ++j) {
      if (j != bestAction) weights[j] = 0;
    }
  }
  const auto plainEnemyAttack = [&](int32_t j) {
    const auto row = ActionRow(*creature, j);
    return Column(row, CreatureData::ACTDATA_FRAME) != -1 && Column(row, CreatureData::ACTDATA_SKILL) == -1 &&
           Column(row, CreatureData::ACTDATA_TARGET) == PartsData::TARGET_ENEMY;
  };
  const auto scope = [&](int32_t j) { return Column(ActionRow(*creature, j), CreatureData::ACTDATA_SCOPE); };
  bool singleAttack = false;
  for (int32_t j = 0; j < actions; ++j) {
    if (weights[j] > 0 && plainEnemyAttack(j) && scope(j) == PartsData::SCOPE_ONE) singleAttack = true;
  }
  // Against a single opponent, plain attacks with a wider scope drop to a fifth, but only when a
  // single-target attack is also available.
  if (singleAttack && opponents_.size() <= 1) {
    for (int32_t j = 0; j < actions; ++j) {
      if (weights[j] > 0 && plainEnemyAttack(j) && scope(j) != PartsData::SCOPE_ONE) weights[j] /= 5;
    }
  }
  const int32_t action = Choose(weights);
  if (action < 0) return {};
  const auto& skill = skills[action];
  std::vector<int32_t> setWeights;
  // The weights follow the order of sets[action], so the drawn index names the set directly.
  for (const auto& set : sets[action]) setWeights.push_back(creatureSetWeight(*set, action, skill));
  const int32_t pick = Choose(setWeights);
  if (pick < 0) return {};
  const SetPtr set = sets[action][static_cast<size_t>(pick)];
  const bool animated = Column(ActionRow(*creature, action), CreatureData::ACTDATA_FRAME) != -1;
  if (skill) {
    if (CostsFuel(*skill)) fighter_->SubStatus(Fighter::STATUS_FUEL, fighter_->GetFuelConsumeSkill(*skill));
    auto& uses = unit_->skillUseNum_;
    if (!uses.IsNull() && skill->id_ >= 0 && skill->id_ < uses.Length() && uses[skill->id_] > 0) --uses[skill->id_];
    // Without weapon selection or without an animation the skill is carried out on its own, at the
    // action's power; otherwise it goes to battle mode.
    if (!skill->armsSelect_ || !animated) {
      return {Outcome::SKILL, {}, set, skill, fighter_->GetCreatureActionPower(action)};
    }
    return {Outcome::BATTLE_MODE, {}, set, {}, 0};
  }
  // A plain action without an animation frame only shows its text. Skills have returned above, so
  // the paralysis test below concerns plain attacks alone.
  if (!animated) return {Outcome::IDLE, creature->GetActionText(action), {}, {}, 0};
  if (fighter_->ExecuteCheckParalysis()) return {Outcome::PARALYSIS, {}, {}, {}, 0};
  return {Outcome::BATTLE_MODE, {}, set, {}, 0};
}

int32_t ActionChoice::creatureSetWeight(const BattleTarget& set, int32_t action,
                                        const std::shared_ptr<SkillData>& skill) const {
  // A set is worth its best unit, not the sum, so covering more units doesn't by itself make it
  // likelier.
  int32_t best = 0;
  for (const auto& u : set.units_) {
    if (!u || !u->fighter_) continue;
    const Fighter& uf = *u->fighter_;
    const int32_t ap = uf.status_[Fighter::STATUS_AP];
    const int32_t apMax = StatusMax(uf, Fighter::STATUS_AP);
    int32_t w = 0;
    if (!skill) {
      // Plain actions lean towards weakened units: 8 AP of 100 weighs 300, 25 weighs 200 and 50
      // weighs 100.
      w = ap < apMax * 10 / 100 ? 300 : ap < apMax * 30 / 100 ? 200 : 100;
    } else {
      const auto table =
          uf.VerifySkill(unit_.get(), *skill, fighter_->GetCreatureActionPower(action), false, set.item_.get());
      if (!table.IsNull()) {
        const bool healAp = !SkillData::GetPotentParam(table, SkillData::CMDID_HEAL_AP).IsNull();
        const bool healFuel = !SkillData::GetPotentParam(table, SkillData::CMDID_HEAL_FP).IsNull();
        // A healing skill starts from 0 and gains weight as AP or fuel is missing, taking the
        // larger of the two; other effects weigh a flat 100.
        w = healAp || healFuel ? 0 : 100;
        if (healAp) w = Graph::Easing(500, 0, apMax, ap, 80);
        if (healFuel) {
          w = std::max(w, Graph::Easing(500, 0, StatusMax(uf, Fighter::STATUS_FUEL), uf.status_[Fighter::STATUS_FUEL],
                                        80));
        }
      }
    }
    if (w > 0 && !sameSide(u)) w = std::max(w * uf.GetTargetRatio(fighter_.get()), 1);
    best = std::max(best, w);
  }
  return best;
}

// --- helpers ---

bool ActionChoice::Reaches(const Parts& weapon, int32_t area) {
  const auto model = weapon.GetData();
  if (!model) return false;
  // Any area other than the sky counts as ground. A weapon without model data was turned away
  // above and reaches nothing.
  return area == FieldUnit::AREA_SKY ? model->IsAttackToAir() : model->IsAttackToGround();
}

bool ActionChoice::sameSide(const std::shared_ptr<FieldUnit>& u) const {
  return u->GetGroupType() == unit_->GetGroupType();
}

void ActionChoice::mark(const std::shared_ptr<Fighter>& fighter) {
  // UnitScore marks the same fighters again for each set, so duplicates are filtered and each is
  // reset once.
  if (fighter && std::find(marked_.begin(), marked_.end(), fighter) == marked_.end()) marked_.push_back(fighter);
}

void ActionChoice::clearMarks() {
  for (const auto& fighter : marked_) fighter->SetActionInfo();
  marked_.clear();
}

int32_t ActionChoice::pilotLevel(const SkillData& skill) const {
  const auto& pilot = fighter_->pilot_;
  if (!pilot) return 1;
  const auto& levels = pilot->skillLevel_;
  // Level 1 stands in for a missing pilot, a missing table or an id outside it.
  return !levels.IsNull() && skill.id_ >= 0 && skill.id_ < levels.Length() ? levels[skill.id_] : 1;
}

}  // namespace game
