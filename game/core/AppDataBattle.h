#pragma once
// The fourth role of the game state's members: the battle. It holds the
// aura gauge and the card log, the enchantments taken off battle units, the
// target maps of battle actions with the helpers around them (the usable
// choices, the enemies' area, a pilot's fighter, the formation), a pilot
// joining the squadron on the field map, and the battle screens' own gauges
// and marks (the area-compatibility bar, the power-up gauge, the
// enchantment icon, the target ranges) with the common set's icon banks.
//
// Its rules need only the saves and the economy below it; the event
// script's join command reaches JoinFieldSquadron through App(). Its
// drawings and the enchantment's pop-off effect use sprites, effects and
// widgets of the later roles, also through App().

#include "game/core/AppDataEvents.h"

namespace game {

class AppDataBattle : public AppDataEvents {
 public:
  // --- icon banks of the common set ------------------------------------------
  // The item icons, their backgrounds and the skill icons.
  static constexpr int32_t RESCOM_ICON = 9;
  static constexpr int32_t RESCOM_ICON_BG = 104;
  static constexpr int32_t RESCOM_ICON_SKILL = 70;

  // --- status gauges, emblems and icons (presentation/AppDataStatusIcons.cpp) ---
  static constexpr int32_t RESCOM_AREA_COMPATI = 149;
  static constexpr int32_t RESCOM_AREA_COMPATI_RANK = 150;
  static constexpr int32_t RESCOM_POWERUP_GAUGE = 173;
  void DrawWideAreaCompati(orvel::Graphics& g, int32_t x, int32_t y, bool sky, int32_t compati);
  void DrawWideAreaCompati(orvel::Graphics& g, int32_t x, int32_t y, bool sky, int32_t compati, int32_t width);
  void DrawPowerupGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t value, int32_t max);

  // --- aura gauge and card combos (battle/AppDataAura.cpp) -------------------
  // The gauge counts hundredths of the additions: 10000 is full. Additions
  // go to the pending amount, which flows in one step a frame (a fifth of it,
  // at least 100 or all of it); each time the gauge fills it restarts at 0
  // and one pilot's aura rises. The credited pilot (null for none) is
  // preferred. flush runs the steps at once.
  void AddAuraGauge(float add) { AddAuraGauge(nullptr, add, false); }
  void AddAuraGauge(const std::shared_ptr<Character>& chara, float add) { AddAuraGauge(chara, add, false); }
  void AddAuraGauge(const std::shared_ptr<Character>& chara, float add, bool flush);
  // A played card (null for none) records the combo pop-up in
  // auraGaugeUpCardInfo_ and holds the flow for three steps.
  void AddAuraGauge(const std::shared_ptr<Character>& chara, float add, bool flush, const Card* card);
  // One flow step; true when nothing is pending after it.
  bool UpdateAuraGauge();
  // All steps when flush (then true), else one.
  bool UpdateAuraGauge(bool flush);
  void PutAuraFukidashi(const std::shared_ptr<Character>& pilot);
  // The gauge's sprite banks (DrawAuraGauge draws it).
  static constexpr int32_t RESCOM_AURA_LIGHT = 158;
  static constexpr int32_t RESCOM_AURA_GAUGE = 162;
  static constexpr int32_t RESFIELD_AURA_GAUGE = 44;
  // The last three played cards, newest first: {type, value} each.
  std::array<std::array<int32_t, 2>, 3> GetCardLog() const;
  // How many logged cards, newest first and without a break, share the
  // card's type, and its value (0 for a trouble card).
  std::array<int32_t, 2> GetCardComboLevel(int32_t type, int32_t value) const;

 protected:
  void raiseAura();

 public:
  // --- battle-unit enchantments (sortie/AppDataEnchant.cpp) ------------------
  // Takes the first enchantment of the skill off the unit, as the form with
  // that record does; false when the unit has none.
  bool DelEnchant(Fighter& fighter, int32_t skillId);
  // Takes the enchantment off the unit and shows it popping off: at the
  // unit's status panel on the field map, at its effect position in the
  // battle (nothing shown when the battle has none, or the fighter is on no
  // field). False when the unit did not hold it.
  bool DelEnchant(Fighter& fighter, const std::shared_ptr<FighterEnchant>& enchant);

  // --- battle target ranges (presentation/AppDataTargetRange.cpp) ------------
  // {x, y, width, height} around the units the target shows: an enemy in one
  // of the battle's front cells by its map token (at least 26 high, widened
  // by 6, or by 5 and 6 by turns every 10 battle frames when focus), any
  // other unit by its status panel; none without such a unit.
  std::optional<std::array<int32_t, 4>> GetTargetRange(const BattleTarget& target, bool focus);
  // The target frame around the target's range, focused when it is the
  // target under the cursor of the top form's selection; while any target
  // is being chosen, also the touch area ID_TARGET that hands the top form
  // the cell (xi, yi) as a VALUE_SELECTS value.
  void DrawTargetRange(orvel::Graphics& g, const std::shared_ptr<BattleTarget>& target, int32_t xi, int32_t yi);

  // --- battle targeting (battle/AppDataTargeting.cpp) ------------------------
  // Rows of choices shaped like the target group's formation.
  using TargetMap = std::vector<std::vector<std::shared_ptr<BattleTarget>>>;
  // The choosable targets of one action of unit: a weapon (parts), a skill, a
  // creature action (cactNo, -1 none) or an item; any may be null. An action
  // of none of them, a target kind of none of the four or a missing target
  // group gives an empty map; no usable choice gives one disabled choice named
  // "ﾀｰｹﾞｯﾄなし". The random pick of a limited SCOPE_ALL draws from
  // Util::Random.
  TargetMap MakeTargetMap(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<SkillData>& skill,
                          const std::shared_ptr<Parts>& parts, int32_t cactNo, const std::shared_ptr<ItemData>& item);
  TargetMap MakeTargetMap(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<Parts>& parts) {
    return MakeTargetMap(unit, nullptr, parts, -1, nullptr);
  }
  TargetMap MakeTargetMap(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<SkillData>& skill,
                          const std::shared_ptr<Parts>& parts) {
    return MakeTargetMap(unit, skill, parts, -1, nullptr);
  }
  TargetMap MakeTargetMap(const std::shared_ptr<FieldUnit>& unit, int32_t cactNo) {
    return MakeTargetMap(unit, nullptr, nullptr, cactNo, nullptr);
  }
  // The usable choices (BattleTarget::IsEnable), row by row.
  static std::vector<std::shared_ptr<BattleTarget>> GetValidTargets(const TargetMap& targets);
  // Each row names a creature by its first entry (-1 an empty place); true
  // when one area kind suits every named creature, or none is named. A row
  // naming no creature of the table raises ArgumentException.
  static bool CheckEnemyArea(const Array<IntArray>& enemies);
  // The fighter flown by pilot on the current field, while the field or the
  // battle screen is the bottom form; else null.
  std::shared_ptr<Fighter> GetFieldFighter(const std::shared_ptr<Character>& pilot) const;
  void ResetFormation(std::shared_ptr<Character> p1, std::shared_ptr<Character> p2, std::shared_ptr<Character> p3,
                      std::shared_ptr<Character> p4);
  void ResetFormation() { ResetFormation(nullptr, nullptr, nullptr, nullptr); }

  // --- enchant icons and the aircraft and pilot gauges
  // (presentation/AppDataGaugeForms.cpp) --------------------------------------
  // The empty frame for null; an item's frame and icon; a skill's icon;
  // nothing for an enchantment of neither.
  void DrawEnchantIcon(orvel::Graphics& g, int32_t x, int32_t y, const FighterEnchant* enchant);
  // Sky style for SPECK_TO_AIR; the rank of the aircraft's speck value.
  void DrawWideAreaCompati(orvel::Graphics& g, int32_t x, int32_t y, const Airplane& airplane, int32_t speckId);
  void DrawWideAreaCompati(orvel::Graphics& g, int32_t x, int32_t y, const Airplane& airplane, int32_t speckId,
                           int32_t width);
  // The pilot's gauge of the status against its power-up cost times 100.
  void DrawPowerupGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, const Character& chara,
                        int32_t statusId);

  // --- a pilot joining on the field map (sortie/AppDataFieldJoin.cpp) --------
  // A character who joins on the field map (script command 13) takes the
  // first empty battle-team place with its own default aircraft, and its
  // unit enters that front slot of the field's group and status panel.
  // Nothing when every place is taken or the character makes no aircraft.
  void JoinFieldSquadron(FieldForm& field, const std::shared_ptr<Character>& chara);

 protected:
  explicit AppDataBattle(bool existAutoSave) : AppDataEvents(existAutoSave) {}
};

}  // namespace game
