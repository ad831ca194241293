#pragma once
// Named usage counters that the game adds to the online service's common
// access counters when the player spends medals or uses certain features.
// Counting never fails towards the caller: a count that cannot be made is
// lost and the caller goes on.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/Object.h"
#include "framework/runtime/lang/Base.h"

namespace game {

class Counter {
 public:
  enum Type : int32_t {
    Picking = 0,
    Challenge = 1,
    Recovery = 2,
    Continue = 3,
    CardReset = 4,
    Skill = 5,
    Lottery = 6,
    Speed = 7,
    Stamina = 8,
    Item = 9,
    Money = 10,
    Building = 11,
    Reuse = 12,
    Point = 13,
    GoldTool = 14,
    Photo = 15,
    Guerrilla = 16,
    Migration = 17,
    Trunk = 18,
    Arena = 19,
  };
  static constexpr int32_t TYPE_COUNT = 20;
  // The counter name of each type.
  static const std::array<orvel::String, TYPE_COUNT>& TYPENAMES();

  Counter() = delete;

  // Adds up to the counter of the type; nothing when up is 0. A lottery
  // (type Lottery, data its LotData) adds a suffix by the lottery's id, an
  // area (type Guerrilla, data its AreaData) its id in decimal; other types
  // ignore data.
  static void CountUp(int32_t type, int32_t up, const std::shared_ptr<sys::Object>& data);
  static void CountUp(int32_t type, int32_t up) { CountUp(type, up, nullptr); }
};

}  // namespace game
