#pragma once
// A random event of a sortie ("randomEvents.txt"): weather, a bird strike,
// trouble with the aircraft or a lucky boost, which the field screen maps
// to the faces of its event die. ID_NONE carries the message of a face
// without an event.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class RandomEventData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 10;

  static constexpr int32_t STATE_FINISH = 2;

  static constexpr int32_t FLAG_BAD = 2;
  static constexpr int32_t FLAG_TARGET_SELECT = 4;
  static constexpr int32_t FLAG_VALUE_SHOW = 8;
  // Damage as a percentage of the unit's HP limit.
  static constexpr int32_t FLAG_DAMAGE = 16;
  static constexpr int32_t FLAG_PERCENT = 32;

  static constexpr int32_t ID_THUNDER = 0;
  static constexpr int32_t ID_TORNADO = 1;
  static constexpr int32_t ID_BIRDSTRIKE = 2;
  static constexpr int32_t ID_VOLCANIC_BOMB = 3;
  static constexpr int32_t ID_SANDSTORM = 4;
  static constexpr int32_t ID_HEAVY_RAIN = 5;
  static constexpr int32_t ID_STEALTH = 10;
  static constexpr int32_t ID_HP = 11;
  static constexpr int32_t ID_FUEL = 12;
  static constexpr int32_t ID_OFFENSE_UP = 20;
  static constexpr int32_t ID_SPEED_UP = 21;
  static constexpr int32_t ID_HIT_UP = 22;
  static constexpr int32_t ID_EVADE_UP = 23;
  static constexpr int32_t ID_FUEL_LEAK = 24;
  static constexpr int32_t ID_ENG_TROUBLE = 25;
  static constexpr int32_t ID_ENCOUNT = 26;
  static constexpr int32_t ID_BURN = 27;
  static constexpr int32_t ID_SHORT = 28;
  static constexpr int32_t ID_BLIND = 29;
  static constexpr int32_t ID_NONE = 50;

  RandomEventData() = default;
  explicit RandomEventData(const String& src);

  void Load(const String& src);

  // Entering STATE_FINDED from STATE_UNFINDED marks the record new.
  void ChangeState(int32_t state);
  // State 0, not new; with FLAG_INIT_FIND found and new.
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  String name_;
  // The skill record of the enchantment the event puts on a unit.
  int32_t enchant_ = -1;
  // The attribute of the damage a damaging event deals.
  int32_t attribute_ = 0;
  int32_t value_ = 0;
  int32_t statusBoxType_ = 0;
  int32_t statusBoxEffect_ = 0;
  // [0] the event's message, [1] the message per unit; empty texts kept.
  sys::Array<String> comments_ = sys::Array<String>(2);

  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
};

using RandomEventDataPtr = std::shared_ptr<RandomEventData>;

}  // namespace game
