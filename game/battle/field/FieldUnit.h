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

class FieldUnit {
 public:
  static constexpr int32_t AREA_LAND = 0;
  static constexpr int32_t AREA_MARINE = 1;
  static constexpr int32_t AREA_SKY = 2;

  FieldUnit() = default;

  // area: AREA_LAND, AREA_MARINE or AREA_SKY.
  void Init(int32_t area, std::shared_ptr<Fighter> fighter) {
    area_ = area;
    fighter_ = std::move(fighter);
  }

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
  // The full restore of a continue: the fighter flies again with the
  // aircraft's full durability (a creature's full AP) and full FUEL.
  void Recovery();

  // --- balloon ---
  static constexpr int32_t FUKIDASHI_FRAMES = 30;
  // Shows balloon id for FUKIDASHI_FRAMES frames.
  void SetFukidashi(int32_t id) {
    fukidashi_ = id;
    fukidashiFrame_ = FUKIDASHI_FRAMES;
  }
  // Clears the unit's balloon.
  void InitFukidashi() {
    fukidashi_ = -1;
    fukidashiFrame_ = 0;
  }
  // The balloon shown, -1 none, and its frames left.
  int32_t fukidashi_ = -1;
  int32_t fukidashiFrame_ = 0;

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
};

using FieldUnitPtr = std::shared_ptr<FieldUnit>;

}  // namespace game
