#pragma once
// A group of units on the field: its side, its unit slots (a slot may be
// empty) and the group it faces.

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class FieldUnit;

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
  // which decides the weapons that reach it.
  int32_t area_ = 2;

  // --- leader and boss cell ---
  // The leader unit; for the player's group its main unit.
  std::shared_ptr<FieldUnit> GetLeader() const { return leader_.lock(); }
  // The group stands on a boss cell.
  bool IsBoss() const { return boss_; }
  std::weak_ptr<FieldUnit> leader_;
  bool boss_ = false;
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

  // --- formation size ---
  static constexpr int32_t UNIT_NUM = 4;
  // Columns and rows of the formation of front slots.
  int32_t width_ = 2;
  int32_t height_ = 2;
  // --- end of formation size ---
};

using FieldGroupPtr = std::shared_ptr<FieldGroup>;

}  // namespace game
