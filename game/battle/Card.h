#pragma once
// A command card of the battle hand: its kind and its strength.

#include <cstdint>

namespace game {

class Card {
 public:
  static constexpr int32_t TYPE_ATTACK = 0;
  static constexpr int32_t TYPE_SKILL = 1;
  static constexpr int32_t TYPE_HEAL = 2;
  static constexpr int32_t TYPE_TROUBLE = 3;
  static constexpr int32_t VALUEMAX = 5;

  Card() = default;
  Card(int32_t type, int32_t value) : type_(type), value_(value) {}

  int32_t type_ = TYPE_ATTACK;
  // 1 to VALUEMAX.
  int32_t value_ = 1;

  // --- combos ---
  // The combo the card continues; 0 none. Raises the attack and hit power.
  int32_t comboLevel_ = 0;
};

}  // namespace game
