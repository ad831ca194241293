#pragma once
// A unit place of a battle field: the fighter it shows, the area it stands
// in, its group and side, and its counters of the sortie.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"
#include "game/battle/field/FieldGroup.h"

namespace game {

class Fighter;
class StatusBox;
class Viewport;

class FieldUnit : public std::enable_shared_from_this<FieldUnit> {
 public:
  static constexpr int32_t AREA_LAND = 0;
  static constexpr int32_t AREA_MARINE = 1;
  static constexpr int32_t AREA_SKY = 2;

  FieldUnit() = default;

  // Binds the unit to its fighter (FieldUnitInit.cpp): type one of the
  // TYPE_ values, the area the fighter's, the records cleared, a map token
  // of the same aircraft or creature fitted to a battle-map cell and
  // showing the same weapons, both fighters pointing back at this unit,
  // the pilot's skill uses filled and the balloon cleared.
  void Init(int32_t type, std::shared_ptr<Fighter> fighter);
  // A TYPE_DUMMY place holder of the area in the group: no fighter, no token.
  void Init(int32_t area, const std::shared_ptr<FieldGroup>& group);

  int32_t area_ = AREA_LAND;
  std::shared_ptr<Fighter> fighter_;

  // --- group, side and sortie counters ---
  static constexpr int32_t TYPE_MEMBER = 0;
  static constexpr int32_t TYPE_CONSORT = 1;
  static constexpr int32_t TYPE_ENEMY = 2;
  static constexpr int32_t TYPE_DUMMY = 3;
  static constexpr int32_t TYPE_OTHER = 4;
  static constexpr int32_t ACTIVE_GAUGE_MAX = 10000;
  // The battle records of records_, per unit.
  static constexpr int32_t RECORD_HIT = 0;
  static constexpr int32_t RECORD_MISS = 1;
  static constexpr int32_t RECORD_CRITICAL = 2;
  static constexpr int32_t RECORD_DEFENSE = 3;
  static constexpr int32_t RECORD_EVADE = 4;
  static constexpr int32_t RECORD_TURN = 5;
  static constexpr int32_t RECORD_FALL = 6;
  static constexpr int32_t RECORD_DAMAGE = 7;
  static constexpr int32_t RECORD_DEFEAT = 8;
  static constexpr int32_t RECORD_END = 9;

  // The side of the unit's group; 0 without a group.
  int32_t GetGroupType() const {
    const auto group = group_.lock();
    return group ? group->type_ : FieldGroup::TYPE_MY;
  }

  // The small map token of the unit.
  std::shared_ptr<Fighter> token_;
  std::weak_ptr<Viewport> view_;
  // The group holding the unit; it owns its units.
  std::weak_ptr<FieldGroup> group_;
  int32_t type_ = TYPE_MEMBER;
  // Full at ACTIVE_GAUGE_MAX; 0 when the unit's turn starts, below 0 for a
  // unit that entered behind everyone.
  int32_t activeGauge_ = 0;
  // Grows by every skill damage.
  int32_t accumulatedDamage_ = 0;
  // Uses left in this sortie per skill id.
  sys::Array<int32_t> skillUseNum_;
  std::array<int32_t, RECORD_END> records_{};
  bool isDropedItem_ = false;
  bool isDropedRare_ = false;

  // Readies the token, then the fighter, for the next turn (FieldUnitReady.cpp).
  void Ready();
  // The full restore of a revival: full AP and FUEL on fighter and token,
  // the aircraft's full durability (a falling one flies again), every
  // weapon refilled, both shown whole and standing, an empty gauge.
  void Recovery();

  // --- balloon ---
  static constexpr int32_t FUKIDASHI_FRAMES = 30;
  static constexpr int32_t FUKIPOS_FIGHTER = 0;
  static constexpr int32_t FUKIPOS_STATUSBOX = 1;
  // Shows balloon id for FUKIDASHI_FRAMES frames.
  void SetFukidashi(int32_t id) { SetFukidashi(id, FUKIDASHI_FRAMES); }
  // Shows balloon id for time frames, at the fighter; a unit of the
  // player's side (or of no group) shows it at its status panel on the
  // field map and on the battle screen outside an action scene, unless it
  // is the acting unit (FieldUnitBalloon.cpp).
  void SetFukidashi(int32_t id, int32_t time);
  // Clears the unit's balloon.
  void InitFukidashi() {
    fukidashiTime_ = 0;
    fukidashiTimeMax_ = 0;
    fukidashiNo_ = -1;
  }
  // One frame of the balloon: it hides once its time is up.
  void UpdateFukidashi();
  int32_t fukidashiPosition_ = FUKIPOS_FIGHTER;
  // Frames shown so far and in all.
  int32_t fukidashiTime_ = 0;
  int32_t fukidashiTimeMax_ = 0;
  // The balloon shown, -1 none.
  int32_t fukidashiNo_ = -1;

  // --- formation place and names ---
  // Front slot 0..3 in the group's formation (0 for a rear unit).
  int32_t index_ = 0;
  bool rear_ = false;
  // Column and row of the front slot in the 2 by 2 formation: slots 0 and 1
  // form the first column of an enemy group (type 1) and the first row of
  // any other group; a unit without a group counts as a non-enemy one.
  int32_t GetXIndex() const { return GetXIndex(GetGroupType(), index_); }
  int32_t GetYIndex() const { return GetYIndex(GetGroupType(), index_); }
  static int32_t GetXIndex(int32_t groupType, int32_t index) {
    return groupType == FieldGroup::TYPE_ENEMY ? index / 2 : index % 2;
  }
  static int32_t GetYIndex(int32_t groupType, int32_t index) {
    return groupType == FieldGroup::TYPE_ENEMY ? index % 2 : index / 2;
  }
  static int32_t GetIndexFromXY(int32_t groupType, int32_t xi, int32_t yi) {
    return groupType == FieldGroup::TYPE_ENEMY ? yi + 2 * xi : xi + 2 * yi;
  }
  // The fighter's; false without a fighter.
  bool IsExistField() const;
  bool IsExistFront() const;
  // The fighter's names; the unit must have a fighter.
  sys::String GetName() const;
  sys::String GetNameP() const;
  sys::String GetNameLong() const;
  // --- end of formation place and names ---
  // --- status panel ---
  // The panel of AppData::statusBox_ that shows this unit, or none.
  std::shared_ptr<StatusBox> GetStatusBox() const;
  // The unit's rectangle on the battle map {x, y, width, height}, copied
  // from its fighter's domain rectangle when the battle sets up.
  std::array<int32_t, 4> battleMapRect_{};
  // --- end of status panel ---
  // --- escort and companion ---
  // The escorted aircraft of an escort quest (the fighter's flag); false
  // without a fighter.
  bool IsEscort() const;
  // A unit of the player's group (TYPE_MY) whose pilot is not one of the
  // player's members.
  bool IsCompanion() const;
  // --- end of escort and companion ---
  // --- turn order ---
  // How fast the unit's active gauge fills per tick, at least 1: its SPEED
  // pulled towards the field's reference speed, so that large differences
  // count less and less. Off a field the unit's own speed is the reference.
  int32_t GetActiveGaugeSpeed() const;
  // The unit's place in the turn order, 0 for the next to act.
  int32_t turnOrder_ = 0;
  // --- battle state and earnings ---
  // The unit loses its next turn.
  bool skipTurn_ = false;
  // Percent scale on the battle map; Init sets 100.
  int32_t battleTokenScale_ = 0;
  // A reinforcement the battle announces.
  bool importantReinforce_ = false;
  // Experience earned in the sortie.
  int32_t acquireExp_ = 0;
  // Turns taken in this battle.
  int32_t turnCount_ = 0;
  // The group's leader is this unit, or is of the same creature as it.
  bool IsLeader() const;
  // Experience the unit gives when defeated: a creature's drop experience
  // at its level, half the rank-6 experience for an aircraft.
  int32_t GetAcquireExp() const;
  // --- end of battle state and earnings ---
  // --- enemy letters (FieldUnitInit.cpp) ---
  // The letters that tell the count-th enemy of a kind apart (0 first): A
  // to Z, then AA, AB ... AZ, BA and on.
  static sys::String GetEnemyLetters(int32_t count);
  // --- end of enemy letters ---
};

using FieldUnitPtr = std::shared_ptr<FieldUnit>;

}  // namespace game
