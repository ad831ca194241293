#pragma once
// A group of units on the field: its side, its unit slots (a slot may be
// empty) and the group it faces.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/String.h"

namespace game {

class DataPack;
class Field;
class FieldChip;
class FieldUnit;
class MapEventData;
class Quest;

class FieldGroup : public std::enable_shared_from_this<FieldGroup> {
 public:
  static constexpr int32_t TYPE_MY = 0;
  static constexpr int32_t TYPE_ENEMY = 1;
  static constexpr int32_t TYPE_OTHER = 2;

  int32_t type_ = TYPE_MY;
  std::vector<std::shared_ptr<FieldUnit>> units_;
  // The opposing group.
  std::weak_ptr<FieldGroup> target_;
  // The area the group flies or stands in (FieldUnit::AREA_SKY 2 the air),
  // which decides the weapons that reach it; -1 when none was found.
  int32_t area_ = -1;

  // --- leader and boss cell ---
  // The leader unit; for the player's group its main unit.
  std::shared_ptr<FieldUnit> GetLeader() { return type_ == TYPE_MY ? GetMainUnit() : leader_.lock(); }
  // The group's cell holds the boss or the goal event.
  bool IsBoss() const;
  std::weak_ptr<FieldUnit> leader_;
  // Clears every front slot of the unit's own group (this group when the
  // unit has none) that holds the unit, then takes it out of this group's
  // rear list. The unit keeps its group and its place flags.
  void RemoveUnit(const std::shared_ptr<FieldUnit>& unit);

  // --- rear list ---
  // Reserve units behind the front, in the order they were placed.
  std::vector<std::shared_ptr<FieldUnit>> rear_;
  // --- end of rear list ---

  // --- placing units ---
  // Sets the unit's front slot index and clears its rear mark, then places
  // it (SetUnit). An index outside the front slots raises
  // ArgumentOutOfRangeException before the unit changes.
  void SetFrontUnit(const std::shared_ptr<FieldUnit>& unit, int32_t index);
  // Takes the unit out of this group's slots and rear list, then puts it in
  // the rear list (rear mark) or its front slot, makes this group its group
  // and faces its fighter and token to this group's side: flipped when the
  // model's direction (aircraft, creature, else 1) differs from the side (1
  // for any group but TYPE_MY).
  void SetUnit(const std::shared_ptr<FieldUnit>& unit);
  // --- end of placing units ---

  // --- group abilities ---
  // The sum of the potence numbers of command potenceId over the front
  // units whose fighter stands (state normal or acting), divided by their
  // count; 0 when none counts.
  int32_t GetGroupPotenceAverage(int32_t potenceId) const;
  // The same units' numbers from the highest down, each weighed by half
  // the weight before it (100, 50, 25, 12 ... percent, each product
  // truncated on its own): 40, 20 and 10 give 40 + 10 + 2.
  int32_t GetGroupPotence(int32_t potenceId) const;
  // Percent more growth a sortie gives the town of its stage.
  int32_t GetIndustry() const;
  // Percent more rank points a cleared stage gives.
  int32_t GetRankPointBonus() const;
  // --- end of group abilities ---

  // --- set-up, main unit, name and drops (FieldGroupMain.cpp) ---
  // Field, cell (none for a group met off the map) and type; four empty
  // front slots, empty rear and reinforcement lists, a 2 by 2 formation
  // and no drops.
  void Init(const std::shared_ptr<Field>& field, std::shared_ptr<FieldChip> chip, int32_t type);
  // Puts the unit at the end of the rear list (index 0, rear mark).
  void SetRearUnit(const std::shared_ptr<FieldUnit>& unit);
  // The unit that stands for the group, cached. The player's group takes
  // the standing unit of the highest pilot score (level, +20000 the
  // player, +10000 a pupil, -10000 a network pilot; the first placed wins
  // a tie) and keeps a fallen one while none stands. Any other group: its
  // leader, else the boss or map-event leader creature of its cell, else
  // one drawn at random among the top scores (level x 10000 + AP maximum,
  // +100000000 for a creature native to the group's area).
  std::shared_ptr<FieldUnit> GetMainUnit();
  // The main unit's creature or fighter name, with "達" behind it when
  // more than one front slot is taken; a pilot of a team gives the team's
  // name alone. Cached.
  sys::String GetGroupName();
  void ClearDropInfo();
  void AddDropItem(std::shared_ptr<DataPack> data);
  std::weak_ptr<Field> field_;
  // Cached by GetGroupName; null until asked.
  sys::String name_;
  // The map cell the group was met on, or none.
  std::shared_ptr<FieldChip> chip_;
  std::shared_ptr<FieldUnit> mainUnit_;
  // The quest and the map event whose battle scripts run in this group's
  // battle, or none.
  std::shared_ptr<Quest> battleScriptQuest_;
  std::shared_ptr<MapEventData> battleScriptEvent_;
  // Every unit ever placed in the group, in placement order.
  std::vector<std::shared_ptr<FieldUnit>> unitList_;
  // Experience and items won from this group's shot-down units.
  int32_t dropExp_ = 0;
  std::vector<std::shared_ptr<DataPack>> dropItems_;
  // Units waiting to enter the battle, first in first out.
  std::vector<std::shared_ptr<FieldUnit>> reinforce_;
  // --- end of set-up, main unit, name and drops ---

  // --- group abilities of the map and the battle ---
  int32_t GetPicking() const;
  int32_t GetScouting() const;
  // 100 plus the average aura-speed potence.
  int32_t GetAuraSpeedPercent() const;
  // The encounter rate in percent: 100 less the average talisman potence,
  // never below 0.
  int32_t GetEncountGaugeUp() const;
  // Enemies more in a random group.
  int32_t GetEnemyIncrease() const;
  // Percent more value of the command cards.
  int32_t GetCardValueBonus() const;
  // --- end of group abilities of the map and the battle ---

  // --- formation size ---
  static constexpr int32_t UNIT_NUM = 4;
  // Columns and rows of the formation of front slots.
  int32_t width_ = 2;
  int32_t height_ = 2;
  // --- end of formation size ---
};

using FieldGroupPtr = std::shared_ptr<FieldGroup>;

}  // namespace game
