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
#include <optional>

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
// of the command table's status column. The battle unit answers it from its
// own state; PotentUnitValues holds the answers as plain values for callers
// without a unit (tools, tests).
class PotentUnit {
 public:
  virtual ~PotentUnit() = default;

  // Null without pilot.
  virtual std::shared_ptr<Character> PotentPilot() const = 0;
  // The unit's IQ status.
  virtual int32_t PotentIq() const = 0;
  // Current value and maximum by the unit's status ids (AP, FUEL, STEALTH,
  // SPEED, MOBILITY, ...); 0 outside them.
  virtual int32_t PotentStatus(int32_t statusId) const = 0;
  virtual int32_t PotentStatusMax(int32_t statusId) const = 0;
  virtual int32_t PotentAttribute() const = 0;
  virtual bool PotentMachine() const = 0;
  // The unit carries the enchantment of this skill id.
  virtual bool PotentHasEnchant(int32_t skillId) const = 0;
  // The speck of the weapon in the current action; none without a weapon,
  // when the status maxima stand in.
  virtual std::optional<int32_t> PotentArmsSpeck(int32_t speckId) const = 0;
  // Resistance in percent per enchant skill id, and bad-status chances; 0
  // outside them.
  virtual int32_t PotentResistEnchant(int32_t index) const = 0;
  virtual int32_t PotentBadEnchantRatio(int32_t index) const = 0;

 protected:
  PotentUnit() = default;
  PotentUnit(const PotentUnit&) = default;
  PotentUnit& operator=(const PotentUnit&) = default;
  PotentUnit(PotentUnit&&) = default;
  PotentUnit& operator=(PotentUnit&&) = default;
};

// A unit's answers to potence as plain values.
struct PotentUnitValues final : PotentUnit {
  std::shared_ptr<Character> pilot;
  int32_t iq = 0;
  std::array<int32_t, 14> status{};
  std::array<int32_t, 14> statusMax{};
  int32_t attribute = -1;
  bool machine = false;
  // Null: no enchantment.
  std::function<bool(int32_t skillId)> hasEnchant;
  // Null: no weapon.
  std::function<int32_t(int32_t speckId)> armsSpeck;
  sys::Array<int32_t> resistEnchant;
  sys::Array<int32_t> badEnchantRatio;

  std::shared_ptr<Character> PotentPilot() const override { return pilot; }
  int32_t PotentIq() const override { return iq; }
  int32_t PotentStatus(int32_t statusId) const override { return At(status, statusId); }
  int32_t PotentStatusMax(int32_t statusId) const override { return At(statusMax, statusId); }
  int32_t PotentAttribute() const override { return attribute; }
  bool PotentMachine() const override { return machine; }
  bool PotentHasEnchant(int32_t skillId) const override { return hasEnchant && hasEnchant(skillId); }
  std::optional<int32_t> PotentArmsSpeck(int32_t speckId) const override {
    if (!armsSpeck) return std::nullopt;
    return armsSpeck(speckId);
  }
  int32_t PotentResistEnchant(int32_t index) const override { return At(resistEnchant, index); }
  int32_t PotentBadEnchantRatio(int32_t index) const override { return At(badEnchantRatio, index); }

 private:
  static int32_t At(const std::array<int32_t, 14>& a, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(a.size()) ? a[static_cast<size_t>(i)] : 0;
  }
  static int32_t At(const sys::Array<int32_t>& a, int32_t i) {
    return !a.IsNull() && i >= 0 && i < a.Length() ? a[i] : 0;
  }
};

}  // namespace game
