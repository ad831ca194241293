#pragma once
// The turn of a battle unit the player does not command (an enemy, a
// consort): its options, the scores of their target sets and the weighted
// draws among them. The choice reads the battle through the unit's groups
// and changes only what it spends (the drawn weapon's use, fuel, skill uses,
// reload counters) and the scores it writes into the target sets' opt_;
// BattleForm::ActionAi queues the outcome. Every draw goes through the
// shared generator, so a seeded battle chooses alike.
//
// Arithmetic is 32-bit with truncating division, a division by 0 giving 0.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/String.h"

namespace game {

class BattleTarget;
class Fighter;
class FieldUnit;
class Parts;
class SkillData;

class ActionChoice {
 public:
  enum class Outcome {
    // The unit waits: with `message` when it is set, else the standard text.
    IDLE,
    // The unit leaves the battle.
    ESCAPE,
    // A seed opens.
    OPEN_SEED,
    // Paralysis takes the turn.
    PARALYSIS,
    // The attack scene of `target` (a weapon, a weapon skill, a creature's
    // attack), through the flow script's battle-mode step.
    BATTLE_MODE,
    // `skill` acts on `target` at `skillLevel` without an attack scene.
    SKILL,
  };
  struct Decision {
    Outcome outcome = Outcome::IDLE;
    sys::String message;
    std::shared_ptr<BattleTarget> target;
    std::shared_ptr<SkillData> skill;
    int32_t skillLevel = 0;
  };

  // The choice for unit, which stands in front: its opponents are the
  // standing front units of the group its group fights.
  explicit ActionChoice(std::shared_ptr<FieldUnit> unit);

  // Marks the actor as attacker and the opponents as defenders (conditional
  // potences apply), decides, spends what the decision uses and clears the
  // marks of every fighter it marked.
  Decision Decide();

  // An enemy's unit, a boss battle's opponent or an arena battle: weapons
  // and fuel are not spared.
  bool IsAllOut() const { return allOut_; }
  const std::vector<std::shared_ptr<FieldUnit>>& Opponents() const { return opponents_; }

  // --- scores ---
  // What hitting (or helping) u with the set is worth to the actor; the
  // actor is an aircraft. Marks both fighters for the action on the way.
  int32_t UnitScore(const std::shared_ptr<FieldUnit>& u, const BattleTarget& set);
  // The set's score from its units' scores, also written to its opt_.
  int32_t SetScore(BattleTarget& set);
  // Highest first; each further score adds (score - 500) / 3; 0 for none.
  static int32_t CombineScores(std::vector<int32_t> scores);
  // The worth of a hit that does not shoot down: expected damage against
  // toughness and the hit chance, compressed above 100, times 10; halve
  // for a gun that only scratches in an arena.
  static int32_t HitScore(int32_t expected, int32_t toughness, int32_t hit, bool halve);
  // Percent a weapon with usesLeft keeps when ammunition is spared: 30 for
  // the last use, 53, 76, then 100.
  static int32_t SparePercent(int32_t usesLeft);
  // The fuel factor of a skill's score, percent: full while at least
  // `spare` percent of the maximum would remain after paying.
  static int32_t FuelPercent(int32_t fuel, int32_t cost, int32_t fuelMax, int32_t spare);
  // Idle turns after which a weapon of the magazine regains a use: more
  // than 5 / magazine.
  static int32_t ReloadTurns(int32_t magazine);
  // The chance out of 100 that a creature of the escape pattern flees on
  // its nth turn, and that a seed opens.
  static int32_t CreatureEscapeChance(int32_t turnCount);
  static int32_t SeedOpenChance(int32_t turnCount);
  // --- end of scores ---

 private:
  struct Option {
    std::vector<std::shared_ptr<BattleTarget>> sets;
    int32_t weight = 0;
  };

  Decision decideAircraft();
  Decision decideCreature();
  // An enemy aircraft out of AP may flee by the wear of its aircraft.
  bool drawAircraftEscape();
  std::vector<Option> weaponOptions(bool& armed);
  std::vector<Option> skillOptions();
  // The set of the drawn option among like-scored sets of every option.
  std::shared_ptr<BattleTarget> pickWeaponSet(const std::vector<Option>& options);
  static std::shared_ptr<BattleTarget> pickByScore(const Option& option);
  Decision carryOut(const std::shared_ptr<BattleTarget>& set);
  // The idle turn with the reload of every weapon with a magazine.
  Decision idleAircraft();
  int32_t potenceScore(const std::shared_ptr<FieldUnit>& u, const BattleTarget& set, const SkillData& skill);
  int32_t creatureSetWeight(const BattleTarget& set, int32_t action, const std::shared_ptr<SkillData>& skill) const;
  // The weapon can reach a unit of the area (sky: air attack, else ground).
  static bool Reaches(const Parts& weapon, int32_t area);
  bool sameSide(const std::shared_ptr<FieldUnit>& u) const;
  void mark(const std::shared_ptr<Fighter>& fighter);
  void clearMarks();
  int32_t pilotLevel(const SkillData& skill) const;

  std::shared_ptr<FieldUnit> unit_;
  std::shared_ptr<Fighter> fighter_;
  std::vector<std::shared_ptr<FieldUnit>> opponents_;
  // The area of the group the unit fights.
  int32_t targetArea_ = -1;
  bool allOut_ = false;
  bool arena_ = false;
  std::vector<std::shared_ptr<Fighter>> marked_;
};

}  // namespace game
