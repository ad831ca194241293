#pragma once
// One choosable target of one action in battle: who acts (none for the
// effects of command cards), with what (a part, a skill, a creature action
// or an item), against which group, which units it hits, the name shown for
// the choice, whether it can be taken, and the action's scope and target
// limit taken from the attacker when it is made.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace game {

class Card;
class FieldGroup;
class FieldUnit;
class ItemData;
class Parts;
class SkillData;

class BattleTarget {
 public:
  // Targets drawn at random.
  static constexpr int32_t SCOPE_RANDOM = 4;

  // A bare choice of no action (scope 0, no limit).
  BattleTarget() = default;
  // Disabled, with an empty name; scope and limit from Fighter::GetAttackScope
  // of the acting unit's fighter, the part, the creature action row (none
  // for cactNo -1) and the skill.
  BattleTarget(std::shared_ptr<FieldUnit> from, std::shared_ptr<FieldGroup> group, std::shared_ptr<SkillData> skill,
               std::shared_ptr<Parts> parts, int32_t cactNo, std::shared_ptr<ItemData> item);
  // The same, aimed at targetUnit, which is added first.
  BattleTarget(std::shared_ptr<FieldUnit> from, std::shared_ptr<FieldGroup> group, std::shared_ptr<SkillData> skill,
               std::shared_ptr<Parts> parts, int32_t cactNo, std::shared_ptr<ItemData> item,
               std::shared_ptr<FieldUnit> targetUnit);
  // The same as the first, with a display name.
  BattleTarget(std::shared_ptr<FieldUnit> from, std::shared_ptr<FieldGroup> group, std::shared_ptr<SkillData> skill,
               std::shared_ptr<Parts> parts, int32_t cactNo, std::shared_ptr<ItemData> item, sys::String name);

  // Appends the unit to units_ and showUnits_, names an unnamed choice after
  // the unit's long name and enables the choice.
  void AddTagetUnit(const std::shared_ptr<FieldUnit>& unit);
  // Row cactNo_ of the acting creature's action table; null for cactNo_ -1,
  // without an acting creature or for a row the table does not have.
  sys::Array<int32_t> GetCAction() const;
  // A part and no skill.
  bool IsParts() const { return parts_ != nullptr && skill_ == nullptr; }
  // A skill and no item.
  bool IsSkill() const { return skill_ != nullptr && item_ == nullptr; }
  bool IsCAction() const { return cactNo_ != -1; }
  bool IsItem() const { return item_ != nullptr; }
  bool IsEnable() const { return enable_ && !ng_; }
  bool IsNg() const { return ng_; }
  // The part's category; else for a creature action with a bullet 22 for a
  // missile and 21 otherwise; else -1.
  int32_t GetArmsCategory() const;
  int32_t GetScope() const { return scope_; }
  int32_t GetTargetsLimit() const { return targetsLimit_; }
  // Uses of the weapon the action takes: 1 for random targets or no units,
  // else the number of units.
  int32_t GetUseNum() const;

  std::shared_ptr<FieldUnit> from_;
  std::shared_ptr<SkillData> skill_;
  std::shared_ptr<Parts> parts_;
  std::shared_ptr<ItemData> item_;
  int32_t cactNo_ = -1;
  sys::String name_ = sys::String(u"");
  std::shared_ptr<FieldGroup> group_;
  std::shared_ptr<FieldUnit> mainTerget_;
  std::vector<std::shared_ptr<FieldUnit>> units_;
  std::shared_ptr<Card> card_;
  bool enable_ = false;
  // Values of the automatic action choice (its score first); null none.
  sys::Array<int32_t> opt_;
  // Every unit ever added, also once units_ is narrowed.
  std::vector<std::shared_ptr<FieldUnit>> showUnits_;
  bool ng_ = false;
  int32_t scope_ = 0;
  // -1: no limit.
  int32_t targetsLimit_ = -1;
};

using BattleTargetPtr = std::shared_ptr<BattleTarget>;

}  // namespace game
