#pragma once
// The accumulator of one potence command on one unit, and the view of a unit
// that potence formulas, entries and terms read.
//
// An accumulator holds {number, percent} rows: one row for most commands,
// one per attribute or part category record, or a fixed count (see
// SkillData::GetPotentRows). A command whose sources add up starts every row
// at {0, 0}; a command whose last source sets it starts at {-1, 0}, so an
// untouched one reads number -1.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace game {

class Character;

class PotentValue : public sys::Object {
 public:
  PotentValue() = default;
  explicit PotentValue(int32_t cmdId) { Init(cmdId); }

  // Sizes the rows for the command on first use and resets them.
  void Init(int32_t cmdId);

  int32_t GetNumber() const { return GetNumber(0); }
  int32_t GetNumber(int32_t index) const { return data_[index][0]; }
  int32_t GetPercent() const { return GetPercent(0); }
  int32_t GetPercent(int32_t index) const { return data_[index][1]; }
  void SetNumber(int32_t v) { SetNumber(0, v); }
  void SetNumber(int32_t index, int32_t v) { data_[index][0] = v; }
  void SetPercent(int32_t v) { SetPercent(0, v); }
  void SetPercent(int32_t index, int32_t v) { data_[index][1] = v; }
  void AddNumber(int32_t v) { AddNumber(0, v); }
  void AddNumber(int32_t index, int32_t v) { data_[index][0] += v; }
  void AddPercent(int32_t v) { AddPercent(0, v); }
  void AddPercent(int32_t index, int32_t v) { data_[index][1] += v; }
  // v = {number, percent}.
  void SetValue(const std::array<int32_t, 2>& v) { SetValue(0, v); }
  void SetValue(int32_t index, const std::array<int32_t, 2>& v) {
    SetNumber(index, v[0]);
    SetPercent(index, v[1]);
  }
  void AddValue(const std::array<int32_t, 2>& v) { AddValue(0, v); }
  void AddValue(int32_t index, const std::array<int32_t, 2>& v) {
    AddNumber(index, v[0]);
    AddPercent(index, v[1]);
  }

  // Rows of {number, percent}; null before the first Init.
  sys::Array<sys::Array<int32_t>> data_;
};

using PotentValuePtr = std::shared_ptr<PotentValue>;

// What potence reads of one unit: the pilot for the formulas' pilot
// statuses, the IQ for revisions, the statuses for terms, and the sources
// of the command table's status column. The battle unit fills one for the
// unit in an action.
struct PotentUnit {
  std::shared_ptr<Character> pilot;
  // The unit's IQ status.
  int32_t iq = 0;
  // Current values and maxima by the unit's status ids (AP, FUEL, STEALTH,
  // SPEED, MOBILITY, ...).
  std::array<int32_t, 14> status{};
  std::array<int32_t, 14> statusMax{};
  int32_t attribute = -1;
  bool machine = false;
  // The unit carries the enchantment of this skill id; null: none.
  std::function<bool(int32_t skillId)> hasEnchant;
  // The speck of the weapon in the current action; null without a weapon,
  // when the status maxima stand in.
  std::function<int32_t(int32_t speckId)> armsSpeck;
  // Resistance in percent per enchant skill id, and bad-status chances.
  sys::Array<int32_t> resistEnchant;
  sys::Array<int32_t> badEnchantRatio;
};

}  // namespace game
